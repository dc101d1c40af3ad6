// Fuzzes the 9904 calibration files and code streams. The input, after its first 24 bytes, is
// written to a file and read as a coefficient file (by the reader, the uv30 converter, the
// multiply and scale tools and the short-buffer reader), a port layout file, a hexadecimal
// word file, the template and layout of the port tool and the port files of the stream tool.
// The first 24 bytes pick the tools' numbers and a small code image with a port table that
// every code-stream version serialises into a buffer of exactly its stated length.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calibration/cali_stream_9904.h"
#include "calibration/cc_coef_file.h"
#include "calibration/cc_coef_tools.h"
#include "calibration/port_cali_9904.h"
#include "calibration/state.h"

namespace {

constexpr size_t kParamBytes = 24;

std::string g_folder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

std::string Path(const std::string& name) { return g_folder + "/" + name; }

void WriteFile(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(Path(name).c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void WriteText(const std::string& name, const std::string& text) {
  WriteFile(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// A temporary folder for the run: a 4 x 4 ccCoef file, a layout of four 2 x 2 blocks and a
// template, the partners of the input in the port tool.
void UseTemporaryFolder() {
  if (!g_folder.empty()) return;
  // Each input writes some fifty files: in memory where the machine has a memory file system.
  char shm[] = "/dev/shm/ledparam-fuzz-XXXXXX";
  char tmp[] = "/tmp/ledparam-fuzz-XXXXXX";
  const char* dir = mkdtemp(shm);
  if (dir == nullptr) dir = mkdtemp(tmp);
  if (dir == nullptr) std::abort();
  g_folder = dir;
  std::atexit(RemoveFolder);
  // The tools report failures on standard output; libFuzzer reports on standard error.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  std::string coef = "[T9COEF20]\r\nwidth=4\r\nheight=4\r\n";
  for (int i = 0; i < 16; ++i) {
    char line[160];
    std::snprintf(line, sizeof line, "%5d, %5d, %f, 0, 0, 0, %f, 0, 0, 0, %f\r\n", i % 4, i / 4,
                  0.05 * i, 0.9, 1.0 - 0.05 * i);
    coef += line;
  }
  WriteText("coef.cc", coef);
  WriteText(
      "layout.txt",
      "[PORTLAYOUT]\r\nblkwidth=2\r\nblkheight=2\r\nportnum=4\r\n(0,\t0)\r\n(1,\t0)\r\n(0,\t1)\r\n"
      "(1,\t1)\r\n");
  WriteText("tmpl.txt", "1,\r\n2,\r\n3,\r\n");
}

bool Exists(const std::string& name) { return std::filesystem::exists(Path(name)); }

// Removes what the last input wrote, so that every file is written afresh.
void RemoveOutputs() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(g_folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name != "coef.cc" && name != "layout.txt" && name != "tmpl.txt") {
      std::filesystem::remove(entry.path(), ec);
    }
  }
}

// The coefficient tools on the input file.
void CoefficientTools(const std::string& in, const uint8_t* p) {
  static std::vector<lp::CcCoefPixelRec> records(lp::kCcCoefRecords);
  int32_t width = 0;
  int32_t height = 0;
  const int32_t read = lp::ReadCcCoefFile9904(in.c_str(), records.data(), &width, &height);
  if (read == 0 && (width < 1 || height < 1)) std::abort();

  const int32_t cap = static_cast<int8_t>(p[0]);
  Zq9904uv3tocccoefV2(in.c_str(), Path("conv.cc").c_str(), cap);
  // What the converter writes is a ccCoef file of at most 65536 pixels.
  if (Exists("conv.cc")) {
    int32_t w = 0;
    int32_t h = 0;
    if (lp::ReadCcCoefFile9904(Path("conv.cc").c_str(), records.data(), &w, &h) != 0 ||
        int64_t{w} * h > lp::kCcCoefRecords) {
      std::abort();
    }
  }
  Zq9904multiccCoef(in.c_str(), Path("coef.cc").c_str(), Path("mul.cc").c_str());
  Zq9904multiccCoef(in.c_str(), in.c_str(), Path("mul2.cc").c_str());
  Zq9904scaler_rgb(in.c_str(), Path("scaled.cc").c_str(), 0, p[1] / 16.0, p[2] / 16.0,
                   (p[3] - 128) / 16.0, p[4] / 64.0, -1.0);

  // The short buffer of exactly the pixels the reader reports.
  if (read == 0 && int64_t{width} * height <= lp::kCcCoefRecords) {
    std::vector<uint16_t> buffer(9 * static_cast<size_t>(width) * static_cast<size_t>(height));
    int32_t w = 0;
    int32_t h = 0;
    if (Zq9904ReadCCFile2Short(in.c_str(), buffer.data(), &w, &h) != 0 || w != width ||
        h != height) {
      std::abort();
    }
  }
}

// The input as a layout, a template and a coefficient file of the port tool, then as the port
// files of the stream tool.
void PortTools(const std::string& in, const uint8_t* p) {
  int32_t bw = 0;
  int32_t bh = 0;
  int32_t n = 0;
  static lp::PortOrigin9904 origins[lp::kMaxLayoutPorts];
  if (lp::ReadPortLayoutFile9904(in.c_str(), &bw, &bh, &n, origins) == 0 &&
      (bw < 1 || bw > 256 || bh < 1 || bh > 256 || n < 1 || n > 64)) {
    std::abort();
  }
  const int32_t wordCount = static_cast<int32_t>(p[5] % 40) - 1;
  std::vector<uint32_t> words(static_cast<size_t>(std::max(wordCount, 1)));
  lp::ReadHexWordFile(in.c_str(), words.data(), wordCount);

  const int32_t phase = static_cast<int32_t>(p[6] % 8) - 1;
  const int32_t ports = p[7] % 6;
  const double clip = p[8] / 100.0;
  const std::string prefix = Path("port");
  Zq9904getportcalibyblk(Path("coef.cc").c_str(), in.c_str(), Path("layout.txt").c_str(), p[9] * 4,
                         500, 1000, wordCount, phase, ports, prefix.c_str(), clip);
  Zq9904getportcalibyblk(Path("coef.cc").c_str(), nullptr, in.c_str(), 1023, p[10] * 4,
                         -1 + p[11] % 2, 30, 2, n, prefix.c_str(), clip);
  Zq9904getportcalibyblk(in.c_str(), nullptr, Path("layout.txt").c_str(), 1023, 1023, 1023,
                         wordCount, phase, 4, prefix.c_str(), clip);

  if (p[12] % 4 != 1) return;
  const int32_t files = 1 + p[13] % 5;
  for (int32_t k = 0; k < files; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "in%02d.dat", static_cast<int>(k));
    std::error_code ec;
    std::filesystem::copy_file(in, Path(name), std::filesystem::copy_options::overwrite_existing,
                               ec);
  }
  const int32_t groups = static_cast<int32_t>(p[14] % 7) - 1;
  const int32_t rows = static_cast<int32_t>(p[15] % 12) - 1;
  Zq9904calidatatrans(files, groups, Path("in").c_str(), rows, Path("out").c_str());
}

// Every version on a small code image and port table taken from the parameter bytes.
void CodeStreams(const uint8_t* p) {
  const int32_t width = 1 + p[16] % 6;
  const int32_t height = 1 + (p[16] / 6) % 6;
  const int32_t portCount = static_cast<int32_t>(p[17] % 5) - 1;
  std::vector<int16_t> ports;
  for (int32_t q = 0; q < std::max(portCount, 0); ++q) {
    const uint8_t b = p[18 + q];
    const uint8_t c = p[22 - q];
    ports.insert(ports.end(), {static_cast<int16_t>(b % 8 - 1), static_cast<int16_t>(c % 8 - 1),
                               static_cast<int16_t>(b / 8 % 9), static_cast<int16_t>(c / 8 % 9)});
  }
  const int32_t steps = static_cast<int32_t>(p[23] % 11) - 1;
  const int32_t splitsX = (p[23] / 11) % 4;
  const int32_t splitsY = (p[22] / 11) % 4;
  const int32_t reverse = p[21] & 1;
  const int32_t cells = static_cast<int32_t>(p[20] % 8) - 1;
  std::vector<uint16_t> codes(2 * 3 * static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < codes.size(); ++i)
    codes[i] = static_cast<uint16_t>(p[i % kParamBytes] * 16 + i);
  for (int32_t version = 1; version <= 5; ++version) {
    const lp::CaliStreamVersion& v = lp::CaliStreamVersion9904(version);
    const lp::CaliStreamArgs args{codes.data(), width,   height,  ports.data(), portCount, steps,
                                  splitsX,      splitsY, reverse, cells,        nullptr};
    const int64_t bits = std::max<int64_t>(lp::CaliStreamBits9904(v, args), 0);
    const size_t bytes = static_cast<size_t>((bits + 7) / 8);
    std::unique_ptr<uint8_t[]> stream(new uint8_t[bytes]);
    const int16_t* table = ports.empty() ? nullptr : ports.data();
    int32_t result = 0;
    switch (version) {
      case 1:
        result =
            Zq9904CalitoData(codes.data(), width, height, table, portCount, cells, stream.get());
        break;
      case 2:
        result = Zq9904CalitoData_v2(codes.data(), width, height, table, portCount, splitsX, cells,
                                     stream.get());
        break;
      case 3:
        result = Zq9904CalitoData_v3(codes.data(), width, height, table, portCount, steps, splitsX,
                                     splitsY, cells, stream.get());
        break;
      case 4:
        result = Zq9904CalitoData_v4(codes.data(), width, height, table, portCount, steps, splitsX,
                                     splitsY, cells, stream.get());
        break;
      default:
        result = Zq9904CalitoData_v5(codes.data(), width, height, table, portCount, steps, splitsX,
                                     splitsY, reverse, cells, stream.get());
        break;
    }
    // A stream that is written has its stated length.
    if (v.resultIsBytes && result >= 0 && result != bits / 8) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kParamBytes) return 0;
  UseTemporaryFolder();
  RemoveOutputs();
  const std::string in = Path("input.dat");
  WriteFile("input.dat", data + kParamBytes, size - kParamBytes);
  CoefficientTools(in, data);
  PortTools(in, data);
  CodeStreams(data);
  return 0;
}
