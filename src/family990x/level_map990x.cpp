// The sparse level map of the 990X grey engines (see level_map990x.h).
#include "family990x/level_map990x.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace lp {
namespace {

// Index of the highest set bit of v among bits 0..top; -1 when none.
int32_t HighestAtOrBelow(uint64_t v, int32_t top) {
  const uint64_t masked = top >= 63 ? v : v & ((uint64_t{1} << (top + 1)) - 1);
  return masked == 0 ? -1 : 63 - std::countl_zero(masked);
}

}  // namespace

void LevelMap990X::Start(int32_t zeroValue, int32_t belowAll) {
  std::fill(std::begin(placed_), std::end(placed_), uint64_t{0});
  std::fill(std::begin(wordsUsed_), std::end(wordsUsed_), uint64_t{0});
  zeroValue_ = zeroValue;
  belowAll_ = belowAll;
}

void LevelMap990X::Place(int32_t level, int32_t value) {
  if (level <= 0 || level >= kLevels) return;
  const uint64_t bit = uint64_t{1} << (level % 64);
  uint64_t& word = placed_[level / 64];
  if ((word & bit) != 0) return;
  word |= bit;
  wordsUsed_[level / 4096] |= uint64_t{1} << ((level / 64) % 64);
  value_[level] = value;
}

int32_t LevelMap990X::At(int32_t level) const {
  if (level <= 0) return zeroValue_;
  level = std::min(level, kLevels - 1);
  // The level's own word first, then the nearest non-empty word below it.
  const int32_t w = level / 64;
  const int32_t inWord = HighestAtOrBelow(placed_[w], level % 64);
  if (inWord >= 0) return value_[w * 64 + inWord];
  if (w == 0) return belowAll_;
  int32_t top = (w - 1) % 64;
  for (int32_t s = (w - 1) / 64; s >= 0; --s, top = 63) {
    const int32_t below = HighestAtOrBelow(wordsUsed_[s], top);
    if (below >= 0) {
      const int32_t word = s * 64 + below;
      return value_[word * 64 + HighestAtOrBelow(placed_[word], 63)];
    }
  }
  return belowAll_;
}

}  // namespace lp
