// Settings whose register bits lie beside or under another setting's: each setter keeps its own
// value and moves no other getter, unless the two really share the bit (then the later setter
// wins); and chip 22's generic column settings, which its generation would rebuild away.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "ledparam.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

std::vector<uint16_t> HandBack() {
  std::vector<uint16_t> words(1024, 0);
  EXPECT_EQ(getConfigBuffer6619(words.data(), 2048), LP_OK);
  return words;
}

// ---- Chip 22: the settings its generation rebuilds store nothing

struct Chip22Case {
  const char* name;
  uint32_t (*set)(uint32_t, uint32_t, uint32_t);
  uint32_t (*get)(uint32_t*, uint32_t*, uint32_t*);
  uint32_t above;  // the first value out of range
};

class Chip22GenericTest : public test::SandboxTest,
                          public ::testing::WithParamInterface<Chip22Case> {};

TEST_P(Chip22GenericTest, StoresNothingAndReportsNothing) {
  const Chip22Case& c = GetParam();
  ASSERT_EQ(iniDLL6619(22), LP_OK);
  ASSERT_EQ(test::Load(test::FamilyImage(22)), LP_OK);
  const std::vector<uint16_t> before = HandBack();
  EXPECT_EQ(c.set(1, 2, 3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(HandBack(), before);
  uint32_t r = 99, g = 99, b = 99;
  EXPECT_EQ(c.get(&r, &g, &b), LP_OK);
  EXPECT_EQ(r * 10000 + g * 100 + b, 999999u) << "the caller's values stay";
  EXPECT_EQ(c.set(0, c.above, 0), LP_OUT_OF_RANGE);
}

const Chip22Case kChip22Cases[] = {
    {"BlSel", SetBlSel, GetBlSel, 16},
    {"Iges", SetIges, GetIges, 4},
    {"Shut", SetShut, GetShut, 32},
    {"FirstLine", SetFirstLine9929, GetFirstLine9929, 16},
};

INSTANTIATE_TEST_SUITE_P(Setters, Chip22GenericTest, ::testing::ValuesIn(kChip22Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
