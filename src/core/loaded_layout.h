// Parameters that the configuration read-back decodes from a loaded image.
#pragma once

#include <cstdint>

namespace lp {

// Extended register layout of the older column drivers (image word 1016 bit 15): moves
// the start-scan field blocks and turns off the mirror copies.
extern uint32_t m_nExtRegLayout;

// Word shift of the seven tail flag words 978..984 (they live at 978 - shift .. 984 - shift).
extern int32_t m_nTailShift;
// Image word 1003 bit 11 as loaded: the row OE block of the older chips is enabled.
extern uint32_t m_nRowOeEnable;
// 32-bit-word chips: 1 when the marker file "pqh9918.txt" selected the split shift-length field.
extern uint32_t m_nShiftLenSplit;

// Repeat offset of the older chips (image word 1009 bits 10..15 as loaded).
extern int32_t m_nRepeatOffset;

// Single-bit flags of chip id 20 that its driver register builder serialises (image word 956
// bits 8 and 9, word 962 bit 15).
extern uint32_t m_n9931FlagA;
extern uint32_t m_n9931FlagB;
extern uint32_t m_n9931FlagC;

// Transfer counts the 9935-family scan programs keep in bits 11..15 of program words 58 (A),
// 59 (B) and 57 (C), as loaded.
extern uint32_t m_nScanXferCountA;
extern uint32_t m_nScanXferCountB;
extern uint32_t m_nScanXferCountC;

// Chips 7 and 11: the fifth scan-program block is doubled (image word 11 bit 12).
extern uint32_t m_nBlock5Double;

// Layout code of a chip-24 image in the fixed layout (the low byte of image word 6); 50 selects
// the larger register set. It keeps its value through loads of the table layout.
extern uint32_t m_nLayoutCode9937;

// Reset of the decoded layout values to their load-time values.
void ResetReadbackState();

}  // namespace lp
