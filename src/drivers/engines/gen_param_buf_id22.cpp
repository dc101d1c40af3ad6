// The OE and grey-code engine of chip id 22.
#include "drivers/engines/gen_param_buf_id22.h"

namespace lp {

// PLACEHOLDER: the chip-22 engine is not built yet; computes and writes nothing. (The engine
// forms the frame product frm x frmlen in 64 bits.)
int32_t GenParamBufId22(uint16_t* /*image*/, int32_t /*frmlen*/, int32_t /*frm*/,
                        double /*gamma*/, double /*brightness*/, int32_t /*gammaStart*/,
                        int32_t /*gammaStep*/) {
  return 0;
}

}  // namespace lp
