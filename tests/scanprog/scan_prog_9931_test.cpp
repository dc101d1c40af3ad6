// The scan program of the 9931: the plain and the row-group shapes, the words of the types
// that move the black-section transfers, the add-bright code in register word 41 and the
// folded chip id 13, the row counts, the pad stream and the data tail.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/column.h"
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

constexpr int32_t kK = 262, kI = 300, kZ = 198, kST = 150;
constexpr test::ScanLayout kLayout9931{4, 68, kST, kI, kK, kZ, 308, 225, {4, 16, 16, 5, 5}};
// Block starts behind the first length 4 and the second length 16: 262 + 4 = 266 and 266 + 16 =
// 282.
constexpr int32_t kKB1 = kK + 4, kKB12 = kKB1 + 16;
constexpr uint16_t kFill = 0x5A5A;

struct Setup9931 {
  uint32_t rowType = 0;
  uint32_t alias13 = 0;
  uint32_t addBrightMode = 1;
  int32_t slots = 10, addBright = 3;  // SB and AB of the 9931 mode
  uint32_t shiftLen = 256;
  uint32_t totalLine = 64;
  uint32_t scanNum = 16;
  uint32_t subFrames = 64, repeat = 1;
  uint32_t customMode = 0;
  bool padBit = false;  // word 1003 bit 5
};

// Calls BuildScanProg9931 directly, so the block lengths and their sum 46 are spelled out and must
// agree with kLayout9931. Word 1003 is set after ApplyScanState because that call fills the image.
// The 200 words returned are four more than the program has, to show a write behind word 195.
std::vector<uint16_t> Generate9931(const Setup9931& u) {
  ScanState s;
  s.chip = 20;
  s.rowType = u.rowType;
  s.layout = kLayout9931;
  s.shiftLen = u.shiftLen;
  s.totalLine = u.totalLine;
  s.scanNum = u.scanNum;
  s.subFrames = u.subFrames;
  s.repeatNum = u.repeat;
  s.fill = kFill;
  RefreshRatePara& c = ApplyScanState(s);
  c.Mode9931.nSlots = u.slots;
  c.Mode9931.nHighBits = u.addBright;
  bLoad = 1;
  m_nAlias13 = u.alias13;
  m_n9931AddBrightMode = u.addBrightMode;
  m_nCustomMode = u.customMode;
  SetMainWord(1003, u.padBit ? 0x0020 : 0);
  const uint32_t frames = u.subFrames * u.repeat;
  BuildScanProg9931(10, frames, 1, u.scanNum, 4, 16, 16, 5, 5, 46, frames);
  return ProgramWords(200);
}

// Reads bits 0 to 3 of register word 41, which hold the add-bright code of the grouped shape.
uint16_t AddBrightField() {
  uint16_t v = 0;
  GetRegField(41, 0, 3, &v, 0, 0);
  return v;
}

struct Word {
  uint32_t k;
  uint16_t value;
};

void ExpectWords(const std::vector<uint16_t>& p, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(p[w.k], w.value) << "word " << w.k;
}

// Words 171 and 174 split the pads: 560 = 37 x 15 + 5, stored as one less than 37 and a last
// transfer of 5. Each data word is 256 / 2 - 2 = 126.
TEST(ScanProg9931, PlainShapeWords) {
  const std::vector<uint16_t> p = Generate9931(Setup9931{});
  // Xs = (32 + 3) x 16 = 560: Nc 36 and a remainder of 5; H 256 gives N 18.
  ExpectWords(p, {{0, T(3, kK)},       {1, C(6, 0)},          {2, C(4, 504)},  {3, C(2, 15)},
                  {4, T(7, kKB1)},     {5, 0x8001},           {6, 0x3107},     {7, T(7, kKB12)},
                  {8, T(1, kKB1 - 1)}, {9, 0x054B},           {10, 0x21D3},    {11, 0x065B},
                  {12, 0x0C7C},        {13, T(3, 574)},       {14, 0xFFFF},    {121, 0xFFFF},
                  {122, 0x1C11},       {123, C(12, kI)},      {124, 0x0015},   {125, 0x2347},
                  {126, 0x046B},       {127, 0x0215},         {128, 0x1B47},   {129, C(12, kZ)},
                  {130, 0x0B57},       {131, C(12, kI)},      {132, 0x052B},   {133, 0x2263},
                  {134, 0x050F},       {135, 0xFFFF},         {169, 0xFFFF},   {170, T(1, kST)},
                  {171, C(14, 36)},    {172, T(15, kST + 1)}, {173, 0x047B},   {174, T(5, kST + 1)},
                  {175, 0xFFFF},       {176, 0xFFFF},         {177, T(31, 4)}, {178, T(17, 35)},
                  {179, 0xFFFF},       {180, 8 * 18 - 3}});
  // No terminator: the data tail runs to word 195.
  for (uint32_t k = 181; k <= 195; ++k) EXPECT_EQ(p[k], 126) << "word " << k;
  EXPECT_EQ(p[196], kFill);
  EXPECT_EQ(MainWord(41), kFill) << "the plain shape sets no register field";
}

// For type 0 the pad bit changes word 13 alone: T(3, 574) when clear, a repeat of word 12 when
// set. Type 1 replaces both words, so its two rows expect the same values.
TEST(ScanProg9931, PlainShapeWords12And13) {
  struct Case {
    const char* name;
    uint32_t rowType;
    bool padBit;
    uint16_t word12, word13;
  };
  const Case cases[] = {{"pad bit clear", 0, false, 0x0C7C, T(3, 574)},
                        {"pad bit set", 0, true, 0x0C7C, 0x0C7C},
                        {"type 1", 1, false, T(7, kKB1), 0xFFFF},
                        {"type 1, pad bit set", 1, true, T(7, kKB1), 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Setup9931 u;
    u.rowType = c.rowType;
    u.padBit = c.padBit;
    const std::vector<uint16_t> p = Generate9931(u);
    EXPECT_EQ(p[12], c.word12);
    EXPECT_EQ(p[13], c.word13);
  }
}

// The plain cases expect C(10, N - 18) in word 124. Without type 15, N is max(17, H / 16) + 1: H
// 512 gives 33 and C(10, 15) = 0x01F5, while 128 and 256 both stay at 18. The grouped cases expect
// C(10, N - 1), and word 180 counts 16 per row instead of 8. Data words are H / 2 - 2, so 1024
// gives 510; custom mode 1 doubles the length first, so 256 gives 254.
TEST(ScanProg9931, RowWordCounts) {
  struct Case {
    const char* name;
    uint32_t rowType, shiftLen, totalLine, customMode;
    uint16_t word124, word180, dataWord;
  };
  const Case cases[] = {
      {"H 256", 0, 256, 64, 0, 0x0015, 8 * 18 - 3, 126},
      {"H 512", 0, 512, 64, 0, 0x01F5, 8 * 33 - 3, 254},
      {"H 128 keeps 17 rows", 0, 128, 64, 0, 0x0015, 8 * 18 - 3, 62},
      // Type 15: ceil((64 x 6 + 8) / 16) + 1 = 26 when that is more.
      {"type 15", 15, 256, 512, 0, C(10, 8), 8 * 26 - 3, 126},
      {"custom mode 1", 0, 256, 64, 1, 0x0015, 8 * 18 - 3, 254},
      // Grouped: N = max(V, H / 32) + 1.
      {"grouped, V 8", 8, 256, 64, 0, C(10, 8), 16 * 9 - 3, 126},
      {"grouped, V 16", 8, 256, 128, 0, C(10, 16), 16 * 17 - 3, 126},
      {"grouped, H 1024", 8, 1024, 64, 0, C(10, 32), 16 * 33 - 3, 510},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Setup9931 u;
    u.rowType = c.rowType;
    u.shiftLen = c.shiftLen;
    u.totalLine = c.totalLine;
    u.customMode = c.customMode;
    const std::vector<uint16_t> p = Generate9931(u);
    EXPECT_EQ(p[124], c.word124);
    EXPECT_EQ(p[180], c.word180);
    for (uint32_t k = 181; k <= 195; ++k) EXPECT_EQ(p[k], c.dataWord) << "word " << k;
  }
}

// The code pair (8, 1) lands in two places that have to match: 8 is the transfer count in word 4,
// 1 the field in register word 41.
TEST(ScanProg9931, GroupedShapeWords) {
  Setup9931 u;
  u.rowType = 8;    // V = 8, N = 9
  u.addBright = 4;  // codes (8, 1) in add-bright mode 1
  const std::vector<uint16_t> p = Generate9931(u);
  ExpectWords(p, {{0, T(3, kK)},         {4, T(8, kKB1)},  {7, T(7, 521)},      {8, T(1, kKB1 - 1)},
                  {12, T(7, kKB1)},      {13, 0xFFFF},     {122, C(8, kI)},     {123, 0x1C19},
                  {124, C(10, 8)},       {125, 0x4347},    {126, 0x046B},       {127, 0x20F3},
                  {128, C(12, kZ + 64)}, {129, 0x0095},    {130, C(8, 4)},      {131, T(4, kK - 4)},
                  {132, 0x1063},         {133, C(8, 15)},  {134, T(3, kK - 4)}, {135, 0x0B47},
                  {136, 0x04A3},         {137, C(9, 513)}, {138, 0x062B},       {139, T(4, kK - 4)},
                  {140, 0x004F},         {141, 0xFFFF},    {169, 0xFFFF},       {180, 16 * 9 - 3}});
  EXPECT_EQ(AddBrightField(), 1);
}

// Types 21, 22 and 25 expect a count of AB + 4 in word 4 and AB + 7 in the field, so AB 5 gives 9
// and 12, and their word 4 address moves up by one. For types 6 and 7 the field is the count less
// 7: AB 2 in mode 2 gives 7 and 0, AB 4 in mode 0 gives 11 and 4.
TEST(ScanProg9931, AddBrightCodesByType) {
  struct Case {
    const char* name;
    uint32_t rowType, addBrightMode;
    int32_t addBright;
    uint16_t word4, word8, word12, word13, field;
  };
  const Case cases[] = {
      {"type 21, AB 3", 21, 1, 3, T(7, kKB1 + 1), T(1, kKB1 - 2), 0x23FC, 0x5C6C, 10},
      {"type 25, AB 2", 25, 0, 2, T(6, kKB1 + 1), T(1, kKB1 - 2), 0x23FC, 0x5C6C, 9},
      {"type 22, AB 5", 22, 0, 5, T(9, kKB1 + 1), T(1, kKB1 - 2), 0x23FC, 0x5C6C, 12},
      {"type 6, AB 2", 6, 2, 2, T(7, kKB1), T(1, kKB1 - 1), T(7, kKB1), 0xFFFF, 0},
      {"type 7, mode 0", 7, 0, 4, T(11, kKB1), T(1, kKB1 - 1), T(7, kKB1), 0xFFFF, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Setup9931 u;
    u.rowType = c.rowType;
    u.addBrightMode = c.addBrightMode;
    u.addBright = c.addBright;
    const std::vector<uint16_t> p = Generate9931(u);
    EXPECT_EQ(p[4], c.word4);
    EXPECT_EQ(p[7], T(7, 521));
    EXPECT_EQ(p[8], c.word8);
    EXPECT_EQ(p[12], c.word12);
    EXPECT_EQ(p[13], c.word13);
    EXPECT_EQ(AddBrightField(), c.field);
  }
}

// Without the alias, type 21 has kKB1 + 1 in word 4 and both types have 521 in word 7. With it,
// both words return to the plain values. Word 122 tells the shapes apart, as the plain one has
// 0x1C11 there.
TEST(ScanProg9931, FoldedChipId13KeepsThePlainBlackWords) {
  for (const uint32_t type : {8u, 21u}) {
    SCOPED_TRACE(type);
    Setup9931 u;
    u.rowType = type;
    u.alias13 = 1;
    const std::vector<uint16_t> p = Generate9931(u);
    EXPECT_EQ(p[4], T(7, kKB1));
    EXPECT_EQ(p[7], T(7, kKB12));
    EXPECT_EQ(MainWord(41), kFill) << "word 41 is not written";
    EXPECT_EQ(p[122], C(8, kI)) << "the grouped shape stays";
  }
}

// Pads are (F / 2 + AB) x S, and word 171 stores pads / 15 - 1. S 15 gives 35 x 15 = 525, so the
// count is 34 and nothing is left over. S 1 with F 2 gives (1 + 3) x 1 = 4, so the count is -1 and
// the last transfer takes all 4.
TEST(ScanProg9931, PadStream) {
  struct Case {
    const char* name;
    uint32_t scanNum, subFrames;
    int32_t addBright;
    uint16_t word171, word174;
  };
  const Case cases[] = {
      {"remainder 5", 16, 64, 3, C(14, 36), T(5, kST + 1)},
      // A multiple of 15 leaves the empty transfer.
      {"multiple of 15", 15, 64, 3, C(14, 34), T(0, kST + 1)},
      // Fewer than 15 pads: Nc is -1.
      {"few pads", 1, 2, 3, 0xFFFD, T(4, kST + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Setup9931 u;
    u.scanNum = c.scanNum;
    u.subFrames = c.subFrames;
    u.addBright = c.addBright;
    const std::vector<uint16_t> p = Generate9931(u);
    EXPECT_EQ(p[171], c.word171);
    EXPECT_EQ(p[174], c.word174);
  }
}

// The types cover the plain shape, the grouped shape and the grouped shape with moved black words.
// Zero frames and zero addBright leave no pads, which must not shorten the program.
TEST(ScanProg9931, ZeroRepeatAndNoCandidateStillWriteEveryWord) {
  for (const uint32_t type : {0u, 8u, 21u}) {
    Setup9931 u;
    u.rowType = type;
    u.repeat = 0;
    u.slots = u.addBright = 0;
    const std::vector<uint16_t> p = Generate9931(u);
    for (uint32_t k = 0; k < 196; ++k) EXPECT_NE(p[k], kFill) << "word " << k;
  }
}

}  // namespace
}  // namespace lp
