// The 9936 OE calculators on a loaded chip-17 image with a synthetic selected candidate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/state.h"
#include "ledparam.h"
#include "oe/calc_oe_table_9936.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

// Checks the chip-17 OE calculators for fix modes 0, 1 and 2 in two ways: whole runs on a loaded
// image with one hand-filled candidate, and single steps called directly with a small run and chip
// description. Whole runs take their inputs from globals and m_OeModeParams and leave register
// words, tables and text files, which are compared with values worked by hand. The calculators
// also write back into their inputs, such as the candidate's nParamC and the delta mode, so looped
// cases that depend on these set them again before the run.
constexpr uint32_t kOrder[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// Hi, lo and oelevel are 5 and the repeat is 2, so a row or colour block holding x reads max(5, x)
// x 2 + 5: x = 20 gives 45, and anything up to 5 gives 15.
class CalcOeTable9936Test : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(17);
    ImageBuilder b(1024);
    b.Header8044().StoredChipId(17).Field(9, 8, 13, 31).Field(10, 0, 6, 7);
    const std::vector<uint8_t> bytes = b.Bytes();
    ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
    m_nDefaultIndex = 0;
    RefreshRatePara& c = m_RefreshRateList[0];
    c.dLineClocks = 100.0;
    c.Mode9935.nParamC = 13;
    c.Mode9935.nSubFrames = 60;
    c.Mode9935.nRepeat = 2;
    c.Mode9935.nBitCount = 10;
    c.Mode9935.pBitOrder = kOrder;
    m_dDeltaK = 1.0;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_nScanNum = 60;
    m_n9739Mode = 0;
    // Cleared first, so fields that a test does not set, such as step and deltamode, start at 0
    // and not at what an earlier run left.
    m_OeModeParams = {};
    m_OeModeParams.oelevel = 5;
    m_OeModeParams.min = 4;
    m_OeModeParams.bits = 11;
  }
  static uint32_t Count(int64_t word) { return MainWord(word) >> 3; }
};

TEST_F(CalcOeTable9936Test, ComputeOnlyKeepsThePlanSummary) {
  const DefaultPara before = m_DefaultPara;
  std::vector<uint16_t> words;
  for (int32_t w = 1001; w <= 1006; ++w) words.push_back(MainWord(w));
  CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
  EXPECT_EQ(std::memcmp(&before, &m_DefaultPara, sizeof before), 0);
  for (int32_t w = 1001; w <= 1006; ++w)
    EXPECT_EQ(MainWord(w), words[static_cast<size_t>(w - 1001)]) << w;
  // The level count goes back into the candidate even when the plan is not committed, so a second
  // run may start from another nParamC than the first.
  EXPECT_EQ(m_RefreshRateList[0].Mode9935.nParamC, m_OeCalcState.nt + 2);

  CalcOeTable9936Fix0(0, &m_OeModeParams);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 60u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 10u);
  EXPECT_EQ(MainWord(1005), 10u | 60u << 8);
  EXPECT_EQ(MainWord(1004), m_RefreshRateList[0].nRefreshRateLo & 0xFFFFu);
  EXPECT_EQ(MainWord(1006) & 0xFFu, 0u);
}

TEST_F(CalcOeTable9936Test, RepeatDoublesTheEdgeCounts) {
  // Plants a value in the low three bits. The count goes to bits 3 to 15 only, so the word has to
  // end up as 10 x 8 + 2 = 82.
  SetMainWord(1920 + 2 * 7, 2);
  CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
  EXPECT_EQ(Count(BLACKADDR + 19), 40u);  // 4 (hi + lo)
  for (int32_t p = 0; p < 60; ++p) ASSERT_EQ(Count(1920 + 2 * p), 10u) << p;
  EXPECT_EQ(MainWord(1920 + 2 * 7), (10u << 3) | 2u);
  // 64 sub-frames never double.
  m_RefreshRateList[0].Mode9935.nSubFrames = 64;
  CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
  EXPECT_EQ(Count(BLACKADDR + 19), 10u);
}

// The OE time is the frame minus 20 clocks with a floor of 10: 100 gives 80, while 25 would give 5
// and is raised to 10. The last two cases differ only in bits, 12 against 9, which moves the level
// limit from 62 to 16.
TEST_F(CalcOeTable9936Test, OeTimeAndLevelCount) {
  const struct {
    double frame;
    uint32_t scan;
    int32_t bits;
    uint32_t oelen, ntmax;
  } cases[] = {{100.0, 60, 11, 80, 32},
               {25.0, 60, 11, 10, 32},
               {400.0, 40, 12, 380, 62},
               {400.0, 40, 9, 380, 16}};
  for (const auto& c : cases) {
    m_RefreshRateList[0].dLineClocks = c.frame;
    m_nScanNum = c.scan;
    m_OeModeParams.bits = c.bits;
    CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
    EXPECT_EQ(m_OeCalcState.oelen, c.oelen) << c.frame;
    EXPECT_EQ(m_OeCalcState.ntmax, c.ntmax) << c.bits;
    EXPECT_EQ(m_OeCalcState.nsub, 60u);
  }
}

// In version 2 the odd words, the high halves, have to fit in two bits. Version 3 stores the full
// 32-bit entries of dmCodeImage[2] there, low half first.
TEST_F(CalcOeTable9936Test, DmTablesByVersion) {
  m_n16to16Version = 2;
  CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
  for (int32_t i = 0; i < 512; ++i) ASSERT_LE(MainWord(4097 + 2 * i), 3u) << i;
  EXPECT_EQ(MainWord(3072 + 5), m_OeGammaTables.segcode[5] & 0xFFFFu);
  m_n16to16Version = 3;
  CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
  for (int32_t i = 0; i < 1024; ++i) {
    ASSERT_EQ(MainWord(4096 + 2 * i), m_OeGammaTables.dmCodeImage[2][i] & 0xFFFFu) << i;
    ASSERT_EQ(MainWord(4097 + 2 * i), m_OeGammaTables.dmCodeImage[2][i] >> 16) << i;
  }
  EXPECT_EQ(MainWord(2048 + 3), m_OeGammaTables.dmCodeImage[0][3] & 0xFFFFu);
}

TEST_F(CalcOeTable9936Test, TableDumpAndSunSwitch) {
  // The text holds no number, yet the file still turns the switch on, and the factor 0.7 left from
  // before is reset to 0.
  sandbox_.WriteFile("input.dat", "anything");
  m_dSunValue = 0.7;
  CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
  EXPECT_EQ(m_nSunSwitch, 1u);
  EXPECT_EQ(m_dSunValue, 0.0);
  EXPECT_EQ(koediv, 1u);
  std::istringstream in(sandbox_.ReadFile("OETable.txt"));
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  ASSERT_GE(lines.size(), 3u + 60u + 256u);
  EXPECT_EQ(lines[0], "frmlen=100\r");
  EXPECT_EQ(lines[1], "nt=" + std::to_string(m_OeCalcState.nt) + "\r");
  EXPECT_EQ(lines[2], "koediv=1\r");
  EXPECT_EQ(lines[3], "=================total oe table================\r");
  char last[64];
  std::snprintf(last, sizeof last, "255\t%5d\t", m_OeCalcState.stepSum[255]);
  EXPECT_EQ(lines.back().rfind(last, 0), 0u) << lines.back();
}

// The count field has 13 bits, so its top is 8191, and 9005 x 2 + 5 = 18015 is cut to it. With a =
// -100 the sum -95 is raised to lo and gives 5 x 2 + 5 = 15 instead of wrapping to a large
// unsigned count.
TEST_F(CalcOeTable9936Test, RowBlockValuesSaturateAndFloor) {
  const struct {
    double a;
    uint32_t count;
  } cases[] = {{9000.0, 8191}, {-100.0, 15}, {20.0, 55}};  // max(lo, a + 5) x 2 + 5
  for (const auto& c : cases) {
    m_dErrorR[0] = m_dErrorG[0] = m_dErrorB[0] = c.a;
    CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
    EXPECT_EQ(Count(1024), c.count) << c.a;
  }
}

// A default index with no usable candidate and 65 sub-frames, one more than the 64 that
// RepeatDoublesTheEdgeCounts runs with, both have to stop the run before a word or the dump is
// written.
TEST_F(CalcOeTable9936Test, NoCandidateWritesNothing) {
  const std::vector<uint16_t> before(usMain, usMain + kMainWords);
  m_nDefaultIndex = 500;
  CalcOeTable9936Fix0(0, &m_OeModeParams);
  m_nDefaultIndex = 0;
  m_RefreshRateList[0].Mode9935.nSubFrames = 65;
  CalcOeTable9936Fix0(0, &m_OeModeParams);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), usMain));
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("OETable.txt")));
}

}  // namespace
}  // namespace lp

#include "oe/oe_calc_steps.h"

namespace lp {
namespace {

// Calls the step directly, with no image loaded. With min 10 and step 2.5 the sun rule gives 17.5,
// 15, 12.5 and 10, cut to 17, 15, 12, 10; levels 1 and 3 reverse the order. At levels 2 and 3 the
// step ends doubled at 5, but the pulses still come from 2.5.
TEST(OeStepMinPulses, FollowTheStepAndTheSunLevel) {
  const struct {
    OeMinPulseRule rule;
    int32_t sunlevel;
    std::vector<int32_t> set;
    uint32_t r0unit;
    double step;
  } cases[] = {
      {OeMinPulseRule::kStepPair, 0, {12, 12, 10, 10}, 2, 2.5},
      {OeMinPulseRule::kSunSteps, 0, {17, 15, 12, 10}, 2, 2.5},
      {OeMinPulseRule::kSunSteps, 1, {10, 12, 15, 17}, 2, 2.5},
      {OeMinPulseRule::kSunSteps, 2, {17, 15, 12, 10}, 5, 5.0},
      {OeMinPulseRule::kSunSteps, 3, {10, 12, 15, 17}, 5, 5.0},
  };
  for (const auto& c : cases) {
    // Built anew for each case, because the step writes the doubled value back through run.params.
    OeModeParams p = {};
    p.min = 10;
    p.step = 2.5;
    OeRun run = {};
    run.params = &p;
    run.sunlevel = c.sunlevel;
    OeCalcChip chip = {};
    chip.minPulses = c.rule;
    OeStepMinPulses(run, chip);
    EXPECT_EQ(std::vector<int32_t>(run.minPulseSet, run.minPulseSet + 4), c.set) << c.sunlevel;
    EXPECT_EQ(m_OeGammaTables.r0unit, c.r0unit) << c.sunlevel;
    EXPECT_EQ(p.step, c.step) << c.sunlevel;
  }
}

TEST(SunLevel9936, GradesTheFactor) {
  const struct {
    double factor;
    int32_t level;
  } cases[] = {{0.0, 0}, {0.049, 0}, {0.05, 1}, {0.1, 1}, {0.2, 2}, {0.25, 3}, {1.0, 3}};
  for (const auto& c : cases) EXPECT_EQ(SunLevel9936(c.factor), c.level) << c.factor;
}

// In fix modes 1 and 2 a usepuredelta.dat decides the mode whatever was there on entry, and one
// without a number counts as 0. With no file, a 2 on entry or in the proposal gives 2, and a
// proposal of 1 is treated like 0.
TEST_F(CalcOeTable9936Test, DeltaModeFileOverridesFixModes1And2) {
  using Calc = void (*)(uint32_t, OeModeParams*);
  const struct {
    const char* name;
    Calc calc;
    const char* file;
    uint32_t onEntry;
    int32_t proposed;
    uint32_t after;
  } cases[] = {
      {"fix1 file", CalcOeTable9936Fix1, "mode=2\n", 0, 0, 2},
      {"fix2 file", CalcOeTable9936Fix2, "mode=2", 0, 0, 2},
      {"fix0 ignores", CalcOeTable9936Fix0, "mode=2", 0, 0, 0},
      {"no number", CalcOeTable9936Fix1, "mode=x", 2, 0, 0},
      {"no file, proposal", CalcOeTable9936Fix1, nullptr, 0, 2, 2},
      {"delta-mode-2 plan keeps 2", CalcOeTable9936Fix1, nullptr, 2, 0, 2},
      {"proposal 1 ignored", CalcOeTable9936Fix2, nullptr, 0, 1, 0},
  };
  for (const auto& c : cases) {
    // The sandbox lasts for the whole test, so the last case's file has to go before the cases
    // that need none.
    std::filesystem::remove(sandbox_.File("usepuredelta.dat"));
    if (c.file != nullptr) sandbox_.WriteFile("usepuredelta.dat", c.file);
    m_nDeltaMode = c.onEntry;
    m_OeModeParams.step = 2.0;
    m_OeModeParams.deltamode = c.proposed;
    c.calc(0xFFFFFFFFu, &m_OeModeParams);
    EXPECT_EQ(m_nDeltaMode, c.after) << c.name;
  }
}

TEST_F(CalcOeTable9936Test, RowOrderedRowsTakeTheGreenOffsetButTheLast) {
  m_RefreshRateList[0].Mode9935.nSubFrames = 32;
  m_nDeltaMode = 0;
  m_OeModeParams.step = 2.0;
  m_dErrorR[1] = 3.0;
  m_dErrorG[1] = 50.0;
  m_dErrorB[1] = 90.0;
  CalcOeTable9936Fix1(0xFFFFFFFFu, &m_OeModeParams);
  // Entry 1 has one width in every sub-frame; the offsets differ by 47, doubled.
  for (int32_t w : {1537, 1665, 1793}) {
    // w + 62 is pair 31, the last of 32. It takes the red offset 3 where pairs 0 and 1 take green
    // 50, and the repeat of 2 turns the gap of 47 into 94. The three word groups behave alike, so
    // blue's 90 does not show up here.
    EXPECT_EQ(Count(w) - Count(w + 62), 94u) << w;
    EXPECT_EQ(Count(w + 2), Count(w)) << w;
  }
}

TEST_F(CalcOeTable9936Test, Fix1WritesTheFilterTable) {
  m_nDeltaMode = 0;
  m_OeModeParams.step = 2.0;
  CalcOeTable9936Fix1(0xFFFFFFFFu, &m_OeModeParams);
  std::istringstream in(sandbox_.ReadFile("jx9935bmodefilter.txt"));
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2940u);
  EXPECT_EQ(lines[0], "<3, 3, 10>\r");
  EXPECT_EQ(lines[1], " 4: min=3, step=3.000000, max=12, levels=2, levesm=4, k3=1, k2=3, k1=6\r");
  EXPECT_EQ(lines.back(),
            "27: min=18, step=18.000000, max=252, levels=14, levesm=14, k3=0, k2=15, k1=15\r");
  // The realnt line has to follow the divider line directly, so both are matched as one piece of
  // text with their line ends.
  const std::string table = sandbox_.ReadFile("OETable.txt");
  EXPECT_NE(table.find("koediv=1\r\nrealnt=" + std::to_string(m_OeCalcState.realnt) + "\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace lp

#include "core/reg_field.h"

namespace lp {
namespace {

uint32_t FieldCountAt(int64_t word) {
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(word), 3, 15, &v, 0, 0);
  return v;
}

// Keeps the CR that the files put before each LF, so expected lines have to end in it too.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The scan-table file lists the bit order once per repeat of the plan, in both card forms.
TEST_F(CalcOeTable9936Test, ScanTableListsTheBitOrderPerRepeat) {
  const struct {
    uint32_t card;
    uint32_t repeat;
    uint32_t fields;
  } cases[] = {{0, 2, 20}, {2, 2, 20}, {0, 1, 10}, {2, 1, 10}};
  m_strScanTxtPath = sandbox_.File("scan.txt").string();
  m_nShiftLen = 64;
  for (const auto& c : cases) {
    m_nControlCardID = c.card;
    m_RefreshRateList[0].Mode9935.nRepeat = c.repeat;
    // A run overwrites nParamC with nt + 2, so it is put back to 13 to give every case the same
    // start.
    m_RefreshRateList[0].Mode9935.nParamC = 13;
    CalcOeTable9936Fix0(0, &m_OeModeParams);
    const auto lines = TextLines(sandbox_.ReadFile("scan.txt"));
    const std::string tag = std::to_string(c.card) + "/" + std::to_string(c.repeat);
    if (c.card == 2) {
      ASSERT_GE(lines.size(), 5u + 2u * c.fields) << tag;
      EXPECT_EQ(lines[0], "Field\r") << tag;
      for (uint32_t e = 0; e < c.fields; ++e) {
        EXPECT_EQ(lines[1 + e], std::to_string(kOrder[e % 10]) + ",1224\r") << tag << " " << e;
      }
      EXPECT_EQ(lines[1 + c.fields], "\r") << tag;
      EXPECT_EQ(lines[2 + c.fields], "Switch\r") << tag;
      EXPECT_EQ(lines[3 + c.fields], std::to_string(c.fields) + "\r") << tag;
      EXPECT_EQ(lines[4 + c.fields], "0," + std::to_string(c.fields - 1) + "\r") << tag;
      for (uint32_t e = 1; e < c.fields; ++e)
        EXPECT_EQ(lines[4 + c.fields + e], "0,0\r") << tag << " " << e;
      EXPECT_EQ(lines[4 + 2 * c.fields], "\r") << tag;
    } else {
      ASSERT_EQ(lines.size(), 1024u) << tag;
      char want[16];
      for (uint32_t e = 0; e < 128; ++e) {
        std::snprintf(want, sizeof want, "%04X,\r", e < c.fields ? kOrder[e % 10] : 0u);
        ASSERT_EQ(lines[4 * e], want) << tag << " " << e;
      }
      // Tail: shift length / 16, 1, scan lines, N, 1, N, line clocks, N, 0.
      const uint32_t tail[9] = {4,        1, 60, c.fields, 1, c.fields, m_DefaultPara.nLineClocks,
                                c.fields, 0};
      for (uint32_t t = 0; t < 9; ++t) {
        std::snprintf(want, sizeof want, "%04X,\r", tail[t]);
        EXPECT_EQ(lines[512 + t], want) << tag << " tail " << t;
      }
    }
  }
}

// Row-chip modes 2, 10 and 11 give each colour its own b offset (step 10) and its own group
// of the colour blocks (step 12); other modes use the red b and repeat the colours per group.
TEST_F(CalcOeTable9936Test, RowChipModeSpreadsTheColours) {
  const struct {
    uint32_t mode;
    bool spreads;
  } cases[] = {{0, false}, {2, true}, {10, true}, {11, true}, {5, false}};
  m_dErrorR[1] = 3.0;
  m_dErrorG[1] = 50.0;
  m_dErrorB[1] = 90.0;
  m_dErrorR[0] = 10.0;
  m_dErrorG[0] = 20.0;
  m_dErrorB[0] = 30.0;
  m_nFirstLine9929[0] = 1;
  m_nFirstLine9929[1] = 2;
  m_nFirstLine9929[2] = 3;
  // V(x) = max(5, x) x 2 + 5 with c = a + oelevel 5 and d = c + the first line.
  const uint32_t c[3] = {35, 55, 75};
  const uint32_t d[3] = {37, 59, 81};
  constexpr uint32_t kPlain = 15;
  constexpr int64_t kGroups[3] = {32, 130, 156};
  for (const auto& tc : cases) {
    m_n9739Mode = tc.mode;
    CalcOeTable9936Fix0(0xFFFFFFFFu, &m_OeModeParams);
    for (int32_t i = 0; i < 60; ++i) {
      const uint32_t r = Count(1537 + 2 * i);
      // The colours lie 128 words apart. Doubled offsets give the gaps: (50 - 3) x 2 = 94 for
      // green and (90 - 3) x 2 = 174 for blue. A mode that does not spread has red's 3 in all
      // three, so the gap is 0.
      ASSERT_EQ(Count(1665 + 2 * i) - r, tc.spreads ? 94u : 0u) << tc.mode << " " << i;
      ASSERT_EQ(Count(1793 + 2 * i) - r, tc.spreads ? 174u : 0u) << tc.mode << " " << i;
    }
    for (int32_t k = 0; k < 4; ++k) {
      for (int32_t g = 0; g < 3; ++g) {
        const int64_t base = BLACKADDR + 6 * k + kGroups[g];
        for (int32_t n = 0; n < 3; ++n) {
          // Spread: group g carries colour g in its first pair, the plain value after it.
          const bool own = !tc.spreads || n == 0;
          EXPECT_EQ(FieldCountAt(base + 2 * n), own ? c[tc.spreads ? g : n] : kPlain)
              << tc.mode << " k" << k << " g" << g << " n" << n;
          EXPECT_EQ(FieldCountAt(base + 2 * n + 1), own ? d[tc.spreads ? g : n] : kPlain)
              << tc.mode << " k" << k << " g" << g << " n" << n;
        }
      }
    }
  }
}

// With no engine run (a delta mode other than 0 and 2) the calculators write the table of the
// last run. Entries 5 and up of the first sub-frame: fix mode 1 doubles after the clamp and
// saturates at 8191, fix mode 2 clamps the doubled value.
TEST_F(CalcOeTable9936Test, FirstSubFrameTailEntriesSaturate) {
  using Calc = void (*)(uint32_t, OeModeParams*);
  const struct {
    const char* name;
    Calc calc;
    uint32_t want[3];  // entries 11, 10, 9 at BLACKADDR + 67, 68, 69
  } cases[] = {
      {"fix1", CalcOeTable9936Fix1, {8191, 6000, 20}},
      {"fix2", CalcOeTable9936Fix2, {8191, 6000, 10}},
  };
  for (const auto& c : cases) {
    m_nDeltaMode = 3;
    m_OeModeParams.step = 2.0;
    m_OeModeParams.deltamode = 0;
    m_OeCalcState.nt = 12;
    std::fill(m_OeGammaTables.oetable, m_OeGammaTables.oetable + 4096, 40u);
    // Doubled, this is 10000, more than the 13-bit count can hold, so both modes have to stop at
    // 8191.
    m_OeGammaTables.oetable[11] = 5000;
    m_OeGammaTables.oetable[10] = 3000;
    // Shows the order of the two steps: fix mode 1 raises 2 to 10 and then doubles it to 20, fix
    // mode 2 doubles it to 4 and then raises that to 10.
    m_OeGammaTables.oetable[9] = 2;  // below hi + lo
    c.calc(0xFFFFFFFFu, &m_OeModeParams);
    ASSERT_EQ(m_nDeltaMode, 3u) << c.name;
    for (int32_t e = 0; e < 3; ++e)
      EXPECT_EQ(FieldCountAt(BLACKADDR + 67 + e), c.want[e]) << c.name << " " << e;
    EXPECT_EQ(FieldCountAt(BLACKADDR + 70), 80u) << c.name;
  }
}

// Fix mode 2 gives the colour blocks a share of the a values by block and sun level: k / 10
// at levels 1 and 3, (3 - k) / 10 at levels 0 and 2.
TEST_F(CalcOeTable9936Test, SunLevelSharesTheColourBlocks) {
  m_dErrorR[0] = 10.0;
  m_dErrorG[0] = 20.0;
  m_dErrorB[0] = 30.0;
  OeModeParams p = m_OeModeParams;
  OeRun run = {};
  run.params = &p;
  run.multiplier = 2;
  run.hi = 5;
  run.lo = 5;
  const int32_t set[4] = {40, 30, 20, 10};
  std::copy(set, set + 4, run.minPulseSet);
  OeCalcChip chip = {};
  chip.sunShares = true;
  for (int32_t level = 0; level < 4; ++level) {
    run.sunlevel = level;
    const bool rising = level == 1 || level == 3;
    for (int32_t k = 0; k < 4; ++k) {
      OeStepColourBlock(run, chip, k);
      const int32_t share = rising ? k : 3 - k;
      for (int32_t n = 0; n < 3; ++n) {
        // c = minPulseSet[k] + a x share / 10, a = 10, 20, 30; V = c x 2 + 5.
        const uint32_t want = static_cast<uint32_t>((set[k] + (n + 1) * share) * 2 + 5);
        // The next level writes the same words again, so they are checked inside the loop. At
        // level 1, block 3 and n = 2: 10 + 30 x 3 / 10 = 19, and 19 x 2 + 5 = 43.
        EXPECT_EQ(FieldCountAt(BLACKADDR + 6 * k + 32 + 2 * n), want)
            << level << " k" << k << " n" << n;
        EXPECT_EQ(FieldCountAt(BLACKADDR + 6 * k + 156 + 2 * n), want)
            << level << " k" << k << " n" << n;
      }
    }
  }
  // Fix mode 1 adds the whole a to every block.
  chip.sunShares = false;
  // The sun level is still 3 from the loop. With shares, red in block 2 would be 20 + 2 and read
  // 49; the whole a makes it 20 + 10, which reads 65.
  OeStepColourBlock(run, chip, 2);
  EXPECT_EQ(FieldCountAt(BLACKADDR + 12 + 32), static_cast<uint32_t>((20 + 10) * 2 + 5));
}

// A whole fix-mode-2 run at sun level 0 (no sun factor): the share falls from 3/10 in block 0
// to none in block 3, on the falling minimum pulses.
TEST_F(CalcOeTable9936Test, Fix2RunSharesByBlock) {
  m_dErrorR[0] = 10.0;
  m_dErrorG[0] = 20.0;
  m_dErrorB[0] = 30.0;
  m_OeModeParams.min = 4;
  m_OeModeParams.step = 2.0;  // minimum pulses 10, 8, 6, 4
  CalcOeTable9936Fix2(0xFFFFFFFFu, &m_OeModeParams);
  EXPECT_EQ(m_OeCalcState.sunlevel, 0u);
  // In block 0 red is 10 + 10 x 3 / 10 = 13 and reads 31. Block 3 has a share of 0 and a pulse of
  // 4, which is below lo, so all three colours are raised to 5 and read 15.
  const uint32_t want[4][3] = {{31, 37, 43}, {25, 29, 33}, {19, 21, 23}, {15, 15, 15}};
  for (int32_t k = 0; k < 4; ++k) {
    for (int32_t n = 0; n < 3; ++n) {
      EXPECT_EQ(FieldCountAt(BLACKADDR + 6 * k + 130 + 2 * n), want[k][n]) << k << " " << n;
    }
  }
}

}  // namespace
}  // namespace lp
