// Instruction counts of one host cycle, for callgrind: runs one warm-up cycle of the chip,
// then the measured steps, each in a function of its own that callgrind's --toggle-collect
// picks out (scripts/bench). With "nofiles" the application folder does not exist, so every
// file write fails and the count is the table work alone.
//   cycle_count CHIP [nofiles]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "cycle_images.h"
#include "platform/app_folder.h"

extern "C" {
__attribute__((noinline)) uint32_t MeasuredLoad(lp::bench::Cycle* c) { return c->LoadImage(); }
__attribute__((noinline)) uint32_t MeasuredGeneration(lp::bench::Cycle* c) { return c->Generate(); }
__attribute__((noinline)) uint32_t MeasuredHandBack(lp::bench::Cycle* c) { return c->HandBack(); }
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cycle_count CHIP [nofiles]\n");
    return 2;
  }
  const bool noFiles = argc > 2 && std::string(argv[2]) == "nofiles";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ledparam-count-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  lp::platform::SetExecutableFolderForTests(noFiles ? (folder / "missing/").string()
                                                    : folder.string() + "/");
  lp::bench::Cycle cycle(static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)));
  uint32_t s = cycle.Run();  // warm-up
  s |= cycle.Select();
  s |= MeasuredLoad(&cycle);
  s |= MeasuredGeneration(&cycle);
  s |= MeasuredHandBack(&cycle);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return s == 0 ? 0 : 1;
}
