// Open-circuit detection of the LED outputs: the switches and the per-colour levels.
#include "api/column/open_detection.h"

namespace lp {

// PLACEHOLDER: reloads nothing from the image yet.
uint32_t GetOpenDetectionNew(uint32_t* /*nDetect*/, uint32_t* /*nModuleSwitch*/,
                             uint32_t* /*nLevelR*/, uint32_t* /*nLevelG*/, uint32_t* /*nLevelB*/) {
  return 0;
}

}  // namespace lp
