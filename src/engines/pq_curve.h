// The 1024-entry perceptual-quantiser (PQ) grey curve with a first and a minimum step, which
// the OE calculation of chip id 12 writes to "hdr2084.txt".
#pragma once

#include <cstdint>

namespace lp {

constexpr uint32_t kPqLevels = 1024;

struct PqCurve {
  double dPqLevel[kPqLevels];    // peak x PQ of each level
  double dPqStep[kPqLevels];     // step per level after the step rules
  double dPqSum[kPqLevels];      // running sum of the steps
  uint32_t nPqTable[kPqLevels];  // the sums renormalised to the peak
  uint32_t nPqPeak;
  double dPqFirstStep;
  double dPqMinStep;
};

// Fills record: level 1 steps by firstStep, later levels by the PQ step or minStep when that is
// larger, and nPqTable[i] = round(dPqSum[i] x peak / dPqSum[1023]) (all 0 when that last sum
// is not positive). Returns 0, or -1 without writing when record is null.
int32_t BuildPqCurve(uint32_t peak, double firstStep, double minStep, PqCurve* record);

}  // namespace lp
