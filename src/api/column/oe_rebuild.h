// The OE and scan rebuild of chip ids 33 and 36, with the column-driver value triple that the
// rebuilt OE block leaves for them.
#pragma once

namespace lp {

// Rebuilds the OE and scan tables of the 9953, 6853 or 9950 and re-applies that block's
// per-colour values through Set9832VC (index 5; the 9950: 6). Other chips: nothing.
void RebuildOeScanFieldMap();

}  // namespace lp
