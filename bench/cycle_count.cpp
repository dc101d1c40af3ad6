// Instruction counts of one host cycle, for callgrind: runs one warm-up cycle of the chip,
// then the measured steps, each in a function of its own that callgrind's --toggle-collect
// picks out (scripts/bench). With "nofiles" the application folder does not exist, so every
// file write fails and the count is the table work alone. With a setter's name the loaded
// image then takes one warm-up call of the setter and one measured call (MeasuredSetter)
// with another value. MeasuredMemcpy64K copies 64 KB once, the yardstick. Exits with status 1
// when a call answers a status other than 0 or the setter keeps its setting (nothing measured).
//   cycle_count CHIP [nofiles] [SETTER]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "cycle_images.h"
#include "platform/app_folder.h"

namespace {

const lp::bench::SetterRun* FindSetter(const char* name) {
  for (const lp::bench::SetterRun& row : lp::bench::kSetterRuns) {
    if (std::strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

}  // namespace

extern "C" {
__attribute__((noinline)) uint32_t MeasuredLoad(lp::bench::Cycle* c) { return c->LoadImage(); }
__attribute__((noinline)) uint32_t MeasuredGeneration(lp::bench::Cycle* c) { return c->Generate(); }
__attribute__((noinline)) uint32_t MeasuredHandBack(lp::bench::Cycle* c) { return c->HandBack(); }
__attribute__((noinline)) uint32_t MeasuredSetter(const lp::bench::SetterRun* s) {
  return s->call(s->measured);
}
// The yardstick the counts are divided by. Copied in 2 KB pieces: a larger copy may take the
// string instruction, which callgrind counts once per byte.
__attribute__((noinline)) void MeasuredMemcpy64K(char* to, const char* from) {
  constexpr size_t kPiece = 2048;
  for (size_t at = 0; at < 65536; at += kPiece) std::memcpy(to + at, from + at, kPiece);
}
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cycle_count CHIP [nofiles] [SETTER]\n");
    return 2;
  }
  bool noFiles = false;
  const lp::bench::SetterRun* setter = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "nofiles") {
      noFiles = true;
    } else if ((setter = FindSetter(argv[i])) == nullptr) {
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
  uint32_t s = cycle.Run();  // warm-up
  s |= cycle.Select();
  s |= MeasuredLoad(&cycle);
  bool kept = false;
  if (setter != nullptr) {
    uint32_t before = 0, after = 0;
    s |= setter->call(setter->warmUp) | setter->get(&before);
    s |= MeasuredSetter(setter);
    s |= setter->get(&after);
    kept = before == after;
  }
  s |= MeasuredGeneration(&cycle);
  s |= MeasuredHandBack(&cycle);
  std::error_code ec;
  std::filesystem::current_path(caller, ec);
  std::filesystem::remove_all(folder, ec);
  if (s != 0) std::fprintf(stderr, "cycle_count: chip %s: a call answered a status other than 0\n", argv[1]);
  if (kept) std::fprintf(stderr, "cycle_count: chip %s: %s kept the setting\n", argv[1], setter->name);
  return s == 0 && !kept ? 0 : 1;
}
