// The drive currents: the code conversions and where each chip group keeps them, the MPad
// layouts of the 9958 family and the 9937, the raw currents of the 9950, 6853 and 9953 with
// their VC hand-over, the 9832 limit, the refusals and the 990X hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

using test::SelectChip;
using test::Triple;

// A failed status is reported without ending the test, and an output the getter did not write
// stays at Triple's initial 99.
Triple ReadCurrents() {
  Triple t;
  EXPECT_EQ(GetCurrent6619(&t.r, &t.g, &t.b), LP_OK);
  return t;
}

// Turns a register triple into a Triple, in stored channel order, so that it can be compared as a
// whole.
Triple Of(const RegFieldTriple& f) { return {f.v[0], f.v[1], f.v[2]}; }

class CurrentsTest : public ::testing::Test {
 protected:
  // Order 0 and 16 columns are the base state. SelectChip touches neither, so they hold through
  // later chip changes until a test sets its own order.
  void SetUp() override {
    m_nRGBSeq = 0;
    m_nColsPerChip = 16;
  }
};

// ---- Older column drivers

struct OlderCase {
  const char* name;
  uint32_t chip, version;
  Triple set;
  Triple codes;
  Triple readBack;
};

class OlderCurrentsTest : public ::testing::TestWithParam<OlderCase> {};

// Follows one triple through each place it is kept: the codes in memory, the same codes in the
// image, and the percentages worked back from them.
TEST_P(OlderCurrentsTest, StoresCodesAndReadsPercentBack) {
  const OlderCase& c = GetParam();
  SelectChip(c.chip, c.version, 0);
  m_nRGBSeq = 0;
  EXPECT_EQ(SetCurrent6619(c.set.r, c.set.g, c.set.b), LP_OK);
  EXPECT_EQ((Triple{m_nCurrentR, m_nCurrentG, m_nCurrentB}), c.codes);
  // Red and green share word 1016, at bits 0..6 and 8..14; blue has bits 0..6 of word 1017.
  EXPECT_EQ(
      (Triple{test::FieldOf(1016, 0, 6), test::FieldOf(1016, 8, 14), test::FieldOf(1017, 0, 6)}),
      c.codes);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(ReadCurrents(), c.readBack);
}

// Percent becomes a 7-bit code by 127 / 100, rounded to nearest: 50 gives 63.5, so 64; 1 gives
// 1.27, so 1; 2 gives 2.54, so 3. Back again, code 3 is 2.36 percent and reads as 2.
const OlderCase kOlderCases[] = {
    {"HalfIsCode64", 4, 0, {50, 100, 0}, {64, 127, 0}, {50, 100, 0}},
    {"SmallRoundsBothWays", 12, 0, {1, 2, 99}, {1, 3, 126}, {1, 2, 99}},
    {"Chip9931", 20, 0, {100, 50, 25}, {127, 64, 32}, {100, 50, 25}},
};

INSTANTIATE_TEST_SUITE_P(Chips, OlderCurrentsTest, ::testing::ValuesIn(kOlderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrentsTest, OlderChipsRunTheirEncoder) {
  SelectChip(12, 0, 2);  // packed low bits at +32, high parts at +36, +40, +44
  // 100 percent is code 127, low bit 1 and high part 63; 50 percent is code 64, low bit 0 and high
  // part 32. Only red therefore sets a bit in the packed word.
  ASSERT_EQ(SetCurrent6619(100, 50, 0), LP_OK);
  EXPECT_EQ(test::FieldOf(int64_t{ICREGADDR} + 32, 0, 2), 1u);
  EXPECT_EQ(test::FieldOf(int64_t{ICREGADDR} + 36, 0, 5), 63u);
  EXPECT_EQ(test::FieldOf(int64_t{ICREGADDR} + 40, 0, 5), 32u);
  SelectChip(7, 0, 0);
  ASSERT_EQ(SetCurrent6619(100, 0, 0), LP_OK);
  EXPECT_EQ(test::FieldOf(930, 4, 7), 15u);
}

TEST_F(CurrentsTest, SameCodesKeepTheImageUnchanged) {
  SelectChip(4);
  ASSERT_EQ(SetCurrent6619(50, 50, 50), LP_OK);
  // The first call cleared the mark, so it has to be raised again before the repeat can show that
  // it leaves the mark alone.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetCurrent6619(50, 50, 50), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // The stored word differs from the code in memory: the write changes the image.
  SetRegField(1017, 0, 6, 3, 0, 0);
  // The codes in memory still match here, so a setter that compared only those would leave the 3
  // in word 1017.
  EXPECT_EQ(SetCurrent6619(50, 50, 50), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(test::FieldOf(1017, 0, 6), 64u);
}

struct RangeCase {
  const char* name;
  uint32_t chip, is9950;
  Triple set;
};

class CurrentRangeTest : public ::testing::TestWithParam<RangeCase> {};

// One colour out of range must stop the call before anything is stored, so each place a current
// could land is captured first and compared afterwards.
TEST_P(CurrentRangeTest, RefusesTheWholeTriple) {
  const RangeCase& c = GetParam();
  SelectChip(c.chip);
  m_n9950 = c.is9950;
  // 1 differs from the in-range zeros in the cases, so storing the good colours of a refused
  // triple would show.
  m_nCurrentR = m_nCurrentG = m_nCurrentB = 1;
  // These are copies of the register globals, not references, so they keep the state from before
  // the call.
  const RegFieldTriple before9958 = CURRW0, before9937 = CURRW_R;
  const uint16_t word1016 = MainWord(1016), word935 = MainWord(935);
  EXPECT_EQ(SetCurrent6619(c.set.r, c.set.g, c.set.b), LP_CANNOT_COMPUTE);
  EXPECT_EQ((Triple{m_nCurrentR, m_nCurrentG, m_nCurrentB}), (Triple{1, 1, 1}));
  EXPECT_EQ(Of(CURRW0), Of(before9958));
  EXPECT_EQ(Of(CURRW_R), Of(before9937));
  EXPECT_EQ(MainWord(1016), word1016);
  EXPECT_EQ(MainWord(935), word935);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// Each case goes one past the group's limit: 100 for older chips, 200 for the 9958 and 9937, 255
// for the 9950, 511 for the 6853 and 9953. The negative one arrives as a huge unsigned number. The
// bad colour moves between positions so that each of the three is checked.
const RangeCase kRangeCases[] = {
    {"Older101", 4, 0, {0, 101, 0}},          {"OlderNegative", 8, 0, {0xFFFFFFFFu, 0, 0}},
    {"Chip9958Above200", 28, 0, {201, 0, 0}}, {"Chip9937Above200", 24, 0, {0, 0, 201}},
    {"Chip9950Above255", 36, 1, {256, 0, 0}}, {"Chip6853Above511", 36, 0, {0, 512, 0}},
    {"Chip9953Above511", 33, 0, {0, 0, 512}},
};

INSTANTIATE_TEST_SUITE_P(Chips, CurrentRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrentsTest, StatusChecks) {
  SelectChip(4);
  bLoad = 0;
  // Shared by both refused reads below; it must still hold its initial 99s at the end, even though
  // only one output pointer is null.
  Triple t;
  EXPECT_EQ(SetCurrent6619(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetCurrent6619(&t.r, &t.g, &t.b), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(GetCurrent6619(&t.r, nullptr, &t.b), LP_OUT_OF_RANGE);
  EXPECT_EQ(t, Triple{});
}

TEST_F(CurrentsTest, The990XFamilyHandsOver) {
  // The 990X twins answer for themselves: no 990X image is loaded.
  SelectChip(14);
  Triple t;
  // A negative start value that the calls below must leave in place.
  double x = -1.5, y = -1.5, z = -1.5;
  EXPECT_EQ(SetCurrent6619(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetCurrent6619(&t.r, &t.g, &t.b), LP_NOT_LOADED);
  EXPECT_EQ(GetCurrentMA(&x, &y, &z), LP_NOT_LOADED);
  // Off the family the milliampere query answers 0 and leaves its outputs, loaded or not.
  for (uint8_t loaded : {0, 1}) {
    SelectChip(4);
    // Has to follow SelectChip, which sets bLoad to 1 itself.
    bLoad = loaded;
    EXPECT_EQ(GetCurrentMA(&x, &y, &z), LP_OK);
    EXPECT_EQ(x, -1.5);
    EXPECT_EQ(z, -1.5);
  }
}

// ---- The 9958 family

TEST_F(CurrentsTest, Chip9958CodesRoundTrip) {
  // The code is value x 127 / 200, rounded: 10 gives 6.35, so 6, and 100 gives 63.5, so 64. Back
  // again, 64 gives 100.8, so 101, while 6 gives 9.4, so 9, which is then raised by one because it
  // ends in 9.
  const struct {
    uint32_t chip, value, code, readBack;
  } cases[] = {
      {28, 10, 6, 10},     // code 6 reads as 9, reported as 10
      {30, 100, 64, 101},  // code 64 reads as 101
      {31, 200, 127, 200},
      {28, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SelectChip(c.chip);
    // Clears the MPad bits, so the three register triples hold the same codes and no copy is
    // rotated.
    SetMainWord(1003, 0);
    EXPECT_EQ(SetCurrent6619(c.value, c.value, c.value), LP_OK);
    for (const RegFieldTriple* f : {&CURRW0, &CURRW1, &CURRW2}) {
      EXPECT_EQ(Of(*f), (Triple{c.code, c.code, c.code})) << c.value;
    }
    EXPECT_EQ(ReadCurrents(), (Triple{c.readBack, c.readBack, c.readBack})) << c.value;
    // Register values only: the stored codes of the older chips stay.
    EXPECT_EQ((Triple{m_nCurrentR, m_nCurrentG, m_nCurrentB}), (Triple{0, 0, 0}));
  }
}

TEST_F(CurrentsTest, Chip9958MPadRotatesTheCopiesByTheBoardFlag) {
  SelectChip(28);
  SetMainWord(1003, 1u << 2);  // MPad mode
  m_nRGBSeq = 1;               // channels carry blue, green, red
  for (uint32_t board : {0u, 1u}) {
    m_nHubBoardFlag = board;
    // On the second pass CURRW1 already holds these codes and only the rotated copies differ, so a
    // cleared mark proves that the copies are compared as well.
    bUnchangedSinceLoad = 1;
    ASSERT_EQ(SetCurrent6619(200, 100, 0), LP_OK);  // codes 127, 64, 0
    // CURRW1 keeps the plain channel order. With board flag 0, CURRW2 is that triple rotated one
    // place left and CURRW0 one place right; flag 1 exchanges the two.
    EXPECT_EQ(Of(CURRW1), (Triple{0, 64, 127}));
    EXPECT_EQ(Of(CURRW2), board == 0 ? (Triple{64, 127, 0}) : (Triple{127, 0, 64}));
    EXPECT_EQ(Of(CURRW0), board == 0 ? (Triple{127, 0, 64}) : (Triple{64, 127, 0}));
    EXPECT_EQ(bUnchangedSinceLoad, 0u) << "the copies changed";
    // Read from CURRW1 in colour order; 101 lies below the green resistance limit.
    EXPECT_EQ(ReadCurrents(), (Triple{200, 101, 0}));
  }
}

// In MPad mode the resistances of words 965, 964, 963 limit what is reported; the last-digit-9
// rule comes after the limit.
TEST_F(CurrentsTest, Chip9958MPadReadingIsCappedByTheResistances) {
  // In the first case red 200 is cut to 150, and green 101 is cut to 49 and then raised to 50.
  // Three zero words together mean the default limits, but a single zero beside other limits
  // really caps its colour at 0.
  const struct {
    const char* name;
    uint16_t words[3];  // 965, 964, 963
    Triple readBack;
  } cases[] = {
      {"BelowTheValues", {150, 49, 100}, {150, 50, 0}},
      {"AboveTheValues", {1000, 1000, 1000}, {200, 101, 0}},
      {"NoWordsGiveTheDefaults", {0, 0, 0}, {200, 101, 0}},
      {"OneLimitOfZero", {0, 1000, 1000}, {0, 101, 0}},
  };
  for (const auto& c : cases) {
    SelectChip(30);
    SetMainWord(1003, 1u << 2);
    for (int k = 0; k < 3; ++k) SetMainWord(965 - k, c.words[k]);
    ASSERT_EQ(SetCurrent6619(200, 100, 0), LP_OK);
    EXPECT_EQ(ReadCurrents(), c.readBack) << c.name;
  }
  // Without MPad the resistances do not limit.
  SetMainWord(1003, 0);
  // Limits of 10 would cut red and green if they still applied, so the full readings show that
  // clearing word 1003 turns the cap off.
  for (int k = 0; k < 3; ++k) SetMainWord(965 - k, 10);
  ASSERT_EQ(SetCurrent6619(200, 100, 0), LP_OK);
  EXPECT_EQ(ReadCurrents(), (Triple{200, 101, 0}));
}

TEST_F(CurrentsTest, Chip9958BuildsItsRegistersEveryTime) {
  // Word 0 set: the builder writes the register chain, the currents among its fields. The
  // same triple again builds again.
  SelectChip(28);
  SetMainWord(0, 1);
  ASSERT_EQ(SetCurrent6619(100, 100, 100), LP_OK);
  const std::vector<uint16_t> built(usMain, usMain + kMainWords);
  std::vector<uint16_t> empty(kMainWords);
  empty[0] = 1;
  // Without this check a builder that wrote nothing would pass, because both images would then be
  // equally empty.
  ASSERT_NE(built, empty) << "the builder writes the chain";
  // Wipes the image but leaves the register globals as they were. The repeated call can only
  // restore the chain by building it again, not by noticing that the currents are the same.
  std::fill(usMain, usMain + kMainWords, uint16_t{0});
  SetMainWord(0, 1);
  ASSERT_EQ(SetCurrent6619(100, 100, 100), LP_OK);
  EXPECT_EQ(std::vector<uint16_t>(usMain, usMain + kMainWords), built);
}

// ---- The 9937

TEST_F(CurrentsTest, Chip9937PlainAndScaledCodes) {
  // Codes are scaled by 255 / 200 only when EN_JZ is 0 and bit 0 of word 1003 is set: 100 gives
  // 127.5, so 128, and 128 reads back as 100. In the other two cases the value is stored as it is.
  const struct {
    const char* name;
    uint32_t enJz, mpadFirst;
    Triple set, code, readBack;
  } cases[] = {
      {"Plain", 1, 1, {200, 100, 0}, {200, 100, 0}, {200, 100, 0}},
      {"PlainWithoutScaleBit", 0, 0, {200, 7, 0}, {200, 7, 0}, {200, 7, 0}},
      {"Scaled", 0, 1, {200, 100, 1}, {255, 128, 1}, {200, 100, 1}},
  };
  for (const auto& c : cases) {
    SelectChip(24);
    EN_JZ.v[0] = c.enJz;
    SetMainWord(1003, static_cast<uint16_t>(c.mpadFirst));
    EXPECT_EQ(SetCurrent6619(c.set.r, c.set.g, c.set.b), LP_OK);
    for (const RegFieldTriple* f : {&CURRW_R, &CURRW_G, &CURRW_B}) {
      EXPECT_EQ(Of(*f), c.code) << c.name;
    }
    EXPECT_EQ(ReadCurrents(), c.readBack) << c.name;
    EXPECT_EQ(bUnchangedSinceLoad, 0u) << c.name;
  }
}

// In MPad mode the currents move to nine image words that start 45 before CURTABADDR, here 1200 -
// 45 = 1155. The code is value x 127 / 100, so 200 becomes 254.
TEST_F(CurrentsTest, Chip9937MPadFillsTheNineCurrentWords) {
  const struct {
    const char* name;
    uint16_t mpad;  // word 1003
    uint32_t board;
    uint32_t words[9];
  } cases[] = {
      // Codes 254, 127, 0 (o0, o1, o2).
      {"BoardOther", 1u << 2, 0, {254, 127, 0, 0, 254, 127, 127, 0, 254}},
      {"Board1", 2u << 2, 1, {254, 127, 0, 127, 0, 254, 0, 254, 127}},
      {"SameChannelLayout", 3u << 2, 1, {254, 254, 254, 127, 127, 127, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SelectChip(24);
    CURTABADDR = 1200;
    SetMainWord(1003, c.mpad);
    m_nHubBoardFlag = c.board;
    // The marker in the high byte must survive, since a current takes only the low byte of its
    // word.
    for (int k = 0; k < 9; ++k) SetMainWord(1155 + k, 0xAB00);
    EXPECT_EQ(SetCurrent6619(200, 100, 0), LP_OK);
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(MainWord(1155 + k), 0xAB00u | c.words[k]) << c.name << " word " << k;
    }
    for (const RegFieldTriple* f : {&CURRW_R, &CURRW_G, &CURRW_B}) {
      // The register triples hold a constant 1 in this mode, so the reading below has to come from
      // the nine words.
      EXPECT_EQ(Of(*f), (Triple{1, 1, 1})) << c.name;
    }
    EXPECT_EQ(ReadCurrents(), (Triple{200, 100, 0})) << c.name;
  }
}

TEST_F(CurrentsTest, Chip9937CurrentWordsOutsideTheImageAreDropped) {
  SelectChip(24);
  // The range runs from -5 to 3, so it straddles the start of the image: the first five words are
  // dropped and the rest are still written.
  CURTABADDR = 40;  // the nine words would start at -5
  SetMainWord(1003, 1u << 2);
  const uint16_t first = MainWord(0);
  EXPECT_EQ(SetCurrent6619(200, 200, 200), LP_OK);
  EXPECT_EQ(MainWord(0), static_cast<uint16_t>((first & 0xFF00u) | 254u));  // word -5 + 5
  Triple t;
  EXPECT_EQ(GetCurrent6619(&t.r, &t.g, &t.b), LP_OK);
  // The outputs are written as 0 and the call still succeeds, although the set before it was given
  // 200.
  EXPECT_EQ(t, (Triple{0, 0, 0}));
}

TEST_F(CurrentsTest, Chip9937AliasAlwaysScales) {
  SelectChip(24);
  m_nAlias25 = 1;
  // EN_JZ at 1 and a clear bit 0 in word 1003 go with plain codes on the 9937 itself; with the
  // alias flag the codes are scaled all the same.
  EN_JZ.v[0] = 1;
  SetMainWord(1003, 0);
  ASSERT_EQ(SetCurrent6619(200, 100, 0), LP_OK);
  for (const RegFieldTriple* f : {&CURRW_R, &CURRW_G, &CURRW_B}) {
    EXPECT_EQ(Of(*f), (Triple{255, 128, 0}));
  }
  EXPECT_EQ(ReadCurrents(), (Triple{200, 100, 0}));

  SetMainWord(1003, 1u << 2);
  m_nRGBSeq = 1;  // channels: blue, green, red
  for (uint32_t board : {0u, 1u}) {
    m_nHubBoardFlag = board;
    ASSERT_EQ(SetCurrent6619(200, 100, 0), LP_OK);
    // With the alias, MPad mode uses the register triples and not the nine image words. CURRW_R
    // keeps channel order, while CURRW_B and CURRW_G are rotated in opposite directions and trade
    // places with the board flag.
    EXPECT_EQ(Of(CURRW_R), (Triple{0, 128, 255}));
    EXPECT_EQ(Of(CURRW_B), board == 0 ? (Triple{255, 0, 128}) : (Triple{128, 255, 0}));
    EXPECT_EQ(Of(CURRW_G), board == 0 ? (Triple{128, 255, 0}) : (Triple{255, 0, 128}));
    EXPECT_EQ(ReadCurrents(), (Triple{200, 100, 0}));
  }
}

// ---- The 9832

TEST_F(CurrentsTest, Chip9832LimitsTo511) {
  SelectChip(22);
  // This chip cuts a large value down to 511 and accepts the call instead of refusing it. The last
  // value is taken as unsigned, so it becomes 511 too.
  EXPECT_EQ(SetCurrent6619(600, 5, 0xFFFFFFFFu), LP_OK);
  const Triple limited{511, 5, 511};
  EXPECT_EQ((Triple{reg9832::CURRW1_R, reg9832::CURRW1_G, reg9832::CURRW1_B}), limited);
  EXPECT_EQ((Triple{reg9832::CURRW2_R, reg9832::CURRW2_G, reg9832::CURRW2_B}), limited);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(ReadCurrents(), limited);
  bUnchangedSinceLoad = 1;
  // 512 is limited to 511 before the comparison, so this counts as the same triple and the mark
  // stays.
  EXPECT_EQ(SetCurrent6619(511, 5, 512), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// ---- The 9950, 6853 and 9953

struct RawCase {
  // Chip 36 serves two cases, split by is9950, and each has its own VC index and result array. The
  // result pointer refers to the global array itself, so the test can plant values there before a
  // call.
  const char* name;
  uint32_t chip, is9950, vcIndex;
  uint32_t* result;
  bool keepsUnchanged;  // an unchanged colour keeps its VC value
};

class RawCurrentsTest : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawCurrentsTest, StoresWordsAndHandsTheOeResultToVc) {
  const RawCase& c = GetParam();
  SelectChip(c.chip);
  m_n9950 = c.is9950;
  m_nRGBSeq = 0;
  auto vc = [&c] {
    Triple t;
    EXPECT_EQ(Get9832VC(c.vcIndex, &t.r, &t.g, &t.b), LP_OK);
    return t;
  };
  // Planted values stand out from the currents, so finding them in VC shows that they came from
  // the result array and not from the arguments.
  c.result[0] = 11, c.result[1] = 22, c.result[2] = 33;
  ASSERT_EQ(SetCurrent6619(10, 20, 30), LP_OK);
  // The words run downwards: red in 935, green in 934, blue in 933.
  EXPECT_EQ((Triple{MainWord(935), MainWord(934), MainWord(933)}), (Triple{10, 20, 30}));
  EXPECT_EQ(vc(), (Triple{11, 22, 33}));
  EXPECT_EQ(ReadCurrents(), (Triple{10, 20, 30}));

  c.result[0] = 44, c.result[1] = 55, c.result[2] = 66;
  // Only red changes, from 10 to 12, while all three results are new. The 9950 and 6853 take over
  // red's 44 alone; the 9953 takes all three.
  ASSERT_EQ(SetCurrent6619(12, 20, 30), LP_OK);
  EXPECT_EQ(vc(), c.keepsUnchanged ? (Triple{44, 22, 33}) : (Triple{44, 55, 66}));

  // The same triple again runs no step.
  bUnchangedSinceLoad = 1;
  // If the hand-over ran again for the same triple, red's VC value would turn into 77.
  c.result[0] = 77;
  const Triple before = vc();
  EXPECT_EQ(SetCurrent6619(12, 20, 30), LP_OK);
  EXPECT_EQ(vc(), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

const RawCase kRawCases[] = {
    {"Chip9950", 36, 1, 6, OePara9950.basecur, true},
    {"Chip6853", 36, 0, 5, OePara6853.basecur, true},
    {"Chip9953", 33, 0, 5, OePara9953.basecur, false},
};

INSTANTIATE_TEST_SUITE_P(Chips, RawCurrentsTest, ::testing::ValuesIn(kRawCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
