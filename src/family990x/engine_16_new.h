// Grey engine of chip 16 in the 9904-new mode: the chip-16 engine with shorter segment tables,
// the caller's gamma start and step, and a double-clock variant.
#pragma once

#include <cstdint>

#include "family990x/engine_16.h"
#include "family990x/oe_records990x.h"

namespace lp {

// Segment lengths: 33 of 1, then 2..31 (63 entries, total 528); with the double clock 17 of 1,
// then 2..31 (47 entries, total 512).
extern const int32_t StepTable16New[63];
extern const int32_t StepTable16NewDbl[47];

// The splits: a rest past StepTable16New of at most 1280 is a 64th segment; a rest past
// StepTable16NewDbl is the final length and belongs to no segment.
int32_t SplitSegments16New(OePara990X* p);
int32_t SplitSegments16NewDbl(OePara990X* p);

extern const Engine16Variant kEngine16New;
extern const Engine16Variant kEngine16NewDbl;

// Time codes and code table: the first 62 segments counted, 32 slots interleaved; with the
// double clock the first 46 counted, 16 slots interleaved and searched segments numbered from
// 32 on.
void GenGrayTables16New(OePara990X* p, OeTables990X* t);
void GenGrayTables16NewDbl(OePara990X* p, OeTables990X* t);

// The 9904-new grey tables for a frame length and frame count into the image (16384 words),
// as the chip-16 engine writes them; the double clock when m_nFixMode0x is not 0. A frame
// length or frame count below 1 writes nothing. Returns 0.
int32_t CalcGammaTable990X(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                           double brightnessPercent, int32_t gammaStart, int32_t gammaStep);

}  // namespace lp
