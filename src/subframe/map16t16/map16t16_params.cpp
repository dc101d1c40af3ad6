// Lookup of the 16-to-16 parameter record by high-bit count.
#include "subframe/map16t16/map16t16_params.h"

#include "subframe/state.h"

namespace lp {

const Map16t16Params* Map16t16ParamsForHighBits(int32_t highBits) {
  if (highBits < 4 || highBits > 8) return nullptr;
  return &m_Map16t16Params[8 - highBits];
}

}  // namespace lp
