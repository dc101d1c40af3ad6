// The 9931 register builder: the timing registers of the frame, the mode bit, open detection,
// the resistance and BlSel codes, the pad-mode exchange, saturated fields, the register tags,
// the colour lanes, the scan count of the group-A row types, the override files and the
// current listing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "drivers/registers/ic_regs_9931.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr uint32_t kBase = 2000;
constexpr uint16_t kMarker = 0xA5A5;

// The 9931 with m = 16, S = 2, M = 0 and 12 sub-frame repeats, every colour setting 0.
class Regs9931Test : public test::SandboxTest {
 protected:
  void SetUp() override {
    m_strAppFolder = sandbox_.Dir().string() + "/";
    for (uint32_t w = kBase; w < kBase + 240; ++w) SetMainWord(w, kMarker);
    bLoad = 1;
    nchipID = 20;
    ICREGADDR = kBase;
    m_nRGBSeq = 0;
    m_n9739Mode = 0;
    m_nScanNum = 16;
    m_nShiftLen = 256;
    m_nRefreshRateNum = 1;
    m_nDefaultIndex = 0;
    m_RefreshRateList[0].Mode9931.nHighBits = 2;
    m_DefaultPara.nShiftBits = 13;
    m_DefaultPara.nSubFrames = 6;
    m_DefaultPara.nRepeatNum = 2;
    m_DefaultPara.nModeVariant = 0;
  }
  // Register k (1..15) of lane j, without its tag.
  static uint16_t Reg(uint32_t lane, uint32_t k) {
    return MainWord(kBase + 8 * (k - 1) + lane) & 0x7FF;
  }
  static uint16_t Bits(uint32_t lane, uint32_t k, uint32_t lo, uint32_t hi) {
    return static_cast<uint16_t>((Reg(lane, k) >> lo) & ((1u << (hi - lo + 1)) - 1));
  }
};

TEST_F(Regs9931Test, FrameTimingOfTheWorkedExample) {
  BuildIcRegs9931();
  // F1..F5 in registers 4..8, F6 in register 12 bits 1..6; SEGC 0.
  const uint16_t f[5] = {0, 39, 87, 48, 87};
  for (uint32_t lane = 0; lane < 3; ++lane) {
    for (uint32_t i = 0; i < 5; ++i)
      EXPECT_EQ(Bits(lane, 4 + i, 0, 8), f[i]) << lane << " F" << i + 1;
    EXPECT_EQ(Bits(lane, 12, 1, 6), 3) << lane;
    EXPECT_EQ(Bits(lane, 6, 10, 10), 0);
    EXPECT_EQ(Bits(lane, 10, 7, 7), 0);
    EXPECT_EQ(Bits(lane, 11, 9, 9), 0);
    // Shift length 256 and 13 shift bits: SL 15, register 2 = 21 | 1 << 5 | 5 << 8,
    // register 3 = 15 | 7 << 6 | 1 << 9.
    EXPECT_EQ(Reg(lane, 2), 0x535);
    EXPECT_EQ(Reg(lane, 3), 975);
    // Zero settings: currents, first line and gain 0 are sent with bit 3 set; no pre-pull adds
    // 8 to register 13; a resistance of 0 is range 3.
    EXPECT_EQ(Reg(lane, 9), 8);
    EXPECT_EQ(Reg(lane, 10), 8);
    EXPECT_EQ(Reg(lane, 11), 8 | 3 << 7);
    EXPECT_EQ(Reg(lane, 13), 1 | 8 | 4 << 4);
    EXPECT_EQ(Reg(lane, 14), 8);
    EXPECT_EQ(Reg(lane, 15), 0);
  }
}

TEST_F(Regs9931Test, ModeOneSetsTheSegmentBitAndImageWord41) {
  SetMainWord(41, 0);
  m_DefaultPara.nModeVariant = 1;
  BuildIcRegs9931();
  EXPECT_EQ(Bits(0, 6, 10, 10), 1);  // SEGC 4, shifted right by 2
  EXPECT_EQ(Bits(0, 10, 7, 7), 0);
  EXPECT_EQ(Bits(0, 11, 9, 9), 0);
  EXPECT_EQ((MainWord(41) >> 6) & 1, 1);

  // Mode 2 (bit 1) goes to register 12 bit 10; S 5 makes K 3, SEGC 3 in registers 10 and 11.
  m_DefaultPara.nModeVariant = 2;
  m_RefreshRateList[0].Mode9931.nHighBits = 5;
  BuildIcRegs9931();
  EXPECT_EQ(Bits(0, 12, 10, 10), 1);
  EXPECT_EQ(Bits(0, 6, 10, 10), 0);
  EXPECT_EQ(Bits(0, 10, 7, 7), 1);
  EXPECT_EQ(Bits(0, 11, 9, 9), 1);
  EXPECT_EQ((MainWord(41) >> 6) & 1, 0);
}

TEST_F(Regs9931Test, OpenDetection) {
  m_nOpenDetect9931 = 1;
  m_nOpenLevelG = 5;
  BuildIcRegs9931();
  const uint16_t f[5] = {16, 55, 103, 64, 103};  // F1..F5 each plus m
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(Bits(0, 4 + i, 0, 8), f[i]) << i;
  EXPECT_EQ(Bits(1, 10, 8, 8), 0);  // mode 1 sends no open-detection code

  m_nOpenDetect9931 = 2;
  BuildIcRegs9931();
  EXPECT_EQ(Bits(0, 10, 8, 8), 0);  // red has no level
  EXPECT_EQ(Bits(1, 10, 8, 8), 1);
  // Green's level 5: bit 0 in register 5 bit 9, bit 1 in register 4 bit 9, bit 2 in
  // register 13 bit 10.
  EXPECT_EQ(Bits(1, 5, 9, 9), 1);
  EXPECT_EQ(Bits(1, 4, 9, 9), 0);
  EXPECT_EQ(Bits(1, 13, 10, 10), 1);
  EXPECT_EQ(Bits(1, 12, 0, 0), 0);
}

TEST(ResistanceRangeCode9931, RangesByOhm) {
  struct Case {
    int32_t ohm;
    int32_t code;
  };
  for (const Case& c : {Case{100000, 0}, Case{8000, 0}, Case{7999, 1}, Case{4000, 1}, Case{3999, 2},
                        Case{2000, 2}, Case{1999, 3}, Case{0, 3}, Case{-5, 3}}) {
    EXPECT_EQ(ResistanceRangeCode(c.ohm), c.code) << c.ohm;
  }
}

TEST(RemapBlSelCode9931, PermutationWhenEnabled) {
  const int32_t remapped[16] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 3};
  for (uint32_t code = 0; code < 16; ++code) {
    EXPECT_EQ(RemapBlSelCode(1, code), remapped[code]) << code;
    EXPECT_EQ(RemapBlSelCode(0, code), static_cast<int32_t>(code)) << code;
  }
  EXPECT_EQ(RemapBlSelCode(1, 16), 16);
  EXPECT_EQ(RemapBlSelCode(1, 0xFFFFFFFFu), 0);  // -1 taken as signed, plus 1
}

TEST_F(Regs9931Test, ResistanceCodePerColour) {
  m_nResistanceR = 8000;
  m_nResistanceG = 3999;
  m_nResistanceB = 1999;
  BuildIcRegs9931();
  EXPECT_EQ(Bits(0, 11, 7, 8), 0);
  EXPECT_EQ(Bits(1, 11, 7, 8), 2);
  EXPECT_EQ(Bits(2, 11, 7, 8), 3);
}

TEST_F(Regs9931Test, PadModeExchangesFirstLineAndGainAndRemapsBlSel) {
  m_nFirstLine9931[0] = 5;  // sent as 13
  m_nGain9931[0] = 2;       // sent as 10
  m_nBlSelR = 14;
  SetMainWord(1003, 0);
  BuildIcRegs9931();
  EXPECT_EQ(Bits(0, 10, 0, 6), 13);
  EXPECT_EQ(Bits(0, 11, 0, 6), 10);
  // BlSel 14: bit 0 in register 6 bit 9, bit 1 in register 4 bit 10, bits 2..3 in register 7.
  EXPECT_EQ(Bits(0, 6, 9, 9), 0);
  EXPECT_EQ(Bits(0, 4, 10, 10), 1);
  EXPECT_EQ(Bits(0, 7, 9, 10), 3);

  SetMainWord(1003, 1u << 2);  // MP
  BuildIcRegs9931();
  EXPECT_EQ(Bits(0, 10, 0, 6), 10);
  EXPECT_EQ(Bits(0, 11, 0, 6), 13);
  EXPECT_EQ(Bits(0, 4, 10, 10), 0);  // 14 is sent as 0
  EXPECT_EQ(Bits(0, 7, 9, 10), 0);
}

TEST_F(Regs9931Test, CurrentsShutAndPreCurrent) {
  m_nCurrentR = 8;  // sent as 0
  m_nIgesR = 3;
  m_nShutR = 2;   // code 24: bits 3..4 = 3, bit 1 = 0, bit 2 = 0, bit 0 = 0
  m_nShutG = 33;  // masked to 1: code 16, bits 3..4 = 2
  m_nPrePullB = 1;
  m_nPreCurrentB = 20;  // bit 3 inverted: 28, halved 14, in bits 4..10
  m_nLowPower9931 = 1;
  BuildIcRegs9931();
  EXPECT_EQ(Bits(0, 9, 0, 6), 0);
  EXPECT_EQ(Reg(0, 14), 3 << 7);
  EXPECT_EQ(Bits(0, 9, 8, 9), 3);
  EXPECT_EQ(Bits(0, 9, 7, 7), 1);
  EXPECT_EQ(Bits(1, 9, 8, 9), 2);
  EXPECT_EQ(Reg(2, 13), 1 | 14 << 4);
}

// F1 600 and F2 659 are sent as 511, m - 1 = 119 as 63: fields saturate, never wrap.
TEST_F(Regs9931Test, FieldsSaturateAtTheirWidth) {
  m_nScanNum = 120;
  m_RefreshRateList[0].Mode9931.nHighBits = 5;  // T1 = 660
  m_DefaultPara.nSubFrames = 7;                 // H = 7, A = 720, R = 60
  BuildIcRegs9931();
  EXPECT_EQ(Bits(0, 4, 0, 8), 511);
  EXPECT_EQ(Bits(0, 5, 0, 8), 511);
  EXPECT_EQ(Bits(0, 3, 0, 5), 63);
  EXPECT_EQ(Bits(0, 12, 1, 6), 1);  // F6 = 7 - 3 - 3
}

TEST_F(Regs9931Test, TagsRegisterOneAndTheColourLanes) {
  m_nCurrentR = 1;  // sent as 9, 10, 11
  m_nCurrentG = 2;
  m_nCurrentB = 3;
  m_nRGBSeq = 3;  // lanes green, red, blue
  BuildIcRegs9931();
  for (uint32_t k = 1; k <= 15; ++k) {
    for (uint32_t j : {0u, 1u, 2u, 4u, 5u, 6u}) {
      const uint16_t w = MainWord(kBase + 8 * (k - 1) + j);
      EXPECT_EQ((w >> 11) & 0xF, k) << k << " " << j;
      EXPECT_EQ(w >> 15, 0) << k;
      EXPECT_EQ(w, MainWord(kBase + 8 * (k - 1) + (j % 4))) << "copy " << k;
    }
    EXPECT_EQ(MainWord(kBase + 8 * (k - 1) + 3), kMarker);
    EXPECT_EQ(MainWord(kBase + 8 * (k - 1) + 7), kMarker);
  }
  for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(MainWord(kBase + j), 0xAAA);
  EXPECT_EQ(Bits(0, 9, 0, 6), 10);
  EXPECT_EQ(Bits(1, 9, 0, 6), 9);
  EXPECT_EQ(Bits(2, 9, 0, 6), 11);
}

struct ScanCase {
  const char* name;
  uint32_t rowType;
  uint32_t scans;
  uint32_t extLayout;
  uint16_t low12;  // bits 0..11 of the scan words: the value doubled
  bool written;
};

class Regs9931ScanTest : public Regs9931Test, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(Regs9931ScanTest, GroupAWritesTheScanCountDoubled) {
  const ScanCase& c = GetParam();
  for (uint32_t w : {15u, 103u, 143u, 167u, 191u, 215u}) SetMainWord(kBase + w, 0);
  m_n9739Mode = c.rowType;
  m_nScanNum = c.scans;
  m_nExtRegLayout = c.extLayout;
  BuildIcRegs9931();
  for (uint32_t w : {15u, 143u, 167u, 191u, 215u}) {
    EXPECT_EQ(MainWord(kBase + w) & 0xFFF, c.written && c.extLayout == 0 ? c.low12 : 0) << w;
  }
  EXPECT_EQ(MainWord(kBase + 103) & 0xFFF, c.written && c.extLayout != 0 ? c.low12 : 0);
}

const ScanCase kScanCases[] = {
    {"Type8Caps7", 8, 16, 0, 0x3F, true},       {"Type6", 6, 9, 0, 0xC0, true},
    {"Type25ExtLayout", 25, 16, 1, 0xFF, true}, {"Type10None", 10, 16, 0, 0, false},
    {"Type2None", 2, 16, 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(RowTypes, Regs9931ScanTest, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Regs9931Test, OverrideFilesAndTheCurrentListing) {
  sandbox_.WriteFile("9931cur.txt", "10 11 12\n");
  sandbox_.WriteFile("9931open.txt", "1\n");
  BuildIcRegs9931();
  EXPECT_EQ(m_nCurrentG, 11u);
  EXPECT_EQ(m_nOpenDetect9931, 1u);
  EXPECT_EQ(Bits(1, 9, 0, 6), 11 ^ 8);
  EXPECT_EQ(Bits(0, 4, 0, 8), 16);  // open detection adds m
  EXPECT_EQ(sandbox_.ReadFile("9931cur_out.txt"), "CURRENT r g b         =a,b,c\r\n");

  // A short file replaces what it holds.
  sandbox_.WriteFile("9931cur.txt", "20 x\n");
  BuildIcRegs9931();
  EXPECT_EQ(m_nCurrentR, 20u);
  EXPECT_EQ(m_nCurrentG, 11u);
  EXPECT_EQ(sandbox_.ReadFile("9931cur_out.txt"), "CURRENT r g b         =14,b,c\r\n");
}

TEST_F(Regs9931Test, NothingWithoutACandidate) {
  m_nRefreshRateNum = 0;
  m_nCurrentR = 0;
  sandbox_.WriteFile("9931cur.txt", "10 11 12\n");
  BuildIcRegs9931();
  for (uint32_t w = kBase; w < kBase + 240; ++w) EXPECT_EQ(MainWord(w), kMarker) << w;
  EXPECT_EQ(m_nCurrentR, 0u);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("9931cur_out.txt")));
}

// A block base near the end of the image: register 1 fits, the rest is dropped.
TEST_F(Regs9931Test, StoresStopAtTheImage) {
  ICREGADDR = kMainWords - 4;
  SetMainWord(kMainWords - 1, kMarker);
  BuildIcRegs9931();
  for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(MainWord(kMainWords - 4 + j), 0xAAA) << j;
  EXPECT_EQ(MainWord(kMainWords - 1), kMarker);
}

// A loaded 9931 image with 16 scan lines generates its register block: register 1 and the
// tags in every lane (bits 6, 7, 14 and 15 belong to the check-bit pass), m - 1 in register 3,
// and the current listing.
class Regs9931GenerationTest : public test::SandboxTest {};

TEST_F(Regs9931GenerationTest, GeneratedImageCarriesTheRegisters) {
  iniDLL6619(20);
  ASSERT_EQ(test::Load(test::OlderImage(20, 0)), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  uint32_t status = 1;
  test::Generate(8192, &status);
  ASSERT_EQ(status, LP_OK);
  constexpr uint16_t kDataBits = 0x3F3F;
  for (uint32_t k = 1; k <= 15; ++k) {
    for (uint32_t j : {0u, 1u, 2u, 4u, 5u, 6u}) {
      const uint16_t w = MainWord(ICREGADDR + 8 * (k - 1) + j);
      EXPECT_EQ((w >> 11) & 7, k & 7) << k << " " << j;
      if (k == 1) {
        EXPECT_EQ(w & kDataBits, 0xAAA & kDataBits) << j;
      }
      if (k == 3) {
        EXPECT_EQ(w & 0x3F, 15) << j;
      }
    }
  }
  EXPECT_EQ(sandbox_.ReadFile("9931cur_out.txt").rfind("CURRENT r g b         =", 0), 0u);
}

}  // namespace
}  // namespace lp
