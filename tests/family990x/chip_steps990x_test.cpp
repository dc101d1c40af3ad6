// Register steps of chips 14 and 32: timing fields, fixed words, bit-10 marking, mirrored
// copies, and the trim, test register and test output files of chip 32.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/bit_order.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/engine_9001.h"
#include "family990x/gen_param_buf990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/register_blocks990x.h"
#include "family990x/state.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

struct MarkCase {
  const char* name;
  void (*rule)(int32_t);
  uint16_t before;
  uint16_t after;
};

class MarkRules : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkRules, SetOrClearBit10ByTheOtherBits) {
  const MarkCase& c = GetParam();
  usMain0x[300] = c.before;
  c.rule(300);
  EXPECT_EQ(usMain0x[300], c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MarkRules,
    ::testing::Values(MarkCase{"Z_0x400_stays", MarkRuleZ, 0x400, 0x400},
                      MarkCase{"Z_0_marked", MarkRuleZ, 0, 0x400},
                      MarkCase{"Z_0x401_cleared", MarkRuleZ, 0x401, 0x0001},
                      MarkCase{"E_low_bits_only_marked", MarkRuleE, 0x0003, 0x0403},
                      MarkCase{"E_bit2_cleared", MarkRuleE, 0x0404, 0x0004},
                      MarkCase{"EPlus_keeps_a_set_bit", MarkRuleEPlus, 0x0404, 0x0404},
                      MarkCase{"EPlus_marks", MarkRuleEPlus, 0x0803, 0x0C03}),
    [](const auto& info) { return std::string(info.param.name); });

class Steps990XTest : public test::SandboxTest {
 protected:
  void Load(uint32_t chip) {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    frequence0x = 4;
    Tsclk0x = 125;
    m_nFieldFrequence0x = 60;
    m_nBrightBF0x = 100;
    m_nHighBitsNum0x = 1;
  }
  // Chip 32 with one usable clock mode: 512 frames in 2 splits.
  void Load32(uint32_t chip = 32) {
    Load(chip);
    ClockModeList9001H[0] = {30720, 120, {0, 512, 2, nullptr}};
    m_nClockModeCount9001H = 1;
    m_nClockModeIndex9001H = 0;
    DmMode9001H = 11;
  }
  static void Generate() { ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK); }
};

TEST_F(Steps990XTest, Chip14VcModeOneKeepsTheSplitField) {
  Load(14);
  SetRegField990X(73, 2, 5, 0xA);
  m_nVCMode0x = 1;
  Generate();
  EXPECT_EQ(Bits0x(73, 2, 5), 0xAu);
  m_nVCMode0x = 0;
  Generate();
  const TimingPara9001& t = m_TimingPara9001;
  EXPECT_EQ(Bits0x(73, 2, 5), static_cast<uint32_t>(t.splitCount));
  EXPECT_EQ(Bits0x(71, 0, 8),
            static_cast<uint32_t>(t.minPulseCode | t.mulShift << 3 | t.highUnits << 5));
  EXPECT_EQ(Bits0x(68, 6, 9), static_cast<uint32_t>(t.fracCode & 0xF));
  EXPECT_EQ(Bits0x(70, 6, 9), static_cast<uint32_t>((t.fracCode >> 8) & 0xF));
  EXPECT_EQ(Bits0x(2, 0, 3), 2u);
  EXPECT_EQ(Bits0x(4, 12, 15), 4u);
  EXPECT_EQ(Bits0x(6, 12, 15), 0u);
  EXPECT_EQ(Bits0x(15, 0, 11), 0xB00u);
  EXPECT_EQ(Bits0x(19, 0, 11), 0x800u);
  EXPECT_EQ(Bits0x(156, 0, 11), 0x900u);
  EXPECT_EQ(Bits0x(1029, 8, 15), 0u);
  // The first copy clears bits 0..5 of its words 78..80; the second is a plain copy.
  for (int32_t w = 66; w <= 74; ++w) EXPECT_EQ(usMain0x[w + 20], usMain0x[w]) << w;
  EXPECT_EQ(Bits0x(78, 0, 5), 0u);
  EXPECT_EQ(Bits0x(78, 6, 9), Bits0x(68, 6, 9));
}

TEST_F(Steps990XTest, The9025KeepsItsFirstRunInTheSecondCopy) {
  Load(34);
  ASSERT_EQ(m_n9025_0x, 1u);
  SetRegField990X(2, 8, 15, 8);  // the first run's divider
  for (int32_t w = 90; w <= 100; ++w) usMain0x[w] = 0x3FF;
  Generate();
  // The first run, with divider 8.
  TimingPara9001 first{};
  CalcTimingPara9001(125000000, 8, 60.0, static_cast<int32_t>(m_nMinPulse0x), &first, m_dDeltaK0x);
  const TimingPara9001& second = m_TimingPara9001;
  ASSERT_NE(first.splitCount, second.splitCount);
  EXPECT_EQ(Bits0x(95, 0, 8),
            static_cast<uint32_t>(first.minPulseCode | first.mulShift << 3 | first.highUnits << 5));
  EXPECT_EQ(Bits0x(97, 2, 3), static_cast<uint32_t>(first.splitCount & 3));
  EXPECT_EQ(Bits0x(92, 6, 9), static_cast<uint32_t>(first.fracCode & 0xF));
  EXPECT_EQ(Bits0x(92, 0, 5), 0x3Fu);  // the contents before the call
  EXPECT_EQ(Bits0x(99, 0, 9), 0x3FFu);
  EXPECT_EQ(Bits0x(73, 2, 3), static_cast<uint32_t>(second.splitCount & 3));
  // Everything else of words 90..100 is a copy of 66..76 (bit 10 marked by rule Z).
  const struct {
    int32_t word;
    uint16_t kept;
  } keptBits[] = {{92, 0x7FF}, {93, 0x7FF}, {94, 0x7FF}, {95, 0x1FF}, {97, 0x00C}, {99, 0x7FF}};
  for (int32_t w = 90; w <= 100; ++w) {
    uint16_t mask = 0;
    for (const auto& k : keptBits) mask = k.word == w ? k.kept : mask;
    EXPECT_EQ(usMain0x[w] & ~mask, usMain0x[w - 24] & ~mask) << w;
  }
  EXPECT_EQ(Bits0x(2, 0, 3), 1u);
  EXPECT_EQ(Bits0x(6, 12, 15), 2u);
  EXPECT_EQ(Bits0x(19, 0, 11), 0x400u);
  EXPECT_EQ(Bits0x(85, 4, 9), 0u);  // the first copy of word 75
}

TEST_F(Steps990XTest, The9001BWithAStoredDividerOfZeroTakes256) {
  Load(35);
  ASSERT_EQ(m_n9001b_0x, 1u);
  SetRegField990X(2, 8, 15, 0);
  Generate();
  TimingPara9001 first{};
  CalcTimingPara9001(125000000, 256, 60.0, static_cast<int32_t>(m_nMinPulse0x), &first,
                     m_dDeltaK0x);
  EXPECT_EQ(Bits0x(91, 0, 8),
            static_cast<uint32_t>(first.minPulseCode | first.mulShift << 3 | first.highUnits << 5));
  EXPECT_EQ(Bits0x(2, 0, 3), 0u);
}

struct DmModeCase {
  const char* name;
  uint32_t dmMode;
  uint32_t word15;
  uint32_t bit77;
};

class Chip32DmMode : public Steps990XTest, public ::testing::WithParamInterface<DmModeCase> {};

TEST_P(Chip32DmMode, SetsTheGreyDepthWords) {
  Load32();
  DmMode9001H = GetParam().dmMode;
  Generate();
  EXPECT_EQ(Bits0x(15, 0, 10), GetParam().word15);
  EXPECT_EQ(Bits0x(77, 6, 6), GetParam().bit77);
}

INSTANTIATE_TEST_SUITE_P(Modes, Chip32DmMode,
                         ::testing::Values(DmModeCase{"mode9", 9, 288, 1},
                                           DmModeCase{"mode11", 11, 1152, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Steps990XTest, Chip32RegisterWordsOfTheBlockAndItsCopies) {
  Load32();
  m_nICNumPerLine0x = 8;
  Generate();
  EXPECT_EQ(Bits0x(18, 0, 10), static_cast<uint32_t>(ReverseBits(2031, 11)));
  EXPECT_EQ(Bits0x(6, 12, 15), 4u);
  EXPECT_EQ(Bits0x(19, 0, 11), 1024u);
  EXPECT_EQ(Bits0x(1029, 0, 7), 2u);
  EXPECT_EQ(Bits0x(1030, 0, 15), 512u);
  // The block is marked by rule E; the copies get their own changes.
  for (int32_t w = 67; w <= 78; ++w) {
    EXPECT_EQ(Bits0x(w, 10, 10), Bits0x(w, 2, 9) == 0 ? 1u : 0u) << w;
  }
  EXPECT_EQ(Bits0x(86, 1, 1), 0u);         // copy of 72
  EXPECT_EQ(Bits0x(89, 2, 3), 3u);         // first copy of 75
  EXPECT_EQ(usMain0x[103], usMain0x[75]);  // second copy of 75 unchanged
  EXPECT_EQ(Bits0x(84, 4, 9), 0u);         // copy of 70
  EXPECT_EQ(Bits0x(91, 5, 5), 0u);         // copy of 77
  // The 208 run's fields in the second copy: frame split 2 gives a split code of 1.
  EXPECT_EQ(Bits0x(104, 0, 3), static_cast<uint32_t>(ReverseBits(1, 4)));
}

TEST_F(Steps990XTest, Chip32WithoutAValidClockModeLeavesWords1029And1030) {
  Load32();
  m_nClockModeIndex9001H = 1;  // past the one row
  usMain0x[1029] = 0x00AA;
  usMain0x[1030] = 0x1234;
  Generate();
  EXPECT_EQ(usMain0x[1029], 0x00AA);
  EXPECT_EQ(usMain0x[1030], 0x1234);
  EXPECT_EQ(sandbox_.ReadFile("zq9001h_dbg.txt"), "");
}

TEST_F(Steps990XTest, Chip32TrimFileValues) {
  Load32();
  sandbox_.WriteFile("9001hreg.txt", " NQWDC= 5\n DTRIM11t10= 3\n");
  Generate();
  EXPECT_EQ(Bits0x(77, 0, 0), 1u);
  EXPECT_EQ(Bits0x(78, 7, 9), 6u);  // 3 reversed over 3 bits
  // Without an NQWDC line the trim value is still read; bit 0 of word 77 stays.
  SetRegField990X(77, 0, 0, 0);
  sandbox_.WriteFile("9001hreg.txt", " DTRIM11t10= 1\n");
  Generate();
  EXPECT_EQ(Bits0x(77, 0, 0), 0u);
  EXPECT_EQ(Bits0x(78, 7, 9), 4u);
}

TEST_F(Steps990XTest, Chip32TestRegisterFileAndItsOutput) {
  Load32();
  usMain0x[201] = 0x0777;
  // Values for words 166..200; the file ends there.
  std::string values = "1234,\n";
  for (int32_t k = 167; k < 200; ++k) values += "0,\n";
  values += "21,\n";
  sandbox_.WriteFile("9001htest.txt", values);
  Generate();
  EXPECT_EQ(usMain0x[166], 0x1234);
  EXPECT_EQ(Bits0x(200, 1, 4), 8u);
  EXPECT_EQ(Bits0x(200, 6, 9), 4u);
  EXPECT_EQ(Bits0x(200, 10, 10), 1u);
  EXPECT_EQ(Bits0x(200, 0, 0) | Bits0x(200, 5, 5), 0u);
  EXPECT_EQ(usMain0x[201], 0x0777);
  const std::string out = sandbox_.ReadFile("9001htest_out.txt");
  ASSERT_EQ(out.size(), 501u * 7);
  EXPECT_EQ(out.substr(0, 7), "1234,\r\n");
  EXPECT_EQ(out.substr(34 * 7, 7), "0021,\r\n");
  // The pad bit flips the nibbles before they are stored reversed, and the stored bits
  // before they are listed: 1 is stored as 2 reversed and listed as 0xE.
  SetRegField990X(1059, 3, 3, 1);
  Generate();
  EXPECT_EQ(Bits0x(200, 1, 4), static_cast<uint32_t>(ReverseBits(1 ^ 3, 4)));
  EXPECT_EQ(sandbox_.ReadFile("9001htest_out.txt").substr(34 * 7, 7), "00DE,\r\n");
}

TEST_F(Steps990XTest, The9026SecondCopyIsPlainAndItsFilesAreItsOwn) {
  Load32(38);
  ASSERT_EQ(m_n9026_0x, 1u);
  SetRegField990X(1059, 3, 3, 1);
  sandbox_.WriteFile("9026test.txt", "1,\n21,\n");
  sandbox_.WriteFile("9001hreg.txt", " NQWDC= 1\n");
  Generate();
  EXPECT_EQ(Bits0x(6, 12, 15), 5u);
  for (int32_t w = 66; w <= 79; ++w) EXPECT_EQ(usMain0x[w + 30], usMain0x[w]) << w;
  EXPECT_EQ(Bits0x(77, 0, 0), 0u);   // the 9001H trim file is not read
  EXPECT_EQ(Bits0x(167, 1, 4), 8u);  // no flip by the pad bit
  const std::string out = sandbox_.ReadFile("9026test_out.txt");
  char line[16];
  std::snprintf(line, sizeof line, "%04X,\r\n", usMain0x[167]);
  EXPECT_EQ(out.substr(7, 7), line);  // listed as stored
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("9001htest_out.txt")));
}

}  // namespace
}  // namespace lp
