// Power-on sequence of chips 14 and 32: the three power-on times, the chip-14 cycle and the
// two delays. These work with or without a loaded image (before a load, on the zeroed one).
#include <algorithm>
#include <cstdint>
#include <limits>

#include "family990x/chip990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

using namespace lp;

namespace {

constexpr int32_t kTimeWordA = 9;
constexpr int32_t kTimeWordB = 10;
constexpr int32_t kTimeWordC = 11;
constexpr int32_t kCycleWord = 12;
constexpr int32_t kDelayWord = 5;
constexpr int32_t kMaxTime = 65535;
// Chip 14 keeps the first time in bits 0..11 of its word; bits 12..15 belong to others.
constexpr uint64_t kMaxFirstTime14 = 4095;
constexpr uint32_t kMaxDelayA = 4;
constexpr uint32_t kMaxDelayB = 8;

bool ServesPowerOn() { return Chip0x() == 14 || Chip0x() == 32; }

// Zero and negative values fail here, so the later casts to unsigned keep the value, and b and c
// fit their 16-bit fields.
bool IsTime(int32_t v) { return v >= 1 && v <= kMaxTime; }

// a is 64 bits wide because chip 14 may raise it to a product beyond 32 bits; it is then held at
// the largest 32-bit value.
void StoreTimes(uint64_t a, int32_t b, int32_t c) {
  m_nPowerOnTimeA0x =
      static_cast<uint32_t>(std::min<uint64_t>(a, std::numeric_limits<uint32_t>::max()));
  m_nPowerOnTimeB0x = static_cast<uint32_t>(b);
  m_nPowerOnTimeC0x = static_cast<uint32_t>(c);
}

// Chip 14: the first time must cover (b + c) power-on cycles and two shift lengths; one below
// both is raised to the smaller of them, stored and reported with 7.
uint32_t SetPowerOnTime14(int32_t a, int32_t b, int32_t c) {
  // Widened before the sum and product: b + c can reach 131070, and multiplied by the cycle that
  // can pass 32 bits.
  const uint64_t t = (static_cast<uint64_t>(b) + static_cast<uint64_t>(c)) * m_nPowerOnCycle0x;
  const uint64_t s = 2 * static_cast<uint64_t>(m_nShiftLen0x);
  uint64_t first = static_cast<uint64_t>(a);
  uint32_t status = LP_OK;
  // Reaching either bound is enough. With b = 10, c = 20, a cycle of 4 and a shift length of 100,
  // t is 120 and s is 200: a = 100 is raised to 120, while a = 150 stays as it is.
  if (first < t && first < s) {
    first = std::min(t, s);
    status = LP_CANNOT_COMPUTE;
  }
  StoreTimes(first, b, c);
  // The variable keeps the full time but the field stops at 4095: a first time of 5000 is stored
  // as 5000 and written as 4095. A later GetPowerOnTime900x reads the field and sets the variable
  // to 4095.
  SetRegField990X(kTimeWordA, 0, 11, static_cast<uint16_t>(std::min(first, kMaxFirstTime14)));
  SetRegField990X(kTimeWordB, 0, 15, static_cast<uint16_t>(b));
  SetRegField990X(kTimeWordC, 0, 15, static_cast<uint16_t>(c));
  return status;
}

}  // namespace

extern "C" uint32_t SetPowerOnTime900x(int32_t a, int32_t b, int32_t c) {
  // The times are checked before the chip, so a bad one is refused even on chips that would ignore
  // it.
  if (!IsTime(a) || !IsTime(b) || !IsTime(c)) return LP_CANNOT_COMPUTE;
  switch (Chip0x()) {
    case 14: return SetPowerOnTime14(a, b, c);
    case 32:
      StoreTimes(static_cast<uint64_t>(a), b, c);
      SetRegField990X(kTimeWordA, 0, 15, static_cast<uint16_t>(a));
      SetRegField990X(kTimeWordB, 0, 15, static_cast<uint16_t>(b));
      SetRegField990X(kTimeWordC, 0, 15, static_cast<uint16_t>(c));
      return LP_OK;
    default: return LP_OK;
  }
}

extern "C" uint32_t GetPowerOnTime900x(uint32_t* a, uint32_t* b, uint32_t* c) {
  if (a == nullptr || b == nullptr || c == nullptr) return LP_OUT_OF_RANGE;
  if (!ServesPowerOn()) return LP_OK;
  // The image is the source here: the getter overwrites the stored times with what the fields
  // hold. Chip 14 reads 12 bits, since the upper four are not part of its time.
  m_nPowerOnTimeA0x = RegField990X(kTimeWordA, 0, Chip0x() == 14 ? 11 : 15);
  m_nPowerOnTimeB0x = RegField990X(kTimeWordB, 0, 15);
  m_nPowerOnTimeC0x = RegField990X(kTimeWordC, 0, 15);
  *a = m_nPowerOnTimeA0x;
  *b = m_nPowerOnTimeB0x;
  *c = m_nPowerOnTimeC0x;
  return LP_OK;
}

extern "C" uint32_t SetPowerOnCycle900x(int32_t cycle) {
  if (cycle < 1) return LP_CANNOT_COMPUTE;
  if (Chip0x() != 14) return LP_OK;
  // SetPowerOnTime14 multiplies by this value, so set the cycle before the times; times already
  // stored are not worked out again when it changes.
  m_nPowerOnCycle0x = static_cast<uint32_t>(cycle);
  SetRegField990X(kCycleWord, 0, 7, static_cast<uint16_t>(cycle & 0xFF));
  return LP_OK;
}

extern "C" uint32_t GetPowerOnCycle900x(uint32_t* cycle) {
  if (cycle == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() != 14) return LP_OK;
  m_nPowerOnCycle0x = RegField990X(kCycleWord, 0, 7);
  *cycle = m_nPowerOnCycle0x;
  return LP_OK;
}

extern "C" uint32_t SetPowerOnDelay900x(uint32_t a, uint32_t b) {
  if (!ServesPowerOn()) return LP_OK;
  // Both delays are checked before either is stored, so a refused pair changes nothing.
  if (a > kMaxDelayA || b > kMaxDelayB) return LP_CANNOT_COMPUTE;
  m_nPowerOnDelayA0x = a;
  m_nPowerOnDelayB0x = b;
  // The two delays share the low byte of one word: a = 3 and b = 8 make it 0x83.
  SetRegField990X(kDelayWord, 0, 3, static_cast<uint16_t>(a));
  SetRegField990X(kDelayWord, 4, 7, static_cast<uint16_t>(b));
  return LP_OK;
}

extern "C" uint32_t GetPowerOnDelay900x(uint32_t* a, uint32_t* b) {
  if (a == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  if (!ServesPowerOn()) return LP_OK;
  m_nPowerOnDelayA0x = RegField990X(kDelayWord, 0, 3);
  m_nPowerOnDelayB0x = RegField990X(kDelayWord, 4, 7);
  *a = m_nPowerOnDelayA0x;
  *b = m_nPowerOnDelayB0x;
  return LP_OK;
}
