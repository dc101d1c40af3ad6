// The 990X card and panel settings: control card id, colour order, file folder, 3D parameter,
// register fields by name and the chip-15 duty ratio.
#include "family990x/card_settings990x.h"

#include <gtest/gtest.h>

#include <string>

#include "family990x/reg_by_name990x.h"
#include "family990x/state.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits0x;
using test::Chip15Image;
using test::SelectAndLoad990X;

// Selecting a chip with iniDLL990X is not enough: the setter answers LP_NOT_LOADED until an image
// is loaded. The id fills the low byte of word 1032, so 255 is the largest value and 256 is
// refused.
TEST(ControlCard990X, StoredInItsFieldAndNotRestoredByALoad) {
  uint32_t id = 0;
  iniDLL990X(26);
  EXPECT_EQ(SetControlCardID990X(3), LP_NOT_LOADED);
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  EXPECT_EQ(SetControlCardID990X(7), LP_OK);
  EXPECT_EQ(Bits0x(1032, 0, 7), 7u);
  EXPECT_EQ(SetControlCardID990X(256), LP_OUT_OF_RANGE);
  // The new image carries 9 in the card field while 7 was set before it. Reading back 7 shows that
  // the getter reports the kept setting and that a load does not overwrite it.
  test::ImageBuilder b(1100);
  b.Word(1032, 9);
  ASSERT_EQ(SelectAndLoad990X(26, b), LP_OK);
  EXPECT_EQ(GetControlCardID990X(&id), LP_OK);
  EXPECT_EQ(id, 7u);
  EXPECT_EQ(GetControlCardID990X(nullptr), LP_OUT_OF_RANGE);
}

// Changing the order leaves the currents per colour as they were and changes only which register
// holds which. With order 1 the full red current, code 63, sits in word 76, and the zero blue
// current in word 70.
TEST(RGBSeq990X, Chip32KeepsTheCurrentsAndMovesTheirPanelOrder) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  ASSERT_EQ(SetCurrent990X(100, 50, 0), LP_OK);
  ASSERT_EQ(SetRGBSeq990X(1), LP_OK);
  uint32_t r = 0, g = 0, b = 0, order = 0;
  GetCurrent990X(&r, &g, &b);
  EXPECT_EQ(r, 100u);
  // The getter converts back from the stored code, not from the percentage set: 50 percent of 63
  // steps is 31.5, kept as 32, and 32 * 100 / 63 = 50.8 reads back as 51.
  EXPECT_EQ(g, 51u);
  EXPECT_EQ(b, 0u);
  EXPECT_EQ(m_nCurrentG0x, 32u);
  EXPECT_EQ(Bits0x(70, 4, 9), 0u);
  EXPECT_EQ(Bits0x(76, 4, 9), 63u);
  EXPECT_EQ(Bits0x(1033, 4, 6), 1u);
  EXPECT_EQ(GetRGBSeq990X(&order), LP_OK);
  EXPECT_EQ(order, 1u);
  EXPECT_EQ(SetRGBSeq990X(6), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nRGBSeq0x, 1u);
}

// With card id 0 the call still returns LP_OK but stores no order, neither in the state nor in
// word 209. A caller must therefore set the card id first and cannot learn from the status that
// nothing happened.
TEST(RGBSeq990X, Chip15NeedsAControlCard) {
  ASSERT_EQ(SelectAndLoad990X(15, Chip15Image(200, 300)), LP_OK);
  // The id outlives a load, so one set earlier in the same process would still be here. It has to
  // be cleared by hand.
  m_nControlCardID0x = 0;
  EXPECT_EQ(SetRGBSeq990X(3), LP_OK);
  EXPECT_EQ(m_nRGBSeq0x, 0u);
  EXPECT_EQ(Bits0x(209, 4, 6), 0u);
  ASSERT_EQ(SetCurrent990X(100, 0, 0), LP_OK);
  ASSERT_EQ(SetPreCurrent990X(0, 100, 0), LP_OK);
  SetControlCardID990X(1);
  EXPECT_EQ(SetRGBSeq990X(3), LP_OK);
  EXPECT_EQ(m_nRGBSeq0x, 3u);
  EXPECT_EQ(Bits0x(209, 4, 6), 3u);
  EXPECT_EQ(usMain0x[314], 0) << "order 3 puts green first";
  EXPECT_EQ(usMain0x[315], 127);
  EXPECT_EQ(usMain0x[317], 127) << "the pre-currents move alike";
}

// An order of 9 gets LP_OK here although chip 32 refuses 6, so the range is no concern on a chip
// that ignores the setting.
TEST(RGBSeq990X, Chips16And26IgnoreIt) {
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  EXPECT_EQ(SetRGBSeq990X(9), LP_OK);
  EXPECT_EQ(m_nRGBSeq0x, 0u);
}

class TempFilePath990X : public test::SandboxTest {};

// The first call must run before any chip is selected. After that, 1023 characters is the longest
// path accepted and 1024 is refused; a refused path leaves the previous folder in place.
TEST_F(TempFilePath990X, NeedsInitialisationAndABoundedPath) {
  EXPECT_EQ(SetTempFilePath990X(L"x/"), LP_NOT_INITIALISED);
  iniDLL990X(14);
  const std::string folder = TempFilePath0x;
  EXPECT_EQ(SetTempFilePath990X(nullptr), LP_CANNOT_COMPUTE);
  EXPECT_EQ(SetTempFilePath990X(std::wstring(1024, L'a').c_str()), LP_CANNOT_COMPUTE);
  EXPECT_EQ(TempFilePath0x, folder);
  const std::wstring longest(1023, L'b');
  EXPECT_EQ(SetTempFilePath990X(longest.c_str()), LP_OK);
  EXPECT_EQ(TempFilePath0x, std::string(1023, 'b'));
  EXPECT_EQ(SetTempFilePath990X(L"data/"), LP_OK) << "no image needed";
  EXPECT_EQ(TempFilePath0x, "data/");
  iniDLL990X(14);
  EXPECT_EQ(TempFilePath0x, folder) << "the next selection takes the executable's folder again";
}

// The parameter takes the whole of word 1051, hence the limit of 0xFFFF. The getter also writes
// its second output, which starts at 9 here to show that it becomes 0.
TEST(ThreeD990X, StoresTheParameter) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  EXPECT_EQ(Set3DPara990X(0xBEEF), LP_OK);
  EXPECT_EQ(usMain0x[1051], 0xBEEF);
  uint32_t v = 0, second = 9;
  EXPECT_EQ(Get3DPara990X(&v, &second), LP_OK);
  EXPECT_EQ(v, 0xBEEFu);
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(Set3DPara990X(0x10000), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_n3Dpara0x, 0xBEEFu);
}

TEST(RegByName990X, UsesTheChip15TableOnTheDecodedImage) {
  uint32_t v = 0;
  EXPECT_EQ(SetRegByName990X("CLK_DIV", 3), LP_NOT_LOADED);
  EXPECT_EQ(GetRegByName990X("CLK_DIV", &v), LP_NOT_LOADED);
  ASSERT_EQ(SelectAndLoad990X(16), LP_OK);
  EXPECT_EQ(SetRegByName990X("IC_NUM", 0x1234), LP_OK);
  EXPECT_EQ(usMain0x[8], 0x1234) << "chip-15 field IC_NUM at R+8, R being 0";
  EXPECT_EQ(GetRegByName990X("IC_NUM", &v), LP_OK);
  EXPECT_EQ(v, 0x1234u);
  // An unknown name is treated differently by the two calls: the setter reports LP_CANNOT_COMPUTE,
  // while the getter returns LP_OK and gives 0.
  EXPECT_EQ(SetRegByName990X("N2_MAX", 1), LP_CANNOT_COMPUTE) << "a chip-16 name only";
  v = 9;
  EXPECT_EQ(GetRegByName990X("N2_MAX", &v), LP_OK);
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(SetRegByName990X(nullptr, 1), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRegByName990X("IC_NUM", nullptr), LP_OUT_OF_RANGE);
}

// A divider of n offers the ratios 1/n to (n-1)/n: with 4 these are 25, 50 and 75 percent. The
// chosen index is stored plus one, so index 2 becomes 3 in the high byte of word 309, and 255 is
// refused because 256 would not fit there.
TEST(DutyRation990X, Chip15RatiosOfItsDivider) {
  ASSERT_EQ(SelectAndLoad990X(15, Chip15Image(200, 300)), LP_OK);
  frequence0x = 4;
  ASSERT_EQ(SetDutyRation990X(2), LP_OK);
  EXPECT_EQ(Bits0x(309, 8, 15), 3u);
  double list[256];
  // The list has no terminator, so a filler of -1 shows where the getter stopped writing.
  for (double& d : list) d = -1;
  uint32_t index = 0;
  ASSERT_EQ(GetDutyRation990X(list, &index), LP_OK);
  EXPECT_EQ(list[0], 25.0);
  EXPECT_EQ(list[1], 50.0);
  EXPECT_EQ(list[2], 75.0);
  EXPECT_EQ(list[3], -1.0);
  EXPECT_EQ(index, 2u);
  EXPECT_EQ(SetDutyRation990X(255), LP_OUT_OF_RANGE);
  frequence0x = 1000;  // never more than 254 ratios
  GetDutyRation990X(list, &index);
  EXPECT_EQ(list[253], 25400.0 / 1000);
  EXPECT_EQ(list[254], -1.0);
  // A divider of 1 leaves no ratio between 0 and 1, so the list is not touched.
  frequence0x = 1;
  list[0] = -1;
  GetDutyRation990X(list, &index);
  EXPECT_EQ(list[0], -1.0);
  EXPECT_EQ(GetDutyRation990X(nullptr, &index), LP_OUT_OF_RANGE);
}

// The setter accepts any value without writing it, even 1000, but the getter reports
// LP_NOT_FOR_CHIP and leaves both outputs alone.
TEST(DutyRation990X, OtherChips) {
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  EXPECT_EQ(SetDutyRation990X(1000), LP_OK);
  EXPECT_EQ(usMain0x[9], 0);
  double list[4] = {-1, -1, -1, -1};
  uint32_t index = 7;
  EXPECT_EQ(GetDutyRation990X(list, &index), LP_NOT_FOR_CHIP);
  EXPECT_EQ(index, 7u);
  EXPECT_EQ(list[0], -1.0);
}

}  // namespace
}  // namespace lp
