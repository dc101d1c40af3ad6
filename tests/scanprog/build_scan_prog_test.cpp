// The dispatcher: which generator and write group each chip gets, tested in table order, the
// MODE_50HZ bit written for every chip first, and the chips that get nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/image.h"
#include "scanprog/scan_dispatch.h"
#include "support/scan_state.h"

namespace lp {
namespace {

using test::ApplyScanState;
using test::RunScanProg;
using test::ScanState;

// One route to check: the inputs of SelectScanGenerator, then the fields expected in its answer.
// Each row of the table sets exactly one of fixedProgram and generator and leaves the other null.
struct RouteCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t is9950;
  // A set flag does not by itself choose a Bipcam generator: chip 12 moves from BuildScanProg9936
  // to BuildScanProgId12Bipcam, but chip 8 at version 9 and chip 5 at version 5 expect their plain
  // generators.
  uint32_t bipcam;
  void (*fixedProgram)();
  ScanGenerator generator;
  ScanWrites writes;
  QuomTest quom;
  // True only for chip 12 and for chip 8 at version 10, both with bipcam 1; the Bipcam generator
  // of chip 5 is expected without these writes.
  bool bipcamWrites;
  bool ipFlagWrite;
  bool blockLenOffset;
};

class ScanRouteTest : public ::testing::TestWithParam<RouteCase> {};

// Order decides where rows overlap: chip 6 at version 5 must reach BuildScanProgId4_v8 before the
// general chip 6 row can give it BuildScanProg9930. Chip 10 at version 15 falls through to
// BuildScanProgId4 even with both flags set. A new specific row has to stand above the general one
// for its chip.
TEST_P(ScanRouteTest, TheFirstMatchingRowChoosesGeneratorAndWrites) {
  const RouteCase& c = GetParam();
  const ScanRoute* r = SelectScanGenerator(c.chip, c.version, c.is9950, c.bipcam);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->fixedProgram, c.fixedProgram);
  EXPECT_EQ(r->generator, c.generator);
  EXPECT_EQ(r->writes, c.writes);
  EXPECT_EQ(r->quom, c.quom);
  EXPECT_EQ(r->bipcamWrites, c.bipcamWrites);
  EXPECT_EQ(r->ipFlagWrite, c.ipFlagWrite);
  EXPECT_EQ(r->blockLenOffset, c.blockLenOffset);
}

using W = ScanWrites;
using Q = QuomTest;

// clang-format off
const RouteCase kRouteCases[] = {
  {"Chip36As9950", 36, 0, 1, 0, BuildScanProg9950, nullptr, W::kNone, Q::kNone, false, false, false},
  {"Chip36As6853", 36, 0, 0, 0, BuildScanProg6853, nullptr, W::kNone, Q::kNone, false, false, false},
  {"Chip33", 33, 0, 0, 0, BuildScanProg9953, nullptr, W::kNone, Q::kNone, false, false, false},
  {"Chip28", 28, 0, 0, 0, BuildScanProg9958, nullptr, W::kWaitBit, Q::kNone, false, false, false},
  {"Chip30", 30, 0, 0, 0, BuildScanProg9958, nullptr, W::kWaitBit, Q::kNone, false, false, false},
  {"Chip31", 31, 0, 0, 0, BuildScanProg9958, nullptr, W::kWaitBit, Q::kNone, false, false, false},
  {"Chip24Version15", 24, 15, 0, 0, BuildScanProg9937_v15, nullptr, W::k9937, Q::kNone, false, false, false},
  {"Chip24Version0", 24, 0, 0, 0, BuildScanProg9937, nullptr, W::k9937, Q::kNone, false, false, false},
  {"Chip6Version5", 6, 5, 0, 0, nullptr, BuildScanProgId4_v8, W::kPwm, Q::kQ1, false, true, false},
  {"Chip4Version8", 4, 8, 0, 0, nullptr, BuildScanProgId4_v8, W::kPwm, Q::kQ1, false, true, false},
  {"Chip13", 13, 0, 0, 0, nullptr, BuildScanProgId4_v8, W::kPwm, Q::kQ1, false, true, false},
  {"Chip10Version8", 10, 8, 0, 0, nullptr, BuildScanProgId4_v8, W::kPwm, Q::kQ1, false, true, false},
  {"Chip6", 6, 0, 0, 0, nullptr, BuildScanProg9930, W::kPwm, Q::kQ1, false, true, false},
  {"Chip20", 20, 0, 0, 0, nullptr, BuildScanProg9931, W::k9931, Q::kNone, false, false, false},
  {"Chip17WithBipcam", 17, 0, 0, 1, nullptr, BuildScanProg9936, W::k9936, Q::kNone, false, false, false},
  {"Chip12Bipcam", 12, 0, 0, 1, nullptr, BuildScanProgId12Bipcam, W::k9936, Q::kNone, true, false, false},
  {"Chip12", 12, 0, 0, 0, nullptr, BuildScanProg9936, W::k9936, Q::kNone, false, false, false},
  {"Chip8Version10Bipcam", 8, 10, 0, 1, nullptr, BuildScanProg9935_v10Bipcam, W::k9935v10, Q::kNone, true, false, false},
  {"Chip8Version10", 8, 10, 0, 0, nullptr, BuildScanProg9935_v10, W::k9935v10, Q::kNone, false, false, false},
  {"Chip8Version9WithBipcam", 8, 9, 0, 1, nullptr, BuildScanProg9935_v9, W::k9935v9, Q::kNone, false, false, false},
  {"Chip8Version7", 8, 7, 0, 0, nullptr, BuildScanProg9935_v7, W::k9935v7, Q::kNone, false, false, false},
  {"Chip8Version8", 8, 8, 0, 0, nullptr, BuildScanProg9935, W::kNone, Q::kNone, false, false, false},
  {"Chip9", 9, 0, 0, 0, nullptr, BuildScanProgId9, W::kSlot, Q::kNone, false, false, false},
  {"Chip7", 7, 0, 0, 0, nullptr, BuildScanProgId7, W::kSlot, Q::kQ2, false, false, true},
  {"Chip11", 11, 0, 0, 0, nullptr, BuildScanProgId7, W::kSlot, Q::kQ2, false, false, true},
  {"Chip5Version6Bipcam", 5, 6, 0, 1, nullptr, BuildScanProg9961_v6Bipcam, W::kPwm, Q::kQ1, false, false, false},
  {"Chip5Version6", 5, 6, 0, 0, nullptr, BuildScanProg9961_v6, W::kPwm, Q::kQ1, false, false, false},
  {"Chip5Version5Bipcam", 5, 5, 0, 1, nullptr, BuildScanProg9961, W::kPwm, Q::kQ1, false, false, false},
  {"Chip4Version3", 4, 3, 0, 0, nullptr, BuildScanProgId4_v3, W::kPwm, Q::kQ3, false, false, false},
  {"Chip10Version3", 10, 3, 0, 0, nullptr, BuildScanProgId4_v3, W::kPwm, Q::kQ3, false, false, false},
  {"Chip10Version4", 10, 4, 0, 0, nullptr, BuildScanProgId4_v4, W::kPwm, Q::kQ3, false, false, false},
  {"Chip4Version0", 4, 0, 0, 0, nullptr, BuildScanProgId4, W::kPwm, Q::kQ3, false, false, false},
  {"Chip10Version15", 10, 15, 1, 1, nullptr, BuildScanProgId4, W::kPwm, Q::kQ3, false, false, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, ScanRouteTest, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A null route is the normal answer for these chips, so a caller has to test the pointer before
// using it.
TEST(ScanRoute, ChipsWithoutAProgramHaveNoRoute) {
  for (uint32_t chip : {0u, 1u, 2u, 3u, 14u, 15u, 16u, 22u, 26u, 32u, 99u}) {
    EXPECT_EQ(SelectScanGenerator(chip, 0, 0, 0), nullptr) << chip;
  }
}

// Copies the whole image, so comparing two copies catches a stray write anywhere in it and not
// just in the program area.
std::vector<uint16_t> Image() {
  return std::vector<uint16_t>(std::begin(usMain), std::end(usMain));
}

// Chip 22 has no program: only word 19 bit 8 changes.
TEST(BuildScanProg6619, Chip22WritesOnlyTheMode50HzBit) {
  ScanState s;
  s.chip = 22;
  s.fill = 0x5A5A;
  s.startColorFlag = 2;
  ApplyScanState(s);
  std::vector<uint16_t> expected = Image();
  // 0x5A5A has bit 8 clear and flag 2 has bit 1 set, so the write gives 0x5A5A | 0x0100 = 0x5B5A.
  // The copy is taken after ApplyScanState, so the setup's own writes do not count as changes.
  expected[19] = 0x5B5A;
  EXPECT_EQ(RunScanProg(), 0u);
  EXPECT_EQ(Image(), expected);
}

// Flag 2 would set bit 8 of word 19, which the fill leaves clear, so even the MODE_50HZ write that
// chip 22 gets would show up here as a difference.
TEST(BuildScanProg6619, ChipsTheFieldAccessorDoesNotServeGetNothing) {
  for (uint32_t chip : {0u, 1u, 2u, 3u, 14u, 99u}) {
    ScanState s;
    s.chip = chip;
    s.fill = 0x5A5A;
    s.startColorFlag = 2;
    ApplyScanState(s);
    const std::vector<uint16_t> before = Image();
    EXPECT_EQ(RunScanProg(), 0u);
    EXPECT_EQ(Image(), before) << chip;
  }
}

// Bit 1 of the start-colour flag, -1 included (two's complement).
TEST(BuildScanProg6619, Mode50HzIsBitOneOfTheStartColourFlag) {
  const struct {
    uint32_t flag;
    uint32_t bit;
  } cases[] = {{0xFFFFFFFFu, 1}, {0, 0}, {1, 0}, {2, 1}, {3, 1}};
  // Chip 22 has no route, 4 has a generator and 24 a fixed program, so the bit must survive
  // whatever runs after it.
  for (uint32_t chip : {22u, 4u, 24u}) {
    for (const auto& c : cases) {
      ScanState s;
      s.chip = chip;
      s.startColorFlag = c.flag;
      // The fill holds the opposite of the expected bit, so a bit that is not written fails
      // whether 0 or 1 is expected.
      s.fill = c.bit != 0 ? 0 : 0xFFFF;
      ApplyScanState(s);
      RunScanProg();
      EXPECT_EQ(test::Bits(19, 8, 8), c.bit) << "chip " << chip << " flag " << c.flag;
    }
  }
}

}  // namespace
}  // namespace lp
