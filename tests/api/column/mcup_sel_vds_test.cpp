// MCup and SelVds: the chips with their own storage (5, 7, 9, 11, 20, 22, the field-map
// triples), the single-value row types, the 990X hand-over and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

using test::DriverBits;
using test::FieldOf;
using test::SelectChip;
using test::Triple;

// Writes three colour values through SetMCup or SetSelVds, then checks where they landed and what
// the matching getter returns. Depending on the chip, a value ends up in driver-block words, fixed
// words of usMain, global copies or a RegFieldTriple, and may be reduced, shared by all colours or
// dropped on the way. ImageCopy supplies the before and after pictures for calls that must leave
// usMain alone. bUnchangedSinceLoad falls to 0 on a change and stays 1 when a value is refused.
std::vector<uint16_t> ImageCopy() {
  return std::vector<uint16_t>(std::begin(usMain), std::end(usMain));
}

TEST(SetMCup, Chip20SetsTheEnablesAndTheShutLevels) {
  SelectChip(20);
  EXPECT_EQ(SetMCup(5, 1, 32), LP_OK);
  // One enable bit per colour, so bits 12..14 read as 7.
  EXPECT_EQ(FieldOf(961, 12, 14), 7u);
  Triple shut;
  ASSERT_EQ(GetShut(&shut.r, &shut.g, &shut.b), LP_OK);
  // The shut level is the MCup value minus one: 5, 1, 32 become 4, 0, 31. Chip 20 accordingly
  // takes 1..32 and refuses 0 and 33 below.
  EXPECT_EQ(shut, (Triple{4, 0, 31}));
  Triple t;
  EXPECT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{5, 1, 32}));
  EXPECT_EQ(m_nMCupEnR + m_nMCupEnG + m_nMCupEnB, 3u);
  EXPECT_EQ(SetMCup(0, 1, 1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetMCup(1, 1, 33), LP_OUT_OF_RANGE);
}

TEST(SetMCup, Chip22AcceptsOnlyZeroOrOneAndStoresNothing) {
  SelectChip(22);
  const std::vector<uint16_t> before = ImageCopy();
  // Accepted values go nowhere: the image and the flag stay, and the getter's result equals a
  // fresh Triple even after 1, 0, 1.
  EXPECT_EQ(SetMCup(1, 0, 1), LP_OK);
  EXPECT_EQ(SetMCup(2, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(ImageCopy(), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  Triple t;
  EXPECT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, Triple{});
}

TEST(SetMCup, Chip9WritesNothingButReadsItsTailWords) {
  SelectChip(9);
  // The setter skips these words, so the values for the getter are planted by hand, from bit 4 up.
  SetMainWord(931, 1 << 4);
  SetMainWord(933, 2 << 4);
  SetMainWord(935, 3 << 4);
  const std::vector<uint16_t> before = ImageCopy();
  EXPECT_EQ(SetMCup(7, 7, 7), LP_OK);
  EXPECT_EQ(ImageCopy(), before);
  Triple t;
  EXPECT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 2, 3}));
}

TEST(SetMCup, Chips7And11KeepTheLowTwoBitsOnly) {
  for (uint32_t chip : {7u, 11u}) {
    SelectChip(chip);
    for (int32_t w : {931, 933, 935}) SetMainWord(w, 0x0040);  // bit 6: another setting
    // Two bits survive: 5 (101) becomes 1, 2 stays 2 and 7 (111) becomes 3, with no error for the
    // larger values. Bit 6 must come through the write.
    EXPECT_EQ(SetMCup(5, 2, 7), LP_OK);
    EXPECT_EQ(MainWord(931), 0x0040 | (1 << 4));
    EXPECT_EQ(MainWord(933), 0x0040 | (2 << 4));
    EXPECT_EQ(MainWord(935), 0x0040 | (3 << 4));
    Triple t;
    EXPECT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, (Triple{1, 2, 3}));
  }
}

TEST(SetMCup, GenericType2KeepsRedAndClearsTheOtherWords) {
  SelectChip(4, 0, 2);
  // Stale words for the other colours must be cleared, since type 2 lets red alone stand for all
  // three.
  SetMainWord(int64_t{ICREGADDR} + 17, 5);
  SetMainWord(int64_t{ICREGADDR} + 18, 6);
  EXPECT_EQ(SetMCup(3, 4, 5), LP_OK);
  EXPECT_EQ(DriverBits(16, 0, 2), 3u);
  EXPECT_EQ(DriverBits(17, 0, 2), 0u);
  EXPECT_EQ(DriverBits(18, 0, 2), 0u);
  Triple t;
  EXPECT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{3, 3, 3}));

  // The getter reads only the red word: clearing a stale word is still a change.
  SetMainWord(int64_t{ICREGADDR} + 17, 5);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetMCup(3, 3, 3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST(SetMCup, TheColourOrderPlacesEachColour) {
  SelectChip(4);
  // Order 0 is left out: 1, 2, 3 is the arrangement the other orders must not produce. After
  // sorting, the same three values must be there, so no colour was lost or doubled.
  for (uint32_t order = 1; order < 6; ++order) {
    m_nRGBSeq = order;
    ASSERT_EQ(SetMCup(1, 2, 3), LP_OK);
    std::vector<uint32_t> words = {DriverBits(16, 0, 2), DriverBits(17, 0, 2),
                                   DriverBits(18, 0, 2)};
    EXPECT_NE(words, (std::vector<uint32_t>{1, 2, 3})) << "order " << order;
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<uint32_t>{1, 2, 3})) << "order " << order;
  }
}

TEST(SetMCup, RefusesAndNeedsAnImage) {
  SelectChip(4);
  EXPECT_EQ(SetMCup(8, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetMCup(0, 0xFFFFFFFFu, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  Triple t;
  EXPECT_EQ(GetMCup(nullptr, &t.g, &t.b), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetMCup(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_NOT_LOADED);
  EXPECT_EQ(t, Triple{});
}

TEST(SetSelVds, Chips7To11StoreZeroAsOne) {
  for (uint32_t chip : {7u, 9u, 11u}) {
    SelectChip(chip);
    // A 0 goes into the two-bit field as 1, so (0, 2, 0) is stored and read back as (1, 2, 1).
    EXPECT_EQ(SetSelVds(0, 2, 0), LP_OK);
    EXPECT_EQ(FieldOf(930, 8, 9), 1u);
    EXPECT_EQ(FieldOf(932, 8, 9), 2u);
    EXPECT_EQ(FieldOf(934, 8, 9), 1u);
    Triple t;
    EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, (Triple{1, 2, 1}));
  }
  // A stored 0 reads as 1: setting 1 still changes the image.
  SelectChip(7);
  EXPECT_EQ(SetSelVds(1, 1, 1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(FieldOf(930, 8, 9), 1u);
}

TEST(SetSelVds, Chip5KeepsRedForAllColours) {
  SelectChip(5);
  EXPECT_EQ(SetSelVds(1, 2, 3), LP_OK);
  // Green 2 and blue 3 are dropped; the three words all hold red's 1.
  for (int32_t k = 48; k <= 50; ++k) EXPECT_EQ(DriverBits(k, 4, 5), 1u) << "offset " << k;
  Triple t;
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 1, 1}));
}

TEST(SetSelVds, Chip20PacksTheWordAndItsCopies) {
  SelectChip(20);
  EXPECT_EQ(SetSelVds(1, 2, 3), LP_OK);
  // Two bits per colour with red lowest: 1 + 8 + 48 = 57.
  EXPECT_EQ(FieldOf(962, 6, 11), 1u | 2u << 2 | 3u << 4);
  EXPECT_EQ(m_nSelVdsG, 2u);
  // Zeroed so that the getter must take the values from word 962 and refill the copies.
  m_nSelVdsR = m_nSelVdsG = m_nSelVdsB = 0;
  Triple t;
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 2, 3}));
  EXPECT_EQ(m_nSelVdsB, 3u);
}

struct TripleCase {
  const char* name;
  uint32_t chip;
  uint32_t is9950;
  RegFieldTriple* field;
};

TEST(SetSelVds, FieldMapChipsStoreTheirTriple) {
  const TripleCase cases[] = {
      {"9937", 24, 0, &SEL_VDS},      {"9958", 28, 0, &SEL_VDS_58},
      {"9958b", 31, 0, &SEL_VDS_58},  {"9953", 33, 0, &SEL_VDS_9953},
      {"6853", 36, 0, &SEL_VDS_9953}, {"9950", 36, 1, &ZQ9950_SEL_VDS},
  };
  for (const TripleCase& c : cases) {
    SCOPED_TRACE(c.name);
    SelectChip(c.chip);
    m_n9950 = c.is9950;
    *c.field = {};
    const std::vector<uint16_t> before = ImageCopy();
    EXPECT_EQ(SetSelVds(1, 2, 3), LP_OK);
    // Decimal digits check values and order at once: swapped colours would give 213 or 132.
    EXPECT_EQ(c.field->v[0] * 100 + c.field->v[1] * 10 + c.field->v[2], 123u);
    // The triple lies outside usMain, so the image stays equal although the flag reports a change.
    EXPECT_EQ(ImageCopy(), before);
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
    Triple t;
    EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
    EXPECT_EQ(t, (Triple{1, 2, 3}));
  }
  m_n9950 = 0;
  SelectChip(22);
  EXPECT_EQ(SetSelVds(3, 0, 2), LP_OK);
  EXPECT_EQ(reg9832::SEL_VDS_R + reg9832::SEL_VDS_G + reg9832::SEL_VDS_B, 5u);
  Triple t;
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{3, 0, 2}));
}

TEST(SetSelVds, GenericType2AndTheSecondGroup) {
  SelectChip(4, 0, 2);
  EXPECT_EQ(SetSelVds(3, 1, 1), LP_OK);
  Triple t;
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{3, 3, 3}));
  EXPECT_EQ(DriverBits(48, 0, 1), 3u);
  EXPECT_EQ(DriverBits(49, 0, 1), 0u);

  SelectChip(4, 0, 10);
  EXPECT_EQ(SetSelVds(2, 1, 1), LP_OK);
  // Type 10 puts red into two words four apart, 96 and 100.
  EXPECT_EQ(DriverBits(96, 0, 1), 2u);
  EXPECT_EQ(DriverBits(100, 0, 1), 2u);
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{2, 2, 2}));
}

TEST(SetSelVds, HandsA990XChipToItsTwin) {
  SelectChip(14);
  bLoad0x = 0;
  Triple t;
  EXPECT_EQ(SetSelVds(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_NOT_LOADED);
  bLoad0x = 1;
  // The 990X side has a chip id and a load flag of its own; with both set, the answer moves from
  // not loaded to not for this chip.
  nchipID0x = 14;
  EXPECT_EQ(SetSelVds(2, 0, 0), LP_NOT_FOR_CHIP);
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_NOT_FOR_CHIP);
}

TEST(SetSelVds, RefusesAndNeedsAnImage) {
  SelectChip(4);
  EXPECT_EQ(SetSelVds(4, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetSelVds(0, 0, 0xFFFFFFFFu), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  Triple t;
  EXPECT_EQ(GetSelVds(&t.r, &t.g, nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetSelVds(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_NOT_LOADED);
  // None of the failed getter calls left a change in t.
  EXPECT_EQ(t, Triple{});
}

}  // namespace
}  // namespace lp
