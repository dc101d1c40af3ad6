// The scan count's rules that the handlers share: the row-decoder classes, the range rule, the
// start-scan split, the 7 rule and the 9961 pad table. The exports are in ledparam/timing.h.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ledparam/timing.h"

namespace lp {

// How a row-decoder type lays out the scan fields: grouped (6, 7, 8, 21, 22, 24, 25), type 2,
// types 10 and 11 (both tripled with type 2), and the plain types.
enum class ScanClass : uint8_t { kGrouped, kType2, kType10Or11, kPlain };
ScanClass ClassOfRowType(uint32_t type);

// 1 <= scan <= limit; with the tripled rule, the types 2, 10 and 11 need 3 x scan <= limit.
bool ScanInRange(int32_t scan, int32_t limit, bool tripledRule, uint32_t rowType);

// The running ends of at most four blocks of at most 16 rows, as even as possible, the smaller
// blocks first (40 gives 13, 26, 40, 40).
std::array<int32_t, 4> SplitStartScan(int32_t scan);

// scan four times, or 16 then scan three times above 16 rows.
std::array<int32_t, 4> ShortStartScan(int32_t scan);

// scan - 1, or 7 for row-decoder type 8 from 8 rows on.
uint32_t Rule7(int32_t scan, uint32_t rowType);

// The rows each of the 9961's ICs drives (four outputs each, the spare outputs spread over the
// last ICs); empty for an IC count of 0, at most kMaxPads9961 entries.
constexpr uint32_t kMaxPads9961 = 255;
std::vector<uint32_t> PadTable9961(int32_t scan, uint32_t icCount);

}  // namespace lp
