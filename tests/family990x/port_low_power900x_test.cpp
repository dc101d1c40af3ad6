// Chip-14 low power by port.
#include <gtest/gtest.h>

#include <vector>

#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// At 16 ports to a word, the 96 switches fill words 26 to 31 exactly.
constexpr size_t kPorts = 96;

TEST(PortLowPower900x, NeedsALoadAndChip14) {
  // The port list and the mode pointer are valid, so the refusals can only come from the missing
  // image or the chip.
  std::vector<uint32_t> ports(kPorts);
  uint32_t mode = 0;
  iniDLL990X(14);
  EXPECT_EQ(SetPortLowPower900x(1, ports.data()), LP_NOT_LOADED);
  EXPECT_EQ(GetPortLowPower900x(&mode, ports.data()), LP_NOT_LOADED);
  ASSERT_EQ(SelectAndLoad990X(32), LP_OK);
  EXPECT_EQ(SetPortLowPower900x(1, ports.data()), LP_NOT_FOR_CHIP);
  EXPECT_EQ(GetPortLowPower900x(&mode, ports.data()), LP_NOT_FOR_CHIP);
  EXPECT_EQ(Bits0x(7, 14, 14), 0u);
}

TEST(PortLowPower900x, Plain9001SwitchesEachPortAndKeepsOnlyBitZero) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  std::vector<uint32_t> ports(kPorts);
  // Port n goes to bit n % 16 of word 26 + n / 16. Port 17 is bit 1 of word 27, hence 0x0002, and
  // port 95 is bit 15 of word 31, hence 0x8000.
  ports[0] = 1;
  ports[17] = 3;  // bit 0 only
  ports[95] = 1;
  ports[40] = 2;  // bit 0 clear: off
  // Words 25 and 32 lie just outside the port words. Filled with ones, they show whether a write
  // runs past either end.
  usMain0x[25] = 0xFFFF;
  usMain0x[32] = 0xFFFF;
  ASSERT_EQ(SetPortLowPower900x(1, ports.data()), LP_OK);
  EXPECT_EQ(Bits0x(7, 14, 14), 1u);
  EXPECT_EQ(usMain0x[26], 0x0001);
  EXPECT_EQ(usMain0x[27], 0x0002);
  EXPECT_EQ(usMain0x[28], 0x0000);
  EXPECT_EQ(usMain0x[31], 0x8000);
  EXPECT_EQ(usMain0x[25], 0xFFFF);
  EXPECT_EQ(usMain0x[32], 0xFFFF);
  std::vector<uint32_t> back(kPorts, 7);
  uint32_t mode = 9;
  ASSERT_EQ(GetPortLowPower900x(&mode, back.data()), LP_OK);
  EXPECT_EQ(mode, 1u);
  for (size_t i = 0; i < kPorts; ++i) EXPECT_EQ(back[i], ports[i] & 1u) << i;
}

TEST(PortLowPower900x, Plain9001RefusesANullPortList) {
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  EXPECT_EQ(SetPortLowPower900x(1, nullptr), LP_OUT_OF_RANGE);
  // The null list has to be noticed before the mode bit is written, or the switch would be on with
  // no ports chosen.
  EXPECT_EQ(Bits0x(7, 14, 14), 0u) << "nothing changed";
  uint32_t mode = 0;
  std::vector<uint32_t> ports(kPorts);
  EXPECT_EQ(GetPortLowPower900x(&mode, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetPortLowPower900x(nullptr, ports.data()), LP_OUT_OF_RANGE);
}

TEST(PortLowPower900x, The9025And9001BTakeASecondFlagAndNoPorts) {
  // Both ids are variants of chip 14. Their mode is two separate flags, so 3 sets both and 2 only
  // one, and a null port list is accepted.
  for (uint32_t chip : {34u, 35u}) {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    usMain0x[26] = 0x1234;
    ASSERT_EQ(SetPortLowPower900x(3, nullptr), LP_OK) << chip;
    EXPECT_EQ(Bits0x(73, 4, 4), 1u);
    EXPECT_EQ(Bits0x(7, 14, 14), 1u);
    EXPECT_EQ(usMain0x[26], 0x1234) << "the port words stay";
    // The getter still fills all 96 entries with 0, so the caller's array must have full length
    // even though these chips have no port switches.
    std::vector<uint32_t> ports(kPorts, 7);
    uint32_t mode = 0;
    ASSERT_EQ(GetPortLowPower900x(&mode, ports.data()), LP_OK);
    EXPECT_EQ(mode, 3u);
    EXPECT_EQ(ports, std::vector<uint32_t>(kPorts, 0));
    ASSERT_EQ(SetPortLowPower900x(2, nullptr), LP_OK);
    ASSERT_EQ(GetPortLowPower900x(&mode, ports.data()), LP_OK);
    EXPECT_EQ(mode, 2u);
  }
}

}  // namespace
}  // namespace lp
