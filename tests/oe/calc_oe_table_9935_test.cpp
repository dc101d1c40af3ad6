// The 9935 OE calculators on a loaded chip-8 image with a synthetic selected candidate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/state.h"
#include "ledparam.h"
#include "oe/calc_oe_table_9935.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

// Runs the chip-8 OE calculators, one for IP version 9 and one for older versions, on an image
// built in memory with one hand-filled candidate, and checks the register words, shared tables and
// text dumps they leave. Load puts image, candidate and input globals in place; a test changes a
// few of them, calls a calculator and reads back through Raw, Field, Oe and DumpLines. Both
// calculators write their results to the same globals, so the checks on one run have to come
// before the next run or Load.
constexpr uint32_t kOrder[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
// Plan argument that computes tables and registers but leaves the plan words alone: word 1006
// stays as it was, while a run with plan 0 stores the repeat count there.
constexpr uint32_t kComputeOnly = 0xFFFFFFFFu;
// Sub-frame order of 20 rows.
constexpr uint8_t kRowOrder20[20] = {0, 10, 5, 15, 3, 13, 8, 18, 2, 12,
                                     7, 17, 4, 14, 9, 19, 1, 11, 6, 16};

class CalcOeTable9935Test : public test::SandboxTest {
 protected:
  // Besides SetUp, tests call it midway to change the IP version. It sets the inputs below back to
  // their defaults, so a test has to make its own changes again after the call.
  void Load(uint32_t version, uint32_t rowType = 0) {
    iniDLL6619(8);
    ImageBuilder b(1024);
    b.Header8044().StoredChipId(8).IpVersion(version).RowDecoderType(rowType);
    b.Field(9, 8, 13, 31).Field(10, 0, 6, 7);
    const std::vector<uint8_t> bytes = b.Bytes();
    ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
    m_nDefaultIndex = 0;
    RefreshRatePara& c = m_RefreshRateList[0];
    c.dLineClocks = 500.0;
    c.nRepeatNum = 3;
    c.Mode9935.nParamC = 13;
    c.Mode9935.nSubFrames = 20;
    c.Mode9935.nRepeat = 2;  // no row multiplier on chip 8
    c.Mode9935.nBitCount = 10;
    c.Mode9935.pBitOrder = kOrder;
    m_dDeltaK = 1.0;
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_nMinPulse = 10;
    // With a scale of 0 and a divider of 1 the R0 unit is m_nMinPulse, so the R0 entries 4, 3, 2,
    // 1 become 40, 30, 20, 10 clocks.
    m_dR0Scale = 0.0;
    m_nScanNum = 32;
    m_n9739Mode = rowType;
    m_nQuomModePalu = 0;
    m_n9935Bipcam = 0;
    m_nGammaStart = 4;
    m_nGammaStep = 2;
    dGammaPara = 2.2;
    for (double* e : {m_dErrorR, m_dErrorG, m_dErrorB}) std::fill(e, e + 3, 0.0);
  }
  void SetUp() override { Load(9); }

  static uint32_t Raw(int64_t word) { return MainWord(word) >> 3; }
  static uint32_t Field(int64_t word) {
    uint16_t v = 0;
    GetRegField(static_cast<int32_t>(word), 3, 15, &v, 0, 0);
    return v;
  }
  // The dump ends its lines with CR LF and getline removes only the LF, so the CR is cut here and
  // expected strings go without it.
  std::vector<std::string> DumpLines() const {
    std::istringstream in(sandbox_.ReadFile("OETable.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }
  // The table is packed with nt entries per sub-frame, and nt comes from the last run, so the same
  // row and entry land elsewhere once the level count changes.
  static uint32_t Oe(int32_t row, int32_t entry) {
    return m_OeGammaTables.oetable[row * static_cast<int32_t>(m_OeGammaTables.nt) + entry];
  }
};

// Going from 57 to 58 scan lines halves the level limit from 32 to 16. The older calculator ends
// three levels below the limit, 32 - 3 = 29 and 16 - 3 = 13, and writes nt + 2 back to the
// candidate, 31 and 15.
TEST_F(CalcOeTable9935Test, LevelCountFollowsTheScanCount) {
  const struct {
    uint32_t scan;
    uint32_t ntmax;
    uint32_t nt;
  } cases[] = {{57, 32, 29}, {58, 16, 13}, {20, 32, 29}};
  for (const auto& c : cases) {
    m_nScanNum = c.scan;
    m_RefreshRateList[0].dLineClocks = 2000.0;
    m_nQuomModePalu = 1;
    CalcOeTable9935_v9(kComputeOnly);
    EXPECT_EQ(m_OeCalcState.ntmax, c.ntmax) << c.scan;
    Load(3);
    m_nScanNum = c.scan;
    m_RefreshRateList[0].dLineClocks = 2000.0;
    CalcOeTable9935(kComputeOnly);
    EXPECT_EQ(m_OeGammaTables.nt, c.nt) << c.scan;
    EXPECT_EQ(m_RefreshRateList[0].Mode9935.nParamC, c.nt + 2) << c.scan;
    Load(9);
  }
}

// Entry 0 of sub-frame 1 is the first R0 value, 4, times the unit. A scale of 2.5 is cut to 2 and
// the unit rounds up, (10 + 3) / 4 = 3, so the entry is 12; r0unit itself is read after the
// engines, when it is 2.
TEST_F(CalcOeTable9935Test, R0UnitByFixValue) {
  const struct {
    const char* name;
    double r0scale;
    uint32_t r0Entry;  // entry 0 of sub-frame 1 in the OE table: R0 table x unit before the engines
    uint32_t r0unit;   // after the engines, classic v9
    uint32_t plainUnit;  // older versions
  } cases[] = {
      {"scale 1", 1.0, 4 * 5, 5, 5},      // (10 + 1) / 2 = 5; 10 >> 1
      {"scale 2.5", 2.5, 4 * 3, 2, 1},    // (10 + 3) / 4 = 3; 10 >> 2
      {"scale 0", 0.0, 4 * 10, 10, 10},   // m_nMinPulse
      {"scale 40", 40.0, 4 * 10, 1, 10},  // a shift past 31 leaves 0, floored at 1
  };
  for (const auto& c : cases) {
    m_dR0Scale = c.r0scale;
    CalcOeTable9935_v9(kComputeOnly);
    EXPECT_EQ(koediv, 1u) << c.name;
    EXPECT_EQ(Oe(1, 0), c.r0Entry) << c.name;
    EXPECT_EQ(m_OeGammaTables.r0unit, c.r0unit) << c.name;
    EXPECT_EQ(m_OeGammaTables.step, std::max<uint32_t>(c.r0unit >> m_OeGammaTables.rshift, 1))
        << c.name;
    // This run overwrites r0unit, so the v9 value has to be checked before it.
    CalcOeTable9935(kComputeOnly);
    EXPECT_EQ(m_OeGammaTables.r0unit, c.plainUnit) << c.name;
  }
}

TEST_F(CalcOeTable9935Test, SplitDividerScalesEveryCount) {
  m_RefreshRateList[0].dLineClocks = 1500.0;  // 1480 / 1024 above 1: divider 2
  m_dErrorR[1] = 3.0;
  CalcOeTable9935_v9(kComputeOnly);
  ASSERT_EQ(koediv, 2u);
  const int32_t last = 19;
  // Table counts are in divided clocks, so the register gets the entry times koediv, and the floor
  // of 10 applies to the product, not to the entry.
  EXPECT_EQ(Raw(1408), std::max<uint32_t>(Oe(last, 4) * 2, 10));
  EXPECT_EQ(Raw(1409), std::max<uint32_t>(Oe(last, 3) * 2, 10));
  EXPECT_EQ(Raw(1536), std::max<uint32_t>(Oe(last, 2) * 2, 10));
  // The b offset is added after the doubling, so 3 stays 3 and does not become 6.
  EXPECT_EQ(Raw(1537), std::max<uint32_t>(Oe(last, 1) * 2 + 3, 10));  // no hi on entry 1
  EXPECT_EQ(Field(BLACKADDR + 67), std::max<uint32_t>(Oe(0, m_OeGammaTables.nt - 1) * 2, 10));
  EXPECT_EQ(Field(BLACKADDR + 65), 10u);
  // r0unit = ceil(10 / 2) = 5: colour block k = block[k] x 5 x 2, then max(lo, .) + hi.
  EXPECT_EQ(m_OeGammaTables.r0unit, 5u);
  const uint32_t blocks[4] = {4, 3, 2, 1};
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(Field(BLACKADDR + 6 * k + 32), blocks[k] * 10 + 5) << k;
  const std::vector<std::string> lines = DumpLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "koediv=2");
}

TEST_F(CalcOeTable9935Test, IpCameraBlocksAndFirstRowPair) {
  m_n9935Bipcam = 1;
  m_nGammaStart = 9;
  m_dErrorR[0] = 3.0;
  for (uint32_t palu : {0u, 1u}) {
    m_nQuomModePalu = palu;
    CalcOeTable9935_v9(kComputeOnly);
    for (int32_t k = 0; k < 4; ++k)
      EXPECT_EQ(Field(BLACKADDR + 6 * k + 32), 13u) << palu << k;  // 5 + 3 + hi
  }
  // Weighted: the first row's pair (b = nsub - 1) holds max(gamma start, lo) + hi.
  EXPECT_EQ(Raw(1920 + 2 * 19), 14u);
  // The loop ended with the weighted path, so these words come from that run: max(9, 5) + 5 = 14.
  EXPECT_EQ(Raw(1921 + 2 * 19), 14u);
  EXPECT_EQ(Raw(1920), 10u);  // u + hi for the other rows
}

// The factor in input.dat lengthens a row by factor x its place in kRowOrder20, cut to a whole
// number and capped at 10. Row 4 has place 3: trunc(4.5) = 4, so it reads 14. Row 1 has place 10:
// 15 is capped, so it reads 20.
TEST_F(CalcOeTable9935Test, SunFactorOnTheClassicPath) {
  sandbox_.WriteFile("input.dat", "1.5\n");
  CalcOeTable9935_v9(kComputeOnly);
  EXPECT_EQ(m_nSunSwitch, 1u);
  EXPECT_EQ(m_dSunValue, 1.5);
  EXPECT_EQ(Raw(BLACKADDR + 19), 10u + 15u);  // lo + hi + trunc(0.75 x 20)
  for (int32_t r = 0; r < 20; ++r) {
    const uint32_t grow = std::min<uint32_t>(static_cast<uint32_t>(1.5 * kRowOrder20[r]), 10);
    EXPECT_EQ(Raw(1920 + 2 * (19 - r)), r == 0 ? 10u : 10u + grow) << r;
    EXPECT_EQ(Raw(1921 + 2 * (19 - r)), Raw(1920 + 2 * (19 - r))) << r;
  }
  // A value outside 0..2 is not taken; the weighted path clears the factor.
  sandbox_.WriteFile("input.dat", "2.5");
  // The earlier 1.5 is still in the global, so finding it again shows that 2.5 was refused and not
  // clamped to 2.
  CalcOeTable9935_v9(kComputeOnly);
  EXPECT_EQ(m_dSunValue, 1.5);
  m_nQuomModePalu = 1;
  CalcOeTable9935_v9(kComputeOnly);
  EXPECT_EQ(m_dSunValue, 0.0);
  EXPECT_EQ(Raw(BLACKADDR + 19), 10u);
}

// With all three pre-pull values at 1, the rule moves 35 of the 40 clocks from the row blocks to
// the row pairs: a block keeps 40 - 35 = 5 and reads 10 with hi, a pair reads 35 + 5 = 40.
TEST_F(CalcOeTable9935Test, SunRuleLowersTheRowBlocks) {
  sandbox_.WriteFile("input.dat", "0");
  m_nPrePullR = m_nPrePullG = m_nPrePullB = 1;
  CalcOeTable9935_v9(kComputeOnly);
  // c = R0 entry 1 (4) x r0unit 10 = 40 > 2 lo: u = 35, every block value 40 - 35.
  for (int32_t w = 0; w < 6; ++w) EXPECT_EQ(Raw(1024 + w), 10u) << w;
  EXPECT_EQ(Raw(1920), 40u);            // u + hi
  EXPECT_EQ(Raw(BLACKADDR + 19), 40u);  // the last u + hi, sun factor 0
  // One colour with another pre-pull value is enough to switch the rule off: the block goes back
  // to 40 + 5 = 45 and the pair to lo + hi.
  m_nPrePullB = 2;
  CalcOeTable9935_v9(kComputeOnly);
  EXPECT_EQ(Raw(1024), 45u);
  EXPECT_EQ(Raw(1920), 10u);
}

TEST_F(CalcOeTable9935Test, WeightedPathTables) {
  m_nQuomModePalu = 1;
  m_n16to16Version = 2;
  m_dErrorR[0] = 2.0;
  m_dErrorR[2] = 7.0;
  CalcOeTable9935_v9(0);
  const OeGammaTables& t = m_OeGammaTables;
  EXPECT_EQ(t.gammamax, 65535u);
  EXPECT_EQ(MainWord(IPREGADDR + 8) & 3u, 0u);
  EXPECT_EQ(koediv, 1u);
  EXPECT_EQ(t.minpuls, 10u);
  for (int32_t i = 0; i < 1024; ++i) {
    ASSERT_EQ(MainWord(2048 + i), t.dmTableImage[0][i] & 0xFFFFu) << i;
    ASSERT_EQ(MainWord(4096 + i), t.dmTableImage[2][i] & 0xFFFFu) << i;
  }
  // Row blocks from entry 0 of each row's sub-frame: a on short steps, c on long ones.
  for (int32_t r = 0; r < 20; ++r) {
    const int32_t s = t.rowOrder[r];
    // A zero in fieldflag marks a short step and takes the a offset 2, other values take the c
    // offset 7. The sum is raised to lo before hi is added, so a block never reads less than 10.
    const uint32_t w = Oe(s, 0) + (m_OeCalcState.fieldflag[0][s] == 0 ? 2 : 7);
    EXPECT_EQ(Raw(1024 + 6 * (19 - r)), std::max<uint32_t>(w, 5) + 5) << r;
  }
  EXPECT_EQ(MainWord(1006) & 0xFFu, 2u);  // the candidate's repeat count 3, minus 1
  const std::vector<std::string> lines = DumpLines();
  EXPECT_TRUE(Has(lines, "lshiftR0=0"));
  EXPECT_TRUE(Has(lines, "====================1stline"));
  EXPECT_TRUE(Has(lines, "=================gamma&gammacode"));
}

TEST_F(CalcOeTable9935Test, ClassicRunKeepsTheWeightedTables) {
  m_nQuomModePalu = 1;
  CalcOeTable9935_v9(kComputeOnly);
  // This has to be a copy: the next run works on the same global, and a reference would compare
  // the tables with themselves.
  const OeGammaTables weighted = m_OeGammaTables;
  m_nQuomModePalu = 0;
  CalcOeTable9935_v9(kComputeOnly);
  const OeGammaTables& t = m_OeGammaTables;
  EXPECT_EQ(t.minstart, weighted.minstart);
  EXPECT_EQ(t.minstep, weighted.minstep);
  EXPECT_TRUE(std::equal(t.gammacode, t.gammacode + 256, weighted.gammacode));
  EXPECT_TRUE(std::equal(t.gammalevel, t.gammalevel + 256, weighted.gammalevel));
  EXPECT_TRUE(std::equal(t.graycode, t.graycode + 3072, weighted.graycode));
  EXPECT_EQ(std::memcmp(t.dmCodeImage, weighted.dmCodeImage, sizeof t.dmCodeImage), 0);
  EXPECT_EQ(std::memcmp(t.dmTableImage, weighted.dmTableImage, sizeof t.dmTableImage), 0);
  EXPECT_LE(t.gammamax, 65535u);
}

TEST_F(CalcOeTable9935Test, ClassicDumpAndDmWords) {
  CalcOeTable9935_v9(kComputeOnly);
  const OeGammaTables& t = m_OeGammaTables;
  EXPECT_EQ(MainWord(2048 + 7), static_cast<uint16_t>(t.levelmap[7]));
  EXPECT_EQ(MainWord(2304 + 3), t.tbl6to6[3]);
  EXPECT_EQ(MainWord(3072 + 9), t.segcode[9] & 0xFFFFu);
  EXPECT_EQ(MainWord(4096 + 2 * 5), t.fieldtable[5] & 0xFFFFu);
  EXPECT_EQ(MainWord(4097 + 2 * 5), t.fieldtable[5] >> 16);
  EXPECT_EQ(MainWord(IPREGADDR + 8) & 3u, t.rshift & 3u);
  const std::vector<std::string> lines = DumpLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "frmlen=500");
  EXPECT_EQ(lines[2], "koediv=1");
  EXPECT_TRUE(Has(lines, "====================1stline"));
  const auto tbl =
      std::find(lines.begin(), lines.end(), "=================tbl6to6===================");
  ASSERT_NE(tbl, lines.end());
  ASSERT_GT(lines.end() - tbl, 64);
  EXPECT_EQ(*(tbl + 2), "01     " + std::string(t.tbl6to6[1] < 10 ? "0" : "") +
                            std::to_string(t.tbl6to6[1]) + "      " +
                            (t.tbl6to6Rank[1] < 10 ? "0" : "") + std::to_string(t.tbl6to6Rank[1]));
  EXPECT_TRUE(Has(lines, "minpuls=10"));
  EXPECT_FALSE(Has(lines, "lshiftR0="));
  EXPECT_FALSE(Has(lines, "=================gamma&gammacode"));
}

TEST_F(CalcOeTable9935Test, ComputeOnlyStillExportsTheRepeatCount) {
  const std::string path = sandbox_.File("scan.txt").string();
  m_strScanTxtPath = path;
  // The candidate's own count is 3, so the 4 in the exported tail shows that a compute-only run
  // takes the count from the plan summary.
  m_DefaultPara.nRepeatNum = 4;
  const uint16_t w1006 = MainWord(1006);
  CalcOeTable9935_v9(kComputeOnly);
  EXPECT_EQ(MainWord(1006), w1006);
  std::istringstream in(sandbox_.ReadFile("scan.txt"));
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) words.push_back(line);
  ASSERT_EQ(words.size(), 1024u);
  // 10 fields of 4 words, 118 empty ones, then the tail: shift / 16, 1, scan, N, repeat, repeat x N.
  EXPECT_EQ(words[512 + 4], "0004,\r");
  EXPECT_EQ(words[512 + 5], "0028,\r");
  EXPECT_EQ(words[512 + 3], "000A,\r");
}

TEST_F(CalcOeTable9935Test, OlderVersionsWriteTheirOwnWords) {
  Load(3, 6);  // a grouped row-decoder type: the field words are reachable
  m_dErrorR[1] = 2.0;
  m_dErrorG[0] = 1.0;
  m_dErrorB[2] = 3.0;
  m_nFirstLine9929[0] = 4;
  CalcOeTable9935(0);
  const OeGammaTables& t = m_OeGammaTables;
  const int32_t nt = static_cast<int32_t>(t.nt);
  EXPECT_EQ(t.nsub, 20u);
  EXPECT_EQ(koediv, 1u);
  for (int32_t i = 0; i < 20; ++i) {
    const int32_t q = 19 - i;
    // Sub-frames are stored last first, so word i belongs to sub-frame 19 - i. Entry 1 takes the b
    // offset 2; entries 2 to 4 lie 64, 128 and 192 words lower and take none.
    EXPECT_EQ(Field(BLACKADDR + 303 + i), std::max<uint32_t>(Oe(q, 1) + 2, 10)) << i;
    for (int32_t j = 1; j <= 3; ++j) {
      EXPECT_EQ(Field(BLACKADDR + 303 - 64 * j + i), std::max<uint32_t>(Oe(q, j + 1), 10))
          << i << j;
    }
  }
  EXPECT_EQ(Field(BLACKADDR + 49), std::max<uint32_t>(Oe(0, nt - 1), 10));
  EXPECT_EQ(Field(BLACKADDR + 47), 10u);
  // Blocks: block[k] x r0unit 10 + a, first line added to the second of each pair, not reordered.
  const uint32_t blocks[4] = {4, 3, 2, 1};
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(Field(BLACKADDR + 6 * k + 14), blocks[k] * 10 + 5) << k;
    // Red has a first-line value of 4, so in block 0 its second word is 40 + 4 + 5 = 49 against 45
    // in the first; green, in the next pair, has a = 1 and reads 46.
    EXPECT_EQ(Field(BLACKADDR + 6 * k + 15), blocks[k] * 10 + 4 + 5) << k;
    EXPECT_EQ(Field(BLACKADDR + 6 * k + 16), blocks[k] * 10 + 1 + 5) << k;
  }
  EXPECT_EQ(Field(BLACKADDR + 44), 4u * 10 + 3 + 5);  // R0 entry 1 with the c values
  EXPECT_EQ(MainWord(2048 + 3), static_cast<uint16_t>(t.levelmap[3]));
  EXPECT_EQ(MainWord(1006) & 0xFFu, 2u);
  const std::vector<std::string> lines = DumpLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "nt=" + std::to_string(nt));
  EXPECT_EQ(lines[2], "=================total oe table================");
  EXPECT_FALSE(Has(lines, "koediv"));
  EXPECT_FALSE(Has(lines, "====================1stline"));
  EXPECT_TRUE(Has(lines, "=================tbl6to6"));
  EXPECT_NE(lines[3].find("  sum = "), std::string::npos);
}

// Covers a default index with no usable candidate behind it and a sub-frame count of 65. In both
// cases the calculators have to return before the first register write and before the dump is
// created.
TEST_F(CalcOeTable9935Test, NoCandidateWritesNothing) {
  const std::vector<uint16_t> before(usMain, usMain + kMainWords);
  m_nDefaultIndex = 500;
  CalcOeTable9935_v9(0);
  CalcOeTable9935(0);
  m_nDefaultIndex = 0;
  m_RefreshRateList[0].Mode9935.nSubFrames = 65;
  CalcOeTable9935_v9(0);
  CalcOeTable9935(0);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), usMain));
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("OETable.txt")));
}

}  // namespace
}  // namespace lp
