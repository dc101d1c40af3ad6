// The 990X gamma, brightness, deltaK, minimum-pulse, error and version exports.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "core/generation_state.h"
#include "family990x/engine_9001.h"
#include "family990x/engine_9001h.h"
#include "family990x/engine_9905.h"
#include "family990x/oe_records990x.h"
#include "family990x/state.h"
#include "ledparam/column.h"
#include "ledparam/core.h"
#include "ledparam/family990x.h"
#include "ledparam/timing.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// Chip 15 needs an image of its own, and its parameter words start at 200 where the other chips
// tested here have them at 1024. A failed ASSERT_EQ leaves only this function, not the test that
// called it.
void Load(uint32_t chip) {
  if (chip == 15) {
    ASSERT_EQ(SelectAndLoad990X(15, test::Chip15Image()), LP_OK);
  } else {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
  }
}

// A copy of the first 2048 words, which include the parameter block. Tests compare two copies to
// show that a refused call wrote nothing.
std::vector<uint16_t> Image() { return std::vector<uint16_t>(usMain0x, usMain0x + 2048); }

TEST(GammaBright990X, EveryExportNeedsALoad) {
  // The chip is selected but no configuration is loaded, and that is the state each call below
  // must refuse.
  iniDLL990X(32);
  uint32_t a = 7, b = 7, c = 7;
  int32_t p = 7;
  double d = 7.0, e = 7.0, f = 7.0;
  // clang-format off
  const std::vector<std::function<uint32_t()>> calls = {
      [&] { return SetGammaStart990X(1); },       [&] { return GetGammaStart990X(&a); },
      [&] { return SetGammaStep990X(1); },        [&] { return GetGammaStep990X(&a); },
      [&] { return SetGammaPara990X(2.2); },      [&] { return GetGammaPara990X(&d); },
      [&] { return SetCustomGammaFlag990X(1); },  [&] { return GetCustomGammaFlag990X(&a); },
      [&] { return GetGammaMax990X(&a); },        [&] { return GetContrastness990X(&a); },
      [&] { return GetDefaultGammaPara990X(&a, &b); },
      [&] { return SetGammaMode990X(1); },        [&] { return SetZorvPortPhase990X(1); },
      [&] { return GetGammaMode990X(&a); },       [&] { return GetGammaStartDefault990X(&a); },
      [&] { return SetBrightBF990X(1); },         [&] { return GetBrightBF990X(&a); },
      [&] { return SetBrightBFNew990x(1, 1, 1); }, [&] { return GetBrightBFNew990x(&a, &b, &c); },
      [&] { return GetBrightUtilization990X(&p); }, [&] { return SetDeltaK990X(1.0); },
      [&] { return GetDeltaK990X(&d); },          [&] { return GetDefaultDeltaK990X(&d); },
      [&] { return SetMinPulse990X(1); },         [&] { return GetMinPulse990X(&a); },
      [&] { return SetError990X(0, 1, 1, 1); },   [&] { return GetError990X(0, &d, &e, &f); },
      [&] { return GetVersion990X(&a); },         [&] { return SetIPVersion990X(1, &a); },
      [&] { return GetIPVersion990X(&a); },
  };
  // clang-format on
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i](), LP_NOT_LOADED) << i;
  // One sum covers all integer outputs: 4 x 7 = 28 holds only while none was written, and 3 x 7.0
  // = 21 does the same for the doubles.
  EXPECT_EQ(a + b + c + static_cast<uint32_t>(p), 28u);
  EXPECT_EQ(d + e + f, 21.0);
  // The setter was called with 1, so a 0 shows that it checked the load before storing.
  EXPECT_EQ(m_nIPVersion0x, 0u);
}

// With a length of 1 there are no parameters to decode, so the getters show what the load puts in
// their place. deltaK is exported as ten thousand times the stored factor, so 6000 stands for 0.6.
TEST(GammaBright990X, AOneByteChip26LoadReportsTheDecodedDefaults) {
  iniDLL990X(26);
  const uint16_t word = 26 << 8;
  ASSERT_EQ(loadConfigBuffe990X(&word, 1), LP_OK);
  uint32_t hz = 0, clock = 0, step = 0;
  double gamma = 0, k = 0;
  EXPECT_EQ(GetFieldFrequence990X(&hz), LP_OK);
  EXPECT_EQ(GetSystemClock990X(&clock), LP_OK);
  EXPECT_EQ(GetGammaStep990X(&step), LP_OK);
  EXPECT_EQ(GetGammaPara990X(&gamma), LP_OK);
  EXPECT_EQ(GetDeltaK990X(&k), LP_OK);
  EXPECT_EQ(hz, 60u);
  EXPECT_EQ(clock, 125u);
  EXPECT_EQ(step, 1u);
  EXPECT_DOUBLE_EQ(gamma, 2.8);
  EXPECT_DOUBLE_EQ(k, 6000.0);
}

// 2.24 gives 22.4 and is stored as 22, while 2.25 gives 22.5 and is stored as 23. The getter
// returns the exact double that was set, not the rounded code, so the two can differ.
TEST(Gamma990X, TheExponentIsStoredTenfoldRounded) {
  Load(16);
  struct Case {
    double gamma;
    uint32_t code;
  };
  for (const Case& c : {Case{2.24, 22}, Case{2.25, 23}, Case{0.0, 0}, Case{25.54, 255}}) {
    EXPECT_EQ(SetGammaPara990X(c.gamma), LP_OK) << c.gamma;
    EXPECT_EQ(Bits0x(1039, 8, 15), c.code) << c.gamma;
    double back = 0;
    EXPECT_EQ(GetGammaPara990X(&back), LP_OK);
    EXPECT_EQ(back, c.gamma);
  }
  const std::vector<uint16_t> before = Image();
  // The range is checked after rounding: 25.55 would become 256, which does not fit the byte, and
  // -0.06 would become -1. NaN and infinity are refused too.
  for (double bad : {25.55, -0.06, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(SetGammaPara990X(bad), LP_OUT_OF_RANGE) << bad;
  }
  EXPECT_EQ(Image(), before);
  EXPECT_EQ(m_dGammaPara0x, 25.54);
}

TEST(Gamma990X, StartStepAndCustomFlagFields) {
  Load(32);
  // The variable keeps the full 300 while the image byte is limited to 255, so after a reload from
  // the image the step would be 255.
  EXPECT_EQ(SetGammaStep990X(300), LP_OK);
  EXPECT_EQ(m_nGammaStep0x, 300u);
  EXPECT_EQ(Bits0x(1039, 0, 7), 255u);
  EXPECT_EQ(SetGammaStep990X(17), LP_OK);
  EXPECT_EQ(Bits0x(1039, 0, 7), 17u);
  EXPECT_EQ(SetGammaStart990X(65535), LP_OK);
  EXPECT_EQ(usMain0x[1041], 65535);
  EXPECT_EQ(SetCustomGammaFlag990X(1), LP_OK);
  EXPECT_EQ(Bits0x(1033, 7, 7), 1u);
  // The copy is taken after the accepted calls, so that it can show that the three refused ones
  // leave both the earlier values and their neighbours alone.
  const std::vector<uint16_t> before = Image();
  EXPECT_EQ(SetGammaStep990X(-1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetGammaStart990X(65536), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetCustomGammaFlag990X(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(Image(), before);
  uint32_t start = 0, step = 0, flag = 0;
  EXPECT_EQ(GetGammaStart990X(&start), LP_OK);
  EXPECT_EQ(GetGammaStep990X(&step), LP_OK);
  EXPECT_EQ(GetCustomGammaFlag990X(&flag), LP_OK);
  EXPECT_EQ(start, 65535u);
  EXPECT_EQ(step, 17u);
  EXPECT_EQ(flag, 1u);
}

TEST(Gamma990X, MaximumOfChip32WithoutAlignAndTheBrightnessScaleWithoutACard) {
  // Without a control card, ID 0, the maximum is scaled by the brightness percentage: 65535 x 50 /
  // 100 = 32767.5, cut to 32767. The scaling affects only the returned value, and m_nGammaMax0x
  // stays at 65535.
  Load(32);
  m_nBrightBF0x = 50;
  m_nControlCardID0x = 0;
  uint32_t max = 0;
  EXPECT_EQ(GetGammaMax990X(&max), LP_OK);
  EXPECT_EQ(max, 32767u);
  EXPECT_EQ(m_nGammaMax0x, 65535u);
  m_nControlCardID0x = 3;
  EXPECT_EQ(GetGammaMax990X(&max), LP_OK);
  EXPECT_EQ(max, 65535u);
  Load(14);
  m_nGammaMax0x = 4000;
  m_nControlCardID0x = 1;
  EXPECT_EQ(GetGammaMax990X(&max), LP_OK);
  EXPECT_EQ(max, 4000u) << "other chips report the decoded maximum";
}

// With the align flag set, the maximum comes from the engine's work record. It may exceed 16 bits:
// the caller receives 70000, but the image word holds only 70000 - 65536 = 4464.
TEST(Gamma990X, Chip32AlignTakesTheLastEngineMaximumWhileAGenerationRuns) {
  Load(32);
  m_n65535Align0x = 1;
  m_nControlCardID0x = 1;
  m_GrayWork9001H.gammaMax = 70000;
  // The flag set by hand stands for a generation already running. The call must then not start
  // another one, which would overwrite the planted maximum, and must leave the flag as it found
  // it.
  bGenerating = 1;
  uint32_t max = 0;
  EXPECT_EQ(GetGammaMax990X(&max), LP_OK);
  EXPECT_EQ(bGenerating, 1u);
  EXPECT_EQ(max, 70000u);
  EXPECT_EQ(usMain0x[1040], 70000 & 0xFFFF);
}

// The contrast is the maximum divided by the start, cut to a whole number: 65535 / 4 gives 16383.
// A start of 0 counts as 1, which avoids a division by zero, and a start above the maximum gives
// 0.
TEST(Gamma990X, Contrast) {
  Load(26);
  struct Case {
    uint32_t max;
    uint32_t start;
    uint32_t contrast;
  };
  for (const Case& c :
       {Case{65535, 0, 65535}, Case{65535, 1, 65535}, Case{65535, 4, 16383}, Case{100, 200, 0}}) {
    m_nGammaMax0x = c.max;
    m_nGammaStart0x = c.start;
    uint32_t contrast = 9;
    EXPECT_EQ(GetContrastness990X(&contrast), LP_OK);
    EXPECT_EQ(contrast, c.contrast) << c.max << " / " << c.start;
  }
}

// Each record is given different numbers, so the result tells which one was read. Chip 14 takes
// the 9001 record, 26 the 9905 record, 16 the OE tables and 32 with align the 9001H defaults.
// Without align, chip 32 rounds the ratios up, 2.25 to 3, and chip 15 answers 1 and 1.
TEST(Gamma990X, DefaultsAreTheEngineResultsWrittenThroughTheSetters) {
  struct Case {
    uint32_t chip;
    uint32_t align;
    uint32_t start;
    uint32_t step;
  };
  const Case cases[] = {{14, 0, 11, 12}, {26, 0, 13, 14}, {16, 0, 15, 16},
                        {32, 1, 17, 18}, {32, 0, 3, 5},   {15, 0, 1, 1}};
  for (const Case& c : cases) {
    Load(c.chip);
    m_n65535Align0x = c.align;
    m_GrayWork9001 = {};
    m_GrayWork9001.gammaStartDefault = 11;
    m_GrayWork9001.gammaStepDefault = 12;
    m_GrayWork9905.gammaStartDefault = 13;
    m_GrayWork9905.gammaStepDefault = 14;
    m_OeTables990X.defaultGammaStart = 15;
    m_OeTables990X.defaultGammaStep = 16;
    m_GrayWork9001H.gammaStartDefault = 17;
    m_GrayWork9001H.gammaStepDefault = 18;
    m_GrayWork9001H.gammaStartRatio = 2.25;  // rounded up
    m_GrayWork9001H.gammaStepRatio = 5.0;    // already whole
    bGenerating = 1;                         // keeps the records above as the last run's results
    uint32_t start = 0, step = 0;
    EXPECT_EQ(GetDefaultGammaPara990X(&start, &step), LP_OK);
    EXPECT_EQ(start, c.start) << c.chip;
    EXPECT_EQ(step, c.step) << c.chip;
    // The getter also changes the configuration: the defaults replace the current start and step,
    // in the variables and in the image.
    EXPECT_EQ(m_nGammaStart0x, c.start);
    EXPECT_EQ(m_nGammaStep0x, c.step);
    const int32_t p = c.chip == 15 ? 200 : 1024;
    EXPECT_EQ(usMain0x[p + 17], c.start);
    EXPECT_EQ(Bits0x(p + 15, 0, 7), c.step);
  }
}

class GammaGeneration990XTest : public test::SandboxTest {};

// Here no generation is running, so asking for the defaults starts one. The planted -5 must be
// replaced, which shows that the engine ran, and the running flag must be 0 again afterwards.
TEST_F(GammaGeneration990XTest, DefaultsRunAGenerationOfTheChipsEngine) {
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  frequence0x = 4;
  m_nBrightBF0x = 100;
  m_GrayWork9905.gammaStartDefault = -5;
  uint32_t start = 0, step = 0;
  EXPECT_EQ(GetDefaultGammaPara990X(&start, &step), LP_OK);
  EXPECT_EQ(bGenerating, 0u);
  EXPECT_GT(m_GrayWork9905.gammaStartDefault, 0);
  EXPECT_EQ(start, static_cast<uint32_t>(m_GrayWork9905.gammaStartDefault));
  EXPECT_EQ(step, static_cast<uint32_t>(m_GrayWork9905.gammaStepDefault));
  EXPECT_EQ(m_nGammaStart0x, start);
}

// These exports answer LP_OK without storing or returning a value: the output keeps 1234, the
// image does not change and even a null pointer is accepted. A caller must not take LP_OK as a
// sign that a mode was set.
TEST(Gamma990X, ModeExportsOnlyAnswer) {
  Load(14);
  const std::vector<uint16_t> before = Image();
  uint32_t v = 1234;
  EXPECT_EQ(SetGammaMode990X(5), LP_OK);
  EXPECT_EQ(SetZorvPortPhase990X(5), LP_OK);
  EXPECT_EQ(GetGammaMode990X(&v), LP_OK);
  EXPECT_EQ(GetGammaStartDefault990X(&v), LP_OK);
  EXPECT_EQ(GetGammaMode990X(nullptr), LP_OK);
  EXPECT_EQ(v, 1234u);
  EXPECT_EQ(Image(), before);
}

// The first factor shares its byte with the single brightness value, so setting three factors
// replaces the 80 from before. The other two share word 1063, the second in the low byte and the
// third in the high byte.
TEST(Bright990X, SingleAndThreeFactorsInPanelOrder) {
  Load(14);
  EXPECT_EQ(SetBrightBF990X(80), LP_OK);
  EXPECT_EQ(Bits0x(1035, 0, 7), 80u);
  EXPECT_EQ(SetBrightBF990X(256), LP_OUT_OF_RANGE);
  uint32_t bf = 0;
  EXPECT_EQ(GetBrightBF990X(&bf), LP_OK);
  EXPECT_EQ(bf, 80u);
  m_nRGBSeq0x = 0;
  EXPECT_EQ(SetBrightBFNew990x(10, 20, 30), LP_OK);
  EXPECT_EQ(Bits0x(1035, 0, 7), 10u);
  EXPECT_EQ(usMain0x[1063], 30 << 8 | 20);
  const std::vector<uint16_t> before = Image();
  // Only the middle value is out of range. The unchanged image shows that all three are checked
  // before the first one is stored.
  EXPECT_EQ(SetBrightBFNew990x(10, 256, 30), LP_OUT_OF_RANGE);
  EXPECT_EQ(Image(), before);
  uint32_t r = 0, g = 0, b = 0;
  EXPECT_EQ(GetBrightBFNew990x(&r, &g, &b), LP_OK);
  // The weights keep the three values apart in one number: 10 + 20 x 100 + 30 x 10000 = 302010.
  // Swapped colours would give another sum.
  EXPECT_EQ(r + g * 100 + b * 10000, 302010u);
  EXPECT_EQ(GetBrightBFNew990x(&r, nullptr, &b), LP_OUT_OF_RANGE);
}

// The variable holds the value divided by 10000 with its fraction, while the image word is cut to
// 9800. The getter uses the variable and so returns 9800.7.
TEST(DeltaK990X, StoredAsTenThousandTimesTruncated) {
  Load(32);
  EXPECT_EQ(SetDeltaK990X(9800.7), LP_OK);
  EXPECT_DOUBLE_EQ(m_dDeltaK0x, 0.98007);
  EXPECT_EQ(usMain0x[1036], 9800);
  double k = 0;
  EXPECT_EQ(GetDeltaK990X(&k), LP_OK);
  EXPECT_DOUBLE_EQ(k, 9800.7);
  // There is no range check: 66000 is accepted and its word wraps to 66000 - 65536 = 464. NaN is
  // accepted as well and stored as 0.
  EXPECT_EQ(SetDeltaK990X(66000), LP_OK);
  EXPECT_EQ(usMain0x[1036], 464) << "kept to 16 bits";
  EXPECT_EQ(SetDeltaK990X(std::numeric_limits<double>::quiet_NaN()), LP_OK);
  EXPECT_EQ(usMain0x[1036], 0);
}

// Asking for the default deltaK also writes it to the image, at word 12 of the parameter block,
// and the utilisation is then computed from it. The order of the two calls therefore matters.
TEST(DeltaK990X, DefaultAndUtilisationPerChip) {
  struct Case {
    uint32_t chip;
    double k;
    int32_t percent;
  };
  for (const Case& c : {Case{16, 9950, 98}, Case{26, 9950, 98}, Case{14, 10000, 99},
                        Case{32, 10000, 99}, Case{15, 10000, 90}}) {
    Load(c.chip);
    double k = 0;
    EXPECT_EQ(GetDefaultDeltaK990X(&k), LP_OK);
    EXPECT_EQ(k, c.k) << c.chip;
    const int32_t p = c.chip == 15 ? 200 : 1024;
    EXPECT_EQ(usMain0x[p + 12], c.k);
    int32_t percent = 0;
    EXPECT_EQ(GetBrightUtilization990X(&percent), LP_OK);
    EXPECT_EQ(percent, c.percent) << c.chip;
  }
  // Chip 15 is the last case of the loop and is still loaded, so this checks that its 90 percent
  // does not depend on deltaK.
  m_dDeltaK0x = 0.2;
  int32_t percent = 0;
  EXPECT_EQ(GetBrightUtilization990X(&percent), LP_OK);
  EXPECT_EQ(percent, 90) << "chip 15 whatever deltaK is";
}

// The low byte of the same word holds the brightness factor, so the 0x33 must survive the write.
TEST(MinPulse990X, OneByteInTheHighHalfOfP11) {
  Load(26);
  usMain0x[1035] = 0x0033;
  EXPECT_EQ(SetMinPulse990X(255), LP_OK);
  EXPECT_EQ(usMain0x[1035], 0xFF33);
  EXPECT_EQ(SetMinPulse990X(256), LP_OUT_OF_RANGE);
  uint32_t pulse = 0;
  EXPECT_EQ(GetMinPulse990X(&pulse), LP_OK);
  EXPECT_EQ(pulse, 255u);
}

// Each colour has three consecutive words, colour 1 at 21 to 23 and colour 2 up to 26. Values are
// stored a hundredfold and cut: 0.123 gives 12, and -0.5 gives -50 in two's complement. The
// variables keep the exact doubles, which the getter returns.
TEST(Error990X, HundredfoldPerColourAndOtherColoursIgnored) {
  Load(16);
  EXPECT_EQ(SetError990X(1, 0.123, 2.5, -0.5), LP_OK);
  EXPECT_EQ(m_dErrorSet0G0x, 0.123);
  EXPECT_EQ(usMain0x[1024 + 21], 12);
  EXPECT_EQ(usMain0x[1024 + 22], 250);
  EXPECT_EQ(usMain0x[1024 + 23], static_cast<uint16_t>(-50));
  EXPECT_EQ(SetError990X(2, 1, 2, 3), LP_OK);
  EXPECT_EQ(usMain0x[1024 + 26], 300);
  const std::vector<uint16_t> before = Image();
  // An unknown colour is answered with LP_OK although nothing is stored, so the return value does
  // not tell a caller that the index was wrong. Only a null output is refused.
  EXPECT_EQ(SetError990X(3, 1, 1, 1), LP_OK);
  EXPECT_EQ(SetError990X(-1, 1, 1, 1), LP_OK);
  EXPECT_EQ(Image(), before);
  double a = 9, b = 9, c = 9;
  EXPECT_EQ(GetError990X(1, &a, &b, &c), LP_OK);
  EXPECT_EQ(a, 0.123);
  EXPECT_EQ(b, 2.5);
  EXPECT_EQ(c, -0.5);
  EXPECT_EQ(GetError990X(5, &a, &b, &c), LP_OK);
  EXPECT_EQ(a, 0.123) << "nothing written";
  EXPECT_EQ(GetError990X(0, &a, nullptr, &c), LP_OUT_OF_RANGE);
}

TEST(Versions990X, DecodedVersionAndHostIPVersion) {
  Load(32);
  m_nVersion0x = 0x1234;
  uint32_t v = 0;
  EXPECT_EQ(GetVersion990X(&v), LP_OK);
  EXPECT_EQ(v, 0x1234u);
  // The setter accepts a null second argument, unlike the getter, which needs somewhere to put the
  // version.
  EXPECT_EQ(SetIPVersion990X(7, nullptr), LP_OK);
  EXPECT_EQ(GetIPVersion990X(&v), LP_OK);
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(GetIPVersion990X(nullptr), LP_OUT_OF_RANGE);
}

// The 6619 exports reach the 990X exports when a 990X chip is selected.
TEST(GammaBright990X, The6619HandOversReachThe990XExports) {
  // The 6619 side has to be given the chip first, because its exports use that selection to decide
  // whether to pass a call on. Load then prepares the 990X side.
  ASSERT_EQ(iniDLL6619(16), 0u);
  Load(16);
  EXPECT_EQ(SetMinPulse(12), LP_OK);
  EXPECT_EQ(m_nMinPulse0x, 12u);
  EXPECT_EQ(SetMinPulse(-1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetDeltaK(9800.7), LP_OK);
  double k = 0;
  EXPECT_EQ(GetDeltaK(&k), LP_OK);
  EXPECT_DOUBLE_EQ(k, 9800.7);
  ASSERT_EQ(SetError990X(0, 0.5, 0.25, 1.0), LP_OK);
  double a = 0, b = 0, c = 0, gain = 0;
  EXPECT_EQ(GetError(0, &a, &b, &c, &gain), LP_OK);
  // The three errors have different values that add up to 0.5 + 0.25 + 1.0 = 1.75. The gain is an
  // extra output of the 6619 form and is not checked.
  EXPECT_EQ(a + b + c, 1.75);
  uint32_t version = 0;
  EXPECT_EQ(SetIPVersion(9, &version), LP_OK);
  EXPECT_EQ(GetIPVersion(&version), LP_OK);
  EXPECT_EQ(version, 9u);
  uint32_t mode = 0;
  double value = 0;
  // The value is set through the 990X export and read through the 6619 one, which shows that both
  // work on the same state.
  ASSERT_EQ(SetFixValue990X(2, 8.0), LP_OK);
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  EXPECT_EQ(mode, 2u);
  EXPECT_EQ(value, 8.0);
}

}  // namespace
}  // namespace lp
