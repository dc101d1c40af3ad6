// The exports that only the 990X chips serve: which chip ids reach the twin, what the others
// answer, and the simple-drive record's nesting guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/state.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// These are the ids each export is tried with, 990X chips and others mixed. The same list serves
// as the forwarded set of exports that hand over for every chip, so those rows never use their
// other answer.
const std::vector<uint32_t> kEvery = {0, 8, 14, 15, 16, 20, 24, 26, 32, 36, 99};
const std::vector<uint32_t> k14 = {14};
const std::vector<uint32_t> k32 = {32};
const std::vector<uint32_t> k14And32 = {14, 32};
const std::vector<uint32_t> k990X = {14, 15, 16, 26, 32};

// The outputs live at namespace scope so that the lambdas in the table can use them without a
// capture, and the test can check them after the call.
uint32_t g_out[3];
uint16_t g_record[24];

// One row describes one export: the call with its arguments bound, the chips that reach the twin,
// and the status expected on either side. The row only points to its chip list, so the list must
// outlive the tests.
struct ForwardCase {
  const char* name;
  std::function<uint32_t()> call;
  const std::vector<uint32_t>* forwarded;
  // The twin's answer without a 990X image (5) or to arguments it refuses (6, 7), and the
  // answer of every chip that is not forwarded.
  uint32_t twin;
  uint32_t other;
};

// The failing twin status is what makes the forwarding visible: 5, 6 or 7 can be told from the 0
// or 1 of a chip that is not forwarded. A new row therefore needs arguments the twin refuses,
// unless the missing image already does so.
const ForwardCase kForwardCases[] = {
    {"SetOutCon", [] { return SetOutCon(1, 1); }, &kEvery, 5, 0},
    {"GetOutCon", [] { return GetOutCon(&g_out[0], &g_out[1]); }, &kEvery, 5, 0},
    {"SetEFUSE", [] { return SetEFUSE(1, 5); }, &kEvery, 5, 0},
    {"GetEFUSE", [] { return GetEFUSE(&g_out[0], &g_out[1]); }, &kEvery, 5, 0},
    {"Set9646Para", [] { return Set9646Para(1, 0); }, &kEvery, 5, 0},
    {"Get9646Para", [] { return Get9646Para(&g_out[0], &g_out[1]); }, &kEvery, 5, 0},
    {"SetSendMode", [] { return SetSendMode(1); }, &k14, 5, 0},
    {"GetSendMode", [] { return GetSendMode(&g_out[0]); }, &k14, 5, 0},
    {"SetCommonCurrent", [] { return SetCommonCurrent(1, 3); }, &k32, 5, 0},
    {"GetCommonCurrent", [] { return GetCommonCurrent(&g_out[0], &g_out[1]); }, &k32, 5, 0},
    {"GetSimpleDriveParamBufLen6619", [] { return GetSimpleDriveParamBufLen6619(&g_out[0], 0); },
     &k990X, 5, 0},
    {"GetSimpleDriveParamToBuf6619", [] { return GetSimpleDriveParamToBuf6619(g_record, 0); },
     &k990X, 5, 0},
    // The power-on exports need no image: arguments out of range and null pointers tell.
    {"SetPowerOnDelay", [] { return SetPowerOnDelay(5, 9); }, &k14And32, 7, 0},
    {"GetPowerOnDelay", [] { return GetPowerOnDelay(nullptr, nullptr); }, &k14And32, 6, 0},
    {"SetPowerOnTime", [] { return SetPowerOnTime(0, 0, 0); }, &k14And32, 7, 1},
    {"GetPowerOnTime", [] { return GetPowerOnTime(nullptr, nullptr, nullptr); }, &k14And32, 6, 1},
    {"SetPowerOnCycle", [] { return SetPowerOnCycle(0); }, &k14, 7, 0},
    {"GetPowerOnCycle", [] { return GetPowerOnCycle(nullptr); }, &k14, 6, 0},
    {"GetDryJoint", [] { return GetDryJoint(&g_out[0], &g_out[1]); }, &k14And32, 5, 1},
    {"SetDryJoint", [] { return SetDryJoint(1, 1); }, &k14And32, 5, 1},
    {"GetDryJointNum", [] { return GetDryJointNum(&g_out[0]); }, &k14And32, 5, 1},
    {"SetDryJointNum", [] { return SetDryJointNum(3); }, &k14And32, 5, 1},
    {"Set9001HBitMode", [] { return Set9001HBitMode(1); }, &k32, 5, 1},
    // Whatever the twin answers, 0.
    {"Get9001HBitMode", [] { return Get9001HBitMode(&g_out[0]); }, &k32, 0, 1},
    {"SetCutVol", [] { return SetCutVol(1, 3); }, &k32, 5, 1},
    {"GetCutVol", [] { return GetCutVol(&g_out[0], &g_out[1]); }, &k32, 5, 1},
};

class ForwardTest : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(ForwardTest, TheRowsChipsReachTheTwinTheOthersGetItsStatus) {
  const ForwardCase& c = GetParam();
  // A 990X chip was selected once (the twins dispatch on it), and no 990X image is loaded.
  nchipID0x = 14;
  // The 990X side is initialised but has no image, while the 6619 side below counts as loaded. A
  // status of 5 can then only come from the twin's own load test.
  bInit0x = 1;
  bLoad0x = 0;
  bIniDLL = 1;
  bLoad = 1;
  for (uint32_t chip : kEvery) {
    // Only the 6619 chip id changes; nchipID0x stays 14, so the export has to decide on nchipID
    // alone.
    nchipID = chip;
    // Refilled for each chip, so that a write made under one id cannot be taken for one made under
    // the next. Neither a refusal nor an ignored call may touch the outputs.
    std::fill(std::begin(g_out), std::end(g_out), 77u);
    std::fill(std::begin(g_record), std::end(g_record), uint16_t{77});
    const bool forwarded =
        std::find(c.forwarded->begin(), c.forwarded->end(), chip) != c.forwarded->end();
    EXPECT_EQ(c.call(), forwarded ? c.twin : c.other) << "chip " << chip;
    EXPECT_TRUE(
        std::all_of(std::begin(g_out), std::end(g_out), [](uint32_t v) { return v == 77; }));
    EXPECT_EQ(g_record[0], 77u);
  }
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Exports, ForwardTest, ::testing::ValuesIn(kForwardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Forward990X, ASettingOfEveryChipReachesTheTwinFromA6619Chip) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  // The 990X side keeps chip 14 and its image; only the 6619 side moves to a chip outside that
  // family.
  nchipID = 8;
  EXPECT_EQ(SetOutCon(1, 0), LP_OK);
  // The pair 1, 0 reads as 2 here: bit 11 is set and bit 10 is clear.
  EXPECT_EQ(Bits0x(73, 10, 11), 2u);
  uint32_t a = 9, b = 9;
  EXPECT_EQ(GetOutCon(&a, &b), LP_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 0u);
}

TEST(Forward990X, ASettingOfChip14LeavesChip32Unchanged) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  nchipID = 32;
  uint16_t before[std::size(usMain0x)];
  // Both calls answer LP_OK without doing anything on chip 32, so the status proves nothing and
  // the image has to be compared with a copy.
  std::copy(std::begin(usMain0x), std::end(usMain0x), before);
  EXPECT_EQ(SetSendMode(1), LP_OK);
  EXPECT_EQ(SetPowerOnCycle(3), LP_OK);
  EXPECT_TRUE(std::equal(std::begin(usMain0x), std::end(usMain0x), before));
}

TEST(Forward990X, TheBitModeReadsThroughWithStatus0) {
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  nchipID = 32;
  // This setter does pass on the twin's status, so the ASSERT makes sure that the mode is really
  // stored before it is read back.
  ASSERT_EQ(Set9001HBitMode(1), LP_OK);
  uint32_t mode = 9;
  EXPECT_EQ(Get9001HBitMode(&mode), LP_OK);
  EXPECT_EQ(mode, 1u);
  EXPECT_EQ(Get9001HBitMode(nullptr), LP_OK);  // the twin's 6 is not passed on
}

TEST(Forward990X, TheSimpleDriveRecordRefusesANestedCall) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  nchipID = 14;
  uint16_t record[24];
  // The fill pattern makes an untouched record recognisable, which matters because the refused
  // nested call also answers LP_OK.
  std::fill(std::begin(record), std::end(record), uint16_t{0xAAAA});
  // Raising the flag by hand stands for a call already in progress. The nested call must leave it
  // raised, since it belongs to the outer call.
  bSimpleDriveBusy = 1;
  EXPECT_EQ(GetSimpleDriveParamToBuf6619(record, 0), LP_OK);
  EXPECT_EQ(record[2], 0xAAAAu);
  EXPECT_EQ(bSimpleDriveBusy, 1u);
  bSimpleDriveBusy = 0;
  EXPECT_EQ(GetSimpleDriveParamToBuf6619(record, 0), LP_OK);
  EXPECT_EQ(record[2], 0x0E00u);
  EXPECT_EQ(record[23], 1u);
  EXPECT_EQ(bSimpleDriveBusy, 0u);
  // A refused call clears the flag too.
  EXPECT_EQ(GetSimpleDriveParamToBuf6619(nullptr, 0), LP_OUT_OF_RANGE);
  EXPECT_EQ(bSimpleDriveBusy, 0u);
  // A chip that is not forwarded gets LP_OK as well, and the flag must not be left raised on that
  // path either.
  nchipID = 8;
  EXPECT_EQ(GetSimpleDriveParamToBuf6619(record, 0), LP_OK);
  EXPECT_EQ(bSimpleDriveBusy, 0u);
  uint32_t length = 0;
  nchipID = 14;
  EXPECT_EQ(GetSimpleDriveParamBufLen6619(&length, 0), LP_OK);
  // This agrees with the record above: 24 words of two bytes each.
  EXPECT_EQ(length, 48u);
}

}  // namespace
}  // namespace lp
