// The row-decoder dispatch: the chips that get no row-decoder words, the order in which chip
// 8, 4, 6 and 10 are told apart by IP version, and chip 22 writing its tables in every mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"

namespace lp {
namespace {

// Checks which chip id and IP version pairs are given a row serialiser, and what running the
// dispatch leaves in the global image. Pairs without a serialiser must return zero and leave the
// whole image at its 0xA5A5 fill. Routed pairs are only compared by function pointer, so they need
// no timing state. Chip 22 is really run, which needs the image filled and the chip, mode, table
// addresses and scan values set before the call.
constexpr uint16_t kUntouched = 0xA5A5;

struct ChipVersion {
  uint32_t chip, version;
};

// Both numbers go into the name because one chip appears under several versions, and gtest
// requires distinct parameter names within a suite.
std::string Name(const ChipVersion& c) {
  return "Chip" + std::to_string(c.chip) + "Version" + std::to_string(c.version);
}

class RowDispatchSilentTest : public ::testing::TestWithParam<ChipVersion> {};

TEST_P(RowDispatchSilentTest, LeavesTheImageAndReturnsZero) {
  std::fill(std::begin(usMain), std::end(usMain), kUntouched);
  nchipID = GetParam().chip;
  m_nVersionID = GetParam().version;
  m_n9739Mode = 2;
  EXPECT_EQ(SelectRowSerialiser(nchipID, m_nVersionID), nullptr);
  EXPECT_EQ(BuildRowChipRegs6619(), 0u);
  // Scans the whole image, not just the row-decoder area, so a stray write at any address shows
  // up; ASSERT stops at the first changed word.
  for (uint32_t w = 0; w < kMainWords; ++w) ASSERT_EQ(usMain[w], kUntouched) << w;
}

// Chip 10 is silent at versions 0 and 3, yet version 8 routes it to BuildRowChipRegs9931 in the
// cases further down.
INSTANTIATE_TEST_SUITE_P(Chips, RowDispatchSilentTest,
                         ::testing::Values(ChipVersion{5, 6}, ChipVersion{5, 0}, ChipVersion{10, 0},
                                           ChipVersion{10, 3}, ChipVersion{28, 0},
                                           ChipVersion{30, 0}, ChipVersion{31, 0},
                                           ChipVersion{33, 0}, ChipVersion{36, 0},
                                           ChipVersion{0, 0}, ChipVersion{3, 0}, ChipVersion{14, 0},
                                           ChipVersion{26, 0}, ChipVersion{32, 0}),
                         [](const auto& info) { return Name(info.param); });

struct RouteCase {
  ChipVersion key;
  RowSerialiser expected;
};

class RowDispatchOrderTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RowDispatchOrderTest, VersionSelectsTheSerialiser) {
  EXPECT_EQ(SelectRowSerialiser(GetParam().key.chip, GetParam().key.version), GetParam().expected);
}

// Neither number decides alone: version 5 takes chip 4 to BuildRowChipRegsId4 but chip 6 to
// BuildRowChipRegs9931.
INSTANTIATE_TEST_SUITE_P(Versions, RowDispatchOrderTest,
                         ::testing::Values(RouteCase{{8, 9}, BuildRowChipRegs9936},
                                           RouteCase{{8, 10}, BuildRowChipRegs9936},
                                           RouteCase{{8, 7}, BuildRowChipRegs9935},
                                           RouteCase{{4, 8}, BuildRowChipRegs9931},
                                           RouteCase{{4, 3}, BuildRowChipRegs9930},
                                           RouteCase{{4, 5}, BuildRowChipRegsId4},
                                           RouteCase{{10, 8}, BuildRowChipRegs9931},
                                           RouteCase{{6, 5}, BuildRowChipRegs9931},
                                           RouteCase{{6, 3}, BuildRowChipRegs9930},
                                           RouteCase{{13, 0}, BuildRowChipRegs9931}),
                         [](const auto& info) { return Name(info.param.key); });

TEST(RowDispatch, Chip22WritesItsTablesWhateverTheRowChipMode) {
  for (uint32_t mode : {0u, 2u, 7u, 9u, 21u, 25u}) {
    // Refilled for each mode, otherwise the 39 and 0x01 written in the first pass would satisfy
    // the checks of the later ones.
    std::fill(std::begin(usMain), std::end(usMain), kUntouched);
    nchipID = 22;
    m_n9739Mode = mode;
    ZQ9737ADDR = 139;
    BLACKADDR = 539;
    m_nShiftLen = 32;
    m_nScanNum = 16;
    m_nStartScan0 = 16;
    m_nStartScan1 = 14;
    m_nStartScan2 = 16;
    m_nStartScan3 = 14;
    EXPECT_EQ(BuildRowChipRegs6619(), 0u);
    EXPECT_EQ(usMain[139], 39) << mode;
    EXPECT_EQ(usMain[539], 0x01) << mode;
  }
}

}  // namespace
}  // namespace lp
