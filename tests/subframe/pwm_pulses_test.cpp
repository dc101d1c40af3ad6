// The PWM pulse-width callbacks: the worked widths of the standard pair, the gamma bands, the
// fixed-ratio and short modes, the smallest pulse and error-width rules, column 0 of the col0
// modes, the bit weights, and every table row run through both slots.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/pwm/pwm_mode_tables.h"
#include "subframe/pwm/pwm_pulses.h"
#include "subframe/state.h"
#include "support/pwm_maps.h"

namespace lp {
namespace {

using test::kNoBit;
using test::PreparedPwmMode;
using Widths = std::array<int64_t, 16>;

constexpr uint32_t kSentinel = 0xA5A5A5A5u;
constexpr size_t kGuard = 16;  // entries past the table that no callback may touch
constexpr int64_t kAbsent = -1;

const PwmModeRecord& Row(const PwmModeRecord* table, uint32_t rows, uint32_t id) {
  for (uint32_t i = 0; i < rows; ++i) {
    if (table[i].nModeId == id) return table[i];
  }
  ADD_FAILURE() << "no mode " << id;
  return table[rows];
}
const PwmModeRecord& Row4(uint32_t id) { return Row(m_PwmModeTable4, kPwmModeTable4Rows, id); }
const PwmModeRecord& Row6(uint32_t id) {
  return Row(m_PwmModeTable9930, kPwmModeTable9930Rows, id);
}

struct Args {
  int32_t rowUnits = 10000;
  int32_t basePulse = 10;
  int32_t pulseExtra = 8;
  int32_t* columnOrder = nullptr;
};

// The pulse table of one run, with a guard tail after its 3 x R2 x P entries.
std::vector<uint32_t> RunPulses(PwmPulseCallback cb, PreparedPwmMode& m, double gamma,
                                Args a = {}) {
  std::vector<uint32_t> out(m.TableEntries() + kGuard, kSentinel);
  EXPECT_EQ(cb(a.rowUnits, a.basePulse, a.pulseExtra, gamma, out.data(), m.Record(), a.columnOrder),
            0);
  return out;
}

// Width of each bit as colour 0 shows it (kAbsent for bits not in the map); also checks that
// every pulse of a bit has that width in all three colours, column 0 of col0 modes aside.
Widths BitWidths(const std::vector<uint32_t>& out, PreparedPwmMode& m, bool col0 = false) {
  Widths w;
  w.fill(kAbsent);
  const PwmModeRecord& r = *m.Record();
  const size_t plane = size_t{r.nSlotRows} * r.nPulsesPerRow;
  for (size_t i = 0; i < plane; ++i) {
    const uint32_t e = m.Map()[i];
    if (e > 15 || (col0 && i % r.nPulsesPerRow == 0)) continue;
    if (w[e] == kAbsent) w[e] = out[i];
    for (size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(out[c * plane + i], w[e]) << "colour " << c << " entry " << i << " bit " << e;
    }
  }
  return w;
}

Widths Only(const Widths& w, int first) {
  Widths v = w;
  for (int j = 0; j < first; ++j) v[j] = kAbsent;
  return v;
}

// Every entry of the table written, nothing past it.
void ExpectWholeTable(const std::vector<uint32_t>& out, size_t entries) {
  for (size_t i = 0; i < entries; ++i) ASSERT_NE(out[i], kSentinel) << "entry " << i;
  for (size_t i = entries; i < out.size(); ++i) ASSERT_EQ(out[i], kSentinel) << "entry " << i;
}

// A loaded chip-4 configuration: colour 0's first coefficient 1.2 and gain 20 (ai = 1), both
// OE levels 5.
class PwmPulsesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    nchipID = 4;
    m_nVersionID = 4;
    m_n9739Mode = 0;
    m_nRGBSeq = 0;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_dErrorR[0] = 1.2;
    SetGain(20);
  }
  // Colour 0's gain: slot 1 of the IP register block with RGB order 0.
  static void SetGain(uint32_t gain) {
    SetMainWord(int64_t{IPREGADDR} + 1, static_cast<uint16_t>(gain << 4));
  }
};

TEST_F(PwmPulsesTest, Mode0GivesTheWorkedWidthsOfTheStandardPair) {
  struct Case {
    const char* name;
    PwmPulseCallback cb;
    Widths widths;
  };
  const Case cases[] = {
      {"normal",
       CalcPwmPulses,
       {24, 49, 41, 67, 118, 221, 427, 419, 411, 807, 799, 791, 632, 1265, 2531, 5063}},
      {"quom",
       CalcPwmPulsesQuom,
       {23, 48, 41, 67, 119, 223, 431, 423, 415, 815, 807, 799, 639, 1262, 2508, 5001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPwmMode m(Row4(0));
    const auto out = RunPulses(c.cb, m, 1.0);
    ExpectWholeTable(out, m.TableEntries());
    EXPECT_EQ(BitWidths(out, m), c.widths);
  }
  // Row 0 of every colour: the prefix 15, 14, 13, 12, then its row bit.
  PreparedPwmMode m(Row4(0));
  const auto out = RunPulses(CalcPwmPulses, m, 1.0);
  const size_t plane = m.TableEntries() / 3;
  const uint32_t rowBit = m.Map()[4];
  const uint32_t rowBitWidth = static_cast<uint32_t>(cases[0].widths[rowBit]);
  for (size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(std::vector<uint32_t>(out.begin() + c * plane, out.begin() + c * plane + 5),
              (std::vector<uint32_t>{5063, 2531, 1265, 632, rowBitWidth}));
  }
}

// Without the per-pulse overhead the light of mode 0 halves down to bits 2, 1 and 0, which
// then fall below two smallest pulses (minP 10): the ramp starts at minP.
TEST_F(PwmPulsesTest, LowBitsBelowTwoSmallestPulsesRampUpFromMinP) {
  struct Case {
    const char* name;
    PwmPulseCallback cb;
    int32_t rowUnits;
    std::array<int64_t, 3> bits012;
  };
  const Case cases[] = {
      {"normal-stop-at-bit-1", CalcPwmPulses, 5000, {9, 17, 12}},   // ramp over bits 0 and 1
      {"normal-stop-at-bit-0", CalcPwmPulses, 10000, {9, 24, 24}},  // the one-bit ramp: minP
      {"quom-ramp", CalcPwmPulsesQuom, 5000, {9, 19, 12}},          // bit 1 holds 2 minP
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPwmMode m(Row4(0));
    const Widths w = BitWidths(RunPulses(c.cb, m, 1.0, {c.rowUnits, 10, 0, nullptr}), m);
    EXPECT_EQ((std::array<int64_t, 3>{w[0], w[1], w[2]}), c.bits012);
  }
}

TEST_F(PwmPulsesTest, ColumnOrderPicksTheMapColumnOfEachOutputColumn) {
  PreparedPwmMode m(Row4(0));
  int32_t reversed[5] = {4, 3, 2, 1, 0};
  const auto plain = RunPulses(CalcPwmPulses, m, 1.0);
  const auto out = RunPulses(CalcPwmPulses, m, 1.0, {10000, 10, 8, reversed});
  for (size_t row = 0; row < 80; ++row) {
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(out[row * 5 + k], plain[row * 5 + 4 - k]);
  }
  // A column outside the row names no grey bit.
  int32_t outside[5] = {0, 1, 2, 3, 5};
  const auto bad = RunPulses(CalcPwmPulses, m, 1.0, {10000, 10, 8, outside});
  EXPECT_EQ(bad[4], 10u);
  EXPECT_EQ(bad[3], plain[3]);
}

// At gamma 4.0 and above the standard members hand over to their high-gamma variants with
// gamma - 3.0.
TEST_F(PwmPulsesTest, HighGammaIsTheVariantAtGammaLessThree) {
  struct Case {
    const char* name;
    PwmPulseCallback member, variant;
    uint32_t mode;
  };
  const Case cases[] = {
      {"normal", CalcPwmPulses, CalcPwmPulsesHighGamma, 0},
      {"quom", CalcPwmPulsesQuom, CalcPwmPulsesHighGammaQuom, 0},
      {"new", CalcPwmPulsesNew, CalcPwmPulsesNewHighGamma, 0},
      {"normal-84", CalcPwmPulses, CalcPwmPulsesHighGamma, 84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPwmMode m(Row4(c.mode));
    const auto high = RunPulses(c.member, m, 4.0);
    EXPECT_EQ(high, RunPulses(c.variant, m, 1.0));
    EXPECT_NE(high, RunPulses(c.member, m, 3.99));
    EXPECT_EQ(RunPulses(c.member, m, 5.5), RunPulses(c.variant, m, 2.5));
  }
  // The high-gamma variant divides the row by P and gives equal counts equal widths.
  PreparedPwmMode m(Row4(0));
  const Widths w = BitWidths(RunPulses(CalcPwmPulsesHighGamma, m, 1.0), m);
  EXPECT_EQ(w[12], w[15]);
  EXPECT_EQ(w[15], (10005 / 5 + 8) - 1);
}

TEST_F(PwmPulsesTest, Gamma19CountsAs101ForMode209InQuomAndForEveryModeInNew) {
  struct Case {
    const char* name;
    PwmPulseCallback cb;
    const PwmModeRecord* row;
    double gamma;
    bool mapped;
  };
  const Case cases[] = {
      {"quom-209", CalcPwmPulsesQuom, &Row6(209), 1.9, true},
      {"quom-209-1.905", CalcPwmPulsesQuom, &Row6(209), 1.905, true},
      {"quom-0", CalcPwmPulsesQuom, &Row4(0), 1.9, false},
      {"new-0", CalcPwmPulsesNew, &Row4(0), 1.9, true},
      {"new-209", CalcPwmPulsesNew, &Row6(209), 1.9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPwmMode m(*c.row);
    EXPECT_EQ(RunPulses(c.cb, m, c.gamma) == RunPulses(c.cb, m, 1.01), c.mapped);
  }
  // The New member maps only 1.9 exactly; a gamma below 1.0 also becomes 1.01.
  PreparedPwmMode m(Row4(0));
  EXPECT_NE(RunPulses(CalcPwmPulsesNew, m, 1.905), RunPulses(CalcPwmPulsesNew, m, 1.01));
  EXPECT_EQ(RunPulses(CalcPwmPulsesNew, m, 0.5), RunPulses(CalcPwmPulsesNew, m, 1.01));
  // Mode 209 stays in the New member at 4.0 and more, with gamma - 3.19.
  PreparedPwmMode m209(Row6(209));
  EXPECT_EQ(RunPulses(CalcPwmPulsesNew, m209, 4.5), RunPulses(CalcPwmPulsesNew, m209, 4.5 - 3.19));
  EXPECT_NE(RunPulses(CalcPwmPulsesNew, m209, 4.5),
            RunPulses(CalcPwmPulsesNewHighGamma, m209, 1.5));
}

// The smallest pulse shows in an entry that names no grey bit; the subtracted error width in
// bit 15. basePulse 20 with OE levels 6 and 4 keeps the candidate minima apart.
TEST_F(PwmPulsesTest, GainOf63ChangesTheSmallestPulseAndDropsTheErrorWidth) {
  struct Case {
    const char* name;
    PwmPulseCallback cb;
    uint32_t gain;
    uint32_t minP;
    int64_t bit15;
  };
  const Case cases[] = {
      {"normal-20", CalcPwmPulses, 20, 18, 5063},
      {"normal-63", CalcPwmPulses, 63, 14, 5064},
      {"quom-20", CalcPwmPulsesQuom, 20, 18, 5001},
      {"quom-63", CalcPwmPulsesQuom, 63, 12, 5002},
      {"high-gamma-63", CalcPwmPulsesHighGamma, 63, 18, 10005 / 5 + 8},
      {"new-20", CalcPwmPulsesNew, 20, 14, 5001},
      {"new-63", CalcPwmPulsesNew, 63, 14, 5002},
  };
  m_nOEHiLevel = 6;
  m_nOELoLevel = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetGain(c.gain);
    PreparedPwmMode m(Row4(0));
    m.Map()[4] = kNoBit;
    const auto out = RunPulses(c.cb, m, 1.0, {10000, 20, 8, nullptr});
    EXPECT_EQ(out[4], c.minP);
    EXPECT_EQ(out[0], static_cast<uint32_t>(c.bit15));
  }
}

TEST_F(PwmPulsesTest, WithoutALoadedConfigurationTheErrorTermsAreZero) {
  bLoad = 0;
  PreparedPwmMode m(Row4(0));
  const Widths w = BitWidths(RunPulses(CalcPwmPulses, m, 1.0), m);
  EXPECT_EQ(w[15], 5064);  // X = 10000: W = 633, nothing subtracted
  EXPECT_EQ(w[12], 633);
}

TEST_F(PwmPulsesTest, Mode83GivesTheWorkedWidthsOfEachGammaBand) {
  struct Case {
    double gamma;
    Widths widths;
  };
  const Case cases[] = {
      {1.0, {60, 91, 60, 122, 91, 167, 320, 624, 411, 806, 798, 790, 632, 1265, 2531, 5063}},
      {1.3,
       {119, 179, 119, 239, 179, 343, 672, 1329, 880, 1746, 1738, 1730, 1383, 1258, 2516, 5034}},
      {1.6,
       {135, 202, 135, 270, 202, 390, 764, 1513, 1003, 1991, 1983, 1975, 1580, 2874, 1436, 2874}},
      {2.0,
       {110, 165, 110, 221, 165, 316, 616, 1218, 806, 1598, 1590, 1582, 632, 1265, 2531, 5063}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamma);
    PreparedPwmMode m(Row4(83));
    const auto out = RunPulses(SelectPwmPulsesBands, m, c.gamma);
    ExpectWholeTable(out, m.TableEntries());
    EXPECT_EQ(BitWidths(out, m), c.widths);
  }
}

// Each band edge belongs to the band above it; the callee on the other side gives another
// table, so the comparison tells the two apart.
TEST_F(PwmPulsesTest, DispatchersSwitchBandsAtTheirStrictUpperBounds) {
  struct Case {
    const char* name;
    PwmPulseCallback dispatcher;
    uint32_t mode;
    double gamma;
    PwmPulseCallback callee;
    double calleeGamma;
    PwmPulseCallback below;  // the callee of the band below the edge
  };
  const Case cases[] = {
      {"15@1.5", SelectPwmPulses15, 109, 1.5, CalcPwmPulses, 1.5, CalcPwmPulsesLowGamma},
      {"15q@1.5", SelectPwmPulses15Quom, 109, 1.5, CalcPwmPulsesQuom, 1.5, CalcPwmPulsesLowGamma},
      {"18@1.8", SelectPwmPulses18, 38, 1.8, CalcPwmPulses, 1.8, CalcPwmPulsesTop3},
      {"18q@1.8", SelectPwmPulses18Quom, 38, 1.8, CalcPwmPulsesQuom, 1.8, CalcPwmPulsesTop3},
      {"bands@1.2", SelectPwmPulsesBands, 83, 1.2, CalcPwmPulsesTop4A, 1.2, CalcPwmPulsesSmallBits},
      {"bands@1.5", SelectPwmPulsesBands, 83, 1.5, CalcPwmPulsesTop4B, 1.5, CalcPwmPulsesTop4A},
      {"bands@1.7", SelectPwmPulsesBands, 83, 1.7, CalcPwmPulsesTop4B, 1.7, CalcPwmPulsesTop4B},
      {"bands@1.8", SelectPwmPulsesBands, 83, 1.8, CalcPwmPulsesSmallBits, 1.8, CalcPwmPulsesTop4B},
      {"bands@4.0", SelectPwmPulsesBands, 83, 4.0, CalcPwmPulsesHighGamma, 3.0,
       CalcPwmPulsesSmallBits},
      {"bandsq@1.5", SelectPwmPulsesBandsQuom, 83, 1.5, CalcPwmPulsesTop4B, 1.5,
       CalcPwmPulsesTop4A},
      {"bandsq@1.7", SelectPwmPulsesBandsQuom, 83, 1.7, CalcPwmPulsesTop4C, 1.7,
       CalcPwmPulsesTop4B},
      {"bandsq@1.8", SelectPwmPulsesBandsQuom, 83, 1.8, CalcPwmPulsesSmallBitsQuom, 1.8,
       CalcPwmPulsesTop4C},
      {"bandsq@4.0", SelectPwmPulsesBandsQuom, 83, 4.0, CalcPwmPulsesHighGammaQuom, 1.0,
       CalcPwmPulsesSmallBitsQuom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPwmMode m(Row4(c.mode));
    const auto got = RunPulses(c.dispatcher, m, c.gamma);
    EXPECT_EQ(got, RunPulses(c.callee, m, c.calleeGamma));
    if (c.below != c.callee) {
      EXPECT_NE(got, RunPulses(c.below, m, c.gamma));
    }
    EXPECT_EQ(RunPulses(c.dispatcher, m, std::nextafter(c.gamma, 0.0)),
              RunPulses(c.below, m, std::nextafter(c.gamma, 0.0)));
  }
}

TEST_F(PwmPulsesTest, ShapedVariantsKeepTheirSmallBitUnitAndTopRatios) {
  // With ai = 0 and a long row Top4A gives its top bits the ratio g' : 1 : 2 : 4.
  m_dErrorR[0] = 0.0;
  PreparedPwmMode m(Row4(83));
  const Widths w = BitWidths(RunPulses(CalcPwmPulsesTop4A, m, 1.3, {800000, 10, 0, nullptr}), m);
  EXPECT_EQ(w[13], 100000);
  EXPECT_EQ(w[12], 110000);
  EXPECT_EQ(w[14], 200000);
  EXPECT_EQ(w[15], 400000);
  // A tiny row: the small-bit unit stays at (lo + 1 + ai) div 2 = 3, so bits 0..3 read
  // 2u, 3u, 2u, 4u.
  const Widths s = BitWidths(RunPulses(CalcPwmPulsesSmallBits, m, 1.0, {16, 10, 0, nullptr}), m);
  EXPECT_EQ((std::array<int64_t, 4>{s[0], s[1], s[2], s[3]}),
            (std::array<int64_t, 4>{6, 9, 6, 12}));
}

TEST_F(PwmPulsesTest, FixedRatioAndShortModesGiveTheirWorkedWidths) {
  PreparedPwmMode m78(Row4(78));
  const auto out78 = RunPulses(CalcPwmPulsesRatio10, m78, 1.0);
  ExpectWholeTable(out78, m78.TableEntries());
  EXPECT_EQ(BitWidths(out78, m78), (Widths{41, 81, 81, 162, 323, 645, 1290, 860, 1719, 1719, 1375,
                                           625, 625, 625, 2500, 5000}));
  PreparedPwmMode m133(Row4(133));
  const auto out133 = RunPulses(CalcPwmPulsesShort, m133, 1.0);
  ExpectWholeTable(out133, m133.TableEntries());
  EXPECT_EQ(Only(BitWidths(out133, m133), 9),
            Only(Widths{0, 0, 0, 0, 0, 0, 0, 0, 0, 550, 1100, 1100, 1467, 1258, 2500, 4984}, 9));
}

TEST_F(PwmPulsesTest, ShortModesTakeAUsableGammaStartForBit13) {
  struct Case {
    uint32_t mode16, gammaStart;
    int64_t bit13;
  };
  const Case cases[] = {
      {0, 100, 100},    // used
      {1, 100, 1258},   // another stored 16-to-16 mode
      {0, 8749, 8749},  // just below 7/8 of the row
      {0, 8750, 1258},  // 7/8 of the row
      {0, 4, 1258},     // below the OE low level
      {0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gammaStart);
    m_n16to16Mode = c.mode16;
    m_nGammaStart = c.gammaStart;
    PreparedPwmMode m(Row4(133));
    EXPECT_EQ(BitWidths(RunPulses(CalcPwmPulsesShort, m, 1.0), m)[13], c.bit13);
  }
}

// One pulse of every bit: each ratio callback gives the four bits of its flat run equal widths
// and the bit above them four times as much.
TEST_F(PwmPulsesTest, FixedRatioTablesGiveFourEqualBitsThenAFourfoldStep) {
  PwmModeRecord row = Row4(78);
  struct Case {
    PwmPulseCallback cb;
    int first;
  };
  for (const Case& c : {Case{CalcPwmPulsesRatio10, 10}, Case{CalcPwmPulsesRatio9, 9},
                        Case{CalcPwmPulsesRatio8, 8}}) {
    SCOPED_TRACE(c.first);
    row.nPulsesPerRow = 16;
    row.nSlotRows = 1;
    std::vector<uint32_t> map(16);
    for (uint32_t j = 0; j < 16; ++j) map[j] = j;
    row.pSlotMap = map.data();
    std::vector<uint32_t> out(48, kSentinel);
    c.cb(160000, 10, 8, 1.0, out.data(), &row, nullptr);
    for (int j = c.first + 1; j <= c.first + 3; ++j) EXPECT_EQ(out[j], out[c.first]);
    EXPECT_EQ(out[c.first + 4], 4 * out[c.first + 3]);
    EXPECT_EQ(out[15], 80000u);
  }
}

TEST_F(PwmPulsesTest, Col0ModesPutEachColoursErrorWidthInColumn0) {
  m_nErrorA[0] = 3;  // below the two OE levels: 10
  m_nErrorA[1] = 20;
  m_nErrorA[2] = 10;
  for (PwmPulseCallback cb : {CalcPwmPulsesCol0, CalcPwmPulsesCol0Quom}) {
    for (uint32_t mode : {76u, 86u, 102u}) {
      SCOPED_TRACE(mode);
      PreparedPwmMode m(Row4(mode));
      const PwmModeRecord& r = *m.Record();
      m.Map()[1] = kNoBit;
      const auto out = RunPulses(cb, m, 1.3, {10000, 20, 8, nullptr});
      ExpectWholeTable(out, m.TableEntries());
      const size_t plane = size_t{r.nSlotRows} * r.nPulsesPerRow;
      const uint32_t error[3] = {10, 20, 10};
      for (size_t c = 0; c < 3; ++c) {
        for (size_t row = 0; row < r.nSlotRows; ++row) {
          EXPECT_EQ(out[c * plane + row * r.nPulsesPerRow], error[c]);
        }
        EXPECT_EQ(out[c * plane + 1], 15u);  // no grey bit: basePulse - OE high level
      }
      const Widths w = BitWidths(out, m, true);
      EXPECT_EQ(w[0], kAbsent);
      EXPECT_GT(w[15], 0);
    }
  }
}

// The Delta members with a one-bit top group: the decrement has no doublings to spread over.
TEST_F(PwmPulsesTest, DeltaMembersWithASingleTopBitUseNoDecrement) {
  PwmModeRecord row = Row4(10);
  // Bit 15 in every row, bits 14..11 once each.
  std::vector<uint32_t> map = {15, 14, 15, 13, 15, 12, 15, 11};
  row.nPulsesPerRow = 2;
  row.nSlotRows = 4;
  row.pSlotMap = map.data();
  struct Case {
    PwmPulseCallback cb;
    uint32_t bit15;
  };
  for (const Case& c : {Case{CalcPwmPulsesDelta, 5008}, Case{CalcPwmPulsesDeltaQuom, 5008},
                        Case{CalcPwmPulsesDeltaB, 10008}, Case{CalcPwmPulsesDeltaBQuom, 10008}}) {
    std::vector<uint32_t> out(24 + kGuard, kSentinel);
    c.cb(10000, 10, 8, 1.0, out.data(), &row, nullptr);
    ExpectWholeTable(out, 24);
    EXPECT_EQ(out[0], c.bit15);
  }
}

// Top group 13..15 (counts 4, 4, 8): T = 1003 / 8, W = 133, d = (133 x 8 - 1003) / 4 = 15.25,
// so bits 13..15 are 133, 250.75 and 235.5. Bit 13, the lowest bit shown, gives up
// pulseExtra (125); from bit 15 down the fractions add up and the carry lifts it to 126.
TEST_F(PwmPulsesTest, DeltaTopGroupTakesTheDecrementAndCarriesTheFractions) {
  PwmModeRecord row = Row4(10);
  std::vector<uint32_t> map = {15, 14, 15, 14, 15, 14, 15, 14, 15, 13, 15, 13, 15, 13, 15, 13};
  row.nPulsesPerRow = 2;
  row.nSlotRows = 8;
  row.pSlotMap = map.data();
  for (PwmPulseCallback cb : {CalcPwmPulsesDelta, CalcPwmPulsesDeltaQuom}) {
    std::vector<uint32_t> out(48, kSentinel);
    cb(1003, 10, 8, 1.0, out.data(), &row, nullptr);
    EXPECT_EQ(out[0], 235u);
    EXPECT_EQ(out[1], 250u);
    EXPECT_EQ(out[9], 126u);
  }
}

struct Member {
  const char* name;
  PwmPulseCallback cb;
  uint32_t minP;  // at basePulse 10, both OE levels 5, gain 20
};

const Member kMembers[] = {
    {"CalcPwmPulses", CalcPwmPulses, 10},
    {"CalcPwmPulsesQuom", CalcPwmPulsesQuom, 10},
    {"CalcPwmPulsesHighGamma", CalcPwmPulsesHighGamma, 10},
    {"CalcPwmPulsesHighGammaQuom", CalcPwmPulsesHighGammaQuom, 10},
    {"CalcPwmPulsesQuomB", CalcPwmPulsesQuomB, 10},
    {"CalcPwmPulsesNew", CalcPwmPulsesNew, 5},
    {"CalcPwmPulsesNewHighGamma", CalcPwmPulsesNewHighGamma, 5},
    {"CalcPwmPulsesDelta", CalcPwmPulsesDelta, 5},
    {"CalcPwmPulsesDeltaQuom", CalcPwmPulsesDeltaQuom, 5},
    {"CalcPwmPulsesCol0", CalcPwmPulsesCol0, 5},
    {"CalcPwmPulsesCol0Quom", CalcPwmPulsesCol0Quom, 5},
    {"CalcPwmPulsesDeltaB", CalcPwmPulsesDeltaB, 5},
    {"CalcPwmPulsesDeltaBQuom", CalcPwmPulsesDeltaBQuom, 5},
    {"SelectPwmPulses15", SelectPwmPulses15, 10},
    {"SelectPwmPulses15Quom", SelectPwmPulses15Quom, 10},
    {"SelectPwmPulses18", SelectPwmPulses18, 10},
    {"SelectPwmPulses18Quom", SelectPwmPulses18Quom, 10},
    {"SelectPwmPulsesBands", SelectPwmPulsesBands, 10},
    {"SelectPwmPulsesBandsQuom", SelectPwmPulsesBandsQuom, 10},
    {"CalcPwmPulsesLowGamma", CalcPwmPulsesLowGamma, 10},
    {"CalcPwmPulsesSmallBits", CalcPwmPulsesSmallBits, 10},
    {"CalcPwmPulsesSmallBitsQuom", CalcPwmPulsesSmallBitsQuom, 10},
    {"CalcPwmPulsesTop4A", CalcPwmPulsesTop4A, 10},
    {"CalcPwmPulsesTop4B", CalcPwmPulsesTop4B, 10},
    {"CalcPwmPulsesTop4C", CalcPwmPulsesTop4C, 10},
    {"CalcPwmPulsesTop3", CalcPwmPulsesTop3, 10},
    {"CalcPwmPulsesRatio10", CalcPwmPulsesRatio10, 5},
    {"CalcPwmPulsesRatio9", CalcPwmPulsesRatio9, 5},
    {"CalcPwmPulsesRatio8", CalcPwmPulsesRatio8, 5},
    {"CalcPwmPulsesShort", CalcPwmPulsesShort, 5},
};

class PwmMemberTest : public PwmPulsesTest, public ::testing::WithParamInterface<Member> {};

// Entries outside 0..15 give minP in all three colours; the rest of the table is written and
// nothing past it.
TEST_P(PwmMemberTest, EntriesThatNameNoBitGetTheSmallestPulse) {
  const Member& mb = GetParam();
  PreparedPwmMode m(Row4(83));
  m.Map()[4] = 16;
  m.Map()[9] = kNoBit;
  const auto out = RunPulses(mb.cb, m, 1.3);
  ExpectWholeTable(out, m.TableEntries());
  const size_t plane = m.TableEntries() / 3;
  for (size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(out[c * plane + 4], mb.minP);
    EXPECT_EQ(out[c * plane + 9], mb.minP);
  }
}

TEST_P(PwmMemberTest, ARunWithoutRecordMapOrTableWritesNothing) {
  const Member& mb = GetParam();
  PreparedPwmMode m(Row4(0));
  double weights[16];
  for (double& w : weights) w = -1.0;
  m.Record()->pBitWeights = weights;
  std::vector<uint32_t> out(m.TableEntries(), kSentinel);
  EXPECT_EQ(mb.cb(10000, 10, 8, 1.0, out.data(), nullptr, nullptr), 0);
  EXPECT_EQ(mb.cb(10000, 10, 8, 1.0, nullptr, m.Record(), nullptr), 0);
  m.Record()->pSlotMap = nullptr;
  EXPECT_EQ(mb.cb(10000, 10, 8, 1.0, out.data(), m.Record(), nullptr), 0);
  for (uint32_t v : out) ASSERT_EQ(v, kSentinel);
  for (double w : weights) ASSERT_EQ(w, -1.0);
}

INSTANTIATE_TEST_SUITE_P(Members, PwmMemberTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PwmPulsesTest, BitWeightsFollowEachMembersScale) {
  struct Case {
    const char* name;
    PwmPulseCallback cb;
    uint32_t mode;
    double weight15;
  };
  const Case cases[] = {
      {"normal", CalcPwmPulses, 0, 32768.0},
      {"new", CalcPwmPulsesNew, 0, 32767.5},
      {"quom", CalcPwmPulsesQuom, 0, 5002.0 * 80},
      {"ratio", CalcPwmPulsesRatio10, 78, 5000.0 * 66},
      {"small-bits", CalcPwmPulsesSmallBits, 83, 32768.0},
      {"top4b", CalcPwmPulsesTop4B, 83, 16384.0},
      {"top4c", CalcPwmPulsesTop4C, 83, 8192.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedPwmMode m(Row4(c.mode));
    double weights[16] = {};
    m.Record()->pBitWeights = weights;
    RunPulses(c.cb, m, 1.75);
    EXPECT_DOUBLE_EQ(weights[15], c.weight15);
  }
  // Rows point at the shared weights.
  PreparedPwmMode m(Row4(0));
  RunPulses(CalcPwmPulses, m, 1.0);
  EXPECT_EQ(m_dPwmBitWeights[15], 32768.0);
  EXPECT_GT(m_dPwmBitWeights[0], 0.0);
}

struct Table {
  const char* name;
  const PwmModeRecord* rows;
  uint32_t count;
};
const Table kTables[] = {
    {"Table4", m_PwmModeTable4, kPwmModeTable4Rows},
    {"Table9961", m_PwmModeTable9961, kPwmModeTable9961Rows},
    {"Table9930", m_PwmModeTable9930, kPwmModeTable9930Rows},
    {"Table9930B", m_PwmModeTable9930B, kPwmModeTable9930BRows},
    {"Table13", m_PwmModeTable13, kPwmModeTable13Rows},
};

class PwmTableSweepTest : public PwmPulsesTest, public ::testing::WithParamInterface<Table> {};

// Every row through both slots and every gamma band fills exactly its table, with widths that
// fit a 32-bit register word of the OE driver's cap and no entry left unwritten.
TEST_P(PwmTableSweepTest, EveryRowFillsItsTableInBothSlotsAndEveryBand) {
  const Table& t = GetParam();
  const double gammas[] = {1.0, 1.19, 1.3, 1.6, 1.75, 1.9, 2.5, 4.0, 6.0};
  for (uint32_t i = 0; i < t.count; ++i) {
    const PwmModeRecord& row = t.rows[i];
    for (PwmPulseCallback cb :
         {row.pfnPulses, row.pfnPulsesQuom, static_cast<PwmPulseCallback>(CalcPwmPulsesNew)}) {
      for (double gamma : gammas) {
        SCOPED_TRACE("mode " + std::to_string(row.nModeId) + " gamma " + std::to_string(gamma));
        PreparedPwmMode m(row);
        const auto out = RunPulses(cb, m, gamma);
        ExpectWholeTable(out, m.TableEntries());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, PwmTableSweepTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
