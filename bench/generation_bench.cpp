// Speed of a whole host cycle per chip family: select the chip, load a synthetic image, ask
// for the part lengths and generate the parameter buffer (dumps included).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_status.h"
#include "ledparam.h"
#include "platform/app_folder.h"

namespace {

// The generation writes its dumps into the application folder and the OE engines' debug
// listings into the current folder: a temporary one for both, not the folder of the
// benchmark program, removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ledparam-bench-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    path_ = buf.data();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    lp::platform::SetExecutableFolderForTests("");
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  std::string Folder() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

void UseScratchFolder() {
  static const ScratchFolder scratch;
  lp::platform::SetExecutableFolderForTests(scratch.Folder());
}

// A 16-bit-word image: word n at bytes 2n and 2n + 1.
class Image {
 public:
  explicit Image(uint32_t words) : words_(words, 0) {}
  Image& Word(uint32_t n, uint16_t v) {
    words_[n] = v;
    return *this;
  }
  Image& Field(uint32_t n, int lo, int hi, uint32_t v) {
    const uint32_t mask = ((1u << (hi - lo + 1)) - 1u) << lo;
    words_[n] = static_cast<uint16_t>((words_[n] & ~mask) | ((v << lo) & mask));
    return *this;
  }
  // Header 0x8044 of the older chips and the stored chip id (word 1017 bits 8..12).
  Image& Older(uint32_t id, uint32_t version) {
    return Word(0, 0x8044).Field(1017, 8, 12, id).Field(1020, 8, 12, version);
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    for (uint16_t w : words_) {
      out.push_back(static_cast<uint8_t>(w & 0xFF));
      out.push_back(static_cast<uint8_t>(w >> 8));
    }
    return out;
  }

 private:
  std::vector<uint16_t> words_;
};

// Timing each family's plan keeps candidates for (scan count, shift length, divider).
std::vector<uint8_t> FamilyBytes(uint32_t chip) {
  Image b(1024);
  switch (chip) {
    case 5:
    case 20: b.Older(chip, 0).Field(9, 8, 13, 15); break;
    case 8:
    case 12: b.Older(chip, chip == 12 ? 9 : 3).Field(9, 8, 13, 31).Field(10, 0, 6, 7); break;
    case 22: b.Field(1017, 8, 12, 22).Word(3, (15 << 8) | 3).Word(4, 256); break;
    case 24:
      b.Word(0, 1).Field(1017, 8, 12, 24).Word(118, 130).Word(122, 226).Word(123, 1320);
      b.Word(124, 2042).Word(125, 382).Word(126, 1024).Word(127, 1056);
      b.Field(4, 4, 8, 2).Field(9, 8, 13, 15).Field(10, 0, 6, 15);
      break;
    case 28:
      b.Word(0, 1).Field(4, 4, 8, 1).Field(9, 8, 15, 31).Field(10, 0, 6, 7);
      b.Word(1004, 60).Word(1005, (60 << 8) | 25);
      break;
    case 33:
    case 36:
    case 37: b.Field(4, 4, 8, 1).Field(9, 8, 15, 31).Word(1012, (16 << 11) | 127); break;
    default:  // PWM-mode and slot-mode chips
      b.Older(chip, 0).Field(9, 8, 13, 15).Field(10, 0, 6, 7).Field(4, 4, 8, 4);
      break;
  }
  return b.Bytes();
}

// The 32-bit-word chips: word 64 holds the chip id.
std::vector<uint8_t> WordChipBytes(uint32_t chip) {
  std::vector<uint8_t> bytes(512, 0);
  bytes[256] = static_cast<uint8_t>(chip);
  return bytes;
}

void BM_InitLoadGenerate(benchmark::State& state, uint32_t chip) {
  UseScratchFolder();
  const bool wordChip = chip < 4;
  const std::vector<uint8_t> image = wordChip ? WordChipBytes(chip) : FamilyBytes(chip);
  std::vector<uint16_t> buffer(32768);
  for (auto _ : state) {
    if (lp::bench::Refused(state, iniDLL6619(chip), "iniDLL6619")) break;
    if (lp::bench::Refused(state,
                           loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size())),
                           "loadConfigBuffer6619")) {
      break;
    }
    uint32_t lengths[4] = {};
    uint32_t parts = 0;
    if (lp::bench::Refused(state, GetGenParamBufLen6619(4, lengths, &parts),
                           "GetGenParamBufLen6619"))
      break;
    const uint32_t bytes = lengths[0] + lengths[1] + lengths[2] + lengths[3];
    if (lp::bench::Refused(state, GetGenParamToBuf6619(buffer.data(), static_cast<int32_t>(bytes)),
                           "GetGenParamToBuf6619")) {
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(BM_InitLoadGenerate, 9961, 5u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, Pwm4, 4u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, 9930, 6u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, SlotMode, 9u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, 9935, 8u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, Id12, 12u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, 9931, 20u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, Id22, 22u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, 9937, 24u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, 9958, 28u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, 9953, 33u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, 6853, 36u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, 9950, 37u);
BENCHMARK_CAPTURE(BM_InitLoadGenerate, WordChip, 1u);

}  // namespace
