// The IP version: the layouts, the old-version flag, the derived grey-path flags per version
// byte and chip, the pending version across a load; the gamma bits, the little-error mode and
// the 990X hand-over exports.
#include <gtest/gtest.h>

#include <string>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

struct IpCase {
  const char* name;
  uint32_t chip, card, version, quomBefore;
  uint32_t old, palu, quom, ver16;
  uint16_t word980;
};

class IpVersionTest : public ::testing::TestWithParam<IpCase> {};

TEST_P(IpVersionTest, DerivesTheFlagsAndWritesWord980) {
  const IpCase& c = GetParam();
  nchipID = c.chip;
  bIniDLL = 1;
  m_nControlCardID = c.card;
  m_nQuomMode = c.quomBefore;
  m_nQuomModePalu = 7;
  m_n16to16Version = 7;
  uint32_t old = 99;
  EXPECT_EQ(SetIPVersion(c.version, &old), LP_OK);
  EXPECT_EQ(old, c.old);
  EXPECT_EQ(m_nQuomModePalu, c.palu);
  EXPECT_EQ(m_nQuomMode, c.quom);
  EXPECT_EQ(m_n16to16Version, c.ver16);
  EXPECT_EQ(MainWord(980), c.word980);
  EXPECT_EQ(m_nIPVersion, c.version & 0xFFu);
  EXPECT_EQ(m_nSetIPFlag, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, IpVersionTest,
    ::testing::Values(
        // Plain layout keeps only the byte.
        IpCase{"Plain416KeepsTheByte", 4, 1, 416, 1, 1, 0, 1, 1, 160},
        IpCase{"Chip4Plain180Quom0", 4, 1, 180, 0, 1, 0, 0, 0, 180},
        IpCase{"Chip6Plain214", 6, 1, 214, 1, 0, 1, 1, 3, 214},
        IpCase{"Chip6Extended214H9", 6, 1, 0x89D6, 0, 0, 1, 1, 2, 2518},
        IpCase{"Chip4Extended214H10", 4, 1, 0x8AD6, 0, 0, 1, 1, 2, 0x0AD6},
        IpCase{"Chip4Extended214H3", 4, 1, 0x83D6, 0, 0, 0, 1, 1, 0x03D6},
        IpCase{"Chip4Version0", 4, 1, 0, 0, 0, 0, 1, 1, 0},
        IpCase{"Chip6Version0", 6, 1, 0, 0, 0, 1, 1, 3, 0},
        // 160..207 by chip group; the extended layout takes its Quom flag from H.
        IpCase{"Chip12At170", 12, 1, 170, 0, 1, 1, 1, 1, 170},
        IpCase{"Chip8At170", 8, 1, 170, 0, 1, 0, 1, 1, 170},
        IpCase{"Chip24At170Plain", 24, 1, 170, 1, 1, 0, 1, 1, 170},
        IpCase{"Chip10Card2At195H0", 10, 2, 195, 1, 0, 0, 0, 0, 195},
        IpCase{"Chip10Card2At195H1", 10, 2, 0x1C3, 0, 0, 0, 1, 1, 0x1C3},
        IpCase{"Old202WithQuom", 6, 1, 202, 1, 1, 0, 1, 1, 202},
        IpCase{"Old202WithoutQuom", 6, 1, 202, 0, 0, 0, 0, 0, 202},
        IpCase{"Chip4Card2At208", 4, 2, 208, 0, 0, 0, 1, 1, 208},
        IpCase{"Chip4Plain208", 4, 1, 208, 0, 0, 0, 0, 0, 208},
        IpCase{"Chip7At208", 7, 1, 208, 0, 0, 1, 1, 2, 208},
        IpCase{"Chip20At209", 20, 1, 209, 1, 0, 0, 1, 1, 209},
        IpCase{"Chip4At212", 4, 1, 212, 0, 0, 0, 1, 1, 212},
        IpCase{"Chip5At215", 5, 1, 215, 0, 0, 1, 1, 3, 215},
        IpCase{"Chip10At223", 10, 1, 223, 0, 0, 1, 1, 3, 223},
        IpCase{"Chip4At150", 4, 1, 150, 0, 0, 0, 1, 1, 150},
        IpCase{"Chip7At150", 7, 1, 150, 0, 0, 1, 1, 2, 150},
        IpCase{"Chip4At220", 4, 1, 220, 0, 0, 0, 1, 1, 220},
        IpCase{"Chip9At220", 9, 1, 220, 0, 0, 1, 1, 3, 220}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IpVersionFlagTest, ExtendedLayoutRecordsBit15) {
  nchipID = 6;
  bIniDLL = 1;
  uint32_t old = 0;
  EXPECT_EQ(SetIPVersion(0x89D6, &old), LP_OK);
  EXPECT_EQ(m_nIPVersionFlag, 1u);
  // Card 2 alone also selects the extended layout; bit 15 clear.
  m_nControlCardID = 2;
  EXPECT_EQ(SetIPVersion(0x09D6, &old), LP_OK);
  EXPECT_EQ(m_nIPVersionFlag, 0u);
  // The plain layout leaves it.
  m_nIPVersionFlag = 1;
  m_nControlCardID = 1;
  EXPECT_EQ(SetIPVersion(213, &old), LP_OK);
  EXPECT_EQ(m_nIPVersionFlag, 1u);
}

TEST(IpVersionStatusTest, NotInitialisedNullAndTheReader) {
  nchipID = 4;
  uint32_t v = 0;
  EXPECT_EQ(SetIPVersion(213, &v), LP_NOT_INITIALISED);
  EXPECT_EQ(GetIPVersion(&v), LP_NOT_INITIALISED);
  bIniDLL = 1;
  EXPECT_EQ(SetIPVersion(213, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nSetIPFlag, 0u);
  EXPECT_EQ(GetIPVersion(nullptr), LP_OUT_OF_RANGE);
  usMain[980] = 0x09D6;
  EXPECT_EQ(GetIPVersion(&v), LP_OK);
  EXPECT_EQ(v, 0x09D6u);
  EXPECT_EQ(m_nIPVersion, 0x09D6u);
  m_nControlCardID = 2;
  EXPECT_EQ(GetIPVersion(&v), LP_OK);
  EXPECT_EQ(v, 0x09D6u);
  EXPECT_EQ(m_nIPVersion, 0xD6u);
}

TEST(IpVersionLoadTest, PendingVersionSurvivesALoad) {
  test::Sandbox sandbox;
  ASSERT_EQ(iniDLL6619(4), LP_OK);
  uint32_t old = 0;
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetIPVersion(213, &old), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  ASSERT_EQ(m_n16to16Version, 1u);
  ASSERT_EQ(test::Load(test::FamilyImage(4)), LP_OK);
  EXPECT_EQ(MainWord(980), 213u);
  EXPECT_EQ(m_nSetIPFlag, 0u);
  EXPECT_EQ(m_n16to16Version, 1u);
  EXPECT_EQ(m_nQuomModePalu, 0u);
  uint32_t v = 0;
  EXPECT_EQ(GetIPVersion(&v), LP_OK);
  EXPECT_EQ(v, 213u);
}

struct GammaBitsCase {
  const char* name;
  int32_t bits;
  uint32_t status, code;
};

class GammaBitsTest : public ::testing::TestWithParam<GammaBitsCase> {};

TEST_P(GammaBitsTest, DepthMinus16InWord984) {
  const GammaBitsCase& c = GetParam();
  nchipID = 20;
  bLoad = 1;
  m_nGammaBits = 5;
  usMain[984] = 0xF07F;  // bits 7..11 clear
  EXPECT_EQ(SetGammaBits(c.bits), c.status);
  const uint32_t code = c.status == LP_OK ? c.code : 5;
  EXPECT_EQ(m_nGammaBits, code);
  EXPECT_EQ(MainWord(984), c.status == LP_OK ? (0xF07Fu | (c.code << 7)) : 0xF07Fu);
  uint32_t out = 0;
  EXPECT_EQ(GetGammaBits(&out), LP_OK);
  EXPECT_EQ(out, code + 16);
}

INSTANTIATE_TEST_SUITE_P(Depths, GammaBitsTest,
                         ::testing::Values(GammaBitsCase{"Sixteen", 16, 0, 0},
                                           GammaBitsCase{"TwentyNine", 29, 0, 13},
                                           GammaBitsCase{"Fifteen", 15, 6, 0},
                                           GammaBitsCase{"Thirty", 30, 6, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GammaBitsFlagTest, TheStoredDepthKeepsTheChangeFlag) {
  nchipID = 4;
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  m_nGammaBits = 3;
  EXPECT_EQ(SetGammaBits(19), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetGammaBits(20), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t v = 0;
  bLoad = 0;
  EXPECT_EQ(SetGammaBits(20), LP_NOT_LOADED);
  EXPECT_EQ(GetGammaBits(&v), LP_NOT_LOADED);
}

TEST(LittleErrorModeTest, Chip20WritesBothFields) {
  nchipID = 20;
  bLoad = 1;
  BLACKADDR = 262;
  ZQ9737ADDR = 198;
  for (int32_t w = 1026; w <= 1530; ++w) usMain[w] = 0xFFFF;
  EXPECT_EQ(SetLittleErrorMode(1), LP_OK);
  EXPECT_EQ(MainWord(41), 1u << 5);
  for (int32_t w = 1026; w <= 1530; ++w) {
    EXPECT_EQ(MainWord(w), (w - 1026) % 8 == 0 ? 0xFFFDu : 0xFFFFu) << w;
  }
  EXPECT_EQ(MainWord(1538), 0u);
  uint32_t mode = 0;
  EXPECT_EQ(GetLittleErrorMode(&mode), LP_OK);
  EXPECT_EQ(mode, 1u);
  EXPECT_EQ(SetLittleErrorMode(0), LP_OK);
  EXPECT_EQ(MainWord(1530), 0xFFFFu);
  EXPECT_EQ(SetLittleErrorMode(2), LP_OUT_OF_RANGE);
}

TEST(LittleErrorModeTest, OtherChipsOnlyLoseTheUnchangedMark) {
  nchipID = 4;
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  usMain[41] = 1u << 5;
  EXPECT_EQ(SetLittleErrorMode(0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(MainWord(41), 1u << 5);
  uint32_t mode = 0;
  EXPECT_EQ(GetLittleErrorMode(&mode), LP_OK);  // read on every chip
  EXPECT_EQ(mode, 1u);
  EXPECT_EQ(GetLittleErrorMode(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetLittleErrorMode(0), LP_NOT_LOADED);
}

TEST(ForwardedExportsTest, AnswerFromThe990XFamily) {
  nchipID = 4;
  bLoad = 1;
  uint32_t v = 0;
  EXPECT_EQ(SetCorrection(1), LP_NOT_LOADED);
  EXPECT_EQ(GetCorrection(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetDoubleClk(1), LP_NOT_LOADED);
  EXPECT_EQ(GetDoubleClk(&v), LP_NOT_LOADED);
  EXPECT_EQ(SetICNumPerLine(3), LP_NOT_LOADED);
  EXPECT_EQ(GetICNumPerLine(&v), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
