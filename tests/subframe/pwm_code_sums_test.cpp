// The PWM evaluators' sums over many slot layouts against their definitions slot by slot: the
// code-list luminance (lit widths, lit rows, re-lights within a row, rows lit by high bits) of
// rows of 1 to 70 slots, and the bit model's code luminance, bit by bit from bit 0 up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "subframe/pwm/pwm_mode_eval.h"
#include "subframe/state.h"

namespace lp {
namespace {

// A small linear congruential generator: the same layouts on every build.
struct Lcg {
  uint32_t state;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

struct Shape {
  uint32_t rows, p;
  const char* name;
};

// Rows of up to 64 slots take the row tables, longer rows the slot-by-slot walk.
constexpr Shape kShapes[] = {{1, 1, "OneSlot"},   {8, 2, "Binary"},     {12, 6, "Six"},
                             {32, 16, "Sixteen"}, {3, 64, "SixtyFour"}, {2, 70, "Seventy"}};

// The definition: per row the lit slots' widths, the row lit when one is, and each lit slot
// after an unlit one that follows a lit one a re-light; every row when a bit from 17 - P up is
// set.
double Reference(const std::vector<uint32_t>& map, const std::vector<uint32_t>& widths,
                 uint32_t rows, uint32_t p, int32_t x, double a, double b, double c) {
  uint64_t sum = 0;
  int64_t litRows = 0, relights = 0;
  for (uint32_t r = 0; r < rows; ++r) {
    uint64_t rowSum = 0;
    bool seen = false, previousLit = false;
    for (uint32_t j = 0; j < p; ++j) {
      const uint32_t bit = map[r * p + j];
      const bool on = bit < 16 && ((static_cast<uint32_t>(x) >> bit) & 1u) && widths[r * p + j] > 0;
      if (on && seen && !previousLit) ++relights;
      if (on) {
        seen = true;
        rowSum += widths[r * p + j];
      }
      previousLit = on;
    }
    sum += rowSum;
    if (rowSum > 0) ++litRows;
  }
  const int64_t shift = p >= 17 ? 0 : 17 - static_cast<int64_t>(p);
  const bool high = (x >> shift) > 0;
  return static_cast<double>(sum) + a * static_cast<double>(litRows) +
         b * static_cast<double>(relights) + c * (high ? static_cast<double>(rows) : 0.0);
}

class PwmCodeSums : public ::testing::TestWithParam<Shape> {};

TEST_P(PwmCodeSums, CodeListMatchesTheSlotBySlotDefinition) {
  const Shape shape = GetParam();
  Lcg rng{shape.rows * 131u + shape.p};
  for (int32_t round = 0; round < 20; ++round) {
    std::vector<uint32_t> map(shape.rows * shape.p), widths(map.size());
    for (size_t s = 0; s < map.size(); ++s) {
      map[s] = rng.Next() % 19;                                 // bits 16..18 light nothing
      widths[s] = rng.Next() % 4 == 0 ? 0 : rng.Next() % 5000;  // some slots without a pulse
    }
    PwmModeRecord record{};
    record.nPulsesPerRow = shape.p;
    record.nSlotRows = shape.rows;
    record.pSlotMap = map.data();
    std::vector<int32_t> codes(256);
    for (int32_t& code : codes) code = static_cast<int32_t>(rng.Next() & 0x3FFFFu);
    codes[0] = 0;
    codes[1] = 0xFFFF;
    const double a = (round % 3) - 1.25, b = 0.5 * round, c = 3.0 - round;
    std::vector<double> curve(codes.size(), -7.0);
    CalcCodeListLuminance(&record, 0, 0, 0, 1.0, widths.data(), a, b, c, codes.data(),
                          static_cast<int32_t>(codes.size()), curve.data());
    for (size_t i = 0; i < codes.size(); ++i) {
      ASSERT_EQ(curve[i], Reference(map, widths, shape.rows, shape.p, codes[i], a, b, c))
          << "round " << round << " code " << codes[i];
    }
    // The slot state is the last code's, as the slot-by-slot walk leaves it.
    for (size_t s = 0; s < map.size(); ++s) {
      const bool on = map[s] < 16 && ((static_cast<uint32_t>(codes.back()) >> map[s]) & 1u);
      ASSERT_EQ(m_nPwmSlotOn[s], on ? widths[s] : 0u) << "slot " << s;
    }
  }
}

TEST_P(PwmCodeSums, CodeLuminanceAddsTheBitsFromBitZeroUp) {
  const Shape shape = GetParam();
  Lcg rng{shape.p * 7u + 1u};
  std::vector<uint32_t> map(shape.rows * shape.p), widths(map.size());
  for (size_t s = 0; s < map.size(); ++s) {
    map[s] = rng.Next() % 17;
    widths[s] = rng.Next() % 100000;
  }
  PwmModeRecord record{};
  record.nPulsesPerRow = shape.p;
  record.nSlotRows = shape.rows;
  record.pSlotMap = map.data();
  // A negative a gives bits of negative light: the sums are not monotone in the code.
  Calc16t16PwmMode(&record, 0, 0, 0, 1.0, widths.data(), &m_16t16Block, -0.37, 0, 0, m_nLevelCode,
                   m_dLevelError, 2);
  double full = 0.0;
  for (int32_t k = 0; k < 16; ++k) full += m_16t16Block.dBitLuminance[k];
  if (!(full > 0.0)) GTEST_SKIP() << "no light at the top code";
  const double factor = 65535.0 / full;
  for (int32_t x = 0; x < 65536; x += 1 + (x & 7)) {
    double lum = 0.0;
    for (int32_t k = 0; k < 16; ++k) {
      if ((x >> k) & 1) lum += m_16t16Block.dBitLuminance[k];
    }
    ASSERT_EQ(m_dPwmCodeLuminance[x], lum * factor) << "code " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PwmCodeSums, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lp
