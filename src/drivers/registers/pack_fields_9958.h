// The 9958 image in the older layout (word 0 clear): the packed register area, the mode
// words and the plain copies of every register value.
#pragma once

#include <cstdint>

namespace lp {

// Packs the chip-wide values, the selected candidate's OE entries and the 47 fields into the
// colour areas (words 64..831), the second table (832..896), the mode words 5, 9 and 10 and
// the plain words from 1024 and 1536. Does nothing while no candidate is selected.
void PackFields9958();

// Interleaves n values of w bits (n 1..4, w 1..16; otherwise nothing is written), most
// significant bits first in input order, and cuts the n·w bits into n values of w bits:
// out[0] takes the first w bits. Input bits above w are ignored. in and out hold n values.
void InterleaveBits(int32_t n, int32_t w, const uint32_t* in, uint32_t* out);

}  // namespace lp
