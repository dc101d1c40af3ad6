// The gamma table of the selected 990X chip, which CreateGammaTable6619 hands over to for the
// 990X chip ids.
#pragma once

#include <stdint.h>

// Runs the chip's grey engine and writes its gamma table (768 entries for chip ids 14, 16 and
// 26, 256 for the others). 4 when the shift-clock divider is 0, else 0.
extern "C" uint32_t CreateGammaTable990X(double dGammaPara, int32_t nStart, int32_t nStep,
                                         int32_t nMaxVal, int32_t nZeroNum, uint32_t* table);
