// Column-driver parameters owned by the column interface.
#pragma once

#include <cstdint>

namespace lp {

// The panel's colour order 0..5 (image word 1020 bits 0..2).
extern uint32_t m_nRGBSeq;
// Columns per driver chip of the field-map chips, 16 or 18.
extern uint32_t m_nColsPerChip;

// Test mode of the 32-bit-word chips.
extern uint32_t m_nTestMode;
// Data phases of the register chips.
extern uint32_t m_nDataPhaseR;
extern uint32_t m_nDataPhaseG;
extern uint32_t m_nDataPhaseB;
// First-line values of red, green and blue.
extern uint32_t m_nFirstLine9929[3];
// Image word 1016 bit 7: the resistance codes are on.
extern uint32_t m_nResistanceEnable;

}  // namespace lp
