// The scan programs of chip ids 7, 9 and 11: both shapes, the shift bits of 2 that move the
// black-section words, the serial-clock mode, the line counts in the row-group words and the
// data tail, the pad stream, and chip id 9's own black-section words.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/image.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_words.h"
#include "support/scan_state.h"

namespace lp {
namespace {

using scanword::C;
using scanword::T;
using test::ApplyScanState;
using test::ProgramWords;
using test::ScanState;

// Generates scan programs from a small setup record and compares single words with expected
// encodings. GenerateId7 loads the shared global state, runs the generator for the chosen chip and
// returns the first 100 words as a vector, so one result can be held while another is generated.
// ExpectWords then checks chosen words by index, and several tests compare two whole programs to
// show where they may differ. The last test goes through the dispatcher instead of calling a
// generator directly.
constexpr int32_t kK = 262, kO = 308, kI = 300, kZ = 198, kST = 150;
constexpr test::ScanLayout kLayoutSlot{4, 68, kST, kI, kK, kZ, kO, 225, {4, 16, 16, 5, 5}};
// Running starts of the five sections that begin at kK: 266, 282, 298, 303 and 308. The last
// equals kO, so the sections end where kO begins. The lengths 4, 16, 16, 5, 5 also stand in
// kLayoutSlot and in the generator call below, and the three places must agree.
constexpr int32_t kKB1 = kK + 4, kKB12 = kKB1 + 16, kKB123 = kKB12 + 16, kKB1234 = kKB123 + 5,
                  kKB12345 = kKB1234 + 5;

// The defaults give shape A with 17 lines, and a test overrides the fields it varies. Row types 7
// and 8 take shape B in these tests, 0 and 15 shape A.
struct SetupId7 {
  uint32_t chip = 7;
  uint32_t rowType = 0;
  uint32_t rowMode = 0;
  uint32_t shiftBits = 10;  // input 1
  uint32_t frames = 8;      // input 2
  uint32_t repeat = 1;
  uint32_t scanNum = 16;  // input 4
  uint32_t shiftLen = 256;
  uint32_t totalLine = 64;
  uint32_t sclkMode = 0;
  uint32_t pulsesPerRow = 8;  // E = 21 + 8 - 5 = 24 at 10 shift bits
};

// The ScanState fields must be set before ApplyScanState; the pulse count and the two mode globals
// are written after it and before the generator runs. The fill of 0x5A5A marks words the generator
// left alone, and reading 100 words shows two beyond the 98-word program.
std::vector<uint16_t> GenerateId7(const SetupId7& u) {
  ScanState s;
  s.chip = u.chip;
  s.rowType = u.rowType;
  s.layout = kLayoutSlot;
  s.shiftLen = u.shiftLen;
  s.totalLine = u.totalLine;
  s.scanNum = u.scanNum;
  s.repeatNum = u.repeat;
  s.fill = 0x5A5A;
  ApplyScanState(s).SlotMode.nPulsesPerRow = u.pulsesPerRow;
  m_nRowMode = u.rowMode;
  nSclk_mode = u.sclkMode;
  const ScanGenerator program = u.chip == 9 ? BuildScanProgId9 : BuildScanProgId7;
  // The frame count goes in twice, as second and as last argument. The repeat count is not an
  // argument here and reaches the generator through the state. 46 equals the sum of the five
  // section lengths before it.
  program(u.shiftBits, u.frames, 1, u.scanNum, 4, 16, 16, 5, 5, 46, u.frames);
  return ProgramWords(100);
}

struct Word {
  uint32_t k;
  uint16_t value;
};

// A mismatch does not stop the loop, so one run reports every wrong word. The index is not
// bounds-checked and must stay below the size of p.
void ExpectWords(const std::vector<uint16_t>& p, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(p[w.k], w.value) << "word " << w.k;
}

TEST(ScanProgId7, ShapeAWords) {
  const std::vector<uint16_t> p = GenerateId7(SetupId7{});
  // q 16, S 16: N 17 and NN 17. Xs = 8 x 16 x 10 = 1280: Nc 83 and a remainder of 20.
  ExpectWords(p, {{0, T(4, kK)},        {1, C(6, 0)},
                  {2, C(4, 28)},        {3, C(2, 15)},
                  {4, T(16, kKB1)},     {5, C(0, kO)},
                  {6, 0x1107},          {7, T(16, kKB12)},
                  {8, C(0, kO + 2)},    {9, 0x1107},
                  {10, T(12, kKB123)},  {11, T(12, kKB123 + 12)},
                  {12, T(5, kKB1234)},  {13, T(1, kKB1234 + 6)},
                  {14, 0x068B},         {15, 0x1313},
                  {16, 0x079B},         {17, 0x0125},
                  {18, T(7, kKB1)},     {19, 0xFFFF},
                  {22, 0xFFFF},         {23, C(12, 12)},
                  {24, C(10, 16)},      {25, C(8, kI)},
                  {26, 0x1B47},         {27, C(8, kZ)},
                  {28, 0x0AC7},         {29, C(5, 1)},
                  {30, C(8, kI + 4)},   {31, C(3, 26)},
                  {32, C(8, kZ)},       {33, C(3, 22)},
                  {34, 0x066B},         {35, C(9, 151)},
                  {36, T(4, kI)},       {37, 0x004F},
                  {38, 0xFFFF},         {49, 0xFFFF},
                  {50, T(1, kST)},      {51, C(14, 83)},
                  {52, T(15, kST + 1)}, {53, 0x047B},
                  {54, T(20, kST + 1)}, {55, 0xFFFF},
                  {60, T(31, 4)},       {61, T(17, 35)},
                  {64, 0xFFFF},         {65, 133}});
  for (uint32_t k = 66; k <= 97; ++k) EXPECT_EQ(p[k], 126) << "word " << k;
  EXPECT_EQ(p[98], 0x5A5A) << "the program ends at word 97";
}

TEST(ScanProgId7, ShapeBWords) {
  SetupId7 u;
  u.rowType = 8;  // V = 8, N = 17
  const std::vector<uint16_t> p = GenerateId7(u);
  ExpectWords(p, {{18, T(7, kKB1)}, {23, C(8, kI)}, {24, C(12, 68)}, {25, C(10, 16)},
                  {26, C(3, 282)},  {27, 0x046B},   {28, C(9, 135)}, {29, C(12, kO - 8)},
                  {30, C(10, 16)},  {31, C(8, 32)}, {32, T(4, kI)},  {33, C(1, 131)},
                  {34, C(8, 7)},    {35, T(3, kI)}, {36, 0x0B47},    {37, T(0, kI + 4)},
                  {38, C(1, 1)},    {39, C(3, 26)}, {40, 0x0563},    {41, C(9, 257)},
                  {42, 0x06EB},     {43, T(4, kI)}, {44, 0x004F},    {45, 0xFFFF},
                  {50, T(1, kST)},  {65, 133}});
  // The shapes share every other word.
  const std::vector<uint16_t> a = GenerateId7(SetupId7{});
  // Words 23 to 44 are the window where the shapes may differ. Comparing the rest with shape A
  // lets the longer list of ShapeAWords cover shape B too.
  for (uint32_t k = 0; k < 98; ++k) {
    if (k < 23 || k > 44) {
      EXPECT_EQ(p[k], a[k]) << "word " << k;
    }
  }
}

TEST(ScanProgId7, SerialClockModeDoublesTheRowWords) {
  SetupId7 u;
  u.sclkMode = 1;
  std::vector<uint16_t> p = GenerateId7(u);
  // The line count doubles before the constant is taken off: word 65 goes from 8 x 17 - 3 = 133 to
  // 8 x 34 - 3 = 269, not to 266. Word 24 holds the count less one, so 16 becomes 33.
  ExpectWords(p, {{23, 0x0319},
                  {24, C(10, 33)},
                  {29, 0x042B},
                  {31, 0x1B47},
                  {33, 0x0AC7},
                  {35, 0x22F3},
                  {36, T(8, kI)},
                  {65, 8 * 34 - 3}});
  u.rowType = 8;
  p = GenerateId7(u);
  // In shape B some arguments keep a fixed part that does not double: word 33 goes from 128 + 3 to
  // 256 + 3, and word 26 from 256 + 26 to 512 + 26.
  ExpectWords(p, {{24, C(12, 136)},
                  {26, C(3, 538)},
                  {28, C(9, 263)},
                  {29, C(12, kO - 16)},
                  {31, C(8, 64)},
                  {32, T(8, kI)},
                  {33, C(1, 259)},
                  {34, C(8, 15)},
                  {37, T(3, kI + 4)},
                  {38, C(1, 33)},
                  {39, C(3, 90)},
                  {41, C(9, 513)},
                  {43, T(8, kI)},
                  {65, 8 * 34 - 3}});
}

TEST(ScanProgId7, LineCountsOfTheRowWords) {
  struct Case {
    const char* name;
    uint32_t rowType, rowMode, shiftLen, totalLine, scanNum;
    uint16_t word24, word65;
  };
  // Word 65 is 8 times the line count less 3 in every case; word 24 holds the count less one in
  // shape A only. With 160 scans there are 10 groups of 16, so N = 11. For type 7, 64 lines in
  // groups of 16 give V = 4 and N = 5, and in groups of 2 give V = 32 and N = 33, while word 24
  // stays at 68.
  const Case cases[] = {
      // NN is at least 7: q 4 and one scan group give N 5.
      {"short rows", 0, 0, 64, 64, 16, C(10, 6), 8 * 7 - 3},
      {"scan groups", 0, 0, 64, 64, 160, C(10, 10), 8 * 11 - 3},
      // Type 15 takes ceil((32 x 6 + 8) / 16) = 13 lines when that is more.
      {"type 15", 15, 0, 64, 256, 16, C(10, 12), 8 * 13 - 3},
      {"type 15 short", 15, 0, 256, 64, 16, C(10, 16), 133},
      // Type 7: groups of 16 / 2^row mode lines; N = max(q, V) + 1.
      {"type 7 mode 0", 7, 0, 64, 64, 16, C(12, 68), 8 * 5 - 3},
      {"type 7 mode 3", 7, 3, 64, 64, 16, C(12, 68), 8 * 33 - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupId7 u;
    u.rowType = c.rowType;
    u.rowMode = c.rowMode;
    u.shiftLen = c.shiftLen;
    u.totalLine = c.totalLine;
    u.scanNum = c.scanNum;
    const std::vector<uint16_t> p = GenerateId7(u);
    EXPECT_EQ(p[24], c.word24);
    EXPECT_EQ(p[65], c.word65);
  }
}

TEST(ScanProgId7, PadStream) {
  struct Case {
    const char* name;
    uint32_t frames, scanNum, shiftBits;
    uint16_t word51, word54;
  };
  // Word 51 loops one time more than its argument, 15 words a pass, and word 54 moves what is
  // left: 1280 = 84 x 15 + 20 and 160 = 9 x 15 + 25. Holding back one full pass keeps the last
  // transfer between 15 and 29, which fits the 5-bit count.
  const Case cases[] = {
      {"remainder", 8, 16, 10, C(14, 83), T(20, kST + 1)},
      // An input 2 of 7 counts as one frame: Xs = 160.
      {"input 2 of 7", 7, 16, 10, C(14, 8), T(25, kST + 1)},
      {"input 2 of 6", 6, 16, 10, C(14, 62), T(15, kST + 1)},
      // A multiple of 15 leaves a full transfer of 15, not an empty one.
      {"multiple of 15", 8, 15, 10, C(14, 78), T(15, kST + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupId7 u;
    u.frames = c.frames;
    u.scanNum = c.scanNum;
    u.shiftBits = c.shiftBits;
    const std::vector<uint16_t> p = GenerateId7(u);
    EXPECT_EQ(p[51], c.word51);
    EXPECT_EQ(p[54], c.word54);
  }
}

// Chip id 9 starts word 13 at kKB12345, one word before chip id 7. In shape B at 10 bits it moves
// 15 + 14 words where chip id 7 moves 12 + 12. At 2 bits words 10 and 11 become empty transfers,
// which are real encoded words and not fillers.
TEST(ScanProgId7, ChipId9BlackSectionWords) {
  struct Case {
    const char* name;
    uint32_t rowType, shiftBits;
    std::vector<Word> id7, id9;  // words 4, 5, 6, 10 to 13
  };
  // clang-format off
  const Case cases[] = {
      {"shape A", 0, 10,
       {{4, T(16, kKB1)}, {5, C(0, kO)}, {6, 0x1107}, {10, T(12, kKB123)},
        {11, T(12, kKB123 + 12)}, {12, T(5, kKB1234)}, {13, T(1, kKB1234 + 6)}},
       {{4, T(16, kKB1)}, {5, C(0, kO)}, {6, 0x1107}, {10, T(12, kKB123)},
        {11, T(12, kKB123 + 12)}, {12, T(0, kKB1234)}, {13, T(1, kKB12345)}}},
      {"shape A, 2 bits", 0, 2,
       {{4, T(12, kKB1)}, {5, C(0, kO + 1)}, {6, 0x0907}, {10, T(1, kKB123)},
        {11, T(0, kKB123 + 1)}, {12, T(5, kKB1234)}, {13, T(1, kKB1234 + 6)}},
       {{4, T(11, kKB1)}, {5, C(0, kO + 1)}, {6, 0x0907}, {10, T(0, kKB12)},
        {11, T(0, kKB12)}, {12, T(0, kKB1234)}, {13, T(1, kKB12345)}}},
      {"shape B", 8, 10,
       {{4, T(16, kKB1)}, {10, T(12, kKB123)}, {11, T(12, kKB123 + 12)},
        {12, T(5, kKB1234)}, {13, T(1, kKB1234 + 6)}},
       {{4, T(16, kKB1)}, {10, T(15, kKB123)}, {11, T(14, kKB123 + 15)},
        {12, T(5, kKB1234)}, {13, T(1, kKB12345)}}},
      {"shape B, 2 bits", 8, 2,
       {{4, T(12, kKB1)}, {5, C(0, kO + 1)}, {6, 0x0907}, {10, T(1, kKB123)},
        {11, T(0, kKB123 + 1)}},
       {{4, T(11, kKB1)}, {5, C(0, kO + 1)}, {6, 0x0907}, {10, T(0, kKB12)},
        {11, T(0, kKB12)}, {12, T(0, kKB1234)}, {13, T(1, kKB12345)}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupId7 u;
    u.rowType = c.rowType;
    u.shiftBits = c.shiftBits;
    const std::vector<uint16_t> id7 = GenerateId7(u);
    ExpectWords(id7, c.id7);
    u.chip = 9;
    const std::vector<uint16_t> id9 = GenerateId7(u);
    ExpectWords(id9, c.id9);
    // Both programs come from the same setup apart from the chip, so a difference outside words 4
    // and 10 to 13 is an error. Words 5 and 6 must therefore match as well.
    for (uint32_t k = 0; k < 98; ++k) {
      if (k != 4 && (k < 10 || k > 13)) {
        EXPECT_EQ(id9[k], id7[k]) << "word " << k;
      }
    }
  }
}

TEST(ScanProgId7, ZeroRepeatAndNoCandidateStillWriteEveryWord) {
  for (const uint32_t chip : {7u, 9u}) {
    for (const uint32_t type : {0u, 8u}) {
      SetupId7 u;
      u.chip = chip;
      u.rowType = type;
      u.repeat = 0;
      u.pulsesPerRow = 0;
      const std::vector<uint16_t> p = GenerateId7(u);
      // This proves that each word was written, not that its value is right. It relies on no valid
      // word being equal to the fill.
      for (uint32_t k = 0; k < 98; ++k) EXPECT_NE(p[k], 0x5A5A) << "word " << k;
    }
  }
}

// The setup leaves the line and scan counts at the ScanState defaults, so 133 (17 lines) depends
// on them. The fill differs from 133, so a chip that reached no generator would fail.
TEST(ScanProgId7, DispatchedForChipIds7And11) {
  for (const uint32_t chip : {7u, 11u}) {
    ScanState s;
    s.chip = chip;
    s.layout = kLayoutSlot;
    s.fill = 0x5A5A;
    ApplyScanState(s);
    test::RunScanProg();
    EXPECT_EQ(ProgramWords(98)[65], 133) << "chip " << chip;
  }
}

}  // namespace
}  // namespace lp
