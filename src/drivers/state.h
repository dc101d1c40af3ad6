// Runtime state of the driver register builders: the engine blocks of the field-map chips.
#pragma once

#include <cstdint>

#include "drivers/engines/oe_para_id22.h"
#include "drivers/oe/oe_engine_blocks.h"

namespace lp {

// One block per field-map chip; each keeps the results of its chip's last OE run.
extern OeEngineBlock9953 OePara9953;
extern OeEngineBlock9950 OePara9950;
extern OeEngineBlock6853 OePara6853;
extern OeEngineBlock9958 OePara9958;

// Register values of the old (word-per-field) 9958 image layout by index; entries 35 to 39
// are not stored in the image.
constexpr uint32_t kOldLayoutRegs9958 = 43;
extern uint32_t m_nOldLayoutRegs9958[kOldLayoutRegs9958];

// Work record of the chip-22 OE engine; the buffer generation stores its clock divider.
extern OeWorkId22 OeParaId22;
// Output record of the chip-22 OE engine (code tables and packed dm words).
extern OeOutputId22 OeTablesId22;
// Slice lengths in clocks that the chip-22 frame slicing takes in order.
extern int32_t SliceLenTableId22[kSlicesPerFrameId22];

// Brightness utilisation in percent that the last OE step of a field-map chip left.
extern int32_t m_nBrightUtilization;

}  // namespace lp
