// Row tables of chip id 22: the shift-position table, the rising and falling row-pair
// tables with their blocks, odd and large scan counts, and the ends that neither table may
// pass (the row-pair table that follows, the tail summary from word 933).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"

namespace lp {
namespace {

// The bases the chip-22 decoder sets.
constexpr uint32_t kZq = 139;
constexpr uint32_t kBlack = 539;
constexpr uint32_t kTail = 933;
constexpr uint16_t kUntouched = 0xA5A5;

struct Id22Setup {
  uint32_t shiftLen = 32;
  uint32_t scans = 16;
  uint32_t start0 = 16, start1 = 14, start2 = 16, start3 = 14;
};

void BuildTables(const Id22Setup& s) {
  std::fill(std::begin(usMain), std::end(usMain), kUntouched);
  ZQ9737ADDR = kZq;
  BLACKADDR = kBlack;
  m_nShiftLen = s.shiftLen;
  m_nScanNum = s.scans;
  m_nStartScan0 = s.start0;
  m_nStartScan1 = s.start1;
  m_nStartScan2 = s.start2;
  m_nStartScan3 = s.start3;
  BuildRowChipRegsId22();
}

std::vector<uint16_t> Words(uint32_t from, uint32_t count) {
  return std::vector<uint16_t>(usMain + from, usMain + from + count);
}

// Index of the first word at or after `from` that still holds the fill value.
uint32_t FirstUntouched(uint32_t from) {
  uint32_t w = from;
  while (w < kMainWords && usMain[w] != kUntouched) ++w;
  return w;
}

TEST(ShiftPositionTable, ShiftLength32CountsDownTo8) {
  BuildTables({});
  EXPECT_EQ(FirstUntouched(kZq), kZq + 96);
  for (uint32_t i = 0; i < 32; ++i) {
    const uint16_t v = static_cast<uint16_t>(32 - 1 - i + 8);
    EXPECT_EQ(Words(kZq + 3 * i, 3), (std::vector<uint16_t>{v, v, v})) << i;
  }
  EXPECT_EQ(usMain[kZq], 39);
  EXPECT_EQ(usMain[kZq + 95], 8);
}

// 400 words lie between the two bases: 133 whole triples and the first word of the 134th,
// which the table keeps from shift length 134 on (0x0082 at shift length 256).
TEST(ShiftPositionTable, LongShiftFillsEveryWordBeforeTheRowPairTable) {
  struct Case {
    uint32_t shiftLen;
    uint16_t lastWord;
  };
  for (const Case c : {Case{256, 0x0082}, Case{134, 8}, Case{512, 512 - 1 - 133 + 8}}) {
    BuildTables({.shiftLen = c.shiftLen});
    EXPECT_EQ(usMain[kZq], c.shiftLen + 7) << c.shiftLen;
    EXPECT_EQ(usMain[kZq + 3 * 132 + 2], c.shiftLen - 1 - 132 + 8) << c.shiftLen;
    EXPECT_EQ(usMain[kBlack - 1], c.lastWord) << c.shiftLen;
    EXPECT_EQ(usMain[kBlack], 0x01) << c.shiftLen;  // the row-pair table's own first word
  }
  BuildTables({.shiftLen = 133});  // 399 words: the last one stays
  EXPECT_EQ(usMain[kBlack - 2], 8);
  EXPECT_EQ(usMain[kBlack - 1], kUntouched);
}

TEST(ShiftPositionTable, ZeroShiftLengthWritesNothing) {
  BuildTables({.shiftLen = 0});
  EXPECT_EQ(usMain[kZq], kUntouched);
  // A block is still written: P = 0 div 8 counts as one block.
  EXPECT_EQ(FirstUntouched(kBlack), kBlack + 24);
}

TEST(RowPairTable, RisingSixteenScansFourBlocks) {
  BuildTables({});
  const std::vector<uint16_t> block = Words(kBlack, 24);
  EXPECT_EQ(Words(kBlack, 6), (std::vector<uint16_t>{0x01, 0x12, 0x01, 0x23, 0x34, 0x23}));
  EXPECT_EQ(Words(kBlack + 21, 3), (std::vector<uint16_t>{0xEF, 0xF0, 0xEF}));
  for (uint32_t u = 1; u < 4; ++u) EXPECT_EQ(Words(kBlack + 24 * u, 24), block) << u;
  EXPECT_EQ(FirstUntouched(kBlack), kBlack + 96);
  // Every word pairs its row with the next one up.
  for (uint16_t w : block) EXPECT_EQ(w & 0xF, ((w >> 4) + 1) % 16) << w;
}

TEST(RowPairTable, FallingWrapsBelowRowZero) {
  BuildTables({.start0 = 1, .start1 = 2, .start2 = 3, .start3 = 1});
  EXPECT_EQ(Words(kBlack, 6), (std::vector<uint16_t>{0x10, 0x21, 0x32, 0xFE, 0x0F, 0x10}));
  const std::vector<uint16_t> block = Words(kBlack, 24);
  for (uint16_t w : block) EXPECT_EQ(w & 0xF, ((w >> 4) + 15) % 16) << w;
  EXPECT_EQ(Words(kBlack + 72, 24), block);
  EXPECT_EQ(FirstUntouched(kBlack), kBlack + 96);
}

TEST(RowPairTable, OddScanCountEndsWithTheRowAlone) {
  BuildTables({.shiftLen = 30, .scans = 15, .start0 = 14, .start1 = 13, .start2 = 16});
  // Rows start at 0, 1 and 0; seven pair steps, then the eighth with partner 0.
  EXPECT_EQ(Words(kBlack, 3), (std::vector<uint16_t>{0x01, 0x12, 0x01}));
  EXPECT_EQ(Words(kBlack + 18, 3), (std::vector<uint16_t>{0xCD, 0xDE, 0xCD}));
  EXPECT_EQ(Words(kBlack + 21, 3), (std::vector<uint16_t>{0xE0, 0x00, 0xE0}));
  // N = 8 steps, P = 30 div 7 = 4 blocks.
  EXPECT_EQ(FirstUntouched(kBlack), kBlack + 96);
  EXPECT_EQ(Words(kBlack + 72, 24), Words(kBlack, 24));
}

TEST(RowPairTable, AboveSixteenScansRowAndPartnerOverlap) {
  BuildTables({.scans = 32, .start0 = 11});
  EXPECT_EQ(usMain[kBlack], 0x155);                // row 20, partner 21
  EXPECT_EQ(FirstUntouched(kBlack), kBlack + 96);  // 16 steps, P = 2
}

TEST(RowPairTable, LargeOddScanCountIsOneBlock) {
  BuildTables({.scans = 255, .start0 = 0, .start1 = 0, .start2 = 0});
  // 127 pair steps and the odd one: 384 words; P = 32 div 127 = 0 counts as one block.
  EXPECT_EQ(FirstUntouched(kBlack), kBlack + 384);
  EXPECT_EQ(usMain[kBlack], (254 << 4) | 0);  // row 254 pairs with row 0
  EXPECT_EQ(usMain[kBlack + 381], 253 << 4);  // the odd step: row 253 alone
}

TEST(RowPairTable, StopsBeforeTheTailSummary) {
  BuildTables({.shiftLen = 512, .scans = 256});
  // 128 steps in 4 blocks would be 1536 words; 394 words lie before word 933: 131 triples.
  EXPECT_EQ(FirstUntouched(kBlack), kBlack + 3 * 131);
  for (uint32_t w = kBlack + 3 * 131; w < 1100; ++w) EXPECT_EQ(usMain[w], kUntouched) << w;
  EXPECT_EQ(usMain[kBlack + 3 * 128], usMain[kBlack]);  // the second block has begun
}

TEST(RowPairTable, HugeScanCountStaysBounded) {
  BuildTables({.shiftLen = 4095, .scans = 0x7FFFFFFFu});
  EXPECT_EQ(FirstUntouched(kBlack), kBlack + 3 * 131);
  EXPECT_EQ(usMain[kTail], kUntouched);
}

TEST(RowPairTable, OneScanIsASingleStep) {
  BuildTables({.scans = 1});
  EXPECT_EQ(Words(kBlack, 3), (std::vector<uint16_t>{0, 0, 0}));
  EXPECT_EQ(usMain[kBlack + 3], kUntouched);
}

TEST(RowPairTable, NoScansNoTable) {
  for (uint32_t scans : {0u, 0xFFFFFFFFu}) {
    BuildTables({.scans = scans});
    EXPECT_EQ(usMain[kBlack], kUntouched) << scans;
    EXPECT_EQ(usMain[kZq], 39) << scans;  // the shift-position table does not depend on it
  }
}

TEST(Id22Tables, BaseInTheTailWritesNothing) {
  std::fill(std::begin(usMain), std::end(usMain), kUntouched);
  ZQ9737ADDR = kTail;
  BLACKADDR = 2000;
  m_nShiftLen = 32;
  m_nScanNum = 16;
  BuildRowChipRegsId22();
  for (uint32_t w = 0; w < kMainWords; ++w) ASSERT_EQ(usMain[w], kUntouched) << w;
}

}  // namespace
}  // namespace lp
