// Loading chip-id-12 images: the IP-camera values, the row mode kept as the row mode and the
// 481 mode, the fix value, the scan-program transfer counts, the section bases and the
// re-selection among the repeat modes of the newer IP versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

// 32 scan lines, shift length 128, divider 1, 125 MHz, 60 Hz. At IP version 9 every row of the
// mode table fits (the 64-sub-frame rows count once, so 125e6 / (32 x 60 x 60 x 2) = 542 is the
// smallest line budget): 24 candidates of 12 bits.
ImageBuilder ImageId12(uint32_t version) {
  ImageBuilder b(1024);
  b.Header8044().StoredChipId(12).IpVersion(version).Field(9, 8, 13, 31).Field(10, 0, 6, 7);
  return b;
}

uint32_t Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

class DecoderId12Test : public test::SandboxTest {};

TEST_F(DecoderId12Test, IpCameraValuesRowModeAndFixValue) {
  iniDLL6619(12);
  m_n481Mode = 3;
  ImageBuilder b = ImageId12(0);
  b.Field(1009, 10, 10, 1).Field(1009, 11, 12, 2);
  // t1..t5 stored minus 1 in bits 3..15 of words 445 down to 441.
  b.Field(445, 3, 15, 9).Field(444, 3, 15, 19).Field(443, 3, 15, 29).Field(442, 3, 15, 39);
  b.Field(441, 3, 15, 8191).Field(445, 0, 2, 7);
  b.Field(986, 12, 13, 2).Word(1015, 12).Word(1019, 1);
  b.Field(967, 8, 15, 3).Field(967, 1, 7, 4).Word(968, 100);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_n9935Bipcam, 1u);
  const uint32_t expected[] = {1, 10, 20, 30, 40, 8192, 3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(m_nIPCamPara[i], expected[i]) << "value " << i + 1;
  EXPECT_EQ(m_nRowMode, 2u);
  EXPECT_EQ(m_n481Mode, 2u);  // the stored row mode survives a reload for the OE limits
  EXPECT_EQ(m_nTailShift, -1);
  EXPECT_DOUBLE_EQ(m_dR0Scale, 12.0);
  EXPECT_EQ(m_nFixMode12, 1u);
  EXPECT_EQ(m_nKbWhole, 3u);
  EXPECT_EQ(m_nKbRest, 4u);
  EXPECT_EQ(m_n3Dpara, 100u);
  EXPECT_EQ(m_nTotalLine, 64u);
}

TEST_F(DecoderId12Test, ScanTransferCountsAndSectionBases) {
  iniDLL6619(12);
  ImageBuilder b = ImageId12(0).RowDecoderType(6).Word(982, 40);
  b.Field(126, 11, 15, 31).Field(127, 11, 15, 2).Field(125, 11, 15, 31);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nScanXferCountA, 0u);
  EXPECT_EQ(m_nScanXferCountB, 2u);
  EXPECT_EQ(m_nScanXferCountC, 31u);
  const uint32_t bases[] = {IPREGADDR, SCANPRGADDR, STREAMADDR, ICREGADDR, BLACKADDR, ZQ9737ADDR};
  const uint32_t expectedBases[] = {4, 68, 248, 264, 408, 596};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bases[i], expectedBases[i]) << "base " << i;
  // Type 6: 596 + ceil(40 / 8) x 4.
  EXPECT_EQ(FLEXOEADDR, 616u);
  const uint32_t lengths[] = {m_nBlockLen1, m_nBlockLen2, m_nBlockLen3, m_nBlockLen4, m_nBlockLen5,
                              m_nBlockLen6, m_nBlockLen7, m_nBlockLen8, m_nBlockLen9};
  const uint32_t expectedLengths[] = {11, 9, 9, 9, 26, 26, 26, 8, 116};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(lengths[i], expectedLengths[i]) << "block " << i + 1;
}

// ---- Re-selection at IP version 9

struct ReselectCase {
  const char* name;
  uint32_t shiftBits, subFrames, rateLo;
  uint32_t index, rateHi;
};

class DecoderId12ReselectTest : public ::testing::TestWithParam<ReselectCase> {};

TEST_P(DecoderId12ReselectTest, StoredRepeatModeIsFoundAgain) {
  test::Sandbox sandbox;
  const ReselectCase& c = GetParam();
  iniDLL6619(12);
  ImageBuilder b = ImageId12(9).Field(1005, 0, 7, c.shiftBits).Field(1005, 8, 15, c.subFrames);
  ASSERT_EQ(Load(b.Word(1004, static_cast<uint16_t>(c.rateLo))), LP_OK);
  EXPECT_EQ(m_nRefreshRateNum, 24u);
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, c.rateHi);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 16u);
}

// Table order: 64..20 sub-frames at repeat 1, then 60..32 at repeat 2 (35 between 36 and 32),
// then 64 sub-frames at repeats 2, 3 and 4.
const ReselectCase kReselectCases[] = {
    {"Repeat1", 12, 64, 60, 0, 3840},
    {"Repeat2With35SubFrames", 12, 35, 120, 19, 4200},
    {"Repeat2With64SubFrames", 12, 64, 120, 21, 7680},
    {"Repeat4", 12, 64, 240, 23, 15360},
    {"NoMatch", 12, 35, 60, 0, 3840},
};

INSTANTIATE_TEST_SUITE_P(Stored, DecoderId12ReselectTest, ::testing::ValuesIn(kReselectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecoderId12Test, EmptyPlanDropsTheSelection) {
  iniDLL6619(12);
  ASSERT_EQ(Load(ImageId12(9).Field(1005, 0, 7, 12).Field(1005, 8, 15, 48)), LP_OK);
  ASSERT_EQ(m_nDefaultIndex, 4u);
  // 125e6 / (32 x 60 x 12) is below a shift length of 2048 at divider 4.
  EXPECT_EQ(Load(ImageId12(9).Field(10, 0, 6, 127).Field(4, 4, 8, 3)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_nShiftLen, 2048u);
}

}  // namespace
}  // namespace lp
