// The colour-gain handler and reader of chips 7, 9 and 11.
#include "api/column/error_id7_placeholder.h"

namespace lp {

// PLACEHOLDER: the colour-gain setter is not built yet; writes nothing.
uint32_t SetErrorId7(uint32_t /*first*/, uint32_t /*colour*/, double /*a*/, double /*b*/,
                     double /*c*/, double /*gain*/) {
  return 0;
}

// PLACEHOLDER: the colour-gain reader is not built yet; writes nothing.
uint32_t GetErrorId7(uint32_t /*colour*/, double* /*a*/, double* /*b*/, double* /*c*/,
                     double* /*gain*/) {
  return 0;
}

}  // namespace lp
