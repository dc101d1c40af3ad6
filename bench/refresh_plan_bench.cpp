// Speed of one refresh-rate planning run per chip family: the setters re-plan on every change
// and the blanking-time solver on every iteration.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_status.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "timingplan/refresh_plan.h"

namespace {

struct Family {
  uint32_t chip;
  uint32_t version;
  uint32_t is9950;
};

void BM_CalcRefreshRate(benchmark::State& state, Family f) {
  lp::nchipID = f.chip;
  lp::m_nVersionID = f.version;
  lp::m_n9950 = f.is9950;
  lp::FLEXOEADDR = 300;
  lp::usMain[0] = 1;
  lp::m_dDeltaK = 1.0;
  // Chip id 24 plans from the stored settings.
  lp::m_nSysClock = 150;
  lp::m_nFieldFrequence = 60;
  lp::m_nScanNum = 16;
  lp::m_nShiftClockDiv = 3;
  int32_t count = 0;
  for (auto _ : state) {
    count = lp::calcRefreshRate(64, 16, 150.0, 2.0, 12.0, 0.0, 60);
    // A plan that keeps no candidate times the way out, not the planning.
    if (count <= 0) {
      lp::bench::Fail(state, "the plan keeps no candidate");
      break;
    }
    benchmark::DoNotOptimize(count);
    benchmark::ClobberMemory();
  }
  state.counters["candidates"] = count;
}

BENCHMARK_CAPTURE(BM_CalcRefreshRate, 9950, Family{36, 0, 1});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, 6853, Family{36, 0, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, 9953, Family{33, 0, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, 9958, Family{28, 0, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, 9937, Family{24, 0, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, 9931, Family{20, 0, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, PwmB, Family{6, 5, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, 9935, Family{8, 9, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, SlotMode, Family{9, 3, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, Pwm5, Family{5, 3, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, Pwm4, Family{4, 3, 0});
BENCHMARK_CAPTURE(BM_CalcRefreshRate, Generic, Family{0, 0, 0});

}  // namespace
