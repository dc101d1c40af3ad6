// One full host cycle per chip family, with the listings and dumps written, and the same
// cycle's generation alone in 16-to-16 modes 0, 1 and 2, and the re-solving setters in each
// mode; beside them a 64 KB memcpy, the yardstick scripts/bench divides by.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "cycle_images.h"
#include "platform/app_folder.h"

namespace {

// The library writes its files into the application folder: a temporary one.
class CycleFolder {
 public:
  CycleFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ledparam-cycle-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    path_ = buf.data();
    lp::platform::SetExecutableFolderForTests(path_.string() + "/");
  }
  ~CycleFolder() {
    lp::platform::SetExecutableFolderForTests("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

void UseCycleFolder() { static const CycleFolder folder; }

void BM_Memcpy64K(benchmark::State& state) {
  std::vector<char> from(65536, 1), to(65536);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy64K);

void BM_Cycle(benchmark::State& state) {
  UseCycleFolder();
  lp::bench::Cycle cycle(static_cast<uint32_t>(state.range(0)));
  if (cycle.Run() != 0) state.SkipWithError("the cycle does not run with status 0");
  for (auto _ : state) benchmark::DoNotOptimize(cycle.Run());
}

// The generation of a loaded image in a 16-to-16 mode: (chip, mode).
void BM_CycleGeneration(benchmark::State& state) {
  UseCycleFolder();
  lp::bench::Cycle cycle(static_cast<uint32_t>(state.range(0)));
  if (cycle.LoadInMode(static_cast<int32_t>(state.range(1))) != 0) {
    state.SkipWithError("the image does not load in this mode");
  }
  for (auto _ : state) benchmark::DoNotOptimize(cycle.Generate());
  uniniDLL6619(cycle.chip);
}

void CycleChips(benchmark::internal::Benchmark* b) {
  for (uint32_t chip : lp::bench::kCycleChips) b->Arg(chip);
}
void CycleChipsInModes(benchmark::internal::Benchmark* b) {
  for (uint32_t chip : lp::bench::kCycleChips) {
    for (int64_t mode = 0; mode <= 2; ++mode) b->Args({chip, mode});
  }
}
BENCHMARK(BM_Cycle)->Apply(CycleChips);
BENCHMARK(BM_CycleGeneration)->Apply(CycleChipsInModes);

// One re-solving setter on a loaded image in a 16-to-16 mode, alternating between its two
// values so that every call changes the setting: (chip, row of kSetterRuns, mode). A status
// other than 0 (1 or 5: the chip lacks the setter) ends the run with an error.
void BM_Setter(benchmark::State& state) {
  UseCycleFolder();
  lp::bench::Cycle cycle(static_cast<uint32_t>(state.range(0)));
  const lp::bench::SetterRun& run = lp::bench::kSetterRuns[state.range(1)];
  if (cycle.LoadInMode(static_cast<int32_t>(state.range(2))) != 0) {
    state.SkipWithError("the image does not load in this mode");
  }
  state.SetLabel(run.name);
  bool warm = false;
  uint32_t status = 0;
  for (auto _ : state) {
    status |= run.call(warm ? run.warmUp : run.measured);
    warm = !warm;
  }
  if (status == 1 || status == 5) {
    state.SkipWithError("the chip lacks the setter");
  } else if (status != 0) {
    state.SkipWithError("the setter refused a value");
  }
  uniniDLL6619(cycle.chip);
}

void SetterRuns(benchmark::internal::Benchmark* b) {
  for (uint32_t chip : lp::bench::kSetterChips) {
    for (int64_t i = 0; i < static_cast<int64_t>(std::size(lp::bench::kSetterRuns)); ++i) {
      for (int64_t mode = 0; mode <= 2; ++mode) b->Args({chip, i, mode});
    }
  }
}
BENCHMARK(BM_Setter)->Apply(SetterRuns);

}  // namespace
