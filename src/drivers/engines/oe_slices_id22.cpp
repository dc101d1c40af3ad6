// The slice-length table of the chip-22 engine and the cutting of a frame along it.
#include "drivers/engines/oe_slices_id22.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "drivers/engines/oe_para_id22.h"
#include "drivers/state.h"

namespace lp {
namespace {

constexpr int32_t kBaseLengths = 32;

// The built-in lengths grow by 2^(j / 4) from entry j to entry j + 1; the lengths a table with
// fewer than 32 unit slices reaches past the built-in ones follow the same rule.
constexpr std::array<int32_t, kSlicesPerFrameId22> ContinuedLengths() {
  std::array<int32_t, kSlicesPerFrameId22> lengths{};
  for (int32_t j = 0; j < kSlicesPerFrameId22; ++j) {
    lengths[static_cast<size_t>(j)] =
        j < kBaseLengths ? SliceLenBaseId22[j]
                         : lengths[static_cast<size_t>(j - 1)] + (int32_t{1} << ((j - 1) / 4));
  }
  return lengths;
}
constexpr std::array<int32_t, kSlicesPerFrameId22> kSliceLengths = ContinuedLengths();
static_assert(kSliceLengths[31] == 893 && kSliceLengths[32] == 1021);
// The rule gives back the built-in list itself.
static_assert([] {
  for (int32_t j = 1; j < kBaseLengths; ++j) {
    if (SliceLenBaseId22[j] != SliceLenBaseId22[j - 1] + (1 << ((j - 1) / 4))) return false;
  }
  return true;
}());

}  // namespace

int32_t InitOeSliceTableId22(int32_t unitSlices) {
  const int32_t units = std::clamp(unitSlices, 0, kSlicesPerFrameId22);
  for (int32_t i = 0; i < kSlicesPerFrameId22; ++i) {
    SliceLenTableId22[i] = i < units ? 1 : kSliceLengths[static_cast<size_t>(i - units)];
  }
  return kSlicesPerFrameId22;
}

void SplitFrameSlicesId22(std::span<int32_t> slices, int32_t frm, int32_t frmlen,
                          int32_t unitSlices, int32_t* nt, int32_t* total) {
  const int32_t entries = InitOeSliceTableId22(unitSlices);
  int32_t row[kSlicesPerFrameId22] = {};
  int32_t rest = std::max(frmlen, 1);
  int32_t count = 0;
  for (int32_t i = 0; i < entries; ++i) {
    const int32_t length = SliceLenTableId22[i];
    count = i + 1;
    if (rest < length) {
      row[i] = rest;
      break;
    }
    row[i] = length;
    rest -= length;
    if (rest <= 0) break;
  }

  // Every row is the same; a frame count outside 1..64 or beyond the rows the table holds is
  // cut to what fits.
  const size_t rowsHeld = slices.size() / static_cast<size_t>(count);
  const int32_t frames = static_cast<int32_t>(
      std::min<size_t>(static_cast<size_t>(std::clamp(frm, 1, kMaxFramesId22)), rowsHeld));
  int32_t sum = 0;
  for (int32_t f = 0; f < frames; ++f) {
    for (int32_t s = 0; s < count; ++s) {
      slices[static_cast<size_t>(f * count + s)] = row[s];
      sum += row[s];
    }
  }
  if (nt != nullptr) *nt = count;
  if (total != nullptr) *total = sum;
}

}  // namespace lp
