// Hub positions and hub switches of the field-map chips: the words they live in, the
// refusals of other chips and of values past their fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "api/column/column_setting_support.h"
#include "ledparam.h"

namespace lp {
namespace {

using test::RawBits;
using test::SelectChip;

TEST(HubSeqTest, RedPositionAndTheStoredOrder) {
  for (const uint32_t chip : {24u, 28u, 33u, 36u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip);
    bLoad = 0;  // no image needed
    SetMainWord(936, static_cast<uint16_t>(1u | 4u << 3 | 2u << 6 | 1u << 9));
    EXPECT_EQ(SetHubSeqR(5), LP_OK);
    EXPECT_EQ(RawBits(936, 0, 2), 5u);
    EXPECT_EQ(RawBits(936, 3, 9), 4u | 2u << 3 | 1u << 6);  // green, blue, hub board flag kept
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
    uint32_t r = 9, g = 9, b = 9;
    rgbHubRGBSeq[1] = 0;
    EXPECT_EQ(GetHubSeq(&r, &g, &b), LP_OK);
    EXPECT_EQ(r, 5u);
    EXPECT_EQ(g, 4u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(rgbHubRGBSeq[1], 4u);
    bUnchangedSinceLoad = 1;
    EXPECT_EQ(SetHubSeqR(5), LP_OK);  // unchanged
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
}

TEST(HubOpenTest, TwoSwitchesInWord34) {
  SelectChip(30);
  SetMainWord(34, 0x3FFF);
  EXPECT_EQ(SetHubOpen(1, 0), LP_OK);
  EXPECT_EQ(MainWord(34), 0x7FFFu);
  uint32_t a = 9, b = 9;
  EXPECT_EQ(GetHubOpen(&a, &b), LP_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 0u);
  EXPECT_EQ(SetHubOpen(0, 1), LP_OK);
  EXPECT_EQ(GetHubOpen(&a, &b), LP_OK);
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 1u);
}

TEST(HubSeqTest, RefusesOtherChipsWideValuesAndNulls) {
  uint32_t r = 0, g = 0, b = 0;
  for (const uint32_t chip : {7u, 20u, 22u, 14u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip);
    const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
    EXPECT_EQ(SetHubSeqR(1), LP_NOT_FOR_CHIP);
    EXPECT_EQ(SetHubOpen(1, 1), LP_NOT_FOR_CHIP);
    EXPECT_EQ(GetHubSeq(&r, &g, &b), LP_NOT_FOR_CHIP);
    EXPECT_EQ(GetHubOpen(&r, &g), LP_NOT_FOR_CHIP);
    EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  }
  SelectChip(31);
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  EXPECT_EQ(SetHubSeqR(8), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetHubOpen(2, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetHubOpen(0, 2), LP_OUT_OF_RANGE);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(GetHubSeq(&r, nullptr, &b), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetHubOpen(&r, nullptr), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
