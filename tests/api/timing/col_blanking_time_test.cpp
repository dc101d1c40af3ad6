// The column blanking time per chip family: the block words and marks of the register
// writers, the chip minimum, the Shut levels of mode 0, the field-map limits and the
// 32-bit-word offsets.
#include <gtest/gtest.h>

#include <string>

#include "api/timing/black_word_mask.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"

namespace lp {
namespace {

// Sets the column blanking time for one chip after another and looks up where it lands: block
// words counted from this base, fields of the 32-bit words, or the driver parameter structures.
// The fixture gives each test the same start, a loaded image in mode 1 with the change flag set,
// and the test then picks the chip, mode and version. Reading the time back through the getter
// shows limits and offsets from the caller's side.
constexpr uint32_t kBlack = 400;

// The time occupies bits 3 to 15 of a block word, so the low three bits do not enter the result. A
// read that delivers nothing gives 0, the same as an unwritten word.
uint32_t Block(int32_t k) {
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(kBlack) + k, 3, 15, &v, 0, 0);
  return v;
}

uint32_t Reported() {
  uint32_t v = 0xDEAD;
  EXPECT_EQ(GetColBankingTime(&v), LP_OK);
  return v;
}

class ColBlankingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    BLACKADDR = kBlack;
    // The two levels add up to 10, which is what chip 22 reports in place of a stored time.
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_nColBlankingStatus = 1;
    m_n9739Mode = 0;
    m_nVersionID = 0;
  }
};

TEST_F(ColBlankingTest, Chip5ComparesWithTheArgumentNotTheLiftedValue) {
  nchipID = 5;
  EXPECT_EQ(SetColBankingTime(7), LP_OK);
  EXPECT_EQ(Block(9), 10u);
  EXPECT_EQ(Reported(), 10u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  // The argument equals the stored 10, so this is no change. The 3 below is lifted to the same 10
  // and leaves the word as it was, yet it clears the flag because 3 itself is compared with 10.
  EXPECT_EQ(SetColBankingTime(10), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetColBankingTime(3), LP_OK);
  EXPECT_EQ(Block(9), 10u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST_F(ColBlankingTest, Chip6WritesTheCountAndTheMinimum) {
  nchipID = 6;
  // Word 9 takes the larger of the time and 20, and word 8 takes the minimum 20 itself: 15 gives
  // 20 and 20, 25 gives 25 and 20.
  EXPECT_EQ(SetColBankingTime(15), LP_OK);
  EXPECT_EQ(Block(9), 20u);
  EXPECT_EQ(Block(8), 20u);
  EXPECT_EQ(SetColBankingTime(25), LP_OK);
  EXPECT_EQ(Block(9), 25u);
  EXPECT_EQ(Block(8), 20u);
  EXPECT_EQ(Reported(), 25u);
  EXPECT_EQ(m_nColBankingTime, 25u);
}

TEST_F(ColBlankingTest, Mode0GoesToTheShutLevelsOrStillToTheBlock) {
  m_nColBlankingStatus = 0;
  nchipID = 12;
  // In mode 0 the time is capped at 31 and neither block word 9 nor word 4 is written.
  EXPECT_EQ(SetColBankingTime(40), LP_OK);
  EXPECT_EQ(m_nColBankingTime, 31u);
  EXPECT_EQ(Block(9), 0u);
  EXPECT_EQ(Block(4), 0u);
  // Chips 20 and 7 have no Shut form: the block word is written in mode 0 too.
  nchipID = 20;
  EXPECT_EQ(SetColBankingTime(40), LP_OK);
  EXPECT_EQ(Block(9), 40u);
  nchipID = 7;
  // A value other than the previous 40 shows that word 11 was written by this call.
  EXPECT_EQ(SetColBankingTime(41), LP_OK);
  EXPECT_EQ(Block(11), 41u);
  EXPECT_EQ(Reported(), 41u);
}

TEST_F(ColBlankingTest, Mode4WritesTheFirstGroup) {
  m_nColBlankingStatus = 4;
  nchipID = 12;
  EXPECT_EQ(SetColBankingTime(30), LP_OK);
  for (int32_t k : {4, 13, 22}) EXPECT_EQ(Block(k), 30u) << k;
  EXPECT_EQ(Block(9), 0u);
  EXPECT_EQ(Reported(), 30u);
}

struct MarkCase {
  const char* name;
  uint32_t version;
  bool cleared;
};

class ColBlankingMarkTest : public ColBlankingTest,
                            public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ColBlankingMarkTest, ClearsTheMarkFromVersion2) {
  nchipID = 5;
  m_nVersionID = GetParam().version;
  // The mark is set first and asserted, so that finding it clear afterwards can only be the work
  // of the time setter.
  SetBlackMark(9, 1);
  ASSERT_TRUE(BlackMarkSet(9));
  EXPECT_EQ(SetColBankingTime(12), LP_OK);
  EXPECT_EQ(BlackMarkSet(9), !GetParam().cleared);
}

INSTANTIATE_TEST_SUITE_P(Versions, ColBlankingMarkTest,
                         ::testing::Values(MarkCase{"Version0", 0, false},
                                           MarkCase{"Version1", 1, false},
                                           MarkCase{"Version2", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColBlankingTest, Chip4Version4OtherTypesWritesWords9And8) {
  nchipID = 4;
  m_nVersionID = 4;
  EXPECT_EQ(SetColBankingTime(30), LP_OK);
  EXPECT_EQ(Block(9), 30u);
  EXPECT_EQ(Block(8), 20u);
  EXPECT_EQ(Block(25), 0u);
  // Version 5 with m_n9739Mode 10 repeats the pair of words 9 and 8 at a distance of 29, while the
  // version 4 case above leaves word 25 alone.
  m_nVersionID = 5;
  m_n9739Mode = 10;
  EXPECT_EQ(SetColBankingTime(31), LP_OK);
  for (int32_t k : {9, 38, 67}) EXPECT_EQ(Block(k), 31u) << k;
  for (int32_t k : {8, 37, 66}) EXPECT_EQ(Block(k), 20u) << k;
}

TEST_F(ColBlankingTest, LongWordChipsKeepAnOffsetOf3) {
  nchipID = 3;
  m_nColBlankingStatus = 0;
  // The field holds the time plus 3, so 28 becomes 31, the top of five bits, and 29 no longer
  // fits. All ten bits from 22 upwards are ones, as two five-bit copies of 31 would give.
  EXPECT_EQ(SetColBankingTime(28), LP_OK);
  EXPECT_EQ(ulMainWords[69] >> 22, 1023u);
  EXPECT_EQ(Reported(), 28u);
  EXPECT_EQ(SetColBankingTime(29), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetColBankingTime(-1), LP_OUT_OF_RANGE);
  EXPECT_EQ(ulMainWords[69] >> 22, 1023u);
  nchipID = 1;
  // Only bits 6 to 10 are clear. Time 0 must put 3 there and keep all the ones around it.
  ulMainWords[70] = 0xFFFFF83Fu;
  EXPECT_EQ(SetColBankingTime(0), LP_OK);
  EXPECT_EQ(ulMainWords[70], 0xFFFFF83Fu | (3u << 6));
  EXPECT_EQ(Reported(), 0u);
  ulMainWords[70] = 1u << 6;  // a loaded field of 1 reports -2
  EXPECT_EQ(Reported(), 0xFFFFFFFEu);
}

TEST_F(ColBlankingTest, FieldMapChipsLimitFromAboveOnly) {
  nchipID = 28;
  SetMainWord(962, 0xAB00);
  // 100 is cut to 31, which is 0x1F in the low byte, and the upper byte 0xAB stays.
  EXPECT_EQ(SetColBankingTime(100), LP_OK);
  EXPECT_EQ(OePara9958.xiaoyin[0], 31);
  EXPECT_EQ(MainWord(962), 0xAB1Fu);
  EXPECT_EQ(Reported(), 31u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  nchipID = 24;
  EXPECT_EQ(SetColBankingTime(50), LP_OK);
  EXPECT_EQ(N1_XY3.v[0], 31u);
  EXPECT_EQ(N1_XY3.v[2], 31u);
  // There is no lower limit: -4 is stored and reported as its unsigned 32-bit pattern.
  EXPECT_EQ(SetColBankingTime(-4), LP_OK);
  EXPECT_EQ(N1_XY3.v[1], static_cast<uint32_t>(-4));
  EXPECT_EQ(Reported(), static_cast<uint32_t>(-4));
}

TEST_F(ColBlankingTest, Chip22KeepsNothingAndReportsTheLevelSum) {
  nchipID = 22;
  EXPECT_EQ(SetColBankingTime(99), LP_OK);
  EXPECT_EQ(Reported(), 10u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(ColBlankingTest, StatusOrder) {
  nchipID = 5;
  EXPECT_EQ(GetColBankingTime(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  uint32_t v = 7;
  // Without a loaded image neither call has an effect: the caller's 7 and block word 9 stay as
  // they were.
  EXPECT_EQ(SetColBankingTime(40), LP_NOT_LOADED);
  EXPECT_EQ(GetColBankingTime(&v), LP_NOT_LOADED);
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(Block(9), 0u);
}

}  // namespace
}  // namespace lp
