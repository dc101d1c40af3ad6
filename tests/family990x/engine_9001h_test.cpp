// The chip-32 engine: table-set choice, level and gamma codes of both series, slot timing.
#include "family990x/engine_9001h.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family990x/dm_tables_9001h.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// One row of the choice table: the three inputs, then the counts and set number the chosen set
// must carry. The name becomes the suffix of the generated test name, so it has to be unique and
// made of letters, digits and underscores.
struct SetChoice {
  const char* name;
  int32_t dmMode;
  int32_t fixClass;
  int32_t selector;
  int32_t countA;
  int32_t setIndex;
};

class DmTableSetChoice : public ::testing::TestWithParam<SetChoice> {};

// Inputs out of range must fall to the nearest set and not fail: in mode 9, class 0 gives set 1
// and class 7 gives set 4. Mode 10 is served like mode 11. countA differs between the sets listed
// here, so it identifies the table, while countB is 2305 in each row.
TEST_P(DmTableSetChoice, ClampsTheClassAndSelector) {
  const SetChoice& c = GetParam();
  const DmTableSet9001H& set = SelectDmTableSet9001H(c.dmMode, c.fixClass, c.selector);
  EXPECT_EQ(set.countA, c.countA);
  EXPECT_EQ(set.setIndex, c.setIndex);
  EXPECT_EQ(set.countB, 2305);
}

INSTANTIATE_TEST_SUITE_P(Sets, DmTableSetChoice,
                         ::testing::Values(SetChoice{"mode9_class0_as_1", 9, 0, 0, 2383, 1},
                                           SetChoice{"mode9_class7_as_4", 9, 7, 0, 2127, 4},
                                           SetChoice{"mode11_class1", 11, 1, 5, 2384, 1},
                                           SetChoice{"mode11_class3", 11, 3, 0, 2184, 3},
                                           SetChoice{"mode10_as_11", 10, 2, 0, 2276, 2},
                                           SetChoice{"mode11_class4_selector2", 11, 4, 2, 2126, 4},
                                           SetChoice{"mode11_class4_selector9_as_7", 11, 4, 9, 2122,
                                                     4},
                                           SetChoice{"mode11_class4_selector3", 11, 4, 3, 2122, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The addresses are compared, not the contents: two requests that fall on the same variant must
// return a reference to the same lasting object. Variants 0 and 1 must be different objects, and
// the two dm modes must not share their codesA table.
TEST(DmTableSetChoice, SelectorsBelowZeroTakeVariantZero) {
  EXPECT_EQ(&SelectDmTableSet9001H(11, 4, -1), &SelectDmTableSet9001H(11, 4, 0));
  EXPECT_NE(&SelectDmTableSet9001H(11, 4, 0), &SelectDmTableSet9001H(11, 4, 1));
  EXPECT_NE(SelectDmTableSet9001H(11, 4, 0).codesA, SelectDmTableSet9001H(9, 4, 0).codesA);
}

// The built-in sets keep the shape the chip needs: every table rises from 0 to within 2 of its
// range's top, and the gamma codes of dm mode 11 rise strictly.
TEST(DmTableSets9001H, EveryTableRisesFromZeroToTheTopOfItsRange) {
  struct Key {
    int32_t mode, cls, sel;
  };
  // The selector is varied only for class 4 of mode 11; the other classes are taken with selector
  // 0.
  const Key keys[] = {{9, 1, 0},  {9, 2, 0},  {9, 3, 0},  {9, 4, 0},  {11, 1, 0}, {11, 2, 0},
                      {11, 3, 0}, {11, 4, 0}, {11, 4, 1}, {11, 4, 2}, {11, 4, 3}};
  for (const Key& k : keys) {
    const DmTableSet9001H& s = SelectDmTableSet9001H(k.mode, k.cls, k.sel);
    // The tops leave room for the one that the generation adds to the first half of a series: 510
    // + 1 still fits 9 bits and 2015 + 1 still fits 11 bits.
    const int32_t top = k.mode == 9 ? 510 : 2015;
    const struct {
      const uint16_t* t;
      int32_t n;
    } tables[] = {{s.gammaCodes, 256}, {s.codesA, s.countA}, {s.codesB, s.countB}};
    // Equal neighbours are allowed here. In mode 11, class 1, codesA has 2384 entries but at most
    // 2016 distinct values from 0 to 2015, so it cannot rise strictly.
    for (const auto& t : tables) {
      ASSERT_EQ(t.t[0], 0);
      ASSERT_GE(t.t[t.n - 1], top - 2);
      ASSERT_LE(t.t[t.n - 1], top);
      for (int32_t i = 1; i < t.n; ++i) ASSERT_LE(t.t[i - 1], t.t[i]) << k.mode << " " << k.cls;
    }
    if (k.mode == 11) {
      for (int32_t i = 1; i < 256; ++i) ASSERT_LT(s.gammaCodes[i - 1], s.gammaCodes[i]);
    }
    EXPECT_EQ(s.stepRatio, s.startRatio);
  }
  const DmTableSet9001H& c9 = SelectDmTableSet9001H(9, 1, 0);
  EXPECT_EQ(c9.gammaCodes[15], 32);
  EXPECT_EQ(c9.gammaCodes[252], 503);
  const DmTableSet9001H& c11 = SelectDmTableSet9001H(11, 1, 0);
  EXPECT_EQ(c11.gammaCodes[15], 33);
  EXPECT_EQ(c11.codesA[15], 15);
  EXPECT_EQ(c11.codesA[c11.countA - 2], 2014);
  EXPECT_EQ(SelectDmTableSet9001H(11, 4, 0).gammaCodes[9], 89);
}

// Bit 0 of an 11-bit value moves to bit 10, which gives 0x400, and bits 0 and 1 of a 9-bit value
// move to bits 8 and 7, which gives 0x180. Bits above the width are dropped, and a width of 0
// leaves nothing.
TEST(ReverseBits16, ReversesWithinTheGivenBits) {
  EXPECT_EQ(ReverseBits16(1, 11), 0x400);
  EXPECT_EQ(ReverseBits16(0x3, 9), 0x180);
  EXPECT_EQ(ReverseBits16(0xFFFF, 4), 0xF);
  EXPECT_EQ(ReverseBits16(1, 0), 0);
}

// Class 1 in dm mode 11, gamma 1.0, brightness 1.
void RunClass1(std::vector<uint16_t>& image, int32_t gammaMax) {
  // The run fills the shared work record, so whatever a test reads from m_GrayWork9001H belongs to
  // the latest run.
  GenParamBuf9001H(image.data(), &m_GrayWork9001H, 1, 1.0, 1.0, 1, 1, gammaMax, 11, 0);
}

// The switch is exact: 65535 puts the B series into the image and 65534 the A series. The words at
// 2048 come from dm0 and those at 3072 from dm1.
TEST(GenParamBuf9001H, TheFullScaleMaximumSwitchesToTheSecondSeries) {
  std::vector<uint16_t> image(16384, 0);
  const GrayWork9001H& w = m_GrayWork9001H;
  RunClass1(image, 65535);
  bool differ = false;
  for (int32_t i = 0; i < 1024; ++i) {
    ASSERT_EQ(image[3072 + i], static_cast<uint16_t>(w.dm1B[i]));
    ASSERT_EQ(image[2048 + i], static_cast<uint16_t>(w.dm0B[i]));
    // If both series were equal, the comparisons with the B series would prove nothing, so at
    // least one entry has to differ.
    differ = differ || w.dm1A[i] != w.dm1B[i];
  }
  EXPECT_TRUE(differ);
  RunClass1(image, 65534);
  for (int32_t i = 0; i < 1024; ++i) ASSERT_EQ(image[3072 + i], static_cast<uint16_t>(w.dm1A[i]));
  // The dm2 part takes two words per entry: entry 200 lies at word 4496, and the word after it
  // stays 0 in the first series.
  EXPECT_EQ(image[4096 + 2 * 200], static_cast<uint16_t>(w.dm2A[200]));
  EXPECT_EQ(image[4097 + 2 * 200], 0);
  // The header comes from the set, whatever maximum was asked for.
  EXPECT_EQ(w.gammaMax, 85568);
  EXPECT_EQ(w.gammaStartDefault, 1);
  EXPECT_EQ(w.gammaStepDefault, 1);
  EXPECT_DOUBLE_EQ(w.gammaStartRatio, 0.76588);
}

// The first half is the integer half of the count. With 2305 codes, entries 0 to 1151 get one
// added before the bits are reversed and 1152 onwards are used as stored. Entries past the count
// repeat the last code up to index 3071.
TEST(GenParamBuf9001H, TheFirstHalfOfASeriesIsOneHigherAndItsEndRepeats) {
  std::vector<uint16_t> image(16384, 0);
  RunClass1(image, 65535);
  const DmTableSet9001H& s = SelectDmTableSet9001H(11, 1, 0);
  const GrayWork9001H& w = m_GrayWork9001H;
  const int32_t halfB = s.countB / 2;  // 1152
  EXPECT_EQ(w.levelCodeB[halfB - 1], ReverseBits16(s.codesB[halfB - 1] + 1, 11));
  EXPECT_EQ(w.levelCodeB[halfB], ReverseBits16(s.codesB[halfB], 11));
  EXPECT_EQ(w.levelCodeB[3071], ReverseBits16(s.codesB[s.countB - 1], 11));
  // The stored code 0 becomes 1 by the same rule, so even the lowest level has a bit set.
  EXPECT_EQ(w.levelCodeA[0], ReverseBits16(1, 11));
  EXPECT_EQ(w.levelCodeA[s.countA], ReverseBits16(s.codesA[s.countA - 1], 11));
  // Gamma codes: levels 0..127 one higher, 128..255 as stored.
  EXPECT_EQ(image[5376 + 127], ReverseBits16(s.gammaCodes[127] + 1, 11));
  EXPECT_EQ(image[5376 + 128], ReverseBits16(s.gammaCodes[128], 11));
  EXPECT_EQ(image[5120 + 255], 65535);
  // Dm mode 9 reverses within 9 bits.
  GenParamBuf9001H(image.data(), &m_GrayWork9001H, 1, 1.0, 1.0, 1, 1, 65535, 9, 0);
  EXPECT_EQ(image[5376], ReverseBits16(1, 9));
  // A null work record is answered with 0, the same value a good run of CalcTiming9001H gives, so
  // the return value here is no sign that tables were made.
  EXPECT_EQ(GenParamBuf9001H(image.data(), nullptr, 1, 1.0, 1.0, 1, 1, 65535, 9, 0), 0);
}

// The calculation writes a small text file on each call, so these tests run in a sandbox and read
// the file back from there.
class CalcTiming9001HTest : public test::SandboxTest {
 protected:
  // 512 frames of one split; at 768480 Hz and 60 Hz a slot is exactly 100 clocks.
  ClockModeRow9001H row_{0, 0, {0, 512, 1, nullptr}};
};

// With no adjustment the slot is 100 - 9 = 91. The mode argument is held to 0..2: 5 gives 2 and -1
// gives 0. The text file is replaced by each run, so after the second call it holds only the line
// with 0x400.
TEST_F(CalcTiming9001HTest, AdjustmentLowersTheSlotAndAZeroFractionGivesOne) {
  TimingPara9001H t{};
  ASSERT_EQ(CalcTiming9001H(&row_, &t, 768480.0, 60, 1.0, 0, 0, 5, 0), 0);
  EXPECT_EQ(t.slotClocks, 91);
  EXPECT_EQ(t.adjustCode, 0);
  EXPECT_EQ(t.D5_N1_C, 1);
  EXPECT_EQ(t.frameCountCode, 0);
  EXPECT_EQ(t.frameSplitCode, 0);
  EXPECT_EQ(t.modeCode, 2);
  EXPECT_EQ(sandbox_.ReadFile("zq9001h_dbg.txt"), "p->D5_N1_C = 0x1\r\r\n");
  ASSERT_EQ(CalcTiming9001H(&row_, &t, 768480.0, 60, 1.0, 0, 2, -1, -256), 0);
  // The adjustment is stored negated in four bits: 2 becomes 16 - 2 = 14.
  EXPECT_EQ(t.adjustCode, 14);
  EXPECT_EQ(t.slotClocks, 89);  // 100.5 -> 100 - 9 - 2
  EXPECT_EQ(t.D5_N1_C, 1024);
  EXPECT_EQ(t.modeCode, 0);
  EXPECT_EQ(sandbox_.ReadFile("zq9001h_dbg.txt"), "p->D5_N1_C = 0x400\r\r\n");
  ASSERT_EQ(CalcTiming9001H(&row_, &t, 768480.0, 60, 1.0, 0, 9, 0, 0), 0);
  // An adjustment of 9 is held to 3, hence 16 - 3 = 13. Negating 9 itself in four bits would give
  // 7.
  EXPECT_EQ(t.adjustCode, 13);
}

TEST_F(CalcTiming9001HTest, WithoutARowTheRecordStaysAndTheFileIsEmpty) {
  TimingPara9001H t{};
  ASSERT_EQ(CalcTiming9001H(&row_, &t, 768480.0, 60, 1.0, 0, 0, 0, 0), 0);
  const TimingPara9001H before = t;
  // The adjustment of 3 would change adjustCode from 0 to 13, so an unchanged code shows that the
  // record was left alone. The text file is still emptied, although the call has nothing to write.
  EXPECT_EQ(CalcTiming9001H(nullptr, &t, 1.0, 60, 1.0, 0, 3, 1, 0), 0);
  EXPECT_EQ(t.slotClocks, before.slotClocks);
  EXPECT_EQ(t.adjustCode, before.adjustCode);
  EXPECT_EQ(sandbox_.ReadFile("zq9001h_dbg.txt"), "");
  EXPECT_EQ(CalcTiming9001H(&row_, &t, 768480.0, 0, 1.0, 0, 3, 1, 0), 0);
  EXPECT_EQ(t.adjustCode, before.adjustCode);
  // The codes are stored one lower than what they count: 4096 frames are 8 groups of 512 and give
  // 7, and 3 splits give 2. The fixture's row with 512 frames and one split gives 0 for both.
  ClockModeRow9001H big{0, 0, {0, 4096, 3, nullptr}};
  ASSERT_EQ(CalcTiming9001H(&big, &t, 768480.0, 60, 1.0, 0, 0, 0, 0), 0);
  EXPECT_EQ(t.frameCountCode, 7);
  EXPECT_EQ(t.frameSplitCode, 2);
}

}  // namespace
}  // namespace lp
