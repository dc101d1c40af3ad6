// The OE engines of the 9953, 6853 and 9950: base pulse and left-over clocks, the choice of
// the OE word lists, the entry checks, and a run of every mode row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/level_code.h"
#include "drivers/oe/oe_engine_6853_9950.h"
#include "drivers/oe/oe_engine_9953.h"
#include "drivers/oe/oe_engine_fixture.h"
#include "drivers/oe/oe_word_adjust.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::NewBlock;

// Every engine run writes its listing into the current folder: the sandbox.
class OeEngine : public test::SandboxTest {};

template <typename Table>
const typename Table::value_type& Row(const Table& table, int32_t mode) {
  for (const auto& row : table) {
    if (row.mode == mode) return row;
  }
  return table[0];
}

struct TimingCase {
  const char* chip;
  int32_t mode;
  int32_t clocksPerLine;  // clocks of one scan line after the reserve; timing values 0
  int32_t hiplus;
  int32_t leftfix;
};

// The base pulse and the left-over clocks of a run (timing values 0, so the adjusted OE
// words show the left-over clocks).
struct Timing {
  int32_t hiplus;
  int32_t leftfix;
};

TEST_F(OeEngine, LowersTheBasePulseOnceWhenTheLineRunsShort) {
  const TimingCase cases[] = {
      // 9953 mode 3: 31 shift bits, 5 of them fixed; pulses take hiplus x 52 + 60 clocks.
      {"9953", 3, 400, 6, 28},
      {"9953", 3, 315, 4, 47},  // 5 leaves -5: lowered once
      {"9953", 3, 5, -1, -3},   // still negative after the one step: kept
      // 6853 mode 10 (37 shift bits): the line is truncated before the subtraction, so
      // 379.5 clocks against 380 of pulses is short by one.
      {"6853", 10, 0, 4, 63},
      // 9950 (25 shift bits): a short line keeps the base pulse and adjusts with 0.
      {"9950", 0, 255, 5, 0},
      {"9950", 0, 320, 6, 20},
  };
  for (const TimingCase& c : cases) {
    const std::string chip = c.chip;
    int32_t hiplus = 0;
    std::string dump;
    if (chip == "9953") {
      auto b = NewBlock<OeEngineBlock9953>();
      test::SetColours(*b);
      b->desc = &Row(OeModeTable9953, c.mode);
      test::SetClocksPerLine(*b, b->desc->subfrgs, 5000, c.clocksPerLine);
      CalcOe9953(b.get());
      hiplus = b->hiplus;
      dump = sandbox_.ReadFile("9953dbg.txt");
    } else if (chip == "6853") {
      auto b = NewBlock<OeEngineBlock6853>();
      test::SetColours(*b);
      OeModeDesc6853 d = Row(OeModeTable6853, c.mode);
      b->desc = &d;
      b->framerate = 1;
      b->scannum = 1;
      b->deltak = 1.0;
      b->sysclk = 5000 + 80 * 379 + 40;  // 379.5 clocks per line
      CalcOe6853(b.get());
      hiplus = b->hiplus;
      dump = sandbox_.ReadFile("9953dbg.txt");
    } else {
      auto b = NewBlock<OeEngineBlock9950>();
      test::SetColours(*b);
      b->desc = &Row(OeModeTable9950, c.mode);
      test::SetClocksPerLine(*b, b->desc->subfrgs, 5000, c.clocksPerLine);
      CalcOe9950(b.get());
      hiplus = b->hiplus;
      dump = sandbox_.ReadFile("9950dbg.txt");
    }
    EXPECT_EQ(hiplus, c.hiplus) << chip << " " << c.clocksPerLine;
    EXPECT_NE(dump.find("leftfix = " + std::to_string(c.leftfix) + "\r"), std::string::npos)
        << chip << " " << c.clocksPerLine << "\n"
        << dump;
  }
}

TEST_F(OeEngine, ABasePulseBelowSixTakesTheSecondListsAndStartsTheFixedValuesAtSlotTwo) {
  // Four E words in each high-bit list (the second marked by bit 0 of its last word), and two
  // per-sub-frame lists told apart by their first word.
  const std::vector<uint16_t> hi0 = {0xE000, 0x00E0, 0x0000, 0xE000, 0x00E0, 0x0000};
  const std::vector<uint16_t> hi1 = {0xE000, 0x00E0, 0x0000, 0xE000, 0x00E0, 0x0001};
  const std::vector<uint16_t> lo0 = {0x0000, 0x0000, 0x0111};
  const std::vector<uint16_t> lo1 = {0x0000, 0x0000, 0x0222};
  struct Case {
    int32_t clocksPerLine;  // 9953 mode 1: 25 shift bits
    int32_t hiplus;
    uint16_t firstLo;
    int32_t fixedSlot;  // slot of the first fixed timing value
  };
  for (const Case& c : {Case{320, 6, 0x0111, 3}, Case{280, 5, 0x0222, 2}}) {
    OeModeDesc9953 d = Row(OeModeTable9953, 1);
    d.oehitab[0] = hi0.data();
    d.oehitab[1] = hi1.data();
    d.oehinum = 6;
    d.oelotab[0] = lo0.data();
    d.oelotab[1] = lo1.data();
    d.oelonum = 3;
    auto b = NewBlock<OeEngineBlock9953>();
    test::SetColours(*b);
    b->desc = &d;
    test::SetClocksPerLine(*b, d.subfrgs, 5000, c.clocksPerLine);
    b->xiaoyin[0] = 9;  // the fixed values: 9, 0, 0 and two more 0s
    CalcOe9953(b.get());
    ASSERT_EQ(b->hiplus, c.hiplus);
    EXPECT_EQ(b->oelonum, 3);
    EXPECT_EQ(b->oelo[2], c.firstLo);
    EXPECT_EQ(b->oehinum, 6);
    uint32_t words[4];
    UnpackOeWordList(b->oehi, 6, words);
    // Slot 2 is the last field of word 0 (bits 0..5), slot 3 the first of word 1 (bits 13..19).
    const uint32_t slot2 = words[0] & 0x3F;
    const uint32_t slot3 = (words[1] >> 13) & 0x7F;
    EXPECT_EQ(c.fixedSlot == 2 ? slot2 : slot3, 9u) << c.hiplus;
    EXPECT_EQ(c.fixedSlot == 2 ? slot3 : slot2, 0u) << c.hiplus;
    EXPECT_EQ(words[0] & 0xFFFFC0, 0xE00000u) << "slots before the first add nothing";
  }
}

TEST_F(OeEngine, BlocksThatCannotBeComputedAreLeftAsTheyAre) {
  struct Case {
    const char* what;
    void (*spoil)(OeEngineBlock9953&, OeModeDesc9953&);
  };
  const Case cases[] = {
      {"no descriptor", [](OeEngineBlock9953& b, OeModeDesc9953&) { b.desc = nullptr; }},
      {"frame rate 0", [](OeEngineBlock9953& b, OeModeDesc9953&) { b.framerate = 0; }},
      {"scan count 0", [](OeEngineBlock9953& b, OeModeDesc9953&) { b.scannum = 0; }},
      {"sub-frames 0", [](OeEngineBlock9953&, OeModeDesc9953& d) { d.subfrgs = 0; }},
      {"shift bits 0", [](OeEngineBlock9953&, OeModeDesc9953& d) { d.shiftbits = 0; }},
      {"blue current 0", [](OeEngineBlock9953& b, OeModeDesc9953&) { b.cur[2] = 0; }},
      {"blue current negative", [](OeEngineBlock9953& b, OeModeDesc9953&) { b.cur[2] = -4; }},
      {"no bit plan", [](OeEngineBlock9953&, OeModeDesc9953& d) { d.plantab = nullptr; }},
      {"bit plan row outside", [](OeEngineBlock9953&, OeModeDesc9953& d) { d.planidx = 6; }},
  };
  for (const Case& c : cases) {
    OeModeDesc9953 d = OeModeTable9953[0];
    auto b = NewBlock<OeEngineBlock9953>();
    test::SetColours(*b);
    test::SetOrdinary(*b, d.subfrgs, 400);
    b->desc = &d;
    b->hiplus = 77;
    b->oetbl[5] = 0x1234;
    c.spoil(*b, d);
    EXPECT_EQ(CalcOe9953(b.get()), b.get());
    EXPECT_EQ(b->hiplus, 77) << c.what;
    EXPECT_EQ(b->oetbl[5], 0x1234u) << c.what;
  }
  EXPECT_EQ(CalcOe9953(nullptr), nullptr);
  EXPECT_EQ(CalcOe6853(nullptr), nullptr);
  EXPECT_EQ(CalcOe9950(nullptr), nullptr);
  auto b6853 = NewBlock<OeEngineBlock6853>();
  b6853->hiplus = 5;
  EXPECT_EQ(CalcOe6853(b6853.get()), b6853.get());
  EXPECT_EQ(b6853->hiplus, 5);
  auto b9950 = NewBlock<OeEngineBlock9950>();
  b9950->hiplus = 5;
  EXPECT_EQ(CalcOe9950(b9950.get()), b9950.get());
  EXPECT_EQ(b9950->hiplus, 5);
}

// What every run on an ordinary display leaves in a block.
template <typename Block>
void ExpectFilled(const Block& b, int32_t levels, const std::string& name) {
  EXPECT_GT(b.hiplus, 0) << name;
  EXPECT_GT(b.graymax, 0) << name;
  EXPECT_EQ(b.graystep, 1) << name;
  EXPECT_EQ(b.fullscale, 65535) << name;
  EXPECT_DOUBLE_EQ(b.alignscale, static_cast<double>(static_cast<float>(65535.0 / b.graymax)))
      << name;
  EXPECT_EQ(b.oehinum, b.desc->oehinum) << name;
  EXPECT_EQ(b.oelonum, b.desc->oelonum) << name;
  for (int32_t c = 0; c < 3; ++c) {
    for (int32_t k = 1; k < levels; ++k) EXPECT_GT(b.levelcur[c][k], b.levelcur[c][k - 1]) << name;
    EXPECT_EQ(b.levelcur[c][levels], 0u) << name << ": slots past the ladder carry nothing";
  }
  EXPECT_EQ(b.oetbl[0], 0u) << name;
  for (uint32_t i = 0; i < 512; ++i) {
    ASSERT_EQ(b.dm0[2 * i], b.oetbl[i]) << name;
    ASSERT_EQ(b.dm0[2 * i + 1], b.oetbl[i + 512]) << name;
    ASSERT_EQ(b.dm0s[2 * i + 1], b.oetblscaled[i + 512]) << name;
  }
  for (uint32_t i = 0; i < kOeDmCount; ++i) {
    ASSERT_EQ(b.dm1[i], b.oetbl[1024 + i]) << name;
    ASSERT_EQ(b.dm2[i], b.oetbl[2048 + i]) << name;
    ASSERT_EQ(b.dm2s[i], b.oetblscaled[2048 + i]) << name;
  }
  for (uint32_t i = 0; i < kOeCodeCount; ++i) ASSERT_LT(b.oetbl[i], 65536u) << name << " " << i;
  for (uint32_t i = 0; i < kOeGreyLevels; ++i) {
    ASSERT_EQ(b.graytab[i], b.oetbl[CompressGray(static_cast<int32_t>(b.curve[i]))] & 0xFFFF)
        << name;
  }
}

TEST_F(OeEngine, EveryModeRowRunsItsEngine) {
  for (size_t i = 0; i < kOeModeRows9953; ++i) {
    const OeModeDesc9953& d = OeModeTable9953[i];
    auto b = NewBlock<OeEngineBlock9953>();
    test::SetColours(*b);
    test::SetOrdinary(*b, d.subfrgs, 2 * d.shiftbits * 9 + 80);
    b->desc = &d;
    CalcOe9953(b.get());
    const std::string name = "9953 mode " + std::to_string(d.mode);
    ExpectFilled(*b, 15, name);
    EXPECT_EQ(b->graystart, FindOeBitPlan(d)->v[5]) << name;
    EXPECT_EQ(std::vector<int32_t>(b->regval, b->regval + 4),
              std::vector<int32_t>(d.regval, d.regval + 4));
    EXPECT_EQ(b->plansum[7] - b->plansum[0], FindOeBitPlan(d)->v[10] + FindOeBitPlan(d)->v[11] +
                                                 FindOeBitPlan(d)->v[12] + FindOeBitPlan(d)->v[13] +
                                                 FindOeBitPlan(d)->v[14] + FindOeBitPlan(d)->v[15] +
                                                 FindOeBitPlan(d)->v[16]);
  }
  for (size_t i = 0; i < kOeModeRows6853; ++i) {
    OeModeDesc6853 d = OeModeTable6853[i];
    auto b = NewBlock<OeEngineBlock6853>();
    test::SetColours(*b);
    test::SetOrdinary(*b, d.subfrgs, 2 * d.shiftbits * 9 + 80);
    b->sysclk += 60 * 8000;  // the larger reserve of the repeating modes
    b->dataphase[0] = 2;
    b->dataphase[1] = 1;
    b->desc = &d;
    CalcOe6853(b.get());
    const std::string name = "6853 mode " + std::to_string(d.mode);
    ExpectFilled(*b, 5, name);
    EXPECT_EQ(b->graystart, 2) << name;
  }
  for (size_t i = 0; i < kOeModeRows9950; ++i) {
    const OeModeDesc9950& d = OeModeTable9950[i];
    auto b = NewBlock<OeEngineBlock9950>();
    test::SetColours(*b);
    test::SetOrdinary(*b, d.subfrgs, 2 * d.shiftbits * 9 + 80);
    b->desc = &d;
    CalcOe9950(b.get());
    const std::string name = "9950 mode " + std::to_string(d.mode);
    ExpectFilled(*b, 3, name);
    EXPECT_EQ(b->graystart, 1) << name;
    EXPECT_EQ(std::vector<int32_t>(b->planval, b->planval + 10),
              std::vector<int32_t>(FindOeBitPlan(d)->v + 5, FindOeBitPlan(d)->v + 15));
    EXPECT_EQ(std::vector<int32_t>(b->regval, b->regval + 5),
              (std::vector<int32_t>{2, 2, 2, 3, 1}));
  }
}

}  // namespace
}  // namespace lp
