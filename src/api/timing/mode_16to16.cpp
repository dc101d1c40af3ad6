// The 16-to-16 mode: the internal setter the timing code calls.
#include "api/timing/mode_16to16.h"

namespace lp {

// PLACEHOLDER: the 16-to-16 mode setter is not built yet; changes nothing.
uint32_t Set16to16ModeInternal(int32_t /*mode*/) { return 0; }

}  // namespace lp
