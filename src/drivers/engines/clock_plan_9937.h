// The 9937 clock plan: the OE segment chain, its register summary and the low-grey pulse layout,
// chosen from two built-in tables for the OE clock count of a generation.
#pragma once

#include <cstdint>

#include "core/mode_table_9937.h"

namespace lp {

constexpr int32_t kOeSegments9937 = 64;  // entries of oetbl
constexpr int32_t kFullChain9937 = 61;   // segments of the full chain
constexpr int32_t kClockModeRows9937 = 1024;
constexpr int32_t kLowGrayPulses9937 = 8;   // minimum pulse widths 1..8
constexpr int32_t kLowGrayR0Rows9937 = 64;  // R0 widths 0..63
constexpr int32_t kSlotGroups9937 = 8;      // groups of 8 sub-frame slots

// One row of the segment table.
struct HioePara9937 {
  int32_t hioesum;     // clocks covered by the segments in use
  int32_t totaloefix;  // clocks the row leaves over
  int32_t subfrgs;     // segments dropped from the full chain
  int32_t start0;
  int32_t intv0;
  int32_t start1;
  int32_t intv1;
  int32_t oetbl[kOeSegments9937];  // segment widths in clocks
};
static_assert(sizeof(HioePara9937) == 71 * 4);

// The register summary of the chain.
struct HioeRPara9937 {
  int32_t hioesum;
  int32_t start0r;
  int32_t start0len;
  int32_t intv0r;
  int32_t start1r;
  int32_t start1len;
  int32_t intv1r;
};
static_assert(sizeof(HioeRPara9937) == 7 * 4);

// The low-grey pulse layout for one minimum pulse and R0 width.
struct LowGrayRow9937 {
  int32_t nMinPulse;
  int32_t nStep[kSlotGroups9937];   // pulse step of each group of 8 slots
  int32_t nCount[kSlotGroups9937];  // pulse count of a slot of each group
  int32_t nR0;
};
static_assert(sizeof(LowGrayRow9937) == 18 * 4);

// The 9937 OE parameter record.
struct test_zq9937_oe_para {
  double dOeClocks;  // at most 1024.0 after division by nClkMul
  uint32_t nClkMul;
  int32_t nFracSub;
  int32_t nOeSubFrames;
  int32_t hioefrgs;  // segments in use
  int32_t lastoe;    // width of the last segment in use, odd
  const LowGrayRow9937* pLowGray;
  const HioePara9937* hioepara;
  const HioeRPara9937* hioerpara;
};

// Row r of the segment table, for r OE clocks (after the R0 scale); r outside 0..1023 reads row 0.
const HioePara9937& ClockModeTable9937(int32_t r);

// Row p of table k (minimum pulse k = 1..8, R0 width p = 0..63); both are limited to their ranges.
const LowGrayRow9937& LowGrayTable9937(int32_t k, int32_t p);

// Chooses the chain for an OE clock count, fills para and the three selected records it refers
// to. Returns 0, or -1 (nothing written) when para or modeRow is null.
int32_t SelectClockMode9937(double clocks, int32_t minPulse, int32_t r0Scale,
                            const ModeRecord9937* modeRow, test_zq9937_oe_para* para);

}  // namespace lp
