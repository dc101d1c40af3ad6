// The generation step of the 9937 (chip id 24): clock plan, current and OE tables, driver block,
// row-decoder words, start-scan codes, overrides, test buffers and dumps.
#pragma once

namespace lp {

void BuildClockOe9937();

}  // namespace lp
