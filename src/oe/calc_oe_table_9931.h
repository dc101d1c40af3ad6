// The OE calculator of the 9931 (chip id 20).
#pragma once

#include <cstdint>

namespace lp {

// Runs the 9931 engine for the selected candidate (m_nDefaultIndex, whatever planIndex says)
// and writes its results: gammastart/gammastep and the work-area gamma outputs, the dumps
// "OETable.txt" and "dgm.txt", the slot registers and group floors, the dm tables, word 20
// and the scan-table file; a planIndex other than -1 also commits the plan (m_DefaultPara,
// words 1001..1009). Without a candidate nothing is written.
void CalcOeTable9931(int32_t planIndex);

}  // namespace lp
