// The OE segment plan of chip ids 12 and 17, derived before every OE calculation from the
// minimum pulse, the larger OE level and the grey bit count, and its five fills (one per chip
// and delta mode).
#pragma once

#include <cstdint>

namespace lp {

struct OeModeParams {
  int32_t total;      // pulse total
  int32_t oelevel;    // the larger of the OE high and low levels
  int32_t min;        // unit pulse
  double step;        // pulse step
  int32_t max;        // maximum of the plan
  int32_t levels;     // step count
  int32_t levesm;     // step count scaled by the fix mode
  int32_t k3;         // fix mode 0, 1 or 2
  int32_t k2;         // fix value, the segment count
  int32_t k1;         // segment count scaled by the fix mode
  int32_t deltamode;  // delta mode proposed by the chip-17 delta-mode-0 fill
  int32_t bits;       // grey bit count, 10, 11 or 12
  int32_t mpadflag;   // chip id 17: the mode-parameter flag
};

// Each fill: minPulse P, grey bits N (10, 11 or 12; any other N sets only bits, oelevel and
// what the fill writes before its bit-count test), the OE high and low levels. Returns -1 and
// writes nothing when rec is null, else 0. Fields a fill does not name keep their values.
int32_t SetModeParamsId12Mode1(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec);
int32_t SetModeParamsId12Mode0(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec);
int32_t SetModeParamsId12Mode2(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec);
int32_t SetModeParams9936Mode0(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec);
// Leaves deltamode as the last SetModeParams9936Mode0 left it.
int32_t SetModeParams9936Mode2(int32_t minPulse, int32_t bits, int32_t oeHi, int32_t oeLo,
                               OeModeParams* rec);

}  // namespace lp
