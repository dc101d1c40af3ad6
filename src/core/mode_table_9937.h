// Timing modes of chip id 24 (the 9937).
#pragma once

#include <cstdint>

namespace lp {

struct ModeRecord9937 {
  uint32_t nId;
  uint32_t nSubFrames;  // sub-frames per repeat
  uint32_t nRepeat;
  uint32_t nRefreshFactor;  // sub-frames per frame
};

constexpr uint32_t kModeTable9937Rows = 55;
constexpr uint32_t kModeTable9937EndId = 67;

// Row kModeTable9937Rows is the end row.
extern const ModeRecord9937 m_ModeTable9937[kModeTable9937Rows + 1];

}  // namespace lp
