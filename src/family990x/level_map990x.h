// The level maps of the 990X grey engines: for each 16-bit level, the entry of the highest
// level at or below it that a grey code reaches. The engines read it at a few thousand levels,
// so only the reached levels are stored, with a two-step bitmap to find the nearest one below.
#pragma once

#include <cstdint>

namespace lp {

class LevelMap990X {
 public:
  static constexpr int32_t kLevels = 65536;

  // Empty: level 0 reads zeroValue, and each other level reads belowAll until one at or below
  // it is placed.
  void Start(int32_t zeroValue, int32_t belowAll);
  // Gives level (0..65535) the entry value unless it has one. Level 0 keeps zeroValue.
  void Place(int32_t level, int32_t value);
  // The entry of level (0..65535): that of the highest placed level in 1..level, else belowAll
  // (zeroValue at level 0).
  int32_t At(int32_t level) const;

 private:
  static constexpr int32_t kWords = kLevels / 64;
  uint64_t placed_[kWords] = {};          // bit l % 64 of word l / 64: level l placed
  uint64_t wordsUsed_[kWords / 64] = {};  // bit w % 64 of word w / 64: word w not empty
  int32_t zeroValue_ = 0;
  int32_t belowAll_ = 0;
  int32_t value_[kLevels];  // read only where placed
};

}  // namespace lp
