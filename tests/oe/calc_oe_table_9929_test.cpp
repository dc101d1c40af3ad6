// The 9929-group OE calculator on loaded chip-5 and chip-6 images: the frame and fix inputs
// of the pulse callback, the width cap, the fix corrections, the OE words, the plan commit
// and the scan-table file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "oe/calc_oe_table_9929.h"
#include "oe/oe_test_file.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/pwm/pwm_prepare.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// What the calculator handed to the pulse callback; the callback writes `width` everywhere.
struct Seen {
  int32_t rowUnits = -1;
  int32_t pulseExtra = -1;
  double gamma = -1;
  uint32_t width = 100;
};
Seen seen;

int32_t Recorder(int32_t rowUnits, int32_t, int32_t pulseExtra, double gamma, uint32_t* out,
                 PwmModeRecord* rec, int32_t*) {
  seen.rowUnits = rowUnits;
  seen.pulseExtra = pulseExtra;
  seen.gamma = gamma;
  std::fill_n(out, 3 * rec->nSlotRows * rec->nPulsesPerRow, seen.width);
  return 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    out.push_back(text.substr(at, end - at));
  }
  return out;
}

class Calc9929 : public test::SandboxTest {
 protected:
  void SetUp() override { LoadChip(5, 0); }
  void LoadChip(uint32_t chip, uint32_t version) {
    iniDLL6619(chip);
    ASSERT_EQ(test::Load(test::OlderImage(chip, version)), LP_OK);
    ASSERT_NE(UsableCandidate9929(), nullptr) << chip;
    m_n16to16Mode = 0;
    m_nQuomMode = 0;  // the normal callback
    Rec().pfnPulses = Recorder;
    seen = Seen{};
  }
  static RefreshRatePara& Cand() { return *UsableCandidate9929(); }
  static PwmModeRecord& Rec() { return Cand().PwmMode; }
  static int64_t P() { return Rec().nPulsesPerRow; }
  static int64_t R() { return Rec().nSlotRows; }
  static void Run(int32_t plan) {
    oe_16t16_calc_for_9929_9926_9961_9930(plan, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  static void Product(double v) {
    m_dDeltaK = 1.0;
    Cand().dLineClocks = v;
  }
};

// The frame is capped by P - n only above 16382.
TEST_F(Calc9929, FrameLengthByPulseDifference) {
  const struct {
    int32_t d;
    double product;
    int32_t frame;
  } cases[] = {{0, 20000, 16382}, {0, 16000, 16000}, {1, 40000, 32764}, {1, 30000, 30000},
               {2, 70000, 70000}, {4, 70000, 65528}, {4, 60000, 60000}};
  const uint32_t p = Rec().nPulsesPerRow;
  for (const auto& c : cases) {
    Rec().nPlanPulsesPerRow = p - static_cast<uint32_t>(c.d);
    Product(c.product);
    Run(-1);
    EXPECT_EQ(seen.rowUnits, c.frame) << c.d << " " << c.product;
  }
}

// Word 1019 at 20 or above gives fix mode 0; word 1015 / 100 is raised to 1.0.
TEST_F(Calc9929, FixModeAndValueFromTheImage) {
  const struct {
    uint16_t mode, value;
    int32_t fixMode;
    double fixValue;
  } cases[] = {{25, 50, 0, 1.0}, {20, 100, 0, 1.0}, {7, 250, 7, 2.5}};
  for (const auto& c : cases) {
    SetMainWord(1019, c.mode);
    SetMainWord(1015, c.value);
    Run(-1);
    EXPECT_EQ(seen.pulseExtra, c.fixMode) << c.mode;
    EXPECT_EQ(seen.gamma, c.fixValue) << c.value;
  }
}

// Widths above 8191 are held at 8191 in every colour; the stored copy for the 16-to-16
// tables is taken before the "oefix.dat" correction.
TEST_F(Calc9929, CapAndTheStoredCopy) {
  seen.width = 9000;
  Run(-1);
  for (int64_t i = 0; i < 3 * R() * P(); ++i) ASSERT_EQ(m_nOeTable9929[i], 8191) << i;
  const uint16_t hi = static_cast<uint16_t>(m_nOEHiLevel);
  EXPECT_EQ(MainWord(FLEXOEADDR), static_cast<uint16_t>(2 + 8 * (8191 + hi - 1)));

  seen.width = 300;
  bOeFixLoaded = 1;
  std::fill(std::begin(m_nOeFixTable), std::end(m_nOeFixTable), 5u);
  Run(-1);
  const uint32_t* stored = GetModePulseTable();
  const uint32_t* map = Rec().pSlotMap;
  for (int64_t i = 0; i < 3 * R() * P(); ++i) {
    ASSERT_EQ(stored[i], 300u) << i;
    ASSERT_EQ(m_nOeTable9929[i], map[i % (R() * P())] < 32 ? 305 : 300) << i;
  }
}

// A trial writes the OE words but leaves the commit words and the summary; a plan index
// commits them.
TEST_F(Calc9929, TrialKeepsTheCommit) {
  const int64_t commitWords[] = {1001, 1002, 1004, 1005, 1006, 1021, 1022, 1023};
  for (const int64_t w : commitWords) SetMainWord(w, 0x4321);
  SetMainWord(FLEXOEADDR, 0x1111);
  const DefaultPara before = m_DefaultPara;
  Run(-1);
  for (const int64_t w : commitWords) EXPECT_EQ(MainWord(w), 0x4321u) << w;
  EXPECT_NE(MainWord(FLEXOEADDR), 0x1111u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, before.nSubFrames);
  EXPECT_EQ(m_DefaultPara.nFamilyB, before.nFamilyB);

  m_nGammaStart = 0x10007;
  Run(static_cast<int32_t>(m_nDefaultIndex));
  const PwmModeRecord& m = Rec();
  EXPECT_EQ(MainWord(1001), 7u);
  EXPECT_EQ(MainWord(1004), Cand().nRefreshRateLo & 0xFFFFu);
  EXPECT_EQ(MainWord(1005), (m.nPlanRows << 8 | (10 * m.nCol0Error + m.nPulsesPerRow)) & 0xFFFFu);
  EXPECT_EQ(MainWord(1021), static_cast<uint16_t>(m.nPrefixBits));
  EXPECT_EQ(MainWord(1022), static_cast<uint16_t>(m.nGroupBits));
  EXPECT_EQ(MainWord(1023), static_cast<uint16_t>(m.nRowBits));
  EXPECT_EQ(m_DefaultPara.nShiftBits, m.nPulsesPerRow);
  EXPECT_EQ(m_DefaultPara.nSubFrames, m.nSlotRows);
  EXPECT_EQ(m_DefaultPara.nFamilyB, m.nPlanPulsesPerRow);
  EXPECT_EQ(m_DefaultPara.nModeVariant, static_cast<uint32_t>(m.nCol0Error));
}

// Chip 6 with IP version 5 writes its OE words as group A (four words a row, codes through
// the field accessor) but its words 1005 and 1023 by the chip-6 row of the commit.
TEST_F(Calc9929, Chip6Version5) {
  LoadChip(6, 5);
  m_n9930Mode = 3;
  seen.width = 400;
  Run(static_cast<int32_t>(m_nDefaultIndex));
  const PwmModeRecord& m = Rec();
  const int32_t hi = static_cast<int32_t>(m_nOEHiLevel);
  for (int64_t r = 0; r < std::min<int64_t>(R(), 4); ++r) {
    uint16_t code = 9, count = 0;
    ASSERT_GE(m_nOeTable9929[r * P() + P() - 1], 400);
    GetRegField(static_cast<int32_t>(FLEXOEADDR + 4 * r), 0, 2, &code, 0, 0);
    GetRegField(static_cast<int32_t>(FLEXOEADDR + 4 * r), 3, 15, &count, 0, 0);
    EXPECT_EQ(code, 2u) << r;
    // The fix view adds the current fix into the widths before the words are written.
    EXPECT_EQ(count, m_nOeTable9929[r * P() + P() - 1] + hi - 1) << r;
  }
  EXPECT_EQ(MainWord(1005),
            (m.nPlanRows << 8 | (16 * m.nCol0Error + 16 * 2 + m.nPulsesPerRow)) & 0xFFFFu);
  EXPECT_EQ(MainWord(1023), static_cast<uint16_t>(m.nRowBits * m.nGroups * m.nRepeat));
}

// With a field repeat of 2 and no camera list, the named form lists the fields twice and the
// word-list form once, padded for both.
TEST_F(Calc9929, ScanTableWithRepeatTwo) {
  m_strScanTxtPath = sandbox_.File("scan.txt").string();
  m_nIPCamPara[6] = 2;
  Run(static_cast<int32_t>(m_nDefaultIndex));
  const int64_t n = m_DefaultPara.nSubFrames;
  ASSERT_GT(n, 0);
  ASSERT_LT(2 * n, 128);

  m_nControlCardID = 2;
  Run(-1);
  std::vector<std::string> text = Lines(sandbox_.ReadFile("scan.txt"));
  ASSERT_GT(text.size(), static_cast<size_t>(2 * n + 3));
  EXPECT_EQ(text[0], "Field");
  EXPECT_EQ(text[1], std::to_string(m_nBitOrder[0]) + ",1224");
  EXPECT_EQ(text[1 + n], text[1]);
  EXPECT_EQ(text[2 * n + 1], "");
  EXPECT_EQ(text[2 * n + 2], "Switch");
  EXPECT_EQ(text[2 * n + 3], std::to_string(2 * n));
  EXPECT_EQ(text[2 * n + 4], "0," + std::to_string(2 * n - 1));

  m_nControlCardID = 0;
  Run(-1);
  text = Lines(sandbox_.ReadFile("scan.txt"));
  const int64_t pad = 4 * (128 - 2 * n);
  ASSERT_EQ(static_cast<int64_t>(text.size()), 4 * n + pad + 9 + 503);
  char first[8];
  std::snprintf(first, sizeof first, "%04X,", m_nBitOrder[0] & 0xFFFFu);
  EXPECT_EQ(text[0], first);
  for (int64_t i = 4 * n; i < 4 * n + pad; ++i) ASSERT_EQ(text[i], "0000,") << i;
  char nq[8];
  std::snprintf(nq, sizeof nq, "%04X,", static_cast<unsigned>(2 * n));
  EXPECT_EQ(text[4 * n + pad + 3], nq);
}

// Chip 4 with row decoder 2: the mode bit, the code fixes of the three colour blocks and the
// two IC words follow the fix flag; other flag values change none of them.
TEST_F(Calc9929, Chip4RowDecoder2CodeFixes) {
  LoadChip(4, 0);
  m_n9739Mode = 2;
  const struct {
    int32_t fix;
    uint16_t ic52, ic56, code11, code13;
  } cases[] = {{1, 0x2F85, 0x1080, 2, 6}, {0, 0x2FA5, 0x10A4, 6, 2}, {3, 0x5555, 0x5555, 5, 5}};
  for (const auto& c : cases) {
    Rec().nCol0Error = c.fix;
    SetMainWord(ICREGADDR + 52, 0x5555);
    SetMainWord(ICREGADDR + 56, 0x5555);
    for (const int64_t w : {11, 13, 32, 34, 53, 55}) SetMainWord(BLACKADDR + w, 0x5555);
    Run(-1);
    EXPECT_EQ(MainWord(ICREGADDR + 52), c.ic52) << c.fix;
    EXPECT_EQ(MainWord(ICREGADDR + 56), c.ic56) << c.fix;
    // Words 53 and 55 of the black block lie in the OE words of this layout when the flag
    // leaves them.
    const bool fixes = c.fix == 0 || c.fix == 1;
    for (const int64_t w : {11, 32, 53}) {
      if (fixes || w != 53) {
        EXPECT_EQ(MainWord(BLACKADDR + w) & 7u, c.code11) << w;
      }
    }
    for (const int64_t w : {13, 34, 55}) {
      if (fixes || w != 55) {
        EXPECT_EQ(MainWord(BLACKADDR + w) & 7u, c.code13) << w;
      }
    }
    EXPECT_EQ(MainWord(BLACKADDR + 11) & ~7u, 0x5550u);
    uint16_t bit = 0;
    GetRegField(10, 9, 9, &bit, 0, 0);
    EXPECT_EQ(bit, 1u);
  }
}

// With the camera list on, the fields are the first group whole and the last c entries of
// every later group; a repeat of 2 lists the entries after the head once more.
TEST_F(Calc9929, CameraFieldList) {
  Rec().nPrefixBits = 1;
  Rec().nGroupBits = 1;
  Rec().nRowBits = 2;
  Rec().nGroups = 2;
  Run(static_cast<int32_t>(m_nDefaultIndex));
  ASSERT_GE(m_DefaultPara.nSubFrames, 8u);
  m_strScanTxtPath = sandbox_.File("scan.txt").string();
  m_nControlCardID = 2;
  m_nIPCamPara[0] = 1;
  m_nIPCamPara[6] = 2;
  Run(-1);
  const std::vector<std::string> text = Lines(sandbox_.ReadFile("scan.txt"));
  const int32_t picked[] = {0, 1, 2, 3, 6, 7, 2, 3, 6, 7};  // N = 6, then entries 2..5 again
  ASSERT_GT(text.size(), 13u);
  for (size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(text[1 + k], std::to_string(m_nBitOrder[picked[k]]) + ",1224") << k;
  }
  EXPECT_EQ(text[12], "Switch");
  EXPECT_EQ(text[13], "10");
}

// No usable candidate: nothing is written.
TEST_F(Calc9929, NoCandidateWritesNothing) {
  m_nDefaultIndex = m_nRefreshRateNum + 3;
  SetMainWord(FLEXOEADDR, 0x1111);
  Run(0);
  EXPECT_EQ(MainWord(FLEXOEADDR), 0x1111u);
  EXPECT_EQ(seen.rowUnits, -1);
}

}  // namespace
}  // namespace lp
