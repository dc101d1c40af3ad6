// The 9937 step through loaded images of both layouts: the clock list and "clknew.txt", the
// clock multiple, the frame-rate and current-step words, "9937para.txt", the "9937oe.txt"
// dump, the brightness utilisation and the data-phase walk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calibration/state.h"
#include "core/image.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/oe/build_clock_oe_9937.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

constexpr uint32_t kBlock = 385;

// Layout B: a section table puts the driver block at 385 and the current table at 2045.
ImageBuilder LayoutB(uint32_t version = 3) {
  ImageBuilder b(1024);
  b.Word(0, 1).StoredChipId(24).IpVersion(version);
  b.Word(118, 130).Word(122, 226).Word(123, 1320).Word(124, 2042).Word(125, kBlock - 3);
  b.Word(126, 1024).Word(127, 1056);
  b.Field(4, 4, 8, 2).Field(9, 8, 13, 15).Field(10, 0, 6, 15);
  return b;
}

// Layout A: fixed sections, divider 3, scan 16.
ImageBuilder LayoutA() {
  ImageBuilder b(1024);
  b.StoredChipId(24).Field(6, 0, 7, 33).Word(3, (15 << 8) | 3).Word(4, 16);
  return b;
}

class BuildClockOe9937Test : public test::SandboxTest {
 protected:
  static void Load(ImageBuilder b, int32_t pr = 0, int32_t pg = 0, int32_t pb = 0) {
    iniDLL6619(24);
    // Data phases, each stored + 64.
    b.Field(1016, 0, 6, 64 + pr).Field(1016, 8, 14, 64 + pg).Field(1017, 0, 6, 64 + pb);
    const std::vector<uint8_t> bytes = b.Bytes();
    ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
    ASSERT_NE(SelectedCandidate(), nullptr);
  }
  // Line clocks of sys x 10^6 / field / scan / (sub x repeat) / d, with deltaK 1.
  static void Timing(uint32_t sys, uint32_t field, uint32_t sub, uint32_t repeat, uint32_t d) {
    m_nSysClock = sys;
    m_nFieldFrequence = field;
    m_nScanNum = 16;
    m_DefaultPara.nSubFrames = sub;
    m_DefaultPara.nRepeatNum = repeat;
    m_nShiftClockDiv = d;
    m_dDeltaK = 1.0;
  }
  static uint32_t Bits(uint32_t word, uint32_t lo, uint32_t hi) {
    return (usMain[word] >> lo) & ((1u << (hi - lo + 1)) - 1u);
  }
  std::vector<std::string> Lines(const std::string& name) const {
    const std::string text = sandbox_.ReadFile(name);
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
      lines.push_back(text.substr(from, at - from));
      from = at + 2;
    }
    return lines;
  }
};

// ---- Layout A

TEST_F(BuildClockOe9937Test, LayoutABuiltInClockList) {
  Load(LayoutA());
  m_n9739Mode = 21;
  m_nShiftClockDiv = 6;
  m_nBrightUtilization = -5;
  BuildClockOe9937();
  EXPECT_EQ(usMain[12], 169);
  EXPECT_EQ(Bits(13, 0, 7), 12u);  // ((12 + 4) x 6) / 6 - 4
  EXPECT_EQ(Bits(13, 8, 15), 4u);  // ((4 + 4) x 6) / 6 - 4
  for (uint32_t c = 0; c < 3; ++c) {
    EXPECT_EQ(N1_XY4.v[c], 12u) << c;
    EXPECT_EQ(N1_XY3.v[c], 0u) << c;
    EXPECT_EQ(N1_XY2.v[c], 7u) << c;
    EXPECT_EQ(N1_XY1.v[c], 16u) << c;
    EXPECT_EQ(N1_XY0.v[c], 7u) << c;
  }
  EXPECT_EQ(m_nBrightUtilization, -5);  // layout B only
  EXPECT_EQ(sandbox_.ReadFile("9937oe.txt"), "");
  m_n9739Mode = 3;
  BuildClockOe9937();
  EXPECT_EQ(usMain[12], 217);
}

// A 16-value file replaces red's list and words 12 to 18; the XY values reach every colour
// (green and blue take values of their own only from a file of more than 16 values).
TEST_F(BuildClockOe9937Test, LayoutAClockFile) {
  Load(LayoutA());
  m_nShiftClockDiv = 6;
  std::string text;
  const int values[16] = {4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 9, 1, 3, 5, 6, 300};
  for (int v : values) text += "X=" + std::to_string(v) + "\n";
  sandbox_.WriteFile("clknew.txt", text);
  BuildClockOe9937();
  EXPECT_EQ(usMain[12], 300);
  EXPECT_EQ(Bits(13, 0, 7), 2u);  // ((2 + 4) x 6) / 6 - 4
  for (uint32_t c = 0; c < 3; ++c) {
    EXPECT_EQ(N1_XY4.v[c], 9u) << c;
    EXPECT_EQ(N1_XY1.v[c], 5u) << c;
  }

  text.clear();
  for (int i = 0; i < 26; ++i) text += "X=" + std::to_string(i < 16 ? values[i] : i) + "\n";
  sandbox_.WriteFile("clknew.txt", text);
  BuildClockOe9937();
  EXPECT_EQ(N1_XY4.v[0], 9u);
  EXPECT_EQ(N1_XY4.v[1], 16u);
  EXPECT_EQ(N1_XY1.v[2], 24u);
}

// Thirty values, empty lines, lines without "=" and a 300-character line (cut before its "=",
// so it gives no value): at most 26 values, each masked to its field.
TEST_F(BuildClockOe9937Test, LayoutAClockFileRobustness) {
  Load(LayoutA());
  m_nShiftClockDiv = 6;
  std::string text = "\n\nno value here\n";
  text += "X=4\n" + std::string(300, '7') + "=2\n";
  for (int i = 1; i < 30; ++i) text += "X=" + std::to_string(i == 10 ? 1000 : 1) + "\n\n";
  sandbox_.WriteFile("clknew.txt", text);
  BuildClockOe9937();
  EXPECT_EQ(N1_XY4.v[0], 1000u & 31);
  EXPECT_LE(usMain[12], 0xFFFF);
  EXPECT_EQ(N1_XY4.v[1], 1u);
}

TEST_F(BuildClockOe9937Test, LayoutADataPhaseWalk) {
  Load(LayoutA(), 0, 3, 40);
  m_nShiftClockDiv = 6;
  BuildClockOe9937();
  const test_zq9937_oe_para& p = OePara9937;
  EXPECT_EQ(N1_XY0.v[1], 7u + 3);
  // Blue's phase is held to 31 - N1_XY0 = 24.
  EXPECT_LE(N1_XY0.v[2], 31u);
  EXPECT_LE(N2_MAX.v[1], static_cast<uint32_t>(p.hioefrgs));
  EXPECT_EQ(N2_MAX.v[0], static_cast<uint32_t>(p.hioefrgs));
  EXPECT_EQ(N1_END.v[1] % 2, 0u);  // the remaining width is odd
}

// ---- Layout B

struct MultipleCase {
  const char* name;
  uint32_t sub, repeat, d;
  uint32_t r;
};

class BuildClockOe9937Multiple : public BuildClockOe9937Test,
                                 public ::testing::WithParamInterface<MultipleCase> {};

// z = 3 x trunc(125 x 10^6 / 60 / 16 / (sub x repeat) / d): 504 gives 1, 1200 gives 3.
TEST_P(BuildClockOe9937Multiple, ClockMultipleFromTheLinePeriod) {
  const MultipleCase& c = GetParam();
  Load(LayoutB());
  Timing(125, 60, c.sub, c.repeat, c.d);
  BuildClockOe9937();
  EXPECT_EQ(OePara9937.nClkMul, c.r);
  EXPECT_EQ(PLL_DIV.v[0], c.r - 1);
  EXPECT_EQ(Bits(24, 2, 8), std::min(c.r * c.d, 127u));
}

INSTANTIATE_TEST_SUITE_P(Periods, BuildClockOe9937Multiple,
                         ::testing::Values(MultipleCase{"Short", 62, 4, 5, 1},
                                           MultipleCase{"Long", 13, 5, 5, 3}),
                         [](const ::testing::TestParamInfo<MultipleCase>& info) {
                           return info.param.name;
                         });

TEST_F(BuildClockOe9937Test, FrameRateWords) {
  struct Case {
    uint32_t field;
    uint32_t w25;
    uint32_t w24;
  };
  for (const Case& c : {Case{60, 31, 7}, Case{50, 32, 9}, Case{1000, 65, 0}}) {
    Load(LayoutB());
    Timing(125, c.field, 4, 1, 5);
    BuildClockOe9937();
    EXPECT_EQ(Bits(25, 0, 9), c.w25) << c.field;
    EXPECT_EQ(Bits(24, 9, 12), c.w24) << c.field;
  }
}

// Version 15 keeps the table downwards from CURTABADDR (upwards it would run into dm0).
TEST_F(BuildClockOe9937Test, CurrentSteps) {
  Load(LayoutB(15));
  Timing(125, 60, 16, 1, 5);
  const uint32_t base = CURTABADDR;
  CURRW_R.v[0] = 12;  // red: e 0.85, k 14 gives (0.85 - 1) x 12 + 0.5 = -1.3
  CURRW_R.v[1] = 100;
  BuildClockOe9937();
  EXPECT_EQ(usMain[base - 3 * 8 + 0], 6u << 8);          // k 7: 0
  EXPECT_EQ(usMain[base - 3 * 1 + 0], (6u << 8) | 255);  // k 14
  EXPECT_EQ(usMain[base + 0], (6u << 8) | 7);
  EXPECT_EQ(usMain[base - 3 * 15 + 1],
            (6u << 8) | 24);  // k 0 of green: (1 / 0.805 - 1) x 100 + 0.5
}

TEST_F(BuildClockOe9937Test, Version15WithPadLeavesCurrentTable) {
  Load(LayoutB(15));
  Timing(125, 60, 16, 1, 5);
  usMain[1003] = 1u << 2;
  const uint32_t base = CURTABADDR;
  usMain[base] = 0x1234;
  usMain[base - 3] = 0x4321;
  BuildClockOe9937();
  EXPECT_EQ(usMain[base], 0x1234);
  EXPECT_EQ(usMain[base - 3], 0x4321);
}

TEST_F(BuildClockOe9937Test, ColourCorrectionFile) {
  Load(LayoutB());
  Timing(125, 60, 16, 1, 5);
  sandbox_.WriteFile("9937para.txt", "0.2 nan 0.1\n2.0 1.5\n");
  BuildClockOe9937();
  EXPECT_DOUBLE_EQ(CCPara9937[0], 0.2);
  EXPECT_DOUBLE_EQ(CCPara9937[1], 0.15);  // "nan" is ignored
  EXPECT_DOUBLE_EQ(CCPara9937[2], 0.1);
  EXPECT_DOUBLE_EQ(CCPara9937[3], 2.0);
  EXPECT_DOUBLE_EQ(CCPara9937[4], 1.5);
  EXPECT_DOUBLE_EQ(CCPara9937[5], 1.2);
}

// The c values of the three colours: blue into word 16 bits 14..15, green's bits 0 and 1 into
// word 17 bit 0 and word 13 bit 5, red into word 13 bits 6..7. A negative value keeps its own
// low bits; a larger one is held at 3 (blue, red) or gives its two low bits (green).
TEST_F(BuildClockOe9937Test, ErrorWordsOfTheCValues) {
  struct Case {
    double r, g, b;
    uint32_t w16, w17, w13b5, w13;
  };
  for (const Case& c : {Case{1.5, 2.0, 3.0, 3, 0, 1, 1}, Case{-1.0, -1.0, -2.0, 2, 1, 1, 3},
                        Case{7.0, 5.0, 9.0, 3, 1, 0, 3}, Case{0.0, -2.0, 0.0, 0, 0, 1, 0}}) {
    Load(LayoutB());
    Timing(125, 60, 16, 1, 5);
    m_dErrorR[2] = c.r;
    m_dErrorG[2] = c.g;
    m_dErrorB[2] = c.b;
    BuildClockOe9937();
    EXPECT_EQ(Bits(16, 14, 15), c.w16) << c.b;
    EXPECT_EQ(Bits(17, 0, 0), c.w17) << c.g;
    EXPECT_EQ(Bits(13, 5, 5), c.w13b5) << c.g;
    EXPECT_EQ(Bits(13, 6, 7), c.w13) << c.r;
  }
}

// A short line period: n is raised to 64 before the selection and the utilisation.
TEST_F(BuildClockOe9937Test, ShortPeriodRaisesCountTo64) {
  Load(LayoutB());
  Timing(125, 60, 64, 16, 5);
  BuildClockOe9937();
  EXPECT_DOUBLE_EQ(OePara9937.dOeClocks, 64.0);
  EXPECT_EQ(m_nBrightUtilization, 85);  // 64 of (125 x 3) / 5
}

TEST_F(BuildClockOe9937Test, OeDumpHas82Lines) {
  Load(LayoutB());
  Timing(125, 60, 16, 1, 5);
  BuildClockOe9937();
  const std::vector<std::string> lines = Lines("9937oe.txt");
  ASSERT_EQ(lines.size(), 82u);
  EXPECT_EQ(lines[0], "test_zq9937_oe_para.hioefrgs=" + std::to_string(OePara9937.hioefrgs));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "test_zq9937_oe_para.hioepara->hioesum= " +
                          std::to_string(OePara9937.hioepara->hioesum));
  EXPECT_EQ(lines[10], "test_zq9937_oe_para.hioepara->oetbl[0]= " +
                           std::to_string(OePara9937.hioepara->oetbl[0]));
  EXPECT_EQ(lines[74], "");
  EXPECT_EQ(lines[81], "test_zq9937_oe_para.hioerpara->intv1r= " +
                           std::to_string(OePara9937.hioerpara->intv1r));
  EXPECT_GT(m_nBrightUtilization, 0);
  EXPECT_LE(m_nBrightUtilization, 100);
}

// A data phase past the whole OE table stops the walk at the first segment.
TEST_F(BuildClockOe9937Test, DataPhasePastTheTable) {
  Load(LayoutB(), 0, 60, 60);
  Timing(125, 60, 64, 16, 5);
  BuildClockOe9937();
  SUCCEED();
}

TEST_F(BuildClockOe9937Test, NoCandidateDoesNothing) {
  Load(LayoutB());
  m_nRefreshRateNum = 0;
  usMain[12] = 0x5555;
  BuildClockOe9937();
  EXPECT_EQ(usMain[12], 0x5555);
  Load(LayoutB());
  m_nShiftClockDiv = 0;
  BuildClockOe9937();
  SUCCEED();
}

}  // namespace
}  // namespace lp
