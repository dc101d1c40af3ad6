// The bit-plane order of the selected PWM-mode candidate.
#include "subframe/pwm/pwm_bit_order.h"

#include <cstddef>
#include <cstdint>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"

namespace lp {
namespace {

// Fixed orders of the 3000 Hz and 3960 Hz sets of chip ids 4 and 10.
constexpr uint32_t kBitOrder3000[] = {15, 12, 13, 14, 11, 10, 9, 8, 7, 4, 6, 3, 5, 7, 4, 6, 2, 5};
constexpr uint32_t kBitOrder3960[] = {15, 11, 12, 13, 14, 10, 9, 8, 7, 6, 3,
                                      5,  2,  4,  1,  6,  3,  5, 2, 4, 0};

template <size_t N>
void CopyBitOrder(const uint32_t (&order)[N]) {
  static_assert(N <= kBitOrderEntries);
  for (size_t i = 0; i < N; ++i) m_nBitOrder[i] = order[i];
}

uint32_t SelectedRefreshRateHi() {
  return m_nDefaultIndex < kMaxRefreshCandidates ? m_RefreshRateList[m_nDefaultIndex].nRefreshRateHi
                                                 : 0;
}

// The slot-row order of the record's map, or one of the fixed orders of the special sets.
void BuildPlainOrder(const PwmModeRecord& p) {
  const uint32_t rateHi = SelectedRefreshRateHi();
  if (m_nSpecialRefreshMode == 2 && rateHi == 3000) return CopyBitOrder(kBitOrder3000);
  if (m_nSpecialRefreshMode == 1 && rateHi == 3960) return CopyBitOrder(kBitOrder3960);
  const uint32_t rows = p.nSlotRows < kBitOrderEntries ? p.nSlotRows : kBitOrderEntries;
  for (uint32_t i = 0; i < rows; ++i) m_nBitOrder[i] = p.pCompactMap[i];
}

// The 9930 layout: H head planes, then a tail of T planes that the stretched 9930 modes show
// rotated left (mode 2 by two places, mode 3 by four), the tail repeated nRepeat times.
void Build9930Order(const PwmModeRecord& p) {
  const int64_t head = int64_t{p.nPrefixBits} + p.nGroupBits;
  const int64_t tail = int64_t{p.nRowBits} * p.nGroups;
  if (head < 0 || tail < 0) return;
  const int64_t total = head + tail;
  const int64_t rotate = m_n9930Mode == 2 ? 2 : m_n9930Mode == 3 ? 4 : 0;
  for (int64_t i = 0; i < total && i < kBitOrderEntries; ++i) {
    const int64_t from = i < head ? i : head + (i - head + rotate) % tail;
    m_nBitOrder[i] = p.pCompactMap[from];
  }
  for (int64_t g = 0; g + 1 < p.nRepeat; ++g) {
    for (int64_t k = 0; k < tail; ++k) {
      const int64_t to = total + g * tail + k;
      if (to >= kBitOrderEntries) return;
      m_nBitOrder[to] = m_nBitOrder[head + k];
    }
  }
}

}  // namespace

void BuildBitOrderTable(const PwmModeRecord* record) {
  if (record == nullptr || record->pCompactMap == nullptr) return;
  const bool layout9930 = nchipID == 6 || ((nchipID == 4 || nchipID == 10) && m_nVersionID == 8);
  if (layout9930) {
    Build9930Order(*record);
  } else {
    BuildPlainOrder(*record);
  }
}

}  // namespace lp
