// GetRange: the per-slot limits of the 6619 family and of the 990X family, and the state
// they follow (OE levels, row-OE extension, row-decoder type, blanking mode, scan count).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "api/column/column_setting_support.h"
#include "ledparam.h"

namespace lp {
namespace {

// Slots 0 to 42. Both output arrays need this many elements, as GetRange is given no length.
constexpr uint32_t kSlots = 43;
// A filler that no expected limit equals, so a slot that was never written can be recognised.
constexpr uint32_t kUntouched = 0xDEADBEEFu;

// The limits are 64 bits wide so that -64 and 65535 can both be written plainly. They are cast to
// 32 bits for the comparison.
struct SlotLimits {
  uint32_t slot;
  int64_t min, max;
};

// The limits depend on globals that outlive a test, so the fixture resets them and offers a query
// that starts from filled arrays.
class GetRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    bLoad = 0;
    // The two levels add up to 10, the base of many of the minimums below.
    m_nOEHiLevel = 5;
    m_nOELoLevel = 5;
    m_n9739Mode = 0;
    m_nGammaMax = 65535;
    m_nColBlankingStatus = 0;
    m_nScanNum = 16;
    m_n9950 = 0;
    m_nAlias25 = 0;
    m_nAlias29 = 0;
  }
  // The chip without a loaded configuration.
  void Chip(uint32_t id, uint32_t rowType = 0) {
    // Sets the globals directly and leaves bLoad at 0, unlike the test that uses SelectChip to get
    // a loaded image.
    nchipID = id;
    m_n9739Mode = rowType;
  }
  // Fills both arrays again before each call, so a limit from an earlier query in the same test
  // cannot pass as a new one.
  void Query() {
    std::fill(std::begin(mins_), std::end(mins_), kUntouched);
    std::fill(std::begin(maxs_), std::end(maxs_), kUntouched);
    ASSERT_EQ(GetRange(mins_, maxs_), LP_OK);
  }
  // Checks only the slots named; the others may hold anything. Each call queries again, so state
  // changed between two calls is picked up.
  void Expect(std::initializer_list<SlotLimits> slots) {
    Query();
    for (const SlotLimits& s : slots) {
      // Negative limits come back in unsigned elements: -64 is compared as 0xFFFFFFC0.
      EXPECT_EQ(mins_[s.slot], static_cast<uint32_t>(s.min)) << "slot " << s.slot;
      EXPECT_EQ(maxs_[s.slot], static_cast<uint32_t>(s.max)) << "slot " << s.slot;
    }
  }
  uint32_t mins_[kSlots] = {};
  uint32_t maxs_[kSlots] = {};
};

// Levels 5 and 5 on chip 4 (level factor 2), before any configuration is loaded.
TEST_F(GetRangeTest, Chip4WithoutConfiguration) {
  Chip(4);
  // The OE sum is 5 + 5 = 10. Slots 2, 3 and 39 start at twice that, 20, because of the level
  // factor, while slot 4 starts at the plain sum.
  Expect({{0, 1, 64},
          {2, 20, 8191},
          {3, 20, 8191},
          {4, 10, 8191},
          {11, -64, 64},
          {12, 5, 63},
          {13, 3, 31},
          {14, 1, 65535},
          {16, 1, 255},
          {18, 0, 31},
          {27, 1, 8},
          {28, 0, 10},
          {30, 24, 240},
          {33, 500, 20000},
          {38, 5, 63},
          {39, 20, 8191},
          {41, 0, 0},
          {42, 0, 0}});
  // Slots that do not apply are still written, as 0 and 0, so a caller on this chip never reads
  // leftovers.
  for (uint32_t i = 0; i < kSlots; ++i) EXPECT_NE(mins_[i], kUntouched) << i;
}

// The row-OE extension counts once a configuration is loaded and while it is enabled.
TEST_F(GetRangeTest, Chip8FollowsTheRowOeExtensionAndBlankingMode) {
  test::SelectChip(8, 9);  // a chip-8 version whose row-OE field is reachable
  // Bit 11 enables the extension and bits 12 to 15 hold its width. With width 3 the minimums
  // become 5 + 5 + 3 = 13.
  SetRegField(1003, 11, 11, 1, 0, 0);
  SetRegField(1003, 12, 15, 3, 0, 0);
  Expect({{2, 13, 8191},
          {3, 13, 8191},
          {4, 13, 8191},
          {18, 0, 31},
          {8, 0, 15},
          {12, 5, 63},
          {27, 0, 2},
          {28, 0, 3},
          {32, 0, 0},
          {36, 1000, 8000},
          {38, 0, 0}});
  // Blanking mode 1 turns slot 18 from a plain 0 to 31 setting into a timing value, which then
  // follows the OE sum and the extension.
  m_nColBlankingStatus = 1;
  Expect({{18, 13, 8191}});
  // The width of 3 stays in its bits, yet both minimums fall back to 10.
  SetRegField(1003, 11, 11, 0, 0, 0);  // disabled: the width no longer counts
  Expect({{2, 10, 8191}, {18, 10, 8191}});
  bLoad = 0;  // without a configuration the extension is 0
  SetRegField(1003, 11, 11, 1, 0, 0);
  Expect({{2, 10, 8191}});
}

// One cell of the limit table. The row type matters even for the chip cases, since it is 0 there
// to keep the row-type rules from taking over.
struct ChipSlotCase {
  const char* name;
  uint32_t chip;
  uint32_t rowType;
  SlotLimits limits;
};

class GetRangeByChip : public GetRangeTest, public ::testing::WithParamInterface<ChipSlotCase> {};

// The order of the conditions shows in slot 0: chip 28 alone allows 5 to 86, but with row type 10
// it gets 1 to 21, the same as chip 4.
TEST_P(GetRangeByChip, Slot) {
  const ChipSlotCase& c = GetParam();
  Chip(c.chip, c.rowType);
  Expect({c.limits});
}

// Where a cell names several conditions, the first one that holds decides.
INSTANTIATE_TEST_SUITE_P(
    Cells, GetRangeByChip,
    ::testing::Values(ChipSlotCase{"Scan_Type10Chip4", 4, 10, {0, 1, 21}},
                      ChipSlotCase{"Scan_Type10Chip28", 28, 10, {0, 1, 21}},
                      ChipSlotCase{"Scan_Type2Chip20", 20, 2, {0, 1, 21}},
                      ChipSlotCase{"Scan_Chip10", 10, 0, {0, 1, 32}},
                      ChipSlotCase{"Scan_Chip11", 11, 0, {0, 1, 16}},
                      ChipSlotCase{"Scan_Chip28", 28, 0, {0, 5, 86}},
                      ChipSlotCase{"Scan_Chip33", 33, 0, {0, 5, 64}},
                      ChipSlotCase{"Slot1_Chip24", 24, 0, {1, 0, 3}},
                      ChipSlotCase{"Slot2_Chip24", 24, 0, {2, 5, 8191}},
                      ChipSlotCase{"Slot2_Chip36", 36, 0, {2, 0, 31}},
                      ChipSlotCase{"Slot3_Chip20", 20, 0, {3, 10, 8191}},
                      ChipSlotCase{"Slot3_Chip28", 28, 0, {3, 0, 31}},
                      ChipSlotCase{"Slot4_Chip24", 24, 0, {4, 5, 8191}},
                      ChipSlotCase{"Slot5_Type18", 4, 18, {5, 0, 15}},
                      ChipSlotCase{"Slot5_Type3", 4, 3, {5, 0, 63}},
                      ChipSlotCase{"Slot5_Type19", 4, 19, {5, 0, 7}},
                      ChipSlotCase{"Slot5_Type0", 4, 0, {5, 0, 3}},
                      ChipSlotCase{"Slot6_Type22", 4, 22, {6, 5, 15}},
                      ChipSlotCase{"Slot6_Type0", 4, 0, {6, 0, 7}},
                      ChipSlotCase{"FirstLine_Chip20", 20, 0, {7, 0, 127}},
                      ChipSlotCase{"FirstLine_Chip36", 36, 0, {7, 0, 255}},
                      ChipSlotCase{"Slot9_Chip9", 9, 0, {9, 0, 1}},
                      ChipSlotCase{"MCup_Chip20", 20, 0, {10, 1, 32}},
                      ChipSlotCase{"Slot11_Chip33", 33, 0, {11, -50, 50}},
                      ChipSlotCase{"Slot11_Chip24", 24, 0, {11, -8, 8}},
                      ChipSlotCase{"Slot11_Chip30", 30, 0, {11, 0, 3}},
                      ChipSlotCase{"MinPulse_Chip12", 12, 0, {12, 4, 63}},
                      ChipSlotCase{"MinPulse_Chip28", 28, 0, {12, 1, 8}},
                      ChipSlotCase{"Slot18_Chip9", 9, 0, {18, 10, 8191}},
                      ChipSlotCase{"Slot18_Chip20", 20, 0, {18, 10, 8191}},
                      ChipSlotCase{"Slot18_Chip24", 24, 0, {18, 0, 31}},
                      ChipSlotCase{"Slot19_Chip20", 20, 0, {19, 0, 15}},
                      ChipSlotCase{"Slot19_Chip24", 24, 0, {19, 0, 63}},
                      ChipSlotCase{"Slot19_Chip36", 36, 0, {19, 0, 31}},
                      ChipSlotCase{"Slot20_Chip9", 9, 0, {20, 1, 3}},
                      ChipSlotCase{"Slot25_Type9", 4, 9, {25, 10, 8191}},
                      ChipSlotCase{"Slot26_Type19", 4, 19, {26, 0, 63}},
                      ChipSlotCase{"Slot27_Chip12", 12, 0, {27, 2, 14}},
                      ChipSlotCase{"Slot27_Chip2", 2, 0, {27, 2, 14}},
                      ChipSlotCase{"Slot27_Chip36", 36, 0, {27, 1, 10}},
                      ChipSlotCase{"Slot27_Chip24", 24, 0, {27, 2, 63}},
                      ChipSlotCase{"Slot27_Chip31", 31, 0, {27, 0, 15}},
                      ChipSlotCase{"Slot28_Chip24", 24, 0, {28, 0, 1}},
                      ChipSlotCase{"MPad_Chip24", 24, 0, {29, 0, 32}},
                      ChipSlotCase{"MPad_Chip33", 33, 0, {29, 0, 2}},
                      ChipSlotCase{"FieldFrequency_Chip28", 28, 0, {30, 24, 960}},
                      ChipSlotCase{"Slot32_Chip20", 20, 0, {32, 10, 8191}},
                      ChipSlotCase{"Slot32_Chip17", 17, 0, {32, 0, 2}},
                      ChipSlotCase{"Slot34_Chip24", 24, 0, {34, 0, 7}},
                      ChipSlotCase{"GammaBits_Chip20", 20, 0, {37, 16, 29}},
                      ChipSlotCase{"GammaBits_Chip24", 24, 0, {37, 1, 16}},
                      ChipSlotCase{"Slot38_Chip20", 20, 0, {38, 0, 127}},
                      ChipSlotCase{"Slot39_Chip20", 20, 0, {39, 10, 8191}},
                      ChipSlotCase{"Slot39_Chip12", 12, 0, {39, 0, 0}},
                      ChipSlotCase{"AddBright_Chip20Type6", 20, 6, {41, 0, 15}},
                      ChipSlotCase{"AddBright_Chip20Type2", 20, 2, {41, 0, 0}},
                      ChipSlotCase{"Bsvbl_Chip17", 17, 0, {42, 0, 15}},
                      ChipSlotCase{"Bsvbl_Chip20", 20, 21, {42, 0, 0}}),
    [](const ::testing::TestParamInfo<ChipSlotCase>& i) { return std::string(i.param.name); });

// Chip 20 with the wide row decoders: slot 6 starts at 0 only with 6 scan lines.
TEST_F(GetRangeTest, Chip20WideRowDecoderByScanCount) {
  Chip(20, 21);
  // Six scan lines open the range down to 0, eight raise the start to 5. Slot 41 depends on the
  // row type here and stays the same for both counts.
  m_nScanNum = 6;
  Expect({{6, 0, 15}, {41, 0, 15}});
  m_nScanNum = 8;
  Expect({{6, 5, 15}, {41, 0, 15}});
}

TEST_F(GetRangeTest, FieldMapFlags) {
  Chip(33);
  m_n9950 = 1;
  // The flag narrows slot 27 to 1 to 3.
  Expect({{27, 1, 3}});
  Chip(24);
  m_nAlias29 = 1;
  Expect({{19, 0, 31}});
  // Cleared before the other alias flag is set, so each flag has to bring slot 19 down from 63 to
  // 31 by itself.
  m_nAlias29 = 0;
  m_nAlias25 = 1;
  Expect({{19, 0, 31}});
}

// The 990X chips get their own table for slots 0..40; slots 41 and 42 stay as passed.
TEST_F(GetRangeTest, Chip990XTable) {
  Chip(14);
  // Differs from the fixture's 65535, so the upper limits of slots 14 and 15 must come from this
  // global and not from a constant.
  m_nGammaMax = 4095;
  Expect({{0, 0, 0},
          {1, 0, 255},
          {6, 0, 7},
          {11, -64, 64},
          {12, 1, 8},
          {14, 1, 4095},
          {15, 1, 4095},
          {16, 1, 256},
          {27, 1, 8},
          {30, 24, 240},
          {32, 0, 1},
          {40, 0, 7}});
  // The filler must survive in both arrays. Callers on these chips cannot rely on slots 41 and 42
  // being set.
  EXPECT_EQ(mins_[41], kUntouched);
  EXPECT_EQ(maxs_[41], kUntouched);
  EXPECT_EQ(mins_[42], kUntouched);
  EXPECT_EQ(maxs_[42], kUntouched);
  // The 990X chips share the table but not every entry: slot 27 is 1 to 8 on chip 14, 9 to 20 on
  // chip 15 and 0 to 32 on chip 32.
  Chip(15);
  Expect({{12, 0, 0}, {27, 9, 20}});
  Chip(32);
  Expect({{27, 0, 32}, {32, 0, 15}, {40, 0, 15}});
}

TEST_F(GetRangeTest, NullArrayWritesNothing) {
  Chip(4);
  uint32_t a[kSlots];
  std::fill(std::begin(a), std::end(a), kUntouched);
  // The array that was passed must stay untouched whichever side is null, so both pointers have to
  // be checked before the first write.
  EXPECT_EQ(GetRange(a, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRange(nullptr, a), LP_OUT_OF_RANGE);
  for (uint32_t v : a) EXPECT_EQ(v, kUntouched);
}

}  // namespace
}  // namespace lp
