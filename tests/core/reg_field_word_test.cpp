// RegFieldWord writes a field where SetRegField writes it and reads what GetRegField reads, bit
// for bit, on every kind of word map: in place, moved by a window, moved by the control card, bit
// by bit, and no access; given the access of a run of words, it reaches the same words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/reg_field_word.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

struct Chip {
  const char* name;
  uint32_t chip, version, rowType, card;
  bool oneDistance;  // RegFieldRunShift gives the words 600..640 one distance
};

// One of each word map.
const Chip kChips[] = {
    {"Chip6v5Window", 6, 5, 0, 1, true},          {"Chip6v5RowType2Window", 6, 5, 2, 1, true},
    {"Chip4RowType10InPlace", 4, 8, 10, 1, true}, {"Chip4Card3Moved", 4, 1, 0, 3, true},
    {"Chip4Card1InPlace", 4, 1, 0, 1, true},      {"Chip5BitByBit", 5, 0, 0, 1, false},
    {"Chip22Direct", 22, 0, 0, 1, false},         {"Chip8NoAccess", 8, 3, 2, 1, false},
};

// Sections as a chip of the group has them; the image starts from a pattern, so that a write
// to the wrong word or bits shows.
void Select(const Chip& c) {
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  m_nControlCardID = c.card;
  ICREGADDR = 130;
  BLACKADDR = 496;
  ZQ9737ADDR = 580;
  FLEXOEADDR = 700;
  for (uint32_t w = 0; w < kMainWords; ++w) usMain[w] = static_cast<uint16_t>(w * 40503u);
}

struct Write {
  int32_t word, lo, hi;
  uint16_t value;
};

// Inside and outside the windows, the OE code and count fields, a value wider than its field,
// a one-bit field, the whole word, and words at the image's ends and past them.
// clang-format off
const Write kWrites[] = {
    {150, 0, 1, 3},        {499, 0, 2, 6},       {500, 0, 2, 2},         {500, 3, 15, 0x1ABC},
    {501, 3, 15, 0xFFFF},  {579, 4, 7, 0x3F},    {600, 0, 15, 0xA5A5},   {699, 3, 15, 8191},
    {700, 0, 2, 6},        {700, 3, 15, 1234},   {703, 5, 5, 1},         {0, 0, 15, 0x1234},
    {int32_t{kMainWords} - 1, 3, 15, 77},        {int32_t{kMainWords}, 0, 2, 5},
    {-1, 0, 2, 5},         {710, 8, 3, 9},       {711, -2, 20, 0x7777},
};
// clang-format on

class RegFieldWordTest : public ::testing::TestWithParam<Chip> {};

TEST_P(RegFieldWordTest, WritesWhatSetRegFieldWrites) {
  for (const Write& w : kWrites) {
    SCOPED_TRACE("word " + std::to_string(w.word) + " bits " + std::to_string(w.lo) + ".." +
                 std::to_string(w.hi));
    Select(GetParam());
    SetRegField(w.word, w.lo, w.hi, w.value, 0, 0);
    const std::vector<uint16_t> expected(std::begin(usMain), std::end(usMain));
    Select(GetParam());
    RegFieldWord(w.word).Write(w.lo, w.hi, w.value);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(usMain)));
  }
}

TEST_P(RegFieldWordTest, ReadsWhatGetRegFieldReads) {
  Select(GetParam());
  for (const Write& w : kWrites) {
    SCOPED_TRACE("word " + std::to_string(w.word) + " bits " + std::to_string(w.lo) + ".." +
                 std::to_string(w.hi));
    uint16_t expected = 0;
    GetRegField(w.word, w.lo, w.hi, &expected, 0, 0);
    EXPECT_EQ(RegFieldWord(w.word).Read(w.lo, w.hi), expected);
  }
}

// A run of words the chip moves by one distance, given as such, writes where each word's own
// lookup writes (the group floors take their words this way).
TEST_P(RegFieldWordTest, GivenRunAccessWritesWhereTheWordsOwnDoes) {
  Select(GetParam());
  int64_t shift = 0;
  ASSERT_EQ(RegFieldRunShift(600, 640, &shift), GetParam().oneDistance);
  if (!GetParam().oneDistance) return;  // such maps take each word's own lookup
  for (int32_t word = 600; word <= 640; word += 8) {
    SCOPED_TRACE("word " + std::to_string(word));
    Select(GetParam());
    RegFieldWord(word).Write(3, 15, 0x1555);
    const std::vector<uint16_t> expected(std::begin(usMain), std::end(usMain));
    Select(GetParam());
    const RegFieldWord run(word, {RegWordAccess::kWords, word + shift, word + shift});
    run.Write(3, 15, 0x1555);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), std::begin(usMain)));
    EXPECT_EQ(run.Read(3, 15), RegFieldWord(word).Read(3, 15));
  }
}

INSTANTIATE_TEST_SUITE_P(Chips, RegFieldWordTest, ::testing::ValuesIn(kChips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
