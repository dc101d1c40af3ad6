// The 990X gamma table: the status order, the engine run and table source per chip, the three
// colour runs of chip 14, and the "gm.dat" / "gm_o.dat" files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "family990x/engine_16.h"
#include "family990x/fields_by_name.h"
#include "family990x/oe_records990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SelectAndLoad990X;

// Fixture for tests that work on the family's global settings and on the word image usMain0x. A
// test loads a chip, changes some of those globals, calls Create and compares the returned table
// with image words or engine results.
class GammaTable990X : public test::SandboxTest {
 protected:
  // A failed ASSERT here leaves Load but not the calling test, which then goes on with the
  // settings below unset.
  void Load(uint32_t chip) {
    if (chip == 15) {
      ASSERT_EQ(SelectAndLoad990X(15, test::Chip15Image()), LP_OK);
    } else {
      ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    }
    // Set after the load, so these values hold whatever the load left in the globals. The
    // frame-length figures in the tests below start from them.
    Tsclk0x = 125;
    m_nFieldFrequence0x = 60;
    frequence0x = 4;
    m_nFrameNum = 64;
    m_dDeltaK0x = 1.0;
    m_dGammaPara0x = 2.2;
    m_nBrightBF0x = 100;
    m_nBrightBFG0x = 100;
    m_nBrightBFB0x = 100;
  }
  // A table of exactly n entries, so that a write past it is seen.
  static std::vector<uint32_t> Create(size_t n, double gamma = 2.2, int32_t start = 8,
                                      int32_t step = 1) {
    // An entry the library does not write stays 0xDEAD and shows up in the comparisons. The status
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<uint32_t> table(n, 0xDEADu);
    EXPECT_EQ(CreateGammaTable990X(gamma, start, step, 4095, 3, table.data()), LP_OK);
    return table;
  }
  // Widens 256 of the image's 16-bit words to 32 bits, so that they compare directly with a table
  // from Create.
  static std::vector<uint32_t> Words(int32_t first) {
    return std::vector<uint32_t>(usMain0x + first, usMain0x + first + 256);
  }
};

// The null pointer is passed both times. With the divider still zero the first call reports the
// divider, and the null table is reported once the divider is 4. Neither failure may leave a
// gm_o.dat behind.
TEST_F(GammaTable990X, AZeroDividerComesBeforeANullTable) {
  iniDLL990X(15);
  EXPECT_EQ(CreateGammaTable990X(2.2, 8, 1, 0, 0, nullptr), LP_DIVIDER_ZERO);
  frequence0x = 4;
  EXPECT_EQ(CreateGammaTable990X(2.2, 8, 1, 0, 0, nullptr), LP_OUT_OF_RANGE);
  EXPECT_TRUE(std::filesystem::is_empty(sandbox_.Dir()));
}

TEST_F(GammaTable990X, NeedsNoLoad) {
  iniDLL990X(99);
  frequence0x = 4;
  // The codes 0, 3, 6 up to 765 are planted by hand, so a match proves the table was copied from
  // words 5376 to 5631 and not computed.
  for (int32_t i = 0; i < 256; ++i) usMain0x[5376 + i] = static_cast<uint16_t>(3 * i);
  const std::vector<uint32_t> table = Create(256);
  EXPECT_EQ(table, Words(5376));  // an id of no engine hands out the image's codes
}

TEST_F(GammaTable990X, Chip15RunsItsEngineWithTheHostsGamma) {
  Load(15);
  // Gamma 2.0, start 300 and step 40 differ from Create's defaults, so finding them in
  // m_OePara990X shows that they came from the call.
  const std::vector<uint32_t> table = Create(256, 2.0, 300, 40);
  EXPECT_EQ(m_OePara990X.gamma, 2.0);
  EXPECT_EQ(m_OePara990X.gammaStart, 300);
  EXPECT_EQ(m_OePara990X.gammaStep, 40);
  EXPECT_EQ(table, Words(5376));
  EXPECT_EQ(table[255], static_cast<uint32_t>(m_OeTables990X.timeCodes[255]));
  // 125 MHz / 60 Hz / 64 frames / 4 = 8138 clocks a frame: six parts of at most 1547.
  EXPECT_EQ(GetRegField15("N0_INI"), 5u);
  // 8138 / 1547 is just over 5, so six parts are needed. N0_INI holds the count less one, 5, and
  // the part length is the whole quotient 8138 / 6 = 1356.
  EXPECT_EQ(m_OePara990X.frmlen, 8138 / 6);
}

TEST_F(GammaTable990X, The16to16ModeHandsOutTheGammaLevels) {
  Load(15);
  m_n16to16Mode0x = 1;
  const std::vector<uint32_t> table = Create(256);
  // In this mode the table comes from words 5120 to 5375, the block just before the time codes at
  // 5376, and its top entry is full scale.
  EXPECT_EQ(table, Words(5120));
  EXPECT_EQ(table[255], 65535u);
}

TEST_F(GammaTable990X, Chip15WithoutFramesRunsNoEngine) {
  Load(15);
  m_nFrameNum = 0;
  // The engine writes frmlen when it runs, so the impossible length -5 still being there
  // afterwards shows it was skipped. Create still expects LP_OK.
  m_OePara990X.frmlen = -5;
  Create(256);
  EXPECT_EQ(m_OePara990X.frmlen, -5);
}

TEST_F(GammaTable990X, Chip16HandsOutItsPerColourCodes) {
  Load(16);
  // An error for the second colour alone makes its 256 entries differ from the first colour's. The
  // last check relies on that.
  m_dErrorSet0G0x = 20.0;
  const std::vector<uint32_t> table = Create(768, 2.0, 300, 40);
  EXPECT_EQ(m_OePara990X.gammaStart, 8);  // the plain engine keeps start 8 and step 1
  EXPECT_EQ(m_OePara990X.gamma, 2.0);
  std::vector<uint32_t> expected(768);
  // Called after Create, because it takes the codes from the state the engine run left. Its three
  // error arguments must match the m_dErrorSet0 globals in effect during that run.
  GetGammaTable16(expected.data(), 0, 0.0, 20.0, 0.0);
  EXPECT_EQ(table, expected);
  EXPECT_NE(table[1], table[256 + 1]);
}

TEST_F(GammaTable990X, Chip16In9904NewModeTakesTheHostsGammaStartAndStep) {
  Load(16);
  m_n9904New0x = 1;
  frequence0x = 200;  // 651 clocks a frame: four parts of 162
  const std::vector<uint32_t> table = Create(768, 2.0, 300, 40);
  EXPECT_EQ(m_OePara990X.gammaStart, 300);
  EXPECT_EQ(m_OePara990X.gammaStep, 40);
  // 651 / 4 is 162.75, cut to 162. CLK_SEL_DIS at 0 goes with the four-part split.
  EXPECT_EQ(m_OePara990X.frmlen, 162);
  EXPECT_EQ(GetRegField16("CLK_SEL_DIS"), 0u);
  EXPECT_EQ(GetRegField16("N2_MAX"), static_cast<uint32_t>(m_OePara990X.nt - 1));
  std::vector<uint32_t> expected(768);
  GetGammaTable16(expected.data(), 0, 0.0, 0.0, 0.0);
  EXPECT_EQ(table, expected);
}

TEST_F(GammaTable990X, Chip14RunsOncePerColourInPanelOrder) {
  Load(14);
  // Three different brightness values give the colour blocks different contents. Without that, the
  // order checks below would also pass if m_nRGBSeq0x had no effect.
  m_nBrightBF0x = 100;
  m_nBrightBFG0x = 50;
  m_nBrightBFB0x = 25;
  m_nRGBSeq0x = 0;
  const std::vector<uint32_t> rgb = Create(768);
  m_nRGBSeq0x = 1;  // blue, green, red
  const std::vector<uint32_t> bgr = Create(768);
  EXPECT_NE(std::vector<uint32_t>(rgb.begin(), rgb.begin() + 256),
            std::vector<uint32_t>(rgb.begin() + 256, rgb.begin() + 512));
  // A colour's 256 entries are the same wherever it stands in the run order: the first and third
  // blocks swap and the middle one stays.
  EXPECT_TRUE(std::equal(bgr.begin(), bgr.begin() + 256, rgb.begin() + 512));
  EXPECT_TRUE(std::equal(bgr.begin() + 256, bgr.begin() + 512, rgb.begin() + 256));
  EXPECT_TRUE(std::equal(bgr.begin() + 512, bgr.end(), rgb.begin()));
  // The image keeps the last run: the third panel colour.
  EXPECT_TRUE(std::equal(bgr.begin() + 512, bgr.end(), usMain0x + 5376));
}

TEST_F(GammaTable990X, WithoutGmDatTheTableIsListedInGmODat) {
  Load(15);
  const std::vector<uint32_t> table = Create(256);
  std::string expected;
  // One decimal value per line, ended by carriage return and line feed, in table order.
  for (const uint32_t v : table) expected += std::to_string(v) + "\r\n";
  EXPECT_EQ(sandbox_.ReadFile("gm_o.dat"), expected);
}

TEST_F(GammaTable990X, GmDatReplacesEntriesUpToTheFirstThatDoesNotRead) {
  Load(15);
  const std::vector<uint32_t> computed = Create(256);
  // The first Create wrote this file. It is removed so that the last check tells whether the
  // second run, with gm.dat present, writes one.
  std::filesystem::remove(sandbox_.File("gm_o.dat"));
  // Both line endings are accepted, and -6 is stored as its 32-bit pattern, 4294967290. Reading
  // ends at x, so the 9 is not used and entries from 3 on keep their computed values.
  sandbox_.WriteFile("gm.dat", "5\n-6\r\n7\nx\n9\n");
  const std::vector<uint32_t> table = Create(256);
  EXPECT_EQ(table[0], 5u);
  EXPECT_EQ(table[1], static_cast<uint32_t>(-6));
  EXPECT_EQ(table[2], 7u);
  EXPECT_TRUE(std::equal(table.begin() + 3, table.end(), computed.begin() + 3));
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("gm_o.dat")));
}

TEST_F(GammaTable990X, GmDatFillsAtMostTheChipsEntries) {
  Load(16);
  std::string values;
  // Each value equals its line index, so the last entry shows how far the file was read: 767 for
  // the 768 entries of chip 16 and 255 for the 256 of chip 32. The file stays in the sandbox for
  // the second load.
  for (int32_t i = 0; i < 1000; ++i) values += std::to_string(i) + "\n";
  sandbox_.WriteFile("gm.dat", values);
  const std::vector<uint32_t> table = Create(768);
  EXPECT_EQ(table[767], 767u);
  Load(32);
  const std::vector<uint32_t> table32 = Create(256);
  EXPECT_EQ(table32[255], 255u);
}

}  // namespace
}  // namespace lp
