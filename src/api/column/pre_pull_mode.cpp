// The pre-pull mode of the selected chip: the black-block pattern and pre-pull level of chip
// ids 7, 9, 11, the driver-block switches of the PWM chips.
#include "api/column/pre_pull_mode.h"

#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr uint32_t kBlackLevelMax = 0x1FFF;  // BLACKADDR + 14 bits 3..15

void SetIc(int32_t offset, int32_t bit, uint32_t v) {
  SetRegField(static_cast<int32_t>(ICREGADDR) + offset, bit, bit, static_cast<uint16_t>(v & 1u), 0,
              0);
}

void SetBlack(int32_t offset, int32_t lo, int32_t hi, uint32_t v) {
  SetRegField(static_cast<int32_t>(BLACKADDR) + offset, lo, hi, static_cast<uint16_t>(v), 0, 0);
}

void SetBlackBit2(int32_t from, int32_t to, uint32_t v) {
  for (int32_t k = from; k <= to; ++k) SetBlack(k, 2, 2, v & 1u);
}

// Chip ids 7, 9, 11: v is the red pre-pull value; 0 switches the mode off.
void SetSlotChip(uint32_t v) {
  constexpr uint16_t kPatternOn[5] = {7, 0, 2, 6, 2};  // BLACKADDR + 12 .. + 16, bits 0..2
  constexpr uint16_t kPatternOff[5] = {4, 0, 7, 2, 2};
  const bool on = v != 0;
  for (int32_t w : {931, 933, 935}) SetRegField(w, 7, 7, on ? 1 : 0, 0, 0);
  for (int32_t k = 0; k < 5; ++k) SetBlack(12 + k, 0, 2, on ? kPatternOn[k] : kPatternOff[k]);
  const uint64_t level = on ? v : uint64_t{m_nOEHiLevel} + m_nOELoLevel;
  SetBlack(14, 3, 15, static_cast<uint32_t>(level > kBlackLevelMax ? kBlackLevelMax : level));
}

bool IsGroupedType(uint32_t t) {
  return t == 6 || t == 7 || t == 8 || t == 21 || t == 22 || t == 24 || t == 25;
}

// ICREGADDR + 40 .. + 46 except + 43, bit 1.
void SetGroupedSwitches(uint32_t v) {
  for (int32_t k = 40; k <= 46; ++k) {
    if (k != 43) SetIc(k, 1, v);
  }
}

void SetThreeSwitches(uint32_t v) {
  for (int32_t k = 20; k <= 22; ++k) SetIc(k, 1, v);
}

// Chip id 6 at IP version 5, ids 4 and 10 at version 8, id 13.
void SetVersionGroup(uint32_t v) {
  const uint32_t t = m_n9739Mode;
  if (t == 10 || t == 11) {
    SetIc(40, 1, v);
    SetIc(44, 1, v);
    for (int32_t k : {11, 12, 28, 44}) SetBlack(k, 2, 2, (1u - v) & 1u);
  } else if (IsGroupedType(t)) {
    SetGroupedSwitches(v);
    if (v == 1) {
      SetBlackBit2(11, 12, 0);
      SetBlackBit2(13, 14, 1);
      SetBlackBit2(15, 27, 0);
      SetBlackBit2(61, 63, 0);
    } else {
      SetBlackBit2(11, 27, 1);
      SetBlackBit2(61, 63, 1);
    }
  } else {
    SetThreeSwitches(v);
  }
}

void SetOtherChip(uint32_t v) {
  if (IsGroupedType(m_n9739Mode)) {
    SetGroupedSwitches(v);
    SetBlackBit2(11, 12, (1u - v) & 1u);
    SetBlackBit2(13, 14, v);
  } else {
    SetThreeSwitches(v);
  }
}

bool InVersionGroup() {
  const uint32_t chip = nchipID;
  return (chip == 6 && m_nVersionID == 5) || ((chip == 4 || chip == 10) && m_nVersionID == 8) ||
         chip == 13;
}

}  // namespace

void SetPrePullMode(uint32_t v) {
  const uint32_t chip = nchipID;
  if (chip == 7 || chip == 9 || chip == 11) {
    SetSlotChip(v);
    return;
  }
  if (chip == 8 || chip == 12 || chip == 17 || chip == 20) return;
  // Switching pre-pull on first switches the power-down off.
  if (v == 1) SetLowPower(0);
  if (InVersionGroup()) SetVersionGroup(v);
  else SetOtherChip(v);
}

}  // namespace lp
