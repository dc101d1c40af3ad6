// The classic gamma tables of the 9935 (chip id 8): the frame total scaled to 16 bits, and the
// field, pair and level words of the dm2, dm1 and dm0 areas built from the OE table.
#pragma once

#include <cstdint>

namespace lp {

// Sums rows x cols widths of table, x 1023 / 1024, and halves the sum until it is at most
// 65535: totalOut = the scaled sum, startOut / stepOut = the sources shifted right as many
// times (at least 1), shiftOut = the shift count. Each output may be null.
void ScaleFrameTotal9935(const uint32_t* table, int32_t rows, int32_t cols, uint32_t startSrc,
                         uint32_t stepSrc, uint32_t* totalOut, uint32_t* startOut,
                         uint32_t* stepOut, uint32_t* shiftOut);

// Over the OE table (nsub rows of nt): the scaled head into gammamax, start, step and rshift;
// the level map of nsub rows into order and rank; 1024 field words (group in bits 12 and up)
// and pair words of sub-frame 0 into fieldOut and segOut; 256 level words into levelOut from
// r0tab (the split's R0 table, 64 entries) and stepSrc. Tables sized as in OeGammaTables;
// outputs that are null are skipped.
void BuildGammaTables9935(const uint32_t* oetable, int32_t nt, int32_t nsub, const uint32_t* r0tab,
                          uint32_t startSrc, uint32_t stepSrc, uint32_t* fieldOut, uint32_t* segOut,
                          int32_t* levelOut, uint8_t* order, uint8_t* rank, uint32_t* gammamax,
                          uint32_t* start, uint32_t* step, uint32_t* rshift);

}  // namespace lp
