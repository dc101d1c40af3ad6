// Setting the fix value and fix mode by chip; reading them back from the image, and the
// globals both refresh.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/column/fix_value.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "params/column.h"

namespace lp {
namespace {

struct FixCase {
  const char* name;
  uint32_t chip;
  uint16_t word1015;
  uint16_t word1019;
  uint16_t word1026;
  uint32_t mode;       // output; 555 when not written
  double value;        // output
  uint32_t fixMode;    // m_nFixMode afterwards (starts at 11)
  uint32_t fixMode12;  // m_nFixMode12 afterwards (starts at 22)
  double r0Scale;      // m_dR0Scale afterwards (starts at 3.5)
};

class GetFixValueTest : public ::testing::TestWithParam<FixCase> {};

TEST_P(GetFixValueTest, ReadsAndRefreshesByChip) {
  const FixCase& c = GetParam();
  nchipID = c.chip;
  bLoad = 1;
  usMain[1015] = c.word1015;
  usMain[1019] = c.word1019;
  usMain[1026] = c.word1026;
  m_nFixMode = 11;
  m_nFixMode12 = 22;
  m_dR0Scale = 3.5;
  uint32_t mode = 555;
  double value = -1.0;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  EXPECT_EQ(mode, c.mode);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(m_nFixMode, c.fixMode);
  EXPECT_EQ(m_nFixMode12, c.fixMode12);
  EXPECT_EQ(m_dR0Scale, c.r0Scale);
}

const FixCase kFixCases[] = {
    {"Chip12NotScaled", 12, 9, 1, 0, 1, 9.0, 11, 1, 9.0},
    {"Chip17NotScaled", 17, 7, 2, 0, 2, 7.0, 11, 22, 7.0},
    {"Chip8KeepsNoMode", 8, 6, 2, 0, 555, 6.0, 11, 22, 6.0},
    {"Chip24", 24, 250, 3, 0, 3, 2.5, 3, 22, 2.5},
    {"Chip36", 36, 50, 0, 0, 0, 0.5, 0, 22, 0.5},
    {"Chip20ModeFromWord1026", 20, 450, 9, 0x0042, 8, 4.5, 8, 22, 4.5},
    {"Chip22ModeFromWord1026", 22, 100, 9, 0xFFF8, 0x1FFF, 1.0, 0x1FFF, 22, 1.0},
    {"GenericRaisedTo1", 6, 50, 4, 0, 4, 1.0, 4, 22, 1.0},
    {"GenericNothingSetKeepsGlobals", 4, 50, 0, 0, 0, 1.0, 11, 22, 3.5},
    {"GenericModeZeroOtherValue", 7, 125, 0, 0, 0, 1.25, 0, 22, 1.25},
};

INSTANTIATE_TEST_SUITE_P(Chips, GetFixValueTest, ::testing::ValuesIn(kFixCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetFixValue, StatusBeforeAnyRead) {
  usMain[1015] = 400;
  usMain[1019] = 3;
  uint32_t mode = 555;
  double value = -1.0;

  // 990X chips forward before the load test; without a 990X image the family answers 5.
  nchipID = 16;
  bLoad = 0;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_NOT_LOADED);
  EXPECT_EQ(mode, 555u);

  nchipID = 6;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(GetFixValue(nullptr, &value), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetFixValue(&mode, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(mode, 555u);
  EXPECT_EQ(value, -1.0);
  EXPECT_EQ(m_dR0Scale, 0.0);
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  EXPECT_EQ(value, 4.0);
}

// ---- SetFixValue

using test::DriverBits;
using test::SelectChip;

TEST(SetFixValue, GenericChipStoresHundredthsAndMode) {
  SelectChip(4);
  m_nFixMode = 7;
  m_dR0Scale = 2.5;
  EXPECT_EQ(SetFixValue(3, 1.234), LP_OK);
  EXPECT_EQ(usMain[1015], 123);
  EXPECT_EQ(usMain[1019], 3);
  EXPECT_EQ(m_nFixMode, 3u);
  EXPECT_EQ(m_dR0Scale, 1.234);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  // The same pair again changes nothing.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetFixValue(3, 1.23), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(m_dR0Scale, 1.234);

  // 0 / 1.0 means no fix value: the words take it, the globals keep the last pair.
  EXPECT_EQ(SetFixValue(0, 1.0), LP_OK);
  EXPECT_EQ(usMain[1015], 100);
  EXPECT_EQ(usMain[1019], 0);
  EXPECT_EQ(m_nFixMode, 3u);
  EXPECT_EQ(m_dR0Scale, 1.234);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

struct GenericModeCase {
  const char* name;
  uint32_t mode;
  uint32_t status;
  uint16_t word16Bits8to10;
  uint32_t scanXferCountA;
  uint16_t word1019;
};

class SetFixValueGenericModeTest : public ::testing::TestWithParam<GenericModeCase> {};

TEST_P(SetFixValueGenericModeTest, RowAndScanModes) {
  const GenericModeCase& c = GetParam();
  SelectChip(6);
  usMain[16] = 0x0055;
  usMain[1019] = 9;
  m_nScanXferCountA = 77;
  EXPECT_EQ(SetFixValue(c.mode, 2.0), c.status);
  EXPECT_EQ((usMain[16] >> 8) & 7, c.word16Bits8to10);
  EXPECT_EQ(usMain[16] & 0xF8FF, 0x0055);
  EXPECT_EQ(m_nScanXferCountA, c.scanXferCountA);
  EXPECT_EQ(usMain[1019], c.word1019);
  EXPECT_EQ(bUnchangedSinceLoad, c.status == LP_OK ? 0u : 1u);
}

const GenericModeCase kGenericModeCases[] = {
    {"Mode19Neither", 19, LP_OK, 0, 77, 19},
    {"Mode20", 20, LP_OK, 0, 77, 20},
    {"Mode25", 25, LP_OK, 5, 77, 25},
    {"Mode27", 27, LP_OK, 7, 77, 27},
    // Mode - 20 would not fit the three bits: nothing changes.
    {"Mode28Refused", 28, LP_OUT_OF_RANGE, 0, 77, 9},
    {"Mode29Refused", 29, LP_OUT_OF_RANGE, 0, 77, 9},
    {"Mode30", 30, LP_OK, 0, 0, 30},
    {"Mode31", 31, LP_OK, 0, 1, 31},
};

INSTANTIATE_TEST_SUITE_P(Modes, SetFixValueGenericModeTest, ::testing::ValuesIn(kGenericModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Offsets from ICREGADDR and bit ranges of the fields chips 12 and 17 write per colour.
struct DriverField {
  int32_t offset, lo, hi;
};
constexpr DriverField kFields12[] = {{8, 0, 1},   {32, 3, 4},  {32, 5, 5},
                                     {104, 0, 2}, {104, 3, 4}, {80, 5, 5}};
constexpr DriverField kFields17[] = {{8, 0, 1},   {32, 3, 4},  {32, 5, 5}, {104, 0, 2},
                                     {108, 3, 4}, {104, 3, 4}, {80, 5, 5}};

template <size_t N>
void ExpectFields(const DriverField (&fields)[N], const std::vector<uint32_t>& want,
                  int32_t colours) {
  for (size_t i = 0; i < N; ++i) {
    for (int32_t k = 0; k < 3; ++k) {
      const uint32_t expected = k < colours ? want[i] : 0u;
      EXPECT_EQ(DriverBits(fields[i].offset + k, fields[i].lo, fields[i].hi), expected)
          << "field +" << fields[i].offset << " bits " << fields[i].lo << " colour " << k;
    }
  }
}

struct DriverFieldCase {
  const char* name;
  uint32_t chip, rowType, modeBefore, mode;
  double value;
  double r0Scale;  // afterwards
  uint16_t word1015;
  std::vector<uint32_t> fields;  // in the order of the chip's field list
  int32_t colours;               // words written per field
};

class SetFixValueDriverFieldsTest : public ::testing::TestWithParam<DriverFieldCase> {};

TEST_P(SetFixValueDriverFieldsTest, WritesTheChipsFields) {
  const DriverFieldCase& c = GetParam();
  SelectChip(c.chip, 0, c.rowType);
  m_nFixMode12 = c.modeBefore;
  m_nFixMode17 = c.modeBefore;
  EXPECT_EQ(SetFixValue(c.mode, c.value), LP_OK);
  EXPECT_EQ(m_dR0Scale, c.r0Scale);
  EXPECT_EQ(usMain[1015], c.word1015);
  EXPECT_EQ(usMain[1019], c.mode);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  if (c.chip == 12) {
    EXPECT_EQ(m_nFixMode12, c.mode);
    ExpectFields(kFields12, c.fields, c.colours);
  } else {
    EXPECT_EQ(m_nFixMode17, c.mode);
    ExpectFields(kFields17, c.fields, c.colours);
  }
}

const DriverFieldCase kDriverFieldCases[] = {
    // A new mode starts from its default value: 9.5 becomes 4.0, n = 4.
    {"Chip12Mode1Default", 12, 0, 0, 1, 9.5, 4.0, 4, {0, 2, 0, 2, 1, 0}, 3},
    {"Chip12Mode0", 12, 0, 0, 0, 9.5, 9.5, 9, {1, 2, 0, 5, 0, 1}, 3},
    {"Chip12Mode2Type10", 12, 10, 2, 2, 3.0, 3.0, 3, {0, 3, 1, 1, 2, 0}, 1},
    // n = 5, k = (n - 1) x 2 = 8.
    {"Chip17Mode1", 17, 0, 1, 1, 5.9, 5.9, 5, {0, 2, 1, 2, 0, 1, 0}, 3},
    // A change to mode 0 starts from 7.0: n = 7, k = 6.
    {"Chip17Mode0DefaultType2", 17, 2, 1, 0, 12.0, 7.0, 7, {2, 1, 1, 3, 0, 0, 0}, 1},
    // n = 14, k = 13 x 8 = 104: bits 4..5 of k land in +108.
    {"Chip17Mode3", 17, 0, 3, 3, 14.0, 14.0, 14, {0, 2, 0, 7, 2, 3, 0}, 3},
};

INSTANTIATE_TEST_SUITE_P(Chips, SetFixValueDriverFieldsTest, ::testing::ValuesIn(kDriverFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetFixValue, Chips12And17RangeErrors) {
  // Chip 12: a refused value changes nothing; a mode outside 0..2 is stored only.
  SelectChip(12);
  m_dR0Scale = 5.0;
  usMain[1019] = 9;
  EXPECT_EQ(SetFixValue(0, 3.0), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain[1019], 9);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(m_dR0Scale, 5.0);
  EXPECT_EQ(SetFixValue(1, 7.5), LP_OK);  // a new mode: its default 4.0
  EXPECT_EQ(m_dR0Scale, 4.0);
  EXPECT_EQ(SetFixValue(1, 7.5), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetFixValue(1, std::numeric_limits<double>::quiet_NaN()), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_dR0Scale, 4.0);
  EXPECT_EQ(SetFixValue(5, 6.0), LP_OK);
  EXPECT_EQ(m_nFixMode12, 5u);
  EXPECT_EQ(usMain[1019], 5);
  EXPECT_EQ(m_dR0Scale, 4.0);
  EXPECT_EQ(usMain[1015], 4);

  // Chip 17: a change to mode 2 starts from 0.0, below the range; the host's call changes
  // nothing, the library's own call keeps the new mode.
  SelectChip(17);
  m_nFixMode17 = 1;
  usMain[1019] = 1;
  EXPECT_EQ(SetFixValue(2, 6.0), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nFixMode17, 1u);
  EXPECT_EQ(usMain[1019], 1);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetFixValueInternal(2, 6.0), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nFixMode17, 2u);
  EXPECT_EQ(usMain[1019], 2);
  EXPECT_EQ(SetFixValue(2, 14.5), LP_OUT_OF_RANGE);
  // The mode field is two bits wide: mode 4 changes nothing.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetFixValue(4, 6.0), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nFixMode17, 2u);
  EXPECT_EQ(usMain[1019], 2);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetFixValue, Chip12SameValueNewModeIsAChange) {
  SelectChip(12);
  m_nFixMode12 = 5;
  usMain[1019] = 5;
  m_dR0Scale = 6.0;
  usMain[1015] = 6;
  EXPECT_EQ(SetFixValue(5, 6.0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetFixValue(6, 6.0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The library's own re-application takes only a new value as a change.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetFixValueInternal(7, 6.0), LP_OK);
  EXPECT_EQ(usMain[1019], 7);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetFixValueInternal(7, 6.5), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST(SetFixValue, Chip20WritesTheOeTable) {
  SelectChip(20);
  m_nOEHiLevel = 5;
  for (int32_t w = 1024; w < 2048; ++w) usMain[w] = 0x0007;
  EXPECT_EQ(SetFixValue(5, 2.0), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain[1026], 0x0007);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SetFixValue(0x2000, 2.0), LP_OUT_OF_RANGE);  // bits 3..15 hold 8191 at most
  EXPECT_EQ(usMain[1019], 0);

  EXPECT_EQ(SetFixValue(6, 2.0), LP_OK);
  for (int32_t w = 1024; w < 2048; ++w) {
    const uint16_t expected = (w - 1026) % 8 == 0 ? (6 << 3) | 7 : 7;
    ASSERT_EQ(usMain[w], expected) << "word " << w;
  }
  EXPECT_EQ(usMain[1015], 200);
  EXPECT_EQ(usMain[1019], 6);
  EXPECT_EQ(m_nFixMode, 6u);
  EXPECT_EQ(m_dR0Scale, 2.0);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  // Read back from the table.
  uint32_t mode = 0;
  double value = 0;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  EXPECT_EQ(mode, 6u);
  EXPECT_EQ(value, 2.0);

  // The same pair again: no change, even while the mode is not above the high level.
  bUnchangedSinceLoad = 1;
  m_nOEHiLevel = 9;
  EXPECT_EQ(SetFixValue(6, 2.0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetFixValue, FieldMapChipsCompareTheValueOnly) {
  SelectChip(22);
  usMain[1026] = 0;
  EXPECT_EQ(SetFixValue(4, 2.25), LP_OK);
  EXPECT_EQ(usMain[1015], 225);
  EXPECT_EQ(usMain[1019], 4);
  EXPECT_EQ(m_nFixMode, 4u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // Chip 22 reads its mode from word 1026 bits 3..15, which the setter leaves; with none
  // there the mode stored in word 1019 stands.
  uint32_t mode = 9;
  double value = 0;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  EXPECT_EQ(mode, 4u);
  EXPECT_EQ(value, 2.25);
  usMain[1026] = 5 << 3;
  EXPECT_EQ(GetFixValue(&mode, &value), LP_OK);
  EXPECT_EQ(mode, 5u);

  // A new mode with the stored value is not taken.
  SelectChip(28);
  m_nFixMode = 4;
  EXPECT_EQ(SetFixValue(7, 2.25), LP_OK);
  EXPECT_EQ(usMain[1019], 4);
  EXPECT_EQ(m_nFixMode, 4u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetFixValue, Chips33And36RebuildAndReapplyTheValueTriple) {
  for (uint32_t n9950 : {0u, 1u}) {
    SelectChip(36);
    m_n9950 = n9950;
    usMain[1015] = 0;
    const uint32_t index = n9950 != 0 ? 6 : 5;
    ASSERT_EQ(Set9832VC(index, 1, 1, 1), LP_OK);
    EXPECT_EQ(SetFixValue(2, 1.5), LP_OK);
    EXPECT_EQ(usMain[1015], 150);
    EXPECT_EQ(usMain[1019], 2);
    EXPECT_EQ(m_nFixMode, 2u);
    EXPECT_EQ(m_dR0Scale, 1.5);
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
    // No OE step fills its result triple here: the re-application writes zeros.
    uint32_t a = 9, b = 9, c = 9;
    EXPECT_EQ(Get9832VC(index, &a, &b, &c), LP_OK);
    EXPECT_EQ(a + b + c, 0u) << "9950 " << n9950;
  }
}

TEST(SetFixValue, Chip8StoresTheWholeValue) {
  SelectChip(8, 7);
  EXPECT_EQ(SetFixValue(3, 6.75), LP_OK);
  EXPECT_EQ(usMain[1015], 6);
  EXPECT_EQ(usMain[1019], 0);  // the mode is not used
  EXPECT_EQ(m_dR0Scale, 6.75);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetFixValue(1, 6.75), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(SetFixValue, StatusAndUnusualValues) {
  nchipID = 16;  // a 990X chip hands over first; without a 990X image the family answers 5
  bLoad = 0;
  EXPECT_EQ(SetFixValue(1, 2.0), LP_NOT_LOADED);
  nchipID = 6;
  EXPECT_EQ(SetFixValue(1, 2.0), LP_NOT_LOADED);
  EXPECT_EQ(usMain[1019], 0);

  // A value that is not a number or out of every range is stored saturated, never undefined.
  SelectChip(6);
  EXPECT_EQ(SetFixValue(1, std::numeric_limits<double>::quiet_NaN()), LP_OK);
  EXPECT_EQ(usMain[1015], 0);
  EXPECT_EQ(SetFixValue(1, 1e300), LP_OK);
  EXPECT_EQ(usMain[1015], 0xFFFF);
  SelectChip(17);
  EXPECT_EQ(SetFixValue(2, std::numeric_limits<double>::quiet_NaN()), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
