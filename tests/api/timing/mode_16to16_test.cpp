// The 16-to-16 mode: the stored (inverted) value per chip group, the IP-block fields, the
// packed mode-record value, the host-off flag, the internal setter and the change flag.
#include <gtest/gtest.h>

#include <string>

#include "api/timing/mode_16to16.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/image_bits.h"

namespace lp {
namespace {

// The setter is called with host values and checked in three places: the global m_n16to16Mode, the
// bit fields of the image and the value read back. On most chips here the stored mode is 1 minus
// the host value, so host 0 means on and is stored as 1; chip 1 stores the host value as it is.
// Depending on chip, version and quom flags, the image receives either a single on bit or a number
// packed across two words. This base address places the IP block near the start of the image, and
// later checks are relative to it.
constexpr int32_t kIp = 4;  // IPREGADDR

using test::Bits;

// One candidate is present and selected, because several chips take the packed value from it.
// Selected() returns that same entry 0, so a test must fill it before calling the setter.
class Mode16Test : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    IPREGADDR = kIp;
    m_nRefreshRateNum = 1;
    m_nDefaultIndex = 0;
  }
  uint32_t Reported() {
    uint32_t v = 0xEEEE;
    EXPECT_EQ(Get16to16Mode(&v), LP_OK);
    return v;
  }
  RefreshRatePara& Selected() { return m_RefreshRateList[0]; }
};

TEST_F(Mode16Test, Chip8TakesOnlyOnAndOff) {
  nchipID = 8;
  m_nVersionID = 9;  // a version whose register fields chip 8 has
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(Bits(kIp + 10, 5, 5), 1u);
  EXPECT_EQ(Reported(), 0u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The refused 2 leaves the stored mode at 1.
  EXPECT_EQ(Set16to16Mode(2), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(Set16to16Mode(1), LP_OK);
  EXPECT_EQ(Bits(kIp + 10, 5, 5), 0u);
}

// The packed number is split in two: its low two bits go to word 8 of the block, the next two to
// bits 4..5 of word 10. For 6, binary 0110, that gives 2 and 1. Switching the mode off writes 0 to
// both.
TEST_F(Mode16Test, Chip5PacksTheLowBitCountOfTheSelectedCandidate) {
  nchipID = 5;
  m_nQuomMode = 0;
  Selected().PwmMode.nPlanPulsesPerRow = 6;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(Bits(kIp + 8, 0, 1), 2u);
  EXPECT_EQ(Bits(kIp + 10, 4, 5), 1u);
  EXPECT_EQ(Set16to16Mode(1), LP_OK);
  EXPECT_EQ(Bits(kIp + 8, 0, 1), 0u);
  EXPECT_EQ(Bits(kIp + 10, 4, 5), 0u);
  // Without a selected candidate the packed value is 0.
  m_nRefreshRateNum = 0;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(Bits(kIp + 8, 0, 1), 0u);
}

TEST_F(Mode16Test, Chip6WithBothQuomFlagsSetsTheOnBit) {
  nchipID = 6;
  m_nQuomMode = 1;
  m_nQuomModePalu = 1;
  usMain[kIp + 10] = 0xFFD0;  // bit 4 set, bit 5 clear, bits 6..15 set
  EXPECT_EQ(Set16to16Mode(2), LP_OK);
  // 1 - 2 wraps to 0xFFFFFFFF in the unsigned global, and reading back undoes it: 1 - 0xFFFFFFFF
  // is 2 again.
  EXPECT_EQ(m_n16to16Mode, 0xFFFFFFFFu);
  EXPECT_EQ(MainWord(kIp + 10), 0xFFE0u);
  EXPECT_EQ(Reported(), 2u);
}

// At version 3 the number 7, binary 0111, is packed as 3 and 1 although both quom flags are set.
// At version 8 the field becomes binary 10, so the bit 4 left by the packed value has to be
// cleared too.
TEST_F(Mode16Test, Chip10UsesTheOnBitOnlyAtVersion8) {
  nchipID = 10;
  m_nQuomMode = 1;
  m_nQuomModePalu = 1;
  Selected().PwmMode.nPlanPulsesPerRow = 7;
  m_nVersionID = 3;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(Bits(kIp + 8, 0, 1), 3u);
  EXPECT_EQ(Bits(kIp + 10, 4, 5), 1u);
  m_nVersionID = 8;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(Bits(kIp + 10, 4, 5), 2u);  // bit 5 on, bit 4 cleared
}

// High bits 5 are written as 5 - 2 = 3, and switching the mode off writes 0.
TEST_F(Mode16Test, Chip20WritesItsCodeMinusTwo) {
  nchipID = 20;
  Selected().Mode9931.nHighBits = 5;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(Bits(kIp + 8, 0, 1), 3u);
  EXPECT_EQ(Set16to16Mode(1), LP_OK);
  EXPECT_EQ(Bits(kIp + 8, 0, 1), 0u);
  EXPECT_EQ(Set16to16Mode(3), LP_OUT_OF_RANGE);
}

// 9 is binary 1001, which packs as 1 and 2. Once m_nQuomModePalu is set the on bit takes over, and
// the old bit 4 (0x10) must give way to bit 5 (0x20).
TEST_F(Mode16Test, SlotChipsPackOrSetTheOnBit) {
  nchipID = 9;
  Selected().SlotMode.nPulsesPerRow = 9;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(Bits(kIp + 8, 0, 1), 1u);
  EXPECT_EQ(Bits(kIp + 10, 4, 5), 2u);
  m_nQuomModePalu = 1;
  usMain[kIp + 10] = 0x10;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(MainWord(kIp + 10), 0x20u);
}

TEST_F(Mode16Test, FieldMapChipsTakeAnyValue) {
  nchipID = 22;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(Bits(8, 12, 12), 1u);
  nchipID = 24;  // no IP block: word 8 as chip 22
  EXPECT_EQ(Set16to16Mode(7), LP_OK);
  EXPECT_EQ(m_n16to16Mode, static_cast<uint32_t>(1 - 7));
  EXPECT_EQ(Bits(8, 12, 12), 0u);
  // A nonzero word 0 moves chip 24 from bit 12 of word 8 to the IP block.
  usMain[0] = 1;
  usMain[kIp + 10] = 0x10;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(MainWord(kIp + 10), 0x20u);
  nchipID = 33;
  // The smallest int, written as a subtraction because 2147483648 does not fit an int. In unsigned
  // arithmetic 1 minus it is 0x80000001, whose low bit is 1, and the field reads 1.
  EXPECT_EQ(Set16to16Mode(-2147483647 - 1), LP_OK);
  EXPECT_EQ(Bits(kIp + 10, 5, 5), 1u);
}

TEST_F(Mode16Test, WordChipsStoreTheHostValue) {
  nchipID = 1;
  ulMainWords[67] = 0xFFFFFFFCu;
  EXPECT_EQ(Set16to16Mode(2), LP_OK);
  EXPECT_EQ(m_n16to16Mode, 2u);
  // The mode occupies the low two bits, so 0xFFFFFFFC becomes 0xFFFFFFFE and the other bits stay.
  EXPECT_EQ(ulMainWords[67], 0xFFFFFFFEu);
  EXPECT_EQ(Reported(), 2u);
  EXPECT_EQ(Set16to16Mode(3), LP_OUT_OF_RANGE);
}

// The flag records that the host turned a running mode off. Asking for off when the stored mode is
// already 0 leaves it at 0.
TEST_F(Mode16Test, HostOffOnlyWhenTheModeWasOn) {
  nchipID = 8;
  m_n16to16HostOff = 0;
  m_n16to16Mode = 0;
  EXPECT_EQ(Set16to16Mode(1), LP_OK);
  EXPECT_EQ(m_n16to16HostOff, 0u);
  m_n16to16Mode = 1;
  EXPECT_EQ(Set16to16Mode(1), LP_OK);
  EXPECT_EQ(m_n16to16HostOff, 1u);
  // Also when the value is then refused.
  m_n16to16HostOff = 0;
  m_n16to16Mode = 1;
  nchipID = 12;
  EXPECT_EQ(Set16to16Mode(1), LP_OK);
  EXPECT_EQ(m_n16to16HostOff, 1u);
}

// The host setter compares the image as well as the stored mode, so a cleared bit 5 counts as a
// change even though the mode is the same. The internal setter ignores that mismatch.
TEST_F(Mode16Test, ChangeFlagFollowsTheStoredModeAndTheImage) {
  nchipID = 12;
  m_n16to16Mode = 1;
  usMain[kIp + 10] = 0x20;
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  usMain[kIp + 10] = 0;  // the same mode, the image out of step
  EXPECT_EQ(Set16to16Mode(0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The internal form clears it only for a new mode.
  bUnchangedSinceLoad = 1;
  usMain[kIp + 10] = 0;
  EXPECT_EQ(Set16to16ModeInternal(0), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(Set16to16ModeInternal(1), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

// The same chip 24 that inverts the value in Set16to16Mode stores it unchanged here, in the low
// bits of ulMainWords[67]. The host-off flag stays 0 although the mode was on, and 5 is refused
// where the host setter took 7.
TEST_F(Mode16Test, InternalSetterTakesTheWordBranchForChips22To36) {
  nchipID = 24;
  m_n16to16HostOff = 0;
  m_n16to16Mode = 1;
  EXPECT_EQ(Set16to16ModeInternal(1), LP_OK);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(ulMainWords[67] & 3u, 1u);
  EXPECT_EQ(m_n16to16HostOff, 0u);
  EXPECT_EQ(Set16to16ModeInternal(5), LP_OUT_OF_RANGE);
}

TEST_F(Mode16Test, StatusesBeforeAnyWork) {
  nchipID = 8;
  EXPECT_EQ(Get16to16Mode(nullptr), LP_OUT_OF_RANGE);
  bLoad = 0;
  uint32_t v = 0;
  EXPECT_EQ(Set16to16Mode(0), LP_NOT_LOADED);
  EXPECT_EQ(Get16to16Mode(&v), LP_NOT_LOADED);
  EXPECT_EQ(Set16to16ModeInternal(0), LP_NOT_LOADED);
  nchipID = 14;
  // bLoad is set again, yet chip 14 still answers LP_NOT_LOADED, so this flag alone does not make
  // it count as loaded.
  bLoad = 1;
  EXPECT_EQ(Set16to16Mode(0), LP_NOT_LOADED);  // the 990X twin
  EXPECT_EQ(Get16to16Mode(&v), LP_NOT_LOADED);
}

}  // namespace
}  // namespace lp
