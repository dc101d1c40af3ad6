// The scan programs of chip ids 4 and 10 outside versions 3 and 8: the shape per row-decoder
// type and card, the words of each shape, the special-refresh pads and IP fields, the shift
// clock, the row groups and the zero divisors.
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

// The load-time bases of chips 4 and 10: blocks 2 to 5 start at 266, 282, 298 and 303.
constexpr int32_t kK = 262, kO = 308, kI = 126, kZ = 198, kST = 103;
// A nonzero pattern in the tested fields shows that a generator clears them: bit 7 starts at 1 and
// must become 0 for an ordinary refresh, and the 10 in bits 8 to 11 must be replaced.
constexpr uint16_t kFill = 0x5AA5;  // bit 7 set, bits 8..11 = 10
constexpr uint32_t kIpWord = 17;    // IPREGADDR + 13

struct Setup4 {
  uint32_t version = 0;  // 4: BuildScanProgId4_v4
  uint32_t rowType = 0;
  uint32_t card = 0;
  uint32_t rowMode = 0;
  uint32_t shiftLen = 256;  // L16 = 16
  uint32_t totalLine = 64;
  uint32_t sclk = 0;
  uint32_t special = 0;  // m_nSpecialRefreshMode
  uint32_t rate = 1920;  // the candidate's nRefreshRateHi
  uint32_t subFrames = 64, repeat = 1;
  // These five go into the candidate's prefix bits, group bits, row bits, groups and repeat. Q
  // divides twice with the fraction dropped: 64 / 5 = 12, then 12 / 2 = 6.
  int32_t a = 2, b = 3, c = 4, d = 5, z = 2;  // N = 25, Q = (64 / 5) / 2 = 6
  bool withCandidate = true;
  bool viaDispatcher = false;
};

// The candidate and the globals are changed after ApplyScanState, on top of the state it sets up.
// The generator is normally called directly, so that its own writes to the image can be seen
// before the dispatcher's later ones. The 100 words returned go beyond the longest shape, 84
// words, so the fill behind it is visible.
std::vector<uint16_t> Generate4(const Setup4& u) {
  ScanState s;
  s.chip = 4;
  s.version = u.version;
  s.rowType = u.rowType;
  s.shiftLen = u.shiftLen;
  s.totalLine = u.totalLine;
  s.subFrames = u.subFrames;
  s.repeatNum = u.repeat;
  s.withCandidate = u.withCandidate;
  s.fill = kFill;
  RefreshRatePara& cand = ApplyScanState(s);
  cand.nRefreshRateHi = u.rate;
  cand.PwmMode.nPrefixBits = u.a;
  cand.PwmMode.nGroupBits = u.b;
  cand.PwmMode.nRowBits = u.c;
  cand.PwmMode.nGroups = u.d;
  cand.PwmMode.nRepeat = u.z;
  m_nControlCardID = u.card;
  m_nRowMode = u.rowMode;
  nSclk_mode = u.sclk;
  m_nSpecialRefreshMode = u.special;
  if (u.viaDispatcher) {
    test::RunScanProg();
  } else {
    // P is the sub-frame count times the repeat count, so a zero in either makes both frame
    // arguments 0.
    const uint32_t frames = u.subFrames * u.repeat;
    const ScanGenerator g = u.version == 4 ? BuildScanProgId4_v4 : BuildScanProgId4;
    g(s.shiftBits, frames, 1, s.scanNum, 4, 16, 16, 5, 5, 46, frames);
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

void ExpectRun(const std::vector<uint16_t>& p, uint32_t from, uint32_t to, uint16_t value) {
  for (uint32_t k = from; k <= to; ++k) EXPECT_EQ(p[k], value) << "word " << k;
}

enum class Shape { kGroup, kType10, kType2, kCard3, kGeneral, kGeneralV4 };

// Word 1 and the number of words tell the shapes apart.
struct ShapeMark {
  uint16_t word1;
  uint32_t words;
};

ShapeMark MarkOf(Shape shape) {
  switch (shape) {
    case Shape::kGroup: return {T(4, kK), 62};
    case Shape::kType10: return {C(6, 0), 84};
    case Shape::kType2: return {C(4, 63), 71};
    case Shape::kCard3: return {C(6, 0), 67};
    case Shape::kGeneral: return {C(6, kO + 64), 58};
    case Shape::kGeneralV4: return {C(6, 0), 58};
  }
  return {};
}

TEST(ScanProgId4, ShapeByRowTypeAndCard) {
  struct Case {
    uint32_t version, card, rowType;
    Shape shape;
  };
  // Row types 2, 10 and 11 and the group types keep their shape whatever the card. The other types
  // listed take the card-3 shape on card 3 and the general one elsewhere, and version 4 changes
  // just that general shape.
  const Case cases[] = {
      {0, 3, 2, Shape::kType2},     {0, 3, 10, Shape::kType10},   {0, 3, 11, Shape::kType10},
      {0, 3, 7, Shape::kGroup},     {0, 3, 21, Shape::kGroup},    {0, 3, 25, Shape::kGroup},
      {0, 3, 1, Shape::kCard3},     {0, 3, 0, Shape::kCard3},     {0, 3, 15, Shape::kCard3},
      {0, 0, 1, Shape::kGeneral},   {0, 0, 0, Shape::kGeneral},   {0, 2, 9, Shape::kGeneral},
      {0, 0, 6, Shape::kGroup},     {0, 0, 2, Shape::kType2},     {4, 3, 2, Shape::kType2},
      {4, 3, 8, Shape::kGroup},     {4, 3, 11, Shape::kType10},   {4, 3, 1, Shape::kCard3},
      {4, 0, 1, Shape::kGeneralV4}, {4, 0, 0, Shape::kGeneralV4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "version " << c.version << " card " << c.card << " type " << c.rowType);
    Setup4 u;
    u.version = c.version;
    u.card = c.card;
    u.rowType = c.rowType;
    const std::vector<uint16_t> p = Generate4(u);
    const ShapeMark mark = MarkOf(c.shape);
    EXPECT_EQ(p[1], mark.word1);
    // A written last word followed by untouched fill fixes the length of the shape exactly.
    EXPECT_NE(p[mark.words - 1], kFill);
    EXPECT_EQ(p[mark.words], kFill) << "the shape ends at word " << mark.words - 1;
    // Only the general shape of version 4 sets the image's word 1.
    EXPECT_EQ(MainWord(1), c.shape == Shape::kGeneralV4 ? 0x4052 : kFill);
  }
}

TEST(ScanProgId4, GroupShapeWords) {
  Setup4 u;
  u.rowType = 8;  // K = 8, X = 8
  const std::vector<uint16_t> p = Generate4(u);
  // Word 22 holds kO - 8 x K = kO - 64. Word 32 stores 1024 / 5 = 204 transfers less one, and word
  // 39 is 16 x X + 13 = 141.
  ExpectWords(p, {{0, C(0, kO)},       {1, T(4, kK)},        {2, C(6, 0)},
                  {3, C(4, 63)},       {4, C(2, 15)},        {5, T(17, 266)},
                  {6, 0x0907},         {7, T(5, 298)},       {10, 0x05DB},
                  {11, T(1, 302)},     {12, 0x3ADE},         {13, 0xFFFF},
                  {15, 0xFFFF},        {16, C(8, kI)},       {17, 0x1C19},
                  {18, C(10, 8)},      {21, 0x20F3},         {22, C(12, kO - 64)},
                  {23, C(8, 4)},       {24, T(1, kI + 128)}, {25, 0x1063},
                  {26, C(8, 56)},      {28, 0x2063},         {29, C(9, 1025)},
                  {30, C(9, 1039)},    {31, T(1, kST)},      {32, C(14, 1024 / 5 - 1)},
                  {33, T(5, kST + 1)}, {34, 0x047B},         {35, 0xFFFF},
                  {36, 0xF808},        {37, 0x8846},         {38, 0xFFFF},
                  {39, 16 * 8 + 13}});
  // L16 = 16 gives 8 x 16 - 2 = 126 for the pad words; a different shift length would change them.
  ExpectRun(p, 40, 61, 8 * 16 - 2);
}

TEST(ScanProgId4, Type10ShapeWords) {
  Setup4 u;
  u.rowType = 10;  // row mode 0: K = 64 / 16 = 4, X = 8
  const std::vector<uint16_t> p = Generate4(u);
  // With K = 4, word 28 is kZ + 32 x 4. Word 40 counts three times the 1024 pads of the group
  // shape: 3072 / 5 = 614, stored as 613.
  ExpectWords(p, {{0, T(4, kK)},        {1, C(6, 0)},          {2, C(4, 63)},
                  {3, C(2, 15)},        {4, C(0, kO + 128)},   {5, T(10, 266)},
                  {7, C(0, kO + 64)},   {8, T(15, 282)},       {10, C(0, kO)},
                  {11, T(15, 298)},     {13, T(5, 303)},       {14, 0x068B},
                  {16, 0x079B},         {17, T(1, 307)},       {18, T(7, 299)},
                  {19, 0xFFFF},         {22, C(8, kI)},        {23, C(12, kK - kI - 8)},
                  {24, C(10, 8)},       {28, C(12, kZ + 128)}, {29, C(8, 36)},
                  {30, T(1, kI + 128)}, {32, C(8, 24)},        {35, C(9, 1037)},
                  {38, 0xFFFF},         {39, T(1, kST)},       {40, C(14, 3072 / 5 - 1)},
                  {41, T(5, kST + 1)},  {42, 0x047B},          {46, T(31, 4)},
                  {47, T(17, 35)},      {50, 0xFFFF},          {51, 16 * 8 + 13}});
  ExpectRun(p, 52, 83, 8 * 16 - 2);
}

TEST(ScanProgId4, Type2ShapeWords) {
  Setup4 u;
  u.rowType = 2;
  const std::vector<uint16_t> p = Generate4(u);
  // Blocks 2 to 4 shortened by a - 8 = -6: block 4 of 5 words gives a count of -1.
  ExpectWords(p, {{0, T(4, kK)},
                  {1, C(4, 63)},
                  {2, C(2, 15)},
                  {3, C(0, kO + 128)},
                  {4, T(10, 266)},
                  {6, T(10, 282)},
                  {7, C(0, kO + 64)},
                  {9, T(-1, 298)},
                  {10, C(0, kO)},
                  {12, T(5, 303)},
                  {15, T(1, 266)},
                  {16, 0xFFFF},
                  {17, C(8, kI)},
                  {18, C(12, kZ - kI - 4)},
                  {19, C(10, 16)},
                  {22, T(8, kZ)},
                  {24, 0x018F},
                  {26, T(1, kST)},
                  {27, C(14, 3072 / 6 - 1)},
                  {28, T(6, kST + 1)},
                  {30, T(1, kST + 33)},
                  {31, T(1, kST + 34)},
                  {33, 0xF808},
                  {34, 0x8846},
                  {36, 8 * 16 + 5},
                  {69, 45},
                  {70, 9}});
  ExpectRun(p, 37, 68, 8 * 16 - 2);
}

TEST(ScanProgId4, Card3ShapeWords) {
  Setup4 u;
  u.rowType = 1;
  u.card = 3;
  const std::vector<uint16_t> p = Generate4(u);
  // The stream starts with two words at kST here, so the pads begin at kST + 2, and after 20 pad
  // words the last two transfers read kST + 22 and kST + 23.
  ExpectWords(p, {{0, C(0, kO)},
                  {1, C(6, 0)},
                  {2, T(4, kK)},
                  {3, T(4, kK + 4)},
                  {4, T(7, kK + 3)},
                  {5, C(4, 63)},
                  {6, C(2, 15)},
                  {7, T(10, 282)},
                  {9, T(5, 303)},
                  {12, T(1, 266)},
                  {16, C(8, kZ - 12)},
                  {17, 0x0119},
                  {18, C(10, 16)},
                  {21, 0x2347},
                  {23, T(8, kZ)},
                  {24, 0x31E3},
                  {25, T(1, kZ - 4)},
                  {26, 0x004F},
                  {28, 0xFFFF},
                  {29, T(2, kST)},
                  {31, T(2, kST)},
                  {32, C(14, 1024 / 6 - 1)},
                  {33, T(6, kST + 2)},
                  {35, T(1, kST + 22)},
                  {36, T(1, kST + 23)},
                  {39, 0xFFFF},
                  {40, 0xF808},
                  {41, 0x8846},
                  {43, 8 * 16 + 5},
                  {44, 5},
                  {65, 45},
                  {66, 9}});
  ExpectRun(p, 45, 64, 8 * 16 - 2);
}

TEST(ScanProgId4, GeneralShapeWords) {
  const std::vector<uint16_t> p = Generate4(Setup4{});
  // Word 3 is C(4, P x (P - 1) / P) with input 11 = P.
  ExpectWords(p, {{0, C(0, kO)},
                  {1, C(6, kO + 64)},
                  {2, T(4, kK)},
                  {3, C(4, 63)},
                  {4, C(2, 15)},
                  {5, T(17, 266)},
                  {6, 0x0937},
                  {7, T(5, 298)},
                  {8, C(2, 14)},
                  {9, T(17, 282)},
                  {11, T(5, 303)},
                  {13, 0x0653},
                  {14, T(1, 266)},
                  {16, C(8, kI)},
                  {17, 0x0899},
                  {18, C(10, 16)},
                  {21, T(8, kZ)},
                  {23, 0x018F},
                  {25, T(1, kST)},
                  {26, C(14, 1024 / 6 - 1)},
                  {27, T(6, kST + 1)},
                  {29, T(1, kST + 21)},
                  {30, T(1, kST + 22)},
                  {32, 0xF808},
                  {33, 0x8846},
                  {35, 8 * 16 + 5},
                  {56, 45},
                  {57, 9}});
  ExpectRun(p, 36, 55, 8 * 16 - 2);
}

TEST(ScanProgId4, GeneralShapeOfVersion4Words) {
  Setup4 u;
  u.version = 4;
  const std::vector<uint16_t> p = Generate4(u);
  // Y = 9 here: word 15 holds Y - 1 = 8 and word 35 holds 8 x 9 - 3 = 69, where the general shape
  // has 8 x 16 + 5.
  ExpectWords(p, {{0, C(0, kO)},
                  {1, C(6, 0)},
                  {3, C(4, 63)},
                  {7, T(16, 282)},
                  {10, 0x05DB},
                  {11, 0x2244},
                  {12, 0x1A44},
                  {14, 0x0899},
                  {15, C(10, 8)},
                  {16, C(8, kI)},
                  {18, C(8, kZ)},
                  {21, 0x11B3},
                  {22, T(8, kZ - 8)},
                  {26, C(14, 1024 / 6 - 1)},
                  {27, T(6, kST + 1)},
                  {29, 0xFFFF},
                  {31, 0xFFFF},
                  {32, 0xF808},
                  {33, 0x8846},
                  {35, 8 * 9 - 3},
                  {56, 5},
                  {57, 0x0071}});
  ExpectRun(p, 36, 55, 8 * 16 - 2);

  // Type 1 alone streams its own black-section words.
  u.rowType = 1;
  const std::vector<uint16_t> q = Generate4(u);
  EXPECT_EQ(q[11], 0x0A4C);
  EXPECT_EQ(q[12], T(6, 267));
  for (uint32_t k = 0; k < 58; ++k) {
    if (k != 11 && k != 12) {
      EXPECT_EQ(q[k], p[k]) << "word " << k;
    }
  }
}

// The op-14 word and its transfer, and IPREGADDR + 13, of each shape.
struct PadWords {
  Shape shape;
  uint32_t op14;
  uint16_t ordinaryOp, ordinaryXfer, specialOp, specialXfer;
};

// Picks the smallest change from the default setup that leads to each shape. The general shape is
// the default itself, and version 4 makes Generate4 call the other generator.
Setup4 SetupOf(Shape shape) {
  Setup4 u;
  switch (shape) {
    case Shape::kGroup: u.rowType = 7; break;
    case Shape::kType10: u.rowType = 11; break;
    case Shape::kType2: u.rowType = 2; break;
    case Shape::kCard3: u.card = 3; break;
    case Shape::kGeneral: break;
    case Shape::kGeneralV4: u.version = 4; break;
  }
  return u;
}

TEST(ScanProgId4, SpecialRefreshStreamsSinglePads) {
  // N x S = 400 pads one by one; the ordinary words divide P x S = 1024 by d = 5 or Q = 6.
  const PadWords shapes[] = {
      {Shape::kGroup, 32, C(14, 203), T(5, kST + 1), C(14, 399), T(1, kST + 1)},
      {Shape::kType2, 27, C(14, 511), T(6, kST + 1), C(14, 1199), T(1, kST + 1)},
      {Shape::kCard3, 32, C(14, 169), T(6, kST + 2), C(14, 399), T(1, kST + 2)},
      {Shape::kGeneral, 26, C(14, 169), T(6, kST + 1), C(14, 399), T(1, kST + 1)},
      {Shape::kGeneralV4, 26, C(14, 169), T(6, kST + 1), C(14, 399), T(1, kST + 1)},
  };
  struct Refresh {
    uint32_t mode, rate;
    bool special;
  };
  // The refresh is special when the mode is nonzero and the rate is exactly 2400, 3000 or 3960.
  // The 2401 row guards the exact match, and the mode-0 rows show that the rate alone is not
  // enough.
  const Refresh refreshes[] = {{1, 2400, true},  {2, 3000, true},  {1, 3960, true},
                               {5, 3000, true},  {1, 2401, false}, {2, 1920, false},
                               {0, 2400, false}, {0, 3960, false}};
  for (const PadWords& s : shapes) {
    for (const Refresh& r : refreshes) {
      SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(s.shape) << " mode " << r.mode
                                      << " rate " << r.rate);
      Setup4 u = SetupOf(s.shape);
      u.special = r.mode;
      u.rate = r.rate;
      const std::vector<uint16_t> p = Generate4(u);
      EXPECT_EQ(p[s.op14], r.special ? s.specialOp : s.ordinaryOp);
      EXPECT_EQ(p[s.op14 + 1], r.special ? s.specialXfer : s.ordinaryXfer);
      // An ordinary refresh also writes the word: bit 7 and bits 8 to 11 are cleared from the
      // fill's 1 and 10. The two checks on the bits around them show that the rest of the word is
      // kept.
      EXPECT_EQ(test::Bits(kIpWord, 7, 7), r.special ? 1u : 0u);
      EXPECT_EQ(test::Bits(kIpWord, 8, 11), r.special ? 6u : 0u) << "d + 1";
      EXPECT_EQ(test::Bits(kIpWord, 0, 6), kFill & 0x7Fu);
      EXPECT_EQ(test::Bits(kIpWord, 12, 15), kFill >> 12);
    }
  }
}

TEST(ScanProgId4, Type10ShapeIgnoresTheSpecialRefresh) {
  Setup4 u = SetupOf(Shape::kType10);
  const std::vector<uint16_t> ordinary = Generate4(u);
  u.special = 1;
  u.rate = 2400;
  EXPECT_EQ(Generate4(u), ordinary);
  // The whole word still equals the fill, so this shape leaves the bit and the count field alone
  // instead of clearing them.
  EXPECT_EQ(MainWord(kIpWord), kFill);
}

TEST(ScanProgId4, DispatcherWritesTheGroupCountOverTheGenerators) {
  // The dispatcher then stores nGroups x nRepeat + 1 = 11 in bits 8..11; bit 7 stays.
  for (const bool special : {false, true}) {
    SCOPED_TRACE(special);
    Setup4 u;
    u.viaDispatcher = true;
    u.special = special ? 1 : 0;
    u.rate = 2400;
    // The returned program is not needed; the call is made for what it leaves in the image word.
    // Without the dispatcher bits 8 to 11 would read 6 or 0, so 11 shows that the later write
    // replaces them.
    Generate4(u);
    EXPECT_EQ(test::Bits(kIpWord, 7, 7), special ? 1u : 0u);
    EXPECT_EQ(test::Bits(kIpWord, 8, 11), 11u);
  }
}

TEST(ScanProgId4, FastShiftClockDoublesTheRowDecoderTransfer) {
  struct Case {
    Shape shape;
    uint32_t transfer, tail;
    uint16_t tailFast[2];
  };
  // tail is the first of the two closing words. In the type-2 and general shapes they rise by 32,
  // from 45 and 9 to 77 and 41; in the card-3 shape they become 5 and 113.
  const Case cases[] = {{Shape::kType2, 22, 69, {77, 41}},
                        {Shape::kCard3, 23, 65, {5, 113}},
                        {Shape::kGeneral, 21, 56, {77, 41}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    Setup4 u = SetupOf(c.shape);
    const std::vector<uint16_t> slow = Generate4(u);
    u.sclk = 1;
    const std::vector<uint16_t> fast = Generate4(u);
    EXPECT_EQ(slow[c.transfer], T(8, kZ));
    EXPECT_EQ(fast[c.transfer], T(16, kZ));
    EXPECT_EQ(fast[c.tail], c.tailFast[0]);
    EXPECT_EQ(fast[c.tail + 1], c.tailFast[1]);
    for (uint32_t k = 0; k < 100; ++k) {
      if (k != c.transfer && k != c.tail && k != c.tail + 1) {
        EXPECT_EQ(fast[k], slow[k]) << "word " << k;
      }
    }
  }
  // These two shapes do not use the shift clock, so the complete programs must be equal.
  for (const Shape shape : {Shape::kGroup, Shape::kType10}) {
    Setup4 u = SetupOf(shape);
    const std::vector<uint16_t> slow = Generate4(u);
    u.sclk = 1;
    EXPECT_EQ(Generate4(u), slow) << static_cast<int>(shape);
  }
}

TEST(ScanProgId4, Version4ShiftClockEntersOnlyY) {
  struct Case {
    uint32_t shiftLen, sclk;
    int32_t y;
  };
  // Y = max((max(L16 / 2, ceil(64 / 16)) + 1) x (sclk + 1), 9 or 17).
  const Case cases[] = {{64, 0, 9}, {64, 1, 17}, {256, 0, 9}, {256, 1, 18}, {512, 0, 17}};
  // Length 64 has L16 = 4, so the line groups decide: 4 + 1 = 5, raised to 9. With the fast clock
  // it is 10, raised to 17. Length 256 gives 8 + 1 = 9, doubled to 18, which is above the lower
  // limit.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shiftLen << " " << c.sclk);
    Setup4 u;
    u.version = 4;
    u.shiftLen = c.shiftLen;
    // The slow program is built at the same shift length, so the comparison below isolates the
    // clock. For the rows with sclk 0 it is the same program, and the two Y words are checked
    // against the table alone.
    const std::vector<uint16_t> slow = Generate4(u);
    u.sclk = c.sclk;
    const std::vector<uint16_t> p = Generate4(u);
    EXPECT_EQ(p[15], C(10, c.y - 1));
    EXPECT_EQ(p[35], 8 * c.y - 3);
    for (uint32_t k = 0; k < 100; ++k) {
      if (k != 15 && k != 35) {
        EXPECT_EQ(p[k], slow[k]) << "word " << k;
      }
    }
  }
}

TEST(ScanProgId4, RowModeSetsTheGroupsOfTypes7And10) {
  struct Case {
    uint32_t rowType, rowMode;
    int32_t groups;
  };
  // 64 lines in groups of 16 / 2^m_nRowMode (types 7 and 10) or 8.
  const Case cases[] = {{7, 0, 4},  {7, 1, 8},  {7, 2, 16},  {7, 3, 32},  {8, 3, 8},  {21, 2, 8},
                        {10, 0, 4}, {10, 1, 8}, {10, 2, 16}, {10, 3, 32}, {11, 0, 8}, {11, 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.rowType << " mode " << c.rowMode);
    Setup4 u;
    u.rowType = c.rowType;
    u.rowMode = c.rowMode;
    const std::vector<uint16_t> p = Generate4(u);
    // X is the larger of K and L16 / 2, which is 8 at the default shift length, so the groups show
    // in word 18 or 24 from K = 16 on.
    const int32_t x = c.groups > 8 ? c.groups : 8;
    if (c.rowType == 10 || c.rowType == 11) {
      EXPECT_EQ(p[28], C(12, kZ + 32 * c.groups));
      EXPECT_EQ(p[24], C(10, x));
    } else {
      EXPECT_EQ(p[22], C(12, kO - 8 * c.groups));
      EXPECT_EQ(p[18], C(10, x));
    }
  }
}

TEST(ScanProgId4, XNeverFallsBelowTheRowGroups) {
  struct Case {
    uint32_t shiftLen;
    int32_t x;
  };
  // L16 / 2 drops its fraction: 272 has L16 = 17 and still gives 8, 288 has 18 and gives 9. Length
  // 64 would give 2 and is held at K = 8.
  const Case cases[] = {{64, 8}, {256, 8}, {272, 8}, {288, 9}, {512, 16}};  // K = 8
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shiftLen);
    Setup4 u;
    u.rowType = 6;
    u.shiftLen = c.shiftLen;
    const std::vector<uint16_t> p = Generate4(u);
    EXPECT_EQ(p[18], C(10, c.x));
    // Word 23 is built on X - 8, so the lower limit on X keeps its argument from going below 4.
    EXPECT_EQ(p[23], C(8, 8 * (c.x - 8) + 4));
    EXPECT_EQ(p[39], 16 * c.x + 13);
  }
}

TEST(ScanProgId4, ZeroDivisorsStillWriteTheWholeShape) {
  struct Case {
    const char* name;
    uint32_t subFrames, repeat;
    int32_t d, z;
    bool withCandidate;
  };
  // R = 0 also makes P zero, as P includes the repeat count. In the row with d = 10 and z = 8 no
  // input is zero, but 64 / 10 = 6 and 6 / 8 = 0, so the divisor Q becomes 0 on the way.
  const Case cases[] = {{"d 0", 64, 1, 0, 2, true},      {"z 0", 64, 1, 5, 0, true},
                        {"R 0", 64, 0, 5, 2, true},      {"P 0", 0, 1, 5, 2, true},
                        {"P < d z", 64, 1, 10, 8, true}, {"no candidate", 64, 1, 5, 2, false}};
  for (const Case& c : cases) {
    for (const Shape shape : {Shape::kGroup, Shape::kType10, Shape::kType2, Shape::kCard3,
                              Shape::kGeneral, Shape::kGeneralV4}) {
      SCOPED_TRACE(testing::Message() << c.name << " shape " << static_cast<int>(shape));
      Setup4 u = SetupOf(shape);
      u.subFrames = c.subFrames;
      u.repeat = c.repeat;
      u.d = c.d;
      u.z = c.z;
      u.withCandidate = c.withCandidate;
      const std::vector<uint16_t> p = Generate4(u);
      const uint32_t words = MarkOf(shape).words;
      ExpectRun(p, words, words, kFill);
      for (uint32_t k = 0; k < words; ++k) {
        // Data words hold pads of 126; only a stray kFill value would mean a skipped word.
        EXPECT_NE(p[k], kFill) << "word " << k;
      }
    }
  }
  // Q = (64 / 10) / 8 = 0: the op-14 word holds C(14, -1) and the transfer moves 0 words.
  Setup4 u;
  u.d = 10;
  u.z = 8;
  const std::vector<uint16_t> p = Generate4(u);
  // A division by Q = 0 counts as 0 transfers, and the stored count less one is -1. The program
  // keeps its length, so the words after it stay in place.
  EXPECT_EQ(p[26], C(14, -1));
  EXPECT_EQ(p[27], T(0, kST + 1));
  // R = 0 in the group shape: P / R counts as 0.
  u = SetupOf(Shape::kGroup);
  u.repeat = 0;
  EXPECT_EQ(Generate4(u)[3], C(4, -1));
}

}  // namespace
}  // namespace lp
