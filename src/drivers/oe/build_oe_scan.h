// The OE and scan generation steps of the field-map chips: OE and scan tables, the driver
// block, the test buffers and the dumps.
#pragma once

namespace lp {

void BuildOeScan9950();  // chip id 36 with m_n9950
void BuildOeScan6853();  // chip id 36 without it
void BuildOeScan9953();  // chip id 33
void BuildOeScan9958();  // chip ids 28, 30 and 31

}  // namespace lp
