// Register fields of chips 15 and 16 by name.
#include "family990x/fields_by_name.h"

#include <gtest/gtest.h>

#include "family990x/state.h"

namespace lp {
namespace {

// A base other than 0, so that a field written without adding the base would land in the wrong
// word and be noticed.
constexpr int32_t kBase = 100;

class FieldsByName : public ::testing::Test {
 protected:
  void SetUp() override { SetRegFieldTarget(usMain0x, kBase); }
  // Reads bits lo to hi, both included, straight from the image, so the setters can be checked
  // without relying on the getters.
  static uint32_t Bits(int32_t n, int lo, int hi) {
    return (usMain0x[kBase + n] >> lo) & ((1u << (hi - lo + 1)) - 1u);
  }
};

// 7 is the answer for an unknown or null name, 0 for an accepted one. A getter has no such code
// and returns 0, so the first word is filled with ones to show that the 0 is not just read from an
// empty image.
TEST_F(FieldsByName, NamesAreExactAndCaseSensitive) {
  EXPECT_EQ(SetRegField15("ep_oe", 3), 7u);
  EXPECT_EQ(SetRegField16("ep_oe", 3), 7u);
  EXPECT_EQ(SetRegField16New("EP_OE ", 3), 7u);
  EXPECT_EQ(SetRegField15(nullptr, 3), 7u);
  for (uint16_t w : usMain0x) ASSERT_EQ(w, 0);
  usMain0x[kBase] = 0xFFFF;
  EXPECT_EQ(GetRegField15("ep_oe"), 0u);
  EXPECT_EQ(GetRegField16("NO_SUCH"), 0u);
  EXPECT_EQ(GetRegField15(nullptr), 0u);
}

struct RoundTrip {
  const char* name;
  uint32_t value;
  uint32_t readBack;
};

class Chip15Fields : public FieldsByName, public ::testing::WithParamInterface<RoundTrip> {};

// Excess high bits are dropped without an error: 0x1F in N3_INI reads back as 15, and 0x1AB in
// CLK_PH as 0xAB.
TEST_P(Chip15Fields, ReadsBackTheValueCutToTheField) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(SetRegField15(c.name, c.value), 0u);
  EXPECT_EQ(GetRegField15(c.name), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Chip15Fields,
    ::testing::Values(RoundTrip{"N2_INI", 70, 6}, RoundTrip{"EP_OE", 0xFFFF, 0xFFFF},
                      RoundTrip{"SERIES_MAX", 2047, 2047}, RoundTrip{"N3_INI", 0x1F, 15},
                      RoundTrip{"CLK_PH", 0x1AB, 0xAB}, RoundTrip{"IC_NUM", 0x12345, 0x2345},
                      RoundTrip{"PS8", 0xBEEF, 0xBEEF}),
    [](const auto& info) { return std::string(info.param.name); });

// EP_OE puts two bits into each of R+0 to R+4 and the other six into R+5. SERIES_MAX has its low
// ten bits in R+4 and the eleventh in R+3, next to the EP_OE bits, which must survive the write.
TEST_F(FieldsByName, Chip15SpreadFieldsLandInTheirWords) {
  SetRegField15("EP_OE", 0xFFFF);
  for (int n = 0; n <= 4; ++n) EXPECT_EQ(usMain0x[kBase + n], 0x0003) << "R+" << n;
  EXPECT_EQ(usMain0x[kBase + 5], 0x003F);
  SetRegField15("SERIES_MAX", 2047);
  EXPECT_EQ(Bits(4, 2, 11), 1023u);
  EXPECT_EQ(Bits(3, 2, 4), 1u);
  EXPECT_EQ(usMain0x[kBase + 4] & 3u, 3u) << "EP_OE bits of R+4 stay";
}

// One value is repeated over a group of words. EP_OE is cut into four nibbles, each written to
// three neighbouring words, and the fourth word of each group is left out. N2_MAX goes to all four
// words of its group.
TEST_F(FieldsByName, Chip16GroupsAreWrittenWholeAndReadFromTheirFirstWord) {
  EXPECT_EQ(SetRegField16("N2_MAX", 5), 0u);
  for (int n = 40; n <= 43; ++n) EXPECT_EQ(Bits(n, 4, 9), 5u) << "R+" << n;
  EXPECT_EQ(SetRegField16("EP_OE", 0xFFFF), 0u);
  for (int n : {40, 41, 42, 44, 45, 46, 48, 49, 50, 52, 53, 54})
    EXPECT_EQ(Bits(n, 0, 3), 15u) << "R+" << n;
  for (int n : {43, 47, 51, 55}) EXPECT_EQ(Bits(n, 0, 3), 0u) << "EP_OE skips R+" << n;
  usMain0x[kBase + 41] = 0;  // only the first word of a group is read
  EXPECT_EQ(GetRegField16("EP_OE"), 0xFFFFu);
  EXPECT_EQ(GetRegField16("N2_MAX"), 5u);
  EXPECT_EQ(SetRegField16("TEST_DOUT_SEL", 9), 0u);
  EXPECT_EQ(GetRegField16("TEST_DOUT_SEL"), 9u);
}

TEST_F(FieldsByName, Chip16ClockDividerAndTheUnreadableFields) {
  // 300 is 256 + 44: the low eight bits go to R+3 and bit 8 goes to bit 15 of R+6.
  EXPECT_EQ(SetRegField16("CLK_DIV", 300), 0u);
  EXPECT_EQ(Bits(3, 0, 7), 44u);
  EXPECT_EQ(Bits(6, 15, 15), 1u);
  EXPECT_EQ(GetRegField16("CLK_DIV"), 44u) << "bit 8 is not read back";
  EXPECT_EQ(SetRegField16("N2_LAST", 0x1FFF), 0u);
  EXPECT_EQ(Bits(44, 4, 9), 63u);
  EXPECT_EQ(Bits(48, 10, 10), 1u);
  EXPECT_EQ(Bits(51, 4, 9), 63u);
  EXPECT_EQ(GetRegField16("N2_LAST"), 0u);
  // CLK_PH is a known name for chip 16, so the setter accepts it, but the image must be the same
  // afterwards.
  uint16_t before[kImageWords0x];
  std::copy(std::begin(usMain0x), std::end(usMain0x), before);
  EXPECT_EQ(SetRegField16("CLK_PH", 77), 0u);
  EXPECT_TRUE(std::equal(std::begin(usMain0x), std::end(usMain0x), before));
  EXPECT_EQ(GetRegField16("CLK_PH"), 0u);
}

// Both chips' fields lie on the same bits, so an image must be read with the functions of the chip
// it was written for.
TEST_F(FieldsByName, Chip15ClockDividerIsChip16RamNum) {
  SetRegField15("CLK_DIV", 0x5A);
  EXPECT_EQ(GetRegField16("RAM_NUM"), 0x5Au);
}

TEST(FieldTarget, NullTargetAcceptsNamesAndWritesNothing) {
  SetRegFieldTarget(nullptr, 0);
  EXPECT_EQ(SetRegField15("IC_NUM", 5), 0u);
  EXPECT_EQ(SetRegField16("IC_NUM", 5), 0u);
  EXPECT_EQ(GetRegField15("IC_NUM"), 0u);
  for (uint16_t w : usMain0x) ASSERT_EQ(w, 0);
}

TEST(FieldTarget, FieldsPastTheImageAreDropped) {
  // With this base R+7 is the last word of the image. Fields beyond it are dropped, yet the setter
  // still answers 0, so success does not mean that a bit was stored.
  SetRegFieldTarget(usMain0x, kImageWords0x - 8);
  EXPECT_EQ(SetRegField15("PS8", 0xFFFF), 0u);  // R+13 is past the image
  EXPECT_EQ(GetRegField15("PS8"), 0u);
  EXPECT_EQ(SetRegField15("IC_NUM", 0x1234), 0u);  // R+8 is past it too
  EXPECT_EQ(SetRegField15("CLK_DIV", 0x12), 0u);   // R+7 is the last word
  EXPECT_EQ(usMain0x[kImageWords0x - 1], 0x12);
}

TEST(WordBits, CutsTheValueAndChecksItsArguments) {
  uint16_t words[4] = {0xFFFF, 0, 0, 0};
  // 0x12 is cut to the four bits of the field, which leaves 2, and the other bits of the word
  // stay: 0xFFFF becomes 0xFF2F.
  SetWordBits(words, 0, 4, 7, 0x12);
  EXPECT_EQ(words[0], 0xFF2F);
  EXPECT_EQ(GetWordBits(words, 0, 4, 7), 2);
  // A range whose low bit is above its high bit is ignored by the setter and read as 0 by the
  // getter.
  SetWordBits(words, 1, 8, 3, 0xFF);
  EXPECT_EQ(words[1], 0);
  EXPECT_EQ(GetWordBits(words, 0, 8, 3), 0);
  SetWordBits(nullptr, 0, 0, 15, 1);
  EXPECT_EQ(GetWordBits(nullptr, 0, 0, 15), 0);
  SetWordBits(usMain0x, kImageWords0x, 0, 15, 0xFFFF);
  EXPECT_EQ(GetWordBits(usMain0x, kImageWords0x, 0, 15), 0);
  EXPECT_EQ(GetWordBits(usMain0x, -1, 0, 15), 0);
}

}  // namespace
}  // namespace lp
