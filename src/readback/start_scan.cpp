// The start-scan values of a loaded image: the tail bytes of words 997 and 996, or, for the
// row-decoder types 6 and 11, the digit places of the start-scan code fields of the driver
// block, read at the positions of this table.
#include "readback/start_scan.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr uint32_t kStartScanWordA = 997;  // low byte: value 0, high byte: value 1
constexpr uint32_t kStartScanWordB = 996;  // low byte: value 2, high byte: value 3
constexpr uint32_t kDefaultStartScan = 16;

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

enum class FieldBase : uint8_t { kIcReg, kBlack };

// Where the six code fields lie: field k at base + (block + k) x blockLen + blockLen - 1.
struct CodeFieldLayout {
  bool (*matches)(uint32_t chip, uint32_t version);
  FieldBase base;
  uint32_t blockExt;    // first block with m_nExtRegLayout
  uint32_t blockPlain;  // first block without it
  uint32_t blockLen;
  uint8_t doubleBits;
  // Row-decoder type 6 with the doubled shift clock: the writer doubles the blocks and the
  // bits of each field, and the fields are read back there.
  bool clockBlocksType6 = false;
};

// Tested from the top.
constexpr CodeFieldLayout kCodeFieldLayouts[] = {
    {[](uint32_t c, uint32_t) { return c == 24; }, FieldBase::kBlack, 18, 18, 1, 0},
    {[](uint32_t c, uint32_t v) { return (c == 4 && v != 3 && v != 8) || (c == 10 && v != 8); },
     FieldBase::kIcReg, 20, 20, 8, 1},
    {[](uint32_t c, uint32_t) { return c == 20; }, FieldBase::kIcReg, 18, 18, 8, 1},
    {[](uint32_t c, uint32_t) { return c == 17 || c == 12; }, FieldBase::kIcReg, 18, 18, 4, 0,
     true},
    {[](uint32_t c, uint32_t) { return c == 8; }, FieldBase::kIcReg, 18, 10, 4, 0},
    {[](uint32_t c, uint32_t) { return c == 9; }, FieldBase::kIcReg, 9, 9, 4, 0},
    {[](uint32_t, uint32_t) { return true; }, FieldBase::kIcReg, 18, 9, 8, 1},
};

constexpr uint32_t kCodeFields = 6;
constexpr int32_t kCodeFieldHi[kCodeFields] = {5, 5, 5, 5, 5, 1};  // F5 is 2 bits wide

const CodeFieldLayout& SelectLayout() {
  for (const CodeFieldLayout& row : kCodeFieldLayouts) {
    if (row.matches(nchipID, m_nVersionID)) return row;
  }
  return kCodeFieldLayouts[std::size(kCodeFieldLayouts) - 1];
}

// A field the remapping gives no access to, or a word outside the image, reads as 0.
uint32_t ReadCodeField(int64_t word, int32_t hi, uint8_t doubleBits) {
  if (!InMainImage(word)) return 0;
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(word), 0, hi, &v, 0, doubleBits);
  return v;
}

void FromTailBytes() {
  const uint32_t a = MainWord(kStartScanWordA);
  const uint32_t b = MainWord(kStartScanWordB);
  auto orDefault = [](uint32_t v) { return v == 0 ? kDefaultStartScan : v; };
  m_nStartScan0 = orDefault(a & 0xFFu);
  m_nStartScan1 = orDefault(a >> 8);
  m_nStartScan2 = orDefault(b & 0xFFu);
  m_nStartScan3 = b >> 8;  // 0 stays 0
}

// The chips whose writer stores the digits reversed while bit 0 of the start-colour flag is 0.
constexpr bool ReversedWhenFlagClear(uint32_t chip) { return In(chip, {7, 8, 9, 11, 12, 17, 24}); }

void FromCodeFields() {
  const CodeFieldLayout& layout = SelectLayout();
  const int64_t base = layout.base == FieldBase::kBlack ? int64_t{BLACKADDR} : int64_t{ICREGADDR};
  const int64_t block = m_nExtRegLayout != 0 ? layout.blockExt : layout.blockPlain;
  const bool clockBlocks = layout.clockBlocksType6 && m_n9739Mode == 6 && nSclk_mode == 1;
  const int64_t len = clockBlocks ? 2 * int64_t{layout.blockLen} : int64_t{layout.blockLen};
  const uint8_t doubleBits = clockBlocks ? 1 : layout.doubleBits;
  uint32_t f[kCodeFields] = {};
  for (uint32_t k = 0; k < kCodeFields; ++k) {
    f[k] = ReadCodeField(base + (block + k) * len + len - 1, kCodeFieldHi[k], doubleBits);
  }
  const bool flagSet = (m_nStartColor[3] & 1u) != 0;
  const bool reversed = ReversedWhenFlagClear(nchipID) ? !flagSet : flagSet;
  // Digit place p (0..2) of a field: bits 2p..2p+1.
  auto digit = [reversed](uint32_t field, uint32_t place) {
    const uint32_t d = (field >> (2 * place)) & 3u;
    return reversed ? 5u - d : d;
  };
  m_nStartScan0 = 10 * digit(f[0], 0) + digit(f[0], 2);
  m_nStartScan1 = 10 * digit(f[1], 1) + digit(f[2], 0);
  m_nStartScan2 = 10 * digit(f[2], 2) + digit(f[3], 1);
  m_nStartScan3 = 10 * digit(f[4], 0) + digit(f[4], 2);
}

}  // namespace

void ExplainStartScan(uint32_t force) {
  if (In(nchipID, {28, 30, 31, 33, 36})) return;
  if (m_n9739Mode != 6 && m_n9739Mode != 11) {
    FromTailBytes();
    return;
  }
  FromCodeFields();
  if (force == 1) {
    m_nStartScan0 = 23;
    m_nStartScan1 = 23;
    m_nStartScan2 = 32;
    m_nStartScan3 = 32;
  }
}

}  // namespace lp
