// Start-scan codes: six fields (five of 6 bits, one of 2) holding sixteen 2-bit places,
// written per chip into consecutive register blocks. Type 8 writes a pattern chosen by the
// scan count, types 7 and 10 one of two scan-sequence sets of the row mode, types 6 and 11
// the four start-scan values digit by digit.
#include "drivers/registers/start_scan_regs.h"

#include <algorithm>
#include <cstdint>

#include "core/bit_string.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "params/timing.h"
#include "regfields/field_at.h"

namespace lp {
namespace {

constexpr uint32_t kFields = 6;
using Fields = uint16_t[kFields];

// Scan-sequence sets by row mode. Row mode 0 turns its sequences around when S3 or the
// row-decoder flag is 1.
struct SequenceRow {
  bool (*matches)(uint32_t rowMode, bool turned);
  Fields first;
  Fields second;
};

// clang-format off
constexpr SequenceRow kSequenceRows[] = {
    {[](uint32_t m, bool turned) { return m == 0 && !turned; },
     {36, 19, 14, 57, 36, 3}, {27, 44, 49, 6, 27, 0}},
    {[](uint32_t m, bool) { return m == 0; }, {27, 44, 1, 57, 36, 3}, {36, 19, 62, 6, 27, 0}},
    {[](uint32_t m, bool) { return m == 1; }, {58, 43, 47, 62, 58, 3}, {47, 62, 58, 43, 47, 0}},
    {[](uint32_t, bool) { return true; }, {63, 63, 63, 63, 63, 3}, {63, 63, 63, 63, 63, 3}},
};
// clang-format on

// Type 8: places 2233 below 8 scans, 3322 from 8 on.
constexpr Fields kType8Short = {58, 43, 47, 62, 58, 3};
constexpr Fields kType8Long = {47, 62, 58, 43, 47, 2};

// The fields of the start-scan values 23, 23, 32, 32: what chip 6 (other than version 5)
// stores in type 6 unless the orientation is reversed.
constexpr Fields kFixedStartScan = {58, 43, 63, 43, 47, 2};

// Where field k of a row goes: base + stride * (block + k) + offset for each offset, with
// the clock-dependent terms multiplied by nSclk_mode (m).
enum class Base : uint8_t { kDriver, kBlack };
enum class Doubling : uint8_t { kPlain, kDoubled, kByClock };

struct FieldPositions {
  Base base;
  int32_t stride;
  int32_t strideClock;
  int32_t offsets[6];
  uint32_t offsetCount;
  int32_t offsetClock;
  Doubling doubling;
};

constexpr FieldPositions kWord3Of4 = {Base::kDriver, 4, 0, {3}, 1, 0, Doubling::kPlain};
constexpr FieldPositions kLastOfClockBlock = {Base::kDriver, 4, 4, {3}, 1, 4, Doubling::kByClock};
constexpr FieldPositions kWord7Of8Doubled = {Base::kDriver, 8, 0, {7}, 1, 0, Doubling::kDoubled};
constexpr FieldPositions kWords123Of4 = {Base::kDriver, 4, 0, {1, 2, 3}, 3, 0, Doubling::kPlain};
constexpr FieldPositions kWords567Of8Doubled = {Base::kDriver,     8, 0, {5, 6, 7}, 3, 0,
                                                Doubling::kDoubled};
constexpr FieldPositions kBlackWord = {Base::kBlack, 1, 0, {0}, 1, 0, Doubling::kPlain};
// Chip 24 asks for doubled bits with m = 1, but its fields are always written plain.
constexpr FieldPositions kBlackClockWord = {Base::kBlack, 1, 1, {0}, 1, 1, Doubling::kByClock};
constexpr FieldPositions kWords012456Of8 = {Base::kDriver,   8, 0, {0, 1, 2, 4, 5, 6}, 6, 0,
                                            Doubling::kPlain};

// Which value of bit 0 of the start-colour flag reverses the orientation.
enum class Orientation : uint8_t { kReversedWhenClear, kReversedWhenSet };

struct StartScanRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  int32_t firstBlock;
  int32_t extFirstBlock;  // with the extended register layout
  Orientation orientation;
  const FieldPositions* type8;  // null: the type writes nothing for this row
  const FieldPositions* type7;
  const FieldPositions* type6;
  const FieldPositions* type1011;
  bool fixedType6UnlessReversed;
  bool doublingPass;
};

constexpr Orientation kClear = Orientation::kReversedWhenClear;
constexpr Orientation kSet = Orientation::kReversedWhenSet;

// Tested from the top; chip 5 and every id without a row get nothing.
// clang-format off
constexpr StartScanRow kStartScanRows[] = {
    {[](uint32_t c, uint32_t v) { return c == 8 && (v == 9 || v == 10); }, 10, 18, kClear,
     &kWord3Of4, &kWord3Of4, &kLastOfClockBlock, &kWords123Of4, false, false},
    {[](uint32_t c, uint32_t) { return c == 8; }, 9, 9, kClear,
     &kWord3Of4, &kWord3Of4, &kLastOfClockBlock, nullptr, false, false},
    {[](uint32_t c, uint32_t) { return c == 9; }, 9, 9, kClear,
     &kWord3Of4, &kLastOfClockBlock, &kLastOfClockBlock, nullptr, false, false},
    {[](uint32_t c, uint32_t) { return c == 7 || c == 11; }, 9, 9, kClear,
     &kWord7Of8Doubled, &kWord7Of8Doubled, &kLastOfClockBlock, nullptr, false, false},
    {[](uint32_t c, uint32_t) { return c == 12 || c == 17; }, 18, 18, kClear,
     &kWord3Of4, &kWord3Of4, &kLastOfClockBlock, &kWords123Of4, false, false},
    {[](uint32_t c, uint32_t) { return c == 24; }, 18, 18, kClear,
     &kBlackWord, &kBlackWord, &kBlackClockWord, nullptr, false, false},
    {[](uint32_t c, uint32_t v) { return c == 6 && v != 5; }, 9, 9, kSet,
     &kWord7Of8Doubled, &kWord7Of8Doubled, &kWord7Of8Doubled, nullptr, true, false},
    {[](uint32_t c, uint32_t v) {
       return c == 20 || (c == 6 && v == 5) || (c == 4 && v == 8) || (c == 10 && v == 8);
     },
     9, 18, kSet,
     &kWord7Of8Doubled, &kWord7Of8Doubled, &kWord7Of8Doubled, &kWords567Of8Doubled, false, false},
    {[](uint32_t c, uint32_t) { return c == 4 || c == 10; }, 20, 20, kSet,
     &kWords012456Of8, &kWords012456Of8, &kWords012456Of8, &kWords567Of8Doubled, false, true},
};
// clang-format on

const StartScanRow* FindRow() {
  for (const StartScanRow& row : kStartScanRows) {
    if (row.matches(nchipID, m_nVersionID)) return &row;
  }
  return nullptr;
}

void CopyFields(const Fields& from, Fields& to) { std::copy(from, from + kFields, to); }

// The start-scan values digit by digit: tens and units of S0..S3, each place twice; with
// the reversed orientation every digit d becomes 5 - d. Digits are not limited to a place's
// two bits: the composite values reach the register as they are.
void BuildStartScanFields(bool reversed, Fields& out) {
  const uint32_t values[4] = {m_nStartScan0, m_nStartScan1, m_nStartScan2, m_nStartScan3};
  uint32_t t[4];
  uint32_t u[4];
  for (uint32_t i = 0; i < 4; ++i) {
    t[i] = values[i] / 10;
    u[i] = values[i] % 10;
    if (reversed) {
      t[i] = 5u - t[i];  // modulo 2^32, as a 16-bit register value it is 5 - d
      u[i] = 5u - u[i];
    }
  }
  const uint32_t fields[kFields] = {t[0] | t[0] << 2 | u[0] << 4, u[0] | t[1] << 2 | t[1] << 4,
                                    u[1] | u[1] << 2 | t[2] << 4, t[2] | u[2] << 2 | u[2] << 4,
                                    t[3] | t[3] << 2 | u[3] << 4, u[3]};
  for (uint32_t k = 0; k < kFields; ++k) out[k] = static_cast<uint16_t>(fields[k]);
}

// Chooses the six field values for the current row-decoder type; false when the type
// writes nothing for this row.
bool ChooseFields(const StartScanRow& row, const FieldPositions*& where, Fields& fields) {
  const bool flagBit0 = (m_nStartColor[3] & 1u) != 0;
  const bool reversed = row.orientation == kClear ? !flagBit0 : flagBit0;
  const bool turned = m_nStartScan3 == 1 || m_n9739Flag == 1;

  const SequenceRow* sets = &kSequenceRows[0];
  for (const SequenceRow& s : kSequenceRows) {
    if (s.matches(m_nRowMode, turned)) {
      sets = &s;
      break;
    }
  }

  switch (m_n9739Mode) {
    case 8:
      where = row.type8;
      CopyFields(static_cast<int32_t>(m_nScanNum) < 8 ? kType8Short : kType8Long, fields);
      break;
    case 7: {
      where = row.type7;
      const bool q = !flagBit0 && !turned;
      const bool second = row.orientation == kClear ? q : !q;
      CopyFields(second ? sets->second : sets->first, fields);
      break;
    }
    case 10:
      where = row.type1011;
      CopyFields(reversed ? sets->second : sets->first, fields);
      break;
    case 6:
      where = row.type6;
      if (row.fixedType6UnlessReversed && !reversed) CopyFields(kFixedStartScan, fields);
      else BuildStartScanFields(reversed, fields);
      break;
    case 11:
      where = row.type1011;
      BuildStartScanFields(reversed, fields);
      break;
    default: return false;
  }
  return where != nullptr;
}

void WriteFields(const StartScanRow& row, const FieldPositions& where, const Fields& fields) {
  const int64_t m = nSclk_mode;
  const int64_t base = where.base == Base::kDriver ? int64_t{ICREGADDR} : int64_t{BLACKADDR};
  const int32_t block = m_nExtRegLayout == 1 ? row.extFirstBlock : row.firstBlock;
  uint8_t doubled = 0;
  if (where.doubling == Doubling::kDoubled) doubled = 1;
  if (where.doubling == Doubling::kByClock) doubled = m != 0 ? 1 : 0;
  const int64_t stride = where.stride + where.strideClock * m;
  for (int32_t k = 0; k < int32_t{kFields}; ++k) {
    const int32_t hi = k == int32_t{kFields} - 1 ? 1 : 5;
    for (uint32_t o = 0; o < where.offsetCount; ++o) {
      const int64_t word = base + stride * (block + k) + where.offsets[o] + where.offsetClock * m;
      SetFieldAt(word, 0, hi, fields[k], doubled);
    }
  }
}

// Chips 4 and 10 keep the bits of word 0 of every 8-word driver group doubled in words 3
// (high byte) and 7 (low byte); the pass rebuilds them for every group.
void RefreshDoubledCopies() {
  const int64_t start = ICREGADDR;
  int64_t groups = (int64_t{BLACKADDR} - start) / 8;
  groups = std::min(groups, GroupsInImage(start, 8));
  for (int64_t g = 0; g < groups; ++g) {
    const int64_t group = start + 8 * g;
    uint16_t w = MainWord(group);
    if (w == 0xFFFF) continue;
    // The card takes the scan count of type 8 from the copy of group 1, not from word 8.
    if (m_n9739Mode == 8 && g == 1) {
      const int32_t scans = static_cast<int32_t>(m_nScanNum);
      const int32_t x = scans < 8 ? scans - 1 : 7;
      w = static_cast<uint16_t>((w & 0xFFC0u) | static_cast<uint32_t>(x));
    }
    char bits[17];
    IntToBinStrZ(bits, w, 16);
    char doubledBits[33];
    for (uint32_t i = 0; i < 16; ++i) doubledBits[2 * i] = doubledBits[2 * i + 1] = bits[i];
    doubledBits[32] = '\0';
    SetMainWord(group + 3, Bin16StrToU16(doubledBits));
    SetMainWord(group + 7, Bin16StrToU16(doubledBits + 16));
  }
}

}  // namespace

void SetStartScanRegs6619() {
  switch (nchipID) {
    case 22:
    case 28:
    case 30:
    case 31:
    case 33:
    case 36: return;
    default: break;
  }
  switch (m_n9739Mode) {
    case 21:
    case 22:
    case 24:
    case 25: return;
    default: break;
  }
  if (m_nVersionID == 3) return;

  const StartScanRow* row = FindRow();
  if (row == nullptr) return;
  const FieldPositions* where = nullptr;
  Fields fields = {};
  if (ChooseFields(*row, where, fields)) WriteFields(*row, *where, fields);

  if (row->doublingPass && (m_n9739Mode == 6 || m_n9739Mode == 7 || m_n9739Mode == 8)) {
    RefreshDoubledCopies();
  }
}

}  // namespace lp
