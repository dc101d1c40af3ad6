// The row-chip code that the black-time and scan-program writers put into their registers.
#pragma once

#include <cstdint>

namespace lp {

// From the row-decoder type m_n9739Mode and the start colours: 0..3 for the grouped types,
// 0 for the single types 2, 10 and 11, 4 for every other type.
int32_t GetRowChipCode();

}  // namespace lp
