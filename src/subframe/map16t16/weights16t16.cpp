// 16-to-16 tables from measured or planned bit weights: greedy searches for the coarse and
// middle parts, a least-error search for the fine part.
#include "subframe/map16t16/weights16t16.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"

namespace lp {
namespace {

constexpr int32_t kWeights = 16;
constexpr int32_t kCoarseEnd = 3;   // weight indices 0..2: code bits 15..13
constexpr int32_t kMiddleEnd = 8;   // weight indices 3..7: code bits 12..8
constexpr int32_t kMiddleRestMax = 511;
constexpr double kNoCode = 9999999.9;  // remainder of a search that can offer no code

bool Usable(double w) { return w > 0.0; }

// Rounded count of levels of size s in a remaining value.
int32_t RestLevels(double rest, double s) { return TruncI32(rest / s + 0.5); }

}  // namespace

uint32_t GreedyCodeRange(const double* weights, double value, int32_t from, int32_t to,
                         double* rest) {
  from = std::clamp(from, 0, kWeights);
  to = std::clamp(to, 0, kWeights);
  uint32_t code = 0;
  for (int32_t i = from; i < to; ++i) {
    if (Usable(weights[i]) && value >= weights[i]) {
      code |= 1u << (15 - i);
      value -= weights[i];
    }
  }
  if (rest != nullptr) *rest = value;
  return code;
}

int32_t LeastErrorCode(const double* weights, double value, uint32_t from, uint32_t to,
                       double* error) {
  if (error != nullptr) *error = 0.0;
  to = std::min<uint32_t>(to, kWeights);
  if (from >= to) return 0;
  const uint32_t span = to - from;
  uint32_t z = 0;
  while (z < kWeights && !Usable(weights[kWeights - 1 - z])) ++z;
  if (z >= span) {
    if (error != nullptr) *error = kNoCode;
    return 0;
  }
  int32_t bestCode = 0;
  double best = kNoCode;
  for (uint32_t c = 0; c < (1u << span); c += 1u << z) {
    double sum = 0.0;
    for (uint32_t b = 0; b < span; ++b) {
      if ((c >> b) & 1u) sum += weights[to - 1 - b];
    }
    const double r = value - sum;
    const double limit = std::fabs(best);
    if (-limit < r && r < limit) {
      best = r;
      bestCode = static_cast<int32_t>(c);
    }
  }
  if (error != nullptr) *error = best;
  return bestCode;
}

int32_t Build16t16FromWeights(const double* weights, int32_t levelCount, uint32_t* coarse,
                              uint16_t* middle, uint8_t* fine) {
  if (weights == nullptr || coarse == nullptr || middle == nullptr || fine == nullptr) return 0;
  std::fill(coarse, coarse + kWeightCoarseEntries, 0u);
  std::fill(middle, middle + kWeightMiddleEntries, uint16_t{0});
  std::fill(fine, fine + kWeightFineEntries, uint8_t{0});
  int32_t i0 = 0;
  while (i0 < kWeights && !Usable(weights[i0])) ++i0;
  if (i0 == kWeights) return 0;  // no full scale
  const double full = 2.0 * weights[i0];
  const double s = full / levelCount;
  const auto target = [&](int32_t level) {
    const double t = level * s;
    return t > full ? 0.0 : t;
  };
  for (int32_t j = 0; j < kWeightFineEntries; ++j) {
    fine[j] = static_cast<uint8_t>(LeastErrorCode(weights, target(j), kMiddleEnd, kWeights,
                                                  nullptr));
  }
  for (int32_t j = 0; j < kWeightCoarseEntries; ++j) {
    double rest = 0.0;
    const uint32_t code = GreedyCodeRange(weights, target(512 * j), 0, kCoarseEnd, &rest);
    coarse[j] = static_cast<uint32_t>(int64_t{code} * 2 + RestLevels(rest, s));
  }
  for (int32_t j = 0; j < kWeightMiddleEntries; ++j) {
    double rest = 0.0;
    const uint32_t code = GreedyCodeRange(weights, target(64 * j), kCoarseEnd, kMiddleEnd, &rest);
    const int32_t levels = std::min(RestLevels(rest, s), kMiddleRestMax);
    middle[j] = static_cast<uint16_t>((int64_t{code} * 2 + levels) & 0xFFFF);
  }
  return 0;
}

}  // namespace lp
