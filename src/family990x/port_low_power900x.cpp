// Chip-14 low power by port: the plain 9001 switches each of its 96 ports in words 26..31;
// the 9001B and 9025 have a second low-power flag in place of the port bits.
#include <cstdint>

#include "family990x/chip990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

using namespace lp;

namespace {

constexpr int32_t kPorts = 96;
constexpr int32_t kFirstPortWord = 26;
constexpr int32_t kSecondFlagWord = 73;
constexpr int32_t kSecondFlagBit = 4;

// Sixteen ports share a word: port 37 is bit 5 of word 28, and the last port, 95, is bit 15 of
// word 31.
int32_t PortWord(int32_t port) { return kFirstPortWord + port / 16; }
int32_t PortBit(int32_t port) { return port % 16; }

}  // namespace

// On the plain 9001, ports must hold 96 entries, of which bit 0 counts. The 9001B and 9025 do not
// read it, so it may be null there.
extern "C" uint32_t SetPortLowPower900x(uint32_t mode, const uint32_t* ports) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 14) return LP_NOT_FOR_CHIP;
  if (Is9001BOr9025()) {
    // Bit 1 of mode goes to the second flag and bit 0 to the common low-power setting: mode 2 sets
    // the second flag and clears the first.
    SetRegField990X(kSecondFlagWord, kSecondFlagBit, kSecondFlagBit,
                    static_cast<uint16_t>((mode >> 1) & 1u));
    SetLowPower990X(mode & 1u);
    return LP_OK;
  }
  if (ports == nullptr) return LP_OUT_OF_RANGE;
  SetLowPower990X(mode & 1u);
  for (int32_t i = 0; i < kPorts; ++i) {
    SetRegField990X(PortWord(i), PortBit(i), PortBit(i), static_cast<uint16_t>(ports[i] & 1u));
  }
  return LP_OK;
}

extern "C" uint32_t GetPortLowPower900x(uint32_t* mode, uint32_t* ports) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // ports is required on the 9001B and 9025 too, because the loop below fills its 96 entries with
  // 0 for them.
  if (mode == nullptr || ports == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() != 14) return LP_NOT_FOR_CHIP;
  uint32_t low = 0;
  GetLowPower990X(&low);
  const bool variant = Is9001BOr9025();
  *mode = variant ? RegField990X(kSecondFlagWord, kSecondFlagBit, kSecondFlagBit) * 2 + low : low;
  for (int32_t i = 0; i < kPorts; ++i) {
    ports[i] = variant ? 0 : RegField990X(PortWord(i), PortBit(i), PortBit(i));
  }
  return LP_OK;
}
