// The benchmark program: runs the benchmarks as benchmark_main does, and exits with status 1
// when one of them met a refused call.
#include <benchmark/benchmark.h>

#include "bench_status.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return lp::bench::g_refused ? 1 : 0;
}
