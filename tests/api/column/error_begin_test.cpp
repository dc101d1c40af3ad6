// The error begin: its black-time block words by chip, version and row-decoder type, the floor
// of the OE levels, the chips without a field and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "ledparam.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;

// Each case selects a chip, sets the OE levels and calls SetErrorBegin9929, then checks the block
// words directly and through GetErrorBegin9929, so writer and reader are held to one value. The
// two calls share the loaded image and the OE levels, so the levels must be in place before the
// set. The bUnchangedSinceLoad flag tells a real change from a repeated or refused one.
void OeLevels(uint32_t hi, uint32_t lo) {
  m_nOEHiLevel = hi;
  m_nOELoLevel = lo;
}

// The count takes bits 3 to 15, which is 13 bits, so 8191 is the largest value that fits and 8192
// is refused.
uint32_t BlackField(int32_t offset) { return FieldOf(int64_t{BLACKADDR} + offset, 3, 15); }

struct ErrorBeginCase {
  const char* name;
  uint32_t chip, version, rowType;
  int32_t set;
  std::vector<int32_t> words;  // black-time block offsets that take the value
  uint32_t stored;
};

class SetErrorBeginTest : public ::testing::TestWithParam<ErrorBeginCase> {};

TEST_P(SetErrorBeginTest, WritesTheRaisedValue) {
  const ErrorBeginCase& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  // With levels 5 and 3 the sum is 8, so chip 5 raises -4 to 8, while chip 6 doubles the sum and
  // raises 10 to 16.
  OeLevels(5, 3);
  EXPECT_EQ(SetErrorBegin9929(c.set), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  for (int32_t w : c.words) EXPECT_EQ(BlackField(w), c.stored) << "offset " << w;
  uint32_t v = 0;
  EXPECT_EQ(GetErrorBegin9929(&v), LP_OK);
  EXPECT_EQ(v, c.stored);
}

// Where several offsets are listed, one call must fill them all. The row-type cases repeat at a
// fixed step: 28, 57, 86 are 29 apart and 20, 41, 62 are 21 apart.
const ErrorBeginCase kErrorBeginCases[] = {
    {"Chip5FloorIsTheSum", 5, 0, 0, 10, {28}, 10},
    {"Chip6FloorIsTwiceTheSum", 6, 0, 0, 10, {28}, 16},
    {"Chip5BelowTheFloor", 5, 0, 0, -4, {28}, 8},
    {"Chip6Version5", 6, 5, 0, 100, {60}, 100},
    {"Chip10Version8", 10, 8, 0, 100, {60}, 100},
    {"Chip4Version4", 4, 4, 0, 100, {28}, 100},
    {"Chip4Type10", 4, 0, 10, 100, {28, 57, 86}, 100},
    {"Chip10Type2", 10, 0, 2, 100, {20, 41, 62}, 100},
    {"Chip4Other", 4, 0, 0, 8191, {36, 41}, 8191},
};

INSTANTIATE_TEST_SUITE_P(Chips, SetErrorBeginTest, ::testing::ValuesIn(kErrorBeginCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetErrorBegin9929, ChipsWithoutAFieldReportTheOeSum) {
  SelectChip(7);
  OeLevels(5, 3);
  // The call succeeds and clears the flag, yet the reader still gives 5 + 3 = 8 and not 100.
  EXPECT_EQ(SetErrorBegin9929(100), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t v = 0;
  EXPECT_EQ(GetErrorBegin9929(&v), LP_OK);
  EXPECT_EQ(v, 8u);
  // The same value as reported is no change.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetErrorBegin9929(8), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetErrorBegin9929, RefusesWideValuesAndOtherChips) {
  SelectChip(5);
  OeLevels(5, 3);
  EXPECT_EQ(SetErrorBegin9929(8192), LP_OUT_OF_RANGE);
  // A refused value must leave both the field and the flag as they were.
  EXPECT_EQ(BlackField(28), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(GetErrorBegin9929(nullptr), LP_OUT_OF_RANGE);
  for (uint32_t chip : {8u, 12u, 17u, 20u, 22u, 24u, 28u, 30u, 31u, 33u, 36u}) {
    SelectChip(chip);
    EXPECT_EQ(SetErrorBegin9929(100), LP_NOT_FOR_CHIP) << "chip " << chip;
    // The 9 shows what the reader does to its output: a chip without support sets it to 0, while a
    // missing image leaves it alone.
    uint32_t v = 9;
    EXPECT_EQ(GetErrorBegin9929(&v), LP_NOT_FOR_CHIP);
    EXPECT_EQ(v, 0u);
  }
  // Chip 36 from the loop is still selected, so LP_NOT_LOADED here shows that the image check
  // comes before the chip check.
  bLoad = 0;
  uint32_t v = 9;
  EXPECT_EQ(SetErrorBegin9929(100), LP_NOT_LOADED);
  EXPECT_EQ(GetErrorBegin9929(&v), LP_NOT_LOADED);
  EXPECT_EQ(v, 9u);
}

}  // namespace
}  // namespace lp
