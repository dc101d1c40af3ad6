// The 9904 coefficient-file tools and their exports.
#include "calibration/cc_coef_tools.h"

#include <memory>

#include "calibration/state.h"
#include "core/numeric.h"
#include "platform/text_writer.h"

namespace lp {
namespace {

// Reads ccCoef and uv30 text files through CaliFileIn and turns them into other files or a 16-bit
// buffer. Multiplying and rescaling stream one pixel line at a time, so they hold no grid in
// memory, while the uv30 conversion and the packing first load a whole grid of records. A header
// must be recognised before rows are read, because it settles the row format and leaves the file
// at the first line after it. The conversion works in the shared CcCoefRecTable and the packing in
// a table of its own. The exports at the end only forward to these functions.
constexpr double kFixedPointOne = 16384.0;

// The kind of an input and, for a ccCoef file, its size lines; false when it has neither header
// or lacks a size line. A file that is not ccCoef is read again from its first byte.
bool ReadCoefHeader(CaliFileIn& in, CcCoefKind& kind, int32_t& width, int32_t& height) {
  if (in.HasCcCoefHeader()) {
    kind = CcCoefKind::kCcCoef;
    return in.ReadSize("width", width) && in.ReadSize("height", height);
  }
  // The failed test has already consumed header bytes, so the uv30 test would otherwise start in
  // the middle of the file.
  in.Rewind();
  kind = CcCoefKind::kUv30;
  return in.HasUv30Header();
}

// The kinds of two inputs: both ccCoef (with A's size, which must equal B's) or both uv30.
bool ReadPairHeaders(CaliFileIn& a, CaliFileIn& b, CcCoefKind& kind, int32_t& width,
                     int32_t& height) {
  // Both headers are tested before either result is used, so the two files stand at the same stage
  // whichever branch follows. A mixed pair falls through to the uv30 test, where the ccCoef file
  // fails it.
  const bool ccA = a.HasCcCoefHeader();
  const bool ccB = b.HasCcCoefHeader();
  if (ccA && ccB) {
    kind = CcCoefKind::kCcCoef;
    int32_t widthB = 0;
    int32_t heightB = 0;
    if (!a.ReadSize("width", width) || !a.ReadSize("height", height) ||
        !b.ReadSize("width", widthB) || !b.ReadSize("height", heightB)) {
      return false;
    }
    return width == widthB && height == heightB;
  }
  a.Rewind();
  b.Rewind();
  kind = CcCoefKind::kUv30;
  const bool uvA = a.HasUv30Header();
  const bool uvB = b.HasUv30Header();
  return uvA && uvB;
}

// Scales 1 / v - 1 by factor and converts back: v = 0.5 with factor 2 gives 1 / (1 x 2 + 1), about
// 0.333, and v = 1 stays 1 for any finite factor. Zero, negative and NaN values return unchanged,
// which also keeps the division away from zero. The limit is tested on the scaled result only.
double ScaleValue(double v, double factor, double limit, double replacement) {
  if (!(v > 0.0)) return v;
  const double scaled = 1.0 / ((1.0 / v - 1.0) * factor + 1.0);
  return scaled > limit ? replacement : scaled;
}

}  // namespace

int32_t MultiplyCcCoefFiles9904(const char* pathA, const char* pathB, const char* outPath) {
  CaliFileIn a(pathA);
  CaliFileIn b(pathB);
  if (!a.IsOpen() || !b.IsOpen()) return -1;
  CcCoefKind kind = CcCoefKind::kCcCoef;
  int32_t width = 0;
  int32_t height = 0;
  if (!ReadPairHeaders(a, b, kind, width, height)) return -1;
  if (outPath == nullptr) return -1;
  platform::TextWriter out(outPath, "wb");
  if (!out.IsOpen()) return -1;
  WriteCoefHeader(out, kind, width, height);
  CcCoefPixelRec ra{};
  CcCoefPixelRec rb{};
  // Both files advance on each pass, which keeps their lines paired. The first incomplete line in
  // either one ends the output, so the shorter file sets its length, while the header still
  // carries A's size.
  for (int32_t line = 0; line < kCcCoefStreamLines; ++line) {
    const int fieldsA = a.ReadRow(kind, ra);
    const int fieldsB = b.ReadRow(kind, rb);
    if (fieldsA < kCcCoefFields || fieldsB < kCcCoefFields) break;
    for (int i = 0; i < 9; ++i) ra.c[i] *= rb.c[i];
    WriteCoefRow(out, kind, ra);
  }
  out.Close();
  return 0;
}

int32_t ConvertUv30ToCcCoef9904(const char* inPath, const char* outPath, int32_t cap) {
  int32_t largestX = 0;
  int32_t largestY = 0;
  int32_t n = 0;
  {
    // This scope closes the input before the output is opened, so the rows are all in the table
    // before anything is written.
    CaliFileIn in(inPath);
    if (!in.IsOpen()) {
      ConsoleOpenFailed(inPath);
      return 0;
    }
    if (!in.HasUv30Header()) {
      ConsoleMessage("is not uv30 file!\r\n");
      return 0;
    }
    n = in.ReadRows(CcCoefKind::kUv30, CcCoefRecTable, kCcCoefRecords, largestX, largestY);
  }
  const double limit = static_cast<double>(cap);
  for (int32_t i = 0; i < n; ++i) {
    for (double& v : CcCoefRecTable[i].c) {
      // Only the upper side is bounded: with cap 1, 1.5 becomes 1 and -2 stays.
      if (v > limit) v = limit;
    }
  }
  const int32_t width = SizeFromLargest(largestX);
  const int32_t height = SizeFromLargest(largestY);
  // The product is taken in 64 bits because two large coordinates would overflow 32 bits before
  // the range test.
  const int64_t pixels = int64_t{width} * height;
  if (pixels < 1 || pixels > kCcCoefRecords) {
    ConsoleMessage("uv30 file read error!\r\n");
    return 0;
  }
  // Grid positions no line supplied are written as zero coefficients at their position, not
  // as whatever an earlier call left in the table.
  for (int32_t i = n; i < pixels; ++i) {
    CcCoefRecTable[i] = CcCoefPixelRec{};
    // Positions run row by row: with width 4, record 6 gets x = 2 and y = 1.
    CcCoefRecTable[i].x = i % width;
    CcCoefRecTable[i].y = i / width;
  }
  // A std::string must not be built from a null pointer, so a null path is replaced first.
  platform::TextWriter out(outPath == nullptr ? std::string() : std::string(outPath), "wb");
  if (!out.IsOpen()) {
    ConsoleOpenFailed(outPath);
    return 0;
  }
  WriteCoefHeader(out, CcCoefKind::kCcCoef, width, height);
  for (int32_t i = 0; i < pixels; ++i) WriteCoefRow(out, CcCoefKind::kCcCoef, CcCoefRecTable[i]);
  out.Close();
  return 0;
}

int32_t ScaleCcCoefRgb9904(const char* inPath, const char* outPath, double factorR, double factorG,
                           double factorB, double limit, double replacement) {
  CaliFileIn in(inPath);
  if (!in.IsOpen()) return -1;
  CcCoefKind kind = CcCoefKind::kCcCoef;
  int32_t width = 0;
  int32_t height = 0;
  if (!ReadCoefHeader(in, kind, width, height)) return -1;
  if (outPath == nullptr) return -1;
  platform::TextWriter out(outPath, "wb");
  if (!out.IsOpen()) return -1;
  WriteCoefHeader(out, kind, width, height);
  const double factors[3] = {factorR, factorG, factorB};
  CcCoefPixelRec rec{};
  for (int32_t line = 0; line < kCcCoefStreamLines; ++line) {
    if (in.ReadRow(kind, rec) < kCcCoefFields) break;
    // i / 3 picks the matrix row, so c[0..2] use factorR, c[3..5] factorG and c[6..8] factorB.
    for (int i = 0; i < 9; ++i) rec.c[i] = ScaleValue(rec.c[i], factors[i / 3], limit, replacement);
    WriteCoefRow(out, kind, rec);
  }
  out.Close();
  return 0;
}

int32_t PackCcCoefShorts9904(int32_t width, int32_t height, const CcCoefPixelRec* records,
                             uint16_t* buffer) {
  // The signs are tested separately because two negative sizes would give a positive product.
  if (width < 0 || height < 0 || int64_t{width} * height > kCcCoefRecords) return -1;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Records are taken by their index in the table; their own x and y are not consulted.
      const int64_t i = int64_t{y} * width + x;
      uint16_t* words = buffer + 9 * i;
      for (int k = 0; k < 9; ++k) words[k] = 0;
      // Steps of 4 visit the diagonal 0, 4 and 8. A coefficient of 0.5 is stored as 8192 and 1.0
      // as 16384.
      for (int d = 0; d < 9; d += 4) words[d] = TruncLow16(records[i].c[d] * kFixedPointOne);
    }
  }
  return 0;
}

int32_t ReadCcCoefFileToShort9904(const char* path, uint16_t* buffer, int32_t* width,
                                  int32_t* height) {
  // The file reader accepts null sizes, but they are dereferenced here for the packing.
  if (buffer == nullptr || width == nullptr || height == nullptr) return -1;
  // The table takes 5 MiB, so it lives on the heap, and the trailing parentheses zero it.
  const std::unique_ptr<CcCoefPixelRec[]> records(new CcCoefPixelRec[kCcCoefRecords]());
  if (ReadCcCoefFile9904(path, records.get(), width, height) != 0) return -1;
  // The buffer must hold nine words per pixel, at most 589,824. width and height are already set
  // even when the packing refuses the grid.
  return PackCcCoefShorts9904(*width, *height, records.get(), buffer);
}

}  // namespace lp

using namespace lp;

extern "C" int32_t Zq9904multiccCoef(const char* pathA, const char* pathB, const char* outPath) {
  return MultiplyCcCoefFiles9904(pathA, pathB, outPath);
}

extern "C" int32_t Zq9904uv3tocccoefV2(const char* uv30Path, const char* outPath, int32_t cap) {
  return ConvertUv30ToCcCoef9904(uv30Path, outPath, cap);
}

// The third argument has no effect on the result.
extern "C" int32_t Zq9904scaler_rgb(const char* inPath, const char* outPath, int32_t unused,
                                    double factorR, double factorG, double factorB, double limit,
                                    double replacement) {
  (void)unused;
  return ScaleCcCoefRgb9904(inPath, outPath, factorR, factorG, factorB, limit, replacement);
}

extern "C" int32_t Zq9904ReadCCFile2Short(const char* path, uint16_t* buffer, int32_t* width,
                                          int32_t* height) {
  return ReadCcCoefFileToShort9904(path, buffer, width, height);
}

extern "C" int32_t ZQ9904MultiCccoef(const char* pathA, const char* pathB, const char* outPath) {
  return Zq9904multiccCoef(pathA, pathB, outPath);
}

extern "C" int32_t ZQ9904Uv3toCccoefV2(const char* uv30Path, const char* outPath, int32_t cap) {
  return Zq9904uv3tocccoefV2(uv30Path, outPath, cap);
}

extern "C" int32_t ZQ9904ScalerRgb(const char* inPath, const char* outPath, int32_t unused,
                                   double factorR, double factorG, double factorB, double limit,
                                   double replacement) {
  return Zq9904scaler_rgb(inPath, outPath, unused, factorR, factorG, factorB, limit, replacement);
}

extern "C" int32_t ZQ9904ReadCCFile2Short(const char* path, uint16_t* buffer, int32_t* width,
                                          int32_t* height) {
  return Zq9904ReadCCFile2Short(path, buffer, width, height);
}
