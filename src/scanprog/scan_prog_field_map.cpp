// The fixed 97-word scan programs of the field-map chips: the 9958 family, the 9950, the 9953
// and the 6853. One layout holds the 9958 and 9950 columns; the 9953 and the 6853 differ from
// the 9950 in a few listed words.
#include <array>
#include <cstdint>

#include "core/image.h"
#include "core/numeric.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_inputs.h"
#include "scanprog/scan_word_table.h"

namespace lp {
namespace {

// Values the layouts read (kNone is the constant term's letter).
enum LetterFieldMap : uint8_t {
  // LettersFieldMap leaves this slot unassigned, so it holds the zero from the value-initialised
  // array.
  kNone,
  kX,  // SCANADDR
  kO,  // FLEXOEADDR
  kR,  // nRepeatNum
  kF,  // nSubFrames
  kS,  // m_nScanNum
  kL,  // line groups
  kW,  // m_nShiftLen / m_nColsPerChip
  // The 9958 column uses the full count in word 16 and the three parts below in words 7 to 9. The
  // 9950 column reads it only through kP.
  kQ,  // 4 x (G / 3) scan-table words, G the mode's scan groups (9958)
  kC1,
  kC2,
  kC3,               // Q split into three transfers (9958)
  kU,                // (2W + 4) / 16 + 18 (9958)
  // The 9950 column fetches the first two scan-table words on their own in word 10, from kX + 4,
  // and uses this count for the rest, from kX + 6, in words 8, 16 and 21.
  kP,                // 4 x (G / 3) - 2 (9950, 9953, 6853)
  kZplusL,           // ZQ9737ADDR + L
  kWminus3Div8,      // (W - 3) / 8
  kFramesPerRepeat,  // 2F / R (6853)
  kWx8Or1,           // 8W OR 1
  // Gives the length of the letter array and must stay last; a new letter also needs its line in
  // LettersFieldMap.
  kLettersFieldMap
};

// Index of the cell within a layout row, in the order the rows list them. The 9953 and the 6853
// have no column of their own: they start from k9950 and replace words afterwards.
enum ColumnFieldMap : size_t { k9958, k9950 };

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<2> kLayoutFieldMap[] = {
  // words  9958 family                        9950 (9953, 6853)
  {1, {Tw(2, Ltr(kX)),                      Tw(4, Ltr(kX))}},                // 0
  {1, {Cw(15, 16),                          Cw(15, 16)}},
  {1, {Cw(0, Ltr(kR, -1)),                  Cw(0, Ltr(kR, -1))}},
  {1, {Cw(2, Ltr(kO)),                      Cw(2, Ltr(kO))}},
  {1, {Cw(15, 0),                           Cw(15, 0)}},
  {1, {Cw(0, Ltr(kF, -2, 2)),               Cw(0, Ltr(kF, -2, 2))}},         // 5
  {1, {Cw(2, Ltr(kS, -1)),                  Cw(2, 0)}},
  {1, {Tw(Ltr(kC1), Ltr(kX, 4)),            Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kC2), Ltr(kX, 35)),           Tw(Ltr(kP), Ltr(kX, 6))}},
  {1, {Tw(Ltr(kC3), Ltr(kX, 66)),           Cw(11, 128)}},
  {1, {Cw(11, 128),                         Tw(2, Ltr(kX, 4))}},             // 10
  {1, {Cw(5, 40),                           Cw(5, 38)}},
  {1, {Cw(1, 76),                           Cw(1, 74)}},
  {1, {Cw(15, 16),                          Cw(15, 16)}},
  {1, {Cw(1, 52),                           Cw(1, 52)}},
  {1, {Cw(15, 0),                           Cw(15, 0)}},                     // 15
  // The whole scan table once more in one transfer; its count keeps the low 5 bits.
  {1, {Tw(Ltr(kQ), Ltr(kX, 4)),             Tw(Ltr(kP), Ltr(kX, 6))}},
  {1, {Tw(0, Ltr(kX, 24)),                  Tw(0, Ltr(kX, 24))}},
  {1, {Tw(0, Ltr(kX, 34)),                  Tw(0, Ltr(kX, 34))}},
  {1, {Cw(0, 255),                          Cw(0, 255)}},
  {1, {Cw(2, 1),                            Cw(2, 1)}},                      // 20
  {1, {Tw(8, Ltr(kX, 4)),                   Tw(Ltr(kP), Ltr(kX, 6))}},
  {1, {Cw(5, 34),                           Cw(5, 34)}},
  {1, {kFill,                               kFill}},
  {1, {Cw(6, 0),                            Cw(6, 0)}},
  {1, {Tw(2, 380),                          Tw(2, 380)}},                    // 25
  {1, {Cw(8, Ltr(kL, 0, 3)),                Cw(8, Ltr(kL, 0, 3))}},
  {1, {Cw(10, Ltr(kZplusL)),                Cw(10, Ltr(kZplusL))}},
  {1, {Cw(12, Ltr(kL, 1)),                  Cw(12, Ltr(kL, 1))}},
  {1, {Cw(11, 82),                          Cw(11, 82)}},
  {1, {Cw(5, 33),                           Cw(5, 33)}},                     // 30
  {1, {Cw(9, 37),                           Cw(9, 37)}},
  {1, {Cw(1, 267),                          Cw(1, 267)}},
  {1, {Cw(8, 31),                           Cw(8, 31)}},
  {1, {Cw(6, 0),                            Cw(6, 0)}},
  {1, {Cw(10, 1024),                        Cw(10, 1024)}},                  // 35
  {1, {Cw(12, Ltr(kL, 1)),                  Cw(12, Ltr(kL, 1))}},
  {1, {Cw(11, 82),                          Cw(11, 82)}},
  {1, {Cw(9, 35),                           Cw(9, 35)}},
  {1, {Cw(1, 41),                           Cw(1, 41)}},
  {1, {Cw(8, 0),                            Cw(8, 0)}},                      // 40
  {3, {kFill,                               kFill}},                         // 41 to 43
  {1, {kFill,                               Tw(0, 207)}},                    // 44
  {1, {kFill,                               Tw(0, 209)}},
  {7, {kFill,                               kFill}},                         // 46 to 52
  {1, {kFill,                               Cw(4, 0)}},                      // 53
  {1, {Tw(0, 207),                          Cw(4, 0)}},
  {1, {Tw(0, 209),                          Cw(4, 0)}},                      // 55
  {1, {kFill,                               Cw(4, 0)}},
  {1, {kFill,                               Tw(31, 4)}},
  {1, {kFill,                               Tw(31, 35)}},
  {1, {kFill,                               Tw(0, 66)}},
  {1, {kFill,                               Cw(6, 3)}},                      // 60
  {1, {kFill,                               Cw(4, 847)}},
  {1, {kFill,                               Cw(14, 15)}},
  {1, {Cw(4, Ltr(kU, 862, -3)),             Cw(11, 203)}},
  {1, {Cw(7, 24),                           Cw(13, 99)}},
  {1, {Cw(4, 0),                            Cw(14, Ltr(kWminus3Div8))}},     // 65
  {1, {Cw(4, 0),                            Cw(7, 20)}},
  {1, {Cw(4, Ltr(kU, 712, -3)),             Tw(3, 392)}},
  {1, {Tw(31, 4),                           Cw(13, 35)}},
  {1, {Tw(31, 35),                          Cw(6, 4)}},
  {1, {Tw(0, 66),                           Cw(14, 10)}},                    // 70
  {1, {Tw(0, 97),                           Tw(3, 392)}},
  {1, {Cw(6, 3),                            Cw(13, 35)}},
  {1, {Cw(14, Ltr(kU, 0, 3)),               Cw(4, 697)}},
  {1, {Cw(11, 203),                         Cw(14, 147)}},
  {1, {Cw(13, 99),                          Cw(11, 203)}},                   // 75
  {1, {Cw(6, 2),                            Cw(13, 99)}},
  {1, {kFill,                               Cw(6, 2)}},
  {1, {kFill,                               kFill}},
  // The data tail.
  {1, {Dw(5),                               Dw(5)}},                         // 79
  {1, {Dw(1),                               Dw(1)}},                         // 80
  {1, {Dw(Ltr(kWx8Or1)),                    Dw(Ltr(kWx8Or1))}},
  {15, {Dw(Ltr(kW, -6, 8)),                 Dw(Ltr(kW, -6, 8))}},            // 82 to 96
};

// The 6853 has no repeat count in word 2, divides the frames by the repeat count in word 5,
// and moves the register block early, with its own control block, in words 24 to 50.
constexpr ScanWordDiff kDiffs6853[] = {
  {2, Cw(0, 0)},
  {5, Cw(0, Ltr(kFramesPerRepeat, -2))},
  {24, kFill},
  {25, Tw(31, 4)},   {26, Tw(31, 35)},   {27, Tw(0, 66)},
  {28, Cw(6, 3)},    {29, Cw(4, 847)},   {30, Cw(14, 15)},  {31, Cw(11, 203)},
  {32, Cw(13, 99)},  {33, Cw(14, Ltr(kWminus3Div8))},      {34, Cw(7, 20)},
  {35, Tw(3, 392)},  {36, Cw(13, 35)},   {37, Cw(6, 4)},    {38, Cw(14, 10)},
  {39, Tw(3, 392)},  {40, Cw(13, 35)},   {41, Cw(4, 838)},  {42, Cw(14, 6)},
  {43, Cw(11, 203)}, {44, Cw(13, 99)},   {45, Tw(3, 865)},  {46, Cw(4, 697)},
  {47, Cw(14, 135)}, {48, Cw(11, 203)},  {49, Cw(13, 99)},  {50, Cw(6, 2)},
};
// clang-format on

constexpr size_t kWordsFieldMap = ScanLayoutWords(kLayoutFieldMap);
// Besides fixing the size of Words, this guards the patches that follow, which address words 0 to
// 50 by position. It catches a changed total, but not two rows that trade places.
static_assert(kWordsFieldMap == 97);

using Words = std::array<uint16_t, kWordsFieldMap>;
using Letters = std::array<int32_t, kLettersFieldMap>;

// G: the scan-table groups of the selected mode, from the chip's copy in the candidate.
Letters LettersFieldMap(int32_t scanGroups) {
  // All letters are filled for all four chips, though each column reads only some of them. The
  // chips differ here only in the group count passed in.
  Letters v{};
  v[kX] = static_cast<int32_t>(SCANADDR);
  v[kO] = static_cast<int32_t>(FLEXOEADDR);
  v[kR] = static_cast<int32_t>(m_DefaultPara.nRepeatNum);
  v[kF] = static_cast<int32_t>(m_DefaultPara.nSubFrames);
  v[kS] = static_cast<int32_t>(m_nScanNum);
  v[kL] = ScanLineGroups();
  // Every later letter built on W depends on this quotient, so it comes before them. A shift
  // length of 256 with 16 columns per chip gives W = 16.
  v[kW] = SafeDivI32(static_cast<int32_t>(m_nShiftLen), static_cast<int32_t>(m_nColsPerChip));
  // The inner division comes first and drops a remainder, so the result is a multiple of 4: 50
  // groups give 50 / 3 = 16 and then 64, not 66.
  v[kQ] = Wrap32(int64_t{4} * (scanGroups / 3));
  // The three parts go with starts kX + 4, kX + 35 and kX + 66, which lie 31 words apart. The
  // split and those starts in words 7 to 9 have to change together.
  v[kC1] = SplitRunCount(v[kQ], 0);
  v[kC2] = SplitRunCount(v[kQ], 1);
  v[kC3] = SplitRunCount(v[kQ], 2);
  // The division acts on 2W + 4 alone and the 18 is added afterwards: W = 16 gives 36 / 16 = 2,
  // then 20. Words 63, 67 and 73 of the 9958 column all depend on it, so a change here moves all
  // three.
  v[kU] = Wrap32(int64_t{2} * v[kW] + 4) / 16 + 18;
  // With 50 groups this is 64 - 2 = 62. At least 3 groups are needed for a positive count, since 3
  // groups give 4 - 2 = 2.
  v[kP] = Wrap32(int64_t{v[kQ]} - 2);
  // Widened to 64 bits before the addition, so the sum is formed without overflow and only then
  // brought back to 32 bits.
  v[kZplusL] = Wrap32(int64_t{ZQ9737ADDR} + v[kL]);
  // Integer division truncates toward zero, so W from 0 to 3 gives 0 here, not -1. W = 16 gives 13
  // / 8 = 1. Both word 65 of the 9950 column and word 33 of the 6853 read it.
  v[kWminus3Div8] = Wrap32(int64_t{v[kW]} - 3) / 8;
  // The doubling comes before the division to keep a half that would otherwise be lost: 6
  // sub-frames with 4 repeats give 12 / 4 = 3, while dividing first would give 2.
  v[kFramesPerRepeat] = SafeDivI32(Wrap32(int64_t{2} * v[kF]), v[kR]);
  // The product is a multiple of 8, so its low bit is clear and the OR acts as adding 1: W = 16
  // gives 129.
  v[kWx8Or1] = Wrap32(int64_t{8} * v[kW]) | 1;
  return v;
}

// Returns the words by value and stores nothing, which lets the 9953 and 6853 builders change
// their copy before it goes to the image.
Words FillFieldMap(ColumnFieldMap column, const Letters& letters) {
  Words words{};
  FillScanLayout(kLayoutFieldMap, column, letters.data(), words.data());
  return words;
}

}  // namespace

void BuildScanProg9958() {
  // Each builder passes the group count from its own chip's record in the candidate. The records
  // are separate, so a copied builder must switch this field as well as the column.
  const Letters letters = LettersFieldMap(ScanCandidate().Oe9958.oehinum);
  const Words words = FillFieldMap(k9958, letters);
  StoreScanWords(words.data(), words.size());
}

void BuildScanProg9950() {
  const Letters letters = LettersFieldMap(ScanCandidate().Oe9950.oehinum);
  const Words words = FillFieldMap(k9950, letters);
  StoreScanWords(words.data(), words.size());
}

// As the 9950, but a high OE level of 6 or more starts with two scan-table words, not four.
void BuildScanProg9953() {
  const Letters letters = LettersFieldMap(ScanCandidate().Oe9953.oehinum);
  Words words = FillFieldMap(k9950, letters);
  // Replaces word 0 after the fill, so this transfer start has to be taken from the letters by
  // hand. Level 5 keeps the four words of the 9950 column and level 6 gets two; the start kX is
  // the same in both cases.
  if (static_cast<int32_t>(m_nOEHiLevel) >= 6) words[0] = scanword::T(2, letters[kX]);
  StoreScanWords(words.data(), words.size());
}

void BuildScanProg6853() {
  const Letters letters = LettersFieldMap(ScanCandidate().Oe6853.oehinum);
  Words words = FillFieldMap(k9950, letters);
  // Overwrites words 2, 5 and the unbroken run 24 to 50; everything else stays as in the 9950
  // column. That includes the later register transfers in words 57 to 59, so the 6853 program
  // holds those transfers twice.
  for (const ScanWordDiff& d : kDiffs6853) words[d.word] = ScanWordValue(d.cell, letters.data());
  StoreScanWords(words.data(), words.size());
}

}  // namespace lp
