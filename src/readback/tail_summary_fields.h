// Tail summary fields that the decoders of the 9937 and of chip id 22 read in the same way.
#pragma once

namespace lp {

// The colour-gain terms a, b, c of red (words 995, 994, 993), green (992..990) and blue
// (989..987): signed words / 100.
void DecodeColourErrorTerms();

// m_nOEHiLevel (word 984 bits 0..3, word 986 bit 15 as bit 4) and m_nOELoLevel (983 bits 0..3,
// 986 bit 14 as bit 4), each at least 3.
void DecodeOeLevels();

// The row-driver settings of red, green and blue: banking modes and pull voltages (word 999),
// pull-voltage cuts (999 bits 13..15 with 981 bit 14, 998 bits 0..5). With invertedBit2 a pull
// voltage adds 4 when its bit in word 984 (bits 4, 5, 6) is clear.
void DecodeRowDriverSettings(bool invertedBit2);

// The start colours and flag (word 998 bits 6..13) and the four start-scan bytes (words 997
// and 996), as stored.
void DecodeStartColoursAndScans();

}  // namespace lp
