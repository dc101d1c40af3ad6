// The New16to16 engine: groups of 16-bit levels by window step, the low-code searches under the
// two weight sets and their float-coded steps; and the 256-level gamma curve of a block.
#pragma once

#include <cstdint>
#include <span>

#include "subframe/map16t16/block16t16.h"
#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/map16t16/map16t16_params.h"

namespace lp {

using GreyCurve = std::span<double, kGreyCurveEntries>;

// The gamma level and code of grey 1..255 from the block's nLevelToCode; max is the full-scale
// level. Nothing happens for a null block.
void BuildGammaTable16t16(Block16t16* block, int32_t start, int32_t step, double gamma,
                          int32_t max);

// One core run over a window of windowCount (at most 64) luminances and codes, lowBits low code
// bits (at most 18), weight window A (lowBits entries) and B (the reference, then lowBits
// entries), and an optional candidate list (codeCount 0: every lowBits-bit code; negative: none).
// -1 and nothing written when a pointer is null, else 0.
int32_t Calc16t16Core(Block16t16* block, int32_t windowCount, const double* windowLum,
                      const uint32_t* windowCode, int32_t lowBits, const double* weightA,
                      const double* weightRef, const uint32_t* codeList, int32_t codeCount);

// The New16to16 tables of the three colours in m_16t16Block: outGroup and outFine carry red's
// group and set-A tables, outFloat the 64 step float codes of red, green, blue and blue again.
// Normalises the curves first. lowBitCount is not used. Always -1.
int32_t Build16t16TablesNew(const Map16t16Params* params, int32_t lowBitCount, GreyCurve curveR,
                            GreyCurve curveG, GreyCurve curveB, const uint32_t* codes,
                            std::span<uint16_t, 1024> outFine, std::span<uint16_t, 256> outFloat,
                            std::span<uint16_t, 1024> outGroup, const uint32_t* codeList,
                            int32_t codeCount);

}  // namespace lp
