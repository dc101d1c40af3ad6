// The pre-pull values: the field-map triples, the register chips' codes, raises and tail
// words, the refusals and the change flag.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "api/column/set_value_9930.h"
#include "core/colour_order.h"
#include "core/timing_state.h"
#include "family990x/state.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

using test::DriverBits;
using test::RawBits;
using test::SelectChip;
using test::Triple;

Triple Read() {
  Triple t;
  EXPECT_EQ(Get9930SetValue(&t.r, &t.g, &t.b), LP_OK);
  return t;
}

Triple TailWords() { return {usMain[1007], usMain[1010], usMain[1018]}; }
Triple Globals() { return {m_nPrePullR, m_nPrePullG, m_nPrePullB}; }

TEST(Set9930SetValue, FieldMapChipsStoreTheirTriples) {
  struct Case {
    uint32_t chip, is9950;
    RegFieldTriple* field;
    RegFieldTriple* untouched;
  };
  const Case cases[] = {{28, 0, &IOP_AMP, nullptr},
                        {31, 0, &IOP_AMP, nullptr},
                        {33, 0, &IOP_AMP_9953, &ZQ9950_IOP_AMP},
                        {33, 1, &ZQ9950_IOP_AMP, &IOP_AMP_9953},
                        {36, 1, &ZQ9950_IOP_AMP, &IOP_AMP_9953}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chip * 10 + c.is9950);
    SelectChip(c.chip);
    m_n9950 = c.is9950;
    *c.field = {};
    if (c.untouched != nullptr) *c.untouched = {{1, 1, 1}};
    EXPECT_EQ(Set9930SetValue(1, 2, 3), LP_OK);
    EXPECT_EQ(c.field->v[0], 1u);
    EXPECT_EQ(c.field->v[1], 2u);
    EXPECT_EQ(c.field->v[2], 3u);
    if (c.untouched != nullptr) {
      EXPECT_EQ(c.untouched->v[2], 1u);
    }
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
    EXPECT_EQ(Read(), (Triple{1, 2, 3}));
    // The same values again are no change; a value outside 0..3 stores nothing.
    bUnchangedSinceLoad = 1;
    EXPECT_EQ(Set9930SetValue(1, 2, 3), LP_OK);
    EXPECT_EQ(Set9930SetValue(0, 4, 0), LP_OUT_OF_RANGE);
    EXPECT_EQ(Set9930SetValue(-1, 0, 0), LP_OUT_OF_RANGE);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
    EXPECT_EQ(c.field->v[0], 1u);
  }
  m_n9950 = 0;
}

TEST(Set9930SetValue, Chips22And24KeepOneBitPerColour) {
  SelectChip(22);
  EXPECT_EQ(Set9930SetValue(5, 0, 1), LP_OK);
  EXPECT_EQ((Triple{reg9832::M_CDN_R, reg9832::M_CDN_G, reg9832::M_CDN_B}), (Triple{1, 0, 1}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Read(), (Triple{1, 0, 1}));
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(Set9930SetValue(1, -3, 1), LP_OK);  // negative values are taken as 0
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  SelectChip(24);
  EXPECT_EQ(Set9930SetValue(-2, 7, 0), LP_OK);
  EXPECT_EQ((Triple{M_CDN.v[0], M_CDN.v[1], M_CDN.v[2]}), (Triple{0, 1, 0}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Read(), (Triple{0, 1, 0}));
  // The field-map chips leave the register chips' globals alone.
  EXPECT_EQ(Globals(), (Triple{0, 0, 0}));
}

struct CodeCase {
  const char* name;
  uint32_t chip, version, rowType;
  int32_t base;                 // offset of the first code word from ICREGADDR
  std::vector<uint32_t> codes;  // per colour word k; fewer: the others stay 0
};

class Set9930SetValueCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Set9930SetValueCodeTest, WritesTheCodesOfValues123) {
  const CodeCase& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  EXPECT_EQ(Set9930SetValue(1, 2, 3), LP_OK);
  for (int32_t k = 0; k < 3; ++k) {
    const uint32_t want = k < static_cast<int32_t>(c.codes.size()) ? c.codes[k] : 0u;
    for (int64_t w : {int64_t{ICREGADDR} + c.base, int64_t{ICREGADDR} + c.base + 4,
                      int64_t{ICREGADDR}, int64_t{ICREGADDR} + 4, int64_t{900}, int64_t{920}}) {
      EXPECT_EQ(RawBits(w + k, 0, 1), want) << "word " << w << " + " << k;
    }
  }
  EXPECT_EQ(TailWords(), (Triple{1, 2, 3}));
  EXPECT_EQ(Globals(), (Triple{1, 2, 3}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Read(), (Triple{1, 2, 3}));
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(Set9930SetValue(1, 2, 3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

const CodeCase kCodeCases[] = {
    {"Chip12", 12, 0, 0, 120, {2, 3, 3}},      {"Chip12Type10RedOnly", 12, 0, 10, 120, {2}},
    {"Chip17", 17, 0, 7, 120, {2, 3, 3}},      {"Chip8Version10", 8, 10, 0, 104, {2, 3, 3}},
    {"Chip8Version7Type2", 8, 7, 2, 136, {2}},
};

INSTANTIATE_TEST_SUITE_P(Chips, Set9930SetValueCodeTest, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Set9930SetValue, CodesFollowThePanelsColourOrder) {
  SelectChip(12);
  m_nRGBSeq = 1;
  uint16_t o[3] = {};
  ReorderRgbWords(0, 2, 3, &o[0], &o[1], &o[2]);
  EXPECT_EQ(Set9930SetValue(0, 1, 2), LP_OK);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(DriverBits(120 + k, 0, 1), o[k]) << k;
  m_nRGBSeq = 0;
}

TEST(Set9930SetValue, CodeChipsRefuseValuesAbove3AndChangeNothing) {
  SelectChip(17);
  EXPECT_EQ(Set9930SetValue(1, 1, 4), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(DriverBits(120 + k, 0, 1), 0u);
  EXPECT_EQ(TailWords(), (Triple{0, 0, 0}));
  // The stored values are no change, even where they would not be taken.
  usMain[1018] = 4;
  EXPECT_EQ(Set9930SetValue(0, 0, 4), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(Set9930SetValue, SlotChipsRaiseRedAndSwitchThePrePullMode) {
  SelectChip(7);
  m_nOEHiLevel = 5;
  m_nOELoLevel = 3;
  const int64_t black = BLACKADDR;
  EXPECT_EQ(Set9930SetValue(2, 1, 0), LP_OK);
  EXPECT_EQ(TailWords(), (Triple{8, 1, 0}));  // green is not raised
  EXPECT_EQ(Globals(), (Triple{8, 1, 0}));
  EXPECT_EQ(RawBits(black + 14, 3, 15), 8u);
  EXPECT_EQ(RawBits(931, 7, 7), 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);

  // Red 0 switches the mode off; the level field takes the OE level sum as well.
  EXPECT_EQ(Set9930SetValue(0, 1, 0), LP_OK);
  EXPECT_EQ(RawBits(black + 14, 3, 15), 8u);
  EXPECT_EQ(RawBits(931, 7, 7), 0u);
  EXPECT_EQ(TailWords(), (Triple{0, 1, 0}));

  // Red goes into a 13-bit field, green and blue into 16-bit words only.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(Set9930SetValue(8192, 0, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Set9930SetValue(20, 65536, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Set9930SetValue(20, 0, -1), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(TailWords(), (Triple{0, 1, 0}));
  EXPECT_EQ(Set9930SetValue(8191, 65535, 0), LP_OK);
  EXPECT_EQ(TailWords(), (Triple{8191, 65535, 0}));
  EXPECT_EQ(RawBits(black + 14, 3, 15), 8191u);
}

TEST(Set9930SetValue, PwmChipsFollowTheSelectedTimingsPrePullFlag) {
  SelectChip(6);
  m_nOEHiLevel = 4;
  m_nOELoLevel = 2;
  m_DefaultPara.nModeVariant = 1;
  EXPECT_EQ(Set9930SetValue(3, 0, 9), LP_OK);
  EXPECT_EQ(TailWords(), (Triple{6, 0, 9}));
  EXPECT_EQ(Globals(), (Triple{6, 0, 9}));
  EXPECT_EQ(RawBits(12, 8, 8), 1u);
  EXPECT_EQ(RawBits(12, 5, 7), 5u);  // red and blue on

  // Without the flag the switch goes off, the values are stored as given, the globals stay
  // until the next read.
  m_DefaultPara.nModeVariant = 0;
  EXPECT_EQ(Set9930SetValue(3, 1, 1), LP_OK);
  EXPECT_EQ(RawBits(12, 8, 8), 0u);
  EXPECT_EQ(RawBits(12, 5, 7), 5u);
  EXPECT_EQ(TailWords(), (Triple{3, 1, 1}));
  EXPECT_EQ(Globals(), (Triple{6, 0, 9}));
  EXPECT_EQ(Read(), (Triple{3, 1, 1}));
}

TEST(Set9930SetValue, Chip20StoresTheValuesOnly) {
  SelectChip(20);
  const std::vector<uint16_t> before(std::begin(usMain), std::begin(usMain) + 1000);
  EXPECT_EQ(Set9930SetValue(0, 300, 1), LP_OK);
  EXPECT_EQ(TailWords(), (Triple{0, 300, 1}));
  EXPECT_EQ(Globals(), (Triple{0, 300, 1}));
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::begin(usMain) + 1000), before);
}

TEST(Set9930SetValue, StatusOfOtherChipsAndStates) {
  for (uint32_t chip : {0u, 3u, 5u, 13u}) {
    SelectChip(chip);
    EXPECT_EQ(Set9930SetValue(1, 1, 1), LP_NOT_FOR_CHIP) << chip;
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
  // Chips without stored values read the sum of the OE levels.
  SelectChip(5);
  m_nOEHiLevel = 6;
  m_nOELoLevel = 1;
  usMain[1007] = 4;
  EXPECT_EQ(Read(), (Triple{4, 0, 0}));
  SelectChip(2);
  EXPECT_EQ(Read(), (Triple{7, 7, 7}));
  EXPECT_EQ(Globals(), (Triple{7, 7, 7}));

  uint32_t v = 9;
  EXPECT_EQ(Get9930SetValue(&v, &v, nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(Set9930SetValue(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(Get9930SetValue(&v, &v, &v), LP_NOT_LOADED);
  // A 990X chip hands over first: without its image the family answers 5.
  nchipID = 26;
  bLoad = 1;
  bLoad0x = 0;
  EXPECT_EQ(Set9930SetValue(1, 1, 1), LP_NOT_LOADED);
  EXPECT_EQ(Get9930SetValue(&v, &v, &v), LP_NOT_LOADED);
  EXPECT_EQ(v, 9u);
}

}  // namespace
}  // namespace lp
