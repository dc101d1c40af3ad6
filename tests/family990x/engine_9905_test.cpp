// The chip-26 grey engine: clock bound, level compression, frame timing, grey codes, level and
// compressed maps, gamma tables, image words and the three-colour gamma table.
#include "family990x/engine_9905.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/level_code.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

struct ClockCase {
  const char* name;
  int32_t shiftLen;
  double fieldHz;
  int32_t prePull;
  int32_t expected;
};

class ClockCount9905Test : public ::testing::TestWithParam<ClockCase> {};

// The quotient is truncated: 173611 / 3225 is 53.8 and gives 53. A shift length of 16 costs 12.5 x
// 16 + 25 = 225 and gives 771. A field rate of 0 gives a count of 0, so callers must be ready for
// it.
TEST_P(ClockCount9905Test, DividesThePrePulledClocksByTheShiftCost) {
  const ClockCase& c = GetParam();
  EXPECT_EQ(ClockCount9905(c.shiftLen, 125, c.fieldHz, c.prePull), c.expected);
}

// 173611 clocks over 12.5 x 256 + 25 = 3225 per shift; with pre-pull 3 both sides grow by 4.
INSTANTIATE_TEST_SUITE_P(Cases, ClockCount9905Test,
                         ::testing::Values(ClockCase{"PrePull0", 256, 60.0, 0, 53},
                                           ClockCase{"PrePull3", 256, 60.0, 3, 53},
                                           ClockCase{"Short", 16, 60.0, 0, 173611 / 225},
                                           ClockCase{"NoFieldRate", 256, 0.0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Values up to 511 are their own index. From 512 on, each run of 256 indexes covers one doubling
// with a step twice as large as the run before: 1023 is 512 + 511 / 2 = 767, and 262144 starts the
// last run at 2816 with steps of 1024. Larger values stay at 3071.
TEST(CompressLevel9905, IsTheLargestIndexNotAboveTheValue) {
  const std::pair<int32_t, int32_t> cases[] = {{511, 511},         {512, 512},      {1023, 767},
                                               {1024, 768},        {65535, 2303},   {262144, 2816},
                                               {511 * 1024, 3071}, {1 << 24, 3071}, {0, 0}};
  for (const auto& [v, index] : cases) EXPECT_EQ(CompressLevel9905(v), index) << v;
  // The odd stride lands on changing offsets inside the power-of-two steps. Decoding the index
  // must not exceed the value, and the next index must exceed it. Index 3071 has no successor, so
  // only the lower bound is checked there.
  for (int32_t v = 0; v < (1 << 19); v += 37) {
    const int32_t c = CompressLevel9905(v);
    ASSERT_LE(DecodeLevelIndex3072(c), v) << v;
    if (c < 3071) {
      ASSERT_GT(DecodeLevelIndex3072(c + 1), v) << v;
    }
  }
}

// The frame is divided by the split count plus one: 508.63 / 26 = 19.56 units. highUnits is the
// whole part less the largest pulse, 19 - 5 = 14, and the fraction goes to fracCode, truncated.
TEST(CalcTimingPara9905, SplitsTheFrameAndKeepsTheFraction) {
  TimingPara9905 t = {};
  // 125 MHz x 4 / 4 / 60 / 4096 = 508.63 units; 25 more splits of 19.56 units.
  ASSERT_EQ(CalcTimingPara9905(125000000, 4, 60.0, 3, 5, 4, &t, 1.0), 0);
  EXPECT_EQ(t.maxPulseCode, 4);
  EXPECT_EQ(t.pulseR, 3);
  EXPECT_EQ(t.pulseG, 5);
  EXPECT_EQ(t.pulseB, 4);
  EXPECT_EQ(t.splitCount, 25);
  EXPECT_DOUBLE_EQ(t.unitCount, 125000000.0 / 60 / 4096 / 26);
  EXPECT_EQ(t.highUnits, 14);
  EXPECT_EQ(t.fracCode, 2250);  // 0.5626 of a unit in 1/4000
  EXPECT_EQ(t.sysClockHz, 125000000);
  EXPECT_EQ(t.clockDiv, 4);
}

// Without splits the divisor is 1, so the whole 508.63 units remain. The negative pulse is
// subtracted like any other: 508 + 20 = 528 high units, and 0.6263 x 4000 gives 2505.
TEST(CalcTimingPara9905, APulseOfMinus15OrLessGivesNoSplit) {
  TimingPara9905 t = {};
  ASSERT_EQ(CalcTimingPara9905(125000000, 4, 60.0, -20, -20, -20, &t, 1.0), 0);
  EXPECT_EQ(t.splitCount, 0);
  EXPECT_EQ(t.highUnits, 528);
  EXPECT_EQ(t.fracCode, 2505);
}

TEST(CalcTimingPara9905, RefusesANullRecordAndAZeroDividerOrFieldRate) {
  TimingPara9905 t = {};
  // A marker value: it must survive the refused calls, which shows that the arguments are checked
  // before the record is written.
  t.highUnits = 77;
  EXPECT_EQ(CalcTimingPara9905(125000000, 4, 60.0, 1, 1, 1, nullptr, 1.0), -1);
  EXPECT_EQ(CalcTimingPara9905(125000000, 0, 60.0, 1, 1, 1, &t, 1.0), -1);
  EXPECT_EQ(CalcTimingPara9905(125000000, 4, 0.0, 1, 1, 1, &t, 1.0), -1);
  EXPECT_EQ(t.highUnits, 77);
}

// A work record of its own (the engine's records are large).
class Gray9905 : public ::testing::Test {
 protected:
  // Only highUnits of the timing record is set, the rest stays zero. The function returns void
  // because ASSERT_EQ needs that, and a failure in it leaves only Run, not the test that called
  // it.
  void Run(int32_t highUnits, double fixValue = 1.0, double brightness = 1.0,
           int32_t gammaStart = 8, int32_t gammaStep = 1) {
    t_.highUnits = highUnits;
    ASSERT_EQ(GenGrayTables9905(&t_, w_.get(), fixValue, 2.2, brightness, gammaStart, gammaStep),
              0);
  }
  TimingPara9905 t_ = {};
  // make_unique value-initialises the record, and each test gets a new one, so no table is carried
  // over from an earlier run.
  std::unique_ptr<GrayWork9905> w_ = std::make_unique<GrayWork9905>();
};

// A grey code is a number of long units times 4096 plus the steps below one unit. Up to index 1279
// it follows the compressed level scale: 1279 is 2048 + 255 x 8 = 4088. From 1280 the steps are
// fine again (1535 gives 4351), and at the end they are 128 wide, from 65280 to 65408.
TEST_F(Gray9905, GreyCodesCountStepsThenLongUnits) {
  Run(15);
  const std::pair<int32_t, uint32_t> cases[] = {
      {0, 0},       {511, 511},   {512, 512},   {767, 1022},  {768, 1024},   {1279, 4088},
      {1280, 4096}, {1535, 4351}, {1536, 4352}, {1792, 4608}, {3550, 65280}, {3551, 65408}};
  for (const auto& [i, code] : cases) EXPECT_EQ(w_->greyCode[i], code) << i;
}

TEST_F(Gray9905, LongUnitsPastHighUnitsAllTakeTheFullTime) {
  Run(3, 2.0);
  // Code 4096 + 100 (one long unit): 4096 + 100 x 2; code 3 x 4096 + 5: 2 x 4096 x 2 + 4096 + 10.
  EXPECT_EQ(w_->levelTime[1280 + 100], 4096.0 + 200.0);
  // Codes shorter than a long unit are not stretched by the fix value of 2.0.
  EXPECT_EQ(w_->levelTime[100], 100.0);
  EXPECT_EQ(w_->fullTime, 3 * 4096 * 2.0 + 4096);
  EXPECT_EQ(w_->levelTime[3551], w_->fullTime);
  EXPECT_EQ(w_->levelTime[3000], w_->fullTime);
}

// The full time is 57344 + 4096 + 3840 = 65280, which is exactly the grey code of index 3550.
// Index 3551 with 65408 lies above it, and the level map stops at the first index that reaches the
// top.
TEST_F(Gray9905, WithFifteenHighUnitsTheLastCodeRunsPastTheFullTime) {
  Run(15);
  EXPECT_EQ(w_->fullTime, 14 * 4096 + 4096 + 3840.0);
  EXPECT_GT(w_->levelTime[3551], w_->fullTime);
  EXPECT_EQ(w_->levelMap.At(65535), 3550);  // the first index reaching the top
}

// A full time of 4096 spreads 65536 levels at 16 per time step, so level 16 belongs to index 1 and
// level 32 to index 2. Levels 1 to 15 lie below the first step and are lifted to it, so that only
// level 0 is dark. Index 1279 reaches just 4088, so the top level needs index 1280.
TEST_F(Gray9905, LevelsBelowTheFirstReachableOneTakeGreyCode1) {
  Run(0);  // a full time of 4096: index 1 already reaches level 16
  EXPECT_EQ(w_->fullTime, 4096.0);
  EXPECT_EQ(w_->levelMap.At(0), 0);
  for (int32_t v = 1; v <= 16; ++v) EXPECT_EQ(w_->levelMap.At(v), 1) << v;
  EXPECT_EQ(w_->levelMap.At(32), 2);
  EXPECT_EQ(w_->levelMap.At(65535), 1280);  // the first code of a long unit
  EXPECT_EQ(w_->levelCode[0], 0u);
  EXPECT_EQ(w_->levelCode[16], 1u);
}

// The map goes from a compressed time to the first index in the code table that has that time.
// Time 4096 compresses to 1280, and that is also the index of the first code with a long unit.
// Gaps are filled from the entry before, so the map never falls.
TEST_F(Gray9905, CompressedMapHoldsTheFirstCodeOfEachTime) {
  Run(15);
  // Times below 512 are their own code; the top index is never set, only filled.
  EXPECT_EQ(w_->compressedMap[0], 0);
  EXPECT_EQ(w_->compressedMap[300], 300);
  EXPECT_EQ(w_->compressedMap[CompressLevel9905(4096)], 1280);
  EXPECT_EQ(w_->compressedMap[3071], w_->compressedMap[3070]);
  for (int32_t c = 1; c < 3072; ++c) ASSERT_GE(w_->compressedMap[c], w_->compressedMap[c - 1]);
}

// The start of 8 and the step of 1000 force the levels far above the full time: entry 255 is 8 +
// 254 x 1000 = 254008. The curve is held to 4096, but the level is not. Code that uses gammaLevel
// must therefore accept values above the top.
TEST_F(Gray9905, GammaLevelsAreNotLoweredToTheTop) {
  Run(0, 1.0, 1.0, 8, 1000);
  const int32_t top = 4096;
  EXPECT_EQ(w_->gammaLevel[0], 0);
  EXPECT_EQ(w_->gammaLevel[1], 8);
  EXPECT_EQ(w_->gammaLevel[255], 8 + 254 * 1000);
  EXPECT_GT(w_->gammaLevel[255], top);
  EXPECT_EQ(w_->gammaCurve[255], top);
  for (int32_t i = 0; i < 256; ++i) {
    // A gamma code is found in two steps: the level is compressed to an index of 0..3071, and that
    // index is looked up in the compressed map. Levels above the scale end at the last entry.
    ASSERT_EQ(w_->gammaCode[i],
              static_cast<uint32_t>(w_->compressedMap[CompressLevel9905(w_->gammaLevel[i])]));
  }
  // The default start is 65535 / 4096 + 0.99 = 16.98, cut to 16, the first level that reaches the
  // first time step.
  EXPECT_EQ(w_->gammaStartDefault, static_cast<int32_t>(65535.0 / 4096 + 0.99));
  EXPECT_EQ(w_->gammaStepDefault, w_->gammaStartDefault);
  EXPECT_EQ(w_->gammaMax, 65535);
}

TEST(GenParamBuf9905, WritesOneWordPerDmEntryAndTheGammaTables) {
  // The pattern marks words the generation does not touch. Word 5632 is the first one after the
  // gamma codes, 5376 + 256, and must keep it.
  std::vector<uint16_t> image(kImageWords0x, 0xEEEE);
  ASSERT_EQ(GenParamBuf9905(image.data(), 125000000, 4, 60.0, 3, 5, 4, 2.2, 1.0, 0.8, 8, 1, 1.0),
            0);
  const GrayWork9905& w = m_GrayWork9905;
  // The first 1024 level codes are interleaved: entry 3 lies at word 2054 and entry 515 beside it
  // at 2055. The remaining 2048 codes follow in plain order from word 3072.
  for (int32_t i = 0; i < 512; ++i) {
    ASSERT_EQ(image[2048 + 2 * i], static_cast<uint16_t>(w.levelCode[i])) << i;
    ASSERT_EQ(image[2049 + 2 * i], static_cast<uint16_t>(w.levelCode[512 + i])) << i;
  }
  for (int32_t j = 0; j < 1024; ++j) {
    ASSERT_EQ(image[3072 + j], static_cast<uint16_t>(w.levelCode[1024 + j])) << j;
    ASSERT_EQ(image[4096 + j], static_cast<uint16_t>(w.levelCode[2048 + j])) << j;
  }
  for (int32_t k = 0; k < 256; ++k) {
    ASSERT_EQ(image[5120 + k], static_cast<uint16_t>(w.gammaLevel[k])) << k;
    ASSERT_EQ(image[5376 + k], static_cast<uint16_t>(w.gammaCode[k])) << k;
  }
  EXPECT_EQ(image[5632], 0xEEEE);
  EXPECT_EQ(m_TimingPara9905.highUnits, 14);
}

TEST(GenParamBuf9905, AZeroDividerOrFieldRateLeavesRecordsAndImage) {
  std::vector<uint16_t> image(kImageWords0x, 0xEEEE);
  ASSERT_EQ(GenParamBuf9905(image.data(), 125000000, 4, 60.0, 3, 5, 4, 2.2, 1.0, 0.8, 8, 1, 1.0),
            0);
  const std::vector<uint16_t> before = image;
  // The first, valid run fills the shared record. The refused call further down passes pulses of
  // 9, so a record written before the check would show another highUnits.
  const int32_t high = m_TimingPara9905.highUnits;
  EXPECT_EQ(GenParamBuf9905(image.data(), 125000000, 0, 60.0, 3, 5, 4, 2.2, 1.0, 0.8, 8, 1, 1.0),
            -1);
  EXPECT_EQ(GenParamBuf9905(image.data(), 125000000, 4, 0.0, 9, 9, 9, 2.2, 1.0, 0.8, 8, 1, 1.0),
            -1);
  EXPECT_EQ(image, before);
  EXPECT_EQ(m_TimingPara9905.highUnits, high);
}

// One gamma entry before and after the copy. stored16to16 chooses the source: 0 copies gammaCode
// and 1 copies gammaLevel.
struct CopyCase {
  const char* name;
  uint32_t stored16to16;
  int32_t index;
  uint32_t code;
  int32_t level;
  uint32_t red, green, blue;
};

class CopyGammaTable9905Test : public ::testing::TestWithParam<CopyCase> {};

// The offsets are cut towards zero: 2.9 becomes 2, -1.5 becomes -1 and 7.0 stays 7. The output
// holds three blocks of 256 entries in the order red, green, blue.
TEST_P(CopyGammaTable9905Test, AddsTheTruncatedOffsetsToShortCodes) {
  const CopyCase& c = GetParam();
  // The entry is planted straight in the shared record, so no engine run is needed and the code
  // and level can be chosen independently.
  m_GrayWork9905.gammaCode[c.index] = c.code;
  m_GrayWork9905.gammaLevel[c.index] = c.level;
  std::vector<uint32_t> out(768, 0xDEAD);
  ASSERT_EQ(CopyGammaTable9905(out.data(), c.stored16to16, 2.9, -1.5, 7.0), 0);
  EXPECT_EQ(out[c.index], c.red);
  EXPECT_EQ(out[256 + c.index], c.green);
  EXPECT_EQ(out[512 + c.index], c.blue);
}

// The grey code decides whether offsets apply, even when levels are copied: code 100 is below 512,
// so level 9000 becomes 9002, while code 600 leaves it at 9000. Entry 0 is left alone in the code
// form but gets the offsets in the level form, where 0 - 1 wraps around as unsigned.
INSTANTIATE_TEST_SUITE_P(
    Forms, CopyGammaTable9905Test,
    ::testing::Values(CopyCase{"CodeShort", 0, 5, 100, 9000, 102, 99, 107},
                      CopyCase{"CodeLong", 0, 5, 512, 9000, 512, 512, 512},
                      CopyCase{"CodeEntry0Kept", 0, 0, 100, 9000, 100, 100, 100},
                      CopyCase{"LevelShort", 1, 5, 100, 9000, 9002, 8999, 9007},
                      CopyCase{"LevelEntry0", 1, 0, 0, 0, 2, static_cast<uint32_t>(-1), 7},
                      CopyCase{"LevelLong", 1, 5, 600, 9000, 9000, 9000, 9000}),
    [](const auto& info) { return std::string(info.param.name); });

class Chip26Gamma : public test::SandboxTest {};

// The inputs match the direct timing test (125 MHz, divider 4, 60 Hz, pulses 3, 5 and 4), so the
// same 25 splits and 14 high units must appear, here packed into register bits. Only the low three
// bits of the split count are checked at word 37: 25 & 7 = 1.
TEST_F(Chip26Gamma, TheGenerationAndTheGammaTableRunTheEngine) {
  ASSERT_EQ(test::SelectAndLoad990X(26), LP_OK);
  Tsclk0x = 125;
  frequence0x = 4;
  m_nFieldFrequence0x = 60;
  m_nBrightBF0x = 100;
  m_dFixValue0x = 1.0;
  m_dDeltaK0x = 1.0;
  m_dGammaPara0x = 2.2;
  m_dErrorSet2R0x = 3.0;
  m_dErrorSet2G0x = 5.0;
  m_dErrorSet2B0x = 4.0;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  // The last run is at the stored field frequency; its record goes to the group at word 37.
  EXPECT_EQ(m_TimingPara9905.splitCount, 25);
  EXPECT_EQ(test::Bits0x(37, 4, 6), 25u & 7);
  EXPECT_EQ(test::Bits0x(38, 4, 9), 4u);
  EXPECT_EQ(test::Bits0x(39, 8, 11), 14u);
  EXPECT_EQ(usMain0x[5376 + 255], static_cast<uint16_t>(m_GrayWork9905.gammaCode[255]));
  m_dErrorSet0R0x = 2.0;
  std::vector<uint32_t> table(768);
  ASSERT_EQ(CreateGammaTable990X(1.0, 0, 0, 0, 0, table.data()), LP_OK);
  EXPECT_EQ(table[256 + 1], m_GrayWork9905.gammaCode[1]);
  // The red offset of 2 reaches the table only if the code is below 512, the same rule as in
  // CopyGammaTable9905; green gets no offset and shows the bare code.
  EXPECT_EQ(table[1], m_GrayWork9905.gammaCode[1] + (m_GrayWork9905.gammaCode[1] < 512 ? 2 : 0));
}

}  // namespace
}  // namespace lp
