// Grey-step code tables, window target lists and fine-code lists of the 16-to-16 mapping, and
// the rules the tables are laid out by.
//
// A grey-step table holds one 16-bit code per grey-curve index: 0..3 dark; 4..19 each of the
// bits 0..15 alone (weight set A); at the base index B a code P with one high bit, then P plus
// each low bit (weight set B); from 41 the window, the code of every coarse step; 0 elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace lp {

constexpr uint32_t kGreyCurveEntries = 256;
constexpr uint32_t kGreyWindowStart = 41;
constexpr uint32_t kGreyTargetEntries = 128;  // one level per window entry, largest window

using GreyStepTable = std::array<uint32_t, kGreyCurveEntries>;
// Every target list is stored with 128 entries; a shorter list is followed by zeros, so a window
// of any record reads inside it.
using GreyTargetList = std::array<uint32_t, kGreyTargetEntries>;

// count values start + step x (k / every) for k = 0 .. count-1: every 2 gives the pair runs
// 0, 0, 512, 512, ...; step 0 a constant run.
struct StepRun {
  uint32_t count;
  uint32_t start;
  uint32_t step;
  uint32_t every;
};

// The runs one after the other from entry 0 (at most 128 values).
constexpr GreyTargetList LayRuns(std::initializer_list<StepRun> runs) {
  GreyTargetList out{};
  uint32_t k = 0;
  for (const StepRun& r : runs) {
    for (uint32_t i = 0; i < r.count && k < kGreyTargetEntries; ++i) {
      out[k++] = r.start + r.step * (i / r.every);
    }
  }
  return out;
}

// A grey-step table with base code `base` at `baseIndex`, base plus bits 0 .. baseBits-1 after
// it, and the window of the runs from entry 41.
constexpr GreyStepTable LayGreySteps(uint32_t base, uint32_t baseIndex, uint32_t baseBits,
                                     std::initializer_list<StepRun> window) {
  GreyStepTable t{};
  for (uint32_t b = 0; b < 16; ++b) t[4 + b] = 1u << b;
  t[baseIndex] = base;
  for (uint32_t b = 0; b < baseBits; ++b) t[baseIndex + 1 + b] = base + (1u << b);
  const GreyTargetList w = LayRuns(window);
  for (uint32_t k = 0; k < kGreyTargetEntries; ++k) t[kGreyWindowStart + k] = w[k];
  return t;
}

extern const GreyStepTable GreySteps8;
extern const GreyStepTable GreySteps8G12;
extern const GreyStepTable GreySteps8G15;
extern const GreyStepTable GreySteps8G17;
extern const GreyStepTable GreySteps8Pair;
extern const GreyStepTable GreySteps7;
extern const GreyStepTable GreySteps5;
extern const GreyStepTable GreySteps4;
extern const GreyStepTable GreySteps4Therm;

extern const GreyTargetList GreyTargets12;
extern const GreyTargetList GreyTargets15;
extern const GreyTargetList GreyTargets17;
extern const GreyTargetList GreyTargetsPair;
extern const GreyTargetList GreyTargets4;  // 8 levels

// Codes the New16to16 fine search may use.
extern const std::array<uint32_t, 146> FineCodes146;
extern const std::array<uint32_t, 55> FineCodes55;
extern const std::array<uint32_t, 67> FineCodes67;

}  // namespace lp
