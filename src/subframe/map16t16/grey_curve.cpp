// Normalising and loading grey curves.
#include "subframe/map16t16/grey_curve.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "subframe/map16t16/grey_step_tables.h"

namespace lp {
namespace {

// Brings 256-entry luminance curves to a scale whose full value is 65535, and can then replace the
// window part with step codes or targets. The two fix-value loaders pick a band, may first rebuild
// the curve from bit weights, and hand over to LoadGreyStepCurve, which scales, loads the window
// and sets the mark. The mark in entry 255 is the state these steps share: once it is set the
// scale is left alone, so scaling has to come before the window is replaced.
constexpr double kFullScale = 65535.0;
constexpr uint32_t kMarkIndex = 255;

// First lit plus last lit window step; a window with nothing lit takes entries 1 and n - 1.
double WindowSpan(const Map16t16Params& p, const double* curve) {
  const double* w = curve + p.nWindowStart;
  // Keeps the window inside the 256 entries; nWindowStart itself is not clamped and has to lie in
  // 0..256.
  const int32_t room = static_cast<int32_t>(kGreyCurveEntries) - p.nWindowStart;
  const int32_t n = std::clamp(p.nSteps, 0, room);
  int32_t first = 1;
  int32_t last = n - 1;
  for (int32_t i = 0; i < n; ++i) {
    if (w[i] > 0) {
      first = i;
      break;
    }
  }
  for (int32_t i = n - 1; i >= 0; --i) {
    if (w[i] > 0) {
      last = i;
      break;
    }
  }
  // A window of fewer than two entries has no pair to add.
  if (first < 0 || first >= n || last < 0 || last >= n) return 0.0;
  // A single lit entry counts twice: 100 alone gives 200. With nothing lit the sum is not above 0,
  // which makes both callers skip the scaling. With first 0.5 and last 99.5 the span is 100, and
  // the last step scales to about 65207, one first step short of 65535.
  return w[first] + w[last];
}

void Scale(double* curve, int32_t count, double s) {
  for (int32_t j = 0; j < count; ++j) curve[j] = curve[j] * kFullScale / s;
}

bool IsOneOf(uint32_t id, std::initializer_list<uint32_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void NormaliseGreyCurve(const Map16t16Params* params, double* curve) {
  if (params == nullptr || curve == nullptr) return;
  // Written as a negated comparison so that a NaN mark also leaves the curve alone. Scaling does
  // not set the mark, but a second pass finds a pair that already adds up to 65535 and changes
  // next to nothing.
  if (!(curve[kMarkIndex] < kFullScale)) return;
  const double s = WindowSpan(*params, curve);
  if (s > 0) Scale(curve, kGreyCurveEntries, s);
}

void LoadGreyStepCurve(const PwmModeRecord* rec, const Map16t16Params* params, double* curve,
                       int32_t count, int32_t mode) {
  if (rec == nullptr || params == nullptr || curve == nullptr) return;
  // Read before the switch below, which overwrites the luminances this sum needs.
  const double s = WindowSpan(*params, curve);
  if (s > 0 && curve[kMarkIndex] != kFullScale) {
    Scale(curve, std::clamp(count, 0, static_cast<int32_t>(kGreyCurveEntries)), s);
  }
  const uint32_t start = static_cast<uint32_t>(params->nWindowStart);
  const uint32_t n = static_cast<uint32_t>(std::clamp(params->nSteps, 0, 128));
  switch (mode) {
    case kWindowStepsA:
    case kWindowStepsC:
      // A missing table leaves the window with its scaled luminances.
      if (const uint32_t* codes = mode == kWindowStepsA ? rec->pStepsA : rec->pStepsC) {
        // Code tables share the curve's index, so curve[41] takes codes[41].
        for (uint32_t i = start; i < start + n && i < kGreyCurveEntries; ++i) curve[i] = codes[i];
      }
      break;
    case kWindowTargetsD:
    case kWindowTargetsE:
      if (const uint32_t* targets = mode == kWindowTargetsD ? rec->pStepsD : rec->pStepsE) {
        // Target lists count from the window's first entry instead: with a start of 41, curve[41]
        // takes targets[0].
        for (uint32_t k = 0; k < n && start + k < kGreyCurveEntries; ++k) {
          curve[start + k] = targets[k];
        }
      }
      break;
    default: break;
  }
  // Set even when nothing was scaled, so that a later NormaliseGreyCurve does not take loaded
  // codes for luminances and rescale them.
  curve[kMarkIndex] = kFullScale;
}

void LoadGreyStepCurveDefault(const PwmModeRecord* rec, const Map16t16Params* params, double* curve,
                              int32_t count) {
  LoadGreyStepCurve(rec, params, curve, count, kWindowNone);
}

void LoadGreyStepCurveByGamma(const PwmModeRecord* rec, const Map16t16Params* params, double* curve,
                              int32_t count, double dFixValue) {
  if (rec == nullptr) return;
  double g = dFixValue;
  // Moves mode 209 at about 1.9 from the last band, which loads no window, to the first, which
  // loads the codes of pStepsC.
  if (g > 1.89 && g < 1.91 && rec->nModeId == 209) g = 1.01;
  const bool fill =
      rec->pBitWeights != nullptr && IsOneOf(rec->nModeId, {177, 171, 93, 83, 172, 84});
  if (g < 1.2) {
    // The fill has to come first: it rewrites all 256 entries and sets the mark, so the load skips
    // scaling and replaces only the window.
    if (fill) FillCurveFromBitLuminance(rec, curve);
    LoadGreyStepCurve(rec, params, curve, count, kWindowStepsC);
  } else if (g < 1.8) {
    if (fill) FillCurveFromBitLuminance(rec, curve);
    LoadGreyStepCurve(rec, params, curve, count, kWindowTargetsE);
  } else {
    LoadGreyStepCurve(rec, params, curve, count, kWindowNone);
  }
}

void LoadGreyStepCurveNormal(const PwmModeRecord* rec, const Map16t16Params* params, double* curve,
                             int32_t count, double dFixValue) {
  if (rec == nullptr) return;
  const double g = dFixValue;
  const bool weights = rec->pBitWeights != nullptr;
  if (g < 1.2) {
    if (weights && IsOneOf(rec->nModeId, {93, 83, 177, 171})) FillCurveFromBitLuminance(rec, curve);
    LoadGreyStepCurve(rec, params, curve, count, kWindowStepsA);
  } else if (g < 1.8) {
    // The measured bit weights stand for the targets of these modes.
    if (weights && IsOneOf(rec->nModeId, {93, 83, 177, 171, 172, 84})) {
      // No window load follows, so the window keeps the summed weights.
      FillCurveFromBitLuminance(rec, curve);
    } else {
      LoadGreyStepCurve(rec, params, curve, count, kWindowTargetsD);
    }
  } else {
    LoadGreyStepCurve(rec, params, curve, count, kWindowNone);
  }
}

void FillCurveFromBitLuminance(const PwmModeRecord* rec, double* curve) {
  if (curve == nullptr) return;
  if (rec != nullptr && rec->pBitWeights != nullptr && rec->pStepsC != nullptr) {
    for (uint32_t i = 0; i < kGreyCurveEntries; ++i) {
      double sum = 0.0;
      for (uint32_t b = 0; b < 16; ++b) {
        // Code 18432 has bits 14 and 11 set and sums pBitWeights[14] + pBitWeights[11].
        if ((rec->pStepsC[i] >> b) & 1u) sum += rec->pBitWeights[b];
      }
      curve[i] = sum;
    }
  }
  curve[kMarkIndex] = kFullScale;
}

}  // namespace lp
