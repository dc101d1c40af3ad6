// The PWM-mode register builders: the encoded counts by row-chip group, the LCODE rule of the
// 9930v5 form, the scan pass of the 9930, the extended layout's single scan word, and the gain
// code parked in and restored from image word 979.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/field_at.h"

namespace lp {
namespace {

constexpr uint32_t kBase = 100;   // ICREGADDR
constexpr uint32_t kIpBase = 20;  // IPREGADDR: the gain slots, outside the block

// P 5, A 3, B 3, C 2; shift 256 (SL 15), scan 16.
constexpr uint16_t kMode = 26 | (1 << 5);  // CodeTable32[8] | (C - 1) << 5
constexpr uint16_t kLen = 5;
constexpr uint16_t kLCode = 2;  // CodeTable16[5]

class PwmModeRegsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    ICREGADDR = kBase;
    IPREGADDR = kIpBase;
    m_nRefreshRateNum = 1;
    m_nDefaultIndex = 0;
    PwmModeRecord& r = m_RefreshRateList[0].PwmMode;
    r.nPulsesPerRow = 5;
    r.nPrefixBits = 3;
    r.nGroupBits = 3;
    r.nRowBits = 2;
    r.nCol0Error = 0;
    m_nShiftLen = 256;
    m_nScanNum = 16;
    m_nRGBSeq = 0;
  }
  static uint16_t Word(uint32_t n) { return MainWord(kBase + n); }
  static uint16_t Bits(uint32_t n, int lo, int hi) {
    return static_cast<uint16_t>((Word(n) >> lo) & ((1u << (hi - lo + 1)) - 1));
  }
  // Red's gain slot for RGB order 0 (slot 1: IP word 1 bits 4..9).
  static void SetRedGain(uint16_t g) { SetMainWord(kIpBase + 1, static_cast<uint16_t>(g << 4)); }
  static void Use(uint32_t chip, uint32_t version, uint32_t rowType) {
    nchipID = chip;
    m_nVersionID = version;
    m_n9739Mode = rowType;
  }
};

TEST_F(PwmModeRegsTest, Chip5WritesTheNarrowCountsOnly) {
  Use(5, 0, 8);
  BuildIcRegs9961();
  // Chip 5 keeps its block's fields 4 bits higher: read them back through the accessor.
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(GetFieldAt(kBase + i, 0, 5, 0), kMode);
    EXPECT_EQ(GetFieldAt(kBase + 8 + i, 0, 3, 0), kLen);
    EXPECT_EQ(GetFieldAt(kBase + 12 + i, 0, 3, 0), kLCode);
    EXPECT_EQ(GetFieldAt(kBase + 16 + i, 4, 4, 0), 1);
    EXPECT_EQ(Word(32 + i), 0);  // no shift length
  }
  EXPECT_EQ(Word(4), 0);  // no scan count
}

// Group O of the 9930v5 form: LCODE by version, 9930 mode and chip.
struct LCodeCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t mode9930;
  uint16_t word12;  // the whole of word 12 (LCODE and bits 4..5)
};
class PwmModeLCodeTest : public PwmModeRegsTest, public ::testing::WithParamInterface<LCodeCase> {};

TEST_P(PwmModeLCodeTest, GroupOWritesLCodeByRule) {
  const LCodeCase& c = GetParam();
  Use(c.chip, c.version, 0);
  m_n9930Mode = c.mode9930;
  BuildIcRegs9930v5();
  EXPECT_EQ(Word(12), c.word12);
  EXPECT_EQ(Bits(0, 0, 5), kMode);
  EXPECT_EQ(Bits(32, 3, 5), 7);  // SL_LO
  EXPECT_EQ(Bits(52, 0, 2), 1);  // SL_HI
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PwmModeLCodeTest,
    ::testing::Values(LCodeCase{"Version5Mode1NoCode", 6, 5, 1, 0},
                      LCodeCase{"Version5Mode0CodeOnly", 6, 5, 0, kLCode},
                      LCodeCase{"Chip4Version8HighBits", 4, 8, 1, kLCode | (1 << 4)},
                      LCodeCase{"Chip10Version8HighBits", 10, 8, 1, kLCode | (1 << 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PwmModeRegsTest, Version5GroupAWritesLane7ScanOnceInTheExtendedLayout) {
  Use(6, 5, 8);
  m_nExtRegLayout = 1;
  BuildIcRegs9930v5();
  // SCAN7 = 7 (type 8, 16 lines), doubled.
  EXPECT_EQ(Word(103), 0x3F);  // 7 doubled
  for (uint32_t w : {15u, 143u, 167u, 191u, 215u}) EXPECT_EQ(Word(w), 0) << w;
  for (uint32_t k : {0u, 1u, 2u, 4u, 5u, 6u}) {
    EXPECT_EQ(Bits(8 + k, 0, 5), 15) << k;
    EXPECT_EQ(Bits(184 + k, 0, 5), 15) << k;
    EXPECT_EQ(Bits(208 + k, 0, 5), 15) << k;
  }
}

TEST_F(PwmModeRegsTest, Version5GroupAWritesLane7ScanFiveTimesOtherwise) {
  Use(6, 5, 8);
  m_nExtRegLayout = 0;
  BuildIcRegs9930v5();
  for (uint32_t w : {15u, 143u, 167u, 191u, 215u}) EXPECT_EQ(Word(w) & 0xFFF, 0x3F) << w;
  EXPECT_EQ(Word(103), 0);
}

TEST_F(PwmModeRegsTest, Chip6GroupBScanPassReplacesLengthAndCode) {
  Use(6, 1, 10);
  BuildIcRegs9930();
  EXPECT_EQ(Bits(8, 0, 5), 47);  // SCAN3 = 3 * 16 - 1
  EXPECT_EQ(Bits(12, 0, 5), 47);
  EXPECT_EQ(Bits(9, 0, 3), kLen);
  EXPECT_EQ(Bits(10, 0, 3), kLen);
  // Words 13..15 then take SCAN doubled in bits 0..11: 15 doubled = 0xFF.
  for (uint32_t w : {13u, 14u, 15u}) EXPECT_EQ(Word(w) & 0xFFF, 0xFF) << w;
}

TEST_F(PwmModeRegsTest, Chip6GroupCKeepsLaneZeroAndClearsTheOthers) {
  Use(6, 0, 2);
  for (uint32_t w : {1u, 2u, 9u, 10u, 13u, 14u, 17u, 18u}) SetMainWord(kBase + w, 0xFFFF);
  BuildIcRegs9930();
  EXPECT_EQ(Bits(0, 0, 5), kMode);
  EXPECT_EQ(Bits(4, 0, 5), 47);
  for (uint32_t w : {1u, 2u, 9u, 10u, 13u, 14u, 17u, 18u}) EXPECT_EQ(Word(w), 0) << w;
}

TEST_F(PwmModeRegsTest, Chip6GroupAWritesLane7RowBitsAndLength) {
  Use(6, 0, 8);
  BuildIcRegs9930();
  EXPECT_EQ(Bits(7, 10, 11), 3);      // C - 1 = 1, doubled at bit 5
  EXPECT_EQ(Bits(23, 0, 7), 0x33);    // LEN 5 doubled
  EXPECT_EQ(Bits(15, 0, 11), 0x3F);   // SCAN7 7 doubled
  EXPECT_EQ(Bits(104 + 6, 0, 2), 1);  // SL_HI in the last wide lane
}

// The full gain-code step, narrow layout (S = 4): words 52 + c and 56 + c.
TEST_F(PwmModeRegsTest, FullGainParksTheCodeAndALowerGainRestoresIt) {
  Use(6, 0, 0);
  SetMainWord(kBase + 52, 5 << 3);
  SetMainWord(979, 0);
  SetRedGain(63);
  BuildIcRegs9930();
  EXPECT_EQ(MainWord(979) & 7, 5);
  EXPECT_EQ(Bits(52, 3, 5), 0);
  EXPECT_EQ(Bits(56, 0, 5), 0);
  SetRedGain(62);
  BuildIcRegs9930();
  EXPECT_EQ(Bits(52, 3, 5), 5);
  EXPECT_EQ(Bits(56, 0, 5), 5 | (5 << 3));
  EXPECT_EQ(Bits(52, 0, 2), 1);  // SL_HI shares the word
}

TEST_F(PwmModeRegsTest, GainBelowFullWithoutASavedCodeLeavesTheFields) {
  Use(6, 0, 0);
  SetMainWord(kBase + 53, 6 << 3);
  SetMainWord(kBase + 57, 0x2A);
  SetMainWord(979, 0);
  BuildIcRegs9930();
  EXPECT_EQ(Bits(53, 3, 5), 6);
  EXPECT_EQ(Word(57), 0x2A);
  EXPECT_EQ(MainWord(979), 0);
}

// An RGB order outside 0..5 gives no gain: neither step writes a code.
TEST_F(PwmModeRegsTest, NoGainNoCode) {
  m_nRGBSeq = 6;
  SetMainWord(979, 5 | (5 << 3) | (5 << 6));
  Use(6, 0, 0);
  SetMainWord(kBase + 56, 0x11);
  BuildIcRegs9930();
  EXPECT_EQ(Word(56), 0x11);
  Use(6, 5, 10);  // 9930v5 form, group B: the simple step, S = 8
  SetMainWord(kBase + 112, 0x11);
  BuildIcRegs9930v5();
  EXPECT_EQ(Word(112), 0x11);
}

TEST_F(PwmModeRegsTest, SimpleStepWritesFourOrZeroInBothCopies) {
  Use(10, 8, 10);  // 9930v5 form, group B, S = 8
  SetRedGain(20);
  BuildIcRegs9930v5();
  for (uint32_t off : {0u, 4u}) {
    EXPECT_EQ(Bits(104 + off, 3, 5), 4) << off;
    EXPECT_EQ(Bits(112 + off, 0, 5), 36) << off;
  }
  SetRedGain(63);
  BuildIcRegs9930v5();
  for (uint32_t off : {0u, 4u}) {
    EXPECT_EQ(Bits(104 + off, 3, 5), 0) << off;
    EXPECT_EQ(Bits(112 + off, 0, 5), 0) << off;
  }
}

TEST_F(PwmModeRegsTest, Id4Version3GroupBWritesTheHighLanesDoubled) {
  Use(4, 3, 10);
  BuildIcRegsId4v3();
  for (uint32_t k : {5u, 6u, 7u}) {
    EXPECT_EQ(Word(k), 0xFCC) << k;         // MODE 58 = 0b111010 doubled
    EXPECT_EQ(Word(16 + k), 0x33) << k;     // LEN 5 doubled
    EXPECT_EQ(Bits(32 + k, 8, 9), 3) << k;  // B3 at doubled bit 4
  }
  EXPECT_EQ(Word(104), 0);  // no gain code
}

TEST_F(PwmModeRegsTest, NoSelectedCandidateWritesNothing) {
  m_nRefreshRateNum = 0;
  Use(6, 5, 0);
  for (auto* b :
       {BuildIcRegs9961, BuildIcRegs9930, BuildIcRegs9930v5, BuildIcRegsId4v3, BuildIcRegsId4}) {
    b();
    for (uint32_t w = 0; w < 256; ++w) ASSERT_EQ(Word(w), 0) << w;
  }
}

}  // namespace
}  // namespace lp
