// The code list evaluation keeps its last results: a run whose inputs differ from the kept ones
// in any one input (a slot width, the slot map, the row length, a, b, c, a code, the count)
// evaluates its own curve, and a repeated run gives the curve and slot state of a fresh one,
// on rows the bit tables take and on rows longer than 64 slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "subframe/pwm/pwm_mode_eval.h"
#include "subframe/state.h"
#include "support/kept_runs.h"

namespace lp {
namespace {

struct Inputs {
  const char* name;
  uint32_t perRow;
  std::vector<uint32_t> map, widths;
  double a, b, c;
  std::vector<int32_t> codes;
};

struct Outputs {
  std::vector<double> curve;
  std::vector<uint32_t> slotOn;
  bool operator==(const Outputs&) const = default;
};

Outputs Evaluate(Inputs in) {
  PwmModeRecord record{};
  record.nPulsesPerRow = in.perRow;
  record.nSlotRows = static_cast<uint32_t>(in.map.size()) / in.perRow;
  record.pSlotMap = in.map.data();
  std::vector<double> curve(in.codes.size(), -7.0);
  CalcCodeListLuminance(&record, 0, 0, 0, 1.0, in.widths.data(), in.a, in.b, in.c, in.codes.data(),
                        static_cast<int32_t>(in.codes.size()), curve.data());
  return {curve, std::vector<uint32_t>(m_nPwmSlotOn, m_nPwmSlotOn + in.map.size())};
}

// 16 bits over slots in rows of perRow, two slots a bit, some unlit (width 0).
Inputs Base(uint32_t perRow) {
  Inputs in{"base", perRow, std::vector<uint32_t>(128), std::vector<uint32_t>(128), 3.0, 5.0,
            7.0,    {}};
  for (uint32_t s = 0; s < 128; ++s) {
    in.map[s] = s % 16 == 15 ? 99 : (s * 7) % 16;
    in.widths[s] = s % 5 == 0 ? 0 : (1u << (s % 12)) + s;
  }
  for (int32_t x = 0; x < 65536; x += 257) in.codes.push_back(x);
  in.codes.push_back(65535);
  return in;
}

class PwmCodeListKept : public testing::TestWithParam<uint32_t> {};

TEST_P(PwmCodeListKept, EachInputGivesItsOwnCurve) {
  const uint32_t perRow = GetParam();
  test::InputVariants variants([perRow] { return Base(perRow); });
  const auto vary = [&](const char* name, auto change) { variants.Vary(name, change); };
  vary("width", [](Inputs& in) { in.widths[1] += 1; });
  vary("map", [](Inputs& in) { std::swap(in.map[1], in.map[2]); });
  vary("row length", [](Inputs& in) { in.perRow = in.perRow == 8 ? 4 : 64; });
  vary("a", [](Inputs& in) { in.a = 3.5; });
  vary("b", [](Inputs& in) { in.b = 5.5; });
  vary("c", [](Inputs& in) { in.c = 7.5; });
  vary("code", [](Inputs& in) { in.codes[3] += 1; });
  vary("last code", [](Inputs& in) { in.codes.back() = 3; });
  vary("count", [](Inputs& in) { in.codes.pop_back(); });
  // Fresh runs: more other runs before each than are kept.
  auto others = [&] {
    for (int32_t i = 0; i < 8; ++i) {
      Inputs in = Base(perRow);
      in.a = 100.0 + i;
      Evaluate(in);
    }
  };
  test::ExpectEachRunGivesItsFreshResult(variants.Runs(), Evaluate, others);
}

INSTANTIATE_TEST_SUITE_P(Rows, PwmCodeListKept, testing::Values(8u, 128u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                           return "PerRow" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace lp
