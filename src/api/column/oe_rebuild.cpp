// The OE and scan rebuild of chip ids 33 and 36 and the hand-over of its base currents.
#include "api/column/oe_rebuild.h"

#include "core/state.h"
#include "drivers/oe/build_oe_scan.h"
#include "drivers/state.h"
#include "ledparam/column.h"

namespace lp {
namespace {

struct FieldMapOeRow {
  bool (*matches)();
  FieldMapOeStep step;
};

const FieldMapOeRow kFieldMapOeSteps[] = {
    {[] { return nchipID == 33; }, {BuildOeScan9953, 5, OePara9953.basecur}},
    {[] { return nchipID == 36 && m_n9950 != 0; }, {BuildOeScan9950, 6, OePara9950.basecur}},
    {[] { return nchipID == 36; }, {BuildOeScan6853, 5, OePara6853.basecur}},
};

}  // namespace

const FieldMapOeStep* FieldMapOeStepOf() {
  for (const FieldMapOeRow& row : kFieldMapOeSteps) {
    if (row.matches()) return &row.step;
  }
  return nullptr;
}

void RebuildOeScanFieldMap() {
  const FieldMapOeStep* step = FieldMapOeStepOf();
  if (step == nullptr) return;
  step->build();
  const uint32_t* cur = step->baseCurrents;
  Set9832VC(step->vcIndex, cur[0], cur[1], cur[2]);
}

}  // namespace lp
