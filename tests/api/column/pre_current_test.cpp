// Pre-current: the driver-block layouts of chips 8, 12, 17 and the low bit they read back,
// chip 20's tail fields, the field-map triples with their MPad rotations, the refusals, the
// image-unchanged flag and the 990X hand-over; the current gear hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/column/column_words.h"
#include "api/column/pre_current.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;
using test::Triple;

// The second MPad value sits in this word from bit 2 up. The triple tests below change it to steer
// how the three register groups are filled.
constexpr int64_t kMPadWord = 1003;

// Overwrites the whole word, so every other bit of word 1003 becomes 0. A value of 1 stores 4 and
// a value of 2 stores 8.
void SetMPadSecond(uint32_t v) { SetMainWord(kMPadWord, static_cast<uint16_t>(v << 2)); }

// Checks the status with EXPECT, so a failed read still returns a triple and the caller's
// comparison runs as well. Callers that look at the raw globals afterwards rely on this read
// having refreshed them.
Triple ReadPreCurrent(uint32_t expectedStatus = LP_OK) {
  Triple t;
  EXPECT_EQ(GetPreCurrent(&t.r, &t.g, &t.b), expectedStatus);
  return t;
}

// Copies by index, so the result is in register order. Under colour order 1 that can be blue,
// green, red, and the expected triples below are written accordingly.
Triple Of(const RegFieldTriple& t) { return {t.v[0], t.v[1], t.v[2]}; }

// ---- Chips 8, 12, 17: raw / 2 in the driver block

struct BlockCase {
  // One layout: the chip selection and colour order to set up, then where each channel must land
  // and with what value.
  const char* name;
  uint32_t chip, version, rowType, rgbSeq;
  // Driver-block offsets holding channel 0, 1, 2 (every copy).
  std::vector<int32_t> channel[3];
  // Indexed by channel, not by colour. 100 percent is raw 127 and is stored as 63, 50 percent is
  // raw 64 and is stored as 32.
  uint32_t channelValue[3];  // the fields after SetPreCurrent(100, 50, 0)
};

class PreCurrentBlockTest : public ::testing::TestWithParam<BlockCase> {};

// Checks a layout in both directions: the setter's words are compared one by one, then the getter
// has to rebuild the percentages from those words alone.
TEST_P(PreCurrentBlockTest, WritesHalfTheRawValueAndReadsItBack) {
  const BlockCase& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  m_nRGBSeq = c.rgbSeq;
  EXPECT_EQ(SetPreCurrent(100, 50, 0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The globals keep the full raw values in red, green, blue order whatever the colour order is.
  // Halving and reordering apply only to the words.
  EXPECT_EQ((Triple{m_nPreCurrentR, m_nPreCurrentG, m_nPreCurrentB}), (Triple{127, 64, 0}));
  // The window covers all the listed copies and also words 40 to 42, where chip 8 can keep a low
  // bit. An offset that belongs to no channel has to stay 0, so a stray copy fails too.
  for (int32_t offset = 40; offset < 90; ++offset) {
    uint32_t expected = 0;
    for (int k = 0; k < 3; ++k) {
      const auto& words = c.channel[k];
      if (std::find(words.begin(), words.end(), offset) != words.end()) {
        expected = c.channelValue[k];
      }
    }
    // Reads all 16 bits, so the field's value must also be the value of the whole word.
    EXPECT_EQ(FieldOf(int64_t{ICREGADDR} + offset, 0, 15), expected) << "offset " << offset;
  }
  // The low bit is lost: 127 comes back as 126, which is 99 percent.
  m_nPreCurrentR = m_nPreCurrentG = m_nPreCurrentB = 7;
  // The globals were just set to 7, so these results can only come from the image. The stored 63
  // doubles to 126, and the read writes that back into the globals.
  EXPECT_EQ(ReadPreCurrent(), (Triple{99, 50, 0}));
  EXPECT_EQ((Triple{m_nPreCurrentR, m_nPreCurrentG, m_nPreCurrentB}), (Triple{126, 64, 0}));
}

// One-group layouts place channel k at base + 4k. The others hold three groups four words apart,
// with channel k at base + k, base + 4 + k and base + 8 + k. The base is 60 for chips 8 and 12 and
// 68 for chip 17.
const BlockCase kBlockCases[] = {
    {"Chip8Version10OneGroup", 8, 10, 2, 0, {{60}, {64}, {68}}, {63, 32, 0}},
    {"Chip8Version10", 8, 10, 0, 0, {{60, 64, 68}, {61, 65, 69}, {62, 66, 70}}, {63, 32, 0}},
    {"Chip12Version11Type10", 12, 11, 10, 0, {{60}, {64}, {68}}, {63, 32, 0}},
    {"Chip17OneGroup", 17, 0, 11, 0, {{68}, {72}, {76}}, {63, 32, 0}},
    {"Chip17", 17, 0, 7, 0, {{68, 72, 76}, {69, 73, 77}, {70, 74, 78}}, {63, 32, 0}},
    // Colour order 1 puts blue on channel 0 and red on channel 2.
    {"Chip12ReversedOrder", 12, 10, 2, 1, {{60}, {64}, {68}}, {0, 32, 63}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, PreCurrentBlockTest, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreCurrentBlock, Chip8AtOtherVersionsTakesTheLowBitFromWord40) {
  // One-group types: bit k of word 40; the others: bit 0 of word 40 + k.
  SelectChip(8, 9, 2);
  // Raw 127 is odd, yet the read below gives 99: the setter leaves the low bit in word 40 as it
  // was.
  EXPECT_EQ(SetPreCurrent(100, 100, 100), LP_OK);
  EXPECT_EQ(ReadPreCurrent(), (Triple{99, 99, 99}));
  // Sets bits 0 and 2, the low bits of channels 0 and 2. Those read 63 * 2 + 1 = 127, or 100
  // percent, while channel 1 stays at 126, or 99 percent.
  SetRegField(DriverWord(40), 0, 2, 0b101, 0, 0);
  EXPECT_EQ(ReadPreCurrent(), (Triple{100, 99, 100}));

  // Chips 12 and 17 keep their drive current there: no low bit.
  SelectChip(17, 0, 0);
  SetRegField(DriverWord(40), 0, 15, 0, 0, 0);
  EXPECT_EQ(SetPreCurrent(100, 100, 100), LP_OK);
  // On chip 8 with this row type, this bit would be channel 1's low bit and would lift it to 100
  // percent. Here all three must stay at 99.
  SetRegField(DriverWord(41), 0, 0, 1, 0, 0);
  EXPECT_EQ(ReadPreCurrent(), (Triple{99, 99, 99}));
}

// Covers three outcomes: an accepted value that is already stored, a refused value, and an
// accepted value that differs from the image only.
TEST(PreCurrentBlock, ClearsTheFlagOnlyWhenAValueIsStored) {
  SelectChip(12, 10, 0);
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  EXPECT_EQ(SetPreCurrent(0, 0, 0), LP_OK);  // the stored 0, 0, 0
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // A percentage outside 0 to 100 gives this status on the driver-block chips, while chips 20, 28
  // and 33 answer LP_OUT_OF_RANGE. Callers can tell the two apart, so keep them distinct.
  EXPECT_EQ(SetPreCurrent(101, 0, 0), LP_CANNOT_COMPUTE);
  EXPECT_EQ(SetPreCurrent(0, -1, 0), LP_CANNOT_COMPUTE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ((Triple{m_nPreCurrentR, m_nPreCurrentG, m_nPreCurrentB}), (Triple{0, 0, 0}));

  // The image holds another value than the stale globals: writing changes it.
  SetRegField(DriverWord(60), 0, 5, 9, 0, 0);
  // Set back to 1 after the direct register write, so that only the next setter call can clear it.
  bUnchangedSinceLoad = 1;
  // The request equals the globals but not the image. A setter that compared against the globals
  // would skip the write and leave the 9 in word 60.
  EXPECT_EQ(SetPreCurrent(0, 0, 0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(FieldOf(DriverWord(60), 0, 5), 0u);
}

// ---- Chip 20: the percentages in words 954 and 953

TEST(PreCurrent9931, KeepsThePercentagesAndRawGlobalsWithBit0Clear) {
  SelectChip(20);
  // One percent is raw 1, and clearing bit 0 makes the globals 0. The words keep the percentage
  // itself, so nothing is lost on reading.
  EXPECT_EQ(SetPreCurrent(1, 1, 1), LP_OK);
  EXPECT_EQ(FieldOf(954, 0, 6), 1u);
  EXPECT_EQ(FieldOf(954, 8, 14), 1u);
  EXPECT_EQ(FieldOf(953, 0, 6), 1u);
  EXPECT_EQ((Triple{m_nPreCurrentR, m_nPreCurrentG, m_nPreCurrentB}), (Triple{0, 0, 0}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  EXPECT_EQ(SetPreCurrent(100, 50, 3), LP_OK);
  m_nPreCurrentR = m_nPreCurrentG = m_nPreCurrentB = 1;
  EXPECT_EQ(ReadPreCurrent(), (Triple{100, 50, 3}));
  // Rebuilt from the stored percentages over the planted 1s: 100 gives 127 and then 126, 50 gives
  // 64, and 3 gives 4.
  EXPECT_EQ((Triple{m_nPreCurrentR, m_nPreCurrentG, m_nPreCurrentB}), (Triple{126, 64, 4}));

  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetPreCurrent(100, 50, 3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // One bad component refuses the whole call, and the read below still finds the previous three
  // values.
  EXPECT_EQ(SetPreCurrent(100, 101, 3), LP_OUT_OF_RANGE);
  EXPECT_EQ(ReadPreCurrent(), (Triple{100, 50, 3}));
}

// ---- The field-map chips

TEST(PreCurrentFieldMap, Chip33TakesValuesAsGivenAndSpreadsThemWithTheSecondMPadValue) {
  SelectChip(33);
  m_nRGBSeq = 1;  // channel order blue, green, red
  EXPECT_EQ(SetPreCurrent(10, 20, 30), LP_OK);
  // With a second MPad value of 0, all three groups hold the same triple in channel order.
  for (const RegFieldTriple* t : {&CURRDEL_0, &CURRDEL_1, &CURRDEL_2}) {
    EXPECT_EQ(Of(*t), (Triple{30, 20, 10}));
  }
  EXPECT_EQ(ReadPreCurrent(), (Triple{10, 20, 30}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  SetMPadSecond(1);
  EXPECT_EQ(SetPreCurrent(10, 20, 30), LP_OK);
  // With a second MPad value of 1, each group is filled with a single colour: red in CURRDEL_2,
  // green in CURRDEL_1, blue in CURRDEL_0. The getter has to follow the same setting to return
  // red, green, blue.
  EXPECT_EQ(Of(CURRDEL_2), (Triple{10, 10, 10}));
  EXPECT_EQ(Of(CURRDEL_1), (Triple{20, 20, 20}));
  EXPECT_EQ(Of(CURRDEL_0), (Triple{30, 30, 30}));
  EXPECT_EQ(ReadPreCurrent(), (Triple{10, 20, 30}));

  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetPreCurrent(10, 20, 30), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // This chip takes raw values from 0 to 255 and not percentages, so 255 is the last value
  // accepted.
  EXPECT_EQ(SetPreCurrent(256, 20, 30), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetPreCurrent(10, -1, 30), LP_OUT_OF_RANGE);
  EXPECT_EQ(Of(CURRDEL_0), (Triple{30, 30, 30}));
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(PreCurrentFieldMap, The9950KeepsOneTriple) {
  SelectChip(36);
  m_n9950 = 1;
  m_nRGBSeq = 1;
  EXPECT_EQ(SetPreCurrent(255, 0, 7), LP_OK);
  EXPECT_EQ(Of(ZQ9950_CURRDELTA), (Triple{7, 0, 255}));
  // The triple used by chip 33 must stay empty, which shows that the 9950 flag redirects the write
  // instead of adding a copy.
  EXPECT_EQ(Of(CURRDEL_0), (Triple{0, 0, 0}));
  EXPECT_EQ(ReadPreCurrent(), (Triple{255, 0, 7}));
}

TEST(PreCurrentFieldMap, Chip28RotatesTheGroupsByTheBoardFlag) {
  SelectChip(28);
  EXPECT_EQ(SetPreCurrent(100, 50, 0), LP_OK);
  for (const RegFieldTriple* t : {&CURRW_DELTA0, &CURRW_DELTA1, &CURRW_DELTA2}) {
    EXPECT_EQ(Of(*t), (Triple{127, 64, 0}));
  }
  EXPECT_EQ(ReadPreCurrent(), (Triple{100, 50, 0}));

  // With a second MPad value of 2, CURRW_DELTA1 keeps the plain order, CURRW_DELTA2 is shifted
  // left by one place and CURRW_DELTA0 by two: 127, 64, 0 becomes 64, 0, 127 and then 0, 127, 64.
  SetMPadSecond(2);
  EXPECT_EQ(SetPreCurrent(100, 50, 0), LP_OK);
  EXPECT_EQ(Of(CURRW_DELTA1), (Triple{127, 64, 0}));
  EXPECT_EQ(Of(CURRW_DELTA2), (Triple{64, 0, 127}));
  EXPECT_EQ(Of(CURRW_DELTA0), (Triple{0, 127, 64}));
  EXPECT_EQ(ReadPreCurrent(), (Triple{100, 50, 0}));

  // The board flag exchanges the shifts of CURRW_DELTA2 and CURRW_DELTA0. The percentages are the
  // same as before, so any difference in the registers comes from the flag.
  m_nHubBoardFlag = 1;
  EXPECT_EQ(SetPreCurrent(100, 50, 0), LP_OK);
  EXPECT_EQ(Of(CURRW_DELTA2), (Triple{0, 127, 64}));
  EXPECT_EQ(Of(CURRW_DELTA0), (Triple{64, 0, 127}));
  EXPECT_EQ(SetPreCurrent(100, 101, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Of(CURRW_DELTA1), (Triple{127, 64, 0}));
}

TEST(PreCurrentFieldMap, Chip24RotatesOnlyOnItsAliasChips) {
  SelectChip(24);
  SetMPadSecond(1);
  m_nRGBSeq = 1;
  // Without an alias flag, neither the second MPad value nor the colour order has an effect: red
  // comes first in every group.
  EXPECT_EQ(SetPreCurrent(100, 50, 0), LP_OK);
  for (const RegFieldTriple* t : {&CURR_DELTA_R, &CURR_DELTA_G, &CURR_DELTA_B}) {
    EXPECT_EQ(Of(*t), (Triple{127, 64, 0}));
  }
  EXPECT_EQ(ReadPreCurrent(), (Triple{100, 50, 0}));

  m_nAlias25 = 1;
  EXPECT_EQ(SetPreCurrent(100, 50, 0), LP_OK);
  // On the alias chip the colour order counts, so blue leads. The next two groups are this triple
  // shifted left by one and by two places.
  EXPECT_EQ(Of(CURR_DELTA_R), (Triple{0, 64, 127}));  // channel order
  EXPECT_EQ(Of(CURR_DELTA_G), (Triple{64, 127, 0}));
  EXPECT_EQ(Of(CURR_DELTA_B), (Triple{127, 0, 64}));
  EXPECT_EQ(ReadPreCurrent(), (Triple{100, 50, 0}));
}

// ---- Refusals and hand-over

TEST(PreCurrent, RefusesUnloadedOtherChipsAndNullPointers) {
  uint32_t v = 0;
  // Neither direction may work on these chips. The flag is checked as well, because a refused
  // setter must not mark the image as changed.
  for (uint32_t chip : {4u, 6u, 7u, 22u}) {
    SelectChip(chip);
    EXPECT_EQ(SetPreCurrent(1, 1, 1), LP_NOT_FOR_CHIP) << chip;
    EXPECT_EQ(GetPreCurrent(&v, &v, &v), LP_NOT_FOR_CHIP) << chip;
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
  // A supported chip with an image, so the refusal below is due to the null pointer alone.
  SelectChip(8, 10);
  EXPECT_EQ(GetPreCurrent(&v, nullptr, &v), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetPreCurrent(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetPreCurrent(&v, &v, &v), LP_NOT_LOADED);
}

TEST(PreCurrent, HandsA990XChipToItsTwinAndTheGearToThe990XFamily) {
  uint32_t v = 0;
  SelectChip(15);
  // The 990X twin has its own loaded flag. Clearing it is enough to refuse both calls.
  bLoad0x = 0;
  EXPECT_EQ(SetPreCurrent(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetPreCurrent(&v, &v, &v), LP_NOT_LOADED);
  bLoad0x = 1;
  EXPECT_EQ(SetPreCurrent(101, 1, 1), LP_CANNOT_COMPUTE);  // the twin's range

  // The gear goes to the 990X family whatever chip is selected.
  SelectChip(8, 10);
  // Chip 8 is selected, but the gear calls still look at the 990X flag.
  bLoad0x = 0;
  EXPECT_EQ(SetGearCurrent(1), LP_NOT_LOADED);
  EXPECT_EQ(GetGearCurrent(&v), LP_NOT_LOADED);
  bLoad0x = 1;
  EXPECT_EQ(SetGearCurrent(16), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
