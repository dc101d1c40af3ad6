// The value triples the OE and scan steps leave for the column drivers.
#include "drivers/oe_vc_result_placeholder.h"

namespace lp {

// PLACEHOLDER: the drive-current interface defines these; no OE step fills them.
uint32_t OeVcResult9950[3] = {};
uint32_t OeVcResult6853[3] = {};
uint32_t OeVcResult9953[3] = {};

}  // namespace lp
