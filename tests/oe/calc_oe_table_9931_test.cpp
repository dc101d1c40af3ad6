// The 9931 calculator on synthetic chip-20 candidates: the plan commit and what a plan of -1
// keeps, the full scale, the gamma start and step, the slot registers and floors, the dm
// tables, word 20, the dumps and the scan-table file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/mode_record_9931.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/state.h"
#include "oe/calc_oe_table_9931.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/load_state.h"
#include "support/sandbox.h"

namespace lp {
namespace {

const ModeRecord9931& Row(const ModeRecord9931* table, size_t len, uint32_t id) {
  for (size_t i = 0; i < len; ++i) {
    if (table[i].nModeId == id) return table[i];
  }
  ADD_FAILURE() << "no mode id " << id;
  return table[0];
}
const ModeRecord9931& Main(uint32_t id) { return Row(kModeTable9931, kModeTable9931Len, id); }
const ModeRecord9931& Alias(uint32_t id) {
  return Row(kModeTable9931Alias13, kModeTable9931Alias13Len, id);
}

uint32_t OeBits(int32_t word) { return MainWord(word) >> 3; }

class CalcOe9931 : public test::SandboxTest {
 protected:
  // Every case starts from an empty image and the load-time globals, whatever ran before it
  // in the same process (the dumps go to the current folder, the sandbox).
  void SetUp() override {
    ClearMainImagesFrom(0);
    ResetLoadState();
    m_strAppFolder.clear();
  }

  // One candidate of chip id 20 holding a copy of the row.
  void Candidate(const ModeRecord9931& row) {
    nchipID = 20;
    m_nRefreshRateNum = 1;
    m_nDefaultIndex = 0;
    RefreshRatePara& c = m_RefreshRateList[0];
    c = RefreshRatePara{};
    c.Mode9931 = row;
    c.dLineClocks = 1000.0;
    c.nRefreshRateHi = 3840;
    c.nRefreshRateLo = 120;
    c.nUsePercent = 90;
    c.nRepeatNum = 3;
    c.nLineClocks = 990;
    m_dDeltaK = 1.0;
    m_nMinPulse = 10;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    dGammaPara = 2.2;
    m_dR0Scale = 1.0;
  }
};

TEST_F(CalcOe9931, NoCandidateWritesNothing) {
  Candidate(Main(0));
  m_nDefaultIndex = 1;
  CalcOeTable9931(0);
  EXPECT_EQ(MainWord(1027), 0u);
  EXPECT_EQ(MainWord(2048), 0u);
  EXPECT_EQ(MainWord(1005), 0u);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("dgm.txt")));
}

// Plan -1 keeps the summary and words 1001..1009 but writes slots, floors, dm and word 20.
TEST_F(CalcOe9931, PlanMinusOneKeepsTheSummary) {
  Candidate(Main(12));
  m_DefaultPara.nRepeatNum = 77;
  SetMainWord(1001, 0x1111);
  SetMainWord(1005, 0x2222);
  SetMainWord(1006, 0x3333);
  CalcOeTable9931(-1);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 77u);
  EXPECT_EQ(MainWord(1001), 0x1111u);
  EXPECT_EQ(MainWord(1005), 0x2222u);
  EXPECT_EQ(MainWord(1006), 0x3333u);
  EXPECT_NE(OeBits(1027), 0u);
  EXPECT_GE(OeBits(1025), 10u);
  EXPECT_GE(OeBits(1026), 11u);
  EXPECT_EQ((MainWord(20) >> 5) & 0xF, 2u);
  EXPECT_EQ((MainWord(20) >> 9) & 0x1F, 3u);
  const OeWork9931& w = m_OeWork9931;
  EXPECT_EQ(MainWord(2049), w.dmImage[0][1] & 0xFFFF);
  EXPECT_EQ(MainWord(3072 + 7), w.dmImage[1][7] & 0xFFFF);
  EXPECT_EQ(MainWord(4096 + 2 * 9), w.dmImage[2][9] & 0xFFFF);
  EXPECT_EQ(MainWord(4097 + 2 * 9), w.dmImage[2][9] >> 16);
}

struct CommitCase {
  uint32_t id;
  uint16_t word1005;
};

class CalcOe9931Commit : public CalcOe9931, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CalcOe9931Commit, CommitsThePlan) {
  m_nAlias13 = 1;
  const ModeRecord9931& row = Alias(GetParam().id);
  Candidate(row);
  m_nGammaStart = 12;
  m_nGammaMax = 4095;
  CalcOeTable9931(0);
  EXPECT_EQ(MainWord(1005), GetParam().word1005);
  EXPECT_EQ(MainWord(1001), 12u);
  EXPECT_EQ(MainWord(1002), 4095u);
  EXPECT_EQ(MainWord(1004), 120u);
  EXPECT_EQ(MainWord(1006) & 0xFF, 2u);
  const DefaultPara& d = m_DefaultPara;
  EXPECT_EQ(d.nRefreshRateHi, 3840u);
  EXPECT_EQ(d.nRepeatNum, 3u);
  EXPECT_EQ(d.nLineClocks, 990u);
  EXPECT_EQ(d.nShiftBits, static_cast<uint32_t>(row.nSlots));
  EXPECT_EQ(d.nSubFrames, static_cast<uint32_t>(row.nSubFrames));
  EXPECT_EQ(d.nModeVariant, row.nMode);
  EXPECT_EQ(d.nSubVariant, row.nVariant);
  EXPECT_EQ(d.nGreyLevels, row.nRefreshFields != row.nSubFrames ? 1u : 0u);
  EXPECT_EQ((MainWord(1009) >> 8) & 1u, d.nGreyLevels);
  // Slots 3 and up once, from sub-frame 0, at 514 + j for this row-decoder type.
  for (int32_t j = 3; j < row.nSlots; ++j) {
    EXPECT_EQ(OeBits(514 + j),
              static_cast<uint32_t>(std::clamp(m_OeWork9931.slotWidth[j], 10, 8191)))
        << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Alias13Rows, CalcOe9931Commit,
                         ::testing::Values(CommitCase{0, 0x0C04}, CommitCase{66, 0x4082},
                                           CommitCase{57, 0x4081}),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

// The full scale reaches the engine: without alignment levelStart scales with it.
TEST_F(CalcOe9931, FullScaleFollowsGammaBits) {
  struct Case {
    uint32_t bits;
    double full;
  };
  const Case cases[] = {{0, 65535.0}, {9, 65535.0}, {1, 131071.0}, {8, 16777215.0}};
  Candidate(Main(0));
  m_n65535Align = 1;
  for (const Case& c : cases) {
    m_nGammaBits = c.bits;
    CalcOeTable9931(-1);
    const OeWork9931& w = m_OeWork9931;
    const double s = w.levelStep + 1.0;
    ASSERT_GT(s, 0.0);
    EXPECT_EQ(w.fullScaleOut, static_cast<int32_t>(c.full / s)) << c.bits;
    EXPECT_EQ(gammastep, 1u);
    EXPECT_EQ(w.gammaStartOut, static_cast<int32_t>(gammastart));
  }
}

// Alignment: gammastart = trunc(trunc(levelStart + 1) / s + 0.99), step 1; without it the
// truncated start and step; a step of 0 or less leaves the outputs as they were.
TEST_F(CalcOe9931, GammaStartAndStep) {
  Candidate(Main(0));
  m_n65535Align = 0;
  CalcOeTable9931(-1);
  const OeWork9931& w = m_OeWork9931;
  EXPECT_EQ(gammastart, static_cast<uint32_t>(w.levelStart + 1.0));
  EXPECT_EQ(gammastep, static_cast<uint32_t>(w.levelStep + 1.0));
  m_n65535Align = 1;
  CalcOeTable9931(-1);
  const double s = w.levelStep + 1.0;
  EXPECT_EQ(gammastart, static_cast<uint32_t>(std::trunc(w.levelStart + 1.0) / s + 0.99));
  // The worked figure: s = 3, levelStart = 20 gives 7.
  EXPECT_EQ(static_cast<uint32_t>(std::trunc(20.0 + 1.0) / 3.0 + 0.99), 7u);
}

// Slot 0 of a register group carries a of the green error for half-bit sub-frames only.
TEST_F(CalcOe9931, FirstSlotErrorByHalfBit) {
  const ModeRecord9931& row = Main(0);
  Candidate(row);
  m_dErrorR[0] = 3.0;
  m_dErrorG[0] = 40.0;
  CalcOeTable9931(-1);
  const OeWork9931& w = m_OeWork9931;
  const int32_t s = row.nSubFrames, n = row.nSlots;
  int half = 0, other = 0;
  for (int32_t i = 0; i < s; ++i) {
    const int32_t sf = s - 1 - i;
    const bool isHalf = w.subFrameBit[sf] == 15 - row.nHighBits;
    (isHalf ? half : other)++;
    const int32_t want = std::clamp(w.slotWidth[sf * n] + 5 + (isHalf ? 40 : 3), 10, 8191);
    EXPECT_EQ(OeBits(1027 + 8 * i), static_cast<uint32_t>(want)) << i;
    EXPECT_EQ(OeBits(1028 + 8 * i),
              static_cast<uint32_t>(std::clamp(w.slotWidth[sf * n + 1], 10, 8191)));
    EXPECT_EQ(OeBits(1024 + 8 * i), static_cast<uint32_t>(std::clamp(10 + w.patch[sf], 0, 8191)));
  }
  EXPECT_GT(half, 0);
  EXPECT_GT(other, 0);
}

// The row-decoder types 6, 7, 8, 21, 22, 24, 25 put slots 3 and up at 518 + j.
TEST_F(CalcOe9931, TailSlotsByRowChipMode) {
  const ModeRecord9931& row = Alias(66);
  m_nAlias13 = 0;
  Candidate(row);
  m_n9739Mode = 7;
  CalcOeTable9931(-1);
  EXPECT_EQ(OeBits(521), static_cast<uint32_t>(std::clamp(m_OeWork9931.slotWidth[3], 10, 8191)));
  EXPECT_EQ(OeBits(517), 0u);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST_F(CalcOe9931, WritesTheDumps) {
  Candidate(Main(0));
  CalcOeTable9931(-1);
  const auto dgm = Lines(sandbox_.ReadFile("dgm.txt"));
  ASSERT_EQ(dgm.size(), 512u);
  char want[16];
  std::snprintf(want, sizeof want, "%04X,\r", m_OeWork9931.levelCode[255] & 0xFFFF);
  EXPECT_EQ(dgm[510], want);
  for (const std::string& l : dgm) ASSERT_EQ(l.size(), 6u);
  const auto oe = Lines(sandbox_.ReadFile("OETable.txt"));
  ASSERT_GT(oe.size(), 2u);
  EXPECT_EQ(oe[0], "====oetable...=====\r");
  EXPECT_EQ(oe[1], "frame Len = 1000\r");
  EXPECT_EQ(oe.size(), 2u + 12u + 1u + 32u + 1u + 256u + 1u + 256u + 1u + 3072u);
}

// Rows whose bit order has -1 among the first n entries list fewer fields; the tail says so.
TEST_F(CalcOe9931, ScanTableSkipsMissingBits) {
  for (uint32_t id : {12u, 19u, 23u}) {
    const ModeRecord9931& row = Main(id);
    Candidate(row);
    m_strScanTxtPath = sandbox_.File("scan.txt").string();
    m_nControlCardID = 0;
    m_nShiftLen = 64;
    m_DefaultPara.nRepeatNum = 1;
    CalcOeTable9931(-1);
    const int32_t n = row.nHalfSubFrames + row.nHighBits;
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i) m += row.pBitOrder[i] >= 0 ? 1 : 0;
    EXPECT_LT(m, n) << id;
    const auto lines = Lines(sandbox_.ReadFile("scan.txt"));
    ASSERT_GT(lines.size(), 128u * 4u + 4u) << id;
    char want[16];
    std::snprintf(want, sizeof want, "%04X,\r", static_cast<uint32_t>(m));
    EXPECT_EQ(lines[128 * 4 + 3], want) << id;   // tail word 3: the field count
    EXPECT_EQ(lines[128 * 4], "0004,\r") << id;  // shift length / 16
  }
}

// The slot stages alone write the registers below the dm tables as a full run does, and leave
// the dm words, the code tables, the gamma outputs and the dumps as the last full run left them.
TEST_F(CalcOe9931, SlotStagesOnlyKeepTheCodeTables) {
  Candidate(Main(12));
  CalcOeTable9931(-1);
  EXPECT_TRUE(LastRunRebuiltTables9931());
  std::vector<uint16_t> full(2048);
  for (int32_t i = 0; i < 2048; ++i) full[i] = MainWord(i);
  const uint16_t dm = MainWord(2049);
  const uint32_t code = m_OeWork9931.graycode[100];
  const uint32_t start = gammastart;
  std::filesystem::remove(sandbox_.File("OETable.txt"));

  for (int32_t g = 1027; g < 2048; g += 8) {
    for (int32_t j = 0; j < 3; ++j) SetMainWord(g + j, 0);
  }
  SetMainWord(2049, static_cast<uint16_t>(dm ^ 0x5555u));
  m_OeWork9931.graycode[100] = code ^ 1u;
  gammastart = start + 9;
  {
    const SlotStagesOnly9931 slotsOnly;
    CalcOeTable9931(-1);
  }
  for (int32_t i = 0; i < 2048; ++i) EXPECT_EQ(MainWord(i), full[i]) << "word " << i;
  EXPECT_EQ(MainWord(2049), static_cast<uint16_t>(dm ^ 0x5555u));
  EXPECT_EQ(m_OeWork9931.graycode[100], code ^ 1u);
  EXPECT_EQ(gammastart, start + 9);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("OETable.txt")));
  EXPECT_TRUE(LastRunRebuiltTables9931());

  // Outside the scope every stage runs again.
  CalcOeTable9931(-1);
  EXPECT_EQ(MainWord(2049), dm);
  EXPECT_EQ(m_OeWork9931.graycode[100], code);
  EXPECT_EQ(gammastart, start);
}

// A gray-code stage without luminance (no slot lights the full level) rebuilds nothing.
TEST_F(CalcOe9931, NoLuminanceRebuildsNoTables) {
  Candidate(Main(12));
  m_dDeltaK = 0.0;
  CalcOeTable9931(-1);
  EXPECT_FALSE(LastRunRebuiltTables9931());
}

}  // namespace
}  // namespace lp
