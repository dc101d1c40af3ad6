// 16-to-16 tables from measured or planned bit weights: greedy searches for the coarse and
// middle parts, a least-error search for the fine part.
#include "subframe/map16t16/weights16t16.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/numeric.h"

namespace lp {
namespace {

constexpr int32_t kWeights = 16;
constexpr int32_t kCoarseEnd = 3;  // weight indices 0..2: code bits 15..13
constexpr int32_t kMiddleEnd = 8;  // weight indices 3..7: code bits 12..8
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

LeastErrorSearch::LeastErrorSearch(const double* weights, uint32_t from, uint32_t to) {
  to = std::min<uint32_t>(to, kWeights);
  if (from >= to) return;  // the empty range: code 0, no error
  span_ = to - from;
  uint32_t z = 0;
  while (z < kWeights && !Usable(weights[kWeights - 1 - z])) ++z;
  if (z >= span_) {
    offered_ = false;
    return;
  }
  // Offered codes are the multiples of 1 << z. The sum of a code is the sum of the code without
  // its top bit plus the top bit's weight: the same additions, in the same order, as adding the
  // weights from bit 0 upwards. The codes below bit b, sorted by sum, and the same codes with
  // bit b added (still sorted: adding one weight keeps the order) merge into the codes below
  // bit b + 1.
  bySum_.reserve((1u << span_) >> z);
  bySum_.push_back({0.0, 0});
  std::vector<Entry> with;
  std::vector<Entry> merged;
  bool finite = true;
  for (uint32_t b = z; b < span_; ++b) {
    const double w = weights[to - 1 - b];
    with.clear();
    for (const Entry& e : bySum_) {
      with.push_back({e.sum + w, e.code | 1u << b});
      finite = finite && std::isfinite(with.back().sum);
    }
    if (!finite) break;
    merged.resize(2 * bySum_.size());
    std::merge(bySum_.begin(), bySum_.end(), with.begin(), with.end(), merged.begin(),
               [](const Entry& x, const Entry& y) { return x.sum < y.sum; });
    bySum_.swap(merged);
  }
  if (!finite) {
    // Searched code by code, in code order.
    const uint32_t step = 1u << z;
    byCode_.resize((1u << span_) >> z);
    byCode_[0] = {0.0, 0};
    for (uint32_t k = 1; k < byCode_.size(); ++k) {
      const uint32_t c = k * step;
      const uint32_t top = static_cast<uint32_t>(std::bit_width(c)) - 1;
      byCode_[k] = {byCode_[(c & ~(1u << top)) / step].sum + weights[to - 1 - top], c};
    }
    bySum_.clear();
    return;
  }
  // Codes of one sum are equally close to every value: the smallest stands for them.
  size_t kept = 0;
  for (size_t i = 0; i < bySum_.size(); ++i) {
    if (kept > 0 && bySum_[kept - 1].sum == bySum_[i].sum) {
      if (bySum_[i].code < bySum_[kept - 1].code) bySum_[kept - 1] = bySum_[i];
    } else {
      bySum_[kept++] = bySum_[i];
    }
  }
  bySum_.resize(kept);
}

size_t LeastErrorSearch::Split(double value) {
  // Rising values (a table filled level by level) move the last split on; others search.
  size_t split = cursor_;
  if (split <= bySum_.size() && (split == 0 || bySum_[split - 1].sum <= value)) {
    while (split < bySum_.size() && bySum_[split].sum <= value) ++split;
  } else {
    split =
        static_cast<size_t>(std::upper_bound(bySum_.begin(), bySum_.end(), value,
                                             [](double v, const Entry& e) { return v < e.sum; }) -
                            bySum_.begin());
  }
  cursor_ = split;
  return split;
}

int32_t LeastErrorSearch::Find(double value, double* error) {
  if (error != nullptr) *error = 0.0;
  if (span_ == 0) return 0;
  double best = kNoCode;
  int32_t bestCode = 0;
  if (offered_) {
    if (!byCode_.empty()) {
      // Every code in turn: a code replaces the best only when strictly closer.
      for (const Entry& e : byCode_) {
        const double r = value - e.sum;
        const double limit = std::fabs(best);
        if (-limit < r && r < limit) {
          best = r;
          bestCode = static_cast<int32_t>(e.code);
        }
      }
    } else if (std::isfinite(value)) {
      // Every sum is finite, so an infinite or NaN value is at no finite distance from any.
      // value - sum falls as the sum grows, so the closest codes are the run of largest sums
      // at or below value and the run of smallest sums above it (a run: one rounded
      // difference). Of all codes equally close, the smallest wins, as in a scan by code.
      const size_t split = Split(value);
      const double rLow = split > 0 ? value - bySum_[split - 1].sum : kNoCode;
      const double rHigh = split < bySum_.size() ? value - bySum_[split].sum : -kNoCode;
      const double m = std::min(std::fabs(rLow), std::fabs(rHigh));
      if (m < kNoCode) {
        const Entry* chosen = nullptr;
        const auto consider = [&](const Entry& e) {
          if (chosen == nullptr || e.code < chosen->code) chosen = &e;
        };
        if (std::fabs(rLow) == m) {
          for (size_t i = split; i > 0 && value - bySum_[i - 1].sum == rLow; --i) {
            consider(bySum_[i - 1]);
          }
        }
        if (std::fabs(rHigh) == m) {
          for (size_t i = split; i < bySum_.size() && value - bySum_[i].sum == rHigh; ++i) {
            consider(bySum_[i]);
          }
        }
        best = value - chosen->sum;
        bestCode = static_cast<int32_t>(chosen->code);
      }
    }
  }
  if (error != nullptr) *error = best;
  return bestCode;
}

int32_t LeastErrorCode(const double* weights, double value, uint32_t from, uint32_t to,
                       double* error) {
  return LeastErrorSearch(weights, from, to).Find(value, error);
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
  LeastErrorSearch fineSearch(weights, kMiddleEnd, kWeights);
  for (int32_t j = 0; j < kWeightFineEntries; ++j) {
    fine[j] = static_cast<uint8_t>(fineSearch.Find(target(j), nullptr));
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
