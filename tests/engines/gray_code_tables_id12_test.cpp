// The five chip-12 code-table builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engines/gray_code_tables_id12.h"
#include "engines/state.h"

namespace lp {
namespace {

// Runs the five chip-12 builders on small plans and compares the tables they fill with fixed
// numbers. A test lays a plan into the global m_OeCalcState through Rows or Fix1Plan, adjusts
// single fields, then runs a builder, which writes to m_OeGammaTables and puts its scaled weights
// back into the state. That order matters, because Rows clears both globals and loses what was set
// before. The codes checked are group x 64 + row address, and one column unit covers 65536 / 512 =
// 128 levels.
void Clear() {
  std::memset(&m_OeCalcState, 0, sizeof m_OeCalcState);
  std::memset(&m_OeGammaTables, 0, sizeof m_OeGammaTables);
}

// n sub-frames of m entries, each row `row`, nothing latched.
void Rows(int32_t n, int32_t m, int32_t fix, const std::vector<int32_t>& row) {
  Clear();
  OeCalcState& s = m_OeCalcState;
  s.nsub = static_cast<uint32_t>(n);
  s.nt = static_cast<uint32_t>(m);
  s.fixvalue = fix;
  s.stepFloor = 1.0;
  m_OeGammaTables.nsub = static_cast<uint32_t>(n);
  for (int32_t sf = 0; sf < n; ++sf) {
    for (int32_t e = 0; e < m; ++e) {
      s.segwidth[sf * m + e] = row[static_cast<size_t>(e)];
      s.segLatch[sf * m + e] = 1.0;
    }
  }
}

// The codes of a few levels through the gamma lookup (gammalevel[1] 0 adds nothing).
std::vector<uint32_t> Codes(void (*build)(OeCalcState*, OeGammaTables*),
                            const std::vector<uint32_t>& levels) {
  for (size_t i = 0; i < levels.size(); ++i) m_OeGammaTables.gammalevel[2 + i] = levels[i];
  build(&m_OeCalcState, &m_OeGammaTables);
  return std::vector<uint32_t>(m_OeGammaTables.gammacode + 2,
                               m_OeGammaTables.gammacode + 2 + levels.size());
}

// Fix mode 1, F 2, four entries per sub-frame over 32 sub-frames (U = 64).
void Fix1Plan() {
  Rows(32, 4, 2, {4, 3, 20, 30});
  const int32_t units[4] = {100, 60, 200, 152};
  std::memcpy(m_OeCalcState.colUnits, units, sizeof units);
}

TEST(GrayCodeTablesId12, FieldTableAndSegmentCodesOverTheColumns) {
  Fix1Plan();
  BuildGrayCodeTablesId12Fix1Mode0(&m_OeCalcState, &m_OeGammaTables);
  const OeGammaTables& t = m_OeGammaTables;
  // The bits from 12 up are the group: 3390 is below 4096, so unit 159 is still in group 0, while
  // 16384 = 4 x 4096 opens group 4 at column 2 (100 + 60 = 160) and 20480 = 5 x 4096 opens group 5
  // at column 3 (160 + 200 = 360).
  EXPECT_EQ(t.fieldtable[159], 3390u);
  EXPECT_EQ(t.fieldtable[160], 16384u);
  EXPECT_EQ(t.fieldtable[161], 16512u);
  EXPECT_EQ(t.fieldtable[359], 19854u);
  EXPECT_EQ(t.fieldtable[360], 20480u);
  // A grown group's code is its levels per sub-frame: 200 x 128 / 32 = 800 and 152 x 128 / 32 =
  // 608. Groups 0 to 3 of the fixed part share one code.
  EXPECT_EQ(std::vector<uint32_t>(t.segcode, t.segcode + 6),
            (std::vector<uint32_t>{1664, 1664, 1664, 1664, 800, 608}));
  // Row addresses lie 64 / 32 = 2 apart, and a row past the last sub-frame takes the last address,
  // 31 x 2 = 62.
  EXPECT_EQ(t.tbl6to6[1], 2);
  EXPECT_EQ(t.tbl6to6[40], 62);
}

TEST(GrayCodeTablesId12, LevelLookupByGroup) {
  Fix1Plan();
  // Group 4 starts at level 160 x 128 = 20480, so 20485 gives 5 / 800 = row 0 and 46079 gives
  // 25599 / 800 = row 31; 46080 = 360 x 128 is the first level of group 5.
  const std::vector<uint32_t> codes =
      Codes(BuildGrayCodeTablesId12Fix1Mode0, {20485, 46079, 46080, 12800, 65535});
  const OeGammaTables& t = m_OeGammaTables;
  EXPECT_EQ(codes[0], 256u);                                   // group 4, row 0
  EXPECT_EQ(codes[1], 318u);                                   // group 4, row 31: address 62
  EXPECT_EQ(codes[2], 320u);                                   // group 5, row 0
  EXPECT_EQ(codes[3], static_cast<uint32_t>(t.levelmap[40]));  // fixed: 12800 / 320
  EXPECT_EQ(m_OeCalcState.gammacode[0], 0u);
  EXPECT_EQ(m_OeCalcState.gammacode[3], codes[1]);
  // Every level index from 2304 up decodes to 65536 or more and shares the code of 65535.
  EXPECT_EQ(t.graycode[2304], codes[4]);
  EXPECT_EQ(t.graycode[3071], codes[4]);
}

TEST(GrayCodeTablesId12, SmallLevelMapFirstWriterKeepsAndGapsRepeat) {
  Rows(2, 3, 2, {4, 2, 10});
  BuildGrayCodeTablesId12Fix1Mode0(&m_OeCalcState, &m_OeGammaTables);
  const OeGammaTables& t = m_OeGammaTables;
  // U is 2 sub-frames x 2 fixed entries = 4 and Wsum is 2 x (4 + 2) = 12, so a width w becomes w x
  // 4 / 12, for the grown entry as well.
  EXPECT_NEAR(m_OeCalcState.segWeightAdj[0], 4.0 / 3.0, 1e-12);
  EXPECT_NEAR(m_OeCalcState.segWeightAdj[2], 10.0 / 3.0, 1e-12);
  EXPECT_EQ(std::vector<int32_t>(t.levelmap, t.levelmap + 5),
            (std::vector<int32_t>{0, 160, 160, 224, 224}));
  EXPECT_EQ(t.levelmap[1023], 224);
  EXPECT_EQ(std::vector<uint8_t>(t.tbl6to6, t.tbl6to6 + 3), (std::vector<uint8_t>{0, 32, 32}));
}

struct LayoutCase {
  const char* name;
  void (*build)(OeCalcState*, OeGammaTables*);
  uint32_t column3Group;  // group of entry column 3 in the field table
  int32_t segcodes;       // entries written
  int32_t fixedGroups;    // level-map codes stay below it
};

class GrayCodeTablesId12Layout : public testing::TestWithParam<LayoutCase> {};

// F 2, six entries per sub-frame over four sub-frames.
TEST_P(GrayCodeTablesId12Layout, GroupsRunWithoutAGap) {
  const LayoutCase& c = GetParam();
  Rows(4, 6, 2, {5, 4, 6, 8, 12, 20});
  const int32_t units[6] = {60, 60, 60, 80, 100, 152};
  std::memcpy(m_OeCalcState.colUnits, units, sizeof units);
  // The marker shows where a builder stops writing: the last expected code must replace it and the
  // one after must keep it.
  for (uint32_t& v : m_OeGammaTables.segcode) v = 0xDEAD;
  c.build(&m_OeCalcState, &m_OeGammaTables);
  const OeGammaTables& t = m_OeGammaTables;
  EXPECT_EQ(t.fieldtable[180] >> 12, c.column3Group) << "column 3 starts at unit 180";
  EXPECT_EQ(t.fieldtable[180] & 4095u, 0u);
  EXPECT_EQ(t.fieldtable[511] >> 12, static_cast<uint32_t>(c.segcodes - 1));  // the last column
  EXPECT_NE(t.segcode[c.segcodes - 1], 0xDEADu);
  EXPECT_EQ(t.segcode[c.segcodes], 0xDEADu);
  int32_t top = 0;
  for (int32_t v : t.levelmap) top = std::max(top, v / 64);
  EXPECT_LT(top, c.fixedGroups);
  EXPECT_GT(top, 0);
}

// The groups are the fixed ones followed by one per grown column: 4 + 4 = 8 in fix mode 1 and 8 +
// 4 = 12 in fix mode 2. In fix mode 0 column 3 is the first grown one, which gives 2 + 3 = 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrayCodeTablesId12Layout,
    testing::Values(LayoutCase{"fix1mode0", BuildGrayCodeTablesId12Fix1Mode0, 5, 8, 4},
                    LayoutCase{"fix1", BuildGrayCodeTablesId12Fix1, 5, 8, 4},
                    LayoutCase{"fix2mode0", BuildGrayCodeTablesId12Fix2Mode0, 9, 12, 8},
                    LayoutCase{"fix2", BuildGrayCodeTablesId12Fix2, 9, 12, 8},
                    LayoutCase{"fix0", BuildGrayCodeTablesId12Fix0, 2, 5, 2}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The delta-mode builders take U = Wsum / stepFloor, at most 1006.
TEST(GrayCodeTablesId12, DeltaUnitsCappedAt1006) {
  // 5000 / 4 = 1250 is cut to 1006, while 5000 / 8 = 625 lies under the cap and is used as it is.
  Rows(2, 3, 2, {2000, 500, 100});  // Wsum 5000
  m_OeCalcState.stepFloor = 4.0;
  BuildGrayCodeTablesId12Fix1(&m_OeCalcState, &m_OeGammaTables);
  EXPECT_DOUBLE_EQ(m_OeCalcState.segWeightAdj[0], 1006.0 * 2000 / 5000);
  Rows(2, 3, 2, {2000, 500, 100});
  m_OeCalcState.stepFloor = 8.0;
  BuildGrayCodeTablesId12Fix1(&m_OeCalcState, &m_OeGammaTables);
  EXPECT_DOUBLE_EQ(m_OeCalcState.segWeightAdj[0], 625.0 * 2000 / 5000);
}

// Latched fixed entries lower U (mode-0 builders) and carry their latch fraction.
TEST(GrayCodeTablesId12, LatchedFixedEntriesLowerTheUnits) {
  Rows(2, 3, 2, {4, 2, 10});
  m_OeCalcState.segLatch[3 + 1] = 0.0;  // sub-frame 1, entry 1
  m_OeCalcState.latchtblF[1] = 0.5;
  BuildGrayCodeTablesId12Fix1Mode0(&m_OeCalcState, &m_OeGammaTables);
  // U = 4 - 1; Wsum = 6 + trunc(4 + 2 x 0.5) = 11.
  EXPECT_DOUBLE_EQ(m_OeCalcState.segWeightAdj[0], 3.0 * 4 / 11);
  EXPECT_DOUBLE_EQ(m_OeCalcState.segWeightAdj[4], 3.0 * 2 * 0.5 / 11);
}

TEST(GrayCodeTablesId12, AlignmentScalesTheGreyLevels) {
  Fix1Plan();
  BuildGrayCodeTablesId12Fix1Mode0(&m_OeCalcState, &m_OeGammaTables);
  // Indexes 744 and 1000 share the low eight bits, 232: (256 + 232) x 2 = 976 and (256 + 232) x 4
  // = 1952. A unit weight of 0.5 must therefore bring index 1000 to the code of index 744.
  const uint32_t plain976 = m_OeGammaTables.graycode[744];  // index 744 decodes to 976
  const uint32_t plain1952 = m_OeGammaTables.graycode[1000];
  Fix1Plan();
  m_OeCalcState.align65535 = 1;
  m_OeCalcState.unitWeight = 0.5;
  BuildGrayCodeTablesId12Fix1Mode0(&m_OeCalcState, &m_OeGammaTables);
  EXPECT_EQ(m_OeGammaTables.graycode[1000], plain976);
  EXPECT_NE(plain976, plain1952);
}

// Fix values and weights a stored image can give keep every index inside its table.
TEST(GrayCodeTablesId12, OutOfRangeInputsStayInsideTheTables) {
  void (*const all[])(OeCalcState*, OeGammaTables*) = {
      BuildGrayCodeTablesId12Fix1Mode0, BuildGrayCodeTablesId12Fix1,
      BuildGrayCodeTablesId12Fix2Mode0, BuildGrayCodeTablesId12Fix2, BuildGrayCodeTablesId12Fix0};
  for (auto build : all) {
    for (int32_t fix : {-3, 0, 1, 63, 200, 65535}) {
      // The widths total 64 x 62 x 1000000, more than a signed 32-bit sum can hold, and so do 62
      // counts of 2^30. The inner loop has no expectations; a builder passes by returning.
      Rows(64, 62, fix, std::vector<int32_t>(62, 1000000));
      for (int32_t e = 0; e < 62; ++e) m_OeCalcState.colUnits[e] = 1 << 30;
      m_OeCalcState.align65535 = 1;
      m_OeCalcState.unitWeight = -3.0;
      m_OeGammaTables.nsub = 5000;
      build(&m_OeCalcState, &m_OeGammaTables);
    }
    Rows(1, 2, 2, {0, 0});  // Wsum 0
    build(&m_OeCalcState, &m_OeGammaTables);
    EXPECT_EQ(m_OeGammaTables.levelmap[1023], 0);
    build(nullptr, &m_OeGammaTables);
    build(&m_OeCalcState, nullptr);
  }
}

}  // namespace
}  // namespace lp
