// Test buffers and parameter dumps: which words a test file replaces (full, short, absent,
// malformed, stored group order), the dump files' lines and bytes, and "IPReg.txt".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/param_dumps.h"
#include "core/state.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Part lengths in bytes as the buffer generation reports them: chip 5 by default, chip 5 in
// Quom mode, and the chips with a 4096-byte pm part (24, 28, 30, 31, 33, ...).
constexpr ParamPartLengths kEqualParts = {{2048, 2048, 2048, 2048}};
constexpr ParamPartLengths kQuomParts = {{2048, 2048, 2048, 4096}};
constexpr ParamPartLengths kLongParts = {{4096, 2048, 2048, 4096}};

// A word pattern that no test file below writes.
uint16_t Generated(uint32_t w) { return static_cast<uint16_t>(0x8000u | (w * 7u)); }

std::string HexLines(const std::vector<uint16_t>& words, const char* lineEnd = ",\r\n") {
  std::string text;
  char buf[8];
  for (uint16_t w : words) {
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(w));
    text += buf;
    text += lineEnd;
  }
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class ParamDumpsTest : public test::SandboxTest {
 protected:
  // A chip whose image holds the Generated pattern.
  void Select(uint32_t chip, uint32_t version = 0, uint32_t icreg = 126) {
    m_strAppFolder = sandbox_.Dir().string() + "/";
    nchipID = chip;
    m_nVersionID = version;
    ICREGADDR = icreg;
    for (uint32_t w = 0; w < kMainWords; ++w) usMain[w] = Generated(w);
  }
  // Words first..first + count - 1 still hold the Generated pattern.
  void ExpectGenerated(uint32_t first, uint32_t count) {
    for (uint32_t w = first; w < first + count; ++w) {
      ASSERT_EQ(usMain[w], Generated(w)) << "word " << w;
    }
  }
  std::vector<std::string> DumpLines(const std::string& name) {
    return Lines(sandbox_.ReadFile(name));
  }
};

// ---- Test buffers -------------------------------------------------------------------------

TEST_F(ParamDumpsTest, WithoutTestFilesTheImageIsUnchanged) {
  Select(5);
  LoadTestParamBuffers(kEqualParts);
  ExpectGenerated(0, kMainWords);
}

// How a test.dat for chip 5 (pm = words 0..1023) is read.
struct TestFileCase {
  const char* name;
  std::string content;
  std::vector<uint16_t> loaded;  // words 0.. afterwards; the rest stays as generated
};

void PrintTo(const TestFileCase& c, std::ostream* os) { *os << c.name; }

class TestFileReadTest : public ParamDumpsTest,
                         public ::testing::WithParamInterface<TestFileCase> {};

TEST_P(TestFileReadTest, LoadsTheWordsItHoldsAndLeavesTheRest) {
  const TestFileCase& c = GetParam();
  Select(5);
  sandbox_.WriteFile("test.dat", c.content);
  LoadTestParamBuffers(kEqualParts);
  for (uint32_t i = 0; i < c.loaded.size(); ++i) EXPECT_EQ(usMain[i], c.loaded[i]) << "word " << i;
  ExpectGenerated(static_cast<uint32_t>(c.loaded.size()), kMainWords - c.loaded.size());
}

const TestFileCase kTestFileCases[] = {
    {"ShortStopsAtItsEnd", "0001,\r\n0002,\r\nFFFF,\r\n", {0x0001, 0x0002, 0xFFFF}},
    {"LfLinesLowerCaseAndShortDigits", "1a,\n  b0c,\n\n0D0E,", {0x001A, 0x0B0C, 0x0D0E}},
    // Four digits at most: the fifth starts the next word, as the "%04X," format reads it.
    {"FiveDigitsSplit", "12345,\r\n0006,\r\n", {0x1234, 0x0005, 0x0006}},
    {"MalformedLineEndsTheFile", "0001,\r\n0002,\r\nzz,\r\n0004,\r\n", {0x0001, 0x0002}},
    {"EmptyFile", "", {}},
};

INSTANTIATE_TEST_SUITE_P(Files, TestFileReadTest, ::testing::ValuesIn(kTestFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParamDumpsTest, FullTestFileFillsThePmPartOnly) {
  Select(5);
  std::vector<uint16_t> words(1100);
  for (uint32_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(i ^ 0x5A5A);
  sandbox_.WriteFile("test.dat", HexLines(words));
  LoadTestParamBuffers(kEqualParts);
  for (uint32_t i = 0; i < 1024; ++i) ASSERT_EQ(usMain[i], words[i]) << "word " << i;
  ExpectGenerated(1024, kMainWords - 1024);
}

TEST_F(ParamDumpsTest, DmTestFilesFillTheirParts) {
  Select(5);  // dm0 1024.., dm1 2048.., dm2 3072..4095
  sandbox_.WriteFile("test_dm0.dat", HexLines({0x1111, 0x1112}));
  sandbox_.WriteFile("test_dm2.dat", HexLines(std::vector<uint16_t>(1030, 0x2222)));
  LoadTestParamBuffers(kEqualParts);
  EXPECT_EQ(usMain[1024], 0x1111);
  EXPECT_EQ(usMain[1025], 0x1112);
  ExpectGenerated(1026, 3072 - 1026);
  for (uint32_t w = 3072; w < 4096; ++w) ASSERT_EQ(usMain[w], 0x2222) << "word " << w;
  ExpectGenerated(4096, kMainWords - 4096);
  ExpectGenerated(0, 1024);
}

// Chip 28 (driver block at 385): a test.dat with a word 0 other than 0 is in stored group order.
struct StoredOrderCase {
  const char* name;
  uint32_t chip;
  uint16_t word0;
  uint32_t line;  // line index in the file
  uint32_t landsIn;
};

void PrintTo(const StoredOrderCase& c, std::ostream* os) { *os << c.name; }

class StoredOrderTest : public ParamDumpsTest,
                        public ::testing::WithParamInterface<StoredOrderCase> {};

TEST_P(StoredOrderTest, LineLandsInItsWord) {
  const StoredOrderCase& c = GetParam();
  Select(c.chip, 0, 385);
  std::vector<uint16_t> words(2048, 0x0000);
  words[0] = c.word0;
  words[c.line] = 0xABCD;
  sandbox_.WriteFile("test.dat", HexLines(words));
  LoadTestParamBuffers(c.chip == 5 ? kEqualParts : kLongParts);
  EXPECT_EQ(usMain[c.landsIn], 0xABCD);
  EXPECT_EQ(std::count(usMain, usMain + 2048, uint16_t{0xABCD}), 1);
}

const StoredOrderCase kStoredOrderCases[] = {
    {"Id28Word0ZeroStraight", 28, 0x0000, 385, 385},
    {"Id28Word0SetFirstLineOfBlock", 28, 0x0001, 385, 862},
    {"Id28Word0SetSecondGroup", 28, 0x0001, 389, 860},  // group 1, word 1 -> group 158
    {"Id28Word0SetLastLineOfBlock", 28, 0x0001, 864, 387},
    {"Id28Word0SetPastTheBlock", 28, 0x0001, 865, 865},
    {"Id24Word0Set", 24, 0x0001, 385, 862},
    {"Id5Word0SetStraight", 5, 0x0001, 385, 385},
};

INSTANTIATE_TEST_SUITE_P(Chips, StoredOrderTest, ::testing::ValuesIn(kStoredOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Dumps --------------------------------------------------------------------------------

TEST_F(ParamDumpsTest, DumpsHoldOneCrLfLinePerWordOfEachPart) {
  Select(5);  // 2048 bytes per part
  usMain[0] = 0x00AB;
  usMain[3072] = 0xBEEF;
  usMain[4095] = 0x0001;
  DumpParamBuffers(kEqualParts);
  const std::string pm = sandbox_.ReadFile("pm_read_9929.dat");
  EXPECT_EQ(pm.size(), 1024u * 7);
  EXPECT_EQ(pm.substr(0, 14), "00AB,\r\n8007,\r\n");
  const std::vector<std::string> dm2 = DumpLines("dm2_read_9929.dat");
  ASSERT_EQ(dm2.size(), 1024u);
  EXPECT_EQ(dm2.front(), "BEEF,");
  EXPECT_EQ(dm2.back(), "0001,");
  EXPECT_EQ(DumpLines("dm0_read_9929.dat").size(), 1024u);
  EXPECT_EQ(DumpLines("dm1_read_9929.dat").front(), "B800,");  // Generated(2048)
}

TEST_F(ParamDumpsTest, LongDm2Part) {
  Select(5);  // dm2 is 4096 bytes: words 3072..5119
  DumpParamBuffers(kQuomParts);
  const std::vector<std::string> dm2 = DumpLines("dm2_read_9929.dat");
  ASSERT_EQ(dm2.size(), 2048u);
  char last[8];
  std::snprintf(last, sizeof last, "%04X,", static_cast<unsigned>(Generated(5119)));
  EXPECT_EQ(dm2.back(), last);
}

// Which chips list their driver block in stored group order in "pm_read_9929.dat".
struct DumpOrderCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  bool storedOrder;
};

void PrintTo(const DumpOrderCase& c, std::ostream* os) { *os << c.name; }

class DumpOrderTest : public ParamDumpsTest, public ::testing::WithParamInterface<DumpOrderCase> {};

TEST_P(DumpOrderTest, DriverBlockOrder) {
  const DumpOrderCase& c = GetParam();
  Select(c.chip, c.version, 385);
  usMain[0] = 0;  // the dump does not look at word 0
  DumpParamBuffers(kLongParts);
  const std::vector<std::string> pm = DumpLines("pm_read_9929.dat");
  ASSERT_EQ(pm.size(), 2048u);
  char line[8];
  auto shows = [&](uint32_t w) {
    std::snprintf(line, sizeof line, "%04X,", static_cast<unsigned>(Generated(w)));
    return std::string(line);
  };
  EXPECT_EQ(pm[384], shows(384));
  EXPECT_EQ(pm[385], shows(c.storedOrder ? 862 : 385));
  EXPECT_EQ(pm[389], shows(c.storedOrder ? 860 : 389));
  EXPECT_EQ(pm[864], shows(c.storedOrder ? 387 : 864));
  EXPECT_EQ(pm[865], shows(865));
}

const DumpOrderCase kDumpOrderCases[] = {
    {"Id28", 28, 0, true},           {"Id30", 30, 0, true},          {"Id31", 31, 0, true},
    {"Id24Version15", 24, 15, true}, {"Id24Version0", 24, 0, false}, {"Id33", 33, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Chips, DumpOrderTest, ::testing::ValuesIn(kDumpOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored-order dump read back as test.dat gives the image it was dumped from.
TEST_F(ParamDumpsTest, StoredOrderDumpLoadsBackUnchanged) {
  Select(28, 0, 385);
  usMain[0] = 0x0001;
  DumpParamBuffers(kLongParts);
  std::filesystem::copy_file(sandbox_.File("pm_read_9929.dat"), sandbox_.File("test.dat"));
  for (uint32_t w = 0; w < 2048; ++w) usMain[w] = 0;
  LoadTestParamBuffers(kLongParts);
  EXPECT_EQ(usMain[0], 0x0001);
  for (uint32_t w = 1; w < 2048; ++w) ASSERT_EQ(usMain[w], Generated(w)) << "word " << w;
}

// A folder, a link to a host's file and a dangling link under dump names: each dump is
// skipped, the link targets stay as they were, the other dumps are written.
TEST_F(ParamDumpsTest, DumpThatCannotBeCreatedIsSkipped) {
  Select(5);
  std::filesystem::create_directory(sandbox_.File("dm0_read_9929.dat"));
  sandbox_.WriteFile("host.txt", "the host's own\n");
  std::filesystem::create_symlink(sandbox_.File("host.txt"), sandbox_.File("IPReg.txt"));
  std::filesystem::create_symlink(sandbox_.File("made.dat"), sandbox_.File("pm_read_9929.dat"));
  DumpParamBuffers(kEqualParts);
  EXPECT_TRUE(std::filesystem::is_directory(sandbox_.File("dm0_read_9929.dat")));
  EXPECT_EQ(sandbox_.ReadFile("host.txt"), "the host's own\n");
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("made.dat")));
  EXPECT_EQ(DumpLines("dm1_read_9929.dat").size(), 1024u);
  std::filesystem::remove(sandbox_.File("IPReg.txt"));
  DumpParamBuffers(kEqualParts);
  EXPECT_EQ(DumpLines("IPReg.txt").size(), 134u);
}

TEST_F(ParamDumpsTest, IpRegListsTheFieldsOfWords4To47) {
  Select(5);
  for (uint32_t w = 4; w <= 48; ++w) usMain[w] = 0;
  usMain[4] = static_cast<uint16_t>(3 | (18 << 4) | (3 << 14));
  usMain[5] = 5;          // W_SCLK_PHASE bits 2..4
  usMain[12] = 1u << 15;  // t16_set_max bit 0
  usMain[13] = 3;         // t16_set_max bits 1..2
  usMain[17] = 0xF000;    // W_SCLK_L_PHASE bits 0..3
  usMain[18] = 0x0002;    // W_SCLK_L_PHASE bits 4..5
  usMain[43] = 0xFFFF;
  usMain[44] = 0x002A;
  usMain[47] = 0x0004;
  usMain[48] = 0xFFFF;  // not an IP register word
  DumpParamBuffers(kEqualParts);
  const std::vector<std::string> lines = DumpLines("IPReg.txt");
  ASSERT_EQ(lines.size(), 134u);
  EXPECT_EQ(lines[0], "WB_COM                  = 3");
  EXPECT_EQ(lines[1], "R_DIV_T                 = 18");
  EXPECT_EQ(lines[2], "DO_MODE                 = 0");
  EXPECT_EQ(lines[3], "DO_MODE_L               = 0");
  EXPECT_EQ(lines[4], "R_N0H                   = 0");
  EXPECT_EQ(lines[5], "W_SCLK_PHASE            = 23");  // 3 + 4 x 5
  EXPECT_EQ(lines[51], "t16_set_max             = 7");
  EXPECT_EQ(lines[77], "W_SCLK_L_PHASE          = 47");  // 15 + 16 x 2
  EXPECT_EQ(lines[78], "W_SCLK_L_PHASE1         = 0");
  EXPECT_EQ(lines[117], "P_RQ_123                = 65535");
  EXPECT_EQ(lines[118], "5958 blk-rck\t          = 42");
  EXPECT_EQ(lines[119], "DELTA_FS_R0             = 0");
  EXPECT_EQ(lines[133], "W_N_VESA_H2             = 1");
}

}  // namespace
}  // namespace lp
