// A run of register words looked up at once: where RegFieldRunShift gives a distance, every
// word of the run reads and writes where RegFieldWordAccess sends it alone; a run across the
// edge of a moved window, and chips that move bits or have no access, are left to the
// word-by-word lookup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

struct RunCase {
  const char* name;
  uint32_t chip, version, rowType, card;
  int64_t first, last;
  bool whole;     // RegFieldRunShift answers with a distance
  int64_t shift;  // ... this one
};

class RegFieldRunShiftTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RegFieldRunShiftTest, AgreesWithTheWordByWordAccess) {
  const RunCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.rowType;
  m_nControlCardID = c.card;
  BLACKADDR = 496;  // the window of moved words starts at BLACKADDR + 4 = 500
  ZQ9737ADDR = 580;
  FLEXOEADDR = 700;
  int64_t shift = -1;
  ASSERT_EQ(RegFieldRunShift(c.first, c.last, &shift), c.whole);
  if (!c.whole) return;
  EXPECT_EQ(shift, c.shift);
  for (int64_t w = c.first; w <= c.last; ++w) {
    const RegWordAccess one = RegFieldWordAccess(w, false);
    ASSERT_EQ(one.kind, RegWordAccess::kWords) << w;
    EXPECT_EQ(one.readWord, w + shift) << w;
    EXPECT_EQ(one.writeWord, w + shift) << w;
  }
}

const RunCase kRunCases[] = {
    // The 9931 moves [500, 580) nine words on.
    {"Chip20RowWordsPastTheWindow", 20, 0, 0, 1, 1024, 2042, true, 0},
    {"Chip20InsideTheWindow", 20, 0, 0, 1, 500, 579, true, 9},
    {"Chip20BeforeTheWindow", 20, 0, 0, 1, 100, 499, true, 0},
    {"Chip20AcrossTheStart", 20, 0, 0, 1, 499, 500, false, 0},
    {"Chip20AcrossTheEnd", 20, 0, 0, 1, 579, 580, false, 0},
    {"Chip20EmptyRun", 20, 0, 0, 1, 1024, 1023, false, 0},
    // The 9930 group's window ends at FLEXOEADDR.
    {"Chip6InsideTheFlexWindow", 6, 0, 0, 1, 600, 699, true, 7},
    {"Chip6AcrossTheFlexEnd", 6, 0, 0, 1, 690, 710, false, 0},
    // Chips 4 and 10 at other versions: the window only with control card 3.
    {"Chip4Card1InPlace", 4, 1, 0, 1, 500, 699, true, 0},
    {"Chip4Card3Window", 4, 1, 0, 3, 500, 699, true, 6},
    {"Chip4Card3Across", 4, 1, 0, 3, 499, 699, false, 0},
    {"Chip10Type10InPlace", 10, 1, 10, 3, 500, 699, true, 0},
    // Bits moved within the word, override copies, no access: word by word.
    {"Chip5MovesBits", 5, 0, 0, 1, 1024, 1030, false, 0},
    {"Chip28Overrides", 28, 0, 0, 1, 1024, 1030, false, 0},
    {"Chip8NoAccess", 8, 0, 0, 1, 1024, 1030, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RegFieldRunShiftTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
