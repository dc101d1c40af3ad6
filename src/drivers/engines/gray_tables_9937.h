// The 9937 grey and code tables: the level each 11-bit OE code gives, the level-to-code maps,
// the dm code tables, the gamma code table and the default gamma start and step.
#pragma once

#include <cstdint>

#include "core/mode_table_9937.h"

namespace lp {

struct test_zq9937_oe_para;

constexpr int32_t kSlots9937 = 64;
constexpr int32_t kSlotRows9937 = 16;
constexpr int32_t kLevels9937 = 65536;
constexpr int32_t kCodeSegRows9937 = 71;
constexpr int32_t kLevelIndexes9937 = 3072;
constexpr int32_t kDmWords9937 = 1024;
constexpr int32_t kGreyLevels9937 = 256;

// One row of a slot table: the sub-frame count n, then one entry per slot.
struct SlotRow9937 {
  int32_t n;
  int32_t entry[kSlots9937];
};

// One row of the OE code decoding table.
struct OeCodeSeg9937 {
  int32_t nStartCode;
  int32_t nSegments;
  int32_t nBase;
  int32_t nShift1;
  int32_t nMask1;
  int32_t nShift2;
  int32_t nMask2;
};

struct GrayTable9937 {
  int32_t nTopLevel;
  int32_t nStartRaw;
  int32_t nStepRaw;
  int32_t nStartScaled;
  int32_t nStepScaled;
  int32_t nStepFrac;  // fraction x 10000 of the scaled step
  uint32_t nRawDm2[kDmWords9937];
  uint32_t nRawDm1[kDmWords9937];
  uint32_t nRawDm0[kDmWords9937];
  uint32_t nScaledDm2[kDmWords9937];
  uint32_t nScaledDm1[kDmWords9937];
  uint32_t nScaledDm0[kDmWords9937];
  int32_t LevelToCode[kLevels9937];
  int32_t LevelToCodeScaled[kLevels9937];  // filled at the levels of the 3072-entry scale, else -1
  double dCurve[kGreyLevels9937];
  int32_t nCurveCode[kGreyLevels9937];  // OE code plus 1 of each 8-bit grey level
  int32_t nCurveCum[kGreyLevels9937];
  uint32_t nCodeRaw[kLevelIndexes9937];
  uint32_t nCodeScaled[kLevelIndexes9937];
  const SlotRow9937* pGroupMask;
  const SlotRow9937* pSpreadMask;
  const SlotRow9937* pGroupRank;
};

// Row i (for n = 4 x (i + 1)) of the slot tables; i outside 0..15 reads row 0.
const SlotRow9937& SlotGroupMask9937(int32_t i);
const SlotRow9937& SlotSpreadMask9937(int32_t i);
const SlotRow9937& SlotGroupRank9937(int32_t i);

// Row r (0..70) of the OE code decoding table; the row of a code c is OeCodeSegRow9937(c).
const OeCodeSeg9937& OeCodeSegTable9937(int32_t r);
const OeCodeSeg9937& OeCodeSegRow9937(int32_t code);

// Builds every table of table from the chain and low-grey layout that SelectClockMode9937 left
// in para. Returns 0, or -1 (nothing written) when a record, its selected rows or modeRow is null.
int32_t GenerateTables9937(const test_zq9937_oe_para* para, GrayTable9937* table,
                           const ModeRecord9937* modeRow, double errR, double errB, double gamma);

// The dm tables of both code sets: dm0 pairs entries i and 512 + i, dm1 and dm2 take 1024..2047
// and 2048..3071. Does nothing for null.
void InterleaveTables9937(GrayTable9937* table);

}  // namespace lp
