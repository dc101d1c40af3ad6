// The OE word adjusters of the field-map engines: they unpack a list of packed 24-bit OE
// words, give every field of the typed words a slot value (fixed timing values, then a share
// of the left-over clocks) and pack the list again; and the R0 correction of the 9958.
#pragma once

#include <cstdint>

namespace lp {

// Word buffer of the adjusters: 512 words, so lists of up to 768 u16.
constexpr int32_t kOeWordBufLen = 512;
// Slot tables of the adjusters.
constexpr int32_t kOeSlotCount = 256;
// Fixed timing values an adjuster reads (the engine blocks' xiaoyin).
constexpr int32_t kOeFixValues = 8;

// Three u16 a, b, c of a packed list hold the words (b x 65536 + c) and (a x 256 + b / 256);
// only the low 24 bits of a word count. Both work on the first count / 3 groups.
void UnpackOeWordList(const uint16_t* words, int32_t count, uint32_t* wordbuf);
void PackOeWordList(const uint32_t* wordbuf, int32_t count, uint16_t* words);

// Adjusts the packed high-bit list in place; count in u16 (at most 96). Slots before `first`
// add 0, slots first .. first + fixcount - 1 take fixvalues[0 ..] (eight values; later ones
// count 0), the remaining slots share leftfix (negative counts as 0). A field is held within
// 0 .. its maximum. Each chip's adjuster has its own slot table.
void AdjustOeWords9953(uint16_t* words, int32_t count, int32_t first, uint32_t* wordbuf,
                       int32_t fixcount, const int32_t* fixvalues, int32_t leftfix);
void AdjustOeWords6853(uint16_t* words, int32_t count, int32_t first, uint32_t* wordbuf,
                       int32_t fixcount, const int32_t* fixvalues, int32_t leftfix);
void AdjustOeWords9950(uint16_t* words, int32_t count, int32_t first, uint32_t* wordbuf,
                       int32_t fixcount, const int32_t* fixvalues, int32_t leftfix);
// The 9958 word types (an F word has three fields); the fixed values start at slot 0.
void AdjustOeWords9958(uint16_t* words, int32_t count, uint32_t* wordbuf, int32_t fixcount,
                       const int32_t* fixvalues, int32_t leftfix);

// Adds r0 (above 15 counts as 15) to the adjusted fields of every type-4 word of the 9958 R0
// list (count in u16, at most 384) and returns the clocks the correction takes: r0 x 3 after
// a type-4 word, raised by the value of a type-6 word.
int32_t ApplyR0Fix9958(uint16_t* words, int32_t count, uint32_t* wordbuf, int32_t r0);

}  // namespace lp
