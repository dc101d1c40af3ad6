// Initialisation of the 990X family.
#include "family990x/init990x.h"

namespace lp {

// PLACEHOLDER: the 990X family is not built yet; selection succeeds and changes nothing.
uint32_t iniDLL990X(uint32_t /*id*/) { return 0; }

// PLACEHOLDER: the 990X family is not built yet.
uint32_t uniniDLL990X(uint32_t /*id*/) { return 0; }

}  // namespace lp
