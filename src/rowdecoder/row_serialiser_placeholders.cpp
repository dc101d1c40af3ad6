// Row-decoder serialisers of the chips whose row words are not built yet.
#include "rowdecoder/row_chip_regs.h"

namespace lp {

// PLACEHOLDER: writes no row-decoder words yet.
void BuildRowChipRegsId4() {}

}  // namespace lp
