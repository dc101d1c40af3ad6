// Chip selection: alias folding, the chip groups and the status flags.
#include <gtest/gtest.h>

#include <string>

#include "core/image.h"
#include "core/state.h"
#include "family990x/state.h"
#include "ledparam/column.h"
#include "ledparam/core.h"
#include "ledparam/readback.h"
#include "oe/oe_fix.h"
#include "oe/state.h"
#include "support/sandbox.h"

namespace lp {
namespace {

struct AliasCase {
  uint32_t requested;
  uint32_t folded;
  uint32_t* flag;  // null: no 6619 alias flag is set
};

uint32_t* const kAllAliasFlags[] = {&m_nAlias27, &m_n9950,    &m_nAlias29, &m_nAlias18, &m_nAlias19,
                                    &m_nAlias13, &m_nAlias21, &m_nAlias23, &m_nAlias25};

class AliasFoldTest : public ::testing::TestWithParam<AliasCase> {};

TEST_P(AliasFoldTest, ExactlyTheRequestedFlagIsSetAfterAnEarlierAlias) {
  test::Sandbox sandbox;
  // Every flag is set first, so a later id must clear the ones it does not choose.
  for (uint32_t* f : kAllAliasFlags) *f = 1;
  const AliasCase& c = GetParam();
  EXPECT_EQ(iniDLL6619(c.requested), LP_OK);
  EXPECT_EQ(nchipID, c.folded);
  for (uint32_t* f : kAllAliasFlags) EXPECT_EQ(*f, f == c.flag ? 1u : 0u);
  EXPECT_EQ(bIniDLL, 1);
}

const AliasCase kAliasCases[] = {
    {27, 24, &m_nAlias27}, {37, 36, &m_n9950},    {29, 24, &m_nAlias29}, {18, 5, &m_nAlias18},
    {19, 5, &m_nAlias19},  {13, 20, &m_nAlias13}, {21, 6, &m_nAlias21},  {23, 6, &m_nAlias23},
    {25, 24, &m_nAlias25}, {24, 24, nullptr},     {36, 36, nullptr},     {6, 6, nullptr},
    {2, 2, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Aliases, AliasFoldTest, ::testing::ValuesIn(kAliasCases),
                         [](const auto& info) {
                           return "Id" + std::to_string(info.param.requested);
                         });

// Choosing one 990X alias clears the other two flags, so GetChipMode reports the id chosen last.
TEST(ChipSelect, A990XAliasChosenAgainClearsTheOtherTwoFlags) {
  test::Sandbox sandbox;
  struct Step {
    uint32_t requested, folded;
    uint32_t* flag;  // the one flag left set (null: none)
  };
  const Step steps[] = {{34, 14, &m_n9025}, {35, 14, &m_n9001b}, {34, 14, &m_n9025},
                        {38, 32, &m_n9026}, {35, 14, &m_n9001b}, {16, 16, nullptr}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.requested);
    EXPECT_EQ(iniDLL6619(step.requested), LP_OK);
    EXPECT_EQ(nchipID, step.folded);
    for (uint32_t* f : {&m_n9025, &m_n9001b, &m_n9026}) EXPECT_EQ(*f, f == step.flag ? 1u : 0u);
    uint32_t mode = 0;
    ASSERT_EQ(GetChipMode(&mode), LP_OK);
    EXPECT_EQ(mode, step.requested);
  }
}

TEST(ChipSelect, A990XIdLeavesBrightnessAndWordChipsAlone) {
  test::Sandbox sandbox;
  m_nBrightness = 55;
  ulMainWords[64] = 0xF0;
  EXPECT_EQ(iniDLL6619(32), LP_OK);
  EXPECT_EQ(m_nBrightness, 55u);
  EXPECT_EQ(ulMainWords[64], 0xF0u);
}

TEST(ChipSelect, WordChipsKeepTheirIdInWord64) {
  test::Sandbox sandbox;
  ulMainWords[64] = 0xABC7;
  EXPECT_EQ(iniDLL6619(2), LP_OK);
  EXPECT_EQ(ulMainWords[64], 0xABC2u);
  EXPECT_EQ(m_nBrightness, 100u);
  // An id of no group is a word chip too; only its low three bits reach the word.
  ulMainWords[64] = 0;
  EXPECT_EQ(iniDLL6619(99), LP_OK);
  EXPECT_EQ(ulMainWords[64], 3u);
}

// An id of 8 or more must not overwrite the shift length (bits 3..9) of a loaded image.
TEST(ChipSelect, AWideIdKeepsTheShiftLengthOfALoadedWordImage) {
  test::Sandbox sandbox;
  uint32_t words[128] = {};
  words[64] = 3u | (15u << 3) | (1u << 11);
  words[67] = 15u << 10;
  iniDLL6619(3);
  ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words), sizeof words), LP_OK);
  EXPECT_EQ(iniDLL6619(128), LP_OK);
  EXPECT_EQ(nchipID, 128u);
  // The selection drops the load, but the word image stays for the next (head) load.
  EXPECT_EQ(ulMainWords[64], (15u << 3) | (1u << 11));
}

TEST(ChipSelect, RegisterChipsClearTheOeCorrectionTables) {
  test::Sandbox sandbox;
  m_nOldOeFix[0] = 5;
  m_nCurOeFix[kOeFixEntries - 1] = 7;
  NoteOeFixWritten(kOeFixEntries);
  EXPECT_EQ(iniDLL6619(20), LP_OK);
  EXPECT_EQ(m_nOldOeFix[0], 0u);
  EXPECT_EQ(m_nCurOeFix[kOeFixEntries - 1], 0u);
  EXPECT_EQ(m_nBrightness, 100u);
  // Word chips do not touch them.
  m_nCurOeFix[3] = 9;
  iniDLL6619(1);
  EXPECT_EQ(m_nCurOeFix[3], 9u);
}

TEST(ChipSelect, UniniClearsInitialisationExceptFor990X) {
  test::Sandbox sandbox;
  iniDLL6619(14);
  EXPECT_EQ(uniniDLL6619(0), LP_OK);
  EXPECT_EQ(bIniDLL, 1);
  iniDLL6619(20);
  bLoad = 1;
  EXPECT_EQ(uniniDLL6619(0), LP_OK);
  EXPECT_EQ(bIniDLL, 0);
  EXPECT_EQ(bLoad, 1);  // the old image stays loaded
}

TEST(ChipSelect, AppFolderIsTheHostExecutableFolder) {
  test::Sandbox sandbox;
  iniDLL6619(20);
  EXPECT_EQ(m_strAppFolder, sandbox.Dir().string() + "/");
}

}  // namespace
}  // namespace lp
