// The 9904 port calibration files and stream files: the template and layout readers, the
// quantiser and packer of a port's coefficients, and the two file tools with their exports.
#include "calibration/port_cali_9904.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "calibration/cc_coef_file.h"
#include "calibration/state.h"
#include "core/numeric.h"
#include "platform/input_file.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

constexpr int32_t kMaxCode = 1023;
constexpr int32_t kMaxBlockSide = 256;
constexpr int32_t kMaxTemplateRead = kTemplateWords - 1;
// The longest name a port file may have, and the prefix length that abandons a stream run.
constexpr size_t kMaxPortFileName = 1023;
constexpr size_t kMaxStreamPrefix = 1019;
// A stream takes rows / 2 words of each port file: at most the words of a packed port.
constexpr int32_t kMaxStreamRows = 2 * kPortPlaneValues;
constexpr int32_t kCodeStreams = 25;
constexpr int32_t kPadMultiple = 1024;

struct CoefPlane {
  int32_t width;
  int32_t height;
  double values[kPortPlaneValues];
};

// The working storage of the port tool, kept from one call to the next.
struct PortCaliWork {
  CoefPlane planes[3];
  uint32_t quantised[3][kPortPlaneValues];
  uint32_t packed[kPortPlaneValues];
  uint32_t templateWords[kTemplateWords];
  PortOrigin9904 origins[kMaxLayoutPorts];
};

PortCaliWork& Work() {
  static PortCaliWork work;
  return work;
}

// "%s%02d.dat".
std::string NumberedFileName(const char* prefix, int32_t number) {
  std::string name(prefix);
  if (number < 10) name += '0';
  name += std::to_string(number);
  return name + ".dat";
}

void WriteWordLine(platform::TextWriter& out, uint32_t word) {
  out.Hex(word, 4, false);
  out.Write(",\r\n");
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The 5-bit part of a code that a segment kind sends: kinds 0..2 the low bits, 3..5 the high.
uint32_t CodePart(uint32_t code, int32_t kind) { return kind < 3 ? code & 31 : (code >> 5) & 31; }

// Bits gathered into 16-bit words, the first bit ending in bit 0, each full word written as a
// "%04x," line.
class WordGatherer {
 public:
  explicit WordGatherer(platform::TextWriter& out) : out_(out) {}
  void Put(uint32_t bit) {
    word_ = (word_ >> 1) | ((bit & 1u) << 15);
    if (++bits_ == 16) {
      WriteWordLine(out_, word_);
      Restart();
    }
  }
  void Restart() {
    word_ = 0;
    bits_ = 0;
  }

 private:
  platform::TextWriter& out_;
  uint32_t word_ = 0;
  int32_t bits_ = 0;
};

// The port files of one stream run, read a word at a time; a word a file does not supply is 0.
class PortWordFiles {
 public:
  bool Open(const char* prefix, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
      files_.push_back(std::make_unique<platform::TokenReader>(NumberedFileName(prefix, k)));
      if (!files_.back()->IsOpen()) return false;
    }
    return true;
  }
  uint32_t Next(int32_t k) {
    uint32_t v = 0;
    return files_[static_cast<size_t>(k)]->NextHex(v, 0, ',') ? v : 0;
  }

 private:
  std::vector<std::unique_ptr<platform::TokenReader>> files_;
};

// Six bits (5 down to 0) of the group's bytes, each bit as `steps` steps, step t carrying
// port t's bit.
void SendSixBits(WordGatherer& out, const std::vector<uint32_t>& bytes, int64_t steps) {
  out.Restart();
  for (int32_t b = 5; b >= 0; --b) {
    for (int64_t t = 0; t < steps; ++t) {
      out.Put(t < static_cast<int64_t>(bytes.size()) ? (bytes[static_cast<size_t>(t)] >> b) & 1u
                                                     : 0u);
    }
  }
}

// One code stream (0..24) of every group: its header, then rows / 2 words of each port.
void WriteCodeStream(platform::TextWriter& out, PortWordFiles& in, int32_t stream, int32_t groups,
                     int32_t perGroup, int64_t steps, int32_t rows) {
  WordGatherer bits(out);
  const uint32_t code = stream < 24 ? 3072u + static_cast<uint32_t>(stream) : 3712u;
  std::vector<uint32_t> low(static_cast<size_t>(perGroup));
  std::vector<uint32_t> high(static_cast<size_t>(perGroup));
  for (int32_t g = 0; g < groups; ++g) {
    bits.Restart();
    for (int32_t b = 11; b >= 0; --b) {
      for (int64_t t = 0; t < steps; ++t) bits.Put((code >> b) & 1u);
    }
    for (int32_t row = 0; row < rows / 2; ++row) {
      for (int32_t k = 0; k < perGroup; ++k) {
        const uint32_t word = in.Next(g * perGroup + k);
        // A byte of 0 is sent as 32.
        const uint32_t lo = word & 0xFFu;
        const uint32_t hi = (word >> 8) & 0xFFu;
        low[static_cast<size_t>(k)] = lo == 0 ? 32 : lo;
        high[static_cast<size_t>(k)] = hi == 0 ? 32 : hi;
      }
      SendSixBits(bits, low, steps);
      SendSixBits(bits, high, steps);
    }
  }
}

void WriteZeroLines(platform::TextWriter& out, int64_t n) {
  for (int64_t i = 0; i < n; ++i) out.Write("0000,\r\n");
}

}  // namespace

int32_t ReadHexWordFile(const char* path, uint32_t* words, int32_t n) {
  if (words == nullptr) return -1;
  const bool countOk = InRange(n, 1, kMaxTemplateRead);
  if (path == nullptr) {
    if (!countOk) return -1;
    std::fill(words, words + n, 0u);
    return 0;
  }
  platform::TokenReader in{std::string(path)};
  if (!in.IsOpen() || !countOk) return -1;
  for (int32_t i = 0; i < n; ++i) {
    uint32_t v = 0;
    words[i] = in.NextHex(v, 0, ',') ? v : 0;
  }
  return 0;
}

int32_t ReadPortLayoutFile9904(const char* path, int32_t* blkwidth, int32_t* blkheight,
                               int32_t* portnum, PortOrigin9904* origins) {
  CaliFileIn in(path);
  if (!in.IsOpen() || !in.HeaderIs("[PORTLAYOUT]", 14, 12)) return -1;
  int32_t w = 0;
  int32_t h = 0;
  int32_t n = 0;
  if (!in.ReadSize("blkwidth", w) || !InRange(w, 1, kMaxBlockSide) ||
      !in.ReadSize("blkheight", h) || !InRange(h, 1, kMaxBlockSide) || !in.ReadSize("portnum", n) ||
      !InRange(n, 1, kMaxLayoutPorts)) {
    return -1;
  }
  *blkwidth = w;
  *blkheight = h;
  *portnum = n;
  std::fill(origins, origins + kMaxLayoutPorts, PortOrigin9904{});
  platform::TokenReader& t = in.Tokens();
  for (int32_t p = 0; p < n; ++p) {
    // A line that does not match ends the list; what it gave before the mismatch is kept.
    if (!t.NextLiteral("(") || !t.NextDecimal(origins[p].x) || !t.NextLiteral(",") ||
        !t.NextDecimal(origins[p].y) || !t.NextLiteral(")")) {
      break;
    }
    t.SkipWhiteSpace();
  }
  return 0;
}

void QuantizeCoefPlanes9904(uint32_t* out, int32_t scale, int32_t width, int32_t height,
                            double clip, const double* values) {
  if (values == nullptr || out == nullptr) return;
  const int64_t hw = std::max(width / 2, 0);
  const int64_t hh = std::max(height / 2, 0);
  if (4 * hw * hh > kPortPlaneValues || int64_t{width} * height > kPortPlaneValues) return;
  const double factor = static_cast<double>(scale);
  int64_t k = 0;
  for (int32_t phase = 0; phase < 4; ++phase) {
    for (int64_t r = 0; r < hh; ++r) {
      for (int64_t c = 0; c < hw; ++c) {
        const int64_t y = 2 * r + phase / 2;
        const int64_t x = 2 * c + phase % 2;
        double v = values[y * width + x];
        if (v > clip) v = clip;
        const int32_t q = std::min(TruncI32(v * factor), kMaxCode);
        out[k++] = static_cast<uint32_t>(q);
      }
    }
  }
  // Nothing of an earlier port stays behind this one's codes.
  std::memset(out + k, 0, static_cast<size_t>(kPortPlaneValues - k) * sizeof *out);
}

int32_t PackPortCoefWords9904(const uint32_t* red, const uint32_t* green, const uint32_t* blue,
                              const uint32_t* templateWords, uint32_t* out, int32_t wordCount,
                              int32_t phaseLength) {
  if (red == nullptr || green == nullptr || blue == nullptr || out == nullptr) return -1;
  const int64_t count = std::clamp(wordCount, 0, kPortPlaneValues);
  const int64_t n = phaseLength;
  for (int64_t i = 0; i < count; ++i) out[i] = templateWords != nullptr ? templateWords[i] : 0;
  const uint32_t* const planes[3] = {red, green, blue};
  // A code index past the planes reads 0.
  auto code = [&](int32_t colour, int64_t a) -> uint32_t {
    return a >= 0 && a < kPortPlaneValues ? planes[colour][a] : 0;
  };
  for (int64_t s = 0; s < 24; ++s) {
    const int64_t g = s / 6;
    const int32_t kind = static_cast<int32_t>(s % 6);
    const int32_t colour = kind % 3;
    const int64_t first = std::max<int64_t>(s * n / 2, 0);
    const int64_t end = std::min<int64_t>((s + 1) * n / 2, count);
    for (int64_t i = first; i < end; ++i) {
      const int64_t a = 2 * (i - (s - g) * n / 2);
      out[i] = CodePart(code(colour, a + 1), kind) * 256 + CodePart(code(colour, a), kind);
    }
  }
  return 0;
}

int32_t WritePortCaliFiles9904(const char* coefPath, const char* templatePath,
                               const char* layoutPath, int32_t scaleR, int32_t scaleG,
                               int32_t scaleB, int32_t wordCount, int32_t phaseLength,
                               int32_t portCount, const char* prefix, double clip) {
  PortCaliWork& w = Work();
  int32_t width = 0;
  int32_t height = 0;
  int32_t bw = 0;
  int32_t bh = 0;
  int32_t ports = 0;
  if (ReadCcCoefFile9904(coefPath, CcCoefRecTable, &width, &height) != 0) return 0;
  if (ReadHexWordFile(templatePath, w.templateWords, wordCount) != 0) return 0;
  if (ReadPortLayoutFile9904(layoutPath, &bw, &bh, &ports, w.origins) != 0) return 0;
  if (ports != portCount || prefix == nullptr) return 0;
  const int32_t scales[3] = {scaleR, scaleG, scaleB};
  for (const int32_t scale : scales) {
    if (!InRange(scale, 0, kMaxCode)) return 0;
  }
  if (width % bw != 0 || height % bh != 0) return 0;
  for (int32_t p = 0; p < portCount; ++p) {
    const int64_t x0 = int64_t{w.origins[p].x} * bw;
    const int64_t y0 = int64_t{w.origins[p].y} * bh;
    if (x0 < 0 || x0 >= width || y0 < 0 || y0 >= height) continue;
    // The block's records must lie in the table.
    if (x0 + (y0 + bh - 1) * width + bw - 1 >= kCcCoefRecords) continue;
    for (int32_t colour = 0; colour < 3; ++colour) {
      CoefPlane& plane = w.planes[colour];
      plane.width = bw;
      plane.height = bh;
      for (int32_t r = 0; r < bh; ++r) {
        for (int32_t c = 0; c < bw; ++c) {
          plane.values[r * bw + c] = CcCoefRecTable[x0 + (y0 + r) * width + c].c[4 * colour];
        }
      }
      QuantizeCoefPlanes9904(w.quantised[colour], scales[colour], bw, bh, clip, plane.values);
    }
    PackPortCoefWords9904(w.quantised[0], w.quantised[1], w.quantised[2], w.templateWords, w.packed,
                          wordCount, phaseLength);
    const std::string name = NumberedFileName(prefix, p);
    if (name.size() > kMaxPortFileName) continue;
    platform::TextWriter out(name, "wb");
    if (!out.IsOpen()) continue;
    for (int32_t i = 0; i < wordCount; ++i) WriteWordLine(out, w.packed[i]);
    out.Close();
  }
  return 0;
}

int32_t TransCaliDataFiles9904(int32_t portFiles, int32_t groups, const char* inPrefix,
                               int32_t rows, const char* outPrefix) {
  if (!InRange(portFiles, 1, kMaxStreamPortFiles) || !InRange(groups, 1, portFiles) ||
      !InRange(rows, 1, kMaxStreamRows)) {
    return 0;
  }
  if (inPrefix == nullptr || outPrefix == nullptr) return 0;
  const std::string in(inPrefix);
  const std::string outName(outPrefix);
  if (in.size() > kMaxStreamPrefix || outName.size() > kMaxStreamPrefix) return 0;
  const int32_t perGroup = portFiles / groups;
  const int64_t steps = (int64_t{perGroup} + 7) / 8 * 8;
  const int64_t dataWords = steps * 6 * rows * groups / 16;
  const int64_t padded = (dataWords + kPadMultiple - 1) / kPadMultiple * kPadMultiple;
  PortWordFiles ports;
  if (!ports.Open(inPrefix, portFiles)) return 0;
  // Every stream file is created before any is written: one that cannot be opened abandons
  // the run with nothing written.
  for (int32_t s = 0; s < kCaliStreamFiles; ++s) {
    std::FILE* f = platform::OpenRegularFile(NumberedFileName(outPrefix, s), 'w');
    if (f == nullptr) return 0;
    std::fclose(f);
  }
  for (int32_t s = 0; s < kCaliStreamFiles; ++s) {
    platform::TextWriter out(NumberedFileName(outPrefix, s), "wb");
    if (s < kCodeStreams) {
      WriteCodeStream(out, ports, s, groups, perGroup, steps, rows);
    } else {
      WriteZeroLines(out, dataWords);
    }
    WriteZeroLines(out, padded - dataWords);
    out.Close();
  }
  return 0;
}

}  // namespace lp

using namespace lp;

extern "C" int32_t Zq9904getportcalibyblk(const char* coefPath, const char* templatePath,
                                          const char* layoutPath, int32_t scaleR, int32_t scaleG,
                                          int32_t scaleB, int32_t wordCount, int32_t phaseLength,
                                          int32_t portCount, const char* prefix, double clip) {
  return WritePortCaliFiles9904(coefPath, templatePath, layoutPath, scaleR, scaleG, scaleB,
                                wordCount, phaseLength, portCount, prefix, clip);
}

extern "C" int32_t Zq9904calidatatrans(int32_t portFiles, int32_t groups, const char* inPrefix,
                                       int32_t rows, const char* outPrefix) {
  return TransCaliDataFiles9904(portFiles, groups, inPrefix, rows, outPrefix);
}
