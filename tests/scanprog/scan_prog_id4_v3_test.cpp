// The scan program of chip ids 4 and 10 at version 3: the type 6 shape and the other shape,
// their pads in transfers of 15, the column words and the IP fields of the other shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/timing_state.h"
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
using test::ScanState;

// Blocks 2 and 3 start at 266 and 282.
constexpr int32_t kK = 262, kO = 308;
// Type 6: the stream at program word 51, ICREGADDR at 84; other types: 36 and 59.
constexpr int32_t kST6 = 119, kI6 = 152, kST = 104, kI = 127;
// A word that still reads as this value after a run was not written, which is how the tests find
// the end of a program and the bits it leaves alone.
constexpr uint16_t kFill = 0x5AA5;  // bit 7 set, bits 8..11 = 10
constexpr uint32_t kIpWord = 17;    // IPREGADDR + 13

// N is a + b + c x d, so the defaults give 2 + 3 + 4 x 5 = 25. The pad count is N x scanNum in the
// other shape but subFrames x scanNum in type 6.
struct SetupV3 {
  uint32_t rowType = 0;
  uint32_t shiftLen = 256;  // L16 = 16
  uint32_t scanNum = 16;
  uint32_t subFrames = 64;
  uint32_t special = 0;
  int32_t a = 2, b = 3, c = 4, d = 5;  // N = 25
};

// Builds one program over a filled image and returns 90 words, enough to see the untouched word
// after the longer shape, which ends at word 83.
std::vector<uint16_t> GenerateV3(const SetupV3& u) {
  ScanState s;
  s.chip = 10;
  s.version = 3;
  s.rowType = u.rowType;
  const bool type6 = u.rowType == 6;
  // The two addresses that depend on the shape count from the program start at 68: 68 + 51 = 119
  // and 68 + 84 = 152 for type 6, 68 + 36 = 104 and 68 + 59 = 127 otherwise. The five block
  // lengths must match those in the generator call; from 262 they add up to 308.
  s.layout = {4,
              68,
              static_cast<uint32_t>(type6 ? kST6 : kST),
              static_cast<uint32_t>(type6 ? kI6 : kI),
              kK,
              198,
              kO,
              225,
              {4, 16, 16, 5, 5}};
  s.shiftLen = u.shiftLen;
  s.scanNum = u.scanNum;
  s.subFrames = u.subFrames;
  s.fill = kFill;
  // The candidate is only reachable through this reference, so its fields are set after the state
  // is applied and before the generator reads them.
  RefreshRatePara& cand = ApplyScanState(s);
  cand.nRefreshRateHi = 2400;
  cand.PwmMode.nPrefixBits = u.a;
  cand.PwmMode.nGroupBits = u.b;
  cand.PwmMode.nRowBits = u.c;
  cand.PwmMode.nGroups = u.d;
  m_nSpecialRefreshMode = u.special;
  BuildScanProgId4_v3(s.shiftBits, u.subFrames, 1, u.scanNum, 4, 16, 16, 5, 5, 46, u.subFrames);
  return ProgramWords(90);
}

struct Word {
  uint32_t k;
  uint16_t value;
};

void ExpectWords(const std::vector<uint16_t>& p, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(p[w.k], w.value) << "word " << w.k;
}

// Both ends are included: 52 to 83 covers 32 words.
void ExpectRun(const std::vector<uint16_t>& p, uint32_t from, uint32_t to, uint16_t value) {
  for (uint32_t k = from; k <= to; ++k) EXPECT_EQ(p[k], value) << "word " << k;
}

// Of the 68 full transfers one is merged with the remainder, so 67 transfers of 15 and a last one
// of 15 + 4 = 19 make 1024.
TEST(ScanProgId4V3, Type6ShapeWords) {
  SetupV3 u;
  u.rowType = 6;  // K8 = 8, X3 = 8; P x S = 1024 = 15 x 68 + 4
  const std::vector<uint16_t> p = GenerateV3(u);
  ExpectWords(
      p,
      {{0, C(0, kO)},         {1, T(4, kK)},         {2, C(6, 0)},          {3, C(4, 63)},
       {4, C(2, 15)},         {5, T(10, 266)},       {7, T(16, 282)},       {10, 0x05DB},
       {11, T(1, 286)},       {12, T(3, 267)},       {15, 0xFFFF},          {16, C(8, kI6)},
       {17, 0x1419},          {18, C(10, 8)},        {22, C(12, kO - 16)},  {23, 0x0095},
       {24, C(8, 4)},         {25, T(4, kI6 + 128)}, {27, C(8, 15)},        {28, T(3, kI6 + 128)},
       {31, C(9, 513)},       {33, T(1, kI6 + 128)}, {34, 0x004F},          {37, 0xFFFF},
       {38, T(1, kST6)},      {39, C(14, 66)},       {40, T(15, kST6 + 1)}, {41, 0x047B},
       {42, T(19, kST6 + 1)}, {45, 0xFFFF},          {46, T(31, 4)},        {47, T(17, 35)},
       {50, 0xFFFF},          {51, 16 * 8 + 13}});
  ExpectRun(p, 52, 83, 8 * 16 - 2);
  EXPECT_EQ(p[84], kFill);
  EXPECT_EQ(MainWord(kIpWord), kFill) << "the type 6 shape writes no IP field";
}

// With 26 full transfers, 25 of them plus a last one of 15 + 10 = 25 make 400 pads.
TEST(ScanProgId4V3, OtherShapeWords) {
  const std::vector<uint16_t> p = GenerateV3(SetupV3{});
  // N x S = 400 = 15 x 26 + 10: RN = 26.
  ExpectWords(
      p,
      {{0, C(0, kO)},        {1, C(6, 0)},    {2, T(4, kK)},   {3, C(4, 63)},        {4, C(2, 15)},
       {5, T(10, 266)},      {7, T(16, 282)}, {10, 0x05DB},    {11, T(1, 266)},      {12, 0xFFFF},
       {15, 0xFFFF},         {16, 0x0A99},    {17, C(10, 64)}, {18, C(8, kI)},       {19, 0x1B47},
       {20, C(8, kI + 3)},   {22, 0x112B},    {23, 0x11B3},    {24, T(1, kK - 4)},   {25, 0x004F},
       {26, 0xFFFF},         {27, T(1, kST)}, {28, C(14, 24)}, {29, T(15, kST + 1)}, {30, 0x047B},
       {31, T(25, kST + 1)}, {32, 0xFFFF},    {33, T(31, 4)},  {34, T(17, 35)},      {35, 0xFFFF},
       {36, 8 * 16 + 5},     {57, 5},         {58, 0x0071}});
  ExpectRun(p, 37, 56, 8 * 16 - 2);
  EXPECT_EQ(p[59], kFill);
}

// The three words tell the shapes apart: type 6 has C(8, kI6) at word 16, and its stream still
// runs through words 58 and 59 with 126.
TEST(ScanProgId4V3, OnlyType6TakesTheType6Shape) {
  for (const uint32_t rowType : {0u, 1u, 2u, 7u, 8u, 10u, 11u, 21u, 22u, 24u, 25u}) {
    SCOPED_TRACE(rowType);
    SetupV3 u;
    u.rowType = rowType;
    const std::vector<uint16_t> p = GenerateV3(u);
    EXPECT_EQ(p[16], 0x0A99);
    EXPECT_EQ(p[58], 0x0071);
    EXPECT_EQ(p[59], kFill);
  }
}

TEST(ScanProgId4V3, PadsInTransfersOf15) {
  // For a product Q, j is Q / 15 rounded down and last is Q % 15 + 15. With 2 + 3 + 4 x 10 = 45
  // that gives 3 and 15; with 9 it gives 0 and 24.
  struct Case {
    const char* name;
    uint32_t rowType, subFrames, scanNum;
    int32_t a, d;  // N = a + 3 + 4d
    int32_t j, last;
  };
  const Case cases[] = {
      // A product of 15n: C(14, n - 2) and a last transfer of 15.
      {"type 6, 30", 6, 30, 1, 2, 5, 2, 15},
      {"other, 45", 0, 64, 1, 2, 10, 3, 15},
      // Below 15: C(14, -2) and the product plus 15.
      {"type 6, 7", 6, 7, 1, 2, 5, 0, 22},
      {"other, 9", 0, 64, 1, 2, 1, 0, 24},
      // 15 x 69 + 4 = 1039 (type 6) and 15 x 26 + 10 = 400 (other): the last takes 19 or 25.
      {"type 6, 1039", 6, 1039, 1, 2, 5, 69, 19},
      {"other, 400", 0, 64, 16, 2, 5, 26, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupV3 u;
    u.rowType = c.rowType;
    u.subFrames = c.subFrames;
    u.scanNum = c.scanNum;
    u.a = c.a;
    u.d = c.d;
    const std::vector<uint16_t> p = GenerateV3(u);
    // Both shapes keep the same order from here: the loop word, the transfer of 15, a fixed word
    // and the last transfer at + 3.
    const uint32_t at = c.rowType == 6 ? 39 : 28;
    const int32_t st = c.rowType == 6 ? kST6 : kST;
    EXPECT_EQ(p[at], C(14, c.j - 2));
    EXPECT_EQ(p[at + 3], T(c.last, st + 1));
  }
  // A product of 9 gives j = 0 again, now compared with the raw word so that the check of a
  // negative operand does not lean on C().
  SetupV3 u;
  u.d = 1;  // N x S = 9 x 1
  u.scanNum = 1;
  EXPECT_EQ(GenerateV3(u)[28], 0xFFDD);
}

// The column count is max(shiftLen / 16, 12) and word 36 is 8 times that plus 5: 208 gives 13 and
// 109, while 192 and 64 both give 12 and 101. Word 17 follows shiftLen / 4 above the limit and
// stays fixed at or below it.
TEST(ScanProgId4V3, ShortShiftLengthKeepsTwelveColumnWords) {
  struct Case {
    uint32_t shiftLen;
    uint16_t word17, word36;
  };
  const Case cases[] = {
      {192, 0x0615, 101}, {64, 0x0615, 101}, {208, C(10, 52), 109}, {256, C(10, 64), 133}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shiftLen);
    SetupV3 u;
    u.shiftLen = c.shiftLen;
    const std::vector<uint16_t> p = GenerateV3(u);
    EXPECT_EQ(p[17], c.word17);
    EXPECT_EQ(p[36], c.word36);
  }
}

// The expected group fields are 1, 6 and 11, none equal to the 10 already in the fill, so a
// skipped write would show. The bits on either side must keep their fill, which proves that the
// word is updated in place.
TEST(ScanProgId4V3, OtherShapeAlwaysSetsTheIpFields) {
  for (const uint32_t special : {0u, 1u}) {
    for (const int32_t d : {0, 5, 10}) {
      SCOPED_TRACE(testing::Message() << "special " << special << " d " << d);
      SetupV3 u;
      u.special = special;
      u.d = d;
      GenerateV3(u);
      EXPECT_EQ(test::Bits(kIpWord, 7, 7), 1u);
      EXPECT_EQ(test::Bits(kIpWord, 8, 11), static_cast<uint32_t>(d + 1));
      EXPECT_EQ(test::Bits(kIpWord, 0, 6), kFill & 0x7Fu);
      EXPECT_EQ(test::Bits(kIpWord, 12, 15), kFill >> 12);
    }
  }
}

TEST(ScanProgId4V3, ZeroRepeatsStillWriteTheProgram) {
  for (const uint32_t rowType : {0u, 6u}) {
    SCOPED_TRACE(rowType);
    ScanState s;
    s.chip = 4;
    s.version = 3;
    s.rowType = rowType;
    s.repeatNum = 0;
    // There is no candidate and no layout set here, so the checks stay with words that hold no
    // address from the constants above.
    s.withCandidate = false;
    s.fill = kFill;
    ApplyScanState(s);
    BuildScanProgId4_v3(10, 0, 1, 16, 4, 16, 16, 5, 5, 46, 0);
    const std::vector<uint16_t> p = ProgramWords(90);
    EXPECT_EQ(p[3], C(4, -1)) << "P / R counts as 0";
    const uint32_t words = rowType == 6 ? 84 : 59;
    // A zero divisor must not cut the program short: each word up to the usual length is written,
    // and the next one is not.
    for (uint32_t k = 0; k < words; ++k) EXPECT_NE(p[k], kFill) << "word " << k;
    EXPECT_EQ(p[words], kFill);
  }
}

}  // namespace
}  // namespace lp
