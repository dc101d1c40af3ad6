// Runtime state of the driver register builders: the engine blocks of the field-map chips.
#pragma once

#include <cstdint>

#include "drivers/engines/clock_plan_9937.h"
#include "drivers/engines/gray_tables_9937.h"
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

// The 9937 OE parameter record and the three records it refers to after a clock-mode selection.
extern test_zq9937_oe_para OePara9937;
extern HioePara9937 HioeParaSel9937;
extern HioeRPara9937 HioeRParaSel9937;
extern LowGrayRow9937 LowGraySel9937;
// The grey and code tables of the last 9937 generation.
extern GrayTable9937 GrayTables9937;
// Fraction x 10000 of the scaled gamma step of the last 9937 generation.
extern int32_t m_nGrayScaleFrac9937;

// Reset of the driver builders' working state to its load-time values (run by every load).
void ResetDriverState();

}  // namespace lp
