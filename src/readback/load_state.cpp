// The reset a load runs before its decode, one call per owner of the state.
#include "readback/load_state.h"

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/mode_table_9935.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "engines/state.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_text.h"
#include "subframe/state.h"

namespace lp {

void ResetLoadState() {
  ResetTimingParams();
  ResetColumnParams();
  ResetSectionBases();
  ResetTimingState();
  ResetModeTable9935();
  ResetReadbackState();
  ResetRegFieldValues();
  ResetSubframeState();
  ResetEngineState();
  ResetOeState();
  ResetDriverState();
}

}  // namespace lp
