// Grey engine of chip 26 (the 9905): each grey code shows up to 4096 steps, then whole long
// units of 4096 steps, within one frame split; its tables hold plain grey-code indices.
#pragma once

#include <cstdint>

#include "family990x/engine_9001.h"

namespace lp {

constexpr int32_t kGreyCodes9905 = 3552;

struct TimingPara9905 {
  double unitCount;      // clock units per frame split and 4096 steps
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

struct GrayWork9905 {
  int32_t gammaMax;
  int32_t gammaStartDefault;
  int32_t gammaStepDefault;
  double gammaCurve[256];
  int32_t gammaLevel[256];
  double levelTime[kGreyCodes9905];
  uint32_t greyCode[kGreyCodes9905];  // long units in bits 12..15, steps in bits 0..11
  double fullTime;                    // levelTime of index 3550
  uint32_t dm2[kDmEntries990X];
  uint32_t dm1[kDmEntries990X];
  uint32_t dm0[kDmEntries990X];
  LevelMap990X levelMap;  // first grey-code index reaching each 16-bit level
  uint32_t gammaCode[256];
  int32_t compressedMap[kLevelIndices990X];  // first grey-code index of each compressed time
  uint32_t levelCode[kLevelIndices990X];
};

// The records of the last run.
extern TimingPara9905 m_TimingPara9905;
extern GrayWork9905 m_GrayWork9905;

// Largest shift-clock divider for a shift length, clock (MHz), field rate (Hz) and pre-pull
// value; 0 for a field rate that gives no clocks.
int32_t ClockCount9905(int32_t shiftLen, int32_t sysClockMHz, double fieldHz, int32_t prePull);

// The level index 0..3071 of a linear value (the largest index whose level does not exceed it;
// values below 512, negatives too, are their own index).
int32_t CompressLevel9905(int32_t value);

// Frame timing into *out. -1 for a null record, and for a zero divider or field rate (the record
// then keeps the last run).
int32_t CalcTimingPara9905(int32_t sysClockHz, int32_t clockDiv, double fieldHz, int32_t pulseR,
                           int32_t pulseG, int32_t pulseB, TimingPara9905* out, double deltaK);

// Grey codes, level times, the level and compressed maps, defaults and gamma tables of the work
// record; -1 for a null record.
int32_t GenGrayTables9905(const TimingPara9905* t, GrayWork9905* w, double fixValue, double gamma,
                          double brightness, int32_t gammaStart, int32_t gammaStep);

// The level codes into the three dm tables; nothing for a null record.
void InterleaveTables9905(GrayWork9905* w);

// One engine run into the 16384-word image (dm words 2048..5119, one per entry; gamma words
// 5120..5631). Returns GenGrayTables9905's result; -1 without touching records or image for a
// zero divider or field rate.
int32_t GenParamBuf9905(uint16_t* image, int32_t sysClockHz, int32_t clockDiv, double fieldHz,
                        int32_t pulseR, int32_t pulseG, int32_t pulseB, double gamma,
                        double fixValue, double brightness, int32_t gammaStart, int32_t gammaStep,
                        double deltaK);

// out (768 entries): the last run's gamma codes (stored16to16 0) or levels for red, green and
// blue, with the truncated offsets a, b, c added where the code is below 512 (in code form not
// to entry 0). Nothing for a null out. Returns 0.
int32_t CopyGammaTable9905(uint32_t* out, uint32_t stored16to16, double a, double b, double c);

}  // namespace lp
