// The exports with their own 6619 behaviour that hand a 990X chip to its twin before any other
// test: with a 6619 image loaded and no 990X image, only the twin answers 5 (3 for the folder
// setter, whose twin needs the 990X initialisation).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/state.h"
#include "family990x/state.h"
#include "ledparam.h"

namespace lp {
namespace {

uint32_t g_u[96];
double g_d[8];
int32_t g_i;

struct HeadCase {
  const char* name;
  uint32_t chip;
  std::function<uint32_t()> call;
  uint32_t twin;  // the twin's answer
};

const HeadCase kHeadCases[] = {
    {"SetFixValue", 14, [] { return SetFixValue(1, 2.0); }, 5},
    {"GetFixValue", 15, [] { return GetFixValue(&g_u[0], &g_d[0]); }, 5},
    {"GetDefaultPhase9929", 16, [] { return GetDefaultPhase9929(&g_i); }, 5},
    {"SetControlCardID", 26, [] { return SetControlCardID(2); }, 5},
    {"GetControlCardID", 32, [] { return GetControlCardID(&g_u[0]); }, 5},
    {"SetDutyRation", 15, [] { return SetDutyRation(1); }, 5},
    {"GetDutyRation", 15, [] { return GetDutyRation(g_d, &g_u[0]); }, 5},
    {"SetTempFilePath", 14, [] { return SetTempFilePath(L"x/"); }, 3},
    {"Set3DPara", 32, [] { return Set3DPara(5); }, 5},
    {"Get3DPara", 16, [] { return Get3DPara(&g_u[0], &g_u[1]); }, 5},
    {"SetPortLowPower", 14, [] { return SetPortLowPower(1, g_u); }, 5},
    {"GetPortLowPower", 14, [] { return GetPortLowPower(&g_u[0], g_u); }, 5},
    {"SetSelVds", 26, [] { return SetSelVds(1, 1, 1); }, 5},
    {"GetSelVds", 32, [] { return GetSelVds(&g_u[0], &g_u[1], &g_u[2]); }, 5},
    {"GetMPad", 14, [] { return GetMPad(&g_u[0], &g_u[1], &g_u[2]); }, 5},
    {"Set9930SetValue", 16, [] { return Set9930SetValue(20, 20, 20); }, 5},
    {"Get9930SetValue", 26, [] { return Get9930SetValue(&g_u[0], &g_u[1], &g_u[2]); }, 5},
    {"SetLowPower", 32, [] { return SetLowPower(1); }, 5},
    {"GetLowPower", 15, [] { return GetLowPower(&g_u[0]); }, 5},
    {"SetPreCurrent", 14, [] { return SetPreCurrent(10, 10, 10); }, 5},
    {"GetPreCurrent", 32, [] { return GetPreCurrent(&g_u[0], &g_u[1], &g_u[2]); }, 5},
    {"SetResistance", 14, [] { return SetResistance(20, 20, 20); }, 5},
    {"GetResistance", 14, [] { return GetResistance(&g_u[0], &g_u[1], &g_u[2]); }, 5},
    {"SetMPad", 26, [] { return SetMPad(1, 1, 1); }, 5},
    {"SetRGBSeq9929", 32, [] { return SetRGBSeq9929(1); }, 5},
    {"GetRGBSeq9929", 16, [] { return GetRGBSeq9929(&g_u[0]); }, 5},
    // The gear current goes to the twin for every chip id.
    {"SetGearCurrent", 8, [] { return SetGearCurrent(1); }, 5},
    {"GetGearCurrent", 20, [] { return GetGearCurrent(&g_u[0]); }, 5},
};

class HeadForwardTest : public ::testing::TestWithParam<HeadCase> {};

TEST_P(HeadForwardTest, A990XChipGoesToTheTwinFirst) {
  const HeadCase& c = GetParam();
  nchipID = c.chip;
  bIniDLL = 1;
  bLoad = 1;
  nchipID0x = c.chip;
  bInit0x = 0;
  bLoad0x = 0;
  EXPECT_EQ(c.call(), c.twin);
}

INSTANTIATE_TEST_SUITE_P(Exports, HeadForwardTest, ::testing::ValuesIn(kHeadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
