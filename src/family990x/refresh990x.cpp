// The 990X refresh exports: the refresh rate, the start refresh rate and the high-bits number,
// each with its list. Chip 32 takes its rates from the clock modes of the current shift clock.
#include <cstdint>

#include "core/choice_lists.h"
#include "core/numeric.h"
#include "family990x/chip990x.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/fields_by_name.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/family990x.h"

namespace lp {
namespace {

// Values collected from the clock-mode rows (the list has at most 40 rows).
constexpr int32_t kCollected = 100;
// Frame count of chip 16: the divider is split over 64 frames.
constexpr uint32_t kFrames16 = 64;

int32_t I32(uint32_t v) { return static_cast<int32_t>(v); }
uint32_t U32(int32_t v) { return static_cast<uint32_t>(v); }

uint32_t RefreshRate() { return m_nFrameNum * m_nFieldFrequence0x; }

// Bounds the loops over ClockModeList9001H: a negative count reads as an empty list and one past
// the table is cut to its size.
int32_t ClockModeRows() {
  const int32_t n = m_nClockModeCount9001H;
  return n < 0 ? 0 : (n > kClockModeRows9001H ? kClockModeRows9001H : n);
}

// Distinct values, in the order first met.
struct Collected {
  uint32_t v[kCollected] = {};
  int32_t n = 0;
  void Add(uint32_t value) {
    // Repeated values are skipped, and so are new ones once the array is full.
    if (n < kCollected && ListContains(v, n, value) == 0) v[n++] = value;
  }
  // Sorts v in place, and the callers rely on it: afterwards v[0] is the smallest value and v[n -
  // 1] the largest. list must have room for n entries, and an empty collection writes only the
  // count.
  void SortedInto(uint32_t* list, uint32_t* count) {
    SortAscending(v, n);
    for (int32_t i = 0; i < n; ++i) list[i] = v[i];
    *count = U32(n);
  }
};

uint32_t SetRefreshRate32(int32_t rate) {
  if (m_nFieldFrequence0x == 0 || rate < 1) return LP_OUT_OF_RANGE;
  if (RefreshRate() != U32(rate)) {
    // The rate is kept as a frame count: 3840 at a field frequency of 60 gives 64 frames.
    m_nFrameNum = U32(SafeDivI32(rate, I32(m_nFieldFrequence0x)));
    // A new rate drops the chosen start rate, so GetStartRefreshRateList32 goes back to reporting
    // the lowest one on offer. Setting the current rate again skips this block and keeps the
    // choice.
    m_nStartRateChosen9001H = 0;
  }
  return LP_OK;
}

// Chip 15 keeps its clock count: the rate is not used.
uint32_t SetRefreshRate15(int32_t) {
  // A count below 8 gives -1, whose low bits the 4-bit field keeps, as of any value.
  const int32_t n3 = I32(m_nFrameNum) / 8 - 1;
  // With 64 frames the field gets 64 / 8 - 1 = 7.
  SetRegField15("N3_INI", U32(n3));
  return LP_OK;
}

uint32_t SetRefreshRate16(int32_t rate) {
  if (m_nFieldFrequence0x == 0 || rate < 1) return LP_OUT_OF_RANGE;
  // At a field frequency of 60, a rate of 3840 gives a split of 1 and 7680 gives 2. Below 3840 the
  // split is 0 and the rate is refused, which also keeps the division by split below from dividing
  // by zero.
  const int32_t split = rate / I32(m_nFieldFrequence0x) / I32(kFrames16);
  if (split == 0) return LP_OUT_OF_RANGE;
  m_nFrameNum = kFrames16;
  m_nFrameSplit0x = U32(split);
  // The divider is shared out over the pre-pull steps first, then over the split: a divider of 24
  // with a pre-pull of 2 gives 8, and a split of 2 makes CLK_DIV 4.
  const int32_t perStep = SafeDivI32(I32(frequence0x), I32(m_nPrePullValue0x + 1));
  SetRegField16("CLK_DIV", U32(perStep / split));
  SetRegField990X(RegWord0x(3), 8, 13, split == 2 ? 3 : 1);
  return LP_OK;
}

uint32_t GetRefreshRateList32(uint32_t* list, uint32_t* current, uint32_t* count) {
  Collected rates;
  for (int32_t i = 0; i < ClockModeRows(); ++i) rates.Add(ClockModeList9001H[i].refreshRate);
  rates.SortedInto(list, count);
  const uint32_t rate = RefreshRate();
  // With no rows collected there is nothing to choose from, so the computed rate is reported as it
  // stands.
  if (rates.n == 0 || ListContains(rates.v, rates.n, rate) != 0) {
    *current = rate;
    return LP_OK;
  }
  // The current rate is not offered: take the fastest one.
  const uint32_t largest = rates.v[rates.n - 1];
  // Reading the list can therefore change the frame count, so that later rate calculations start
  // from an offered rate. A field frequency of 0 leaves the count alone.
  if (m_nFieldFrequence0x != 0)
    m_nFrameNum = U32(SafeDivI32(I32(largest), I32(m_nFieldFrequence0x)));
  *current = largest;
  return LP_OK;
}

uint32_t GetStartRefreshRateList32(uint32_t* list, uint32_t* current, uint32_t* count) {
  Collected rates;
  const uint32_t rate = RefreshRate();
  for (int32_t i = 0; i < ClockModeRows(); ++i) {
    // Only rows at the current refresh rate count, so the result depends on the frame count, which
    // SetRefreshRate32 and GetRefreshRateList32 can both change.
    if (ClockModeList9001H[i].refreshRate == rate)
      rates.Add(ClockModeList9001H[i].startRefreshRate);
  }
  rates.SortedInto(list, count);
  // A chosen start rate is rebuilt from the split, whether or not it is in the list; otherwise the
  // lowest entry is reported, or 0 when there is none.
  if (m_nStartRateChosen9001H != 0) *current = m_nFrameSplit0x * m_nFieldFrequence0x;
  else *current = rates.n > 0 ? rates.v[0] : 0;
  return LP_OK;
}

}  // namespace

uint32_t GetRefreshRateList990X(uint32_t* list, uint32_t* current, uint32_t* count) {
  return ::GetRefreshRateList990X(list, current, count);
}
// The export takes a signed rate, so one above 0x7FFFFFFF arrives negative, and chips 16 and 32
// refuse it as below 1.
uint32_t SetRefreshRate990X(uint32_t rate) {
  return ::SetRefreshRate990X(static_cast<int32_t>(rate));
}
uint32_t GetHighBitsNumList990X(uint32_t* list, uint32_t* current, uint32_t* count) {
  return ::GetHighBitsNumList990X(list, current, count);
}
uint32_t SetHighBitsNum990X(int32_t value) {
  return ::SetHighBitsNum990X(static_cast<uint32_t>(value));
}
uint32_t GetStartRefreshRateList990X(uint32_t* list, uint32_t* current, uint32_t* count) {
  return ::GetStartRefreshRateList990X(list, current, count);
}
uint32_t SetStartRefreshRate990X(uint32_t rate) { return ::SetStartRefreshRate990X(rate); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t SetRefreshRate990X(int32_t rate) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  switch (Chip0x()) {
    case 32: return SetRefreshRate32(rate);
    case 16: return SetRefreshRate16(rate);
    case 14:
    case 26: return LP_OK;
    // Any chip id not named above is handled like chip 15.
    default: return SetRefreshRate15(rate);
  }
}

extern "C" uint32_t GetRefreshRateList990X(uint32_t* list, uint32_t* current, uint32_t* count) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (list == nullptr || current == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t chip = Chip0x();
  if (chip == 32) return GetRefreshRateList32(list, current, count);
  list[0] = RefreshRate();
  if (chip == 14 || chip == 26) {
    *count = 1;
    *current = list[0];
    return LP_OK;
  }
  // list needs room for two entries here. The second is twice the current rate, matching a split
  // of 2.
  list[1] = 2 * list[0];
  *count = 2;
  // A divider of 1 reports the first entry, 2 the second; others are held to the list.
  *current = list[m_nFrameSplit0x >= 2 ? 1 : 0];
  return LP_OK;
}

extern "C" uint32_t SetStartRefreshRate990X(uint32_t rate) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 32) return LP_OK;
  if (m_nFieldFrequence0x == 0) return LP_OUT_OF_RANGE;
  // The start rate is kept as a split: 240 at a field frequency of 60 gives 4.
  m_nFrameSplit0x = U32(SafeDivI32(I32(rate), I32(m_nFieldFrequence0x)));
  for (int32_t i = 0; i < ClockModeRows(); ++i) {
    const ModeRow9001H& mode = ClockModeList9001H[i].mode;
    // The row must match the current frame count as well as the split, so set the refresh rate
    // first. The first match wins; without one, the earlier index stays.
    if (mode.frameSplit == m_nFrameSplit0x && mode.frameCount == m_nFrameNum) {
      m_nClockModeIndex9001H = i;
      break;
    }
  }
  // Set even when no row matched, so the getter reports the rate from the split.
  m_nStartRateChosen9001H = 1;
  return LP_OK;
}

extern "C" uint32_t GetStartRefreshRateList990X(uint32_t* list, uint32_t* current,
                                                uint32_t* count) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (list == nullptr || current == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t chip = Chip0x();
  if (chip == 32) return GetStartRefreshRateList32(list, current, count);
  list[0] = chip == 16 ? m_nFieldFrequence0x * m_nFrameSplit0x : m_nFieldFrequence0x;
  *current = list[0];
  *count = 1;
  return LP_OK;
}

extern "C" uint32_t SetHighBitsNum990X(uint32_t n) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  m_nHighBitsNum0x = n;
  // Any n is stored, but only 1 and 2 reach the register of chip 14, as 0 and 1.
  if (Chip0x() == 14 && (n == 1 || n == 2)) SetRegField990X(7, 15, 15, n == 2 ? 1 : 0);
  return LP_OK;
}

extern "C" uint32_t GetHighBitsNumList990X(uint32_t* list, uint32_t* current, uint32_t* count) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (list == nullptr || current == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  // The list is fixed, while the current value is whatever was last stored and need not be one of
  // its entries.
  list[0] = 1;
  list[1] = 2;
  *current = m_nHighBitsNum0x;
  *count = 2;
  return LP_OK;
}
