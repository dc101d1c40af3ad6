// The codes by which several 5-bit register fields hold a time value 0..31: value n is
// stored as entry n, and a stored code is read back by its position in the table.
#pragma once

#include <cstdint>

namespace lp {

constexpr uint32_t kBlankCodeCount = 32;

// A permutation of 0..31, so every 5-bit code decodes.
extern const uint32_t m_nBlankCodeTable[kBlankCodeCount];

// The time value stored as code (its position in m_nBlankCodeTable); a code the table does
// not hold (above 31) reads as 0.
uint32_t BlankTimeOfCode(uint32_t code);

}  // namespace lp
