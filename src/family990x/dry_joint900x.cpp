// Dry-joint (open solder) detection of the 9001B, the 9025 and chip 32: on with its level,
// and the count of joints the card checks.
#include <cstdint>

#include "family990x/chip990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

using namespace lp;

namespace {

// Word 5 from bit 12 holds level + 1 when detection is on, 0 when off: 3 bits on the 9001B
// and 9025, 2 on chip 32, whose word 69 bit 0 also marks detection off.
constexpr int32_t kDryJointWord = 5;
constexpr int32_t kDryJointLo = 12;
constexpr int32_t kOffFlagWord32 = 69;
constexpr int32_t kCountWord = 13;

bool ServesDryJoint() { return Is9001BOr9025() || Chip0x() == 32; }

int32_t DryJointHi() { return Chip0x() == 32 ? 13 : 14; }

}  // namespace

extern "C" uint32_t GetDryJoint900x(uint32_t* on, uint32_t* level) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (on == nullptr || level == nullptr) return LP_OUT_OF_RANGE;
  if (!ServesDryJoint()) return LP_NOT_FOR_CHIP;
  const uint32_t v = RegField990X(kDryJointWord, kDryJointLo, DryJointHi());
  *on = v != 0 ? 1 : 0;
  *level = v != 0 ? v - 1 : 0;
  return LP_OK;
}

extern "C" uint32_t SetDryJoint900x(uint32_t on, uint32_t level) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (!ServesDryJoint()) return LP_NOT_FOR_CHIP;
  const int32_t hi = DryJointHi();
  // level + 1 must fit the field; a wider level would read back as another one.
  const uint32_t maxLevel = (1u << (hi - kDryJointLo + 1)) - 2;
  if (on != 0 && level > maxLevel) return LP_OUT_OF_RANGE;
  SetRegField990X(kDryJointWord, kDryJointLo, hi, static_cast<uint16_t>(on != 0 ? level + 1 : 0));
  if (Chip0x() == 32) SetRegField990X(kOffFlagWord32, 0, 0, on != 0 ? 0 : 1);
  return LP_OK;
}

extern "C" uint32_t GetDryJointNum900x(uint32_t* count) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (count == nullptr) return LP_OUT_OF_RANGE;
  if (!ServesDryJoint()) return LP_NOT_FOR_CHIP;
  *count = ImageWord0x(kCountWord);
  return LP_OK;
}

extern "C" uint32_t SetDryJointNum900x(uint32_t count) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (!ServesDryJoint()) return LP_NOT_FOR_CHIP;
  if (count > 0xFFFFu) return LP_OUT_OF_RANGE;
  SetRegField990X(kCountWord, 0, 15, static_cast<uint16_t>(count));
  return LP_OK;
}
