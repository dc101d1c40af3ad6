// The configuration-copy register builders of chip ids 7, 9 and 11: lane order, the plain and
// doubled layouts, the third register of IP version 12, the scan count and "k9919.dat".
#include <gtest/gtest.h>

#include <string>

#include <cstdint>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Tail words 927..935 are the source registers, and the block at kBase is where the builders copy
// them. The fixture gives every source word its own value, a test changes the mode globals or
// source words it needs, runs a builder, then compares block words with the expected source. The
// globals must be set before the builder call, because the builder takes its inputs from them.
constexpr uint32_t kBase = 100;

class ConfigCopyTest : public test::SandboxTest {
 protected:
  void SetUp() override {
    // Points the application folder at the sandbox, where the override tests write k9919.dat.
    m_strAppFolder = sandbox_.Dir().string() + "/";
    ICREGADDR = kBase;
    nchipID = 7;
    m_nVersionID = 0;
    m_nRGBSeq = 0;
    nSclk_mode = 0;
    m_n9739Mode = 0;
    m_nScanNum = 16;
    // Word w holds w - 900, so 27..35 in a copied word names its source: 34 can only have come
    // from word 934.
    for (uint32_t w = 927; w <= 935; ++w) SetMainWord(w, static_cast<uint16_t>(w - 900));
  }
  static uint16_t Word(uint32_t n) { return MainWord(kBase + n); }
};

TEST_F(ConfigCopyTest, RgbOrder1PutsBlueFirst) {
  m_nRGBSeq = 1;
  BuildIcRegsId7();
  for (uint32_t r = 0; r < 9; ++r) {
    EXPECT_EQ(Word(8 * r), 34) << r;
    EXPECT_EQ(Word(8 * r + 4), 35) << r;
    EXPECT_EQ(Word(8 * r + 3), 0) << r;  // lanes 3 and 7 are not copied
  }
}

// Each byte spreads to a full word, every bit becoming two: high byte 0x80 gives 0xC000 in lane 0,
// low byte 0x01 gives 0x0003 in lane 4. Slots are then 16 words apart.
TEST_F(ConfigCopyTest, DoubledLayoutSplitsTheBytes) {
  nSclk_mode = 1;
  SetMainWord(930, 0x8001);
  BuildIcRegsId7();
  EXPECT_EQ(Word(0), 0xC000);
  EXPECT_EQ(Word(4), 0x0003);
  EXPECT_EQ(Word(16 * 8), 0xC000);  // last slot
}

TEST_F(ConfigCopyTest, Version12CopiesTheThirdRegisterFromWord16) {
  m_nVersionID = 12;
  BuildIcRegsId7v12();
  for (uint32_t j = 0; j < 3; ++j) {
    EXPECT_EQ(Word(16 + j), 27 + j) << j;
    EXPECT_EQ(Word(20 + j), 31 + 2 * j) << j;
    EXPECT_EQ(Word(8 + j), 30 + 2 * j) << j;
    EXPECT_EQ(Word(24 + j), 30 + 2 * j) << j;
  }
  nSclk_mode = 1;
  SetMainWord(927, 0x0100);
  SetMainWord(930, 0x0201);
  BuildIcRegsId7v12();
  EXPECT_EQ(Word(16), 0x0003);  // Z0's high byte, doubled
  EXPECT_EQ(Word(20), 0x0000);
  EXPECT_EQ(Word(0), 0x000C);  // X0's high byte 0x02, doubled
  EXPECT_EQ(Word(4), 0x0003);
}

struct ScanCase {
  uint32_t rowType;
  uint16_t expected;
};
class ConfigCopyScanTest : public ConfigCopyTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ConfigCopyScanTest, GroupAWritesTheScanCount) {
  m_n9739Mode = GetParam().rowType;
  // With nine lines, type 6 expects 9 - 1 = 8 and type 8 expects 7, so the two rules cannot be
  // confused; type 0 expects the field to stay zero.
  m_nScanNum = 9;
  BuildIcRegsId7();
  EXPECT_EQ(Word(7) & 0x3F, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(RowTypes, ConfigCopyScanTest,
                         ::testing::Values(ScanCase{8, 7}, ScanCase{6, 8}, ScanCase{0, 0}),
                         [](const ::testing::TestParamInfo<ScanCase>& info) {
                           return "Type" + std::to_string(info.param.rowType);
                         });

// Sclk mode 1 doubles the copies for chip 7, yet here 30 and 31 arrive unchanged.
TEST_F(ConfigCopyTest, Chip9CopiesPlainButDoublesTheScanWord) {
  nchipID = 9;
  nSclk_mode = 1;
  m_n9739Mode = 6;
  BuildIcRegsId9();
  EXPECT_EQ(Word(0), 30);
  EXPECT_EQ(Word(4), 31);
  EXPECT_EQ(Word(15) & 0xFFF, 0xFF);  // 15 doubled
}

TEST_F(ConfigCopyTest, FirstLineModeAndTheOverrideFile) {
  m_nBlock5Double = 1;
  BuildIcRegsId7();
  for (uint32_t w : {931u, 933u, 935u}) EXPECT_EQ((MainWord(w) >> 8) & 1, 1) << w;
  // Entry 6 (bit 8) replaces the first-line bit; entry 5 also sets bit 13; values are masked.
  sandbox_.WriteFile("k9919.dat",
                     "a\n1 0 1\nb\n3 2 1\nc\n1 1 0\nd\n7 0 2\ne\n1 0 1\nf\n0 0 2\ng\n1 1 1\n"
                     "h\n0 0 0\n");
  // Clearing the sources lets whole words be compared. The first-line flag is still 1, so the
  // absence of bit 8 in word 931 shows that entry 6's zero overrides it.
  for (uint32_t w = 927; w <= 935; ++w) SetMainWord(w, 0);
  BuildIcRegsId7();
  EXPECT_EQ(MainWord(930), (1 << 1) | (3 << 2));
  EXPECT_EQ(MainWord(932), (2 << 2));
  EXPECT_EQ(MainWord(934), (1 << 1) | (1 << 2));
  EXPECT_EQ(MainWord(931), 1 | (7 << 1) | (1 << 7) | (1 << 13) | (1 << 9));
  EXPECT_EQ(MainWord(933), 1 | (1 << 9));
  EXPECT_EQ(MainWord(935), (2 << 1) | (1 << 7) | (1 << 13) | (1 << 9));  // 2 masked to bit 8: 0
  EXPECT_EQ(Word(4), MainWord(931));  // the copy takes the overridden words
}

// The single triple 1 1 1 serves all eight entries, including the eighth, which sets bit 10 of
// word 931.
TEST_F(ConfigCopyTest, ShortOverrideFileRepeatsTheLastValues) {
  sandbox_.WriteFile("k9919.dat", "only\n1 1 1\n");
  for (uint32_t w = 927; w <= 935; ++w) SetMainWord(w, 0);
  BuildIcRegsId7();
  EXPECT_EQ(MainWord(930), (1 << 1) | (1 << 2));
  EXPECT_EQ(MainWord(931), 1 | (1 << 1) | (1 << 7) | (1 << 13) | (1 << 8) | (1 << 9) | (1 << 10));
}

}  // namespace
}  // namespace lp
