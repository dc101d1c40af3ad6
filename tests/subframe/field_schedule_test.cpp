// The field schedule block before any OE calculation has run.
#include <gtest/gtest.h>

#include <cstddef>

#include "subframe/state.h"

namespace lp {
namespace {

TEST(FieldSchedule, HoldsOnlyZerosBeforeTheFirstCalculation) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&m_FieldSchedule);
  size_t nonZero = 0;
  for (size_t i = 0; i < sizeof m_FieldSchedule; ++i) nonZero += bytes[i] != 0 ? 1 : 0;
  EXPECT_EQ(nonZero, 0u);
  EXPECT_EQ(m_FieldSchedule.pBitWeight, nullptr);
}

}  // namespace
}  // namespace lp
