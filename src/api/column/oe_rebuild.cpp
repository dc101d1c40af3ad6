// The OE and scan rebuild of chip ids 33 and 36 and the re-application of its value triple.
#include "api/column/oe_rebuild.h"

#include "core/state.h"
#include "drivers/oe/build_oe_scan.h"
#include "drivers/state.h"
#include "ledparam/column.h"

namespace lp {

void RebuildOeScanFieldMap() {
  if (nchipID == 33) {
    BuildOeScan9953();
    Set9832VC(5, OeVcResult9953[0], OeVcResult9953[1], OeVcResult9953[2]);
  } else if (nchipID == 36 && m_n9950 != 0) {
    BuildOeScan9950();
    Set9832VC(6, OeVcResult9950[0], OeVcResult9950[1], OeVcResult9950[2]);
  } else if (nchipID == 36) {
    BuildOeScan6853();
    Set9832VC(5, OeVcResult6853[0], OeVcResult6853[1], OeVcResult6853[2]);
  }
}

}  // namespace lp
