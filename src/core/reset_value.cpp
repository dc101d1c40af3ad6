// The zeroing step of the resets to the load-time state.
#include "core/reset_value.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lp {

#if defined(__GNUC__) && !defined(__clang__)
// Clears a buffer of any alignment, in 64-byte rounds where SSE2 is available. The attribute keeps
// GCC from turning the byte loop into the memset call that this routine avoids.
__attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif
void ZeroBytes(void* data, size_t bytes) {
  auto* p = static_cast<uint8_t*>(data);
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 64 <= bytes; i += 64) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 16), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 32), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 48), zero);
  }
#endif
  // Takes the last 0 to 63 bytes, or the whole buffer without SSE2.
  for (; i < bytes; ++i) p[i] = 0;
}

}  // namespace lp
