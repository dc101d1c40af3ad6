// The pre-current and the external resistances of the column drivers, per colour.
#include "api/column/pre_current.h"

namespace lp {

// PLACEHOLDER: reloads nothing from the image yet.
uint32_t GetPreCurrent(uint32_t* /*red*/, uint32_t* /*green*/, uint32_t* /*blue*/) { return 0; }

// PLACEHOLDER: reloads nothing from the image yet.
uint32_t GetResistance(uint32_t* /*red*/, uint32_t* /*green*/, uint32_t* /*blue*/) { return 0; }

}  // namespace lp
