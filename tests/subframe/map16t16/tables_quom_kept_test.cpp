// The Quom table build keeps its last results: a build whose inputs differ from the kept ones
// in any one input (the parameters, a curve entry of any colour, a window code, the fine list
// or its count) builds its own tables, and a repeated build gives what a fresh build gives:
// the tables, the curves as the build leaves them and the composed codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/map16t16/table_builders.h"
#include "subframe/state.h"
#include "support/kept_runs.h"

namespace lp {
namespace {

using Curve = std::array<double, 256>;

struct Inputs {
  const char* name;
  int32_t params;  // index into m_Map16t16Params
  Curve curves[3];
  std::vector<uint32_t> codes, fine;
  int32_t fineCount;
};

struct Outputs {
  Curve curves[3];
  std::array<uint16_t, 1024> fine, mid;
  std::array<uint16_t, 2048> coarse;
  std::vector<uint32_t> levelToCode;
  bool operator==(const Outputs&) const = default;
};

Outputs Build(Inputs in) {
  Outputs out{};
  Build16t16TablesQuom(&m_Map16t16Params[in.params], 8, in.curves[0], in.curves[1], in.curves[2],
                       in.codes.data(), out.fine, out.mid, out.coarse,
                       in.fine.empty() ? nullptr : in.fine.data(), in.fineCount);
  for (int c = 0; c < 3; ++c) out.curves[c] = in.curves[c];
  out.levelToCode.assign(m_16t16WorkBlock.nLevelToCode, m_16t16WorkBlock.nLevelToCode + 65536);
  return out;
}

// Curves a little off the codes and not yet normalised, so that the build scales them.
Inputs Base() {
  Inputs in{"base", 0, {}, std::vector<uint32_t>(GreySteps8.begin(), GreySteps8.end()), {}, 0};
  for (int c = 0; c < 3; ++c) {
    for (int i = 0; i < 255; ++i) in.curves[c][i] = 0.9 * GreySteps8[i] + 3.0 * (i % 7) + c;
    in.curves[c][255] = 60000.0;
  }
  return in;
}

TEST(Build16t16TablesQuomKept, EachInputGivesItsOwnTables) {
  test::InputVariants variants(Base);
  const auto vary = [&](const char* name, auto change) { variants.Vary(name, change); };
  vary("parameters", [](Inputs& in) { in.params = 1; });
  for (int c = 0; c < 3; ++c) {
    vary("curve", [c](Inputs& in) { in.curves[c][40] += 300.0; });
  }
  vary("weight", [](Inputs& in) { in.curves[2][m_Map16t16Params[0].nBitIndex + 2] += 1.0; });
  vary("window code", [](Inputs& in) { in.codes[m_Map16t16Params[0].nWindowStart + 5] += 512; });
  vary("fine list", [](Inputs& in) {
    in.fine = {0, 4, 17};
    in.fineCount = 3;
  });
  vary("fine entry", [](Inputs& in) {
    in.fine = {0, 4, 18};
    in.fineCount = 3;
  });
  vary("fine count", [](Inputs& in) {
    in.fine = {0, 4, 17};
    in.fineCount = 2;
  });
  // Fresh builds: more other builds before each than are kept.
  auto others = [] {
    for (int i = 0; i < 3; ++i) {
      Inputs in = Base();
      in.curves[0][10] += 100.0 * (i + 1);
      Build(in);
    }
  };
  test::ExpectEachRunGivesItsFreshResult(variants.Runs(), Build, others);
}

}  // namespace
}  // namespace lp
