// The column-driver register block of the selected chip: the choice of the per-chip builder.
#pragma once

#include <cstdint>

#include "drivers/registers/ic_reg_builders.h"

namespace lp {

// Writes the column-driver register block of usMain (from ICREGADDR) for the selected chip and
// IP version by running its builder (none for ids without a block). Returns 0.
uint32_t BuildIcRegisters();

// The builder for a chip id, IP version and 9950 flag, or nullptr for ids without a block.
IcRegBuilder SelectIcRegBuilder(uint32_t chip, uint32_t version, uint32_t is9950);

}  // namespace lp
