// The 16-to-16 table builders of the Quom, slot-mode and normal paths: per colour a coarse
// table (high code part and residual by the top bits of the level), a middle stage and fine
// tables for weight set A (no high bit lit) and set B (a high bit lit). Blocks are written red,
// green, blue and blue again; the caller hands in the register words as fixed-size spans.
#pragma once

#include <cstdint>
#include <span>

#include "subframe/map16t16/core16t16.h"
#include "subframe/map16t16/map16t16_params.h"

namespace lp {

// Quom mode without New16to16. codes is a grey-step table (256 entries); a fine list with a
// non-zero count restricts the fine codes. Normalises the curves, changes them in place (set
// B) and fills nLevelToCode of m_16t16WorkBlock. highBits has no effect. Always -1.
int32_t Build16t16TablesQuom(const Map16t16Params* params, int32_t highBits, GreyCurve curveR,
                             GreyCurve curveG, GreyCurve curveB, const uint32_t* codes,
                             std::span<uint16_t, 1024> outFine, std::span<uint16_t, 1024> outMid,
                             std::span<uint16_t, 2048> outCoarse, const uint32_t* fineCodes,
                             int32_t fineCount);

// Slot-mode chips: the curves' window index is the high code; each curve is scaled so that its
// window entries 1 and nSteps - 1 add up to 65535 (left unscaled when they add up to 0).
int32_t Build16t16TablesSlotMode(const Map16t16Params* params, int32_t highBits, GreyCurve curveR,
                                 GreyCurve curveG, GreyCurve curveB,
                                 std::span<uint16_t, 1024> outFine,
                                 std::span<uint16_t, 1024> outMid,
                                 std::span<uint16_t, 2048> outCoarse);

// Normal mode: coarse table of 128 entries per colour, fine set B of every colour and set A of
// red, and six rounded set-A (red) and set-B weights per colour. highBits must be params'
// nHighBits (4..8); otherwise nothing is written. The factors have no effect. Always -1.
int32_t Build16t16Tables(const Map16t16Params* params, int32_t highBits, GreyCurve curveR,
                         GreyCurve curveG, GreyCurve curveB, const uint32_t* codes,
                         std::span<uint16_t, 1024> outFine1, std::span<uint16_t, 1024> outFine2,
                         std::span<uint16_t, 1024> outCoarse, std::span<uint16_t, 24> outWeights,
                         double factorR, double factorG, double factorB, const uint32_t* fineCodes,
                         int32_t fineCount);

}  // namespace lp
