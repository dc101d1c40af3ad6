// The bit-plane order of the selected PWM-mode candidate: the 9930 layout with its rotated
// tail and repeats, the plain map order and the fixed orders of the special sets.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "subframe/pwm/pwm_bit_order.h"
#include "subframe/pwm/pwm_mode_tables.h"

namespace lp {
namespace {

// An identity map: entry i of the order names slot row i.
constexpr uint32_t kIdentityMap[64] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

PwmModeRecord Layout9930(int32_t a, int32_t b, int32_t c, int32_t d, int32_t repeat) {
  PwmModeRecord r{};
  r.nPrefixBits = a;
  r.nGroupBits = b;
  r.nRowBits = c;
  r.nGroups = d;
  r.nRepeat = repeat;
  r.pCompactMap = kIdentityMap;
  return r;
}

std::vector<uint32_t> Order(size_t n) { return {m_nBitOrder, m_nBitOrder + n}; }

void MarkOrder() {
  for (uint32_t& e : m_nBitOrder) e = 99;
}

struct OrderCase {
  const char* name;
  uint32_t mode;
  std::vector<uint32_t> expected;  // entries 0..23; entry 24 stays untouched
};

class Order9930Test : public ::testing::TestWithParam<OrderCase> {};

TEST_P(Order9930Test, HeadThenRotatedTailThenRepeats) {
  const OrderCase& c = GetParam();
  nchipID = 6;
  m_n9930Mode = c.mode;
  MarkOrder();
  const PwmModeRecord rec = Layout9930(5, 3, 2, 4, 2);  // H = 8, T = 8, repeat 2
  BuildBitOrderTable(&rec);
  EXPECT_EQ(Order(24), c.expected);
  EXPECT_EQ(m_nBitOrder[24], 99u);
}

// clang-format off
const OrderCase kOrderCases[] = {
    {"Mode2", 2, {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 8, 9,
                  10, 11, 12, 13, 14, 15, 8, 9}},
    {"Mode3", 3, {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 8, 9, 10, 11,
                  12, 13, 14, 15, 8, 9, 10, 11}},
    {"Mode0", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                  8, 9, 10, 11, 12, 13, 14, 15}},
    {"Mode1", 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                  8, 9, 10, 11, 12, 13, 14, 15}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, Order9930Test, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildBitOrderTable, ShortTailNeverReadsPastTheLayout) {
  nchipID = 4;
  m_nVersionID = 8;
  m_n9930Mode = 3;
  MarkOrder();
  const PwmModeRecord rec = Layout9930(2, 1, 3, 1, 3);  // H = 3, T = 3 < the rotation of 4
  BuildBitOrderTable(&rec);
  EXPECT_EQ(Order(10), (std::vector<uint32_t>{0, 1, 2, 4, 5, 3, 4, 5, 3, 4}));
  EXPECT_EQ(m_nBitOrder[12], 99u);
}

TEST(BuildBitOrderTable, SpecialSetsOnlyAtTheirRate) {
  nchipID = 4;
  m_nVersionID = 3;
  m_nDefaultIndex = 2;
  PwmModeRecord rec = Layout9930(0, 0, 0, 0, 1);
  rec.nSlotRows = 30;

  m_nSpecialRefreshMode = 2;
  m_RefreshRateList[2].nRefreshRateHi = 3000;
  MarkOrder();
  BuildBitOrderTable(&rec);
  EXPECT_EQ(Order(4), (std::vector<uint32_t>{15, 12, 13, 14}));
  EXPECT_EQ(m_nBitOrder[17], 5u);
  EXPECT_EQ(m_nBitOrder[18], 99u);

  m_nSpecialRefreshMode = 1;
  m_RefreshRateList[2].nRefreshRateHi = 3960;
  nchipID = 5;
  MarkOrder();
  BuildBitOrderTable(&rec);
  EXPECT_EQ(Order(3), (std::vector<uint32_t>{15, 11, 12}));
  EXPECT_EQ(m_nBitOrder[20], 0u);
  EXPECT_EQ(m_nBitOrder[21], 99u);

  // The set in force but another rate: the record's slot-row order.
  m_nSpecialRefreshMode = 2;
  MarkOrder();
  BuildBitOrderTable(&rec);
  EXPECT_EQ(m_nBitOrder[0], 0u);
  EXPECT_EQ(m_nBitOrder[29], 29u);
  EXPECT_EQ(m_nBitOrder[30], 99u);
}

TEST(BuildBitOrderTable, RealRecordsKeepTheirMapLength) {
  // Chip 4 below version 8 reads nSlotRows entries of the map; at version 8 H + T x repeat.
  nchipID = 4;
  m_nVersionID = 3;
  m_nSpecialRefreshMode = 0;
  const PwmModeRecord& plain = m_PwmModeTable4[0];  // 80 slot rows
  MarkOrder();
  BuildBitOrderTable(&plain);
  EXPECT_NE(m_nBitOrder[79], 99u);
  EXPECT_EQ(m_nBitOrder[80], 99u);

  m_nVersionID = 8;
  m_n9930Mode = 0;
  const PwmModeRecord& layout = m_PwmModeTable9930[0];  // id 143: H 8, T 16, repeat 2
  MarkOrder();
  BuildBitOrderTable(&layout);
  const int32_t n =
      layout.nPrefixBits + layout.nGroupBits + layout.nRowBits * layout.nGroups * layout.nRepeat;
  EXPECT_NE(m_nBitOrder[n - 1], 99u);
  EXPECT_EQ(m_nBitOrder[n], 99u);

  MarkOrder();
  BuildBitOrderTable(nullptr);
  EXPECT_EQ(m_nBitOrder[0], 99u);
}

}  // namespace
}  // namespace lp
