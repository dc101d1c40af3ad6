// Output configuration and send mode of chips 14 and 32.
#include <gtest/gtest.h>

#include <vector>

#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// iniDLL990X only selects the chip. Until an image is loaded, all four exports must refuse, even
// with valid arguments.
TEST(OutCon900x, NeedsALoad) {
  iniDLL990X(14);
  uint32_t a = 0, b = 0;
  EXPECT_EQ(SetOutCon900x(1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetOutCon900x(&a, &b), LP_NOT_LOADED);
  EXPECT_EQ(SetSendMode900x(1), LP_NOT_LOADED);
  EXPECT_EQ(GetSendMode900x(&a), LP_NOT_LOADED);
}

TEST(OutCon900x, Chip14PacksBothIntoOneField) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // Every bit is set except 10 and 11, the field itself, so a write that clears a neighbouring bit
  // shows up in the masked comparison.
  usMain0x[73] = 0xF3FF;
  ASSERT_EQ(SetOutCon900x(1, 0), LP_OK);
  // a x 2 + b with a = 1 and b = 0 gives 2.
  EXPECT_EQ(Bits0x(73, 10, 11), 2u);
  EXPECT_EQ(usMain0x[73] & 0xF3FF, 0xF3FF) << "the neighbours stay";
  uint32_t a = 9, b = 9;
  ASSERT_EQ(GetOutCon900x(&a, &b), LP_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 0u);
  // a x 2 + b beyond two bits keeps only its low bits.
  ASSERT_EQ(SetOutCon900x(3, 1), LP_OK);
  // 3 x 2 + 1 = 7, whose low two bits are 3. The carry must not reach bit 12.
  EXPECT_EQ(Bits0x(73, 10, 11), 3u);
  EXPECT_EQ(usMain0x[73] & 0xF3FF, 0xF3FF);
  EXPECT_EQ(GetOutCon900x(nullptr, &b), LP_OUT_OF_RANGE);
}

TEST(OutCon900x, Chip32TakesBitZeroOfEach) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  // Bit 0 of 3 is 1 and bit 0 of 2 is 0, so a sets bit 4 of word 68 and b leaves bit 3 clear. The
  // getter then returns the reduced values, not the 3 and 2 passed in.
  ASSERT_EQ(SetOutCon900x(3, 2), LP_OK);
  EXPECT_EQ(Bits0x(68, 4, 4), 1u);
  EXPECT_EQ(Bits0x(68, 3, 3), 0u);
  uint32_t a = 9, b = 9;
  ASSERT_EQ(GetOutCon900x(&a, &b), LP_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 0u);
  ASSERT_EQ(SetOutCon900x(0, 1), LP_OK);
  ASSERT_EQ(GetOutCon900x(&a, &b), LP_OK);
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 1u);
}

TEST(OutCon900x, OtherChipsNeitherWriteNorReport) {
  // LP_OK does not mean that anything happened on these chips: the setters leave the image as it
  // was and the getters leave the caller's variables at 9. A caller has to initialise its outputs
  // itself.
  for (uint32_t chip : {15u, 16u, 26u}) {
    ASSERT_EQ(SelectAndLoad990X(chip, chip == 15 ? test::Chip15Image() : test::ImageBuilder(1100)),
              LP_OK);
    const std::vector<uint16_t> before(usMain0x, usMain0x + 200);
    EXPECT_EQ(SetOutCon900x(1, 1), LP_OK);
    EXPECT_EQ(SetSendMode900x(1), LP_OK);
    EXPECT_EQ(std::vector<uint16_t>(usMain0x, usMain0x + 200), before) << chip;
    uint32_t a = 9, b = 9;
    EXPECT_EQ(GetOutCon900x(&a, &b), LP_OK);
    EXPECT_EQ(GetSendMode900x(&a), LP_OK);
    EXPECT_EQ(a, 9u);
    EXPECT_EQ(b, 9u);
  }
}

TEST(SendMode900x, Chip14WordEightBitZero) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // Only bit 0 starts clear, so setting mode 1 must give 0xFFFF and going back to 0 must restore
  // 0xFFFE.
  usMain0x[8] = 0xFFFE;
  ASSERT_EQ(SetSendMode900x(1), LP_OK);
  EXPECT_EQ(usMain0x[8], 0xFFFF);
  uint32_t mode = 0;
  ASSERT_EQ(GetSendMode900x(&mode), LP_OK);
  EXPECT_EQ(mode, 1u);
  // Wider than its one bit: refused, nothing changed.
  EXPECT_EQ(SetSendMode900x(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain0x[8], 0xFFFF);
  ASSERT_EQ(SetSendMode900x(0), LP_OK);
  EXPECT_EQ(usMain0x[8], 0xFFFE);
  EXPECT_EQ(GetSendMode900x(nullptr), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
