// The scan-count rule of the 9935-family mode table: bit count, bit-plane order of every row
// and the effective bit count returned.
#include <gtest/gtest.h>

#include <string>

#include "core/mode_table_9935.h"
#include "core/mode_table_adjust.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

struct AdjustCase {
  const char* name;
  uint32_t chip, scan, rowType, redStart;
  uint32_t rowBits;
  // The returned count can be lower than rowBits: for chip 8 at scan 40 with red start 2 the rows
  // hold 11 bits and the call gives 10.
  int32_t result;
};

class AdjustModeTableTest : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustModeTableTest, RewritesEveryRowBeforeTheEndRow) {
  const AdjustCase& c = GetParam();
  nchipID = c.chip;
  m_nScanNum = c.scan;
  m_n9739Mode = c.rowType;
  m_nStartColor[0] = c.redStart;
  EXPECT_EQ(AdjustModeTableBits(), c.result);
  uint32_t rows = 0;
  // The walk stops at the first end id; the row count is compared afterwards, so an end id that
  // comes too early does not pass.
  for (uint32_t i = 0; m_ModeTable9935[i].nId != kModeTable9935EndId; ++i, ++rows) {
    const ModeRecord9935& row = m_ModeTable9935[i];
    ASSERT_EQ(row.nBitCount, c.rowBits) << i;
    ASSERT_NE(row.pBitOrder, nullptr);
    // Most significant bit first, down to bit 0.
    for (uint32_t k = 0; k < c.rowBits; ++k) ASSERT_EQ(row.pBitOrder[k], c.rowBits - 1 - k) << i;
  }
  EXPECT_EQ(rows, kModeTable9935Rows);
  // The end row keeps the stored order list, so the rewrite has to stop before it.
  EXPECT_EQ(m_ModeTable9935[kModeTable9935Rows].pBitOrder, kBitOrder9935Stored);
}

// Neighbouring scan counts sit on both sides of a limit: chip 8 goes from 11 to 10 bits between 57
// and 58, chip 12 from 12 to 11 between 52 and 53. Row type 10 gives 12 bits where type 0 with the
// same chip, scan and red start gives 10.
INSTANTIATE_TEST_SUITE_P(Rule, AdjustModeTableTest,
                         ::testing::Values(AdjustCase{"Chip17Scan40Red1", 17, 40, 0, 1, 11, 11},
                                           AdjustCase{"Chip8Scan40Red2", 8, 40, 0, 2, 11, 10},
                                           AdjustCase{"Chip8Scan58", 8, 58, 0, 0, 10, 10},
                                           AdjustCase{"Chip8Scan57", 8, 57, 0, 0, 11, 11},
                                           AdjustCase{"Chip12Scan58Red1", 12, 58, 0, 1, 10, 10},
                                           AdjustCase{"Chip12Scan57Red2", 12, 57, 0, 2, 10, 10},
                                           AdjustCase{"Chip12Scan53Red0", 12, 53, 0, 0, 11, 11},
                                           AdjustCase{"Chip12Scan53Red1", 12, 53, 0, 1, 11, 11},
                                           AdjustCase{"Chip12Scan52Red0", 12, 52, 0, 0, 12, 12},
                                           AdjustCase{"Chip17Scan20Red2", 17, 20, 0, 2, 10, 10},
                                           AdjustCase{"TripledTypeIgnoresRed", 17, 20, 10, 2, 12,
                                                      12},
                                           AdjustCase{"RedOutOfRangeIsZero", 12, 20, 0, 3, 12, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// The table is global and holds the last result. Going from 12 bits to 10 and back to 12 shows
// that a call can raise the count again, not only lower it.
TEST(AdjustModeTableBitsTest, LastAdjustmentStays) {
  nchipID = 12;
  m_nScanNum = 20;
  AdjustModeTableBits();
  m_nScanNum = 64;
  AdjustModeTableBits();
  EXPECT_EQ(m_ModeTable9935[0].nBitCount, 10u);
  m_nScanNum = 20;
  AdjustModeTableBits();
  EXPECT_EQ(m_ModeTable9935[kModeTable9935Rows - 1].nBitCount, 12u);
}

}  // namespace
}  // namespace lp
