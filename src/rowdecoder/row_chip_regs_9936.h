// The pieces of the 9936 row-decoder serialiser that the 9937 and 9935 serialisers build
// on: the mode routes, the group variants, the colour strings and the shared string.
#pragma once

#include <cstdint>

#include "rowdecoder/row_config_frame.h"
#include "rowdecoder/row_groups.h"

namespace lp {

// One row of a serialiser's mode dispatch, tested from the top; a null write writes nothing.
struct RowModeRoute {
  bool (*matches)(uint32_t mode);
  void (*write)();
};

// Runs the write of the first route that matches the row-chip mode.
template <size_t N>
void RunRowModeRoutes(const RowModeRoute (&routes)[N], uint32_t mode) {
  for (const RowModeRoute& route : routes) {
    if (!route.matches(mode)) continue;
    if (route.write != nullptr) route.write();
    return;
  }
}

// Rows descend while flag bit 0 is clear; ascending rows shift the last groups back; the
// pad-mode walk applies.
extern const EightRowVariant kEightRows9936;
// Variant A (descending, balanced) unless flag bit 0, a start scan 3 of 1 or the 9739 flag
// choose variant B (ascending; first-short and slots 0 and 1 exchanged by the last two).
extern const ByRowModeVariant kByRowMode9936;

// Mode 2: the red, green and blue strings, reversed, doubled in high-frequency mode.
void WriteColourStrings9936();

// The shared string: red settings, slots of red, green, blue and red with start scans 0..3,
// the given separator in all four.
RowBitString BuildSharedString9936(int32_t separator);

// Every other mode: the shared string with separator 0, never doubled, in 9 reversed groups
// whose words 0..2 are 0 and word 3 the slice.
void WriteSharedStringGroups9936();

}  // namespace lp
