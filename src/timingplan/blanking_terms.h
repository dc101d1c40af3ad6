// The terms the frame clock counts are built from: fields of the black-time block and of the
// absolute register words, the line minimum, the frame and clock periods, and bounded runs.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/image.h"
#include "core/refresh_rate_para.h"
#include "core/reg_field.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp::blanking {

// A run of register words never reaches past the image; longer runs are cut to this length.
constexpr int64_t kMaxRun = kMainWords;

inline int64_t Base() { return BLACKADDR; }

// g(k): bits 3..15 of word B + k through the chip's register remapping.
inline int64_t MappedTime(int64_t k) {
  const int64_t word = Base() + k;
  uint16_t out = 0;
  if (InMainImage(word)) GetRegField(static_cast<int32_t>(word), 3, 15, &out, 0, 0);
  return out;
}
// r(k): bits 3..15 of word B + k as stored; W(k): the whole word.
inline int64_t StoredTime(int64_t k) { return MainWord(Base() + k) >> 3; }
inline int64_t BlockWord(int64_t k) { return MainWord(Base() + k); }
// r'(w): bits 3..15 of the absolute word w as stored.
inline int64_t AbsTime(int64_t word) { return MainWord(word) >> 3; }

// count terms of f(first), f(first + 1), ...; an empty run for count <= 0.
template <typename F>
int64_t SumRun(int64_t first, int64_t count, F f) {
  int64_t sum = 0;
  const int64_t n = std::min(count, kMaxRun);
  for (int64_t k = 0; k < n; ++k) sum += f(first + k);
  return sum;
}
// The inclusive run first..last.
template <typename F>
int64_t SumRange(int64_t first, int64_t last, F f) {
  return SumRun(first, last - first + 1, f);
}

// g(k) + 1 for count words from B + first.
inline int64_t SumMappedPlusOne(int64_t first, int64_t count) {
  return SumRun(first, count, [](int64_t k) { return MappedTime(k) + 1; });
}
// v(k) = r(k) + 1 over the inclusive run first..last of the black-time block.
inline int64_t SumStoredPlusOne(int64_t first, int64_t last) {
  return SumRange(first, last, [](int64_t k) { return StoredTime(k) + 1; });
}
// r(k) over the inclusive run first..last of the black-time block.
inline int64_t SumStored(int64_t first, int64_t last) {
  return SumRange(first, last, [](int64_t k) { return StoredTime(k); });
}
// V(w) = r'(w) + 1 over the inclusive run of absolute words first..last.
inline int64_t SumAbsPlusOne(int64_t first, int64_t last) {
  return SumRange(first, last, [](int64_t w) { return AbsTime(w) + 1; });
}
// W(k) for k = 0..last.
inline int64_t SumBlockWords(int64_t last) {
  return SumRange(0, last, [](int64_t k) { return BlockWord(k); });
}

// X, the system clocks one line needs at least: the shift length in system clocks plus two.
inline double LineMinimum() { return (static_cast<double>(m_nShiftLen) + 1.0) * fre + 2.0; }

// P, the frame period in ns, and c, the clock period in ns (integer quotients; a zero
// divisor gives 0, the solvers do not run then).
inline double FramePeriodNs() {
  return m_nFieldFrequence == 0 ? 0.0 : static_cast<double>(1000000000u / m_nFieldFrequence);
}
inline double ClockPeriodNs() {
  return m_nSysClock == 0 ? 0.0 : static_cast<double>(1000u / m_nSysClock);
}

// The largest of the three first-line values.
inline int64_t LargestFirstLine() {
  return std::max({m_nFirstLine9929[0], m_nFirstLine9929[1], m_nFirstLine9929[2]});
}

// The selected candidate, or null when the index lies outside the list.
inline const RefreshRatePara* SelectedCandidate() {
  return m_nDefaultIndex < kMaxRefreshCandidates ? &m_RefreshRateList[m_nDefaultIndex] : nullptr;
}

// The IP-camera times of the first `budget` steps: t1 + t2 for 1, up to t1 + ... + t5 for 4;
// any other budget takes none.
double CameraTimeUs(uint32_t budget);

}  // namespace lp::blanking
