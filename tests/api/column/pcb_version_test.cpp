// The PCB version of the row-decoder board: the bit each row-decoder type keeps it in, chip
// id 22, and the statuses without an image or an output.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/timing.h"

namespace lp {
namespace {

struct PcbCase {
  const char* name;
  uint32_t chip, rowType;
  uint16_t word18, word1017;
  uint32_t expected;
};

class PcbVersionTest : public ::testing::TestWithParam<PcbCase> {};

TEST_P(PcbVersionTest, ReadsTheTypesBit) {
  const PcbCase& c = GetParam();
  bLoad = 1;
  nchipID = c.chip;
  m_n9739Mode = c.rowType;
  SetMainWord(18, c.word18);
  SetMainWord(1017, c.word1017);
  uint32_t v = 9;
  EXPECT_EQ(GetPCBVersion(&v), LP_OK);
  EXPECT_EQ(v, c.expected);
}

const PcbCase kPcbCases[] = {
    {"Type1Word18Bit9", 17, 1, 0x0200, 0x0000, 1},
    {"Type1IgnoresWord1017", 17, 1, 0xFDFF, 0xFFFF, 0},
    {"Type7Word1017Bit7", 17, 7, 0x0000, 0x0080, 1},
    {"Type7IgnoresWord18", 17, 7, 0xFFFF, 0xFF7F, 0},
    {"Type10Word1017Bit7", 24, 10, 0x0000, 0x0080, 1},
    {"OtherTypeGivesZero", 17, 2, 0xFFFF, 0xFFFF, 0},
    {"Chip22GivesZero", 22, 7, 0xFFFF, 0xFFFF, 0},
    // Chip 8 at version 0 with type 10 has no register access: the output stays 0.
    {"ChipWithoutAccessGivesZero", 8, 10, 0xFFFF, 0xFFFF, 0},
};

INSTANTIATE_TEST_SUITE_P(Types, PcbVersionTest, ::testing::ValuesIn(kPcbCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PcbVersion, NeedsAnImageAndAnOutput) {
  nchipID = 17;
  m_n9739Mode = 7;
  SetMainWord(1017, 0x0080);
  uint32_t v = 9;
  EXPECT_EQ(GetPCBVersion(&v), LP_NOT_LOADED);
  EXPECT_EQ(v, 9u);
  bLoad = 1;
  EXPECT_EQ(GetPCBVersion(nullptr), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
