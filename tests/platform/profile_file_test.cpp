// Profile files: integer keys by case-insensitive names with their fallbacks and number
// prefixes, and the NUL-separated list of section names with its cut for a small buffer.
#include <gtest/gtest.h>

#include <string>

#include "platform/profile_file.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

// Runs the integer lookup and the section-name listing on small files written into a sandbox,
// mostly one table row per test. The integer rows share this text and pass -9 as the fallback, a
// value that no key here holds, so a fallback cannot pass for a parsed number. The listing rows
// use a three-section file of their own and vary the buffer size.
constexpr char kProfile[] =
    "; comment\r\n"
    "stray=7\r\n"
    "[Alpha]\r\n"
    "  Plain = 12 \r\n"
    "neg=-3\r\n"
    "prefix=42abc\r\n"
    "word=abc\r\n"
    "empty=\r\n"
    "huge=99999999999\r\n"
    "[ beta ]\n"
    "Plain=5\n";

struct IntCase {
  const char* name;
  const char* section;
  const char* key;
  int32_t expected;  // with the fallback -9
};

class ProfileIntTest : public ::testing::TestWithParam<IntCase> {
 protected:
  test::Sandbox sandbox_;
};

TEST_P(ProfileIntTest, ReadsTheKeyOrGivesTheFallback) {
  const IntCase& c = GetParam();
  sandbox_.WriteFile("p.ini", kProfile);
  EXPECT_EQ(platform::ProfileInt(sandbox_.File("p.ini").string(), c.section, c.key, -9),
            c.expected);
}

// Text without a leading number reads as 0, but an empty value gives the fallback. The huge value
// clamps to the 32-bit maximum instead of wrapping. The stray key stands before the first header,
// so even an empty section name does not reach it.
const IntCase kIntCases[] = {
    {"TrimmedValue", "Alpha", "Plain", 12},
    {"NamesIgnoreCase", "aLPHA", "PLAIN", 12},
    {"NegativeValue", "alpha", "neg", -3},
    {"LeadingNumberOfAWord", "alpha", "prefix", 42},
    {"WordWithoutNumberIsZero", "alpha", "word", 0},
    {"EmptyValueGivesTheFallback", "alpha", "empty", -9},
    {"SaturatesAtI32", "alpha", "huge", 2147483647},
    {"MissingKey", "alpha", "none", -9},
    {"TrimmedSectionNameWithLineFeeds", "Beta", "plain", 5},
    {"KeyBeforeAnySection", "", "stray", -9},
    {"MissingSection", "gamma", "plain", -9},
};

INSTANTIATE_TEST_SUITE_P(Keys, ProfileIntTest, ::testing::ValuesIn(kIntCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxTest, ProfileIntOfAMissingFileGivesTheFallback) {
  EXPECT_EQ(platform::ProfileInt(sandbox_.File("none.ini").string(), "a", "b", 31), 31);
}

struct NamesCase {
  const char* name;
  uint32_t size;
  uint32_t count;
  std::string bytes;  // the first count + 2 bytes written (at most size)
};

class SectionNamesTest : public ::testing::TestWithParam<NamesCase> {
 protected:
  test::Sandbox sandbox_;
};

TEST_P(SectionNamesTest, ListsTheNamesEndedByTwoNuls) {
  const NamesCase& c = GetParam();
  sandbox_.WriteFile("p.ini", "[ab]\nx=1\n[Cde]\n[f]\n");
  // The # fill tells untouched bytes from written NULs; its length must be at least the largest
  // size in the table, or substr(c.size) would throw.
  std::string buffer(32, '#');
  EXPECT_EQ(platform::ProfileSectionNames(buffer.data(), c.size, sandbox_.File("p.ini").string()),
            c.count);
  EXPECT_EQ(buffer.substr(0, c.bytes.size()), c.bytes);
  EXPECT_EQ(buffer.substr(c.size), std::string(32 - c.size, '#')) << "written past the size";
}

using namespace std::string_literals;
// The s suffix keeps the embedded NULs. The count leaves out the final NUL: 3 + 4 + 2 = 9, so 10
// bytes fit exactly. Size 7 reserves two bytes for the ending and keeps five characters, cutting
// Cde to Cd.
const NamesCase kNamesCases[] = {
    {"Fits", 32, 9, "ab\0Cde\0f\0\0"s},
    {"FitsExactly", 10, 9, "ab\0Cde\0f\0\0"s},
    {"CutInsideAName", 7, 5, "ab\0Cd\0\0"s},
    {"CutAfterAName", 5, 3, "ab\0\0\0"s},
    {"OneByte", 1, 0, "\0"s},
};

INSTANTIATE_TEST_SUITE_P(Sizes, SectionNamesTest, ::testing::ValuesIn(kNamesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxTest, SectionNamesOfAMissingFileOrWithoutABufferAreEmpty) {
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(platform::ProfileSectionNames(buffer, 4, sandbox_.File("none.ini").string()), 0u);
  EXPECT_EQ(buffer[0], '\0');
  sandbox_.WriteFile("p.ini", "[a]\n");
  EXPECT_EQ(platform::ProfileSectionNames(nullptr, 4, sandbox_.File("p.ini").string()), 0u);
  EXPECT_EQ(platform::ProfileSectionNames(buffer, 0, sandbox_.File("p.ini").string()), 0u);
  EXPECT_EQ(buffer[1], '#');
}

}  // namespace
}  // namespace lp
