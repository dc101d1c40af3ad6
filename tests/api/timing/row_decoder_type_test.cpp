// The row-decoder type: the flagged host types 20 and 23, the refusals, the decoder fields of
// both layouts and what a type implies for the total line and chip 24's VC reference.
#include <gtest/gtest.h>

#include <string>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"

namespace lp {
namespace {

// Reads the inclusive bits lo to hi of an image word through GetRegField; v starts at 0, so a read
// that writes nothing gives 0.
uint16_t FieldOf(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

// The 0xDEAD filler exposes a getter that returns LP_OK without writing. EXPECT is used because
// ASSERT returns from the function without a value, which does not compile here.
uint32_t Reported() {
  uint32_t t = 0xDEAD;
  EXPECT_EQ(Get9739Mode(&t), LP_OK);
  return t;
}

class RowDecoderTypeTest : public ::testing::Test {
 protected:
  // The scan count of 20 feeds the total line of type 15, and the levels 5 and 4 give the 9 of
  // type 19.
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    nchipID = 6;
    m_n9739Mode = 0;
    m_n9739Flag = 0;
    m_nScanNum = 20;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 4;
    SetMainWord(0, 1);  // table layout
  }
};

struct FlaggedCase {
  const char* name;
  uint32_t host, stored, plain;
};

class FlaggedTypeTest : public RowDecoderTypeTest,
                        public ::testing::WithParamInterface<FlaggedCase> {};

// Host type 23 is kept as type 9 plus the flag, in memory and in the image (word 1020 bits 3 to 7,
// word 981 bit 15); the getter puts the two together to report 23 again.
TEST_P(FlaggedTypeTest, StoresThePlainTypeWithTheFlag) {
  const FlaggedCase& c = GetParam();
  EXPECT_EQ(Set9739Mode(c.host), LP_OK);
  EXPECT_EQ(m_n9739Mode, c.stored);
  EXPECT_EQ(m_n9739Flag, 1u);
  EXPECT_EQ(FieldOf(981, 15, 15), 1u);
  EXPECT_EQ(FieldOf(1020, 3, 7), c.stored);
  EXPECT_EQ(Reported(), c.host);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The plain type counts as unchanged: the flag stays.
  EXPECT_EQ(Set9739Mode(c.plain), LP_OK);
  EXPECT_EQ(Reported(), c.host);
}

INSTANTIATE_TEST_SUITE_P(HostTypes, FlaggedTypeTest,
                         ::testing::Values(FlaggedCase{"Type23", 23, 9, 9},
                                           FlaggedCase{"Type20", 20, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Memory and image part ways here: word 981 bit 15 goes to 0 while m_n9739Flag stays 1. Both are
// set to 1 at the start of each round, so type 8 does not inherit the result of type 6.
TEST_F(RowDecoderTypeTest, Types6And8ClearTheWordButKeepTheFlag) {
  for (uint32_t type : {6u, 8u}) {
    m_n9739Mode = 0;
    m_n9739Flag = 1;
    SetRegField(981, 15, 15, 1, 0, 0);
    EXPECT_EQ(Set9739Mode(type), LP_OK);
    EXPECT_EQ(FieldOf(981, 15, 15), 0u) << type;
    EXPECT_EQ(m_n9739Flag, 1u) << type;
  }
}

struct RefusalCase {
  const char* name;
  uint32_t chip, type, status;
};

class RowDecoderRefusalTest : public RowDecoderTypeTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

// The refused type must show up neither in memory nor in word 1020. Chips 7, 11, 28 and 36 refuse
// the listed type with status 1, as chips 5 and 14 do with type 3; type 32 gets 6.
TEST_P(RowDecoderRefusalTest, ChangesNothing) {
  const RefusalCase& c = GetParam();
  nchipID = c.chip;
  EXPECT_EQ(Set9739Mode(c.type), c.status);
  EXPECT_EQ(m_n9739Mode, 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(FieldOf(1020, 3, 7), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RowDecoderRefusalTest,
    ::testing::Values(RefusalCase{"Chip7Type10", 7, 10, 1}, RefusalCase{"Chip11Type2", 11, 2, 1},
                      RefusalCase{"Chip28Type20", 28, 20, 1}, RefusalCase{"Chip36Type6", 36, 6, 1},
                      RefusalCase{"Chip5", 5, 3, 1}, RefusalCase{"Chip14", 14, 3, 1},
                      RefusalCase{"Type32", 6, 32, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowDecoderTypeTest, Type15TakesTheScanCountAsTotalLine) {
  EXPECT_EQ(Set9739Mode(15), LP_OK);
  EXPECT_EQ(m_nTotalLine, 20u);
  EXPECT_EQ(FieldOf(13, 8, 13), 2u);  // ceil(20 / 8) - 1
  EXPECT_EQ(FieldOf(11, 13, 15), 7u);
  EXPECT_EQ(FieldOf(18, 9, 9), 1u);
}

TEST_F(RowDecoderTypeTest, Type19WritesTheLevelSum) {
  EXPECT_EQ(Set9739Mode(19), LP_OK);
  EXPECT_EQ(FieldOf(13, 8, 13), 9u);
  EXPECT_EQ(FieldOf(44, 1, 1), 1u);
  EXPECT_EQ(FieldOf(44, 2, 5), 12u);
  EXPECT_EQ(FieldOf(47, 4, 5), 1u);
}

// Word 0 at 0 selects the layout that keeps the type in word 22 bits 0 to 3. Type 3 is stored as
// 3, but 21 does not fit four bits and is stored as 2.
TEST_F(RowDecoderTypeTest, TheFixedLayoutWritesWord22) {
  SetMainWord(0, 0);
  EXPECT_EQ(Set9739Mode(3), LP_OK);
  EXPECT_EQ(FieldOf(22, 0, 3), 3u);
  EXPECT_EQ(Set9739Mode(21), LP_OK);
  EXPECT_EQ(FieldOf(22, 0, 3), 2u);
  EXPECT_EQ(FieldOf(11, 13, 15), 0u);  // table A is not used
}

struct Chip24Case {
  const char* name;
  uint32_t alias25;
  uint32_t vc;
};

class RowDecoderChip24Test : public RowDecoderTypeTest,
                             public ::testing::WithParamInterface<Chip24Case> {};

// Both cases end with the same 56 in the registers: 56 as it stands without the alias, 2 * 28 with
// it.
TEST_P(RowDecoderChip24Test, Type8SetsTheRowLayoutAndTheVcReference) {
  nchipID = 24;
  m_nAlias25 = GetParam().alias25;
  EXPECT_EQ(Set9739Mode(8), LP_OK);
  EXPECT_EQ(FieldOf(44, 12, 13), 3u);
  // Index 3 is VC1; the alias chips keep the value doubled.
  const uint32_t stored = GetParam().alias25 != 0 ? 2 * GetParam().vc : GetParam().vc;
  EXPECT_EQ(VC1_R.v[0], stored);
  EXPECT_EQ(VC1_B.v[2], stored);
}

INSTANTIATE_TEST_SUITE_P(Aliases, RowDecoderChip24Test,
                         ::testing::Values(Chip24Case{"NoAlias", 0, 56},
                                           Chip24Case{"Alias25", 1, 28}),
                         [](const auto& info) { return std::string(info.param.name); });

// t keeps its 7, so a getter refused for lack of an image does not touch the caller's value.
TEST_F(RowDecoderTypeTest, StatusOrder) {
  EXPECT_EQ(Get9739Mode(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  uint32_t t = 7;
  EXPECT_EQ(Set9739Mode(3), LP_NOT_LOADED);
  EXPECT_EQ(Get9739Mode(&t), LP_NOT_LOADED);
  EXPECT_EQ(t, 7u);
}

}  // namespace
}  // namespace lp
