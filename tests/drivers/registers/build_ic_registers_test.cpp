// The choice of the register builder by chip id, IP version and the 9950 flag.
#include <gtest/gtest.h>

#include <string>

#include "core/image.h"
#include "core/state.h"
#include "drivers/registers/build_ic_registers.h"

namespace lp {
namespace {

// One lookup and its answer; a null expected means that the chip has no register builder.
struct RouteCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t is9950;
  IcRegBuilder expected;
};

class IcRegBuilderRouteTest : public ::testing::TestWithParam<RouteCase> {};

// Order matters because an id can have version rows beside a general one: id 8 gives different
// builders for versions 10 and 9, and the plain 9935 for version 7. A general row placed first
// would hide the others.
TEST_P(IcRegBuilderRouteTest, SelectsTheFirstMatchingRow) {
  const RouteCase& c = GetParam();
  EXPECT_EQ(SelectIcRegBuilder(c.chip, c.version, c.is9950), c.expected);
}

const RouteCase kRouteCases[] = {
    {"Id36With9950Flag", 36, 0, 1, BuildIcRegs9950},
    {"Id36Without9950Flag", 36, 0, 0, BuildIcRegs6853},
    {"FlagIgnoredElsewhere", 28, 0, 1, BuildIcRegs9958},
    {"Id33", 33, 0, 1, BuildIcRegs9953},
    {"Id24", 24, 15, 0, BuildIcRegs9937},
    {"Id22", 22, 0, 0, BuildIcRegsId22},
    {"Id8Version10", 8, 10, 0, BuildIcRegs9935v10},
    {"Id8Version9", 8, 9, 0, BuildIcRegs9935v9},
    {"Id8Version7", 8, 7, 0, BuildIcRegs9935},
    {"Id6Version5", 6, 5, 0, BuildIcRegs9930v5},
    {"Id6OtherVersion", 6, 1, 0, BuildIcRegs9930},
    {"Id4Version8", 4, 8, 0, BuildIcRegs9930v5},
    {"Id10Version8", 10, 8, 0, BuildIcRegs9930v5},
    {"Id4Version3", 4, 3, 0, BuildIcRegsId4v3},
    {"Id10OtherVersion", 10, 5, 0, BuildIcRegsId4},
    {"Id9", 9, 12, 0, BuildIcRegsId9},
    {"Id11Version12", 11, 12, 0, BuildIcRegsId7v12},
    {"Id7OtherVersion", 7, 1, 0, BuildIcRegsId7},
    {"Id2HasNoBlock", 2, 0, 0, nullptr},
    {"Id0HasNoBlock", 0, 8, 0, nullptr},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Routes, IcRegBuilderRouteTest, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildIcRegistersTest, ChipWithoutABlockLeavesTheImageAndReturns0) {
  nchipID = 2;
  // The pattern never wraps, since 2047 * 7 = 14329, so each word has its own value and a moved or
  // overwritten word shows up. The globals set here are not restored afterwards.
  for (uint32_t w = 0; w < 2048; ++w) usMain[w] = static_cast<uint16_t>(w * 7);
  EXPECT_EQ(BuildIcRegisters(), 0u);
  for (uint32_t w = 0; w < 2048; ++w) ASSERT_EQ(usMain[w], static_cast<uint16_t>(w * 7)) << w;
}

}  // namespace
}  // namespace lp
