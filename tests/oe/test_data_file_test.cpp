// Recognising a test data file by its first word.
#include <gtest/gtest.h>

#include <string>

#include "oe/test_data_file.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

// Writes small files into the sandbox and checks that IsTestDataFile returns 1 only when the first
// whitespace-delimited word is testdata, and 0 for other content, an empty path or a missing file.
// Leading blanks and line breaks are skipped.
TEST_F(SandboxTest, TheFirstWordMustBeExactlyTestdata) {
  const std::pair<const char*, int32_t> cases[] = {
      {"testdata xyz\n1 2 3\n", 1},
      {"\r\n  testdata\n", 1},
      {"testdataX\n", 0},
      {"test data\n", 0},
      {"", 0},
  };
  for (const auto& [content, expected] : cases) {
    sandbox_.WriteFile("t.dat", content);
    EXPECT_EQ(IsTestDataFile(sandbox_.File("t.dat").string()), expected) << content;
  }
  // With no whitespace the first word runs to 2008 characters, so a matching prefix must not
  // count.
  sandbox_.WriteFile("long.dat", "testdata" + std::string(2000, 'x'));
  EXPECT_EQ(IsTestDataFile(sandbox_.File("long.dat").string()), 0);
}

TEST_F(SandboxTest, EmptyPathOrMissingFileIsNoTestDataFile) {
  EXPECT_EQ(IsTestDataFile(""), 0);
  EXPECT_EQ(IsTestDataFile(sandbox_.File("missing.dat").string()), 0);
}

}  // namespace
}  // namespace lp
