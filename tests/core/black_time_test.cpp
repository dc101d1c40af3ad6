// Black-time values: the formula each chip and IP version selects, the cap, the copy word of
// control card 3, and the low bits and neighbouring words that the write leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>

#include "core/black_time.h"
#include "core/image.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr uint32_t kBase = 262;        // BLACKADDR
constexpr uint16_t kPrefill = 0xFFFD;  // low bits 101 must survive every write
constexpr int32_t kUntouched = -1;

struct BlackCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t rowType;
  uint32_t shiftLen;
  double fre;
  bool sclkPra;  // word 18 bit 8
  uint32_t totalLine = 0;
  uint32_t rowMode = 0;
  uint32_t scanNum = 0;
  uint32_t sclkMode = 0;
  uint32_t shiftClockDiv = 0;
  uint32_t rowChipCode = 0;  // through the start colours (grouped row types only)
  uint32_t card = 1;
  int32_t words[8] = {kUntouched, kUntouched, kUntouched, kUntouched,
                      kUntouched, kUntouched, kUntouched, kUntouched};
};

void PrintTo(const BlackCase& c, std::ostream* os) { *os << c.name; }

constexpr BlackCase Eight(BlackCase c, int32_t v) {
  for (int32_t& w : c.words) w = v;
  return c;
}
constexpr BlackCase One(BlackCase c, int32_t v, int32_t copy = kUntouched) {
  c.words[0] = v;
  c.words[5] = copy;
  return c;
}

void SelectCase(const BlackCase& c) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  for (uint32_t w = kBase - 1; w <= kBase + 8; ++w) usMain[w] = kPrefill;
  if (c.sclkPra) usMain[18] = 1u << 8;
  BLACKADDR = kBase;
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  m_nShiftLen = c.shiftLen;
  fre = c.fre;
  m_nTotalLine = c.totalLine;
  m_nRowMode = c.rowMode;
  m_nScanNum = c.scanNum;
  nSclk_mode = c.sclkMode;
  m_nShiftClockDiv = c.shiftClockDiv;
  // Grouped row types: code = 2 x (green bit 0) + (blue bit 1).
  m_nStartColor[1] = (c.rowChipCode >> 1) & 1u;
  m_nStartColor[2] = (c.rowChipCode & 1u) << 1;
  m_nControlCardID = c.card;
}

class BlackTimeTest : public ::testing::TestWithParam<BlackCase> {};

TEST_P(BlackTimeTest, WritesTheChipsValueAboveTheLowBits) {
  const BlackCase& c = GetParam();
  SelectCase(c);
  CalcBlackTime();
  for (uint32_t k = 0; k < 8; ++k) {
    const uint16_t expected = c.words[k] == kUntouched
                                  ? kPrefill
                                  : static_cast<uint16_t>((kPrefill & 7u) + c.words[k] * 8);
    EXPECT_EQ(usMain[kBase + k], expected) << "word B + " << k;
  }
  EXPECT_EQ(usMain[kBase - 1], kPrefill);
  EXPECT_EQ(usMain[kBase + 8], kPrefill);
}

// Shared inputs of the dispatch rows: L 64 (L16 4), fre 4, row type 2, scan count 32.
constexpr BlackCase Plain(const char* name, uint32_t chip, uint32_t version) {
  BlackCase c{name, chip, version, 2, 64, 4.0, false};
  c.scanNum = 32;
  return c;
}

// clang-format off
const BlackCase kCases[] = {
    // Chip 5: (L + 20) x f x (h + 1), one word.
    One({"Id5Shift256", 5, 0, 2, 256, 4.0, false}, 1104),
    One({"Id5CappedAt8191", 5, 0, 2, 512, 8.0, true}, 8191),
    One({"Id5FreTruncated", 5, 0, 2, 256, 2.5, false}, 552),
    // Single-line row decoder, every formula once with the same inputs.
    Eight({"Id6Version3Shift256", 6, 3, 2, 256, 4.0, false}, 140),
    Eight(Plain("Id6Version3", 6, 3), 116),     // n = max(4, 13)
    Eight(Plain("Id4Version3", 4, 3), 116),
    Eight(Plain("Id10Version3", 10, 3), 116),
    Eight(Plain("Id6Version5", 6, 5), 157),     // n = max(4, 18), + 1
    Eight(Plain("Id4Version8", 4, 8), 157),
    Eight(Plain("Id10Version8", 10, 8), 157),
    Eight(Plain("Id20", 20, 0), 157),
    Eight(Plain("Id8", 8, 3), 84),              // n = max(4, 9)
    Eight(Plain("Id12", 12, 0), 84),
    Eight(Plain("Id17", 17, 0), 84),
    Eight(Plain("Id7", 7, 0), 125),             // n = max(ceil(32 / 16), 4) + 1, at least 14
    Eight(Plain("Id9", 9, 0), 125),
    Eight(Plain("Id11", 11, 0), 125),
    One(Plain("Id4Version1", 4, 1), 336),       // (64 + 20) x 4
    One(Plain("Id10Version4", 10, 4), 673),     // (16 x max(9, 3) + 24) x 4 + 1
    // Chips 4 and 10 at version 4, row type 2, s = 1 and a short shift length.
    [] {
      BlackCase c{"Id4Version4Sclk1Card3", 4, 4, 2, 16, 2.0, false};
      c.sclkMode = 1;
      c.card = 3;
      return One(c, 593, 593);  // (16 x 17 + 24) x 2 + 1
    }(),
    // Row type 15: T15 = ceil((ceil(256 / 8) x 6 + 8) / 16) = 13 line units.
    [] {
      BlackCase c{"Id8RowType15", 8, 3, 15, 64, 4.0, false};
      c.totalLine = 256;
      return Eight(c, 116);
    }(),
    // Grouped decoders: ceil(TL / y) with y = 16 / 2^RM.
    [] {
      BlackCase c{"Id8RowType7RowMode2", 8, 3, 7, 64, 4.0, false};
      c.totalLine = 64;
      c.rowMode = 2;
      return Eight(c, 285);  // q = max(2, 16): (32 x 17 + 24) x 4 / 8 + 1
    }(),
    [] {
      BlackCase c{"Id12RowType8Code3", 12, 0, 8, 256, 4.0, false};
      c.shiftClockDiv = 5;
      c.rowChipCode = 3;
      c = Eight(c, 20);  // 4 x sd
      c.words[7] = 55;   // 6 x sd + 25
      return c;
    }(),
    [] {
      BlackCase c{"Id17RowType6Code1", 17, 0, 6, 256, 4.0, false};
      c.shiftClockDiv = 3;
      c.rowChipCode = 1;
      c = Eight(c, 102);  // q = L16 = 16: 2 x 3 x 17
      c.words[7] = 133;
      return c;
    }(),
    // Chips 4 and 10: row types 10 and 11 write word B + 0 only, even with card 3.
    [] {
      BlackCase c{"Id4RowType11Card3", 4, 1, 11, 64, 4.0, false};
      c.totalLine = 64;
      c.card = 3;
      return One(c, 1192);  // q = max(2, 8) + 1: (32 x 9 + 10) x 4
    }(),
    [] {
      BlackCase c{"Id4RowType7Card3", 4, 1, 7, 64, 4.0, true};
      c.totalLine = 64;
      c.card = 3;
      return One(c, 1360, 1360);  // q = max(2, 4) + 1: (32 x 5 + 10) x 4 x 2
    }(),
    // Version 4 with a grouped decoder uses the grouped formula of the other versions.
    [] {
      BlackCase c{"Id10Version4RowType8", 10, 4, 8, 64, 4.0, false};
      c.totalLine = 64;
      return One(c, 1192);  // q = max(2, 8) + 1: (32 x 9 + 10) x 4
    }(),
    // Chips without a black-time field.
    Plain("Id22", 22, 0), Plain("Id24", 24, 0), Plain("Id28", 28, 0), Plain("Id30", 30, 0),
    Plain("Id31", 31, 0), Plain("Id33", 33, 0), Plain("Id36", 36, 0), Plain("Id0", 0, 0),
    Plain("Id3", 3, 0),
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Chips, BlackTimeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A black-time block at the end of the image writes only the words inside it.
TEST(BlackTimeEdgeTest, BlockPastTheImageEndIsCut) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  nchipID = 6;
  m_nVersionID = 3;
  m_n9739Mode = 2;
  m_nShiftLen = 256;
  fre = 4.0;
  BLACKADDR = kMainWords - 3;
  CalcBlackTime();
  for (uint32_t w = kMainWords - 3; w < kMainWords; ++w) EXPECT_EQ(usMain[w], 140 * 8);
  EXPECT_EQ(usMain[kMainWords - 4], 0);
}

}  // namespace
}  // namespace lp
