// Register fields of the 990X image by name.
#include "family990x/reg_by_name990x.h"

namespace lp {

// PLACEHOLDER: the 990X family is not built yet.
uint32_t SetRegByName990X(const char* /*name*/, uint32_t /*value*/) { return 0; }

// PLACEHOLDER: the 990X family is not built yet.
uint32_t GetRegByName990X(const char* /*name*/, uint32_t* /*value*/) { return 0; }

}  // namespace lp
