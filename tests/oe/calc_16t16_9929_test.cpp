// The 16-to-16 tables of the 9929 group on a loaded chip-5 image after an OE run: the mode
// switch, the "testdata" path, the record's low-bit limit, the Quom-Palu path of chip 5 and
// "testrgb.dat".
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "oe/calc_16t16_9929.h"
#include "oe/calc_oe_table_9929.h"
#include "oe/oe_test_file.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr int64_t kFrom = 1024, kTo = 5120;

class Calc16t16_9929 : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(5);
    ASSERT_EQ(test::Load(test::OlderImage(5, 0)), LP_OK);
    ASSERT_NE(UsableCandidate9929(), nullptr);
    m_n16to16Mode = 0;
    oe_16t16_calc_for_9929_9926_9961_9930(-1, nullptr, nullptr, nullptr, nullptr, nullptr);
    m_n16to16Mode = 1;
    for (int64_t w = kFrom; w < kTo; ++w) SetMainWord(w, 0xEEEE);
  }
  static PwmModeRecord& Rec() { return UsableCandidate9929()->PwmMode; }
  static std::vector<uint16_t> Tables() {
    return std::vector<uint16_t>(usMain + kFrom, usMain + kTo);
  }
  static bool TablesUntouched() {
    for (int64_t w = kFrom; w < kTo; ++w) {
      if (MainWord(w) != 0xEEEE) return false;
    }
    return true;
  }
  void WriteCurves(const std::string& name, const std::string& head) {
    std::ostringstream s;
    s << head;
    for (int32_t i = 0; i < 768; ++i) s << (i % 256) * 250.0 + (i / 256) << "\n";
    sandbox_.WriteFile(name, s.str());
  }
  static double Written(int32_t colour, int32_t i) { return i * 250.0 + colour; }
};

// Mode 0 changes nothing, also with a test data file.
TEST_F(Calc16t16_9929, ModeZeroIsInert) {
  WriteCurves("t.dat", "testdata\n");
  m_strTestFile = sandbox_.File("t.dat").string();
  m_n16to16Mode = 0;
  m_dLumCurveR[3] = -1;
  calc_16t16_for_9929_9926_9961_9930();
  EXPECT_TRUE(TablesUntouched());
  EXPECT_EQ(m_dLumCurveR[3], -1);
}

// A "testdata" file gives the curves; the builders write the tables, the gamma pair stays and
// version 3 does not put the packed tables over them.
TEST_F(Calc16t16_9929, TestDataFileDrivesTheBuilders) {
  ASSERT_LE(Rec().nPlanPulsesPerRow, 8u);
  ASSERT_GE(Rec().nPlanPulsesPerRow, 4u);
  WriteCurves("t.dat", "testdata\n");
  m_strTestFile = sandbox_.File("t.dat").string();
  gammastart = 77;
  gammastep = 33;
  m_n16to16Version = 3;
  std::fill(std::begin(m_16t16Block.nPackedCode1), std::end(m_16t16Block.nPackedCode1), 0xABCDu);
  calc_16t16_for_9929_9926_9961_9930();
  EXPECT_FALSE(TablesUntouched());
  EXPECT_NE(MainWord(kFrom), 0xABCDu);
  EXPECT_EQ(gammastart, 77u);
  EXPECT_EQ(gammastep, 33u);
}

// The normal path with n of 9 or more computes the curves but writes no table.
TEST_F(Calc16t16_9929, NineLowBitsWriteNoTable) {
  Rec().nPlanPulsesPerRow = 9;
  m_dLumCurveG[10] = -1;
  calc_16t16_for_9929_9926_9961_9930();
  EXPECT_TRUE(TablesUntouched());
  EXPECT_NE(m_dLumCurveG[10], -1);
}

// Chip 5 in the Quom-Palu mode runs the full-table calculation instead of a builder; with
// version 3 the words are its packed tables; the alignment flag gives gamma step 1; a
// "testrgb.dat" replaces the curves.
TEST_F(Calc16t16_9929, Chip5QuomPalu) {
  m_nQuomMode = 1;
  m_nQuomModePalu = 1;
  m_n65535Align = 1;
  gammastep = 9;
  calc_16t16_for_9929_9926_9961_9930();
  EXPECT_TRUE(TablesUntouched());
  EXPECT_EQ(gammastep, 1u);

  WriteCurves("testrgb.dat", "");
  m_n16to16Version = 3;
  calc_16t16_for_9929_9926_9961_9930();
  EXPECT_EQ(MainWord(kFrom + 5), m_16t16Block.nPackedCode1[5] & 0xFFFFu);
  EXPECT_EQ(MainWord(3072 + 11), m_16t16Block.nPackedCode3[5] >> 16);
  for (const int32_t i : {0, 17, 255}) {
    EXPECT_EQ(m_dLumCurveR[i], Written(0, i)) << i;
    EXPECT_EQ(m_dLumCurveB[i], Written(2, i)) << i;
  }
}

}  // namespace
}  // namespace lp
