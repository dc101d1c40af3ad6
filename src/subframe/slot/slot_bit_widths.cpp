// The per-slot widths of the grey bits of a slot mode and the weight table of its lowest bit.
#include "subframe/slot/slot_bit_widths.h"

#include <cstdint>

#include "core/numeric.h"
#include "subframe/slot/slot_bit_seq.h"
#include "subframe/slot/slot_bit_weights.h"
#include "subframe/state.h"

namespace lp {
namespace {

constexpr int32_t kBits = 16;

struct BitCounts {
  int32_t n[kBits] = {};
};

// Slots of the R x C sequence that show each bit; a sequence too long for its table counts none.
BitCounts CountSequenceBits(const int32_t* bitSeq, int32_t slotsPerRow, int32_t rows) {
  BitCounts c;
  if (bitSeq == nullptr || slotsPerRow < 0 || rows < 0) return c;
  const int64_t cells = int64_t{slotsPerRow} * rows;
  if (cells > int64_t{kSlotBitSeqLen}) return c;
  for (int64_t i = 0; i < cells; ++i) {
    const int32_t bit = bitSeq[i];
    if (bit >= 0 && bit < kBits) ++c.n[bit];
  }
  return c;
}

// Each bit's share of the T x R units of the frame, over its slots.
void ShareBitWidths(int32_t* widths, const uint32_t* weights, int32_t total, int32_t rows,
                    const BitCounts& c, bool roundUp) {
  uint64_t sumW = 0;
  for (int32_t b = 0; b < kBits; ++b) sumW += weights[b];
  const double frame = static_cast<double>(int64_t{total} * rows);
  for (int32_t b = 0; b < kBits; ++b) {
    const int32_t share = sumW == 0 ? 0 : TruncI32(weights[b] * frame / static_cast<double>(sumW));
    if (c.n[b] <= 0) {
      widths[b] = 0;
      continue;
    }
    widths[b] = share / c.n[b];
    if (roundUp && share % c.n[b] > 0) widths[b] += 1;
  }
}

// The low bits up to the highest bit at most 2q: that bit gets 2q, bit 0 gets q, and every
// bit between gets the total of the bit below plus one common step.
void EvenLowBits(int32_t* widths, const BitCounts& c, int32_t q) {
  const int64_t twice = int64_t{q} * 2;
  int32_t k = -1;
  for (int32_t b = kBits - 1; b >= 0; --b) {
    if (widths[b] <= twice) {
      k = b;
      break;
    }
  }
  if (k <= 0 || c.n[k - 1] == 0 || c.n[k] == 0) return;
  widths[k] = static_cast<int32_t>(twice);
  const double step =
      static_cast<double>(static_cast<int32_t>(int64_t{widths[k]} * c.n[k] - q)) / k;
  widths[0] = q;
  for (int32_t j = 1; j < k; ++j) {
    if (c.n[j - 1] == 0 || c.n[j] == 0) {
      widths[j] = q;
      continue;
    }
    const double below =
        static_cast<double>(static_cast<int32_t>(int64_t{widths[j - 1]} * c.n[j - 1]));
    widths[j] = TruncI32((below + step) / c.n[j]);
    if (widths[j] < q) widths[j] = q;
  }
}

}  // namespace

uint32_t* SelectBitWeights(double selector) {
  const uint32_t* set = selector >= 2.0 ? SlotBitWeightsA : SlotBitWeightsB;
  for (int32_t b = 0; b < kBits; ++b) m_nSlotBitWeights[b] = set[b];
  return m_nSlotBitWeights;
}

void CountBitSlots(int32_t* widths, const uint32_t* weights, int32_t total, int32_t slotsPerRow,
                   int32_t rows, const int32_t* bitSeq, int32_t /*flag*/, int32_t q) {
  if (widths == nullptr || weights == nullptr) return;
  const BitCounts c = CountSequenceBits(bitSeq, slotsPerRow, rows);
  ShareBitWidths(widths, weights, total, rows, c, true);
  EvenLowBits(widths, c, q);
}

void BuildWeightTable(int32_t* widths, int32_t total, int32_t slotsPerRow, int32_t rows,
                      const int32_t* bitSeq, int32_t /*flag*/, int32_t q, int32_t extra,
                      int32_t* first, int32_t* second, double selector) {
  if (widths == nullptr) return;
  const uint32_t* weights = SelectBitWeights(selector);
  const BitCounts c = CountSequenceBits(bitSeq, slotsPerRow, rows);
  ShareBitWidths(widths, weights, total, rows, c, false);
  EvenLowBits(widths, c, q);

  int32_t totals[kBits];
  for (int32_t b = 0; b < kBits; ++b) {
    totals[b] = static_cast<int32_t>(int64_t{widths[b]} * c.n[b] + extra);
  }
  int32_t j = 0;
  for (int32_t b = kBits - 1; b >= 0; --b) {
    if (totals[b] <= 0) {
      j = b + 1;
      break;
    }
  }
  // The step needs the bit above j.
  if (j > kBits - 2) j = kBits - 2;
  int64_t sum = 0;
  for (int32_t b = 0; b < kBits; ++b) sum += totals[b];
  const int32_t sum32 = static_cast<int32_t>(sum);
  if (first == nullptr) return;
  int32_t a = static_cast<int32_t>(int64_t{totals[j]} + 2);
  int32_t s = static_cast<int32_t>(int64_t{totals[j + 1]} - totals[j] + 2);
  if (sum32 > 0) {
    a = static_cast<int32_t>(int64_t{a} * 65535 / sum32);
    s = static_cast<int32_t>(int64_t{s} * 65535 / sum32);
  }
  *first = a;
  if (second != nullptr) *second = s;
}

}  // namespace lp
