// The default OE calculator on chip id 1: the widths, slot codes and 16-to-16 words of
// ulMainWords, the measured-weight files, the repeat offset, the commit and the scan table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "oe/calc_oe_table.h"
#include "oe/calc_oe_table_default.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/field/field_mode_table.h"
#include "subframe/state.h"
#include "support/sandbox.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

class CalcOeDefault : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(1);
    std::vector<uint32_t> words(128, 0);
    words[64] = 1;
    ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words.data()), 512), LP_OK);
    m_nShiftLen = 128;
    m_nScanNum = 16;
    m_nSysClock = 100;
    fre = 1.0;
    m_nFieldFrequence = 60;
    calcRefreshRate(m_nShiftLen, m_nScanNum, 100.0, fre, 12.0, 0.0, m_nFieldFrequence);
    ASSERT_GT(m_nRefreshRateNum, 0u);
    m_nDefaultIndex = 0;
    m_nRepeatOffset = 0;
  }
  const RefreshRatePara& Cand() const { return m_RefreshRateList[m_nDefaultIndex]; }
  const FieldModeRecord& Rec() const { return m_FieldModeTable[Cand().nModeId]; }
  // Runs the dispatcher with caller tables (or without any).
  void Run(int32_t plan, bool tables = true) {
    if (tables) {
      CalcOeTable6619(plan, nullptr, &slotCount_, out3_, out4_, out5_);
    } else {
      CalcOeTable6619(plan, nullptr, &slotCount_, nullptr, nullptr, nullptr);
    }
  }
  // Selects the first candidate whose record has g slots per group, if any; the settings name
  // it, since the OE calculation selects the start refresh rate's candidate again.
  bool SelectGroupBits(uint32_t g) {
    for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
      const RefreshRatePara& c = m_RefreshRateList[i];
      if (m_FieldModeTable[c.nModeId].nBitsPerGroup == g) {
        m_nDefaultIndex = i;
        m_DefaultPara.nRefreshRateLo = c.nRefreshRateLo;
        m_DefaultPara.nRefreshRateHi = c.nRefreshRateHi;
        m_DefaultPara.nShiftBits = c.nGroupBits;
        return true;
      }
    }
    return false;
  }
  std::vector<uint32_t> Words(int64_t from, int64_t to) const {
    return std::vector<uint32_t>(ulMainWords + from, ulMainWords + to);
  }
  uint32_t slotCount_ = 0;
  uint32_t out3_[128] = {};
  uint16_t out4_[256] = {};
  uint32_t out5_[128] = {};
};

// A trial call commits: the summary and words 70, 71, 101..105 and 107.
TEST_F(CalcOeDefault, TrialCommitsThePlan) {
  m_nGammaStart = 0x12;
  m_nGammaMax = 0x3456;
  Run(-1);
  const RefreshRatePara& c = Cand();
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.nGroupBits);
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.nGroups);
  EXPECT_EQ(m_DefaultPara.nUsePercent, c.nUsePercent);
  EXPECT_EQ(slotCount_, Rec().nGroups * Rec().nBitsPerGroup);
  EXPECT_EQ(ulMainWords[71] & 31u, Rec().nGroups - 1);
  EXPECT_EQ(ulMainWords[70] & 63u, c.nRepeatNum - 1);
  EXPECT_EQ(ulMainWords[101], 0x12u | 0x3456u << 16);
  EXPECT_EQ(ulMainWords[102], c.nRefreshRateHi | c.nRefreshRateLo << 16);
  EXPECT_EQ(ulMainWords[103], c.nGroupBits | c.nGroups << 16);
  EXPECT_EQ(ulMainWords[104], c.nRepeatNum | c.nUsePercent << 16);
  EXPECT_EQ(ulMainWords[105] & 0xFFFFu, c.nGreyLevels);
  EXPECT_EQ((ulMainWords[107] >> 2) & 255u, 0u);
  EXPECT_EQ((ulMainWords[107] >> 10) & 0xFFFFu, c.nLineClocks);
  // The use percentage: pulse time x repeat over the clocks of one scan line.
  int64_t w = 0;
  for (uint32_t s = 0; s < slotCount_; ++s) {
    w += m_FieldSchedule.Slots[s].nWidthA + m_FieldSchedule.Slots[s].nWidthB;
  }
  EXPECT_EQ(c.nUsePercent, static_cast<uint32_t>(w * c.nRepeatNum / (100 * 10000 / 60 / 16)));
}

// Slot codes 0x7000 + (j << 8) + (t << 4) + G - 1, each beside the previous one.
TEST_F(CalcOeDefault, SlotCodesChainBackwards) {
  int tested = 0;
  for (uint32_t g : {13u, 4u}) {
    if (!SelectGroupBits(g)) continue;
    ++tested;
    Run(-1);
    uint32_t code[16] = {};
    for (uint32_t j = 0; j < 16; ++j) code[j] = ulMainWords[80 + j] >> 16;
    for (uint32_t j = 0; j < 16; ++j) {
      const uint32_t low = ulMainWords[80 + j] & 0xFFFFu;
      if (j >= g) {
        EXPECT_EQ(ulMainWords[80 + j], 0u) << g << " " << j;
        continue;
      }
      EXPECT_EQ(code[j] & 0xFF0Fu, 0x7000u + (j << 8) + g - 1) << g << " " << j;
      const uint32_t t = (code[j] >> 4) & 15u;
      EXPECT_TRUE(t % 4 != 0 && t / 4 != 2) << t;  // position class 0, 1 or 3; kind 1..3
      EXPECT_EQ(low, j == 0 ? code[g - 1] : code[j - 1]) << g << " " << j;
    }
  }
  EXPECT_GT(tested, 0);
}

// Without all three tables the 16-to-16 words keep their contents; with them the caller's
// arrays hold the blue tables that also land in words 1536 + 256 ...
TEST_F(CalcOeDefault, TablesOnlyWithAllThreeOutputs) {
  for (int64_t i = 512; i < 2048; ++i) ulMainWords[i] = 0xABABABAB;
  Run(-1, false);
  EXPECT_EQ(Words(512, 2048), std::vector<uint32_t>(1536, 0xABABABAB));
  EXPECT_NE(m_FieldSchedule.dPlaneTime[0] + m_FieldSchedule.dPlaneTime[15], 0.0);  // summed

  Run(-1);
  for (int64_t i = 0; i < 128; ++i) {
    ASSERT_EQ(ulMainWords[1536 + 256 + i], out3_[i]) << i;
    ASSERT_EQ(ulMainWords[512 + 256 + i], out5_[i]) << i;
    uint32_t middle = 0;
    std::memcpy(&middle, &out4_[2 * i], 4);
    ASSERT_EQ(ulMainWords[1024 + 256 + i], middle) << i;
  }
  EXPECT_NE(Words(1536, 1664), std::vector<uint32_t>(128, 0xABABABAB));
}

// Test mode 2 reads the measured weights; without files, or with a short file, the tables are
// those of test mode 0.
TEST_F(CalcOeDefault, MeasuredWeightFiles) {
  Run(-1);
  const std::vector<uint32_t> plain = Words(512, 2048);
  m_nTestMode = 2;
  Run(-1);
  EXPECT_EQ(Words(512, 2048), plain);

  std::string shortFile;
  for (int i = 0; i < 16; ++i) shortFile += std::to_string(i * 10) + "\n";
  sandbox_.WriteFile("test_g.txt", shortFile);
  Run(-1);
  EXPECT_EQ(Words(512, 2048), plain);

  std::string red = "5\n";
  for (int b = 0; b < 16; ++b) red += std::to_string(5 + (1 << b)) + ".0\n";
  sandbox_.WriteFile("test_r.txt", red);
  Run(-1);
  EXPECT_NE(Words(512 + 0, 512 + 128), std::vector<uint32_t>(plain.begin(), plain.begin() + 128));
  // Green and blue keep their computed plane times.
  EXPECT_EQ(Words(512 + 128, 512 + 384),
            std::vector<uint32_t>(plain.begin() + 128, plain.begin() + 384));
  EXPECT_EQ(m_FieldSchedule.dPlaneTime[15 - 3] >= 0.0, true);
}

TEST_F(CalcOeDefault, RepeatZeroRaisesTheOffset) {
  m_RefreshRateList[m_nDefaultIndex].nRepeatNum = 0;
  m_nRepeatOffset = -3;
  Run(-1);
  EXPECT_EQ(m_nRepeatOffset, 1);
  EXPECT_EQ(ulMainWords[70] & 63u, 0u);
  EXPECT_EQ((ulMainWords[107] >> 2) & 255u, 255u);  // -1 & 255
}

TEST_F(CalcOeDefault, NoCandidateWritesNothing) {
  ulMainWords[103] = 0x5555;
  ulMainWords[80] = 0x6666;
  slotCount_ = 77;
  m_nDefaultIndex = m_nRefreshRateNum;
  Run(0);
  EXPECT_EQ(ulMainWords[103], 0x5555u);
  EXPECT_EQ(ulMainWords[80], 0x6666u);
  EXPECT_EQ(slotCount_, 77u);
}

TEST_F(CalcOeDefault, CopiesTheSlotRecords) {
  std::vector<uint32_t> copy(8 * 512, 0xEEEEEEEE);
  CalcOeTableDefault(-1, copy.data(), &slotCount_, nullptr, nullptr, nullptr);
  ASSERT_GT(slotCount_, 0u);
  for (uint32_t s = 0; s < slotCount_; ++s) {
    EXPECT_EQ(std::memcmp(&copy[8 * s], &m_FieldSchedule.Slots[s], 32), 0) << s;
  }
  EXPECT_EQ(copy[8 * slotCount_], 0xEEEEEEEEu);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// The word-list form has 1024 lines; control card 2 lists every scan row.
TEST_F(CalcOeDefault, ScanTableForms) {
  m_strScanTxtPath = sandbox_.File("scan.txt").string();
  m_DefaultPara.nRepeatNum = 2;
  m_DefaultPara.nLineClocks = 0x123;
  Run(-1);
  const uint32_t g = Rec().nBitsPerGroup;
  const uint32_t n = Rec().nGroups;
  std::vector<std::string> lines = Lines(sandbox_.ReadFile("scan.txt"));
  ASSERT_EQ(lines.size(), 1024u);
  char hex[8];
  const uint32_t tail[] = {128 / 16, g, 16, n, 2, 2 * n, 0x123};
  for (uint32_t k = 0; k < 7; ++k) {
    std::snprintf(hex, sizeof hex, "%04X,", tail[k]);
    EXPECT_EQ(lines[128 + k], hex) << k;
  }
  // The first line packs the first four values of the last group.
  const FieldSlot* last = &m_FieldSchedule.Slots[g * (n - 1)];
  const uint32_t first = static_cast<uint32_t>(last[g - 1].nNextBit) |
                         static_cast<uint32_t>(g > 1 ? last[0].nNextBit : 0) << 4;
  std::snprintf(hex, sizeof hex, "%04X,",
                (first | (g > 2 ? static_cast<uint32_t>(last[1].nNextBit) << 8 : 0) |
                 (g > 3 ? static_cast<uint32_t>(last[2].nNextBit) << 12 : 0)) &
                    0xFFFFu);
  EXPECT_EQ(lines[0], hex);

  m_nControlCardID = 2;
  Run(-1);
  lines = Lines(sandbox_.ReadFile("scan.txt"));
  ASSERT_GE(lines.size(), 1u + g * n + 3 + n + 2 + 16);
  EXPECT_EQ(lines[0], "Field");
  EXPECT_EQ(lines[1], std::to_string(last[g - 1].nNextBit) + ",1224");
  EXPECT_EQ(lines[1 + g * n + 1], "Switch");
  EXPECT_EQ(lines[1 + g * n + 2], std::to_string(n));
  EXPECT_EQ(lines[1 + g * n + 3], "0," + std::to_string(g - 1));
  const std::vector<std::string> scan(lines.end() - 17, lines.end());
  EXPECT_EQ(scan[0], "Scan");
  for (uint32_t j = 0; j < 16; ++j) EXPECT_EQ(scan[1 + j], std::to_string(j));
}

}  // namespace
}  // namespace lp
