// The 9931 OE post-fix writes bit 2 of the three leading words of every group as one remapped
// field write per bit would, wherever the chip's moved window lies against the group words:
// before them, over all of them, or ending among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "oe/oe_fix.h"
#include "params/timing.h"

namespace lp {
namespace {

struct GroupCase {
  const char* name;
  uint32_t mode;  // row-decoder type: 9 takes its own pattern
  uint32_t black, zq;
};

const GroupCase kGroupCases[] = {
    {"WindowBeforeTheGroups", 0, 408, 596},       {"WindowOverTheGroups", 0, 408, 2000},
    {"WindowEndingAmongTheGroups", 0, 408, 1101}, {"WindowEndingAmongTheGroupsMode9", 9, 408, 1267},
    {"WindowOverTheGroupsMode9", 9, 1000, 1600},
};

constexpr uint32_t kBlackPatternN[] = {1, 0, 1, 1, 1, 0, 0};
constexpr uint32_t kBlackPattern9[] = {1, 1, 1, 0, 0, 1, 0};

uint16_t Seed(int64_t w) { return static_cast<uint16_t>(0x9A18 ^ (w * 37)); }

class OeFixGroups9931Test : public ::testing::TestWithParam<GroupCase> {};

TEST_P(OeFixGroups9931Test, AsOneFieldWritePerBit) {
  const GroupCase& c = GetParam();
  nchipID = 20;
  m_nVersionID = 0;
  m_n9739Mode = c.mode;
  BLACKADDR = c.black;
  ZQ9737ADDR = c.zq;
  FLEXOEADDR = 0;
  const bool mode9 = c.mode == 9;
  const uint32_t lead[3] = {mode9 ? 0u : 1u, 0u, mode9 ? 1u : 0u};

  for (int64_t w = 0; w < kMainWords; ++w) usMain[w] = Seed(w);
  const uint32_t* black = mode9 ? kBlackPattern9 : kBlackPatternN;
  for (int32_t k = 0; k < 7; ++k)
    SetRegFieldRaw(static_cast<int32_t>(c.black + 13 + k), 2, 2, black[k]);
  for (int32_t w = 1024; w <= 1528; w += 8) {
    for (int32_t k = 0; k < 3; ++k) SetRegField(w + k, 2, 2, static_cast<uint16_t>(lead[k]), 0, 0);
  }
  const std::vector<uint16_t> expected(usMain, usMain + kMainWords);

  for (int64_t w = 0; w < kMainWords; ++w) usMain[w] = Seed(w);
  CheckFixOE();
  for (int64_t w = 0; w < kMainWords; ++w) {
    ASSERT_EQ(usMain[w], expected[static_cast<size_t>(w)]) << "word " << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, OeFixGroups9931Test, ::testing::ValuesIn(kGroupCases),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lp
