// Grey engine of chip 15 and the shift-clock bounds of chips 15 and 16.
#pragma once

#include <cstdint>

#include "family990x/oe_records990x.h"

namespace lp {

// The 63 segment lengths of chip 15: eight of 1, then 2..56 (total 1603).
extern const int32_t StepTable15[63];

// Splits p->frmlen over table[0..count-1] for each of p->frm frames: segment lengths, nt and the
// final partial length - 1 (the final full segment's - 1 when none is partial). With
// restIsFinal a rest past the table becomes the final length, and one more segment when it is
// at most tailMax; without it the rest is dropped. Returns the total over all frames (frames
// past the record's 128 are counted, not stored).
int32_t SplitFrame990X(OePara990X* p, const int32_t* table, int32_t count, int32_t tailMax,
                       bool restIsFinal);
int32_t SplitSegments15(OePara990X* p);

// Target levels, steps, the split, default gamma start and step and gamma levels; returns the
// split's total.
int32_t BuildGammaLevels990X(OePara990X* p, OeTables990X* t, int32_t (*split)(OePara990X*));
// The same with the chip-15 split, the N2_INI value and the level counts.
void BuildGammaLevels15(OePara990X* p, OeTables990X* t);

// Level map, positions, level codes, step codes and time codes.
void GenGrayTables15(OePara990X* p, OeTables990X* t);

// The chip-15 grey tables for a frame length (shift clocks) and frame count into the image
// (16384 words): dm words 2048..5119, gamma levels 5120..5375, time codes 5376..5631, and the
// fields N2_INI and N1_INI_MAX. A frame length or frame count below 1 writes nothing. Returns 0.
int32_t GenParamBuf15(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                      double brightnessPercent, int32_t gammaStart, int32_t gammaStep);

// Largest shift-clock divider for a shift length, clock (MHz) and field rate (Hz); 0 for a
// field rate that gives no clocks. Chip 15 reads IC_ID; chip 16 without and with the 9904-new
// mode (word11: bits 0..7 of register word 11).
int32_t ClockCount15(int32_t shiftLen, int32_t tsclk, double fieldFrequency);
int32_t ClockCount16(int32_t shiftLen, int32_t tsclk, double fieldFrequency);
int32_t ClockCount16New(int32_t shiftLen, int32_t tsclk, double fieldFrequency, int32_t word11,
                        int32_t prePull);

}  // namespace lp
