// The 9936 code-table builders, the level decode and the two 9935-family packers.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engines/gray_code_tables_9936.h"
#include "engines/pack_output_block.h"
#include "engines/state.h"

namespace lp {
namespace {

using Builder = void (*)(OeCalcState*, OeGammaTables*);

void Clear() {
  std::memset(&m_OeCalcState, 0, sizeof m_OeCalcState);
  std::memset(&m_OeGammaTables, 0, sizeof m_OeGammaTables);
}

// Level units: `fixed` entries of `each` units, the rest of 512 shared by the grown entries.
void Units(int32_t realnt, int32_t fixed, int32_t each) {
  m_OeCalcState.realnt = static_cast<uint32_t>(realnt);
  const int32_t grown = realnt - fixed;
  int32_t left = 512 - fixed * each;
  for (int32_t k = 0; k < realnt; ++k) {
    m_OeCalcState.colUnits[k] =
        k < fixed ? each : left / grown + (k == realnt - 1 ? left % grown : 0);
  }
}

TEST(BuildGrayCodeTables9936, LevelMapFirstStartKeepsAndGapsFillFromBelow) {
  Clear();
  OeCalcState& s = m_OeCalcState;
  s.nsub = 2;
  s.nt = 12;
  s.stepFloor = 1.0;
  s.segwidth[0] = 63;  // fixed total 63: top 64, so A = 64 x width / 63
  Units(10, 2, 20);
  BuildGrayCodeTables9936Fix0(&s, &m_OeGammaTables);
  const int32_t* map = m_OeGammaTables.levelmap;
  EXPECT_EQ(map[0], 0);
  EXPECT_EQ(map[63], 0);
  // Sub-frame 0, sub-field 1 reaches 64 first; sub-frame 1 (row address 32) lands there later.
  EXPECT_EQ(map[64], 64);
  EXPECT_EQ(map[1023], 64);
}

TEST(BuildGrayCodeTables9936, FixValueSetsTheFixedHeadAndFirstGroup) {
  // fixvalue 4 in fix mode 2: 6 fixed entries and E = 40 sub-field codes, whatever the split
  // did with it.
  Clear();
  OeCalcState& s = m_OeCalcState;
  s.nsub = 16;
  s.nt = 12;
  s.fixvalue = 4;
  s.stepFloor = 2.0;
  for (int32_t i = 0; i < 16 * 12; ++i) s.segwidth[i] = 10 + i % 12;
  Units(10, 6, 10);
  std::fill(m_OeGammaTables.groupcode, m_OeGammaTables.groupcode + 1024, 0xABCDu);
  BuildGrayCodeTables9936Fix2(&s, &m_OeGammaTables);
  const OeGammaTables& t = m_OeGammaTables;
  EXPECT_EQ(t.fieldtable[59] >> 12, 0u);
  EXPECT_EQ(t.fieldtable[60] >> 12, 40u);  // first unit of entry 6
  EXPECT_EQ(t.fieldtable[60] & 0xFFFu, 0u);
  EXPECT_EQ(t.fieldtable[511] >> 12, 43u);
  EXPECT_EQ(t.segcode[60], t.groupcode[40]);
  EXPECT_EQ(t.groupcode[0], t.groupcode[39]);
  EXPECT_NE(t.groupcode[43], 0xABCDu);
  EXPECT_EQ(t.groupcode[44], 0xABCDu);  // past the last group
  EXPECT_EQ(t.gammacode[0], 0u);
  EXPECT_EQ(s.gammacode[0], 0u);
}

TEST(BuildGrayCodeTables9936, PadFlagSkipsSubFieldStarts) {
  for (uint32_t pad : {0u, 1u}) {
    Clear();
    OeCalcState& s = m_OeCalcState;
    s.nsub = 1;
    s.nt = 12;
    s.fixvalue = 1;  // E = 16
    s.stepFloor = 1.0;
    s.mpadflag = pad;
    const int32_t row[12] = {20, 40, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80};
    std::copy(row, row + 12, s.segwidth);
    Units(10, 3, 20);
    BuildGrayCodeTables9936Fix2(&s, &m_OeGammaTables);
    std::set<int32_t> placed;
    for (int32_t i = 1; i < 1024; ++i) placed.insert(m_OeGammaTables.levelmap[i] / 64);
    const std::set<int32_t> skipped = {1, 2, 3, 4, 8, 12};
    for (int32_t e : skipped) EXPECT_EQ(placed.count(e), pad ? 0u : 1u) << pad << " " << e;
    for (int32_t e : {5, 6, 7, 9, 15}) EXPECT_EQ(placed.count(e), 1u) << pad << " " << e;
  }
}

TEST(BuildGrayCodeTables9936, HugeGroupDivisorGetsTheLargestCode) {
  Clear();
  OeCalcState& s = m_OeCalcState;
  s.nsub = 1;
  s.nt = 12;
  s.stepFloor = 1.0;
  s.segwidth[0] = 10;
  s.segwidth[1] = 10;
  Units(4, 2, 1);  // entries 2 and 3 hold 255 and 255 units: 255 x 128 = 32640
  BuildGrayCodeTables9936Fix0(&s, &m_OeGammaTables);
  EXPECT_EQ(m_OeGammaTables.groupcode[2], 0x4FFFu);  // E = 2: first grown group
}

TEST(DecodeLevel9936, ReadsTheTopEntryForTheTopLevel) {
  Clear();
  OeGammaTables& t = m_OeGammaTables;
  t.nsub = 8;
  for (int32_t i = 0; i < 64; ++i) t.tbl6to6[i] = static_cast<uint8_t>(i);
  t.fieldtable[511] = (5u << 12) | 3u;  // group 5, start 3
  t.segcode[511] = 64;                  // divisor 64
  // (127 + 3) / 64 = 2.
  EXPECT_EQ(DecodeLevel9936(t, 65535), 5u * 64u + 2u);
  EXPECT_EQ(DecodeLevel9936(t, 70000), 5u * 64u + 2u);
  // A row beyond the sub-frames reads row address 63.
  t.segcode[511] = 1;
  EXPECT_EQ(DecodeLevel9936(t, 65535), 5u * 64u + 63u);
  // A zero mantissa divides by 1; a fixed-part level goes through the level map.
  t.fieldtable[0] = 0;
  t.segcode[0] = 0x4000u | (1u << 10) | 0;  // y >> 1, mantissa 0 taken as 1
  t.levelmap[50] = 777;
  EXPECT_EQ(DecodeLevel9936(t, 100), 777u);
}

// On a table the builder made, the top level lies in the last unit of the last entry: it
// reads field-table entry 511 and lights every sub-frame of that entry's group, also for the
// levels above 65535 that the gamma and grey tables can hand in.
TEST(DecodeLevel9936, TopLevelReadsEntry511OfABuiltTable) {
  Clear();
  OeCalcState& s = m_OeCalcState;
  s.nsub = 8;
  s.nt = 12;
  s.stepFloor = 1.0;
  for (int32_t i = 0; i < 8 * 12; ++i) s.segwidth[i] = 10 + i % 12;
  Units(10, 2, 20);  // entries 2..9 hold 59 units each; unit 511 is offset 58 of entry 9
  OeGammaTables& t = m_OeGammaTables;
  t.gammalevel[254] = 65535;
  t.gammalevel[255] = 70000;
  BuildGrayCodeTables9936Fix0(&s, &t);
  const uint32_t group = t.fieldtable[511] >> 12;
  EXPECT_EQ(group, 9u);  // E = 2, first grown entry 2 is group 2
  EXPECT_EQ(t.segcode[511], t.groupcode[group]);
  const uint32_t top = group * 64u + t.tbl6to6[7];
  EXPECT_EQ(DecodeLevel9936(t, 65535), top);
  EXPECT_EQ(t.gammacode[254], top);
  EXPECT_EQ(t.gammacode[255], top);
  EXPECT_EQ(t.graycode[3071], top);  // level 523264, held at 65535
  // The level just below the last unit falls in the unit before it, still in entry 9.
  EXPECT_EQ(DecodeLevel9936(t, 65535 - 128) >> 6, group);
}

TEST(PackOutputBlock, Dm1CarriesSegcodeByChip) {
  for (bool chip9936 : {false, true}) {
    Clear();
    OeGammaTables& t = m_OeGammaTables;
    for (uint32_t i = 0; i < 1024; ++i) {
      t.segcode[i] = 1000 + i;
      t.dmTableImage[1][i] = 7;
      t.levelmap[i] = static_cast<int32_t>(i * 3);
      t.fieldtable[i] = 0x3ABCDu + i;
    }
    for (uint32_t i = 0; i < 3072; ++i) t.graycode[i] = i;
    for (uint32_t i = 0; i < 64; ++i) t.tbl6to6[i] = static_cast<uint8_t>(i);
    (chip9936 ? PackOutputBlock9936 : PackOutputBlock9935)(&t);
    if (chip9936) {
      for (uint32_t i = 0; i < 512; ++i) ASSERT_EQ(t.dmTableImage[1][i], 1000 + i) << i;
      for (uint32_t i = 512; i < 1024; ++i) ASSERT_EQ(t.dmTableImage[1][i], 7u) << i;
    } else {
      for (uint32_t i = 0; i < 192; ++i) ASSERT_EQ(t.dmTableImage[1][i], 1000 + i % 64) << i;
      for (uint32_t i = 192; i < 1024; ++i) ASSERT_EQ(t.dmTableImage[1][i], 7u) << i;
    }
    // levelmap[5] = 15, levelmap[517] = 1551 (0x60F); row addresses past 63 read entry 63.
    EXPECT_EQ(t.dmTableImage[0][10], (0xFu << 12) + 15u);
    EXPECT_EQ(t.dmTableImage[0][11], (5u << 8) + 0x60u);
    EXPECT_EQ(t.dmTableImage[0][2 * 100 + 1] >> 8, 63u);
    EXPECT_EQ(t.dmTableImage[2][10], (0x3ABCDu + 5u) & 0xFFFFu);
    EXPECT_EQ(t.dmTableImage[2][11], 3u);
    EXPECT_EQ(t.dmCodeImage[0][10], 5u);
    EXPECT_EQ(t.dmCodeImage[0][11], 517u);
    EXPECT_EQ(t.dmCodeImage[1][0], 1024u);
    EXPECT_EQ(t.dmCodeImage[2][1023], 3071u);
  }
}

}  // namespace
}  // namespace lp
