// The scan program of the 9935 (chip id 8) at the IP versions without a program of their own,
// row-decoder types outside the grouped ones: its words as a function of the four PWM slot
// counts the program carries.
#pragma once

#include <cstdint>

namespace lp {

// Head, middle and group slots and the group count of the program's pad stream.
struct ScanSlotCounts9935 {
  int32_t head, mid, groupSlots, groups;
};

// Writes program words 0 to 58 for the sub-frame count times repeats, the scan count and the
// first three black-section block lengths, then the wait and group fields of the IP block.
void WriteScanProg9935Plain(uint32_t frames, uint32_t scanNum, uint32_t len1, uint32_t len2,
                            uint32_t len3, const ScanSlotCounts9935& counts);

}  // namespace lp
