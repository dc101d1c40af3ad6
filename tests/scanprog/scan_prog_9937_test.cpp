// The fixed programs of the 9937: both columns of the layout, the words the row-decoder type
// and the shift length change, and the block starts read from the image.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/image.h"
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

// The programs are compared over words 0 to 96. The highest word pinned in these tests is 96, so a
// smaller count would make the checks index past the end of the returned vector.
constexpr uint32_t kWords = 97;
// Setup9937 stores these starts in image words 121 to 125 and 127, and the expected words are
// built from the same names, so both sides move together when a value is changed.
constexpr int32_t kA = 160, kX = 226, kY = 400, kD = 600, kE = 382, kZ = 1056;

// Chip 24 with its block-start table in the image; L = 64 / 8 = 8, H = 256.
ScanState State9937(uint32_t version, uint32_t rowType = 0) {
  ScanState s;
  s.chip = 24;
  s.version = version;
  s.rowType = rowType;
  s.layout = test::kLayout9937;
  s.subFrames = 64;
  s.repeatNum = 1;
  s.fill = 0x5A5A;
  return s;
}

// ApplyScanState must run first, because it lays the fill over the image and would wipe out starts
// written earlier. Each pair is an image word and the block start it holds, so word 122 gives 226.
void Setup9937(const ScanState& s) {
  ApplyScanState(s);
  const uint16_t starts[][2] = {{118, 130}, {121, kA}, {122, kX},   {123, kY},
                                {124, kD},  {125, kE}, {126, 1024}, {127, kZ}};
  for (const auto& [word, value] : starts) SetMainWord(word, value);
}

// The generator is called directly, without the dispatcher's choice by version. The setup is
// redone on every call, so a result holds no words left over from an earlier program and two
// results can be compared.
std::vector<uint16_t> Program(const ScanState& s, void (*program)()) {
  Setup9937(s);
  program();
  return ProgramWords(kWords);
}

// The loop runs over the length of a, so b must be at least as long. Comparing the set for
// equality catches an unlisted word that changes as well as a listed word that does not.
std::set<uint32_t> DifferingWords(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
  std::set<uint32_t> out;
  for (uint32_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) out.insert(k);
  }
  return out;
}

struct Word {
  uint32_t k;
  uint16_t value;
};

void ExpectWords(const std::vector<uint16_t>& program, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(program[w.k], w.value) << "word " << w.k;
}

TEST(ScanProg9937, Version15Words) {
  const std::vector<uint16_t> p = Program(State9937(15), BuildScanProg9937_v15);
  // Words 2 and 4 hold a count less one (1 gives 0, 64 gives 63). L = 8 gives word 25 as 3 x 8,
  // word 50 as kZ + 8 and word 88 as 8 x 8 - 7 = 57; H gives word 90 as 2042.
  ExpectWords(p, {{0, T(4, kX)},
                  {2, C(0, 0)},
                  {4, C(0, 63)},
                  {5, C(2, 15)},
                  {6, T(10, kX + 4)},
                  {14, T(5, kX + 14)},
                  {19, T(1, kX + 23)},
                  {23, T(2, kY - 4)},
                  {25, C(8, 24)},
                  {27, C(12, 20)},
                  {28, C(10, kY - 20 - 2)},
                  {41, T(3, kY - 4)},
                  {50, C(10, 8 + 1056)},
                  {51, C(12, 9)},
                  {57, C(1, 261)},
                  {65, C(12, 9)},
                  {72, T(2, kA + 6)},
                  {73, T(1, kA + 8)},
                  {88, 57},
                  {90, 8 * 256 - 6}});
  // The constant words as the card's listing gives them.
  ExpectWords(p,
              {{1, 0x021F},  {3, 0x001F},  {9, 0x04CB},  {10, 0x0543}, {12, 0x0643}, {17, 0x1FE1},
               {18, 0x0145}, {20, 0x044B}, {21, 0xFFFF}, {22, 0x000D}, {24, 0x0029}, {26, 0x00AD},
               {29, 0x0AE7}, {30, 0x0473}, {31, 0x21F2}, {32, 0x00CD}, {33, 0x05B9}, {34, 0xFA15},
               {35, 0x1AE7}, {36, 0xA9FC}, {37, 0x0CB3}, {38, 0x00AD}, {39, 0x028F}, {40, 0x058F},
               {42, 0x09FA}, {43, 0x00CD}, {44, 0x3035}, {45, 0x3BB9}, {46, 0x1AE7}, {47, 0x0C73},
               {48, 0x074F}, {49, 0x0029}, {52, 0x0A57}, {53, 0x042B}, {54, 0x028F}, {55, 0x05CF},
               {56, 0x0533}, {58, 0x03F1}, {59, 0x0009}, {60, 0x014F}, {61, 0x000D}, {62, 0x0753},
               {63, 0x0009}, {64, 0x8015}, {66, 0x0A57}, {67, 0x0473}, {68, 0x0623}, {69, 0x0011},
               {70, 0x048F}, {71, 0xFFFF}});
}

TEST(ScanProg9937, OtherVersionWords) {
  const std::vector<uint16_t> p = Program(State9937(0), BuildScanProg9937);
  // A transfer count has five bits, so long blocks are cut into steps of 31 words: word 32 starts
  // at kY + 2 + 4 x 31 = kY + 126. Word 28 moves 256 / 16 + 4 = 20 words, which leaves 0 for word
  // 29. Words 38 and 47 start 3 x 31 = 93 words into their blocks.
  ExpectWords(p, {{23, T(2, kY)},
                  {26, C(10, kZ + 8)},
                  {28, T(20, kY + 2)},
                  {29, T(0, kY + 33)},
                  {32, T(0, kY + 126)},
                  {33, T(3, kY)},
                  {35, T(31, kD)},
                  {38, T(6, kD + 93)},
                  {42, T(3, kY)},
                  {44, T(31, kE)},
                  {47, T(30, kE + 93)},
                  {50, C(12, 9)},
                  {56, C(1, 261)},
                  {64, C(12, 9)}});
  // The hexadecimal values are the packed form of C. Word 54, for example, is C(7, 44): 44 x 32 +
  // 7 x 2 + 1 = 0x058F.
  ExpectWords(p,
              {{27, 0x00AD}, {34, 0x00CD}, {41, 0x00AD}, {48, 0x070F}, {51, 0x0A57}, {52, 0x042B},
               {53, 0x028F}, {54, 0x058F}, {55, 0x0533}, {57, 0x03F1}, {58, 0x0009}, {59, 0x014F},
               {60, 0x000D}, {61, 0x0713}, {62, 0x0009}, {63, 0x4BB5}, {65, 0x0A57}, {66, 0x0473},
               {67, 0x0623}, {68, 0x0011}, {69, 0x048F}, {70, 0xFFFF}, {71, 0xFFFF}});
}

// Both programs share their head, their register-block transfers and their data tail; the
// middle of the other program is the version-15 middle one word earlier, but for three words.
TEST(ScanProg9937, TheTwoProgramsShareTheirFrame) {
  const std::vector<uint16_t> v15 = Program(State9937(15), BuildScanProg9937_v15);
  const std::vector<uint16_t> other = Program(State9937(0), BuildScanProg9937);
  for (uint32_t k = 0; k < kWords; ++k) {
    // Words 6, 14 and 23 are left out of the shared head. Word 23, for instance, starts its
    // transfer at kY - 4 for version 15 and at kY for the other program.
    const bool shared = (k <= 25 && k != 6 && k != 14 && k != 23) || k == 39 || k == 40 ||
                        k == 43 || k == 49 || k >= 71;
    if (shared) {
      EXPECT_EQ(v15[k], other[k]) << "word " << k;
    }
  }
  // The offset of one word ends at word 71: the other program has 0xFFFF in both words 70 and 71,
  // version 15 has it in word 71, and from there the two line up again. The three skipped words
  // keep their operation but carry other arguments, such as 44 against 46.
  for (uint32_t k = 50; k <= 70; ++k) {
    if (k == 54 || k == 61 || k == 63) continue;
    EXPECT_EQ(other[k], v15[k + 1]) << "word " << k;
  }
  ExpectWords(other, {{54, C(7, 44)}, {61, C(9, 56)}, {63, C(10, 605)}});
  ExpectWords(v15, {{55, C(7, 46)}, {62, C(9, 58)}, {64, C(10, 1024)}});
  ExpectWords(v15, {{74, kScanFiller},
                    {79, kScanFiller},
                    {80, 0xF808},
                    {81, 0xF846},
                    {82, 0xF884},
                    {83, 0xF8C2},
                    {84, kScanFiller},
                    {85, kScanFiller},
                    {86, 5},
                    {87, 1},
                    {89, 26},
                    {91, 2},
                    {96, 2}});
}

// Types 21 and 22 move words 6 and 14 at version 15 only.
TEST(ScanProg9937, RowTypes21And22MoveTwoTransfersAtVersion15) {
  for (uint32_t type : {21u, 22u}) {
    const std::vector<uint16_t> base = Program(State9937(15), BuildScanProg9937_v15);
    const std::vector<uint16_t> v15 = Program(State9937(15, type), BuildScanProg9937_v15);
    // Word 6 grows from 10 to 14 words, and word 14 keeps its count of 5 but starts at kX + 4
    // instead of kX + 14.
    EXPECT_EQ(DifferingWords(base, v15), (std::set<uint32_t>{6, 14})) << type;
    EXPECT_EQ(v15[6], T(14, kX + 4));
    EXPECT_EQ(v15[14], T(5, kX + 4));
    EXPECT_EQ(Program(State9937(0, type), BuildScanProg9937),
              Program(State9937(0), BuildScanProg9937));
  }
}

// Type 7 counts 16 lines per group (L = 4 instead of 8).
TEST(ScanProg9937, RowType7HalvesTheLineGroups) {
  const std::vector<uint16_t> v15 = Program(State9937(15, 7), BuildScanProg9937_v15);
  // L enters the same expressions in both programs at different places: kZ + L is word 50 here and
  // word 26 in the other program, while words 51, 57 and 65 sit one word earlier there.
  EXPECT_EQ(DifferingWords(Program(State9937(15), BuildScanProg9937_v15), v15),
            (std::set<uint32_t>{25, 50, 51, 57, 65, 88}));
  EXPECT_EQ(v15[25], C(8, 12));
  EXPECT_EQ(v15[88], 8 * 4 - 7);
  const std::vector<uint16_t> other = Program(State9937(0, 7), BuildScanProg9937);
  EXPECT_EQ(DifferingWords(Program(State9937(0), BuildScanProg9937), other),
            (std::set<uint32_t>{25, 26, 50, 56, 64, 88}));
  EXPECT_EQ(other[26], C(10, kZ + 4));
}

TEST(ScanProg9937, LineGroupsRoundUp) {
  ScanState s = State9937(0);
  // 65 lines in groups of 8 need 9 groups, so word 25 holds 27; rounding down would leave it at
  // the 24 of 64 lines.
  s.totalLine = 65;
  EXPECT_EQ(Program(s, BuildScanProg9937)[25], C(8, 3 * 9));
}

// A shift length of 448 or more puts a count above 31 into word 28: only its low 5 bits stay.
TEST(ScanProg9937, LongShiftKeepsTheLowBitsOfTheCount) {
  ScanState s = State9937(0);
  // The count is 512 / 16 + 4 = 36, and 36 mod 32 = 4. At 448 the sum first reaches 32. Word 90 is
  // a plain 16-bit word and keeps its full 4090.
  s.shiftLen = 512;
  const std::vector<uint16_t> p = Program(s, BuildScanProg9937);
  EXPECT_EQ(p[28], T(4, kY + 2));
  EXPECT_EQ(p[28] >> 11, 4);
  EXPECT_EQ(p[90], static_cast<uint16_t>(8 * 512 - 6));
}

TEST(ScanProg9937, ZeroRepeatAndSubFramesGiveArgument2047) {
  for (auto [version, program] :
       {std::pair<uint32_t, void (*)()>{15, BuildScanProg9937_v15}, {0, BuildScanProg9937}}) {
    ScanState s = State9937(version);
    s.repeatNum = 0;
    s.subFrames = 0;
    const std::vector<uint16_t> p = Program(s, program);
    // A count of 0 less one is -1, whose low 11 bits are 2047, and 2047 x 32 + 1 = 0xFFE1.
    EXPECT_EQ(p[2], 0xFFE1);
    EXPECT_EQ(p[4], 0xFFE1);
  }
}

// The block starts come from the image words, not from the section bases.
TEST(ScanProg9937, ReadsItsStartsFromTheImageNotFromTheBases) {
  const std::vector<uint16_t> base = Program(State9937(0), BuildScanProg9937);
  ScanState moved = State9937(0);
  moved.layout.scan = 700;
  moved.layout.zq = 900;
  EXPECT_EQ(Program(moved, BuildScanProg9937), base);
  // The generator is called directly here because Program would run Setup9937 again and put 226
  // back into word 122.
  SetMainWord(122, 300);
  BuildScanProg9937();
  const std::vector<uint16_t> p = ProgramWords(kWords);
  EXPECT_EQ(p[0], T(4, 300));
  EXPECT_EQ(p[19], T(1, 323));
}

// A program base near the end of the image writes the words that fit and drops the others.
TEST(ScanProg9937, ABaseNearTheEndWritesOnlyInsideTheImage) {
  ScanState s = State9937(15);
  // Word 67 lands on the last image word, 32700 + 67 = 32767, so words 68 to 96 have no place. The
  // fill still in word 0 shows that they do not wrap round to the start.
  s.layout.scanPrg = 32700;
  ApplyScanState(s);
  BuildScanProg9937_v15();
  EXPECT_EQ(usMain[32700], T(4, 0x5A5A));     // the block starts hold the fill
  EXPECT_EQ(usMain[kMainWords - 1], 0x0473);  // word 67
  EXPECT_EQ(usMain[0], 0x5A5A);
}

TEST(ScanProg9937, TheDispatcherRunsTheProgramOfTheVersion) {
  for (auto [version, program] :
       {std::pair<uint32_t, void (*)()>{15, BuildScanProg9937_v15}, {3, BuildScanProg9937}}) {
    const std::vector<uint16_t> direct = Program(State9937(version), program);
    // The setup is repeated to put the fill back; otherwise the words of the direct run would
    // still be in the image and the comparison would pass even if the dispatcher wrote nothing.
    Setup9937(State9937(version));
    test::RunScanProg();
    EXPECT_EQ(ProgramWords(kWords), direct) << version;
  }
}

}  // namespace
}  // namespace lp
