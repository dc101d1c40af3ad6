// The shift length. The stored length m_nShiftLen is what the hardware sees: in the pad modes
// of chips 4, 6, 10 and 20 it is a multiple of the host's length.
#include "api/timing/shift_len.h"

#include <cstdint>

#include "api/timing/replan.h"
#include "core/black_time.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_3d.h"
#include "core/timing_state.h"
#include "drivers/registers/build_ic_registers.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "scanprog/build_scan_prog.h"
#include "timingplan/blanking_solver.h"
#include "timingplan/default_timing.h"

namespace lp {
namespace {

constexpr int32_t kLineWord = 10;           // bits 0..6: length / unit - 1
constexpr int32_t kLengthWord = 1012;       // the stored length
constexpr int32_t kLengthWord4 = 4;         // chip 22, and chips 24..36 without an IP block
constexpr int32_t kLengthWord8 = 8;         // bits 0..8, without an IP block
constexpr int32_t kLongLineWord = 64;       // bits 3..9
constexpr int32_t kLongSplitLowWord = 67;   // bits 29..31
constexpr int32_t kLongSplitHighWord = 68;  // bits 0..3

// Largest stored lengths the fields hold.
constexpr uint64_t kMaxLineLength = 2048;    // word 10 bits 0..6 (and word 1012 bits 0..10)
constexpr uint64_t kMaxLength22 = 4095;      // word 4 bits 0..11
constexpr uint64_t kMaxLength24Plain = 512;  // word 8 bits 0..8 take length - 1
constexpr uint64_t kMaxLengthOePlain = 496;  // word 8 bits 0..8 take ceil(length / 16) x 16
constexpr uint64_t kMaxLongLength = 512;

// The value is cut to 16 bits without a check, so callers must bound the length before they write
// it.
void Field(int32_t word, int32_t lo, int32_t hi, uint64_t value) {
  SetRegField(word, lo, hi, static_cast<uint16_t>(value), 0, 0);
}

// The pad bit: bit 1 of the second MPad value (word 1003 bit 3).
bool PadBit() {
  // The zero start values make the bit read as off should GetMPad leave them as they are.
  uint32_t a = 0, b = 0, c = 0;
  ::GetMPad(&a, &b, &c);
  return (b & 2u) != 0;
}

// Rounds up to a multiple of unit; false below the unit.
bool RoundUp(uint32_t length, uint32_t unit, uint64_t* rounded) {
  // The unit must not be 0, because a length of 0 would then pass this test and reach the
  // division. A length of 100 with unit 16 becomes 112; the 64-bit sum cannot wrap near the top of
  // the 32-bit range.
  if (length < unit) return false;
  *rounded = (uint64_t{length} + unit - 1) / unit * unit;
  return true;
}

void Blank3DIfOn() {
  if (m_n3Dpara != 0) Calc3DBlankTime();
}

void Store(uint64_t length) { m_nShiftLen = static_cast<uint32_t>(length); }

// A stored length that no refresh candidate fits is refused before anything changes.
bool LengthKeepsCandidate(uint64_t stored) {
  // The trial is a copy of the current settings in which only the length differs, so a refusal
  // leaves the live plan as it was.
  PlanSettings trial = CurrentPlanSettings();
  trial.shiftLen = static_cast<uint32_t>(stored);
  return PlanKeepsCandidate(trial);
}

// Takes the length as given, with no rounding to a unit, no candidate test and no new plan.
uint32_t SetLengthId22(uint32_t length) {
  if (length > kMaxLength22) return LP_OUT_OF_RANGE;
  if (length == m_nShiftLen) return LP_OK;
  bUnchangedSinceLoad = 0;
  Store(length);
  Field(kLengthWord4, 0, 11, length);
  return LP_OK;
}

uint32_t SetLengthId30(uint64_t l) {
  if (l > kMaxLineLength) return LP_OUT_OF_RANGE;
  if (l == m_nShiftLen) return LP_OK;
  if (!LengthKeepsCandidate(l)) return LP_CANNOT_COMPUTE;
  // All refusals and the equal-length return come before this line, so a call that changes nothing
  // also leaves the unchanged flag alone.
  bUnchangedSinceLoad = 0;
  // m_nShiftLen still holds the old length here, so the new one is handed over as an argument.
  PlanRefreshWith(static_cast<uint32_t>(l), fre);
  Store(l);
  SetDefaultValue();
  BuildScanProgram();
  BuildIcRegisters();
  // The caller has rounded l to a multiple of 16 and at least 16, so the code cannot drop below 0;
  // the largest length, 2048, gives 127 and fills the seven bits.
  Field(kLineWord, 0, 6, l / 16 - 1);
  return LP_OK;
}

uint32_t SetLengthOeColumns(uint32_t length) {
  const uint32_t cols = m_nColsPerChip;
  // The columns per chip are the rounding unit here, and RoundUp would divide by 0.
  if (cols == 0) return LP_CANNOT_COMPUTE;
  uint64_t l = 0;
  if (!RoundUp(length, cols, &l)) return LP_OUT_OF_RANGE;
  const bool ipBlock = HasIpBlock();
  // Without an IP block the limit is 496 because the next multiple of 16, 512, no longer fits the
  // nine bits of word 8.
  if (l > (ipBlock ? kMaxLineLength : kMaxLengthOePlain)) return LP_OUT_OF_RANGE;
  if (l == m_nShiftLen) return LP_OK;
  if (!LengthKeepsCandidate(l)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  PlanRefreshWith(static_cast<uint32_t>(l), fre);
  Store(l);
  SetDefaultValue();
  if (!ipBlock) {
    // The length is a multiple of the columns, not always of 16, so it is rounded up once more for
    // these fields only: with 20 columns a length of 40 gives 3 groups and 48 in word 8, while
    // m_nShiftLen stays 40.
    const uint64_t groups = (l + 15) / 16;
    Field(kLengthWord4, 0, 10, groups);
    Field(kLengthWord8, 0, 8, groups * 16);
  } else {
    BuildScanProgram();
    Field(kLineWord, 0, 6, l / cols - 1);
  }
  BuildIcRegisters();
  // Packs the columns from bit 11 up and length - 1 below them; 2048 becomes 2047, which just
  // fills bits 0..10. With 16 columns and length 128 the word is 32768 + 127 = 32895.
  Field(kLengthWord, 0, 15, (uint64_t{cols} << 11) | (l - 1));
  return LP_OK;
}

// Writes only the length fields: this chip gets no candidate test and no new plan.
uint32_t SetLengthId24(uint64_t l) {
  const bool ipBlock = HasIpBlock();
  if (l > (ipBlock ? kMaxLineLength : kMaxLength24Plain)) return LP_OUT_OF_RANGE;
  if (l == m_nShiftLen) return LP_OK;
  bUnchangedSinceLoad = 0;
  Store(l);
  if (!ipBlock) {
    Field(kLengthWord4, 0, 11, l / 16);
    Field(kLengthWord8, 0, 8, l - 1);
  } else {
    Field(kLineWord, 0, 6, l / 16 - 1);
  }
  return LP_OK;
}

// Chips 7, 9, 11 and 8, 12, 17.
uint32_t SetLengthPlain(uint64_t l) {
  if (l > kMaxLineLength) return LP_OUT_OF_RANGE;
  if (l == m_nShiftLen) return LP_OK;
  if (!LengthKeepsCandidate(l)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  PlanRefreshWith(static_cast<uint32_t>(l), fre);
  Store(l);
  SetDefaultValue();
  Field(kLengthWord, 0, 15, l);
  Field(kLineWord, 0, 6, l / 16 - 1);
  CalcBlackTime();
  BuildScanProgram();
  BuildIcRegisters();
  if (InChipSet(nchipID, {7, 9, 11})) Blank3DIfOn();
  calcBlack();
  return LP_OK;
}

// Chips 6 and 20: word 10 holds the length x (m_nCustomMode + 1).
uint32_t SetLengthPadded6And20(uint64_t l) {
  const bool pad = PadBit();
  // With the pad bit set, m_nShiftLen is a multiple of the host's length, so comparing the two
  // would mean nothing and the call goes on.
  if (!pad && l == m_nShiftLen) return LP_OK;
  const uint64_t stored = pad ? l * (nchipID == 6 ? 6 : 3) : l;
  // The range test applies to this product, but m_nShiftLen keeps the length without the
  // custom-mode factor. Chip 6 with the pad bit, a length of 128 and m_nCustomMode 1 stores 768
  // and has a line length of 1536, so word 10 takes 95.
  const uint64_t lineLength = stored * (uint64_t{m_nCustomMode} + 1);
  if (lineLength > kMaxLineLength) return LP_OUT_OF_RANGE;
  if (!LengthKeepsCandidate(stored)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  Store(stored);
  Field(kLineWord, 0, 6, lineLength / 16 - 1);
  PlanRefreshWith(static_cast<uint32_t>(stored), fre);
  SetDefaultValue();
  Field(kLengthWord, 0, 15, stored);
  CalcBlackTime();
  BuildScanProgram();
  BuildIcRegisters();
  Blank3DIfOn();
  calcBlack();
  return LP_OK;
}

// Chips 4 and 10 keep the selected candidate when the new plan still offers it.
void KeepSelection() {
  // The count is capped so that the loop stays inside the candidate list.
  const uint32_t n =
      m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
  const DefaultPara& d = m_DefaultPara;
  bool matched = false;
  for (uint32_t i = 0; i < n; ++i) {
    // A candidate matches only when pulses, plan rows, low refresh rate and mode variant all equal
    // the selected defaults.
    const RefreshRatePara& c = m_RefreshRateList[i];
    if (c.PwmMode.nPulsesPerRow != d.nShiftBits || c.PwmMode.nPlanRows != d.nSubFrames ||
        c.nRefreshRateLo != d.nRefreshRateLo ||
        static_cast<uint32_t>(c.PwmMode.nCol0Error) != d.nModeVariant) {
      continue;
    }
    m_nDefaultIndex = i;
    matched = true;
    uint32_t mode = 0;
    double value = 0.0;
    ::GetFixValue(&mode, &value);
    // The first match normally wins; with a fix value of about 1.9 the search goes on, so the last
    // match wins.
    if (!(value > 1.89 && value < 1.91)) break;
  }
  if (!matched) SetDefaultValue();
}

uint32_t SetLengthPadded4And10(uint64_t l) {
  const bool pad = PadBit();
  if (!pad && l == m_nShiftLen) return LP_OK;
  const uint64_t stored = pad ? l * 6 : l;
  // With the pad bit set, 336 is the longest multiple of 16 that passes (2016 stored); 352 would
  // need 2112.
  if (stored > kMaxLineLength) return LP_OUT_OF_RANGE;
  if (!LengthKeepsCandidate(stored)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  Store(stored);
  PlanRefreshWith(static_cast<uint32_t>(stored), fre);
  // Must follow the plan, since it searches the candidate list for the old selection.
  KeepSelection();
  Field(kLengthWord, 0, 15, stored);
  Field(kLineWord, 0, 6, stored / 16 - 1);
  CalcBlackTime();
  BuildScanProgram();
  BuildIcRegisters();
  Blank3DIfOn();
  calcBlack();
  return LP_OK;
}

uint32_t SetLengthLongWord(uint32_t length) {
  uint64_t l = 0;
  // The limit is itself a multiple of 16, so a length that passes cannot round up beyond it.
  if (length > kMaxLongLength || !RoundUp(length, 16, &l)) return LP_OUT_OF_RANGE;
  if (l == m_nShiftLen) return LP_OK;
  if (!LengthKeepsCandidate(l)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  Store(l);
  // PlanRefresh takes no length, so the new one has to be stored first.
  PlanRefresh();
  SetDefaultValue();
  const uint32_t code = static_cast<uint32_t>(l / 16 - 1);
  if (m_nShiftLenSplit != 0) {
    SetLongField(kLongLineWord, 3, 9, 0);
    // The code is split over two words, low three bits first, and the unsplit field is cleared:
    // length 320 has code 19, which gives 3 here and 2 in the next word.
    SetLongField(kLongSplitLowWord, 29, 31, code & 7u);
    SetLongField(kLongSplitHighWord, 0, 3, (code >> 3) & 15u);
  } else {
    SetLongField(kLongLineWord, 3, 9, code & 127u);
  }
  return LP_OK;
}

uint32_t SetShiftLen(uint32_t length) {
  const uint32_t chip = nchipID;
  if (chip == 22) return SetLengthId22(length);
  if (InChipSet(chip, {28, 31, 33, 36})) return SetLengthOeColumns(length);
  if (IsLongWordChip(chip)) return SetLengthLongWord(length);
  uint64_t l = 0;
  // The chips handled above apply their own unit or none; those below share the unit 16, and a
  // length under 16 is refused.
  if (!RoundUp(length, 16, &l)) return LP_OUT_OF_RANGE;
  if (chip == 30) return SetLengthId30(l);
  if (chip == 24) return SetLengthId24(l);
  if (chip == 6 || chip == 20) return SetLengthPadded6And20(l);
  if (chip == 4 || chip == 10) return SetLengthPadded4And10(l);
  return SetLengthPlain(l);
}

}  // namespace
}  // namespace lp

using namespace lp;

// Undoes the pad factor of the setter, so chip 6 with 768 stored reports 128. The pad bit is read
// now, not remembered from the store, and rounding stays visible: 100 set without the pad bit
// reads back as 112 on a unit of 16.
extern "C" uint32_t GetShiftLen6619(uint32_t* length) {
  if (Is990XChip(nchipID)) return GetShiftLen990X(length);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (length == nullptr) return LP_OUT_OF_RANGE;
  uint32_t v = m_nShiftLen;
  if (nchipID == 5 && m_nControlCardID == 0) v = m_nShiftLen / 3;
  else if (InChipSet(nchipID, {4, 6, 10}) && PadBit()) v = m_nShiftLen / 6;
  else if (nchipID == 20 && PadBit()) v = m_nShiftLen / 3;
  *length = v;
  return LP_OK;
}

extern "C" uint32_t SetShiftLen6619(uint32_t length) {
  if (Is990XChip(nchipID)) return SetShiftLen990X(length);
  // Chip 5 takes its length from its unit and chip counts.
  if (nchipID == 5) return LP_OK;
  // Chip 5 has already returned LP_OK by now, even when nothing is loaded.
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetShiftLen(length);
}
