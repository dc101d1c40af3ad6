// Every per-colour driver-block setting reads back what was set, for each chip group and
// row-decoder type group that keeps three values, in all six colour orders.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "api/column/column_setting_support.h"
#include "ledparam.h"

namespace lp {
namespace {

using test::SelectChip;
using test::Triple;

struct Group {
  const char* name;
  uint32_t chip, version, rowType;
};

// Version and row-decoder type belong to the case as much as the chip number: chip 8 stands here
// four times, told apart only by those two.
const Group kGroups[] = {
    {"Chip5", 5, 0, 0},
    {"Chip8Version9", 8, 9, 0},
    {"Chip8Version10", 8, 10, 0},
    {"Chip12", 12, 0, 0},
    {"Chip17Grouped", 17, 0, 21},
    {"Plain8Version7", 8, 7, 0},
    {"Plain8Grouped", 8, 0, 22},
    {"WideChip6", 6, 0, 0},
    {"WideChip6Grouped", 6, 0, 24},
    {"WideChip4Version8", 4, 8, 0},
    {"WideChip10Version8Grouped", 10, 8, 25},
    {"Generic4", 4, 0, 0},
    {"Generic10Grouped", 10, 0, 7},
    {"Generic9958", 28, 0, 0},
    {"Generic9937Grouped", 24, 0, 8},
};

struct Setting {
  const char* name;
  uint32_t (*set)(uint32_t, uint32_t, uint32_t);
  uint32_t (*get)(uint32_t*, uint32_t*, uint32_t*);
  Triple value;
  bool oneValueOnChip5;  // chip 5 keeps red for all colours
};

// The three values of each triple differ from one another, so a swapped or repeated colour shows.
const Setting kSettings[] = {
    {"MCup", SetMCup, GetMCup, {5, 2, 7}, false},
    {"SelVds", SetSelVds, GetSelVds, {1, 2, 3}, true},
    {"BlSel", SetBlSel, GetBlSel, {13, 6, 9}, false},
    {"Iges", SetIges, GetIges, {3, 1, 2}, true},
    {"Shut", SetShut, GetShut, {1, 2, 31}, false},
};

class ColumnRoundTrip : public ::testing::TestWithParam<std::tuple<Group, uint32_t>> {};

TEST_P(ColumnRoundTrip, EverySettingReadsBack) {
  const auto& [group, order] = GetParam();
  for (const Setting& s : kSettings) {
    // With one kept value, SelVds {1, 2, 3} could not come back as three different colours.
    if (group.chip == 5 && s.oneValueOnChip5) continue;
    SCOPED_TRACE(s.name);
    // Selecting again for each setting puts bUnchangedSinceLoad back to 1. Otherwise the mark
    // cleared by the first setter would satisfy the last check for the later ones too.
    SelectChip(group.chip, group.version, group.rowType);
    m_nRGBSeq = order;
    ASSERT_EQ(s.set(s.value.r, s.value.g, s.value.b), LP_OK);
    // Starts at 99 per colour, which no setting uses, so an output the getter leaves alone fails
    // the comparison.
    Triple t;
    EXPECT_EQ(s.get(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, s.value);
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
  }
}

// Range excludes its end: orders 0 to 5 with 15 groups give 90 tests.
INSTANTIATE_TEST_SUITE_P(Groups, ColumnRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kGroups), ::testing::Range(0u, 6u)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "Order" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace lp
