// Group-order reversal of a driver block of three-word groups, between usMain and usMainBak.
#include "readback/col_reverse.h"

#include <algorithm>
#include <cstdint>

#include "core/image.h"

namespace lp {
namespace {

constexpr int64_t kGroupWords = 3;

// Floor and ceiling division by a positive divisor.
constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
constexpr int64_t CeilDiv(int64_t a, int64_t b) { return FloorDiv(a + b - 1, b); }

// The group indices i in 0..len-1 whose words start + 3i .. start + 3i + 2 touch the image; the
// others would only drop writes, so the loop stays bounded by the image size.
void GroupRange(int64_t start, int64_t len, int64_t* first, int64_t* last) {
  *first = std::max<int64_t>(0, CeilDiv(-start - (kGroupWords - 1), kGroupWords));
  *last = std::min<int64_t>(len - 1, FloorDiv(int64_t{kMainWords} - 1 - start, kGroupWords));
}

}  // namespace

void ZQ9937ColReverse(int32_t nAddrStart, int32_t nLen, int32_t nMode) {
  const int64_t start = nAddrStart;
  const int64_t len = nLen;
  if (nMode != 0) {
    for (uint32_t w = 0; w < kMainWords; ++w) SetBakWord(w, MainWord(w));
  }
  int64_t first = 0;
  int64_t last = -1;
  GroupRange(start, len, &first, &last);
  for (int64_t i = first; i <= last; ++i) {
    const int64_t to = start + kGroupWords * i;
    const int64_t from = start + kGroupWords * (len - 1 - i);
    for (int64_t j = 0; j < kGroupWords; ++j) {
      if (nMode == 0) SetMainWord(to + j, BakWord(from + j));
      else SetBakWord(to + j, MainWord(from + j));
    }
  }
}

}  // namespace lp
