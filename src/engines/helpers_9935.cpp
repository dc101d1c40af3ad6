// The shared 9935-family helpers: row orders, the filled level map and the data-file readers.
#include "engines/helpers_9935.h"

#include <algorithm>
#include <bit>

#include "core/bit_order.h"
#include "core/numeric.h"
#include "platform/math.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

constexpr int32_t kLevels = 64;
constexpr uint8_t kEmpty = 255;  // a map entry not yet set while the map is built

// Reads count "%lf" values; once a read fails the last value read stands for the rest.
template <typename Store>
void ReadValues(std::FILE* stream, int32_t count, Store store) {
  platform::TokenReader in(stream);
  double value = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    double next = 0.0;
    if (in.NextDouble(next)) value = next;
    store(i, value);
  }
}

}  // namespace

void BuildRowOrder9935(uint8_t* rowOrderRaw, uint8_t* rowOrder, int32_t n) {
  if (rowOrderRaw == nullptr || rowOrder == nullptr) return;
  n = std::clamp(n, 0, kLevels);
  // Both orders follow n alone; every OE pass asks for them: those of the last n are kept.
  static struct {
    bool kept = false;
    int32_t n = 0;
    uint8_t raw[kLevels] = {};
    uint8_t order[kLevels] = {};
  } cache;
  if (!cache.kept || cache.n != n) {
    for (int32_t i = 0; i < kLevels; ++i) cache.raw[i] = ReverseBits6(static_cast<uint8_t>(i));
    for (int32_t i = 0; i < n; ++i) {
      // Rank among the first n reversals: drop those of the rows n..63 that lie below.
      int32_t below = 0;
      for (int32_t j = n; j < kLevels; ++j) {
        if (cache.raw[j] < cache.raw[i]) ++below;
      }
      cache.order[i] = static_cast<uint8_t>(cache.raw[i] - below);
    }
    cache.kept = true;
    cache.n = n;
  }
  std::copy(cache.raw, cache.raw + kLevels, rowOrderRaw);
  std::copy(cache.order, cache.order + n, rowOrder);
}

void BuildLevelMapFilled(uint8_t* map, uint8_t* rankOf, int32_t n) {
  if (map == nullptr || rankOf == nullptr) return;
  std::fill(map, map + kLevels, kEmpty);
  int32_t kept = 0;
  for (int32_t level = 0; level < kLevels; ++level) {
    rankOf[level] = static_cast<uint8_t>(kept);
    if (ReverseBits6(static_cast<uint8_t>(level)) < n) map[kept++] = static_cast<uint8_t>(level);
  }
  uint8_t last = 0;
  for (int32_t j = 0; j < kLevels; ++j) {
    if (map[j] == kEmpty) map[j] = last;
    else last = map[j];
  }
}

int32_t ReadGammaFile9935(std::FILE* stream, OeCalcState* state) {
  if (stream == nullptr || state == nullptr) return 0;
  ReadValues(stream, kGammaEntries, [state](int32_t i, double v) { state->gammaCurve[i] = v; });
  return 1;
}

int32_t ReadR0OeFile9935(std::FILE* stream, OeCalcState* state) {
  if (stream == nullptr || state == nullptr) return 0;
  ReadValues(stream, kOeSubFrames, [state](int32_t i, double v) { state->r0[i] = TruncI32(v); });
  return 1;
}

const double* GammaCurvePowers(int64_t start, double gamma) {
  // A blanking solve asks for a new start with each OE time it tries, and the next solve
  // (the next step of a slider) tries mostly the same ones: the last kKept sets are kept,
  // each with its start and the bits of its gamma (a NaN gamma is kept like any other), and
  // replaced oldest first. A kept set is what a fresh computation gives: nothing else reaches it.
  constexpr size_t kKept = 32;
  struct Kept {
    bool kept = false;
    int64_t start = 0;
    uint64_t gammaBits = 0;
    double powers[kGammaEntries] = {};
  };
  static Kept cache[kKept];
  static size_t next = 0;
  const uint64_t bits = std::bit_cast<uint64_t>(gamma);
  for (Kept& k : cache) {
    if (k.kept && k.start == start && k.gammaBits == bits) return k.powers;
  }
  Kept& k = cache[next];
  next = (next + 1) % kKept;
  const double span = static_cast<double>(start) + 255.0;
  for (int64_t i = 1; i < int64_t{kGammaEntries}; ++i) {
    k.powers[i] = platform::Pow(static_cast<double>(i + start) / span, gamma);
  }
  k.kept = true;
  k.start = start;
  k.gammaBits = bits;
  return k.powers;
}

}  // namespace lp
