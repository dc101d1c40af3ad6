// The 9936 program (chip ids 17 and 12) by row-decoder group and row-chip code, and the Bipcam
// program of chip id 12, whose head replaces groups A and B's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/image.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_prog_196_fixture.h"
#include "scanprog/scan_words.h"

namespace lp {
namespace {

using scanword::C;
using scanword::T;
using test::Case196;
using test::Inputs196;
using test::Join;
using test::Run196;
using test::SameWords;
using test::Word196;

// Checks the 9936 scan program against worked examples, then checks the Bipcam program of chip id
// 12 mostly by comparing it with the 9936 program. Inputs start from the fixture's defaults, are
// changed by a small function or by the Bipcam helper, and go through Run196 with the chosen
// builder. In groups A and B the Bipcam head differs and the tail must match word for word; in
// groups C and D the whole programs must be equal. Both builders therefore have to get the same
// inputs in each comparison.
Inputs196 With(void (*change)(Inputs196&)) {
  Inputs196 in;
  change(in);
  return in;
}

// ---- The 9936 program

class ScanProg9936Test : public ::testing::TestWithParam<Case196> {};

// The segment cases follow two sums. Words 1 to 4 carry segmentsPlus2 + 16 in chunks of 25, the
// fourth taking what is left: 100 gives 116 = 25 + 25 + 25 + 41. Words 13 and 14 carry
// segmentsPlus2 - 6, up to 30 in the first: 40 gives 30 + 4, 100 gives 30 + 64 and 4 gives -2.
// Group C splits segmentsPlus2 - 5 at 31, so 40 gives 31 + 4. Words 53 and 54 share 7 as 0 + 7, 6
// + 1 or 4 + 3, depending on the row type.
TEST_P(ScanProg9936Test, WritesTheWordsOfTheWorkedExample) {
  test::ExpectWords196(Run196(GetParam().in, BuildScanProg9936), GetParam().words);
}

// clang-format off
const Case196 kCases9936[] = {
    {"FirstExample", Inputs196{},
     Join(test::FirstHead196(),
          Join({{13, 0x3BC2}, {14, 0x03FE}, {19, 0xD37C}, {53, 0x0346}, {54, 0x3B7C},
                {115, 0x0489}, {171, 0x029D}, {174, 0x29F2}, {180, 0x0085}},
               SameWords(181, 195, 0x007A)))},
    {"GroupBCode0", With([](Inputs196& in) { in.rowType = 6; }),
     {{53, 0x3346}, {54, 0x0B7C}, {98, 0x0085}, {99, 0x0001}, {100, 0x0075}, {101, 0x094C},
      {108, 0x0215}, {134, 0x4D99}}},
    // Code 3 raises N to 18 after word 98; every later word takes the new count.
    {"GroupBCode3RaisesTheLineCount",
     With([](Inputs196& in) { in.rowType = 6, in.rowCode = 3; }),
     {{98, 0x000D}, {99, 0x0001}, {106, 0x114E},
      {108, 0x0035}, {115, 0x0235}, {180, 0x008D}}},
    {"GroupBLateTypesSplitThePairFourAndThree", With([](Inputs196& in) { in.rowType = 22; }),
     {{53, 0x2346}, {54, 0x1B7C}}},
    {"GroupAType1SplitsThePairSixAndOne", With([](Inputs196& in) { in.rowType = 1; }),
     {{53, 0x3346}, {54, 0x0B7C}}},
    // Code 1: word 106 moves one word when the line groups exceed the shift length in 16s.
    {"GroupBCode1MoreLineGroupsThanShiftUnits",
     With([](Inputs196& in) { in.rowType = 8, in.rowCode = 1, in.totalLine = 256; }),
     {{98, 0x0085}, {106, 0x094E}, {108, 0x0215}, {180, 0x0105}}},
    {"GroupBCode1FewerLineGroups", With([](Inputs196& in) { in.rowType = 8, in.rowCode = 1; }),
     {{106, 0x014E}}},
    {"GroupCType11", With([](Inputs196& in) { in.rowType = 11; }),
     {{132, 0x4D99}, {133, 0x0115}, {144, 0x2033}, {171, 0x07FD}, {174, 0x01F2}}},
    {"GroupCType10TakesSixteenLinesPerGroup", With([](Inputs196& in) { in.rowType = 10; }),
     {{132, C(12, 596 + 3 * 4)}, {133, C(10, 17 - 4 - 1)}, {136, C(10, 3)}}},
    {"GroupD", With([](Inputs196& in) { in.rowType = 2; }),
     {{10, T(9, 419)}, {18, T(9, 428)}, {28, T(9, 437)}, {57, 0x8001}, {60, 0x2BB6},
      {117, 0x5C33}, {134, C(4, 597)}, {171, 0x07FD}, {180, 0x0085}}},
    {"RepeatOf64SubFramesReachesWord7",
     With([](Inputs196& in) { in.subFrames = 64, in.repeatNum = 2; }),
     {{7, 0x0021}, {8, C(2, 126)}}},
    {"OtherFrameCountsKeepWord7", With([](Inputs196& in) { in.subFrames = 32, in.repeatNum = 2; }),
     {{7, 0x0001}}},
    {"FortySegments",
     With([](Inputs196& in) { in.segmentsPlus2 = 40; }),
     {{1, T(25, 446)}, {2, T(25, 446)}, {3, T(6, 446)}, {4, T(0, 446)}, {13, T(30, 481)},
      {14, T(4, 511)}, {32, T(30, 481)}, {33, T(4, 511)}}},
    {"FortySegmentsGroupCSplitsAt31",
     With([](Inputs196& in) { in.segmentsPlus2 = 40, in.rowType = 10; }),
     {{11, T(31, 480)}, {12, T(4, 511)}}},
    // Kept as the card gets it: a negative pair count, and a fourth chunk above 31.
    {"FewSegmentsGiveANegativeCount", With([](Inputs196& in) { in.segmentsPlus2 = 4; }),
     {{13, T(-2, 481)}, {1, T(20, 446)}, {2, T(0, 446)}}},
    {"ManySegmentsOverflowTheFourthChunk", With([](Inputs196& in) { in.segmentsPlus2 = 100; }),
     {{4, T(41, 446)}, {14, T(64, 511)}}},
    {"Type15RaisesTheLineCount", With([](Inputs196& in) { in.rowType = 15, in.totalLine = 512; }),
     {{115, C(4, 4 * (26 - 8))}, {180, 0x00CD}}},
    {"PadBitGroupA", With([](Inputs196& in) { in.padBit = 1; }), {{19, 0x43A0}}},
    {"PadBitGroupC", With([](Inputs196& in) { in.padBit = 1, in.rowType = 10; }),
     {{17, 0x43A0}}},
    {"NoPadBitGroupC", With([](Inputs196& in) { in.rowType = 10; }), {{17, 0xD37C}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Examples, ScanProg9936Test, ::testing::ValuesIn(kCases9936),
                         test::CaseName196);

// ---- The Bipcam program of chip id 12

Inputs196 Bipcam(uint32_t rowType, uint32_t p7) {
  // Inputs for either builder: the comparisons pass the same chip id 12 inputs to the 9936 program
  // too, so a difference comes from the builder alone.
  Inputs196 in;
  in.chip = 12;
  in.rowType = rowType;
  in.p7 = p7;
  return in;
}

// For a count of 2, word 12 is C(0, 1) = 0x0021, word 15 is C(6, 444) = 0x378D and word 70 is C(6,
// 443) = 0x376D.
TEST(ScanProgId12BipcamTest, GroupAHeadForCount2) {
  const std::vector<uint16_t> bipcam = Run196(Bipcam(0, 2), BuildScanProgId12Bipcam);
  test::ExpectWords196(bipcam, Join({{0, 0x5330},
                                     {1, 0x024F},
                                     {2, 0x0F85},
                                     {3, 0x0B7A},
                                     {4, 0x044B},
                                     {5, 0x0B44},
                                     {6, 0xCB7C},
                                     {7, 0x237C},
                                     {8, 0x037C},
                                     {9, 0x037C},
                                     {10, 0x03E5},
                                     {11, 0x021F},
                                     {12, 0x0021},
                                     {13, 0x038F},
                                     {14, 0x021F},
                                     {15, 0x378D},
                                     {32, 0xD37C},
                                     {66, 0x0346},
                                     {70, 0x376D}},
                                    SameWords(78, 112, 0xFFFF)));
  const std::vector<uint16_t> plain = Run196(Bipcam(0, 2), BuildScanProg9936);
  // This stretch is the plain program moved 13 words later: word 38 matches plain word 25, and
  // word 66 matches plain word 53, which is 0x0346.
  for (uint32_t k = 38; k <= 66; ++k) EXPECT_EQ(bipcam[k], plain[k - 13]) << "word " << k;
  // No offset from here on. The fillers up to word 112 take up the shift, so the tail sits at the
  // same positions in both programs.
  for (uint32_t k = 113; k < test::kProgramWords; ++k) {
    EXPECT_EQ(bipcam[k], plain[k]) << "word " << k;
  }
}

TEST(ScanProgId12BipcamTest, TheCountReachesWords12_15And70) {
  struct CountCase {
    uint32_t p7;
    uint16_t w12, w15, w70;
  };
  // A count of 0 is kept: C(0, -1) stores argument 2047.
  const CountCase cases[] = {{1, 0x0001, 0x37AD, 0x378D},
                             {2, 0x0021, 0x378D, 0x376D},
                             {4, C(0, 3), C(6, 442), C(6, 441)},
                             {0, 0xFFE1, C(6, 446), C(6, 445)}};
  // Word 12 is C(0, p7 - 1), word 15 is C(6, 446 - p7) and word 70 is C(6, 445 - p7). A count of 4
  // gives 3, 442 and 441; a count of 0 gives -1, 446 and 445, and the -1 is cut to eleven bits:
  // 2047 x 32 + 1 = 0xFFE1.
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.p7);
    test::ExpectWords196(Run196(Bipcam(1, c.p7), BuildScanProgId12Bipcam),
                         {{12, c.w12}, {15, c.w15}, {70, c.w70}});
  }
}

TEST(ScanProgId12BipcamTest, TheRepeatFactorReachesNoWordOfTheHead) {
  Inputs196 in = Bipcam(0, 3);
  // In the 9936 program 64 sub-frames with a repeat of 2 change word 7 to 0x0021. Here word 12
  // keeps the count alone, 3 - 1 = 2, and word 19 depends on the sub-frames: 2 x 64 - 2 = 126.
  in.subFrames = 64;
  in.repeatNum = 2;
  test::ExpectWords196(Run196(in, BuildScanProgId12Bipcam), {{12, C(0, 2)}, {19, C(2, 126)}});
}

TEST(ScanProgId12BipcamTest, GroupsCAndDAreThe9936ProgramForEveryCount) {
  for (uint32_t type : {10u, 11u, 2u}) {
    // The count 0 is included because it is the value that wraps in the head of group A.
    for (uint32_t p7 : {0u, 1u, 4u}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " count " << p7);
      EXPECT_EQ(Run196(Bipcam(type, p7), BuildScanProgId12Bipcam),
                Run196(Bipcam(type, p7), BuildScanProg9936));
    }
  }
}

TEST(ScanProgId12BipcamTest, GroupBFillsToWord97ThenFollowsThe9936Program) {
  for (uint32_t code : {0u, 1u, 3u}) {
    SCOPED_TRACE(code);
    Inputs196 in = Bipcam(8, 2);
    in.rowCode = code;
    const std::vector<uint16_t> bipcam = Run196(in, BuildScanProgId12Bipcam);
    // Both main words are read before the second run, so they show what the Bipcam run left in the
    // shared image.
    EXPECT_EQ(MainWord(1), 0x40B0);
    EXPECT_EQ(MainWord(2), 0x40A9);
    const std::vector<uint16_t> plain = Run196(in, BuildScanProg9936);
    for (uint32_t k = 78; k <= 97; ++k) EXPECT_EQ(bipcam[k], 0xFFFF) << "word " << k;
    // Row codes 0, 1 and 3 give different words from 98 on, code 3 even a different line count,
    // and the Bipcam program has to follow the plain one for each of them.
    for (uint32_t k = 98; k < test::kProgramWords; ++k) {
      EXPECT_EQ(bipcam[k], plain[k]) << "word " << k;
    }
  }
}

}  // namespace
}  // namespace lp
