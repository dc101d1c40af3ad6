// The scan program of the selected chip and the timing fields that go with it.
#pragma once

#include <cstdint>

#include "core/image.h"
#include "core/timing_state.h"
#include "params/timing.h"

namespace lp {

// Rebuilds the scan program (from SCANPRGADDR) and its timing register fields for the selected
// chip. Every caller passes nShiftBits, nSubFrames x nRepeatNum, 1, m_nScanNum, the five block
// lengths, their sum and nSubFrames x nRepeatNum again. Returns 0.
uint32_t BuildScanProg6619(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                           uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                           uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                           uint32_t nBlockLenSum, uint32_t nFrameCount2);

// The scan program of the selected summary (m_DefaultPara) with the usual arguments.
inline void BuildScanProgram() {
  const DefaultPara& d = m_DefaultPara;
  const uint32_t frames = d.nSubFrames * d.nRepeatNum;
  const uint32_t blocks = m_nBlockLen1 + m_nBlockLen2 + m_nBlockLen3 + m_nBlockLen4 + m_nBlockLen5;
  BuildScanProg6619(d.nShiftBits, frames, 1, m_nScanNum, m_nBlockLen1, m_nBlockLen2, m_nBlockLen3,
                    m_nBlockLen4, m_nBlockLen5, blocks, frames);
}

}  // namespace lp
