// Getters of the column-driver interface that reload their values from the loaded image.
#include "api/column/image_getters.h"

namespace lp {

// PLACEHOLDER: the column-driver interface is not built yet; reloads nothing.
uint32_t Get9930SetValue(uint32_t* /*red*/, uint32_t* /*green*/, uint32_t* /*blue*/) { return 0; }

}  // namespace lp
