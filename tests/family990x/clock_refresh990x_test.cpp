// The 990X clock, shift-length, field-frequency and refresh exports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "family990x/clock_modes_9001h.h"
#include "family990x/fields_by_name.h"
#include "family990x/state.h"
#include "ledparam/column.h"
#include "ledparam/core.h"
#include "ledparam/family990x.h"
#include "ledparam/timing.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::ImageBuilder;
using test::SelectAndLoad990X;

// Chip 15 gets its own image from Chip15Image; the others use the default one. A failed ASSERT
// here ends only this helper, and the calling test goes on.
void Load(uint32_t chip) {
  if (chip == 15) {
    ASSERT_EQ(SelectAndLoad990X(15, test::Chip15Image()), LP_OK);
  } else {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
  }
}

TEST(ClockRefresh990X, EveryExportNeedsALoad) {
  iniDLL990X(32);
  uint32_t a = 7, b = 7, c = 7;
  double d = 7.0;
  // The calls share the same output variables, so one check after the loop covers every getter:
  // three untouched sevens add up to 21. The stored shift length and high-bit count show the same
  // for two of the setters.
  const std::vector<std::function<uint32_t()>> calls = {
      [&] { return GetSystemClock990X(&a); },
      [&] { return SetSystemClock990X(100); },
      [&] { return GetShiftClock990X(&d); },
      [&] { return GetMaxShiftLen990X(&a); },
      [&] { return SetShiftLen990X(100); },
      [&] { return GetShiftLen990X(&a); },
      [&] { return SetFieldFrequence990X(60); },
      [&] { return GetFieldFrequence990X(&a); },
      [&] { return SetRefreshRate990X(3840); },
      [&] { return GetRefreshRateList990X(&a, &b, &c); },
      [&] { return SetStartRefreshRate990X(600); },
      [&] { return GetStartRefreshRateList990X(&a, &b, &c); },
      [&] { return SetHighBitsNum990X(2); },
      [&] { return GetHighBitsNumList990X(&a, &b, &c); },
  };
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i](), LP_NOT_LOADED) << i;
  EXPECT_EQ(a + b + c, 21u);
  EXPECT_EQ(d, 7.0);
  EXPECT_EQ(m_nShiftLen0x, 0u);
  EXPECT_EQ(m_nHighBitsNum0x, 0u);
}

// Once an image is loaded, a null output gives LP_OUT_OF_RANGE. The list getters are each given
// their null in a different position, as all three pointers are required.
TEST(ClockRefresh990X, NullOutputsAfterTheLoadTest) {
  Load(16);
  uint32_t a = 0;
  EXPECT_EQ(GetSystemClock990X(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetShiftClock990X(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetMaxShiftLen990X(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetShiftLen990X(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetFieldFrequence990X(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetRefreshRateList990X(&a, nullptr, &a), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetStartRefreshRateList990X(nullptr, &a, &a), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetHighBitsNumList990X(&a, &a, nullptr), LP_OUT_OF_RANGE);
}

// Without a stored clock and frequency the decoder falls back to 125 MHz and 60 Hz. The maximum of
// 4096 is not the limit that SetShiftLen990X applies: on this chip it already refuses 1025.
TEST(ClockRefresh990X, AnEmptyImageDecodesTheDefaultClockAndFrequency) {
  Load(26);
  uint32_t clock = 0, hz = 0, len = 0;
  EXPECT_EQ(GetSystemClock990X(&clock), LP_OK);
  EXPECT_EQ(GetFieldFrequence990X(&hz), LP_OK);
  EXPECT_EQ(GetMaxShiftLen990X(&len), LP_OK);
  EXPECT_EQ(clock, 125u);
  EXPECT_EQ(hz, 60u);
  EXPECT_EQ(len, 4096u);
}

// Both settings share word 1034, the clock in the high byte and the frequency in the low one. Each
// setter must keep the other's byte, and 256 is refused because it would run over its own.
TEST(ClockRefresh990X, ClockAndFrequencyTakeOneByteEach) {
  Load(14);
  EXPECT_EQ(SetSystemClock990X(200), LP_OK);
  EXPECT_EQ(SetFieldFrequence990X(75), LP_OK);
  EXPECT_EQ(usMain0x[1034], 200 << 8 | 75);
  EXPECT_EQ(SetSystemClock990X(256), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetFieldFrequence990X(256), LP_OUT_OF_RANGE);
  EXPECT_EQ(usMain0x[1034], 200 << 8 | 75);
  EXPECT_EQ(Tsclk0x, 200u);
  EXPECT_EQ(m_nFieldFrequence0x, 75u);
  // The shift clock is the system clock over the divider, 200 / 8 = 25 MHz. A divider of 0 is
  // answered with 0.0 and LP_OK, not with an error.
  frequence0x = 8;
  double mhz = 0;
  EXPECT_EQ(GetShiftClock990X(&mhz), LP_OK);
  EXPECT_EQ(mhz, 25.0);
  frequence0x = 0;
  EXPECT_EQ(GetShiftClock990X(&mhz), LP_OK);
  EXPECT_EQ(mhz, 0.0) << "no divider, no shift clock";
}

TEST(ShiftLen990X, Chip14WritesTheReversedLengthIntoBothWords) {
  struct Case {
    uint32_t alias;
    uint16_t code;
  };
  // Word 4 takes the length as it is, but words 137 and 141 take a code reversed over 12 bits. For
  // alias 14 the code is 100 + 1 = 101, which reversed is 2656; for alias 34 it is 100 / 2 + 1 =
  // 51, which reversed is 3264.
  for (const Case& c : {Case{14, 2656}, Case{34, 3264}}) {
    ASSERT_EQ(SelectAndLoad990X(c.alias), LP_OK);
    EXPECT_EQ(SetShiftLen990X(100), LP_OK);
    EXPECT_EQ(Bits0x(4, 0, 10), 100u);
    EXPECT_EQ(Bits0x(137, 0, 11), c.code) << c.alias;
    EXPECT_EQ(Bits0x(141, 0, 11), c.code) << c.alias;
    uint32_t len = 0;
    EXPECT_EQ(GetShiftLen990X(&len), LP_OK);
    EXPECT_EQ(len, 100u);
  }
}

// Words 4 and 9 hold the plain length. Its low ten bits go reversed into word 67, and bit 10 goes
// separately into bit 9 of word 68.
TEST(ShiftLen990X, Chip32SplitsBitTenFromTheReversedLowBits) {
  Load(32);
  EXPECT_EQ(SetShiftLen990X(1024), LP_OK);
  EXPECT_EQ(Bits0x(4, 0, 11), 1024u);
  EXPECT_EQ(Bits0x(9, 0, 11), 1024u);
  EXPECT_EQ(Bits0x(67, 0, 9), 0u);
  EXPECT_EQ(Bits0x(68, 9, 9), 1u);
  EXPECT_EQ(SetShiftLen990X(1025), LP_OK);
  EXPECT_EQ(Bits0x(67, 0, 9), 512u) << "bit 0 reversed into bit 9";
  // 2048 has only bit 11 set, so bit 9 of word 68 must be cleared again after 1025 had set it.
  EXPECT_EQ(SetShiftLen990X(2048), LP_OK);
  EXPECT_EQ(Bits0x(68, 9, 9), 0u);
}

// Chip 32 accepts 1 to 2048, the other chips stop at 1024, and 0 is refused.
TEST(ShiftLen990X, RangePerChipChangesNothingWhenRefused) {
  struct Case {
    uint32_t chip;
    uint32_t len;
    uint32_t status;
  };
  const Case cases[] = {
      {32, 0, LP_OUT_OF_RANGE},    {32, 2048, LP_OK},           {32, 2049, LP_OUT_OF_RANGE},
      {14, 1024, LP_OK},           {14, 1025, LP_OUT_OF_RANGE}, {15, 1025, LP_OUT_OF_RANGE},
      {16, 1025, LP_OUT_OF_RANGE}, {26, 1025, LP_OUT_OF_RANGE}, {26, 0, LP_OUT_OF_RANGE},
  };
  for (const Case& c : cases) {
    Load(c.chip);
    m_nShiftLen0x = 7;
    // Comparing 2048 words, and not just the length fields, catches a setter that writes some
    // registers before it finds the length out of range.
    const std::vector<uint16_t> before(usMain0x, usMain0x + 2048);
    EXPECT_EQ(SetShiftLen990X(c.len), c.status) << c.chip << " " << c.len;
    if (c.status != LP_OK) {
      EXPECT_EQ(m_nShiftLen0x, 7u);
      EXPECT_EQ(std::vector<uint16_t>(usMain0x, usMain0x + 2048), before);
    }
  }
}

TEST(ShiftLen990X, Chips15And16WriteTheirNamedFields) {
  Load(15);
  EXPECT_EQ(SetShiftLen990X(40), LP_OK);
  // Chip 15 derives three fields from one length: 40 itself, 40 - 1 = 39 as the last position and
  // 3 * 40 = 120.
  EXPECT_EQ(GetRegField15("IC_NUM"), 40u);
  EXPECT_EQ(GetRegField15("SERIES_MAX"), 39u);
  EXPECT_EQ(GetRegField15("RAM_NUM"), 120u);
  Load(16);
  EXPECT_EQ(SetShiftLen990X(40), LP_OK);
  EXPECT_EQ(GetRegField16("IC_NUM"), 40u);
  Load(26);
  EXPECT_EQ(SetShiftLen990X(1000), LP_OK);
  EXPECT_EQ(Bits0x(4, 0, 10), 1000u);
}

struct RateList {
  std::vector<uint32_t> list;
  uint32_t current = 0;
  uint32_t count = 0;
};

// The getters take no buffer size, so the caller must provide enough room; 40 entries serve here.
// Cutting the list to the reported count drops the filler, and an entry that was counted but not
// written would show up as 0xEEEEEEEE.
RateList Rates(uint32_t (*get)(uint32_t*, uint32_t*, uint32_t*)) {
  RateList r;
  r.list.assign(40, 0xEEEEEEEEu);
  EXPECT_EQ(get(r.list.data(), &r.current, &r.count), LP_OK);
  r.list.resize(r.count);
  return r;
}

// 7680 / 60 is 128 frames, which chip 16 holds as 64 frames in 2 splits; 3840 needs one split.
// Bits 8 to 13 of word 3 then read 3 for two splits and 1 for one. The start rate is the field
// frequency times the split, 60 * 2 = 120.
TEST(RefreshRate990X, Chip16SplitsTheDividerInTwoAt7680) {
  Load(16);
  m_nFieldFrequence0x = 60;
  frequence0x = 0;
  EXPECT_EQ(SetRefreshRate990X(7680), LP_OK);
  EXPECT_EQ(m_nFrameNum, 64u);
  EXPECT_EQ(m_nFrameSplit0x, 2u);
  EXPECT_EQ(usMain0x[3], 0x0300);
  const RateList r = Rates(GetRefreshRateList990X);
  EXPECT_EQ(r.list, (std::vector<uint32_t>{3840, 7680}));
  EXPECT_EQ(r.current, 7680u);
  const RateList s = Rates(GetStartRefreshRateList990X);
  EXPECT_EQ(s.list, (std::vector<uint32_t>{120}));
  EXPECT_EQ(s.current, 120u);
  frequence0x = 40;
  m_nPrePullValue0x = 3;
  EXPECT_EQ(SetRefreshRate990X(3840), LP_OK);
  EXPECT_EQ(GetRegField16("CLK_DIV"), 10u) << "40 / (3 + 1) / 1";
  EXPECT_EQ(Bits0x(3, 8, 13), 1u);
}

// A field frequency of 0 cannot be divided by, and a rate of 0 or less gives no frames. For chip
// 16, 3839 / 60 comes to 63, short of the 64 frames of a single split. A refusal must leave the
// frames, the split, the start choice and the image as they were.
TEST(RefreshRate990X, RefusedWhenTheDivisionHasNoResult) {
  struct Case {
    uint32_t chip;
    uint32_t hz;
    int32_t rate;
  };
  const Case cases[] = {
      {16, 0, 7680}, {16, 60, 0}, {16, 60, -7680}, {16, 60, 3839},
      {32, 0, 3840}, {32, 60, 0}, {32, 60, -1},
  };
  for (const Case& c : cases) {
    Load(c.chip);
    m_nFieldFrequence0x = c.hz;
    m_nFrameNum = 64;
    m_nFrameSplit0x = 1;
    m_nStartRateChosen9001H = 1;
    const std::vector<uint16_t> before(usMain0x, usMain0x + 2048);
    EXPECT_EQ(SetRefreshRate990X(c.rate), LP_OUT_OF_RANGE) << c.chip << " " << c.rate;
    EXPECT_EQ(m_nFrameNum, 64u);
    EXPECT_EQ(m_nFrameSplit0x, 1u);
    EXPECT_EQ(m_nStartRateChosen9001H, 1u);
    EXPECT_EQ(std::vector<uint16_t>(usMain0x, usMain0x + 2048), before);
  }
  Load(32);
  m_nFieldFrequence0x = 0;
  m_nFrameSplit0x = 3;
  EXPECT_EQ(SetStartRefreshRate990X(600), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nFrameSplit0x, 3u);
}

// 64 frames at 60 Hz are already 3840, so setting that rate again keeps the chosen start rate.
// 7680 makes 128 frames and drops the choice, because it belonged to the old frame count.
TEST(RefreshRate990X, Chip32KeepsAnEqualRateAndDropsTheStartChoiceOnANewOne) {
  Load(32);
  m_nFieldFrequence0x = 60;
  m_nFrameNum = 64;
  m_nStartRateChosen9001H = 1;
  EXPECT_EQ(SetRefreshRate990X(3840), LP_OK);
  EXPECT_EQ(m_nFrameNum, 64u);
  EXPECT_EQ(m_nStartRateChosen9001H, 1u);
  EXPECT_EQ(SetRefreshRate990X(7680), LP_OK);
  EXPECT_EQ(m_nFrameNum, 128u);
  EXPECT_EQ(m_nStartRateChosen9001H, 0u);
}

// Chips 14 and 26 accept a rate without using it and list the single rate of their present frames,
// 64 * 60 = 3840. Chip 15 ignores the argument too, but rewrites N3_INI from the frame count: 96 /
// 8 - 1 = 11.
TEST(RefreshRate990X, Chips14And26IgnoreTheRateAndChip15RewritesItsClockCount) {
  for (uint32_t chip : {14u, 26u}) {
    Load(chip);
    m_nFrameNum = 64;
    m_nFieldFrequence0x = 60;
    const std::vector<uint16_t> before(usMain0x, usMain0x + 2048);
    EXPECT_EQ(SetRefreshRate990X(7680), LP_OK);
    EXPECT_EQ(std::vector<uint16_t>(usMain0x, usMain0x + 2048), before);
    const RateList r = Rates(GetRefreshRateList990X);
    EXPECT_EQ(r.list, (std::vector<uint32_t>{3840}));
    EXPECT_EQ(r.current, 3840u);
    const RateList s = Rates(GetStartRefreshRateList990X);
    EXPECT_EQ(s.list, (std::vector<uint32_t>{60}));
  }
  Load(15);
  m_nFrameNum = 96;
  EXPECT_EQ(SetRefreshRate990X(1), LP_OK);
  EXPECT_EQ(GetRegField15("N3_INI"), 11u);
  m_nFrameNum = 4;  // 4 / 8 - 1 = -1: the field's four bits
  EXPECT_EQ(SetRefreshRate990X(1), LP_OK);
  EXPECT_EQ(GetRegField15("N3_INI"), 15u);
}

// The list is the base rate, 10 * 60 = 600, and its double. The split is held to 1..2 when the
// current rate is formed, so splits 0 and 9 still report 600 and 1200 and the current rate is
// found in the list.
TEST(RefreshRate990X, Chips15And16HoldTheCurrentEntryInTheirTwoEntryList) {
  struct Case {
    uint32_t split;
    uint32_t current;
  };
  for (uint32_t chip : {15u, 16u}) {
    for (const Case& c : {Case{0, 600}, Case{1, 600}, Case{2, 1200}, Case{9, 1200}}) {
      Load(chip);
      m_nFieldFrequence0x = 60;
      m_nFrameNum = 10;
      m_nFrameSplit0x = c.split;
      const RateList r = Rates(GetRefreshRateList990X);
      EXPECT_EQ(r.list, (std::vector<uint32_t>{600, 1200}));
      EXPECT_EQ(r.current, c.current) << chip << " split " << c.split;
    }
  }
}

// With no clock modes both lists are empty, yet the current refresh rate is still worked out from
// the frames, 64 * 60 = 3840, while the start rate is reported as 0.
TEST(RefreshRate990X, Chip32WithoutClockModesListsNothingAndKeepsItsFrames) {
  Load(32);
  m_nClockModeCount9001H = 0;
  m_nFieldFrequence0x = 60;
  m_nFrameNum = 64;
  const RateList r = Rates(GetRefreshRateList990X);
  EXPECT_EQ(r.count, 0u);
  EXPECT_EQ(r.current, 3840u);
  EXPECT_EQ(m_nFrameNum, 64u);
  const RateList s = Rates(GetStartRefreshRateList990X);
  EXPECT_EQ(s.count, 0u);
  EXPECT_EQ(s.current, 0u);
}

// 124 MHz, 60 Hz (word 1034 = 31804) and divider 31 (word 3 = 30): a 4 MHz shift clock.
TEST(RefreshRate990X, Chip32ListsTheRatesOfItsClockModes) {
  ImageBuilder image(1100);
  image.Word(1034, 31804).Word(3, 30);
  ASSERT_EQ(SelectAndLoad990X(32, image), LP_OK);
  const RateList r = Rates(GetRefreshRateList990X);
  // Four modes suit this clock, but all have 2048 frames, so their common rate of 2048 * 60 =
  // 122880 is listed once. The start rates tell them apart by their splits, 10 to 13 times 60 Hz.
  EXPECT_EQ(r.list, (std::vector<uint32_t>{122880}));
  EXPECT_EQ(r.current, 122880u);
  EXPECT_EQ(m_nFrameNum, 2048u);
  const RateList s = Rates(GetStartRefreshRateList990X);
  EXPECT_EQ(s.list, (std::vector<uint32_t>{600, 660, 720, 780}));
  EXPECT_EQ(s.current, 600u);
  // 720 / 60 is a split of 12, which one of the modes offers, so the mode index moves to that mode
  // along with the split.
  EXPECT_EQ(SetStartRefreshRate990X(720), LP_OK);
  EXPECT_EQ(m_nFrameSplit0x, 12u);
  EXPECT_EQ(ClockModeList9001H[m_nClockModeIndex9001H].mode.frameSplit, 12u);
  EXPECT_EQ(Rates(GetStartRefreshRateList990X).current, 720u);
  // A split no mode offers is still reported as chosen, rounded to the field frequency.
  const int32_t index = m_nClockModeIndex9001H;
  // 6065 / 60 is 101 in whole numbers, and 101 * 60 = 6060 is what is reported. The mode index
  // stays, so it no longer matches the split.
  EXPECT_EQ(SetStartRefreshRate990X(6065), LP_OK);
  EXPECT_EQ(m_nClockModeIndex9001H, index);
  EXPECT_EQ(Rates(GetStartRefreshRateList990X).current, 6060u);
}

// Reading the list can change state: 64 * 60 = 3840 is not offered by any mode, so the getter
// itself sets the frame count to 2048. Code that reads m_nFrameNum after this call sees the
// corrected value.
TEST(RefreshRate990X, Chip32MovesAnUnlistedRateToTheLargest) {
  ImageBuilder image(1100);
  image.Word(1034, 31804).Word(3, 30);
  ASSERT_EQ(SelectAndLoad990X(32, image), LP_OK);
  m_nFrameNum = 64;
  const RateList r = Rates(GetRefreshRateList990X);
  EXPECT_EQ(r.current, 122880u);
  EXPECT_EQ(m_nFrameNum, 2048u);
}

// Other chips answer LP_OK and keep their split, so the status does not tell whether the start
// rate was used.
TEST(RefreshRate990X, StartRateIsOnlyChip32s) {
  Load(16);
  m_nFrameSplit0x = 2;
  EXPECT_EQ(SetStartRefreshRate990X(600), LP_OK);
  EXPECT_EQ(m_nFrameSplit0x, 2u);
}

// On chip 14, bit 15 of word 7 is 0 for one high bit and 1 for two. Any other number is stored
// without touching the bit, so state and image can differ, as after 5. Chip 32 keeps the number
// only in the state.
TEST(HighBitsNum990X, StoredOnEveryChipAndWrittenOnChip14ForOneOrTwo) {
  Load(14);
  EXPECT_EQ(SetHighBitsNum990X(2), LP_OK);
  EXPECT_EQ(Bits0x(7, 15, 15), 1u);
  EXPECT_EQ(SetHighBitsNum990X(5), LP_OK);
  EXPECT_EQ(Bits0x(7, 15, 15), 1u) << "other values leave the bit";
  EXPECT_EQ(m_nHighBitsNum0x, 5u);
  EXPECT_EQ(SetHighBitsNum990X(1), LP_OK);
  EXPECT_EQ(Bits0x(7, 15, 15), 0u);
  const RateList h = Rates(GetHighBitsNumList990X);
  EXPECT_EQ(h.list, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(h.current, 1u);
  Load(32);
  EXPECT_EQ(SetHighBitsNum990X(2), LP_OK);
  EXPECT_EQ(Bits0x(7, 15, 15), 0u);
  EXPECT_EQ(Rates(GetHighBitsNumList990X).current, 2u);
}

// The 6619 exports hand over to these exports when a 990X chip is selected.
TEST(ClockRefresh990X, The6619HandOversReachThe990XExports) {
  // A 6619 chip is selected first and the 990X chip after it, so the calls below must prefer the
  // 990X selection even though both libraries are initialised.
  ASSERT_EQ(iniDLL6619(16), 0u);
  Load(16);
  uint32_t len = 0, clock = 0;
  EXPECT_EQ(GetMaxShiftLen(&len), LP_OK);
  EXPECT_EQ(len, 4096u);
  EXPECT_EQ(SetShiftLen6619(40), LP_OK);
  EXPECT_EQ(m_nShiftLen0x, 40u);
  EXPECT_EQ(GetSystemClock6619(&clock), LP_OK);
  EXPECT_EQ(clock, 125u);
  m_nFieldFrequence0x = 60;
  EXPECT_EQ(SetRefreshRate6619(7680), LP_OK);
  EXPECT_EQ(m_nFrameSplit0x, 2u);
  // The filler marks bytes that GetParaTable leaves alone; byte 2 keeps its 0xEE.
  std::vector<uint8_t> table(512, 0xEE);
  m_dFixValue0x = 2.0;
  EXPECT_EQ(GetParaTable(table.data()), LP_OK);
  EXPECT_EQ(table[0], 16);
  EXPECT_EQ(table[2], 0xEE);
  // The limit is the shift length of 40 set above through SetShiftLen6619, so that call has to
  // come first: 41 is refused and 40 just fits.
  EXPECT_EQ(SetICNumPerLine(41), LP_OUT_OF_RANGE) << "more ICs than the shift length";
  EXPECT_EQ(SetICNumPerLine(40), LP_OK);
  uint32_t ics = 0;
  EXPECT_EQ(GetICNumPerLine(&ics), LP_OK);
  EXPECT_EQ(ics, 40u);
  EXPECT_EQ(SetCorrection(1), LP_OK);
  uint32_t flag = 0;
  EXPECT_EQ(GetCorrection(&flag), LP_OK);
  EXPECT_EQ(flag, 1u);
}

}  // namespace
}  // namespace lp
