// The 990X twins of the field-frequency, version and gamma exports: the 6619 export hands
// over to its twin when a 990X chip is selected and returns the twin's status.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t SetFieldFrequence990X(uint32_t hz);
uint32_t GetFieldFrequence990X(uint32_t* hz);
uint32_t GetVersion990X(uint32_t* version);
uint32_t SetGammaStart990X(uint32_t start);
uint32_t GetGammaStart990X(uint32_t* start);
uint32_t GetGammaStartDefault990X(uint32_t* value);
uint32_t GetGammaMax990X(uint32_t* max);
uint32_t GetContrastness990X(uint32_t* contrast);
uint32_t GetBrightUtilization990X(int32_t* percent);
uint32_t SetGammaStep990X(int32_t step);
uint32_t GetGammaStep990X(uint32_t* step);
uint32_t SetGammaPara990X(double gamma);
uint32_t GetGammaPara990X(double* gamma);
uint32_t SetCustomGammaFlag990X(uint32_t flag);
uint32_t GetCustomGammaFlag990X(uint32_t* flag);
uint32_t GetDefaultGammaPara990X(uint32_t* start, uint32_t* step);
uint32_t SetGammaMode990X(uint32_t value);
uint32_t GetGammaMode990X(uint32_t* value);
uint32_t SetBrightBF990X(uint32_t bf);
uint32_t GetBrightBF990X(uint32_t* bf);
uint32_t SetBrightBFNew990x(uint32_t r, uint32_t g, uint32_t b);
uint32_t GetBrightBFNew990x(uint32_t* r, uint32_t* g, uint32_t* b);

#ifdef __cplusplus
}
#endif
