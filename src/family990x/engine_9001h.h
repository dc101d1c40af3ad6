// Engine of chip 32 (the 9001H and the 9026): the slot timing of the selected clock mode, and
// the dm and gamma tables from the built-in grey-code table sets.
#pragma once

#include <cstdint>

#include "family990x/clock_modes_9001h.h"
#include "family990x/engine_9001.h"

namespace lp {

struct TimingPara9001H {
  int32_t slotClocks;      // whole clocks of a frame slot, less 9 and the adjustment
  int32_t adjustCode;      // 0, 15, 14, 13 for an adjustment of 0..3
  int32_t frameCountCode;  // frame count / 512 - 1, at least 0
  int32_t frameSplitCode;  // frame split - 1
  int32_t D5_N1_C;         // fractional clocks of a slot in 1/2048, 1..2046
  int32_t modeCode;        // 0..2
};

struct GrayWork9001H {
  int32_t gammaMax;
  int32_t gammaStartDefault;
  int32_t gammaStepDefault;
  double gammaStartRatio;
  double gammaStepRatio;
  double gammaCurve[256];
  int32_t gammaLevel[256];
  uint32_t dm2A[kDmEntries990X];
  uint32_t dm1A[kDmEntries990X];
  uint32_t dm0A[kDmEntries990X];
  uint32_t dm2B[kDmEntries990X];
  uint32_t dm1B[kDmEntries990X];
  uint32_t dm0B[kDmEntries990X];
  uint32_t levelCodeA[kLevelIndices990X];
  uint32_t levelCodeB[kLevelIndices990X];
};

// The records of the last run.
extern TimingPara9001H m_TimingPara9001H;
extern GrayWork9001H m_GrayWork9001H;

// Slot timing of a clock-mode row into *out; rewrites "zq9001h_dbg.txt" in the current
// directory with D5_N1_C. A null row or record, and a zero field rate, frame count or frame
// split, leave the record and the file empty. Returns 0.
int32_t CalcTiming9001H(const ClockModeRow9001H* row, TimingPara9001H* out, double shiftClockHz,
                        int32_t fieldHz, double deltaK, int32_t shiftLen, int32_t adjust,
                        int32_t mode, int32_t offset);

// The dm and gamma tables of the chosen table set into w and the 16384-word image (dm words
// 2048..6143, gamma words 5120..5631); nothing for a null record. Returns 0.
int32_t GenParamBuf9001H(uint16_t* image, GrayWork9001H* w, int32_t fixClass, double gamma,
                         double brightness, int32_t gammaStart, int32_t gammaStep, int32_t gammaMax,
                         int32_t dmMode, int32_t selector);

// The level codes of both series into their dm tables; nothing for a null record.
void InterleaveTables9001H(GrayWork9001H* w);

// The low n bits of value in reverse order.
uint16_t ReverseBits16(uint16_t value, uint32_t n);

}  // namespace lp
