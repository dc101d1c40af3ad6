// Pulse callbacks of the 9931 modes. A sub-frame's first slot shows the one low bit the
// sub-frame carries; its other slots show the high bits, as equal units (pulse mode 0) or as
// widths shaped by the gamma curve (pulse mode 1).
#include "engines/pulses_9931.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "core/numeric.h"
#include "platform/math.h"

namespace lp {
namespace {

constexpr int32_t kMaxSubFrames9931 = kPatches9931;  // one patch per sub-frame
constexpr int32_t kMaxCodeBits9931 = 16;             // the fixed weights cover 16 bits
constexpr int32_t kMaxHighBitsB = 15;                // the fixed-width layout uses bits 0..15-H
constexpr int32_t kFixedWidthsB = 11;                // widths w0..w10 of the fixed-width layout
constexpr int32_t kLevels = 256;                     // steps of the gamma curve

int32_t SatI32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// The row's sub-frame and slot counts fit the work area's tables.
bool SlotGridFits(const ModeRecord9931& row) {
  const int32_t s = row.nSubFrames;
  const int32_t n = row.nSlots;
  return s >= 1 && s <= kMaxSubFrames9931 && n >= 1 && n <= kSlotLevels9931 &&
         s * n <= kSlotWidths9931;
}

// Steps shared by the callbacks before the row's bit order is read: the null tests, wide
// mode (a fix value of 8.0 or more: minimum pulse 4) and the gamma exponent.
struct Start {
  OeWork9931* work = nullptr;
  int32_t p0 = 0;  // minimum pulse before wide mode
  int32_t p = 0;   // minimum pulse of the layout
  bool wide = false;
};

bool BeginLayout(OeCtx9931* ctx, Start* st) {
  if (ctx == nullptr || ctx->record == nullptr || ctx->record->pWork == nullptr) return false;
  st->work = ctx->record->pWork;
  st->p0 = ctx->minPulse;
  st->p = st->p0;
  st->wide = ctx->fixValue >= 8.0;
  if (st->wide) {
    st->p = 4;
    ctx->minPulse = 4;
  }
  st->work->gammaExp = ctx->gamma;
  return true;
}

// Sub-frame r carries the half bit when even and the next odd-list bit when odd; the frame
// is rotated by 2 (H + 1) sub-frames.
void AssignSubFrameBits(OeWork9931& w, const int32_t* order, int32_t subFrames, int32_t highBits) {
  const int32_t rotation = 2 * (highBits + 1);
  for (int32_t r = 0; r < subFrames; ++r) {
    int32_t d = r + rotation;
    if (d >= subFrames) d -= subFrames;
    w.subFrameBit[d] = (r % 2 == 0) ? order[highBits] : order[highBits + 1 + r / 2];
  }
}

// Sub-frames per bit: S for each high bit, S / 2 for the half bit, one per odd-list entry.
// Bits outside 0..bitLimit-1 (and the -1 of a sub-frame without a bit) are skipped.
void CountBitSubFrames(OeWork9931& w, const int32_t* order, int32_t subFrames, int32_t highBits,
                       int32_t cleared, int32_t bitLimit) {
  for (int32_t b = 0; b < cleared; ++b) {
    w.bitSubFrames[b] = 0;
    w.bitWidthExact[b] = 0.0;
    w.bitWidth[b] = 0;
  }
  auto add = [&](int32_t bit, int32_t count) {
    if (bit >= 0 && bit < bitLimit) w.bitSubFrames[bit] += count;
  };
  for (int32_t i = 0; i < highBits; ++i) add(order[i], subFrames);
  add(order[highBits], subFrames / 2);
  for (int32_t i = 1; i <= subFrames / 2; ++i) add(order[highBits + i], 1);
}

// (l / 255)^gamma for the 256 curve steps, kept with the gamma they were taken for: every
// pass of the blanking solver shapes its slots with the same gamma.
const double* LevelGammaPowers(double gamma) {
  static struct {
    bool kept = false;
    uint64_t gammaBits = 0;  // compared as bits: a NaN gamma is kept like any other
    double powers[kLevels] = {};
  } cache;
  const uint64_t bits = std::bit_cast<uint64_t>(gamma);
  if (cache.kept && cache.gammaBits == bits) return cache.powers;
  for (int32_t l = 0; l < kLevels; ++l) cache.powers[l] = platform::Pow(l / 255.0, gamma);
  cache.kept = true;
  cache.gammaBits = bits;
  return cache.powers;
}

double CurveAt(const OeWork9931& w, int32_t level) {
  // A threshold above the whole curve leaves level 0 unset (-1); the curve is 0 before it.
  return (level >= 0 && level < kLevels) ? w.slotCurve[level] : 0.0;
}

// Widths of the slots after the first, shaped by the gamma curve over the frame: slot 1
// starts where the curve reaches `threshold`, the others split the rest of the curve evenly.
void ShapeGammaSlots(OeWork9931& w, const OeCtx9931& ctx, int32_t subFrames, int32_t slots,
                     double frameTotal, double threshold) {
  for (int32_t s = 0; s < kSlotLevels9931; ++s) w.slotLevel[s] = -1;
  const double* powers = LevelGammaPowers(ctx.gamma);
  for (int32_t l = 0; l < kLevels; ++l) {
    w.slotCurve[l] = frameTotal * powers[l];
    if (w.slotLevel[0] < 0 && w.slotCurve[l] >= threshold) w.slotLevel[0] = l;
  }
  const int32_t base = w.slotLevel[0];
  const int64_t floorWidth = static_cast<int64_t>(ctx.oeHiLevel) + ctx.minPulse;
  for (int32_t s = 1; s < slots; ++s) {
    w.slotLevel[s] = TruncI32(static_cast<double>(255 - base) / (slots - 1) * s) + base;
    w.slotDiff[s - 1] = CurveAt(w, w.slotLevel[s]) - CurveAt(w, w.slotLevel[s - 1]);
    int32_t width = TruncI32(w.slotDiff[s - 1] / subFrames + 0.5);
    if (width < floorWidth) width = SatI32(floorWidth);
    w.slotWidthHi[s - 1] = width;
  }
}

// Slot widths into the work area and the caller's width table. Slot 0 shows the sub-frame's
// bit (the half bit's width when it carries none); slots 1.. take `unitWidth` in pulse mode 0,
// the gamma-shaped widths otherwise.
void WriteSlotWidths(OeWork9931& w, int32_t* out, int32_t subFrames, int32_t slots,
                     int32_t bitLimit, int32_t noBitWidth, bool equalUnits, int32_t unitWidth) {
  // Slots 1.. are alike in every sub-frame; only slot 0 follows the sub-frame's bit.
  if (slots < 1) return;
  for (int32_t r = 0; r < subFrames; ++r) {
    const int32_t bit = w.subFrameBit[r];
    int32_t* row = &w.slotWidth[r * slots];
    row[0] = (bit >= 0 && bit < bitLimit) ? w.bitWidth[bit] : noBitWidth;
    if (equalUnits) std::fill(row + 1, row + slots, unitWidth);
    else std::copy(w.slotWidthHi, w.slotWidthHi + (slots - 1), row + 1);
    if (out != nullptr) std::copy(row, row + slots, out + r * slots);
  }
}

// Ideal first-slot widths from the half bit down: each bit's total on-time is half that of
// the bit above it. Counts the short bits (below the minimum pulse) and the single ones
// (carried by n sub-frames); `last` is the highest single bit, 0 when there is none.
struct BitCensus {
  int32_t shortBits = 0;
  int32_t singleBits = 0;
  int32_t last = 0;
};

BitCensus IdealBitWidths(OeWork9931& w, int32_t halfBit, double halfTotal, int32_t p, int32_t n) {
  BitCensus c;
  bool lastSet = false;
  for (int32_t b = halfBit; b >= 0; --b) {
    const int32_t count = w.bitSubFrames[b];
    double exact = 0.0;
    if (count > 0) {
      exact = (b == halfBit) ? halfTotal / 2.0 / count
                             : w.bitWidthExact[b + 1] * w.bitSubFrames[b + 1] / 2.0 / count;
    }
    w.bitWidthExact[b] = exact;
    if (exact > 0.0) {
      if (exact < p) {
        ++c.shortBits;
      } else {
        w.bitWidth[b] = TruncI32(exact + 0.5);
      }
    }
    if (count == n) {
      if (!lastSet) {
        c.last = b;
        lastSet = true;
      }
      ++c.singleBits;
    }
  }
  return c;
}

// bitWidth[b] = trunc(p + q (b - from) + 0.5) for b = from .. to.
void Ramp(OeWork9931& w, int32_t from, int32_t to, int32_t p, int64_t q) {
  for (int32_t b = from; b <= to && b < kBitEntries9931; ++b) {
    if (b >= 0) w.bitWidth[b] = TruncI32(p + static_cast<double>(q) * (b - from) + 0.5);
  }
}

// Raises short bits to the minimum pulse and spreads ramps over the single bits, so no first
// slot is narrower than the pulse and the widths still grow with the bit.
void RepairMinimumPulse(OeWork9931& w, const BitCensus& c, int32_t halfBit, int32_t p, int32_t n,
                        bool mode0) {
  const int32_t lo = c.last + 1 - c.singleBits;
  const int64_t dbl = 2 * static_cast<int64_t>(n);
  const int64_t twoP = 2 * static_cast<int64_t>(p);
  if (!mode0 && c.singleBits == 0) {
    int32_t f = 0;
    for (int32_t b = 0; b <= halfBit; ++b) {
      if (w.bitSubFrames[b] != 0) {
        f = b;
        break;
      }
    }
    int32_t m = 0;
    for (int32_t b = 0; b <= halfBit; ++b) {
      if (w.bitWidthExact[b] > 0.0 && w.bitWidthExact[b] < p) {
        w.bitWidth[b] = p;
        if (w.bitSubFrames[b] == dbl) ++m;
      }
    }
    if (m > 0) Ramp(w, f, f + m, p, p / m);
  } else if (c.shortBits > c.singleBits) {
    for (int32_t b = c.last + 1; b <= halfBit; ++b) {
      if (w.bitWidthExact[b] < p) w.bitWidth[b] = p;
    }
    if (c.singleBits > 0) Ramp(w, lo, c.last, p, p / c.singleBits);
    if (mode0) {
      // The bits carried twice as often as a single one form a geometric run.
      int32_t m = 0;
      int32_t f = 0;
      for (int32_t b = 0; b <= 14; ++b) {
        if (w.bitSubFrames[b] == dbl) {
          if (m == 0) f = b;
          ++m;
        }
      }
      if (m > 1 && w.bitWidth[f] != 0) {
        const double ratio = platform::Pow(
            static_cast<double>(w.bitWidth[f + m - 1]) / w.bitWidth[f], 1.0 / (m - 1));
        for (int32_t b = f + 1; b <= f + m - 1; ++b)
          w.bitWidth[b] = TruncI32(w.bitWidth[b - 1] * ratio);
      }
    }
  } else if (c.singleBits >= 2 && c.singleBits - 1 <= c.shortBits && c.shortBits <= c.singleBits) {
    w.bitWidth[c.last] = SatI32(twoP);
    Ramp(w, lo, c.last - 1, p, p / (c.singleBits - 1));
  } else if (c.singleBits > 1 && c.shortBits > 0) {
    int32_t j = lo;
    for (int32_t b = lo; b <= c.last; ++b) {
      if (w.bitWidth[b] >= twoP) {
        j = b;
        break;
      }
    }
    if (j > lo) Ramp(w, lo, j - 1, p, (static_cast<int64_t>(w.bitWidth[j]) - p) / (j - lo));
  }
}

// Fixed low-bit weights: bit b gets weights[b] shares of the frame over the weights' divisor.
void ApplyFixedWeights(OeWork9931& w, const int32_t* weights, int32_t codeBits, int32_t lowBits,
                       double frameTotal, double fix, int32_t p) {
  const double share = frameTotal / weights[codeBits] * fix;
  w.bitWidth[0] = TruncI32(weights[0] * share);
  for (int32_t b = 1; b < lowBits; ++b) w.bitWidth[b] = TruncI32(weights[b] * share + 0.5);
  if (weights[0] == 2 && weights[1] == 3 && weights[2] == 4 && weights[3] == 5 &&
      w.bitWidth[0] > p) {
    const int32_t cut = TruncI32(share + 0.5);
    for (int32_t b = 0; b < 4; ++b)
      w.bitWidth[b] = SatI32(static_cast<int64_t>(w.bitWidth[b]) - cut);
  }
}

// Shortfall of each sub-frame's first slot below the average first slot of the frame; the
// sub-frames without a bit add nothing to the sum but count in the divisor.
void PatchFirstSlots(OeWork9931& w, int32_t subFrames, int32_t slots, int32_t bitLimit) {
  double sum = 0.0;
  for (int32_t r = 0; r < subFrames; ++r) {
    const int32_t bit = w.subFrameBit[r];
    if (bit >= 0 && bit < bitLimit) sum += w.slotWidth[r * slots];
  }
  const double average = sum / subFrames;
  for (int32_t r = 0; r < subFrames; ++r) {
    const int32_t first = w.slotWidth[r * slots];
    w.patch[r] = (average <= first) ? 0 : TruncI32(average - first);
  }
}

}  // namespace

OeCtx9931* BuildModePulses9931Ex(OeCtx9931* ctx, int32_t n) {
  if (n <= 0) n = 1;
  Start st;
  if (!BeginLayout(ctx, &st)) return nullptr;
  const ModeRecord9931& row = *ctx->record;
  const int32_t codeBits = row.nCodeBits;
  const int32_t highBits = row.nHighBits;
  if (row.pBitOrder == nullptr || !SlotGridFits(row) || codeBits < 1 ||
      codeBits > kMaxCodeBits9931 || highBits < 0 || highBits >= codeBits) {
    return nullptr;
  }
  OeWork9931& w = *st.work;
  const int32_t* order = row.pBitOrder;
  const int32_t subFrames = row.nSubFrames;
  const int32_t slots = row.nSlots;
  const int32_t lowBits = codeBits - highBits;
  const bool mode0 = row.nMode == 0;
  const int32_t p = st.p;
  const double fix = st.wide ? 1.0 : ctx->fixValue;

  AssignSubFrameBits(w, order, subFrames, highBits);
  CountBitSubFrames(w, order, subFrames, highBits, codeBits, codeBits);

  // Unit width U of the high slots and total on-time T of the half bit's first slots.
  const double frameTotal = static_cast<double>(ctx->frmlen) * subFrames;
  const double twoH = Pow2i(highBits);
  const int32_t fixWhole = TruncI32(fix);
  double fixPlus = 0.0;  // one plus the fraction of the fix value (pulse mode 0)
  double unit;
  double halfTotal;
  if (mode0) {
    fixPlus = fix - fixWhole + 1.0;
    unit = frameTotal / (twoH + fixPlus - 1.0);
    halfTotal = unit * fixPlus;
  } else {
    unit = frameTotal / (twoH + fix - fixWhole);
    halfTotal = unit / 2.0 * fixWhole;
  }

  const int32_t halfBit = order[highBits];
  if (halfBit >= 0 && halfBit < codeBits) {
    const BitCensus census = IdealBitWidths(w, halfBit, halfTotal, p, n);
    RepairMinimumPulse(w, census, halfBit, p, n, mode0);
  }
  if (!mode0) ShapeGammaSlots(w, *ctx, subFrames, slots, frameTotal, halfTotal);
  if (st.wide) {
    for (int32_t b = 0; b < lowBits; ++b) w.bitWidth[b] = st.p0;
  }
  if (row.pBitWeights != nullptr) {
    ApplyFixedWeights(w, row.pBitWeights, codeBits, lowBits, frameTotal, mode0 ? fixPlus : fix, p);
  }
  WriteSlotWidths(w, ctx->pWidthOut, subFrames, slots, codeBits, w.bitWidth[lowBits - 1], mode0,
                  TruncI32(unit / subFrames + 0.5));
  PatchFirstSlots(w, subFrames, slots, codeBits);
  return ctx;
}

OeCtx9931* BuildModePulses9931(OeCtx9931* ctx) { return BuildModePulses9931Ex(ctx, 1); }

OeCtx9931* BuildModePulses9931Ex2(OeCtx9931* ctx) { return BuildModePulses9931Ex(ctx, 2); }

OeCtx9931* BuildModePulses9931B(OeCtx9931* ctx) {
  Start st;
  if (!BeginLayout(ctx, &st)) return nullptr;
  const ModeRecord9931& row = *ctx->record;
  const int32_t highBits = row.nHighBits;
  if (row.pBitOrder == nullptr || !SlotGridFits(row) || highBits < 0 || highBits > kMaxHighBitsB) {
    return nullptr;
  }
  OeWork9931& w = *st.work;
  const int32_t subFrames = row.nSubFrames;
  const int32_t slots = row.nSlots;
  const int32_t lowBits = 16 - highBits;
  constexpr int32_t kBitLimit = 31;

  AssignSubFrameBits(w, row.pBitOrder, subFrames, highBits);
  CountBitSubFrames(w, row.pBitOrder, subFrames, highBits, kBitEntries9931, kBitLimit);

  // Fixed first-slot widths that grow from the minimum pulse by a quarter of it per bit.
  const int32_t p = st.p;
  const double quarter = p / 4.0;
  double step = 1.0;
  if (quarter >= 1.0) {
    step = TruncI32(quarter);
    if (quarter != step) step += 1.0;
  }
  double widths[kFixedWidthsB];
  widths[0] = p;
  for (int32_t i = 1; i <= 4; ++i) widths[i] = widths[i - 1] + step;
  widths[5] = widths[4] + widths[3] + step - widths[0];
  for (int32_t i = 6; i <= 9; ++i) widths[i] = widths[5];
  widths[10] = widths[5] * 28.0 / 32.0;
  for (int32_t b = 0; b < kFixedWidthsB; ++b) w.bitWidthExact[b] = widths[b];
  for (int32_t b = 0; b < lowBits && b < kFixedWidthsB; ++b) w.bitWidth[b] = TruncI32(widths[b]);

  const double frameTotal = static_cast<double>(ctx->frmlen) * subFrames;
  ShapeGammaSlots(w, *ctx, subFrames, slots, frameTotal, 63.0 * widths[10]);
  if (st.wide) {
    for (int32_t b = 0; b < lowBits; ++b) w.bitWidth[b] = st.p0;
  }
  WriteSlotWidths(w, ctx->pWidthOut, subFrames, slots, kBitLimit, w.bitWidth[lowBits - 1], false,
                  0);
  return ctx;
}

}  // namespace lp
