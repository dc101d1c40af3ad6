// The row-decoder frame: saturating fields at their places in the configuration string, the
// cut into words, doubled strings, the two placements, slot words and slot tables, and the
// bounds on group counts, row indices and the scan count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "params/timing.h"
#include "rowdecoder/row_config_frame.h"

namespace lp {
namespace {

// Checks how row settings become words in the global image usMain. Settings are packed into a
// string of '0' and '1' characters, which is cut into 16-bit slices, optionally doubled, and
// placed as groups of four words from ZQ9737ADDR; slot tables take the other path, from group
// records straight to words. Scan count and row mode reach the string through globals, so they
// must be set before it is built, just as ZQ9737ADDR must be set before a write. Tests that write
// first fill the image with 0xA5A5, so words left alone can be told from written ones.
constexpr uint32_t kZq = 198;
constexpr uint16_t kUntouched = 0xA5A5;

void FillImage() { std::fill(std::begin(usMain), std::end(usMain), kUntouched); }

std::vector<uint16_t> Words(uint32_t from, uint32_t count) {
  return std::vector<uint16_t>(usMain + from, usMain + from + count);
}

// Zero settings, all start colours 0, all start scans 1, 32 scans, row mode 0.
struct StringSetup {
  RowColourSettings colour{0, 0, 0};
  // Each slot lists separator, start colour and start scan. A start scan of 1 is the neutral
  // value, since the string stores it less one.
  RowConfigSlot slots[kRowConfigSlots] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  uint32_t scans = 32;
  uint32_t rowMode = 0;

  RowBitString Build() const {
    // BuildRowConfigString takes no scan count or row mode argument, so both are passed through
    // globals, and these values stay set after the call.
    m_nScanNum = scans;
    m_nRowMode = rowMode;
    return BuildRowConfigString(colour, slots);
  }
};

// ---------------------------------------------------------------- string fields

struct FieldCase {
  const char* name;
  void (*change)(StringSetup&);
  // Counted from 0 at the most significant end. Slot i starts at 27 + 9 * i with one separator
  // character, two of start colour and six of start scan, so the start scan of slot 2 begins at
  // 48.
  int32_t first;  // first character of the field
  std::string expected;
};

class RowConfigFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(RowConfigFieldTest, FieldIsSaturatedAtItsPlace) {
  StringSetup setup;
  GetParam().change(setup);
  const RowBitString s = setup.Build();
  // Checked first because substr throws when its start lies beyond the end of the text.
  ASSERT_EQ(s.Length(), kRowConfigChars);
  EXPECT_EQ(s.Text().substr(static_cast<size_t>(GetParam().first), GetParam().expected.size()),
            GetParam().expected);
}

// Start scan and scan count are stored less one and then held to six bits: 20 gives 19, or 010011,
// while 70 gives 69 and is cut to 63. Zero becomes -1 and is held at 0, but INT32_MIN less one
// wraps to the largest positive value and so ends at 63.
const FieldCase kFieldCases[] = {
    {"StartScanZeroGivesZero", [](StringSetup& s) { s.slots[0].startScan = 0; }, 30, "000000"},
    {"StartScan70GivesAllOnes", [](StringSetup& s) { s.slots[2].startScan = 70; }, 48, "111111"},
    {"StartScan20", [](StringSetup& s) { s.slots[3].startScan = 20; }, 57, "010011"},
    {"StartScanSmallestWraps", [](StringSetup& s) { s.slots[1].startScan = INT32_MIN; }, 39,
     "111111"},
    {"ScanCount65Gives63", [](StringSetup& s) { s.scans = 65; }, 111, "111111"},
    {"ScanCount100Gives63", [](StringSetup& s) { s.scans = 100; }, 111, "111111"},
    {"ScanCountZeroGivesZero", [](StringSetup& s) { s.scans = 0; }, 111, "000000"},
    {"Banking9Gives3", [](StringSetup& s) { s.colour.bankingMode = 9; }, 20, "11"},
    {"NegativeBankingGivesZero", [](StringSetup& s) { s.colour.bankingMode = -1; }, 20, "00"},
    {"PullVoltage2", [](StringSetup& s) { s.colour.pullVoltage = 2; }, 22, "10"},
    {"PullVoltageCut8Gives7", [](StringSetup& s) { s.colour.pullVoltageCut = 8; }, 24, "111"},
    {"SeparatorOfSlot3", [](StringSetup& s) { s.slots[3].separator = 5; }, 54, "1"},
    {"StartColourOfSlot1", [](StringSetup& s) { s.slots[1].startColour = 2; }, 37, "10"},
    {"RowMode5Gives3", [](StringSetup& s) { s.rowMode = 5; }, 121, "11"},
};

INSTANTIATE_TEST_SUITE_P(Fields, RowConfigFieldTest, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// These stretches take no setting. The gaps between them, characters 20 to 62, 111 to 116 and 121
// to 122, hold the colour, slot, scan count and row mode fields.
TEST(RowConfigString, FixedFieldsHoldTheirConstants) {
  const std::string s = StringSetup{}.Build().Text();
  EXPECT_EQ(s.substr(0, 20), "00000000000000000110");
  EXPECT_EQ(s.substr(63, 36), std::string(36, '0'));
  EXPECT_EQ(s.substr(99, 12), "000000001110");
  EXPECT_EQ(s.substr(117, 4), "1000");
  EXPECT_EQ(s.substr(123, 21), std::string(21, '0'));
}

// The first 135 characters are those of the chip-4 shared string of IP version 4, whose
// words the row decoder takes as slices 0..8.
TEST(RowConfigString, SlicesOfTheZeroSettings) {
  const RowBitString s = StringSetup{}.Build();
  ASSERT_EQ(s.SliceCount(), 9);
  std::vector<uint16_t> slices;
  for (int32_t i = 0; i < s.SliceCount(); ++i) slices.push_back(s.Slice(i));
  // Slice 1 covers characters 16 to 31, and the ones at 17 and 18 give 0x6000. In slice 7 the last
  // five ones of the scan field 011111 meet the leading one of 1000, giving 0xFC00.
  EXPECT_EQ(slices, (std::vector<uint16_t>{0, 0x6000, 0, 0, 0, 0, 0x001C, 0xFC00, 0}));
  EXPECT_EQ(s.Slice(9), 0);  // past the end reads as '0'
  EXPECT_EQ(s.Slice(-1), 0);
}

// ---------------------------------------------------------------- doubling

TEST(RowBitString, DoublingSpreadsEverySliceOverTwo) {
  StringSetup setup;
  setup.colour = {2, 1, 5};
  setup.slots[0] = {1, 3, 17};
  setup.slots[2] = {0, 2, 40};
  const RowBitString plain = setup.Build();
  const RowBitString doubled = plain.Doubled();
  ASSERT_EQ(doubled.Length(), 2 * kRowConfigChars);
  ASSERT_EQ(doubled.SliceCount(), 18);
  for (int32_t j = 0; j < plain.SliceCount(); ++j) {
    const uint16_t w = plain.Slice(j);
    // Each character is written twice, so the high byte fills the even slice and the low byte the
    // odd one after it. A plain 0x6000 becomes 0x3C00 followed by 0.
    EXPECT_EQ(doubled.Slice(2 * j), ExpandDoubleBits(static_cast<uint16_t>(w >> 8))) << j;
    EXPECT_EQ(doubled.Slice(2 * j + 1), ExpandDoubleBits(static_cast<uint16_t>(w & 0xFF))) << j;
  }
}

// The 99-character shared string of the 9930 (zero settings, start scans 1, 32 scans),
// doubled and padded to 22 slices.
TEST(RowBitString, DoubledShortStringGivesTheKnownSlices) {
  RowBitString s;
  s.Append(1, 9);
  s.Append(2, 2);
  s.Append(0, 2);
  s.Append(0, 2);
  s.Append(0, 3);
  for (int32_t slot = 0; slot < 4; ++slot) {
    s.Append(0, 1);
    s.Append(0, 2);
    s.Append(1 - 1, 6);
  }
  s.Append(0, 9);
  s.Append(1, 9);
  s.Append(6, 3);
  s.Append(32 - 1, 6);
  s.Append(8, 4);
  s.Append(0, 2);
  s.Append(0, 2);
  s.Append(0, 1);
  s.Append(0, 9);
  ASSERT_EQ(s.Length(), 99);

  RowBitString d = s.Doubled();
  d.PadTo(352);
  ASSERT_EQ(d.SliceCount(), 22);
  for (int32_t t = 0; t < d.SliceCount(); ++t) {
    // Character n lands on 2n and 2n + 1. The ones at characters 8 and 9 fill positions 16 to 19,
    // the top four bits of slice 1. The scan field 011111 straddles slices 9 and 10, leaving
    // 0x00FF in the first and 0xC000 in the second.
    const uint16_t expected = t == 1    ? 0xF000
                              : t == 8  ? 0x0003
                              : t == 9  ? 0xF0FF
                              : t == 10 ? 0xF000
                                        : 0;
    EXPECT_EQ(d.Slice(t), expected) << t;
  }
}

TEST(RowBitString, PadNeverShortens) {
  RowBitString s;
  s.Append(5, 3);
  // A target below the current length leaves the text alone; a longer one appends zeros at the
  // end, so the characters already there keep their positions.
  s.PadTo(2);
  EXPECT_EQ(s.Text(), "101");
  s.PadTo(6);
  EXPECT_EQ(s.Text(), "101000");
  s.Append(1, 0);  // a field without width writes nothing
  EXPECT_EQ(s.Length(), 6);
}

// ---------------------------------------------------------------- placement

struct ColourStrings {
  RowBitString red, green, blue;
};

// Sets the scan count and row mode globals itself, because the three strings are built here.
// Colour settings and start scans differ per colour, so swapped colours change the placed words.
ColourStrings ThreeDifferentStrings() {
  m_nScanNum = 16;
  m_nRowMode = 1;
  auto build = [](int32_t colour, int32_t scan) {
    const RowConfigSlot slots[kRowConfigSlots] = {
        {0, colour, scan}, {0, colour, scan + 1}, {0, colour, scan + 2}, {0, colour, scan + 3}};
    return BuildRowConfigString({colour, colour + 1, colour + 2}, slots);
  };
  return {build(0, 16), build(1, 14), build(2, 9)};
}

TEST(RowPlacement, DoubledReversedGroupsRunFromTheLastSlice) {
  FillImage();
  ZQ9737ADDR = kZq;
  const ColourStrings c = ThreeDifferentStrings();
  const RowBitString r = c.red.Doubled(), g = c.green.Doubled(), b = c.blue.Doubled();
  PlaceColourStrings(r, g, b, kRowDoubledFiller, RowPlacement::kReversed);

  EXPECT_EQ(usMain[kZq + 0], 0xFFFF);
  EXPECT_EQ(usMain[kZq + 1], r.Slice(17));
  EXPECT_EQ(usMain[kZq + 2], g.Slice(17));
  EXPECT_EQ(usMain[kZq + 3], b.Slice(17));
  EXPECT_EQ(usMain[kZq + 68], 0xFFFF);
  EXPECT_EQ(usMain[kZq + 69], r.Slice(0));
  EXPECT_EQ(usMain[kZq + 70], g.Slice(0));
  EXPECT_EQ(usMain[kZq + 71], b.Slice(0));
  for (int32_t i = 0; i < 18; ++i) {
    // Slice i goes to group 17 - i, so slice 17 sits at the base and slice 0 at offset 68. The 18
    // groups of four cover 72 words, which is why offset 72 must be untouched.
    const uint32_t at = kZq + 4 * (17 - i);
    EXPECT_EQ(Words(at, 4), (std::vector<uint16_t>{0xFFFF, r.Slice(i), g.Slice(i), b.Slice(i)}))
        << i;
  }
  // Doubled slice 2 comes from plain characters 16 to 23, which include the banking mode and pull
  // voltage, and these differ between the colours.
  EXPECT_NE(r.Slice(2), g.Slice(2));  // the fixture tells the colours apart
  EXPECT_NE(g.Slice(2), b.Slice(2));
  EXPECT_EQ(usMain[kZq + 72], kUntouched);
  EXPECT_EQ(usMain[kZq - 1], kUntouched);
}

TEST(RowPlacement, PlainForwardGroupsRunFromTheFirstSlice) {
  FillImage();
  ZQ9737ADDR = kZq;
  const ColourStrings c = ThreeDifferentStrings();
  PlaceColourStrings(c.red, c.green, c.blue, kRowPlainFiller, RowPlacement::kForward);
  for (int32_t i = 0; i < 9; ++i) {
    EXPECT_EQ(usMain[kZq + 4 * i], 0) << i;
    EXPECT_EQ(usMain[kZq + 4 * i + 1], c.red.Slice(i)) << i;
    EXPECT_EQ(usMain[kZq + 4 * i + 2], c.green.Slice(i)) << i;
    EXPECT_EQ(usMain[kZq + 4 * i + 3], c.blue.Slice(i)) << i;
  }
  EXPECT_EQ(usMain[kZq + 36], kUntouched);
}

TEST(RowPlacement, GroupsPastTheImageAreDropped) {
  FillImage();
  // Only two words remain, so group 0 is cut after its second word and group 5, twenty words
  // further on, falls wholly outside. Word 0 shows that nothing wraps round.
  ZQ9737ADDR = kMainWords - 2;
  WriteRowWordGroup(0, {{1, 2, 3, 4}});
  WriteRowWordGroup(5, {{1, 2, 3, 4}});
  EXPECT_EQ(usMain[kMainWords - 2], 1);
  EXPECT_EQ(usMain[kMainWords - 1], 2);
  EXPECT_EQ(usMain[0], kUntouched);
}

// ---------------------------------------------------------------- slot tables

RowGroupRecord Record(int32_t s0, int32_t s1, int32_t s2, int32_t s3) {
  RowGroupRecord r{};
  r.kind = kRowKindByRowMode;
  r.slots[0] = s0;
  r.slots[1] = s1;
  r.slots[2] = s2;
  r.slots[3] = s3;
  return r;
}

// The expected words fit 0x1880 with the slot number added at bit 8 and the value ORed in: slot 1
// with 5 gives 0x1985. For -7 the sign bits already set the whole upper part, which hides the slot
// number.
TEST(RowSlotWord, SlotAndValueShareTheWord) {
  EXPECT_EQ(RowSlotWord(0, 7), 0x1887);
  EXPECT_EQ(RowSlotWord(1, 5), 0x1985);
  EXPECT_EQ(RowSlotWord(3, 127), 0x1BFF);
  EXPECT_EQ(RowSlotWord(0, -7), 0xFFF9);  // a negative value keeps its own low bits
}

struct SlotTableCase {
  const char* name;
  std::vector<RowGroupRecord> records;
  uint32_t pcbVersion;
  std::vector<uint16_t> expected;
};

class RowSlotTableTest : public ::testing::TestWithParam<SlotTableCase> {};

TEST_P(RowSlotTableTest, SlotsOfEveryRecordInOrder) {
  const SlotTableCase& c = GetParam();
  FillImage();
  ZQ9737ADDR = kZq;
  WriteRowSlotTable(c.records, RowRecordOrderForPcb(c.pcbVersion));
  std::vector<uint16_t> words(usMain + kZq, usMain + kZq + c.expected.size());
  EXPECT_EQ(words, c.expected);
  EXPECT_EQ(usMain[kZq + c.expected.size()], kUntouched);
}

// Words run slot by slot, with one word per record inside each slot. A PCB version of 0 reverses
// the records but not the slots, so slot 0 of the second record, 21, comes first as 0x1895.
const SlotTableCase kSlotTableCases[] = {
    {"FixedSlotsTwoGroups",
     {Record(7, 5, 3, 1), Record(7, 5, 3, 1)},
     1,
     {0x1887, 0x1887, 0x1985, 0x1985, 0x1A83, 0x1A83, 0x1B81, 0x1B81}},
    {"ForwardByPcbVersion",
     {Record(31, 27, 23, 19), Record(15, 11, 7, 3)},
     1,
     {0x189F, 0x188F, 0x199B, 0x198B, 0x1A97, 0x1A87, 0x1B93, 0x1B83}},
    {"ReversedWithoutPcbVersion",
     {Record(5, 1, 9, 13), Record(21, 17, 25, 29)},
     0,
     {0x1895, 0x1885, 0x1991, 0x1981, 0x1A99, 0x1A89, 0x1B9D, 0x1B8D}},
    {"NoRecordsNoWords", {}, 1, {}},
};

INSTANTIATE_TEST_SUITE_P(Tables, RowSlotTableTest, ::testing::ValuesIn(kSlotTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowSlotTable, StopsAtTheEndOfTheImage) {
  FillImage();
  ZQ9737ADDR = kMainWords - 3;
  // Two records make eight words but only three fit: slot 0 of both records, then slot 1 of the
  // first.
  WriteRowSlotTable(std::vector<RowGroupRecord>(2, Record(1, 2, 3, 4)), RowRecordOrder::kForward);
  EXPECT_EQ(usMain[kMainWords - 3], 0x1881);
  EXPECT_EQ(usMain[kMainWords - 2], 0x1881);
  EXPECT_EQ(usMain[kMainWords - 1], 0x1982);
  EXPECT_EQ(usMain[0], kUntouched);
}

// ---------------------------------------------------------------- bounds

struct GroupCountCase {
  const char* name;
  uint32_t totalLine;
  double rowsPerGroup;
  int32_t wordsPerGroup;
  uint32_t zq;
  int32_t expected;
};

class RowGroupCountTest : public ::testing::TestWithParam<GroupCountCase> {};

TEST_P(RowGroupCountTest, CeilingWithinTheImage) {
  const GroupCountCase& c = GetParam();
  m_nTotalLine = c.totalLine;
  ZQ9737ADDR = c.zq;
  EXPECT_EQ(RowGroupCount(c.rowsPerGroup, c.wordsPerGroup), c.expected);
}

// The count is lines over rows per group, rounded up, then limited to the whole groups that fit
// after the base: 17 lines by 8 give 3. With the base at 32766 two words are left, too few for a
// group of four. Line counts are read as signed, so 0xFFFFFFF0 counts as negative and gives 0.
const GroupCountCase kGroupCountCases[] = {
    {"Exact", 16, 8, 4, kZq, 2},
    {"PartGroupCounts", 17, 8, 4, kZq, 3},
    {"ByRowModeShortened", 30, 16, 4, kZq, 2},
    {"TwoRowGroups", 20, 2, 4, kZq, 10},
    {"NoLines", 0, 8, 4, kZq, 0},
    {"NegativeLines", 0xFFFFFFF0u, 8, 4, kZq, 0},
    {"HugeCountCut", 0x7FFFFFFFu, 8, 4, kZq, (32768 - kZq) / 4},
    {"HugeCountTenWords", 0x7FFFFFFFu, 8, 10, kZq, (32768 - kZq) / 10},
    {"BaseAtTheEnd", 64, 8, 4, 32766, 0},
    {"BaseOutsideTheImage", 64, 8, 4, 40000, 0},
    {"NoRowsPerGroup", 64, 0, 4, kZq, 0},
};

INSTANTIATE_TEST_SUITE_P(Counts, RowGroupCountTest, ::testing::ValuesIn(kGroupCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowGroupRow, IndexStaysInsideTheGroup) {
  RowGroupRecord r{};
  r.rowCount = 3;
  r.rows[0] = 31;
  r.rows[1] = 30;
  r.rows[2] = 29;
  r.rows[3] = 99;  // not a row of the group
  EXPECT_EQ(RowGroupRow(r, 1), 30);
  // An index below 0 is held to the first row and one past the end to the last valid row, so the
  // 99 stored behind the third row is not returned.
  EXPECT_EQ(RowGroupRow(r, 3 - 4), 31);  // "n - 4" of a three-row group
  EXPECT_EQ(RowGroupRow(r, 3), 29);
  // A row count above the record's capacity is limited too, so index 39 reads the last array
  // element instead of memory beyond it.
  r.rowCount = 40;
  EXPECT_EQ(RowGroupRow(r, 40 - 1), r.rows[kRowGroupMaxRows - 1]);
  r.rowCount = 0;
  EXPECT_EQ(RowGroupRow(r, 0), 0);
  r.rowCount = -5;
  EXPECT_EQ(RowGroupRow(r, -9), 0);
}

TEST(RowScanCount, AtLeastOne) {
  m_nScanNum = 16;
  EXPECT_EQ(RowScanCount(), 16);
  m_nScanNum = 0;
  EXPECT_EQ(RowScanCount(), 1);
  // Read as signed this is negative, so it is raised to 1 just like zero.
  m_nScanNum = 0x80000000u;
  EXPECT_EQ(RowScanCount(), 1);
}

TEST(RowColourSettings, TakenPerColourFromTheState) {
  // Element 1 of each array belongs to green. The three values differ, so a field filled from the
  // wrong array fails the test.
  m_nRowBankingMode[1] = 2;
  m_nRowPullVoltage[1] = 3;
  m_nRowPullVoltageCut[1] = 0xFFFFFFFFu;
  const RowColourSettings green = RowColourSettingsOf(1);
  EXPECT_EQ(green.bankingMode, 2);
  EXPECT_EQ(green.pullVoltage, 3);
  EXPECT_EQ(green.pullVoltageCut, -1);  // read as signed, so its field saturates to 0
}

}  // namespace
}  // namespace lp
