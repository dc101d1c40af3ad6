// Reading floating-point numbers from text with std::from_chars (see number_text.h).
#include "platform/number_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace lp::platform {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int32_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// For a number that from_chars found out of range (digits, an optional point, an optional
// exponent): whether it is too large rather than too small. The order of magnitude of its
// leading digit plus its exponent decides, as the range limits lie far from 1.
bool IsTooLarge(const char* p, const char* last, bool hex) {
  const int32_t base = hex ? 16 : 10;
  int64_t order = 0;  // position of the leading non-zero digit, in digits
  bool seen = false;
  bool point = false;
  for (; p != last; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    if (DigitValue(*p) >= base) break;
    if (!seen) {
      if (*p != '0') {
        seen = true;
        if (point) --order;
      } else if (point) {
        --order;
      }
    } else if (!point) {
      ++order;
    }
  }
  int64_t exponent = 0;
  if (p != last && (*p == (hex ? 'p' : 'e') || *p == (hex ? 'P' : 'E'))) {
    ++p;
    const bool negative = p != last && *p == '-';
    if (p != last && (*p == '-' || *p == '+')) ++p;
    for (; p != last && DigitValue(*p) < 10; ++p) {
      if (exponent < 1000000) exponent = exponent * 10 + DigitValue(*p);
    }
    if (negative) exponent = -exponent;
  }
  return seen && order * (hex ? 4 : 1) + exponent > 0;
}

}  // namespace

bool ParseDouble(const char* text, double* out, const char** end) {
  if (text == nullptr || out == nullptr) return false;
  const char* p = text;
  while (IsSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const char* last = p + std::strlen(p);
  const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  const char* digits = hex ? p + 2 : p;
  double value = 0.0;
  std::from_chars_result r = std::from_chars(
      digits, last, value, hex ? std::chars_format::hex : std::chars_format::general);
  if (hex && r.ec == std::errc::invalid_argument)
    r = std::from_chars(p, p + 1, value);  // "0x" alone: 0
  if (r.ec == std::errc::invalid_argument) return false;
  if (r.ec == std::errc::result_out_of_range) {
    value = IsTooLarge(digits, r.ptr, hex) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  *out = negative ? -value : value;
  if (end != nullptr) *end = r.ptr;
  return true;
}

}  // namespace lp::platform
