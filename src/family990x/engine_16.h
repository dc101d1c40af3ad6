// Grey engine of chip 16 and its per-colour gamma table.
#pragma once

#include <cstdint>

#include "family990x/oe_records990x.h"

namespace lp {

// The 63 segment lengths of chip 16 (total 4653) and the unused 64th entry 893.
extern const int32_t StepTable16[64];

// The chip-16 split: StepTable16, and a rest past it of at most 1280 as a 64th segment.
int32_t SplitSegments16(OePara990X* p);

// The chip-15 gamma levels with the chip-16 split and the N2_MAX value.
void BuildGammaLevels16(OePara990X* p, OeTables990X* t);

// The code of time v: below `interleaved` the first 32 one-clock segments interleaved by frame
// (slot b of frame f is 64 x b + f), then 64 x segment + v's place in it, segment s spanning
// unit x L[s]; 64 x nt past the last segment.
int32_t TimeCode16(int64_t v, int64_t interleaved, int64_t unit, const int32_t* L, int32_t nt);

// Time codes and the 3072-entry code table.
void GenGrayTables16(OePara990X* p, OeTables990X* t);

// The chip-16 grey tables for a frame length (shift clocks) and frame count into the image
// (16384 words): dm words 2048..5119, gamma levels 5120..5375, time codes 5376..5631, and the
// fields N2_MAX and N2_LAST. Gamma start 8 and step 1. A frame length or frame count below 1
// writes nothing. Returns 0.
int32_t GenParamBuf16(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                      double brightnessPercent);

// Per-colour time codes of the last chip-16 run, their segments squeezed into offset..31
// (offsets a, b, c truncated and limited to 0..20), and the level counts that follow them.
void AdjustGammaCodes16(OeTables990X* t, double a, double b, double c);

// out (768 entries): red, green, blue adjusted codes (stored16to16 0) or level counts. Nothing
// for a null out. Returns 0.
int32_t GetGammaTable16(uint32_t* out, uint32_t stored16to16, double a, double b, double c);

}  // namespace lp
