// The shift clock's settings: the high-frequency mode with its re-plan, the duty ratio and the
// default clock phase.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"
#include "support/image990x.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::FieldOf;
using test::RawBits;
using test::SelectChip;

// A loaded 9961 image (chip id 5): 16 scan lines, divider 1.
uint32_t Load9961() {
  test::ImageBuilder b(1024);
  b.Header8044().StoredChipId(5).Field(9, 8, 13, 15).Word(1004, 240);
  const std::vector<uint8_t> bytes = b.Bytes();
  iniDLL6619(5);
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

class HighFrequencyTest : public test::SandboxTest {};

TEST_F(HighFrequencyTest, OffRaisesTheDividerToSeven) {
  ASSERT_EQ(Load9961(), LP_OK);
  nSclk_mode = 1;
  fre = 5.0;
  const int64_t f = FLEXOEADDR, b = BLACKADDR;
  for (int64_t w : {f - 4, f - 3, f - 2, b - 4, b - 3, b - 2}) SetMainWord(w, 0xFFFF);
  SetMainWord(int64_t{IPREGADDR} + 2, 0xFFFF);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetHighFrequenceStatus(0), LP_OK);
  EXPECT_EQ(nSclk_mode, 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(m_nShiftClockDiv, 7u);
  EXPECT_DOUBLE_EQ(fre, 7.0);
  EXPECT_EQ(RawBits(1011, 0, 7), 7u);
  EXPECT_EQ(RawBits(IPREGADDR, 4, 8), 6u);
  EXPECT_EQ(RawBits(int64_t{IPREGADDR} + 13, 1, 1), 0u);
  EXPECT_EQ(MainWord(int64_t{IPREGADDR} + 2), 0xFFBF) << "bit 6 only";
  for (int64_t w : {f - 4, f - 3, f - 2, b - 4, b - 3, b - 2}) EXPECT_EQ(MainWord(w), 0) << w;
  EXPECT_GT(m_nRefreshRateNum, 0) << "re-planned at divider 7";
  uint32_t on = 9;
  ASSERT_EQ(GetHighFrequenceStatus(&on), LP_OK);
  EXPECT_EQ(on, 0u);
}

TEST_F(HighFrequencyTest, OnDoublesTheDivider) {
  ASSERT_EQ(Load9961(), LP_OK);
  nSclk_mode = 0;
  fre = 40.0;
  ASSERT_EQ(SetHighFrequenceStatus(1), LP_OK);
  EXPECT_EQ(m_nShiftClockDiv, 80u);
  EXPECT_DOUBLE_EQ(fre, 40.0);
  EXPECT_EQ(RawBits(int64_t{IPREGADDR} + 2, 6, 6), 1u);
  EXPECT_EQ(RawBits(IPREGADDR, 4, 8), 39u & 31u);
  EXPECT_EQ(RawBits(int64_t{IPREGADDR} + 13, 1, 1), 1u) << "bit 5 of 39";
  EXPECT_EQ(RawBits(1011, 0, 7), 40u);
  EXPECT_EQ(MainWord(int64_t{FLEXOEADDR} - 4), 0xFFFF);
  EXPECT_EQ(MainWord(int64_t{BLACKADDR} - 2), 0xFFFF);
  // The same mode again does nothing.
  bUnchangedSinceLoad = 1;
  m_nShiftClockDiv = 3;
  ASSERT_EQ(SetHighFrequenceStatus(1), LP_OK);
  EXPECT_EQ(m_nShiftClockDiv, 3u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetHighFrequenceStatus(2), LP_OUT_OF_RANGE);
}

// The spare words of the register chips other than 5, 7 and 11 lie before the row block.
struct SpareCase {
  const char* name;
  uint32_t chip, rowType, card, on;
  std::array<uint16_t, 8> words;  // ZQ9737ADDR - 8 .. - 1
};

class SpareWordsTest : public ::testing::TestWithParam<SpareCase> {};

TEST_P(SpareWordsTest, FollowTheMode) {
  const SpareCase& c = GetParam();
  SelectChip(c.chip, 0, c.rowType);
  m_nControlCardID = c.card;
  nSclk_mode = 1 - c.on;
  ZQ9737ADDR = 600;
  // A timing that fits both modes: a switch no refresh candidate fits is refused.
  m_nSysClock = 125;
  m_nFieldFrequence = 60;
  m_nScanNum = 16;
  m_nShiftLen = 64;
  fre = 1.0;
  for (int64_t w = 592; w < 600; ++w) SetMainWord(w, 0x1234);
  ASSERT_EQ(SetHighFrequenceStatus(c.on), LP_OK);
  for (int64_t k = 0; k < 8; ++k) EXPECT_EQ(MainWord(592 + k), c.words[k]) << k;
}

constexpr uint16_t X = 0x1234, F = 0xFFFF;
const SpareCase kSpareCases[] = {
    {"OnCard1", 4, 3, 1, 1, {F, F, F, X, X, X, X, X}},
    {"OffCard1", 4, 3, 1, 0, {0, 0, 0, X, X, X, X, X}},
    {"OnRowType2", 10, 2, 1, 1, {F, 0, 0, X, X, X, X, X}},
    {"OnCard3", 4, 3, 3, 1, {X, X, X, X, F, F, F, X}},
};

INSTANTIATE_TEST_SUITE_P(Chips, SpareWordsTest, ::testing::ValuesIn(kSpareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HighFrequency, ChipsWithoutTheMode) {
  struct Case {
    uint32_t chip, version, rowType;
  };
  for (const Case& c : {Case{6, 0, 0}, Case{20, 0, 0}, Case{22, 0, 0}, Case{33, 0, 0},
                        Case{7, 0, 10}, Case{4, 3, 0}, Case{10, 8, 0}}) {
    SelectChip(c.chip, c.version, c.rowType);
    nSclk_mode = 0;
    EXPECT_EQ(SetHighFrequenceStatus(5), LP_OK) << c.chip;
    EXPECT_EQ(nSclk_mode, 0u) << c.chip;
    EXPECT_EQ(bUnchangedSinceLoad, 1u) << c.chip;
  }
}

TEST(HighFrequency, Chip24KeepsItInM_EFUSE) {
  SelectChip(24);
  ASSERT_EQ(SetHighFrequenceStatus(1), LP_OK);
  EXPECT_EQ(M_EFUSE.v[0], 1u);
  EXPECT_EQ(M_EFUSE.v[1], 1u);
  EXPECT_EQ(M_EFUSE.v[2], 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(nSclk_mode, 0u);
  uint32_t on = 9;
  ASSERT_EQ(GetHighFrequenceStatus(&on), LP_OK);
  EXPECT_EQ(on, 1u);
  // A one-bit field: 2 would spill into the neighbouring field.
  EXPECT_EQ(SetHighFrequenceStatus(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(M_EFUSE.v[0], 1u);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetHighFrequenceStatus(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(GetHighFrequenceStatus(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetHighFrequenceStatus(1), LP_NOT_LOADED);
  EXPECT_EQ(GetHighFrequenceStatus(&on), LP_NOT_LOADED);
}

// ---- Duty ratio

struct DutyCase {
  const char* name;
  uint32_t divider, step;
  uint32_t sign, magnitude, readStep;
};

class DutyRationTest : public ::testing::TestWithParam<DutyCase> {};

TEST_P(DutyRationTest, StoresTheAdjustedOffset) {
  const DutyCase& c = GetParam();
  SelectChip(5);
  m_nShiftClockDiv = c.divider;
  SetMainWord(6, 0x1FFF);
  ASSERT_EQ(SetDutyRation(c.step), LP_OK);
  EXPECT_EQ(RawBits(6, 15, 15), c.sign);
  EXPECT_EQ(RawBits(6, 13, 14), c.magnitude);
  EXPECT_EQ(RawBits(6, 0, 12), 0x1FFFu);
  double ratios[7] = {};
  uint32_t step = 99;
  ASSERT_EQ(GetDutyRation(ratios, &step), LP_OK);
  EXPECT_EQ(step, c.readStep);
}

const DutyCase kDutyCases[] = {
    {"Even4Step0Raised", 4, 0, 1, 1, 2},   // duty -0.25 raised to 0.25
    {"Even4Step6Lowered", 4, 6, 0, 1, 4},  // 1.25 lowered to 0.75
    {"Even4Centre", 4, 3, 0, 0, 3},       {"Even8Step0", 8, 0, 1, 3, 0},  // 0.125 fits
    {"Odd5Step0", 5, 0, 1, 2, 1},                                         // 0.0 raised to 0.2
    {"Odd5Step6", 5, 6, 0, 1, 4},                                         // 1.2, 1.0 lowered to 0.8
    {"Odd1Centre", 1, 3, 1, 1, 2},                                        // 1.0 lowered to 0.0
};

INSTANTIATE_TEST_SUITE_P(Dividers, DutyRationTest, ::testing::ValuesIn(kDutyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DutyRation, RatiosRepeatTheirNeighboursOutsideTheRange) {
  SelectChip(5);
  m_nShiftClockDiv = 4;
  double ratios[7] = {};
  uint32_t step = 0;
  ASSERT_EQ(GetDutyRation(ratios, &step), LP_OK);
  const double expected4[7] = {25, 25, 25, 50, 75, 75, 75};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(ratios[i], expected4[i]) << i;
  m_nShiftClockDiv = 5;
  ASSERT_EQ(GetDutyRation(ratios, &step), LP_OK);
  const double expected5[7] = {20, 20, 40, 60, 80, 80, 80};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(ratios[i], expected5[i], 1e-9) << i;
}

TEST(DutyRation, LimitsAndStatuses) {
  SelectChip(5);
  m_nShiftClockDiv = 4;
  SetMainWord(6, 0);
  EXPECT_EQ(SetDutyRation(7), LP_OUT_OF_RANGE);
  EXPECT_EQ(MainWord(6), 0);
  ASSERT_EQ(SetDutyRation(3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u) << "unchanged word";
  ASSERT_EQ(SetDutyRation(2), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // A divider of 0 has no duty: nothing stored, no ratio written, the step still read.
  m_nShiftClockDiv = 0;
  SetMainWord(6, 0);
  EXPECT_EQ(SetDutyRation(0), LP_OK);
  EXPECT_EQ(MainWord(6), 0);
  double ratios[7] = {-1, -1, -1, -1, -1, -1, -1};
  uint32_t step = 99;
  ASSERT_EQ(GetDutyRation(ratios, &step), LP_OK);
  EXPECT_EQ(ratios[0], -1.0);
  EXPECT_EQ(step, 3u);
  EXPECT_EQ(GetDutyRation(nullptr, &step), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetDutyRation(ratios, nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetDutyRation(1), LP_NOT_LOADED);
  EXPECT_EQ(GetDutyRation(ratios, &step), LP_NOT_LOADED);
}

TEST(DutyRation, The990XTwinFillsSevenRatiosAtMost) {
  ASSERT_EQ(test::SelectAndLoad990X(15, test::Chip15Image(200, 300)), LP_OK);
  nchipID = 15;
  frequence0x = 20;  // the twin writes 19 ratios
  double ratios[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint32_t step = 0;
  ASSERT_EQ(GetDutyRation(ratios, &step), LP_OK);
  EXPECT_DOUBLE_EQ(ratios[0], 5.0);
  EXPECT_DOUBLE_EQ(ratios[6], 35.0);
  EXPECT_EQ(ratios[7], -1.0);
  ASSERT_EQ(SetDutyRation(2), LP_OK);
  ASSERT_EQ(GetDutyRation(ratios, &step), LP_OK);
  EXPECT_EQ(step, 2u);
}

// ---- Default phase

struct PhaseCase {
  const char* name;
  uint32_t chip, card, sclk;
  double fre;
  int32_t phase;
};

class DefaultPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(DefaultPhaseTest, WritesThePhaseFields) {
  const PhaseCase& c = GetParam();
  SelectChip(c.chip);
  IPREGADDR = 4;
  m_nControlCardID = c.card;
  nSclk_mode = c.sclk;
  fre = c.fre;
  int32_t phase = -9;
  ASSERT_EQ(GetDefaultPhase9929(&phase), LP_OK);
  EXPECT_EQ(phase, c.phase);
  EXPECT_EQ(m_nClockPhase, static_cast<uint32_t>(c.phase));
  const uint32_t p = static_cast<uint32_t>(c.phase);
  EXPECT_EQ(FieldOf(4, 14, 15), p & 3u);
  EXPECT_EQ(FieldOf(5, 0, 2), (p >> 2) & 7u);
  EXPECT_EQ(FieldOf(17, 2, 2), (p >> 5) & 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

const PhaseCase kPhaseCases[] = {
    {"Chip7Offset2", 7, 1, 0, 30.0, 39},  // trunc(28 x 1.4)
    {"Chip5HighFrequency", 5, 1, 1, 30.0, 45},
    {"Chip5CappedAt63", 5, 1, 0, 60.0, 63},
    {"Chip4CappedAt31", 4, 1, 0, 30.0, 31},
    {"Card2MinusOne", 20, 2, 0, 12.5, 16},  // trunc(17.5) - 1
    {"Card2CappedAt63", 4, 2, 0, 60.0, 63},
    {"NegativeKeepsItsLow6Bits", 7, 1, 0, 1.0, 63},  // trunc(-1.4)
    {"FieldMapChip", 30, 1, 0, 30.0, 3},
};

INSTANTIATE_TEST_SUITE_P(Chips, DefaultPhaseTest, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultPhase, ChipsWithoutAPhaseAndStatuses) {
  SelectChip(22);
  int32_t phase = -9;
  EXPECT_EQ(GetDefaultPhase9929(&phase), LP_NOT_FOR_CHIP);
  EXPECT_EQ(phase, -9);
  SelectChip(24);
  IPREGADDR = 4;
  m_nClockPhase = 7;
  ASSERT_EQ(GetDefaultPhase9929(&phase), LP_OK);
  EXPECT_EQ(phase, 0);
  EXPECT_EQ(m_nClockPhase, 7u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(GetDefaultPhase9929(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(GetDefaultPhase9929(&phase), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
