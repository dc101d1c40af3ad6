// The 9935 programs of IP versions 9 and 10 by row-decoder group and shift-clock mode, the
// Bipcam program of version 10, and where the two versions agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

// Runs the version 9 and version 10 builders for chip 8 on fixture inputs and compares their words
// with worked examples, with each other and with the Bipcam variant. This helper makes the inputs,
// Run196 feeds them to the builder it is given, and the result is indexed by word number. The
// example tables drive the parameterized tests, while the plain tests compare whole ranges of two
// programs. The row type picks the group: 0, 1 and 15 are used for A, 6, 8, 22 and 25 for B, 10
// and 11 for C, and 2 for D.
Inputs196 Chip8(uint32_t version, void (*change)(Inputs196&) = nullptr) {
  Inputs196 in;
  in.chip = 8;
  in.version = version;
  // The change is applied last, so it can override anything set before it, chip and version
  // included.
  if (change != nullptr) change(in);
  return in;
}

// ---- Version 10

class ScanProg9935v10Test : public ::testing::TestWithParam<Case196> {};

// A case lists just the words it is about. With 40 segments, words 1 to 4 carry 25 + 25 + 6 + 0 =
// 56 = 40 + 16, and words 13 and 14 carry 31 + 4 = 35 = 40 - 5. Word 180 holds the line count N as
// (N - 1) x 8 + 5: N = 17 gives 0x0085 and N = 34 gives 0x010D. Words 171 and 174 split the
// stream: 21 transfers of 15 and 5 more make 320, while scanNum 30 gives 20 x 15 = 300 and a
// remainder of 0.
TEST_P(ScanProg9935v10Test, WritesTheWordsOfTheWorkedExample) {
  test::ExpectWords196(Run196(GetParam().in, BuildScanProg9935_v10), GetParam().words);
}

// clang-format off
const Case196 kCasesV10[] = {
    {"FirstExample", Chip8(10),
     Join(test::FirstHead196(),
          Join({{13, T(8, 480)}, {14, T(0, 511)}, {19, 0xD37C}, {109, 0x0346}, {110, 0x3B7C},
                {122, 0x2111}, {123, 0x4AE9}, {124, 0x0115}, {127, 0x0395}, {153, 0x0175},
                {171, 0x029D}, {174, 0x29F2}, {180, 0x0085}},
               SameWords(181, 195, 0x007A)))},
    // g = 17 and N = max(18, 34) with the fast shift clock.
    {"FastShiftClock", Chip8(10, [](Inputs196& in) { in.sclk = 1; }),
     {{124, 0x0215}, {127, 0x0815}, {153, 0x0395}, {180, 0x010D}}},
    {"GroupBFastShiftClock", Chip8(10, [](Inputs196& in) { in.rowType = 8, in.sclk = 1; }),
     {{115, 0x0215}, {132, 0x5099}, {133, 0x0015}, {136, 0x01F5}, {144, 0x8033},
      {145, 0x0B13}, {180, 0x0085}}},
    {"GroupCType10", Chip8(10, [](Inputs196& in) { in.rowType = 10; }),
     {{10, T(9, 419)}, {18, 0x4B58}, {57, 0x2BB6}, {132, C(12, 596 + 12)},
      {137, T(1, 264 + 116)}, {141, 0x0AE7}, {171, 0x07FD}}},
    {"FortySegments", Chip8(10, [](Inputs196& in) { in.segmentsPlus2 = 40; }),
     {{1, T(25, 446)}, {2, T(25, 446)}, {3, T(6, 446)}, {4, T(0, 446)}, {13, 0xFBC0},
      {14, 0x23FE}}},
    {"StreamWordsAMultipleOf15", Chip8(10, [](Inputs196& in) { in.scanNum = 30; }),
     {{171, 0x027D}, {174, 0x01F2}}},
    {"GroupAType1", Chip8(10, [](Inputs196& in) { in.rowType = 1; }),
     {{109, 0x3346}, {110, 0x0B7C}}},
    {"GroupBKeepsSixAndOne", Chip8(10, [](Inputs196& in) { in.rowType = 22; }),
     {{109, 0x3346}, {110, 0x0B7C}}},
    // Group D takes the group-A line count.
    {"GroupD", Chip8(10, [](Inputs196& in) { in.rowType = 2; }),
     {{18, T(9, 428)}, {60, 0x2BB6}, {123, C(4, 597)}, {128, T(1, 400)}, {180, 0x0085}}},
    {"GroupDFastShiftClock", Chip8(10, [](Inputs196& in) { in.rowType = 2, in.sclk = 1; }),
     {{180, 0x010D}}},
    {"Type15", Chip8(10, [](Inputs196& in) { in.rowType = 15, in.totalLine = 512; }),
     {{180, 0x00CD}}},
    {"RepeatReachesWord7", Chip8(10, [](Inputs196& in) { in.subFrames = 32, in.repeatNum = 3; }),
     {{7, C(0, 2)}, {8, C(2, 62)}}},
    {"PadBitGroupA", Chip8(10, [](Inputs196& in) { in.padBit = 1; }), {{19, 0x43A0}}},
    {"PadBitGroupC", Chip8(10, [](Inputs196& in) { in.padBit = 1, in.rowType = 11; }),
     {{17, 0x43A0}, {19, T(8, 480)}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Examples, ScanProg9935v10Test, ::testing::ValuesIn(kCasesV10),
                         test::CaseName196);

// ---- The Bipcam program of version 10

TEST(ScanProg9935v10BipcamTest, GroupAHeadTakesTheCount) {
  struct CountCase {
    uint32_t p7;
    uint16_t w11, w14, w77;
  };
  // Word 11 is C(0, p7 - 1), word 14 is C(6, 446 - p7) and word 77 is C(6, 445 - p7). A count of 4
  // gives the arguments 3, 442 and 441, so 0x0061, 0x374D and 0x372D.
  const CountCase cases[] = {{1, 0x0001, 0x37AD, 0x378D}, {4, 0x0061, 0x374D, 0x372D}};
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.p7);
    Inputs196 in = Chip8(10);
    in.p7 = c.p7;
    const std::vector<uint16_t> bipcam = Run196(in, BuildScanProg9935_v10Bipcam);
    test::ExpectWords196(bipcam,
                         Join({{0, T(10, 408)},
                               {5, 0xCB7C},
                               {11, c.w11},
                               {14, c.w14},
                               {31, 0x43A0},
                               {77, c.w77},
                               {112, 0x03CF},
                               {120, 0x07CF}},
                              Join(SameWords(85, 111, 0xFFFF), SameWords(113, 119, 0xFFFF))));
    // The last filler. From the next word on, the Bipcam program has to match the plain one at the
    // same positions.
    EXPECT_EQ(bipcam[121], 0xFFFF);
    const std::vector<uint16_t> plain = Run196(in, BuildScanProg9935_v10);
    for (uint32_t k = 122; k < test::kProgramWords; ++k) {
      EXPECT_EQ(bipcam[k], plain[k]) << "word " << k;
    }
  }
}

// Word 31 ignores the pad bit and words 109 and 110 stay fillers for type 1 too.
TEST(ScanProg9935v10BipcamTest, GroupAHeadIgnoresThePadBitAndType1) {
  // Both inputs do matter to the plain program: there 0x43A0 appears when the pad bit is 1, and
  // type 1 puts 0x3346 and 0x0B7C into words 109 and 110.
  Inputs196 in = Chip8(10, [](Inputs196& i) { i.rowType = 1, i.padBit = 0; });
  test::ExpectWords196(Run196(in, BuildScanProg9935_v10Bipcam),
                       {{31, 0x43A0}, {109, 0xFFFF}, {110, 0xFFFF}});
}

TEST(ScanProg9935v10BipcamTest, GroupsBToDAreThePlainProgram) {
  // Two types of group B, two of group C and the one of group D. The count is 3, so a count that
  // leaked into these groups would show as a difference.
  for (uint32_t type : {6u, 25u, 10u, 11u, 2u}) {
    SCOPED_TRACE(type);
    Inputs196 in = Chip8(10);
    in.rowType = type;
    in.p7 = 3;
    EXPECT_EQ(Run196(in, BuildScanProg9935_v10Bipcam), Run196(in, BuildScanProg9935_v10));
  }
}

// ---- Version 9

class ScanProg9935v9Test : public ::testing::TestWithParam<Case196> {};

// Works like the version 10 test, with the version 9 builder. The group D case shows the different
// line count: N = 17 + 1 = 18 gives word 180 = 17 x 8 + 5 = 0x008D, where version 10 has 0x010D
// for the same inputs.
TEST_P(ScanProg9935v9Test, WritesTheWordsOfTheWorkedExample) {
  test::ExpectWords196(Run196(GetParam().in, BuildScanProg9935_v9), GetParam().words);
}

// clang-format off
const Case196 kCasesV9[] = {
    {"FirstExample", Chip8(9),
     Join(test::FirstHead196(),
          Join({{19, T(26, 446)}, {122, 0x1099}, {124, 0x0115}, {171, 0x029D}, {174, 0x29F2},
                {180, 0x0085}},
               SameWords(181, 195, 0x007A)))},
    {"GroupBFastShiftClock", Chip8(9, [](Inputs196& in) { in.rowType = 8, in.sclk = 1; }),
     {{115, 0x0215}, {123, 0x0FE9}, {124, 0x0015}, {127, 0x01F5}, {134, T(3, 392)},
      {135, C(3, 75)}, {140, C(9, 33)}, {142, C(5, 93)}, {155, C(3, 211)}, {157, C(3, 74)},
      {166, C(9, 265)}}},
    {"GroupBSlowShiftClock", Chip8(9, [](Inputs196& in) { in.rowType = 8; }),
     {{123, C(4, 31)}, {134, T(0, 392)}, {135, 0x0167}, {140, 0x0033}, {142, C(5, 61)},
      {155, 0x0267}, {157, 0x0147}, {166, C(9, 137)}}},
    {"GroupCFastShiftClock", Chip8(9, [](Inputs196& in) { in.rowType = 11, in.sclk = 1; }),
     {{128, T(1, 392)}, {134, T(0, 392)}, {135, 0x0167}, {149, 0x0B47}, {150, C(8, 265)},
      {155, C(3, 218)}, {156, C(8, 269)}}},
    // N = max(sd, g) + 1.
    {"GroupDFastShiftClock", Chip8(9, [](Inputs196& in) { in.rowType = 2, in.sclk = 1; }),
     {{124, C(10, 0)}, {129, C(4, 597)}, {147, C(10, 12)}, {180, 0x008D}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Examples, ScanProg9935v9Test, ::testing::ValuesIn(kCasesV9),
                         test::CaseName196);

// In version 10 the fast shift clock changes this word from 0x0395, which is C(10, 28), to 0x0815,
// which is C(10, 64). Version 9 must keep the first value for both clock settings.
TEST(ScanProg9935v9Test, Word127OfGroupsAAndDIgnoresTheShiftClock) {
  for (uint32_t type : {0u, 2u}) {
    for (uint32_t sclk : {0u, 1u}) {
      Inputs196 in = Chip8(9);
      in.rowType = type;
      in.sclk = sclk;
      EXPECT_EQ(Run196(in, BuildScanProg9935_v9)[127], 0x0395) << type << " " << sclk;
    }
  }
}

// ---- Both versions

TEST(ScanProg9935VersionsTest, AgreeOutsideWords113To169ButGroupDsLineCount) {
  for (uint32_t type : {0u, 1u, 15u, 6u, 22u, 10u, 11u, 2u}) {
    for (uint32_t sclk : {0u, 1u}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " s " << sclk);
      Inputs196 in = Chip8(9);
      in.rowType = type;
      in.sclk = sclk;
      // With 512 lines type 15 gets a line count of 26, so word 180 (25 x 8 + 5 = 0x00CD) is also
      // compared at a raised count.
      in.totalLine = 512;
      const std::vector<uint16_t> v9 = Run196(in, BuildScanProg9935_v9);
      const std::vector<uint16_t> v10 = Run196(in, BuildScanProg9935_v10);
      for (uint32_t k = 0; k < test::kProgramWords; ++k) {
        // The versions may differ in this range, for example in word 122 of the first example:
        // 0x1099 in version 9 and 0x2111 in version 10.
        if (k >= 113 && k <= 169) continue;
        if (type == 2 && sclk == 1 && k == 180) {
          // Requires a difference instead of skipping the word, so the test also fails if the two
          // line counts for group D with the fast clock become equal.
          EXPECT_NE(v9[k], v10[k]);
          continue;
        }
        EXPECT_EQ(v9[k], v10[k]) << "word " << k;
      }
    }
  }
}

}  // namespace
}  // namespace lp
