// Packing of the 9935-family code tables into the dm images that go into the register image.
#pragma once

#include "engines/oe_gamma_tables.h"

namespace lp {

// The dm0..dm2 images of chip ids 8 and 12: dm1 holds the first 64 segcode words three times.
void PackOutputBlock9935(OeGammaTables* tables);
// The dm images of the 9936 (chip id 17): dm1 holds all 512 segcode words once.
void PackOutputBlock9936(OeGammaTables* tables);

}  // namespace lp
