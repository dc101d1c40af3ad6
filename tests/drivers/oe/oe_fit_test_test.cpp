// The fit tests of the OE mode rows: the width, clock-per-slot and scan bounds at their edges,
// and the inputs that must not fit (null row, zero divisors) or must not trap.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "core/oe_mode_desc.h"

namespace lp {
namespace {

template <typename Table>
const auto& RowWithMode(const Table& table, int32_t mode) {
  for (const auto& row : table) {
    if (row.mode == mode) return row;
  }
  ADD_FAILURE() << "no row with mode " << mode;
  return table.back();
}

// Clock that gives q system clocks per slot: q x framerate x scan x sub-frames x shift bits.
template <typename Desc>
int32_t ClockFor(const Desc& d, int32_t q, int32_t framerate, int32_t scan) {
  return q * framerate * scan * d.subfrgs * d.shiftbits;
}

struct FitCase {
  const char* name;
  char chip;  // '3' the 9953 table, '8' the 9958 table, '6' the 6853 table
  int32_t mode;
  int32_t q;         // clocks per slot the clock is chosen for
  int32_t clockAdd;  // added to that clock
  int32_t scan;
  int32_t shiftlen;
  int32_t minclocks;
  int32_t alt;
  uint32_t fits;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

uint32_t RunFit(const FitCase& c) {
  constexpr int32_t kFrameRate = 60;
  auto run = [&](const auto& d) {
    const int32_t clock = ClockFor(d, c.q, kFrameRate, c.scan) + c.clockAdd;
    // Through the row's own pointer, as the planner calls it.
    return d.fittest(&d, clock, kFrameRate, c.scan, c.shiftlen, c.minclocks, c.alt);
  };
  switch (c.chip) {
    case '3': return run(RowWithMode(OeModeTable9953, c.mode));
    case '8': return run(RowWithMode(OeModeTable9958, c.mode));
    default: return run(RowWithMode(OeModeTable6853, c.mode));
  }
}

class FitBounds : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitBounds, GivesTheExpectedAnswer) { EXPECT_EQ(RunFit(GetParam()), GetParam().fits); }

// 9953 mode 0 (shift bits 23, multiple 4) at scan 32: w = 184 x 31 / 32 = 178.25.
// 6853 mode 10 (shift bits 37, multiple 4) at scan 33: w = 296 x 32 / 33 = 287.03, where the
// 6853 bound (shiftlen x 32) / 31 rejects 279 (288) although (279 x 33) / 32 = 287 would pass.
const FitCase kFitCases[] = {
    {"Width9953Shift172Fits", '3', 0, 10, 0, 32, 172, 1, 0, 1},
    {"Width9953Shift176DoesNot", '3', 0, 10, 0, 32, 176, 1, 0, 0},
    {"Width6853Shift278Fits", '6', 10, 10, 0, 33, 278, 1, 0, 1},
    {"Width6853Shift279DoesNot", '6', 10, 10, 0, 33, 279, 1, 0, 0},
    {"ScanAtMaximumFits", '3', 0, 10, 0, 64, 0, 1, 0, 1},
    {"ScanAboveMaximumDoesNot", '3', 0, 10, 0, 65, 0, 1, 0, 0},
    {"ScanAbove6853MaximumDoesNot", '6', 10, 10, 0, 65, 0, 1, 0, 0},
    {"AltOffUsesMaxscan86", '8', 0, 10, 0, 70, 0, 1, 0, 1},
    {"AltOnUsesMaxscanalt64", '8', 0, 10, 0, 70, 0, 1, 1, 0},
    {"ClocksPerSlot61Fits", '3', 0, 61, 0, 32, 0, 1, 0, 1},
    {"ClocksPerSlot62DoesNot", '3', 0, 62, 0, 32, 0, 1, 0, 0},
    {"ClocksPerSlotJustBelow62TruncatesTo61", '3', 0, 62, -1, 32, 0, 1, 0, 1},
    {"ClocksPerSlotAtMinimumFits", '3', 0, 10, 0, 32, 0, 10, 0, 1},
    {"ClocksPerSlotBelowMinimumDoesNot", '3', 0, 10, 0, 32, 0, 11, 0, 0},
    {"ScanOneFitsOnlyAZeroBound", '3', 0, 10, 0, 1, 0, 1, 0, 1},
    {"ScanOneRejectsShift1", '3', 0, 10, 0, 1, 1, 1, 0, 0},
    {"ScanOne6853RejectsShift1", '6', 10, 10, 0, 1, 1, 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(OeFitTest, FitBounds, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(OeFitTest, NullRowDoesNotFit) {
  EXPECT_EQ(IsModeValid9953(static_cast<const OeModeDesc9953*>(nullptr), 56524800, 60, 32, 0, 1, 0),
            0u);
  EXPECT_EQ(IsModeValid9953(static_cast<const OeModeDesc9950*>(nullptr), 56524800, 60, 32, 0, 1, 0),
            0u);
  EXPECT_EQ(IsModeValid9953(static_cast<const OeModeDesc9958*>(nullptr), 56524800, 60, 32, 0, 1, 0),
            0u);
  EXPECT_EQ(IsModeValid6853(nullptr, 56524800, 60, 32, 0, 1, 0), 0u);
}

TEST(OeFitTest, ZeroDivisorsDoNotFit) {
  const OeModeDesc9953& row = RowWithMode(OeModeTable9953, 0);
  const int32_t clock = ClockFor(row, 10, 60, 32);
  ASSERT_EQ(IsModeValid9953(&row, clock, 60, 32, 0, 1, 0), 1u);
  EXPECT_EQ(IsModeValid9953(&row, clock, 0, 32, 0, 1, 0), 0u);
  EXPECT_EQ(IsModeValid9953(&row, clock, 60, 0, 0, 1, 0), 0u);

  OeModeDesc9953 noSubFrames = row;
  noSubFrames.subfrgs = 0;
  EXPECT_EQ(IsModeValid9953(&noSubFrames, clock, 60, 32, 0, 1, 0), 0u);
  OeModeDesc6853 noShiftBits = RowWithMode(OeModeTable6853, 10);
  noShiftBits.shiftbits = 0;
  EXPECT_EQ(IsModeValid6853(&noShiftBits, clock, 60, 32, 0, 1, 0), 0u);
}

TEST(OeFitTest, ExtremeArgumentsNeitherTrapNorFit) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const OeModeDesc9958& row = RowWithMode(OeModeTable9958, 0);
  // INT32_MIN / -1 would trap as a 32-bit division; here it is a huge q that does not fit.
  EXPECT_EQ(IsModeValid9953(&row, kMin, -1, 32, 0, 1, 0), 0u);
  EXPECT_EQ(IsModeValid9953(&row, kMax, 60, kMin, kMax, kMin, 0), 0u);
  EXPECT_EQ(IsModeValid6853(&RowWithMode(OeModeTable6853, 10), kMin, -1, -1, kMin, kMax, 1), 0u);
}

}  // namespace
}  // namespace lp
