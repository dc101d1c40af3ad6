// Row-chip code by row-decoder type and start colours.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/row_chip_code.h"
#include "params/timing.h"

namespace lp {
namespace {

// Each case writes the row-decoder type and all four start-colour words into the global
// parameters, calls GetRowChipCode and compares the returned code. Nothing carries over between
// cases, because the test body overwrites every parameter it varies before the call.
struct RowChipCase {
  const char* name;
  uint32_t type;
  uint32_t red, green, blue, flag;
  int32_t expected;
};

void PrintTo(const RowChipCase& c, std::ostream* os) { *os << c.name; }

class RowChipCodeTest : public ::testing::TestWithParam<RowChipCase> {};

TEST_P(RowChipCodeTest, CodeOfTypeAndStartColours) {
  const RowChipCase& c = GetParam();
  m_n9739Mode = c.type;
  m_nStartColor[0] = c.red;
  m_nStartColor[1] = c.green;
  m_nStartColor[2] = c.blue;
  m_nStartColor[3] = c.flag;
  EXPECT_EQ(GetRowChipCode(), c.expected);
}

// Green 3 with blue 2 would give 2 + 1 = 3 by the grouped rule, so the 0 for type 10 and the 4 for
// types 0, 1, 9 and 23 show that these types do not follow it.
const RowChipCase kCases[] = {
    {"Type8Green3Blue2", 8, 0, 3, 2, 0, 3},
    {"Type10", 10, 0, 3, 2, 0, 0},
    {"Type1", 1, 0, 3, 2, 0, 4},
    // Grouped types: bit 0 of green weighs 2, bit 1 of blue 1; red and the flag do not count.
    {"Type6Green1", 6, 3, 1, 0, 3, 2},
    {"Type7Blue2", 7, 0, 0, 2, 0, 1},
    {"Type21Green2Blue1", 21, 0, 2, 1, 0, 0},
    {"Type22Green3Blue3", 22, 0, 3, 3, 0, 3},
    {"Type24Blue3", 24, 0, 0, 3, 0xFFFFFFFF, 1},
    {"Type25Green1Blue2", 25, 0, 1, 2, 0, 3},
    {"Type2", 2, 3, 3, 3, 3, 0},
    {"Type11", 11, 0, 1, 2, 0, 0},
    {"Type0", 0, 0, 3, 2, 0, 4},
    {"Type9", 9, 0, 3, 2, 0, 4},
    {"Type23", 23, 0, 3, 2, 0, 4},
    {"Type26", 26, 0, 0, 0, 0, 4},
};

INSTANTIATE_TEST_SUITE_P(Types, RowChipCodeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
