// Start-scan codes: the field values of each row-decoder type (scan-sequence sets, type-8
// patterns, start-scan digits in both orientations), where each chip keeps them, the cases
// that write nothing, and the doubling pass of chips 4 and 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/registers/start_scan_regs.h"
#include "params/timing.h"

namespace lp {
namespace {

using Fields = std::array<uint16_t, 6>;

// A case's highest expected word above this base is 126 + 8 * 25 + 7 = 333, below kBlack, so a
// write relative to one base can't pass for one relative to the other.
constexpr uint32_t kIc = 126;
constexpr uint32_t kBlack = 400;

// An aggregate filled by position in the case tables, so changing the member order changes the
// meaning of the rows. Members left out keep their defaults, but an explicit {} for starts gives
// four zeros.
struct ChipSetup {
  uint32_t chip, version, mode;
  uint32_t sclk = 0;
  uint32_t ext = 0;
  uint32_t colorFlag = 0;
  uint32_t rowMode = 0;
  std::array<uint32_t, 4> starts = {23, 23, 32, 32};
  uint32_t flag9739 = 0;
  uint32_t scans = 16;
};

// These globals outlive a test, so every setup writes all of them again. usMain isn't touched
// here; a test clears or seeds it itself.
void Apply(const ChipSetup& s) {
  nchipID = s.chip;
  m_nVersionID = s.version;
  m_n9739Mode = s.mode;
  nSclk_mode = s.sclk;
  m_nExtRegLayout = s.ext;
  m_nStartColor[3] = s.colorFlag;
  m_nRowMode = s.rowMode;
  m_nStartScan0 = s.starts[0];
  m_nStartScan1 = s.starts[1];
  m_nStartScan2 = s.starts[2];
  m_nStartScan3 = s.starts[3];
  m_n9739Flag = s.flag9739;
  m_nScanNum = s.scans;
  ICREGADDR = kIc;
  BLACKADDR = kBlack;
  ZQ9737ADDR = 500;
  FLEXOEADDR = 600;
}

// Where field k is expected: base + stride * (block + k) + offset, for each offset.
struct Where {
  bool black;
  int32_t stride;
  int32_t block;
  std::vector<int32_t> offsets;
  bool doubled;
};

// Undoes the doubling, in which each bit of a byte becomes two equal neighbours (0x12 gives
// 0x030C), then keeps six bits for fields 0 to 4 and two for field 5. Higher bits are dropped
// without notice.
uint16_t ReadField(uint32_t word, uint32_t k, bool doubled) {
  const uint16_t v = doubled ? CompactDoubleBits(usMain[word]) : usMain[word];
  return static_cast<uint16_t>(v & (k == 5 ? 0x3 : 0x3F));
}

struct PlaceCase {
  const char* name;
  ChipSetup setup;
  Fields fields;
  Where where;
};

class StartScanPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// Marks each expected word while checking it, then demands zero everywhere else, so an extra write
// at a wrong stride, block or offset fails even when the right words are correct.
TEST_P(StartScanPlaceTest, WritesTheFieldsAtTheChipsPositionsOnly) {
  const PlaceCase& c = GetParam();
  Apply(c.setup);
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  SetStartScanRegs6619();

  std::vector<bool> expected(kMainWords, false);
  const uint32_t base = c.where.black ? kBlack : kIc;
  for (uint32_t k = 0; k < 6; ++k) {
    for (int32_t off : c.where.offsets) {
      // For Chip8v9Type7, field 0 is expected at 126 + 4 * (10 + 0) + 3 = 169 and field 5 at 189.
      const uint32_t word = base + c.where.stride * (c.where.block + k) + off;
      expected[word] = true;
      EXPECT_EQ(ReadField(word, k, c.where.doubled), c.fields[k])
          << "field " << k << " word " << word;
      // A six-bit field doubles to twelve bits, so the top four must be clear; ReadField masks
      // them away.
      if (c.where.doubled) {
        EXPECT_EQ(usMain[word] & 0xF000, 0) << "word " << word;
      }
    }
  }
  for (uint32_t w = 0; w < kMainWords; ++w) {
    if (!expected[w]) {
      ASSERT_EQ(usMain[w], 0) << "word " << w;
    }
  }
}

// Five fields of six bits and one of two form a 32-bit string, field 0 lowest. The second set is
// the first with every bit inverted: 36 ^ 63 = 27 and 3 ^ 3 = 0.
constexpr Fields kRm0First = {36, 19, 14, 57, 36, 3};
constexpr Fields kRm0Second = {27, 44, 49, 6, 27, 0};
// The turned sets invert the low 16 bits of the plain ones: fields 0 and 1 and the low four bits
// of field 2, so 14 (001110) becomes 1 (000001). Fields 3 to 5 stay.
constexpr Fields kRm0TurnedFirst = {27, 44, 1, 57, 36, 3};
constexpr Fields kRm0TurnedSecond = {36, 19, 62, 6, 27, 0};
// Read as two-bit digits, lowest first, 58 is 2, 2, 3 and 43 is 3, 2, 2: the string repeats 2, 2,
// 3, 3. k3322 is the same pattern begun two digits later.
constexpr Fields k2233 = {58, 43, 47, 62, 58, 3};
constexpr Fields k3322 = {47, 62, 58, 43, 47, 2};
// Each decimal digit is stored twice, tens first, so 23 becomes 2, 2, 3, 3 and field 0 is 2 | 2 <<
// 2 | 3 << 4 = 58.
constexpr Fields kStarts = {58, 43, 63, 43, 47, 2};          // 23, 23, 32, 32
// Reversing replaces a digit d by 5 - d, which swaps 2 and 3: field 0 becomes 3 | 3 << 2 | 2 << 4
// = 47.
constexpr Fields kStartsReversed = {47, 62, 42, 62, 58, 3};  // the same, reversed

// clang-format off
const PlaceCase kPlaceCases[] = {
    // Type 7 with flag bit 0 clear, S3 and the row-decoder flag not 1: chips of the first
    // orientation group take the second set, chip 20 the first.
    {"Chip8v9Type7", {8, 9, 7}, kRm0Second, {false, 4, 10, {3}, false}},
    {"Chip8v9Type7Ext", {8, 9, 7, 0, 1}, kRm0Second, {false, 4, 18, {3}, false}},
    {"Chip8v9Type7Flag1", {8, 9, 7, 0, 0, 1}, kRm0First, {false, 4, 10, {3}, false}},
    {"Chip20Type7", {20, 0, 7}, kRm0First, {false, 8, 9, {7}, true}},
    {"Chip20Type7StartScan3Is1", {20, 0, 7, 0, 0, 0, 0, {23, 23, 32, 1}}, kRm0TurnedSecond,
     {false, 8, 9, {7}, true}},
    {"Chip9Type7Sclk1", {9, 0, 7, 1}, kRm0Second, {false, 8, 9, {7}, true}},
    {"Chip7Type7", {7, 0, 7}, kRm0Second, {false, 8, 9, {7}, true}},
    // Type 8: the pattern follows the scan count only.
    {"Chip9Type8Scan7", {9, 0, 8, 0, 0, 0, 1, {}, 0, 7}, k2233, {false, 4, 9, {3}, false}},
    {"Chip9Type8Scan8", {9, 0, 8, 1, 0, 0, 1, {}, 0, 8}, k3322, {false, 4, 9, {3}, false}},
    {"Chip7Type8", {7, 0, 8, 0, 0, 0, 0, {}, 0, 32}, k3322, {false, 8, 9, {7}, true}},
    {"Chip24Type8", {24, 0, 8, 0, 0, 0, 0, {}, 0, 4}, k2233, {true, 1, 18, {0}, false}},
    // Type 6: the start-scan digits; chips 7, 8, 9, 11, 12, 17, 24 reverse with flag bit 0
    // clear, chips 4, 6, 10, 20 with it set.
    {"Chip8v10Type6Sclk1", {8, 10, 6, 1, 0, 1}, kStarts, {false, 8, 10, {7}, true}},
    {"Chip8v10Type6Reversed", {8, 10, 6, 0, 0, 0}, kStartsReversed, {false, 4, 10, {3}, false}},
    {"Chip24Type6Sclk1", {24, 0, 6, 1, 0, 1}, kStarts, {true, 2, 18, {1}, false}},
    {"Chip7Type6", {7, 0, 6, 0, 0, 1}, kStarts, {false, 4, 9, {3}, false}},
    {"Chip20Type6", {20, 0, 6}, kStarts, {false, 8, 9, {7}, true}},
    {"Chip20Type6ReversedExt", {20, 0, 6, 0, 1, 1}, kStartsReversed, {false, 8, 18, {7}, true}},
    {"Chip6Type6Reversed", {6, 1, 6, 0, 0, 1}, kStartsReversed, {false, 8, 9, {7}, true}},
    // Not reversed, chip 6 (other than version 5) stores the fields of 23, 23, 32, 32.
    {"Chip6Type6FixedFields", {6, 1, 6, 0, 0, 0, 0, {10, 11, 12, 13}}, kStarts,
     {false, 8, 9, {7}, true}},
    // Types 10 and 11 on three words per block.
    {"Chip12Type11", {12, 0, 11, 0, 0, 1}, kStarts, {false, 4, 18, {1, 2, 3}, false}},
    {"Chip10v8Type10RowMode1", {10, 8, 10, 0, 0, 0, 1}, k2233, {false, 8, 9, {5, 6, 7}, true}},
    {"Chip10v8Type10Reversed", {10, 8, 10, 0, 0, 1, 1}, {47, 62, 58, 43, 47, 0},
     {false, 8, 9, {5, 6, 7}, true}},
    {"Chip4v1Type11", {4, 1, 11, 0, 0, 1}, kStartsReversed, {false, 8, 20, {5, 6, 7}, true}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, StartScanPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Scan-sequence sets by row mode, read through type 10 of chip 12 (first set unless the
// orientation is reversed, that is unless flag bit 0 is clear).
struct SequenceCase {
  const char* name;
  uint32_t rowMode, startScan3, flag9739, colorFlag;
  Fields fields;
};

class ScanSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ScanSequenceTest, RowModeChoosesTheSets) {
  const SequenceCase& c = GetParam();
  ChipSetup s{12, 0, 10};
  s.rowMode = c.rowMode;
  s.starts[3] = c.startScan3;
  s.flag9739 = c.flag9739;
  s.colorFlag = c.colorFlag;
  Apply(s);
  SetStartScanRegs6619();
  for (uint32_t k = 0; k < 6; ++k) {
    for (uint32_t off : {1u, 2u, 3u})
      EXPECT_EQ(ReadField(kIc + 4 * (18 + k) + off, k, false), c.fields[k]) << k;
  }
}

// In row mode 0 either a startScan3 of 1 or a flag9739 of 1 leads to the turned sets. The rows for
// modes 2, 3 and 7 expect all 32 bits set.
const SequenceCase kSequenceCases[] = {
    {"RowMode0First", 0, 14, 0, 1, kRm0First},
    {"RowMode0Second", 0, 14, 0, 0, kRm0Second},
    {"RowMode0StartScan3Is1", 0, 1, 0, 1, kRm0TurnedFirst},
    {"RowMode0FlagSecond", 0, 14, 1, 0, kRm0TurnedSecond},
    {"RowMode1First", 1, 14, 0, 1, k2233},
    {"RowMode1SecondEndsIn0", 1, 14, 0, 0, {47, 62, 58, 43, 47, 0}},
    {"RowMode2", 2, 14, 0, 1, {63, 63, 63, 63, 63, 3}},
    {"RowMode3Second", 3, 1, 1, 0, {63, 63, 63, 63, 63, 3}},
    {"RowMode7", 7, 14, 0, 0, {63, 63, 63, 63, 63, 3}},
};

// GoogleTest needs unique parameter names made of letters, digits and underscores, which binds the
// name of every new row.
INSTANTIATE_TEST_SUITE_P(Sets, ScanSequenceTest, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NothingCase {
  const char* name;
  ChipSetup setup;
};

class StartScanNothingTest : public ::testing::TestWithParam<NothingCase> {};

TEST_P(StartScanNothingTest, LeavesTheImageUnchanged) {
  Apply(GetParam().setup);
  // Random words make a stray write of zero visible too, and the fixed seed makes a failure
  // repeatable.
  std::mt19937 rng(99);
  for (uint32_t w = 0; w < 2048; ++w) usMain[w] = static_cast<uint16_t>(rng());
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  SetStartScanRegs6619();
  EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(usMain)));
}

// Some of these chips do store other types: chip 7 writes for types 6 to 8 but not for 10.
// Chip4Version3 and Type24 also show the doubling pass staying off, since on random words it would
// rewrite words 3 and 7.
const NothingCase kNothingCases[] = {
    {"Chip5", {5, 0, 6}},          {"Chip22", {22, 0, 6}},        {"Chip28", {28, 0, 7}},
    {"Chip30", {30, 0, 8}},        {"Chip31", {31, 0, 6}},        {"Chip33", {33, 0, 11}},
    {"Chip36", {36, 0, 10}},       {"Chip14", {14, 0, 6}},        {"WordChip2", {2, 0, 6}},
    {"Version3", {8, 3, 6}},       {"Chip4Version3", {4, 3, 8}},  {"Type21", {20, 0, 21}},
    {"Type22", {12, 0, 22}},       {"Type24", {4, 1, 24}},        {"Type25", {24, 0, 25}},
    {"Type2", {20, 0, 2}},         {"Type9", {12, 0, 9}},         {"Chip7Type10", {7, 0, 10}},
    {"Chip9Type11", {9, 0, 11}},   {"Chip11Type10", {11, 0, 10}}, {"Chip24Type11", {24, 0, 11}},
    {"Chip8v7Type10", {8, 7, 10}}, {"Chip6v1Type11", {6, 1, 11}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartScanNothingTest, ::testing::ValuesIn(kNothingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartScanDigits, DigitsOutsideAPlaceReachTheRegisterUnmasked) {
  // 47 puts the units digit 7 into a 2-bit place; the composite value is written as it is.
  ChipSetup s{12, 0, 11, 0, 0, 1, 0, {47, 23, 32, 32}};
  Apply(s);
  SetStartScanRegs6619();
  // The digits 4, 4, 7 are joined with OR; adding them would give 4 + 16 + 112 = 0x84. The 7
  // reaches bit 6, beyond the six-bit field.
  EXPECT_EQ(usMain[kIc + 4 * 18 + 1], 0x74);  // 4 | 4 << 2 | 7 << 4
  EXPECT_EQ(usMain[kIc + 4 * 19 + 1], 7 | 2 << 2 | 2 << 4);

  // Reversed, 7 gives the digits 5 and 5 - 7: the low 16 bits of the sum land in the word.
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  s.colorFlag = 0;
  s.starts = {7, 23, 32, 32};
  Apply(s);
  SetStartScanRegs6619();
  // 5 | 5 << 2 is 0x15 and -2 << 4 is 0xFFE0 in 16 bits; together they give 0xFFF5.
  EXPECT_EQ(usMain[kIc + 4 * 18 + 1], 0xFFF5);

  // Doubled, only the low 8 bits of the composite value are expanded.
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  Apply({20, 0, 11, 0, 0, 0, 0, {47, 23, 32, 32}});
  SetStartScanRegs6619();
  // Chip 20 doesn't reverse with flag bit 0 clear, so the composite is 0x74 again, and it doubles
  // to 0x3F30.
  EXPECT_EQ(usMain[kIc + 8 * 9 + 5], ExpandDoubleBits(0x74));
}

// A group is eight words counted from ICREGADDR. The pass doubles the high byte of word 0 into
// word 3 and the low byte into word 7. Run doesn't clear the image, so a test can seed word 0
// first.
class DoublingPassTest : public ::testing::Test {
 protected:
  void Run(uint32_t mode, uint32_t scans, uint32_t blackAddr, uint32_t chip = 4) {
    ChipSetup s{chip, 1, mode};
    s.scans = scans;
    Apply(s);
    // Has to follow Apply, which sets BLACKADDR to 400. The distance between the bases limits how
    // many groups the pass handles.
    BLACKADDR = blackAddr;
    SetStartScanRegs6619();
  }
};

TEST_F(DoublingPassTest, RebuildsWords3And7FromWord0OfEveryGroup) {
  for (uint32_t chip : {4u, 10u}) {
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    for (uint32_t g = 0; g < 17; ++g) usMain[kIc + 8 * g] = static_cast<uint16_t>(0x1234 + g);
    usMain[kIc + 8 * 2] = 0xFFFF;  // skipped: words 3 and 7 keep their values
    usMain[kIc + 8 * 2 + 3] = 0xAAAA;
    usMain[kIc + 8 * 2 + 7] = 0x5555;
    // Group 16 would need word 8 * 16 + 7 = 135, one past the range, so it is left out although
    // its word 0 is seeded.
    Run(7, 16, kIc + 135, chip);  // 135 words: groups 0 to 15
    // Literal values let group 0 check the expansion itself; the loop below takes its expectations
    // from ExpandDoubleBits.
    EXPECT_EQ(usMain[kIc + 3], 0x030C);
    EXPECT_EQ(usMain[kIc + 7], 0x0F30);
    for (uint32_t g = 1; g < 16; ++g) {
      if (g == 2) continue;
      const uint16_t w = static_cast<uint16_t>(0x1234 + g);
      EXPECT_EQ(usMain[kIc + 8 * g + 3], ExpandDoubleBits(w >> 8)) << g;
      EXPECT_EQ(usMain[kIc + 8 * g + 7], ExpandDoubleBits(w & 0xFF)) << g;
    }
    EXPECT_EQ(usMain[kIc + 8 * 2 + 3], 0xAAAA);
    EXPECT_EQ(usMain[kIc + 8 * 2 + 7], 0x5555);
    EXPECT_EQ(usMain[kIc + 8 * 16 + 3], 0);
    EXPECT_EQ(usMain[kIc + 8 * 16 + 7], 0);
  }
}

// Word 0 keeps 0xABCD and only the doubled copy takes the count. The low byte 0xCD keeps its top
// two bits, 0xC0, and its low six become 5 - 1 = 4, giving 0xC4.
TEST_F(DoublingPassTest, Type8CopiesTheScanCountIntoGroup1) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  usMain[kIc + 8] = 0xABCD;
  Run(8, 5, 400);
  EXPECT_EQ(usMain[kIc + 8], 0xABCD);
  EXPECT_EQ(usMain[kIc + 11], ExpandDoubleBits(0xAB));
  EXPECT_EQ(usMain[kIc + 15], ExpandDoubleBits(0xC4));  // low six bits 4: scan count - 1

  usMain[kIc + 8] = 0xABCD;
  Run(8, 40, 400);
  EXPECT_EQ(usMain[kIc + 15], ExpandDoubleBits(0xC7));  // 7 from 8 scans on
}

// The image starts at zero, so word 7 can hold a doubled field only if the pass runs after the
// fields are written. Fields are below 64, so the high byte, and with it word 3, is 0.
TEST_F(DoublingPassTest, FieldBlocksGetTheirDoubledCopiesToo) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  Run(6, 16, 400);  // flag bit 0 clear: 23, 23, 32, 32 not reversed
  for (uint32_t k = 0; k < 6; ++k) {
    const uint32_t group = kIc + 8 * (20 + k);
    for (uint32_t j : {0u, 1u, 2u, 4u, 5u, 6u}) EXPECT_EQ(usMain[group + j], kStarts[k]) << k;
    EXPECT_EQ(usMain[group + 3], 0);
    EXPECT_EQ(usMain[group + 7], ExpandDoubleBits(kStarts[k]));
  }
}

// If the pass ran, word 7 of group 0 would become 0x0F30.
TEST_F(DoublingPassTest, NotInTypes10And11NorForVersion8) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  usMain[kIc] = 0x1234;
  Run(10, 16, 400);
  EXPECT_EQ(usMain[kIc + 7], 0);
  ChipSetup s{4, 8, 7};
  Apply(s);
  SetStartScanRegs6619();
  EXPECT_EQ(usMain[kIc + 7], 0);
}

TEST_F(DoublingPassTest, BasesOutsideTheImageTouchNothing) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  // Type 8 would leave a trace even on a zero image: 16 scans put 7 into group 1, doubled to
  // 0x003F, and a base of -8 would place that at index 7.
  ChipSetup s{4, 1, 8};
  Apply(s);
  ICREGADDR = 0xFFFFFFF8u;  // as a signed index -8: +8g + 3 would land inside
  BLACKADDR = 0x7FFFFFFFu;
  SetStartScanRegs6619();
  for (uint32_t w = 0; w < kMainWords; ++w) ASSERT_EQ(usMain[w], 0) << w;
}

}  // namespace
}  // namespace lp
