// Grey engine of chip 26 (the 9905).
#pragma once

#include <cstdint>

namespace lp {

struct TimingPara9905 {
  double unitCount;  // clock units per frame split and 4096 steps
  int32_t maxPulseCode;  // largest pulse value - 1
  int32_t pulseR;
  int32_t pulseG;
  int32_t pulseB;
  int32_t highUnits;   // whole long units per frame split
  int32_t splitCount;  // additional frame splits
  int32_t fracCode;    // left-over part of a long unit, in 1/4000
  int32_t sysClockHz;
  int32_t clockDiv;
};

// The record of the last run.
extern TimingPara9905 m_TimingPara9905;

// One engine run: the timing record and the grey and gamma tables into the image.
int32_t GenParamBuf9905(uint16_t* image, int32_t sysClockHz, int32_t clockDiv, double fieldHz,
                        int32_t pulseR, int32_t pulseG, int32_t pulseB, double gamma,
                        double fixValue, double brightness, int32_t gammaStart, int32_t gammaStep,
                        double deltaK);

// Largest shift-clock divider for a shift length, clock (MHz), field rate (Hz) and pre-pull
// value; 0 for a field rate that gives no clocks.
int32_t ClockCount9905(int32_t shiftLen, int32_t sysClockMHz, double fieldHz, int32_t prePull);

// out (768 entries): the last run's gamma codes (stored16to16 0) or levels for red, green and
// blue, with the truncated offsets a, b, c added where the code is below 512. Nothing for a
// null out. Returns 0.
int32_t CopyGammaTable9905(uint32_t* out, uint32_t stored16to16, double a, double b, double c);

}  // namespace lp
