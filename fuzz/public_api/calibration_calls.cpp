// The 9904 calibration tools: the files they read and write in the application folder, and the
// code streams of every version into buffers of exactly the stated length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calibration/cali_stream_9904.h"
#include "calls.h"
#include "ledparam.h"

namespace api_fuzz {

// The 9904 calibration tools: their files in the application folder (written at first use),
// the inputs a call takes (coefficient files of both kinds, a layout, a template, a missing
// file, a FIFO, a device, or null when the call passes nulls and `b` picks it) and outputs.
const char* CaliInput(const CallArgs& c, uint32_t k) {
  static std::vector<std::string> paths;
  if (paths.empty()) {
    const std::pair<const char*, const char*> files[] = {
        {"cal_a.cc",
         "[T9COEF20]\r\nwidth=2\r\nheight=2\r\n    0,     0, 0.9, 0, 0, 0, 1.1, 0, 0, 0, 0.5\r\n"
         "    1,     0, 1, 0, 0, 0, 1, 0, 0, 0, 1\r\n    0,     1, 2, 0, 0, 0, 0, 0, 0, 0, -1\r\n"
         "    1,     1, 0.25, 0, 0, 0, 0.75, 0, 0, 0, 0.125\r\n"},
        {"cal_b.uv3", "[VU30]\r\n0,0,1,2,3.5,4,5,6,7,8,-4\r\n1,0,0.5,0,0,0,0.5,0,0,0,0.5\r\n"},
        {"cal_layout.txt",
         "[PORTLAYOUT]\r\nblkwidth=2\r\nblkheight=2\r\nportnum=2\r\n(0,\t0)\r\n(1,\t0)\r\n"},
        {"cal_tmpl.txt", "1,\r\n2,\r\n1f05,\r\n"},
    };
    for (const auto& [name, text] : files) {
      std::FILE* f = std::fopen((g_folder + "/" + name).c_str(), "wb");
      if (f == nullptr) std::abort();
      std::fputs(text, f);
      std::fclose(f);
      paths.push_back(g_folder + "/" + name);
    }
    for (const char* name : {"cal_none", "test.dat", "black.txt"})
      paths.push_back(g_folder + "/" + name);
  }
  if (c.Null() && c.b % 3 == k) return nullptr;
  return paths[((c.a >> (4 * k)) & 0xF) % paths.size()].c_str();
}

// An output path: a file, one in a missing folder, a FIFO, or null.
const char* CaliOutput(const CallArgs& c, uint32_t k) {
  static std::vector<std::string> paths;
  if (paths.empty())
    paths = {g_folder + "/cal_out.dat", g_folder + "/none/cal_out.dat", g_folder + "/colb.txt"};
  if (c.Null() && c.b % 3 == k) return nullptr;
  return paths[((c.a >> (4 * k + 16)) & 0xF) % paths.size()].c_str();
}

// The tools return -1 for a failure, else 0 or a byte count.
uint32_t CaliStatus(int32_t result) { return result < 0 ? LP_CANNOT_COMPUTE : LP_OK; }

uint32_t CallReadCCFile2Short(const CallArgs& c,
                              int32_t (*read)(const char*, uint16_t*, int32_t*, int32_t*)) {
  // The buffer of the largest input file (2 x 2 pixels), exactly.
  std::vector<uint16_t> buffer(9 * 4);
  int32_t* size = reinterpret_cast<int32_t*>(Out32(0));
  return CaliStatus(
      read(CaliInput(c, 0), PtrOf(c, 1, 3, buffer.data()), PtrOf(c, 2, 3, size), size + 1));
}

uint32_t CallVu3toCali(const CallArgs& c,
                       int32_t (*convert)(const uint16_t*, int32_t, int32_t, int32_t, int32_t,
                                          int32_t, uint16_t*)) {
  const int32_t width = static_cast<int32_t>(c.b % 5) - 1;
  const int32_t height = static_cast<int32_t>((c.b / 5) % 5) - 1;
  const size_t pixels = static_cast<size_t>(std::max(width, 1)) * std::max(height, 1);
  std::vector<uint16_t> coef(9 * pixels);
  for (size_t i = 0; i < coef.size(); ++i) coef[i] = static_cast<uint16_t>(c.a >> (i % 16));
  std::vector<uint16_t> codes(3 * pixels);
  return CaliStatus(convert(PtrOf(c, 0, 2, coef.data()), width, height, Level(c, 0), Level(c, 1),
                            Level(c, 2), PtrOf(c, 1, 2, codes.data())));
}

// A code stream of a version on a picture of 1..4 x 1..4 pixels with up to three ports from
// the bytes of `a`, into a buffer of exactly the stated length.
uint32_t CallCalitoData(const CallArgs& c, int32_t version, bool upper) {
  const int32_t width = 1 + c.b % 4;
  const int32_t height = 1 + (c.b / 4) % 4;
  const int32_t portCount = (c.b / 16) % 4;
  const int32_t cells = static_cast<int32_t>((c.b / 64) % 6) - 1;
  const int32_t steps = static_cast<int32_t>((c.b / 384) % 10) - 1;
  const int32_t splitsX = static_cast<int32_t>((c.a >> 24) % 3);
  const int32_t splitsY = static_cast<int32_t>((c.a >> 26) % 3);
  const int32_t reverse = static_cast<int32_t>((c.a >> 28) & 1);
  std::vector<int16_t> ports;
  for (int32_t q = 0; q < portCount; ++q) {
    const uint32_t b = (c.a >> (8 * q)) & 0xFF;
    ports.insert(ports.end(),
                 {static_cast<int16_t>((b & 3) - 1), static_cast<int16_t>(((b >> 2) & 3) - 1),
                  static_cast<int16_t>((b >> 4) & 7), static_cast<int16_t>(((b >> 4) + q) % 6)});
  }
  std::vector<uint16_t> codes(2 * 3 * static_cast<size_t>(width * height));
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<uint16_t>(c.a * (i + 1));
  const lp::CaliStreamArgs args{codes.data(), width,   height,  ports.data(), portCount, steps,
                                splitsX,      splitsY, reverse, cells,        nullptr};
  const int64_t bits =
      std::max<int64_t>(lp::CaliStreamBits9904(lp::CaliStreamVersion9904(version), args), 0);
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[static_cast<size_t>((bits + 7) / 8)]);
  const uint16_t* in = PtrOf(c, 0, 3, codes.data());
  const int16_t* table = PtrOf(c, 1, 3, static_cast<const int16_t*>(ports.data()));
  uint8_t* stream = PtrOf(c, 2, 3, buffer.get());
  int32_t r = 0;
  switch (version) {
    case 1:
      r = (upper ? ZQ9904CalitoData : Zq9904CalitoData)(in, width, height, table, portCount, cells,
                                                        stream);
      break;
    case 2:
      r = (upper ? ZQ9904CalitoData_v2 : Zq9904CalitoData_v2)(in, width, height, table, portCount,
                                                              splitsX, cells, stream);
      break;
    case 3:
      r = (upper ? ZQ9904CalitoData_v3 : Zq9904CalitoData_v3)(
          in, width, height, table, portCount, steps, splitsX, splitsY, cells, stream);
      break;
    case 4:
      r = (upper ? ZQ9904CalitoData_v4 : Zq9904CalitoData_v4)(
          in, width, height, table, portCount, steps, splitsX, splitsY, cells, stream);
      break;
    default:
      r = (upper ? ZQ9904CalitoData_v5 : Zq9904CalitoData_v5)(
          in, width, height, table, portCount, steps, splitsX, splitsY, reverse, cells, stream);
      break;
  }
  return CaliStatus(r);
}

namespace {

// A prefix of the port tools: the port or stream files in the application folder (most
// often), a missing folder, one too long, or null.
const char* CaliPrefix(const CallArgs& c, uint32_t k, bool stream) {
  static std::vector<std::string> prefixes;
  if (prefixes.empty()) {
    prefixes = {g_folder + "/calport", g_folder + "/calstream", g_folder + "/none/cal",
                g_folder + "/" + std::string(1100, 'p')};
  }
  if (c.Null() && c.b % 3 == k) return nullptr;
  const uint32_t pick = (c.a >> (2 * k + 28)) & 3;
  return prefixes[pick < 2 ? (stream ? 1 : 0) : pick].c_str();
}

}  // namespace

uint32_t CallGetPortCali(const CallArgs& c) {
  constexpr int32_t kWordCounts[] = {0, 1, 26, 100, 16383, 16384};
  constexpr int32_t kPhaseLengths[] = {-1, 0, 1, 2, 3, 8};
  constexpr double kClips[] = {0.5, 2.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()};
  return CaliStatus(Zq9904getportcalibyblk(
      CaliInput(c, 0), CaliInput(c, 1), CaliInput(c, 2), Level(c, 0), Level(c, 1), Level(c, 2),
      kWordCounts[c.b % 6], kPhaseLengths[(c.b / 6) % 6], static_cast<int32_t>((c.b / 36) % 4),
      CaliPrefix(c, 0, false), kClips[(c.b / 144) % 5]));
}

uint32_t CallCaliDataTrans(const CallArgs& c) {
  constexpr int32_t kFiles[] = {-1, 0, 1, 2, 4, 32, 33};
  constexpr int32_t kGroups[] = {0, 1, 2, 5};
  constexpr int32_t kRows[] = {-1, 0, 1, 2, 4, 7};
  return CaliStatus(Zq9904calidatatrans(kFiles[c.b % 7], kGroups[(c.b / 7) % 4],
                                        CaliPrefix(c, 0, false), kRows[(c.b / 28) % 6],
                                        CaliPrefix(c, 1, true)));
}

}  // namespace api_fuzz
