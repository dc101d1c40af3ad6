// The pulse callbacks of the slot modes, one per layout family (named by slots per row). Each
// does nothing when C is not its own or the frame does not fit the sequence (R x C <= 512).
#pragma once

#include "core/slot_records.h"

namespace lp {

void BuildSlotPulses2(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector);
void BuildSlotPulses3(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector);
void BuildSlotPulses4(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector);
void BuildSlotPulses5(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector);
// Lays out a row of C slots by the layout table (C entries); the trailing selector is not read,
// the weight set follows the ninth argument. Used by the callbacks of 6, 7, 8, 10 and 13 slots.
void BuildSlotPulsesByLayout(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                             int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                             double selector, const SlotLayoutEntry* layout, double selectorAgain);
void BuildSlotPulses6(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector);
void BuildSlotPulses7(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector);
void BuildSlotPulses8(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector);
void BuildSlotPulses10(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                       int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                       double selector);
void BuildSlotPulses13(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                       int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                       double selector);

}  // namespace lp
