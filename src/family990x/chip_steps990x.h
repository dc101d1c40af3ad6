// The per-chip steps of the 990X buffer generation: each runs the chip's engine and writes its
// results and fixed values into the chip's register words of usMain0x.
#pragma once

#include <cstdint>

namespace lp {

// Chip 14.
void Steps9001();
void Steps9025();
void Steps9001B();
// Chip 32.
void Steps9001H();
void Steps9026();
// Chips 15, 16 and 26.
void Steps15();
void Steps16();
void Steps26();

// The frame length (shift clocks) of chip 15 with its field N0_INI, and of chip 16 with its
// field CLK_SEL_DIS; false, nothing written, for a zero field frequency or frame count.
bool FrameLength15(int32_t* frameLen);
bool FrameLength16(int32_t* frameLen);
// One chip-26 engine run with the stored settings at a field frequency.
void RunEngine9905(double fieldHz);

}  // namespace lp
