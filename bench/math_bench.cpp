// Speed of the library's own pow, log, sin and cos beside the C runtime's (the gamma tables
// call pow tens of thousands of times per generation). Each pair runs over the same arguments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace {

constexpr int32_t kCount = 4096;

// Arguments from a fixed 64-bit generator: bases in [0, 1) (the gamma curves' i / 255) and
// [0, 65536), exponents in [0.1, 10], angles in [-2 pi, 2 pi], logarithms in (0, 1e9].
struct Arguments {
  std::vector<double> base, exponent, angle, positive;
  Arguments() {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    auto unit = [&s] {
      s = s * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<double>(s >> 11) * 0x1p-53;
    };
    for (int32_t i = 0; i < kCount; ++i) {
      base.push_back(i % 2 == 0 ? unit() : unit() * 65536.0);
      exponent.push_back(0.1 + unit() * 9.9);
      angle.push_back((unit() * 2.0 - 1.0) * 6.283185307179586);
      positive.push_back(unit() * 1e9 + 1e-3);
    }
  }
};

const Arguments& Args() {
  static const Arguments args;
  return args;
}

template <double (*F)(double, double)>
void RunBinary(benchmark::State& state) {
  const Arguments& a = Args();
  for (auto _ : state) {
    for (int32_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(F(a.base[i], a.exponent[i]));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

template <double (*F)(double)>
void RunUnary(benchmark::State& state, const std::vector<double> Arguments::*which) {
  const std::vector<double>& v = Args().*which;
  for (auto _ : state) {
    for (int32_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(F(v[i]));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

double RuntimePow(double x, double y) { return std::pow(x, y); }
double RuntimeLog(double x) { return std::log(x); }
double RuntimeSin(double x) { return std::sin(x); }
double RuntimeCos(double x) { return std::cos(x); }

void BM_MathPow_Library(benchmark::State& s) { RunBinary<lp::platform::Pow>(s); }
void BM_MathPow_Runtime(benchmark::State& s) { RunBinary<RuntimePow>(s); }
void BM_MathLog_Library(benchmark::State& s) {
  RunUnary<lp::platform::Log>(s, &Arguments::positive);
}
void BM_MathLog_Runtime(benchmark::State& s) { RunUnary<RuntimeLog>(s, &Arguments::positive); }
void BM_MathSin_Library(benchmark::State& s) { RunUnary<lp::platform::Sin>(s, &Arguments::angle); }
void BM_MathSin_Runtime(benchmark::State& s) { RunUnary<RuntimeSin>(s, &Arguments::angle); }
void BM_MathCos_Library(benchmark::State& s) { RunUnary<lp::platform::Cos>(s, &Arguments::angle); }
void BM_MathCos_Runtime(benchmark::State& s) { RunUnary<RuntimeCos>(s, &Arguments::angle); }

BENCHMARK(BM_MathPow_Library);
BENCHMARK(BM_MathPow_Runtime);
BENCHMARK(BM_MathLog_Library);
BENCHMARK(BM_MathLog_Runtime);
BENCHMARK(BM_MathSin_Library);
BENCHMARK(BM_MathSin_Runtime);
BENCHMARK(BM_MathCos_Library);
BENCHMARK(BM_MathCos_Runtime);

}  // namespace
