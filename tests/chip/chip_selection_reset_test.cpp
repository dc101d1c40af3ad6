// A chip selection leaves nothing of the chip before: a process that selects a chip, loads
// an image and makes calls sees what a fresh process making the same calls sees, whatever it
// did before with other chips and images.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ledparam.h"
#include "support/host_session.h"

namespace lp {
namespace {

using test::BuiltInImage;
using test::SessionRecord;

// The built-in image with much more stored: a gamma exponent, IP-camera values, a 3D gap,
// sun values, the column-blanking and add-bright settings of the 9931.
std::vector<uint8_t> BusyImage(uint32_t chip) {
  std::vector<uint8_t> image = BuiltInImage(chip);
  image.resize(std::max<size_t>(image.size(), 2048), 0);
  auto put = [&](uint32_t word, uint16_t set) {
    image[2 * word] = static_cast<uint8_t>(image[2 * word] | (set & 0xFF));
    image[2 * word + 1] = static_cast<uint8_t>(image[2 * word + 1] | (set >> 8));
  };
  put(1017, 0x8000);  // the gamma exponent is stored: 2.2
  put(1006, 22 << 8);
  put(1009, 0x1C00);  // cameras on, count 3
  for (uint32_t w = 441; w <= 445; ++w) put(w, 0x30 << 3);
  put(968, 100);
  put(966, 150);
  put(967, 1 | (5 << 1) | (6 << 8));
  put(959, 0x0E00);
  put(1003, 0x0780);
  put(962, 0x8000);
  put(956, 0x0300);
  return image;
}

struct PairCase {
  const char* name;
  uint32_t before;
  bool busyImage;  // the before chip loads BusyImage instead of its built-in image
  uint32_t after;
};

class ChipSelectionReset : public test::SandboxTest,
                           public ::testing::WithParamInterface<PairCase> {};

// The fresh record comes first: each test runs in its own process, which starts from the
// library's load-time state. Then the other chip's use, with host settings that belong to a
// chip (a pending IP version, the gamma mode, the brightness), and the same calls again.
TEST_P(ChipSelectionReset, TheSessionAfterAnotherChipIsTheFreshOne) {
  const PairCase& c = GetParam();
  const std::vector<uint8_t> image = BuiltInImage(c.after);
  ASSERT_FALSE(image.empty());
  iniDLL6619(c.after);
  const SessionRecord fresh = test::RecordSession(sandbox_, image);

  iniDLL6619(c.before);
  const std::vector<uint8_t> before = c.busyImage ? BusyImage(c.before) : BuiltInImage(c.before);
  ASSERT_FALSE(before.empty());
  loadConfigBuffer6619(before.data(), static_cast<int32_t>(before.size()));
  test::MakeBusy(sandbox_);
  uint32_t old = 0;
  SetIPVersion(0x80A5, &old);
  SetGammaMode6619(1);
  SetBrightness6619(77);

  iniDLL6619(c.after);
  const SessionRecord after = test::RecordSession(sandbox_, image);
  EXPECT_TRUE(fresh == after) << test::FirstDifference(fresh, after);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ChipSelectionReset,
    ::testing::Values(PairCase{"From12To17", 12, false, 17}, PairCase{"From12To8", 12, false, 8},
                      PairCase{"From17To12", 17, false, 12}, PairCase{"From34To20", 34, false, 20},
                      PairCase{"From35To24", 35, false, 24}, PairCase{"From38To7", 38, false, 7},
                      PairCase{"From28To30", 28, false, 30}, PairCase{"From20To13", 20, false, 13},
                      PairCase{"From24To27", 24, false, 27}, PairCase{"From3To8", 3, false, 8},
                      PairCase{"From8To2", 8, false, 2}, PairCase{"From36To33", 36, false, 33},
                      PairCase{"BusyImageOf13", 13, true, 13},
                      PairCase{"BusyImageOf20", 20, true, 20},
                      PairCase{"BusyImageOf22", 22, true, 22}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// The 990X aliases leave no flag behind for a chip of the other family.
TEST(ChipSelectionFlags, An990XAliasIsForgottenByTheNextChip) {
  for (uint32_t alias : {34u, 35u, 38u}) {
    iniDLL6619(alias);
    iniDLL6619(20);
    uint32_t id = 0;
    ASSERT_EQ(GetChipMode(&id), LP_OK);
    EXPECT_EQ(id, 20u) << alias;
  }
}

// A selection drops the host's settings that belong to a chip; paths stay.
TEST(ChipSelectionFlags, HostSettingsOfTheChipBeforeDoNotSurvive) {
  test::Sandbox sandbox;
  const std::vector<uint8_t> image = BuiltInImage(20);
  iniDLL6619(20);
  ASSERT_EQ(loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size())), LP_OK);
  ASSERT_EQ(SetBrightness6619(77), LP_OK);
  ASSERT_EQ(SetGammaMode6619(1), LP_OK);
  uint32_t old = 0;
  ASSERT_EQ(SetIPVersion(0x80A5, &old), LP_OK);
  iniDLL6619(20);
  uint32_t v = 0;
  // The image stays loaded across the selection; the selection already dropped the brightness.
  ASSERT_EQ(GetBrightness6619(&v), LP_OK);
  EXPECT_EQ(v, 100u);
  ASSERT_EQ(loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size())), LP_OK);
  ASSERT_EQ(GetBrightness6619(&v), LP_OK);
  EXPECT_EQ(v, 100u);
  ASSERT_EQ(GetGammaMode6619(&v), LP_OK);
  EXPECT_EQ(v, 0u);
  std::vector<uint16_t> back(image.size() / 2, 0);
  ASSERT_EQ(getConfigBuffer6619(back.data(), static_cast<int32_t>(image.size())), LP_OK);
  EXPECT_EQ(back[980], 0u);  // the pending version is not written by this load
}

}  // namespace
}  // namespace lp
