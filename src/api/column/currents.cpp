// The drive currents of red, green and blue: a percentage on the older column drivers (7-bit
// codes through the current-code encoders), 0..200 on the 9958 family and the 9937 (their
// current register fields), raw register values on the 9950, 6853, 9953 and the 9832.
#include <algorithm>
#include <cstdint>

#include "api/column/current_codes.h"
#include "api/column/oe_rebuild.h"
#include "api/column/pre_current.h"
#include "core/chip_groups.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/registers/build_ic_registers.h"
#include "drivers/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

// Three values for red, green and blue, or for the three output channels once ChannelOrder has
// been applied. The type doesn't record which order it holds, so callers must track it.
struct Triple {
  uint32_t v[3];
  bool operator==(const Triple&) const = default;
};

// round(x * num / den): x * num / den + 0.5, truncated.
uint32_t RoundScaled(uint32_t x, double num, double den) {
  // The 0.5 makes the truncation round to nearest: 100 with 127/200 gives 63.5 + 0.5 = 64, and 10
  // gives 6.85, stored as 6.
  return TruncU32(static_cast<double>(x) * num / den + 0.5);
}

// The bound is inclusive. The cast to signed makes a caller's negative number, such as 0xFFFFFFFF,
// read as -1 and be refused.
bool AllInRange(const uint32_t x[3], int32_t hi) {
  return std::all_of(x, x + 3, [hi](uint32_t v) {
    const int32_t s = static_cast<int32_t>(v);
    return s >= 0 && s <= hi;
  });
}

// The three MPad fields of word 1003; the second selects MPad mode, its value 3 a layout of
// its own; bit 0 of the first selects scaled codes on the 9937.
struct MPad {
  uint32_t first = 0, second = 0, third = 0;
  bool On() const { return second != 0; }
};

// The fields start at 0, so a field that GetMPad does not write counts as MPad mode off.
MPad ReadMPad() {
  MPad m;
  GetMPad(&m.first, &m.second, &m.third);
  return m;
}

// Takes red, green, blue to channel order. The narrowing to 16 bits loses nothing here, as the
// callers pass codes of at most 255.
Triple ChannelOrder(const Triple& c) {
  uint16_t o[3] = {};
  ReorderRgbWords(static_cast<uint16_t>(c.v[0]), static_cast<uint16_t>(c.v[1]),
                  static_cast<uint16_t>(c.v[2]), &o[0], &o[1], &o[2]);
  return {{o[0], o[1], o[2]}};
}

// The inverse step for the getters: channel values back to red, green, blue.
Triple ColourOrder(uint32_t x0, uint32_t x1, uint32_t x2) {
  uint16_t r = 0, g = 0, b = 0;
  RestoreRgbWords(static_cast<uint16_t>(x0), static_cast<uint16_t>(x1), static_cast<uint16_t>(x2),
                  &r, &g, &b);
  return {{r, g, b}};
}

// The channel codes rotated: (o[a], o[b], o[c]).
Triple Rotated(const Triple& o, int a, int b, int c) { return {{o.v[a], o.v[b], o.v[c]}}; }

void Put(RegFieldTriple& field, const Triple& t) { std::copy(t.v, t.v + 3, field.v); }
// Returns a copy, so the setters can snapshot a field before writing it and compare afterwards.
Triple Of(const RegFieldTriple& field) { return {{field.v[0], field.v[1], field.v[2]}}; }

// ---- The 9950, 6853 and 9953: raw values, words 935 (red), 934 (green), 933 (blue)

struct RawCurrentChip {
  bool (*matches)();
  int32_t max;
  bool keepUnchanged;  // colours whose current is unchanged keep their VC value
};

// The 9950 row must stay above the plain chip 36 row, which would match it too and allow 511
// instead of 255.
const RawCurrentChip kRawCurrentChips[] = {
    {[] { return nchipID == 36 && m_n9950 != 0; }, 255, true},
    {[] { return nchipID == 36; }, 511, true},
    {[] { return nchipID == 33; }, 511, false},
};

// A null result means the chip does not take raw values, and SetCurrent6619 goes on to its switch.
const RawCurrentChip* RawCurrentChipOf() {
  for (const RawCurrentChip& row : kRawCurrentChips) {
    if (row.matches()) return &row;
  }
  return nullptr;
}

// Red, green, blue, the same order as kWords and kCodeFields, which are indexed alongside it.
uint32_t* const kCurrents[3] = {&m_nCurrentR, &m_nCurrentG, &m_nCurrentB};

// Stores the raw values in the globals and image words, rebuilds the engine step, then merges the
// resulting base currents into the current/voltage registers.
uint32_t SetRawCurrents(const RawCurrentChip& chip, const uint32_t x[3]) {
  if (!AllInRange(x, chip.max)) return LP_CANNOT_COMPUTE;
  // A repeated call stops here, with no rebuild, no register write and the load flag left alone.
  if (m_nCurrentR == x[0] && m_nCurrentG == x[1] && m_nCurrentB == x[2]) return LP_OK;
  bUnchangedSinceLoad = 0;
  bool changed[3];
  constexpr int64_t kWords[3] = {935, 934, 933};
  for (int k = 0; k < 3; ++k) {
    // Must be taken before the next statement overwrites the old current.
    changed[k] = *kCurrents[k] != x[k];
    *kCurrents[k] = x[k];
    SetMainWord(kWords[k], static_cast<uint16_t>(x[k]));
  }
  // The rebuilt engine's base currents go to the current/voltage registers.
  const FieldMapOeStep& step = *FieldMapOeStepOf();
  // Runs after the new currents are stored and before baseCurrents is read below.
  step.build();
  uint32_t vc[3] = {0, 0, 0};
  // Preloads the present values so that unchanged colours are written back as they were. If only
  // red changes on chip 36, vc[0] comes from baseCurrents and vc[1] and vc[2] from this read; chip
  // 33 takes all three from baseCurrents.
  if (chip.keepUnchanged) Get9832VC(step.vcIndex, &vc[0], &vc[1], &vc[2]);
  for (int k = 0; k < 3; ++k) {
    if (!chip.keepUnchanged || changed[k]) vc[k] = step.baseCurrents[k];
  }
  Set9832VC(step.vcIndex, vc[0], vc[1], vc[2]);
  return LP_OK;
}

// ---- The 9958 family: 7-bit codes of 0..200 in CURRW0, CURRW1, CURRW2

constexpr int32_t kMax200 = 200;

// Scales 0..200 to 0..127 and fills all three fields: with equal triples when MPad mode is off,
// with rotated channel-order triples when it is on.
uint32_t SetCurrents9958(const uint32_t x[3]) {
  if (!AllInRange(x, kMax200)) return LP_CANNOT_COMPUTE;
  const Triple c{
      {RoundScaled(x[0], 127, 200), RoundScaled(x[1], 127, 200), RoundScaled(x[2], 127, 200)}};
  const Triple before[3] = {Of(CURRW0), Of(CURRW1), Of(CURRW2)};
  if (!ReadMPad().On()) {
    Put(CURRW0, c);
    Put(CURRW1, c);
    Put(CURRW2, c);
  } else {
    const Triple o = ChannelOrder(c);
    Put(CURRW1, o);
    // The hub board flag turns the copies the other way round.
    const bool board = m_nHubBoardFlag != 0;
    // For o = (10, 20, 30) with the flag set, CURRW2 becomes (30, 10, 20) and CURRW0 (20, 30, 10);
    // without it the two are exchanged. CURRW1 stays unrotated, which the getter relies on.
    Put(CURRW2, board ? Rotated(o, 2, 0, 1) : Rotated(o, 1, 2, 0));
    Put(CURRW0, board ? Rotated(o, 1, 2, 0) : Rotated(o, 2, 0, 1));
  }
  // The test compares codes, not inputs: going from 1 to 2 leaves the flag alone, because both
  // round to code 1.
  if (!(before[0] == Of(CURRW0) && before[1] == Of(CURRW1) && before[2] == Of(CURRW2))) {
    bUnchangedSinceLoad = 0;
  }
  BuildIcRegisters();
  return LP_OK;
}

// The last decimal digit 9 is reported one higher (the codes round 10 down to 9).
uint32_t Reported9958(uint32_t v) { return v % 10 == 9 ? v + 1 : v; }

// Converts codes back to 0..200. An input of 10 is stored as 6, which scales back to 9 and is
// reported as 10; an input of 9 also gives code 6 and so reads back as 10.
void GetCurrents9958(uint32_t out[3]) {
  if (!ReadMPad().On()) {
    for (int k = 0; k < 3; ++k) out[k] = RoundScaled(CURRW0.v[k], 200, 127);
  } else {
    // Only CURRW1 holds the channel order without a rotation, so it is the one to restore from.
    const Triple v = ColourOrder(CURRW1.v[0], CURRW1.v[1], CURRW1.v[2]);
    // Starting at the largest value means a limit that GetResistance leaves unwritten caps
    // nothing.
    uint32_t limit[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
    GetResistance(&limit[0], &limit[1], &limit[2]);
    for (int k = 0; k < 3; ++k) out[k] = std::min(limit[k], RoundScaled(v.v[k], 200, 127));
  }
  for (int k = 0; k < 3; ++k) out[k] = Reported9958(out[k]);
}

// ---- The 9832: register values, at most 511

constexpr uint32_t kMax9832 = 511;

// Limits instead of refusing, so there is no error status, and keeps two equal copies of each
// value. A difference in either copy clears the load flag.
void SetCurrents9832(const uint32_t x[3]) {
  uint32_t* const first[3] = {&reg9832::CURRW1_R, &reg9832::CURRW1_G, &reg9832::CURRW1_B};
  uint32_t* const second[3] = {&reg9832::CURRW2_R, &reg9832::CURRW2_G, &reg9832::CURRW2_B};
  for (int k = 0; k < 3; ++k) {
    // Compared unsigned: a negative value taken as u32 is limited too.
    const uint32_t v = std::min(x[k], kMax9832);
    if (*first[k] != v || *second[k] != v) bUnchangedSinceLoad = 0;
    *first[k] = v;
    *second[k] = v;
  }
}

// ---- The 9937: CURRW_R, CURRW_G, CURRW_B, or in MPad mode nine 8-bit current words below
// CURTABADDR

constexpr int32_t kCurrentWordsBelowTable = 45;
constexpr int32_t kCurrentWords9937 = 9;

// Gives words CURTABADDR - 45 to CURTABADDR - 37 for k = 0..8. The signed 64-bit arithmetic keeps
// a small CURTABADDR from wrapping round.
int64_t CurrentWord9937(int32_t k) { return int64_t{CURTABADDR} - kCurrentWordsBelowTable + k; }

// Setter and getter both branch on this, since it decides where the currents are kept and how they
// are scaled.
bool IsAlias9937() { return m_nAlias25 != 0 || m_nAlias29 != 0; }

// Which channel code each of the nine words takes.
constexpr uint8_t kWordsSameChannel[kCurrentWords9937] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
// Read in threes, each group is a rotation of the channels. Both rotated tables begin 0, 1, 2, so
// GetCurrents9937 can read the first three words whatever the board flag.
constexpr uint8_t kWordsBoardOther[kCurrentWords9937] = {0, 1, 2, 2, 0, 1, 1, 2, 0};
constexpr uint8_t kWordsBoard1[kCurrentWords9937] = {0, 1, 2, 1, 2, 0, 2, 0, 1};

// Layout 3 is tested first, so the board flag has no effect on it. Returns whether any of the nine
// words changed.
bool WriteCurrentWords9937(const Triple& o, uint32_t layout) {
  const uint8_t* pick = layout == 3            ? kWordsSameChannel
                        : m_nHubBoardFlag != 1 ? kWordsBoardOther
                                               : kWordsBoard1;
  bool changed = false;
  for (int32_t k = 0; k < kCurrentWords9937; ++k) {
    const int64_t w = CurrentWord9937(k);
    const uint16_t before = MainWord(w);
    SetRegField(static_cast<int32_t>(w), 0, 7, static_cast<uint16_t>(o.v[pick[k]]), 0, 0);
    changed = changed || MainWord(w) != before;
  }
  return changed;
}

uint32_t SetCurrents9937(const uint32_t x[3]) {
  if (!AllInRange(x, kMax200)) return LP_CANNOT_COMPUTE;
  const MPad mpad = ReadMPad();
  const Triple before[3] = {Of(CURRW_R), Of(CURRW_G), Of(CURRW_B)};
  // Needed because in the word layout the CURRW fields are all 1 before and after a repeated call,
  // so comparing them would miss a new current.
  bool wordsChanged = false;
  bool build = true;
  if (!IsAlias9937()) {
    if (!mpad.On()) {
      // GetCurrents9937 repeats this test to undo the scaling, so the two must stay alike. Without
      // scaling, the 0..200 values are stored as they are.
      const bool scaled = EN_JZ.v[0] == 0 && (mpad.first & 1u) != 0;
      Triple c{{x[0], x[1], x[2]}};
      if (scaled) {
        for (uint32_t& v : c.v) v = RoundScaled(v, 255, 200);
      }
      Put(CURRW_R, c);
      Put(CURRW_G, c);
      Put(CURRW_B, c);
    } else {
      // This path tops out at 254, not 255: 200 gives 254 and 100 gives 127. The getter divides by
      // the same 254.
      const Triple o = ChannelOrder({{RoundScaled(x[0], 254, 200), RoundScaled(x[1], 254, 200),
                                      RoundScaled(x[2], 254, 200)}});
      const Triple one{{1, 1, 1}};
      Put(CURRW_R, one);
      Put(CURRW_G, one);
      Put(CURRW_B, one);
      wordsChanged = WriteCurrentWords9937(o, mpad.second);
      // With the currents in image words, this path ends without BuildIcRegisters.
      build = false;
    }
  } else {
    const Triple c{
        {RoundScaled(x[0], 255, 200), RoundScaled(x[1], 255, 200), RoundScaled(x[2], 255, 200)}};
    if (!mpad.On()) {
      Put(CURRW_R, c);
      Put(CURRW_G, c);
      Put(CURRW_B, c);
    } else {
      const Triple o = ChannelOrder(c);
      const bool board = m_nHubBoardFlag != 0;
      // CURRW_R keeps the unrotated order for the getter; the other two fields take the rotations,
      // exchanged by the board flag.
      Put(CURRW_R, o);
      Put(CURRW_B, board ? Rotated(o, 1, 2, 0) : Rotated(o, 2, 0, 1));
      Put(CURRW_G, board ? Rotated(o, 2, 0, 1) : Rotated(o, 1, 2, 0));
    }
  }
  if (wordsChanged ||
      !(before[0] == Of(CURRW_R) && before[1] == Of(CURRW_G) && before[2] == Of(CURRW_B))) {
    bUnchangedSinceLoad = 0;
  }
  if (build) BuildIcRegisters();
  return LP_OK;
}

// Mirrors the setter's branches, each with its inverse scale: 100 is stored as 128 of 255 and
// reads back as 100.
void GetCurrents9937(uint32_t out[3]) {
  const MPad mpad = ReadMPad();
  Triple t{};
  if (IsAlias9937()) {
    t = mpad.On() ? ColourOrder(CURRW_R.v[0], CURRW_R.v[1], CURRW_R.v[2]) : Of(CURRW_R);
    for (uint32_t& v : t.v) v = RoundScaled(v, 200, 255);
  } else if (!mpad.On()) {
    t = Of(CURRW_R);
    if (EN_JZ.v[0] == 0 && (mpad.first & 1u) != 0) {
      for (uint32_t& v : t.v) v = RoundScaled(v, 200, 255);
    }
  } else {
    // Layout 3 repeats each channel in three words, so words 0, 3 and 6 hold the three channels;
    // otherwise words 0, 1 and 2 do.
    const int32_t step = mpad.second == 3 ? 3 : 1;
    uint32_t x[3];
    for (int32_t k = 0; k < 3; ++k) {
      x[k] = RoundScaled(MainWord(CurrentWord9937(k * step)) & 0xFFu, 200, 254);
    }
    t = ColourOrder(x[0], x[1], x[2]);
  }
  std::copy(t.v, t.v + 3, out);
}

// ---- The older column drivers: 7-bit codes of a percentage, kept in words 1016 and 1017

constexpr int32_t kMaxPercent = 100;

struct EncoderRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  void (*encode)(uint32_t, uint32_t, uint32_t);
};

// Tested from the top; ids 0 to 3 have no encoder.
constexpr EncoderRow kEncoderRows[] = {
    {[](uint32_t c, uint32_t) { return c == 5; }, WriteCurrentGain9961},
    {[](uint32_t c, uint32_t) { return c == 17 || c == 12; }, WriteCurrentGainId12},
    {[](uint32_t c, uint32_t v) { return c == 8 && v == 10; }, WriteCurrentGain9935v10},
    {[](uint32_t c, uint32_t v) { return c == 8 && v == 9; }, WriteCurrentGain9935v9},
    {[](uint32_t c, uint32_t) { return c == 8; }, WriteCurrentGain9935},
    {[](uint32_t c, uint32_t v) {
       // These version tests must come before the rows for chips 6, 4 and 10 that ignore the
       // version. Chip 4 at version 8 stops here; at version 3 it reaches the last row.
       return (c == 6 && v == 5) || (c == 4 && v == 8) || c == 13 || (c == 10 && v == 8);
     },
     WriteCurrentGain9930v5},
    {[](uint32_t c, uint32_t) { return c == 20; }, WriteCurrentGain9931},
    {[](uint32_t c, uint32_t) { return c == 6; }, WriteCurrentGain9930},
    {[](uint32_t c, uint32_t) { return c == 7 || c == 11 || c == 9; }, WriteCurrentGainId7},
    {[](uint32_t c, uint32_t) { return c == 4 || c == 10; }, WriteCurrentGain9930},
};

// Where the codes persist: word 1016 bits 0..6 red, 8..14 green; word 1017 bits 0..6 blue.
struct CodeField {
  int32_t word, lo, hi;
};
constexpr CodeField kCodeFields[3] = {{1016, 0, 6}, {1016, 8, 14}, {1017, 0, 6}};

// Converts percentages to codes (50 gives 64, 100 gives 127), keeps them in the globals, runs the
// first matching encoder and then stores the code fields. Repeated values go through all of this
// again.
uint32_t SetCurrentsOlder(const uint32_t x[3]) {
  if (!AllInRange(x, kMaxPercent)) return LP_CANNOT_COMPUTE;
  uint32_t c[3];
  for (int k = 0; k < 3; ++k) {
    c[k] = RoundScaled(x[k], 127, 100);
    // A chip without access to the field leaves stored as it is: nothing to change there.
    auto stored = static_cast<uint16_t>(c[k]);
    GetRegField(kCodeFields[k].word, kCodeFields[k].lo, kCodeFields[k].hi, &stored, 0, 0);
    // Both the global and the stored field must already match for the load flag to survive.
    if (c[k] != *kCurrents[k] || c[k] != stored) bUnchangedSinceLoad = 0;
    *kCurrents[k] = c[k];
  }
  for (const EncoderRow& row : kEncoderRows) {
    if (row.matches(nchipID, m_nVersionID)) {
      row.encode(c[0], c[1], c[2]);
      break;
    }
  }
  for (int k = 0; k < 3; ++k) {
    SetRegField(kCodeFields[k].word, kCodeFields[k].lo, kCodeFields[k].hi,
                static_cast<uint16_t>(c[k]), 0, 0);
  }
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

// The 990X chips are passed on before the load check. The raw-value chips are picked by table
// ahead of the switch, so 33 and 36 never reach its default.
extern "C" uint32_t SetCurrent6619(uint32_t red, uint32_t green, uint32_t blue) {
  if (Is990XChip(nchipID)) {
    return SetCurrent990X(static_cast<int32_t>(red), static_cast<int32_t>(green),
                          static_cast<int32_t>(blue));
  }
  if (bLoad == 0) return LP_NOT_LOADED;
  const uint32_t x[3] = {red, green, blue};
  if (const RawCurrentChip* chip = RawCurrentChipOf()) return SetRawCurrents(*chip, x);
  switch (nchipID) {
    case 28:
    case 30:
    case 31: return SetCurrents9958(x);
    case 22: SetCurrents9832(x); return LP_OK;
    case 24: return SetCurrents9937(x);
    default: return SetCurrentsOlder(x);
  }
}

extern "C" uint32_t GetCurrent6619(uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (Is990XChip(nchipID)) return GetCurrent990X(red, green, blue);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (red == nullptr || green == nullptr || blue == nullptr) return LP_OUT_OF_RANGE;
  // Starts from the globals: raw values that chips 33 and 36 report directly, and 7-bit codes that
  // the default case converts. The caller's pointers are written only at the end.
  uint32_t out[3] = {m_nCurrentR, m_nCurrentG, m_nCurrentB};
  switch (nchipID) {
    case 33:
    case 36: break;
    case 28:
    case 30:
    case 31: GetCurrents9958(out); break;
    case 22:
      // The first copy is enough, since SetCurrents9832 writes the same value to both.
      out[0] = reg9832::CURRW1_R, out[1] = reg9832::CURRW1_G, out[2] = reg9832::CURRW1_B;
      break;
    case 24: GetCurrents9937(out); break;
    default:
      // Undoes the setter's scaling: code 64 gives 50.39 + 0.5, truncated to 50.
      for (uint32_t& v : out) v = RoundScaled(v, 100, 127);
      break;
  }
  *red = out[0];
  *green = out[1];
  *blue = out[2];
  return LP_OK;
}

extern "C" uint32_t GetCurrentMA(double* red, double* green, double* blue) {
  if (Is990XChip(nchipID)) return GetCurrentMA990X(red, green, blue);
  return LP_OK;
}
