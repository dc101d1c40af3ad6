// The chip-22 engine: its entry, and the preparation that runs before the code tables (frame
// slicing, brightness curve, level steps, gamma targets and the 512-unit shares).
#include "drivers/engines/gen_param_buf_id22.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <span>

#include "core/image.h"
#include "core/interleave_tables.h"
#include "core/numeric.h"
#include "drivers/engines/code_tables_id22.h"
#include "drivers/engines/oe_slices_id22.h"
#include "drivers/state.h"
#include "params/timing.h"
#include "platform/math.h"

namespace lp {
namespace {

constexpr int32_t kFullScale = 65535;
constexpr int32_t kMaxBits = 16;
constexpr int32_t kMaxHalvings = 24;
constexpr int32_t kTotalUnits = 512;
// Slices 0..31 pool their shares on slice 31, whatever the number of unit slices.
constexpr int32_t kPooledSlice = 31;
// The correction walk never touches slices 0 and 1.
constexpr int32_t kLowestCorrected = 2;
constexpr uint32_t kFewScanLines = 9;  // below: 32 unit slices and code layout 1

int32_t FramesOf(const OeWorkId22& w) { return std::clamp(w.frm, 1, kMaxFramesId22); }
int32_t SlicesOf(const OeWorkId22& w) { return std::clamp(w.nt, 1, kSlicesPerFrameId22); }

// Sums in 32 bits that wrap as the card's arithmetic does, without overflowing in C++.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The bit count b of the frame clocks t (b = 1, then one more per halving while t > 1),
// limited to 16.
int32_t BitCount(double clocks) {
  int32_t bits = 1;
  double t = clocks;
  for (int32_t i = 0; i < kMaxHalvings && t > 1.0; ++i) {
    t = t / 2.0;
    ++bits;
  }
  return std::min(bits, kMaxBits);
}

void BuildGammaCurve(OeWorkId22& w) {
  const int32_t k =
      TruncI32(255.0 * platform::Pow(w.nGammaStart / 65535.0 * w.dBright, 1.0 / w.dGamma));
  w.dGammaCurve[0] = 0.0;
  for (int32_t l = 1; l < kGreyLevelsId22; ++l) {
    // l + k formed wide: a saturated k would overflow in 32 bits.
    const double level = static_cast<double>(int64_t{l} + k);
    w.dGammaCurve[l] = w.dBright * 65535.0 * platform::Pow(level / (k + 255.0), w.dGamma);
  }
}

// Level steps: the first one at least `first`, every later one at least `step`.
void BuildLevelSteps(OeWorkId22& w, int32_t first, int32_t step) {
  w.dGammaDiff[0] = 0.0;
  w.nGammaInc[0] = 0;
  w.nGammaCum[0] = 0;
  for (int32_t l = 1; l < kGreyLevelsId22; ++l) {
    w.dGammaDiff[l] = w.dGammaCurve[l] - w.dGammaCurve[l - 1];
    if (l == 1) {
      w.nGammaInc[l] = first;
    } else {
      w.nGammaInc[l] = step > w.dGammaDiff[l] ? step : TruncI32(w.dGammaDiff[l]);
    }
    w.nGammaCum[l] = WrapAdd(w.nGammaCum[l - 1], w.nGammaInc[l]);
  }
}

// A slice on the b-bit scale, in integer arithmetic (the product formed wide).
double ScaledSlice(int32_t slice, int32_t fullScale, int32_t total) {
  return static_cast<double>(int64_t{slice} * fullScale / total);
}

void ScaleSlices(OeWorkId22& w, int32_t fullScale, int32_t total) {
  const int32_t frames = FramesOf(w);
  const int32_t nt = SlicesOf(w);
  for (int32_t s = 0; s < nt; ++s) w.dSliceSum[s] = 0.0;
  for (int32_t f = 0; f < frames; ++f) {
    for (int32_t s = 0; s < nt; ++s) {
      const int32_t i = f * nt + s;
      w.dSliceScaled[i] = ScaledSlice(w.nSlice[i], fullScale, total);
      w.dSliceSum[s] += w.dSliceScaled[i];
    }
  }
}

void SetGammaTargets(const OeWorkId22& w, OeOutputId22& t) {
  const int32_t top = w.nGammaCum[kGreyLevelsId22 - 1];
  for (int32_t l = 0; l < kGreyLevelsId22; ++l) {
    // A curve that sums to 0 has no levels to aim at.
    const int32_t target =
        top == 0 ? 0 : TruncI32(w.nGammaCum[l] * 65535.0 * w.dBright / top + 0.5);
    t.nGammaTarget[l] = std::min(target, kFullScale);
  }
}

// The share of each slice in 512 units: slices 0..31 pooled on slice 31, each later slice
// rounded and given at least one unit. Returns the units handed out.
int32_t ShareUnits(OeWorkId22& w) {
  const int32_t nt = SlicesOf(w);
  w.dSliceTotal = 0.0;
  for (int32_t s = 0; s < nt; ++s) w.dSliceTotal += w.dSliceSum[s];
  double pooled = 0.0;
  int32_t handedOut = 0;
  for (int32_t s = 0; s < nt; ++s) {
    w.dSliceShare[s] = w.dSliceTotal != 0.0 ? w.dSliceSum[s] * 512.0 / w.dSliceTotal : 0.0;
    pooled += w.dSliceShare[s];
    int32_t units = 0;
    if (s == kPooledSlice) {
      units = TruncI32(pooled + 0.5);
    } else if (s > kPooledSlice) {
      units = TruncI32(w.dSliceShare[s] + 0.5);
      if (units == 0) units = 1;
    }
    w.nSliceUnits[s] = units;
    handedOut += units;
  }
  return handedOut;
}

// Brings the units to 512 one at a time, from the last slice down to slice 2 and round again.
void CorrectUnitsTo512(OeWorkId22& w, int32_t handedOut) {
  const int32_t nt = SlicesOf(w);
  const int32_t d = kTotalUnits - handedOut;
  const int32_t delta = d < 0 ? -1 : 1;
  int32_t i = nt - 1;
  for (int32_t n = std::abs(d); n > 0; --n) {
    w.nSliceUnits[i] += delta;
    --i;
    if (i < kLowestCorrected) i = nt - 1;
  }
}

// Words written straight into the image, kept inside it.
void StoreWord(uint16_t* image, int64_t word, uint16_t value) {
  if (image == usMain) {
    SetMainWord(word, value);
  } else if (image != nullptr && InMainImage(word)) {
    image[static_cast<size_t>(word)] = value;
  }
}

template <typename T>
void StoreLow16(uint16_t* image, int64_t firstWord, std::span<const T> values) {
  for (size_t i = 0; i < values.size(); ++i) {
    StoreWord(image, firstWord + static_cast<int64_t>(i),
              static_cast<uint16_t>(static_cast<uint32_t>(values[i]) & 0xFFFFu));
  }
}

// The dm area of chip 22: the three packed tables, then the gamma targets and grey codes.
constexpr int64_t kDm0Word = 2048;
constexpr int64_t kDm1Word = 3072;
constexpr int64_t kDm2Word = 4096;
constexpr int64_t kGammaTargetWord = 5120;
constexpr int64_t kDirtCodeWord = 5376;

void StoreTables(uint16_t* image, const OeOutputId22& t) {
  StoreLow16(image, kDm0Word, std::span<const uint32_t>(t.nDm0));
  StoreLow16(image, kDm1Word, std::span<const uint32_t>(t.nDm1));
  StoreLow16(image, kDm2Word, std::span<const uint32_t>(t.nDm2));
  StoreLow16(image, kGammaTargetWord, std::span<const int32_t>(t.nGammaTarget));
  StoreLow16(image, kDirtCodeWord, std::span<const uint32_t>(t.nDirtCode));
}

void Interleave(OeOutputId22& t) {
  // The position table is read as the unsigned words it is packed into.
  const std::span<const uint32_t> positions(reinterpret_cast<const uint32_t*>(t.nPosTable),
                                            kDmWordsId22);
  InterleaveTables(
      InterleaveArrays{t.nUnitCode, t.nSliceFloat, positions, t.nDm0, t.nDm1, t.nDm2, t.nLevelMap});
}

}  // namespace

int32_t GetFullScaleId22() { return kFullScale; }

void PrepareOeTablesId22(OeWorkId22* work, OeOutputId22* tables) {
  if (work == nullptr || tables == nullptr) return;
  OeWorkId22& w = *work;
  const double clocks = static_cast<double>(int64_t{FramesOf(w)} * std::max(w.frmlen, 1));
  const int32_t first = TruncI32(w.nGammaStart * 65536.0 / clocks + 1.0);
  const int32_t step = TruncI32(w.nGammaStep * 65536.0 / clocks + 1.0);
  w.nShift = kMaxBits - BitCount(clocks);
  const int32_t fullScale = kFullScale >> w.nShift;

  BuildGammaCurve(w);
  BuildLevelSteps(w, first, step);

  int32_t total = 0;
  SplitFrameSlicesId22(w.nSlice, w.frm, w.frmlen, w.nUnitSlices, &w.nt, &total);
  if (total < 1) total = fullScale;
  ScaleSlices(w, fullScale, total);
  SetGammaTargets(w, *tables);
  CorrectUnitsTo512(w, ShareUnits(w));
}

int32_t GenParamBufId22(uint16_t* image, int32_t frmlen, int32_t frm, double gamma,
                        double brightness, int32_t gammaStart, int32_t gammaStep) {
  OeWorkId22& w = OeParaId22;
  // The tables hold at most 64 frames, and a frame has at least one clock.
  w.frmlen = std::max(frmlen, 1);
  w.frm = std::clamp(frm, 1, kMaxFramesId22);
  w.dGamma = gamma;
  w.dBright = brightness / 100.0;
  w.nGammaStart = gammaStart;
  w.nGammaStep = gammaStep;
  const bool fewLines = m_nScanNum < kFewScanLines;
  w.nUnitSlices = fewLines ? 32 : 8;
  w.dismode = fewLines ? 1 : 0;

  PrepareOeTablesId22(&w, &OeTablesId22);
  GenCodeTablesId22(&w, &OeTablesId22);
  Interleave(OeTablesId22);
  StoreTables(image, OeTablesId22);
  return 0;
}

}  // namespace lp
