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

// While one of these exists, CalcOeTable9931 runs only the pulse stage and writes only the slot
// registers, the group floors, word 20 and the scan-table file: what the blanking-time
// solver's idle-time test reads (the slot widths and words 1024.. below the dm tables). The
// level, gray-code, code-map and dm stages, the gamma outputs and the dumps keep what the
// last full run left.
class SlotStagesOnly9931 {
 public:
  SlotStagesOnly9931();
  ~SlotStagesOnly9931();
  SlotStagesOnly9931(const SlotStagesOnly9931&) = delete;
  SlotStagesOnly9931& operator=(const SlotStagesOnly9931&) = delete;

 private:
  bool outer_;
};

// Whether the last run with every stage rebuilt every code table and gamma output it writes:
// false when the gray-code stage found no luminance to build from, or the 65535-aligned gamma
// step was not positive, and the tables of an earlier run stayed.
bool LastRunRebuiltTables9931();
// Forgets the last run (a load starts without one).
void ResetLastRun9931();

}  // namespace lp
