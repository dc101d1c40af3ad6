// The OE fix tables, the OE count clamp and the OE post-fix. A new chip or a new image starts
// uncorrected; every OE calculation reloads "oefix.dat", so a changed file takes effect at the
// next one.
#include "oe/oe_fix.h"

#include <algorithm>
#include <iterator>

#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "oe/state.h"
#include "params/timing.h"
#include "platform/token_reader.h"

namespace lp {

namespace {
// Entries at or past it are 0 in both fix tables: the solver's trial passes clear the tables
// many times each, and a grid uses a small part of them.
uint32_t g_oeFixWritten = 0;
}  // namespace

uint32_t ClearOeFixTables() {
  std::fill(m_nOldOeFix, m_nOldOeFix + g_oeFixWritten, 0u);
  std::fill(m_nCurOeFix, m_nCurOeFix + g_oeFixWritten, 0u);
  g_oeFixWritten = 0;
  return 0;
}

void NoteOeFixWritten(uint64_t entries) {
  const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(entries, kOeFixEntries));
  g_oeFixWritten = std::max(g_oeFixWritten, end);
}

void ResetOeFixTable() {
  std::fill(std::begin(m_nOeFixTable), std::end(m_nOeFixTable), 0u);
  m_nOeFixLen = kOeFixFileValues;
  bOeFixLoaded = 0;
}

void LoadOeFixFile() {
  platform::TokenReader in(m_strAppFolder + "oefix.dat");
  if (!in.IsOpen()) return;
  for (uint32_t i = 0; i < kOeFixFileValues; ++i) {
    int32_t value = 0;
    if (!in.NextDecimal(value, ',')) break;
    m_nOeFixTable[i] = static_cast<uint32_t>(value);
  }
  m_nOeFixLen = kOeFixFileValues;
  bOeFixLoaded = 1;
}

namespace {

constexpr int32_t kOeCountMax = 8191;  // 13-bit OE count fields

int64_t OeFloor() { return int64_t{m_nOEHiLevel} + int64_t{m_nOELoLevel}; }

}  // namespace

// ---- CalcOeFixDelta

namespace {

constexpr uint32_t kFixBitA = 13;
constexpr uint32_t kFixBitB = 14;
constexpr uint32_t kMeasOffset = 4;  // measured entry of bit b

}  // namespace

int32_t CalcOeFixDelta(uint32_t cols, int32_t rows, const double* measR, const double* measG,
                       const double* measB, const uint32_t* oeWidth, const uint32_t* bitIndex,
                       const uint32_t* oldFix, uint32_t* curFix) {
  if (measR == nullptr || measG == nullptr || measB == nullptr || oeWidth == nullptr ||
      bitIndex == nullptr || oldFix == nullptr || curFix == nullptr) {
    return -1;
  }
  const int64_t cells = rows > 0 ? int64_t{rows} * int64_t{cols} : 0;
  // Three colour planes of the grid must fit the fix tables (cells x 3 without overflow).
  if (cells > int64_t{kOeFixEntries} / 3) return -1;

  std::fill(std::begin(m_nCellCount), std::end(m_nCellCount), 0u);
  for (int64_t cell = 0; cell < cells; ++cell) {
    if (bitIndex[cell] < kOeFixBits) ++m_nCellCount[bitIndex[cell]];
  }
  const double* const meas[3] = {measR, measG, measB};
  for (int64_t colour = 0; colour < 3; ++colour) {
    const int64_t base = colour * cells;
    int64_t w13 = 0, w14 = 0;
    double s13 = 0.0, s14 = 0.0;
    for (int64_t cell = 0; cell < cells; ++cell) {
      const uint32_t b = bitIndex[cell] < kOeFixBits ? bitIndex[cell] : 0;
      const double n = static_cast<double>(std::max(m_nCellCount[b], 1u));
      const double scaled = meas[colour][b + kMeasOffset] / n;
      m_dOeFixScaled[base + cell] = scaled;
      if (b == kFixBitA) {
        w13 = oeWidth[base + cell];
        s13 = scaled;
      } else if (b == kFixBitB) {
        w14 = oeWidth[base + cell];
        s14 = scaled;
      }
    }
    const bool rising = w14 - w13 > 0 && s14 - s13 > 0;
    const double slope = rising ? (s14 - s13) / static_cast<double>(w14 - w13) : 1.0;
    for (int64_t cell = 0; cell < cells; ++cell) {
      const int64_t i = base + cell;
      if (cell % cols == 0) {
        curFix[i] = 0;
        continue;
      }
      const uint32_t measured = static_cast<uint32_t>(TruncI32(m_dOeFixScaled[i] / slope + 0.5));
      curFix[i] = oeWidth[i] + oldFix[i] - measured;
    }
  }
  return 0;
}

// ---- CheckFixOE

namespace {

// Bit 2 of consecutive words, the k-th entry to the k-th word.
constexpr uint32_t kPattern9[] = {1, 1, 1, 0, 0, 1, 0, 0, 1};  // row-chip mode 9
constexpr uint32_t kPatternN[] = {1, 0, 1, 1, 1, 0, 0, 1, 0};  // the other modes
constexpr int32_t kPatternWords = 9;
constexpr int32_t kPatternWords9931 = 7;
constexpr int32_t kOeBit = 2;

bool ModeIn(std::initializer_list<uint32_t> modes) {
  return std::find(modes.begin(), modes.end(), m_n9739Mode) != modes.end();
}
// Modes the post-fix leaves alone in most groups, and the single-line modes.
bool InX() { return ModeIn({2, 6, 7, 8, 10, 11, 21, 22, 24, 25}); }
bool InL() { return ModeIn({6, 7, 8, 21, 22, 24, 25}); }
bool Mode9() { return m_n9739Mode == 9; }
bool SingleMode() { return ModeIn({2, 10, 11}); }
bool AnyMode() { return true; }

bool VersionIn(std::initializer_list<uint32_t> versions) {
  return std::find(versions.begin(), versions.end(), m_nVersionID) != versions.end();
}
bool ChipIn(std::initializer_list<uint32_t> chips) {
  return std::find(chips.begin(), chips.end(), nchipID) != chips.end();
}

bool GroupUntouched() {
  return ChipIn({5, 7, 9, 11}) || (nchipID == 4 && m_nVersionID == 3) ||
         (nchipID == 8 && !VersionIn({9, 10}));
}
bool Group9935() { return (nchipID == 8 && VersionIn({9, 10})) || ChipIn({12, 17}); }
bool Group9931() { return nchipID == 20; }
bool GroupPwmB() { return (ChipIn({4, 10}) && VersionIn({4, 8})) || nchipID == 6; }
bool GroupOther() { return true; }

void RawBit(int64_t word, uint32_t value) {
  if (InMainImage(word)) SetRegFieldRaw(static_cast<int32_t>(word), kOeBit, kOeBit, value);
}
void FieldBit(int64_t word, uint32_t value) {
  if (InMainImage(word)) {
    SetRegField(static_cast<int32_t>(word), kOeBit, kOeBit, static_cast<uint16_t>(value), 0, 0);
  }
}

template <typename Write>
void PatternAt(int64_t first, const uint32_t* pattern, int32_t count, Write write) {
  for (int32_t k = 0; k < count; ++k) write(first + k, pattern[k]);
}

// The words of [first, end) that lie in the image.
template <typename Visit>
void EachWord(int64_t first, int64_t end, Visit visit) {
  first = std::max<int64_t>(first, 0);
  end = std::min<int64_t>(end, kMainWords);
  for (int64_t w = first; w < end; ++w) visit(w);
}

// Direct: bits 3..15 of each word of [first, end) raised to hi + lo, bits 0..2 kept.
void FloorWords(int64_t first, int64_t end) {
  if (m_nVersionID >= 2) return;
  const int64_t floor = std::min<int64_t>(OeFloor(), kOeCountMax);
  EachWord(first, end, [floor](int64_t w) {
    const uint16_t word = MainWord(w);
    if ((word >> 3) < floor) SetMainWord(w, static_cast<uint16_t>((word & 7u) + floor * 8));
  });
}

int64_t Black() { return BLACKADDR; }

// Chip ids 8 (versions 9, 10), 12 and 17: the two OE word pairs.
void Set9935Pairs(uint32_t first) {
  RawBit(420, first);
  RawBit(429, first);
  RawBit(421, first ^ 1u);
  RawBit(430, first ^ 1u);
}

// Chip id 20: the black-time words, then bit 2 of the three leading words of 64 groups.
constexpr int64_t kGroupFirst = 1024;
constexpr int64_t kGroupLast = 1528;
constexpr int64_t kGroupStride = 8;

void Set9931(const uint32_t* pattern, uint32_t w0, uint32_t w1, uint32_t w2) {
  PatternAt(Black() + 13, pattern, kPatternWords9931, RawBit);
  // Where the chip moves the whole run of group words by one distance, bit 2 goes straight to
  // the moved word, as SetRegField would write it; the solver runs this once per pass.
  int64_t shift = 0;
  if (!RegFieldRunShift(kGroupFirst, kGroupLast + 2, &shift)) {
    for (int64_t w = kGroupFirst; w <= kGroupLast; w += kGroupStride) {
      FieldBit(w, w0);
      FieldBit(w + 1, w1);
      FieldBit(w + 2, w2);
    }
    return;
  }
  const uint16_t bits[] = {static_cast<uint16_t>(w0 << kOeBit), static_cast<uint16_t>(w1 << kOeBit),
                           static_cast<uint16_t>(w2 << kOeBit)};
  constexpr uint16_t kKeep = static_cast<uint16_t>(~(1u << kOeBit));
  for (int64_t w = kGroupFirst + shift; w <= kGroupLast + shift; w += kGroupStride) {
    for (int64_t k = 0; k < 3; ++k) {
      SetMainWord(w + k, static_cast<uint16_t>((MainWord(w + k) & kKeep) | bits[k]));
    }
  }
}

void DoNothing() {}
void Pairs9() { Set9935Pairs(1); }
void PairsN() { Set9935Pairs(0); }
void Groups9931Mode9() { Set9931(kPattern9, 0, 0, 1); }
void Groups9931ModeN() { Set9931(kPatternN, 1, 0, 0); }
void PwmB9() { PatternAt(Black() + 4, kPattern9, kPatternWords, FieldBit); }
void PwmBN() { PatternAt(Black() + 4, kPatternN, kPatternWords, FieldBit); }
void Other9() {
  PatternAt(Black() + 4, kPattern9, kPatternWords, FieldBit);
  PatternAt(Black() + 20, kPattern9, kPatternWords, FieldBit);
}
void OtherSingleLine() {
  EachWord(Black(), ZQ9737ADDR, [](int64_t w) { SetMainWord(w, MainWord(w) | (1u << kOeBit)); });
  FloorWords(Black(), ZQ9737ADDR);
}
void OtherSingle() { FloorWords(Black(), FLEXOEADDR); }
void OtherN() {
  PatternAt(Black() + 4, kPatternN, kPatternWords, FieldBit);
  PatternAt(Black() + 20, kPatternN, kPatternWords, FieldBit);
  FloorWords(Black(), FLEXOEADDR);
}

// Tested from the top: the first row whose chip group and row-chip mode hold acts.
struct CheckFixRow {
  bool (*group)();
  bool (*mode)();
  void (*action)();
};

// clang-format off
constexpr CheckFixRow kCheckFixRows[] = {
    {GroupUntouched, AnyMode, DoNothing},
    {Group9935, Mode9, Pairs9},
    {Group9935, InX, DoNothing},
    {Group9935, AnyMode, PairsN},
    {Group9931, Mode9, Groups9931Mode9},
    {Group9931, InX, DoNothing},
    {Group9931, AnyMode, Groups9931ModeN},
    {GroupPwmB, Mode9, PwmB9},
    {GroupPwmB, InX, DoNothing},
    {GroupPwmB, AnyMode, PwmBN},
    {GroupOther, Mode9, Other9},
    {GroupOther, InL, OtherSingleLine},
    {GroupOther, SingleMode, OtherSingle},
    {GroupOther, AnyMode, OtherN},
};
// clang-format on

}  // namespace

void CheckFixOE() {
  for (const CheckFixRow& row : kCheckFixRows) {
    if (row.group() && row.mode()) {
      row.action();
      return;
    }
  }
}

}  // namespace lp
