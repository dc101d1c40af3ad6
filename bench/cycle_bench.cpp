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

#include "bench_status.h"
#include "cycle_images.h"
#include "platform/app_folder.h"

namespace {

// The library writes its files into the application folder and its debug listings into the
// current folder: a temporary one for both.
class CycleFolder {
 public:
  CycleFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ledparam-cycle-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    path_ = buf.data();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    lp::platform::SetExecutableFolderForTests(path_.string() + "/");
  }
  ~CycleFolder() {
    lp::platform::SetExecutableFolderForTests("");
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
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
  for (auto _ : state) {
    if (lp::bench::Refused(state, cycle.Run(), "a step of the cycle")) break;
  }
}

// The generation of a loaded image in a 16-to-16 mode: (chip, mode). A chip that does not
// offer the mode is skipped; any other refusal fails the run.
void BM_CycleGeneration(benchmark::State& state) {
  UseCycleFolder();
  lp::bench::Cycle cycle(static_cast<uint32_t>(state.range(0)));
  if (lp::bench::Refused(state, cycle.Load(), "the load of the built-in image")) return;
  if (Set16to16Mode(static_cast<int32_t>(state.range(1))) != 0) {
    state.SkipWithError("the chip does not offer this 16-to-16 mode");
    uniniDLL6619(cycle.chip);
    return;
  }
  for (auto _ : state) {
    if (lp::bench::Refused(state, cycle.Generate(), "the generation")) break;
  }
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
// values so that every call changes the setting: (chip, row of kSetterRuns, mode). A chip
// without the mode or the setter (1 or 5) is skipped; a refused value, or a setter that keeps
// its setting, fails the run.
void BM_Setter(benchmark::State& state) {
  UseCycleFolder();
  lp::bench::Cycle cycle(static_cast<uint32_t>(state.range(0)));
  const lp::bench::SetterRun& run = lp::bench::kSetterRuns[state.range(1)];
  state.SetLabel(run.name);
  if (lp::bench::Refused(state, cycle.Load(), "the load of the built-in image")) return;
  if (Set16to16Mode(static_cast<int32_t>(state.range(2))) != 0) {
    state.SkipWithError("the chip does not offer this 16-to-16 mode");
    uniniDLL6619(cycle.chip);
    return;
  }
  const uint32_t first = run.call(run.warmUp);
  if (first == 1 || first == 5) {
    state.SkipWithError("the chip lacks the setter");
    uniniDLL6619(cycle.chip);
    return;
  }
  if (!lp::bench::SetterDoesItsWork(run)) {
    lp::bench::Fail(state, std::string(run.name) + " refused its values or kept the setting");
    uniniDLL6619(cycle.chip);
    return;
  }
  bool warm = false;
  for (auto _ : state) {
    if (lp::bench::Refused(state, run.call(warm ? run.warmUp : run.measured), run.name)) break;
    warm = !warm;
  }
  uniniDLL6619(cycle.chip);
}

void SetterRuns(benchmark::internal::Benchmark* b) {
  for (uint32_t chip : lp::bench::kSetterChips) {
    for (int64_t i = 0; i < static_cast<int64_t>(std::size(lp::bench::kSetterRuns)); ++i) {
      if (lp::bench::kSetterRuns[i].notOnChip == static_cast<int32_t>(chip)) continue;
      for (int64_t mode = 0; mode <= 2; ++mode) b->Args({chip, i, mode});
    }
  }
}
BENCHMARK(BM_Setter)->Apply(SetterRuns);

}  // namespace
