// The latch and first-line tables: defaults, the "_o" files, the override files, the latch
// register fields, the PQ-curve listing, and the latch steps of a chip-12 run.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "engines/pq_curve.h"
#include "engines/state.h"
#include "ledparam.h"
#include "oe/calc_oe_table.h"
#include "oe/latch_tables.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// The lines of a file written with CR LF line ends (a missing CR fails the test).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t lf = text.find('\n', at);
    if (lf == std::string::npos) {
      ADD_FAILURE() << "unterminated last line";
      break;
    }
    EXPECT_TRUE(lf > at && text[lf - 1] == '\r') << "line " << lines.size();
    lines.push_back(text.substr(at, lf > at ? lf - at - 1 : 0));
    at = lf + 1;
  }
  return lines;
}

std::string Repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

class LatchTablesTest : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(12);
    ASSERT_EQ(test::Load(test::FamilyImage(12)), LP_OK);
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    s_ = {};
  }
  OeCalcState s_{};
};

// ---- Default latch table and "latchtbl_o.txt"

struct DefaultRowCase {
  const char* name;
  int32_t value;
  std::vector<uint32_t> entries;  // 0..14
};

class LatchDefaultRows : public LatchTablesTest,
                         public ::testing::WithParamInterface<DefaultRowCase> {};

TEST_P(LatchDefaultRows, OutputFileHoldsTheRowOfTheFixValue) {
  const DefaultRowCase& c = GetParam();
  LoadLatchTableFile(&s_, c.value);
  const std::vector<std::string> lines = Lines(sandbox_.ReadFile("latchtbl_o.txt"));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "num=14");
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(lines[1 + i], std::to_string(c.entries[i]) + "\t0.0") << i;
  }
  EXPECT_EQ(lines[16], "0");
  EXPECT_EQ(lines[17], "5");  // the OE high level
}

INSTANTIATE_TEST_SUITE_P(
    FixValues, LatchDefaultRows,
    ::testing::Values(
        DefaultRowCase{"Lowest", INT32_MIN, {0, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        DefaultRowCase{"Four", 4, {0, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        DefaultRowCase{"Five", 5, {0, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0}},
        DefaultRowCase{"Nine", 9, {0, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 0}},
        DefaultRowCase{"Thirteen", 13, {0, 11, 11, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        DefaultRowCase{"Fourteen", 14, {0, 12, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        DefaultRowCase{"Highest", INT32_MAX, {0, 12, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}),
    [](const ::testing::TestParamInfo<DefaultRowCase>& i) { return std::string(i.param.name); });

// Without an override the latch count is 0 and the latch values are cleared; the table
// itself is not touched.
TEST_F(LatchTablesTest, NoOverrideClearsTheCount) {
  s_.latchnum = 64;
  s_.latchtbl[3] = 7;
  s_.latchtblF[3] = 0.5;
  LoadLatchTableFile(&s_, 6);
  EXPECT_EQ(s_.latchnum, 0u);
  EXPECT_EQ(s_.latchtbl[3], 7);
  EXPECT_EQ(s_.latchtblF[3], 0.0);
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("latchtbl_o.txt")));
}

TEST_F(LatchTablesTest, NullStateDoesNothing) {
  LoadLatchTableFile(nullptr, 6);
  SetLatchRegs(nullptr, 0, 6);
  SetLatchTable(nullptr, nullptr, 1);
  SetLatchTable(&s_, nullptr, 1);
  LoadFirstLineFile(nullptr);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("latchtbl_o.txt")));
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("1stline_o.txt")));
  EXPECT_EQ(s_.latchnum, 0u);
}

// ---- "latchtbl.txt"

std::string LatchFile(const std::string& numLine, const std::string& tail = "3\n6\n") {
  std::ostringstream f;
  f << numLine;
  for (int i = 0; i < 15; ++i) f << (i + 1) << "\t0." << (i % 10) << "\n";
  f << tail;
  return f.str();
}

// Any count from 1 on (also above 14) reads all 15 rows and both fields.
TEST_F(LatchTablesTest, OverrideReadsFifteenRowsWhateverTheCount) {
  for (const char* num : {"num=1\n", "num=14\n", "num=99\r\n"}) {
    SCOPED_TRACE(num);
    s_ = {};
    sandbox_.WriteFile("latchtbl.txt", LatchFile(num));
    LoadLatchTableFile(&s_, 6);
    EXPECT_EQ(s_.latchnum, 64u);
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(s_.latchtbl[i], i + 1) << i;
      EXPECT_DOUBLE_EQ(s_.latchtblF[i], (i % 10) / 10.0) << i;
    }
    for (int i = 15; i < 64; ++i) EXPECT_EQ(s_.latchtbl[i], 15) << i;
    EXPECT_EQ(s_.latchtblF[20], 0.0);
    EXPECT_EQ(s_.latchtail1, 3u);
    EXPECT_EQ(s_.latchtail2, 6u);
  }
}

// A count of 0 or less, or none, reads nothing more: table and count stay as they were,
// only the latch values are cleared.
TEST_F(LatchTablesTest, OverrideWithoutCountKeepsTableAndCount) {
  for (const char* num : {"num=0\n", "num=-3\n", "num=x\n", "count=5\n", ""}) {
    SCOPED_TRACE(num);
    s_ = {};
    s_.latchnum = 64;
    s_.latchtbl[1] = 9;
    s_.latchtblF[1] = 0.25;
    s_.latchtail1 = 2;
    sandbox_.WriteFile("latchtbl.txt", LatchFile(num));
    LoadLatchTableFile(&s_, 6);
    EXPECT_EQ(s_.latchnum, 64u);
    EXPECT_EQ(s_.latchtbl[1], 9);
    EXPECT_EQ(s_.latchtblF[1], 0.0);
    EXPECT_EQ(s_.latchtail1, 2u);
  }
}

// A row that does not parse reads as 0, and so does every row and field after it; a file
// that ends early reads the rest as 0.
TEST_F(LatchTablesTest, OverrideStopsAtABadRow) {
  sandbox_.WriteFile("latchtbl.txt", "num=14\n1\t0.5\n2\tx\n3\t0.5\n4\t0.5\n");
  for (int32_t& e : s_.latchtbl) e = 8;
  s_.latchtail2 = 5;
  LoadLatchTableFile(&s_, 6);
  EXPECT_EQ(s_.latchnum, 64u);
  EXPECT_EQ(s_.latchtbl[0], 1);
  EXPECT_EQ(s_.latchtblF[0], 0.5);
  EXPECT_EQ(s_.latchtbl[1], 2);  // its number was read, its value was not
  EXPECT_EQ(s_.latchtblF[1], 0.0);
  for (int i = 2; i < 64; ++i) EXPECT_EQ(s_.latchtbl[i], 0) << i;
  EXPECT_EQ(s_.latchtail1, 0u);
  EXPECT_EQ(s_.latchtail2, 0u);

  sandbox_.WriteFile("latchtbl.txt", "num=14\n1\t0.5\n");
  LoadLatchTableFile(&s_, 6);
  EXPECT_EQ(s_.latchtbl[0], 1);
  EXPECT_EQ(s_.latchtbl[14], 0);
}

// ---- SetLatchTable

TEST_F(LatchTablesTest, SetLatchTableTakesFifteenValuesAndFieldB) {
  s_.latchtblF[2] = 0.5;
  s_.latchtail1 = 9;
  const int32_t values[15] = {0, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3};
  SetLatchTable(&s_, values, 4);
  EXPECT_EQ(s_.latchnum, 64u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(s_.latchtbl[i], values[i]) << i;
  for (int i = 15; i < 64; ++i) EXPECT_EQ(s_.latchtbl[i], 3) << i;
  EXPECT_EQ(s_.latchtblF[2], 0.0);
  EXPECT_EQ(s_.latchtail1, 0u);
  EXPECT_EQ(s_.latchtail2, 4u);
}

// ---- SetLatchRegs

constexpr int64_t kLatchWords[] = {48, 49, 50, 51};

TEST_F(LatchTablesTest, NoLatchTableClearsTheFields) {
  SetMainWord(47, 0xFFFF);
  for (int64_t w : kLatchWords) SetMainWord(w, 0xFFFF);
  s_.latchnum = 0;
  s_.latchtbl[1] = 3;
  SetLatchRegs(&s_, 0, 6);
  EXPECT_EQ(MainWord(47), 0x0FFFu);  // bits 0..11 are not latch fields
  for (int64_t w : kLatchWords) EXPECT_EQ(MainWord(w), 0u) << w;
}

struct LatchRegsCase {
  const char* name;
  int32_t mode;
  int32_t value;
  uint32_t fieldA, fieldB;
  uint16_t word47Top;  // bits 12..15
  uint16_t words[4];   // 48..51
};

class LatchRegs : public LatchTablesTest, public ::testing::WithParamInterface<LatchRegsCase> {};

// Entries 1..14 hold 1..14: four per word from word 48, each at most value - 1.
TEST_P(LatchRegs, PacksTheEntriesAtMostValueMinusOne) {
  const LatchRegsCase& c = GetParam();
  SetMainWord(47, 0x0ABC);
  s_.latchnum = 64;
  for (int i = 0; i < 15; ++i) s_.latchtbl[i] = i;
  s_.latchtail1 = c.fieldA;
  s_.latchtail2 = c.fieldB;
  SetLatchRegs(&s_, c.mode, c.value);
  EXPECT_EQ(MainWord(47), (c.word47Top << 12) | 0x0ABC);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(MainWord(48 + k), c.words[k]) << 48 + k;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LatchRegs,
    ::testing::Values(
        LatchRegsCase{"Mode0WritesTheValue", 0, 15, 2, 5, 15, {0x4321, 0x8765, 0xCBA9, 0x52ED}},
        LatchRegsCase{
            "Mode1WritesValueMinusOne", 1, 16, 2, 5, 15, {0x4321, 0x8765, 0xCBA9, 0x52ED}},
        LatchRegsCase{"EntriesLimited", 3, 6, 0, 0, 5, {0x4321, 0x5555, 0x5555, 0x0055}},
        // A value of 0 limits every entry to 0, not to -1; mode 1 then stores 0 in word 47.
        LatchRegsCase{"ValueZero", 1, 0, 0, 0, 15, {0, 0, 0, 0}},  // value - 1 keeps its low 4 bits
        // Values wider than their fields are cut to them.
        LatchRegsCase{"WideValuesCut", 0, 0x13, 0x1F, 0xF, 3, {0x4321, 0x8765, 0xCBA9, 0x7FED}}),
    [](const ::testing::TestParamInfo<LatchRegsCase>& i) { return std::string(i.param.name); });

// A negative entry read from a file stays inside its own 4-bit field.
TEST_F(LatchTablesTest, NegativeEntryStaysInItsField) {
  s_.latchnum = 64;
  s_.latchtbl[2] = -1;
  SetLatchRegs(&s_, 0, 6);
  EXPECT_EQ(MainWord(48), 0x00F0u);
  EXPECT_EQ(MainWord(49), 0u);
}

// ---- First-line tables

TEST_F(LatchTablesTest, FirstLinesDefaultToTheFirstLineSetting) {
  m_nFirstLine9929[0] = 3;
  m_nFirstLine9929[1] = 4;
  m_nFirstLine9929[2] = 12;
  LoadFirstLineFile(&s_);
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(s_.firstline[0][i], 3) << i;
    ASSERT_EQ(s_.firstline[1][i], 4) << i;
    ASSERT_EQ(s_.firstline[2][i], 12) << i;
  }
  EXPECT_EQ(sandbox_.ReadFile("1stline_o.txt"), "1stlines=64\r\n" + Repeat("3\t4\t12\r\n", 64));
}

std::string FirstLineFile(const std::string& countLine, int rows) {
  std::ostringstream f;
  f << countLine;
  for (int i = 0; i < rows; ++i) f << i << "\t" << 2 * i << "\t" << 100 + i << "\n";
  return f.str();
}

TEST_F(LatchTablesTest, FirstLineOverrideOfSixtyFourRows) {
  m_nFirstLine9929[0] = 1;
  m_nFirstLine9929[1] = 0;
  m_nFirstLine9929[2] = 0;
  sandbox_.WriteFile("1stline.txt", FirstLineFile("1stlines=64\n", 64));
  LoadFirstLineFile(&s_);
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(s_.firstline[0][i], i) << i;
    ASSERT_EQ(s_.firstline[1][i], 2 * i) << i;
    ASSERT_EQ(s_.firstline[2][i], 100 + i) << i;
  }
  // The output file holds the defaults, not the override.
  EXPECT_EQ(sandbox_.ReadFile("1stline_o.txt"), "1stlines=64\r\n" + Repeat("1\t0\t0\r\n", 64));
  // The override holds for one run only.
  std::filesystem::remove(sandbox_.File("1stline.txt"));
  LoadFirstLineFile(&s_);
  EXPECT_EQ(s_.firstline[0][10], 1);
}

TEST_F(LatchTablesTest, FirstLineOverrideWithAnotherCountIsIgnored) {
  m_nFirstLine9929[1] = 7;
  for (const char* count : {"1stlines=63\n", "1stlines=65\n", "1stlines=\n", "lines=64\n"}) {
    SCOPED_TRACE(count);
    sandbox_.WriteFile("1stline.txt", FirstLineFile(count, 64));
    LoadFirstLineFile(&s_);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(s_.firstline[1][i], 7) << i;
  }
}

// A row that does not parse keeps what the previous row set; so does every row after it.
TEST_F(LatchTablesTest, FirstLineBadRowKeepsThePreviousValues) {
  sandbox_.WriteFile("1stline.txt", "1stlines=64\n1\t2\t3\n4\tx\t6\n7\t8\t9\n");
  LoadFirstLineFile(&s_);
  EXPECT_EQ(s_.firstline[0][0], 1);
  EXPECT_EQ(s_.firstline[2][0], 3);
  EXPECT_EQ(s_.firstline[0][1], 4);  // read before the bad value
  EXPECT_EQ(s_.firstline[1][1], 2);
  EXPECT_EQ(s_.firstline[2][1], 3);
  for (int i = 2; i < 64; ++i) {
    ASSERT_EQ(s_.firstline[0][i], 4) << i;
    ASSERT_EQ(s_.firstline[1][i], 2) << i;
  }
}

// ---- "hdr2084.txt"

TEST_F(LatchTablesTest, Hdr2084ListsThePqCurveOfTheGammaStartAndStep) {
  m_nGammaStart = 16;
  m_nGammaStep = 4;
  DumpHdr2084Gamma();
  const std::vector<std::string> lines = Lines(sandbox_.ReadFile("hdr2084.txt"));
  ASSERT_EQ(lines.size(), 1024u);
  PqCurve expected{};
  BuildPqCurve(65535, 16.0, 4.0, &expected);
  for (size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i], std::to_string(expected.nPqTable[i])) << i;
  }
  EXPECT_EQ(lines[1023], "65535");
  EXPECT_EQ(m_PqCurve.dPqFirstStep, 16.0);
  EXPECT_EQ(m_PqCurve.dPqMinStep, 4.0);
}

// ---- Through the dispatcher

// Chip 12, fix mode 1 stored with value 6, pure delta mode: the latch table of the stored
// value goes into the registers (entry 1 = 5, the others 4, field B = high level - 1).
TEST_F(LatchTablesTest, Chip12PureDeltaWritesTheLatchOfTheStoredFixValue) {
  test::ImageBuilder b = test::FamilyImage(12);
  b.Word(1019, 1).Word(1015, 6);
  iniDLL6619(12);
  ASSERT_EQ(test::Load(b), LP_OK);
  m_nOEHiLevel = 5;
  m_nOELoLevel = 5;
  sandbox_.WriteFile("usepuredelta.dat", "mode=3\n");
  uint32_t slotCount = 0;
  CalcOeTable6619(-1, nullptr, &slotCount, nullptr, nullptr, nullptr);
  EXPECT_EQ(MainWord(47) >> 12, 5u);
  EXPECT_EQ(MainWord(48), 0x4445u);
  EXPECT_EQ(MainWord(49), 0x4444u);
  EXPECT_EQ(MainWord(50), 0x4444u);
  EXPECT_EQ(MainWord(51), 0x4044u);
  EXPECT_EQ(m_OeCalcState.latchnum, 64u);
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("latchtbl_o.txt")));
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("1stline_o.txt")));
  EXPECT_EQ(Lines(sandbox_.ReadFile("hdr2084.txt")).size(), 1024u);
}

}  // namespace
}  // namespace lp
