// The setters that rebuild the OE and scan tables of chips 33 and 36 hand the rebuilt engine's
// base currents to the chip's current/voltage register set.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Triple;

struct ChipCase {
  const char* name;
  uint32_t hostChip;
  uint32_t vcIndex;
  const uint32_t* baseCurrents;
};

const ChipCase kChips[] = {
    {"Chip9953", 33, 5, OePara9953.basecur},
    {"Chip6853", 36, 5, OePara6853.basecur},
    {"Chip9950", 37, 6, OePara9950.basecur},
};

struct SetterCase {
  const char* name;
  Triple currents;  // set before the setter runs; the drive currents are 100, 50, 25 after it
  uint32_t (*run)();
};

// The current setter's row starts from other currents in every colour, so that none keeps
// its VC value.
const SetterCase kSetters[] = {
    {"SetCurrent6619", {1, 1, 1}, [] { return SetCurrent6619(100, 50, 25); }},
    {"SetMPad", {100, 50, 25}, [] { return SetMPad(0, 0, 0); }},
    {"SetFixValue", {100, 50, 25}, [] { return SetFixValue(0, 1.5); }},
    {"SetRGBSeq9929", {100, 50, 25}, [] { return SetRGBSeq9929(0); }},
    {"SetColsPerChip", {100, 50, 25}, [] { return SetColsPerChip(16); }},
};

struct Case {
  ChipCase chip;
  SetterCase setter;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const ChipCase& chip : kChips) {
    for (const SetterCase& setter : kSetters) cases.push_back({chip, setter});
  }
  return cases;
}

class BaseCurrentHandOverTest : public test::SandboxTest,
                                public ::testing::WithParamInterface<Case> {};

TEST_P(BaseCurrentHandOverTest, TheSetterLeavesTheEngineBaseCurrentsInTheVcSet) {
  const ChipCase& chip = GetParam().chip;
  iniDLL6619(chip.hostChip);
  ASSERT_EQ(test::Load(test::Image9953()), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  ASSERT_EQ(SetControlCardID(1), LP_OK);  // the colour order re-applies on this card
  const SetterCase& setter = GetParam().setter;
  ASSERT_EQ(SetCurrent6619(setter.currents.r, setter.currents.g, setter.currents.b), LP_OK);
  ASSERT_EQ(Set9832VC(chip.vcIndex, 0, 0, 0), LP_OK);

  ASSERT_EQ(setter.run(), LP_OK);
  Triple vc;
  ASSERT_EQ(Get9832VC(chip.vcIndex, &vc.r, &vc.g, &vc.b), LP_OK);
  EXPECT_EQ(vc, (Triple{chip.baseCurrents[0], chip.baseCurrents[1], chip.baseCurrents[2]}));
  // Drive currents 100, 50 and 25 give base currents in the same order, none of them 0.
  EXPECT_GT(vc.r, vc.g);
  EXPECT_GT(vc.g, vc.b);
  EXPECT_GT(vc.b, 0u);
}

INSTANTIATE_TEST_SUITE_P(ChipsAndSetters, BaseCurrentHandOverTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                           return std::string(info.param.chip.name) + info.param.setter.name;
                         });

}  // namespace
}  // namespace lp
