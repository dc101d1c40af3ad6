// The chip-22 decoder through loads: the three 9-bit register streams, the listing, the tail
// defaults, the stored summary taken as the one candidate, and the hand-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9832.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

// Register word k of colour c (0 red, 1 green, 2 blue) is image word 39 + 3k + c.
constexpr uint32_t RegisterWord(uint32_t k, uint32_t c) { return 39 + 3 * k + c; }

class DecoderId22Test : public test::SandboxTest {
 protected:
  void SetUp() override { iniDLL6619(22); }
  static uint32_t Load(const ImageBuilder& b) {
    const std::vector<uint8_t> bytes = b.Bytes();
    return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  std::vector<std::string> Listing() const {
    const std::string text = sandbox_.ReadFile("9832reg_out.txt");
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
      lines.push_back(text.substr(from, at - from));
      from = at + 2;
    }
    EXPECT_EQ(from, text.size());
    return lines;
  }
};

TEST_F(DecoderId22Test, ZeroTailGivesTheDefaultsAndOneCandidateWithoutAPlan) {
  m_RefreshRateList[0].nRefreshRateHi = 1234;
  m_nDefaultIndex = 5;
  EXPECT_EQ(Load(ImageBuilder(1024).StoredChipId(22)), LP_OK);
  // The single candidate is the one selected; nothing of the list before survives.
  EXPECT_EQ(m_nRefreshRateNum, 1u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_RefreshRateList[0].nRefreshRateHi, 0u);
  EXPECT_EQ(m_nMinPulse, 5u);
  EXPECT_EQ(m_nSysClock, 125u);
  EXPECT_EQ(m_nGammaStart, 2u);
  EXPECT_EQ(m_nGammaMax, 65535u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 4u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 64u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_nGammaStep, 1u);
  EXPECT_EQ(m_nFieldFrequence, 60u);
  EXPECT_EQ(m_nBrightBF, 100u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.6);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 3840u);
  EXPECT_EQ(m_nOEHiLevel, 3u);
  EXPECT_EQ(m_nOELoLevel, 3u);
  EXPECT_EQ(m_n9739Mode, 0u);
  EXPECT_EQ(m_nRowPullVoltage[0], 0u);  // no inverted bit 2 on this chip
  EXPECT_EQ(ICREGADDR, 39u);
  EXPECT_EQ(ZQ9737ADDR, 139u);
  EXPECT_EQ(BLACKADDR, 539u);
  EXPECT_EQ(IPREGADDR, 0u);
}

TEST_F(DecoderId22Test, StoredSummaryAndIpBlock) {
  ImageBuilder b(1024);
  b.Word(3, (7 << 8) | 3).Word(4, 200).Field(7, 12, 15, 2).Field(8, 12, 12, 1);
  b.Field(1005, 8, 15, 32).Field(1008, 8, 15, 50).Field(1006, 0, 7, 2).Word(1013, 9000);
  b.Field(1014, 0, 7, 2).Word(996, 0).Field(997, 8, 15, 9).Field(981, 0, 3, 1);
  EXPECT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nScanNum, 8u);
  EXPECT_EQ(m_nShiftClockDiv, 3u);
  EXPECT_EQ(m_nShiftLen, 200u);  // the shift length itself
  EXPECT_EQ(m_nRGBSeq, 2u);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(m_nControlCardID, 1u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 32u);
  EXPECT_EQ(m_nFieldFrequence, 50u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 1600u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 3u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.9);
  EXPECT_EQ(m_nColBlankingStatus, 2u);
  EXPECT_EQ(m_nStartScan0, 0u);  // stored zeros stay
  EXPECT_EQ(m_nStartScan1, 9u);
  EXPECT_EQ(m_nStartScan2, 0u);
}

struct ShiftBitsCase {
  const char* name;
  uint32_t stored;
  uint32_t variant, shiftBits;
};

class DecoderId22ShiftBits : public DecoderId22Test,
                             public ::testing::WithParamInterface<ShiftBitsCase> {};

TEST_P(DecoderId22ShiftBits, SplitsTheStoredByte) {
  const ShiftBitsCase& c = GetParam();
  m_DefaultPara.nModeVariant = 7;
  Load(ImageBuilder(1024).Field(1005, 0, 7, c.stored));
  EXPECT_EQ(m_DefaultPara.nModeVariant, c.variant);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.shiftBits);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecoderId22ShiftBits,
                         ::testing::Values(ShiftBitsCase{"Mode1Bits12", 112, 1, 12},
                                           ShiftBitsCase{"Mode2Bits0", 200, 2, 4},
                                           ShiftBitsCase{"Bits7", 7, 0, 7},
                                           ShiftBitsCase{"ZeroDropsTheVariantOfBefore", 0, 0, 4}),
                         [](const ::testing::TestParamInfo<ShiftBitsCase>& info) {
                           return info.param.name;
                         });

TEST_F(DecoderId22Test, FieldsRunAcrossTheNineBitRegisterWords) {
  ImageBuilder b(1024);
  b.Field(7, 12, 15, 3);  // an RGB order moves nothing
  // VC4_G: bit 0 from bit 8 of green register word 8 (image word 64), bits 1..5 from bits 0..4
  // of green register word 9 (image word 67).
  b.Word(RegisterWord(8, 1), 1 << 8).Word(RegisterWord(9, 1), 0x15);
  // VR2_B and VR10_B likewise from blue register words 12/13 and 14/15.
  b.Word(RegisterWord(12, 2), 1 << 8).Word(RegisterWord(13, 2), 0x1F);
  b.Word(RegisterWord(14, 2), 0).Word(RegisterWord(15, 2), 0x3);
  // Bit 9 is no register bit: CURRW1_R (register words 6 and 7 of red) stays 0.
  b.Word(RegisterWord(6, 0), 512);
  // N2_TOPEN_1 is stream bit 203 of red: register word 22, bit 5.
  b.Word(RegisterWord(22, 0), 1 << 5);
  // EP_OE_L is common to the three chips: only red's stream counts.
  b.Word(RegisterWord(0, 0), 0x5A).Word(RegisterWord(0, 1), 0xFF).Word(RegisterWord(0, 2), 0xFF);
  EXPECT_EQ(Load(b), LP_OK);
  EXPECT_EQ(reg9832::VC4_G, 0x2Bu);
  EXPECT_EQ(reg9832::VC4_R, 0u);
  EXPECT_EQ(reg9832::VR2_B, 0x3Fu);
  EXPECT_EQ(reg9832::VR10_B, 0x6u);
  EXPECT_EQ(reg9832::CURRW1_R, 0u);
  EXPECT_EQ(reg9832::N2_TOPEN_1, 1u);
  EXPECT_EQ(reg9832::EP_OE_L, 0x5Au);

  const std::vector<std::string> lines = Listing();
  ASSERT_EQ(lines.size(), 88u);
  EXPECT_EQ(lines[0], "EP_OE_L          =5a");
  EXPECT_EQ(lines[23], "VC4_R         \t  =0");
  EXPECT_EQ(lines[24], "VC4_G            =2b");
  EXPECT_EQ(lines[87], "NON              =0");
}

TEST_F(DecoderId22Test, HandsTheImageBackUnchanged) {
  ImageBuilder b(2048);
  b.StoredChipId(22).Word(3, (15 << 8) | 2).Word(4, 128).Word(RegisterWord(5, 1), 0xFFFF);
  b.Word(1005, 0xFFFF).Word(1500, 0xBEEF).Word(0, 0x1234);
  ASSERT_EQ(Load(b), LP_OK);
  std::vector<uint16_t> out(2048, 0);
  ASSERT_EQ(getConfigBuffer6619(out.data(), 4096), LP_OK);
  EXPECT_EQ(out, b.Words());
}

}  // namespace
}  // namespace lp
