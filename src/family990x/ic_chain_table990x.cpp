// The IC chain table of chips 16 and 26: a 6-bit code per driver IC position, line by line,
// two codes to a word from word 237 of usMain0x.
#include "family990x/ic_chain_table990x.h"

#include <algorithm>

#include "family990x/reg_field990x.h"
#include "family990x/state.h"

namespace lp {
namespace {

constexpr int32_t kFirstWord = 237;
constexpr int32_t kLastWord = 1023;  // the table never reaches the parameter area

// Code of position k on a line other than the last (m: bit 3 of word 1059).
uint16_t PositionCode(int64_t k, int64_t n, bool m) {
  if (m) return 1;
  const uint16_t nMinus2 = static_cast<uint16_t>(std::clamp<int64_t>(n - 2, 0, 63));
  const uint16_t nMinus3 = static_cast<uint16_t>(std::clamp<int64_t>(n - 3, 0, 63));
  switch (k) {
    case 1: return 2;
    case 2: return nMinus2;
    case 3: return n < 6 ? 1 : 2;
    case 4: return nMinus3;
    default: return 1;
  }
}

// Pair word k of a line other than the last, with no pre-pull.
uint16_t PairWord(int64_t k, int64_t n, bool m) {
  if (m) return 65;
  switch (k) {
    case 0: return 66;
    case 1: return static_cast<uint16_t>(std::clamp<int64_t>(n - 2, 0, 63) * 64 + 2);
    case 2: return static_cast<uint16_t>(std::clamp<int64_t>(n - 3, 0, 63) * 64 + 1);
    default: return 65;
  }
}

void WriteHalf(int64_t j, int32_t lo, uint16_t code) {
  SetRegField990X(static_cast<int32_t>(kFirstWord + j), lo, lo + 5, code);
}

}  // namespace

void BuildIcChainTable990X(uint32_t prePull) {
  const int64_t n = m_nICNumPerLine0x;
  if (n == 0) return;
  const int64_t lines = m_nShiftLen0x / n;
  const bool m = ((ImageWord0x(1059) >> 3) & 1u) != 0;
  constexpr int64_t kRoom = kLastWord - kFirstWord;  // the last usable cursor
  int64_t j = 0;
  if (prePull == 0) {
    for (int64_t l = 0; l < lines && j <= kRoom; ++l) {
      for (int64_t k = 0; k < n / 2 && j <= kRoom; ++k, ++j) {
        const uint16_t word = l == lines - 1 ? 65 : PairWord(k, n, m);
        SetRegField990X(static_cast<int32_t>(kFirstWord + j), 0, 11, word);
      }
    }
    return;
  }
  for (int64_t l = 0; l < lines && j <= kRoom; ++l) {
    const bool last = l == lines - 1;
    // A line of odd length that starts in a high half ends in one: the next starts low.
    const int32_t sh = (n % 2 == 1 && l % 2 == 1) ? 6 : 0;
    const int64_t par = sh == 6 ? 1 : 0;
    const int32_t a = 6 - sh;
    const int32_t b = sh;
    for (int64_t k = 0; k < n && j <= kRoom; ++k) {
      if (last) {
        if (k % 2 == 0) {
          WriteHalf(j, 6, 1);
        } else {
          WriteHalf(j, 0, 1);
          ++j;
        }
        continue;
      }
      const uint16_t code = PositionCode(k, n, m);
      const bool intoA = k < 5 ? k % 2 == 0 : k % 2 == par;
      WriteHalf(j, intoA ? a : b, code);
      if (k % 2 != par) ++j;
    }
  }
  if (n % 2 == 1 && lines % 2 == 1 && j <= kRoom) WriteHalf(j, 0, 1);
}

}  // namespace lp
