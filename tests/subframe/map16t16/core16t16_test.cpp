// The New16to16 core, its three-colour driver and the gamma curve of a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "core/level_code.h"
#include "platform/math.h"
#include "subframe/map16t16/core16t16.h"
#include "subframe/state.h"

namespace lp {
namespace {

// A window of 64 luminances 1000 + 1000 k with group codes k << 10, and ten low bits of
// luminance 1, 2, 4, ... 512 alone and on top of a reference of 100.
struct CoreInput {
  std::array<double, 64> lum{};
  std::array<uint32_t, 64> code{};
  std::array<double, 10> weightA{};
  std::array<double, 11> weightRef{};
  CoreInput() {
    for (int k = 0; k < 64; ++k) {
      lum[k] = 1000.0 + 1000.0 * k;
      code[k] = uint32_t(k) << 10;
    }
    weightRef[0] = 100;
    for (int b = 0; b < 10; ++b) {
      weightA[b] = double(1 << b);
      weightRef[b + 1] = 100 + double(1 << b);
    }
  }
  int32_t Run(const uint32_t* list = nullptr, int32_t count = 0, int32_t window = 64) {
    return Calc16t16Core(&m_16t16Block, window, lum.data(), code.data(), 10, weightA.data(),
                         weightRef.data(), list, count);
  }
};

TEST(Calc16t16Core, LevelsBelowTheFirstWindowEntryBelongToGroup0) {
  CoreInput in;
  ASSERT_EQ(in.Run(), 0);
  const Block16t16& b = m_16t16Block;
  EXPECT_EQ(b.nWindowCount, 64);
  // Sample i is level 128 i: below 1000 group 0 with luminance 0 and the level as remainder.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(b.nSampleGroup[i], 0u);
    EXPECT_EQ(b.nSampleIndex[i], 0u);
    EXPECT_EQ(b.nSampleRest[i], 128 * i);
    EXPECT_EQ(b.nSampleRestCode[i], uint32_t(EncodeLevelCode12(128 * i)));
  }
  EXPECT_EQ(b.dLevelGroupLum[999], 0.0);
  // Level 1024 lies in the group of window entry 0 (luminance 1000), 2048 in entry 1's.
  EXPECT_EQ(std::make_tuple(b.nSampleGroup[8], b.nSampleIndex[8], b.nSampleRest[8]),
            std::make_tuple(0u, 0u, 24));
  EXPECT_EQ(std::make_tuple(b.nSampleGroup[16], b.nSampleIndex[16], b.nSampleRest[16]),
            std::make_tuple(1u, 1u, 48));
}

TEST(Calc16t16Core, TheEarlierWindowEntryKeepsALevelAndOutOfRangeEntriesClaimNone) {
  CoreInput in;
  in.lum[0] = 500.7;
  in.lum[1] = 500.2;
  in.lum[2] = 65536.0;
  in.lum[3] = -1.0;
  in.Run();
  const Block16t16& b = m_16t16Block;
  EXPECT_EQ(b.nLevelGroup[500], 0);
  EXPECT_EQ(b.dLevelGroupLum[500], 500.7);
  // Entry 1 and the out-of-range entries 2 and 3 claim nothing: entry 0's group runs to 5000.
  EXPECT_EQ(b.nLevelGroupIndex[4999], 0);
  EXPECT_EQ(b.nLevelGroup[5000], 4);
}

TEST(Calc16t16Core, CodeSearchCoversAllCodesAListOrNone) {
  CoreInput in;
  in.Run();
  const Block16t16& b = m_16t16Block;
  // Count 0: all 1024 ten-bit codes; with weights 1, 2, 4, ... every sum is its own code.
  for (int s = 0; s < 1024; ++s) ASSERT_EQ(b.nCodeA[s], s);
  EXPECT_EQ(b.nCodeA[5000], 1023);
  EXPECT_EQ(b.nFineCodeA[512], 511u);  // 512 x 1023 / 1024
  EXPECT_EQ(b.dGroupStep[0], 1023.0 / 1024);

  const uint32_t list[] = {5, 3};
  in.Run(list, 2);
  EXPECT_EQ(std::vector<int32_t>(b.nCodeA, b.nCodeA + 7),
            (std::vector<int32_t>{0, 0, 0, 3, 3, 5, 5}));

  in.Run(list, -1);
  EXPECT_TRUE(std::all_of(b.nCodeA, b.nCodeA + 8192, [](int32_t c) { return c == 0; }));
  EXPECT_TRUE(std::all_of(b.dCodeSumB, b.dCodeSumB + 8192, [](double s) { return s == 0.0; }));
}

TEST(Calc16t16Core, AReferenceAboveALaterEntryDropsThatBit) {
  CoreInput in;
  in.weightRef[2] = 99;  // bit 1 adds less than nothing
  in.Run();
  const Block16t16& b = m_16t16Block;
  EXPECT_EQ(b.dBitWeightB[1], 0.0);
  for (int s = 0; s < 8192; ++s) ASSERT_EQ(b.nCodeB[s] & 2, 0) << s;
  EXPECT_EQ(b.nCodeB[2], 1);  // filled from below
}

TEST(Calc16t16Core, ZeroAndOversizedWeightSumsKeepTheResamplingInRange) {
  CoreInput in;
  in.weightA.fill(0.0);
  in.Run();
  EXPECT_EQ(m_16t16Block.dGroupStep[0], 1.0);
  EXPECT_EQ(m_16t16Block.nFineCodeA[1023], 0u);

  in.weightA.fill(1000.0);  // sum 10000: the resampling would pass entry 8191
  in.Run();
  EXPECT_EQ(m_16t16Block.dGroupStep[0], 10000.0 / 1024);
  EXPECT_EQ(m_16t16Block.nFineCodeA[1023], uint32_t(m_16t16Block.nCodeA[8191]));
}

TEST(Calc16t16Core, WindowsAbove64AndNullInputsAreHandled) {
  std::vector<double> lum(100, 0.0);
  std::vector<uint32_t> code(100, 0);
  for (int k = 0; k < 100; ++k) lum[k] = 600.0 * k;
  CoreInput in;
  EXPECT_EQ(Calc16t16Core(&m_16t16Block, 100, lum.data(), code.data(), 10, in.weightA.data(),
                          in.weightRef.data(), nullptr, 0),
            0);
  EXPECT_EQ(m_16t16Block.nWindowCount, 64);
  EXPECT_EQ(Calc16t16Core(nullptr, 64, lum.data(), code.data(), 10, in.weightA.data(),
                          in.weightRef.data(), nullptr, 0),
            -1);
}

using Curve = std::array<double, 256>;

// GreySteps7 as luminance, with set B three times the weight of set A.
Curve LinearCurve7() {
  Curve c{};
  for (int i = 0; i < 255; ++i) c[i] = GreySteps7[i];
  for (int j = 0; j < 10; ++j) c[27 + j] = 32768 + 3.0 * (1 << j);
  c[255] = 65535;
  return c;
}

struct NewOut {
  std::array<uint16_t, 1024> fine{};
  std::array<uint16_t, 256> fl{};
  std::array<uint16_t, 1024> group{};
};

// The float codes of the groups: 0 (window index 0) has step A, every other group step B; a
// group that one colour reaches only through window index 0 takes step A in that colour. The
// fourth block repeats blue.
TEST(Build16t16TablesNew, FloatCodesPerColourAndBlueTwice) {
  std::array<uint32_t, 256> codes;
  std::copy(GreySteps7.begin(), GreySteps7.end(), codes.begin());
  codes[41] = 5u << 10;  // window index 0 also carries group 5
  Curve red = LinearCurve7();
  red[41] = 70000;  // claims no level: group 5 is reached through index 5
  Curve green = red;
  Curve blue = LinearCurve7();
  blue[41 + 5] = 70000;  // group 5 only through index 0
  NewOut out;
  EXPECT_EQ(Build16t16TablesNew(&m_Map16t16Params[1], 10, red, green, blue, codes.data(), out.fine,
                                out.fl, out.group, nullptr, 0),
            -1);
  const uint16_t stepA = uint16_t(EncodeFloatCode(1023.0 / 1024));
  const uint16_t stepB = uint16_t(EncodeFloatCode(3069.0 / 1024));
  EXPECT_EQ(out.fl[0], stepA);
  for (int g = 1; g < 64; ++g) {
    ASSERT_EQ(out.fl[g], stepB) << g;
    ASSERT_EQ(out.fl[64 + g], stepB) << g;
  }
  EXPECT_EQ(out.fl[128 + 5], stepA);
  EXPECT_EQ(out.fl[128 + 6], stepB);
  for (int g = 0; g < 64; ++g) ASSERT_EQ(out.fl[192 + g], out.fl[128 + g]) << g;
}

// outGroup and outFine carry red's samples: group << 12 plus the remainder's level code, and the
// set-A codes at fine steps i and i + 512.
TEST(Build16t16TablesNew, GroupAndFineTablesComeFromRed) {
  Curve red = LinearCurve7();
  Curve other{};
  other[255] = 65535;
  NewOut out;
  Build16t16TablesNew(&m_Map16t16Params[1], 10, red, other, other, GreySteps7.data(), out.fine,
                      out.fl, out.group, nullptr, 0);
  auto group = [&](int i) { return out.group[2 * i] | uint32_t(out.group[2 * i + 1]) << 16; };
  EXPECT_EQ(group(1), 128u);      // group 0, remainder 128
  EXPECT_EQ(group(8), 1u << 12);  // level 1024 starts group 1
  EXPECT_EQ(group(511), (63u << 12) + uint32_t(EncodeLevelCode12(65408 - 64512)));
  EXPECT_EQ(out.fine[0], 0);
  EXPECT_EQ(out.fine[1], 511);  // fine step 512
  EXPECT_EQ(out.fine[2 * 511 + 1], 1022);
}

TEST(BuildGammaTable16t16, LevelsFollowTheCurveFromTheStartOffset) {
  Block16t16& b = m_16t16WorkBlock;
  for (int32_t i = 0; i < 65536; ++i) b.nLevelToCode[i] = uint32_t(i) * 2;
  BuildGammaTable16t16(&b, 16384, 3, 2.0, 65536);
  EXPECT_EQ(std::make_tuple(b.dGamma, b.nGammaStart, b.nGammaStep), std::make_tuple(2.0, 16384, 3));
  // k = trunc(255 x sqrt(16384 / 65536)) = 127.
  EXPECT_EQ(b.dGammaLevel[1], 65536.0 * platform::Pow(128.0 / 382.0, 2.0));
  EXPECT_EQ(b.nGammaLevel[255], 65536);
  EXPECT_EQ(b.nGammaCode[255], 65535u * 2);  // the level index stays inside the table
  EXPECT_EQ(b.nGammaCode[0], 0u);
  for (int v = 1; v < 255; ++v) {
    ASSERT_LT(b.nGammaLevel[v], b.nGammaLevel[v + 1]) << v;
    ASSERT_EQ(b.nGammaCode[v], uint32_t(b.nGammaLevel[v]) * 2) << v;
  }
}

TEST(BuildGammaTable16t16, ZeroBrightnessGivesLevel0Everywhere) {
  Block16t16& b = m_16t16WorkBlock;
  b.nLevelToCode[0] = 77;
  for (int32_t start : {0, 500}) {
    BuildGammaTable16t16(&b, start, 1, 2.2, 0);
    for (int v = 1; v < 256; ++v) {
      ASSERT_EQ(b.nGammaLevel[v], 0) << "start " << start << " grey " << v;
      ASSERT_EQ(b.nGammaCode[v], 77u);
    }
  }
  BuildGammaTable16t16(nullptr, 0, 1, 2.2, 65535);
}

}  // namespace
}  // namespace lp
