// Instruction counts of one host cycle, for callgrind: runs one warm-up cycle of the chip,
// then the measured steps, each in a function of its own that callgrind's --toggle-collect
// picks out (scripts/bench). With "nofiles" the application folder does not exist, so every
// file write fails and the count is the table work alone. With a setter's name the loaded
// image then takes one warm-up call of the setter and one measured call (MeasuredSetter)
// with another value.
//   cycle_count CHIP [nofiles] [SETTER]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "cycle_images.h"
#include "platform/app_folder.h"

namespace {

// A setter and the two values it is called with: the warm-up's, then the measured one's.
struct MeasuredSetterRow {
  const char* name;
  uint32_t (*call)(int32_t value);
  int32_t warmUp, measured;
};

constexpr MeasuredSetterRow kSetters[] = {
    {"SetSystemClock6619", [](int32_t v) { return SetSystemClock6619(static_cast<uint32_t>(v)); }, 120, 125},
    {"SetScanNum6619", [](int32_t v) { return SetScanNum6619(static_cast<uint32_t>(v)); }, 16, 8},
    {"SetShiftLen6619", [](int32_t v) { return SetShiftLen6619(static_cast<uint32_t>(v)); }, 64, 128},
    {"SetFieldFrequence6619", [](int32_t v) { return SetFieldFrequence6619(v); }, 120, 60},
    {"SetOEHiLevel", [](int32_t v) { return SetOEHiLevel(static_cast<uint32_t>(v)); }, 3, 4},
    {"SetMinPulse", [](int32_t v) { return SetMinPulse(v); }, 10, 12},
    {"SetColBankingTime", [](int32_t v) { return SetColBankingTime(v); }, 20, 30},
    {"SetRowDownTime", [](int32_t v) { return SetRowDownTime(v); }, 20, 30},
};

const MeasuredSetterRow* FindSetter(const char* name) {
  for (const MeasuredSetterRow& row : kSetters) {
    if (std::strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

}  // namespace

extern "C" {
__attribute__((noinline)) uint32_t MeasuredLoad(lp::bench::Cycle* c) { return c->LoadImage(); }
__attribute__((noinline)) uint32_t MeasuredGeneration(lp::bench::Cycle* c) { return c->Generate(); }
__attribute__((noinline)) uint32_t MeasuredHandBack(lp::bench::Cycle* c) { return c->HandBack(); }
__attribute__((noinline)) uint32_t MeasuredSetter(const MeasuredSetterRow* s) {
  return s->call(s->measured);
}
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cycle_count CHIP [nofiles] [SETTER]\n");
    return 2;
  }
  bool noFiles = false;
  const MeasuredSetterRow* setter = nullptr;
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
  lp::platform::SetExecutableFolderForTests(noFiles ? (folder / "missing/").string()
                                                    : folder.string() + "/");
  lp::bench::Cycle cycle(static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)));
  uint32_t s = cycle.Run();  // warm-up
  s |= cycle.Select();
  s |= MeasuredLoad(&cycle);
  if (setter != nullptr) {
    setter->call(setter->warmUp);
    s |= MeasuredSetter(setter);
  }
  s |= MeasuredGeneration(&cycle);
  s |= MeasuredHandBack(&cycle);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return s == 0 ? 0 : 1;
}
