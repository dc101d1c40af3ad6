// Speed of the register field accessors, which the generators call bit by bit in loops.
#include <benchmark/benchmark.h>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"

namespace {

void BM_SetRegFieldWindow(benchmark::State& state) {
  lp::nchipID = 20;
  lp::BLACKADDR = 496;
  lp::ZQ9737ADDR = 580;
  uint16_t v = 0;
  for (auto _ : state) {
    for (int32_t w = 490; w < 600; ++w) lp::SetRegField(w, 2, 9, v++, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetRegFieldWindow);

void BM_GetRegFieldDoubled(benchmark::State& state) {
  lp::nchipID = 20;
  uint16_t out = 0;
  for (auto _ : state) {
    for (int32_t w = 490; w < 600; ++w) lp::GetRegField(w, 0, 7, &out, 0, 1);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_GetRegFieldDoubled);

}  // namespace
