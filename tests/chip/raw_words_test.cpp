// ReadLine and WriteLine: index ranges per chip, the two images, and the re-decode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Checks ReadLine and WriteLine, which access one word of the loaded image by index. The
// parameterized test selects a chip and then sets bLoad directly, so its range checks need no real
// image. The two later tests follow a written value: word chips keep it whole in ulMainWords,
// while register chips cut it to 16 bits in usMain and derive m_nVersionID from it again.
struct RangeCase {
  uint32_t chip;
  int32_t last;
};

class RawWordRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RawWordRangeTest, IndicesOutsideTheChipsRangeGive7) {
  test::Sandbox sandbox;
  const RangeCase& c = GetParam();
  iniDLL6619(c.chip);
  uint32_t v = 0;
  EXPECT_EQ(ReadLine(0, &v), LP_NOT_LOADED);
  EXPECT_EQ(WriteLine(0, 1), LP_NOT_LOADED);
  // Setting the flag alone gets the calls past the load test; before this line even the valid
  // index 0 gives LP_NOT_LOADED.
  bLoad = 1;
  EXPECT_EQ(ReadLine(c.last, &v), LP_OK);
  EXPECT_EQ(ReadLine(c.last + 1, &v), LP_CANNOT_COMPUTE);
  EXPECT_EQ(ReadLine(-1, &v), LP_CANNOT_COMPUTE);
  EXPECT_EQ(WriteLine(c.last + 1, 1), LP_CANNOT_COMPUTE);
  EXPECT_EQ(WriteLine(INT32_MIN, 1), LP_CANNOT_COMPUTE);
  // Index 0 is valid here, so the null output is the only reason left for a refusal.
  EXPECT_EQ(ReadLine(0, nullptr), LP_OUT_OF_RANGE);
}

const RangeCase kRangeCases[] = {
    {4, 1023}, {5, 1023}, {6, 1023},  {7, 1023}, {9, 1023},  {10, 1023}, {11, 1023}, {0, 511},
    {1, 511},  {3, 511},  {20, 2047}, {8, 2047}, {24, 2047}, {33, 2047}, {2, 2047},
};

INSTANTIATE_TEST_SUITE_P(Chips, RawWordRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return "Chip" + std::to_string(info.param.chip); });

TEST(RawWords, WordChipsUseAll32BitsOfTheLongImage) {
  test::Sandbox sandbox;
  iniDLL6619(1);
  bLoad = 1;
  EXPECT_EQ(WriteLine(100, 0x12345678u), LP_OK);
  EXPECT_EQ(ulMainWords[100], 0x12345678u);
  uint32_t v = 0;
  EXPECT_EQ(ReadLine(100, &v), LP_OK);
  EXPECT_EQ(v, 0x12345678u);
}

TEST(RawWords, RegisterChipsStoreTheLow16BitsAndDecodeAgain) {
  test::Sandbox sandbox;
  iniDLL6619(33);
  const std::vector<uint8_t> image = test::ImageBuilder(2048).Bytes();
  // The decoder may find no candidate in an all-zero image; the image stays loaded.
  loadConfigBuffer6619(image.data(), 4096);
  ASSERT_EQ(bLoad, 1);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(WriteLine(1020, 0xFFFF0F00u), LP_OK);
  // 0xFFFF0F00 loses its upper half, and 0x0F00 >> 8 is the 15 expected as version below.
  EXPECT_EQ(usMain[1020], 0x0F00);
  EXPECT_EQ(m_nVersionID, 15u);  // decoded again from the written word
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t v = 0;
  EXPECT_EQ(ReadLine(1020, &v), LP_OK);
  EXPECT_EQ(v, 0x0F00u);
}

}  // namespace
}  // namespace lp
