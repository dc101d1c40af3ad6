// First-line values: the two register layouts and the common offset, chip 20's words, the
// field-map chips' fields, the single value of the 32-bit-word chips and the refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/column/error_gain.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "ledparam.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;
using test::Triple;

// The register fields under test lie in words 306 and 307, well away from word 44, which holds the
// common offset.
constexpr uint32_t kIp = 300;  // IPREGADDR of the tests

// Chip 8 reaches its registers only at the versions of its images (7, 9, 10).
void SelectRegisterChip(uint32_t chip, uint32_t rowType, uint32_t ipVersion) {
  SelectChip(chip, chip == 8 ? 7 : 0, rowType);
  IPREGADDR = kIp;
  m_nIPVersion = ipVersion;
  // With order 0 the channels stay in place, so a test can compare the stored o0, o1 and o2
  // directly with the r, g and b it passed.
  m_nRGBSeq = 0;
  m_nColsPerChip = 16;
}

// The status is checked with EXPECT, so a getter that fails is reported here and the calling test
// still goes on to compare the triple.
Triple Read() {
  Triple t;
  EXPECT_EQ(GetFirstLine9929(&t.r, &t.g, &t.b), LP_OK);
  return t;
}

// The three channel fields as stored: o0, o1 (split over two words), o2 for layout B.
Triple LayoutB() {
  // The middle value has its low two bits at the top of word +6 and its high two bits at the
  // bottom of word +7. For 7 (binary 0111) these are 3 and 1, and 3 | 1 << 2 gives 7 again.
  return {FieldOf(kIp + 6, 10, 13), FieldOf(kIp + 6, 14, 15) | FieldOf(kIp + 7, 0, 1) << 2,
          FieldOf(kIp + 7, 2, 5)};
}
// Layout A uses the same bit positions with the outer channels swapped: blue is in bits 10..13 of
// word +6 and red in bits 2..5 of word +7. Swapping them back lets both layouts be compared with a
// triple in r, g, b order.
Triple LayoutA() {
  const Triple b = LayoutB();
  return {b.b, b.g, b.r};
}

TEST(FirstLineTest, Chip8LayoutBWithoutOffset) {
  SelectRegisterChip(8, 0, 0);
  // All bits are set beforehand, so a stray write of the offset field would show as a cleared bit.
  SetMainWord(44, 0xFFFF);
  EXPECT_EQ(SetFirstLine9929(5, 7, 9), LP_OK);
  EXPECT_EQ(LayoutB(), (Triple{5, 7, 9}));
  EXPECT_EQ(MainWord(44), 0xFFFFu);  // chip 8 keeps no offset
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // Clearing the kept value shows that the getter takes 5 from the image and refreshes the global,
  // not the other way round.
  m_nFirstLine9929[0] = 0;
  EXPECT_EQ(Read(), (Triple{5, 7, 9}));
  EXPECT_EQ(m_nFirstLine9929[0], 5u);
}

// Where a chip has the offset, the smallest value is taken out of all three channels and kept in
// word 44 bits 6..9: 5, 7, 9 becomes 0, 2, 4 with offset 5. The getter must add it back, so the
// values read are the same in every case, whatever the layout.
TEST(FirstLineTest, CommonOffsetOnNewerIpVersions) {
  struct Case {
    const char* name;
    uint32_t chip, rowType, ipVersion;
    bool layoutA, offset;
  };
  const Case cases[] = {
      {"Chip4Type3Ip200", 4, 3, 200, false, true}, {"Chip4Type10Ip200", 4, 10, 200, true, true},
      {"Chip7Ip0", 7, 0, 0, true, true},           {"Chip6Ip196", 6, 0, 196, false, false},
      {"Chip17Ip200", 17, 0, 200, false, false},   {"Chip11Ip100", 11, 0, 100, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectRegisterChip(c.chip, c.rowType, c.ipVersion);
    // Starting from zero makes the expected 0 meaningful for the chips without an offset: a
    // leftover value from the previous case cannot hide in the field.
    SetMainWord(44, 0);
    EXPECT_EQ(SetFirstLine9929(5, 7, 9), LP_OK);
    const Triple stored = c.layoutA ? LayoutA() : LayoutB();
    EXPECT_EQ(stored, c.offset ? (Triple{0, 2, 4}) : (Triple{5, 7, 9}));
    EXPECT_EQ(FieldOf(44, 6, 9), c.offset ? 5u : 0u);
    EXPECT_EQ(Read(), (Triple{5, 7, 9}));
  }
}

TEST(FirstLineTest, ColourOrderPlacesTheChannels) {
  SelectRegisterChip(8, 0, 0);
  // The expected positions come from ReorderRgbWords itself. The later inequality makes sure that
  // order 4 really moves a channel; without it, a setter and a reorder that both ignored the order
  // would pass.
  m_nRGBSeq = 4;
  EXPECT_EQ(SetFirstLine9929(1, 2, 3), LP_OK);
  uint16_t o0 = 0, o1 = 0, o2 = 0;
  ReorderRgbWords(1, 2, 3, &o0, &o1, &o2);
  EXPECT_EQ(LayoutB(), (Triple{o0, o1, o2}));
  EXPECT_NE(LayoutB(), (Triple{1, 2, 3}));
  EXPECT_EQ(Read(), (Triple{1, 2, 3}));
}

// Unchanged values rewrite the fields (the image may differ from the values kept) without
// re-solving the blanking time.
TEST(FirstLineTest, RepeatRewritesTheFields) {
  SelectRegisterChip(8, 0, 0);
  ASSERT_EQ(SetFirstLine9929(5, 7, 9), LP_OK);
  // This wipes o0 and the low half of o1 in the image while the kept globals still say 5, 7, 9. A
  // setter that compared only the globals would skip the write and leave the fields at zero.
  SetMainWord(kIp + 6, 0);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetFirstLine9929(5, 7, 9), LP_OK);
  EXPECT_EQ(LayoutB(), (Triple{5, 7, 9}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetFirstLine9929(5, 7, 9), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

// Chip 7 writes each colour's gain again with the values it reads back, unchanged values
// included, so that the first-line entries take the new first line at once; the entries that
// leave the first line out, the slots and the colour codes keep their values.
TEST(FirstLineTest, Chip7RewritesTheGainEntriesWithTheNewFirstLine) {
  SelectRegisterChip(7, 0, 100);
  m_nVersionID = 2;
  m_nOELoLevel = 5;
  m_nOEHiLevel = 5;
  m_nBlock5Double = 1;
  ASSERT_EQ(SetError(0, 0, 0.5, 0.0, 0.25, 20.0), LP_OK);
  ASSERT_EQ(SetError(0, 1, 0.75, 0.0, 0.5, 21.0), LP_OK);
  // Entries sit in bits 3..15 of their word. The lambda reads the image at each call, so the same
  // index can be checked before and after the first line changes.
  const auto entry = [](int32_t n) { return FieldOf(int64_t{BLACKADDR} + n, 3, 15); };
  EXPECT_EQ(entry(93), 25u);  // red: gain 20 + hi 5, first line 0
  EXPECT_EQ(entry(96), 25u);
  // The codes of red and green are saved because the gain is written again from values read back;
  // a rounding loss on that way would show up as a changed code.
  const uint16_t codeR = MainWord(930), codeG = MainWord(932);

  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetFirstLine9929(6, 0, 0), LP_OK);
  EXPECT_EQ(entry(93), 31u);  // 20 + 5 + the first line 6
  EXPECT_EQ(entry(96), 25u);  // the minimum entry leaves the first line out
  EXPECT_EQ(entry(92), 26u);  // green: 21 + 5, first line 0
  EXPECT_EQ(entry(95), 26u);
  EXPECT_EQ(entry(91), 10u);  // blue, never set: the low level 5 + 5, now written too
  EXPECT_EQ(entry(94), 10u);
  EXPECT_EQ(MainWord(930), codeR);
  EXPECT_EQ(MainWord(932), codeG);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // Each row holds the a, c and gain expected for one colour; b is read but not compared. Blue was
  // never set, and its gain reads back as the low level 5.
  const double expected[3][3] = {{0.5, 0.25, 20.0}, {0.75, 0.5, 21.0}, {0.0, 0.0, 5.0}};
  for (uint32_t colour = 0; colour < 3; ++colour) {
    // None of the expected values is 9, so an output the getter leaves untouched fails the
    // comparison.
    double a = 9, b = 9, c = 9, gain = 9;
    ASSERT_EQ(GetErrorId7(colour, &a, &b, &c, &gain), LP_OK);
    EXPECT_EQ(a, expected[colour][0]) << colour;
    EXPECT_EQ(c, expected[colour][1]) << colour;
    EXPECT_EQ(gain, expected[colour][2]) << colour;
  }
  EXPECT_EQ(Read(), (Triple{6, 0, 0}));

  // The same first line again rewrites the same entries: nothing changes, the flag stays.
  bUnchangedSinceLoad = 1;
  // The whole main image is compared, not just the six entries, so a repeat that disturbs any
  // other word is caught as well.
  const std::vector<uint16_t> image(usMain, usMain + kMainWords);
  ASSERT_EQ(SetFirstLine9929(6, 0, 0), LP_OK);
  EXPECT_EQ(std::vector<uint16_t>(usMain, usMain + kMainWords), image);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(FirstLineTest, RangeByChip) {
  // Chip 8 has four bits per channel, so 15 is the largest value. The first and the last channel
  // are tried in turn, and a refusal must leave the image and the change flag alone.
  SelectRegisterChip(8, 0, 0);
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  EXPECT_EQ(SetFirstLine9929(16, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetFirstLine9929(0, 0, 16), LP_OUT_OF_RANGE);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  // Chip 20 has seven bits per channel: 16, refused above, is fine here, 127 just fits and 128 is
  // refused.
  SelectChip(20);
  EXPECT_EQ(SetFirstLine9929(16, 127, 100), LP_OK);
  EXPECT_EQ(FieldOf(960, 0, 6), 16u);
  EXPECT_EQ(FieldOf(960, 8, 14), 127u);
  EXPECT_EQ(FieldOf(959, 0, 6), 100u);
  EXPECT_EQ(m_nFirstLine9931[1], 127u);
  m_nFirstLine9931[1] = 0;
  EXPECT_EQ(Read(), (Triple{16, 127, 100}));
  EXPECT_EQ(m_nFirstLine9931[1], 127u);
  EXPECT_EQ(SetFirstLine9929(0, 128, 0), LP_OUT_OF_RANGE);

  SelectChip(33);
  // The limit of chip 33 depends on m_n9950: 512 is refused with 0, and 256 already with 1.
  m_n9950 = 0;
  EXPECT_EQ(SetFirstLine9929(0, 512, 0), LP_OUT_OF_RANGE);
  m_n9950 = 1;
  EXPECT_EQ(SetFirstLine9929(256, 0, 0), LP_OUT_OF_RANGE);

  uint32_t v = 0;
  EXPECT_EQ(GetFirstLine9929(&v, nullptr, &v), LP_OUT_OF_RANGE);
  // The pointers and values below are valid, so the missing image is the only reason left for a
  // refusal.
  bLoad = 0;
  EXPECT_EQ(SetFirstLine9929(0, 0, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetFirstLine9929(&v, &v, &v), LP_NOT_LOADED);
}

TEST(FirstLineTest, Chip24OnlyAsAnAlias) {
  ASSERT_EQ(iniDLL6619(24), LP_OK);
  bLoad = 1;
  bUnchangedSinceLoad = 1;
  // The value 4 differs from all three arguments below, so any write to the field would be seen.
  // Selected as 24, the setter answers LP_OK without storing anything and the getter gives zeros.
  N1_DELTA_FS = {{4, 4, 4}};
  EXPECT_EQ(SetFirstLine9929(1, 2, 3), LP_OK);
  EXPECT_EQ(N1_DELTA_FS.v[0], 4u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(Read(), (Triple{0, 0, 0}));

  // After initialising with 27 the same call does reach the fields: M_FS becomes 1 in each channel
  // and N1_DELTA_FS takes the three values, up to 15.
  ASSERT_EQ(iniDLL6619(27), LP_OK);
  bLoad = 1;
  EXPECT_EQ(SetFirstLine9929(1, 2, 3), LP_OK);
  EXPECT_EQ((Triple{M_FS.v[0], M_FS.v[1], M_FS.v[2]}), (Triple{1, 1, 1}));
  EXPECT_EQ((Triple{N1_DELTA_FS.v[0], N1_DELTA_FS.v[1], N1_DELTA_FS.v[2]}), (Triple{1, 2, 3}));
  EXPECT_EQ(Read(), (Triple{1, 2, 3}));
  EXPECT_EQ(SetFirstLine9929(1, 16, 3), LP_OUT_OF_RANGE);
}

TEST(FirstLineTest, Chips33And36ByTheSecondPadValue) {
  SelectChip(33);
  m_n9950 = 0;
  m_nRGBSeq = 0;
  m_nColsPerChip = 16;
  // With bit 2 of word 1003 clear, each of the three field triples holds the full r, g, b set.
  SetMainWord(1003, 0);
  EXPECT_EQ(SetFirstLine9929(10, 20, 30), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  for (const RegFieldTriple* t : {&CURRDELTA_0FS_9953, &CURRDELTA_1FS_9953, &CURRDELTA_2FS_9953}) {
    EXPECT_EQ((Triple{t->v[0], t->v[1], t->v[2]}), (Triple{10, 20, 30}));
  }
  EXPECT_EQ(Read(), (Triple{10, 20, 30}));

  // With bit 2 set, each triple belongs to one colour and repeats its value three times: 2FS holds
  // red, 1FS green and 0FS blue. The getter has to follow the same bit to return 10, 20, 30.
  SetMainWord(1003, 1 << 2);
  EXPECT_EQ(SetFirstLine9929(10, 20, 30), LP_OK);
  EXPECT_EQ((Triple{CURRDELTA_2FS_9953.v[0], CURRDELTA_2FS_9953.v[1], CURRDELTA_2FS_9953.v[2]}),
            (Triple{10, 10, 10}));
  EXPECT_EQ((Triple{CURRDELTA_1FS_9953.v[0], CURRDELTA_1FS_9953.v[1], CURRDELTA_1FS_9953.v[2]}),
            (Triple{20, 20, 20}));
  EXPECT_EQ((Triple{CURRDELTA_0FS_9953.v[0], CURRDELTA_0FS_9953.v[1], CURRDELTA_0FS_9953.v[2]}),
            (Triple{30, 30, 30}));
  EXPECT_EQ(Read(), (Triple{10, 20, 30}));
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetFirstLine9929(10, 20, 30), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  SelectChip(36);
  // With m_n9950 at 1 the values go to a single triple of another field map.
  m_n9950 = 1;
  EXPECT_EQ(SetFirstLine9929(7, 8, 9), LP_OK);
  EXPECT_EQ((Triple{ZQ9950_CURRDELTA_FS.v[0], ZQ9950_CURRDELTA_FS.v[1], ZQ9950_CURRDELTA_FS.v[2]}),
            (Triple{7, 8, 9}));
  EXPECT_EQ(Read(), (Triple{7, 8, 9}));
}

TEST(SingleFirstLineTest, WordChipsKeepThreeCopies) {
  for (const uint32_t chip : {0u, 1u, 3u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip);
    // Only bits 17..28 are clear, exactly the room of three four-bit copies. The neighbours are
    // all ones, so a copy that is shifted wrongly or clears too much changes the result.
    SetLongWord(67, 0xE001FFFFu);
    EXPECT_EQ(SetFirstLine(9), LP_OK);
    EXPECT_EQ(LongWord(67), 0xE001FFFFu | 9u << 17 | 9u << 21 | 9u << 25);
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
    uint32_t v = 0;
    EXPECT_EQ(GetFirstLine(&v), LP_OK);
    EXPECT_EQ(v, 9u);
  }
  SelectChip(1);
  // One snapshot serves all the refusals below, both the bad values on chip 1 and the chips that
  // do not support this setter.
  const std::vector<uint32_t> before(std::begin(ulMainWords), std::end(ulMainWords));
  for (const int32_t bad : {16, -1}) EXPECT_EQ(SetFirstLine(bad), LP_CANNOT_COMPUTE);
  for (const uint32_t chip : {2u, 8u, 24u}) {
    SelectChip(chip);
    EXPECT_EQ(SetFirstLine(1), LP_CANNOT_COMPUTE) << chip;
  }
  EXPECT_EQ(std::vector<uint32_t>(std::begin(ulMainWords), std::end(ulMainWords)), before);
  EXPECT_EQ(GetFirstLine(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  uint32_t v = 0;
  EXPECT_EQ(SetFirstLine(1), LP_NOT_LOADED);
  EXPECT_EQ(GetFirstLine(&v), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
