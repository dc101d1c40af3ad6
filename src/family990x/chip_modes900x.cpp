// Mode switches of single 990X chips: the chip-26 9646 mode with its divisor, the chip-32
// 65535-align flag and the chip-32 bit mode that picks its built-in dm tables.
#include <algorithm>
#include <cstdint>

#include "family990x/chip990x.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

using namespace lp;

namespace {

// Word 0: bits 12..13 hold the 9646 mode (2 on, 1 off), bits 0..4 the pre-pull value.
constexpr int32_t kModeWord9646 = 0;
constexpr uint32_t kDivisorOff9646 = 16;
constexpr int32_t kMinDivisor9646 = 8;
constexpr int32_t kBitModeWord = 8;
// The dm table mode of each bit mode.
constexpr uint32_t kDmModeBits1 = 9;
constexpr uint32_t kDmModeBits0 = 11;

}  // namespace

extern "C" uint32_t Set9646Para900x(uint32_t on, uint32_t /*second*/) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 26) return LP_OK;
  m_n9646Mode0x = on;
  m_n9646Div0x = kDivisorOff9646;
  SetRegField990X(kModeWord9646, 12, 13, on != 0 ? 2 : 1);
  m_nPrePullValue0x = RegField990X(kModeWord9646, 0, 4);
  if (on != 0) {
    const int32_t divisor = static_cast<int32_t>(m_nPrePullValue0x) - 3;
    m_n9646Div0x = static_cast<uint32_t>(std::max(divisor, kMinDivisor9646));
  }
  return LP_OK;
}

extern "C" uint32_t Get9646Para900x(uint32_t* on, uint32_t* divisor) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (on == nullptr || divisor == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() != 26) return LP_OK;
  *on = m_n9646Mode0x;
  *divisor = m_n9646Div0x;
  return LP_OK;
}

extern "C" uint32_t Set65535Align900x(uint32_t on) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // Only the flag: the generation reads it, the stored image keeps its own bit.
  if (Chip0x() == 32) m_n65535Align0x = on;
  return LP_OK;
}

extern "C" uint32_t Get65535Align900x(uint32_t* on) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (on == nullptr) return LP_OUT_OF_RANGE;
  *on = Chip0x() == 32 ? m_n65535Align0x : 0;
  return LP_OK;
}

extern "C" uint32_t Set9001HBitMode900x(uint32_t mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mode > 1) return LP_OUT_OF_RANGE;
  if (Chip0x() != 32) return LP_NOT_FOR_CHIP;
  DmMode9001H = mode == 1 ? kDmModeBits1 : kDmModeBits0;
  SetRegField990X(kBitModeWord, 0, 0, static_cast<uint16_t>(mode));
  return LP_OK;
}

extern "C" uint32_t Get9001HBitMode900x(uint32_t* mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() != 32) return LP_NOT_FOR_CHIP;
  *mode = DmMode9001H == kDmModeBits1 ? 1 : 0;
  return LP_OK;
}
