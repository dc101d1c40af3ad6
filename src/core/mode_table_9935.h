// Timing modes of chip ids 8, 12 and 17 (the 9935 family).
#pragma once

#include <cstdint>

namespace lp {

struct ModeRecord9935 {
  uint32_t nId;
  uint32_t nParamA;  // 64 in every row
  uint32_t nParamB;  // 60
  uint32_t nParamC;  // 13: segment count
  uint32_t nParamD;  // 16
  uint32_t nSubFrames;
  uint32_t nRepeat;
  uint32_t nBitCount;         // bits per grey value, rewritten from the scan count
  const uint32_t* pBitOrder;  // bit-plane order, most significant first
  // Static tables of the 9935-family grey-scale engines; the planner only copies them.
  const void* pEngineTables[5];
};
static_assert(sizeof(ModeRecord9935) == 80);

constexpr uint32_t kModeTable9935Rows = 24;
constexpr uint32_t kModeTable9935EndId = 27;

// Writable: the scan-mode adjustment rewrites nBitCount and pBitOrder of every row.
// Row kModeTable9935Rows is the end row.
extern ModeRecord9935 m_ModeTable9935[kModeTable9935Rows + 1];

// The stored rows' bit order: 9 down to 0.
extern const uint32_t kBitOrder9935Stored[10];

// Puts every row back to its load-time bit count (10) and order (a load fits it again).
void ResetModeTable9935();

}  // namespace lp
