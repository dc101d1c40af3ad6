// Bit strings: writing a clamped value as binary digits and reading digit runs back.
#include "core/bit_string.h"

#include <cstring>

#include "core/numeric.h"

namespace lp {
namespace {

// A non-negative int32_t never needs more digits than this.
constexpr int32_t kMaxDigits = 31;

// The value clamped to the width and its digits, most significant first, in digits[0..count-1].
struct Digits {
  char digits[kMaxDigits];
  int32_t count = 0;
};

Digits ToDigits(int32_t raw, int32_t width) {
  uint32_t value = BinStrValue(raw, width);
  char reversed[kMaxDigits];
  int32_t n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 2);
    value /= 2;
  } while (value != 0 && n < kMaxDigits);

  Digits d;
  d.count = n;
  for (int32_t i = 0; i < n; ++i) d.digits[i] = reversed[n - 1 - i];
  return d;
}

// Fills out[0..width-1] with the digits right-aligned behind "0" characters.
void WriteRightAligned(char* out, int32_t value, int32_t width) {
  const Digits d = ToDigits(value, width);
  const int32_t pad = width - d.count;  // never negative: the bound keeps the digits within width
  std::memset(out, '0', static_cast<size_t>(pad));
  std::memcpy(out + pad, d.digits, static_cast<size_t>(d.count));
}

// Characters s[0..n-1], s[n-1] being bit 0; only the last `bits` can reach the result.
uint32_t ReadBits(const char* s, int32_t n, int32_t bits) {
  const int32_t first = n > bits ? n - bits : 0;
  uint32_t sum = 0;
  for (int32_t i = first; i < n; ++i) {
    if (s[i] != '0') sum |= 1u << (n - 1 - i);
  }
  return sum;
}

}  // namespace

uint32_t BinStrValue(int32_t value, int32_t width) {
  if (value < 0) value = 0;
  // 2^width - 1 in floating point; from width 31 on the conversion saturates at 2147483647.
  const int32_t bound = TruncI32(Pow2i(width) - 1.0);
  if (value > bound) value = bound;
  return static_cast<uint32_t>(value);
}

std::string IntToBinCString(int32_t nDec, int32_t nBitNum) {
  if (nBitNum < 1) return std::string();
  std::string text(static_cast<size_t>(nBitNum), '0');
  WriteRightAligned(text.data(), nDec, nBitNum);
  return text;
}

int32_t IntToBinStr(char* out, int32_t value, int32_t width) {
  if (out == nullptr || width < 1) return -1;
  WriteRightAligned(out, value, width);
  return 0;
}

int32_t IntToBinStrZ(char* out, int32_t value, int32_t width) {
  if (out == nullptr || width < 1) return -1;
  WriteRightAligned(out, value, width);
  out[width] = '\0';
  return 0;
}

uint8_t BinCStringToInt(std::string s) {
  const int32_t n = s.size() > 8 ? 8 : static_cast<int32_t>(s.size());
  return static_cast<uint8_t>(ReadBits(s.data() + (s.size() - static_cast<size_t>(n)), n, 8));
}

uint16_t BinStrToU16(const char* s, int32_t n) {
  if (s == nullptr || n <= 0) return 0;
  return static_cast<uint16_t>(ReadBits(s, n, 16));
}

uint16_t Bin16StrToU16(const char* s) {
  if (s == nullptr) return 0;
  return static_cast<uint16_t>(ReadBits(s, 16, 16));
}

}  // namespace lp
