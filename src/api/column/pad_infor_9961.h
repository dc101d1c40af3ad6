// The pad table of the 9961 (chip id 5): the row start of each driver IC, m_nICNum9961 entries.
#pragma once

#include <cstdint>

namespace lp {

// Writes each IC's row-start fields from the running sum of the pads. Returns the status.
uint32_t SetPadInfor9961(uint32_t* pads, uint32_t count);
// Reads the pad table back from the row block into table (count entries). Returns the status.
uint32_t GetPadInfor9961(uint32_t* table, uint32_t count);

}  // namespace lp
