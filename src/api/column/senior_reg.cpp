// The senior registers of the 9937 and 9958 families: eight override pairs in the image,
// each a value and the address of the word it replaces (plus 1; 0 marks a free pair), which
// the buffer generation applies.
#include <cstdint>

#include "api/column/chip_modes.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/state.h"

namespace lp {
namespace {

constexpr uint32_t kMaxAddress = 2048;
constexpr uint32_t kMaxValue = 65535;

bool HasSeniorRegs(uint32_t chip) { return InChipSet(chip, {24, 28, 30, 31}); }

int64_t AddressWord(uint32_t pair) { return int64_t{kOverrideAddrWord} + 2 * int64_t{pair}; }
int64_t ValueWord(uint32_t pair) { return int64_t{kOverrideValueWord} + 2 * int64_t{pair}; }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetSeniorReg(uint32_t pair, uint32_t address, uint32_t value) {
  if (pair >= kOverridePairs || address > kMaxAddress || value > kMaxValue) {
    return LP_CANNOT_COMPUTE;
  }
  if (!HasSeniorRegs(nchipID)) return LP_NOT_FOR_CHIP;
  if (MainWord(AddressWord(pair)) != address || MainWord(ValueWord(pair)) != value) {
    bUnchangedSinceLoad = 0;
  }
  SetMainWord(AddressWord(pair), static_cast<uint16_t>(address));
  SetMainWord(ValueWord(pair), static_cast<uint16_t>(value));
  return LP_OK;
}

extern "C" uint32_t GetSeniorReg(uint32_t pair, uint32_t* address, uint32_t* value) {
  if (pair >= kOverridePairs) return LP_CANNOT_COMPUTE;
  if (!HasSeniorRegs(nchipID)) return LP_NOT_FOR_CHIP;
  if (address == nullptr || value == nullptr) return LP_OUT_OF_RANGE;
  *address = MainWord(AddressWord(pair));
  *value = MainWord(ValueWord(pair));
  return LP_OK;
}
