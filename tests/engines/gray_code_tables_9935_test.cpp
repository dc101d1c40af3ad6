// The 9935 code-table builders, the level lookup and the gamma mapping of the classic path.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/level_code.h"
#include "engines/gamma_weights_9935.h"
#include "engines/gray_code_tables_9935.h"
#include "params/timing.h"

namespace lp {
namespace {

using CodeBuilder = void (*)(OeCalcState*, OeGammaTables*);

// Two sub-frames of R0 width 4, step floor 1: R0 weights 512 each, level unit 128. Twelve
// entries holding 72, then eleven times 40 level units.
class GrayCodeTables9935Test : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = {};
    t_ = {};
    s_.nsub = 2;
    s_.nt = 12;
    s_.r0[0] = s_.r0[1] = 4;
    s_.stepFloor = 1.0;
    s_.colUnits[0] = 72;
    for (int32_t c = 1; c < 12; ++c) s_.colUnits[c] = 40;
    t_.gammalevel[1] = 65535;
    t_.nsub = 2;
  }
  std::vector<int32_t> LevelMap(int32_t from, int32_t to) const {
    return {t_.levelmap + from, t_.levelmap + to};
  }
  OeCalcState s_;
  OeGammaTables t_;
};

TEST_F(GrayCodeTables9935Test, FourPointsFilledFromBelow) {
  BuildGrayCodeTables9935(&s_, &t_);
  EXPECT_DOUBLE_EQ(s_.r0Weight[1], 512.0);
  EXPECT_DOUBLE_EQ(s_.levelUnit, 128.0);
  EXPECT_EQ(t_.tbl6to6[1], 32);
  const struct {
    int32_t from, to, value;
  } runs[] = {{0, 512, 0}, {512, 640, 32}, {640, 768, 96}, {768, 896, 160}, {896, 1024, 224}};
  for (const auto& r : runs) {
    EXPECT_EQ(LevelMap(r.from, r.to),
              std::vector<int32_t>(static_cast<size_t>(r.to - r.from), r.value))
        << r.from;
  }
}

TEST_F(GrayCodeTables9935Test, OnePointFilledFromAbove) {
  BuildGrayCodeTables9935Ip(&s_, &t_);
  EXPECT_DOUBLE_EQ(s_.levelUnit, 128.0);  // 1024 / total
  // Points at 0 + 256 (sub-frame 0) and 512 + 256 (sub-frame 1, row address 32).
  EXPECT_EQ(LevelMap(0, 257), std::vector<int32_t>(257, 0));
  EXPECT_EQ(LevelMap(257, 1024), std::vector<int32_t>(767, 32));
}

TEST_F(GrayCodeTables9935Test, FieldWordsAndDivisorCodes) {
  BuildGrayCodeTables9935(&s_, &t_);
  const struct {
    int32_t i;
    uint32_t word;
  } fields[] = {
      {0, 0u},
      {71, static_cast<uint32_t>(EncodeLevelCode12(71 * 128))},
      {72, 4u << 12},                     // first unit of entry 1
      {75, (4u << 12) + 384u},            // 3 << 7
      {511, (14u << 12) + 312u + 2048u},  // entry 11, 39 << 7 = 4992 = 312 << 4
  };
  for (const auto& f : fields) EXPECT_EQ(t_.fieldtable[f.i], f.word) << f.i;
  for (int32_t g = 0; g < 4; ++g) EXPECT_EQ(t_.segcode[g], 6720u) << g;     // 72 / 8 = 9.0
  for (int32_t g = 4; g <= 14; ++g) EXPECT_EQ(t_.segcode[g], 19072u) << g;  // 40 x 128 / 2 = 2560.0
  t_.segcode[15] = 0xABCD;
  BuildGrayCodeTables9935(&s_, &t_);
  EXPECT_EQ(t_.segcode[15], 0xABCDu);  // nt + 3 codes only
}

TEST_F(GrayCodeTables9935Test, GammaAndGreyCodesThroughTheLookup) {
  const struct {
    const char* name;
    CodeBuilder build;
  } members[] = {{"selector 3", BuildGrayCodeTables9935},
                 {"selector 1", BuildGrayCodeTables9935Ip}};
  for (const auto& m : members) {
    t_.gammacode[0] = 77;
    m.build(&s_, &t_);
    // 65535: entry 11 (group 14), value 127 + 4992, over 2560 gives row 1: 14 x 64 + 32.
    EXPECT_EQ(t_.gammacode[1], 928u) << m.name;
    EXPECT_EQ(s_.gammacode[1], 928u) << m.name;
    EXPECT_EQ(t_.gammacode[2], 0u) << m.name;
    EXPECT_EQ(t_.gammacode[0], 77u) << m.name;  // never written
    EXPECT_EQ(s_.gammacode[0], 0u) << m.name;
    EXPECT_EQ(t_.graycode[0], 0u) << m.name;
    EXPECT_EQ(t_.graycode[3071], 928u) << m.name;  // 523264 looked up as 65535
    EXPECT_EQ(LookupLevel9935(t_, 70000), 928u) << m.name;
  }
}

TEST_F(GrayCodeTables9935Test, TwentySubFramesGiveRamps) {
  s_.nsub = 20;
  for (int32_t r = 0; r < 20; ++r) s_.r0[r] = 4;
  BuildGrayCodeTables9935(&s_, &t_);
  // nt 12: (index + 3) x 64 below 8, 0 from 8 on; grey code 0 stays 0.
  const struct {
    int32_t i;
    uint32_t code;
  } cases[] = {{1, 256}, {7, 640}, {8, 0}, {200, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(t_.gammacode[c.i], c.code) << c.i;
    EXPECT_EQ(t_.graycode[c.i], c.code) << c.i;
  }
  EXPECT_EQ(t_.graycode[0], 0u);
  // Selector 1 has no such rule.
  BuildGrayCodeTables9935Ip(&s_, &t_);
  EXPECT_NE(t_.gammacode[1], 256u);
}

TEST_F(GrayCodeTables9935Test, ZeroR0TotalAndBadRecords) {
  s_.r0[0] = s_.r0[1] = 0;
  BuildGrayCodeTables9935(&s_, &t_);
  EXPECT_DOUBLE_EQ(s_.levelUnit, 1024.0);  // total counted as 1
  EXPECT_EQ(t_.levelmap[0], 32);           // sub-frame 1's q = 0 point lands on entry 0
  EXPECT_EQ(t_.levelmap[1023], 32);
  t_.gammacode[5] = 99;
  s_.nsub = 0;
  BuildGrayCodeTables9935(&s_, &t_);
  BuildGrayCodeTables9935Ip(nullptr, &t_);
  BuildGrayCodeTables9935(&s_, nullptr);
  EXPECT_EQ(t_.gammacode[5], 99u);
}

// Classic tables by hand: group 0 through levelmap by the low byte of segcode, groups from 4
// by the widths of sub-frame 0.
class MapGammaToCodes9935Test : public ::testing::Test {
 protected:
  void SetUp() override {
    t_ = {};
    t_.gammamax = 1000;
    t_.nsub = 2;
    const uint32_t oe[6] = {2, 10, 20, 4, 10, 20};
    std::copy(oe, oe + 6, t_.oetable);
    t_.fieldtable[0] = 0;
    t_.segcode[0] = 3 * 257;
    t_.fieldtable[1] = (5u << 12) + 10u;
    t_.fieldtable[15] = 0;
    t_.segcode[15] = 1;
    for (int32_t i = 0; i < 1024; ++i) t_.levelmap[i] = 1000 + i;
    t_.tbl6to6[0] = 0;
    t_.tbl6to6[1] = 32;
  }
  std::vector<uint16_t> Map(std::vector<uint16_t> levels) {
    std::array<uint16_t, 256> table{};
    std::copy(levels.begin(), levels.end(), table.begin());
    MapGammaToCodes9935(table.data(), &t_);
    return {table.begin(), table.begin() + static_cast<std::ptrdiff_t>(levels.size())};
  }
  OeGammaTables t_;
};

TEST_F(MapGammaToCodes9935Test, GroupsAndTheGammaMaximum) {
  // 5: 5 / 3 -> levelmap[1]; 67: 3 + 10 within group 5 (20 x 2) -> row 0; 104: 40 + 10 passes
  // group 5, 10 / 4 in group 6 -> row 0; 2000 is taken as gammamax 1000: 40 / 1 -> levelmap[40].
  EXPECT_EQ(Map({5, 67, 104, 1000, 2000}), (std::vector<uint16_t>{1001, 320, 384, 1040, 1040}));
}

TEST_F(MapGammaToCodes9935Test, ZeroDivisorsCountAsOne) {
  t_.segcode[0] = 0x0100;  // low byte 0
  t_.oetable[2] = 0;
  t_.nsub = 0;
  // 5 / 1; 13 passes group 5 (1 x 1), 12 / 4 = 3 in group 6, row 3 mod 1.
  EXPECT_EQ(Map({5, 67}), (std::vector<uint16_t>{1005, 384}));
  MapGammaToCodes9935(nullptr, &t_);
  std::array<uint16_t, 256> table{};
  MapGammaToCodes9935(table.data(), nullptr);
}

TEST_F(MapGammaToCodes9935Test, AfterAWeightedRun) {
  OeCalcState s = {};
  s.nsub = 32;
  s.oelen = 2000;
  s.ntmax = 32;
  s.segunit = 10;
  s.startWidth = 4;
  s.stepFloor = 2.0;
  s.gammapara = 2.2;
  s.r0Threshold = 8;
  CalcGammaWeights9935(&s, &t_, 0, 0);
  BuildGrayCodeTables9935(&s, &t_);
  std::array<uint16_t, 256> table{};
  for (int32_t i = 0; i < 256; ++i) table[i] = static_cast<uint16_t>(i * 257);
  MapGammaToCodes9935(table.data(), &t_);  // divisor codes with a low byte of 0: no fault
  EXPECT_EQ(table[0], static_cast<uint16_t>(t_.levelmap[0]));
}

}  // namespace
}  // namespace lp
