// Light of a slot-mode frame: the pulses listed in display order, the luminance of grey codes
// with the colour's correction terms, and the 16-to-16 level-to-code table of the mode.
#pragma once

#include <cstdint>

#include "core/slot_records.h"
#include "subframe/map16t16/block16t16.h"

namespace lp {

// Appends the widths and bits of the pulses of R x C slots, row after row, to the lists (at
// most 4096 entries); a slot whose nPulses is not 1..3 adds nothing. A null array does nothing.
void FlattenSlotPulses(const SlotPulse* pulses, int32_t slotsPerRow, int32_t rows, uint32_t* widths,
                       uint32_t* bits);

// Lays out the record's frame (flag 0) into m_SlotPulses, m_nBitPulseWidth and the flat pulse
// lists, as each of the two evaluators below does first; false (nothing laid out) when the
// record cannot be laid out in the arrays.
bool LayOutSlotFrame(const SlotModeRecord* record, int32_t total, int32_t minPulse,
                     double selector);

// Lays out the record's frame (flag 0) and writes the luminance of each of the n codes into
// out: lit pulse widths + a x lit rows + b x re-lights within rows + c x rows lit by high bits.
// The fix mode is not read. Returns 0.
int32_t EvalSlotModeCodes(const SlotModeRecord* record, int32_t total, int32_t minPulse,
                          uint32_t fixMode, double selector, double a, double b, double c,
                          const int32_t* codes, int32_t n, double* out);

// Lays out the record's frame (flag 0), takes the luminance of every 16-bit code on the
// 0..65535 scale into m_dCodeLuminance, picks for each level the code that reaches it with the
// least excess (codes with two or more of their low m bits set do not take part), and fills the
// block's bit luminances, level-to-code table and packed tables. The fix mode and the three
// coefficients are not read. Returns -1.
int32_t Calc16t16SlotMode(const SlotModeRecord* record, Block16t16* block, int32_t total,
                          int32_t minPulse, uint32_t fixMode, double selector, double a, double b,
                          double c, int32_t* levelCode, double* levelError, int32_t m);

}  // namespace lp
