// The sort and search of the choice lists (refresh rates, high-bits values, start refresh rates).
#pragma once

#include <cstdint>

namespace lp {

// Exchange sort, ascending as signed 32-bit values.
void SortAscending(uint32_t* list, int32_t n);
// Exchange sort of high-bits values: descending for chips 24..36; for the other chips entries
// are swapped when (i & 15) < (j & 15) or entry i exceeds 15.
void SortHighBitsList(uint32_t* list, int32_t n);
// 1 when value is among the first n entries, else 0.
uint32_t ListContains(const uint32_t* list, int32_t n, uint32_t value);

}  // namespace lp
