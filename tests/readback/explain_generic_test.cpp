// The decoder of the 32-bit-word chips: words 64 to 107, defaults of zero words, the marker
// file and the chip id taken from the image.
#include <gtest/gtest.h>

#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/sandbox.h"

namespace lp {
namespace {

class GenericDecodeTest : public test::SandboxTest {
 protected:
  std::vector<uint32_t> words_ = std::vector<uint32_t>(128, 0);
  void Put(uint32_t word, uint32_t lo, uint32_t value) { words_[word] |= value << lo; }
  uint32_t Load() {
    return loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words_.data()),
                                static_cast<int32_t>(words_.size() * 4));
  }
};

TEST_F(GenericDecodeTest, ZeroWordsTakeTheirDefaults) {
  iniDLL6619(1);
  Put(64, 0, 1);
  Load();
  EXPECT_EQ(nchipID, 1u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.6);
  EXPECT_EQ(m_nMinPulse, 4u);
  EXPECT_EQ(m_nSysClock, 125u);
  EXPECT_EQ(m_nGammaStart, 1u);
  EXPECT_EQ(m_nGammaMax, 65535u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 1440u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 13u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 8u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_nGammaStep, 1u);
  EXPECT_EQ(m_nFieldFrequence, 60u);
  EXPECT_EQ(m_nBrightBF, 100u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  EXPECT_EQ(m_nShiftLen, 16u);
  EXPECT_EQ(m_nScanNum, 1u);
  EXPECT_EQ(m_nShiftClockDiv, 1u);
  EXPECT_DOUBLE_EQ(fre, 1.0);
  // Line clocks computed: (16 + 12) x 13 x 1.
  EXPECT_EQ(m_DefaultPara.nLineClocks, 364u);
}

TEST_F(GenericDecodeTest, StoredFieldsAreDecoded) {
  iniDLL6619(3);
  Put(64, 0, 3);
  Put(64, 3, 15);  // shift length 256
  Put(64, 11, 3);  // divider 4
  Put(66, 10, 9);
  Put(67, 10, 31);  // scan 32
  Put(67, 17, 5);
  Put(69, 22, 700);  // chip 3 with column blanking off
  Put(96, 0, 5700);
  Put(100, 16, 100);
  Put(104, 0, 4);
  Put(107, 2, 3);     // repeat offset -3
  Put(107, 10, 999);  // line clocks
  Load();
  EXPECT_EQ(m_nShiftLen, 256u);
  EXPECT_EQ(m_nShiftClockDiv, 4u);
  EXPECT_DOUBLE_EQ(fre, 8.0);  // chip 3 doubles the divider
  EXPECT_EQ(m_nRowDownTime, 9u);
  EXPECT_EQ(m_nScanNum, 32u);
  EXPECT_EQ(m_nFirstLine9929[0], 5u);
  EXPECT_EQ(m_nColBankingTime, 700u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.57);
  EXPECT_EQ(m_nSysClock, 100u);
  EXPECT_EQ(m_nRepeatOffset, -3);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 8u);  // 4 + 1 + 3
  EXPECT_EQ(m_DefaultPara.nLineClocks, 999u);
}

TEST_F(GenericDecodeTest, OnlyA32BitWordChipIdIsAdopted) {
  iniDLL6619(0);
  Put(64, 0, 2);
  Load();
  EXPECT_EQ(nchipID, 2u);
  words_[64] = 5;  // a register chip's id: the selection stays
  Load();
  EXPECT_EQ(nchipID, 2u);
}

TEST_F(GenericDecodeTest, TheMarkerFileSelectsTheSplitShiftLength) {
  iniDLL6619(1);
  Put(64, 0, 1);
  Put(64, 3, 15);
  Put(67, 29, 7);
  Put(68, 0, 1);  // (7 + 8 + 1) x 16 = 256
  sandbox_.WriteFile("pqh9918.txt", "");
  iniDLL6619(1);  // picks up the application folder
  Load();
  EXPECT_EQ(m_nShiftLen, 256u);
  EXPECT_EQ(m_nShiftLenSplit, 1u);
  // A split field of 0 means 16, which becomes 96 and is written back.
  words_[67] = 0;
  words_[68] = 0;
  Load();
  EXPECT_EQ(m_nShiftLen, 96u);
  EXPECT_EQ((ulMainWords[64] >> 3) & 0x7F, 0u);
  EXPECT_EQ(ulMainWords[67] >> 29, 5u);
}

}  // namespace
}  // namespace lp
