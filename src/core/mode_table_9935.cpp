// The timing-mode table of chip ids 8, 12 and 17, in table order.
#include "core/mode_table_9935.h"

namespace lp {

// Each table row is built from an id, a sub-frame count and a repeat count; all start on this one
// shared list, whose length matches their bit count of 10.
const uint32_t kBitOrder9935Stored[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

namespace {

constexpr ModeRecord9935 Row(uint32_t id, uint32_t subFrames, uint32_t repeat) {
  return {id, 64, 60, 13, 16, subFrames, repeat, 10, kBitOrder9935Stored, {}};
}

}  // namespace

// Ids do not follow position: index 12 holds id 23, so match on nId.
ModeRecord9935 m_ModeTable9935[kModeTable9935Rows + 1] = {
    Row(0, 64, 1),  Row(1, 60, 1),  Row(2, 56, 1),  Row(3, 52, 1),  Row(4, 48, 1),
    Row(5, 44, 1),  Row(6, 40, 1),  Row(7, 36, 1),  Row(8, 32, 1),  Row(9, 28, 1),
    Row(10, 24, 1), Row(11, 20, 1), Row(23, 60, 2), Row(22, 56, 2), Row(21, 52, 2),
    Row(20, 48, 2), Row(19, 44, 2), Row(18, 40, 2), Row(17, 36, 2), Row(16, 35, 2),
    Row(15, 32, 2), Row(24, 64, 2), Row(25, 64, 3), Row(26, 64, 4), Row(kModeTable9935EndId, 0, 0),
};

void ResetModeTable9935() {
  // Includes the end row, which the scan-count fit leaves alone.
  for (ModeRecord9935& row : m_ModeTable9935) {
    row.nBitCount = 10;
    row.pBitOrder = kBitOrder9935Stored;
  }
}

}  // namespace lp
