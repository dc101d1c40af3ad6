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

}  // namespace lp
