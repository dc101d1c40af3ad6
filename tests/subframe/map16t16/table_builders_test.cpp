// The Quom, slot-mode and normal 16-to-16 table builders, through their packed outputs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/map16t16/table_builders.h"
#include "subframe/state.h"

namespace lp {
namespace {

using Curve = std::array<double, 256>;

// The luminance of a code is the code itself: each grey-step entry's curve value is its code.
Curve LinearCurve(const GreyStepTable& t) {
  Curve c{};
  for (int i = 0; i < 255; ++i) c[i] = t[i];
  c[255] = 65535;  // already normalised
  return c;
}

struct QuomOut {
  std::array<uint16_t, 1024> fine{};
  std::array<uint16_t, 1024> mid{};
  std::array<uint16_t, 2048> coarse{};
  uint32_t Coarse(int block, int j) const {
    return coarse[2 * (256 * block + j)] | uint32_t(coarse[2 * (256 * block + j) + 1]) << 16;
  }
};

QuomOut RunQuom(Curve r, Curve g, Curve b, const uint32_t* fine = nullptr, int32_t count = 0) {
  QuomOut out;
  Build16t16TablesQuom(&m_Map16t16Params[0], 8, r, g, b, GreySteps8.data(), out.fine, out.mid,
                       out.coarse, fine, count);
  return out;
}

// Window entry k = 512 k with code 512 k: coarse entry j is H = j / 2 with residual 0 or 256.
TEST(Build16t16TablesQuom, GreySteps8WindowGivesHalfStepsOfTheCoarseTable) {
  const Curve c = LinearCurve(GreySteps8);
  const QuomOut out = RunQuom(c, c, c);
  for (int block = 0; block < 4; ++block) {
    for (int j = 0; j < 256; ++j) {
      ASSERT_EQ(out.Coarse(block, j), (uint32_t(j / 2) << 11) + (j % 2 ? 256 : 0))
          << "block " << block << " entry " << j;
    }
  }
  // Levels on a coarse step compose to the step's own code.
  for (uint32_t m = 0; m < 128; ++m) EXPECT_EQ(m_16t16WorkBlock.nLevelToCode[512 * m], 512 * m);
}

// Linear low bits: set A may light all five fine bits (code 31), set B stops at code 30.
TEST(Build16t16TablesQuom, FineSetAReachesCode31AndSetBStopsAt30) {
  const Curve c = LinearCurve(GreySteps8);
  const QuomOut out = RunQuom(c, c, c);
  EXPECT_EQ(out.fine[0], 0 + (1 << 8));
  EXPECT_EQ(out.fine[15], 30 + (31 << 8));
  EXPECT_EQ(out.fine[127], 31 + (31 << 8));
  EXPECT_EQ(out.fine[128 + 15], 30 + (30 << 8));
  // The middle table of set A starts one bucket low (the smallest weight, 1, is taken off).
  EXPECT_EQ(out.mid[0], 0);
  EXPECT_EQ(out.mid[1], 16);
  EXPECT_EQ(out.mid[3], (1 << 8) + 16);
}

// A fine list restricts both sets; a repeated entry changes nothing.
TEST(Build16t16TablesQuom, FineListRestrictsTheFineCodes) {
  const Curve c = LinearCurve(GreySteps8);
  const uint32_t list[] = {0, 0, 4, 4, 17};
  const QuomOut out = RunQuom(c, c, c, list, 5);
  // Buckets 0..3 hold code 0, 4..16 code 4, 17 and up code 17.
  EXPECT_EQ(out.fine[1], 0);
  EXPECT_EQ(out.fine[2], 4 + (4 << 8));
  EXPECT_EQ(out.fine[8], 4 + (17 << 8));
  EXPECT_EQ(out.fine[128 + 8], 4 + (17 << 8));
  const uint32_t noRepeat[] = {0, 4, 17};
  EXPECT_EQ(RunQuom(c, c, c, noRepeat, 3).fine, out.fine);
}

TEST(Build16t16TablesQuom, FourthBlockRepeatsBlueAndColoursAreFittedApart) {
  const Curve c = LinearCurve(GreySteps8);
  Curve dark{};
  dark[255] = 65535;
  const QuomOut out = RunQuom(c, dark, c);
  for (int j = 0; j < 256; ++j) {
    ASSERT_EQ(out.Coarse(3, j), out.Coarse(2, j)) << j;
    // An all-dark window maps every level to coarse code 0, the residual capped at 2047.
    ASSERT_EQ(out.Coarse(1, j), std::min<uint32_t>(256 * j, 2047)) << j;
  }
  for (int j = 0; j < 256; ++j) {
    EXPECT_EQ(out.mid[768 + j], out.mid[512 + j]);
    EXPECT_EQ(out.fine[768 + j], out.fine[512 + j]);
  }
}

// Slot mode: the window index is the high code and, with c = trunc(A[0]) (at least 5), entry j
// takes level 256 j while that is below c, else 256 j - c.
TEST(Build16t16TablesSlotMode, CoarseEntriesStepBackByTheBitZeroLuminance) {
  struct Case {
    double bit0;
    std::vector<std::pair<uint32_t, uint32_t>> coarse;  // (H, residual) of entries 0..3
  };
  const Case cases[] = {
      {2.0, {{0, 0}, {0, 256}, {1, 256}, {2, 256}}},  // c = 5
      {300.0, {{0, 0}, {1, 0}, {0, 512}, {1, 512}}},  // c = 300
  };
  for (const Case& k : cases) {
    Curve c{};
    for (int i = 0; i < 127; ++i) c[41 + i] = 256.0 * i;
    c[41 + 127] = 65535 - 256;  // entries 1 and 127 add up to 65535: no scaling
    c[4] = k.bit0;
    QuomOut out;
    Build16t16TablesSlotMode(&m_Map16t16Params[0], 8, c, c, c, out.fine, out.mid, out.coarse);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(out.Coarse(0, j), (k.coarse[j].first << 11) + k.coarse[j].second)
          << "bit 0 = " << k.bit0 << ", entry " << j;
    }
  }
}

TEST(Build16t16TablesSlotMode, ScalesByTheWindowEndsAndLeavesADarkCurveUnscaled) {
  Curve c{};
  for (int i = 0; i < 128; ++i) c[41 + i] = 128.0 * i;  // entries 1 and 127 add up to 16384
  QuomOut out;
  Build16t16TablesSlotMode(&m_Map16t16Params[0], 8, c, c, c, out.fine, out.mid, out.coarse);
  EXPECT_DOUBLE_EQ(c[41 + 1] + c[41 + 127], 65535.0);
  Curve dark{};
  const Curve before = dark;
  Build16t16TablesSlotMode(&m_Map16t16Params[0], 8, dark, dark, dark, out.fine, out.mid,
                           out.coarse);
  EXPECT_EQ(dark, before);
  for (int j = 0; j < 256; ++j) ASSERT_EQ(out.Coarse(0, j), std::min<uint32_t>(256 * j, 2047));
}

struct NormalOut {
  std::array<uint16_t, 1024> fine1{};
  std::array<uint16_t, 1024> fine2{};
  std::array<uint16_t, 1024> coarse{};
  std::array<uint16_t, 24> weights{};
  uint32_t Coarse(int block, int i) const {
    return coarse[2 * (128 * block + i)] | uint32_t(coarse[2 * (128 * block + i) + 1]) << 16;
  }
};

const GreyStepTable& StepsOf(int h) {
  switch (h) {
    case 4: return GreySteps4;
    case 5: return GreySteps5;
    case 7: return GreySteps7;
    default: return GreySteps8;
  }
}

// h = 4 packs with shift 15 and caps the residual at 32767, h = 8 with 11 and 2047; entries past
// the window hold -1 shifted up.
TEST(Build16t16Tables, CoarsePackingFollowsTheHighBitCount) {
  struct Case {
    int h;
    uint32_t shift;
    uint32_t cap;
  };
  for (const Case& k :
       {Case{4, 15, 32767}, Case{5, 14, 16383}, Case{7, 12, 4095}, Case{8, 11, 2047}}) {
    SCOPED_TRACE("h = " + std::to_string(k.h));
    const Map16t16Params& p = m_Map16t16Params[8 - k.h];
    const GreyStepTable& steps = StepsOf(k.h);
    for (bool dark : {false, true}) {
      Curve c = LinearCurve(steps);
      if (dark) {
        for (int i = 0; i < p.nSteps; ++i) c[41 + i] = 0;
      }
      NormalOut out;
      Build16t16Tables(&p, k.h, c, c, c, steps.data(), out.fine1, out.fine2, out.coarse,
                       out.weights, 1.0, 1.0, 1.0, nullptr, 0);
      for (int i = 0; i < 128; ++i) {
        uint32_t expected;
        if (i >= p.nSteps) {
          expected = 0xFFFFFFFFu << k.shift;
        } else if (dark) {
          expected = std::min<uint32_t>(uint32_t(i) << p.nShift, k.cap);
        } else {
          expected = uint32_t(i) << k.shift;
        }
        ASSERT_EQ(out.Coarse(3, i), expected) << (dark ? "dark" : "linear") << " entry " << i;
      }
    }
  }
}

// Six rounded weights per set, bits nShift - 1 down to nShift - 6: set A of red, then set B of
// red, green and blue; fine set B of every colour and set A of red.
TEST(Build16t16Tables, WeightsAndFineTablesGoToTheirColourSlots) {
  const Map16t16Params& p = m_Map16t16Params[0];
  Curve curves[3];
  for (int colour = 0; colour < 3; ++colour) {
    Curve& c = curves[colour];
    c = LinearCurve(GreySteps8);
    for (int b = 0; b < 9; ++b) {
      c[4 + b] = (1 << b) + 0.4;
      c[28 + b] = c[27] + (colour + 1) * (1 << b) + 0.5;
    }
  }
  NormalOut out;
  Build16t16Tables(&p, 8, curves[0], curves[1], curves[2], GreySteps8.data(), out.fine1, out.fine2,
                   out.coarse, out.weights, 1.0, 1.0, 1.0, nullptr, 0);
  std::array<uint16_t, 24> expected{};
  for (int t = 0; t < 6; ++t) {
    expected[t] = uint16_t(1 << (8 - t));
    for (int colour = 0; colour < 3; ++colour) {
      expected[6 * (colour + 1) + t] = uint16_t((colour + 1) * (1 << (8 - t)) + 1);
    }
  }
  EXPECT_EQ(out.weights, expected);
  // Five fine bits for h = 8, codes 0..30: set A of red at fine2 512.., set B of red at fine1 0..
  EXPECT_EQ(out.fine2[512 + 1], 2 + (3 << 8));
  EXPECT_EQ(out.fine2[512 + 20], 30 + (30 << 8));
  EXPECT_EQ(out.fine1[1], 2 + (2 << 8));        // red set B: 1.5, 2.5, 4.5, ...: code 3 sums to 4.0
  EXPECT_EQ(out.fine1[512 + 2], 2 + (2 << 8));  // green set B: weights 2, 4, ...
  EXPECT_EQ(out.fine2[3], 2 + (2 << 8));        // blue set B: weights 3, 6, ...
}

TEST(Build16t16Tables, HighBitCountOtherThanTheRecordsWritesNothing) {
  Curve c = LinearCurve(GreySteps8);
  NormalOut out;
  out.coarse.fill(0x1234);
  for (int h : {3, 7, 9}) {
    Build16t16Tables(&m_Map16t16Params[0], h, c, c, c, GreySteps8.data(), out.fine1, out.fine2,
                     out.coarse, out.weights, 1.0, 1.0, 1.0, nullptr, 0);
  }
  for (uint16_t w : out.coarse) ASSERT_EQ(w, 0x1234);
}

}  // namespace
}  // namespace lp
