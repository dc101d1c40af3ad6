// The per-slot width of every grey bit of a slot mode: the weight-set choice, the width
// calculation that every pulse callback runs first, and the weight table of the lowest shown bit.
#pragma once

#include <cstdint>

namespace lp {

// Copies SlotBitWeightsA into m_nSlotBitWeights for a selector of 2.0 or more, else (NaN too)
// SlotBitWeightsB; returns m_nSlotBitWeights.
uint32_t* SelectBitWeights(double selector);

// Fills widths[16] with each bit's share of the frame (T x R shared by the weights) over its
// slots of the R x C sequence, rounded up, the low bits evened out from q. The flag is not read.
void CountBitSlots(int32_t* widths, const uint32_t* weights, int32_t total, int32_t slotsPerRow,
                   int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t q);

// The same widths rounded down, then each bit's total (width x slots + extra); *first gets the
// total of the lowest bit above the highest non-positive total plus 2 and *second the step to
// the next bit plus 2, both on the 0..65535 scale of the sum of totals. Nothing is written
// through first when it is null. The flag is not read.
void BuildWeightTable(int32_t* widths, int32_t total, int32_t slotsPerRow, int32_t rows,
                      const int32_t* bitSeq, int32_t flag, int32_t q, int32_t extra, int32_t* first,
                      int32_t* second, double selector);

}  // namespace lp
