// Grey engine of chip 14 (the 9001 and its 9025 and 9001B variants): the frame timing of its
// 2788 grey codes, the level-code table behind its three dm tables and its gamma tables.
#pragma once

#include <cstdint>

#include "family990x/level_map990x.h"
#include "platform/text_writer.h"

namespace lp {

constexpr int32_t kGreyCodes9001 = 2788;
constexpr int32_t kLevelIndices990X = 3072;
constexpr int32_t kDmEntries990X = 1024;
constexpr int32_t kInverseMapLevels = 65536;

struct TimingPara9001 {
  double unitCount;  // clock units per frame split and 2048 steps
  int32_t minPulse;  // 1..8
  int32_t pulseMul;  // 1 << mulShift
  int32_t minPulseCode;
  int32_t mulShift;  // 0..3
  int32_t highUnits;
  int32_t splitCount;  // the frame is shown in splitCount + 1 parts
  int32_t fracCode;    // left-over part of a high unit, in 1/2048
  int32_t sysClockHz;
  int32_t clockDiv;
};

struct GrayWork9001 {
  int32_t gammaMax;
  int32_t gammaStartDefault;
  int32_t gammaStepDefault;
  double gammaCurve[256];
  int32_t gammaLevel[256];
  double levelTime[kGreyCodes9001];
  uint32_t linearLevel[kGreyCodes9001];
  uint32_t greyCode[kGreyCodes9001];
  double fullTime;
  uint32_t dm2[kDmEntries990X];
  uint32_t dm1[kDmEntries990X];
  uint32_t dm0[kDmEntries990X];
  LevelMap990X inverseMap;  // first grey-code number reaching each 16-bit level
  uint32_t gammaCode[256];
  uint32_t levelCode[kLevelIndices990X];
};

// The records of the last run.
extern TimingPara9001 m_TimingPara9001;
extern GrayWork9001 m_GrayWork9001;

// Largest shift-clock divider for a shift length, system clock (MHz), field rate and number of
// sub-frames; 0 for a zero field rate or sub-frame count.
int32_t ClockCount9001(int32_t shiftLen, int32_t sysClockMHz, double fieldHz, int32_t subFrames);

// Frame timing into *out. -1 for a null record, and for a zero divider or field rate (the
// record then keeps the last run).
int32_t CalcTimingPara9001(int32_t sysClockHz, int32_t clockDiv, double fieldHz, int32_t minPulse,
                           TimingPara9001* out, double deltaK);

// Level times, level codes, defaults and gamma tables of the work record; -1 for a null record.
int32_t GenGrayTables9001(const TimingPara9001* t, GrayWork9001* w, double fixValue, double gamma,
                          double brightness, int32_t gammaStart, int32_t gammaStep,
                          int32_t highBits);

// The level codes into the three dm tables; nothing for a null record.
void InterleaveTables9001(GrayWork9001* w);

// One engine run into the 16384-word image (dm words 2048..6143, gamma words 5120..5631).
// Returns GenGrayTables9001's result; -1 without touching records or image for a zero divider
// or field rate.
int32_t GenParamBuf9001(uint16_t* image, int32_t sysClockHz, int32_t clockDiv, double fieldHz,
                        int32_t minPulse, double gamma, double fixValue, double brightness,
                        int32_t gammaStart, int32_t gammaStep, double deltaK, int32_t highBits);

// The 3072 level codes, one "0x%04x,\r\n" line each; -1 for a null writer.
int32_t DumpTable9001(platform::TextWriter* out);

}  // namespace lp
