// The pulse callbacks of the slot modes, one per layout family (named by slots per row).
#pragma once

#include "subframe/slot/slot_records.h"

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
