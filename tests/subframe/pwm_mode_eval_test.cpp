// The PWM mode evaluators: the pulse source (table or callback of either slot), the penalty
// model of the code lists, and the bit model with its level claims, carried levels, gamma
// steps, level table and packed tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/level_code.h"
#include "subframe/pwm/pwm_mode_eval.h"
#include "subframe/pwm/pwm_prepare.h"
#include "subframe/state.h"

namespace lp {
namespace {

constexpr uint32_t kNone = kNoSlotBit;

// A prepared record over a map and a pulse table of its own (R rows of P slots).
struct Mode {
  Mode(uint32_t p, std::vector<uint32_t> slotMap, std::vector<uint32_t> widths)
      : map(std::move(slotMap)), pulses(std::move(widths)) {
    record.nPulsesPerRow = p;
    record.nSlotRows = static_cast<uint32_t>(map.size()) / p;
    record.pSlotMap = map.data();
  }
  double CodeList(int32_t code, double a, double b, double c) {
    double curve = -1.0;
    EXPECT_EQ(
        CalcCodeListLuminance(&record, 0, 0, 0, 1.0, pulses.data(), a, b, c, &code, 1, &curve), 0);
    return curve;
  }
  int32_t Full(double a, int32_t lowBits = 0, bool quom = false) {
    auto* f = quom ? Calc16t16PwmModeQuom : Calc16t16PwmMode;
    return f(&record, 0, 0, 0, 1.0, pulses.data(), &m_16t16Block, a, 0.0, 0.0, m_nLevelCode,
             m_dLevelError, lowBits);
  }
  std::vector<uint32_t> map;
  std::vector<uint32_t> pulses;
  PwmModeRecord record{};
};

// P = 2, eight rows, slot s showing bit 15 - s with width 2^bit: code x has luminance x.
Mode Binary(uint32_t p = 2) {
  std::vector<uint32_t> map(16), widths(16);
  for (uint32_t s = 0; s < 16; ++s) {
    map[s] = 15 - s;
    widths[s] = 1u << (15 - s);
  }
  return Mode(p, map, widths);
}

TEST(PwmCodeList, PenaltyModelChargesLitRowsExtraRunsAndHighRows) {
  // One row of six slots showing bits 0..5 with widths 10..60.
  Mode row(6, {0, 1, 2, 3, 4, 5}, {10, 20, 30, 40, 50, 60});
  EXPECT_EQ(row.CodeList(0, 1000.0, 100.0, 10000.0), 0.0);
  // Slots 0, 1, 3, 5 lit: one lit row, two extra runs.
  EXPECT_EQ(row.CodeList(0b101011, 1000.0, 100.0, 10000.0), 130.0 + 1000.0 + 2 * 100.0);
  EXPECT_EQ(row.CodeList(0b111111, 1000.0, 100.0, 10000.0), 210.0 + 1000.0);
  // P = 7: any bit from 10 upward charges c for each of the two rows; entries that name no
  // code bit stay unlit even for a full code.
  Mode high(
      7, {9, 10, kNone, 16, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone},
      {5, 7, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100});
  struct Case {
    int32_t code;
    double curve;
  };
  const Case cases[] = {
      {1 << 9, 5.0 + 1.0},
      {1 << 10, 7.0 + 1.0 + 2 * 50.0},
      {1 << 15, 2 * 50.0},              // no slot shows bit 15: only the high rows
      {0xFFFF, 12.0 + 1.0 + 2 * 50.0},  // slots 0 and 1 form one run
      {1 << 9 | 1 << 10, 12.0 + 1.0 + 2 * 50.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(high.CodeList(c.code, 1.0, 1000.0, 50.0), c.curve) << c.code;
  }
}

// Fake callbacks that record their arguments and write width 9 + slot into colour 0.
struct CallbackLog {
  int calls = 0;
  int32_t total, minPulse, addition;
  double fix;
  uint32_t* out;
  PwmModeRecord* record;
  int32_t* order;
};
CallbackLog gNormal, gQuom;
int32_t Fill(CallbackLog& log, int32_t t, int32_t m, int32_t add, double fix, uint32_t* out,
             PwmModeRecord* r, int32_t* order) {
  log = {log.calls + 1, t, m, add, fix, out, r, order};
  for (uint32_t s = 0; s < r->nSlotRows * r->nPulsesPerRow; ++s) out[s] = 9 + s;
  return 0;
}
int32_t FakeNormal(int32_t t, int32_t m, int32_t add, double fix, uint32_t* out, PwmModeRecord* r,
                   int32_t* order) {
  return Fill(gNormal, t, m, add, fix, out, r, order);
}
int32_t FakeQuom(int32_t t, int32_t m, int32_t add, double fix, uint32_t* out, PwmModeRecord* r,
                 int32_t* order) {
  return Fill(gQuom, t, m, add, fix, out, r, order);
}

TEST(PwmCodeList, WithoutATableTheSlotCallbackFillsTheWidths) {
  Mode m(2, {0, 1, 2, 3}, {1, 1, 1, 1});
  m.record.pfnPulses = FakeNormal;
  m.record.pfnPulsesQuom = FakeQuom;
  const int32_t codes[2] = {0b0001, 0b1010};
  double curve[2] = {};
  gNormal = gQuom = {};
  CalcCodeListLuminance(&m.record, 5000, 12, 7, 2.5, nullptr, 0, 0, 0, codes, 2, curve);
  EXPECT_EQ(gNormal.calls, 1);
  EXPECT_EQ(gQuom.calls, 0);
  EXPECT_EQ(gNormal.total, 5000);
  EXPECT_EQ(gNormal.minPulse, 12);
  EXPECT_EQ(gNormal.addition, 7);
  EXPECT_EQ(gNormal.fix, 2.5);
  EXPECT_EQ(gNormal.out, m_nPwmSlotPulse);
  EXPECT_EQ(gNormal.record, &m.record);
  EXPECT_EQ(gNormal.order, nullptr);
  EXPECT_EQ(curve[0], 9.0);
  EXPECT_EQ(curve[1], 10.0 + 12.0);
  CalcCodeListLuminanceQuom(&m.record, 5000, 12, 7, 2.5, nullptr, 0, 0, 0, codes, 2, curve);
  EXPECT_EQ(gQuom.calls, 1);
  EXPECT_EQ(gNormal.calls, 1);
  // With a table the callback is not run.
  CalcCodeListLuminanceQuom(&m.record, 5000, 12, 7, 2.5, m.pulses.data(), 0, 0, 0, codes, 2, curve);
  EXPECT_EQ(gQuom.calls, 1);
  EXPECT_EQ(curve[1], 2.0);
}

TEST(PwmCodeList, EvaluatorsRunTheWholeCodeListAndReturnMinusOne) {
  Mode m = Binary();
  std::vector<int32_t> codes(256);
  for (int32_t i = 0; i < 256; ++i) codes[i] = i * 257;
  std::vector<double> curve(257, -5.0);
  EXPECT_EQ(EvalPwmModeCodes(&m.record, 0, 0, 0, 1.0, m.pulses.data(), 0, 0, 0, 2.8, 1, 1, 65535, 0,
                             codes.data(), nullptr, curve.data()),
            -1);
  // Rows of two slots: a code lights every row that holds one of its bits.
  EXPECT_EQ(curve[1], 257.0);
  EXPECT_EQ(curve[255], 65535.0);
  EXPECT_EQ(curve[256], -5.0);
  std::vector<double> quom(256, -5.0);
  EXPECT_EQ(EvalPwmModeCodesQuom(&m.record, 0, 0, 0, 1.0, m.pulses.data(), 1.0, 0, 0, 2.8, 1, 1,
                                 65535, 0, codes.data(), nullptr, quom.data()),
            -1);
  EXPECT_EQ(quom[255], 65535.0 + 8.0);  // eight lit rows
  // Without a code list or curve nothing is evaluated.
  EXPECT_EQ(EvalPwmModeCodes(&m.record, 0, 0, 0, 1.0, m.pulses.data(), 0, 0, 0, 2.8, 1, 1, 65535, 0,
                             nullptr, nullptr, quom.data()),
            -1);
  EXPECT_EQ(quom[0], 0.0);
  // Too many slots or no map: nothing.
  m.record.nSlotRows = 4097;
  quom[0] = -5.0;
  CalcCodeListLuminance(&m.record, 0, 0, 0, 1.0, m.pulses.data(), 0, 0, 0, codes.data(), 1,
                        quom.data());
  EXPECT_EQ(quom[0], -5.0);
}

TEST(PwmFullTable, BitLuminanceAddsAOncePerSlotUpToBit16LessP) {
  struct Case {
    uint32_t p;
    int32_t lastWithA;
  };
  for (const Case& c : {Case{2, 14}, Case{4, 12}, Case{8, 8}}) {
    SCOPED_TRACE(c.p);
    Mode m = Binary(c.p);
    m.map[15] = 3;  // bit 0's slot shows bit 3 a second time
    m.pulses[15] = 8;
    m.Full(0.5);
    for (int32_t k = 0; k < 16; ++k) {
      const double slots = k == 0 ? 0.0 : (k == 3 ? 2.0 : 1.0);
      const double a = k <= c.lastWithA ? 0.5 : 0.0;
      EXPECT_EQ(m_16t16Block.dBitLuminance[k], slots * (std::ldexp(1.0, k) + a)) << k;
    }
  }
}

TEST(PwmFullTable, BinaryWeightsGiveEveryLevelItsOwnCode) {
  Mode m = Binary();
  m_16t16Block.nAlign65535 = 0;
  EXPECT_EQ(m.Full(0.0), -1);
  for (int32_t level = 0; level < 65536; ++level) {
    ASSERT_EQ(m_nLevelCode[level], level);
    ASSERT_EQ(m_dLevelError[level], 0.0);
  }
  EXPECT_EQ(m_16t16Block.nDistinctCount, 65536);
  EXPECT_EQ(m_16t16Block.nDistinctStep[0], 0);
  EXPECT_EQ(m_16t16Block.nDistinctStep[1], 1);
  EXPECT_EQ(m_16t16Block.nDistinctLevel[65535], 65535);
  for (int32_t i = 0; i < 3072; ++i) {
    ASSERT_EQ(m_16t16Block.nStepCode[i],
              static_cast<uint32_t>(std::min(DecodeLevelIndex3072(i), 65535)));
  }
  for (int32_t j : {0, 1, 511}) {
    EXPECT_EQ(m_16t16Block.nPackedCode1[2 * j], m_16t16Block.nStepCode[j]);
    EXPECT_EQ(m_16t16Block.nPackedCode1[2 * j + 1], m_16t16Block.nStepCode[j + 512]);
  }
  for (int32_t j : {0, 700, 1023}) {
    EXPECT_EQ(m_16t16Block.nPackedCode2[j], m_16t16Block.nStepCode[1024 + j]);
    EXPECT_EQ(m_16t16Block.nPackedCode3[j], m_16t16Block.nStepCode[2048 + j]);
  }
}

// Bits 15 and 14 only, widths 2 and 1: four luminances 0, 21845, 43690, 65535, each claimed by
// the lowest code that reaches it; levels in between carry the last claim.
TEST(PwmFullTable, LevelsCarryTheLastClaimAndGammaStepsComeFromTheDistinctLevels) {
  std::vector<uint32_t> map(16, kNone), widths(16, 0);
  map[0] = 15;
  widths[0] = 2;
  map[1] = 14;
  widths[1] = 1;
  Mode m(2, map, widths);
  for (int32_t align : {0, 1}) {
    SCOPED_TRACE(align);
    m_16t16Block.nAlign65535 = align;
    m.Full(0.0);
    struct Probe {
      int32_t level, code;
    };
    for (const Probe& p : {Probe{0, 0}, Probe{21844, 0}, Probe{21845, 0x4000}, Probe{43689, 0x4000},
                           Probe{43690, 0x8000}, Probe{65534, 0x8000}, Probe{65535, 0xC000}}) {
      EXPECT_EQ(m_nLevelCode[p.level], p.code) << p.level;
      EXPECT_EQ(m_dLevelError[p.level], 0.0) << p.level;
    }
    const Block16t16& b = m_16t16Block;
    ASSERT_EQ(b.nDistinctCount, 4);
    EXPECT_EQ(std::vector<int32_t>(b.nDistinctStep, b.nDistinctStep + 4),
              (std::vector<int32_t>{0, 21845, 21845, 21845}));
    EXPECT_EQ(b.nGammaStartPlain, 21845);
    EXPECT_EQ(b.nGammaStepPlain, 21845);
    EXPECT_EQ(b.nGammaMaxPlain, 65535);
    EXPECT_EQ(b.nGammaStartAligned, 1);
    EXPECT_EQ(b.nGammaStepAligned, 1);
    EXPECT_EQ(b.nGammaMaxAligned, 3);
    if (align == 0) {
      EXPECT_EQ(b.nStepCode[1877], 0u);       // level 341 x 64 = 21824
      EXPECT_EQ(b.nStepCode[1878], 0x4000u);  // 342 x 64 = 21888
      EXPECT_EQ(b.nStepCode[3071], 0xC000u);
    } else {
      // Aligned: index i stands for level i x 21845; from index 3 every level is past 65535.
      EXPECT_EQ(std::vector<uint32_t>(b.nStepCode, b.nStepCode + 3),
                (std::vector<uint32_t>{0, 0x4000, 0x8000}));
      for (int32_t i = 3; i < 3072; ++i) ASSERT_EQ(b.nStepCode[i], 0xC000u) << i;
    }
  }
}

TEST(PwmFullTable, LowBitCountSkipsCodesWithTwoLowBitsSet) {
  Mode m = Binary();
  m.Full(0.0, 2);
  EXPECT_EQ(m_nLevelCode[2], 2);
  EXPECT_EQ(m_nLevelCode[3], 2);  // code 3 has both low bits: level 3 carries level 2
  EXPECT_EQ(m_nLevelCode[7], 6);
  EXPECT_EQ(m_nLevelCode[8], 8);
  EXPECT_EQ(m_16t16Block.nGammaStartPlain, 1);
  EXPECT_EQ(m_16t16Block.nGammaStepPlain, 2);     // steps 0, 1, 1, 2, 1, 1, 2, ...
  EXPECT_EQ(m_16t16Block.nGammaStartAligned, 1);  // 1 / 2 rounded up
  EXPECT_EQ(m_16t16Block.nGammaMaxAligned, 32767);
}

// Without a usable luminance of code 65535 no code claims a level.
TEST(PwmFullTable, ARecordWithoutLuminanceClaimsNoLevel) {
  struct Case {
    const char* name;
    uint32_t width;
    double a;
  };
  const Case cases[] = {
      {"dark", 0, 0.0},
      {"negative", 1, -100000.0},
      {"not-finite", 1, std::numeric_limits<double>::quiet_NaN()},
      {"infinite", 1, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mode m = Binary();
    for (uint32_t& w : m.pulses) w = c.width;
    m_nLevelCode[100] = 5;
    m_16t16Block.nAlign65535 = 1;
    m.Full(c.a);
    for (int32_t level = 0; level < 65536; ++level) {
      ASSERT_EQ(m_nLevelCode[level], 0);
      ASSERT_EQ(m_dLevelError[level], 0.0);
    }
    const Block16t16& b = m_16t16Block;
    EXPECT_EQ(b.nDistinctCount, 0);
    EXPECT_EQ(b.nGammaStartPlain, 0);
    EXPECT_EQ(b.nGammaStepPlain, 1);
    EXPECT_EQ(b.nGammaStartAligned, 0);
    EXPECT_EQ(b.nGammaMaxAligned, 65535);
    EXPECT_EQ(b.nStepCode[3071], 0u);
  }
}

TEST(PwmFullTable, QuomTwinUsesSlotOneAndNullOutputsDoNothing) {
  Mode m(2, {15, 14}, {0, 0});
  m.record.pfnPulses = FakeNormal;
  m.record.pfnPulsesQuom = FakeQuom;
  gNormal = gQuom = {};
  Calc16t16PwmModeQuom(&m.record, 100, 1, 0, 1.0, nullptr, &m_16t16Block, 0.0, 0, 0, m_nLevelCode,
                       m_dLevelError, 0);
  EXPECT_EQ(gQuom.calls, 1);
  EXPECT_EQ(gNormal.calls, 0);
  EXPECT_EQ(m_16t16Block.dBitLuminance[15], 9.0);
  EXPECT_EQ(m_16t16Block.dBitLuminance[14], 10.0);
  m_nLevelCode[0] = 77;
  EXPECT_EQ(Calc16t16PwmMode(&m.record, 100, 1, 0, 1.0, nullptr, nullptr, 0.0, 0, 0, m_nLevelCode,
                             m_dLevelError, 0),
            -1);
  Calc16t16PwmMode(&m.record, 100, 1, 0, 1.0, nullptr, &m_16t16Block, 0.0, 0, 0, nullptr,
                   m_dLevelError, 0);
  Calc16t16PwmMode(nullptr, 100, 1, 0, 1.0, nullptr, &m_16t16Block, 0.0, 0, 0, m_nLevelCode,
                   m_dLevelError, 0);
  EXPECT_EQ(gNormal.calls, 0);
  EXPECT_EQ(m_nLevelCode[0], 77);
}

}  // namespace
}  // namespace lp
