// The full table run keeps its last results: a run whose inputs differ from the kept ones in
// any one input (a slot width, the slot map, the row length, a, the low bits, the alignment)
// builds its own tables, and a repeated run gives what a fresh build gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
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
  double a;
  int32_t lowBits, align;
};

// Everything the run writes.
struct Outputs {
  std::vector<int32_t> codes;
  std::vector<double> errors, luminance;
  std::vector<uint32_t> steps;
  int32_t distinct, gammaStep;
  bool operator==(const Outputs&) const = default;
};

Outputs BuildTables(Inputs in) {
  PwmModeRecord record{};
  record.nPulsesPerRow = in.perRow;
  record.nSlotRows = static_cast<uint32_t>(in.map.size()) / in.perRow;
  record.pSlotMap = in.map.data();
  m_16t16Block.nAlign65535 = in.align;
  Calc16t16PwmMode(&record, 0, 0, 0, 1.0, in.widths.data(), &m_16t16Block, in.a, 0.0, 0.0,
                   m_nLevelCode, m_dLevelError, in.lowBits);
  const Block16t16& b = m_16t16Block;
  return {std::vector<int32_t>(m_nLevelCode, m_nLevelCode + 65536),
          std::vector<double>(m_dLevelError, m_dLevelError + 65536),
          std::vector<double>(m_dPwmCodeLuminance, m_dPwmCodeLuminance + 65536),
          std::vector<uint32_t>(b.nStepCode, b.nStepCode + 3072),
          b.nDistinctCount,
          b.nGammaStepPlain};
}

Inputs Base() {
  Inputs in{"base", 2, std::vector<uint32_t>(16), std::vector<uint32_t>(16), 3.0, 2, 0};
  for (uint32_t s = 0; s < 16; ++s) {
    in.map[s] = 15 - s;
    in.widths[s] = (1u << (15 - s)) + s;
  }
  return in;
}

TEST(PwmFullTableKept, EachInputGivesItsOwnTables) {
  test::InputVariants variants(Base);
  const auto vary = [&](const char* name, auto change) { variants.Vary(name, change); };
  vary("width", [](Inputs& in) { in.widths[15] += 1; });
  vary("map", [](Inputs& in) { std::swap(in.map[0], in.map[1]); });
  vary("row length", [](Inputs& in) { in.perRow = 4; });
  vary("a", [](Inputs& in) { in.a = 3.5; });
  vary("low bits", [](Inputs& in) { in.lowBits = 3; });
  vary("alignment", [](Inputs& in) { in.align = 1; });
  // Fresh builds: two other runs before each leave nothing of it kept.
  const Inputs other1 = [] {
    Inputs in = Base();
    in.a = 100.0;
    return in;
  }();
  const Inputs other2 = [] {
    Inputs in = Base();
    in.a = 200.0;
    return in;
  }();
  test::ExpectEachRunGivesItsFreshResult(variants.Runs(), BuildTables, [&] {
    BuildTables(other1);
    BuildTables(other2);
  });
}

}  // namespace
}  // namespace lp
