// The refresh choice: refresh rates, high-bits values and start refresh rates listed from the
// candidate table, and the selection of the candidate that matches all three.
#include "api/timing/refresh_choice.h"

#include <cstdint>
#include <cstring>

#include "api/column/fix_value.h"
#include "api/column/mode_9930.h"
#include "api/timing/mode_16to16.h"
#include "core/chip_groups.h"
#include "core/choice_lists.h"
#include "core/selected_candidate.h"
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

namespace lp {
namespace {

using Candidate = RefreshRatePara;

// Caps the stored count at kMaxRefreshCandidates. The loops over m_RefreshRateList in the
// selection and the list exports take their bound from here, so a larger stored count cannot carry
// them past that limit.
uint32_t CandidateCount() {
  return m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
}

bool TripledRowType() { return InChipSet(m_n9739Mode, {2, 10, 11}); }

// The test against 4 must come first because m_n9930Mode indexes the four flags used here; a
// larger mode counts as not permitted instead of reading beyond them.
bool Permits9930Mode(const Candidate& c) {
  return m_n9930Mode < 4 && c.nModeFlags9930[m_n9930Mode] != 0;
}

// ---- Family fields of a candidate

struct FamilyFields {
  // Tested in table order and the first hit wins, so a narrower row must stand above a wider one:
  // chip 36 with m_n9950 set has to precede plain chip 36, and the catch-all has to stay last.
  bool (*matches)(uint32_t chip);
  uint32_t (*shiftBits)(const Candidate& c);  // null: the family has no shift-bit field
  bool (*further)(const Candidate& c);        // further match against m_DefaultPara, or null
  uint32_t (*subFrames)(const Candidate& c);
  void (*copyFurther)(const Candidate& c, DefaultPara& d);  // or null
  // Separate from the full match because a list may be looser than the selection. For chip 20 the
  // list skips nSubVariant, so it can offer a rate that FamilyMatch then finds no candidate for
  // under the current nSubVariant.
  bool (*listCondition)(const Candidate& c);  // start-refresh list; null: every candidate
};

bool ShiftBitsMatch(uint32_t bits) { return bits == m_DefaultPara.nShiftBits; }
bool PwmFlagMatches(const Candidate& c) {
  return static_cast<uint32_t>(c.PwmMode.nCol0Error) == m_DefaultPara.nModeVariant;
}

// clang-format off
constexpr FamilyFields kFamilies[] = {
    // Slot-mode chips.
    {[](uint32_t ch) { return InChipSet(ch, {7, 9, 11}); },
     [](const Candidate& c) { return c.SlotMode.nSlotsPerRow; }, nullptr,
     [](const Candidate& c) { return c.SlotMode.nRows; },
     [](const Candidate& c, DefaultPara& d) { d.nFamilyB = c.SlotMode.nPulsesPerRow; },
     [](const Candidate& c) { return ShiftBitsMatch(c.SlotMode.nSlotsPerRow); }},
    // The 9935 family.
    {[](uint32_t ch) { return InChipSet(ch, {8, 12, 17}); },
     [](const Candidate& c) { return c.Mode9935.nBitCount; }, nullptr,
     [](const Candidate& c) { return c.Mode9935.nSubFrames; },
     [](const Candidate& c, DefaultPara& d) { d.nFamilyB = c.Mode9935.nParamD; },
     [](const Candidate& c) { return ShiftBitsMatch(c.Mode9935.nBitCount); }},
    // PWM-mode chips; the mode flag joins the list condition for the tripled row types.
    {[](uint32_t ch) { return InChipSet(ch, {4, 5, 10}); },
     [](const Candidate& c) { return c.PwmMode.nPulsesPerRow; }, PwmFlagMatches,
     [](const Candidate& c) { return c.PwmMode.nSlotRows; }, nullptr,
     [](const Candidate& c) {
       return ShiftBitsMatch(c.PwmMode.nPulsesPerRow) && (!TripledRowType() || PwmFlagMatches(c));
     }},
    // The 9930 also needs the candidate to permit its current mode.
    {[](uint32_t ch) { return ch == 6; },
     [](const Candidate& c) { return c.PwmMode.nPulsesPerRow; },
     [](const Candidate& c) { return PwmFlagMatches(c) && Permits9930Mode(c); },
     [](const Candidate& c) { return c.PwmMode.nSlotRows; }, nullptr,
     [](const Candidate& c) {
       return ShiftBitsMatch(c.PwmMode.nPulsesPerRow) && PwmFlagMatches(c) && Permits9930Mode(c);
     }},
    // The 9931; the list does not compare the extra bits.
    {[](uint32_t ch) { return ch == 20; },
     [](const Candidate& c) { return static_cast<uint32_t>(c.Mode9931.nSlots); },
     [](const Candidate& c) {
       return c.Mode9931.nMode == m_DefaultPara.nModeVariant &&
              c.Mode9931.nVariant == m_DefaultPara.nSubVariant;
     },
     [](const Candidate& c) { return static_cast<uint32_t>(c.Mode9931.nSubFrames); }, nullptr,
     [](const Candidate& c) {
       return ShiftBitsMatch(static_cast<uint32_t>(c.Mode9931.nSlots)) &&
              c.Mode9931.nMode == m_DefaultPara.nModeVariant;
     }},
    // The 9937.
    {[](uint32_t ch) { return ch == 24; }, nullptr, nullptr,
     [](const Candidate& c) { return c.Mode9937.nSubFrames; },
     [](const Candidate& c, DefaultPara& d) { d.nFamilyA = c.Mode9937.nRefreshFactor; }, nullptr},
    // The OE-descriptor chips.
    {[](uint32_t ch) { return InChipSet(ch, {28, 30, 31}); },
     [](const Candidate& c) { return static_cast<uint32_t>(c.Oe9958.shiftbits); }, nullptr,
     [](const Candidate& c) { return static_cast<uint32_t>(c.Oe9958.subfrgs); },
     [](const Candidate& c, DefaultPara& d) {
       d.nFamilyA = static_cast<uint32_t>(c.Oe9958.refreshmul);
     },
     nullptr},
    {[](uint32_t ch) { return ch == 33; },
     [](const Candidate& c) { return static_cast<uint32_t>(c.Oe9953.shiftbits); }, nullptr,
     [](const Candidate& c) { return static_cast<uint32_t>(c.Oe9953.subfrgs); },
     [](const Candidate& c, DefaultPara& d) {
       d.nFamilyA = static_cast<uint32_t>(c.Oe9953.refreshmul);
     },
     nullptr},
    {[](uint32_t ch) { return ch == 36 && m_n9950 != 0; },
     [](const Candidate& c) { return static_cast<uint32_t>(c.Oe9950.shiftbits); }, nullptr,
     [](const Candidate& c) { return static_cast<uint32_t>(c.Oe9950.subfrgs); },
     [](const Candidate& c, DefaultPara& d) {
       d.nFamilyA = static_cast<uint32_t>(c.Oe9950.refreshmul);
     },
     nullptr},
    {[](uint32_t ch) { return ch == 36; },
     [](const Candidate& c) { return static_cast<uint32_t>(c.Oe6853.shiftbits); }, nullptr,
     [](const Candidate& c) { return static_cast<uint32_t>(c.Oe6853.subfrgs); },
     [](const Candidate& c, DefaultPara& d) {
       d.nFamilyA = static_cast<uint32_t>(c.Oe6853.refreshmul);
     },
     nullptr},
    // The 32-bit-word chips and every other id: the field-mode summary of the candidate head.
    {[](uint32_t) { return true; }, [](const Candidate& c) { return c.nGroupBits; }, nullptr,
     [](const Candidate& c) { return c.nGroups; }, nullptr,
     [](const Candidate& c) { return ShiftBitsMatch(c.nGroupBits); }},
};
// clang-format on

const FamilyFields& FamilyOf(uint32_t chip) {
  for (const FamilyFields& f : kFamilies) {
    if (f.matches(chip)) return f;
  }
  // The last row accepts every id, so the loop above finds a row before this point; the fallback
  // names that same row.
  return kFamilies[sizeof kFamilies / sizeof kFamilies[0] - 1];
}

// A null shiftBits or further counts as a match. Chip 24 has neither, so there the two refresh
// rates alone decide which candidate is taken.
bool FamilyMatch(const FamilyFields& f, const Candidate& c) {
  if (f.shiftBits != nullptr && !ShiftBitsMatch(f.shiftBits(c))) return false;
  return f.further == nullptr || f.further(c);
}

// ---- Distinct lists

class ChoiceList {
 public:
  // Drops duplicates, and silently ignores new values once kChoiceListEntries are held.
  void Add(uint32_t v) {
    if (n_ < kChoiceListEntries && !Contains(v)) v_[n_++] = v;
  }
  // Skips the duplicate test but keeps the capacity test. It serves the PWM chips, where PwmListed
  // has already compared the candidate in decoded form.
  void AddUnchecked(uint32_t v) {
    if (n_ < kChoiceListEntries) v_[n_++] = v;
  }
  bool Contains(uint32_t v) const { return ListContains(v_, Size(), v) != 0; }
  int32_t Size() const { return static_cast<int32_t>(n_); }
  uint32_t* Data() { return v_; }
  uint32_t operator[](uint32_t i) const { return v_[i]; }
  uint32_t Count() const { return n_; }
  // Writes Count() entries without knowing the size of the target, so the caller's array must have
  // room for up to kChoiceListEntries values.
  void CopyTo(uint32_t* out) const {
    for (uint32_t i = 0; i < n_; ++i) out[i] = v_[i];
  }

 private:
  uint32_t v_[kChoiceListEntries] = {};
  uint32_t n_ = 0;
};

// ---- Selection of a start refresh rate

enum class Tie : uint8_t { kLast, kFirst, kFixValue };

// The fix value decides for chips 4, 5, 6, 10: the scan goes on only while it lies strictly
// between 1.89 and 1.91.
bool FixValueLetsScanGoOn() {
  uint32_t mode = 0;
  // Starting from 0.0 means that the scan stops at the first match if the call leaves the value
  // unwritten. Both limits are exclusive: 1.90 goes on, 1.89 and 1.91 stop.
  double value = 0.0;
  ::GetFixValue(&mode, &value);
  return value > 1.89 && value < 1.91;
}

void ScanProgramAndRegisters() {
  BuildScanProgram();
  BuildIcRegisters();
}

void Blank3DIfOn() {
  if (m_n3Dpara != 0) Calc3DBlankTime();
}

// The fix-value rule runs before the build, so that the scan program and the registers are made
// after the fix value and the 16-to-16 mode have been settled for the chosen candidate. With no
// selected candidate the rule is skipped, but the rebuild still runs.
void FollowPwmSet() {
  const RefreshRatePara* c = SelectedCandidate();
  if (c != nullptr) ApplyFixValueRule(c->PwmMode.nPlanPulsesPerRow);
  ScanProgramAndRegisters();
  Blank3DIfOn();
  calcBlack();
}

void FollowScanRegs3DBlack() {
  ScanProgramAndRegisters();
  Blank3DIfOn();
  calcBlack();
}

void FollowScanRegsBlack() {
  ScanProgramAndRegisters();
  calcBlack();
}

struct SelectRow {
  bool (*matches)(uint32_t chip);
  bool selectClears;  // the list export's selection clears bUnchangedSinceLoad on a new rate
  // Kept apart because the list export and the host can resolve a tie differently: for the
  // OE-descriptor chips the list takes the last match and the host the first.
  Tie selectTie, setTie;
  void (*selectFollowUp)();  // or null
  void (*setFollowUp)();     // or null
};

// clang-format off
constexpr SelectRow kSelectRows[] = {
    {[](uint32_t c) { return InChipSet(c, {4, 5, 10}); }, false, Tie::kFixValue, Tie::kFixValue,
     ScanProgramAndRegisters, FollowPwmSet},
    {[](uint32_t c) { return c == 6; }, false, Tie::kFixValue, Tie::kFixValue,
     ScanProgramAndRegisters, FollowScanRegs3DBlack},
    {[](uint32_t c) { return c == 20; }, true, Tie::kLast, Tie::kLast, ScanProgramAndRegisters,
     FollowScanRegs3DBlack},
    {[](uint32_t c) { return c == 24; }, true, Tie::kLast, Tie::kLast, nullptr, nullptr},
    {[](uint32_t c) { return IsOeDescChip(c); }, true, Tie::kLast, Tie::kFirst, nullptr, nullptr},
    {[](uint32_t c) { return InChipSet(c, {7, 9, 11, 8, 12, 17}); }, false, Tie::kLast, Tie::kLast,
     nullptr, FollowScanRegsBlack},
    {[](uint32_t) { return true; }, false, Tie::kLast, Tie::kLast, nullptr, nullptr},
};
// clang-format on

const SelectRow& SelectRowOf(uint32_t chip) {
  for (const SelectRow& r : kSelectRows) {
    if (r.matches(chip)) return r;
  }
  return kSelectRows[sizeof kSelectRows / sizeof kSelectRows[0] - 1];
}

// ---- The kept rebuild of a solve's trial passes

// What the last rebuild of the solve started from.
struct KeptRebuild {
  bool valid = false;
  uint32_t index = 0;
  // Held by value, not as a pointer or index alone, because a new plan can put different contents
  // at the same table index.
  Candidate candidate{};
  DefaultPara summary{};
};

bool g_inTrialPass = false;
KeptRebuild g_keptRebuild;

bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Whether the selection just made lets the library's follow-up be left out.
bool RebuildKept() {
  // Index, candidate and summary must all be equal to the recorded ones. The comparison is by
  // bytes, so a difference that has no meaning, such as in padding, costs one more rebuild and
  // never skips a needed one.
  const KeptRebuild& k = g_keptRebuild;
  const Candidate* c = SelectedCandidate();
  return g_inTrialPass && k.valid && c != nullptr && k.index == m_nDefaultIndex &&
         SameBytes(&k.candidate, c, sizeof *c) &&
         SameBytes(&k.summary, &m_DefaultPara, sizeof m_DefaultPara);
}

// Records (in a trial pass) or drops what the follow-up about to run starts from.
void NoteRebuild() {
  KeptRebuild& k = g_keptRebuild;
  const Candidate* c = SelectedCandidate();
  // Outside a trial pass the record is invalidated, since the follow-up about to run replaces the
  // build it described.
  k.valid = g_inTrialPass && c != nullptr;
  if (!k.valid) return;
  // Copied before the follow-up runs, so the record holds the state the build starts from, even if
  // the follow-up alters the summary.
  k.index = m_nDefaultIndex;
  std::memcpy(&k.candidate, c, sizeof *c);
  std::memcpy(&k.summary, &m_DefaultPara, sizeof m_DefaultPara);
}

// Must not write the fields a candidate is matched on (the two rates, nShiftBits, nModeVariant,
// nSubVariant). The selection goes on comparing later candidates with m_DefaultPara after a copy,
// and a changed key would alter the criteria in mid-scan.
void CopyCandidate(const FamilyFields& f, const Candidate& c) {
  DefaultPara& d = m_DefaultPara;
  d.nGreyLevels = c.nGreyLevels;
  d.nUsePercent = c.nUsePercent;
  d.nRepeatNum = c.nRepeatNum;
  d.nLineClocks = c.nLineClocks;
  d.nSubFrames = f.subFrames(c);
  if (f.copyFurther != nullptr) f.copyFurther(c, d);
}

// Common path of the list export (host false) and SetStartRefreshRate (host true). It stores the
// rate, scans for candidates that agree on both rates and the family fields, copies each hit into
// the summary, and then runs the row's follow-up.
uint32_t ChooseStartRefreshRate(uint32_t rate, bool host) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID == 22) return LP_OK;
  const SelectRow& row = SelectRowOf(nchipID);
  const FamilyFields& family = FamilyOf(nchipID);
  const uint32_t indexBefore = m_nDefaultIndex;
  const bool rateChanges = m_DefaultPara.nRefreshRateLo != rate;
  if (!host && row.selectClears && rateChanges) bUnchangedSinceLoad = 0;
  // Stored before the scan and kept even when nothing matches. In that case m_nDefaultIndex and
  // the rest of the summary stay as they were, and the follow-up works from them.
  m_DefaultPara.nRefreshRateLo = rate;

  const Tie tie = host ? row.setTie : row.selectTie;
  const uint32_t n = CandidateCount();
  for (uint32_t i = 0; i < n; ++i) {
    const Candidate& c = m_RefreshRateList[i];
    if (c.nRefreshRateLo != rate || c.nRefreshRateHi != m_DefaultPara.nRefreshRateHi) continue;
    if (!FamilyMatch(family, c)) continue;
    CopyCandidate(family, c);
    // Overwritten by each further hit, which is how Tie::kLast ends on the last match without
    // extra bookkeeping.
    m_nDefaultIndex = i;
    if (tie == Tie::kFirst) break;
    if (tie == Tie::kFixValue && !FixValueLetsScanGoOn()) break;
  }
  // The host's choice counts as a change whenever it picks another rate or candidate.
  if (host && (rateChanges || m_nDefaultIndex != indexBefore)) bUnchangedSinceLoad = 0;

  void (*followUp)() = host ? row.setFollowUp : row.selectFollowUp;
  // Only a selection by the list export may leave the follow-up out; a host call runs it every
  // time. NoteRebuild has to come before the follow-up, as it records the starting state.
  if (followUp != nullptr && (host || !RebuildKept())) {
    NoteRebuild();
    followUp();
  }
  // From now on StartRefreshRateList offers the stored rate as current instead of the first of its
  // list, until SetRefreshRate6619 or a host high-bits choice resets the flag.
  m_nStartRefreshSet = 1;
  return LP_OK;
}

// ---- High-bits values

// The plain count of a PWM-mode candidate of chips 4, 5, 10: the pulses per slot row, or the
// second copy + 1 from 9 on.
uint32_t PlainCount(const Candidate& c) {
  return c.PwmMode.nPlanPulsesPerRow < 9 ? c.PwmMode.nPulsesPerRow
                                         : c.PwmMode.nPlanPulsesPerRow + 1;
}

bool PwmFlag(const Candidate& c) { return c.PwmMode.nCol0Error != 0; }

// The 9930 modes a chip-6 value can carry, with their offsets.
struct Mode9930Offset {
  uint32_t mode, offset;
};
constexpr Mode9930Offset kMode9930Offsets[] = {{0, 0}, {2, 32}, {3, 64}};

// Packs mode, flag and pulses into one number. Nine pulses with the flag set in mode 2 give 16 + 9
// + 32 = 57; HighBits9930 finds 57 in the range 49 to 63 and takes off 48 to get 9 back.
uint32_t Value9930(const Candidate& c, uint32_t offset) {
  return 16 * static_cast<uint32_t>(c.PwmMode.nCol0Error) + c.PwmMode.nPulsesPerRow + offset;
}

// The flag fills the hundreds, while slots and variant are added together. Mode 1 with 12 slots
// and variant 1 gives 113, which HighBits9931 splits again.
uint32_t Value9931(const Candidate& c) {
  return 100 * c.Mode9931.nMode + static_cast<uint32_t>(c.Mode9931.nSlots) + c.Mode9931.nVariant;
}

// Chips 4, 5, 10: an entry stands for a candidate when its decoded count and its mode-flag form
// agree with the candidate's.
bool PwmListed(const ChoiceList& list, const Candidate& c) {
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const uint32_t e = list[i];
    // Entries from 14 on carry the mode flag with 10 added to the count. Entry 14 therefore stands
    // for count 4 with the flag, and entry 4 for count 4 without it; both may be in the list.
    const uint32_t decoded = e >= 14 ? e - 10 : e;
    if (decoded == PlainCount(c) && (e >= 14) == PwmFlag(c)) return true;
  }
  return false;
}

void AddHighBitsValues(ChoiceList& list, const Candidate& c) {
  const uint32_t chip = nchipID;
  if (chip == 6) {
    for (const Mode9930Offset& m : kMode9930Offsets) {
      // One candidate can yield up to three values, one for each mode it permits: nine pulses
      // without the flag give 9, 41 and 73.
      if (c.nModeFlags9930[m.mode] != 0) list.Add(Value9930(c, m.offset));
    }
  } else if (InChipSet(chip, {4, 5, 10})) {
    // Candidates with the mode flag are offered only for the tripled row types; for other row
    // types they leave no entry.
    if (PwmFlag(c) && !TripledRowType()) return;
    if (PwmListed(list, c)) return;
    list.AddUnchecked(PwmFlag(c) ? c.PwmMode.nPulsesPerRow + 10 : PlainCount(c));
  } else if (chip == 20) {
    list.Add(Value9931(c));
  } else {
    const FamilyFields& f = FamilyOf(chip);
    if (f.shiftBits != nullptr) list.Add(f.shiftBits(c));
  }
}

// The value of the selected candidate in the chip's encoding; false when it has none.
bool SelectedHighBitsValue(uint32_t* value) {
  const Candidate* c = SelectedCandidate();
  if (c == nullptr) return false;
  const uint32_t chip = nchipID;
  if (chip == 6) {
    for (const Mode9930Offset& m : kMode9930Offsets) {
      if (m.mode == m_n9930Mode) {
        *value = Value9930(*c, m.offset);
        return true;
      }
    }
    return false;  // 9930 mode 1 has no value
  }
  if (InChipSet(chip, {4, 5, 10})) {
    *value = PwmFlag(*c) && TripledRowType() ? c->PwmMode.nPulsesPerRow + 10 : PlainCount(*c);
    return true;
  }
  if (chip == 20) {
    *value = Value9931(*c);
    return true;
  }
  const FamilyFields& f = FamilyOf(chip);
  if (f.shiftBits == nullptr) return false;
  *value = f.shiftBits(*c);
  return true;
}

// Expects the list already sorted, since "first" is meant in sorted order. An empty list gives 0
// unless a selected candidate supplies the value.
uint32_t CurrentHighBitsValue(const ChoiceList& list) {
  const uint32_t first = list.Count() > 0 ? list[0] : 0;
  if (nHighBitsMode == 1) {
    uint32_t v = 0;
    return SelectedHighBitsValue(&v) ? v : first;
  }
  if (InChipSet(nchipID, {4, 5, 10}) && list.Count() > 0) {
    // Before a choice has been made, chips 4, 5 and 10 prefer the first entry below 10, which is a
    // plain count that keeps the saved fix value in force. If there is none, the last entry is
    // taken.
    for (uint32_t i = 0; i < list.Count(); ++i) {
      if (list[i] < 10) return list[i];
    }
    return list[list.Count() - 1];
  }
  return first;
}

// Chip-6 value ranges: 9930 mode, mode flag and the offset taken off the shift bits.
struct Range9930 {
  int32_t lo, hi;
  uint32_t mode, flag;
  int32_t offset;
};
// The ranges leave out 0, 16, 32, 48, 64 and 80, which would decode to zero shift bits, so
// HighBits9930 refuses them.
constexpr Range9930 kRanges9930[] = {
    {1, 15, 0, 0, 0},   {17, 31, 0, 1, 16}, {33, 47, 2, 0, 32},
    {49, 63, 2, 1, 48}, {65, 79, 3, 0, 64}, {81, 95, 3, 1, 80},
};

void ClearIfDiffers(bool host, bool differs) {
  if (host && differs) bUnchangedSinceLoad = 0;
}

// False for a value outside the six ranges (nothing changes then).
bool HighBits9930(int32_t v, bool host) {
  for (const Range9930& r : kRanges9930) {
    if (v < r.lo || v > r.hi) continue;
    const uint32_t bits = static_cast<uint32_t>(v - r.offset);
    // Compared before the assignments below; afterwards the old and new values would be equal and
    // a change by the host would go unnoticed.
    ClearIfDiffers(host, r.mode != m_n9930Mode || bits != m_DefaultPara.nShiftBits ||
                             r.flag != m_DefaultPara.nModeVariant);
    m_n9930Mode = r.mode;
    m_DefaultPara.nModeVariant = r.flag;
    m_DefaultPara.nShiftBits = bits;
    ApplyFixValueRule(bits);
    Set9930ModeInternal(r.mode);
    return true;
  }
  return false;
}

void RestoreFixValue();
void ReleaseFixValue();

// Three bands: 14 and above is a flagged count (15 gives 5 with flag 1), 10 to 13 a plain count
// raised by one (10 gives 9), and below 10 the count itself. The band also decides whether the fix
// value is released or restored.
void HighBitsPwm(int32_t v, bool host) {
  uint32_t bits = static_cast<uint32_t>(v);
  uint32_t flag = 0;
  if (v >= 14) {
    bits = static_cast<uint32_t>(v - 10);
    flag = 1;
  } else if (v >= 10) {
    bits = static_cast<uint32_t>(v - 1);
  }
  ClearIfDiffers(host, bits != m_DefaultPara.nShiftBits || flag != m_DefaultPara.nModeVariant);
  m_DefaultPara.nShiftBits = bits;
  m_DefaultPara.nModeVariant = flag;
  if (v >= 14) {
    if (host && m_n16to16HostOff == 0) Set16to16ModeInternal(0);
  } else if (v >= 10) {
    ReleaseFixValue();
  } else {
    RestoreFixValue();
  }
}

void HighBits9931(int32_t v, bool host) {
  // Below 20 the remainder holds slots plus variant, separated by a multiple of 4: 113 gives
  // remainder 13, so bits 12, extra 1 and flag 1. From 20 on the whole remainder is the bit count
  // and extra is 0.
  const int32_t r = v % 100;
  const uint32_t bits = static_cast<uint32_t>(r < 20 ? r - r % 4 : r);
  const uint32_t extra = static_cast<uint32_t>(r < 20 ? r % 4 : 0);
  const uint32_t flag = static_cast<uint32_t>(v / 100);
  ClearIfDiffers(host, bits != m_DefaultPara.nShiftBits || extra != m_DefaultPara.nSubVariant ||
                           flag != m_DefaultPara.nModeVariant);
  m_DefaultPara.nShiftBits = bits;
  m_DefaultPara.nSubVariant = extra;
  m_DefaultPara.nModeVariant = flag;
}

uint32_t ChooseHighBits(int32_t v, bool host) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const uint32_t chip = nchipID;
  if (chip == 22 || chip == 24) return LP_OK;
  if (chip == 6) {
    // A value outside the ranges still returns LP_OK, but it leaves nHighBitsMode and
    // m_nStartRefreshSet alone, so the earlier choice stays in force.
    if (!HighBits9930(v, host)) return LP_OK;
  } else if (InChipSet(chip, {4, 5, 10})) {
    HighBitsPwm(v, host);
  } else if (chip == 20) {
    HighBits9931(v, host);
  } else {
    const uint32_t bits = static_cast<uint32_t>(v);
    ClearIfDiffers(host, bits != m_DefaultPara.nShiftBits);
    m_DefaultPara.nShiftBits = bits;
  }
  nHighBitsMode = 1;
  // A host choice drops the start refresh rate, because the rates on offer depend on the high-bits
  // value. The list export keeps it; otherwise each listing would reset the host's rate.
  if (host) m_nStartRefreshSet = 0;
  return LP_OK;
}

// ---- The fix-value rule

void RestoreFixValue() {
  if (m_n16to16HostOff == 0) Set16to16ModeInternal(0);
  SetFixValueInternal(m_nFixMode, m_dR0Scale);
}

void ReleaseFixValue() {
  uint32_t mode = 0;
  double value = 1.0;
  // A neutral fix value (mode 0, 1.0) is not saved. Without this test a second release in a row
  // would overwrite the saved setting with the neutral one, and RestoreFixValue would have nothing
  // to bring back.
  if (::GetFixValue(&mode, &value) == LP_OK && (mode != 0 || value != 1.0)) {
    m_nFixMode = mode;
    m_dR0Scale = value;
  }
  Set16to16ModeInternal(1);
  // Clearing the host switch lets a later RestoreFixValue turn the 16-to-16 mode on again.
  m_n16to16HostOff = 0;
  SetFixValueInternal(0, 1.0);
}

}  // namespace

void ApplyFixValueRule(uint32_t n) {
  if (n < 9) RestoreFixValue();
  else ReleaseFixValue();
}

uint32_t SelectStartRefreshRate(uint32_t rate) { return ChooseStartRefreshRate(rate, false); }

// Clearing the flag makes a solve that starts inside an outer trial pass record nothing until it
// opens a TrialPass of its own. The destructor gives the outer state back.
KeptScanBuild::KeptScanBuild() : outerInTrial_(g_inTrialPass) {
  g_inTrialPass = false;
  g_keptRebuild.valid = false;
}

KeptScanBuild::~KeptScanBuild() {
  g_inTrialPass = outerInTrial_;
  g_keptRebuild.valid = false;
}

// Saves the previous flag rather than assuming false, so nested passes unwind correctly.
KeptScanBuild::TrialPass::TrialPass() : outer_(g_inTrialPass) { g_inTrialPass = true; }
KeptScanBuild::TrialPass::~TrialPass() { g_inTrialPass = outer_; }

uint32_t ApplyHighBitsNum(int32_t value) { return ChooseHighBits(value, false); }

// ---- The list exports

namespace {

// The three lists also write state. Each filters by what the level above has stored, so they are
// to be called in the order refresh rate, high bits, start refresh rate.
uint32_t RefreshRateList(uint32_t* list, uint32_t* current, uint32_t* count) {
  if (nchipID == 22) {
    list[0] = m_nFieldFrequence * m_DefaultPara.nSubFrames;
    *current = list[0];
    *count = 1;
    return LP_OK;
  }
  ChoiceList rates;
  for (uint32_t i = 0; i < CandidateCount(); ++i) rates.Add(m_RefreshRateList[i].nRefreshRateHi);
  SortAscending(rates.Data(), rates.Size());
  // An empty table keeps the stored rate.
  if (rates.Count() > 0 && !rates.Contains(m_DefaultPara.nRefreshRateHi)) {
    // A stored rate that the table no longer offers is replaced by the highest one listed.
    m_DefaultPara.nRefreshRateHi = rates[rates.Count() - 1];
  }
  rates.CopyTo(list);
  *current = m_DefaultPara.nRefreshRateHi;
  *count = rates.Count();
  return LP_OK;
}

uint32_t HighBitsList(uint32_t* list, uint32_t* current, uint32_t* count) {
  if (nchipID == 22 || nchipID == 24) {
    list[0] = 1;
    *current = 1;
    *count = 1;
    return LP_OK;
  }
  ChoiceList values;
  for (uint32_t i = 0; i < CandidateCount(); ++i) {
    const Candidate& c = m_RefreshRateList[i];
    if (c.nRefreshRateHi == m_DefaultPara.nRefreshRateHi) AddHighBitsValues(values, c);
  }
  if (InChipSet(nchipID, {4, 10, 6})) SortHighBitsList(values.Data(), values.Size());
  else SortAscending(values.Data(), values.Size());
  values.CopyTo(list);
  const uint32_t v = CurrentHighBitsValue(values);
  *current = v;
  // Applies the reported value without marking a host change, so that the start refresh list that
  // follows is filtered by the same shift bits and mode.
  ApplyHighBitsNum(static_cast<int32_t>(v));
  *count = values.Count();
  return LP_OK;
}

uint32_t StartRefreshRateList(uint32_t* list, uint32_t* current, uint32_t* count) {
  if (nchipID == 22) {
    list[0] = m_nFieldFrequence;
    *current = m_nFieldFrequence;
    *count = 1;
    return LP_OK;
  }
  const FamilyFields& family = FamilyOf(nchipID);
  ChoiceList rates;
  for (uint32_t i = 0; i < CandidateCount(); ++i) {
    const Candidate& c = m_RefreshRateList[i];
    if (c.nRefreshRateHi != m_DefaultPara.nRefreshRateHi) continue;
    if (family.listCondition != nullptr && !family.listCondition(c)) continue;
    rates.Add(c.nRefreshRateLo);
  }
  if (nchipID == 24) {
    SortHighBitsList(rates.Data(), rates.Size());
    // A fast first rate (more than twice the field frequency) changes places with the last.
    if (rates.Count() > 1 && m_nFieldFrequence != 0 && rates[0] / m_nFieldFrequence > 2) {
      // The quotient is an integer division, so the swap begins at three times the field
      // frequency: at 60, a first rate of 179 gives 2 and stays, while 180 gives 3 and moves to
      // the end.
      uint32_t* r = rates.Data();
      const uint32_t t = r[0];
      r[0] = r[rates.Count() - 1];
      r[rates.Count() - 1] = t;
    }
  } else {
    SortAscending(rates.Data(), rates.Size());
  }
  rates.CopyTo(list);
  const uint32_t chosen = m_nStartRefreshSet != 0 ? m_DefaultPara.nRefreshRateLo
                          : rates.Count() > 0     ? rates[0]
                                                  : 0;
  *current = chosen;
  // Listing also selects: the candidate for the reported rate is copied into the summary and the
  // chip's follow-up may rebuild the scan program and registers.
  SelectStartRefreshRate(chosen);
  *count = rates.Count();
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetRefreshRateList6619(uint32_t* list, uint32_t* current, uint32_t* count) {
  if (Is990XChip(nchipID)) return GetRefreshRateList990X(list, current, count);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (list == nullptr || current == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  return RefreshRateList(list, current, count);
}

extern "C" uint32_t SetRefreshRate6619(uint32_t rate) {
  if (Is990XChip(nchipID)) return SetRefreshRate990X(rate);
  if (bLoad == 0) return LP_NOT_LOADED;
  // Setting the stored rate again returns before the resets below, so the high-bits and start
  // refresh choices survive.
  if (nchipID == 22 || rate == m_DefaultPara.nRefreshRateHi) return LP_OK;
  bUnchangedSinceLoad = 0;
  m_DefaultPara.nRefreshRateHi = rate;
  // The lower two levels depend on this rate, so both fall back to their defaults at the next
  // listing. The rate is not checked against the table here; RefreshRateList replaces one it does
  // not find.
  nHighBitsMode = 0;
  m_nStartRefreshSet = 0;
  return LP_OK;
}

extern "C" uint32_t GetHighBitsNumList(uint32_t* list, uint32_t* current, uint32_t* count) {
  if (Is990XChip(nchipID)) return GetHighBitsNumList990X(list, current, count);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (list == nullptr || current == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  return HighBitsList(list, current, count);
}

extern "C" uint32_t SetHighBitsNum(int32_t value) {
  if (Is990XChip(nchipID)) return SetHighBitsNum990X(value);
  return ChooseHighBits(value, true);
}

extern "C" uint32_t GetStartRefreshRateList(uint32_t* list, uint32_t* current, uint32_t* count) {
  if (Is990XChip(nchipID)) return GetStartRefreshRateList990X(list, current, count);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (list == nullptr || current == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  return StartRefreshRateList(list, current, count);
}

extern "C" uint32_t SetStartRefreshRate(uint32_t rate) {
  if (Is990XChip(nchipID)) return SetStartRefreshRate990X(rate);
  return ChooseStartRefreshRate(rate, true);
}
