// Getters of the timing interface that reload their values from the loaded image.
#include "api/timing/image_getters.h"

namespace lp {

// PLACEHOLDER: the gamma setters are not built yet; reloads nothing.
uint32_t Get65535Align(uint32_t* /*flag*/) { return 0; }

}  // namespace lp
