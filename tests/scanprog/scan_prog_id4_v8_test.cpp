// The scan program of the version-8 group: the shared head and tail, the words of the four
// shapes, the pad stream in transfers of 15, the shift clock of the other shape and the row
// groups.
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

// The stream at program word 80, ICREGADDR at 97; blocks 2 and 3 start at 266 and 282.
constexpr int32_t kK = 262, kO = 308, kI = 165, kZ = 198, kST = 148;
// The program starts at 68, so 68 + 80 = 148 is the stream and 68 + 97 = 165 is the first address
// after it. The blocks fill 262 to 307 without a gap: 4 + 16 + 16 + 5 + 5 = 46.
constexpr test::ScanLayout kLayoutV8{4, 68, kST, kI, kK, kZ, kO, 225, {4, 16, 16, 5, 5}};
constexpr uint16_t kFill = 0x5AA5;

// N3 is a + b + c x d x z, so the defaults give 2 + 3 + 4 x 5 x 2 = 45. Unlike N at version 3, it
// counts the repeat of each group.
struct SetupV8 {
  uint32_t rowType = 0;
  uint32_t rowMode = 0;
  uint32_t shiftLen = 256;  // L16 = 16
  uint32_t totalLine = 64;
  uint32_t scanNum = 16;
  uint32_t sclk = 0;
  uint32_t subFrames = 64, repeat = 1;
  int32_t a = 2, b = 3, c = 4, d = 5, z = 2;  // N3 = 45
  bool viaDispatcher = false;
};

// Runs one setup over a filled image and returns 100 words, three more than the program writes, so
// tests that compare whole vectors also cover the words after its end.
std::vector<uint16_t> GenerateV8(const SetupV8& u) {
  ScanState s;
  s.chip = 4;
  s.version = 8;
  s.rowType = u.rowType;
  s.layout = kLayoutV8;
  s.shiftLen = u.shiftLen;
  s.totalLine = u.totalLine;
  s.scanNum = u.scanNum;
  s.subFrames = u.subFrames;
  s.repeatNum = u.repeat;
  s.fill = kFill;
  // Candidate fields, row mode and shift clock are set after the state is applied and before
  // either way of generating, because both run on this shared state.
  RefreshRatePara& cand = ApplyScanState(s);
  cand.PwmMode.nPrefixBits = u.a;
  cand.PwmMode.nGroupBits = u.b;
  cand.PwmMode.nRowBits = u.c;
  cand.PwmMode.nGroups = u.d;
  cand.PwmMode.nRepeat = u.z;
  m_nRowMode = u.rowMode;
  nSclk_mode = u.sclk;
  // The dispatcher takes no arguments and works from the shared state alone. The direct call
  // leaves out whatever the dispatcher does around the generator, such as the IP fields checked in
  // the last test.
  if (u.viaDispatcher) {
    test::RunScanProg();
  } else {
    // The generator divides the frames by the repeats again, so P / R comes back as subFrames. A
    // repeat of 0 makes the product 0 as well.
    const uint32_t frames = u.subFrames * u.repeat;
    BuildScanProgId4_v8(s.shiftBits, frames, 1, u.scanNum, 4, 16, 16, 5, 5, 46, frames);
  }
  return ProgramWords(100);
}

struct Word {
  uint32_t k;
  uint16_t value;
};

void ExpectWords(const std::vector<uint16_t>& p, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(p[w.k], w.value) << "word " << w.k;
}

// The range includes both ends.
void ExpectRun(const std::vector<uint16_t>& p, uint32_t from, uint32_t to, uint16_t value) {
  for (uint32_t k = from; k <= to; ++k) EXPECT_EQ(p[k], value) << "word " << k;
}

// Words 0 to 7, 76 to 79 and 81 to 96 of every shape, and nothing past word 96.
void ExpectFrame(const std::vector<uint16_t>& p, int32_t perRepFactor) {
  // Word 2 holds perRepFactor x (P / R - 1), written for the default P / R of 64: 4 gives 252 and
  // 6 gives 378. A setup with other frame counts can't use this helper.
  ExpectWords(p, {{0, T(3, kK)},
                  {1, C(6, 0)},
                  {2, C(4, perRepFactor * 64 - perRepFactor)},
                  {3, C(2, 15)},
                  {4, T(10, 266)},
                  {5, C(0, kO)},
                  {6, 0x0907},
                  {7, T(1, 282)},
                  {76, T(31, 4)},
                  {77, T(17, 35)},
                  {78, 0xFFFF},
                  {79, 0xFFFF}});
  // Word 80 is left to the callers because it depends on the shape and the column count, while the
  // 16 words after it are the same in all of them.
  ExpectRun(p, 81, 96, 8 * 16 - 2);
  EXPECT_EQ(p[97], kFill);
}

// Types 21 and 25 differ from 8 and 6 only in words 15 to 20. Words 63 to 67 are not checked here:
// they hold the pad stream, which has its own test.
TEST(ScanProgId4V8, GroupShapeWords) {
  struct Case {
    uint32_t rowType;
    bool shifted;
  };
  for (const Case& c : {Case{8, false}, Case{6, false}, Case{21, true}, Case{25, true}}) {
    SCOPED_TRACE(c.rowType);
    SetupV8 u;
    u.rowType = c.rowType;  // K = 8, X = 8
    const std::vector<uint16_t> p = GenerateV8(u);
    ExpectFrame(p, 4);
    ExpectWords(p, {{8, C(0, kO + 1)},  {9, 0x1907},          {10, T(1, 286)},  {13, 0x06DB},
                    {14, T(1, 268)},    {31, C(8, kI)},       {32, 0x1C19},     {33, C(10, 8)},
                    {36, 0x20F3},       {37, C(12, kO - 16)}, {38, 0x0095},     {39, C(8, 4)},
                    {40, T(4, kK - 4)}, {41, 0x1063},         {42, C(8, 15)},   {43, T(3, kK - 4)},
                    {44, 0x0B47},       {45, 0x04A3},         {46, C(9, 513)},  {47, 0x062B},
                    {48, T(4, kK - 4)}, {49, 0x004F},         {80, 16 * 8 + 13}});
    if (c.shifted) {
      ExpectWords(p, {{15, T(4, 267)},
                      {16, T(1, 273)},
                      {17, T(1, 273)},
                      {18, 0x0129},
                      {19, 0x0B30},
                      {20, 0x0453}});
    } else {
      EXPECT_EQ(p[15], T(6, 267));
      ExpectRun(p, 16, 20, 0xFFFF);
    }
    // Unused slots hold 0xFFFF instead of being dropped, which keeps the pad words, the tail at 76
    // and the stream at 80 in the same place whatever the shape needs.
    ExpectRun(p, 21, 30, 0xFFFF);
    ExpectRun(p, 50, 62, 0xFFFF);
    ExpectRun(p, 68, 75, 0xFFFF);
  }
}

// The two types share words 8 to 39 and part at word 40. Both use the factor 6 in word 2, so it
// holds 6 x 63 = 378.
TEST(ScanProgId4V8, Type10And2ShapeWords) {
  const std::vector<Word> front = {
      {8, C(0, kO + 3)},  {10, T(3, 284)},    {11, T(8, 266)}, {12, T(2, 250)},
      {13, C(0, kO + 1)}, {15, T(1, 282)},    {16, 0x030F},    {17, 0x05CF},
      {19, 0x05CF},       {20, C(0, kO + 4)}, {24, T(2, 234)}, {25, C(0, kO + 2)},
      {27, T(1, 282)},    {28, C(0, kO + 5)}, {30, T(3, 284)}, {31, 0x02CF},
      {33, 0x05CF},       {34, 0x07CB},       {35, 0x1893},    {36, 0x051B},
      {37, T(1, 268)},    {38, T(6, 267)},    {39, 0xFFFF}};

  SetupV8 u;
  // With K = 4 word 46 is C(12, kO - 2 x 4), but X does not go below 8, so word 80 is still 16 x 8
  // + 13 = 141.
  u.rowType = 10;  // row mode 0: K = 4, X = 8
  std::vector<uint16_t> p = GenerateV8(u);
  ExpectFrame(p, 6);
  ExpectWords(p, front);
  ExpectWords(p, {{40, C(8, kI)},
                  {41, 0x1C19},
                  {42, C(10, 8)},
                  {46, C(12, kO - 8)},
                  {47, 0x0095},
                  {48, C(8, 36)},
                  {49, T(4, kK - 4)},
                  {51, C(8, 7)},
                  {52, T(1, kK - 4)},
                  {53, 0x0B47},
                  {55, 0x0B47},
                  {56, 0x0523},
                  {57, C(9, 257)},
                  {58, 0x06AB},
                  {59, T(4, kK - 4)},
                  {60, 0x004F},
                  {61, 0xFFFF},
                  {62, 0xFFFF},
                  {80, 16 * 8 + 13}});

  // Type 2 reaches the same 141 in word 80 by another rule: 8 x V2 - 3 with V2 at its minimum of
  // 18. A change to one rule should not be carried over to the other.
  u.rowType = 2;
  p = GenerateV8(u);
  ExpectFrame(p, 6);
  ExpectWords(p, front);
  ExpectWords(p, {{40, 0x1C19},
                  {41, C(10, 0)},
                  {42, C(8, kI)},
                  {43, 0x2267},
                  {45, 0x0215},
                  {46, 0x0A67},
                  {47, C(8, kZ)},
                  {48, 0x0A57},
                  {49, C(8, kZ + 20)},
                  {51, C(8, kZ + 40)},
                  {52, 0x0A57},
                  {53, C(8, kI)},
                  {55, 0x23B3},
                  {56, 0x1C19},
                  {57, 0x008F},
                  {80, 141}});
  ExpectRun(p, 58, 62, 0xFFFF);
  ExpectRun(p, 68, 75, 0xFFFF);
}

TEST(ScanProgId4V8, Type2ShiftLengthWords) {
  struct Case {
    uint32_t shiftLen;
    uint16_t word41, word80;
  };
  // V2 = max(L16 / 2 + 1, 18); word 41 counts the columns past 17 words.
  const Case cases[] = {{272, C(10, 0), 141},
                        {288, C(10, 1), 141},
                        {560, C(10, 18), 141},
                        {576, C(10, 19), 8 * 19 - 3}};
  // The cases sit on both sides of the limits. 560 gives L16 = 35 and 35 / 2 + 1 = 18, the last
  // length at the minimum; 576 gives 36 and V2 = 19, so word 80 becomes 149. Word 41 is L16 - 17,
  // from 0 at 272 to 19 at 576.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shiftLen);
    SetupV8 u;
    u.rowType = 2;
    u.shiftLen = c.shiftLen;
    const std::vector<uint16_t> p = GenerateV8(u);
    EXPECT_EQ(p[41], c.word41);
    EXPECT_EQ(p[80], c.word80);
  }
}

// The pad stream starts at word 56 in this shape, seven words earlier than in the others, so the
// 0xFFFF runs leave out words 56 to 60.
TEST(ScanProgId4V8, OtherShapeWords) {
  SetupV8 u;
  std::vector<uint16_t> p = GenerateV8(u);
  ExpectFrame(p, 4);
  ExpectWords(p, {{8, C(0, kO + 1)},
                  {10, T(1, 286)},
                  {12, 0x1253},
                  {14, 0x233A},
                  {15, 0x1B3A},
                  {31, 0x0E99},
                  {32, C(8, kI)},
                  {33, C(10, 8)},
                  {34, 0x2347},
                  {36, 0x00F5},
                  {37, 0x1B47},
                  {38, C(8, kZ)},
                  {39, 0x0AC7},
                  {40, C(8, kI)},
                  {42, 0x1273},
                  {43, 0x050F},
                  {80, 8 * 16 + 5}});
  ExpectRun(p, 16, 30, 0xFFFF);
  ExpectRun(p, 44, 55, 0xFFFF);
  ExpectRun(p, 61, 75, 0xFFFF);

  // Type 1 is the other shape with two words replaced, and the two it takes are those that the
  // type 10 and 2 shapes have at words 37 and 38.
  u.rowType = 1;
  const std::vector<uint16_t> q = GenerateV8(u);
  EXPECT_EQ(q[14], T(1, 268));
  EXPECT_EQ(q[15], T(6, 267));
  for (uint32_t k = 0; k < 100; ++k) {
    if (k != 14 && k != 15) {
      EXPECT_EQ(q[k], p[k]) << "word " << k;
    }
  }
}

// For a pad count Q, j is Q / 15 and rest is Q % 15, and the loop word holds j - 1. Here the
// remainder is not merged with a full transfer as at version 3, so rest can be 0, and a count
// below 15 gives C(14, -1). With 46 x 16 = 736 the result is 49 and 1.
TEST(ScanProgId4V8, PadStreamInTransfersOf15) {
  struct Case {
    const char* name;
    uint32_t rowType, scanNum;
    int32_t a, b, c, d, z;
    uint32_t at;
    int32_t j, rest;
  };
  const Case cases[] = {
      // N3 x S = 30: J = 2 and a last transfer of 0 words.
      {"group 30", 8, 1, 2, 3, 5, 1, 5, 63, 2, 0},
      {"other 30", 0, 1, 2, 3, 5, 1, 5, 56, 2, 0},
      // Below 15: J = 0, the last transfer carries all.
      {"other 6", 0, 1, 2, 3, 1, 1, 1, 56, 0, 6},
      // Three times N3 x S in the type 10/11 and type 2 shapes.
      {"type 10 18", 10, 1, 2, 3, 1, 1, 1, 63, 1, 3},
      {"type 2 90", 2, 1, 2, 3, 5, 1, 5, 63, 6, 0},
      // Every grouped slot with its repeat: 2 + 3 + 4 x 5 x 2 = 45, S = 16: 720 = 48 x 15.
      {"group 720", 7, 16, 2, 3, 4, 5, 2, 63, 48, 0},
      {"other 736", 0, 16, 2, 4, 4, 5, 2, 56, 49, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupV8 u;
    u.rowType = c.rowType;
    u.scanNum = c.scanNum;
    u.a = c.a;
    u.b = c.b;
    u.c = c.c;
    u.d = c.d;
    u.z = c.z;
    const std::vector<uint16_t> p = GenerateV8(u);
    // The first word points at word 80 of the program, and both later transfers at word 81, where
    // the run of equal stream words starts.
    ExpectWords(p, {{c.at, T(1, kST)},
                    {c.at + 1, C(14, c.j - 1)},
                    {c.at + 2, T(15, kST + 1)},
                    {c.at + 3, 0x047B},
                    {c.at + 4, T(c.rest, kST + 1)}});
  }
}

// The shift clock sets Z, which is 8 at mode 0 and 17 at mode 1. Word 33 is V - Z and word 80 is 8
// x V + 5, so with L16 = 16 they go from 8 and 133 to 0 and 141.
TEST(ScanProgId4V8, ShiftClockChangesOnlyTheOtherShape) {
  SetupV8 u;
  const std::vector<uint16_t> slow = GenerateV8(u);
  u.sclk = 1;
  const std::vector<uint16_t> fast = GenerateV8(u);
  // Z = 17: V = max(16, 17) = 17.
  EXPECT_EQ(fast[33], C(10, 0));
  EXPECT_EQ(fast[36], 0x0215);
  EXPECT_EQ(fast[80], 8 * 17 + 5);
  // The stream after word 80 must not grow with V: words 81 to 96 stay as they were, and so do the
  // words after the program.
  for (uint32_t k = 0; k < 100; ++k) {
    if (k != 33 && k != 36 && k != 80) {
      EXPECT_EQ(fast[k], slow[k]) << "word " << k;
    }
  }
  // The other shapes must ignore the mode entirely, so here the whole vectors are compared.
  for (const uint32_t rowType : {8u, 21u, 10u, 11u, 2u}) {
    SetupV8 g;
    g.rowType = rowType;
    const std::vector<uint16_t> before = GenerateV8(g);
    g.sclk = 1;
    EXPECT_EQ(GenerateV8(g), before) << "type " << rowType;
  }
}

// Type 15 adds a third lower bound, ceil((6 x totalLine / 8 + 8) / 16). For 400 lines it is
// ceil(308 / 16) = 20, above L16 = 2 and Z = 8, so word 33 holds 12 and word 80 holds 165. Type 0
// with the same sizes stays at 8.
TEST(ScanProgId4V8, Type15WidensV) {
  struct Case {
    uint32_t rowType, shiftLen, totalLine;
    int32_t v;
  };
  const Case cases[] = {
      {15, 256, 40, 16},  // ceil((6 x 5 + 8) / 16) = 3: V stays max(L16, Z)
      {15, 32, 400, 20},  // ceil((6 x 50 + 8) / 16) = 20
      {0, 32, 400, 8},    // other types take max(L16, Z)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rowType << " " << c.shiftLen << " " << c.totalLine);
    SetupV8 u;
    u.rowType = c.rowType;
    u.shiftLen = c.shiftLen;
    u.totalLine = c.totalLine;
    const std::vector<uint16_t> p = GenerateV8(u);
    EXPECT_EQ(p[33], C(10, c.v - 8));
    EXPECT_EQ(p[80], 8 * c.v + 5);
  }
}

// For types 7 and 10 the group count K is 4 shifted left by the row mode, from 4 to 32. Types 8
// and 11 keep 8 in any mode tried here.
TEST(ScanProgId4V8, RowModeSetsTheGroupsOfTypes7And10) {
  struct Case {
    uint32_t rowType, rowMode;
    int32_t groups;
    uint32_t word;  // C(12, FLEXOEADDR - 2K)
  };
  const Case cases[] = {{7, 0, 4, 37},   {7, 1, 8, 37},  {7, 2, 16, 37}, {7, 3, 32, 37},
                        {8, 3, 8, 37},   {10, 0, 4, 46}, {10, 1, 8, 46}, {10, 2, 16, 46},
                        {10, 3, 32, 46}, {11, 2, 8, 46}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.rowType << " mode " << c.rowMode);
    SetupV8 u;
    u.rowType = c.rowType;
    u.rowMode = c.rowMode;
    const std::vector<uint16_t> p = GenerateV8(u);
    EXPECT_EQ(p[c.word], C(12, kO - 2 * c.groups));
    // The stream word uses max(K, 8): 4 groups still give 141, while 16 give 269 and 32 give 525.
    EXPECT_EQ(p[80], 16 * (c.groups > 8 ? c.groups : 8) + 13);
  }
}

// With no groups N3 is 2 + 3 = 5, so there are still 5 x 16 = 80 pads to send. Word 2 becomes 4 x
// (0 - 1) = -4, and no slot may be left unwritten.
TEST(ScanProgId4V8, ZeroRepeatsStillWriteTheProgram) {
  SetupV8 u;
  u.repeat = 0;  // P / R counts as 0
  u.d = 0;
  u.z = 0;
  const std::vector<uint16_t> p = GenerateV8(u);
  EXPECT_EQ(p[2], C(4, -4));
  for (uint32_t k = 0; k < 97; ++k) EXPECT_NE(p[k], kFill) << "word " << k;
}

// The returned words are not needed, because the fields checked lie in word 17 of the image, which
// is 4 + 13 and so ahead of the program at 68. The count is 5 x 2 + 1 = 11, which differs from the
// 10 in the fill.
TEST(ScanProgId4V8, DispatcherSetsTheWaitBitAndGroupCount) {
  SetupV8 u;
  u.viaDispatcher = true;
  GenerateV8(u);
  EXPECT_EQ(test::Bits(17, 7, 7), 1u);
  EXPECT_EQ(test::Bits(17, 8, 11), 11u);  // nGroups x nRepeat + 1
}

}  // namespace
}  // namespace lp
