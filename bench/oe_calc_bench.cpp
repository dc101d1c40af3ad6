// Speed of one trial OE table calculation per calculator, as the blanking solvers run it in
// their loop: the chip's default image is loaded once, then CalcOeTable6619 runs with plan -1
// (dumps included, each one buffered write).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_status.h"
#include "cycle_images.h"
#include "ledparam.h"
#include "oe/calc_oe_table.h"
#include "platform/app_folder.h"

namespace {

// The calculators write their dumps into the application folder: a temporary one.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ledparam-oe-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    path_ = buf.data();
  }
  ~ScratchFolder() {
    lp::platform::SetExecutableFolderForTests("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Folder() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

void BM_TrialOeCalc(benchmark::State& state, uint32_t chip) {
  static const ScratchFolder scratch;
  lp::platform::SetExecutableFolderForTests(scratch.Folder());
  const std::vector<uint8_t> image = lp::bench::DefaultImageBytes(chip);
  if (image.empty()) {
    lp::bench::Fail(state, "no built-in image");
    return;
  }
  if (lp::bench::Refused(state, iniDLL6619(chip), "iniDLL6619") ||
      lp::bench::Refused(state,
                         loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size())),
                         "loadConfigBuffer6619")) {
    return;
  }
  // The solvers' scratch outputs.
  static uint32_t slotCount[4096];
  static uint32_t out3[4096];
  static uint16_t out4[4096];
  static uint32_t out5[4096];
  for (auto _ : state) {
    if (lp::bench::Refused(state, lp::CalcOeTable6619(-1, nullptr, slotCount, out3, out4, out5),
                           "CalcOeTable6619")) {
      break;
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(BM_TrialOeCalc, Default, 0u);
BENCHMARK_CAPTURE(BM_TrialOeCalc, SlotMode, 7u);
BENCHMARK_CAPTURE(BM_TrialOeCalc, 9936, 17u);
BENCHMARK_CAPTURE(BM_TrialOeCalc, 9931, 20u);

}  // namespace
