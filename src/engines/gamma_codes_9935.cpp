// The level codes of the 9935's classic grey path.
#include "engines/gamma_codes_9935.h"

namespace lp {

// PLACEHOLDER: the 9935 gamma mapping is not built yet; leaves the table as it is.
void MapGammaToCodes9935(uint16_t* /*table*/, const OeGammaTables* /*tables*/) {}

}  // namespace lp
