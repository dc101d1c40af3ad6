// Light of a slot-mode frame: the flattened pulse lists, the correction terms of a code's
// luminance, and the level-to-code table, on frames laid out by small test callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/level_code.h"
#include "subframe/slot/slot_luminance.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Width of the one pulse of slot c, which shows bit c mod 16, in every row.
int32_t g_width[32];

// Lays out a frame with one pulse per slot, using only the pulse array, the column count and the
// row count of its arguments. The widths come from g_width, so a test has to fill that array
// before it evaluates a record. Columns past 15 start again at bit 0: column 17 shows bit 1.
void OnePulsePerSlot(SlotPulse* pulses, int32_t*, int32_t, int32_t c, int32_t r, const int32_t*,
                     int32_t, int32_t, double) {
  for (int32_t row = 0; row < r; ++row) {
    for (int32_t col = 0; col < c; ++col) {
      SlotPulse& s = pulses[row * c + col];
      s.nPulses = 1;
      s.nBit[0] = col % 16;
      s.nWidth[0] = g_width[col];
      s.nBit[1] = kSlotNone;
      s.nWidth[1] = 0;
    }
  }
}

const int32_t kSeq[512] = {};

// Pulses per row equal slots per row because the callback gives each slot exactly one pulse.
SlotModeRecord Record(uint32_t slots, uint32_t rows) {
  return SlotModeRecord{1, slots, slots, rows, 1, 0, 0, 1, 1, kSeq, OnePulsePerSlot};
}

TEST(FlattenSlotPulses, ListsThePulsesInFrameOrder) {
  SlotPulse p[4] = {};
  // Slots 0 and 2 supply the five expected pulses. Slots 1 and 3 have pulse counts of 0 and 4,
  // outside 1..3, and must add nothing although their entries are filled in.
  p[0] = SlotPulse{2, {7, 15, 0}, {1, 0, 0}, {30, 40, 0}, 0};
  p[1] = SlotPulse{0, {9, 9, 9}, {0, 0, 0}, {99, 99, 99}, 0};  // no pulses: nothing added
  p[2] = SlotPulse{3, {1, 2, 1}, {0, 0, 0}, {5, -6, 7}, 0};
  p[3] = SlotPulse{4, {9, 9, 9}, {0, 0, 0}, {99, 99, 99}, 0};
  uint32_t widths[8], bits[8];
  std::memset(widths, 0xEE, sizeof widths);
  std::memset(bits, 0xEE, sizeof bits);
  FlattenSlotPulses(p, 2, 2, widths, bits);
  // A negative width is not dropped or clamped; it appears in the list as its unsigned 32-bit
  // value.
  const uint32_t wantW[] = {30, 40, 5, static_cast<uint32_t>(-6), 7};
  const uint32_t wantB[] = {7, 15, 1, 2, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(widths[i], wantW[i]) << i;
    EXPECT_EQ(bits[i], wantB[i]) << i;
  }
  // The sixth entry still holds the 0xEE fill, so nothing was written behind the last pulse.
  EXPECT_EQ(widths[5], 0xEEEEEEEEu);
}

TEST(FlattenSlotPulses, NullArrayLeavesTheLists) {
  uint32_t widths[2] = {3, 4}, bits[2] = {5, 6};
  FlattenSlotPulses(nullptr, 2, 1, widths, bits);
  EXPECT_EQ(widths[0], 3u);
  EXPECT_EQ(bits[1], 6u);
}

// One row of bits 0..3, 10 clocks each: a x lit rows + b x re-lights separate the codes.
TEST(EvalSlotModeCodes, CountsLitRowsAndRelightsWithinARow) {
  for (int i = 0; i < 4; ++i) g_width[i] = 10;
  const SlotModeRecord rec = Record(4, 1);
  // Bit b lights slot b here. Code 0b0101 gives 20 clocks of light, 100 for the lit row and 1000
  // for the re-light, 1120 in all; 0b0110 has the same clocks but no gap between them. Its dark
  // first slot does not count as a re-light.
  const int32_t codes[] = {0b0101, 0b0110, 0, 0b1111};
  double out[4] = {};
  EXPECT_EQ(EvalSlotModeCodes(&rec, 40, 5, 0, 2.0, 100.0, 1000.0, 0.0, codes, 4, out), 0);
  EXPECT_EQ(out[0], 20.0 + 100.0 + 1000.0);  // (w, 0, w, 0): one re-light
  EXPECT_EQ(out[1], 20.0 + 100.0);           // (0, w, w, 0): none
  EXPECT_EQ(out[2], 0.0);                    // dark
  EXPECT_EQ(out[3], 40.0 + 100.0);
  EXPECT_EQ(m_nPulseOnWidth[0], 10u);  // the last code's lit widths
}

struct HighRowsCase {
  const char* name;
  uint32_t p;
  int32_t code;
  double rows;
};

class HighRowsTest : public ::testing::TestWithParam<HighRowsCase> {};

// A dark frame of two rows: only c x highRows is left.
TEST_P(HighRowsTest, LightsEveryRowForBitsFrom17MinusP) {
  const HighRowsCase& c = GetParam();
  std::memset(g_width, 0, sizeof g_width);
  // The slot count p sets the first bit that counts: 17 - 4 = 13, so bit 13 gives both rows and
  // bit 12 none. For p = 18 the result would be below bit 0, and no row is expected even with all
  // sixteen bits set.
  const SlotModeRecord rec = Record(c.p, 2);
  // No case expects a negative value, so a result that was never written fails.
  double out = -1.0;
  EvalSlotModeCodes(&rec, 100, 5, 0, 2.0, 0.0, 0.0, 1.0, &c.code, 1, &out);
  EXPECT_EQ(out, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Pulses, HighRowsTest,
                         ::testing::Values(HighRowsCase{"P4Bit13", 4, 1 << 13, 2.0},
                                           HighRowsCase{"P4Bit12", 4, 1 << 12, 0.0},
                                           HighRowsCase{"P14Bit3", 14, 1 << 3, 2.0},
                                           HighRowsCase{"P14Bit2", 14, 0b111, 0.0},
                                           HighRowsCase{"P18All", 18, 0xFFFF, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the whole calculation on a one-row frame and leaves the results in tables shared by the
// program, so each test calls Run before it reads them. The last argument m is the number of low
// bits of which a code may set at most one; 0 sets no such limit.
class Calc16t16SlotModeTest : public ::testing::Test {
 protected:
  // One row of 16 slots, bit b for widths[b].
  void Run(const int32_t (&widths)[16], int32_t m) {
    std::memcpy(g_width, widths, sizeof widths);
    const SlotModeRecord rec = Record(16, 1);
    EXPECT_EQ(Calc16t16SlotMode(&rec, &m_16t16Block, 1000, 5, 0, 2.0, 0, 0, 0, m_nLevelCode,
                                m_dLevelError, m),
              -1);
  }
  // Width 2^b for bit b makes the light of code n exactly n, and the full code gives 65535, the
  // top level.
  static constexpr int32_t kBinary[16] = {1,   2,   4,    8,    16,   32,   64,    128,
                                          256, 512, 1024, 2048, 4096, 8192, 16384, 32768};
};

TEST_F(Calc16t16SlotModeTest, BinaryWidthsMapEveryLevelToItsOwnCode) {
  Run(kBinary, 0);
  for (int b = 0; b < 16; ++b) EXPECT_EQ(m_16t16Block.dBitLuminance[b], kBinary[b]);
  for (int32_t level : {0, 1, 3, 255, 40000, 65535}) {
    EXPECT_EQ(m_nLevelCode[level], level);
    EXPECT_EQ(m_dLevelError[level], 0.0);
  }
  EXPECT_EQ(m_dCodeLuminance[12345], 12345.0);
}

TEST_F(Calc16t16SlotModeTest, CodesWithTwoLowBitsSetDoNotTakePart) {
  Run(kBinary, 4);
  for (int32_t level = 0; level < 65536; ++level) {
    ASSERT_LE(std::popcount(static_cast<uint32_t>(m_nLevelCode[level]) & 0xFu), 1) << level;
  }
  // Code 3 sets two of the four low bits and is left out, while code 4 sets only one and returns.
  EXPECT_EQ(m_nLevelCode[3], 2);  // level 3 repeats level 2
  EXPECT_EQ(m_nLevelCode[4], 4);
}

TEST_F(Calc16t16SlotModeTest, UnreachedLevelsRepeatTheLevelBelow) {
  int32_t widths[16];
  std::memcpy(widths, kBinary, sizeof widths);
  widths[0] = 0;  // odd codes add nothing: odd levels below the top are not reached
  Run(widths, 0);
  EXPECT_EQ(m_nLevelCode[0], 0);
  EXPECT_EQ(m_dLevelError[0], 0.0);
  // Level 1001 takes code 1000 together with that level's error; the error is not measured again
  // against 1001.
  for (int32_t level : {1, 5, 1001, 30001}) {
    EXPECT_EQ(m_nLevelCode[level], level - 1) << level;
    EXPECT_EQ(m_dLevelError[level], m_dLevelError[level - 1]) << level;
    EXPECT_EQ(m_dLevelError[level - 1], m_dCodeLuminance[level - 1] - (level - 1)) << level;
  }
}

TEST_F(Calc16t16SlotModeTest, StepTableTakesTheDecodedLevelsCodeAndIsPacked) {
  Run(kBinary, 0);
  int32_t capped = 0;
  for (int32_t i = 0; i < 3072; ++i) {
    const int32_t level = DecodeLevelIndex3072(i);
    // Decoded levels can exceed 65535, the last level in the code table, so they are capped before
    // the lookup.
    const uint32_t want = static_cast<uint32_t>(m_nLevelCode[level > 65535 ? 65535 : level]);
    ASSERT_EQ(m_16t16Block.nStepCode[i], want) << i;
    capped += level > 65535 ? 1 : 0;
  }
  // Shows that the cap above was really exercised.
  EXPECT_GT(capped, 0);
  EXPECT_EQ(m_16t16Block.nStepCode[3071], 65535u);
  // The first 1024 steps are interleaved from two halves: entries 6 and 7 of the first packed
  // block are steps 3 and 515.
  for (int32_t i = 0; i < 512; ++i) {
    ASSERT_EQ(m_16t16Block.nPackedCode1[2 * i], m_16t16Block.nStepCode[i]);
    ASSERT_EQ(m_16t16Block.nPackedCode1[2 * i + 1], m_16t16Block.nStepCode[i + 512]);
  }
  // The other two blocks keep step order: entry 5 is step 1029 in the second and step 2053 in the
  // third.
  for (int32_t i = 0; i < 1024; ++i) {
    ASSERT_EQ(m_16t16Block.nPackedCode2[i], m_16t16Block.nStepCode[1024 + i]);
    ASSERT_EQ(m_16t16Block.nPackedCode3[i], m_16t16Block.nStepCode[2048 + i]);
  }
}

TEST_F(Calc16t16SlotModeTest, DarkFrameKeepsItsRawScale) {
  const int32_t dark[16] = {};
  Run(dark, 0);
  // A total light of 0 must give 0.0 here; a NaN from dividing by that total would fail the
  // comparison.
  EXPECT_EQ(m_dCodeLuminance[65535], 0.0);
  EXPECT_EQ(m_nLevelCode[0], 0);
  // No code gives more light than code 0, so the top level falls back to it as well.
  EXPECT_EQ(m_nLevelCode[65535], 0);
}

}  // namespace
}  // namespace lp
