// Black-time values of the older column drivers: the 13-bit black interval that starts each
// line, in bits 3..15 of the first word (or first eight words) of the block at BLACKADDR.
#pragma once

namespace lp {

// Computes the black time of the selected chip and IP version and writes it; chips without
// a black-time field (22, 24, 28, 30, 31, 33, 36 and the 32-bit-word chips) are left alone.
void CalcBlackTime();

// The per-chip formulas; each reads the current state and writes its words.
void CalcBlackTime9961();    // chip id 5, one word
void CalcBlackTimeId12();    // chip ids 12 and 17, eight words
void CalcBlackTime9935();    // chip id 8, eight words
void CalcBlackTime9930v5();  // chip id 6 version 5, 4 and 10 version 8, 20; eight words
void CalcBlackTime9930();    // chip id 6 other versions, 4 and 10 version 3; eight words
void CalcBlackTimeId7();     // chip ids 7, 9 and 11, eight words
void CalcBlackTimeId4v4();   // chip ids 4 and 10 version 4, one word (and its copy)
void CalcBlackTimeId4();     // chip ids 4 and 10 other versions, one word (and its copy)

}  // namespace lp
