// The sort and search of the choice lists (refresh rates, high-bits values, start refresh rates).
#include "core/choice_lists.h"

#include "core/chip_groups.h"
#include "core/state.h"

namespace lp {

void SortAscending(uint32_t* list, int32_t n) {
  if (list == nullptr) return;
  for (int32_t i = 0; i + 1 < n; ++i) {
    for (int32_t j = i + 1; j < n; ++j) {
      if (static_cast<int32_t>(list[i]) > static_cast<int32_t>(list[j])) {
        const uint32_t t = list[i];
        list[i] = list[j];
        list[j] = t;
      }
    }
  }
}

void SortHighBitsList(uint32_t* list, int32_t n) {
  if (list == nullptr) return;
  const bool descending = nchipID == 24 || IsOeDescChip(nchipID);
  for (int32_t i = 0; i + 1 < n; ++i) {
    for (int32_t j = i + 1; j < n; ++j) {
      // The second rule keeps values below 16 descending by their low four bits and moves
      // larger values behind them in an order that depends on the input order.
      const bool swap =
          descending ? list[i] < list[j] : (list[i] & 15u) < (list[j] & 15u) || list[i] > 15;
      if (swap) {
        const uint32_t t = list[i];
        list[i] = list[j];
        list[j] = t;
      }
    }
  }
}

uint32_t ListContains(const uint32_t* list, int32_t n, uint32_t value) {
  if (list == nullptr) return 0;
  for (int32_t i = 0; i < n; ++i) {
    if (list[i] == value) return 1;
  }
  return 0;
}

}  // namespace lp
