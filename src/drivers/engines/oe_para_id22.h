// The work record of the chip-22 OE engine.
#pragma once

#include <cstdint>

namespace lp {

// PLACEHOLDER: only the field the buffer generation stores before the engine runs; the engine
// adds its work fields.
struct OeWorkId22 {
  int32_t div;  // clock divider 1, 2 or 4
};

}  // namespace lp
