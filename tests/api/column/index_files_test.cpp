// Flash, leakage and gray index tables: counting rows past the header, the stored index and
// its image word, and the rows applied through the setters (the flash currents, the row-23
// rules of the leakage table, the gray gains).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "core/image.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;
using test::Triple;

std::vector<uint16_t> Image() { return std::vector<uint16_t>(usMain, usMain + kMainWords); }

std::vector<int64_t> ChangedWords(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
  std::vector<int64_t> changed;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) changed.push_back(static_cast<int64_t>(i));
  }
  return changed;
}

void LoadChip(uint32_t chip) {
  ASSERT_EQ(iniDLL6619(chip), LP_OK);
  ASSERT_EQ(test::Load(test::FamilyImage(chip)), LP_OK);
}

// A header line and the given data rows.
std::string Table(const std::vector<std::string>& rows, const std::string& header = "header") {
  std::string text = header + "\r\n";
  for (const std::string& row : rows) text += row + "\r\n";
  return text;
}

enum class Kind { kFlash, kLeakage, kGray };

uint32_t GetIndex(Kind kind, uint32_t* index, uint32_t* count) {
  switch (kind) {
    case Kind::kFlash: return GetFlashIndex(index, count);
    case Kind::kLeakage: return GetLeakageIndex(index, count);
    case Kind::kGray: return GetGrayIndex(index, count);
  }
  return 99;
}

uint32_t SetIndex(Kind kind, uint32_t row) {
  switch (kind) {
    case Kind::kFlash: return SetFlashIndex(row);
    case Kind::kLeakage: return SetLeakageIndex(row);
    case Kind::kGray: return SetGrayIndex(row);
  }
  return 99;
}

const char* FileOf(Kind kind) {
  return kind == Kind::kFlash ? "def.dat" : kind == Kind::kLeakage ? "del.dat" : "gray.dat";
}

struct GetCase {
  const char* name;
  Kind kind;
  uint32_t chip;
  const char* content;  // null: no file
  int64_t word;
  uint16_t stored;
  uint32_t index, count;
};

class IndexGet : public SandboxTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(IndexGet, CountsTheRowsAndRewritesTheWord) {
  const GetCase& c = GetParam();
  if (c.content != nullptr) sandbox_.WriteFile(FileOf(c.kind), c.content);
  LoadChip(c.chip);
  SetMainWord(c.word, c.stored);
  const std::vector<uint16_t> before = Image();
  uint32_t index = 99, count = 99;
  EXPECT_EQ(GetIndex(c.kind, &index, &count), LP_OK);
  EXPECT_EQ(index, c.index);
  EXPECT_EQ(count, c.count);
  EXPECT_EQ(MainWord(c.word), c.index + 256 * c.count);
  std::vector<int64_t> expected;
  if (c.stored != c.index + 256 * c.count) expected.push_back(c.word);
  EXPECT_EQ(ChangedWords(before, Image()), expected);
}

const std::string kLongHeader(400, 'h');
const std::string kThreeRows10 =
    Table({"0 1 2 3 4 5 6 7 8 9", "1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2"});
const std::string kLongHeaderRows = Table({"1 2 3 4", "5 6 7 8"}, kLongHeader);

const GetCase kGetCases[] = {
    {"StoredIndexPastTheCount", Kind::kFlash, 4, kThreeRows10.c_str(), 971, 5, 0, 3},
    {"StoredIndexKept", Kind::kFlash, 4, kThreeRows10.c_str(), 971, 0x0702, 2, 3},
    {"LeakageIndexAtTheCount", Kind::kLeakage, 4, "h\n1 2 3 4 5 6 7 8 9\n1 2 3 4 5 6 7 8 9\n", 970,
     2, 0, 2},
    {"MissingFile", Kind::kGray, 4, nullptr, 969, 0x0301, 0, 0},
    {"HeaderOnly", Kind::kGray, 4, "1 2 3 4\n", 969, 1, 0, 0},
    {"LongHeaderSkipped", Kind::kGray, 6, kLongHeaderRows.c_str(), 969, 1, 1, 2},
    {"TableEndsAtARowThatDoesNotRead", Kind::kGray, 4, "h\n1 2 3 4\n1 2 x 4\n1 2 3 4\n", 969, 0, 0,
     1},
    {"ShortLastRowNotCounted", Kind::kLeakage, 4, "h\n1 2 3 4 5 6 7 8 9\n1 2 3\n", 970, 0, 0, 1},
    {"FlashWordOfChip7", Kind::kFlash, 7, kThreeRows10.c_str(), 937, 1, 1, 3},
    {"LeakageWordOfChip9", Kind::kLeakage, 9, "h\n1 2 3 4 5 6 7 8 9\n", 936, 0, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Tables, IndexGet, ::testing::ValuesIn(kGetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxTest, IndexExportsNeedAnImageAndOutputs) {
  ASSERT_EQ(iniDLL6619(4), LP_OK);
  uint32_t index = 0, count = 0;
  for (Kind kind : {Kind::kFlash, Kind::kLeakage, Kind::kGray}) {
    EXPECT_EQ(GetIndex(kind, &index, &count), LP_NOT_LOADED);
    EXPECT_EQ(SetIndex(kind, 0), LP_NOT_LOADED);
  }
  LoadChip(4);
  for (Kind kind : {Kind::kFlash, Kind::kLeakage, Kind::kGray}) {
    EXPECT_EQ(GetIndex(kind, nullptr, &count), LP_OUT_OF_RANGE);
    EXPECT_EQ(GetIndex(kind, &index, nullptr), LP_OUT_OF_RANGE);
  }
}

TEST_F(SandboxTest, FieldMapChipsHaveNoIndexTables) {
  sandbox_.WriteFile("def.dat", kThreeRows10);
  LoadChip(24);
  SetMainWord(971, 0x0102);
  const std::vector<uint16_t> before = Image();
  uint32_t index = 99, count = 99;
  EXPECT_EQ(GetFlashIndex(&index, &count), LP_OK);
  EXPECT_EQ(index * 10 + count, 0u);
  EXPECT_EQ(SetFlashIndex(1), LP_OK);
  EXPECT_EQ(ChangedWords(before, Image()), std::vector<int64_t>{});
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

struct NoRowCase {
  const char* name;
  const char* content;  // null: no file
};

class IndexSetWithoutRows : public SandboxTest, public ::testing::WithParamInterface<NoRowCase> {};

// Nothing is applied; the word still takes the row and the count of the last Get.
TEST_P(IndexSetWithoutRows, WritesOnlyTheWord) {
  if (GetParam().content != nullptr) sandbox_.WriteFile("del.dat", GetParam().content);
  LoadChip(4);
  const std::vector<uint16_t> before = Image();
  EXPECT_EQ(SetLeakageIndex(2), LP_OK);
  EXPECT_EQ(ChangedWords(before, Image()), std::vector<int64_t>{970});
  EXPECT_EQ(MainWord(970), 2u);
  EXPECT_EQ(m_nLeakageIndex, 2u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

const NoRowCase kNoRowCases[] = {{"MissingFile", nullptr}, {"HeaderOnly", "header\n"}};

INSTANTIATE_TEST_SUITE_P(Files, IndexSetWithoutRows, ::testing::ValuesIn(kNoRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxTest, FlashRowSetsPhaseLevelsGainsCurrentsAndRowPhase) {
  sandbox_.WriteFile("def.dat", Table({"0 9 9 9 0 0 9 9 0 0", "0 2 1 1 1 80 0 0 0 0"}));
  LoadChip(4);
  ASSERT_EQ(SetCurrent6619(50, 40, 20), LP_OK);
  Triple cur;
  ASSERT_EQ(GetCurrent6619(&cur.r, &cur.g, &cur.b), LP_OK);
  int32_t phase = 0;
  ASSERT_EQ(GetDefaultPhase9929(&phase), LP_OK);
  uint32_t rowPhase = 0;
  ASSERT_EQ(GetDefaultRowPhase9929(&rowPhase), LP_OK);
  uint32_t index = 0, count = 0;
  ASSERT_EQ(GetFlashIndex(&index, &count), LP_OK);
  ASSERT_EQ(count, 2u);

  EXPECT_EQ(SetFlashIndex(1), LP_OK);
  uint32_t v = 0;
  EXPECT_EQ(GetClockPhase6619(&v), LP_OK);
  EXPECT_EQ(v, static_cast<uint32_t>(phase + 2));
  EXPECT_EQ(m_nOELoLevel, 6u);
  EXPECT_EQ(m_nOEHiLevel, 5u);
  for (uint32_t colour = 0; colour < 3; ++colour) {
    double a = 0, b = 0, c = 0, gain = 0;
    EXPECT_EQ(GetError(colour, &a, &b, &c, &gain), LP_OK);
    EXPECT_EQ(gain, 6.0) << "colour " << colour;
  }
  Triple now;
  EXPECT_EQ(GetCurrent6619(&now.r, &now.g, &now.b), LP_OK);
  EXPECT_EQ(now, (Triple{cur.r * 8 / 10, cur.g * 8 / 10, cur.b * 8 / 10}));
  EXPECT_EQ(GetRowPhase(&v), LP_OK);
  EXPECT_EQ(v, rowPhase);
  EXPECT_EQ(MainWord(971), 1u + 256u * 2u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

// Rows 15 and 21 keep currents at half scale: going from one to the other doubles them.
TEST_F(SandboxTest, FlashCurrentsDoubleBetweenRows15And21) {
  std::vector<std::string> rows(22, "0 0 0 0 0 100 0 0 0 0");
  rows[3] = "0 0 0 0 0 0 0 0 0 0";
  sandbox_.WriteFile("def.dat", Table(rows));
  LoadChip(4);
  const struct {
    uint32_t row;
    uint32_t current;
  } kSteps[] = {{5, 10}, {15, 10}, {21, 20}, {21, 40}, {15, 80}, {3, 50}, {15, 50}};
  ASSERT_EQ(SetCurrent6619(10, 10, 10), LP_OK);
  for (const auto& step : kSteps) {
    EXPECT_EQ(SetFlashIndex(step.row), LP_OK);
    Triple now;
    EXPECT_EQ(GetCurrent6619(&now.r, &now.g, &now.b), LP_OK);
    EXPECT_EQ(now, (Triple{step.current, step.current, step.current})) << "row " << step.row;
  }
}

struct LeakageCase {
  const char* name;
  uint32_t rows;  // data rows in the file
  uint32_t row;   // the row asked for
  Triple blSel;
  uint32_t colBanking, rowDown;  // colBanking 0: not checked; rowDown 0: unchanged
};

class LeakageRow : public SandboxTest, public ::testing::WithParamInterface<LeakageCase> {};

// Rows 0..21 "0 1 30 2 3 1 0 0 0", row 22 "0 3 8 0 0 5 2 0 0", row 23 "0 2 6 0 0 6 0 0 0":
// the row-23 rules set the blanking time to f2 + 20 and the row-down time to f5 + 20; the
// other rules leave the row-down time.
TEST_P(LeakageRow, SelectsTheRow23RulesByWhereReadingStopped) {
  const LeakageCase& c = GetParam();
  std::vector<std::string> rows(c.rows, "0 1 30 2 3 1 0 0 0");
  rows[22] = "0 3 8 0 0 5 2 0 0";
  if (c.rows > 23) rows[23] = "0 2 6 0 0 6 0 0 0";
  sandbox_.WriteFile("del.dat", Table(rows));
  LoadChip(4);
  uint32_t rowDownBefore = 0;
  ASSERT_EQ(GetRowDownTime(&rowDownBefore), LP_OK);
  EXPECT_EQ(SetLeakageIndex(c.row), LP_OK);
  Triple t;
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, c.blSel);
  uint32_t v = 0;
  EXPECT_EQ(GetColBankingTime(&v), LP_OK);
  if (c.colBanking != 0) {
    EXPECT_EQ(v, c.colBanking);
  }
  EXPECT_EQ(GetRowDownTime(&v), LP_OK);
  EXPECT_EQ(v, c.rowDown == 0 ? rowDownBefore : c.rowDown);
}

const LeakageCase kLeakageCases[] = {
    {"Row23Of24", 24, 23, {10, 10, 10}, 26, 26},
    // Reading stops at 24: the last row under the other rules.
    {"PastTheLastOf24", 24, 40, {10, 10, 10}, 0, 0},
    {"Row22Of24", 24, 22, {11, 11, 11}, 0, 0},
    {"Row23Of23", 23, 23, {11, 11, 11}, 28, 25},
    {"Row40Of23", 23, 40, {11, 11, 11}, 28, 25},
};

INSTANTIATE_TEST_SUITE_P(Rows, LeakageRow, ::testing::ValuesIn(kLeakageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxTest, LeakageBlSelIsLimitedToItsRange) {
  const struct {
    const char* row;
    uint32_t blSel;
  } kRows[] = {{"0 9 0 1 2 3 0 0 0", 15}, {"0 -9 0 1 2 3 0 0 0", 0}, {"0 -3 0 1 2 3 0 0 0", 5}};
  for (const auto& r : kRows) {
    sandbox_.WriteFile("del.dat", Table({r.row}));
    LoadChip(4);
    EXPECT_EQ(SetLeakageIndex(0), LP_OK);
    Triple t;
    EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, (Triple{r.blSel, r.blSel, r.blSel})) << r.row;
    EXPECT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, (Triple{1, 2, 3})) << r.row;
  }
}

TEST_F(SandboxTest, GrayRowSetsTheFirstCoefficientAndTheGains) {
  sandbox_.WriteFile("gray.dat", Table({"0 1 1 1", "5 10 11 12"}));
  LoadChip(4);
  double before[3][4] = {};
  for (uint32_t colour = 0; colour < 3; ++colour) {
    ASSERT_EQ(GetError(colour, &before[colour][0], &before[colour][1], &before[colour][2],
                       &before[colour][3]),
              LP_OK);
  }
  EXPECT_EQ(SetGrayIndex(1), LP_OK);
  for (uint32_t colour = 0; colour < 3; ++colour) {
    double a = 0, b = 0, c = 0, gain = 0;
    EXPECT_EQ(GetError(colour, &a, &b, &c, &gain), LP_OK);
    EXPECT_EQ(a, 5.0) << "colour " << colour;
    EXPECT_EQ(b, before[colour][1]) << "colour " << colour;
    EXPECT_EQ(c, before[colour][2]) << "colour " << colour;
    EXPECT_EQ(gain, 10.0 + colour + m_nMinPulse) << "colour " << colour;
  }
  EXPECT_EQ(MainWord(969), 1u);
}

}  // namespace
}  // namespace lp
