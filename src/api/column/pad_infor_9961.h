// The pad table of the 9961 (chip id 5): the row start of each driver IC, m_nICNum9961 entries.
// SetPadInfor9961 and GetPadInfor9961 are exports, declared with the 9961 settings.
#pragma once

#include <cstdint>

#include "ledparam/column.h"

namespace lp {

// Lays out the row-register block at ZQ9737ADDR for ics driver ICs: default groups and the
// terminator (whole words), and FLEXOEADDR after it; version 6 writes only its terminator.
void LayOutRowBlock9961(uint32_t ics);

}  // namespace lp
