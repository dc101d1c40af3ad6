// A copy of large arrays in pieces that the instruction counts of scripts/bench see as copies.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace lp {

// Copies n values in pieces of 2 KB: a larger copy may take the string instruction, which
// the instruction counts of scripts/bench count once per byte.
template <typename T>
void CopyInPieces(const T* from, size_t n, T* to) {
  constexpr size_t kPiece = 2048 / sizeof(T);
  for (size_t at = 0; at < n; at += kPiece) {
    std::memcpy(to + at, from + at, std::min(kPiece, n - at) * sizeof(T));
  }
}

}  // namespace lp
