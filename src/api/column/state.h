// Column-driver parameters owned by the column interface.
#pragma once

#include <cstdint>

namespace lp {

// The panel's colour order 0..5 (image word 1020 bits 0..2).
extern uint32_t m_nRGBSeq;
// Columns per driver chip of the field-map chips, 16 or 18.
extern uint32_t m_nColsPerChip;

}  // namespace lp
