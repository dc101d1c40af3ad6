// Long texts of a binary-mode writer go to the file as they stand: between shorter writes
// they keep their place, a text-mode writer still turns their LFs into CR LF, and a writer
// without a file writes nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text_writer.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

struct DirectCase {
  const char* name;
  const char* mode;
  std::vector<size_t> lengths;  // each write: a text of this many characters with LFs in it
};

std::string Text(size_t n, char tag) {
  std::string t(n, tag);
  for (size_t i = 7; i < n; i += 61) t[i] = '\n';
  return t;
}

std::string AsWritten(const std::string& text, bool binary) {
  if (binary) return text;
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST_F(SandboxTest, LongTextsKeepTheirPlaceAndLineEnds) {
  const DirectCase cases[] = {
      {"LongAlone", "wb", {200000}},
      {"ShortLongShort", "wb", {10, 70000, 5}},
      {"LongLongAfterShorts", "wb", {3, 4, 65536, 131072, 1}},
      {"JustBelowTheLongSize", "wb", {65535, 2}},
      {"TextModeLong", "w", {10, 200000, 5}},
  };
  for (const DirectCase& c : cases) {
    const std::string name = std::string(c.name) + ".txt";
    std::string expected;
    {
      platform::TextWriter w(sandbox_.File(name).string(), c.mode);
      char tag = 'a';
      for (const size_t n : c.lengths) {
        const std::string t = Text(n, tag++);
        w.Write(t);
        expected += AsWritten(t, c.mode[1] == 'b');
      }
    }
    EXPECT_EQ(sandbox_.ReadFile(name), expected) << c.name;
  }
}

TEST_F(SandboxTest, LongTextsOfAWriterWithoutAFileGoNowhere) {
  platform::TextWriter missing(sandbox_.File("no/such/dir/f.txt").string(), "wb");
  missing.Write(Text(100000, 'x'));
  missing.Close();
  missing.Write(Text(100000, 'y'));
  EXPECT_FALSE(missing.IsOpen());
}

}  // namespace
}  // namespace lp
