// Text files: the writer's CR LF form and the line reader's limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

// Writes through TextWriter and compares the raw bytes of the sandbox file, then feeds raw bytes
// to LineReader and compares the lines. The default and append modes translate line ends, while
// "wb" does not. A failed open shows in IsOpen, and later calls on that object must stay harmless.
TEST_F(SandboxTest, WriterTurnsEveryLineFeedIntoCarriageReturnLineFeed) {
  {
    // The inner scope destroys the writer before the file is read back, so its text is complete by
    // then.
    platform::TextWriter out(sandbox_.File("a.txt").string());
    ASSERT_TRUE(out.IsOpen());
    out.Printf("%04X,\n", 0x1AB);
    // A CR already present is not merged with the added one: CR LF comes out as CR CR LF.
    out.Write("x\r\ny");
    out.Printf("%lf\n", 0.1);
  }
  EXPECT_EQ(sandbox_.ReadFile("a.txt"), "01AB,\r\nx\r\r\ny0.100000\r\n");
  {
    platform::TextWriter out(sandbox_.File("a.txt").string(), "a");
    out.Write("z\n");
  }
  EXPECT_EQ(sandbox_.ReadFile("a.txt"), "01AB,\r\nx\r\r\ny0.100000\r\nz\r\n");
}

TEST_F(SandboxTest, BinaryModeWriterKeepsEveryByte) {
  {
    platform::TextWriter out(sandbox_.File("b.txt").string(), "wb");
    ASSERT_TRUE(out.IsOpen());
    out.Printf("%d\r\n", 7);
    out.Write("a\nb");
  }
  EXPECT_EQ(sandbox_.ReadFile("b.txt"), "7\r\na\nb");
}

TEST_F(SandboxTest, WriterToAFolderThatDoesNotExistIsSilent) {
  platform::TextWriter out(sandbox_.File("no/such/file.txt").string());
  EXPECT_FALSE(out.IsOpen());
  out.Write("ignored\n");
  out.Printf("%d\n", 1);
}

TEST_F(SandboxTest, WriterClosedWithoutTextLeavesAnEmptyFile) {
  sandbox_.WriteFile("e.txt", "old");
  { platform::TextWriter out(sandbox_.File("e.txt").string()); }
  // Opening alone truncates, so the old text is gone without a single write.
  EXPECT_EQ(sandbox_.ReadFile("e.txt"), "");
}

TEST_F(SandboxTest, ReaderAcceptsBothLineEndsAndCutsLongLines) {
  const std::string longLine(300, 'q');
  sandbox_.WriteFile("b.txt", "one\r\ntwo\n\n" + longLine + "\nlast");
  platform::LineReader in(sandbox_.File("b.txt").string());
  std::vector<std::string> lines;
  std::string line;
  while (in.Next(line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two");
  EXPECT_EQ(lines[2], "");
  // The 45 characters past the limit are dropped, not returned as another line, which keeps the
  // total at five.
  EXPECT_EQ(lines[3], std::string(255, 'q'));
  EXPECT_EQ(lines[4], "last");
}

TEST_F(SandboxTest, ReaderOfAMissingFileHasNoLines) {
  platform::LineReader in(sandbox_.File("missing.txt").string());
  std::string line = "x";
  EXPECT_FALSE(in.IsOpen());
  EXPECT_FALSE(in.Next(line));
}

}  // namespace
}  // namespace lp
