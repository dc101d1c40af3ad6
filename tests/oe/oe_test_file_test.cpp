// The test data file commands of the 9929 group and the OE table dump, on a loaded chip-5
// image whose selected candidate has its slot map expanded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/state.h"
#include "core/timing_state.h"
#include "oe/oe_fix.h"
#include "oe/oe_test_file.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/pwm/pwm_prepare.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

class OeTestFile : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(5);
    ASSERT_EQ(test::Load(test::FamilyImage(5)), LP_OK);
    ASSERT_NE(UsableCandidate9929(), nullptr);
    PreparePwmMode(&Rec(), 1.0);
    ASSERT_NE(Rec().pSlotMap, nullptr);
    bSetModeLoaded = 0;
  }
  static PwmModeRecord& Rec() { return UsableCandidate9929()->PwmMode; }
  static int64_t P() { return Rec().nPulsesPerRow; }
  static int64_t R() { return Rec().nSlotRows; }
  static int64_t Cells() { return 3 * R() * P(); }
  void UseFile(const std::string& content) {
    sandbox_.WriteFile("test.dat", content);
    m_strTestFile = sandbox_.File("test.dat").string();
  }
  static void FillTable(int32_t v) { std::fill_n(m_nOeTable9929, Cells(), v); }
};

std::string Values(int32_t count, int32_t step, const char* sep = "\n") {
  std::ostringstream s;
  for (int32_t i = 0; i < count; ++i) s << i * step << sep;
  return s.str();
}

// Without a file every cell but cell 0 of each row takes the colour's truncated b, and the
// fix is added into the OE table.
TEST_F(OeTestFile, EmptyPathTakesTheSecondCoefficient) {
  m_dErrorR[1] = 3.7;
  m_dErrorG[1] = 5.2;
  m_dErrorB[1] = -2.9;
  m_nOldOeFix[0] = 77;
  NoteOeFixWritten(1);
  FillTable(100);
  m_strTestFile.clear();
  LoadSetFixFile();
  const int32_t fix[3] = {3, 5, -2};
  for (int64_t k = 0; k < 3; ++k) {
    for (int64_t r = 0; r < R(); ++r) {
      for (int64_t p = 0; p < P(); ++p) {
        const int64_t i = k * R() * P() + r * P() + p;
        const int32_t want = p == 0 ? 0 : fix[k];
        ASSERT_EQ(static_cast<int32_t>(m_nCurOeFix[i]), want) << k << " " << r << " " << p;
        ASSERT_EQ(m_nOeTable9929[i], 100 + want) << i;
      }
    }
  }
  EXPECT_EQ(m_nOldOeFix[0], 0u);
}

// "clean" empties the path and the fix pair in both readers; only LoadSetModeFile also ends
// the loaded mode.
TEST_F(OeTestFile, CleanInBothReaders) {
  const struct {
    const char* name;
    void (*reader)();
    uint32_t loadedAfter;
  } cases[] = {{"fix", LoadSetFixFile, 1}, {"mode", LoadSetModeFile, 0}};
  for (const auto& c : cases) {
    UseFile("clean\n");
    bSetModeLoaded = 1;
    m_nCurOeFix[5] = m_nOldOeFix[4000] = 9;
    NoteOeFixWritten(4001);
    c.reader();
    EXPECT_TRUE(m_strTestFile.empty()) << c.name;
    EXPECT_EQ(bSetModeLoaded, c.loadedAfter) << c.name;
    EXPECT_EQ(m_nCurOeFix[5], 0u) << c.name;
    EXPECT_EQ(m_nOldOeFix[4000], 0u) << c.name;
  }
}

// An "oefix" file computes the current fix once and is marked "=====" so that a later run
// leaves the fix as it is; the rest of the file stays.
TEST_F(OeTestFile, OefixActsOnceThenCarriesTheMark) {
  std::ostringstream body;
  for (int32_t i = 0; i < 60; ++i) body << 1000.0 + 37.5 * (i % 20) << "\n";
  UseFile("oefix\n" + body.str());
  FillTable(50);
  LoadSetFixFile();
  const std::string after = sandbox_.ReadFile("test.dat");
  EXPECT_EQ(after, "=====\n" + body.str());
  EXPECT_EQ(m_dFixMeasG[19], 1000.0 + 37.5 * 19);
  const std::vector<uint32_t> fix(m_nCurOeFix, m_nCurOeFix + Cells());
  EXPECT_TRUE(std::any_of(fix.begin(), fix.end(), [](uint32_t v) { return v != 0; }));
  FillTable(50);
  LoadSetFixFile();
  EXPECT_EQ(std::vector<uint32_t>(m_nCurOeFix, m_nCurOeFix + Cells()), fix);
  EXPECT_EQ(m_nOeTable9929[1], static_cast<int32_t>(50 + fix[1]));
}

// "setfix" loads both tables and acts again on every run.
TEST_F(OeTestFile, SetfixLoadsBothTables) {
  UseFile("setfix\n" + Values(2048, 3));
  FillTable(1);
  LoadSetFixFile();
  EXPECT_EQ(m_nOldOeFix[2047], 3u * 2047);
  EXPECT_EQ(m_nCurOeFix[10], 30u);
  EXPECT_EQ(m_nOeTable9929[Cells() - 1], 1 + 3 * static_cast<int32_t>(Cells() - 1));
  EXPECT_EQ(sandbox_.ReadFile("test.dat").substr(0, 6), "setfix");
}

std::string Block(int32_t mode, int32_t subfrm, int32_t shift, int32_t codes, bool useCodes) {
  std::ostringstream s;
  s << "setmode\nmode=" << mode << "\nsubfrm=" << subfrm << "\nshiftbits=" << shift
    << "\ncodeline=" << codes << "\noe:\n";
  for (int32_t r = 0; r < subfrm; ++r) {
    for (int32_t m = 0; m < mode; ++m) s << 100 * r + m << "\t";
    s << "\n";
  }
  s << "ptable:\n";
  for (int32_t r = 0; r < subfrm; ++r) {
    for (int32_t m = 0; m < mode; ++m) s << (r + m) % 16 << "\t";
    s << "\n";
  }
  s << "shift:\n" << Values(shift, 1);
  if (useCodes) s << "usecodes:\n" << Values(codes, 2);
  return s.str();
}

// A header outside the accepted ranges ends the block after its four lines.
TEST_F(OeTestFile, HeaderRefusals) {
  const struct {
    int32_t mode, subfrm, codes, shift;
  } cases[] = {{2, 4, 0, 4},   {10, 4, 0, 4},   {3, 0, 0, 4},
               {3, 129, 0, 4}, {3, 4, 1025, 4}, {3, 4, 0, 1025}};
  for (const auto& c : cases) {
    UseFile(Block(c.mode, c.subfrm, c.shift, c.codes, true));
    m_nTestOeTable[0] = -5;
    uint32_t* before = Rec().pSlotMap;
    LoadSetModeFile();
    EXPECT_EQ(m_nTestOeTable[0], -5) << c.mode << " " << c.subfrm;
    EXPECT_EQ(bSetModeLoaded, 0u);
    EXPECT_EQ(Rec().pSlotMap, before);
  }
}

// The OE rows stop at the "ptable:" word (rows not read keep their values); without
// "usecodes:" the maps are installed but the mode is not loaded.
TEST_F(OeTestFile, BlockWithoutUsecodes) {
  m_nTestOeTable[4 * 3] = -7;
  UseFile(Block(3, 4, 5, 2, false));
  LoadSetModeFile();
  EXPECT_EQ(m_nTestOeTable[3 * 3 + 2], 302);
  EXPECT_EQ(m_nTestOeTable[4 * 3], -7);
  EXPECT_EQ(m_nTestSlotMap[3 * 3 + 1], 4);
  EXPECT_EQ(m_nTestShiftList[4], 4);
  EXPECT_EQ(Rec().pSlotMap, reinterpret_cast<uint32_t*>(m_nTestSlotMap));
  EXPECT_EQ(Rec().pCompactMap, reinterpret_cast<const uint32_t*>(m_nTestShiftList));
  EXPECT_EQ(bSetModeLoaded, 0u);

  UseFile(Block(3, 4, 5, 2, true));
  m_nTestUseCodes[7] = 1;
  LoadSetModeFile();
  EXPECT_EQ(bSetModeLoaded, 1u);
  EXPECT_EQ(m_nTestUseCodes[1], 2u);
  EXPECT_EQ(m_nTestUseCodes[7], 0u);
}

// The dump sets the gamma start and step from the weights, also when "oeTable.txt" cannot
// be created; "setmode_.dat" read back loads the table, the map and the shift list.
TEST_F(OeTestFile, DumpAndItsSetmodeFileFedBack) {
  ASSERT_GE(P(), 3);
  ASSERT_LE(P(), 9);
  ASSERT_LE(R(), 128);
  for (int64_t i = 0; i < Cells(); ++i) m_nOeTable9929[i] = static_cast<int32_t>(10 + i % 97);
  for (uint32_t i = 0; i < kBitOrderEntries; ++i) m_nBitOrder[i] = i % 13;
  m_strTestFile.clear();
  DumpOeBitTable(1234);
  const uint32_t start = gammastart, step = gammastep;
  const std::string dump = sandbox_.ReadFile("oeTable.txt");
  EXPECT_NE(dump.find("nFrameLen=1234 nsuboe = "), std::string::npos);
  EXPECT_NE(dump.find("gammastart=" + std::to_string(start) +
                      "   gammastep=" + std::to_string(step) + "\r\n"),
            std::string::npos);
  EXPECT_GE(start, 2u);
  EXPECT_GE(step, start / 2);

  std::filesystem::remove(sandbox_.File("oeTable.txt"));
  std::filesystem::create_directory(sandbox_.File("oeTable.txt"));
  gammastart = gammastep = 0;
  DumpOeBitTable(1234);
  EXPECT_EQ(gammastart, start);
  EXPECT_EQ(gammastep, step);

  const std::vector<int32_t> table(m_nOeTable9929, m_nOeTable9929 + R() * P());
  const std::vector<uint32_t> map(Rec().pSlotMap, Rec().pSlotMap + R() * P());
  m_strTestFile = sandbox_.File("setmode_.dat").string();
  LoadSetModeFile();
  EXPECT_EQ(bSetModeLoaded, 1u);
  EXPECT_EQ(std::vector<int32_t>(m_nTestOeTable, m_nTestOeTable + R() * P()), table);
  EXPECT_EQ(std::vector<uint32_t>(Rec().pSlotMap, Rec().pSlotMap + R() * P()), map);
  EXPECT_EQ(m_nTestShiftList[12], 12);
  EXPECT_EQ(m_nTestUseCodes[0], 0u);
}

}  // namespace
}  // namespace lp
