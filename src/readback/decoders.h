// The per-chip decoders of a loaded image; each returns 0, or 7 when the plan keeps no
// refresh candidate.
#pragma once

#include <cstdint>

namespace lp {

uint32_t ExplainData9958();
uint32_t ExplainData9950();
uint32_t ExplainData6853();
uint32_t ExplainData9953();
uint32_t ExplainData9937();
uint32_t ExplainDataId22();
uint32_t Explain9936();
uint32_t ExplainData9931();
uint32_t ExplainDataId12();
uint32_t ExplainData9935_v9();
uint32_t ExplainData9935_v7();
uint32_t ExplainData9935();
uint32_t ExplainData9961_v6();
uint32_t ExplainData9961();
uint32_t ExplainDataId4_v8();
uint32_t ExplainData9930_v5();
uint32_t ExplainData9930();
uint32_t ExplainDataId9();
uint32_t ExplainDataId7();
uint32_t ExplainDataId4_v3();
uint32_t ExplainDataId4_v4();
uint32_t ExplainDataId4();

// The decoder of the 32-bit-word chips (ulMainWords).
uint32_t ExplainDataGeneric();

}  // namespace lp
