// The OE high and low levels and the minimum OE pulse. A level change moves the chip minimum of
// the black-time counts: counts below the new minimum are lifted and marked, and a fall of the
// level lowers only the marked counts again, never below the new minimum.
#include "api/timing/oe_levels.h"
#include "api/timing/replan.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "api/column/row_oe_para.h"
#include "api/timing/black_word_mask.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/output.h"
#include "ledparam/timing.h"
#include "params/timing.h"
#include "timingplan/blanking_solver.h"

namespace lp {

namespace {

constexpr uint32_t kMinLevel = 3;
constexpr uint32_t kMaxLevel = 31;
constexpr int32_t kLoLevelWord = 983;    // bits 0..3
constexpr int32_t kHiLevelWord = 984;    // bits 0..3
constexpr int32_t kLevelBit4Word = 986;  // bit 15 high level, bit 14 low level
constexpr int32_t kIpHiBit4Word = 47;    // bit 3
constexpr int32_t kOeSumWord9937 = 6;    // bits 8..15, chip 24 in the fixed layout
constexpr int32_t kMinPulseWord = 1000;  // bits 0..7; bits 8..15 hold the system clock

// Chip 8, 12, 17: nine entries from BLACKADDR + 11, mirrored at + 20 and + 29 for the types
// 2, 10 and 11. Chip 20: nine entries from word 507, then 64 row groups of 8 words from 1024.
constexpr uint32_t kNineEntries = 9;
constexpr int64_t kNineOffset = 11;
constexpr int64_t kMirrorOffsets[] = {20, 29};
constexpr int64_t kEntries9931 = 507;
constexpr int64_t kRowGroups9931 = 1024;
constexpr uint32_t kRowGroupCount = 64;
constexpr uint32_t kRowGroupWords = 8;
constexpr uint32_t kMarkedGroupWords = 3;

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

bool GroupedType(uint32_t t) { return In(t, {6, 7, 8, 21, 22, 24, 25}); }
bool GroupedOrTripledType(uint32_t t) { return In(t, {6, 7, 8, 10, 11, 21, 22, 24, 25}); }
bool AnyType(uint32_t) { return true; }

// ---- Entries that count twice the level sum

constexpr uint8_t kDoubleV4[] = {5, 7, 9, 28, 32};
constexpr uint8_t kDoubleV8[] = {13, 15, 17, 68, 72};
constexpr uint8_t kDoubleGrouped[] = {5, 7, 9, 21, 23, 25, 36, 40, 41, 45};
constexpr uint8_t kDoubleType2[] = {5, 7, 9, 20, 24, 26, 28, 30, 41, 45, 47, 49, 51, 62, 66};
constexpr uint8_t kDoubleType1011[] = {5, 7, 9, 28, 32, 34, 36, 38, 57, 61, 63, 65, 68, 86, 90};
constexpr uint8_t kDoubleCard3[] = {11, 13, 15, 27, 29, 31, 42, 46, 47, 51};

struct DoubleLineRow {
  bool (*matches)(uint32_t chip, uint32_t version, uint32_t type);
  std::span<const uint8_t> entries;
};

bool Chip4Or10(uint32_t c) { return c == 4 || c == 10; }

// Tested from the top.
// clang-format off
const DoubleLineRow kDoubleLineRows[] = {
    {[](uint32_t c, uint32_t v, uint32_t) { return Chip4Or10(c) && v == 4; }, kDoubleV4},
    {[](uint32_t c, uint32_t v, uint32_t) { return (Chip4Or10(c) && v == 8) || (c == 6 && v == 5); },
     kDoubleV8},
    {[](uint32_t c, uint32_t, uint32_t t) { return Chip4Or10(c) && GroupedType(t); }, kDoubleGrouped},
    {[](uint32_t c, uint32_t, uint32_t t) { return Chip4Or10(c) && t == 2; }, kDoubleType2},
    {[](uint32_t c, uint32_t, uint32_t t) { return Chip4Or10(c) && (t == 10 || t == 11); },
     kDoubleType1011},
    {[](uint32_t c, uint32_t, uint32_t) { return Chip4Or10(c) && m_nControlCardID == 3; },
     kDoubleCard3},
    {[](uint32_t c, uint32_t, uint32_t) { return Chip4Or10(c); }, kDoubleGrouped},
};
// clang-format on

// ---- The entries of each chip

enum class Layout : uint8_t { kNone, kBlock, kNine, kChip20 };

struct EntryRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  Layout layout;
  uint32_t minVersionHi;  // IP version from which a change of the high level updates entries
  uint32_t minVersionLo;  // the same for the low level
  bool (*endsAtRowBlock)(uint32_t type);  // kBlock: the block ends at ZQ9737ADDR, else FLEXOEADDR
  bool doubleLines;                       // kBlock: IsDoubleOeLine gives the factor
};

// Tested from the top; an id of no row has no entries.
// clang-format off
const EntryRow kEntryRows[] = {
    {[](uint32_t c, uint32_t) { return c == 5; }, Layout::kBlock, 2, 2, AnyType, false},
    {[](uint32_t c, uint32_t) { return In(c, {7, 9, 11}); }, Layout::kBlock, 2, 2, GroupedType, false},
    {[](uint32_t c, uint32_t) { return In(c, {8, 12, 17}); }, Layout::kNine, 0, 2, nullptr, false},
    {[](uint32_t c, uint32_t) { return c == 20; }, Layout::kChip20, 0, 0, nullptr, false},
    {[](uint32_t c, uint32_t v) { return c == 6 || (Chip4Or10(c) && v == 8); }, Layout::kBlock, 2, 2,
     GroupedOrTripledType, true},
    {[](uint32_t c, uint32_t) { return Chip4Or10(c); }, Layout::kBlock, 2, 2, GroupedOrTripledType,
     true},
};
// clang-format on

const EntryRow* FindEntryRow() {
  for (const EntryRow& row : kEntryRows) {
    if (row.matches(nchipID, m_nVersionID)) return &row;
  }
  return nullptr;
}

// A level change: d = new level - old level; sum = the level sum after the change.
struct LevelChange {
  int64_t d;
  int64_t sum;
};

using MarkRead = bool (*)(uint32_t);
using MarkWrite = void (*)(uint32_t, uint32_t);

void WriteBlackMark(uint32_t i, uint32_t on) { SetBlackMark(i, on, 0); }

// Updates the entry at word with mark `mark`; true when the word was rewritten.
bool UpdateEntry(int64_t word, uint32_t mark, MarkRead marked, MarkWrite setMark, int64_t f,
                 const LevelChange& ch) {
  const uint32_t w = MainWord(word);
  const int64_t code = w & 7u;
  const int64_t count = w >> 3;
  const int64_t floor = f * ch.sum;
  if (ch.d > 0) {
    if (count >= floor) {
      setMark(mark, 0);
      return false;
    }
    SetMainWord(word, static_cast<uint16_t>(code + 8 * std::min(count + f * ch.d, floor)));
    setMark(mark, 1);
    return true;
  }
  if (!marked(mark)) return false;
  const int64_t lowered = std::max(count + f * ch.d, floor);
  SetMainWord(word, static_cast<uint16_t>(code + 8 * lowered));
  return true;
}

void UpdateBlock(const EntryRow& row, const LevelChange& ch) {
  const int64_t base = BLACKADDR;
  const int64_t end = row.endsAtRowBlock(m_n9739Mode) ? int64_t{ZQ9737ADDR} : int64_t{FLEXOEADDR};
  for (int64_t i = 0; i < end - base && InMainImage(base + i); ++i) {
    const uint32_t entry = static_cast<uint32_t>(i);
    const int64_t f = row.doubleLines && IsDoubleOeLine(entry) ? 2 : 1;
    UpdateEntry(base + i, entry, BlackMarkSet, WriteBlackMark, f, ch);
  }
}

void UpdateNine(const LevelChange& ch) {
  const bool mirrored = In(m_n9739Mode, {2, 10, 11});
  for (uint32_t i = 0; i < kNineEntries; ++i) {
    const int64_t word = int64_t{BLACKADDR} + kNineOffset + i;
    const bool rewritten = UpdateEntry(word, i, BlackMarkSet, WriteBlackMark, 1, ch);
    // A raise copies the lifted entries, a fall every entry.
    if (!mirrored || (ch.d > 0 && !rewritten)) continue;
    for (int64_t offset : kMirrorOffsets) {
      SetMainWord(int64_t{BLACKADDR} + offset + i, MainWord(word));
    }
  }
}

// The row groups share one mark per word position: on a raise the last group decides it.
void Update9931(const LevelChange& ch) {
  for (uint32_t i = 0; i < kNineEntries; ++i) {
    UpdateEntry(kEntries9931 + i, i, BlackMarkSet, WriteBlackMark, 1, ch);
  }
  for (uint32_t g = 0; g < kRowGroupCount; ++g) {
    for (uint32_t j = 0; j < kMarkedGroupWords; ++j) {
      const int64_t word = kRowGroups9931 + int64_t{g} * kRowGroupWords + j;
      UpdateEntry(word, j, RowGroupMarkSet, SetRowGroupMark, 1, ch);
    }
  }
}

// Step 5 of a level change; returns true when it ran for the chip (the minimum pulse then
// follows the low level).
bool UpdateEntries(bool highLevel, const LevelChange& ch) {
  const EntryRow* row = FindEntryRow();
  if (row == nullptr) return false;
  if (m_nVersionID < (highLevel ? row->minVersionHi : row->minVersionLo)) return false;
  switch (row->layout) {
    case Layout::kBlock: UpdateBlock(*row, ch); break;
    case Layout::kNine: UpdateNine(ch); break;
    case Layout::kChip20: Update9931(ch); break;
    case Layout::kNone: return false;
  }
  return true;
}

void WriteMinPulseByte() {
  SetRegField(kMinPulseWord, 0, 7, static_cast<uint16_t>(m_nMinPulse & 0xFFu), 0, 0);
}

// The minimum pulse follows the low level: lifted to it and marked on a raise, lowered by the
// same step on a fall while marked (never below the new level).
void FollowLowLevel(uint32_t level, int64_t d) {
  if (d > 0) {
    if (m_nMinPulse >= level) return;
    m_nMinPulse = level;
    WriteMinPulseByte();
    SetMinPulseMark();
    return;
  }
  if (level >= m_nMinPulse || !MinPulseMarkSet()) return;
  m_nMinPulse = static_cast<uint32_t>(std::max(int64_t{m_nMinPulse} + d, int64_t{level}));
  WriteMinPulseByte();
}

bool RowOeChip() { return In(nchipID, {8, 12, 17, 20}); }

// Applies the current row-OE setting again, so that the row-OE counts follow the levels.
void ReapplyRowOe() {
  uint32_t enable = 0;
  uint32_t width = 0;
  uint32_t unused = 0;
  GetRowOEPara(&enable, &width, &unused);
  ApplyRowOEPara(enable, width);
}

void WriteLevelSum9937() {
  const uint32_t sum = (m_nOEHiLevel + m_nOELoLevel - 1) & 0xFFu;
  SetRegField(kOeSumWord9937, 8, 15, static_cast<uint16_t>(sum), 0, 0);
}

// The OE level result of the field-map chip's engine after a compute-only generation.
uint32_t EngineOeLevel() {
  GetGenParamToBuf6619(nullptr, 0);
  if (nchipID == 36) {
    return static_cast<uint32_t>(m_n9950 != 0 ? OePara9950.hiplus : OePara6853.hiplus);
  }
  if (nchipID == 33) return static_cast<uint32_t>(OePara9953.hiplus);
  return static_cast<uint32_t>(OePara9958.hiplus);
}

bool LevelInRange(uint32_t level) { return level >= kMinLevel && level <= kMaxLevel; }

}  // namespace

bool IsDoubleOeLine(uint32_t i) {
  for (const DoubleLineRow& row : kDoubleLineRows) {
    if (!row.matches(nchipID, m_nVersionID, m_n9739Mode)) continue;
    return std::find(row.entries.begin(), row.entries.end(), i) != row.entries.end();
  }
  return false;
}

// ---- Minimum pulse

namespace {

enum class MinPulseSteps : uint8_t {
  kStore,              // store and write the byte
  kMarkSolveThenByte,  // mark, store, calcBlack, write the byte
  kMarkByteThenSolve,  // mark from IP version 2, store, write the low 8 bits, calcBlack
  kLongWord,           // the 32-bit-word chips: store and write word 100
};

struct MinPulseRow {
  bool (*matches)(uint32_t chip);
  int64_t (*lowest)();
  int64_t highest;
  MinPulseSteps steps;
};

int64_t One() { return 1; }
int64_t Four() { return 4; }
int64_t LowLevel() { return m_nOELoLevel; }

// Tested from the top.
// clang-format off
const MinPulseRow kMinPulseRows[] = {
    {[](uint32_t c) { return In(c, {24, 28, 30, 31, 33, 36}); }, One, 8, MinPulseSteps::kStore},
    {[](uint32_t c) { return c == 12 || c == 17; }, Four, 63, MinPulseSteps::kMarkSolveThenByte},
    {[](uint32_t c) { return c == 8; }, LowLevel, 63, MinPulseSteps::kMarkSolveThenByte},
    {[](uint32_t c) { return In(c, {4, 5, 6, 7, 9, 10, 11, 20}); }, LowLevel, 8191,
     MinPulseSteps::kMarkByteThenSolve},
    {[](uint32_t) { return true; }, One, 32, MinPulseSteps::kLongWord},
};
// clang-format on

constexpr int64_t kMinPulseLongWord = 100;  // bits 0..15

uint32_t ApplyMinPulse(const MinPulseRow& row, uint32_t value) {
  if (row.steps == MinPulseSteps::kLongWord) {
    const uint32_t before = LongWord(kMinPulseLongWord);
    if (value != m_nMinPulse) bUnchangedSinceLoad = 0;
    m_nMinPulse = value;
    SetLongField(kMinPulseLongWord, 0, 15, value);
    if (LongWord(kMinPulseLongWord) != before) bUnchangedSinceLoad = 0;
    return LP_OK;
  }
  if (value == m_nMinPulse) return LP_OK;
  bUnchangedSinceLoad = 0;
  switch (row.steps) {
    case MinPulseSteps::kStore:
      m_nMinPulse = value;
      WriteMinPulseByte();
      break;
    case MinPulseSteps::kMarkSolveThenByte:
      SetMinPulseMark();
      m_nMinPulse = value;
      calcBlack();
      WriteMinPulseByte();
      break;
    case MinPulseSteps::kMarkByteThenSolve:
      if (m_nVersionID >= 2) SetMinPulseMark();
      m_nMinPulse = value;
      WriteMinPulseByte();
      calcBlack();
      break;
    case MinPulseSteps::kLongWord: break;
  }
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetOEHiLevel(uint32_t level) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!LevelInRange(level)) return LP_OUT_OF_RANGE;
  if (level == m_nOEHiLevel) return LP_OK;
  bUnchangedSinceLoad = 0;
  if (nchipID == 22) return LP_OK;
  const int64_t d = int64_t{level} - m_nOEHiLevel;
  UpdateEntries(true, {d, int64_t{level} + m_nOELoLevel});
  m_nOEHiLevel = level;
  // The 32-bit-word chips keep no OE level in their image.
  if (IsLongWordChip(nchipID)) return LP_OK;
  SetRegFieldRaw(kHiLevelWord, 0, 3, level & 15u);
  SetRegFieldRaw(kLevelBit4Word, 15, 15, (level >> 4) & 1u);
  if (HasIpBlock()) {
    SetRegField(static_cast<int32_t>(IPREGADDR), 11, 13, static_cast<uint16_t>(level & 7u), 0, 0);
    SetRegField(static_cast<int32_t>(IPREGADDR) + 13, 6, 6,
                static_cast<uint16_t>((level >> 3) & 1u), 0, 0);
    SetRegField(kIpHiBit4Word, 3, 3, static_cast<uint16_t>((level >> 4) & 1u), 0, 0);
    if (RowOeChip()) {
      // The row-OE words follow the level and re-solve; the solve after it would start afresh
      // from what that one read and wrote: one solve, after both.
      const OneBlankingSolve oneSolve;
      ReapplyRowOe();
      calcBlack();
    } else {
      calcBlack();
    }
  } else if (nchipID == 24) {
    WriteLevelSum9937();
  }
  return LP_OK;
}

extern "C" uint32_t SetOELoLevel(uint32_t level) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!LevelInRange(level)) return LP_OUT_OF_RANGE;
  if (nchipID == 22) return LP_OK;
  if (level == m_nOELoLevel) return LP_OK;
  bUnchangedSinceLoad = 0;
  const int64_t d = int64_t{level} - m_nOELoLevel;
  const bool updated = UpdateEntries(false, {d, int64_t{m_nOEHiLevel} + level});
  if (updated && nchipID != 12 && nchipID != 17) FollowLowLevel(level, d);
  m_nOELoLevel = level;
  if (IsLongWordChip(nchipID)) return LP_OK;
  SetRegField(kLoLevelWord, 0, 3, static_cast<uint16_t>(level & 15u), 0, 0);
  SetRegField(kLevelBit4Word, 14, 14, static_cast<uint16_t>((level >> 4) & 1u), 0, 0);
  if (HasIpBlock()) {
    if (RowOeChip()) ReapplyRowOe();
    else calcBlack();
  } else if (nchipID == 24) {
    WriteLevelSum9937();
  }
  return LP_OK;
}

extern "C" uint32_t GetOEHiLevel(uint32_t* level) {
  if (level == nullptr) return LP_OUT_OF_RANGE;
  if (IsOeDescChip(nchipID)) m_nOEHiLevel = EngineOeLevel();
  *level = m_nOEHiLevel;
  return LP_OK;
}

extern "C" uint32_t GetOELoLevel(uint32_t* level) {
  if (level == nullptr) return LP_OUT_OF_RANGE;
  if (IsOeDescChip(nchipID)) m_nOELoLevel = EngineOeLevel();
  *level = m_nOELoLevel;
  return LP_OK;
}

extern "C" uint32_t SetMinPulse(int32_t value) {
  if (Is990XChip(nchipID)) return SetMinPulse990X(value);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID == 22) return LP_OK;
  for (const MinPulseRow& row : kMinPulseRows) {
    if (!row.matches(nchipID)) continue;
    if (value < row.lowest() || value > row.highest) return LP_OUT_OF_RANGE;
    return ApplyMinPulse(row, static_cast<uint32_t>(value));
  }
  return LP_OK;
}

extern "C" uint32_t GetMinPulse(uint32_t* value) {
  if (Is990XChip(nchipID)) return GetMinPulse990X(value);
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = m_nMinPulse;
  return LP_OK;
}
