// 9937 colour correction: the step and gain set in image words 978..973, the linear conversion
// (equal current steps) with its reverse, and the geometric one (equal ratios) with its two
// reverses. Where the arithmetic is single precision, it is done in float on purpose: the codes
// the card has always received depend on that rounding.
#include "calibration/cc_9937.h"

#include <cmath>
#include <string>

#include "calibration/cc_para.h"
#include "calibration/plane_dump.h"
#include "calibration/state.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/state.h"
#include "platform/math.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"
#include "regfields/reg_fields_9937.h"

namespace lp {
namespace {

constexpr int kColours = 3;
constexpr uint32_t kChip9937 = 24;
constexpr int32_t kTopCode = kCodes9937 - 1;

// What a stored 0 (or a value that is not positive) reads back as.
constexpr double kStoredZeroDefaults[kCCParaValues] = {0.15, 0.15, 0.15, 1.0, 1.3, 1.2};

bool BadSize(int32_t width, int32_t height) { return width < 1 || height < 1; }

int64_t Pixels(int32_t width, int32_t height) { return int64_t{width} * height; }

// A byte result: the low 8 bits of the value truncated to 32 bits.
uint8_t LowByte(double v) {
  return static_cast<uint8_t>(static_cast<uint32_t>(TruncI32(v)) & 0xFFu);
}
int8_t SignedByte(double v) { return static_cast<int8_t>(LowByte(v)); }

int32_t ClampCode(int32_t k) { return k < 0 ? 0 : (k > kTopCode ? kTopCode : k); }

// ---- Linear scheme

// The current of one code step, (1 - min) x current / 14, in single precision.
float LinearStep(float min, float current) { return (1.0f - min) * current / 14.0f; }

// Offset of code k: -step x k truncated (the step widened to double).
int8_t LinearOffset(float step, int32_t k) {
  return SignedByte(-static_cast<double>(step) * static_cast<double>(k));
}

// The code of coefficient v, clipped to min..1.0. A zero step (a current of 0) has no code
// steps: code 0.
uint8_t LinearCode(float v, float min, double current, float step) {
  if (v > 1.0f) v = 1.0f;
  if (v < min) v = min;
  if (step == 0.0f) return 0;
  return LowByte((1.0 - static_cast<double>(v)) * current / static_cast<double>(step));
}

// ---- Geometric scheme

// One colour of the geometric scheme: codes k stand for low^(k / 14).
struct GeometricColour {
  float low;     // (1 - step)^2, the coefficient of code 14
  double rLow;   // (1 / low)^(1/14), the ratio between neighbouring codes
  double e;      // 1 - step x gain (step x gain in single precision)
  double rHigh;  // (1 / e^2)^(1/14), e^2 kept as a float
};

GeometricColour Geometric(float step, float gain) {
  GeometricColour g{};
  const double s = static_cast<double>(step);
  g.low = static_cast<float>((1.0 - s) * (1.0 - s));
  g.e = 1.0 - static_cast<double>(step * gain);
  const float high = static_cast<float>(g.e * g.e);
  g.rLow = platform::Pow(1.0 / static_cast<double>(g.low), 1.0 / 14.0);
  g.rHigh = platform::Pow(1.0 / static_cast<double>(high), 1.0 / 14.0);
  return g;
}

// Offset of code k: (1 / e / rHigh^k - 1) x current + 0.5 truncated; entry 7 is about 0.
// A step x gain of 1 (e = 0) gives no table: 0.
int8_t GeometricOffset(const GeometricColour& g, double current, int32_t k) {
  if (g.e == 0.0) return 0;
  return SignedByte((1.0 / g.e / platform::Pow(g.rHigh, k) - 1.0) * current + 0.5);
}

// The code of coefficient v (already divided by the full scale): the nearest k with
// low^(k / 14) = v, within 0..14.
uint8_t GeometricCode(double v, const GeometricColour& g) {
  if (v > 1.0) v = 1.0;
  if (v < static_cast<double>(g.low)) v = g.low;
  int32_t k = 0;
  if (g.rLow > 1.0) k = TruncI32(platform::Log(1.0 / v) / platform::Log(g.rLow) + 0.5);
  return static_cast<uint8_t>(ClampCode(k));
}

// Coefficient of code k for the ratio between neighbouring codes: 1 / ratio^k.
float GeometricCoefficient(double ratio, int8_t code) {
  return static_cast<float>(1.0 / platform::Pow(ratio, ClampCode(code)));
}

// Coefficient of every code of a picture, each colour with its ratio.
void ReverseGeometric(int32_t width, int32_t height, float* coefficients, const int8_t* codes,
                      const double (&ratio)[kColours]) {
  const int64_t pixels = Pixels(width, height);
  for (int64_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < kColours; ++c) {
      coefficients[i * kColours + c] = GeometricCoefficient(ratio[c], codes[i * kColours + c]);
    }
  }
}

// The full scale of each colour from "max.txt": a value that is not positive or not finite
// (or not read) keeps 1.0, so no coefficient is divided by 0.
void ReadFullScale(double (&max)[kColours]) {
  platform::TokenReader file(m_strAppFolder + "max.txt");
  if (!file.IsOpen()) return;
  for (double& m : max) {
    double read = 0;
    if (!file.NextDouble(read)) break;
    if (std::isfinite(read) && read > 0.0) m = read;
  }
}

const char* const kCoefficientDumps[kColours] = {"9937_cc_r.dat", "9937_cc_g.dat", "9937_cc_b.dat"};
const char* const kCodeDumps[kColours] = {"9937_4bitR.dat", "9937_4bitG.dat", "9937_4bitB.dat"};

}  // namespace

void ReadCCParaFile9937() {
  platform::TokenReader file(m_strAppFolder + "9937para.txt");
  if (!file.IsOpen()) return;
  for (double& v : CCPara9937) {
    double read = 0;
    if (!file.NextDouble(read)) break;
    if (std::isfinite(read)) v = read;
  }
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t ZQ9937TransCccoef(int32_t width, int32_t height, const float* coefficients,
                                      uint8_t* codes, int8_t* table, float minR, float minG,
                                      float minB) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (BadSize(width, height)) return LP_CANNOT_COMPUTE;
  platform::TextWriter listing(m_strAppFolder + "9937cali.txt", "w");
  if (coefficients != nullptr && codes != nullptr && table != nullptr) {
    const float min[kColours] = {minR, minG, minB};
    float step[kColours];
    double current[kColours];
    for (int c = 0; c < kColours; ++c) {
      current[c] = static_cast<double>(CURRW_R.v[c]);
      step[c] = LinearStep(min[c], static_cast<float>(CURRW_R.v[c]));
      for (int32_t k = 0; k < kCodes9937; ++k) table[kCodes9937 * c + k] = LinearOffset(step[c], k);
    }
    const int64_t pixels = Pixels(width, height);
    for (int64_t i = 0; i < pixels; ++i) {
      const float* v = coefficients + i * kColours;
      uint8_t* out = codes + i * kColours;
      for (int c = 0; c < kColours; ++c) out[c] = LinearCode(v[c], min[c], current[c], step[c]);
      listing.Printf(
          "width = %d height = %d r= %lf g = %lf b = %lf outr = %d outg = %d outb = %d\n", width,
          height, static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2]),
          out[0], out[1], out[2]);
    }
  }
  listing.Close();
  return LP_OK;
}

extern "C" uint32_t ZQ9937TransDataReverse(int32_t width, int32_t height, int32_t currentR,
                                           int32_t currentG, int32_t currentB, float* coefficients,
                                           const uint8_t* codes, float aR, float aG, float aB,
                                           int32_t mode) {
  if (BadSize(width, height)) return LP_CANNOT_COMPUTE;
  if (coefficients == nullptr || codes == nullptr) return LP_OK;
  const int32_t current[kColours] = {currentR, currentG, currentB};
  const float a[kColours] = {aR, aG, aB};
  int32_t base[kColours];
  int8_t offset[kColours][kCodes9937];
  for (int c = 0; c < kColours; ++c) {
    float min = a[c];
    base[c] = current[c];
    if (mode != 0) {
      // The current the table was built on, with the minimum squared.
      base[c] = TruncI32(static_cast<float>(current[c]) / min);
      if (base[c] > 255) base[c] = 255;
      min = min * min;
    }
    const float step = LinearStep(min, static_cast<float>(base[c]));
    for (int32_t k = 0; k < kCodes9937; ++k) offset[c][k] = LinearOffset(step, k);
  }
  const int64_t pixels = Pixels(width, height);
  for (int64_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < kColours; ++c) {
      // A current of 0 has no scale to divide by: no correction.
      if (current[c] == 0) {
        coefficients[i * kColours + c] = 1.0f;
        continue;
      }
      const int32_t k = ClampCode(codes[i * kColours + c]);
      coefficients[i * kColours + c] =
          static_cast<float>(int64_t{offset[c][k]} + base[c]) / static_cast<float>(current[c]);
    }
  }
  return LP_OK;
}

extern "C" uint32_t ZQ9937TransDataV2(int32_t width, int32_t height, int32_t currentR,
                                      int32_t currentG, int32_t currentB, float* coefficients,
                                      uint8_t* codes, int8_t* table, float stepR, float stepG,
                                      float stepB, float gainR, float gainG, float gainB,
                                      int32_t mode) {
  if (BadSize(width, height)) return LP_CANNOT_COMPUTE;
  double max[kColours] = {1.0, 1.0, 1.0};
  // Card type 0 keeps a record of every conversion and takes its full scale from a file.
  const bool dumps = m_nControlCardID == 0;
  if (dumps) {
    if (coefficients != nullptr) {
      for (int c = 0; c < kColours; ++c) {
        AppendCoefficientPlane(m_strAppFolder + kCoefficientDumps[c], coefficients, c, width,
                               height);
      }
    }
    ReadFullScale(max);
  }
  if (coefficients == nullptr || codes == nullptr || table == nullptr) return LP_OK;
  const int32_t current[kColours] = {currentR, currentG, currentB};
  const float step[kColours] = {stepR, stepG, stepB};
  const float gain[kColours] = {gainR, gainG, gainB};
  const int64_t pixels = Pixels(width, height);
  if (mode != 0) {
    for (int64_t i = 0; i < pixels; ++i) {
      for (int c = 0; c < kColours; ++c) coefficients[i * kColours + c] *= 1.0f - step[c];
    }
  }
  GeometricColour colour[kColours];
  for (int c = 0; c < kColours; ++c) {
    colour[c] = Geometric(step[c], gain[c]);
    for (int32_t k = 0; k < kCodes9937; ++k) {
      table[kCodes9937 * c + k] = GeometricOffset(colour[c], static_cast<double>(current[c]), k);
    }
  }
  for (int64_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < kColours; ++c) {
      const double v = static_cast<double>(coefficients[i * kColours + c]) / max[c];
      codes[i * kColours + c] = GeometricCode(v, colour[c]);
    }
  }
  if (dumps) {
    for (int c = 0; c < kColours; ++c) {
      AppendCodePlane(m_strAppFolder + kCodeDumps[c], codes, c, width, height);
    }
  }
  return LP_OK;
}

extern "C" uint32_t ZQ9937TransData(int32_t width, int32_t height, int32_t currentR,
                                    int32_t currentG, int32_t currentB, float* coefficients,
                                    uint8_t* codes, int8_t* table, float, float, float,
                                    int32_t mode) {
  ReadCCParaFile9937();
  const double* p = CCPara9937;
  return ZQ9937TransDataV2(width, height, currentR, currentG, currentB, coefficients, codes, table,
                           static_cast<float>(p[0]), static_cast<float>(p[1]),
                           static_cast<float>(p[2]), static_cast<float>(p[3]),
                           static_cast<float>(p[4]), static_cast<float>(p[5]), mode);
}

extern "C" uint32_t ZQ9937TransCccoefReverse(int32_t width, int32_t height, float* coefficients,
                                             const int8_t* codes, float aR, float aG, float aB) {
  if (BadSize(width, height)) return LP_CANNOT_COMPUTE;
  if (coefficients == nullptr || codes == nullptr) return LP_OK;
  const float a[kColours] = {aR, aG, aB};
  double ratio[kColours];
  for (int c = 0; c < kColours; ++c) {
    ratio[c] = platform::Pow(1.0 / static_cast<double>(a[c]), 1.0 / 14.0);
  }
  ReverseGeometric(width, height, coefficients, codes, ratio);
  return LP_OK;
}

extern "C" uint32_t ZQ9937TransCccoefReverseV2(int32_t width, int32_t height, float* coefficients,
                                               const int8_t* codes, float stepR, float stepG,
                                               float stepB) {
  if (BadSize(width, height)) return LP_CANNOT_COMPUTE;
  if (coefficients == nullptr || codes == nullptr) return LP_OK;
  const float step[kColours] = {stepR, stepG, stepB};
  double ratio[kColours];
  for (int c = 0; c < kColours; ++c) {
    const double s = static_cast<double>(step[c]);
    const float low = static_cast<float>((1.0 - s) * (1.0 - s));
    ratio[c] = platform::Pow(1.0 / static_cast<double>(low), 1.0 / 14.0);
  }
  ReverseGeometric(width, height, coefficients, codes, ratio);
  return LP_OK;
}

extern "C" uint32_t ZQ9937GetCCPara(float* stepR, float* stepG, float* stepB, float* gainR,
                                    float* gainG, float* gainB) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID != kChip9937) return LP_NOT_FOR_CHIP;
  float* const out[kCCParaValues] = {stepR, stepG, stepB, gainR, gainG, gainB};
  for (float* p : out) {
    if (p == nullptr) return LP_OUT_OF_RANGE;
  }
  for (int k = 0; k < kCCParaValues; ++k) {
    const float word = static_cast<float>(MainWord(kCCParaWord9937 - k));
    double v = static_cast<double>(word) / 10000.0;
    if (v <= 0.0) v = kStoredZeroDefaults[k];
    CCPara9937[k] = v;
    *out[k] = static_cast<float>(v);
  }
  return LP_OK;
}

extern "C" uint32_t ZQ9937SetCCPara(float stepR, float stepG, float stepB, float gainR, float gainG,
                                    float gainB) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID != kChip9937) return LP_NOT_FOR_CHIP;
  const double values[kCCParaValues] = {stepR, stepG, stepB, gainR, gainG, gainB};
  for (int k = 0; k < kCCParaValues; ++k) {
    if (!CCParaInRange(k, values[k])) return LP_OUT_OF_RANGE;
  }
  for (int k = 0; k < kCCParaValues; ++k) {
    const int64_t word = kCCParaWord9937 - k;
    const uint16_t stored = TruncLow16(values[k] * 10000.0);
    if (MainWord(word) != stored) bUnchangedSinceLoad = 0;
    CCPara9937[k] = values[k];
    SetMainWord(word, stored);
  }
  return LP_OK;
}
