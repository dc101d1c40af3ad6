// Instruction counts of one host cycle, for callgrind: runs one warm-up cycle of the chip,
// then the measured steps, each in a function of its own that callgrind's --toggle-collect
// picks out (scripts/bench). With "nofiles" the application folder does not exist, so every
// file write fails and the count is the table work alone. With "mode=M" every load is followed
// by Set16to16Mode(M) (its status is printed as "mode S"). With a setter's name, or "setters"
// for every re-solving setter in turn, each setter then takes, after the generation, a new
// load of the image (and the mode), one warm-up call and one measured call with another value
// (MeasuredSetterNN, NN its row in kSetterRuns); its two statuses are printed as
// "SETTER WARM MEASURED", the second as "kept" when both answered 0 but the setter's getter
// reads what it read before (nothing was measured), both as "-" on the run's notOnChip. MeasuredMemcpy64K copies 64 KB once, the
// yardstick. Exits with status 1 when a call answers a status other than 0 or a setter keeps
// its setting.
//   cycle_count CHIP [nofiles] [mode=M] [SETTER | setters]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "cycle_images.h"
#include "platform/app_folder.h"

using lp::bench::SetterRun;

extern "C" {
__attribute__((noinline)) uint32_t MeasuredLoad(lp::bench::Cycle* c) { return c->LoadImage(); }
__attribute__((noinline)) uint32_t MeasuredGeneration(lp::bench::Cycle* c) { return c->Generate(); }
__attribute__((noinline)) uint32_t MeasuredHandBack(lp::bench::Cycle* c) { return c->HandBack(); }
// One measuring function per setter row, so one callgrind run counts each setter apart.
#define LP_MEASURED_SETTER(n)                                                \
  __attribute__((noinline)) uint32_t MeasuredSetter##n(const SetterRun* s) { \
    return s->call(s->measured);                                             \
  }
LP_MEASURED_SETTER(00)
LP_MEASURED_SETTER(01)
LP_MEASURED_SETTER(02)
LP_MEASURED_SETTER(03)
LP_MEASURED_SETTER(04)
LP_MEASURED_SETTER(05)
LP_MEASURED_SETTER(06)
LP_MEASURED_SETTER(07)
LP_MEASURED_SETTER(08)
LP_MEASURED_SETTER(09)
LP_MEASURED_SETTER(10)
LP_MEASURED_SETTER(11)
LP_MEASURED_SETTER(12)
LP_MEASURED_SETTER(13)
LP_MEASURED_SETTER(14)
LP_MEASURED_SETTER(15)
LP_MEASURED_SETTER(16)
LP_MEASURED_SETTER(17)
LP_MEASURED_SETTER(18)
#undef LP_MEASURED_SETTER
// The yardstick the counts are divided by. Copied in 2 KB pieces: a larger copy may take the
// string instruction, which callgrind counts once per byte.
__attribute__((noinline)) void MeasuredMemcpy64K(char* to, const char* from) {
  constexpr size_t kPiece = 2048;
  for (size_t at = 0; at < 65536; at += kPiece) std::memcpy(to + at, from + at, kPiece);
}
}

namespace {

using Measure = uint32_t (*)(const SetterRun*);
constexpr Measure kMeasured[] = {
    MeasuredSetter00, MeasuredSetter01, MeasuredSetter02, MeasuredSetter03, MeasuredSetter04,
    MeasuredSetter05, MeasuredSetter06, MeasuredSetter07, MeasuredSetter08, MeasuredSetter09,
    MeasuredSetter10, MeasuredSetter11, MeasuredSetter12, MeasuredSetter13, MeasuredSetter14,
    MeasuredSetter15, MeasuredSetter16, MeasuredSetter17, MeasuredSetter18};
static_assert(std::size(kMeasured) == std::size(lp::bench::kSetterRuns));

int FindSetter(const char* name) {
  for (size_t i = 0; i < std::size(lp::bench::kSetterRuns); ++i) {
    if (std::strcmp(lp::bench::kSetterRuns[i].name, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cycle_count CHIP [nofiles] [mode=M] [SETTER | setters]\n");
    return 2;
  }
  bool noFiles = false;
  int32_t mode = -1;
  std::vector<int> setters;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "nofiles") {
      noFiles = true;
    } else if (arg.rfind("mode=", 0) == 0) {
      mode = static_cast<int32_t>(std::strtol(arg.c_str() + 5, nullptr, 10));
    } else if (arg == "setters") {
      for (size_t k = 0; k < std::size(lp::bench::kSetterRuns); ++k)
        setters.push_back(static_cast<int>(k));
    } else if (const int k = FindSetter(argv[i]); k >= 0) {
      setters.push_back(k);
    } else {
      std::fprintf(stderr, "cycle_count: no setter %s\n", argv[i]);
      return 2;
    }
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ledparam-count-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Also the current folder, where the OE engines and chip 32 write their debug listings.
  const std::filesystem::path caller = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  lp::platform::SetExecutableFolderForTests(noFiles ? (folder / "missing/").string()
                                                    : folder.string() + "/");
  {
    std::vector<char> from(65536, 1), to(65536);
    MeasuredMemcpy64K(to.data(), from.data());
  }
  lp::bench::Cycle cycle(static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)));
  uint32_t s = cycle.LoadInMode(mode) | cycle.Generate() | cycle.HandBack();  // warm-up
  s |= cycle.Select();
  s |= MeasuredLoad(&cycle);
  if (mode >= 0) {
    const uint32_t m = Set16to16Mode(mode);
    std::printf("mode %u\n", m);
    s |= m;
  }
  s |= MeasuredGeneration(&cycle);
  bool kept = false;
  for (int k : setters) {
    const SetterRun& run = lp::bench::kSetterRuns[k];
    if (run.notOnChip == static_cast<int32_t>(cycle.chip)) {
      std::printf("%s - -\n", run.name);
      continue;
    }
    s |= cycle.LoadInMode(mode);
    const uint32_t warm = run.call(run.warmUp);
    uint32_t before = 0, after = 0;
    if (run.get != nullptr) run.get(&before);
    const uint32_t measured = kMeasured[k](&run);
    if (run.get != nullptr) run.get(&after);
    const bool same = run.get != nullptr && warm == 0 && measured == 0 && before == after;
    if (same) {
      std::printf("%s %u kept\n", run.name, warm);
      std::fprintf(stderr, "cycle_count: chip %s: %s kept the setting\n", argv[1], run.name);
    } else {
      std::printf("%s %u %u\n", run.name, warm, measured);
    }
    // In the table of every setter a kept setting is shown, not failed.
    kept = kept || (same && setters.size() == 1);
  }
  s |= MeasuredHandBack(&cycle);
  std::error_code ec;
  std::filesystem::current_path(caller, ec);
  std::filesystem::remove_all(folder, ec);
  if (s != 0)
    std::fprintf(stderr, "cycle_count: chip %s: a call answered a status other than 0\n", argv[1]);
  return s == 0 && !kept ? 0 : 1;
}
