// PLACEHOLDER: the 990X twins of the field-frequency, version and gamma exports. Each answers
// 5 (no configuration loaded) and writes nothing.
#include "family990x/gamma_twins990x.h"

#include "ledparam/export.h"

extern "C" {

// The answer is fixed and does not depend on whether a configuration is loaded. Arguments are
// unnamed because none is used.
uint32_t SetFieldFrequence990X(uint32_t) { return LP_NOT_LOADED; }
uint32_t GetFieldFrequence990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t GetVersion990X(uint32_t*) { return LP_NOT_LOADED; }
// The gamma start, step, exponent, flag, maximum, contrast, default and mode functions are also
// defined in gamma_exports990x.cpp under the same C names, so a program can link only one of the
// two files.
uint32_t SetGammaStart990X(uint32_t) { return LP_NOT_LOADED; }
uint32_t GetGammaStart990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t GetGammaStartDefault990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t GetGammaMax990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t GetContrastness990X(uint32_t*) { return LP_NOT_LOADED; }
// Pointers are never followed, so null is accepted here and the caller's variable keeps its old
// content; check the status before using it.
uint32_t GetBrightUtilization990X(int32_t*) { return LP_NOT_LOADED; }
uint32_t SetGammaStep990X(int32_t) { return LP_NOT_LOADED; }
uint32_t GetGammaStep990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t SetGammaPara990X(double) { return LP_NOT_LOADED; }
uint32_t GetGammaPara990X(double*) { return LP_NOT_LOADED; }
uint32_t SetCustomGammaFlag990X(uint32_t) { return LP_NOT_LOADED; }
uint32_t GetCustomGammaFlag990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t GetDefaultGammaPara990X(uint32_t*, uint32_t*) { return LP_NOT_LOADED; }
uint32_t SetGammaMode990X(uint32_t) { return LP_NOT_LOADED; }
uint32_t GetGammaMode990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t SetBrightBF990X(uint32_t) { return LP_NOT_LOADED; }
uint32_t GetBrightBF990X(uint32_t*) { return LP_NOT_LOADED; }
uint32_t SetBrightBFNew990x(uint32_t, uint32_t, uint32_t) { return LP_NOT_LOADED; }
// All three outputs stay untouched, as with the single-value getters.
uint32_t GetBrightBFNew990x(uint32_t*, uint32_t*, uint32_t*) { return LP_NOT_LOADED; }

}  // extern "C"
