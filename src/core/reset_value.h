// Puts a global back to the value it has when the library is loaded.
#pragma once

#include <memory>
#include <type_traits>

namespace lp {

// Value-initialises in place: zero, or the member initialisers a record gives; no copy of a
// large record goes through the stack.
template <typename T>
void ResetValue(T& value) {
  static_assert(std::is_trivially_destructible_v<T>);
  if constexpr (std::is_array_v<T>) {
    for (auto& element : value) ResetValue(element);
  } else {
    std::construct_at(std::addressof(value));
  }
}

}  // namespace lp
