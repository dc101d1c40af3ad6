// Mirror copies: which words each chip copies in row-chip modes 6..8 and 10/11, that the
// copies are whole words from the driver block, and that nothing is copied otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "output/mirror_regs.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr uint32_t kIc = 126;

struct MirrorCase {
  const char* name;
  uint32_t chip, version, mode;
  uint32_t changed;                                  // number of words that receive a copy
  std::vector<std::pair<int32_t, int32_t>> samples;  // (target, source) offsets from ICREGADDR
};

class MirrorRegsTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorRegsTest, CopiesWholeWordsToTheMirrorPositions) {
  const MirrorCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n9739Mode = c.mode;
  ICREGADDR = kIc;
  BLACKADDR = 262;
  // Every word distinct, so a copy shows where it came from.
  for (uint32_t w = 0; w < kMainWords; ++w) usMain[w] = static_cast<uint16_t>(w * 2654435761u >> 8);
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));

  CopyMirrorRegs6619();

  uint32_t changed = 0;
  for (uint32_t w = 0; w < kMainWords; ++w) {
    if (usMain[w] == before[w]) continue;
    ++changed;
    // Every changed word now holds a word of the driver block as it was.
    const bool fromDriverBlock = std::find(before.begin() + kIc, before.begin() + kIc + 64,
                                           usMain[w]) != before.begin() + kIc + 64;
    EXPECT_TRUE(fromDriverBlock) << "word " << w;
  }
  EXPECT_EQ(changed, c.changed);
  for (const auto& [target, source] : c.samples) {
    EXPECT_EQ(usMain[kIc + target], before[kIc + source]) << "+" << target << " <- +" << source;
  }
}

const MirrorCase kMirrorCases[] = {
    {"Chip7Mode6", 7, 0, 6, 2, {{139, 27}, {143, 31}}},
    {"Chip11Mode8", 11, 0, 8, 2, {{139, 27}, {143, 31}}},
    {"Chip9Mode7", 9, 0, 7, 1, {{71, 15}}},
    {"Chip12Mode6", 12, 0, 6, 5, {{107, 23}, {143, 23}}},
    {"Chip12Mode10", 12, 0, 10, 15, {{105, 21}, {110, 22}, {119, 23}, {143, 23}}},
    {"Chip8v9Mode8", 8, 9, 8, 5, {{75, 3}, {99, 3}}},
    {"Chip8v10Mode11", 8, 10, 11, 15, {{73, 1}, {82, 2}, {99, 3}}},
    {"Chip6Mode7", 6, 1, 7, 10, {{147, 27}, {195, 27}, {151, 31}, {199, 31}}},
    {"Chip4v3Mode6", 4, 3, 6, 10, {{171, 27}, {183, 31}}},
    {"Chip10v8Mode10", 10, 8, 10, 30, {{145, 25}, {195, 27}, {149, 29}, {199, 31}, {174, 30}}},
    {"Chip4v1Mode8", 4, 1, 8, 4, {{131, 43}, {227, 43}, {135, 47}, {231, 47}}},
    {"Chip10v2Mode11", 10, 2, 11, 30, {{73, 41}, {227, 43}, {77, 45}, {231, 47}, {90, 42}}},
    // Other modes, and chips without mirror copies, copy nothing.
    {"Chip12Mode2", 12, 0, 2, 0, {}},
    {"Chip6Mode21", 6, 1, 21, 0, {}},
    {"Chip9Mode10", 9, 0, 10, 0, {}},
    {"Chip8v7Mode6", 8, 7, 6, 0, {}},
    {"Chip17Mode6", 17, 0, 6, 0, {}},
    {"Chip20Mode6", 20, 0, 6, 0, {}},
    {"Chip5Mode6", 5, 0, 6, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Chips, MirrorRegsTest, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MirrorRegs, ExtendedLayoutCopiesNothing) {
  nchipID = 6;
  m_n9739Mode = 6;
  ICREGADDR = kIc;
  m_nExtRegLayout = 1;
  for (uint32_t w = 0; w < 1024; ++w) usMain[w] = static_cast<uint16_t>(w + 1);
  CopyMirrorRegs6619();
  for (uint32_t w = 0; w < 1024; ++w) ASSERT_EQ(usMain[w], w + 1);
}

TEST(MirrorRegs, TargetsPastTheImageAreDropped) {
  nchipID = 4;
  m_nVersionID = 1;
  m_n9739Mode = 6;
  ICREGADDR = kMainWords - 100;  // sources inside, targets +131.. past the end
  usMain[kMainWords - 100 + 43] = 0x1234;
  CopyMirrorRegs6619();
  EXPECT_EQ(usMain[kMainWords - 100 + 43], 0x1234);
  ICREGADDR = 0xFFFFFFF0u;  // no wrap back into the image
  CopyMirrorRegs6619();
  for (uint32_t w = 0; w < 300; ++w) ASSERT_EQ(usMain[w], 0) << w;
}

}  // namespace
}  // namespace lp
