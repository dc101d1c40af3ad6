// Number fields for the text files, formatted as printf's "%X", "%x", "%d" with a width and
// a zero or blank fill would format them, without the printf machinery: the diagnostic
// files hold thousands of such fields and are rewritten on every generation.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace lp::platform {

// Largest number of characters one field can take (a 64-bit decimal with its sign, or a
// width up to kMaxFieldWidth).
inline constexpr int kMaxFieldWidth = 32;
inline constexpr size_t kMaxFieldChars = kMaxFieldWidth + 21;

namespace text_format_detail {

// "00" .. "FF" (or "ff"): two hexadecimal digits per table step.
constexpr std::array<char, 512> MakeHexPairs(bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::array<char, 512> t{};
  for (int i = 0; i < 256; ++i) {
    t[2 * i] = digits[i >> 4];
    t[2 * i + 1] = digits[i & 15];
  }
  return t;
}
inline constexpr std::array<char, 512> kHexPairsUpper = MakeHexPairs(true);
inline constexpr std::array<char, 512> kHexPairsLower = MakeHexPairs(false);

// "00" .. "99": two decimal digits per table step.
constexpr std::array<char, 200> MakePairs() {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}
inline constexpr std::array<char, 200> kPairs = MakePairs();

inline constexpr int64_t kPowersOf10[] = {1,      10,      100,      1000,     10000,
                                          100000, 1000000, 10000000, 100000000};

inline int ClampWidth(int width) { return std::clamp(width, 0, kMaxFieldWidth); }

}  // namespace text_format_detail

// Writes v in hexadecimal at out, at least width digits (zero-filled, as "%0<width>X"; width
// 0 or 1 as "%X"); upper selects the digits A..F or a..f. Returns the characters written.
inline size_t FormatHex(char* out, uint32_t v, int width, bool upper) {
  using namespace text_format_detail;
  const char* pairs = upper ? kHexPairsUpper.data() : kHexPairsLower.data();
  if (width > 0 && width <= 8 && (uint64_t{v} >> (4 * width)) == 0) {
    // The usual field: the value fits its width, so every position is one of its digits.
    char* p = out + width;
#pragma GCC unroll 4
    for (int left = width; left >= 2; left -= 2) {
      p -= 2;
      std::memcpy(p, pairs + 2 * (v & 0xFFu), 2);
      v >>= 8;
    }
    if ((width & 1) != 0) *--p = pairs[2 * (v & 0xFu) + 1];
    return static_cast<size_t>(width);
  }
  const int n = std::max(1, (static_cast<int>(std::bit_width(v)) + 3) / 4);
  const int w = std::max(n, ClampWidth(width));
  // Positions past the value's own digits take digit 0: the zero fill. Two digits a step.
  char* p = out + w;
  int left = w;
  for (; left >= 2; left -= 2) {
    p -= 2;
    p[0] = pairs[2 * (v & 0xFFu)];
    p[1] = pairs[2 * (v & 0xFFu) + 1];
    v >>= 8;
  }
  if (left == 1) *--p = pairs[2 * (v & 0xFu) + 1];
  return static_cast<size_t>(w);
}

// The number of decimal digits of m (1 for 0), at most 20.
inline int DecimalDigits(uint64_t m) {
  if (m < 10) return 1;
  if (m < 100) return 2;
  if (m < 1000) return 3;
  if (m < 10000) return 4;
  int n = 5;
  for (uint64_t limit = 100000; n < 20 && m >= limit; limit *= 10) ++n;
  return n;
}

// Writes v in decimal at out as "%<width>d" (fill ' ') or "%0<width>d" (fill '0', after the
// sign) would. out has room for kMaxFieldChars characters: the fill goes in steps of eight,
// which the digits then overwrite. Returns the characters written.
// Inlined at every call: with a constant width and fill most of it folds away.
[[gnu::always_inline]] inline size_t FormatDec(char* out, int64_t v, int width, char fill) {
  using namespace text_format_detail;
  if (fill == '0' && width > 0 && width <= 8 && v >= 0 && v < kPowersOf10[width]) {
    // A zero-filled field the value fits: every position is one of its digits.
    uint32_t m = static_cast<uint32_t>(v);
    char* p = out + width;
#pragma GCC unroll 4
    for (int left = width; left >= 2; left -= 2) {
      p -= 2;
      std::memcpy(p, kPairs.data() + 2 * (m % 100), 2);
      m /= 100;
    }
    if ((width & 1) != 0) *--p = static_cast<char>('0' + m);
    return static_cast<size_t>(width);
  }
  const bool negative = v < 0;
  // The magnitude in unsigned arithmetic, so INT64_MIN has one too.
  uint64_t m = negative ? (~static_cast<uint64_t>(v) + 1u) : static_cast<uint64_t>(v);
  const int n = DecimalDigits(m);
  const int used = n + (negative ? 1 : 0);
  const int w = ClampWidth(width);
  const int pad = w > used ? w - used : 0;
  char* o = out;
  if (negative && fill == '0') *o++ = '-';
  if (pad > 0) {
    const uint64_t fill8 = 0x0101010101010101ull * static_cast<unsigned char>(fill);
    for (int i = 0; i < pad; i += 8) std::memcpy(o + i, &fill8, 8);
    o += pad;
  }
  if (negative && fill != '0') *o++ = '-';
  // The digits from the last, two a step.
  char* const end = o + n;
  char* p = end;
  while (m >= 100) {
    const uint64_t pair = m % 100;
    m /= 100;
    p -= 2;
    std::memcpy(p, &kPairs[2 * pair], 2);
  }
  if (m >= 10) {
    std::memcpy(p - 2, &kPairs[2 * m], 2);
  } else {
    p[-1] = static_cast<char>('0' + m);
  }
  return static_cast<size_t>(end - out);
}

// Formatters that write straight into room a TextWriter reserved: each returns the end of
// what it wrote. Text goes as given (a line end is written as "\r\n").
template <size_t N>
inline char* PutText(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + (N - 1);
}
inline char* PutDec(char* out, int64_t v, int width = 0, char fill = ' ') {
  return out + FormatDec(out, v, width, fill);
}
inline char* PutHex(char* out, uint32_t v, int width = 0, bool upper = true) {
  return out + FormatHex(out, v, width, upper);
}
// "%04X" of a 16-bit value: always four digits, two table steps.
inline char* PutHex4(char* out, uint16_t v) {
  const char* pairs = text_format_detail::kHexPairsUpper.data();
  std::memcpy(out, pairs + 2 * (v >> 8), 2);
  std::memcpy(out + 2, pairs + 2 * (v & 0xFFu), 2);
  return out + 4;
}

}  // namespace lp::platform
