// Low power by port: a mode (bit 0 the drivers' low power, bit 1 a second switch) and one
// switch per port in words 36 and 37; chip 14 keeps its 96 ports in the 990X image.
#include <cstdint>

#include "api/column/chip_modes.h"
#include "api/column/low_power.h"
#include "core/chip_groups.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/family990x.h"
#include "regfields/reg_fields_9953.h"

namespace lp {
namespace {

constexpr uint32_t kPorts = 32;
constexpr int32_t kFirstPortWord = 36;  // port i: bit i mod 16 of word 36 + i / 16
constexpr int32_t kSwitchWord = 39;     // bit 10: mode bit 1
constexpr int32_t kSwitchBit = 10;

bool HasPortBits(uint32_t chip) { return InChipSet(chip, {4, 6, 8, 12, 17, 20, 28, 30, 31}); }

// Port 20 lands in word 37, bit 4: 20 / 16 = 1 and 20 mod 16 = 4.
int32_t PortWord(uint32_t port) { return kFirstPortWord + static_cast<int32_t>(port / 16); }
int32_t PortBit(uint32_t port) { return static_cast<int32_t>(port % 16); }

uint32_t FieldValue(int32_t word, int32_t bit) {
  // Starts at 0 so that a field the accessor leaves unwritten reads as 0.
  uint16_t v = 0;
  GetRegField(word, bit, bit, &v, 0, 0);
  return v;
}

uint32_t LowPowerValue() {
  uint32_t v = 0;
  GetLowPower(&v);
  return v;
}

void ClearPorts(uint32_t* ports) {
  for (uint32_t i = 0; i < kPorts; ++i) ports[i] = 0;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetPortLowPower(uint32_t mode, const uint32_t* ports) {
  if (nchipID == 14) return SetPortLowPower900x(mode, ports);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (HasPortBits(nchipID)) {
    // Checked before the first write, so a refused call leaves the registers and the change flag
    // as they were.
    if (ports == nullptr) return LP_OUT_OF_RANGE;
    bUnchangedSinceLoad = 0;
    // Mode 2 sets this switch and passes 0 to SetLowPower; mode bits above bit 1 are dropped.
    SetRegField(kSwitchWord, kSwitchBit, kSwitchBit, static_cast<uint16_t>((mode >> 1) & 1u), 0, 0);
    SetLowPower(mode & 1u);
    // Reads 32 entries whatever the panel uses, and only bit 0 of each counts: an entry of 2
    // clears its port.
    for (uint32_t i = 0; i < kPorts; ++i) {
      SetRegField(PortWord(i), PortBit(i), PortBit(i), static_cast<uint16_t>(ports[i] & 1u), 0, 0);
    }
  } else if (nchipID == 33) {
    bUnchangedSinceLoad = 0;
    const uint32_t bit = mode & 1u;
    // The mode bits swap roles here: bit 0 fills the triple and bit 1 drives low power.
    // GetPortLowPower reads back element 0 alone, so the three must stay equal.
    MP_9953 = {{bit, bit, bit}};
    SetLowPower((mode >> 1) & 1u);
  } else if (nchipID == 36) {
    bUnchangedSinceLoad = 0;
    // The mode goes through unmasked, and ports is not read, so it may be null here.
    SetLowPower(mode);
  }
  return LP_OK;
}

extern "C" uint32_t GetPortLowPower(uint32_t* mode, uint32_t* ports) {
  if (nchipID == 14) return GetPortLowPower900x(mode, ports);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr || ports == nullptr) return LP_OUT_OF_RANGE;
  // Zeroes all 32 entries first, because only the chips with port bits fill them below.
  ClearPorts(ports);
  if (HasPortBits(nchipID)) {
    *mode = FieldValue(kSwitchWord, kSwitchBit) * 2 + LowPowerValue();
    for (uint32_t i = 0; i < kPorts; ++i) ports[i] = FieldValue(PortWord(i), PortBit(i));
  } else if (nchipID == 33) {
    *mode = LowPowerValue() * 2 + MP_9953.v[0];
  } else if (nchipID == 36) {
    *mode = LowPowerValue();
  } else {
    *mode = 0;
  }
  return LP_OK;
}
