// Start-scan read-back: the tail bytes, the code fields at each chip's positions with the
// digit reversal of the start-colour flag, and the forced values.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/timing.h"
#include "readback/start_scan.h"

namespace lp {
namespace {

using Values = std::array<uint32_t, 4>;

// Gathers the four globals that ExplainStartScan fills, so that one comparison checks them
// together and a failure prints all of them. The tests work through shared state: they select a
// chip and row type, place image words, call ExplainStartScan and compare this snapshot. Chip and
// row type decide whether the values come from the tail words 997 and 996 or from the code fields.
Values StartScans() { return {m_nStartScan0, m_nStartScan1, m_nStartScan2, m_nStartScan3}; }

struct TailCase {
  const char* name;
  uint16_t word997, word996;
  Values expected;
};

class StartScanTailTest : public ::testing::TestWithParam<TailCase> {};

// Word 997 gives the first two values and word 996 the last two, low byte first: 0x2317 is 0x17 =
// 23, then 0x23 = 35. A zero byte reads as 16 in the first three places but stays 0 in the fourth.
// Chip 20 with row type 0 takes this path.
TEST_P(StartScanTailTest, BytesWithZeroAsSixteenExceptTheLast) {
  const TailCase& c = GetParam();
  nchipID = 20;
  m_n9739Mode = 0;
  SetMainWord(997, c.word997);
  SetMainWord(996, c.word996);
  ExplainStartScan(0);
  EXPECT_EQ(StartScans(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Tail, StartScanTailTest,
                         ::testing::Values(TailCase{"AllZero", 0x0000, 0x0000, {16, 16, 16, 0}},
                                           TailCase{"Stored", 0x2317, 0x2032, {23, 35, 50, 32}},
                                           TailCase{
                                               "HighBytesOnly", 0x0E00, 0x0E00, {16, 14, 16, 14}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The code fields of the examples: places (2, 2, 3), ... so that the plain reading gives
// 23, 23, 32, 32.
constexpr std::array<uint16_t, 6> kFields = {0x3A, 0x2B, 0x3F, 0x2B, 0x2F, 0x00};
constexpr Values kPlain = {23, 23, 32, 32};
// Reversal replaces each decimal digit d by 5 - d, so 23 becomes 32 and 32 becomes 23.
constexpr Values kReversed = {32, 32, 23, 23};

// One chip setup, the place of its six fields and the expected reading. The flag's meaning depends
// on the chip: in these rows chips 4, 6, 10 and 20 read plain while it is clear, whereas chips 7,
// 8, 9, 12, 17 and 24 read plain while it is set. The value 2 | 1 shows that another set bit does
// not disturb the test of bit 0.
struct FieldCase {
  const char* name;
  uint32_t chip, version, rowType, extLayout, flag;
  bool blackBase;  // fields relative to BLACKADDR instead of ICREGADDR
  uint32_t block, blockLen;
  bool doubled;
  Values expected;
};

class StartScanFieldTest : public ::testing::TestWithParam<FieldCase> {
 protected:
  void SetUp() override {
    // Bases that keep the remapping windows away from the field words.
    ICREGADDR = 100;
    BLACKADDR = 600;
    ZQ9737ADDR = 700;
    FLEXOEADDR = 800;
    m_nControlCardID = 1;
  }
};

TEST_P(StartScanFieldTest, ReadsTheFieldsAtTheChipsPositions) {
  const FieldCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  m_nExtRegLayout = c.extLayout;
  m_nStartColor[3] = c.flag;
  const uint32_t base = c.blackBase ? BLACKADDR : ICREGADDR;
  for (uint32_t k = 0; k < kFields.size(); ++k) {
    // Each field sits in the last word of its block. For chip 20 the first is 100 + 18 * 8 + 7 =
    // 251 and the sixth 100 + 23 * 8 + 7 = 291.
    const uint32_t word = base + (c.block + k) * c.blockLen + c.blockLen - 1;
    SetMainWord(word, c.doubled ? ExpandDoubleBits(kFields[k]) : kFields[k]);
  }
  // The tail bytes must not be used on this path.
  SetMainWord(997, 0x1111);
  // Read as tail bytes, 0x1111 would give 17 four times, which no row expects.
  SetMainWord(996, 0x1111);
  ExplainStartScan(0);
  EXPECT_EQ(StartScans(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StartScanFieldTest,
    ::testing::Values(FieldCase{"Chip20Flag0", 20, 0, 6, 0, 0, false, 18, 8, true, kPlain},
                      FieldCase{"Chip20Flag1", 20, 0, 6, 0, 1, false, 18, 8, true, kReversed},
                      FieldCase{"Chip20Type11", 20, 0, 11, 0, 0, false, 18, 8, true, kPlain},
                      FieldCase{"Chip24Flag0IsReversed", 24, 0, 6, 0, 0, true, 18, 1, false,
                                kReversed},
                      FieldCase{"Chip24Flag1", 24, 0, 6, 0, 2 | 1, true, 18, 1, false, kPlain},
                      FieldCase{"Chip4Version4", 4, 4, 6, 0, 1, false, 20, 8, true, kReversed},
                      FieldCase{"Chip10Version3", 10, 3, 6, 1, 0, false, 20, 8, true, kPlain},
                      FieldCase{"Chip4Version3IsOther", 4, 3, 6, 0, 0, false, 9, 8, true, kPlain},
                      FieldCase{"Chip17", 17, 0, 6, 0, 1, false, 18, 4, false, kPlain},
                      FieldCase{"Chip12Flag0", 12, 0, 6, 0, 0, false, 18, 4, false, kReversed},
                      FieldCase{"Chip8Plain", 8, 9, 6, 0, 1, false, 10, 4, false, kPlain},
                      FieldCase{"Chip8Ext", 8, 9, 6, 1, 1, false, 18, 4, false, kPlain},
                      FieldCase{"Chip9", 9, 0, 6, 1, 0, false, 9, 4, false, kReversed},
                      FieldCase{"Chip7Ext", 7, 0, 6, 1, 1, false, 18, 8, true, kPlain},
                      FieldCase{"Chip6Plain", 6, 4, 11, 0, 0, false, 9, 8, true, kPlain}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartScanTest, ForceGivesFixedValuesOnlyOnTheCodeFieldPath) {
  nchipID = 20;
  m_n9739Mode = 11;
  SetMainWord(997, 0x0101);
  ExplainStartScan(1);
  EXPECT_EQ(StartScans(), (Values{23, 23, 32, 32}));
  // With row type 0 the same chip goes back to the tail bytes and the force argument has no
  // effect: 0x0101 gives 1 and 1, and 16 and 0 are what a zero word 996 decodes to.
  m_n9739Mode = 0;
  ExplainStartScan(1);
  EXPECT_EQ(StartScans(), (Values{1, 1, 16, 0}));
}

TEST(StartScanTest, FieldMapChipsKeepTheirValues) {
  SetMainWord(997, 0x0101);
  // The expected values are not set here, so they must be in place before the first call. Neither
  // the tail bytes (1, 1) nor the forced 23, 23, 32, 32 may replace them. A chip that overwrote
  // them would also fail the chips after it, so the first id reported is the one to look at.
  for (uint32_t chip : {28u, 30u, 31u, 33u, 36u}) {
    nchipID = chip;
    ExplainStartScan(1);
    EXPECT_EQ(StartScans(), (Values{16, 14, 16, 14})) << chip;
  }
}

TEST(StartScanTest, FieldsWithoutAccessReadAsZeroDigits) {
  // Chip 8 at version 4 with a row-decoder type outside the grouped set has no access, and
  // type 11 is such a type: every digit reads 0, reversed to 5 while the flag is clear.
  nchipID = 8;
  m_nVersionID = 4;
  m_n9739Mode = 11;
  // All ones also cover words 996 and 997, so a field or tail byte that was read after all would
  // show up as a nonzero value.
  for (uint32_t w = 0; w < 1024; ++w) SetMainWord(w, 0xFFFF);
  m_nStartColor[3] = 1;
  ExplainStartScan(0);
  EXPECT_EQ(StartScans(), (Values{0, 0, 0, 0}));
  m_nStartColor[3] = 0;
  ExplainStartScan(0);
  EXPECT_EQ(StartScans(), (Values{55, 55, 55, 55}));
}

TEST(StartScanTest, BasesNearTheImageEndStayInside) {
  nchipID = 20;
  m_n9739Mode = 6;
  // Chip 20's first field lies 151 words past this base, beyond the image end. Such reads must
  // give 0, and the digits stay 0 only while the start-colour flag is clear; reversed they would
  // be 55.
  ICREGADDR = kMainWords - 10;
  BLACKADDR = 0;
  ZQ9737ADDR = 0;
  ExplainStartScan(0);
  EXPECT_EQ(StartScans(), (Values{0, 0, 0, 0}));
}

}  // namespace
}  // namespace lp
