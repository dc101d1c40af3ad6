// A benchmark whose call is refused measures nothing: it stops with an error, and the
// benchmark program (bench_main.cpp) then exits with status 1.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace lp::bench {

inline bool g_refused = false;

// Stops the benchmark with an error saying why.
inline void Fail(benchmark::State& state, const std::string& why) {
  g_refused = true;
  state.SkipWithError(why.c_str());
}

// Fail with what answered which status; true when status is not 0.
inline bool Refused(benchmark::State& state, uint32_t status, const char* what) {
  if (status == 0) return false;
  Fail(state, std::string(what) + " answered " + std::to_string(status));
  return true;
}

}  // namespace lp::bench
