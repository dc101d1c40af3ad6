// The colour-gain coefficients of the 990X family.
#include "family990x/error_990x.h"

namespace lp {

// PLACEHOLDER: the 990X family is not built yet; reports nothing.
uint32_t GetError990X(int32_t /*colour*/, double* /*e0*/, double* /*e1*/, double* /*e2*/) {
  return 0;
}

}  // namespace lp
