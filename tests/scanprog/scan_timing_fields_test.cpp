// The timing fields written after each program: the groups of the PWM, slot, 9931, 9936, 9935
// and 9937 chips, the quom forms of the 16-to-16 bits, CalcScanProgFields, and the bits a
// zeroed candidate may reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "regfields/reg_fields_9937.h"
#include "scanprog/scan_timing_fields.h"
#include "support/scan_state.h"

namespace lp {
namespace {

using test::ApplyScanState;
using test::Bits;
using test::RunScanProg;
using test::ScanState;

struct Field {
  uint32_t word;
  int lo;
  int hi;
  uint32_t value;
};

::testing::AssertionResult HasFields(const std::vector<Field>& fields) {
  for (const Field& f : fields) {
    const uint32_t v = Bits(f.word, f.lo, f.hi);
    if (v != f.value) {
      return ::testing::AssertionFailure() << "word " << f.word << " bits " << f.lo << ".." << f.hi
                                           << " hold " << v << ", not " << f.value;
    }
  }
  return ::testing::AssertionSuccess();
}

// ---- Group PWM

PwmModeRecord PwmMode() {
  PwmModeRecord m{};
  m.nPulsesPerRow = 6;      // P_N1_0.. = 9
  m.nPlanPulsesPerRow = 6;  // the 16-to-16 form: 2 and 1
  m.nRepeat = 2;
  m.nPrefixBits = 5;
  m.nGroupBits = 4;
  m.nRowBits = 2;
  m.nGroups = 3;
  return m;
}

TEST(GroupPwm, WritesTheSlotCountsOfTheModeRecord) {
  ScanState s;
  s.chip = 4;
  s.mode16to16 = 1;
  ApplyScanState(s).PwmMode = PwmMode();
  RunScanProg();
  EXPECT_TRUE(HasFields({{16, 3, 6, 8},
                         {16, 7, 7, 1},
                         {8, 14, 15, 1},
                         {9, 0, 2, 2},
                         {17, 8, 11, 7},
                         {19, 9, 12, 5},
                         {12, 0, 1, 2},
                         {14, 4, 5, 1},
                         {17, 7, 7, 0}}));
}

// A group count wider than its field goes in unmasked: 10 x 8 + 1 = 81 reaches bits 12..14.
TEST(GroupPwm, AWideGroupCountSpillsIntoTheBitsAbove) {
  ScanState s;
  s.chip = 4;
  PwmModeRecord m = PwmMode();
  m.nGroups = 10;
  m.nRepeat = 8;
  ApplyScanState(s).PwmMode = m;
  RunScanProg();
  EXPECT_EQ(MainWord(17), 81 << 8);
  EXPECT_EQ(MainWord(19), 79 << 9);
}

struct QuomCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t quom;
  uint32_t palu;
  bool quomForm;
};

class PwmQuomTest : public ::testing::TestWithParam<QuomCase> {};

// The quom form sets IPREGADDR + 10 bit 5, clears bit 4 and leaves + 8 alone; the other form
// writes the mode's second pulse count into both.
TEST_P(PwmQuomTest, ChoosesTheFormOf16to16Bits) {
  const QuomCase& c = GetParam();
  ScanState s;
  s.chip = c.chip;
  s.version = c.version;
  s.quom = c.quom;
  s.quomPalu = c.palu;
  s.mode16to16 = 1;
  s.fill = 0x0010;  // bit 4 of every word set
  ApplyScanState(s).PwmMode = PwmMode();
  RunScanProg();
  if (c.quomForm) {
    EXPECT_TRUE(HasFields({{14, 4, 5, 2}, {12, 0, 1, 0}}));
  } else {
    EXPECT_TRUE(HasFields({{14, 4, 5, 1}, {12, 0, 1, 2}}));
  }
}

const QuomCase kQuomCases[] = {
    {"Chip4BothFlags", 4, 0, 1, 1, true},           {"Chip10BothFlags", 10, 0, 1, 1, false},
    {"Chip10Version8BothFlags", 10, 8, 1, 1, true}, {"Chip4OnlyQuom", 4, 0, 1, 0, false},
    {"Chip4OnlyPalu", 4, 0, 0, 1, false},           {"Chip5BothFlags", 5, 0, 1, 1, true},
    {"Chip6BothFlags", 6, 0, 1, 1, true},           {"Chip6OnlyPalu", 6, 0, 0, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Chips, PwmQuomTest, ::testing::ValuesIn(kQuomCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the mode off (0, or -1 for host value 2) no IP-block word changes; only the rows of the
// 9930 and the version-8 group set EP_WAITOE.
TEST(GroupPwm, IpBlockWordsOnlyWithTheModeOnAndTheIpFlagByRow) {
  for (uint32_t mode : {0u, 0xFFFFFFFFu}) {
    for (const auto& [chip, version] : {std::pair{4u, 0u}, {6u, 0u}, {6u, 5u}}) {
      ScanState s;
      s.chip = chip;
      s.version = version;
      s.mode16to16 = mode;
      s.fill = 0x5A5A;
      ApplyScanState(s).PwmMode = PwmMode();
      RunScanProg();
      EXPECT_EQ(MainWord(12), 0x5A5A) << chip;
      EXPECT_EQ(MainWord(14), 0x5A5A) << chip;
      EXPECT_EQ(Bits(17, 7, 7), chip == 4 ? 0u : 1u) << chip;
    }
  }
}

// ---- Group slot

SlotModeRecord SlotMode(uint32_t slotsPerRow) {
  SlotModeRecord m{};
  m.nSlotsPerRow = slotsPerRow;
  m.nPulsesPerRow = 10;
  m.nRepeat = 2;
  m.nCtrl1 = 5;
  m.nCtrl2 = 3;
  m.nCtrl3 = 2;
  m.nCtrl4 = 3;
  return m;
}

struct SlotCase {
  const char* name;
  uint32_t chip;
  uint32_t slotsPerRow;
  uint32_t offset;  // P_N1_0 and the bits above, as one value
};

class GroupSlotTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(GroupSlotTest, WritesTheScanTableOffsetAndTheSlotCounts) {
  const SlotCase& c = GetParam();
  ScanState s;
  s.chip = c.chip;
  ApplyScanState(s).SlotMode = SlotMode(c.slotsPerRow);  // m_nBlockLen5 is 5
  RunScanProg();
  EXPECT_TRUE(HasFields({{16, 3, 6, 7},
                         {16, 7, 7, 1},
                         {8, 14, 15, c.offset & 3},
                         {9, 0, 4, c.offset >> 2},
                         {17, 8, 11, 7},
                         {19, 9, 12, 5}}));
}

const SlotCase kSlotCases[] = {
    {"Chip9FourSlots", 9, 4, 3 * 3 + 10 + 12},
    {"Chip9TwoSlots", 9, 2, 17},
    {"Chip7FourSlots", 7, 4, 3 * 3 + 10 + 5 + 12},
    {"Chip11TwoSlots", 11, 2, 5 + 19},
};

INSTANTIATE_TEST_SUITE_P(Chips, GroupSlotTest, ::testing::ValuesIn(kSlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Chip 9 takes the pulse form whatever the quom flags; chips 7 and 11 the quom form when
// m_nQuomModePalu is 1, whatever m_nQuomMode is.
TEST(GroupSlot, QuomFormOnlyForChips7And11WithPalu) {
  const QuomCase cases[] = {
      {"Chip9", 9, 0, 1, 1, false},
      {"Chip7Palu", 7, 0, 0, 1, true},
      {"Chip11Palu", 11, 0, 1, 1, true},
      {"Chip7NoPalu", 7, 0, 1, 0, false},
  };
  for (const QuomCase& c : cases) {
    ScanState s;
    s.chip = c.chip;
    s.quom = c.quom;
    s.quomPalu = c.palu;
    s.mode16to16 = 1;
    s.fill = 0x0010;
    ApplyScanState(s).SlotMode = SlotMode(4);  // 10 pulses: 2 and 2
    RunScanProg();
    if (c.quomForm) {
      EXPECT_TRUE(HasFields({{14, 4, 5, 2}, {12, 0, 1, 0}})) << c.name;
    } else {
      EXPECT_TRUE(HasFields({{14, 4, 5, 2}, {12, 0, 1, 2}})) << c.name;
      EXPECT_EQ(Bits(12, 4, 4), 1u) << c.name;
    }
  }
}

// ---- Group 9931

struct Case9931 {
  const char* name;
  int32_t slots;
  uint32_t scans;
  uint32_t p_n1;    // P_N1_0 (3 bits over words 8 and 9)
  uint32_t p_n1_1;  // word 9 bits 1..2
  uint32_t half;    // ceil(S / 2)
  uint32_t rq123;   // ceil(S x 4.5)
};

class Group9931Test : public ::testing::TestWithParam<Case9931> {};

TEST_P(Group9931Test, WritesTheSlotAndScanFields) {
  const Case9931& c = GetParam();
  ScanState s;
  s.chip = 20;
  s.scanNum = c.scans;
  s.mode16to16 = 1;
  s.subFrames = 64;  // the fallback row of the frame fields: (2, 15)
  ModeRecord9931& m = ApplyScanState(s).Mode9931;
  m.nSlots = c.slots;
  m.nSubFrames = 64;
  m.nRepeat = 1;
  m.nHighBits = 4;
  m.nHalfBits = 1;
  RunScanProg();
  EXPECT_TRUE(HasFields({{8, 14, 15, c.p_n1 & 3},
                         {9, 0, 0, c.p_n1 >> 2},
                         {9, 1, 2, c.p_n1_1},
                         {9, 5, 6, 2},
                         {42, 14, 15, c.half & 3},
                         {43, 0, 6, c.half >> 2},
                         {43, 7, 15, c.rq123},
                         {45, 10, 15, 64 / 2 - 4 - 2},
                         {16, 3, 6, 2},
                         {19, 9, 12, 15},
                         {14, 5, 5, 1},
                         {14, 4, 4, 0}}));
}

const Case9931 kCases9931[] = {
    {"Shift16Scan16", 16, 16, 7, 1, 8, 72},
    {"Shift27Scan15", 27, 15, 2, 3, 8, 68},
    {"Shift4Scan1", 4, 1, 3, 0, 1, 5},
};

INSTANTIATE_TEST_SUITE_P(Modes, Group9931Test, ::testing::ValuesIn(kCases9931),
                         [](const auto& info) { return std::string(info.param.name); });

// Set16to16Mode(2) leaves the mode at -1: its 1-bit field takes the low bit, 1, and the bits
// around it keep what they held.
TEST(Group9931, ANegativeModeKeepsItsFieldsLowBits) {
  ScanState s;
  s.chip = 20;
  s.mode16to16 = 0xFFFFFFFFu;
  s.fill = 0x0010;
  ModeRecord9931& m = ApplyScanState(s).Mode9931;
  m.nSlots = 16;
  m.nSubFrames = 64;
  m.nRepeat = 1;
  m.nHighBits = 4;
  m.nHalfBits = 1;
  RunScanProg();
  EXPECT_EQ(Bits(14, 5, 5), 1u);
  EXPECT_EQ(Bits(14, 4, 4), 0u);
  EXPECT_EQ(Bits(14, 6, 15), 0u);  // an unmasked -1 would set every bit from 5 up
}

// ---- Groups 9936 and 9935

ModeRecord9935 Mode9935(uint32_t subFrames, uint32_t repeat) {
  ModeRecord9935 m{};
  m.nParamC = 13;  // 11 segments: 3 and 2
  m.nSubFrames = subFrames;
  m.nRepeat = repeat;
  return m;
}

TEST(Group9936, SixtyFourSubFramesCountTheirRepeats) {
  const struct {
    uint32_t chip, bipcam, subFrames, repeat;
    std::vector<Field> fields;
  } cases[] = {
      {17, 0, 64, 2, {{16, 3, 6, 13}, {45, 10, 15, 31}, {17, 8, 11, 5}, {19, 9, 12, 7}}},
      {17, 0, 40, 2, {{16, 3, 6, 7}, {45, 10, 15, 9}, {17, 8, 11, 5}, {19, 9, 12, 3}}},
      {12, 0, 64, 1, {{16, 3, 6, 13}, {45, 10, 15, 15}, {17, 8, 11, 5}, {19, 9, 12, 3}}},
      // Bipcam: the frame field counts the sub-frames alone and N7_INI takes the repeat.
      {12, 1, 64, 2, {{16, 3, 6, 13}, {45, 10, 15, 15}, {17, 8, 11, 2}, {19, 9, 12, 7}}},
      {17, 1, 64, 2, {{16, 3, 6, 13}, {45, 10, 15, 31}, {17, 8, 11, 5}, {19, 9, 12, 7}}},
  };
  for (const auto& c : cases) {
    ScanState s;
    s.chip = c.chip;
    s.bipcam = c.bipcam;
    s.layout = test::kLayout9936;
    ApplyScanState(s).Mode9935 = Mode9935(c.subFrames, c.repeat);
    RunScanProg();
    EXPECT_TRUE(HasFields({{16, 7, 7, 1}, {8, 14, 15, 3}, {9, 0, 4, 2}}));
    EXPECT_TRUE(HasFields(c.fields)) << c.chip << " bipcam " << c.bipcam << " " << c.subFrames;
  }
}

TEST(Group9935, VersionsRunTheirStepsOfOneList) {
  const struct {
    uint32_t version, bipcam;
    std::vector<Field> fields;
  } cases[] = {
      {10, 0, {{16, 3, 6, 13}, {16, 7, 7, 1}, {45, 10, 15, 15}, {17, 8, 11, 5}, {19, 9, 12, 3}}},
      {10, 1, {{16, 3, 6, 13}, {16, 7, 7, 1}, {45, 10, 15, 7}, {17, 8, 11, 2}, {19, 9, 12, 3}}},
      {9, 0, {{16, 0, 15, 0xA5A5}, {45, 10, 15, 15}, {17, 8, 11, 5}, {19, 9, 12, 3}}},
      {7, 0, {{16, 0, 15, 0xA5A5}, {45, 10, 15, 15}, {17, 0, 15, 0xA5A5}, {19, 0, 15, 0xA5A5}}},
  };
  for (const auto& c : cases) {
    ScanState s;
    s.chip = 8;
    s.version = c.version;
    s.bipcam = c.bipcam;
    s.layout = test::kLayout9936;
    s.fill = 0xA5A5;
    s.startColorFlag = 2;  // word 19 bit 8 stays as filled
    ApplyScanState(s).Mode9935 = Mode9935(32, 2);
    RunScanProg();
    EXPECT_TRUE(HasFields({{8, 14, 15, 3}, {9, 0, 4, 2}})) << c.version;
    EXPECT_TRUE(HasFields(c.fields)) << "version " << c.version << " bipcam " << c.bipcam;
  }
}

// ---- Group 9937

TEST(Group9937, FrameFieldsAndTheStartColourBit) {
  for (uint32_t alias25 : {0u, 1u}) {
    ScanState s;
    s.chip = 24;
    s.layout = test::kLayout9937;
    s.subFrames = 35;
    s.repeatNum = 2;
    s.startColorFlag = 2;
    s.alias25 = alias25;
    ApplyScanState(s);
    M_CRAM = {{7, 7, 7}};
    RunScanProg();
    EXPECT_TRUE(HasFields({{16, 3, 6, 4},
                           {16, 7, 7, 1},
                           {45, 10, 15, 34},
                           {17, 8, 11, 5},
                           {19, 9, 12, 4},
                           {26, 10, 10, alias25 != 0 ? 0u : 1u}}));
    const uint32_t cram = alias25 != 0 ? 7 : 1;
    EXPECT_EQ(M_CRAM.v[0], cram);
    EXPECT_EQ(M_CRAM.v[1], cram);
    EXPECT_EQ(M_CRAM.v[2], cram);
  }
}

// ---- The field-map chips

// The 9953, 6853 and 9950 get no timing field; the 9958 only word 16 bit 7.
TEST(FieldMapWrites, OnlyThe9958SetsOneBit) {
  for (uint32_t chip : {28u, 30u, 31u, 33u, 36u}) {
    ScanState s;
    s.chip = chip;
    s.layout = test::kLayoutFieldMap;
    ApplyScanState(s);
    RunScanProg();
    for (uint32_t w = 0; w < kMainWords; ++w) {
      if (w >= 128 && w < 128 + 97) continue;
      const uint16_t expected = (w == 16 && chip <= 31) ? 0x0080 : 0;
      ASSERT_EQ(MainWord(w), expected) << "chip " << chip << " word " << w;
    }
  }
}

// ---- CalcScanProgFields

struct FieldsCase {
  const char* name;
  uint32_t chip;
  uint32_t key;     // nSubFrames of the summary (20, 24) or of the 9935 row (12, 17)
  uint32_t repeat;  // nRepeatNum of the summary (24) or nRepeat of the 9935 row (12, 17)
  uint32_t a;
  uint32_t b;
};

class CalcScanProgFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(CalcScanProgFieldsTest, GivesTheFrameCounts) {
  const FieldsCase& c = GetParam();
  ScanState s;
  s.chip = c.chip;
  s.subFrames = c.chip == 20 || c.chip == 24 ? c.key : 99;
  s.repeatNum = c.chip == 24 ? c.repeat : 9;
  ApplyScanState(s).Mode9935 = Mode9935(c.key, c.repeat);
  uint32_t a = 99, b = 99;
  CalcScanProgFields(&a, &b);
  EXPECT_EQ(a, c.a);
  EXPECT_EQ(b, c.b);
}

const FieldsCase kFieldsCases[] = {
    {"Chip20At64TakesTheLastRow", 20, 64, 1, 2, 15},
    {"Chip20At12", 20, 12, 1, 2, 2},
    {"Chip20At50", 20, 50, 1, 3, 9},
    {"Chip20At128", 20, 128, 1, 6, 15},
    {"Chip24At35Repeat0", 24, 35, 0, 5, 3},
    {"Chip24At35Repeat1", 24, 35, 1, 5, 3},
    {"Chip24At35Repeat2", 24, 35, 2, 4, 4},
    {"Chip24At64Repeat2", 24, 64, 2, 13, 3},
    {"Chip24At40", 24, 40, 1, 7, 3},
    {"Chip17At64Repeat2", 17, 64, 2, 13, 7},
    {"Chip12At64Repeat2", 12, 64, 2, 13, 7},
    {"Chip12At64Repeat3", 12, 64, 3, 13, 11},
    {"Chip12At64Repeat1", 12, 64, 1, 13, 3},
    {"Chip17At35Repeat2", 17, 35, 2, 4, 4},
    {"Chip17At32", 17, 32, 2, 5, 3},
    {"OtherChipsLeaveBoth", 4, 64, 2, 99, 99},
};

INSTANTIATE_TEST_SUITE_P(Keys, CalcScanProgFieldsTest, ::testing::ValuesIn(kFieldsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A zeroed candidate

// With no candidate the groups read a zeroed record: counts such as nGroupSlots - 1 become
// negative and keep only their field's own bits, so no bit outside the fields is set.
TEST(EmptyCandidateList, SetsNoBitOutsideTheFields) {
  struct Allowed {
    uint32_t word;
    uint16_t mask;
  };
  const Allowed allowed[] = {{8, 0xC000},  {9, 0x007F},  {12, 0x0003}, {14, 0x0030},
                             {16, 0x00F8}, {17, 0x0F80}, {19, 0x1F00}, {26, 0x0400},
                             {42, 0xC000}, {43, 0xFFFF}, {45, 0xFC00}};
  const struct {
    uint32_t chip, version;
  } chips[] = {{4, 0}, {6, 0}, {7, 0}, {9, 0}, {12, 0}, {17, 0}, {8, 10}, {8, 9}, {20, 0}, {24, 0}};
  for (const auto& c : chips) {
    ScanState s;
    s.chip = c.chip;
    s.version = c.version;
    s.withCandidate = false;
    s.subFrames = 0;
    s.repeatNum = 0;
    s.mode16to16 = 1;
    s.startColorFlag = 2;
    s.layout = c.chip == 24 ? test::kLayout9937 : test::kLayoutOlder;
    ApplyScanState(s);
    RunScanProg();
    for (uint32_t w = 0; w < 1024; ++w) {
      if (c.chip == 24 && w >= 130 && w < 130 + 97) continue;  // its program
      // The other chips' programs, 196 words at the longest.
      if (c.chip != 24 && w >= SCANPRGADDR && w < SCANPRGADDR + 196) continue;
      uint16_t mask = 0;
      for (const Allowed& a : allowed) {
        if (a.word == w) mask = a.mask;
      }
      EXPECT_EQ(MainWord(w) & ~mask, 0) << "chip " << c.chip << " word " << w;
    }
  }
}

}  // namespace
}  // namespace lp
