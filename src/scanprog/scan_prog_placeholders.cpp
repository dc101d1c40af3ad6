// The argument-taking scan program generators that are not built yet.
#include "scanprog/scan_generators.h"

namespace lp {

// PLACEHOLDER: writes no program words yet.
void BuildScanProgId4(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
    uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

// PLACEHOLDER: writes no program words yet.
void BuildScanProgId4_v3(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
    uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

// PLACEHOLDER: writes no program words yet.
void BuildScanProgId4_v4(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
    uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

// PLACEHOLDER: writes no program words yet.
void BuildScanProgId4_v8(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
    uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

}  // namespace lp
