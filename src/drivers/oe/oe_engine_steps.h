// Steps the field-map OE engines share: the entry checks, the clocks of one scan line, the
// copy of the descriptor's OE word lists, the split of a code table into the dm tables and
// the bit-plan values the 9953, 6853 and 9950 blocks carry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/numeric.h"
#include "drivers/oe/oe_engine_blocks.h"
#include "drivers/oe/oe_table_gen.h"

namespace lp::oe_steps {

inline int32_t SatI32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// An engine runs only on a block whose descriptor, bit plan and divisors can be used.
template <typename Block, typename Plan>
bool CanRun(const Block& b, const Plan* plan) {
  return b.desc != nullptr && plan != nullptr && b.framerate != 0 && b.scannum != 0 &&
         b.desc->subfrgs != 0 && b.desc->shiftbits != 0;
}

// System clocks of one scan line of one sub-frame after `reserve` clocks per frame.
template <typename Block>
double ClocksPerScan(const Block& b, double reserve) {
  return (static_cast<double>(b.sysclk) / static_cast<double>(b.framerate) - reserve) / b.scannum /
         b.desc->subfrgs * b.deltak;
}

template <typename Block>
int32_t SumXiaoyin(const Block& b, int32_t count) {
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += b.xiaoyin[i];
  return SatI32(sum);
}

// Left-over clocks of a scan line once the fixed values and the base pulses are taken.
inline int64_t PulseClocks(int32_t hiplus, int32_t shiftbits, int32_t lossbits) {
  return int64_t{hiplus} * 2 * (int64_t{shiftbits} - lossbits) + int64_t{lossbits} * 12;
}

// How an engine treats a scan line whose left-over clocks come out negative.
enum class LeftfixRule {
  kLowerOnce,         // lower the base pulse by one and compute again, in double (9953)
  kLowerOnceInteger,  // the same after truncating the scan-line clocks once (6853)
  kClampZero,         // keep the base pulse and adjust with 0 (9950)
};

// The base pulse of one pass and what is left of the scan line after it.
struct OnePassTiming {
  double clkspscan;
  int32_t xiaoyinPlus;
  int32_t basesysclks;
  int32_t hiplus1;  // as first computed
  int32_t hiplus;
  int32_t leftfix;
};

template <typename Block>
OnePassTiming RunOnePass(const Block& b, int32_t reserve, int32_t fixedCount, LeftfixRule rule) {
  const int32_t shiftbits = b.desc->shiftbits;
  const int32_t lossbits = b.desc->lossbits;
  OnePassTiming t{};
  t.clkspscan = ClocksPerScan(b, static_cast<double>(reserve));
  t.xiaoyinPlus = SumXiaoyin(b, fixedCount);
  t.basesysclks = TruncI32(t.clkspscan - t.xiaoyinPlus);
  t.hiplus1 = SatI32(int64_t{t.basesysclks} / shiftbits / 2);
  auto leftfixOf = [&](int32_t hiplus) {
    const int64_t pulses = int64_t{hiplus} * 2 * (int64_t{shiftbits} - lossbits);
    const int64_t fixed = int64_t{lossbits} * 12;
    if (rule == LeftfixRule::kLowerOnceInteger)
      return SatI32(int64_t{TruncI32(t.clkspscan)} - t.xiaoyinPlus - pulses - fixed);
    return TruncI32(t.clkspscan - t.xiaoyinPlus - static_cast<double>(pulses) -
                    static_cast<double>(fixed));
  };
  t.hiplus = t.hiplus1;
  t.leftfix = leftfixOf(t.hiplus);
  if (t.leftfix < 0) {
    if (rule == LeftfixRule::kClampZero) {
      t.leftfix = 0;
    } else {
      t.hiplus = SatI32(int64_t{t.hiplus} - 1);
      t.leftfix = leftfixOf(t.hiplus);
    }
  }
  return t;
}

// Copies `count` u16 of a packed list (capped at `cap`; a null list gives zeros); returns the
// count kept.
inline int32_t CopyList(const uint16_t* list, int32_t count, uint16_t* out, uint32_t cap) {
  const int32_t n = std::clamp<int32_t>(count, 0, static_cast<int32_t>(cap));
  for (int32_t i = 0; i < n; ++i) out[i] = list != nullptr ? list[i] : 0;
  return n;
}

// The descriptor's OE word lists: [1] for a base pulse below 6 clocks, else [0].
template <typename Block>
void CopyOeLists(Block& b) {
  const auto& d = *b.desc;
  const int32_t which = b.hiplus < 6 ? 1 : 0;
  b.oelonum = CopyList(d.oelotab[which], d.oelonum, b.oelo, kOeLoWords);
  b.oehinum = CopyList(d.oehitab[which], d.oehinum, b.oehi, kOeHiWords);
}

// dm0 interleaves entries i and i + 512, dm1 and dm2 take entries 1024.. and 2048...
inline void SplitDm(const uint32_t* table, uint32_t* dm0, uint32_t* dm1, uint32_t* dm2) {
  for (uint32_t i = 0; i < 512; ++i) {
    dm0[2 * i] = table[i];
    dm0[2 * i + 1] = table[i + 512];
  }
  for (uint32_t i = 0; i < kOeDmCount; ++i) {
    dm1[i] = table[1024 + i];
    dm2[i] = table[2048 + i];
  }
}

template <typename Block>
void SplitTables(Block& b) {
  SplitDm(b.oetbl, b.dm0, b.dm1, b.dm2);
  SplitDm(b.oetblscaled, b.dm0s, b.dm1s, b.dm2s);
}

// The generator's inputs from the block.
template <typename Block>
OeTableWork WorkFrom(const Block& b) {
  OeTableWork w{};
  w.angle[0] = static_cast<float>(b.angle[0]);
  w.angle[1] = static_cast<float>(b.angle[1]);
  w.r0scale = static_cast<float>(b.r0scale);
  w.hiscale = static_cast<float>(b.hiscale);
  for (int32_t c = 0; c < 3; ++c) w.cur[c] = b.cur[c];
  return w;
}

// planval = plan[first ..], plansum the cumulative sub-frame counts from the plan base
// plan[triple] x 3 - plan[minus] and the increments plan[inc ..]; regval the descriptor's.
template <typename Block, typename Plan>
void CopyPlanValues(Block& b, const Plan& plan, int32_t first, int32_t triple, int32_t minus,
                    int32_t inc) {
  constexpr int32_t width = static_cast<int32_t>(sizeof(plan.v) / sizeof(plan.v[0]));
  auto at = [&plan](int32_t i) { return (i >= 0 && i < width) ? plan.v[i] : 0; };
  constexpr int32_t vals = static_cast<int32_t>(sizeof(b.planval) / sizeof(b.planval[0]));
  for (int32_t k = 0; k < vals; ++k) b.planval[k] = at(first + k);
  int64_t sum = int64_t{at(triple)} * 3 - at(minus) + at(inc);
  b.plansum[0] = SatI32(sum);
  for (int32_t k = 1; k < 8; ++k) {
    sum = int64_t{b.plansum[k - 1]} + at(inc + k);
    b.plansum[k] = SatI32(sum);
  }
  constexpr int32_t regs = static_cast<int32_t>(sizeof(b.regval) / sizeof(b.regval[0]));
  for (int32_t k = 0; k < regs; ++k) b.regval[k] = b.desc->regval[k];
}

}  // namespace lp::oe_steps
