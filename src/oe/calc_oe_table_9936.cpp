// The 9936 calculators: the OE step sequence with the chip's engines.
#include "oe/calc_oe_table_9936.h"

#include "engines/gamma_weights_9936.h"
#include "engines/gray_code_tables_9936.h"
#include "engines/pack_output_block.h"
#include "oe/oe_calc_steps.h"

namespace lp {

namespace {

// Runs one shared OE calculation with a different constant record for each fix mode. Each record
// names the weight, code table and packing engines and sets the switches for optional steps. The
// three entry points only pair a record with the caller's planIndex and params, and RunOeCalc does
// the rest. The records are constexpr, so a run leaves nothing behind in them, and a change to one
// record affects its own fix mode alone. All three share the same packing engine.
constexpr OeCalcChip kFix0 = {.weights = CalcGammaWeights9936Fix0,
                              .weightsMode2 = nullptr,
                              .codes = BuildGrayCodeTables9936Fix0,
                              .pack = PackOutputBlock9936,
                              .minPulses = OeMinPulseRule::kOeLevel,
                              .readsSun = false,
                              .deltaModeFiles = false,
                              .stepParams = false,
                              .rowOrderRows = false,
                              .clampThenDouble = false,
                              .errorC = false,
                              .sunShares = false,
                              .dumpCodeDiv = 0,
                              .filterDump = false};
// Unlike fix mode 0, this record supplies a second weight engine in weightsMode2. It is the only
// one of the three to set clampThenDouble and filterDump, so a change to either path in the shared
// steps shows up on this chip in fix mode 1 alone.
constexpr OeCalcChip kFix1 = {.weights = CalcGammaWeights9936Fix1Mode0,
                              .weightsMode2 = CalcGammaWeights9936Fix1Mode2,
                              .codes = BuildGrayCodeTables9936Fix1,
                              .pack = PackOutputBlock9936,
                              .minPulses = OeMinPulseRule::kStepPair,
                              .readsSun = false,
                              .deltaModeFiles = true,
                              .stepParams = true,
                              .rowOrderRows = true,
                              .clampThenDouble = true,
                              .errorC = true,
                              .sunShares = false,
                              .dumpCodeDiv = 128,
                              .filterDump = true};
// clang-format off
constexpr OeCalcChip kFix2 = {
    .weights = CalcGammaWeights9936Fix2Mode0, .weightsMode2 = CalcGammaWeights9936Fix2Mode2,
    .codes = BuildGrayCodeTables9936Fix2, .pack = PackOutputBlock9936,
    .minPulses = OeMinPulseRule::kSunSteps, .readsSun = true, .deltaModeFiles = true,
    .stepParams = true, .rowOrderRows = true, .clampThenDouble = false, .errorC = true,
    .sunShares = true, .dumpCodeDiv = 256, .filterDump = false};
// clang-format on

}  // namespace

void CalcOeTable9936Fix0(uint32_t planIndex, OeModeParams* params) {
  RunOeCalc(kFix0, planIndex, params);
}
void CalcOeTable9936Fix1(uint32_t planIndex, OeModeParams* params) {
  RunOeCalc(kFix1, planIndex, params);
}
// The step doubling lands in the caller's own params, so step must not be assumed unchanged after
// the call.
void CalcOeTable9936Fix2(uint32_t planIndex, OeModeParams* params) {
  RunOeCalc(kFix2, planIndex, params);
}

}  // namespace lp
