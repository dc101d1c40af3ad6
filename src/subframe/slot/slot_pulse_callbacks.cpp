// The pulse callbacks of the slot modes: the hand-laid layouts with 2, 3, 4 and 5 slots per
// row, and the table-driven builder behind the layouts with 6, 7, 8, 10 and 13 slots.
#include "subframe/slot/slot_pulse_callbacks.h"

#include <cstdint>

#include "subframe/slot/slot_bit_seq.h"
#include "subframe/slot/slot_bit_widths.h"
#include "subframe/slot/slot_layouts.h"

namespace lp {
namespace {

constexpr int32_t kBits = 16;

// Products and sums are formed in 64 bits and kept as their low 32 bits, so that a frame too
// long for the counters wraps as 32-bit arithmetic would, without undefined behaviour.
constexpr int32_t Wrap(int64_t v) { return static_cast<int32_t>(v); }

// The frame one callback lays out: the sequence, the widths of the bits and the slots.
class SlotFrame {
 public:
  SlotFrame(SlotPulse* pulses, const int32_t* widths, int32_t total, int32_t c, int32_t r,
            const int32_t* seq, int32_t p)
      : pulses_(pulses), w_(widths), t_(total), c_(c), r_(r), seq_(seq), p_(p) {}

  int32_t Rows() const { return r_; }
  int32_t MinPulse() const { return p_; }
  int32_t Nominal() const { return t_ / c_; }
  // Bit of column col in row row; 16 for a column outside the row.
  int32_t Bit(int32_t row, int32_t col) const {
    return col >= 0 && col < c_ ? seq_[row * c_ + col] : kSlotNone;
  }
  // Per-slot width of a bit; 0 for no bit.
  int32_t W(int32_t bit) const { return bit >= 0 && bit < kBits ? w_[bit] : 0; }
  int32_t WAt(int32_t row, int32_t col) const { return W(Bit(row, col)); }
  SlotPulse& At(int32_t row, int32_t col) { return pulses_[row * c_ + col]; }

  // Pulse i of slot (row, col) shows the bit of column src for width.
  void Set(int32_t row, int32_t col, int32_t i, int32_t src, int32_t width) {
    SlotPulse& s = At(row, col);
    s.nBit[i] = Bit(row, src);
    s.nColumn[i] = src;
    s.nWidth[i] = width;
  }
  void Open(int32_t row, int32_t col, int32_t pulses, int32_t nextCol) {
    SlotPulse& s = At(row, col);
    s.nPulses = pulses;
    s.nNextBit = Bit(row, nextCol);
    if (pulses == 1) {
      s.nBit[1] = kSlotNone;
      s.nColumn[1] = kSlotNone;
      s.nWidth[1] = 0;
    }
  }
  // (W(bit) x R - used) / R: what a fill bit has left per row over the frame.
  int32_t Balance(int32_t bit, int32_t used) const {
    return Wrap((int64_t{W(bit)} * r_ - used) / r_);
  }

 private:
  SlotPulse* pulses_;
  const int32_t* w_;
  int32_t t_;
  int32_t c_;
  int32_t r_;
  const int32_t* seq_;
  int32_t p_;
};

// The shared first steps: the weight set and the widths; false when the frame cannot be laid
// out in the arrays it is given.
bool PrepareFrame(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t c, int32_t r,
                  const int32_t* seq, int32_t flag, int32_t q, double selector) {
  if (pulses == nullptr || widths == nullptr || seq == nullptr) return false;
  if (c < 1 || r < 1 || int64_t{c} * r > int64_t{kSlotBitSeqLen}) return false;
  CountBitSlots(widths, SelectBitWeights(selector), total, c, r, seq, flag, q);
  return true;
}

// Slot 0 of the three- and four-slot layouts: bit 15's rest over the frame.
void CloseColumnZero(SlotFrame& f, int64_t used, int32_t nextCol) {
  const int32_t width = f.Balance(f.Bit(0, 0), Wrap(used));
  for (int32_t r = 0; r < f.Rows(); ++r) {
    f.Open(r, 0, 1, nextCol);
    f.Set(r, 0, 0, 0, width);
  }
}

// Slot 1 of the three- and four-slot layouts, balanced against slot 0: X0 / 2 when that still
// leaves the minimum pulse beside the longest short bit, else that bit plus the minimum pulse.
int64_t BalanceSlotOne(SlotFrame& f, int32_t shortCol, int64_t used, int64_t shortSum,
                       int32_t shortMax) {
  const int32_t x0 =
      Wrap((int64_t{f.WAt(0, 0)} * f.Rows() - Wrap(used) + Wrap(shortSum)) / f.Rows());
  const int32_t atLeast = Wrap(int64_t{shortMax} + f.MinPulse());
  const int32_t x = x0 / 2 >= atLeast ? x0 / 2 : atLeast;
  for (int32_t r = 0; r < f.Rows(); ++r) {
    const int32_t width = Wrap(int64_t{x} - f.WAt(r, shortCol));
    f.At(r, 1).nWidth[1] = width;
    used += width;
  }
  return used;
}

// The short bit of column col with bit 15 beside it in slot `slot`; returns the largest width
// and adds the widths to sum.
int32_t ShortBesideFifteen(SlotFrame& f, int32_t slot, int32_t col, int32_t nextCol, int64_t* sum) {
  int32_t most = INT32_MIN;
  for (int32_t r = 0; r < f.Rows(); ++r) {
    f.Open(r, slot, 2, nextCol);
    const int32_t w = f.WAt(r, col);
    f.Set(r, slot, 0, col, w);
    f.Set(r, slot, 1, 0, 0);
    if (w > most) most = w;
    if (sum != nullptr) *sum += w;
  }
  return most;
}

// The column-1 bit split around a pulse of bit 15, at half of row 0's column-1 width.
int32_t SplitColumnOne(SlotFrame& f, int32_t slot) {
  const int32_t half = f.WAt(0, 1) / 2;
  int32_t most = INT32_MIN;
  for (int32_t r = 0; r < f.Rows(); ++r) {
    f.Open(r, slot, 3, 0);
    const int32_t w = f.WAt(r, 1);
    f.Set(r, slot, 0, 1, Wrap(int64_t{w} - half));
    f.Set(r, slot, 1, 0, 0);
    f.Set(r, slot, 2, 1, half);
    if (w > most) most = w;
  }
  return most;
}

}  // namespace

void BuildSlotPulses2(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector) {
  if (slotsPerRow != 2) return;  // the layout of 2 slots per row
  const int32_t q = Wrap(int64_t{minPulse} * 2);
  if (!PrepareFrame(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, q, selector)) return;
  SlotFrame f(pulses, widths, total, slotsPerRow, rows, bitSeq, minPulse);
  const int32_t p = minPulse;
  // Slot 1: the low bit less its minimum-pulse tail, a fill of the column-0 bit, the tail.
  int32_t most = 0;
  for (int32_t r = 0; r < rows; ++r) {
    f.Open(r, 1, 3, 0);
    const int32_t w = f.WAt(r, 1);
    f.Set(r, 1, 0, 1, Wrap(int64_t{w} - p));
    f.Set(r, 1, 1, 0, 0);
    f.Set(r, 1, 2, 1, p);
    if (most < Wrap(int64_t{w} - p)) most = w;
  }
  // Every row's slot 1 is most + 2p long; the fills count against the column-0 bit.
  int64_t fillSum[kBits] = {};
  int32_t fillRows[kBits] = {};
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t fill = Wrap(int64_t{most} + p - (int64_t{f.WAt(r, 1)} - p));
    f.At(r, 1).nWidth[1] = fill;
    const int32_t b = f.Bit(r, 0);
    if (b >= 0 && b < kBits) {
      fillSum[b] += fill;
      ++fillRows[b];
    }
  }
  for (int32_t r = 0; r < rows; ++r) {
    f.Open(r, 0, 1, 1);
    const int32_t b = f.Bit(r, 0);
    int32_t width = 0;
    if (b >= 0 && b < kBits && fillRows[b] > 0) {
      width = Wrap((int64_t{f.W(b)} * fillRows[b] - Wrap(fillSum[b])) / fillRows[b]);
    }
    f.Set(r, 0, 0, 0, width);
  }
}

void BuildSlotPulses3(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector) {
  if (slotsPerRow != 3) return;  // the layout of 3 slots per row
  if (!PrepareFrame(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse, selector))
    return;
  SlotFrame f(pulses, widths, total, slotsPerRow, rows, bitSeq, minPulse);
  int64_t shortSum = 0;
  const int32_t most1 = ShortBesideFifteen(f, 1, 2, 1, &shortSum);
  const int32_t most2 = SplitColumnOne(f, 2);
  int64_t used = 0;
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t width = Wrap(int64_t{most2} + minPulse - f.WAt(r, 1));
    f.At(r, 2).nWidth[1] = width;
    used += width;
  }
  used = BalanceSlotOne(f, 2, used, shortSum, most1);
  CloseColumnZero(f, used, 2);
}

void BuildSlotPulses4(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector) {
  if (slotsPerRow != 4) return;  // the layout of 4 slots per row
  if (!PrepareFrame(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse, selector))
    return;
  SlotFrame f(pulses, widths, total, slotsPerRow, rows, bitSeq, minPulse);
  int64_t shortSum = 0;
  const int32_t most1 = ShortBesideFifteen(f, 1, 3, 2, &shortSum);
  const int32_t most2 = ShortBesideFifteen(f, 2, 2, 1, nullptr);
  SplitColumnOne(f, 3);
  int64_t used = 0;
  for (int32_t r = 0; r < rows; ++r) {
    f.At(r, 3).nWidth[1] = minPulse;
    used += minPulse;
  }
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t width = Wrap(int64_t{most2} + minPulse - f.WAt(r, 2));
    f.At(r, 2).nWidth[1] = width;
    used += width;
  }
  used = BalanceSlotOne(f, 3, used, shortSum, most1);
  CloseColumnZero(f, used, 3);
}

void BuildSlotPulses5(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector) {
  if (slotsPerRow != 5) return;  // the layout of 5 slots per row
  if (!PrepareFrame(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse, selector))
    return;
  SlotFrame f(pulses, widths, total, slotsPerRow, rows, bitSeq, minPulse);
  const int32_t s = f.Nominal();
  int64_t fifteen = 0;
  for (int32_t r = 0; r < rows; ++r) {
    f.Open(r, 0, 1, 4);
    f.Set(r, 0, 0, 0, s);
    fifteen += s;
  }
  for (int32_t r = 0; r < rows; ++r) {
    f.Open(r, 1, 2, 3);
    const int32_t w = f.WAt(r, 4);
    f.Set(r, 1, 0, 4, w);
    const int32_t rest = Wrap(int64_t{s} - w);
    f.Set(r, 1, 1, 0, rest);
    fifteen += rest;
  }
  int64_t shortSum = 0;
  ShortBesideFifteen(f, 2, 3, 1, &shortSum);
  // Slot 2 has the same length in every row.
  const int32_t length =
      Wrap((int64_t{Wrap(int64_t{f.WAt(0, 0)} * rows - Wrap(fifteen))} + Wrap(shortSum)) / rows);
  for (int32_t r = 0; r < rows; ++r) {
    f.At(r, 2).nWidth[1] = Wrap(int64_t{length} - f.WAt(r, 3));
  }
  int64_t fourteen = 0;
  for (int32_t r = 0; r < rows; ++r) {
    f.Open(r, 3, 1, 2);
    f.Set(r, 3, 0, 1, s);
    fourteen += s;
  }
  for (int32_t r = 0; r < rows; ++r) {
    f.Open(r, 4, 3, 0);
    const int32_t w = f.WAt(r, 2);
    f.Set(r, 4, 0, 2, w / 2);
    f.Set(r, 4, 1, 1, f.Balance(f.Bit(r, 1), Wrap(fourteen)));
    f.Set(r, 4, 2, 2, Wrap(int64_t{w} - w / 2));
  }
}

void BuildSlotPulsesByLayout(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                             int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                             double selector, const SlotLayoutEntry* layout,
                             double /*selectorAgain*/) {
  if (layout == nullptr) return;
  if (!PrepareFrame(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse, selector))
    return;
  SlotFrame f(pulses, widths, total, slotsPerRow, rows, bitSeq, minPulse);
  const int32_t s = f.Nominal();
  int64_t fill = 0;
  for (int32_t c = 0; c < slotsPerRow; ++c) {
    const SlotLayoutEntry& e = layout[c];
    const int32_t a = layout[c == 0 ? slotsPerRow - 1 : c - 1].nNextColumn;
    const int32_t fc = e.nFillColumn;
    if (fc == kSlotNone) fill = 0;
    for (int32_t r = 0; r < rows; ++r) {
      const int32_t wa = f.WAt(r, a);
      if (e.nPulses == 1) {
        f.Open(r, c, 1, e.nNextColumn);
        const int32_t width = e.nMode == 0 ? s : wa;
        f.Set(r, c, 0, a, width);
        fill += width;
      } else if (e.nPulses == 2) {
        f.Open(r, c, 2, e.nNextColumn);
        f.Set(r, c, 0, a, wa);
        if (e.nMode == 0) {
          const int32_t width = Wrap(int64_t{s} - wa);
          f.Set(r, c, 1, fc, width);
          fill += width;
        } else {
          f.Set(r, c, 1, fc, f.Balance(f.Bit(r, fc), Wrap(fill)));
        }
      } else if (e.nPulses == 3) {
        f.Open(r, c, 3, e.nNextColumn);
        f.Set(r, c, 0, a, wa / 2);
        f.Set(r, c, 1, fc, f.Balance(f.Bit(r, fc), Wrap(fill)));
        f.Set(r, c, 2, a, Wrap(int64_t{wa} - wa / 2));
      }
    }
  }
}

void BuildSlotPulses6(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector) {
  if (slotsPerRow != 6) return;
  BuildSlotPulsesByLayout(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse,
                          selector, SlotLayout6, selector);
}

void BuildSlotPulses7(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector) {
  if (slotsPerRow != 7) return;
  BuildSlotPulsesByLayout(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse,
                          selector, SlotLayout7, selector);
}

void BuildSlotPulses8(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                      int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                      double selector) {
  if (slotsPerRow != 8) return;
  BuildSlotPulsesByLayout(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse,
                          selector, SlotLayout8, selector);
}

void BuildSlotPulses10(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                       int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                       double selector) {
  if (slotsPerRow != 10) return;
  BuildSlotPulsesByLayout(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse,
                          selector, SlotLayout10, selector);
}

void BuildSlotPulses13(SlotPulse* pulses, int32_t* widths, int32_t total, int32_t slotsPerRow,
                       int32_t rows, const int32_t* bitSeq, int32_t flag, int32_t minPulse,
                       double selector) {
  if (slotsPerRow != 13) return;
  BuildSlotPulsesByLayout(pulses, widths, total, slotsPerRow, rows, bitSeq, flag, minPulse,
                          selector, SlotLayout13, selector);
}

}  // namespace lp
