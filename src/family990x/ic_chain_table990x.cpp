// The IC chain table of chips 16 and 26.
#include "family990x/ic_chain_table990x.h"

namespace lp {

// PLACEHOLDER: the IC chain table is not built yet; writes nothing.
void BuildIcChainTable990X(uint32_t /*prePull*/) {}

}  // namespace lp
