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

}  // namespace lp
