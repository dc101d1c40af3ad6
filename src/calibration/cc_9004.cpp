/*
 * Keeps six colour-correction parameters in image words and converts per-pixel coefficients to
 * 12-bit current codes and back. The get and set calls need a loaded image and a matching chip,
 * and both refresh CCPara9004. The conversions check neither and do not read that set: their
 * currents, ranges and fixes come in as arguments. ForwardCode and ReverseCoefficient apply
 * opposite steps, so a picture must be reversed with the same arguments and mode, and returns
 * exact only up to truncation and the cap at 1023.
 */
#include "calibration/cc_9004.h"

#include <string>

#include "calibration/cc_para.h"
#include "calibration/plane_dump.h"
#include "calibration/state.h"
#include "core/numeric.h"
#include "family990x/state.h"
#include "platform/text_writer.h"

namespace lp {
namespace {

// What a stored 0 (or a value that is not positive) reads back as.
constexpr double kStoredZeroDefaults[6] = {0.4, 0.4, 0.4, 1.0, 1.3, 1.2};

bool IsCCChip9004() { return nchipID0x == 16 || nchipID0x == 26; }

// One colour's current, led range and fix.
struct Colour {
  // Current at coefficient 1.0, on the 10-bit scale of the codes.
  int32_t current;
  float ledRange;
  // Scales the distance of a coefficient from 1.0; at 1 it changes nothing.
  float fix;
};

// Mode 0 first divides by 1 - ledRange, then fix scales the distance from 1 and the current turns
// it into a code value. With k = 0.375, ledRange 0.5, fix 0.5 and current 200: 0.75, then 0.875,
// then 175, sent as code 335.
uint16_t ForwardCode(float k, const Colour& col, int32_t mode) {
  if (mode == 0) {
    float d = static_cast<float>(1.0 - static_cast<double>(col.ledRange));
    // A range of 1 or more would divide by zero or flip the sign, so 0.6 is used as the divisor.
    if (d <= 0.0f) d = 0.6f;
    k = k / d;
  }
  const float x = static_cast<float>((static_cast<double>(k) - 1.0) * col.fix + 1.0);
  int32_t v = TruncI32(x * static_cast<float>(col.current));
  // The code has room for 10 bits; without the cap CurrentCode9004 would drop the higher bits and
  // a bright pixel would turn dark.
  if (v > 1023) v = 1023;
  return CurrentCode9004(v);
}

// Undoes ForwardCode: code 335 gives 5 x 32 + 15 = 175, then 0.875, 0.75 and, in mode 0 with range
// 0.5, 0.375. The current and fix must not be 0; the caller sees to both.
float ReverseCoefficient(uint16_t code, const Colour& col, int32_t mode) {
  // Masking with 31 turns a part sent as 32 back into 0.
  const int32_t v = ((code >> 6) & 31) * 32 + (code & 31);
  const float x = static_cast<float>(v) / static_cast<float>(col.current);
  float y = static_cast<float>((static_cast<double>(x) - 1.0) / col.fix + 1.0);
  if (mode == 0) y = static_cast<float>(y * (1.0 - static_cast<double>(col.ledRange)));
  return y;
}

}  // namespace

// Only the low 10 bits of v are used. 64 splits into 2 and 0 and becomes 2 x 64 + 32 = 160; 0
// becomes 32 x 64 + 32 = 2080, so no part is ever sent as 0.
uint16_t CurrentCode9004(int32_t v) {
  int32_t hi = (v >> 5) & 31;
  int32_t lo = v & 31;
  if (hi == 0) hi = 32;
  if (lo == 0) lo = 32;
  return static_cast<uint16_t>(hi * 64 + lo);
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t Zq9004GetCCPara(float* stepR, float* stepG, float* stepB, float* gainR,
                                    float* gainG, float* gainB) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (!IsCCChip9004()) return LP_NOT_FOR_CHIP;
  float* const out[6] = {stepR, stepG, stepB, gainR, gainG, gainB};
  // All six pointers are checked before the loop below, so a refused call changes neither the
  // outputs nor CCPara9004.
  for (float* p : out) {
    if (p == nullptr) return LP_OUT_OF_RANGE;
  }
  for (int k = 0; k < 6; ++k) {
    // Words hold the value times 10000, so 4000 reads as 0.4.
    double v = static_cast<double>(static_cast<float>(usMain0x[kCCParaWord9004 + k])) / 10000.0;
    if (v <= 0.0) v = kStoredZeroDefaults[k];
    CCPara9004[k] = v;
    *out[k] = static_cast<float>(v);
  }
  return LP_OK;
}

extern "C" uint32_t Zq9004SetCCPara(float stepR, float stepG, float stepB, float gainR, float gainG,
                                    float gainB) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (!IsCCChip9004()) return LP_NOT_FOR_CHIP;
  const double values[6] = {stepR, stepG, stepB, gainR, gainG, gainB};
  // The whole set is checked before anything is stored, so one bad value leaves the old set
  // complete.
  for (int k = 0; k < 6; ++k) {
    if (!CCParaInRange(k, values[k])) return LP_OUT_OF_RANGE;
  }
  for (int k = 0; k < 6; ++k) {
    CCPara9004[k] = values[k];
    // The factor must match the division in Zq9004GetCCPara.
    usMain0x[kCCParaWord9004 + k] = TruncLow16(values[k] * 10000.0);
  }
  return LP_OK;
}

extern "C" uint32_t Zq9004TransDataV2(int32_t width, int32_t height, int32_t currentR,
                                      int32_t currentG, int32_t currentB, const float* coefficients,
                                      uint16_t* codes, float ledRangeR, float ledRangeG,
                                      float ledRangeB, float fixR, float fixG, float fixB,
                                      int32_t mode) {
  if (width < 1 || height < 1) return LP_CANNOT_COMPUTE;
  {
    // The arguments are recorded even when the buffers are null; mode "w" replaces the record of
    // the previous call.
    platform::TextWriter para(TempFilePath0x + "9004_cc_para.dat", "w");
    para.Printf(
        "width = %d height = %d currentR = %d currentG = %d currentB = %d ledranger = %lf "
        "ledrangeg = %lf ledrangeb = %lf fixr = %lf fixg = %lf fixb = %lf mode = %d\n",
        width, height, currentR, currentG, currentB, static_cast<double>(ledRangeR),
        static_cast<double>(ledRangeG), static_cast<double>(ledRangeB), static_cast<double>(fixR),
        static_cast<double>(fixG), static_cast<double>(fixB), mode);
    para.Close();
  }
  // A missing buffer is not an error: without coefficients only the arguments are recorded,
  // without codes the coefficient planes as well. LP_OK therefore does not prove that codes were
  // written.
  if (coefficients == nullptr) return LP_OK;
  AppendCoefficientPlane(TempFilePath0x + "9004_cc_r.dat", coefficients, 0, width, height);
  AppendCoefficientPlane(TempFilePath0x + "9004__cc_g.dat", coefficients, 1, width, height);
  AppendCoefficientPlane(TempFilePath0x + "9004__cc_b.dat", coefficients, 2, width, height);
  if (codes == nullptr) return LP_OK;
  const Colour colours[3] = {
      {currentR, ledRangeR, fixR}, {currentG, ledRangeG, fixG}, {currentB, ledRangeB, fixB}};
  // Widened before multiplying, so a large picture does not overflow 32 bits.
  const int64_t pixels = int64_t{width} * height;
  for (int64_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < 3; ++c) {
      codes[i * 3 + c] = ForwardCode(coefficients[i * 3 + c], colours[c], mode);
    }
  }
  // Must follow the loop, since these dumps record its results.
  AppendCodePlane(TempFilePath0x + "9004_12bitR.dat", codes, 0, width, height);
  AppendCodePlane(TempFilePath0x + "9004_12bitG.dat", codes, 1, width, height);
  AppendCodePlane(TempFilePath0x + "9004_12bitB.dat", codes, 2, width, height);
  return LP_OK;
}

extern "C" uint32_t Zq9004TransCccoefReverseV2(int32_t width, int32_t height, int32_t currentR,
                                               int32_t currentG, int32_t currentB,
                                               float* coefficients, const uint16_t* codes,
                                               float ledRangeR, float ledRangeG, float ledRangeB,
                                               float fixR, float fixG, float fixB, int32_t mode) {
  if (width < 1 || height < 1) return LP_CANNOT_COMPUTE;
  // A missing buffer returns LP_OK with nothing converted.
  if (coefficients == nullptr || codes == nullptr) return LP_OK;
  const float fix[3] = {fixR, fixG, fixB};
  Colour colours[3] = {
      {currentR, ledRangeR, fixR}, {currentG, ledRangeG, fixG}, {currentB, ledRangeB, fixB}};
  for (int c = 0; c < 3; ++c) {
    // ReverseCoefficient divides by fix; 1 makes that step neutral.
    if (fix[c] <= 0.0f) colours[c].fix = 1.0f;
  }
  const int64_t pixels = int64_t{width} * height;
  for (int64_t i = 0; i < pixels; ++i) {
    for (int c = 0; c < 3; ++c) {
      // A zero current has no coefficient: that colour is left as it is.
      if (colours[c].current == 0) continue;
      coefficients[i * 3 + c] = ReverseCoefficient(codes[i * 3 + c], colours[c], mode);
    }
  }
  return LP_OK;
}

// This and the three exports below pass their arguments straight to the functions spelled Zq.
extern "C" uint32_t ZQ9004GetCCPara(float* stepR, float* stepG, float* stepB, float* gainR,
                                    float* gainG, float* gainB) {
  return Zq9004GetCCPara(stepR, stepG, stepB, gainR, gainG, gainB);
}

extern "C" uint32_t ZQ9004SetCCPara(float stepR, float stepG, float stepB, float gainR, float gainG,
                                    float gainB) {
  return Zq9004SetCCPara(stepR, stepG, stepB, gainR, gainG, gainB);
}

extern "C" uint32_t ZQ9004TransDataV2(int32_t width, int32_t height, int32_t currentR,
                                      int32_t currentG, int32_t currentB, const float* coefficients,
                                      uint16_t* codes, float ledRangeR, float ledRangeG,
                                      float ledRangeB, float fixR, float fixG, float fixB,
                                      int32_t mode) {
  return Zq9004TransDataV2(width, height, currentR, currentG, currentB, coefficients, codes,
                           ledRangeR, ledRangeG, ledRangeB, fixR, fixG, fixB, mode);
}

extern "C" uint32_t ZQ9004TransCccoefReverseV2(int32_t width, int32_t height, int32_t currentR,
                                               int32_t currentG, int32_t currentB,
                                               float* coefficients, const uint16_t* codes,
                                               float ledRangeR, float ledRangeG, float ledRangeB,
                                               float fixR, float fixG, float fixB, int32_t mode) {
  return Zq9004TransCccoefReverseV2(width, height, currentR, currentG, currentB, coefficients,
                                    codes, ledRangeR, ledRangeG, ledRangeB, fixR, fixG, fixB, mode);
}
