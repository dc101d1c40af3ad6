// Speed of the 16-to-16 table fits of one generation: the Quom builder (three colours of a
// 65536-bucket search and a 65536-level composition) and the New16to16 builder (three core runs).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "subframe/map16t16/core16t16.h"
#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/map16t16/table_builders.h"
#include "subframe/state.h"

namespace {

using Curve = std::array<double, 256>;

// A panel whose bits light a little more than their weight, not yet normalised.
Curve PanelCurve(const lp::GreyStepTable& steps) {
  Curve c{};
  for (int i = 0; i < 255; ++i) c[i] = steps[i] * 1.03 + (steps[i] != 0 ? 0.7 : 0.0);
  return c;
}

void BM_Build16t16TablesQuom(benchmark::State& state) {
  const Curve base = PanelCurve(lp::GreySteps8);
  std::array<uint16_t, 1024> fine{}, mid{};
  std::array<uint16_t, 2048> coarse{};
  for (auto _ : state) {
    Curve r = base, g = base, b = base;
    lp::Build16t16TablesQuom(&lp::m_Map16t16Params[0], 8, r, g, b, lp::GreySteps8.data(), fine, mid,
                             coarse, nullptr, 0);
    benchmark::DoNotOptimize(coarse.data());
  }
}
BENCHMARK(BM_Build16t16TablesQuom);

void BM_Build16t16TablesNew(benchmark::State& state) {
  const Curve base = PanelCurve(lp::GreySteps7);
  std::array<uint16_t, 1024> fine{}, group{};
  std::array<uint16_t, 256> fl{};
  for (auto _ : state) {
    Curve r = base, g = base, b = base;
    lp::Build16t16TablesNew(&lp::m_Map16t16Params[1], 10, r, g, b, lp::GreySteps7.data(), fine, fl,
                            group, lp::FineCodes146.data(), 146);
    benchmark::DoNotOptimize(group.data());
  }
}
BENCHMARK(BM_Build16t16TablesNew);

}  // namespace
