// The pieces of the 9930 row-decoder serialiser that the decoders built on it share: the
// group variants, the string forms and the doubled slot stream.
#pragma once

#include <cstdint>
#include <vector>

#include "rowdecoder/row_config_frame.h"
#include "rowdecoder/row_groups.h"

namespace lp {

// Words of a slot stream per row group: five slot words, each once or as two words.
constexpr int32_t kRowStreamWordsSingle = 5;
constexpr int32_t kRowStreamWordsDoubled = 10;

// Groups of the colour strings: 256 characters, the strings padded with '0'.
constexpr int32_t kRowColourGroups9930 = 16;

// Rows descend while flag bit 0 is set; no shift, no walk.
extern const EightRowVariant kEightRows9930;
// Rows descend when flag bit 0, a start scan 3 of 1 or the 9739 flag is set; the last two
// also give group 0 the spare rows and exchange slots 0 and 1.
extern const ByRowModeVariant kByRowMode9930;

// The 126-character colour string of colour x (0 red, 1 green, 2 blue).
RowBitString BuildColourString9930(int32_t x);

// The 126-character form with the settings of colour x and the given slots.
RowBitString BuildLongString9930(int32_t x, const RowConfigSlot (&slots)[kRowConfigSlots]);

// Mode 2: group p from ZQ9737ADDR holds the filler, then slice p of the blue, green and red
// colour strings, doubled with filler 0xFFFF in high-frequency mode (64 words).
void WriteColourStrings9930();

// The 99-character shared string: red settings, slots of red, green, blue and red with
// start scans 0..3, the given separator in all four.
RowBitString BuildSharedString9930(int32_t separator);

// The slot words in five passes (slot 3 twice), the records in the given order within a
// pass, from ZQ9737ADDR: each word W once (5R words), or doubled as D(W & 0xFF) then
// D(W >> 8) (10R words).
void WriteSlotStream(const std::vector<RowGroupRecord>& records, RowRecordOrder order,
                     bool doubled);

}  // namespace lp
