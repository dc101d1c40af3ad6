// The scan program of the 9930: the general and the row-group shapes, the shift length and
// row groups in their words, the pad stream of the PWM mode's slots and the shape per type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_words.h"
#include "support/scan_state.h"

namespace lp {
namespace {

using scanword::C;
using scanword::T;
using test::ApplyScanState;
using test::ProgramWords;
using test::RunScanProg;
using test::ScanState;

// The stream follows the program: word 36 of the general shape, 51 of the group shape.
constexpr int32_t kK = 262, kO = 308, kI = 300, kST = 150;
// The block lengths 4, 16, 16, 5 and 5 add up to 46, and kK + 46 = 308 is kO. The expected words
// use the partial sums kK + 4 and kK + 20 as block starts.
constexpr test::ScanLayout kLayout9930{4, 68, kST, kI, kK, 198, kO, 225, {4, 16, 16, 5, 5}};

struct Setup9930 {
  uint32_t rowType = 0;
  uint32_t rowMode = 0;
  uint32_t shiftLen = 256;
  uint32_t totalLine = 64;
  uint32_t scanNum = 16;
  uint32_t subFrames = 64, repeat = 1;
  int32_t a = 2, b = 3, c = 4, d = 5;  // the PWM mode's slot counts: N = 25
};

// Goes through RunScanProg, so chip and version must route to BuildScanProg9930; version 5 of chip
// 6 would get BuildScanProgId4_v8 instead. The slot counts must be in the candidate before the
// run. The 90 words returned reach past the longer shape's 84, so tests can look behind the end.
std::vector<uint16_t> Generate9930(const Setup9930& u) {
  ScanState s;
  s.chip = 6;
  s.version = 2;
  s.rowType = u.rowType;
  s.layout = kLayout9930;
  s.shiftLen = u.shiftLen;
  s.totalLine = u.totalLine;
  s.scanNum = u.scanNum;
  s.subFrames = u.subFrames;
  s.repeatNum = u.repeat;
  s.fill = 0x5A5A;
  RefreshRatePara& cand = ApplyScanState(s);
  cand.PwmMode.nPrefixBits = u.a;
  cand.PwmMode.nGroupBits = u.b;
  cand.PwmMode.nRowBits = u.c;
  cand.PwmMode.nGroups = u.d;
  m_nRowMode = u.rowMode;
  RunScanProg();
  return ProgramWords(90);
}

struct Word {
  uint32_t k;
  uint16_t value;
};

void ExpectWords(const std::vector<uint16_t>& p, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(p[w.k], w.value) << "word " << w.k;
}

// Word 28 stores one less than the number of full transfers, hence C(14, 25) for 26, and word 31
// carries the remaining 10 pads. Words 17 and 36 to 56 are left to ShiftLengthSetsTheColumnWords.
TEST(ScanProg9930, GeneralShapeWords) {
  const std::vector<uint16_t> p = Generate9930(Setup9930{});
  // 25 x 16 = 400 pads: 26 transfers of 15 and one of 10.
  ExpectWords(p,
              {{0, C(0, kO)},      {1, C(6, 0)},         {2, T(4, kK)},      {3, C(4, 63)},
               {4, C(2, 15)},      {5, T(10, kK + 4)},   {6, 0x0907},        {7, T(16, kK + 20)},
               {8, 0x04CB},        {11, T(1, kK + 4)},   {12, 0xFFFF},       {15, 0xFFFF},
               {16, 0x0A99},       {18, C(8, kI)},       {20, C(8, kI + 3)}, {23, 0x11B3},
               {24, T(1, kK - 4)}, {25, 0x004F},         {26, 0xFFFF},       {27, T(1, kST)},
               {28, C(14, 25)},    {29, T(15, kST + 1)}, {30, 0x047B},       {31, T(10, kST + 1)},
               {33, T(31, 4)},     {34, T(17, 35)},      {35, 0xFFFF},       {57, 5},
               {58, 0x0071}});
  EXPECT_EQ(p[59], 0x5A5A) << "the general shape ends at word 58";
}

// The unit is 16 columns: 208 / 16 = 13 gives 8 x 13 + 5 in word 36 and 8 x 13 - 2 in the pad
// words. At 128 the pad words follow the real 8 units (62 = 0x3E), but words 17 and 36 are built
// from 12: 4 x 12 = 48 in 0x0615 and 8 x 12 + 5 = 0x65.
TEST(ScanProg9930, ShiftLengthSetsTheColumnWords) {
  struct Case {
    uint32_t shiftLen;
    uint16_t word17, word36, pad;
  };
  const Case cases[] = {{256, 0x0815, 0x0085, 0x007E},
                        {128, 0x0615, 0x0065, 0x003E},
                        {208, C(10, 52), 8 * 13 + 5, 8 * 13 - 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shiftLen);
    Setup9930 u;
    u.shiftLen = c.shiftLen;
    const std::vector<uint16_t> p = Generate9930(u);
    EXPECT_EQ(p[17], c.word17);
    EXPECT_EQ(p[36], c.word36);
    for (uint32_t k = 37; k <= 56; ++k) EXPECT_EQ(p[k], c.pad) << "word " << k;
  }
}

TEST(ScanProg9930, GroupShapeWords) {
  Setup9930 u;
  u.rowType = 8;  // K = 64 / 8 = 8, M = 9
  const std::vector<uint16_t> p = Generate9930(u);
  ExpectWords(
      p, {{0, C(0, kO)},        {1, T(11, kK)},       {2, C(6, 0)},         {3, C(4, 63)},
          {4, C(2, 15)},        {5, T(10, kK + 4)},   {7, T(16, kK + 20)},  {11, T(1, kK + 24)},
          {12, T(3, kK + 5)},   {13, 0xFFFF},         {16, C(8, kI)},       {17, 0x1419},
          {18, 0x0115},         {19, 0x4347},         {22, C(12, kO - 16)}, {23, 0x0095},
          {24, 0x0091},         {25, T(4, kI + 128)}, {26, 0x1063},         {27, 0x01F1},
          {28, T(3, kI + 128)}, {31, 0x4033},         {33, T(1, kI + 128)}, {34, 0x004F},
          {38, T(1, kST)},      {39, C(14, 25)},      {40, T(15, kST + 1)}, {42, T(10, kST + 1)},
          {46, T(31, 4)},       {47, T(17, 35)},      {51, 0x008D}});
  for (uint32_t k = 52; k <= 83; ++k) EXPECT_EQ(p[k], 0x007E) << "word " << k;
  EXPECT_EQ(p[84], 0x5A5A) << "the group shape ends at word 83";
}

TEST(ScanProg9930, RowModeSetsTheGroupsOfType7) {
  struct Case {
    uint32_t rowMode;
    int32_t groups;
  };
  // 16, 8, 4 and 2 lines per group; 32 groups keep the low 16 bits of K << 11 in word 31.
  for (const Case& c : {Case{0, 4}, Case{1, 8}, Case{2, 16}, Case{3, 32}}) {
    SCOPED_TRACE(c.rowMode);
    Setup9930 u;
    u.rowType = 7;
    u.rowMode = c.rowMode;
    const std::vector<uint16_t> p = Generate9930(u);
    // The row count has a lower limit of 8, the group count has not. Row mode 0 gives 4 groups, so
    // word 51 is 16 x 9 - 3 = 141 while word 22 still subtracts 2 x 4.
    const int32_t m = std::max(8, c.groups) + 1;
    EXPECT_EQ(p[18], C(10, m - 1));
    EXPECT_EQ(p[22], C(12, kO - 2 * c.groups));
    EXPECT_EQ(p[27], C(8, 2 * c.groups - 1));
    EXPECT_EQ(p[31], C(9, 64 * c.groups + 1));
    EXPECT_EQ(p[51], 16 * m - 3);
  }
  Setup9930 u;
  u.rowType = 7;
  u.rowMode = 3;
  // 2049 << 5 is 0x10020; its low 16 bits with the code's 0x13 give 0x0033. The literal checks
  // this cut without relying on the helper.
  EXPECT_EQ(Generate9930(u)[31], 0x0033);
}

// The stored count is pads / 15 - 1: 14 pads give -1, which becomes 0xFFFD, and 15 give 0 with
// nothing left over.
TEST(ScanProg9930, FewPadsStoreACountOfMinusOne) {
  Setup9930 u;
  u.scanNum = 1;
  u.a = 14;
  u.b = u.c = u.d = 0;  // 14 pads
  std::vector<uint16_t> p = Generate9930(u);
  EXPECT_EQ(p[28], 0xFFFD);
  EXPECT_EQ(p[31], T(14, kST + 1));
  u.a = 15;  // exactly one transfer of 15 and an empty one
  p = Generate9930(u);
  EXPECT_EQ(p[28], C(14, 0));
  EXPECT_EQ(p[31], T(0, kST + 1));
}

// Word 1 is enough to tell the shapes apart: C(6, 0) in the general one, T(11, kK) in the group
// one. The general types are compared over all 90 words.
TEST(ScanProg9930, ShapePerRowDecoderType) {
  const std::vector<uint16_t> general = Generate9930(Setup9930{});
  for (const uint32_t type : {0u, 1u, 2u, 9u, 10u, 11u, 15u}) {
    Setup9930 u;
    u.rowType = type;
    EXPECT_EQ(Generate9930(u), general) << "type " << type;
  }
  for (const uint32_t type : {6u, 7u, 8u, 21u, 22u, 24u, 25u}) {
    Setup9930 u;
    u.rowType = type;
    EXPECT_EQ(Generate9930(u)[1], T(11, kK)) << "type " << type;
  }
}

TEST(ScanProg9930, ZeroRepeatAndNoCandidateStillWriteEveryWord) {
  for (const uint32_t type : {0u, 8u}) {
    Setup9930 u;
    u.rowType = type;
    u.repeat = 0;
    u.a = u.b = u.c = u.d = 0;
    const std::vector<uint16_t> p = Generate9930(u);
    // The shapes end at words 83 and 58. The candidate exists but its slot counts are zero, so
    // even a program without pads must have its full length.
    const uint32_t words = type == 8 ? 84 : 59;
    for (uint32_t k = 0; k < words; ++k) EXPECT_NE(p[k], 0x5A5A) << "word " << k;
  }
}

}  // namespace
}  // namespace lp
