// The card and interface settings: the control card type, the 32-port switch, the port-count
// code, the PCB version, the back mode and the change flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "api/column/column_setting_support.h"
#include "core/image.h"
#include "core/state.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

using test::RawBits;
using test::SelectChip;

TEST(ControlCardID, StoresTheTypeInBothWords) {
  SelectChip(5);
  // Starting from all ones shows both the cleared field and any damage to its neighbours: 0xFFFF
  // without bits 2..4 is 0xFFE3.
  SetMainWord(12, 0xFFFF);
  ASSERT_EQ(SetControlCardID(0), LP_OK);
  EXPECT_EQ(m_nControlCardID, 0u);
  EXPECT_EQ(RawBits(12, 2, 4), 0u);
  EXPECT_EQ(MainWord(12), 0xFFE3) << "only bits 2..4";
  EXPECT_EQ(RawBits(981, 0, 3), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  ASSERT_EQ(SetControlCardID(2), LP_OK);
  // The two words use different codes. Card 2 is stored as 1 in word 12 but as plain 2 in word
  // 981.
  EXPECT_EQ(RawBits(12, 2, 4), 1u);
  EXPECT_EQ(RawBits(981, 0, 3), 2u);
  EXPECT_EQ(m_nHubBoardFlag, 0u) << "the hub flag is chip 24's";
  uint32_t card = 9;
  ASSERT_EQ(GetControlCardID(&card), LP_OK);
  EXPECT_EQ(card, 2u);
}

TEST(ControlCardID, OutOfRangeKeepsTheType) {
  SelectChip(5);
  ASSERT_EQ(SetControlCardID(1), LP_OK);
  // Set back to 1 by hand, since the accepted call before cleared it and a refusal could not be
  // told apart otherwise.
  bUnchangedSinceLoad = 1;
  // The parameter is signed, so -1 is tested along with the first value past the range. The status
  // is LP_CANNOT_COMPUTE, not LP_OUT_OF_RANGE as in most setters here.
  for (int32_t card : {3, -1, 1000}) {
    EXPECT_EQ(SetControlCardID(card), LP_CANNOT_COMPUTE) << card;
  }
  EXPECT_EQ(m_nControlCardID, 1u);
  EXPECT_EQ(RawBits(981, 0, 3), 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // The same type again changes nothing and keeps the flag.
  ASSERT_EQ(SetControlCardID(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST(ControlCardID, Card2OnChip24SetsTheHubFlagForGood) {
  SelectChip(24);
  m_nHubBoardFlag = 0;
  ASSERT_EQ(SetControlCardID(2), LP_OK);
  EXPECT_EQ(m_nHubBoardFlag, 1u);
  // Going back to card 0 does not clear the flag, so the order of calls leaves a lasting trace.
  ASSERT_EQ(SetControlCardID(0), LP_OK);
  EXPECT_EQ(m_nHubBoardFlag, 1u);
}

TEST(ControlCardID, StoredType3ReadsAsOne) {
  SelectChip(7);
  m_nControlCardID = 3;
  uint32_t card = 9;
  ASSERT_EQ(GetControlCardID(&card), LP_OK);
  EXPECT_EQ(card, 1u);
  // The getter has a side effect: it corrects the stored 3 to 1 as well as the value it returns.
  EXPECT_EQ(m_nControlCardID, 1u);
  // Chip 22 keeps its 3 and only writes it back into word 981.
  SelectChip(22);
  m_nControlCardID = 3;
  ASSERT_EQ(GetControlCardID(&card), LP_OK);
  EXPECT_EQ(card, 3u);
  // The call succeeds but its argument is not taken over: the stored 3 stays and is what word 981
  // receives, while word 12 keeps code 0.
  ASSERT_EQ(SetControlCardID(0), LP_OK);
  EXPECT_EQ(m_nControlCardID, 3u);
  EXPECT_EQ(RawBits(981, 0, 3), 3u);
  EXPECT_EQ(RawBits(12, 2, 4), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u) << "word 981 changed";
}

TEST(ControlCardID, StatusesAnd990XHandOver) {
  nchipID = 5;
  uint32_t card = 9;
  EXPECT_EQ(SetControlCardID(1), LP_NOT_LOADED);
  EXPECT_EQ(GetControlCardID(&card), LP_NOT_LOADED);
  // The load flag set here does not help the 990X chip below, whose calls still answer
  // LP_NOT_LOADED.
  bLoad = 1;
  EXPECT_EQ(GetControlCardID(nullptr), LP_OUT_OF_RANGE);
  // A 990X chip asks its twin, which answers 5 without a 990X image.
  nchipID = 14;
  EXPECT_EQ(SetControlCardID(1), LP_NOT_LOADED);
  EXPECT_EQ(GetControlCardID(&card), LP_NOT_LOADED);
  // The refused getter leaves the output at its starting 9.
  EXPECT_EQ(card, 9u);
}

struct Port32Case {
  const char* name;
  uint32_t chip, rowType;
  // Where the switch must appear: registerBit is word 14 bit 6, longBit is bit 12 of long word 68.
  // With both false only m_n32Port takes the value.
  bool registerBit, longBit;
};

class Port32Test : public ::testing::TestWithParam<Port32Case> {};

TEST_P(Port32Test, WritesTheChipsBit) {
  const Port32Case& c = GetParam();
  SelectChip(c.chip, 0, c.rowType);
  IPREGADDR = 4;
  ASSERT_EQ(Set32Port(1), LP_OK);
  EXPECT_EQ(m_n32Port, 1u);
  EXPECT_EQ(RawBits(14, 6, 6), c.registerBit ? 1u : 0u);
  EXPECT_EQ((LongWord(68) >> 12) & 1u, c.longBit ? 1u : 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t on = 9;
  ASSERT_EQ(Get32Port(&on), LP_OK);
  EXPECT_EQ(on, 1u);
  // Both places are checked after switching off, whichever one the chip uses.
  ASSERT_EQ(Set32Port(0), LP_OK);
  EXPECT_EQ(RawBits(14, 6, 6), 0u);
  EXPECT_EQ((LongWord(68) >> 12) & 1u, 0u);
}

const Port32Case kPort32Cases[] = {
    {"Chip5", 5, 0, true, false},
    {"Chip20", 20, 3, true, false},
    {"RowType2HasNoBit", 12, 2, false, false},
    {"Chip0InTheLongImage", 0, 0, false, true},
    {"Chip22StoresOnly", 22, 0, false, false},
};

INSTANTIATE_TEST_SUITE_P(Chips, Port32Test, ::testing::ValuesIn(kPort32Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 9937 and the field-map chips have no place for the switch in their image.
TEST(Port32, NotForChipsWithoutTheField) {
  for (uint32_t chip : {24u, 28u, 30u, 31u, 33u, 36u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip);
    ASSERT_EQ(Set32Port(1), LP_NOT_FOR_CHIP);
    // The refusal comes before anything is stored, so even the variable keeps its 0.
    EXPECT_EQ(m_n32Port, 0u);
    EXPECT_EQ((LongWord(68) >> 12) & 1u, 0u);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
}

TEST(Port32, RangeAndStatuses) {
  SelectChip(5);
  EXPECT_EQ(Set32Port(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_n32Port, 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  ASSERT_EQ(Set32Port(0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u) << "nothing changed";
  EXPECT_EQ(Get32Port(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(Set32Port(1), LP_NOT_LOADED);
}

struct PortPhaseCase {
  const char* name;
  uint32_t chip, rowType;
  int32_t ports;
  // The field has three bits, so 9 can never be a real code and is free to mean that nothing is
  // written.
  uint32_t code;  // 9: word 13 untouched
};

class PortPhaseTest : public ::testing::TestWithParam<PortPhaseCase> {};

TEST_P(PortPhaseTest, WritesThePortCode) {
  const PortPhaseCase& c = GetParam();
  SelectChip(c.chip, 0, c.rowType);
  // No row of the table expects code 7, so a written code always changes the word and clears the
  // flag, and an untouched field still reads 7.
  SetMainWord(13, 0x001C);  // code 7
  ASSERT_EQ(SetZorvPortPhase(c.ports), LP_OK);
  EXPECT_EQ(RawBits(13, 2, 4), c.code == 9 ? 7u : c.code);
  EXPECT_EQ(bUnchangedSinceLoad, c.code == 9 ? 1u : 0u);
}

// The rows sit on the edges of the steps. For type 10 on chip 7, 16 ports give 2 and 17 already
// give 3, while 0, 64 and 65 all give 4. Chip 5 has no code 2 at 16 ports and gives 3. Type 3
// gives 3 at both counts.
const PortPhaseCase kPortPhaseCases[] = {
    {"Type10At64", 7, 10, 64, 4}, {"Type10At65", 7, 10, 65, 4}, {"Type10At16", 7, 10, 16, 2},
    {"Type10At0", 7, 10, 0, 4},   {"Type10At17", 7, 10, 17, 3}, {"Type2At32", 24, 2, 32, 3},
    {"Type3At64", 7, 3, 64, 3},   {"Type3At16", 36, 3, 16, 3},  {"Chip5At40", 5, 10, 40, 4},
    {"Chip5At16", 5, 10, 16, 3},  {"Chip22", 22, 10, 16, 9},    {"Chip1", 1, 10, 16, 9},
};

INSTANTIATE_TEST_SUITE_P(Counts, PortPhaseTest, ::testing::ValuesIn(kPortPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PcbVersion, SetsTheTypesBits) {
  SelectChip(17, 0, 1);
  // The id occupies bits 8..12, and 17 << 8 is 0x1100. Setting bit 7 beside it adds 0x80, which
  // gives 0x1180.
  SetMainWord(1017, 0x1100);  // stored chip id 17
  ASSERT_EQ(SetPCBVersion(1), LP_OK);
  EXPECT_EQ(RawBits(18, 9, 9), 1u);
  EXPECT_EQ(MainWord(1017), 0x1180) << "bit 7, the chip id kept";
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t v = 9;
  ASSERT_EQ(GetPCBVersion(&v), LP_OK);
  EXPECT_EQ(v, 1u);
  // Type 7 keeps only word 1017 bit 7.
  SelectChip(17, 0, 7);
  // Word 18 still holds the bit from the type 1 part, since SelectChip leaves the image words as
  // they are.
  SetMainWord(18, 0);
  ASSERT_EQ(SetPCBVersion(0), LP_OK);
  EXPECT_EQ(MainWord(1017), 0x1100);
  ASSERT_EQ(SetPCBVersion(1), LP_OK);
  EXPECT_EQ(MainWord(18), 0);
  EXPECT_EQ(MainWord(1017), 0x1180);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetPCBVersion(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u) << "unchanged";
}

TEST(PcbVersion, SetterLimitsAndChips) {
  SelectChip(17, 0, 7);
  SetMainWord(1017, 0x1100);
  // The version goes to bit 7, so 2 would be 2 << 7 = 0x100 and would change the lowest bit of the
  // chip id.
  EXPECT_EQ(SetPCBVersion(2), LP_OUT_OF_RANGE) << "bits 8..12 hold the chip id";
  EXPECT_EQ(MainWord(1017), 0x1100);
  SelectChip(17, 0, 3);
  ASSERT_EQ(SetPCBVersion(1), LP_OK);
  EXPECT_EQ(MainWord(1017), 0x1100) << "type 3 has no PCB version";
  SelectChip(22, 0, 1);
  // Chip 22 accepts even 5, because it writes nothing that the value could damage.
  EXPECT_EQ(SetPCBVersion(5), LP_OK);
  EXPECT_EQ(MainWord(18), 0);
  bLoad = 0;
  EXPECT_EQ(SetPCBVersion(1), LP_NOT_LOADED);
}

TEST(BackMode, NeedsACardAndARange) {
  SelectChip(20);
  m_nControlCardID = 0;
  // The range is checked before the card type: 2 and -1 are refused with card 0 as well, whereas a
  // valid 1 is accepted and ignored.
  EXPECT_EQ(SetBackMode(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetBackMode(-1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetBackMode(1), LP_OK);
  EXPECT_EQ(m_nCustomMode, 0u) << "card type 0 has no back mode";
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(GetBackMode(nullptr), LP_OUT_OF_RANGE);
  uint32_t mode = 0;
  EXPECT_EQ(GetBackMode(&mode), LP_OK);
  bLoad = 0;
  EXPECT_EQ(SetBackMode(1), LP_NOT_LOADED);
  EXPECT_EQ(GetBackMode(&mode), LP_NOT_LOADED);
}

TEST(BackMode, SetsTheCustomModeOfChip20) {
  SelectChip(20);
  // A card type other than 0 is the precondition for the mode to be stored.
  m_nControlCardID = 1;
  SetMainWord(1020, 0);
  ASSERT_EQ(SetBackMode(1), LP_OK);
  EXPECT_EQ(m_nCustomMode, 1u);
  EXPECT_EQ(RawBits(1020, 15, 15), 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t mode = 9;
  EXPECT_EQ(GetBackMode(&mode), LP_OK);
  EXPECT_EQ(mode, 1u);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetBackMode(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u) << "nothing changed";
  ASSERT_EQ(SetBackMode(0), LP_OK);
  EXPECT_EQ(m_nCustomMode, 0u);
  EXPECT_EQ(RawBits(1020, 15, 15), 0u);
}

TEST(BackMode, OtherChipsReportModeZero) {
  SelectChip(8, 7);
  m_nControlCardID = 1;
  // A leftover 1 in the variable must not reach the caller, because the getter answers 0 for this
  // chip.
  m_nCustomMode = 1;
  uint32_t mode = 9;
  EXPECT_EQ(GetBackMode(&mode), LP_OK);
  EXPECT_EQ(mode, 0u);
  SetMainWord(1020, 0);
  EXPECT_EQ(SetBackMode(1), LP_OK) << "the shift-length mode's refusal is not passed on";
  EXPECT_EQ(MainWord(1020), 0);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

}  // namespace
}  // namespace lp
