// The two fixed 97-word scan programs of the 9937: IP version 15 and every other version.
// Their block starts come from the block-start table the 9937 image carries (words 121 to 127),
// not from the section bases the decoder derived from it.
#include <array>
#include <cstdint>

#include "core/image.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_inputs.h"
#include "scanprog/scan_word_table.h"

namespace lp {
namespace {

// Values the layout reads (kNone is the constant term's letter).
enum Letter9937 : uint8_t {
  kNone,
  kA,
  kX,
  kY,
  kD,
  kE,
  kZ,
  kR,
  kF,
  kS,
  kH,
  kL,
  // Unlike kJ, this carries the added 4 inside the letter, because kYminusK below is built from
  // the finished sum. Only the version-15 column reads it, directly in word 27 and through
  // kYminusK in word 28.
  kK,
  kJ,
  kYminusK,
  kZplusL,
  // Sizes the value array, so it has to stay last. A letter added above it also needs an
  // assignment in Letters9937, since an unassigned slot keeps the zero of the value-initialised
  // array, as the slot of kNone does.
  kLetters9937
};

// Used directly as the index of the cell inside each layout row, so the order here must match the
// order of the two cells: version 15 first, the others second.
enum Column9937 : size_t { kV15, kOther };

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<2> kLayout9937[] = {
  // words  IP version 15                      other IP versions
  {1, {Tw(4, Ltr(kX)),                      Tw(4, Ltr(kX))}},                // 0
  {1, {Cw(15, 16),                          Cw(15, 16)}},
  {1, {Cw(0, Ltr(kR, -1)),                  Cw(0, Ltr(kR, -1))}},
  {1, {Cw(15, 0),                           Cw(15, 0)}},
  {1, {Cw(0, Ltr(kF, -1)),                  Cw(0, Ltr(kF, -1))}},
  {1, {Cw(2, Ltr(kS, -1)),                  Cw(2, Ltr(kS, -1))}},            // 5
  {1, {Tw(10, Ltr(kX, 4)),                  Tw(10, Ltr(kX, 4))}},
  {1, {Tw(0, Ltr(kX, 14)),                  Tw(0, Ltr(kX, 14))}},
  {1, {Tw(0, Ltr(kX, 24)),                  Tw(0, Ltr(kX, 24))}},
  {1, {Cw(5, 38),                           Cw(5, 38)}},
  {1, {Cw(1, 42),                           Cw(1, 42)}},                     // 10
  {1, {Cw(15, 16),                          Cw(15, 16)}},
  {1, {Cw(1, 50),                           Cw(1, 50)}},
  {1, {Cw(15, 0),                           Cw(15, 0)}},
  {1, {Tw(5, Ltr(kX, 14)),                  Tw(5, Ltr(kX, 14))}},
  {1, {Tw(0, Ltr(kX, 24)),                  Tw(0, Ltr(kX, 24))}},            // 15
  {1, {Tw(0, Ltr(kX, 34)),                  Tw(0, Ltr(kX, 34))}},
  {1, {Cw(0, 255),                          Cw(0, 255)}},
  {1, {Cw(2, 10),                           Cw(2, 10)}},
  {1, {Tw(1, Ltr(kX, 23)),                  Tw(1, Ltr(kX, 23))}},
  {1, {Cw(5, 34),                           Cw(5, 34)}},                     // 20
  {1, {kFill,                               kFill}},
  {1, {Cw(6, 0),                            Cw(6, 0)}},
  {1, {Tw(2, Ltr(kY, -4)),                  Tw(2, Ltr(kY))}},
  {1, {Cw(4, 1),                            Cw(4, 1)}},
  {1, {Cw(8, Ltr(kL, 0, 3)),                Cw(8, Ltr(kL, 0, 3))}},          // 25
  {1, {Cw(6, 5),                            Cw(10, Ltr(kZplusL))}},
  {1, {Cw(12, Ltr(kK)),                     Cw(6, 5)}},
  {1, {Cw(10, Ltr(kYminusK, -2)),           Tw(Ltr(kJ, 4), Ltr(kY, 2))}},
  {1, {Cw(3, 87),                           Tw(0, Ltr(kY, 33))}},
  {1, {Cw(9, 35),                           Tw(0, Ltr(kY, 64))}},            // 30
  {1, {Tw(4, 249),                          Tw(0, Ltr(kY, 95))}},
  {1, {Cw(6, 6),                            Tw(0, Ltr(kY, 126))}},
  {1, {Cw(12, 45),                          Tw(3, Ltr(kY))}},
  {1, {Cw(10, 2000),                        Cw(6, 6)}},
  {1, {Cw(3, 215),                          Tw(31, Ltr(kD))}},               // 35
  {1, {Tw(21, 254),                         Tw(31, Ltr(kD, 31))}},
  {1, {Cw(9, 101),                          Tw(31, Ltr(kD, 62))}},
  {1, {Cw(6, 5),                            Tw(6, Ltr(kD, 93))}},
  {1, {Cw(7, 20),                           Cw(7, 20)}},
  {1, {Cw(7, 44),                           Cw(7, 44)}},                     // 40
  {1, {Tw(3, Ltr(kY, -4)),                  Cw(6, 5)}},
  {1, {Tw(1, 253),                          Tw(3, Ltr(kY))}},
  {1, {Cw(6, 6),                            Cw(6, 6)}},
  {1, {Cw(10, 385),                         Tw(31, Ltr(kE))}},
  {1, {Cw(12, 477),                         Tw(31, Ltr(kE, 31))}},           // 45
  {1, {Cw(3, 215),                          Tw(31, Ltr(kE, 62))}},
  {1, {Cw(9, 99),                           Tw(30, Ltr(kE, 93))}},
  {1, {Cw(7, 58),                           Cw(7, 56)}},
  {1, {Cw(4, 1),                            Cw(4, 1)}},
  {1, {Cw(10, Ltr(kL, 1056)),               Cw(12, Ltr(kL, 1))}},            // 50
  {1, {Cw(12, Ltr(kL, 1)),                  Cw(11, 82)}},
  {1, {Cw(11, 82),                          Cw(5, 33)}},
  {1, {Cw(5, 33),                           Cw(7, 20)}},
  {1, {Cw(7, 20),                           Cw(7, 44)}},
  {1, {Cw(7, 46),                           Cw(9, 41)}},                     // 55
  {1, {Cw(9, 41),                           Cw(1, Ltr(kL, 5, 32))}},
  {1, {Cw(1, Ltr(kL, 5, 32)),               Cw(8, 31)}},
  {1, {Cw(8, 31),                           Cw(4, 0)}},
  {1, {Cw(4, 0),                            Cw(7, 10)}},
  {1, {Cw(7, 10),                           Cw(6, 0)}},                      // 60
  {1, {Cw(6, 0),                            Cw(9, 56)}},
  {1, {Cw(9, 58),                           Cw(4, 0)}},
  {1, {Cw(4, 0),                            Cw(10, 605)}},
  {1, {Cw(10, 1024),                        Cw(12, Ltr(kL, 1))}},
  {1, {Cw(12, Ltr(kL, 1)),                  Cw(11, 82)}},                    // 65
  {1, {Cw(11, 82),                          Cw(9, 35)}},
  {1, {Cw(9, 35),                           Cw(1, 49)}},
  {1, {Cw(1, 49),                           Cw(8, 0)}},
  {1, {Cw(8, 0),                            Cw(7, 36)}},
  {1, {Cw(7, 36),                           kFill}},                         // 70
  {1, {kFill,                               kFill}},
  {1, {Tw(2, Ltr(kA, 6)),                   Tw(2, Ltr(kA, 6))}},
  {1, {Tw(1, Ltr(kA, 8)),                   Tw(1, Ltr(kA, 8))}},
  {6, {kFill,                               kFill}},                         // 74 to 79
  // The register block, words 4 to 127, in four transfers of 31 words.
  {1, {Tw(31, 4),                           Tw(31, 4)}},                     // 80
  {1, {Tw(31, 35),                          Tw(31, 35)}},
  {1, {Tw(31, 66),                          Tw(31, 66)}},
  {1, {Tw(31, 97),                          Tw(31, 97)}},
  {2, {kFill,                               kFill}},                         // 84, 85
  // The data tail.
  {1, {Dw(5),                               Dw(5)}},                         // 86
  {1, {Dw(1),                               Dw(1)}},
  {1, {Dw(Ltr(kL, -7, 8)),                  Dw(Ltr(kL, -7, 8))}},
  {1, {Dw(26),                              Dw(26)}},
  {1, {Dw(Ltr(kH, -6, 8)),                  Dw(Ltr(kH, -6, 8))}},            // 90
  {6, {Dw(2),                               Dw(2)}},                         // 91 to 96
};
// clang-format on

constexpr size_t kWords9937 = ScanLayoutWords(kLayout9937);
// Rows with a repeat count stand for several words, so this checks the expanded length, not the
// number of rows. The patch list below addresses words by position, and a row added or dropped
// before word 14 would move its targets even if the total were brought back to 97.
static_assert(kWords9937 == 97);

// Row-decoder types 21 and 22 move two scan-table transfers of the version-15 program.
constexpr ScanWordDiff kRowType21Diffs9937[] = {
    {6, Tw(14, Ltr(kX, 4))},
    {14, Tw(5, Ltr(kX, 4))},
};

// Gathers every value the two columns read, whichever column is then written. All of it comes from
// the image and the timing globals at the moment of the call, so the block-start words and the
// timing settings must be in place first.
std::array<int32_t, kLetters9937> Letters9937() {
  std::array<int32_t, kLetters9937> v{};
  v[kA] = MainWord(121);
  v[kX] = MainWord(122);
  v[kY] = MainWord(123);
  // Only the other-versions column reads this start and the next. Words 35 to 38 cover 31 + 31 +
  // 31 + 6 = 99 words from here, and words 44 to 47 cover 31 + 31 + 31 + 30 = 123 words from kE.
  v[kD] = MainWord(124);
  v[kE] = MainWord(125);
  // Word 126 is passed over, so the indexes do not simply run on from kE. No cell reads this start
  // by itself; it enters the program through kZplusL.
  v[kZ] = MainWord(127);
  v[kR] = static_cast<int32_t>(m_DefaultPara.nRepeatNum);
  v[kF] = static_cast<int32_t>(m_DefaultPara.nSubFrames);
  v[kS] = static_cast<int32_t>(m_nScanNum);
  v[kH] = static_cast<int32_t>(m_nShiftLen);
  v[kL] = ScanLineGroups();
  // Whole sixteens of the shift length plus 4: a shift length of 128 gives 12, and 135 gives 12 as
  // well, since the division drops the remainder.
  v[kK] = v[kH] / 16 + 4;
  // The same quotient without the 4, cut to its low 8 bits. It serves as a transfer count in word
  // 28 of the other-versions column, where the cell adds the 4: a shift length of 128 gives 8 here
  // and a count of 12 there.
  v[kJ] = (v[kH] / 16) & 255;
  // Subtracted in 64 bits before Wrap32, so the subtraction itself cannot overflow. kK must
  // already be set. With kY at 400 and kK at 12 this is 388, and word 28 of the version-15 column
  // then uses 386.
  v[kYminusK] = Wrap32(int64_t{v[kY]} - v[kK]);
  v[kZplusL] = Wrap32(int64_t{v[kZ]} + v[kL]);
  return v;
}

// Builds the program in a local array, patches it if needed and stores it last, so the store
// receives only finished words.
void Write9937(Column9937 column) {
  const std::array<int32_t, kLetters9937> letters = Letters9937();
  std::array<uint16_t, kWords9937> words{};
  FillScanLayout(kLayout9937, column, letters.data(), words.data());
  // Both conditions matter: the other column has the same cells in words 6 and 14, but it keeps
  // them for row-decoder types 21 and 22. For version 15, word 6 goes from 10 to 14 words at kX +
  // 4, and word 14 keeps its 5 words but starts at kX + 4 instead of kX + 14.
  if (column == kV15 && (m_n9739Mode == 21 || m_n9739Mode == 22)) {
    for (const ScanWordDiff& d : kRowType21Diffs9937) {
      // The replacement is worked out from the same letters as the layout, so both transfers still
      // follow the kX read from the image.
      words[d.word] = ScanWordValue(d.cell, letters.data());
    }
  }
  StoreScanWords(words.data(), words.size());
}

}  // namespace

// Version 15 is fixed by which builder is called; nothing here checks the IP version, so the
// caller has to choose.
void BuildScanProg9937_v15() { Write9937(kV15); }

void BuildScanProg9937() { Write9937(kOther); }

}  // namespace lp
