// The simple-drive record of chip 14: 24 fixed and image values the card takes in place of the
// full parameter buffer.
#include <cstdint>

#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

using namespace lp;

namespace {

constexpr uint32_t kSimpleDriveValues = 24;

}  // namespace

extern "C" uint32_t GetSimpleDriveParamBufLen900x(uint32_t* length, uint32_t /*mode*/) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (length == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID0x == 14) *length = kSimpleDriveValues * 2;
  return LP_OK;
}

extern "C" uint32_t GetSimpleDriveParamToBuf900x(uint16_t* record, uint32_t mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (record == nullptr) return LP_OUT_OF_RANGE;
  if (mode != 0) return LP_OK;
  uint16_t r[kSimpleDriveValues] = {0, 0, 0x0E00, 1};
  for (int32_t i = 0; i < 7; ++i) r[4 + i] = ImageWord0x(68 + i);
  r[14] = 0x0D00;
  r[15] = ImageWord0x(137);
  r[19] = 0x0900;
  r[22] = 0x0B00;
  r[23] = 1;
  for (uint32_t i = 0; i < kSimpleDriveValues; ++i) record[i] = r[i];
  return LP_OK;
}
