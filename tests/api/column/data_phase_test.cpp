// The data-phase reader: where each chip keeps the phase (chip 24's biased words, the
// field-map chips' triples in panel colour order, the register chips' globals), the load
// check and the null outputs.
#include <gtest/gtest.h>

#include <cstdint>

#include "api/column/state.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "readback/reg_fields_9950.h"
#include "readback/reg_fields_9953.h"
#include "readback/reg_fields_9958.h"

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
  for (const Chip chip : {Chip{33, 0, &COL_RGB_9953}, Chip{36, 0, &COL_RGB_9953},
                          Chip{36, 1, &ZQ9950_COL21030}}) {
    for (const uint32_t cols : {16u, 18u}) {
      for (uint32_t seq = 0; seq < 6; ++seq) {
        SCOPED_TRACE(::testing::Message() << chip.id << "/" << chip.is9950 << " cols " << cols
                                          << " seq " << seq);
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
TEST(DataPhaseTest, Chip9958ByTheSecondPadValue) {
  for (const uint32_t chip : {28u, 30u, 31u}) {
    SCOPED_TRACE(chip);
    Select(chip);
    m_nColsPerChip = 16;
    m_nRGBSeq = 3;
    SK2X = {{0x06, 0x0B, 0x3D}};  // bits 0..1: 2, 3, 1; bits 2..3: 1, 2, 3
    SetMainWord(1003, 0);
    EXPECT_EQ(Read(), (Phase{2, 3, 1}));
    SetMainWord(1003, 2 << 2);
    const Phase p = Read();
    uint16_t x0 = 0, x1 = 0, x2 = 0;
    ReorderRgbWords(static_cast<uint16_t>(p.r), static_cast<uint16_t>(p.g),
                    static_cast<uint16_t>(p.b), &x0, &x1, &x2);
    EXPECT_EQ((Phase{x0, x1, x2}), (Phase{1, 2, 3}));
    EXPECT_NE(p, (Phase{1, 2, 3}));  // order 3 moves the colours
  }
}

TEST(DataPhaseTest, RegisterChipsReadTheirGlobals) {
  struct Case {
    uint32_t chip;
    Phase want;
  };
  // Chips 4..13, 17 and 20 keep no blue phase; chip 22 none at all.
  for (const Case c : {Case{4, {1, 2, 9}}, Case{7, {1, 2, 9}}, Case{12, {1, 2, 9}},
                       Case{17, {1, 2, 9}}, Case{20, {1, 2, 9}}, Case{22, {9, 9, 9}},
                       Case{0, {1, 2, 3}}, Case{99, {1, 2, 3}}}) {
    SCOPED_TRACE(c.chip);
    Select(c.chip);
    m_nDataPhaseR = 1;
    m_nDataPhaseG = 2;
    m_nDataPhaseB = 3;
    EXPECT_EQ(Read(), c.want);
  }
}

}  // namespace
}  // namespace lp
