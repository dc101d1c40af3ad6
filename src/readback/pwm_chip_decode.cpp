// The decode of chip ids 4, 6 and 10: the 16-to-16 version and Quom handling, the stored
// fields, the section bases, the column blanking times, then the re-planning and the
// re-selection of the stored PWM-mode candidate.
#include "readback/pwm_chip_decode.h"

#include <cstdint>

#include "api/column/set_value_9930.h"
#include "api/timing/quom_mode.h"
#include "api/timing/total_line.h"
#include "core/black_block_layout.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "oe/oe_fix.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/section_bases.h"
#include "regfields/blank_code_table.h"
#include "regfields/tail_words.h"
#include "timingplan/default_timing.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

constexpr uint32_t kCard3 = 3;
constexpr int32_t kQuomPaluWord = 11;  // bit 12 holds 1 - m_nQuomModePalu
constexpr int32_t kQuomPaluBit = 12;
constexpr int32_t kFixValueWord = 1015;
constexpr uint16_t kCorrectedFixValue = 190;  // 1.90

bool Card3(const PwmDecoderProfile& p) { return p.card3Layout && m_nControlCardID == kCard3; }

void WriteQuomPaluBit() {
  SetRegField(kQuomPaluWord, kQuomPaluBit, kQuomPaluBit,
              static_cast<uint16_t>(1u - m_nQuomModePalu), 0, 0);
}

void RewriteQuomMode() { SetQuomModeInternal(static_cast<int32_t>(m_nQuomMode)); }

void ReadPaluAndVersion(const PwmDecoderProfile& p) {
  ReadQuomModePalu();
  Derive16to16Version(p.versionForm);
}

// Images of some IP versions stored a fix value of 4.0 or 4.2 where the chip needs 1.90.
void CorrectStoredFixValue() {
  uint32_t mode = 0;
  double value = 0.0;
  GetFixValue(&mode, &value);
  const bool oldVersion = (m_nIPVersion >= 144 && m_nIPVersion <= 207) || m_nIPVersion == 209;
  const int32_t tenths = TruncI32(value * 10);
  if (oldVersion && (tenths == 40 || tenths == 42)) SetMainWord(kFixValueWord, kCorrectedFixValue);
}

void ApplyQuomRule(const PwmDecoderProfile& p) {
  const bool pending = m_nSetIPFlag != 0;
  switch (p.quom) {
    case QuomRule::kNone: break;
    case QuomRule::kP1:
      if (pending) {
        if (m_nIPVersionFlag != 0) {
          WriteQuomPaluBit();
          RewriteQuomMode();
        }
        CorrectStoredFixValue();
      } else {
        ReadQuomModePalu();
        WriteQuomPaluBit();
        Derive16to16Version(p.versionForm);
      }
      break;
    case QuomRule::kP2:
      if (!pending) {
        ReadQuomModePalu();
        WriteQuomPaluBit();
        Derive16to16Version(p.versionForm);
      }
      if (m_nIPVersionFlag != 0) {
        WriteQuomPaluBit();
        RewriteQuomMode();
      }
      break;
    case QuomRule::kP3:
      if (!pending) ReadPaluAndVersion(p);
      if (m_nIPVersionFlag != 0) RewriteQuomMode();
      break;
    case QuomRule::kP4:
      if (!pending || m_nIPVersionFlag != 0) ReadPaluAndVersion(p);
      break;
  }
}

void Read9930ModeAndPrePull() {
  uint32_t mode = 0;
  Get9930Mode(&mode);
  uint32_t r = 0, g = 0, b = 0;
  Get9930SetValue(&r, &g, &b);
}

bool PlacesTotalLine(const PwmDecoderProfile& p) {
  return InRowGroup(p.totalLineGroup, m_n9739Mode) && !Card3(p);
}

// Bits 3..15 of the black-time field at BLACKADDR + offset.
uint32_t BlackTimeField(int32_t offset) {
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(BLACKADDR) + offset, 3, 15, &v, 0, 0);
  return v;
}

// The column blanking time stored as a code of the driver block.
uint32_t ColBlankingTimeFromCode(const PwmDecoderProfile& p) {
  const bool card3 = Card3(p);
  const uint32_t step = card3 ? p.lookupStepCard3 : 17;
  const RowGroup group = card3 ? p.lookupGroupCard3 : p.lookupGroup;
  const uint32_t multiple = InRowGroup(group, m_n9739Mode) ? 8 : 4;
  uint16_t code = 0;
  GetRegField(static_cast<int32_t>(ICREGADDR + step * multiple), 0, 4, &code, 0, 0);
  return BlankTimeOfCode(code);
}

// Where the column blanking time lies for each blanking status (offsets from BLACKADDR).
struct BlankingSource {
  uint32_t status;
  int32_t offset;
};
constexpr BlankingSource kBlankingSources[] = {{2, 9}, {4, 4}};
constexpr int32_t kRowDownOffset = 7;
constexpr int32_t kColReleaseOffset = 10;
constexpr int32_t kWaitingOffset = 5;

// Where the generation fills the black-time block with row-decoder and OE words, a stored
// image keeps no line times or error begin: they start from 0 (the chip minimum).
void ClearHeldTimes() {
  m_nColBankingTime = 0;
  m_nRowDownTime = 0;
  m_nColReleaseTime = 0;
  m_nColBankingWaitingTime = 0;
  m_nHeldErrorBegin = 0;
}

void ReadBlankingTimes(const PwmDecoderProfile& p) {
  if (BlackBlockHoldsRowWords()) {
    ClearHeldTimes();
    return;
  }
  m_nColBankingTime = 0;
  if (m_nColBlankingStatus == 0) m_nColBankingTime = ColBlankingTimeFromCode(p);
  for (const BlankingSource& s : kBlankingSources) {
    if (s.status == m_nColBlankingStatus) m_nColBankingTime = BlackTimeField(s.offset);
  }
  m_nRowDownTime = BlackTimeField(kRowDownOffset);
  m_nColReleaseTime = BlackTimeField(kColReleaseOffset);
  m_nColBankingWaitingTime = p.readsWaitingTime ? BlackTimeField(kWaitingOffset) : 0;
}

bool MatchesStoredMode(const RefreshRatePara& c, const PwmDecoderProfile& p) {
  const PwmModeRecord& r = c.PwmMode;
  const DefaultPara& d = m_DefaultPara;
  if (r.nPulsesPerRow != d.nShiftBits || r.nPlanRows != d.nSubFrames) return false;
  if (c.nRefreshRateLo != d.nRefreshRateLo) return false;
  if (static_cast<uint32_t>(r.nCol0Error) != d.nModeVariant) return false;
  if (p.matches9930Mode) {
    constexpr uint32_t kModes = sizeof c.nModeFlags9930 / sizeof c.nModeFlags9930[0];
    if (m_n9930Mode >= kModes || c.nModeFlags9930[m_n9930Mode] == 0) return false;
  }
  return true;
}

// A fix value of 1.90 marks images whose stored candidate is the last of several that match.
bool FixValueSelectsLast() {
  uint32_t mode = 0;
  double value = 0.0;
  GetFixValue(&mode, &value);
  return value > 1.89 && value < 1.91;
}

// Re-plans and selects the stored candidate again; 7 when the plan keeps none.
uint32_t ReplanAndReselectPwm(const PwmDecoderProfile& p) {
  calcRefreshRate(m_nShiftLen, m_nScanNum, static_cast<double>(m_nSysClock), fre, 12.0, 0.0,
                  m_nFieldFrequence);
  if (m_nRefreshRateNum < 1) return LP_CANNOT_COMPUTE;
  const uint32_t count =
      m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
  bool matched = false;
  for (uint32_t k = 0; k < count; ++k) {
    if (!MatchesStoredMode(m_RefreshRateList[k], p)) continue;
    m_nDefaultIndex = k;
    matched = true;
    if (!p.consultsFixValue || !FixValueSelectsLast()) break;
  }
  if (!matched) SetDefaultValue();
  if (m_nDefaultIndex < kMaxRefreshCandidates) {
    const RefreshRatePara& chosen = m_RefreshRateList[m_nDefaultIndex];
    m_DefaultPara.nFamilyB = chosen.PwmMode.nPlanPulsesPerRow;
    m_DefaultPara.nRefreshRateHi = chosen.nRefreshRateHi;
  }
  return LP_OK;
}

}  // namespace

uint32_t DecodePwmChip(const PwmDecoderProfile& p) {
  if (p.card3Layout && ImageBits(981, 0, 3) == kCard3) m_nControlCardID = kCard3;
  ApplyQuomRule(p);

  m_nStartRefreshSet = 1;
  nHighBitsMode = 1;
  ReadOlderChipFields(FieldStage::kLeading, p.fields);
  ClearOeFixTables();
  if (p.reads9930Mode) Read9930ModeAndPrePull();
  ReadOlderChipFields(FieldStage::kScan, p.fields);

  if (!SetSectionBases()) {
    m_nRefreshRateNum = 0;
    return LP_CANNOT_COMPUTE;
  }
  if (PlacesTotalLine(p)) SetTotalLineInternal(m_nTotalLine);
  ReadOlderChipFields(FieldStage::kRemaining, p.fields);
  ReadBlankingTimes(p);

  const uint32_t status = ReplanAndReselectPwm(p);
  if (status != LP_OK) return status;
  if (p.afterReselection != nullptr) p.afterReselection();
  return LP_OK;
}

}  // namespace lp
