// The segment split of chip id 12: entry 0 (and entry 1 in the two-column forms) per sub-frame,
// K entries of unit width, and entries that grow by a ratio fitted so the row fills the OE time.
#pragma once

#include <cstdint>

namespace lp {

// out: rows x n widths, row-major (4096 entries); r0 / r1: per-sub-frame widths of entries 0
// and 1 (64 entries); limit: entry limit L; rows: sub-frames R (0..64); oelen: OE length T;
// first: width F of entry 0's seed; fixed: count K of unit entries; unit: unit width U (below 1
// taken as 1). n gets the entry count, flag 1, sum (may be null) the total of every width
// written. Null out, inputs, n or flag leave everything alone.
void SplitSegmentsId12Fix1(int32_t* out, const int32_t* r0, const int32_t* r1, int32_t limit,
                           int32_t rows, int32_t oelen, int32_t first, int32_t fixed, int32_t unit,
                           int32_t* n, int32_t* flag, int32_t* sum);
void SplitSegmentsId12Fix2(int32_t* out, const int32_t* r0, const int32_t* r1, int32_t limit,
                           int32_t rows, int32_t oelen, int32_t first, int32_t fixed, int32_t unit,
                           int32_t* n, int32_t* flag, int32_t* sum);
// The one-column forms: entry 1 of every row is the seed width.
void SplitSegmentsId12Fix1Mode0(int32_t* out, const int32_t* r0, int32_t limit, int32_t rows,
                                int32_t oelen, int32_t first, int32_t fixed, int32_t unit,
                                int32_t* n, int32_t* flag, int32_t* sum);
void SplitSegmentsId12Fix0(int32_t* out, const int32_t* r0, int32_t limit, int32_t rows,
                           int32_t oelen, int32_t first, int32_t fixed, int32_t unit, int32_t* n,
                           int32_t* flag, int32_t* sum);
void SplitSegmentsId12Fix2Mode0(int32_t* out, const int32_t* r0, int32_t limit, int32_t rows,
                                int32_t oelen, int32_t first, int32_t fixed, int32_t unit,
                                int32_t* n, int32_t* flag, int32_t* sum);

}  // namespace lp
