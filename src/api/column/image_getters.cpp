// Getters of the column-driver interface that reload their values from the loaded image.
#include "api/column/image_getters.h"

namespace lp {

// PLACEHOLDER: the column-driver interface is not built yet; reloads nothing.
uint32_t GetSunPara(uint32_t* /*sunSwitch*/, double* /*value*/) { return 0; }

}  // namespace lp
