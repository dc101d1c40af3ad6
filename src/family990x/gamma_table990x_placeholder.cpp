// PLACEHOLDER: the 990X gamma table is not built yet; writes nothing.
#include "family990x/gamma_table990x.h"
#include "ledparam/export.h"

extern "C" uint32_t CreateGammaTable990X(double, int32_t, int32_t, int32_t, int32_t, uint32_t*) {
  return LP_NOT_LOADED;
}
