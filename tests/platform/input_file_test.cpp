// Opening files in a hostile folder: only regular files open, nothing blocks, reads are capped.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/input_file.h"
#include "platform/text_file.h"
#include "support/sandbox.h"
#include "support/watchdog.h"

namespace lp {
namespace {

using test::SandboxTest;

enum class Kind { kFifo, kZeroDevice, kFolder };

struct HostileCase {
  const char* name;
  Kind kind;
};

class HostileFileTest : public SandboxTest, public ::testing::WithParamInterface<HostileCase> {
 protected:
  // Puts the hostile thing under the name and returns its path.
  std::string Plant(const std::string& name) {
    const std::filesystem::path p = sandbox_.File(name);
    switch (GetParam().kind) {
      case Kind::kFifo: EXPECT_EQ(mkfifo(p.c_str(), 0600), 0); break;
      case Kind::kZeroDevice: std::filesystem::create_symlink("/dev/zero", p); break;
      case Kind::kFolder: std::filesystem::create_directory(p); break;
    }
    return p.string();
  }
};

// Each reader and the writer treat the name as a file that cannot be opened, at once.
TEST_P(HostileFileTest, CountsAsAFileThatCannotBeOpened) {
  const test::Watchdog watchdog(10);
  const std::string path = Plant("x.txt");
  platform::InputFile in(path);
  EXPECT_FALSE(in.IsOpen());
  EXPECT_EQ(in.Get(), EOF);
  platform::LineReader lines(path);
  std::string line;
  EXPECT_FALSE(lines.Next(line));
  EXPECT_EQ(platform::OpenForRead(path), nullptr);
  platform::TextWriter out(path);
  EXPECT_FALSE(out.IsOpen());
  platform::TextWriter more(path, "a");
  EXPECT_FALSE(more.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileFileTest,
                         ::testing::Values(HostileCase{"Fifo", Kind::kFifo},
                                           HostileCase{"SymlinkToDevZero", Kind::kZeroDevice},
                                           HostileCase{"Folder", Kind::kFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads follow a link; writes, appends and updates do not: the link's target, or a dangling
// link's, stays as it was.
TEST_F(SandboxTest, ASymlinkIsFollowedForReadingOnly) {
  sandbox_.WriteFile("real.txt", "ab\n");
  std::filesystem::create_symlink(sandbox_.File("real.txt"), sandbox_.File("link.txt"));
  std::filesystem::create_symlink(sandbox_.File("none.txt"), sandbox_.File("dangling.txt"));
  platform::LineReader lines(sandbox_.File("link.txt").string());
  std::string line;
  ASSERT_TRUE(lines.Next(line));
  EXPECT_EQ(line, "ab");
  for (const char* name : {"link.txt", "dangling.txt"}) {
    const std::string path = sandbox_.File(name).string();
    platform::TextWriter out(path);
    EXPECT_FALSE(out.IsOpen()) << name;
    out.Write("c\n");
    platform::TextWriter more(path, "a");
    EXPECT_FALSE(more.IsOpen()) << name;
    EXPECT_EQ(platform::OpenRegularFile(path, '+'), nullptr) << name;
  }
  EXPECT_EQ(sandbox_.ReadFile("real.txt"), "ab\n");
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("none.txt")));
}

// A file of one endless line stops at the cap: no reader runs on without bound.
TEST_F(SandboxTest, ReadsStopAtTheByteCap) {
  {
    std::ofstream big(sandbox_.File("big.txt"), std::ios::binary);
    const std::string block(1 << 16, 'z');
    for (uint64_t n = 0; n <= platform::kMaxInputBytes; n += block.size()) big << block;
  }
  platform::InputFile in(sandbox_.File("big.txt").string());
  ASSERT_TRUE(in.IsOpen());
  uint64_t count = 0;
  while (in.Get() != EOF) ++count;
  EXPECT_EQ(count, platform::kMaxInputBytes);
  platform::LineReader lines(sandbox_.File("big.txt").string());
  std::string line;
  ASSERT_TRUE(lines.Next(line));
  EXPECT_EQ(line.size(), platform::LineReader::kMaxLine);
  EXPECT_FALSE(lines.Next(line));
}

TEST_F(SandboxTest, UngetGivesTheByteBackOnce) {
  sandbox_.WriteFile("u.txt", "xy");
  platform::InputFile in(sandbox_.File("u.txt").string());
  const int x = in.Get();
  in.Unget(x);
  EXPECT_EQ(in.Get(), 'x');
  EXPECT_EQ(in.Get(), 'y');
  EXPECT_EQ(in.Get(), EOF);
  in.Unget(EOF);
  EXPECT_EQ(in.Get(), EOF);
}

// The read-write mode opens only an existing file, truncates nothing and writes in place.
TEST_F(SandboxTest, ReadWriteModeUpdatesInPlace) {
  EXPECT_EQ(platform::OpenRegularFile(sandbox_.File("none.txt").string(), '+'), nullptr);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("none.txt")));
  sandbox_.WriteFile("rw.txt", "oefix\n1.5\n");
  std::FILE* f = platform::OpenRegularFile(sandbox_.File("rw.txt").string(), '+');
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 'o');
  ASSERT_EQ(std::fseek(f, 0, SEEK_SET), 0);
  std::fwrite("=====", 1, 5, f);
  std::fclose(f);
  EXPECT_EQ(sandbox_.ReadFile("rw.txt"), "=====\n1.5\n");
}

}  // namespace
}  // namespace lp
