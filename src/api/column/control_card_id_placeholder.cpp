// The control-card type setter, not built yet.
#include "api/column/control_card_id.h"

namespace lp {

// PLACEHOLDER: the control-card setting is not built yet; stores and writes nothing.
uint32_t SetControlCardID(int32_t) { return 0; }

}  // namespace lp
