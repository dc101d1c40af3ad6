// Decoders of chip ids 9, and 7 and 11, whose candidates carry a SlotModeRecord copy: the
// stored fields, the section bases, the rescale of old 4-bit currents (7 and 11), then the
// re-planning and the re-selection of the stored slot mode.
#include <cstdint>

#include "api/column/pre_current.h"
#include "api/timing/total_line.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/timing_state.h"
#include "ledparam/export.h"
#include "oe/oe_fix.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/decode_skeleton.h"
#include "readback/decoders.h"
#include "readback/older_chip_fields.h"
#include "readback/section_bases.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

// These chips keep their tail flag words 12 words lower.
constexpr int32_t kSlotChipTailShift = 12;

struct SlotDecoderProfile {
  OlderChipRules fields;
  bool isId7;  // chips 7 and 11: block-5 flag, current rescale, resistances
};

constexpr SlotDecoderProfile kId9 = {
    .fields = {.totalLineDefault = 40,
               .reads3D = false,
               .shiftBits = ShiftBitsRule::kAsStored,
               .shiftBitsDefault = {8, RowGroup::kNone, 0, 2},
               .zeroByteClearsVariant = false,
               .subFramesDefault = {39, RowGroup::kNone, 0, 36}},
    .isId7 = false,
};

constexpr SlotDecoderProfile kId7 = {
    .fields = {.totalLineDefault = 40,
               .reads3D = false,
               .shiftBits = ShiftBitsRule::kAsStored,
               .shiftBitsDefault = {8, RowGroup::kA, 3, 2},
               .zeroByteClearsVariant = false,
               .subFramesDefault = {39, RowGroup::kA, 18, 36}},
    .isId7 = true,
};

constexpr uint32_t kOldCurrentMax = 15;
constexpr int32_t kCurrentWordRG = 1016;  // red bits 0..6, green bits 8..14
constexpr int32_t kCurrentWordB = 1017;   // blue bits 0..6

// Images of the older firmware keep 4-bit currents; they are moved to the 7-bit scale. Only
// the current bits are rewritten: bit 7 (resistance flag) and bit 15 (extended register
// layout) of word 1016 keep what the image holds.
void RescaleOldCurrents() {
  uint32_t* const currents[] = {&m_nCurrentR, &m_nCurrentG, &m_nCurrentB};
  for (const uint32_t* c : currents) {
    if (*c > kOldCurrentMax) return;
  }
  for (uint32_t* c : currents) *c = TruncU32(127.0 * *c / 15.0 + 0.5);
  SetRegField(kCurrentWordRG, 0, 6, static_cast<uint16_t>(m_nCurrentR), 0, 0);
  SetRegField(kCurrentWordRG, 8, 14, static_cast<uint16_t>(m_nCurrentG), 0, 0);
  SetRegField(kCurrentWordB, 0, 6, static_cast<uint16_t>(m_nCurrentB), 0, 0);
}

bool MatchesStoredSlotMode(const RefreshRatePara& c) {
  return c.SlotMode.nSlotsPerRow == m_DefaultPara.nShiftBits &&
         c.SlotMode.nRows == m_DefaultPara.nSubFrames &&
         c.nRefreshRateLo == m_DefaultPara.nRefreshRateLo;
}

uint32_t DecodeSlotChip(const SlotDecoderProfile& p) {
  m_nTailShift = kSlotChipTailShift;
  if (m_nSetIPFlag == 0) {
    ReadQuomModePalu();
    Derive16to16Version(VersionForm::kOne);
  }
  if (p.isId7) m_nBlock5Double = ImageBits(11, 12, 12);

  m_nStartRefreshSet = 1;
  nHighBitsMode = 1;
  ReadOlderChipFields(FieldStage::kLeading, p.fields);
  ClearOeFixTables();
  ReadOlderChipFields(FieldStage::kScan, p.fields);

  if (!SetSectionBases()) {
    m_nRefreshRateNum = 0;
    return LP_CANNOT_COMPUTE;
  }
  if (InRowGroup(RowGroup::kA, m_n9739Mode)) SetTotalLineInternal(m_nTotalLine);
  ReadOlderChipFields(FieldStage::kRemaining, p.fields);
  if (p.isId7) RescaleOldCurrents();

  const uint32_t status = ReplanAndReselect(MatchesStoredSlotMode);
  if (status != LP_OK) return status;
  if (m_nDefaultIndex < kMaxRefreshCandidates) {
    const RefreshRatePara& chosen = m_RefreshRateList[m_nDefaultIndex];
    m_DefaultPara.nFamilyB = chosen.SlotMode.nPulsesPerRow;
    m_DefaultPara.nRefreshRateHi = chosen.nRefreshRateHi;
  }
  if (p.isId7) {
    uint32_t r = 0, g = 0, b = 0;
    GetResistance(&r, &g, &b);
  }
  return LP_OK;
}

}  // namespace

uint32_t ExplainDataId9() { return DecodeSlotChip(kId9); }

uint32_t ExplainDataId7() { return DecodeSlotChip(kId7); }

}  // namespace lp
