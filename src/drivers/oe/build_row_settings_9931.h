// The row settings of the 9931 (chip id 20): words 509 to 516 and the row OE words.
#pragma once

namespace lp {

// Writes the row settings unless the row-decoder type is 6, 7, 8, 21, 22, 24 or 25.
void BuildRowSettings9931();

}  // namespace lp
