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

// PLACEHOLDER: decodes nothing yet.
uint32_t Explain9936() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9931() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainDataId12() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9935_v9() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9935_v7() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9935() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9961_v6() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9961() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainDataId4_v8() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9930_v5() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainData9930() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainDataId9() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainDataId7() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainDataId4_v3() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainDataId4_v4() { return 0; }

// PLACEHOLDER: decodes nothing yet.
uint32_t ExplainDataId4() { return 0; }

}  // namespace lp
