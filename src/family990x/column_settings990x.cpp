// Column and mode settings of the 990X family.
#include "family990x/column_settings990x.h"

namespace lp {

// PLACEHOLDER: the 990X family is not built yet; reports nothing.
uint32_t GetMPad990X(uint32_t* /*a*/, uint32_t* /*b*/, uint32_t* /*c*/) { return 0; }

// PLACEHOLDER: the 990X family is not built yet; stores nothing.
uint32_t Set9904New(uint32_t /*flag*/) { return 0; }

// PLACEHOLDER: the 990X family is not built yet; reports nothing.
uint32_t Get9904New(uint32_t* /*flag*/) { return 0; }

}  // namespace lp
