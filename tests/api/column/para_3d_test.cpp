// The 3D parameter: values set by hand within the planned maximum, the planned value, the
// six-bit field of chips 33 and 36, and the chips without 3D.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "api/column/column_setting_support.h"
#include "core/timing_state.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "regfields/reg_fields_9953.h"

namespace lp {
namespace {

using test::RawBits;

// Read as signed this is -1. Just this exact value asks for planning: 0xFFFFFFF0 is negative too,
// but is taken as 0.
constexpr uint32_t kAutomatic = 0xFFFFFFFFu;

// Sets the globals directly instead of calling iniDLL6619, and loads no image. The unchanged flag
// starts at 1 so that a setter clearing it can be seen.
void SelectInitialised(uint32_t chip) {
  nchipID = chip;
  bIniDLL = 1;
  bUnchangedSinceLoad = 1;
}

struct ManualCase {
  const char* name;
  uint32_t value;
  uint32_t stored;
};

class Manual3DTest : public ::testing::TestWithParam<ManualCase> {};

// Values above the maximum are cut to it and not refused: with a maximum of 80, 100 stores 80. Bit
// 13 of word 1017 marks a value set by hand, and the bit 0 set beforehand must survive, hence
// 0x2001. Storing 0 clears the mark.
TEST_P(Manual3DTest, IsKeptWithinTheMaximum) {
  const ManualCase& c = GetParam();
  SelectInitialised(4);
  m_n3DMax = 80;
  SetMainWord(1017, 0x0001);
  // A marker value. It shows that the setter also recomputes this word, which depends on the 3D
  // time.
  SetMainWord(1013, 0xBEEF);
  EXPECT_EQ(Set3DPara(c.value), LP_OK);
  EXPECT_EQ(m_n3Dpara, c.stored);
  EXPECT_EQ(MainWord(968), c.stored);
  EXPECT_EQ(m_n3DManual, c.stored != 0 ? 1u : 0u);
  EXPECT_EQ(MainWord(1017), c.stored != 0 ? 0x2001u : 0x0001u);
  EXPECT_NE(MainWord(1013), 0xBEEFu);  // the blanking time was re-solved
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t value = 99, maximum = 99;
  EXPECT_EQ(Get3DPara(&value, &maximum), LP_OK);
  EXPECT_EQ(value, c.stored);
  EXPECT_EQ(maximum, 80u);
}

const ManualCase kManualCases[] = {
    {"AboveTheMaximum", 100, 80}, {"AtTheMaximum", 80, 80}, {"Below", 5, 5}, {"Zero", 0, 0},
    {"Negative", 0xFFFFFFF0u, 0},  // no longer passes the signed comparison
};

INSTANTIATE_TEST_SUITE_P(Values, Manual3DTest, ::testing::ValuesIn(kManualCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A chip-4 candidate with 2095 us of spare frame time: the planned value is 1885.
void PlanChip4() {
  SelectInitialised(4);
  m_nVersionID = 3;
  // The index and the record filled below must agree, since planning reads the candidate that the
  // index names.
  m_nDefaultIndex = 3;
  PwmModeRecord& r = m_RefreshRateList[3].PwmMode;
  r.nPrefixBits = 4;
  r.nGroupBits = 4;
  r.nRowBits = 2;
  r.nSlotRows = 80;
  m_nShiftLen = 256;
  m_DefaultPara.nSubFrames = 64;
  m_nScanNum = 16;
  m_nSysClock = 100;
  fre = 1.0;
  m_nFieldFrequence = 200;
}

TEST(Set3DPara, AutomaticPlansUnlessAValueWasSetByHand) {
  PlanChip4();
  EXPECT_EQ(Set3DPara(kAutomatic), LP_OK);
  EXPECT_EQ(m_n3DMax, 2095u);
  EXPECT_EQ(m_n3Dpara, 1885u);
  EXPECT_EQ(MainWord(968), 1885u);
  EXPECT_EQ(RawBits(1017, 13, 13), 0u);

  // The limit is the maximum found by the automatic plan just before, so 3000 becomes 2095. The
  // mark in bit 13 is now set and blocks later automatic calls.
  EXPECT_EQ(Set3DPara(3000), LP_OK);
  EXPECT_EQ(m_n3Dpara, 2095u);
  EXPECT_EQ(RawBits(1017, 13, 13), 1u);

  // Automatic after a value set by hand: only the unchanged flag is cleared.
  uint16_t before[std::size(usMain)];
  // The snapshot shows that the blocked automatic call writes no main word, although it answers
  // LP_OK.
  std::copy(std::begin(usMain), std::end(usMain), before);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(Set3DPara(kAutomatic), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_TRUE(std::equal(std::begin(usMain), std::end(usMain), before));
  EXPECT_EQ(m_n3Dpara, 2095u);

  // 0 ends the value set by hand; automatic plans again.
  EXPECT_EQ(Set3DPara(0), LP_OK);
  EXPECT_EQ(RawBits(1017, 13, 13), 0u);
  EXPECT_EQ(Set3DPara(kAutomatic), LP_OK);
  EXPECT_EQ(m_n3Dpara, 1885u);
}

// Six bits hold at most 63. Unlike chip 4, these chips do not cut a larger value but refuse it,
// and the automatic request falls under the same rule. The old value stays in the cache and the
// field, yet the image is still marked as changed.
TEST(Set3DPara, ChipsWithTheSixBitFieldRefuseValuesAbove63) {
  for (uint32_t chip : {33u, 36u}) {
    SelectInitialised(chip);
    EXPECT_EQ(Set3DPara(63), LP_OK) << chip;
    EXPECT_EQ(DIS_3DOFF_9953.v[0], 63u);
    EXPECT_EQ(DIS_3DOFF_9953.v[1], 63u);
    EXPECT_EQ(DIS_3DOFF_9953.v[2], 63u);
    EXPECT_EQ(MainWord(968), 63u);
    for (uint32_t refused : {64u, kAutomatic}) {
      bUnchangedSinceLoad = 1;
      EXPECT_EQ(Set3DPara(refused), LP_CANNOT_COMPUTE) << chip << " " << refused;
      EXPECT_EQ(bUnchangedSinceLoad, 0u);
      EXPECT_EQ(m_n3Dpara, 63u);
      EXPECT_EQ(DIS_3DOFF_9953.v[0], 63u);
    }
    uint32_t value = 0, maximum = 0;
    EXPECT_EQ(Get3DPara(&value, &maximum), LP_OK);
    EXPECT_EQ(value, 63u);
    EXPECT_EQ(maximum, 63u);
  }
}

TEST(Set3DPara, OtherChipsKeepTheirState) {
  SelectInitialised(8);
  // A value other than 0 and 20 shows that the call neither stores the request nor clears what was
  // there. The getter likewise leaves both outputs as they were.
  m_n3Dpara = 7;
  EXPECT_EQ(Set3DPara(20), LP_OK);
  EXPECT_EQ(m_n3Dpara, 7u);
  EXPECT_EQ(MainWord(968), 0u);
  uint32_t value = 99, maximum = 98;
  EXPECT_EQ(Get3DPara(&value, &maximum), LP_OK);
  EXPECT_EQ(value, 99u);
  EXPECT_EQ(maximum, 98u);
}

TEST(Set3DPara, NeedsTheLibraryInitialisedAndOutputs) {
  nchipID = 4;
  bUnchangedSinceLoad = 1;
  uint32_t value = 99, maximum = 98;
  EXPECT_EQ(Set3DPara(5), LP_NOT_INITIALISED);
  EXPECT_EQ(Get3DPara(&value, &maximum), LP_NOT_INITIALISED);
  // The initialisation test comes first, so a refused call does not mark the image as changed.
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  bIniDLL = 1;
  EXPECT_EQ(Get3DPara(nullptr, &maximum), LP_OUT_OF_RANGE);
  EXPECT_EQ(Get3DPara(&value, nullptr), LP_OUT_OF_RANGE);
  // A null in either place stops the getter before it writes the other output.
  EXPECT_EQ(maximum, 98u);
}

TEST(Set3DPara, A990XChipHandsOverToItsTwin) {
  SelectInitialised(14);
  // The twin has its own load flag, and clearing it at the end makes the same call fail. The 70
  // goes to the twin's variable while m_n3Dpara stays 0, and the getter gives 0 as its second
  // output.
  bLoad0x = 1;
  EXPECT_EQ(Set3DPara(70), LP_OK);
  EXPECT_EQ(m_n3Dpara0x, 70u);
  EXPECT_EQ(m_n3Dpara, 0u);
  uint32_t value = 0, second = 9;
  EXPECT_EQ(Get3DPara(&value, &second), LP_OK);
  EXPECT_EQ(value, 70u);
  EXPECT_EQ(second, 0u);
  bLoad0x = 0;
  EXPECT_EQ(Set3DPara(70), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
