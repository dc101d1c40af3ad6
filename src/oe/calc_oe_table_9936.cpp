// The 9936 calculators: the OE step sequence with the chip's engines.
#include "oe/calc_oe_table_9936.h"

#include "engines/gamma_weights_9936.h"
#include "engines/gray_code_tables_9936.h"
#include "engines/pack_output_block.h"
#include "oe/oe_calc_steps.h"

namespace lp {

void CalcOeTable9936Fix0(uint32_t planIndex, OeModeParams* params) {
  constexpr OeCalcChip kChip = {CalcGammaWeights9936Fix0, BuildGrayCodeTables9936Fix0, PackOutputBlock9936};
  RunOeCalc(kChip, planIndex, params);
}

}  // namespace lp
