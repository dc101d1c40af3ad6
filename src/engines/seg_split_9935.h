// The segment split of the 9935 (chip id 8): the entries per sub-frame and their widths, which
// grow from the minimum width by one ratio so that a sub-frame fills its OE time.
#pragma once

#include <cstdint>

namespace lp {

// Each writes nsub rows of nt widths into out (row-major): entry 0 = r0tab[r] x mult, entries
// 1.. nt - 1 the grown widths, the same in every row. The budget of one row is total minus
// mult x r0tab[1]; nt stays at most ntmax - 3 and at least 12. ntOut receives nt and divOut the
// clock divider the member chose. out holds 4096 entries and r0tab 64; nsub is taken into
// 0..64, nt at most 64, and a unit below 1 as 1.
// No divider unless ntmax is 32 (total / 1000) or 64 (total / 2000).
void SplitSegments9935(uint32_t* out, const uint32_t* r0tab, uint32_t ntmax, uint32_t nsub,
                       int32_t total, int32_t unit, uint32_t mult, uint32_t* ntOut,
                       uint32_t* divOut);
// Divider from total / 512, 1024 or 2048 by ntmax (16, 32, 64), or from mult / 16 when mult
// would stay above 16 divided units; unit and mult then divided, rounded up; widths cap at 63.
void SplitSegments9935V9(uint32_t* out, const uint32_t* r0tab, uint32_t ntmax, uint32_t nsub,
                         int32_t total, int32_t unit, uint32_t mult, uint32_t* ntOut,
                         uint32_t* divOut);
// Never divides; sumOut (may be null) receives the sum of every width written.
void SplitSegments9935Palu(uint32_t* out, const uint32_t* r0tab, uint32_t ntmax, uint32_t nsub,
                           int32_t total, int32_t unit, uint32_t mult, uint32_t* ntOut,
                           uint32_t* divOut, uint32_t* sumOut);

}  // namespace lp
