// The data-phase reader: where each chip keeps the phase (chip 24's biased words, the
// field-map chips' triples in panel colour order, the register chips' globals), the load
// check and the null outputs.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/colour_order.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

struct Phase {
  uint32_t r = 9, g = 9, b = 9;
  bool operator==(const Phase&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Phase& p) {
  return os << "{" << p.r << ", " << p.g << ", " << p.b << "}";
}

Phase Read() {
  Phase p;
  EXPECT_EQ(GetDataPhase(&p.r, &p.g, &p.b), LP_OK);
  return p;
}

void Select(uint32_t chip) {
  iniDLL6619(chip);
  bLoad = 1;
}

TEST(DataPhaseTest, NeedsAnImageAndThreeOutputs) {
  iniDLL6619(33);
  Phase p;
  EXPECT_EQ(GetDataPhase(&p.r, &p.g, &p.b), LP_NOT_LOADED);
  EXPECT_EQ(p, Phase{});
  bLoad = 1;
  EXPECT_EQ(GetDataPhase(&p.r, nullptr, &p.b), LP_OUT_OF_RANGE);
  EXPECT_EQ(p, Phase{});
}

// Seven bits each, biased by 64.
TEST(DataPhaseTest, Chip24ReadsWords1016And1017) {
  Select(24);
  SetMainWord(1016, 0x4142);
  SetMainWord(1017, 0x8040);
  EXPECT_EQ(Read(), (Phase{2, 1, 0}));
  SetMainWord(1016, 0x7F00);
  SetMainWord(1017, 0x003F);
  EXPECT_EQ(Read(), (Phase{static_cast<uint32_t>(-64), 63, static_cast<uint32_t>(-1)}));
}

// Bits 2..3 of each colour's value, put back into red, green, blue order: reordering the
// result gives the stored channels again, in every colour order and at 16 and 18 columns.
TEST(DataPhaseTest, FieldMapChipsRestoreBitsTwoAndThreeOfTheirTriple) {
  struct Chip {
    uint32_t id;
    uint32_t is9950;
    RegFieldTriple* triple;
  };
  for (const Chip chip :
       {Chip{33, 0, &COL_RGB_9953}, Chip{36, 0, &COL_RGB_9953}, Chip{36, 1, &ZQ9950_COL21030}}) {
    for (const uint32_t cols : {16u, 18u}) {
      for (uint32_t seq = 0; seq < 6; ++seq) {
        SCOPED_TRACE(::testing::Message()
                     << chip.id << "/" << chip.is9950 << " cols " << cols << " seq " << seq);
        Select(chip.id);
        m_n9950 = chip.is9950;
        m_nColsPerChip = cols;
        m_nRGBSeq = seq;
        COL_RGB_9953 = {{0x3F, 0x3F, 0x3F}};
        ZQ9950_COL21030 = {{0x3F, 0x3F, 0x3F}};
        // Bits 0..1 and 4..5 differ from bits 2..3, so a wrong shift shows.
        *chip.triple = {{0x31 | 1u << 2, 0x02 | 2u << 2, 0x30 | 3u << 2}};
        const Phase p = Read();
        uint16_t x0 = 0, x1 = 0, x2 = 0;
        ReorderRgbWords(static_cast<uint16_t>(p.r), static_cast<uint16_t>(p.g),
                        static_cast<uint16_t>(p.b), &x0, &x1, &x2);
        EXPECT_EQ((Phase{x0, x1, x2}), (Phase{1, 2, 3}));
        if (seq == 0 && cols == 16) {
          EXPECT_EQ(p, (Phase{1, 2, 3}));
        }
      }
    }
  }
}

// The 9958 family: with the second MPad value set, bits 2..3 restored; else bits 0..1 as
// stored, whatever the colour order.
// The 9958 family reorders its phases only when bit 0 of the second pad value is set (the
// setter's own test); with pad value 2 they stay in red, green, blue order.
TEST(DataPhaseTest, Chip9958ByBit0OfTheSecondPadValue) {
  for (const uint32_t chip : {28u, 30u, 31u}) {
    for (const uint32_t pad : {0u, 1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << chip << " pad " << pad);
      Select(chip);
      m_nColsPerChip = 16;
      m_nRGBSeq = 3;
      SK2X = {{0x06, 0x0B, 0x3D}};  // bits 0..1: 2, 3, 1; bits 2..3: 1, 2, 3
      SetMainWord(1003, static_cast<uint16_t>(pad << 2));
      const Phase p = Read();
      if ((pad & 1u) == 0) {
        EXPECT_EQ(p, (Phase{2, 3, 1}));
        continue;
      }
      uint16_t x0 = 0, x1 = 0, x2 = 0;
      ReorderRgbWords(static_cast<uint16_t>(p.r), static_cast<uint16_t>(p.g),
                      static_cast<uint16_t>(p.b), &x0, &x1, &x2);
      EXPECT_EQ((Phase{x0, x1, x2}), (Phase{1, 2, 3}));
      EXPECT_NE(p, (Phase{1, 2, 3}));  // order 3 moves the colours
    }
  }
}

TEST(DataPhaseTest, RegisterChipsReadTheirGlobals) {
  struct Case {
    uint32_t chip;
    Phase want;
  };
  // Chips 4..13, 17 and 20 keep no blue phase; chip 22 none at all.
  for (const Case c :
       {Case{4, {1, 2, 9}}, Case{7, {1, 2, 9}}, Case{12, {1, 2, 9}}, Case{17, {1, 2, 9}},
        Case{20, {1, 2, 9}}, Case{22, {9, 9, 9}}, Case{0, {1, 2, 3}}, Case{99, {1, 2, 3}}}) {
    SCOPED_TRACE(c.chip);
    Select(c.chip);
    m_nDataPhaseR = 1;
    m_nDataPhaseG = 2;
    m_nDataPhaseB = 3;
    EXPECT_EQ(Read(), c.want);
  }
}

// The setter: each chip's place and range; every accepted call clears the unchanged mark.
TEST(SetDataPhaseTest, RegisterChipsWriteWords16And17) {
  Select(7);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetDataPhase(2, 1, 0), LP_OK);
  uint16_t v = 0;
  GetRegField(16, 14, 15, &v, 0, 0);
  EXPECT_EQ(v, 2u);
  GetRegField(17, 0, 0, &v, 0, 0);
  EXPECT_EQ(v, 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(Read(), (Phase{2, 1, 9}));
  // A repeat writes nothing but still clears the mark.
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetDataPhase(2, 1, 7), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetDataPhase(4, 1, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetDataPhase(0, 2, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(Read(), (Phase{2, 1, 9}));
}

TEST(SetDataPhaseTest, Chip24BiasesAndClampsSevenBits) {
  struct Case {
    uint32_t in;
    uint32_t stored;
  };
  const Case cases[] = {{63, 127},
                        {0, 64},
                        {static_cast<uint32_t>(-64), 0},
                        {static_cast<uint32_t>(-100), 0},
                        {static_cast<uint32_t>(-1), 63},
                        {70, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.in));
    Select(24);
    SetMainWord(1016, 0x8080);  // bits 7 and 15 belong to other fields
    SetMainWord(1017, 0xFF80);
    EXPECT_EQ(SetDataPhase(c.in, c.in, c.in), LP_OK);
    EXPECT_EQ(MainWord(1016), 0x8080u | c.stored | c.stored << 8);
    EXPECT_EQ(MainWord(1017), 0xFF80u | c.stored);
  }
  EXPECT_EQ(Read().r, 63u);
}

TEST(SetDataPhaseTest, FieldMapChipsRepeatThePhaseOrRotateIt) {
  // Colour order 0, 16 columns: the channels are red, green, blue.
  Select(33);
  m_n9950 = 0;
  m_nRGBSeq = 0;
  m_nColsPerChip = 16;
  SetMainWord(1003, 0);
  EXPECT_EQ(SetDataPhase(1, 2, 3), LP_OK);
  EXPECT_EQ(COL_RGB_9953.v[0], 21u);
  EXPECT_EQ(COL_RGB_9953.v[1], 42u);
  EXPECT_EQ(COL_RGB_9953.v[2], 63u);
  EXPECT_EQ(Read(), (Phase{1, 2, 3}));
  SetMainWord(1003, 1 << 2);
  EXPECT_EQ(SetDataPhase(1, 2, 3), LP_OK);
  EXPECT_EQ(COL_RGB_9953.v[0], 2u * 16 + 1 * 4 + 3);
  EXPECT_EQ(COL_RGB_9953.v[1], 3u * 16 + 2 * 4 + 1);
  EXPECT_EQ(COL_RGB_9953.v[2], 1u * 16 + 3 * 4 + 2);
  EXPECT_EQ(Read(), (Phase{1, 2, 3}));

  Select(36);
  m_n9950 = 1;
  SetMainWord(1003, 1 << 2);
  EXPECT_EQ(SetDataPhase(3, 0, 1), LP_OK);
  EXPECT_EQ(ZQ9950_COL21030.v[0], 63u);
  EXPECT_EQ(ZQ9950_COL21030.v[1], 0u);
  EXPECT_EQ(ZQ9950_COL21030.v[2], 21u);

  Select(28);
  m_nHubBoardFlag = 0;
  SetMainWord(1003, 0);
  m_nRGBSeq = 3;  // the plain form is not reordered
  EXPECT_EQ(SetDataPhase(1, 2, 3), LP_OK);
  EXPECT_EQ(SK2X.v[0], 21u);
  EXPECT_EQ(SK2X.v[2], 63u);
  m_nRGBSeq = 0;
  SetMainWord(1003, 1 << 2);
  m_nHubBoardFlag = 1;
  EXPECT_EQ(SetDataPhase(1, 2, 3), LP_OK);
  EXPECT_EQ(SK2X.v[0], 3u * 16 + 1 * 4 + 2);
  EXPECT_EQ(SK2X.v[1], 1u * 16 + 2 * 4 + 3);
  EXPECT_EQ(SK2X.v[2], 2u * 16 + 3 * 4 + 1);

  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetDataPhase(0, 0, 4), LP_OUT_OF_RANGE);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(SK2X.v[0], 3u * 16 + 1 * 4 + 2);
}

TEST(SetDataPhaseTest, WordChipsKeepThreePhasesInWord69) {
  Select(0);
  SetLongWord(69, 0xFFF803FFu);
  EXPECT_EQ(SetDataPhase(1, 2, 7), LP_OK);
  EXPECT_EQ(LongWord(69), 0xFFF803FFu | 1u << 10 | 2u << 13 | 7u << 16);
  EXPECT_EQ(Read(), (Phase{1, 2, 7}));
  EXPECT_EQ(SetDataPhase(8, 0, 0), LP_OUT_OF_RANGE);
  // Chip 22 keeps no phase; without an image nothing is taken.
  Select(22);
  EXPECT_EQ(SetDataPhase(99, 99, 99), LP_OK);
  bLoad = 0;
  EXPECT_EQ(SetDataPhase(0, 0, 0), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
