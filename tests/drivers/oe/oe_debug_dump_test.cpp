// The engine listings "9953dbg.txt", "9950dbg.txt" and "9958dbg.txt": their lines and line
// ends, which engine's listing a file holds, and engines that cannot write one.
#include "drivers/oe/oe_debug_dump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drivers/oe/oe_engine_6853_9950.h"
#include "drivers/oe/oe_engine_9953.h"
#include "drivers/oe/oe_engine_9958.h"
#include "drivers/oe/oe_engine_fixture.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::NewBlock;

// Checks the text listings that the OE engines leave behind, first by giving OeDbgText one fixed
// set of values for each layout, then by running whole engines on hand-filled blocks. The engines
// write under bare file names, so the tests count on the sandbox being the current folder and read
// the results back through it. Lines splits a listing without dropping its line ends, since those
// ends tell the two layouts apart. The last test puts folders in the way of two listings and
// compares the computed blocks byte for byte.
class OeDebugDump : public test::SandboxTest {
 protected:
  // Lines of a listing, each with its line end.
  std::vector<std::string> Lines(const std::string& name) const {
    const std::string text = sandbox_.ReadFile(name);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
      // The cut falls after the '\n', so "a\r\r\nb" gives "a\r\r\n" and "b": a last line without
      // an end is still kept, and an empty text gives no lines.
      const size_t end = text.find('\n', at);
      const size_t stop = end == std::string::npos ? text.size() : end + 1;
      lines.push_back(text.substr(at, stop - at));
      at = stop;
    }
    return lines;
  }
};

// The two passes get different numbers (123.5, 111 and 3 against 99.25, 87 and 2), so a line that
// prints the wrong pass shows up.
const OeDbgValues kValues = {123.5, 45, 12,  111,       3,  99.25, 87,   2,  -4,
                             2,     32, 1.5, 125000000, 60, 16,    5000, 26, 9};

TEST_F(OeDebugDump, OnePassListingHasEighteenTextModeLines) {
  OeDbgText("one.txt", OeDbgLayout::kOnePass, kValues);
  // mdclks is 2 x 2 x 26 = 104, from the second hiplus and the shift clocks, and the last line
  // turns 9 list entries of 16 bits into 9 x 2 / 3 = 6 words of 24 bits. The scan time prints the
  // 123.5 clocks without their fraction. Where a digit follows an escape the literal is split,
  // because \x takes in every hex digit after it.
  const std::string expect =
      "clkspscanbysysclk = 123.500000\r\r\n"
      "xiaoyin_plus = 12\r\r\n"
      "basesysclks = 111\r\r\n"
      "input->hiplus = 3\r\r\n"
      "clkspscanbysysclk = 123.500000\r\r\n"
      "leftfix = -4\r\r\n"
      "mdclks = 104\r\r\n"
      "\xc4\xa3\xca\xbd\xa3\xba"
      "2\r\r\n"
      "\xd7\xd3\xd6\xa1\xca\xfd\xa3\xba"
      "32\r\r\n"
      "\xba\xda\xb3\xa1\xcf\xb5\xca\xfd\xa3\xba"
      "1.500000\r\r\n"
      "\xcf\xb5\xcd\xb3\xca\xb1\xd6\xd3\xa3\xba"
      "125000000\r\r\n"
      "\xd6\xa1\xc2\xca\xa3\xba"
      "60\r\r\n"
      "\xc9\xa8\xc3\xe8\xca\xfd\xa3\xba"
      "16\r\r\n"
      "\xb3\xa1\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4\xca\xfd=5000\r\r\n"
      "\xd2\xbb\xc9\xa8\xca\xb1\xbc\xe4(sysclks)=(\xcf\xb5\xcd\xb3\xca\xb1\xd6\xd3"
      "125000000/"
      "\xb3\xa1\xc6\xb5"
      "60-\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4"
      "5000)*\xba\xda\xb3\xa1\xcf\xb5\xca\xfd"
      "1.500000 = 123\r\r\n"
      "\xd2\xbb\xc9\xa8\xd2\xc6\xce\xbb\xca\xb1\xd6\xd3\xca\xfd=26\r\r\n"
      "\xbb\xf9\xb4\xa1\xc2\xf6\xbf\xed=2\r\r\n"
      "\xb8\xdf\xce\xbboe24\xb5\xc4\xb8\xf6\xca\xfd=6\r\r\n";
  EXPECT_EQ(sandbox_.ReadFile("one.txt"), expect);
}

TEST_F(OeDebugDump, TwoPassListingHasTwentyOneBinaryLines) {
  OeDbgText("two.txt", OeDbgLayout::kTwoPass, kValues);
  const std::vector<std::string> lines = Lines("two.txt");
  // ASSERT ends the test on a wrong count, because the indexes below reach lines[20].
  ASSERT_EQ(lines.size(), 21u);
  // R0fix and the second basesysclks and hiplus are the three lines that the one-pass layout
  // lacks: 18 + 3 = 21.
  const std::vector<std::string> head = {"clkspscanbysysclk = 123.500000\r\n",
                                         "R0fix = 45\r\n",
                                         "xiaoyin_plus = 12\r\n",
                                         "basesysclks = 111\r\n",
                                         "input->hiplus = 3\r\n",
                                         "clkspscanbysysclk = 99.250000\r\n",
                                         "basesysclks = 87\r\n",
                                         "input->hiplus = 2\r\n",
                                         "leftfix = -4\r\n",
                                         "mdclks = 104\r\n"};
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  EXPECT_EQ(lines[10],
            "\xc4\xa3\xca\xbd\xa3\xba"
            "2\r\n");
  EXPECT_EQ(lines[15],
            "\xc9\xa8\xc3\xe8\xca\xfd\xa3\xba"
            "16\r\n");
  // The 9958 frame reserves 360 clocks per base-pulse clock and edge on top of 5000.
  EXPECT_EQ(lines[16],
            "\xb3\xa1\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4\xca\xfd=\xb1\xa3\xc1\xf4\xca\xfd"
            "5000+360*4=6440\r\n");
  // The scan time has to use the enlarged reserve of 6440, not the 5000 passed in.
  EXPECT_NE(lines[17].find("\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4"
                           "6440)*"),
            std::string::npos);
  // This is the second pass's 99.25 with its fraction dropped, where the one-pass layout shows 123
  // from the first.
  EXPECT_NE(lines[17].find("1.500000 = 99\r\n"), std::string::npos);
  EXPECT_EQ(lines[20], "\xb8\xdf\xce\xbboe24\xb5\xc4\xb8\xf6\xca\xfd=6\r\n");
}

// A 9953 or 6853 block on an ordinary display.
template <typename Block, typename Desc>
std::unique_ptr<Block> OrdinaryBlock(Desc* desc) {
  auto b = NewBlock<Block>();
  test::SetColours(*b);
  test::SetOrdinary(*b, desc->subfrgs, 2 * desc->shiftbits * 9 + 80);
  // SetOrdinary allows for a reserve of 5000 clocks per frame; 11000 more make it 16000, the
  // largest these tests expect, so the scan lines keep their clocks in the 6853 modes that hold
  // back more.
  b->sysclk += 60 * 11000;
  // The block holds only the pointer, so the descriptor has to outlive it.
  b->desc = desc;
  return b;
}

TEST_F(OeDebugDump, EachEngineWritesItsListing) {
  CalcOe9953(OrdinaryBlock<OeEngineBlock9953>(&OeModeTable9953[0]).get());
  std::vector<std::string> lines = Lines("9953dbg.txt");
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0].rfind("clkspscanbysysclk = ", 0), 0u);
  EXPECT_EQ(lines[13], "\xb3\xa1\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4\xca\xfd=5000\r\r\n");
  for (const std::string& line : lines) EXPECT_EQ(line.substr(line.size() - 3), "\r\r\n");

  CalcOe9950(OrdinaryBlock<OeEngineBlock9950>(&OeModeTable9950[0]).get());
  EXPECT_EQ(Lines("9950dbg.txt").size(), 18u);

  auto b = NewBlock<OeEngineBlock9958>();
  b->desc = &OeModeTable9958[2];
  b->framerate = 60;
  b->scannum = 16;
  b->deltak = 1.0;
  b->sysclk = 100000000;
  CalcOe9958(b.get());
  lines = Lines("9958dbg.txt");
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0].rfind("clkspscanbysysclk = ", 0), 0u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    // The check of the last two characters alone would also pass a line ending in "\r\r\n".
    EXPECT_EQ(line.find("\r\r"), std::string::npos);
  }
}

TEST_F(OeDebugDump, The6853ReplacesThe9953ListingWithItsOwnReserve) {
  struct Case {
    int32_t mode;
    int32_t reserve8k;
    const char* reserve;
  };
  for (const Case& c : {Case{13, 0, "16000"}, Case{16, 1, "16000"}, Case{10, 1, "8000"},
                        Case{10, 0, "5000"}, Case{0, 3, "5000"}}) {
    // The 9953 runs first in each round, so a listing with 5000 is already there. If the 6853
    // appended to it, the count would be 36; if it wrote nothing, lines[13] would still read 5000,
    // which the 16000 and 8000 cases catch.
    CalcOe9953(OrdinaryBlock<OeEngineBlock9953>(&OeModeTable9953[0]).get());
    OeModeDesc6853 d{};
    for (const auto& row : OeModeTable6853) {
      // There is no break, so the last row with this mode counts.
      if (row.mode == c.mode) d = row;
    }
    auto b = OrdinaryBlock<OeEngineBlock6853>(&d);
    b->reserve8k = c.reserve8k;
    CalcOe6853(b.get());
    const std::vector<std::string> lines = Lines("9953dbg.txt");
    ASSERT_EQ(lines.size(), 18u) << c.mode;
    EXPECT_EQ(lines[13], std::string("\xb3\xa1\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4\xca\xfd=") +
                             c.reserve + "\r\r\n")
        << c.mode;
  }
}

TEST_F(OeDebugDump, AnEngineThatCannotWriteItsListingComputesTheSame) {
  auto free9953 = OrdinaryBlock<OeEngineBlock9953>(&OeModeTable9953[2]);
  auto free9958 = NewBlock<OeEngineBlock9958>();
  free9958->desc = &OeModeTable9958[4];
  free9958->framerate = 60;
  free9958->scannum = 16;
  free9958->deltak = 1.0;
  free9958->sysclk = 100000000;
  free9958->r0scale = 3.0;
  // Byte copies, so the comparison below also covers padding.
  auto blocked9953 = NewBlock<OeEngineBlock9953>();
  auto blocked9958 = NewBlock<OeEngineBlock9958>();
  // The copies are taken before either engine runs, so both pairs start from the same inputs and
  // the same desc pointers.
  std::memcpy(blocked9953.get(), free9953.get(), sizeof(OeEngineBlock9953));
  std::memcpy(blocked9958.get(), free9958.get(), sizeof(OeEngineBlock9958));
  CalcOe9953(free9953.get());
  CalcOe9958(free9958.get());

  // A folder under the listing's name cannot be opened as a file for writing. The listing of the
  // first run has to go before the folder can take its name.
  std::filesystem::remove(sandbox_.File("9953dbg.txt"));
  std::filesystem::remove(sandbox_.File("9958dbg.txt"));
  std::filesystem::create_directory(sandbox_.File("9953dbg.txt"));
  std::filesystem::create_directory(sandbox_.File("9958dbg.txt"));
  CalcOe9953(blocked9953.get());
  CalcOe9958(blocked9958.get());
  EXPECT_TRUE(std::filesystem::is_directory(sandbox_.File("9953dbg.txt")));
  EXPECT_EQ(std::memcmp(free9953.get(), blocked9953.get(), sizeof(OeEngineBlock9953)), 0);
  EXPECT_EQ(std::memcmp(free9958.get(), blocked9958.get(), sizeof(OeEngineBlock9958)), 0);
  // Equal blocks would prove nothing if the engines had returned early; hiplus starts at 0, so a
  // positive value shows that they did compute.
  EXPECT_GT(blocked9953->hiplus, 0);
  EXPECT_GT(blocked9958->hiplus, 0);
}

}  // namespace
}  // namespace lp
