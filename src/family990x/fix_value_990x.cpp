// The fix value of the 990X family.
#include "family990x/fix_value_990x.h"

// PLACEHOLDER: the 990X family is not built yet; reports nothing.
extern "C" uint32_t GetFixValue990X(uint32_t* /*mode*/, double* /*value*/) { return 0; }
