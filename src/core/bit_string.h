// Bit strings: fields written as runs of "0"/"1" characters, most significant bit first, and
// runs read back into bytes and 16-bit words.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

// nDec as nBitNum characters; the value is first clamped to 0 .. 2^nBitNum - 1.
// A width below 1 gives an empty text.
std::string IntToBinCString(int32_t nDec, int32_t nBitNum);

// The number IntToBinStr writes for width >= 1: value clamped to 0 .. 2^width - 1 (from width
// 31 on, to 2147483647).
uint32_t BinStrValue(int32_t value, int32_t width);

// Writes exactly width characters (no terminator) into out, value clamped as above.
// Returns 0, or -1 with nothing written when width < 1 or out is null.
int32_t IntToBinStr(char* out, int32_t value, int32_t width);

// As IntToBinStr, then a NUL at out[width]; out holds at least width + 1 characters.
int32_t IntToBinStrZ(char* out, int32_t value, int32_t width);

// The last 8 characters of s (all of s when shorter) as a byte; any character but "0" is a 1.
uint8_t BinCStringToInt(std::string s);

// The n characters s[0..n-1] as a 16-bit word, s[n-1] being bit 0. Only the last 16 of them
// can reach the result; n < 0 or a null s gives 0.
uint16_t BinStrToU16(const char* s, int32_t n);

// The 16 characters s[0..15] as a word, s[15] being bit 0; a null s gives 0.
uint16_t Bin16StrToU16(const char* s);

}  // namespace lp
