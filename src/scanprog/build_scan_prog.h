// The scan program of the selected chip and the timing fields that go with it.
#pragma once

#include <cstdint>

namespace lp {

// Rebuilds the scan program (from SCANPRGADDR) and its timing register fields for the selected
// chip. Every caller passes nShiftBits, nSubFrames x nRepeatNum, 1, m_nScanNum, the five block
// lengths, their sum and nSubFrames x nRepeatNum again. Returns 0.
uint32_t BuildScanProg6619(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                           uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                           uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                           uint32_t nBlockLenSum, uint32_t nFrameCount2);

}  // namespace lp
