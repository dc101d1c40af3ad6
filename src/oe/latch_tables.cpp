// The latch and first-line tables until they are built.
#include "oe/latch_tables.h"

namespace lp {

// PLACEHOLDER: the latch tables are not built yet; loads nothing.
void LoadLatchTableFile(OeCalcState* /*state*/, int32_t /*value*/) {}
// PLACEHOLDER: the latch tables are not built yet; writes nothing.
void SetLatchRegs(OeCalcState* /*state*/, int32_t /*mode*/, int32_t /*value*/) {}
// PLACEHOLDER: the latch tables are not built yet; sets nothing.
void SetLatchTable(OeCalcState* /*state*/, const int32_t* /*values*/, int32_t /*fieldB*/) {}
// PLACEHOLDER: the first-line tables are not built yet; loads nothing.
void LoadFirstLineFile(OeCalcState* /*state*/) {}
// PLACEHOLDER: the PQ-curve dump is not built yet; writes nothing.
void DumpHdr2084Gamma() {}

}  // namespace lp
