// The defaults that the decoders of the register chips give the shared tail words when the
// image holds 0 there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/timing_state.h"
#include "params/timing.h"

namespace lp::test {

// OE levels 3, system clock 125 MHz, gamma start 2, maximum 65535 and step 1, 60 Hz,
// brightness 100 %; the minimum pulse and deltaK differ between the chip families.
inline void ExpectTailDefaults(uint32_t minPulse, double deltaK) {
  EXPECT_EQ(m_nOEHiLevel, 3u);
  EXPECT_EQ(m_nOELoLevel, 3u);
  EXPECT_EQ(m_nMinPulse, minPulse);
  EXPECT_EQ(m_nSysClock, 125u);
  EXPECT_EQ(m_nGammaStart, 2u);
  EXPECT_EQ(m_nGammaMax, 65535u);
  EXPECT_EQ(m_nGammaStep, 1u);
  EXPECT_EQ(m_nFieldFrequence, 60u);
  EXPECT_EQ(m_nBrightBF, 100u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, deltaK);
}

}  // namespace lp::test
