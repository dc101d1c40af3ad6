// The chip-14 grey engine: clock count, frame timing, level codes, gamma tables, dump.
#include "family990x/engine_9001.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bit_order.h"
#include "support/sandbox.h"

namespace lp {
namespace {

TEST(ClockCount9001, DividesTheClocksPerSubFrameByTheShiftCost) {
  // 125 MHz / 60 Hz / 12 sub-frames is 173611 clocks, and the quotient 207.67 is cut to 207.
  EXPECT_EQ(ClockCount9001(256, 125, 60.0, 12), 207);  // 173611 / 836
}

// unitCount = sysClockHz x 4 / 2048 at 1 Hz, divider 1, deltaK 1, so each row gives an exact r.
struct MulShiftCase {
  // The r in the row names is (unitCount - minPulse) / 15. For example, 8704 Hz gives unitCount 17
  // and r = 16 / 15, just above 1, which already needs shift 1.
  const char* name;
  int32_t sysClockHz;
  int32_t minPulse;
  int32_t mulShift;
  int32_t minPulseUsed;
};

class MulShift9001 : public ::testing::TestWithParam<MulShiftCase> {};

TEST_P(MulShift9001, TakesTheSmallerShiftAtABoundary) {
  const MulShiftCase& c = GetParam();
  TimingPara9001 t{};
  ASSERT_EQ(CalcTimingPara9001(c.sysClockHz, 1, 1.0, c.minPulse, &t, 1.0), 0);
  EXPECT_EQ(t.mulShift, c.mulShift);
  EXPECT_EQ(t.pulseMul, 1 << c.mulShift);
  EXPECT_EQ(t.minPulse, c.minPulseUsed);
  // The pulse is encoded less 1, so the smallest pulse, 1, becomes code 0.
  EXPECT_EQ(t.minPulseCode, c.minPulseUsed - 1);
  EXPECT_EQ(t.splitCount, 0);
}

// Shift 0 reaches up to r = 1, shift 1 up to 2 and shift 2 up to 4; an r of 0 or below takes shift
// 3. The last two rows show the pulse being limited: 0 is raised to 1 and 12 is lowered to 8.
INSTANTIATE_TEST_SUITE_P(Boundaries, MulShift9001,
                         ::testing::Values(MulShiftCase{"r_1", 8192, 1, 0, 1},  // unitCount 16
                                           MulShiftCase{"r_just_above_1", 8704, 1, 1, 1},
                                           MulShiftCase{"r_2", 15872, 1, 1, 1},  // 31
                                           MulShiftCase{"r_4", 31232, 1, 2, 1},  // 61
                                           MulShiftCase{"r_0", 512, 1, 3, 1},    // unitCount 1
                                           MulShiftCase{"r_negative", 512, 8, 3, 8},
                                           MulShiftCase{"min_pulse_0", 8192, 0, 0, 1},
                                           MulShiftCase{"min_pulse_12", 31232, 12, 2, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalcTimingPara9001, SplitsTheFrameAndKeepsTheLeftOverFraction) {
  TimingPara9001 t{};
  // unitCount 16: 15 high units of pulse 1, nothing left over.
  ASSERT_EQ(CalcTimingPara9001(8192, 1, 1.0, 1, &t, 1.0), 0);
  EXPECT_EQ(t.highUnits, 15);
  EXPECT_EQ(t.fracCode, 0);
  // unitCount 250 = 2 x (1 + 121 + 3 / 8 ...): two splits of 125 each.
  ASSERT_EQ(CalcTimingPara9001(128000, 1, 1.0, 1, &t, 1.0), 0);
  EXPECT_EQ(t.splitCount, 2);
  // A split count of 2 divides the frame into three parts, so unitCount is 83.33 afterwards, and r
  // = 82.33 / 15 = 5.49 calls for shift 3.
  EXPECT_DOUBLE_EQ(t.unitCount, 250.0 / 3.0);
  EXPECT_EQ(t.mulShift, 3);
  EXPECT_EQ(t.highUnits, 10);  // (83.33 - 1) / 8
  // Ten high units of 8 leave 2.33 units over, stored in 2048ths of one high unit: 597.
  EXPECT_EQ(t.fracCode, static_cast<int32_t>((250.0 / 3.0 - 1 - 80) * 2048.0 / 8));
  EXPECT_EQ(CalcTimingPara9001(8192, 1, 1.0, 1, nullptr, 1.0), -1);
}

TEST(CalcTimingPara9001, AZeroDividerOrFieldRateKeepsTheLastRecord) {
  TimingPara9001 t{};
  ASSERT_EQ(CalcTimingPara9001(8192, 1, 1.0, 1, &t, 1.0), 0);
  const TimingPara9001 before = t;
  // The minimum pulse of 5 differs from the stored 1, so a record written before the arguments are
  // checked would show up below.
  EXPECT_EQ(CalcTimingPara9001(8192, 0, 1.0, 5, &t, 1.0), -1);
  EXPECT_EQ(CalcTimingPara9001(8192, 1, 0.0, 5, &t, 1.0), -1);
  EXPECT_EQ(t.minPulse, before.minPulse);
  EXPECT_EQ(t.highUnits, before.highUnits);
}

// A typical chip-14 run: 125 MHz, divider 4, 60 Hz.
int32_t RunTypical(uint16_t* image, int32_t highBits, int32_t gammaStart = 1) {
  // The image may be nullptr: the run then only fills m_TimingPara9001 and m_GrayWork9001, which
  // is all that the table tests read.
  return GenParamBuf9001(image, 125000000, 4, 60.0, 1, 2.8, 1.0, 1.0, gammaStart, 1, 0.6, highBits);
}

TEST(GenGrayTables9001, TwoHighBitsStartTheLevelsAtGreyCodeTwo) {
  ASSERT_EQ(RunTypical(nullptr, 1), 0);
  // The value is copied because the next run overwrites the global work record.
  const int32_t start1 = m_GrayWork9001.gammaStartDefault;
  EXPECT_EQ(m_GrayWork9001.inverseMap.At(0), 1);
  EXPECT_EQ(m_GrayWork9001.gammaStepDefault, start1);
  EXPECT_EQ(m_GrayWork9001.gammaMax, 65535);
  // Level codes are grey codes in reversed bit order over 12 bits; level 0 maps to grey code 1
  // here.
  EXPECT_EQ(m_GrayWork9001.levelCode[0], static_cast<uint32_t>(ReverseBits(1, 12)));
  ASSERT_EQ(RunTypical(nullptr, 2), 0);
  EXPECT_EQ(m_GrayWork9001.inverseMap.At(0), 2);
  // Starting at grey code 2 instead of 1 puts the default start one default step higher.
  EXPECT_EQ(m_GrayWork9001.gammaStartDefault, start1 + m_GrayWork9001.gammaStepDefault);
  // The map never falls back and ends at a code that reaches the full time.
  const GrayWork9001& w = m_GrayWork9001;
  for (int32_t v = 1; v < kInverseMapLevels; ++v) {
    ASSERT_GE(w.inverseMap.At(v), w.inverseMap.At(v - 1));
  }
  EXPECT_EQ(w.fullTime, w.levelTime[kGreyCodes9001 - 1]);
}

TEST(GenGrayTables9001, CodesPastTheHighUnitsShareTheFullTime) {
  ASSERT_EQ(RunTypical(nullptr, 1), 0);
  const GrayWork9001& w = m_GrayWork9001;
  const int32_t high = m_TimingPara9001.highUnits;
  // The high unit number has four bits. With 15 high units no code could lie past them and the
  // loop would check nothing.
  ASSERT_LT(high, 15);
  int32_t past = 0;
  for (int32_t i = 0; i < kGreyCodes9001; ++i) {
    // Bits 11 to 14 of a grey code hold its number of high units. Codes that ask for more than the
    // frame has are limited to the full time.
    if (static_cast<int32_t>((w.greyCode[i] >> 11) & 0xF) > high) {
      EXPECT_EQ(w.levelTime[i], w.fullTime);
      ++past;
    }
  }
  EXPECT_GT(past, 0);
  EXPECT_EQ(w.greyCode[512], 512u);    // below level 2048: the level itself
  EXPECT_EQ(w.greyCode[1024], 2048u);  // level 2048: one high unit, no steps
  // From index 1024 on the entries lie 8 levels apart: 1024 + 256 stands for level 2048 + 256 x 8
  // = 4096.
  EXPECT_EQ(w.greyCode[1280], 2304u);  // level 4096: one high unit, 256 steps of 8
}

TEST(GenGrayTables9001, TheFirstStepIsTheGammaStartUnlessTheCurveLiesAbove) {
  ASSERT_EQ(RunTypical(nullptr, 1, 1), 0);
  EXPECT_EQ(m_GrayWork9001.gammaLevel[1], 1);  // the curve's first level is below 1
  // These are the arguments of RunTypical with the gamma exponent changed from 2.8 to 1.0.
  ASSERT_EQ(GenParamBuf9001(nullptr, 125000000, 4, 60.0, 1, 1.0, 1.0, 1.0, 1, 1, 0.6, 1), 0);
  EXPECT_EQ(m_GrayWork9001.gammaLevel[1], 257);  // linear curve: 65535 / 255 = 257
  EXPECT_EQ(m_GrayWork9001.gammaLevel[255], 65535);
  EXPECT_EQ(GenGrayTables9001(nullptr, &m_GrayWork9001, 1, 1, 1, 1, 1, 1), -1);
  EXPECT_EQ(GenGrayTables9001(&m_TimingPara9001, nullptr, 1, 1, 1, 1, 1, 1), -1);
}

TEST(GenParamBuf9001, GammaWordsOverwriteTheMiddleOfDm2) {
  // The fill value marks words that the run does not write, such as word 6144 just behind the last
  // table.
  std::vector<uint16_t> image(16384, 0xEEEE);
  ASSERT_EQ(RunTypical(image.data(), 1), 0);
  const GrayWork9001& w = m_GrayWork9001;
  for (int32_t i = 0; i < 512; ++i) {
    ASSERT_EQ(image[2048 + 2 * i], w.levelCode[i]);
    ASSERT_EQ(image[2049 + 2 * i], w.levelCode[512 + i]);
  }
  EXPECT_EQ(image[3072 + 5], w.levelCode[1024 + 5]);
  // The last 1024 level codes take every second word from 4096 to 6143, with zeros between them.
  // The gamma words at 5120 to 5631 replace codes 2560 to 2815, so they must be written
  // afterwards; the entries checked here lie outside that range.
  EXPECT_EQ(image[4096 + 2 * 100], w.levelCode[2048 + 100]);
  EXPECT_EQ(image[4097 + 2 * 100], 0);
  EXPECT_EQ(image[4096 + 2 * 1023], w.levelCode[3071]);
  for (int32_t i = 0; i < 256; ++i) {
    ASSERT_EQ(image[5120 + i], static_cast<uint16_t>(w.gammaLevel[i]));
    ASSERT_EQ(image[5376 + i], static_cast<uint16_t>(w.gammaCode[i]));
  }
  EXPECT_EQ(image[6144], 0xEEEE);
  // A zero divider leaves the image of the last run.
  const std::vector<uint16_t> before = image;
  // Nearly all other arguments differ from the first run, so any table written before the zero
  // divider is noticed would change the image.
  EXPECT_EQ(GenParamBuf9001(image.data(), 125000000, 0, 60.0, 3, 1.0, 2.0, 0.5, 9, 9, 1.0, 1), -1);
  EXPECT_EQ(image, before);
}

class DumpTable9001Test : public test::SandboxTest {};

TEST_F(DumpTable9001Test, WritesTheLevelCodesOneLineEach) {
  ASSERT_EQ(RunTypical(nullptr, 1), 0);
  {
    // The writer lives in its own block so that it is gone before the file is read back.
    platform::TextWriter out("dump.dat");
    ASSERT_EQ(DumpTable9001(&out), 0);
  }
  const std::string text = sandbox_.ReadFile("dump.dat");
  char first[32];
  // Each line is ten characters, seven for the code with its comma and three for the line end. The
  // size check below relies on this, so a code must fit in four hex digits.
  std::snprintf(first, sizeof first, "0x%04x,\r\r\n", m_GrayWork9001.levelCode[0]);
  EXPECT_EQ(text.substr(0, 10), first);
  size_t lines = 0;
  for (size_t p = text.find("\r\r\n"); p != std::string::npos; p = text.find("\r\r\n", p + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3072u);
  EXPECT_EQ(text.size(), 3072u * 10);
  EXPECT_EQ(DumpTable9001(nullptr), -1);
}

}  // namespace
}  // namespace lp
