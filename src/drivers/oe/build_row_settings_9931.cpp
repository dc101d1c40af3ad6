// The row settings of the 9931 (chip id 20): the eight row-option words 509..516 and the
// row-OE words of 128 rows, from tables chosen by row-decoder type, first pad value and the
// selected mode's row-group count, optionally overridden by "9931set.txt".
#include "drivers/oe/build_row_settings_9931.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "oe/calc_oe_table.h"
#include "params/timing.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

using Row8 = std::array<uint16_t, 8>;

constexpr int64_t kOptionWord = 509;
constexpr int64_t kRowWordBase = 1024;
constexpr int64_t kRows = 128;
constexpr int64_t kOverrideRows = 64;

constexpr Row8 kDefaultA = {3, 1, 3, 2, 2, 0, 0, 1};
constexpr Row8 kDefaultB = {0, 0, 3, 3, 3, 1, 1, 1};

bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// Odd first pad: the tables by row-decoder type and row-group count.
struct OddPadRow {
  bool types3And19;   // else types 9, 17, 18
  int32_t groups[2];  // the row-group counts the row serves (a second one, or 0)
  Row8 a;
  Row8 b;
  int64_t lastOeWord;  // words 509..lastOeWord get the OE level sum
};
constexpr OddPadRow kOddPadRows[] = {
    {false, {4, 0}, {3, 1, 1, 1, 3, 0, 0, 1}, {0, 0, 3, 3, 3, 1, 1, 1}, 512},
    {false, {8, 0}, {3, 1, 1, 1, 1, 3, 0, 1}, {0, 0, 3, 3, 3, 1, 1, 1}, 513},
    {false, {16, 0}, {3, 1, 1, 1, 1, 1, 3, 1}, {0, 0, 3, 3, 3, 1, 1, 1}, 514},
    {false, {29, 30}, {3, 1, 1, 1, 1, 1, 1, 1}, {3, 0, 3, 3, 3, 1, 1, 1}, 515},
    {true, {4, 0}, {3, 3, 3, 3, 3, 0, 0, 1}, {0, 0, 1, 1, 1, 1, 1, 1}, 512},
    {true, {8, 0}, {3, 3, 3, 3, 1, 3, 0, 1}, {0, 0, 1, 1, 1, 1, 1, 1}, 513},
    {true, {16, 0}, {3, 3, 3, 3, 1, 1, 3, 1}, {0, 0, 1, 1, 1, 1, 1, 1}, 514},
    {true, {29, 30}, {3, 3, 3, 3, 1, 1, 1, 1}, {3, 0, 1, 1, 1, 1, 1, 1}, 515},
};
constexpr Row8 kOtherTypeB = {3, 1, 1, 1, 1, 1, 1, 1};

// Even first pad: bit 2 of the option words (E), bit 1 of words 509, 510, 515, 516, and the
// row values C with the row bits they go to.
struct EvenPadRow {
  bool hasE;
  Row8 e;
  std::array<uint16_t, 4> bit1;
  Row8 c;
  int32_t rowHi;  // C goes to bits 1..rowHi
};
constexpr EvenPadRow kEvenType3 = {false, {}, {1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1}, 1};
constexpr EvenPadRow kEvenType9 = {
    true, {1, 0, 0, 0, 0, 1, 1, 0}, {1, 1, 1, 1}, {1, 0, 3, 3, 1, 1, 1, 1}, 2};
constexpr EvenPadRow kEvenType19 = {
    true, {1, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 0, 1}, {1, 3, 1, 1, 1, 1, 1, 1}, 2};
constexpr EvenPadRow kEvenOther = {
    true, {1, 0, 1, 1, 1, 0, 0, 0}, {1, 1, 0, 1}, {3, 1, 1, 1, 1, 1, 1, 1}, 2};
constexpr int64_t kBit1Words[4] = {509, 510, 515, 516};

const EvenPadRow& EvenPadRowOf(uint32_t type) {
  if (type == 3) return kEvenType3;
  if (In(type, {9, 17, 18})) return kEvenType9;
  if (type == 19) return kEvenType19;
  return kEvenOther;
}

void WriteRows(const Row8& v, int32_t hi, int64_t rows) {
  for (int64_t row = 0; row < rows; ++row) {
    for (int64_t k = 0; k < 8; ++k) {
      SetRegFieldRaw(static_cast<int32_t>(kRowWordBase + 8 * row + k), 1, hi, v[k]);
    }
  }
}
void WriteOptions(const Row8& v) {
  for (int64_t k = 0; k < 8; ++k) SetRegFieldRaw(static_cast<int32_t>(kOptionWord + k), 1, 2, v[k]);
}

void OddPad(int32_t groups) {
  Row8 a = kDefaultA;
  Row8 b = kDefaultB;
  const bool types9 = In(m_n9739Mode, {9, 17, 18});
  const bool types3 = In(m_n9739Mode, {3, 19});
  if (types9 || types3) {
    for (const OddPadRow& r : kOddPadRows) {
      if (r.types3And19 != types3 || (r.groups[0] != groups && r.groups[1] != groups)) continue;
      a = r.a;
      b = r.b;
      const uint32_t h = m_nOEHiLevel + m_nOELoLevel;
      for (int64_t w = kOptionWord; w <= r.lastOeWord; ++w) {
        SetRegFieldRaw(static_cast<int32_t>(w), 3, 15, h);
      }
      break;
    }
  } else {
    b = kOtherTypeB;
    uint32_t slotCount = 0;
    CalcOeTable6619(static_cast<int32_t>(m_nDefaultIndex), nullptr, &slotCount, nullptr, nullptr,
                    nullptr);
  }
  WriteOptions(a);
  WriteRows(b, 2, kRows);
}

void EvenPad() {
  WriteRows(kDefaultB, 2, kRows);
  const EvenPadRow& r = EvenPadRowOf(m_n9739Mode);
  if (r.hasE) {
    for (int64_t k = 0; k < 8; ++k)
      SetRegFieldRaw(static_cast<int32_t>(kOptionWord + k), 2, 2, r.e[k]);
  }
  for (int64_t i = 0; i < 4; ++i)
    SetRegFieldRaw(static_cast<int32_t>(kBit1Words[i]), 1, 1, r.bit1[i]);
  WriteRows(r.c, r.rowHi, kRows);
}

// "9931set.txt": eight option values, then eight row values for rows 0..63. Values are masked
// to bits 1..2, so a file cannot reach the OE level sum above them; a value the file does not
// supply leaves its words as they are.
void ApplyOverride() {
  platform::TokenReader in(m_strAppFolder + "9931set.txt");
  if (!in.IsOpen()) return;
  for (int64_t k = 0; k < 8; ++k) {
    int32_t v = 0;
    if (!in.NextDecimal(v)) break;
    SetRegFieldRaw(static_cast<int32_t>(kOptionWord + k), 1, 2, static_cast<uint32_t>(v) & 3u);
  }
  for (int64_t k = 0; k < 8; ++k) {
    int32_t v = 0;
    if (!in.NextDecimal(v)) break;
    for (int64_t row = 0; row < kOverrideRows; ++row) {
      SetRegFieldRaw(static_cast<int32_t>(kRowWordBase + 8 * row + k), 1, 2,
                     static_cast<uint32_t>(v) & 3u);
    }
  }
}

}  // namespace

void BuildRowSettings9931() {
  if (nchipID != 20 || In(m_n9739Mode, {6, 7, 8, 21, 22, 24, 25})) return;
  const RefreshRatePara* cand = SelectedCandidate();
  if (cand == nullptr) return;
  uint32_t pad[3] = {0, 0, 0};
  GetMPad(&pad[0], &pad[1], &pad[2]);
  if ((pad[0] & 1u) != 0) OddPad(cand->Mode9931.nSlots);
  else EvenPad();
  ApplyOverride();
}

}  // namespace lp
