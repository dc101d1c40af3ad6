// The OE and scan generation steps of the field-map chips.
#include "drivers/oe/build_oe_scan.h"

namespace lp {

// PLACEHOLDER: the OE and scan steps are not built yet; each computes and writes nothing.
void BuildOeScan9950() {}
void BuildOeScan6853() {}
void BuildOeScan9953() {}
void BuildOeScan9958() {}

}  // namespace lp
