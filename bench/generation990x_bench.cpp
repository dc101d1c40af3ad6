// Speed of one 990X buffer generation of chips 14 and 32 (engine, register steps, dumps),
// on the example host's built-in images.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_status.h"
#include "cycle_images.h"
#include "ledparam.h"
#include "platform/app_folder.h"

namespace {

// The dumps go to a temporary folder (also the current one, for the chip-32 debug file).
class Scratch990X {
 public:
  Scratch990X() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ledparam-990x-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, null-terminated copy of the
    // template.
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    path_ = buf.data();
    // Saved before the switch, so that the destructor can return to the caller's folder.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    lp::platform::SetExecutableFolderForTests(path_.string() + "/");
  }
  ~Scratch990X() {
    lp::platform::SetExecutableFolderForTests("");
    // With an error code these calls report failure without throwing, which in a destructor would
    // end the program. The current folder is moved back first, so the process is not left inside a
    // removed one.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

void BM_Generation990X(benchmark::State& state) {
  // Local to each run: every return below restores the folders, and the set-up stays outside the
  // timed loop.
  const Scratch990X scratch;
  const uint32_t chip = static_cast<uint32_t>(state.range(0));
  const std::vector<uint8_t> image = lp::bench::DefaultImageBytes(chip);
  if (lp::bench::Refused(state, iniDLL990X(chip), "iniDLL990X")) return;
  if (lp::bench::Refused(state,
                         loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(image.data()),
                                             static_cast<int32_t>(image.size())),
                         "loadConfigBuffe990X")) {
    return;
  }
  // 6144 words of 16 bits; the call below is given the size in bytes, 2 * 6144 = 12288.
  std::vector<uint16_t> buffer(6144);
  for (auto _ : state) {
    // Refused has already marked the run as failed, so the loop only has to be left.
    if (lp::bench::Refused(state, GetGenParamToBuf990X(buffer.data(), 2 * 6144),
                           "GetGenParamToBuf990X"))
      break;
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_Generation990X)->Arg(14)->Arg(32);

}  // namespace
