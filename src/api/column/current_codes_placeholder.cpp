// The current gain encoders of the older column drivers.
#include "api/column/current_codes_placeholder.h"

namespace lp {

// PLACEHOLDER: the current gain encoders are not built yet; they write nothing.
void WriteCurrentGainId7(uint32_t /*red*/, uint32_t /*green*/, uint32_t /*blue*/) {}
// PLACEHOLDER: writes nothing yet.
void WriteCurrentGain9936(uint32_t /*red*/, uint32_t /*green*/, uint32_t /*blue*/) {}
// PLACEHOLDER: writes nothing yet.
void WriteCurrentGain9930(uint32_t /*red*/, uint32_t /*green*/, uint32_t /*blue*/) {}
// PLACEHOLDER: writes nothing yet.
void WriteCurrentGain9930v5(uint32_t /*red*/, uint32_t /*green*/, uint32_t /*blue*/) {}

}  // namespace lp
