// The raise marks in the tail words: one bit per black-time entry (BlackWordMask), the mark of
// the minimum pulse and the three shared marks of the 9931 row groups. A set mark says that an
// OE level setter lifted the value to the chip minimum, so a later fall of the level may lower
// it again; a setter that writes an entry explicitly clears its mark.
#pragma once

#include <cstdint>

namespace lp {

// Image word and bit of the mark of black-time entry i: bit i mod 16 of word
// 978 - m_nTailShift + i div 16.
int64_t BlackMarkWord(uint32_t i);
constexpr uint32_t BlackMarkBit(uint32_t i) { return i % 16; }

// The mark of entry i, read directly from the image (0 outside it).
bool BlackMarkSet(uint32_t i);
// Writes the mark of entry i through SetRegField; with shiftBits set the bit moves as the
// chip moves its relocated entries.
void SetBlackMark(uint32_t i, uint32_t on, uint8_t shiftBits = 0);
inline void ClearBlackMark(uint32_t i, uint8_t shiftBits = 0) { SetBlackMark(i, 0, shiftBits); }

// The minimum-pulse mark: bit 15 of word 977, for chip ids 8, 12 and 17 bit 15 of the first
// BlackWordMask word.
bool MinPulseMarkSet();
void SetMinPulseMark();

// Chip id 20: the marks of the first, second and third word (j = 0, 1, 2) of every 8-word row
// group in words 1024..1535, bits 14, 13 and 12 of word 977; one bit serves all 64 groups.
bool RowGroupMarkSet(uint32_t j);
void SetRowGroupMark(uint32_t j, uint32_t on);

}  // namespace lp
