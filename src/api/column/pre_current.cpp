// The pre-current, the external resistances and the current gear of the column drivers, per
// colour. The pre-current lives in the driver block (chips 8, 12, 17), in tail words 953 and
// 954 (chip 20) or in register-field triples (the field-map chips); the resistances live in
// tail words, and three chip cases also turn them into range codes of the driver registers.
#include "api/column/pre_current.h"

#include <cstdint>

#include "api/column/column_words.h"
#include "api/column/current_codes.h"
#include "core/chip_groups.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/registers/build_ic_registers.h"
#include "family990x/currents990x.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

// Three values: red, green, blue, or the three channels in colour order.
struct Trio {
  uint32_t v[3];
  bool operator==(const Trio&) const = default;
};

Trio Reorder(Trio x) {
  uint16_t o[3] = {};
  ReorderRgbWords(static_cast<uint16_t>(x.v[0]), static_cast<uint16_t>(x.v[1]),
                  static_cast<uint16_t>(x.v[2]), &o[0], &o[1], &o[2]);
  return {{o[0], o[1], o[2]}};
}

Trio Restore(Trio x) {
  uint16_t c[3] = {};
  RestoreRgbWords(static_cast<uint16_t>(x.v[0]), static_cast<uint16_t>(x.v[1]),
                  static_cast<uint16_t>(x.v[2]), &c[0], &c[1], &c[2]);
  return {{c[0], c[1], c[2]}};
}

// The board rotations of the channel order: (o2, o3, o1) and (o3, o1, o2).
Trio Rot1(Trio o) { return {{o.v[1], o.v[2], o.v[0]}}; }
Trio Rot2(Trio o) { return {{o.v[2], o.v[0], o.v[1]}}; }

Trio Of(const RegFieldTriple& t) { return {{t.v[0], t.v[1], t.v[2]}}; }
RegFieldTriple AsTriple(Trio x) { return {{x.v[0], x.v[1], x.v[2]}}; }

// The host's values, taken as unsigned once their range is known (or for a comparison).
Trio FromArgs(int32_t r, int32_t g, int32_t b) {
  return {{static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b)}};
}

Trio ToRaw(Trio p) {
  Trio raw{};
  for (int k = 0; k < 3; ++k) raw.v[k] = PercentToCode7(static_cast<int32_t>(p.v[k]));
  return raw;
}
Trio ToPercent(Trio raw) {
  return {{Code7ToPercent(raw.v[0]), Code7ToPercent(raw.v[1]), Code7ToPercent(raw.v[2])}};
}

bool AllIn(int32_t r, int32_t g, int32_t b, int32_t lo, int32_t hi) {
  return r >= lo && r <= hi && g >= lo && g <= hi && b >= lo && b <= hi;
}

// The second MPad value (image word 1003 bits 2..3).
uint32_t MPadSecond() {
  uint32_t r = 0, g = 0, b = 0;
  ::GetMPad(&r, &g, &b);
  return g;
}

// Writes value into bits lo..hi of word; true when the field read differently before.
bool WriteField(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
  const bool changed = RegFieldValue(word, lo, hi) != value;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, 0);
  return changed;
}

void Put(RegFieldTriple& t, Trio x, bool* changed) {
  if (!(Of(t) == x)) *changed = true;
  t = AsTriple(x);
}

void Store(uint32_t* const dst[3], Trio x) {
  for (int k = 0; k < 3; ++k) *dst[k] = x.v[k];
}

// ---- Pre-current

bool HasPreCurrent(uint32_t chip) {
  switch (chip) {
    case 8:
    case 12:
    case 17:
    case 20:
    case 24:
    case 28:
    case 30:
    case 31:
    case 33:
    case 36: return true;
    default: return false;
  }
}

bool IsBlockPreCurrentChip() { return nchipID == 8 || nchipID == 12 || nchipID == 17; }
bool Is9958Group() { return nchipID == 28 || nchipID == 30 || nchipID == 31; }
bool Alias9937() { return m_nAlias25 != 0 || m_nAlias29 != 0; }

uint32_t* const kPreCurrent[3] = {&m_nPreCurrentR, &m_nPreCurrentG, &m_nPreCurrentB};

// Chip 20 keeps the percentages: word 954 bits 0..6 red and 8..14 green, word 953 bits 0..6 blue.
struct TailField {
  int16_t word;
  uint8_t lo;
  uint8_t hi;
};
constexpr TailField kPreCurrent9931[3] = {{954, 0, 6}, {954, 8, 14}, {953, 0, 6}};

// Where chips 8, 12, 17 keep raw / 2 (bits 0..5) of channel k: word base + k x step from
// ICREGADDR, in copies four words apart. At IP versions other than 10 and 11 chip 8's reader
// takes the low bit of the raw value from driver word 40 (one-group types: bit k of it;
// others: bit 0 of word 40 + k). Chips 12 and 17 keep their drive current's code in words
// 40..42, so they read no low bit there: a current would move the pre-current.
struct PreCurrentBlock {
  bool version10Or11;
  bool oneGroup;  // row-decoder types 2, 10, 11
  int16_t base;
  uint8_t step;
  uint8_t copies;
};
constexpr PreCurrentBlock kPreCurrentBlocks[] = {
    {true, true, 60, 4, 1},
    {true, false, 60, 1, 3},
    {false, true, 68, 4, 1},
    {false, false, 68, 1, 3},
};
constexpr int32_t kPreCurrentLowBitWord = 40;
constexpr int32_t kPreCurrentFieldHi = 5;

const PreCurrentBlock& BlockOfChip() {
  const bool v1011 = m_nVersionID == 10 || m_nVersionID == 11;
  const bool one = IsSecondRowGroup(m_n9739Mode);
  for (const PreCurrentBlock& b : kPreCurrentBlocks) {
    if (b.version10Or11 == v1011 && b.oneGroup == one) return b;
  }
  return kPreCurrentBlocks[0];
}

// Writes each channel's raw / 2; true when a field changed.
bool WritePreCurrentBlock(Trio raw) {
  const PreCurrentBlock& b = BlockOfChip();
  const Trio o = Reorder(raw);
  bool changed = false;
  for (int32_t copy = 0; copy < b.copies; ++copy) {
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t offset = b.base + 4 * copy + b.step * k;
      changed |= WriteField(DriverWord(offset), 0, kPreCurrentFieldHi, (o.v[k] >> 1) & 63u);
    }
  }
  return changed;
}

Trio ReadPreCurrentBlock() {
  const PreCurrentBlock& b = BlockOfChip();
  Trio x{};
  for (int32_t k = 0; k < 3; ++k) {
    x.v[k] = 2u * RegFieldValue(DriverWord(b.base + b.step * k), 0, kPreCurrentFieldHi);
    if (b.version10Or11 || nchipID != 8) continue;
    const int32_t lowWord = kPreCurrentLowBitWord + (b.oneGroup ? 0 : k);
    const int32_t lowBit = b.oneGroup ? k : 0;
    x.v[k] |= RegFieldValue(DriverWord(lowWord), lowBit, lowBit);
  }
  return x;
}

// Chips 8, 12, 17: the flag follows the stored raw values; a refused value changes nothing.
uint32_t SetPreCurrentBlock(int32_t r, int32_t g, int32_t b) {
  if (!AllIn(r, g, b, 0, 100)) return LP_CANNOT_COMPUTE;
  const Trio raw = ToRaw(FromArgs(r, g, b));
  if (!(raw == Trio{{m_nPreCurrentR, m_nPreCurrentG, m_nPreCurrentB}})) bUnchangedSinceLoad = 0;
  Store(kPreCurrent, raw);
  if (WritePreCurrentBlock(raw)) bUnchangedSinceLoad = 0;
  return LP_OK;
}

void SetPreCurrent9931(Trio percent) {
  bool changed = false;
  for (int k = 0; k < 3; ++k) {
    const TailField& f = kPreCurrent9931[k];
    changed |= WriteField(f.word, f.lo, f.hi, percent.v[k]);
  }
  const Trio raw = ToRaw(percent);
  Store(kPreCurrent, {{raw.v[0] & ~1u, raw.v[1] & ~1u, raw.v[2] & ~1u}});
  if (changed) bUnchangedSinceLoad = 0;
}

Trio GetPreCurrent9931() {
  Trio percent{};
  for (int k = 0; k < 3; ++k) {
    const TailField& f = kPreCurrent9931[k];
    percent.v[k] = RegFieldValue(f.word, f.lo, f.hi);
  }
  const Trio raw = ToRaw(percent);
  Store(kPreCurrent, {{raw.v[0] & ~1u, raw.v[1] & ~1u, raw.v[2] & ~1u}});
  return percent;
}

// Chips 33 and 36 (the 6853 and 9953; the 9950 keeps one triple): values as given.
bool SetPreCurrent9953(Trio x) {
  bool changed = false;
  const Trio o = Reorder(x);
  if (m_n9950 != 0) {
    Put(ZQ9950_CURRDELTA, o, &changed);
  } else if (MPadSecond() == 0) {
    for (RegFieldTriple* t : {&CURRDEL_2, &CURRDEL_1, &CURRDEL_0}) Put(*t, o, &changed);
  } else {
    Put(CURRDEL_2, {{x.v[0], x.v[0], x.v[0]}}, &changed);
    Put(CURRDEL_1, {{x.v[1], x.v[1], x.v[1]}}, &changed);
    Put(CURRDEL_0, {{x.v[2], x.v[2], x.v[2]}}, &changed);
  }
  return changed;
}

Trio GetPreCurrent9953() {
  if (m_n9950 != 0) return Restore(Of(ZQ9950_CURRDELTA));
  if (MPadSecond() != 0) return {{CURRDEL_2.v[0], CURRDEL_1.v[0], CURRDEL_0.v[0]}};
  return Restore(Of(CURRDEL_0));
}

// Chips 28, 30, 31: raw values; with the second MPad value set, each group in a rotation.
bool SetPreCurrent9958(Trio raw) {
  bool changed = false;
  if (MPadSecond() == 0) {
    for (RegFieldTriple* t : {&CURRW_DELTA0, &CURRW_DELTA1, &CURRW_DELTA2}) Put(*t, raw, &changed);
    return changed;
  }
  const Trio o = Reorder(raw);
  const bool board = m_nHubBoardFlag != 0;
  Put(CURRW_DELTA1, o, &changed);
  Put(CURRW_DELTA2, board ? Rot2(o) : Rot1(o), &changed);
  Put(CURRW_DELTA0, board ? Rot1(o) : Rot2(o), &changed);
  return changed;
}

Trio GetPreCurrent9958() {
  if (MPadSecond() == 0) return ToPercent(Of(CURRW_DELTA0));
  return ToPercent(Restore(Of(CURRW_DELTA1)));
}

// Chip 24: raw values; the alias chips with the second MPad value set rotate them.
bool Rotates9937() { return Alias9937() && MPadSecond() != 0; }

bool SetPreCurrent9937(Trio percent) {
  bool changed = false;
  if (!Rotates9937()) {
    const Trio raw = ToRaw(percent);
    for (RegFieldTriple* t : {&CURR_DELTA_R, &CURR_DELTA_G, &CURR_DELTA_B}) Put(*t, raw, &changed);
    return changed;
  }
  const Trio o = ToRaw(Reorder(percent));
  const bool board = m_nHubBoardFlag != 0;
  Put(CURR_DELTA_R, o, &changed);
  Put(CURR_DELTA_G, board ? Rot2(o) : Rot1(o), &changed);
  Put(CURR_DELTA_B, board ? Rot1(o) : Rot2(o), &changed);
  return changed;
}

// Restored only where the setter reordered them.
Trio GetPreCurrent9937() {
  const Trio stored = Of(CURR_DELTA_R);
  return ToPercent(Rotates9937() ? Restore(stored) : stored);
}

// ---- Resistance

uint32_t* const kResistance[3] = {&m_nResistanceR, &m_nResistanceG, &m_nResistanceB};

// Tail words of the red, green and blue resistances.
constexpr int32_t kResistanceWords[3] = {965, 964, 963};
constexpr int32_t kResistanceBlueWord9930 = 967;  // chip 6 with the row-OE flag
constexpr int32_t kResistanceWordsId7[3] = {924, 925, 926};
// Chips 7, 11: the range codes go to bits 10..11 of words 930, 932, 934.
constexpr int32_t kResistanceCodeWordsId7[3] = {930, 932, 934};
// The field-map chips report these while their words hold none.
constexpr Trio kDefaultResistance = {{200, 150, 100}};
constexpr int32_t kMaxResistance = 65535;  // whole tail words

// The two-bit change counter: word 51 bit 15 (high) and word 19 bit 15 (low).
constexpr int32_t kCounterHighWord = 51;
constexpr int32_t kCounterLowWord = 19;
constexpr int32_t kCounterBit = 15;

bool IsFieldMapResistanceChip(uint32_t chip) {
  switch (chip) {
    case 24:
    case 28:
    case 30:
    case 31:
    case 33:
    case 36: return true;
    default: return false;
  }
}

bool IsId7Version12() { return (nchipID == 7 || nchipID == 11) && m_nVersionID == 12; }

// Whole words (bits 0..15).
Trio ReadWords(const int32_t words[3]) {
  Trio x{};
  for (int k = 0; k < 3; ++k) x.v[k] = RegFieldValue(words[k], 0, 15);
  return x;
}
void WriteWords(const int32_t words[3], Trio x) {
  for (int k = 0; k < 3; ++k) SetRegField(words[k], 0, 15, static_cast<uint16_t>(x.v[k]), 0, 0);
}

// The tail words of the red, green and blue resistances of the selected chip.
struct ResistanceWords {
  int32_t w[3];
};
ResistanceWords TailWordsOfChip() {
  ResistanceWords words{{kResistanceWords[0], kResistanceWords[1], kResistanceWords[2]}};
  if (nchipID == 6 && m_nRowOeEnable != 0) words.w[2] = kResistanceBlueWord9930;
  return words;
}

void AdvanceChangeCounter() {
  const uint32_t c = RegFieldValue(kCounterHighWord, kCounterBit, kCounterBit) * 2u +
                     RegFieldValue(kCounterLowWord, kCounterBit, kCounterBit);
  const uint32_t next = (c + 1u) % 4u;
  SetRegField(kCounterHighWord, kCounterBit, kCounterBit, static_cast<uint16_t>(next >> 1), 0, 0);
  SetRegField(kCounterLowWord, kCounterBit, kCounterBit, static_cast<uint16_t>(next & 1u), 0, 0);
}

Trio Codes(Trio ohm) {
  uint16_t c[3] = {0, 0, 0};
  CalcResistanceCode(static_cast<int32_t>(ohm.v[0]), static_cast<int32_t>(ohm.v[1]),
                     static_cast<int32_t>(ohm.v[2]), &c[0], &c[1], &c[2]);
  return {{c[0], c[1], c[2]}};
}

// Chip 17: bits 1..2 of driver words 108 (one-group types: the red code only), 109, 110.
void WriteCodes9936(Trio codes) {
  constexpr int32_t kWord = 108;
  if (IsSecondRowGroup(m_n9739Mode)) {
    SetRegField(DriverWord(kWord), 1, 2, static_cast<uint16_t>(codes.v[0]), 0, 0);
  } else {
    const Trio o = Reorder(codes);
    for (int32_t k = 0; k < 3; ++k) {
      SetRegField(DriverWord(kWord + k), 1, 2, static_cast<uint16_t>(o.v[k]), 0, 0);
    }
  }
  WriteCurrentGainId12(m_nCurrentR, m_nCurrentG, m_nCurrentB);
}

// Chip 6: bits 4..5 of driver words 24..26 and 28..30 (grouped types), 24 and 28 with the
// red code (one-group types) or 12..14 (the others).
void WriteCodes9930(Trio codes) {
  const Trio o = Reorder(codes);
  auto put = [](int32_t offset, uint32_t v) {
    SetRegField(DriverWord(offset), 4, 5, static_cast<uint16_t>(v), 0, 0);
  };
  if (IsGroupedRowType(m_n9739Mode)) {
    for (int32_t k = 0; k < 3; ++k) {
      put(24 + k, o.v[k]);
      put(28 + k, o.v[k]);
    }
  } else if (IsSecondRowGroup(m_n9739Mode)) {
    put(24, codes.v[0]);
    put(28, codes.v[0]);
  } else {
    for (int32_t k = 0; k < 3; ++k) put(12 + k, o.v[k]);
  }
  if (m_nVersionID == 5) {
    WriteCurrentGain9930v5(m_nCurrentR, m_nCurrentG, m_nCurrentB);
  } else {
    WriteCurrentGain9930(m_nCurrentR, m_nCurrentG, m_nCurrentB);
  }
}

// Chips 7, 11 at IP version 12: the codes by colour, not by channel.
void WriteCodesId7(Trio codes) {
  for (int k = 0; k < 3; ++k) {
    const uint32_t code = codes.v[k] < 3u ? codes.v[k] : 3u;
    SetRegField(kResistanceCodeWordsId7[k], 10, 11, static_cast<uint16_t>(code), 0, 0);
  }
  WriteCurrentGainId7(m_nCurrentR, m_nCurrentG, m_nCurrentB);
}

// The chips whose change counter tells the card that the resistances changed: those that keep
// them in the image (chips 6 and 17 with the resistance switch, 7 and 11 at IP version 12).
// Elsewhere nothing is kept, so nothing changed; on chip 17 the counter's low bit is also the
// detection flag.
bool CountsResistanceChanges() {
  switch (nchipID) {
    case 6:
    case 17: return m_nResistanceEnable != 0;
    case 7:
    case 11: return m_nVersionID == 12;
    default: return false;
  }
}

void StoreResistance(Trio ohm) {
  if (CountsResistanceChanges() &&
      !(ohm == Trio{{m_nResistanceR, m_nResistanceG, m_nResistanceB}})) {
    AdvanceChangeCounter();
  }
  if (IsFieldMapResistanceChip(nchipID) || nchipID == 20) {
    Store(kResistance, ohm);
    WriteWords(kResistanceWords, ohm);
  } else if (nchipID == 17 && m_nResistanceEnable != 0) {
    Store(kResistance, ohm);
    WriteWords(kResistanceWords, ohm);
    WriteCodes9936(Codes(ohm));
  } else if (nchipID == 6 && m_nResistanceEnable != 0) {
    Store(kResistance, ohm);
    WriteWords(TailWordsOfChip().w, ohm);
    WriteCodes9930(Codes(ohm));
  } else if (nchipID == 7 || nchipID == 11) {
    Store(kResistance, ohm);
    if (IsId7Version12()) {
      WriteWords(kResistanceWordsId7, ohm);
      WriteCodesId7(Codes(ohm));
    }
  }
}

Trio LoadResistance() {
  if (IsFieldMapResistanceChip(nchipID)) {
    const Trio x = ReadWords(kResistanceWords);
    return x == Trio{{0, 0, 0}} ? kDefaultResistance : x;
  }
  if ((nchipID == 17 || nchipID == 20) && m_nResistanceEnable != 0) {
    return ReadWords(kResistanceWords);
  }
  if (nchipID == 6 && m_nResistanceEnable != 0) return ReadWords(TailWordsOfChip().w);
  if (IsId7Version12()) return ReadWords(kResistanceWordsId7);
  return {{0, 0, 0}};
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetPreCurrent(int32_t red, int32_t green, int32_t blue) {
  if (Is990XChip(nchipID)) return SetPreCurrent990X(red, green, blue);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!HasPreCurrent(nchipID)) return LP_NOT_FOR_CHIP;
  if (IsBlockPreCurrentChip()) return SetPreCurrentBlock(red, green, blue);

  const bool byteValues = nchipID == 33 || nchipID == 36;
  if (!AllIn(red, green, blue, 0, byteValues ? 255 : 100)) return LP_OUT_OF_RANGE;
  const Trio x = FromArgs(red, green, blue);
  bool changed = false;
  if (nchipID == 20) {
    SetPreCurrent9931(x);  // clears the flag itself
  } else if (byteValues) {
    changed = SetPreCurrent9953(x);
    BuildIcRegisters();
  } else if (Is9958Group()) {
    changed = SetPreCurrent9958(ToRaw(x));
    BuildIcRegisters();
  } else {
    changed = SetPreCurrent9937(x);  // chip 24: no register build
  }
  if (changed) bUnchangedSinceLoad = 0;
  return LP_OK;
}

extern "C" uint32_t GetPreCurrent(uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (Is990XChip(nchipID)) return GetPreCurrent990X(red, green, blue);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (red == nullptr || green == nullptr || blue == nullptr) return LP_OUT_OF_RANGE;
  if (!HasPreCurrent(nchipID)) return LP_NOT_FOR_CHIP;
  Trio out{};
  if (nchipID == 20) {
    out = GetPreCurrent9931();
  } else if (nchipID == 33 || nchipID == 36) {
    out = GetPreCurrent9953();
  } else if (Is9958Group()) {
    out = GetPreCurrent9958();
  } else if (nchipID == 24) {
    out = GetPreCurrent9937();
  } else {
    const Trio x = ReadPreCurrentBlock();
    const Trio raw = Restore(x);
    Store(kPreCurrent, raw);
    out = ToPercent(raw);
  }
  *red = out.v[0], *green = out.v[1], *blue = out.v[2];
  return LP_OK;
}

extern "C" uint32_t SetResistance(int32_t red, int32_t green, int32_t blue) {
  if (nchipID == 14) {
    return SetResistance900x(static_cast<uint32_t>(red), static_cast<uint32_t>(green),
                             static_cast<uint32_t>(blue));
  }
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!AllIn(red, green, blue, 0, kMaxResistance)) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  StoreResistance(FromArgs(red, green, blue));
  return LP_OK;
}

extern "C" uint32_t GetResistance(uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (nchipID == 14) return GetResistance900x(red, green, blue);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (red == nullptr || green == nullptr || blue == nullptr) return LP_OUT_OF_RANGE;
  const Trio x = LoadResistance();
  Store(kResistance, x);
  *red = x.v[0], *green = x.v[1], *blue = x.v[2];
  return LP_OK;
}

extern "C" uint32_t SetGearCurrent(uint32_t gear) { return SetGearCurrent990X(gear); }

extern "C" uint32_t GetGearCurrent(uint32_t* gear) { return GetGearCurrent990X(gear); }
