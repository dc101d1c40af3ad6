// The analog column settings on loaded images of each chip family: the decoders reload the
// 9931 copies and the low first line through the getters, and the setters change the image.
#include <gtest/gtest.h>

#include <string>

#include "api/column/column_setting_support.h"
#include "ledparam.h"
#include "support/generation_images.h"

namespace lp {
namespace {

using test::Triple;

struct FamilyCase {
  const char* name;
  uint32_t hostId;
  Triple selVds;  // read back after SetSelVds(1, 2, 3)
  // bUnchangedSinceLoad after setting the value read: chip 9 reads its stored 0 as 1 and then
  // writes the 1.
  uint32_t flagAfterSameValue = 1;
};

class LoadedFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(LoadedFamily, SetSelVdsAndShutChangeTheLoadedImage) {
  const FamilyCase& c = GetParam();
  ASSERT_EQ(iniDLL6619(c.hostId), LP_OK);
  ASSERT_EQ(test::Load(test::FamilyImage(c.hostId)), LP_OK);
  ASSERT_EQ(bUnchangedSinceLoad, 1u);
  Triple t;
  ASSERT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(SetSelVds(t.r, t.g, t.b), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, c.flagAfterSameValue);
  EXPECT_EQ(SetSelVds(1, 2, 3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, c.selVds);
  // Chips 7 and 9 keep no Shut levels; chip 22's generation rebuilds the block they would go to.
  if (c.hostId != 7 && c.hostId != 9 && c.hostId != 22) {
    EXPECT_EQ(SetShut(3, 30, 17), LP_OK);
    EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, (Triple{3, 30, 17}));
  }
}

const FamilyCase kFamilies[] = {
    {"Chip4", 4, {1, 2, 3}},    {"Chip5", 5, {1, 1, 1}},   {"Chip6", 6, {1, 2, 3}},
    {"Chip9", 9, {1, 2, 3}, 0}, {"Chip12", 12, {1, 2, 3}}, {"Chip17", 17, {1, 2, 3}},
    {"Chip20", 20, {1, 2, 3}},  {"Chip22", 22, {1, 2, 3}}, {"Chip24", 24, {1, 2, 3}},
    {"Chip28", 28, {1, 2, 3}},  {"Chip33", 33, {1, 2, 3}}, {"Chip37", 37, {1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Families, LoadedFamily, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadedFamily, The9931DecoderReloadsItsCopies) {
  test::ImageBuilder b = test::FamilyImage(20);
  b.Word(958, 3 | 4 << 5 | 5 << 10).Field(961, 0, 11, 0x321).Field(961, 15, 15, 1);
  b.Field(962, 6, 11, 1 | 2 << 2 | 3 << 4).Field(955, 0, 11, 0xA5F);
  ASSERT_EQ(iniDLL6619(20), LP_OK);
  ASSERT_EQ(test::Load(b), LP_OK);
  EXPECT_EQ(m_nShutR * 100 + m_nShutG * 10 + m_nShutB, 345u);
  EXPECT_EQ(m_nBlSelR * 100 + m_nBlSelG * 10 + m_nBlSelB, 123u);
  EXPECT_EQ(m_nSelVdsR * 100 + m_nSelVdsG * 10 + m_nSelVdsB, 123u);
  EXPECT_EQ(m_nIgesR * 100 + m_nIgesG * 10 + m_nIgesB, 15u * 100 + 5u * 10 + 10u);
  EXPECT_EQ(m_nLowPower9931, 1u);
}

TEST(LoadedFamily, TheLoadReloadsTheLowFirstLine) {
  test::ImageBuilder b = test::FamilyImage(12);
  b.Word(46, 0x7C84);
  ASSERT_EQ(iniDLL6619(12), LP_OK);
  ASSERT_EQ(test::Load(b), LP_OK);
  EXPECT_EQ(m_nLowFirstLine[0] * 10000 + m_nLowFirstLine[1] * 100 + m_nLowFirstLine[2], 120804u);
}

}  // namespace
}  // namespace lp
