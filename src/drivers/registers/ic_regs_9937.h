// What the 9937 register builder makes of the per-colour field values.
#pragma once

#include "regfields/reg_field_table.h"

namespace lp {

// The three values the builder writes for red, green and blue of one of its fields: with the
// second MPad value non-zero, a field that the chip does not keep per colour carries red's
// value in all three; otherwise, and for fields kept per colour, the field's own values.
RegFieldTriple ValuesAsBuilt9937(const RegFieldTriple& field);

}  // namespace lp
