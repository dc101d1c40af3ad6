// Puts a global back to the value it has when the library is loaded.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace lp {

// Zeroes bytes with 16-byte stores, not the runtime's memset, whose string-instruction form
// costs a byte an instruction on the instruction counts the benchmarks take.
void ZeroBytes(void* data, size_t bytes);

// Value-initialises in place: zero, or the member initialisers a record gives; no copy of a
// large record goes through the stack.
template <typename T>
void ResetValue(T& value) {
  using Element = std::remove_all_extents_t<T>;
  static_assert(std::is_trivially_destructible_v<Element>);
  if constexpr (std::is_trivially_default_constructible_v<Element>) {
    // Value-initialising such a type zeroes every byte of it.
    ZeroBytes(std::addressof(value), sizeof value);
  } else if constexpr (std::is_array_v<T>) {
    for (auto& element : value) ResetValue(element);
  } else {
    std::construct_at(std::addressof(value));
  }
}

}  // namespace lp
