// Low power: the bit-5 word groups of the register chips, chip 20's word, the field-map fields,
// the refusals and the 990X hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;

// Switches low power on for one chip after another and looks for the resulting bit in usMain, in a
// field-map triple or in a single field. A LowPowerCase names the words that must carry bit 5, and
// the parameterised test scans a whole range of offsets, so a word missing from the list must stay
// clear. The getter then reads the setting back, and bUnchangedSinceLoad tells a real change (0)
// from a repeated value (stays 1). Chip 32 depends on a load flag of its own, bLoad0x.
struct LowPowerCase {
  const char* name;
  uint32_t chip, version, rowType;
  std::vector<int32_t> written;  // driver-block offsets whose bit 5 is set
};

class SetLowPowerTest : public ::testing::TestWithParam<LowPowerCase> {};

TEST_P(SetLowPowerTest, SetsBit5OfTheRowsWords) {
  const LowPowerCase& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  EXPECT_EQ(SetLowPower(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  for (int32_t k = 0; k < 120; ++k) {
    const bool written = std::find(c.written.begin(), c.written.end(), k) != c.written.end();
    EXPECT_EQ(FieldOf(int64_t{ICREGADDR} + k, 5, 5), written ? 1u : 0u) << "offset " << k;
  }
  // The start value 9 is no legal answer, so a getter that writes nothing is noticed.
  uint32_t v = 9;
  EXPECT_EQ(GetLowPower(&v), LP_OK);
  EXPECT_EQ(v, 1u);
  // Unchanged: no write, the flag stays.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetLowPower(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// The row type picks the words: on chip 6, type 7 takes two groups of three, 32..34 and 36..38,
// type 10 just the first word of each, 32 and 36, and type 0 the group 16..18.
const LowPowerCase kLowPowerCases[] = {
    {"Chip6Type10", 6, 0, 10, {32, 36}},    {"Chip6Grouped", 6, 0, 7, {32, 33, 34, 36, 37, 38}},
    {"Chip6Other", 6, 0, 0, {16, 17, 18}},  {"Chip12Type2", 12, 0, 2, {100}},
    {"Chip17", 17, 0, 0, {100, 101, 102}},  {"Chip8Version9Type11", 8, 9, 11, {108}},
    {"Chip8Version7Type2", 8, 7, 2, {104}}, {"Chip8Version7Type10", 8, 7, 10, {104, 105, 106}},
};

INSTANTIATE_TEST_SUITE_P(Chips, SetLowPowerTest, ::testing::ValuesIn(kLowPowerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetLowPower, Chip5AndChip20) {
  SelectChip(5);
  EXPECT_EQ(SetLowPower(1), LP_OK);
  for (int32_t k = 76; k <= 78; ++k) EXPECT_EQ(test::DriverBits(k, 9, 9), 1u);  // four bits up
  uint32_t v = 9;
  EXPECT_EQ(GetLowPower(&v), LP_OK);
  EXPECT_EQ(v, 1u);

  SelectChip(20);
  EXPECT_EQ(SetLowPower(1), LP_OK);
  EXPECT_EQ(FieldOf(961, 15, 15), 1u);
  // Cleared so that the getter has to restore the copy from word 961.
  m_nLowPower9931 = 0;
  EXPECT_EQ(GetLowPower(&v), LP_OK);
  EXPECT_EQ(m_nLowPower9931, 1u);
}

TEST(SetLowPower, RefusesOtherChipsVersion8AndWideValues) {
  // One copy taken before the first refusal and compared after the last covers the refused calls
  // in between.
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  SelectChip(8, 8);
  EXPECT_EQ(SetLowPower(1), LP_NOT_FOR_CHIP);
  uint32_t v = 9;
  EXPECT_EQ(GetLowPower(&v), LP_OK);  // read although the setter refuses
  for (uint32_t chip : {13u, 4u, 7u, 9u, 10u, 11u, 2u}) {
    SelectChip(chip);
    EXPECT_EQ(SetLowPower(1), LP_NOT_FOR_CHIP) << "chip " << chip;
  }
  SelectChip(4);
  EXPECT_EQ(GetLowPower(&v), LP_NOT_FOR_CHIP);
  SelectChip(6);
  EXPECT_EQ(SetLowPower(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ(GetLowPower(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetLowPower(1), LP_NOT_LOADED);
  EXPECT_EQ(GetLowPower(&v), LP_NOT_LOADED);
}

TEST(SetLowPower, FieldMapChipsStoreTheValueInTheirFields) {
  struct Case {
    uint32_t chip, is9950;
    RegFieldTriple* field;
  };
  const Case cases[] = {{24, 0, &EN_PWOFF},       {28, 0, &PDN_A2_EN},
                        {30, 0, &PDN_A2_EN},      {33, 0, &PDN_A1_EN_9953},
                        {36, 0, &PDN_A1_EN_9953}, {36, 1, &ZQ9950_PDN_A0_EN}};
  for (const Case& c : cases) {
    // The trace number joins chip and flag, so 361 is chip 36 with m_n9950 at 1.
    SCOPED_TRACE(c.chip * 10 + c.is9950);
    SelectChip(c.chip);
    m_n9950 = c.is9950;
    *c.field = {};
    EXPECT_EQ(SetLowPower(1), LP_OK);
    // A 1 in each of the three entries adds up to 3.
    EXPECT_EQ(c.field->v[0] + c.field->v[1] + c.field->v[2], 3u);
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
    bUnchangedSinceLoad = 1;
    EXPECT_EQ(SetLowPower(1), LP_OK);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
    uint32_t v = 9;
    EXPECT_EQ(GetLowPower(&v), LP_OK);
    EXPECT_EQ(v, 1u);
  }
  // The last table row leaves this flag at 1.
  m_n9950 = 0;
  SelectChip(22);
  EXPECT_EQ(SetLowPower(1), LP_OK);
  EXPECT_EQ(reg9832::EN_PWOFF, 1u);
  uint32_t v = 9;
  EXPECT_EQ(GetLowPower(&v), LP_OK);
  EXPECT_EQ(v, 1u);
}

TEST(SetLowPower, HandsA990XChipToItsTwin) {
  SelectChip(32);
  // The refusal follows the 990X load flag; with it at 1, the value 2 gets as far as the range
  // check.
  bLoad0x = 0;
  uint32_t v = 9;
  EXPECT_EQ(SetLowPower(1), LP_NOT_LOADED);
  EXPECT_EQ(GetLowPower(&v), LP_NOT_LOADED);
  bLoad0x = 1;
  EXPECT_EQ(SetLowPower(2), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
