// The register builders of chip ids 7, 9 and 11: the per-colour configuration registers kept
// in the image's tail are copied into every register slot of the chain, in the panel's colour
// order; ids 7 and 11 first take the optional override file "k9919.dat".
#include <cstdint>
#include <iterator>
#include <string>

#include "core/colour_order.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "drivers/registers/older_chip_vocab.h"
#include "params/timing.h"
#include "platform/token_reader.h"
#include "regfields/field_at.h"

namespace lp {
namespace {

// Tail words of the registers, red, green, blue.
constexpr uint16_t kRegX[3] = {930, 932, 934};
constexpr uint16_t kRegY[3] = {931, 933, 935};
constexpr uint16_t kRegZ[3] = {927, 928, 929};
constexpr int64_t kSlots = 9;

struct Lanes3 {
  uint16_t w[3];
};

Lanes3 InPanelOrder(const uint16_t (&words)[3]) {
  Lanes3 l{};
  ReorderRgbWords(words[0], words[1], words[2], &l.w[0], &l.w[1], &l.w[2]);
  return l;
}

void StoreBlockWord(int64_t n, uint16_t v) { SetMainWord(int64_t{ICREGADDR} + n, v); }

// Plain layout: slot r holds the first register in words 8r..8r+2 and Y in 8r+4..8r+6.
void CopyPlain(const Lanes3& x, const Lanes3& y, const Lanes3* zInSlot2) {
  for (int64_t r = 0; r < kSlots; ++r) {
    const Lanes3& first = (zInSlot2 != nullptr && r == 2) ? *zInSlot2 : x;
    for (int64_t j = 0; j < 3; ++j) {
      StoreBlockWord(8 * r + j, MainWord(first.w[j]));
      StoreBlockWord(8 * r + 4 + j, MainWord(y.w[j]));
    }
  }
}

// Doubled layout: each source word's high and low bytes, every bit doubled.
void CopyDoubled(const Lanes3& x, const Lanes3& y, const Lanes3* zInSlot1) {
  for (int64_t r = 0; r < kSlots; ++r) {
    const Lanes3& first = (zInSlot1 != nullptr && r == 1) ? *zInSlot1 : x;
    for (int64_t j = 0; j < 3; ++j) {
      StoreBlockWord(16 * r + j, ExpandDoubleBits(GetFieldAt(first.w[j], 8, 15, 0)));
      StoreBlockWord(16 * r + 4 + j, ExpandDoubleBits(GetFieldAt(first.w[j], 0, 7, 0)));
      StoreBlockWord(16 * r + 8 + j, ExpandDoubleBits(GetFieldAt(y.w[j], 8, 15, 0)));
      StoreBlockWord(16 * r + 12 + j, ExpandDoubleBits(GetFieldAt(y.w[j], 0, 7, 0)));
    }
  }
}

// The scan count of the group-A row types: word 7 (plain) or 15 (doubled shift clock).
void WriteScanCount() {
  if (CurrentRowChipGroup() != RowChipGroup::kA) return;
  const uint8_t doubled = nSclk_mode != 0 ? 1 : 0;
  const int64_t word = int64_t{ICREGADDR} + 7 + 8 * int64_t{doubled};
  SetFieldAt(word, 0, 5, CountField(ScanValue(), kScanFieldBits), doubled);
  if (m_n9739Mode == 8 && m_nScanNum >= 8) SetFieldAt(word, 0, 5, 7, doubled);
}

void WriteFirstLineMode() {
  for (uint16_t w : kRegY) SetFieldAt(w, 8, 8, static_cast<uint16_t>(m_nBlock5Double), 0);
}

// "k9919.dat": eight entries of a label line and three values (red, green, blue words).
struct OverrideEntry {
  const uint16_t* words;
  int32_t lo;
  int32_t hi;
  int32_t copyLo;  // a second place the value goes, or -1
};
constexpr OverrideEntry kK9919Entries[] = {
    {kRegX, 1, 1, -1}, {kRegX, 2, 3, -1}, {kRegY, 0, 0, -1}, {kRegY, 1, 3, -1},
    {kRegY, 7, 7, 13}, {kRegY, 8, 8, -1}, {kRegY, 9, 9, -1}, {kRegY, 10, 10, -1},
};
constexpr size_t kMaxLabelChars = 255;

void ApplyK9919() {
  platform::TokenReader in(m_strAppFolder + "k9919.dat");
  if (!in.IsOpen()) return;
  // A value the file does not supply keeps the one of the entry before.
  int32_t values[3] = {0, 0, 0};
  std::string label;
  for (const OverrideEntry& e : kK9919Entries) {
    in.NextWord(label, kMaxLabelChars);
    for (int32_t& v : values) {
      int32_t read = 0;
      if (in.NextDecimal(read)) v = read;
    }
    // Masked to the field, so a wrong file cannot reach the neighbouring bits.
    const uint32_t mask = (1u << (e.hi - e.lo + 1)) - 1u;
    for (int32_t c = 0; c < 3; ++c) {
      const uint16_t v = static_cast<uint16_t>(static_cast<uint32_t>(values[c]) & mask);
      SetFieldAt(e.words[c], e.lo, e.hi, v, 0);
      if (e.copyLo >= 0) SetFieldAt(e.words[c], e.copyLo, e.copyLo + (e.hi - e.lo), v, 0);
    }
  }
}

}  // namespace

void BuildIcRegsId7() {
  WriteFirstLineMode();
  ApplyK9919();
  const Lanes3 x = InPanelOrder(kRegX);
  const Lanes3 y = InPanelOrder(kRegY);
  if (nSclk_mode == 0) CopyPlain(x, y, nullptr);
  else CopyDoubled(x, y, nullptr);
  WriteScanCount();
}

void BuildIcRegsId7v12() {
  WriteFirstLineMode();
  const Lanes3 x = InPanelOrder(kRegX);
  const Lanes3 y = InPanelOrder(kRegY);
  const Lanes3 z = InPanelOrder(kRegZ);
  if (nSclk_mode == 0) CopyPlain(x, y, &z);
  else CopyDoubled(x, y, &z);
  WriteScanCount();
}

void BuildIcRegsId9() {
  CopyPlain(InPanelOrder(kRegX), InPanelOrder(kRegY), nullptr);
  WriteScanCount();
}

}  // namespace lp
