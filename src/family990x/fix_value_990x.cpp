// The fix value and fix mode of the 990X family.
#include "family990x/fix_value_990x.h"

#include "core/numeric.h"
#include "family990x/chip990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"

using namespace lp;

extern "C" uint32_t SetFixValue990X(uint32_t mode, double value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mode > 0xFFFFu) return LP_OUT_OF_RANGE;
  m_nFixMode0x = mode;
  m_dFixValue0x = value;
  SetRegField990X(ParamWord0x(14), 0, 15, static_cast<uint16_t>(mode));
  // Chips 15 and 16 store the value itself (the sub-frame count of chip 16), the others a
  // hundred times it, rounded.
  const uint32_t chip = Chip0x();
  const double stored = (chip == 15 || chip == 16) ? value : value * 100 + 0.5;
  SetRegField990X(ParamWord0x(13), 0, 15, TruncLow16(stored));
  return LP_OK;
}

extern "C" uint32_t GetFixValue990X(uint32_t* mode, double* value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mode == nullptr || value == nullptr) return LP_OUT_OF_RANGE;
  *mode = m_nFixMode0x;
  *value = m_dFixValue0x;
  return LP_OK;
}
