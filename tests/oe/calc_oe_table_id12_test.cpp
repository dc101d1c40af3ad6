// The chip-12 OE calculators on a loaded chip-12 image with a synthetic selected candidate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/state.h"
#include "ledparam.h"
#include "oe/calc_oe_table_id12.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;
using Calculator = void (*)(uint32_t, OeModeParams*);

constexpr uint32_t kOrder[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
constexpr uint32_t kComputeOnly = 0xFFFFFFFFu;

class CalcOeTableId12Test : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(12);
    ImageBuilder b(1024);
    b.Header8044().StoredChipId(12).Field(9, 8, 13, 31).Field(10, 0, 6, 7);
    const std::vector<uint8_t> bytes = b.Bytes();
    ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
    m_nDefaultIndex = 0;
    RefreshRatePara& c = m_RefreshRateList[0];
    c.dLineClocks = 400.0;
    c.Mode9935.nParamC = 13;
    c.Mode9935.nSubFrames = 64;
    c.Mode9935.nRepeat = 1;
    c.Mode9935.nBitCount = 10;
    c.Mode9935.pBitOrder = kOrder;
    m_dDeltaK = 1.0;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_nMinPulse = 10;
    m_nScanNum = 60;
    m_n9739Mode = 0;
    m_nDeltaMode = 0;
    m_dR0Scale = 4.0;
    for (double* e : {m_dErrorR, m_dErrorG, m_dErrorB}) e[0] = e[1] = e[2] = 0.0;
    m_OeModeParams = {};
    m_OeModeParams.total = 30;
    m_OeModeParams.oelevel = 20;
    m_OeModeParams.min = 6;
    m_OeModeParams.step = 2.5;
    m_OeModeParams.bits = 11;
  }
  // The OE count of a word, read with the chip's remapping (field) or without (raw).
  static uint32_t Field(int64_t word) {
    uint16_t v = 0;
    GetRegField(static_cast<int32_t>(word), 3, 15, &v, 0, 0);
    return v;
  }
  static uint32_t Raw(int64_t word) { return MainWord(word) >> 3; }
  // The four block minima through the colour blocks (a values 0, multiplier 1): max(lo, x) + hi.
  static std::vector<uint32_t> BlockMinima() {
    std::vector<uint32_t> v;
    for (int32_t k = 0; k < 4; ++k)
      v.push_back(Field(int64_t{BLACKADDR} + 6 * k + 32) - m_nOEHiLevel);
    return v;
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::istringstream in(sandbox_.ReadFile(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(CalcOeTableId12Test, DeltaMode3StepFromTheMinimumPulse) {
  m_nDeltaMode = 3;
  struct Case {
    double scale;
    double stepFloor;
    std::vector<uint32_t> minima;  // (trunc(lo + x), trunc(lo + x), lo, lo)
  };
  const Case cases[] = {
      {2.0, 10.0, {15, 15, 5, 5}}, {5.0, 10.0 / 3.0, {8, 8, 5, 5}}, {1.0, 10.0, {15, 15, 5, 5}}};
  for (const Case& c : cases) {
    m_dR0Scale = c.scale;
    CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
    EXPECT_DOUBLE_EQ(m_OeCalcState.stepFloor, c.stepFloor) << c.scale;
    EXPECT_EQ(m_OeCalcState.segunit, 10u);
    EXPECT_EQ(m_OeCalcState.startWidth, 5u);
    EXPECT_EQ(m_OeCalcState.minwidth, 10u);
    EXPECT_EQ(BlockMinima(), c.minima) << c.scale;
  }
  m_nMinPulse = 0;  // x below 1: the step floor is 1, the minima keep x
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  EXPECT_DOUBLE_EQ(m_OeCalcState.stepFloor, 1.0);
  EXPECT_EQ(BlockMinima(), (std::vector<uint32_t>{5, 5, 5, 5}));
}

TEST_F(CalcOeTableId12Test, Fix2MinimaByFixValue) {
  m_dR0Scale = 3.0;  // from min and step: (13, 11, 8, 6)
  CalcOeTableId12Fix2(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(BlockMinima(), (std::vector<uint32_t>{13, 11, 8, 6}));
  EXPECT_EQ(m_OeCalcState.minwidth, 10u);  // trunc(4 s)
  m_dR0Scale = 2.0;                        // from the low level: (4lo, 3lo, 2lo, lo)
  CalcOeTableId12Fix2(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(BlockMinima(), (std::vector<uint32_t>{20, 15, 10, 5}));
  // Fix mode 1 in delta mode 0: (2 min, 2 min, min, min).
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(BlockMinima(), (std::vector<uint32_t>{12, 12, 6, 6}));
  EXPECT_EQ(m_OeCalcState.minwidth, 12u);
  CalcOeTableId12Fix0(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(BlockMinima(), (std::vector<uint32_t>{20, 20, 20, 20}));
  EXPECT_EQ(m_OeCalcState.segunit, 20u);
  EXPECT_DOUBLE_EQ(m_OeCalcState.stepFloor, 6.0);
}

struct EngineCase {
  const char* name;
  Calculator calc;
  uint32_t deltaMode;
  int32_t r1First, r0Second, r1Second;  // -77: the weights left r1 alone
};

class CalcOeTableId12Engines : public CalcOeTableId12Test,
                               public testing::WithParamInterface<EngineCase> {};

// total 30, min 6, step 2.5, minimum pulse 10, lo 5, F 4.
TEST_P(CalcOeTableId12Engines, DeltaModePicksTheWeightBuilder) {
  const EngineCase& c = GetParam();
  for (int32_t i = 0; i < 64; ++i) m_OeCalcState.r1[i] = -77;
  m_nDeltaMode = c.deltaMode;
  c.calc(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(m_OeCalcState.r1[0], c.r1First);
  if (c.r1First != -77) {
    EXPECT_EQ(m_OeCalcState.r0[1], c.r0Second);
  }
  EXPECT_EQ(m_OeCalcState.r1[1], c.r1Second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcOeTableId12Engines,
    testing::Values(EngineCase{"fix1_dm1", CalcOeTableId12Fix1, 1, 4, 6, 24},
                    EngineCase{"fix1_dm2", CalcOeTableId12Fix1, 2, 4, 6, -2},
                    EngineCase{"fix1_dm3", CalcOeTableId12Fix1, 3, 10, 7, 3},
                    EngineCase{"fix1_dm0", CalcOeTableId12Fix1, 0, -77, 0, -77},
                    EngineCase{"fix1_dm7", CalcOeTableId12Fix1, 7, -77, 0, -77},
                    EngineCase{"fix2_dm1", CalcOeTableId12Fix2, 1, 8, 6, 24},
                    EngineCase{"fix2_dm2", CalcOeTableId12Fix2, 2, 8, 6, 6},
                    EngineCase{"fix2_dm3", CalcOeTableId12Fix2, 3, 8, 5, 5},
                    EngineCase{"fix2_dm0", CalcOeTableId12Fix2, 0, -77, 0, -77},
                    EngineCase{"fix0_dm1", CalcOeTableId12Fix0, 1, -77, 0, -77}),
    [](const testing::TestParamInfo<EngineCase>& info) { return std::string(info.param.name); });

TEST_F(CalcOeTableId12Test, DeltaFileSetsTheDeltaMode) {
  sandbox_.WriteFile("usepuredelta.dat", "mode=3\n");
  CalcOeTableId12Fix2(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(m_nDeltaMode, 3u);
  EXPECT_EQ(m_OeCalcState.segunit, 10u);  // P
  EXPECT_DOUBLE_EQ(m_OeCalcState.stepFloor, 2.5);
  EXPECT_EQ(m_OeCalcState.r1[1], 5);  // plan 4: R - P with R = P = 10 and start width lo
  sandbox_.WriteFile("usepuredelta.dat", "mode=x\n");
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(m_nDeltaMode, 0u);
  // Fix mode 0 does not read the file.
  sandbox_.WriteFile("usepuredelta.dat", "mode=2\n");
  CalcOeTableId12Fix0(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(m_nDeltaMode, 0u);
}

TEST_F(CalcOeTableId12Test, OeLengthHasNoFloor) {
  const struct {
    double frame;
    int32_t oelen;
  } cases[] = {{400.0, 380}, {25.0, 5}, {15.0, -5}, {0.0, -20}};
  for (const auto& c : cases) {
    m_RefreshRateList[0].dLineClocks = c.frame;
    for (Calculator calc : {CalcOeTableId12Fix0, CalcOeTableId12Fix1, CalcOeTableId12Fix2}) {
      calc(kComputeOnly, &m_OeModeParams);
      EXPECT_EQ(static_cast<int32_t>(m_OeCalcState.oelen), c.oelen) << c.frame;
      EXPECT_GE(m_OeCalcState.nt, 1u);
      EXPECT_LE(m_OeCalcState.nt, 62u);
    }
  }
}

// Row-chip mode 0: fix mode 1 adds the red b value for the last sub-frame and the green one
// for the others, plus hi; fix mode 0 adds red throughout and no hi.
TEST_F(CalcOeTableId12Test, EntryOneWordsByFixMode) {
  m_dErrorR[1] = 3.0;
  m_dErrorG[1] = 1.0;
  m_dErrorB[1] = 7.0;
  struct Case {
    Calculator calc;
    uint32_t lastB, otherB, hi;
  };
  const Case cases[] = {{CalcOeTableId12Fix1, 3, 1, 5}, {CalcOeTableId12Fix0, 3, 3, 0}};
  for (const Case& c : cases) {
    c.calc(kComputeOnly, &m_OeModeParams);
    const uint32_t nt = m_OeCalcState.nt;
    for (int32_t i = 0; i < 64; ++i) {
      const uint32_t e1 = m_OeGammaTables.oetable[(63 - i) * nt + 1];
      const uint32_t want = e1 + (i == 63 ? c.lastB : c.otherB) + c.hi;
      ASSERT_GE(want, 10u);
      for (int32_t w : {1537, 1665, 1793}) ASSERT_EQ(Raw(w + 2 * i), want) << w << " " << i;
    }
  }
}

// A table entry is a u32 taken as signed: the -1 that fix mode 1 with delta mode 3, minimum
// pulse 8, OE low level 5 and scale 1 leaves in entry 1 of row 1 meets the floor hi + lo in
// its sub-frame's words, not the ceiling.
TEST_F(CalcOeTableId12Test, ANegativeEntryGivesTheFloor) {
  m_nDeltaMode = 3;
  m_nMinPulse = 8;
  m_nOELoLevel = 5;
  m_dR0Scale = 1.0;
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  const uint32_t nt = m_OeCalcState.nt;
  const uint32_t floor = m_nOEHiLevel + m_nOELoLevel;
  ASSERT_EQ(static_cast<int32_t>(m_OeGammaTables.oetable[1 * nt + 1]), -1);
  const int32_t i = 62;  // the sub-frame that reads row 1
  for (int32_t w : {1537, 1665, 1793}) EXPECT_EQ(Raw(w + 2 * i), floor) << w;
}

// Row-chip mode 2 with multiplier 2: entry 1 per colour and the spread colour-block words carry
// no factor; the words of entries 2..4 and the row blocks do.
TEST_F(CalcOeTableId12Test, RowChipMode2SpreadsWithoutTheMultiplier) {
  m_n9739Mode = 2;
  m_RefreshRateList[0].Mode9935.nSubFrames = 60;
  m_RefreshRateList[0].Mode9935.nRepeat = 2;
  m_dErrorR[1] = 3.0;
  m_dErrorG[1] = 1.0;
  m_dErrorB[1] = 7.0;
  m_dErrorR[0] = 20.0;
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  const uint32_t nt = m_OeCalcState.nt;
  const int32_t i = 4;
  const uint32_t row = m_OeGammaTables.rowOrder[59 - i];
  const uint32_t e1 = m_OeGammaTables.oetable[row * nt + 1];
  EXPECT_EQ(Raw(1537 + 2 * i), e1 + 5 + 3);
  EXPECT_EQ(Raw(1665 + 2 * i), e1 + 5 + 1);
  EXPECT_EQ(Raw(1793 + 2 * i), e1 + 5 + 7);
  EXPECT_EQ(Raw(1536 + 2 * i),
            std::min(8191u, std::max(10u, m_OeGammaTables.oetable[row * nt + 2] * 2)));
  EXPECT_EQ(Raw(1408 + 2 * i),
            std::min(8191u, std::max(10u, m_OeGammaTables.oetable[row * nt + 4] * 2)));
  // Colour block 0: red's a value 20 + minimum 12, no factor; the other words lo + hi.
  EXPECT_EQ(Field(int64_t{BLACKADDR} + 32), 32u + 5);
  EXPECT_EQ(Field(int64_t{BLACKADDR} + 34), 10u);
  // Row blocks keep the factor: c of red 0 + minPulseSet[3] 6.
  EXPECT_EQ(Raw(1024), 6u * 2 + 5);
  // Edge words: lo x multiplier + hi in fix modes 1 and 2, lo + hi in fix mode 0.
  for (int32_t w : {19, 28, 37}) EXPECT_EQ(Raw(int64_t{BLACKADDR} + w), 15u) << w;
  CalcOeTableId12Fix0(kComputeOnly, &m_OeModeParams);
  for (int32_t w : {19, 28, 37}) EXPECT_EQ(Raw(int64_t{BLACKADDR} + w), 10u) << w;
}

TEST_F(CalcOeTableId12Test, EdgeWordsCarryOneFactor) {
  m_RefreshRateList[0].Mode9935.nSubFrames = 60;
  m_RefreshRateList[0].Mode9935.nRepeat = 2;
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(Raw(int64_t{BLACKADDR} + 19), 20u);  // (hi + lo) x 2, not x 4
  EXPECT_EQ(Field(int64_t{BLACKADDR} + 58), 15u);
  // Words + 65 and + 66 get hi + lo x multiplier after the sub-frame loop. At the chip's own
  // base they fall on the OE limit words 480 and 481, which the later steps rewrite; a lower
  // base shows them.
  BLACKADDR = 300;
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(Field(int64_t{BLACKADDR} + 65), 15u);
  EXPECT_EQ(Field(int64_t{BLACKADDR} + 66), 15u);
}

TEST_F(CalcOeTableId12Test, DmTablesAndShiftField) {
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  for (int32_t i = 0; i < 1024; ++i) {
    ASSERT_EQ(MainWord(2048 + i), m_OeGammaTables.dmTableImage[0][i] & 0xFFFFu) << i;
    ASSERT_EQ(MainWord(4096 + i), m_OeGammaTables.dmTableImage[2][i] & 0xFFFFu) << i;
  }
  EXPECT_EQ(m_RefreshRateList[0].Mode9935.nParamC, m_OeCalcState.nt + 2);
  EXPECT_EQ(m_OeGammaTables.nt, m_OeCalcState.nt);
}

TEST_F(CalcOeTableId12Test, OeTableDumpAddsLatchFirstLinesAndDm) {
  m_OeCalcState.firstline[1][0] = 9;
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  const std::vector<std::string> lines = Lines("OETable.txt");
  auto find = [&](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == text + "\r") return static_cast<int64_t>(i);
    }
    return int64_t{-1};
  };
  const int64_t total = find("=================total oe table================");
  const int64_t latch = find("=================total oe latch tbl================");
  const int64_t first = find("====================1stline=====================");
  const int64_t dm2 = find("=================dm2================");
  const int64_t dm1 = find("=================dm1================");
  const int64_t dm0 = find("=================dm0================");
  const int64_t others = find("=================others=================");
  ASSERT_GE(total, 0);
  EXPECT_EQ(latch, total + 64 + 2);
  EXPECT_EQ(first, latch + 64 + 3);
  EXPECT_EQ(lines[static_cast<size_t>(first + 1)], " 0\t\t0\t9\t0\r");
  EXPECT_EQ(dm2, first + 64 + 3);
  EXPECT_EQ(dm1, dm2 + 1024 + 3);
  EXPECT_EQ(dm0, dm1 + 1024 + 3);
  EXPECT_EQ(others, dm0 + 1024 + 3);
  EXPECT_EQ(lines[static_cast<size_t>(latch + 1)].substr(0, 10), "1.00\t1.00\t");
  char dm[8];
  std::snprintf(dm, sizeof dm, "%04X\r", m_OeGammaTables.dmTableImage[1][0] & 0xFFFFu);
  EXPECT_EQ(lines[static_cast<size_t>(dm1 + 1)], dm);
  // Fix mode 1 gamma lines: code / 128, bit 6 and the row address.
  const uint32_t code = m_OeCalcState.gammacode[255];
  char tail[32];
  std::snprintf(tail, sizeof tail, "\t%02d\t%01d\t%02d\r", static_cast<int32_t>(code / 128),
                (code >> 6) & 1, code & 63);
  EXPECT_NE(lines.back().find(tail), std::string::npos) << lines.back();
}

TEST_F(CalcOeTableId12Test, Fix2WritesTheModeFilterTable) {
  CalcOeTableId12Fix2(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(Lines("jx9935bmodefilter.txt").size(), 2940u);
  const std::vector<std::string> table = Lines("OETable.txt");
  const uint32_t code = m_OeCalcState.gammacode[255];
  char tail[32];
  std::snprintf(tail, sizeof tail, "\t%02d\t%01d\t%02d\r", static_cast<int32_t>(code / 256),
                (code >> 6) & 3, code & 63);
  EXPECT_NE(table.back().find(tail), std::string::npos) << table.back();
}

// A zeroed plan (delta mode 3 on the first run), fix values from word 1015 and short frames.
TEST_F(CalcOeTableId12Test, OutOfRangeInputsStayDefined) {
  m_nDeltaMode = 3;
  for (double scale : {0.0, 200.0, 65535.0}) {
    for (double frame : {400.0, 10.0}) {
      m_OeModeParams = {};
      m_dR0Scale = scale;
      m_RefreshRateList[0].dLineClocks = frame;
      for (Calculator calc : {CalcOeTableId12Fix0, CalcOeTableId12Fix1, CalcOeTableId12Fix2}) {
        calc(kComputeOnly, &m_OeModeParams);
        EXPECT_LE(m_OeCalcState.nt, 62u);
      }
    }
  }
  CalcOeTableId12Fix1(kComputeOnly, nullptr);
}

TEST_F(CalcOeTableId12Test, PlanCommitOnlyWithAPlanIndex) {
  const uint16_t before = MainWord(1005);
  CalcOeTableId12Fix1(kComputeOnly, &m_OeModeParams);
  EXPECT_EQ(MainWord(1005), before);
  CalcOeTableId12Fix1(0, &m_OeModeParams);
  EXPECT_EQ(MainWord(1005), 10u | 64u << 8);
}

}  // namespace
}  // namespace lp
