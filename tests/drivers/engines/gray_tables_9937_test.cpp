// The 9937 grey and code tables: slot tables, code decoding, level maps, dm and gamma codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/level_code.h"
#include "drivers/engines/clock_plan_9937.h"
#include "drivers/engines/gray_tables_9937.h"

namespace lp {
namespace {

constexpr ModeRecord9937 kMode64{1, 64, 1, 64};
constexpr ModeRecord9937 kMode4{1, 4, 1, 4};

// ---- Slot tables and code decoding

TEST(SlotTables9937, SixtyFourSlotsEnableEverything) {
  for (int32_t j = 0; j < 64; ++j) {
    EXPECT_EQ(SlotGroupMask9937(15).entry[j], 1) << j;
    EXPECT_EQ(SlotSpreadMask9937(15).entry[j], 1) << j;
    EXPECT_EQ(SlotGroupRank9937(15).entry[j], j) << j;
  }
  EXPECT_EQ(SlotGroupMask9937(15).n, 64);
}

TEST(SlotTables9937, FourSlots) {
  for (int32_t j = 0; j < 64; ++j) {
    EXPECT_EQ(SlotGroupMask9937(0).entry[j], j < 4 ? 1 : 0) << j;
    EXPECT_EQ(SlotSpreadMask9937(0).entry[j], j % 16 == 0 ? 1 : 0) << j;
  }
  EXPECT_EQ(SlotGroupRank9937(0).entry[63], 3);
  // Eight slots: groups 0 and 8 (bit-reversed order), so slots 0..3 and 32..35.
  EXPECT_EQ(SlotGroupMask9937(1).entry[32], 1);
  EXPECT_EQ(SlotGroupMask9937(1).entry[16], 0);
  EXPECT_EQ(SlotGroupRank9937(1).entry[32], 4);
  EXPECT_EQ(SlotSpreadMask9937(1).entry[8], 1);
}

TEST(OeCodeSegTable9937, RowsOfCodes) {
  struct Case {
    int32_t code, row;
  };
  const Case cases[] = {{0, 0},     {511, 0},   {512, 1},   {1023, 4},  {1024, 5},
                        {1215, 7},  {1216, 8},  {1535, 12}, {1536, 13}, {1855, 22},
                        {1856, 23}, {2043, 69}, {2044, 70}, {2047, 70}};
  for (const Case& c : cases) {
    EXPECT_EQ(&OeCodeSegRow9937(c.code), &OeCodeSegTable9937(c.row)) << c.code;
  }
  const OeCodeSeg9937& r4 = OeCodeSegTable9937(4);
  EXPECT_EQ(r4.nStartCode, 896);
  EXPECT_EQ(r4.nBase, 32);
  const OeCodeSeg9937& r70 = OeCodeSegTable9937(70);
  EXPECT_EQ(r70.nStartCode, 2044);
  EXPECT_EQ(r70.nSegments, 63);
}

// ---- Generation

class GenerateTables9937Test : public ::testing::Test {
 protected:
  // 403 clocks, minimum pulse 3, R0 width 3: row 400, 60 segments, the last 5 clocks.
  void Generate(const ModeRecord9937& mode, double errR = 0.0, double errB = 0.0,
                double gamma = 2.2) {
    ASSERT_EQ(SelectClockMode9937(403.0, 3, 0, &mode, &para), 0);
    ASSERT_EQ(GenerateTables9937(&para, table.get(), &mode, errR, errB, gamma), 0);
  }
  test_zq9937_oe_para para{};
  std::unique_ptr<GrayTable9937> table = std::make_unique<GrayTable9937>();
};

TEST_F(GenerateTables9937Test, TopLevelAndFirstSegmentCode) {
  Generate(kMode64);
  // R0 and 59 segments (395 clocks) in all 64 slots, segment 60 (5 clocks) in the 48 slots
  // before slot 48, the highest slot of a 60-segment code.
  EXPECT_EQ(table->nTopLevel, 3 * 64 + 395 * 64 + 5 * 48);
  const int32_t first = 3 * 64;
  EXPECT_EQ(table->LevelToCode[first], 1216);
  EXPECT_LT(table->LevelToCode[first - 1], 1216);
  for (int32_t v = 0; v < 65536; ++v) ASSERT_LT(table->LevelToCode[v], 2044) << v;
  EXPECT_EQ(table->LevelToCode[65535], table->LevelToCode[table->nTopLevel]);
}

// Slot 0 of minimum pulse 3 and one pulse: codes 1..4 give levels 3..6; slot 1 starts at 3
// (its code 64 is ignored there) and its code 65 at level 6 loses to code 4.
TEST_F(GenerateTables9937Test, LowCodesFirstCodeWins) {
  Generate(kMode64);
  const int32_t expected[] = {0, 0, 0, 1, 2, 3, 4, 66};
  for (int32_t v = 0; v < 8; ++v) EXPECT_EQ(table->LevelToCode[v], expected[v]) << v;
  EXPECT_EQ(table->nCurveCode[0], 1);
}

TEST_F(GenerateTables9937Test, GammaStartStepAndCodes) {
  Generate(kMode64);
  EXPECT_EQ(table->nStartRaw, 4);
  EXPECT_EQ(table->nStepRaw, 1);
  const double w = table->nTopLevel / 65535.0;
  EXPECT_EQ(table->nStartScaled, static_cast<int32_t>(4 / w + 0.99));
  EXPECT_EQ(table->nStepScaled, 2);
  EXPECT_EQ(table->nStepFrac, static_cast<int32_t>((1 / w * 1.03 - 2) * 10000.0));
  // Grey 1 is far below the start: it takes the start level.
  EXPECT_EQ(table->nCurveCum[1], 4);
  EXPECT_EQ(table->nCurveCode[1], table->LevelToCode[4] + 1);
  EXPECT_EQ(table->nCurveCum[255], table->nTopLevel);
  for (int32_t l = 1; l < 256; ++l) ASSERT_GT(table->nCurveCum[l], table->nCurveCum[l - 1]) << l;
}

TEST_F(GenerateTables9937Test, CodeAndDmTables) {
  Generate(kMode64);
  for (int32_t i : {0, 7, 511, 512, 1000, 2048, 3071}) {
    const int32_t v = std::min(DecodeLevelIndex3072(i), 65535);
    EXPECT_EQ(table->nCodeRaw[i], static_cast<uint32_t>(table->LevelToCode[v] + 1)) << i;
    EXPECT_EQ(table->nCodeScaled[i], static_cast<uint32_t>(table->LevelToCodeScaled[v] + 1)) << i;
  }
  EXPECT_EQ(table->nRawDm0[0], table->nCodeRaw[0]);
  EXPECT_EQ(table->nRawDm0[1], table->nCodeRaw[512]);
  EXPECT_EQ(table->nRawDm0[1023], table->nCodeRaw[1023]);
  EXPECT_EQ(table->nRawDm1[5], table->nCodeRaw[1029]);
  EXPECT_EQ(table->nScaledDm2[1023], table->nCodeScaled[3071]);
  EXPECT_EQ(table->LevelToCodeScaled[65535], table->LevelToCode[table->nTopLevel]);
}

// Four sub-frames: segment codes only in slots 0..3, so a segment code of slot 16 keeps the
// level of the code before it and never replaces it.
TEST_F(GenerateTables9937Test, FourSubFrames) {
  Generate(kMode4);
  EXPECT_EQ(table->nTopLevel, 3 * 4 + 395 * 4 + 5 * 0);
  EXPECT_EQ(table->LevelToCode[3 * 4], 1216);
}

// A large R0 error pushes every segment code past the level range: no top level, nothing to
// scale, and no level index leaves the maps.
TEST_F(GenerateTables9937Test, NoSegmentLevelLeavesScalingEmpty) {
  Generate(kMode64, 2000.0, 0.0);
  EXPECT_EQ(table->nTopLevel, 0);
  EXPECT_EQ(table->nStartScaled, 0);
  EXPECT_EQ(table->nStepScaled, 0);
  EXPECT_EQ(table->nStepFrac, 0);
  EXPECT_EQ(table->LevelToCodeScaled[65535], table->LevelToCode[0]);
}

TEST_F(GenerateTables9937Test, MissingRecords) {
  ASSERT_EQ(SelectClockMode9937(403.0, 3, 0, &kMode64, &para), 0);
  table->nTopLevel = 77;
  EXPECT_EQ(GenerateTables9937(nullptr, table.get(), &kMode64, 0, 0, 2.2), -1);
  EXPECT_EQ(GenerateTables9937(&para, nullptr, &kMode64, 0, 0, 2.2), -1);
  EXPECT_EQ(GenerateTables9937(&para, table.get(), nullptr, 0, 0, 2.2), -1);
  test_zq9937_oe_para empty{};
  EXPECT_EQ(GenerateTables9937(&empty, table.get(), &kMode64, 0, 0, 2.2), -1);
  EXPECT_EQ(table->nTopLevel, 77);
}

}  // namespace
}  // namespace lp
