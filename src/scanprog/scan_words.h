// The words of the scan program the control card runs: transfer and control words, the
// filler, where word k of the program lies, and the three-transfer split of a long run.
#pragma once

#include <cstdint>

#include "core/image.h"

namespace lp {

// All arithmetic of the program words wraps in 32 bits; a word keeps the low 16 bits.
constexpr int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
constexpr int32_t I32(uint32_t v) { return static_cast<int32_t>(v); }
constexpr int32_t Add32(int32_t a, int32_t b) { return Wrap32(int64_t{a} + b); }
constexpr int32_t Mul32(int32_t a, int32_t b) { return Wrap32(int64_t{a} * b); }

// The word notation of the program layouts, kept in its own namespace: the letters are short.
namespace scanword {

// Transfer word: n words of usMain from word w (bits 11..15 count, bits 1..10 start, bit 0
// clear). A count above 31 keeps its low 5 bits; a start above 1023 spills into the count.
constexpr uint16_t T(int32_t n, int32_t w) {
  const uint32_t count = static_cast<uint32_t>(n) * 2048u;
  return static_cast<uint16_t>(count | (static_cast<uint32_t>(w) * 2u));
}

// Control word: opcode op in bits 1..4, argument a in bits 5..15, bit 0 set. A negative
// argument keeps the low 11 bits of its two's complement (-1 is stored as 2047).
constexpr uint16_t C(int32_t op, int32_t a) {
  return static_cast<uint16_t>((static_cast<uint32_t>(a) * 32u) | (static_cast<uint32_t>(op) * 2u) |
                               1u);
}

}  // namespace scanword

// Pads a program to the fixed word positions of its layout.
constexpr uint16_t kScanFiller = 0xFFFF;

// Words a single transfer can move.
constexpr int32_t kMaxTransferCount = 31;

// Count of piece 0, 1 or 2 when a run of `run` words is moved in three transfers whose starts
// advance by 31: the first takes at most 31, the others what is left, clamped to 0..31.
constexpr int32_t SplitRunCount(int32_t run, int32_t piece) {
  if (piece == 0) return run < kMaxTransferCount ? run : kMaxTransferCount;
  const int64_t left = int64_t{run} - int64_t{kMaxTransferCount} * piece;
  return left < 0 ? 0 : (left > kMaxTransferCount ? kMaxTransferCount : static_cast<int32_t>(left));
}

// Stores word k of the program; a word that would lie outside the image is dropped.
inline void StoreScanWord(int64_t k, uint16_t v) { SetMainWord(int64_t{SCANPRGADDR} + k, v); }

}  // namespace lp
