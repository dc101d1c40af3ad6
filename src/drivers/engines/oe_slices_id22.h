// Frame slices of the chip-22 OE engine: the slice-length table and the cutting of every frame
// into a run of one-clock unit slices followed by slices of growing length.
#pragma once

#include <cstdint>
#include <span>

namespace lp {

// The built-in slice lengths: four steps each of 1, 2, 4, ... 128 clocks.
constexpr int32_t SliceLenBaseId22[32] = {1,   2,   3,   4,   5,   7,   9,   11,  13,  17,  21,
                                          25,  29,  37,  45,  53,  61,  77,  93,  109, 125, 157,
                                          189, 221, 253, 317, 381, 445, 509, 637, 765, 893};

// Fills SliceLenTableId22: unitSlices (0..63) entries of 1, then the built-in lengths in order;
// past the 32 built-in ones the lengths go on with four steps of each next power of two
// (1021, 1277, 1533, ...). Returns the number of entries, 63.
int32_t InitOeSliceTableId22(int32_t unitSlices);

// Cuts a frame of frmlen clocks (at least 1) along SliceLenTableId22 after filling it for
// unitSlices: the last slice takes what is left, and clocks beyond the 63 slices are not placed.
// Writes the row for every frame (frm limited to 1..64 and to the rows `slices` holds), sets
// *nt to the slices per frame and *total to the sum of all rows.
void SplitFrameSlicesId22(std::span<int32_t> slices, int32_t frm, int32_t frmlen,
                          int32_t unitSlices, int32_t* nt, int32_t* total);

}  // namespace lp
