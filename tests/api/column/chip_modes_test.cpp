// Chip modes: the custom shift-length mode, the flicker level, the requested chip id, the test
// mode, low power by port, the override pairs and the version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "api/column/column_setting_support.h"
#include "ledparam.h"
#include "regfields/reg_fields_9953.h"

namespace lp {
namespace {

using test::FieldOf;
using test::RawBits;
using test::SelectChip;

// Copies the three colour values into a vector, so that one comparison covers them and a failure
// prints all three.
std::vector<uint32_t> Values(const RegFieldTriple& t) { return {t.v[0], t.v[1], t.v[2]}; }
const std::vector<uint32_t> kOnes{1, 1, 1};
const std::vector<uint32_t> kZeros{0, 0, 0};

// No chip is selected and no image is loaded first, which shows that the version needs neither.
TEST(LibVersionTest, ReportsTheVersionWithoutAnyState) {
  uint32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(GetLibVerion(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 10u);
  EXPECT_EQ(b, 53u);
  EXPECT_EQ(c, 13u);
  EXPECT_EQ(GetLibVerion(&a, nullptr, &c), LP_OUT_OF_RANGE);
}

TEST(ChipModeTest, ReportsTheRequestedAliasElseTheChip) {
  struct Case {
    uint32_t requested, selected;
  };
  // The first three numbers are aliases: 37 runs as 36, 25 as 24 and 13 as 20, yet the getter
  // returns the number asked for. Ending with 36 shows that an alias requested earlier, here 37,
  // is not remembered.
  for (const Case c : {Case{37, 36}, Case{25, 24}, Case{13, 20}, Case{8, 8}, Case{36, 36}}) {
    SCOPED_TRACE(c.requested);
    ASSERT_EQ(iniDLL6619(c.requested), LP_OK);
    EXPECT_EQ(nchipID, c.selected);
    uint32_t id = 0;
    EXPECT_EQ(GetChipMode(&id), LP_OK);
    EXPECT_EQ(id, c.requested);
  }
  EXPECT_EQ(GetChipMode(nullptr), LP_OUT_OF_RANGE);
}

TEST(CustomShiftLenModeTest, Chip20CountsTheLineInShiftLengths) {
  SelectChip(20);
  m_nShiftLen = 256;
  EXPECT_EQ(SetCustomShiftLenMode(1), LP_OK);
  // The field fits a count in steps of 16, less one. Mode 1 spans two shift lengths, 2 x 256 / 16
  // - 1 = 31, and mode 0 spans one, 256 / 16 - 1 = 15.
  EXPECT_EQ(FieldOf(10, 0, 6), 31u);
  EXPECT_EQ(RawBits(1020, 15, 15), 1u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  uint32_t mode = 9;
  EXPECT_EQ(GetCustomShiftLenMode(&mode), LP_OK);
  EXPECT_EQ(mode, 1u);

  // Back to mode 0: one shift length; a repeat changes nothing.
  EXPECT_EQ(SetCustomShiftLenMode(0), LP_OK);
  EXPECT_EQ(FieldOf(10, 0, 6), 15u);
  EXPECT_EQ(RawBits(1020, 15, 15), 0u);
  bUnchangedSinceLoad = 1;
  EXPECT_EQ(SetCustomShiftLenMode(0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  // The field holds 0..127: a short line gives 0, a long one 127.
  m_nShiftLen = 8;
  EXPECT_EQ(SetCustomShiftLenMode(0), LP_OK);
  EXPECT_EQ(FieldOf(10, 0, 6), 0u);
  // Two lengths of 4096 would give 8192 / 16 - 1 = 511, which seven bits cannot hold, so the field
  // stops at 127. The mode bit is still set.
  m_nShiftLen = 4096;
  EXPECT_EQ(SetCustomShiftLenMode(1), LP_OK);
  EXPECT_EQ(FieldOf(10, 0, 6), 127u);
  EXPECT_EQ(RawBits(1020, 15, 15), 1u);
}

TEST(CustomShiftLenModeTest, RefusesOtherChipsWideModesAndNoImage) {
  SelectChip(20);
  m_nShiftLen = 256;
  // One snapshot serves the refusals on both chips, because SelectChip does not touch the image
  // words.
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  EXPECT_EQ(SetCustomShiftLenMode(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetCustomShiftLenMode(nullptr), LP_OUT_OF_RANGE);
  SelectChip(8);
  EXPECT_EQ(SetCustomShiftLenMode(1), LP_NOT_FOR_CHIP);
  m_nCustomMode = 1;
  uint32_t mode = 9;
  EXPECT_EQ(GetCustomShiftLenMode(&mode), LP_NOT_FOR_CHIP);
  // Unlike most refused getters, this one does write its output: the 9 becomes 0 although the
  // stored mode is 1.
  EXPECT_EQ(mode, 0u);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  bLoad = 0;
  EXPECT_EQ(SetCustomShiftLenMode(1), LP_NOT_LOADED);
  EXPECT_EQ(GetCustomShiftLenMode(&mode), LP_NOT_LOADED);
}

TEST(ShowFlickerTest, LevelsGoIntoWords33_16And17) {
  struct Case {
    uint32_t level, on, low, high;
  };
  for (const uint32_t chip : {28u, 33u, 36u}) {
    // Levels above 0 are stored less one in three bits, the low two in word 16 and the third in
    // word 17. Level 5 is 4, binary 100, so low is 0 and high is 1. Level 4 is 3, so low is 3 and
    // high is 0. Level 0 clears the on bit and the rest.
    for (const Case c : {Case{5, 1, 0, 1}, Case{4, 1, 3, 0}, Case{8, 1, 3, 1}, Case{0, 0, 0, 0}}) {
      SCOPED_TRACE(::testing::Message() << chip << " level " << c.level);
      SelectChip(chip);
      // The ones make the clearing of bit 2 visible. They also make sure that every level, 0
      // included, changes the image and so clears the flag.
      SetMainWord(14, 0xFFFF);
      EXPECT_EQ(SetShowFlicker(c.level), LP_OK);
      EXPECT_EQ(bUnchangedSinceLoad, 0u);
      EXPECT_EQ(RawBits(14, 2, 2), 0u);
      EXPECT_EQ(RawBits(33, 15, 15), c.on);
      EXPECT_EQ(RawBits(16, 14, 15), c.low);
      EXPECT_EQ(RawBits(17, 0, 0), c.high);
      uint32_t level = 99;
      EXPECT_EQ(GetShowFlicker(&level), LP_OK);
      EXPECT_EQ(level, c.level);
    }
  }
}

TEST(ShowFlickerTest, RefusesLevelNineAndIgnoresOtherChips) {
  SelectChip(30);
  ASSERT_EQ(SetShowFlicker(3), LP_OK);
  bUnchangedSinceLoad = 1;
  // The highest level is 8, as 9 less one would need a fourth bit. The refused call keeps the
  // level 3 stored before.
  EXPECT_EQ(SetShowFlicker(9), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nShowFlicker, 3u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);

  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  SelectChip(7);
  m_nShowFlicker = 4;
  EXPECT_EQ(SetShowFlicker(5), LP_OK);
  // For chips without the setting the setter returns LP_OK before it looks at the load flag. The
  // getter works the other way round and reports the missing image first.
  bLoad = 0;
  EXPECT_EQ(SetShowFlicker(5), LP_OK);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ(m_nShowFlicker, 4u);
  uint32_t level = 99;
  EXPECT_EQ(GetShowFlicker(&level), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(GetShowFlicker(&level), LP_OK);
  // The getter answers 0 for this chip even though the variable still holds 4.
  EXPECT_EQ(level, 0u);
}

TEST(TestModeTest, WritesWords67And107) {
  struct Case {
    uint32_t mode, word67Low, word107Low, mode16to16;
  };
  // Mode 1 turns the 16-to-16 mode off, while modes 0 and 2 set it to 1. The mode itself goes
  // unchanged into word 107.
  for (const Case c : {Case{1, 0, 1, 0}, Case{2, 1, 2, 1}, Case{0, 1, 0, 1}}) {
    SCOPED_TRACE(c.mode);
    SelectChip(0);
    // The value is 7 << 2 | 3, so every bit that mode 1 has to clear starts as 1.
    SetLongWord(67, 0x1F);  // gamma-maximum code 7, 16-to-16 mode 3
    m_nGammaMaxCode = 7;
    EXPECT_EQ(SetTestMode6619(c.mode), LP_OK);
    EXPECT_EQ(LongWord(67) & 3u, c.word67Low);
    EXPECT_EQ(LongWord(107) & 3u, c.word107Low);
    EXPECT_EQ(m_n16to16Mode, c.mode16to16);
    EXPECT_EQ(bUnchangedSinceLoad, 0u);
    // Only mode 1 is checked for clearing the whole five-bit group, together with the variable
    // that mirrors the gamma-maximum code.
    if (c.mode == 1) {
      EXPECT_EQ(LongWord(67) & 0x1Fu, 0u);
      EXPECT_EQ(m_nGammaMaxCode, 0u);
    }
    uint32_t mode = 99;
    EXPECT_EQ(GetTestMode6619(&mode), LP_OK);
    EXPECT_EQ(mode, c.mode);
  }
}

TEST(TestModeTest, RefusesModesPastTwoBitsAndNoImage) {
  SelectChip(0);
  const std::vector<uint32_t> before(std::begin(ulMainWords), std::end(ulMainWords));
  // The field has two bits, so 4 is the first mode that would spill into the next one.
  EXPECT_EQ(SetTestMode6619(4), LP_OUT_OF_RANGE);
  EXPECT_EQ(std::vector<uint32_t>(std::begin(ulMainWords), std::end(ulMainWords)), before);
  EXPECT_EQ(m_nTestMode, 0u);
  EXPECT_EQ(GetTestMode6619(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  uint32_t mode = 0;
  EXPECT_EQ(SetTestMode6619(1), LP_NOT_LOADED);
  EXPECT_EQ(GetTestMode6619(&mode), LP_NOT_LOADED);
}

std::vector<uint32_t> PortPattern() {
  std::vector<uint32_t> ports(32);
  // Ports 0, 3, 6 and so on get 0x101, the others 0x100. The extra bit 8 shows that a port is not
  // taken as on merely because its value is not 0.
  for (uint32_t i = 0; i < 32; ++i) ports[i] = (i % 3 == 0 ? 1u : 0u) | 0x100u;  // bit 0 counts
  return ports;
}

TEST(PortLowPowerTest, RegisterChipsSetTheSwitchAndEachPort) {
  SelectChip(6);
  const std::vector<uint32_t> ports = PortPattern();
  EXPECT_EQ(SetPortLowPower(3, ports.data()), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(FieldOf(39, 10, 10), 1u);
  for (uint32_t i = 0; i < 32; ++i) {
    // Sixteen ports share a word: port 17 is word 36 + 17 / 16 = 37, bit 17 % 16 = 1.
    EXPECT_EQ(FieldOf(36 + i / 16, i % 16, i % 16), ports[i] & 1u) << "port " << i;
  }
  uint32_t mode = 0;
  // Starting at 7 shows that the getter writes every entry, since a port reads as 0 or 1.
  std::vector<uint32_t> read(32, 7);
  EXPECT_EQ(GetPortLowPower(&mode, read.data()), LP_OK);
  EXPECT_EQ(mode, 3u);
  for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(read[i], ports[i] & 1u) << "port " << i;

  // Chip 4 has no low-power bit: the mode reads the switch alone.
  SelectChip(4);
  EXPECT_EQ(SetPortLowPower(2, ports.data()), LP_OK);
  EXPECT_EQ(GetPortLowPower(&mode, read.data()), LP_OK);
  EXPECT_EQ(mode, 2u);
  EXPECT_EQ(read[3], 1u);
}

TEST(PortLowPowerTest, FieldMapChipsAndTheRest) {
  SelectChip(33);
  m_n9950 = 0;
  EXPECT_EQ(SetPortLowPower(1, nullptr), LP_OK);  // no port list on this chip
  // On this chip the mode picks register fields: 1 sets MP_9953 and clears PDN_A1_EN_9953, and 2
  // does the reverse. Each call must therefore write both fields.
  EXPECT_EQ(Values(MP_9953), kOnes);
  EXPECT_EQ(Values(PDN_A1_EN_9953), kZeros);
  EXPECT_EQ(SetPortLowPower(2, nullptr), LP_OK);
  EXPECT_EQ(Values(MP_9953), kZeros);
  EXPECT_EQ(Values(PDN_A1_EN_9953), kOnes);
  uint32_t mode = 0;
  std::vector<uint32_t> read(32, 7);
  EXPECT_EQ(GetPortLowPower(&mode, read.data()), LP_OK);
  EXPECT_EQ(mode, 2u);
  // Without stored port bits the getter still fills all 32 entries with 0, so the caller's list
  // needs its full length.
  EXPECT_EQ(read, std::vector<uint32_t>(32, 0));

  SelectChip(7);
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  EXPECT_EQ(SetPortLowPower(3, PortPattern().data()), LP_OK);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // Filled again because the earlier read left zeros, which are also what is expected here.
  read.assign(32, 7);
  mode = 9;
  EXPECT_EQ(GetPortLowPower(&mode, read.data()), LP_OK);
  EXPECT_EQ(mode, 0u);
  EXPECT_EQ(read, std::vector<uint32_t>(32, 0));
}

TEST(PortLowPowerTest, NullListsAndNoImage) {
  SelectChip(8);
  const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
  // Chip 8 needs the port list, and the null check comes before any write, so the switch is not
  // left half set.
  EXPECT_EQ(SetPortLowPower(3, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  uint32_t mode = 0;
  std::vector<uint32_t> ports(32);
  EXPECT_EQ(GetPortLowPower(nullptr, ports.data()), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetPortLowPower(&mode, nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  EXPECT_EQ(SetPortLowPower(3, ports.data()), LP_NOT_LOADED);
  EXPECT_EQ(GetPortLowPower(&mode, ports.data()), LP_NOT_LOADED);
}

TEST(SeniorRegTest, PairsOfTheFieldMapFamilies) {
  SelectChip(24);
  bLoad = 0;  // no image needed
  EXPECT_EQ(SetSeniorReg(7, 2048, 65535), LP_OK);
  // A pair takes two words, the value at 937 + 2p and the address right after it. For pair 7 that
  // is 951 and 952. Both arguments are at their highest accepted value.
  EXPECT_EQ(MainWord(938 + 14), 2048u);
  EXPECT_EQ(MainWord(937 + 14), 65535u);
  uint32_t address = 0, value = 0;
  EXPECT_EQ(GetSeniorReg(7, &address, &value), LP_OK);
  EXPECT_EQ(address, 2048u);
  EXPECT_EQ(value, 65535u);
  SelectChip(31);
  EXPECT_EQ(SetSeniorReg(0, 1, 2), LP_OK);
  EXPECT_EQ(MainWord(938), 1u);
  EXPECT_EQ(MainWord(937), 2u);
}

TEST(SeniorRegTest, RangeBeforeChip) {
  struct Case {
    uint32_t chip, pair, address, value, status;
  };
  // Each range row goes one past a limit: pair 8, address 2049, value 65536. The status is
  // LP_CANNOT_COMPUTE for these and LP_NOT_FOR_CHIP only once the arguments are in range.
  const Case cases[] = {
      {24, 8, 1, 1, LP_CANNOT_COMPUTE},    {7, 8, 1, 1, LP_CANNOT_COMPUTE},
      {28, 0, 2049, 1, LP_CANNOT_COMPUTE}, {28, 0, 1, 65536, LP_CANNOT_COMPUTE},
      {33, 0, 1, 1, LP_NOT_FOR_CHIP},      {22, 0, 1, 1, LP_NOT_FOR_CHIP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.chip << "/" << c.pair << "/" << c.address);
    SelectChip(c.chip);
    const std::vector<uint16_t> before(std::begin(usMain), std::end(usMain));
    EXPECT_EQ(SetSeniorReg(c.pair, c.address, c.value), c.status);
    EXPECT_EQ(std::vector<uint16_t>(std::begin(usMain), std::end(usMain)), before);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
  uint32_t address = 0, value = 0;
  SelectChip(33);
  // Same chip, two answers: the bad pair is reported before the chip is looked at, and only a
  // valid pair reaches the chip check.
  EXPECT_EQ(GetSeniorReg(8, &address, &value), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetSeniorReg(0, &address, &value), LP_NOT_FOR_CHIP);
  SelectChip(30);
  EXPECT_EQ(GetSeniorReg(0, nullptr, &value), LP_OUT_OF_RANGE);
}

}  // namespace
}  // namespace lp
