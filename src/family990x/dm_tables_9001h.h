// The constant tables of chip 32: the built-in dm tables of the long buffer layout and the
// grey-code table sets of its engine, one per dm mode, fix-value class and class-4 variant.
#pragma once

#include <cstdint>

namespace lp {

constexpr int32_t kBuiltInDm0Entries = 2048;
constexpr int32_t kBuiltInDm1Entries = 2048;
constexpr int32_t kBuiltInDm2Entries = 2816;

// One dm mode's built-in tables: level numbers bit-reversed over the mode's bits; the low 16
// bits of each entry are copied.
struct DmTables9001H {
  const uint32_t* dm0;
  const uint32_t* dm1;
  const uint32_t* dm2;
};

// The tables of dm mode 11 or 9; null for another mode.
const DmTables9001H* BuiltInDmTables9001H(uint32_t dmMode);

struct DmTableSet9001H {
  int32_t setIndex;            // fix-value class 1..4
  const uint16_t* gammaCodes;  // 256 entries
  const uint16_t* codesA;
  int32_t countA;
  const uint16_t* codesB;
  int32_t countB;
  double startRatio;
  double stepRatio;
  double fullScale;
  double startDefault;
  double stepDefault;
  double setGammaMax;
};

// The set of a dm mode (9, any other as 11), a class 1..4 and, for class 4 in dm mode 11, a
// selector 0..7 (3..7 share one variant). Arguments outside their ranges are clamped.
const DmTableSet9001H& SelectDmTableSet9001H(int32_t dmMode, int32_t fixClass, int32_t selector);

}  // namespace lp
