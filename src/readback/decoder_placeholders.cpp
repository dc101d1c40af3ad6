// Decoders of chips whose read-back is not built yet.
#include "readback/decoders.h"

namespace lp {

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9958() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9950() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData6853() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9953() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9937() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainDataId22() { return 0; }

}  // namespace lp
