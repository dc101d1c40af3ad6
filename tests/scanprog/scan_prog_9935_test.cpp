// The scan programs of the 9935 outside IP versions 9 and 10: the version-7 program with the
// stored transfer counts, its row-group words and segment words, and the program of the
// other versions in both shapes, whose pad stream does not read a stale PWM record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_prog_9935.h"
#include "scanprog/scan_words.h"
#include "support/scan_state.h"

namespace lp {
namespace {

using scanword::C;
using scanword::T;
using test::ApplyScanState;
using test::ProgramWords;
using test::ScanState;

// Builds the scan program of chip 8 from a small setup record and compares single 16-bit words
// with worked values. A setup goes through Apply9935 into the shared scan state and globals,
// test::RunScanProg generates the program from them, and ProgramWords reads it back, so the state
// has to be applied before each run. The fill value marks words that were not written, which lets
// the tests find where a program ends. Expected words are raw hex or come from the C and T
// encoders.
constexpr uint16_t kFill = 0x5A5A;

// The sections the 9935 read-back sets: version 7, the other versions' plain layout and their
// row-group layout.
constexpr test::ScanLayout kLayoutV7{4, 68, 223, 239, 355, 862, 307, 225, {11, 9, 26, 8, 64}};
// The fifth number is the K of the word lists below, and the lengths in braces follow it end to
// end. For version 7 that gives 355 + 11 = 366, + 9 = 375, + 26 = 401, + 8 = 409 (X) and + 64 =
// 473, the addresses in words 50, 18, 33, 9 and 10. Changing a length moves all the addresses
// after it.
constexpr test::ScanLayout kLayoutPlain{4, 68, 104, 127, 267, 862, 307, 225, {11, 9, 26, 8, 5}};
constexpr test::ScanLayout kLayoutGrouped{4, 68, 162, 195, 311, 792, 307, 225, {11, 9, 26, 8, 64}};

// The defaults describe the version-7 case with group A rows, and a test changes just the fields
// it is about. Version and layout have to be changed together, because the expected addresses
// follow from the layout.
struct Setup9935 {
  uint32_t version = 7;
  test::ScanLayout layout = kLayoutV7;
  uint32_t rowType = 0;
  uint32_t rowMode = 0;
  uint32_t segments = 13, bitCount = 10;  // nParamC, nBitCount of the 9935 mode
  uint32_t scanNum = 32;
  uint32_t subFrames = 16, repeat = 1;
  uint32_t shiftLen = 256;
  uint32_t totalLine = 64;
  uint32_t counts[3] = {3, 5, 7};  // stored words 57, 58, 59
};

// Prepares the state without generating anything. The returned reference lets a test alter the
// entry between this call and the run.
RefreshRatePara& Apply9935(const Setup9935& u) {
  ScanState s;
  s.chip = 8;
  s.version = u.version;
  s.rowType = u.rowType;
  s.layout = u.layout;
  s.scanNum = u.scanNum;
  s.subFrames = u.subFrames;
  s.repeatNum = u.repeat;
  s.shiftLen = u.shiftLen;
  s.totalLine = u.totalLine;
  s.fill = kFill;
  RefreshRatePara& c = ApplyScanState(s);
  c.Mode9935.nParamC = u.segments;
  c.Mode9935.nBitCount = u.bitCount;
  // The last three globals repeat the lengths 9, 26 and 8 from the braces of the layouts, so both
  // places have to be kept in step.
  m_nBlockLen6 = 256;
  m_nBlockLen7 = 9;
  m_nBlockLen8 = 26;
  m_nBlockLen9 = 8;
  m_nRowMode = u.rowMode;
  // The order is C, A, B: counts[0] ends up in word 57, counts[1] in word 58 and counts[2] in word
  // 59.
  m_nScanXferCountC = u.counts[0];
  m_nScanXferCountA = u.counts[1];
  m_nScanXferCountB = u.counts[2];
  return c;
}

// Reads 200 words although the longest program tested here has 171, so the first word past the end
// can be checked for the fill value.
std::vector<uint16_t> Generate9935(const Setup9935& u) {
  Apply9935(u);
  test::RunScanProg();
  return ProgramWords(200);
}

struct Word {
  uint32_t k;
  uint16_t value;
};

// Checks the listed words and says nothing about the others. The index is not range-checked, so
// each k must be below the number of words read.
void ExpectWords(const std::vector<uint16_t>& p, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(p[w.k], w.value) << "word " << w.k;
}

// T(12, 772) is 12 x 2048 + 772 x 2 = 0x6608 (word 4), and C(10, 15) is 15 x 32 + 10 x 2 + 1 =
// 0x01F5 (word 122), so the lowest bit tells the two kinds apart. The stored counts 3, 5 and 7
// differ so that a swap shows: word 57 is T(3, 367), word 58 is T(5, 772) and word 59 is T(7,
// 772).
TEST(ScanProg9935v7, Words) {
  const std::vector<uint16_t> p = Generate9935(Setup9935{});
  ExpectWords(p, {{0, 0x5AC6},
                  {1, 0x000D},
                  {2, 0x01E9},
                  {3, 0x4DB2},
                  {4, 0x6608},
                  {5, 0x45F8},
                  {6, 0x0DB2},
                  {7, 0x03E5},
                  {8, 0x42DE},
                  {9, 0x4332},
                  {10, 0x3B21},
                  {11, 0x0907}});
  // K 355, X 409, X + L5 473.
  ExpectWords(p, {{12, C(0, 537)}, {13, 0x0907},    {16, C(0, 665)}, {17, 0x0907}, {18, T(26, 375)},
                  {19, T(1, 366)}, {20, 0x070B},    {21, 0x0413},    {22, 0x03E5}, {32, 0x0907},
                  {33, T(1, 401)}, {34, 0x8001},    {35, 0x0B24},    {36, 0x02CF}, {38, 0x05CF},
                  {48, 0x0B2E},    {49, T(1, 408)}, {50, T(1, 366)}, {55, 0x01E9}, {56, 0x051B},
                  {60, 0xFFFF},    {120, 0xFFFF}});
  // The stored counts come back in words 57 to 59.
  ExpectWords(p, {{57, 0x1ADE}, {58, 0x2E08}, {59, 0x3E08}});
  // Group A rows: N = max(3, 16, 9) = 16.
  ExpectWords(p, {{121, 0x0E19},
                  {122, 0x01F5},
                  {123, C(8, 239)},
                  {124, 0x1B47},
                  {125, C(8, 862)},
                  {129, T(4, 351)},
                  {130, 0x004F},
                  {131, 0xFFFF},
                  {133, 0xFFFF},
                  {134, 0x0E19},
                  {135, 0x01F5},
                  {137, 0x2347},
                  {139, 0x1033}});
  // 320 pads: 21 transfers of 15 and 5.
  ExpectWords(p, {{140, T(4, 351)},
                  {141, 0x004F},
                  {144, 0xFFFF},
                  {145, T(1, 223)},
                  {146, 0x029D},
                  {147, T(15, 224)},
                  {148, 0x047B},
                  {149, 0x29C0},
                  {152, T(31, 4)},
                  {153, T(17, 35)},
                  {154, 0xFFFF},
                  {155, 0x007D}});
  // Fifteen equal words, 156 to 170, close the program.
  for (uint32_t k = 156; k <= 170; ++k) EXPECT_EQ(p[k], 0x007A) << "word " << k;
  // Still the fill value, so the version-7 program is exactly 171 words long.
  EXPECT_EQ(p[171], kFill);
}

// The value h depends on the row type, and for type 7 also on the row mode: mode 1 gives 8 and
// mode 0 gives 4.
TEST(ScanProg9935v7, GroupBRows) {
  struct Case {
    const char* name;
    uint32_t rowType, rowMode;
    int32_t h;
  };
  for (const Case& c : {Case{"type 8", 8, 0, 8}, Case{"type 7, mode 1", 7, 1, 8},
                        Case{"type 7, mode 0", 7, 0, 4}, Case{"type 21", 21, 0, 8}}) {
    SCOPED_TRACE(c.name);
    Setup9935 u;
    u.rowType = c.rowType;
    u.rowMode = c.rowMode;
    const std::vector<uint16_t> p = Generate9935(u);
    // Both values of h give n = 16. Words 123 and 126 split these rows, each holding its share
    // less one: h = 8 gives 7 and 7 (8 + 8 rows), h = 4 gives 11 and 3 (12 + 4 rows).
    const int32_t n = std::max(c.h + 1, 16);
    ExpectWords(p, {{121, C(8, 862 + 3 * c.h)},
                    {122, 0x0099},
                    {123, C(10, n - c.h - 1)},
                    {124, T(4, 351)},
                    {125, 0x046B},
                    {126, C(10, c.h - 1)},
                    {127, T(3, 351)},
                    {128, 0x0A57},
                    {129, 0x04AB},
                    {130, C(1, 1 + 32 * c.h)},
                    {131, 0x0633},
                    {132, 0x0011},
                    {133, 0x0011},
                    {134, C(8, 239)},
                    {135, 0x0E19},
                    {136, C(10, n - 1)},
                    {137, 0x2347},
                    {138, 0x046B},
                    {139, 0x10F3},
                    {155, static_cast<uint16_t>(8 * n - 3)}});
  }
  Setup9935 u;
  u.rowType = 7;
  u.rowMode = 1;
  // With h = 8 the address is 862 + 3 x 8 = 886.
  EXPECT_EQ(Generate9935(u)[121], C(8, 886));
  // Only words 121 to 139 and the tail's row count differ from group A.
  const std::vector<uint16_t> a = Generate9935(Setup9935{});
  u.rowType = 8;
  const std::vector<uint16_t> b = Generate9935(u);
  // Word 155 is compared as well. It agrees because both groups come to 16 rows with this setup; a
  // setup with different row counts would have to skip it.
  for (uint32_t k = 0; k < 171; ++k) {
    if (k < 121 || k > 139) {
      EXPECT_EQ(a[k], b[k]) << "word " << k;
    }
  }
}

TEST(ScanProg9935v7, GroupARowCount) {
  struct Case {
    uint32_t scanNum, shiftLen;
    int32_t n;
  };
  // The expected n is the largest of scanNum / 16 + 1, shiftLen / 16 and 9. For 160 and 128 these
  // are 11, 8 and 9, so n = 11; for 16 and 96 they are 2, 6 and 9, so the floor of 9 holds.
  for (const Case& c : {Case{16, 128, 9}, Case{16, 96, 9}, Case{160, 128, 11}, Case{32, 256, 16},
                        Case{32, 512, 32}}) {
    SCOPED_TRACE(c.scanNum * 1000 + c.shiftLen);
    Setup9935 u;
    u.scanNum = c.scanNum;
    u.shiftLen = c.shiftLen;
    const std::vector<uint16_t> p = Generate9935(u);
    EXPECT_EQ(p[122], C(10, c.n - 1));
    // The word is (n - 1) x 8 + 5, which equals 8n - 3: n = 16 gives 125 = 0x007D.
    EXPECT_EQ(p[155], 8 * c.n - 3);
  }
}

TEST(ScanProg9935v7, SegmentWords) {
  struct Case {
    uint32_t segments;
    int32_t z;
    uint16_t a4, b;
  };
  // z is segments - 5, held at 0 from below and cut to eight bits: 13 gives 8, 4 gives 0, and 300
  // gives 295 & 255 = 39. Words 11 and 26 (a4) change to 0x0107 below 5 segments, the words in
  // column b below 3, so 5, 4, 3 and 2 cover both sides of each limit.
  const Case cases[] = {{13, 8, 0x0907, 0x0907},         {6, 1, 0x0907, 0x0907},
                        {5, 0, 0x0907, 0x0907},          {4, 0, 0x0107, 0x0907},
                        {3, 0, 0x0107, 0x0907},          {2, 0, 0x0107, 0x0107},
                        {300, 295 & 255, 0x0907, 0x0907}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segments);
    Setup9935 u;
    u.segments = c.segments;
    const std::vector<uint16_t> p = Generate9935(u);
    EXPECT_EQ(p[4], T(static_cast<int32_t>(c.segments) - 1, 772));
    EXPECT_EQ(p[9], T(c.z, 409));
    EXPECT_EQ(p[24], T(c.z, 409));
    EXPECT_EQ(p[11], c.a4);
    EXPECT_EQ(p[26], c.a4);
    for (const uint32_t k : {13u, 15u, 28u, 30u, 32u}) EXPECT_EQ(p[k], c.b) << "word " << k;
  }
}

// Version 3 stands for the versions other than 7, 9 and 10. Row type 0 gives the plain shape; the
// row-group shape needs another row type together with kLayoutGrouped.
Setup9935 PlainSetup() {
  Setup9935 u;
  u.version = 3;
  u.layout = kLayoutPlain;
  return u;
}

TEST(ScanProg9935, PlainWords) {
  const std::vector<uint16_t> p = Generate9935(PlainSetup());
  ExpectWords(p,
              {{0, 0x2661},     {1, 0x000D},     {2, 0x5A16},      {3, 0x01E9},     {4, 0x03E5},
               {5, 0x422C},     {6, 0x0907},     {7, 0xD23E},      {8, 0x04CB},     {9, 0x0553},
               {10, 0x05DB},    {11, 0x0A2C},    {12, 0xFFFF},     {15, 0xFFFF},    {16, 0x0A99},
               {17, 0x0815},    {18, C(8, 127)}, {19, 0x1B47},     {20, C(8, 130)}, {24, T(1, 263)},
               {25, 0x004F},    {27, T(1, 104)}, {29, T(15, 105)}, {30, 0x047B},    {33, T(31, 4)},
               {34, T(17, 35)}, {36, 0x0085},    {57, 5},          {58, 0x0071}});
  // No slots: t = 0 stores C(14, -2), and the rest transfer carries 15.
  ExpectWords(p, {{28, 0xFFDD}, {31, 0x78D2}});
  // Twenty pad words, followed by words 57 and 58, which end the program at 59 words.
  for (uint32_t k = 37; k <= 56; ++k) EXPECT_EQ(p[k], 0x007E) << "word " << k;
  EXPECT_EQ(p[59], kFill);
}

TEST(ScanProg9935, PlainWordsFollowTheSlotCounts) {
  Apply9935(PlainSetup());
  // Calls the writer directly so that the slot counts can be given, which the setup record has no
  // field for.
  WriteScanProg9935Plain(16, 32, 11, 9, 26, ScanSlotCounts9935{2, 3, 4, 5});
  // Pt = 25 x 32 = 800, t = 53.
  const std::vector<uint16_t> p = ProgramWords(59);
  // Word 28 is C(14, 51), which holds t - 2, and word 31 is T(20, 105), 15 more than the remainder
  // 5. Together they cover the stream: 52 transfers of 15 and one of 20 make 800.
  ExpectWords(p, {{5, 0x522C}, {28, 0x067D}, {31, 0xA0D2}, {0, 0x2661}, {36, 0x0085}});
}

TEST(ScanProg9935, PlainWordsIgnoreAStalePwmRecord) {
  const std::vector<uint16_t> fresh = Generate9935(PlainSetup());
  RefreshRatePara& c = Apply9935(PlainSetup());
  // What a plan of chip 4 leaves in the same entry.
  c.PwmMode.nPrefixBits = 2;
  // These fields are set after Apply9935 and before the run. Generate9935 cannot be used here,
  // because it leaves no gap between the two.
  c.PwmMode.nGroupBits = 3;
  c.PwmMode.nRowBits = 4;
  c.PwmMode.nGroups = 5;
  test::RunScanProg();
  EXPECT_EQ(ProgramWords(200), fresh);
}

TEST(ScanProg9935, PlainProgramLeavesTheIpWaitWord) {
  Apply9935(PlainSetup());
  test::RunScanProg();
  // The state was filled with kFill before the run, so an unchanged value means the plain program
  // did not write this main word.
  EXPECT_EQ(MainWord(4 + 13), kFill);
}

TEST(ScanProg9935, GroupedWords) {
  Setup9935 u = PlainSetup();
  u.layout = kLayoutGrouped;
  u.rowType = 8;  // h 8, N 16
  const std::vector<uint16_t> p = Generate9935(u);
  // K 311, X 365, X + L5 429.
  ExpectWords(p,
              {{0, T(11, 311)}, {4, T(12, 728)}, {9, T(8, 365)},   {10, C(0, 429)}, {11, 0x0907},
               {16, 0x028F},    {17, 0x048F},    {18, C(0, 621)},  {19, 0x0907},    {22, 0x078B},
               {28, 0x0907},    {36, 0x04CF},    {37, C(0, 557)},  {41, T(8, 357)}, {45, 0x01E9},
               {46, 0x079B},    {47, T(1, 322)}, {48, 0xFFFF},     {52, 0xFFFF},    {53, 0x6711},
               {54, 0x0099},    {55, 0x00F5},    {56, T(4, 307)},  {58, C(10, 7)},  {62, 0x2023},
               {64, C(8, 195)}, {66, C(10, 15)}, {69, 0x10F3},     {71, 0x004F},    {76, 0xFFFF},
               {77, T(1, 162)}, {78, 0x029D},    {79, T(15, 163)}, {81, 0xA146},    {87, T(31, 4)},
               {88, T(17, 35)}, {93, 0xFFFF},    {94, 0x007D}});
  // Here 32 pad words follow the row count in word 94, and the program ends at 127 words.
  for (uint32_t k = 95; k <= 126; ++k) EXPECT_EQ(p[k], 0x007A) << "word " << k;
  EXPECT_EQ(p[127], kFill);
  // Fewer than 4 segments narrow word 11 (a3).
  u.segments = 3;
  EXPECT_EQ(Generate9935(u)[11], 0x0107);
  // Three segments narrow word 11 but not word 13, so the two words have different limits.
  EXPECT_EQ(Generate9935(u)[13], 0x0907);
}

// Zero repeat, segment and bit counts are the smallest input for each shape. The test checks the
// program length and not the values: a skipped word would still hold the fill value.
TEST(ScanProg9935, ZeroRepeatAndNoCandidateStillWriteEveryWord) {
  struct Case {
    uint32_t version, rowType, words;
  };
  for (const Case& c : {Case{7, 0, 171}, Case{7, 8, 171}, Case{3, 0, 59}, Case{3, 8, 127}}) {
    Setup9935 u;
    u.version = c.version;
    u.rowType = c.rowType;
    u.repeat = 0;
    u.segments = u.bitCount = 0;
    const std::vector<uint16_t> p = Generate9935(u);
    for (uint32_t k = 0; k < c.words; ++k) EXPECT_NE(p[k], kFill) << "word " << k;
  }
}

}  // namespace
}  // namespace lp
