// Writes what the library hands a host for every chip with a built-in image, so that two
// builds can be compared byte for byte (scripts/pin-outputs): per chip a folder with one
// sub-folder per step (load, generation, then a row of setters, each followed by a
// generation in the setter's sub-folder "generation"). The application folder is one work
// folder; after each step the files the library wrote in it move into the step's folder, so
// a step that writes a file differently, or no longer writes it, shows.
//   pin_outputs DIR
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cycle_images.h"
#include "platform/app_folder.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const void* data, size_t bytes) {
  FILE* f = std::fopen(file.string().c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(data, 1, bytes, f);
  std::fclose(f);
}

struct Step {
  const char* name;
  std::function<uint32_t()> call;
};

// Setters a host moves often, with values that most chips accept; every step keeps the
// changes of the steps before it.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"SetSystemClock6619", [] { return SetSystemClock6619(120); }},
      {"SetScanNum6619", [] { return SetScanNum6619(16); }},
      {"SetShiftLen6619", [] { return SetShiftLen6619(64); }},
      {"SetFieldFrequence6619", [] { return SetFieldFrequence6619(120); }},
      {"SetOEHiLevel", [] { return SetOEHiLevel(3); }},
      {"SetOELoLevel", [] { return SetOELoLevel(2); }},
      {"SetMinPulse", [] { return SetMinPulse(10); }},
      {"SetColBankingTime", [] { return SetColBankingTime(20); }},
      {"SetRowDownTime", [] { return SetRowDownTime(20); }},
      {"SetCurrent6619", [] { return SetCurrent6619(30, 40, 50); }},
      {"SetRGBSeq9929", [] { return SetRGBSeq9929(2); }},
      {"SetMPad", [] { return SetMPad(1, 2, 3); }},
      {"SetDataPhase", [] { return SetDataPhase(1, 2, 3); }},
      {"SetFirstLine9929", [] { return SetFirstLine9929(3, 4, 5); }},
      {"SetGammaPara", [] { return SetGammaPara(2.4); }},
      {"SetDeltaK", [] { return SetDeltaK(0.5); }},
      {"SetBrightness6619", [] { return SetBrightness6619(128); }},
  };
  return steps;
}

// Moves every file of the work folder into folder (made if missing).
void MoveWrittenFiles(const fs::path& work, const fs::path& folder) {
  fs::create_directories(folder);
  for (const fs::directory_entry& e : fs::directory_iterator(work)) {
    if (e.is_regular_file()) fs::rename(e.path(), folder / e.path().filename());
  }
}

void PinChip(uint32_t chip, const fs::path& dir) {
  lp::bench::Cycle cycle(chip);
  const fs::path work = dir / "work";
  fs::create_directories(work);
  lp::platform::SetExecutableFolderForTests(work.string() + "/");
  std::string statuses;
  auto record = [&](const std::string& what, uint32_t s) {
    statuses += what + " " + std::to_string(s) + "\n";
  };
  auto generateAndHandBack = [&](const fs::path& folder) {
    uint32_t lengths[4] = {0, 0, 0, 0};
    uint32_t parts = 0;
    record("lengths", GetGenParamBufLen6619(4, lengths, &parts));
    statuses += "  " + std::to_string(lengths[0]) + " " + std::to_string(lengths[1]) + " " +
                std::to_string(lengths[2]) + " " + std::to_string(lengths[3]) + "\n";
    const uint32_t total = lengths[0] + lengths[1] + lengths[2] + lengths[3];
    std::vector<uint16_t> buffer(total / 2 + 2, 0);
    record("generation", GetGenParamToBuf6619(buffer.data(), static_cast<int32_t>(total)));
    MoveWrittenFiles(work, folder);
    WriteBytes(folder / "buffer.bin", buffer.data(), total);
    std::vector<uint16_t> back(cycle.image.size() / 2 + 1, 0);
    record("handback", getConfigBuffer6619(back.data(), static_cast<int32_t>(cycle.image.size())));
    WriteBytes(folder / "handback.bin", back.data(), cycle.image.size());
  };

  fs::path folder = dir / "00_load";
  record("select", cycle.Select());
  record("load", cycle.LoadImage());
  MoveWrittenFiles(work, folder);
  std::vector<uint16_t> back(cycle.image.size() / 2 + 1, 0);
  record("handback", getConfigBuffer6619(back.data(), static_cast<int32_t>(cycle.image.size())));
  WriteBytes(folder / "handback.bin", back.data(), cycle.image.size());
  generateAndHandBack(dir / "01_generation");
  int n = 2;
  for (const Step& step : Steps()) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d_", n++);
    folder = dir / (prefix + std::string(step.name));
    record(step.name, step.call());
    MoveWrittenFiles(work, folder);
    generateAndHandBack(folder / "generation");
  }
  uniniDLL6619(chip);
  MoveWrittenFiles(work, dir / "99_end");
  fs::remove(work);
  WriteBytes(dir / "statuses.txt", statuses.data(), statuses.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pin_outputs DIR\n");
    return 2;
  }
  const fs::path root = fs::absolute(argv[1]);
  for (const DefaultImage& image : kDefaultImages) {
    PinChip(image.chip, root / ("chip" + std::to_string(image.chip)));
  }
  return 0;
}
