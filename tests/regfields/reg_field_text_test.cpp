// Register field text: the exact listing lines of each form, the line counts, a listing read
// back as an override file, and the bounds of the labelled and positional readers.
#include "regfields/reg_field_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "chip/chip_select.h"
#include "core/state.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Drives the listing writer and the override reader through files in a sandbox folder and judges
// them by the register fields that each table's slot pointers reach. Those fields are globals
// shared by the tests, so a test first fills them with a pattern or a marker, then writes or reads
// a file, then compares the fields or the listing's lines. The suites with parameters run over the
// chip table and the golden lines; the remaining tests feed hand-made text to one table at a time.
// Rows of one table, and rows of different tables, can point at the same field, so expected values
// are taken from the fields after filling.
struct Chip {
  const char* name;
  const RegFieldText* text;
  // Written out by hand instead of taken from `lineCount`, so a row dropped from or added to a
  // table shows up as a failure.
  uint32_t lines;
};

// A chip gets both listing tests by having a row here.
const Chip kChips[] = {
    {"Chip9958", &kRegFieldText9958, 47},  {"Chip9953", &kRegFieldText9953, 114},
    {"Chip9950", &kRegFieldText9950, 63},  {"Chip6853", &kRegFieldText6853, 79},
    {"Chip9937", &kRegFieldText9937, 129}, {"Chip9832", &kRegFieldText9832, 88},
};

// Keeps runs of blanks countable in the expected lines: " NOE_9953" + B(16) is 9 + 16 = 25
// characters before " = ".
std::string B(size_t n) { return std::string(n, ' '); }

// The lines of a listing without their CR LF; a line end other than CR LF fails the test.
std::vector<std::string> ListingLines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty content skips the loop and gives no lines and no failure, so callers have to check the
  // count themselves.
  while (start < content.size()) {
    const size_t lf = content.find('\n', start);
    // The `lf == start` test comes before the index: with a line feed at position 0, `lf - 1`
    // would wrap around and read outside the string.
    if (lf == std::string::npos || lf == start || content[lf - 1] != '\r') {
      ADD_FAILURE() << "line " << lines.size() + 1 << " does not end in CR LF";
      break;
    }
    // Leaves out the CR as well: for "ab\r\n", start is 0 and lf is 3, so two characters are
    // taken.
    std::string line = content.substr(start, lf - 1 - start);
    // The CR before the line feed is already cut off, so one found here stands inside the line.
    EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << lines.size() + 1;
    lines.push_back(line);
    start = lf + 1;
  }
  return lines;
}

// Three for the comma-separated forms and one for the 9832; `slots` must not be indexed beyond
// this.
uint32_t Slots(const RegFieldText& t) { return t.valuesPerLine; }

// Distinct values on every line and slot, with the extremes among them.
void FillFields(const RegFieldText& t) {
  for (uint32_t i = 0; i < t.lineCount; ++i) {
    for (uint32_t c = 0; c < Slots(t); ++c) {
      t.lines[i].slots[c] = (i + 1) * 0x9E3779B1u + c * 0x10001u;
    }
  }
  // Set after the loop so that the pattern cannot overwrite them; the table needs at least two
  // lines.
  t.lines[0].slots[0] = 0xffffffffu;
  t.lines[1].slots[0] = 0;
}

void SetAll(const RegFieldText& t, uint32_t value) {
  for (uint32_t i = 0; i < t.lineCount; ++i) {
    for (uint32_t c = 0; c < Slots(t); ++c) t.lines[i].slots[c] = value;
  }
}

// Values go line by line, so with three slots, slot c of line i lands at index 3 * i + c. A field
// that two lines share appears twice.
std::vector<uint32_t> Snapshot(const RegFieldText& t) {
  std::vector<uint32_t> values;
  for (uint32_t i = 0; i < t.lineCount; ++i) {
    for (uint32_t c = 0; c < Slots(t); ++c) values.push_back(t.lines[i].slots[c]);
  }
  return values;
}

class RegFieldTextTest : public test::SandboxTest {
 protected:
  void SetUp() override { GetAppFolder(); }
};

// The fixture already derives from the test base class, so the parameter comes in through the
// interface class; TestWithParam would bring in a second base.
class RegFieldListingTest : public RegFieldTextTest, public ::testing::WithParamInterface<Chip> {};

// Becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
std::string ChipName(const ::testing::TestParamInfo<Chip>& info) { return info.param.name; }

TEST_P(RegFieldListingTest, HasTheChipsLineCountWithCrLfEnds) {
  const RegFieldText& t = *GetParam().text;
  FillFields(t);
  WriteRegFieldListing(t);
  EXPECT_EQ(ListingLines(sandbox_.ReadFile(t.listingName)).size(), GetParam().lines);
}

TEST_P(RegFieldListingTest, ReadsBackAsOverrideFile) {
  const RegFieldText& t = *GetParam().text;
  // Has to come before the override file is written below.
  EXPECT_FALSE(ReadRegFieldOverride(t));  // no override file yet: nothing happens
  FillFields(t);
  // Read back from the fields, not recomputed from the pattern: where two lines share a field, the
  // later fill has replaced the earlier one.
  const std::vector<uint32_t> written = Snapshot(t);
  WriteRegFieldListing(t);
  sandbox_.WriteFile(t.overrideName, sandbox_.ReadFile(t.listingName));
  // Without this the comparison would pass even if the reader stored nothing.
  SetAll(t, 0x5a5a);
  EXPECT_TRUE(ReadRegFieldOverride(t));
  EXPECT_EQ(Snapshot(t), written);
}

INSTANTIATE_TEST_SUITE_P(AllChips, RegFieldListingTest, ::testing::ValuesIn(kChips), ChipName);

struct GoldenLine {
  const char* name;
  const RegFieldText* text;
  uint32_t line;    // 1-based
  uint32_t* field;  // set to values before the listing is written
  // Entries not given are 0; a single-value row such as {0x1f} uses just the first.
  uint32_t values[3];
  std::string expected;
};

// Found by GoogleTest through the argument's namespace; a failure then shows the name instead of
// the bytes of the struct.
void PrintTo(const GoldenLine& g, std::ostream* os) { *os << g.name; }

// clang-format off
const GoldenLine kGoldenLines[] = {
    {"Labelled9953First", &kRegFieldText9953, 1, NOE_9953.v, {0xab, 0, 0xffffffffu},
     " NOE_9953" + B(16) + " = ab,0,ffffffff"},
    {"Labelled9953ColRgb", &kRegFieldText9953, 39, COL_RGB_9953.v, {1, 0x2f, 3},
     " COL_RGB_9953" + B(13) + " = 1,2f,3"},
    {"Labelled9953Tail", &kRegFieldText9953, 103, CON_NEG_9953.v, {1, 0, 1},
     " CON_NEG_9953" + B(21) + " = 1,0,1"},
    {"Labelled9953NotDecoded", &kRegFieldText9953, 105, NON_9953.v, {0, 0, 0},
     " NON_9953" + B(25) + " = 0,0,0"},
    {"Labelled6853ColRgb", &kRegFieldText6853, 38, COL_RGB_9953.v, {4, 5, 6},
     " COL_RGB_9953" + B(12) + " = 4,5,6"},
    {"Labelled6853Nonh", &kRegFieldText6853, 78, NONH_9953.v, {0, 0, 0},
     " NONH_9953\t\t\t\t" + B(2) + " = 0,0,0"},
    {"Labelled9950First", &kRegFieldText9950, 1, ZQ9950_NOE_L.v, {0xc8, 0xc9, 0xca},
     " ZQ9950_NOE_L" + B(15) + " = c8,c9,ca"},
    {"Labelled9950Comma", &kRegFieldText9950, 18, ZQ9950_D3_N5_INI3.v, {0x1f, 0, 2},
     " ZQ9950_NC,D3_N5_INI3" + B(7) + " = 1f,0,2"},
    {"Labelled9950Nc3", &kRegFieldText9950, 38, ZQ9950_NC3.v, {0xff, 0x10, 0},
     " ZQ9950_NC3" + B(18) + " = ff,10,0"},
    {"Positional9958First", &kRegFieldText9958, 1, N0_INI_RW.v, {3, 2, 1},
     "N0_INI_RW(0-3)" + B(3) + "\t\t\t=3,2,1"},
    {"Positional9958Tabs", &kRegFieldText9958, 3, NHM.v, {0, 1, 0xabcdef},
     "NHM\t\t\t\t\t\t=0,1,abcdef"},
    {"Positional9958Last", &kRegFieldText9958, 47, SK2X.v, {0x3f, 0x3f, 0x3f},
     "SK2X(0-3f)\t\t\t\t\t=3f,3f,3f"},
    {"Positional9937First", &kRegFieldText9937, 1, EP_OE_L.v, {0x12, 0x34, 0x56},
     "EP_OE_L" + B(8) + "=12,34,56"},
    {"Positional9937Late", &kRegFieldText9937, 86, I_SLOW.v, {1, 1, 0}, "I_SLOW" + B(7) + "=1,1,0"},
    {"Positional9937Long", &kRegFieldText9937, 89, N1_D21_STEP_START1.v, {7, 8, 9},
     "N1_D21_STEP_START1" + B(9) + "=7,8,9"},
    {"Positional9937Short", &kRegFieldText9937, 90, N1_D20_INI_C.v, {1, 2, 3},
     "N1_D20_INI_C" + B(6) + "=1,2,3"},
    {"Positional9937OpenFirst", &kRegFieldText9937, 96, P_OPEN1.v, {1, 0, 1},
     "P_OPEN1" + B(7) + "=1,0,1"},
    {"Positional9937OpenAgain", &kRegFieldText9937, 115, P_OPEN1.v, {1, 0, 1},
     "P_OPEN1" + B(7) + "=1,0,1"},
    {"Positional9937Shared", &kRegFieldText9937, 117, IOP_AMP.v, {2, 3, 1},
     "IOP_AMP" + B(7) + "=2,3,1"},
    {"Single9832First", &kRegFieldText9832, 1, &reg9832::EP_OE_L, {0x1f}, "EP_OE_L" + B(10) + "=1f"},
    {"Single9832Vc4R", &kRegFieldText9832, 24, &reg9832::VC4_R, {0x25},
     "VC4_R" + B(9) + "\t" + B(2) + "=25"},
    {"Single9832Last", &kRegFieldText9832, 88, &reg9832::NON, {0xffffffffu},
     "NON" + B(14) + "=ffffffff"},
};
// clang-format on

class RegFieldGoldenTest : public RegFieldTextTest,
                           public ::testing::WithParamInterface<GoldenLine> {};

TEST_P(RegFieldGoldenTest, WritesTheLineExactly) {
  const GoldenLine& g = GetParam();
  // Sets just the field under test; other lines print whatever earlier tests left, which is why a
  // single line is compared.
  for (uint32_t c = 0; c < g.text->valuesPerLine; ++c) g.field[c] = g.values[c];
  WriteRegFieldListing(*g.text);
  const std::vector<std::string> lines = ListingLines(sandbox_.ReadFile(g.text->listingName));
  // ASSERT leaves the test here, before a short listing could be indexed past its end.
  ASSERT_GE(lines.size(), g.line);
  EXPECT_EQ(lines[g.line - 1], g.expected);
}

INSTANTIATE_TEST_SUITE_P(Forms, RegFieldGoldenTest, ::testing::ValuesIn(kGoldenLines),
                         [](const ::testing::TestParamInfo<GoldenLine>& info) {
                           return info.param.name;
                         });

TEST_F(RegFieldTextTest, ListingThatCannotBeOpenedIsSkipped) {
  // Set in the test body because SetUp has already called GetAppFolder by then.
  m_strAppFolder = sandbox_.Dir().string() + "/missing/";
  WriteRegFieldListing(kRegFieldText9953);
  // The writer must not create the folder either.
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("missing")));
}

// The 9950 listing as override text, each line rebuilt by `line` from label and values.
std::string Relabelled(std::string (*line)(const std::string& label, const std::string& values)) {
  // A side effect the caller relies on: the fields hold the very values that the returned text
  // spells out.
  FillFields(kRegFieldText9950);
  std::string text;
  for (uint32_t i = 0; i < kRegFieldText9950.lineCount; ++i) {
    const uint32_t* v = kRegFieldText9950.lines[i].slots;
    // The longest text is three numbers of 8 digits, two commas and the terminator, 27 bytes.
    char values[64];
    std::snprintf(values, sizeof values, "%x,%x,%x", v[0], v[1], v[2]);
    text += line(kRegFieldText9950.lines[i].label, values);
  }
  return text;
}

TEST_F(RegFieldTextTest, LabelledFormTakesAnyWhiteSpace) {
  const auto compact = [](const std::string& label, const std::string& values) {
    return label + "=" + values + "\n";
  };
  const auto spread = [](const std::string& label, const std::string& values) {
    std::string v = values;
    // The replacement is 4 characters long, so the search resumes behind it; otherwise it would
    // find the same comma forever. In "1,2,3" the first comma is at 1 and the search goes on at 5,
    // the "2". The break goes after the comma because a blank before it ends the line's reading.
    for (size_t p = v.find(','); p != std::string::npos; p = v.find(',', p + 4)) {
      v.replace(p, 1, ",\r\n ");
    }
    return "\r\n\t\t" + label + "\n\n =\t" + v + "\t \r\n";
  };
  // The plus turns each lambda into a plain function pointer; the two closure types differ and
  // could not share one list.
  for (const auto form : {+compact, +spread}) {
    sandbox_.WriteFile("9950reg.txt", Relabelled(form));
    // Must follow the call to Relabelled, which fills the fields.
    const std::vector<uint32_t> written = Snapshot(kRegFieldText9950);
    SetAll(kRegFieldText9950, 0x77);
    EXPECT_TRUE(ReadRegFieldOverride(kRegFieldText9950));
    EXPECT_EQ(Snapshot(kRegFieldText9950), written);
  }
}

// A failed pattern leaves the reading point where it stopped; the next pattern starts there.
TEST_F(RegFieldTextTest, LabelledFormGoesOnFromWhereAMismatchStops) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<uint32_t> expected;  // slots of lines 1 to 4 of the 9950 listing
  };
  const std::string head = " ZQ9950_NOE_L = 1,2,3\n ZQ9950_NOE_H = 4,5,6\n";
  const Case cases[] = {
      {"MisspelledLabel",
       head + " ZQ9950_NC1 = 7,8,9\n ZQ9950_NIC = 1,1,1\n",
       {1, 2, 3, 4, 5, 6, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}},
      {"ShortLineThenTheNextLabel",
       head + " ZQ9950_NC0 = 7,8\n ZQ9950_NIC = 1,1,1\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 0x77, 1, 1, 1}},
      {"MissingLineSharingAPrefixEndsTheReading",
       head + " ZQ9950_NIC = 1,1,1\n",
       {1, 2, 3, 4, 5, 6, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}},
      {"BlankBeforeComma",
       head + " ZQ9950_NC0 = 7 ,8,9\n ZQ9950_NIC = 1,1,1\n",
       {1, 2, 3, 4, 5, 6, 7, 0x77, 0x77, 0x77, 0x77, 0x77}},
      {"NoDigits",
       head + " ZQ9950_NC0 = g,8,9\n ZQ9950_NIC = 1,1,1\n",
       {1, 2, 3, 4, 5, 6, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}},
      {"EndOfFile", head + " ZQ9950_NC0 =", {1, 2, 3, 4, 5, 6, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}},
      {"PrefixAndSaturation",
       head + " ZQ9950_NC0 = 0x1F, 123456789abcdef,0X\n ZQ9950_NIC = 0,0,0",
       {1, 2, 3, 4, 5, 6, 0x1f, 0xffffffffu, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case stored; 0x77 then marks the slots that the text did not
    // supply.
    SetAll(kRegFieldText9950, 0x77);
    sandbox_.WriteFile("9950reg.txt", c.text);
    // True even when the reading stops early: the result does not tell whether the lines matched.
    EXPECT_TRUE(ReadRegFieldOverride(kRegFieldText9950));
    std::vector<uint32_t> got = Snapshot(kRegFieldText9950);
    got.resize(c.expected.size());
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(ZQ9950_NC7.v[2], 0x77u);  // the last line keeps its value too
  }
}

TEST_F(RegFieldTextTest, PositionalFormKeepsWhatALineDoesNotSupply) {
  constexpr uint32_t k = 0x55;
  const std::string longLine = B(300) + "=9,9,9";
  const std::string text = std::string("anything=1,2,3\n") +  // 1
                           "no equals sign\n" +               // 2
                           "NHM=\n" +                         // 3
                           "=4,5\n" +                         // 4
                           "X=6,zz,7\n" +                     // 5
                           "X= 0x1f, 8 ,9\n" +                // 6
                           "X=1,2,3=4,5,6\n" +                // 7
                           longLine + "\n" +                  // 8: cut at 255 characters
                           "X=a,b,c\r\n" +                    // 9
                           "X=123456789abc,0,0\n";            // 10, then the file ends
  const uint32_t expected[][3] = {{1, 2, 3},       {k, k, k},          {k, k, k}, {4, 5, k},
                                  {6, k, k},       {0x1f, 8, k},       {1, 2, 3}, {k, k, k},
                                  {0xa, 0xb, 0xc}, {0xffffffffu, 0, 0}};  // lines 1 to 10
  SetAll(kRegFieldText9958, k);
  sandbox_.WriteFile("9958reg.txt", text);
  EXPECT_TRUE(ReadRegFieldOverride(kRegFieldText9958));
  for (uint32_t i = 0; i < kRegFieldText9958.lineCount; ++i) {
    SCOPED_TRACE(kRegFieldText9958.lines[i].label);
    for (uint32_t c = 0; c < 3; ++c) {
      // Lines from the 11th on have no text and must still hold the marker.
      EXPECT_EQ(kRegFieldText9958.lines[i].slots[c], i < std::size(expected) ? expected[i][c] : k);
    }
  }
}

TEST_F(RegFieldTextTest, PositionalSingleValueForm) {
  constexpr uint32_t k = 0x55;
  const std::string text = std::string("EP_OE_L   =  0x1F\n") +  // 1
                           "EP_OE_H=zz\n" +                      // 2: no digits give 0
                           "DISMODE 3\n" +                       // 3: no "=": kept
                           "N0_INI0=\n" +                        // 4: nothing: 0
                           "N1_INI0_END=\t7f=1\n" +              // 5
                           "N20_INI0=fffffffff\n";               // 6: saturates
  reg9832::EP_OE_L = reg9832::EP_OE_H = reg9832::DISMODE = reg9832::N0_INI0 = k;
  reg9832::N1_INI0_END = reg9832::N20_INI0 = reg9832::N3_INI0 = k;
  sandbox_.WriteFile("9832reg.txt", text);
  EXPECT_TRUE(ReadRegFieldOverride(kRegFieldText9832));
  EXPECT_EQ(reg9832::EP_OE_L, 0x1fu);
  EXPECT_EQ(reg9832::EP_OE_H, 0u);
  EXPECT_EQ(reg9832::DISMODE, k);
  EXPECT_EQ(reg9832::N0_INI0, 0u);
  EXPECT_EQ(reg9832::N1_INI0_END, 0x7fu);
  EXPECT_EQ(reg9832::N20_INI0, 0xffffffffu);
  EXPECT_EQ(reg9832::N3_INI0, k);  // past the end of the file
}

TEST_F(RegFieldTextTest, BuilderCanApplySelectedLines) {
  // The 9937 duplicates "P_OPEN1": a builder that applies every line gets the later one.
  sandbox_.WriteFile("x.txt", std::string(95, '\n') + "P_OPEN1=1,1,1\n" + std::string(18, '\n') +
                                  "P_OPEN1=2,2,2\n");
  RegFieldRead read{};
  ASSERT_TRUE(ReadRegFieldFile(kRegFieldText9937, sandbox_.File("x.txt").string(), read));
  EXPECT_EQ(read[95].mask, 7u);
  EXPECT_EQ(read[114].mask, 7u);
  EXPECT_EQ(read[0].mask, 0u);
  ApplyRegFieldLine(kRegFieldText9937, 95, read[95]);
  EXPECT_EQ(P_OPEN1.v[0], 1u);
  // Both lines point at P_OPEN1.v, so the order of the calls decides: applying 114 before 95 would
  // leave 1.
  ApplyRegFieldLine(kRegFieldText9937, 114, read[114]);
  EXPECT_EQ(P_OPEN1.v[0], 2u);
  EXPECT_FALSE(ReadRegFieldFile(kRegFieldText9937, sandbox_.File("absent.txt").string(), read));
}

}  // namespace
}  // namespace lp
