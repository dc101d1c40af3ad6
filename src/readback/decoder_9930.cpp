// Decoders of chip id 6 (the 9930): version 5, and every other version.
#include <cstdint>

#include "api/column/pre_current.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/decoders.h"
#include "readback/pwm_chip_decode.h"

namespace lp {
namespace {

// Driver-block fields (from ICREGADDR) whose bits 4..5 take the resistance range 1 when the
// image keeps no external resistances, by row-decoder type; tested from the top.
struct ResistanceFieldRow {
  bool (*matches)(uint32_t rowType);
  // Word offsets from ICREGADDR. A row with fewer than six leaves the rest 0, so only the first
  // count entries may be used, or the word at ICREGADDR itself would be written.
  int32_t offsets[6];
  uint32_t count;
};
// The last row matches every type, so a lookup always ends in a row; a new row has to go above it.
constexpr ResistanceFieldRow kResistanceFieldRows[] = {
    {[](uint32_t t) { return t == 2 || t == 10 || t == 11; }, {24, 28}, 2},
    {[](uint32_t t) { return InRowGroup(RowGroup::kA, t); }, {24, 25, 26, 28, 29, 30}, 6},
    {[](uint32_t) { return true; }, {12, 13, 14}, 3},
};

// Reached through afterReselection of the version 5 profile. It writes to the driver block, not
// only to the parameter state.
void ReloadResistancesV5() {
  uint32_t r = 0, g = 0, b = 0;
  GetResistance(&r, &g, &b);
  if (m_nResistanceEnable != 0) return;
  for (const ResistanceFieldRow& row : kResistanceFieldRows) {
    if (!row.matches(m_n9739Mode)) continue;
    for (uint32_t k = 0; k < row.count; ++k) {
      SetRegField(static_cast<int32_t>(ICREGADDR) + row.offsets[k], 4, 5, 1, 0, 0);
    }
    // Only the first matching row may write: without this return, type 2 would go on to the
    // catch-all row and change offsets 12, 13 and 14 too.
    return;
  }
}

constexpr PwmDecoderProfile k9930V5 = {
    .fields = {.totalLineDefault = 40,
               .reads3D = true,
               .shiftBits = ShiftBitsRule::k9930,
               .shiftBitsDefault = {8, RowGroup::kNone, 0, 4},
               .zeroByteClearsVariant = true,
               .subFramesDefault = {39, RowGroup::kNone, 0, 64}},
    .quom = QuomRule::kP1,
    .versionForm = VersionForm::kQuomBit,
    .card3Layout = false,
    .reads9930Mode = true,
    .totalLineGroup = RowGroup::kC,
    .lookupGroup = RowGroup::kB,
    .lookupGroupCard3 = RowGroup::kB,
    .lookupStepCard3 = 17,
    .readsWaitingTime = true,
    .matches9930Mode = true,
    .consultsFixValue = true,
    .afterReselection = ReloadResistancesV5,
};

// Uses group kA for the line count and both lookups, where version 5 has kC and kB, and runs no
// hook after the re-selection.
constexpr PwmDecoderProfile k9930 = {
    .fields = {.totalLineDefault = 40,
               .reads3D = true,
               .shiftBits = ShiftBitsRule::k9930,
               .shiftBitsDefault = {8, RowGroup::kNone, 0, 4},
               .zeroByteClearsVariant = false,
               .subFramesDefault = {39, RowGroup::kA, 64, 8}},
    .quom = QuomRule::kP3,
    .versionForm = VersionForm::kOne,
    .card3Layout = true,
    .reads9930Mode = true,
    .totalLineGroup = RowGroup::kA,
    .lookupGroup = RowGroup::kA,
    .lookupGroupCard3 = RowGroup::kA,
    .lookupStepCard3 = 17,
    .readsWaitingTime = true,
    .matches9930Mode = true,
    .consultsFixValue = true,
    .afterReselection = nullptr,
};

}  // namespace

uint32_t ExplainData9930_v5() { return DecodePwmChip(k9930V5); }

uint32_t ExplainData9930() { return DecodePwmChip(k9930); }

}  // namespace lp
