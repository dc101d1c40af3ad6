// Writes the setter grid (setter_grid.h) of one chip with a built-in image in one 16-to-16 mode,
// for byte comparisons (scripts/pin-grid): DIR/chipN/modeM/<step>/<file>. With --hash it prints
// the line "chip mode hash" instead (--reduced: the test's grid), the form of the grid test's
// golden table. One process per chip and mode, as the test runs each in its own process: the
// library keeps host settings across loads. --chips lists the chips with a built-in image.
//   pin_grid [--hash] [--reduced] DIR CHIP MODE | pin_grid --chips
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "setter_grid.h"

namespace {

namespace fs = std::filesystem;

class FolderSink : public lp::bench::GridSink {
 public:
  explicit FolderSink(fs::path root) : root_(std::move(root)) {}
  void Put(const std::string& name, const std::string& bytes) override {
    const fs::path file = root_ / name;
    fs::create_directories(file.parent_path());
    FILE* f = std::fopen(file.string().c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

 private:
  fs::path root_;
};

}  // namespace

int main(int argc, char** argv) {
  bool hash = false, reduced = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hash") == 0) hash = true;
    else if (std::strcmp(argv[i], "--reduced") == 0) reduced = true;
    else if (std::strcmp(argv[i], "--chips") == 0) {
      for (const DefaultImage& image : kDefaultImages) std::printf("%u\n", image.chip);
      return 0;
    } else args.push_back(argv[i]);
  }
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: pin_grid [--hash] [--reduced] DIR CHIP MODE | pin_grid --chips\n");
    return 2;
  }
  const uint32_t chip = static_cast<uint32_t>(std::strtoul(args[1].c_str(), nullptr, 10));
  const int32_t mode = static_cast<int32_t>(std::strtol(args[2].c_str(), nullptr, 10));
  const fs::path dir =
      fs::absolute(args[0]) / ("chip" + std::to_string(chip)) / ("mode" + std::to_string(mode));
  if (hash) {
    lp::bench::GridHash sink;
    lp::bench::RunGrid(chip, mode, reduced, dir / "work", sink);
    std::printf("%u %d %016" PRIx64 "\n", chip, mode, sink.Value());
    fs::remove_all(dir);
  } else {
    FolderSink sink(dir);
    lp::bench::RunGrid(chip, mode, reduced, dir / "work", sink);
    fs::remove_all(dir / "work");
  }
  return 0;
}
