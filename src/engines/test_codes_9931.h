// Test codes of the 9931 modes, one table per high-bit count H: the codes whose luminance
// the engine measures to learn the weight of every bit and high unit.
#pragma once

#include <array>
#include <cstdint>

namespace lp {

using TestCodes9931 = std::array<uint32_t, 256>;

// Entry 0: zero; 1: full code; 4 + i: low bit i alone; 40: one high unit; 41 + i: low bit i
// on top of one high unit; 77 + j: j + 1 high units; every other entry 0.
constexpr TestCodes9931 MakeTestCodes9931(int32_t highBits) {
  TestCodes9931 t{};
  const int32_t lowBits = 16 - highBits;
  const uint32_t unit = 1u << lowBits;
  t[1] = 0xFFFF;
  for (int32_t i = 0; i < lowBits; ++i) {
    t[4 + i] = 1u << i;
    t[41 + i] = unit | (1u << i);
  }
  t[40] = unit;
  for (int32_t j = 0; j + 2 <= (1 << highBits); ++j)
    t[77 + j] = static_cast<uint32_t>(j + 1) << lowBits;
  return t;
}

inline constexpr TestCodes9931 kTestCodes9931H2 = MakeTestCodes9931(2);
inline constexpr TestCodes9931 kTestCodes9931H3 = MakeTestCodes9931(3);
inline constexpr TestCodes9931 kTestCodes9931H4 = MakeTestCodes9931(4);
inline constexpr TestCodes9931 kTestCodes9931H5 = MakeTestCodes9931(5);

}  // namespace lp
