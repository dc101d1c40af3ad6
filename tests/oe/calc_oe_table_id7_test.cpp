// The OE calculator of chip ids 7, 9 and 11 on a loaded chip-7 image: the OE words by slot
// count, the frame cap, the dumps, the 16-to-16 words, the commit and the scan table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "oe/calc_oe_table_id7.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

class CalcOeId7 : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(7);
    ASSERT_EQ(test::Load(test::FamilyImage(7)), LP_OK);
    ASSERT_GT(m_nRefreshRateNum, 0u);
  }
  // Selects the first candidate with s slots per row (and, when given, r rows at most).
  void SelectSlots(uint32_t s, uint32_t maxRows = 1000) {
    for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
      const SlotModeRecord& m = m_RefreshRateList[i].SlotMode;
      if (m.nSlotsPerRow == s && m.nRows <= maxRows) {
        m_nDefaultIndex = i;
        return;
      }
    }
    FAIL() << "no candidate with " << s << " slots";
  }
  const SlotModeRecord& Mode() const { return m_RefreshRateList[m_nDefaultIndex].SlotMode; }
  void Run(int32_t plan) { CalcOeTable6619Id7(plan); }
  static void CalcOeTable6619Id7(int32_t plan) {
    CalcOeTableId7(plan, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  std::vector<uint16_t> Image(int64_t from, int64_t to) const {
    return std::vector<uint16_t>(usMain + from, usMain + to);
  }
};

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

// A trial writes the OE words, the curves and the three dumps, but not words 1001..1006; with
// a plan index the plan is committed.
TEST_F(CalcOeId7, TrialWritesAllButTheCommit) {
  SelectSlots(3);
  m_strScanTxtPath = sandbox_.File("scan.txt").string();
  for (int64_t w = 1001; w <= 1006; ++w) SetMainWord(w, 0x4321);
  const std::vector<uint16_t> flexBefore = Image(FLEXOEADDR, FLEXOEADDR + 4 * Mode().nRows);
  m_dLumCurveG[20] = -1.0;
  Run(-1);
  for (int64_t w = 1001; w <= 1006; ++w) EXPECT_EQ(MainWord(w), 0x4321u) << w;
  EXPECT_NE(Image(FLEXOEADDR, FLEXOEADDR + 4 * Mode().nRows), flexBefore);
  EXPECT_NE(m_dLumCurveG[20], -1.0);
  for (const char* f : {"OETable.txt", "shiftTable.txt", "scan.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(sandbox_.File(f))) << f;
  }

  m_nGammaStart = 0x10005;
  Run(static_cast<int32_t>(m_nDefaultIndex));
  const RefreshRatePara& c = m_RefreshRateList[m_nDefaultIndex];
  EXPECT_EQ(MainWord(1001), 5u);
  EXPECT_EQ(MainWord(1004), c.nRefreshRateLo & 0xFFFFu);
  EXPECT_EQ(MainWord(1005), 3u | Mode().nRows << 8);
  EXPECT_EQ(MainWord(1006) & 0xFFu, c.nRepeatNum - 1);
  EXPECT_EQ(m_DefaultPara.nFamilyB, Mode().nPulsesPerRow);
  EXPECT_EQ(m_DefaultPara.nSubFrames, Mode().nRows);
  EXPECT_GE(gammastart, 2u);
  EXPECT_GE(gammastep, 1u);
}

// Two slots per row fill words 4r + 1 .. 4r + 3 of each row and leave word 4r.
TEST_F(CalcOeId7, TwoSlotsLeaveTheFirstWordOfEachRow) {
  SelectSlots(2);
  const uint32_t rows = Mode().nRows;
  for (uint32_t k = 0; k < 4 * rows; ++k) SetMainWord(FLEXOEADDR + k, 0x1111);
  Run(-1);
  const uint32_t floor = m_nOEHiLevel + m_nOELoLevel;
  for (uint32_t r = 0; r < rows; ++r) {
    EXPECT_EQ(MainWord(FLEXOEADDR + 4 * r), 0x1111u) << r;
    for (uint32_t e = 1; e < 4; ++e) {
      const uint16_t w = MainWord(FLEXOEADDR + 4 * r + e);
      EXPECT_NE(w, 0x1111u) << r << " " << e;
      EXPECT_GE(w >> 3, floor);
    }
  }
  // Row-chip mode 0 is in the set that turns the first code to 2.
  EXPECT_EQ(MainWord(FLEXOEADDR + 1) & 7u, 2u);
  EXPECT_EQ(MainWord(FLEXOEADDR + 2) & 7u, 2u);
  EXPECT_EQ(MainWord(FLEXOEADDR + 3) & 7u, 2u);
  m_n9739Mode = 2;
  Run(-1);
  EXPECT_EQ(MainWord(FLEXOEADDR + 1) & 7u, 6u);
}

// The frame given to the pulse callback is capped at S x 8191; the luminance steps take the
// whole product, so a longer frame changes the curves but not the pulses.
TEST_F(CalcOeId7, FrameCapOnlyForThePulses) {
  SelectSlots(2, 7);
  const double line = m_RefreshRateList[m_nDefaultIndex].dLineClocks;
  ASSERT_GT(line, 2 * 8191.0);
  m_dDeltaK = 1.0;
  Run(-1);
  const std::vector<uint16_t> words = Image(FLEXOEADDR, FLEXOEADDR + 4 * Mode().nRows);
  const std::vector<double> curve(m_dLumCurveR, m_dLumCurveR + 256);
  m_dDeltaK = 1.5;
  Run(-1);
  EXPECT_EQ(Image(FLEXOEADDR, FLEXOEADDR + 4 * Mode().nRows), words);
  EXPECT_NE(std::vector<double>(m_dLumCurveR, m_dLumCurveR + 256), curve);
}

// "OETable.txt": every entry with its bit; only bits 0..15 add to the weight table.
TEST_F(CalcOeId7, OeTableDumpWeights) {
  SelectSlots(4);
  Run(-1);
  const std::vector<std::string> lines = Lines(sandbox_.ReadFile("OETable.txt"));
  const uint32_t rows = Mode().nRows;
  const uint32_t e = Mode().nPulsesPerRow;
  ASSERT_EQ(lines.size(), rows + 1 + 16);
  EXPECT_EQ(lines[rows], "=========weight table==========");
  int64_t weight[16] = {};
  for (uint32_t r = 0; r < rows; ++r) {
    ASSERT_EQ(lines[r].size(), 11u * e) << r;
    for (uint32_t k = 0; k < e; ++k) {
      int w = 0, b = 0;
      ASSERT_EQ(std::sscanf(lines[r].c_str() + 11 * k, "%6d (%2d)", &w, &b), 2);
      EXPECT_EQ(b, static_cast<int>(m_nPulseBitList[r * e + k]));
      if (b >= 0 && b < 16) weight[b] += w;
    }
  }
  for (int b = 0; b < 16; ++b) EXPECT_EQ(lines[rows + 1 + b], std::to_string(weight[b])) << b;

  // "shiftTable.txt": "%04d(%02d)  " per pulse of the lists as the run leaves them.
  const std::vector<std::string> shift = Lines(sandbox_.ReadFile("shiftTable.txt"));
  ASSERT_EQ(shift.size(), rows);
  ASSERT_EQ(shift[1].size(), 10u * e);
  char entry[16];
  std::snprintf(entry, sizeof entry, "%04d(%02d)  ", static_cast<int>(m_nPulseWidthList[e + 1]),
                static_cast<int>(m_nPulseBitList[e + 1]));
  EXPECT_EQ(shift[1].substr(10, 10), entry);
}

// Version 3 puts the packed tables of the 16-to-16 block into words 1024..5119.
TEST_F(CalcOeId7, VersionThreeWritesThePackedTables) {
  SelectSlots(3);
  m_n16to16Version = 2;
  Run(-1);
  const std::vector<uint16_t> built = Image(1024, 5120);
  m_n16to16Version = 3;
  Run(-1);
  for (uint32_t i = 0; i < 1024; ++i) {
    ASSERT_EQ(MainWord(1024 + i), m_16t16Block.nPackedCode1[i] & 0xFFFFu) << i;
    ASSERT_EQ(MainWord(2048 + i), m_16t16Block.nPackedCode2[i] & 0xFFFFu) << i;
    ASSERT_EQ(MainWord(3072 + 2 * i), m_16t16Block.nPackedCode3[i] & 0xFFFFu) << i;
    ASSERT_EQ(MainWord(3073 + 2 * i), m_16t16Block.nPackedCode3[i] >> 16) << i;
  }
  EXPECT_NE(Image(1024, 5120), built);
}

// The word-list form: 1024 lines, the neighbour bits of the last row first, the tail with the
// committed repeat and line clocks; control card 2: the text form with one scan line.
TEST_F(CalcOeId7, ScanTableForms) {
  SelectSlots(3);
  m_strScanTxtPath = sandbox_.File("scan.txt").string();
  m_DefaultPara.nRepeatNum = 3;
  m_DefaultPara.nLineClocks = 0x2BC;
  Run(-1);
  const uint32_t rows = Mode().nRows;
  std::vector<std::string> lines = Lines(sandbox_.ReadFile("scan.txt"));
  ASSERT_EQ(lines.size(), 1024u);
  const SlotPulse* last = &m_SlotPulses[(rows - 1) * 3];
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X,",
                (last[2].nNextBit | last[0].nNextBit << 4 | last[1].nNextBit << 8) & 0xFFFF);
  EXPECT_EQ(lines[0], hex);
  const uint32_t tail[] = {static_cast<uint32_t>(m_nShiftLen) / 16,
                           3,
                           m_nScanNum,
                           rows,
                           3,
                           3 * rows,
                           0x2BC,
                           Mode().nCtrl1 + Mode().nCtrl2,
                           Mode().nCtrl3};
  for (uint32_t k = 0; k < 9; ++k) {
    std::snprintf(hex, sizeof hex, "%04X,", tail[k] & 0xFFFF);
    EXPECT_EQ(lines[512 + k], hex) << k;
  }
  EXPECT_EQ(lines[1023], "0000,");

  m_nControlCardID = 2;
  Run(-1);
  lines = Lines(sandbox_.ReadFile("scan.txt"));
  ASSERT_EQ(lines.size(), 1 + 3 * rows + 3 + rows + 3);
  EXPECT_EQ(lines[0], "Field");
  EXPECT_EQ(lines[1], std::to_string(last[2].nNextBit) + ",1224");
  EXPECT_EQ(lines[3 * rows + 2], "Switch");
  EXPECT_EQ(lines[3 * rows + 3], std::to_string(rows));
  EXPECT_EQ(lines[3 * rows + 4], "0," + std::to_string(rows - 1));
  EXPECT_EQ(lines[3 * rows + 5], "0,0");
  EXPECT_EQ(lines[lines.size() - 2], "Scan");
  EXPECT_EQ(lines.back(), "0");
}

TEST_F(CalcOeId7, NoUsableSlotModeWritesNothing) {
  SetMainWord(FLEXOEADDR + 1, 0x1111);
  m_RefreshRateList[0].SlotMode.pfnBuildPulses = nullptr;
  m_nDefaultIndex = 0;
  Run(0);
  EXPECT_EQ(MainWord(FLEXOEADDR + 1), 0x1111u);
  SelectSlots(3);
  m_RefreshRateList[m_nDefaultIndex].SlotMode.nRows = 1000;  // 1000 x 6 pulses overrun the lists
  Run(0);
  EXPECT_EQ(MainWord(FLEXOEADDR + 1), 0x1111u);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("OETable.txt")));
}

}  // namespace
}  // namespace lp
