// A load leaves nothing of the image before: after a load, the calls of a host see what a
// fresh process that loaded the same image sees, apart from the host's own settings.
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

// The built-in image of a 9935-family chip as IP version 9, with its IP-camera values on.
std::vector<uint8_t> Version9Image(uint32_t chip) {
  std::vector<uint8_t> image = BuiltInImage(chip);
  image[2 * 1020 + 1] = static_cast<uint8_t>((image[2 * 1020 + 1] & ~0x1F) | 9);
  image[2 * 1009 + 1] = static_cast<uint8_t>(image[2 * 1009 + 1] | 0x1C);
  for (uint32_t w = 441; w <= 445; ++w) image[2 * w] = 0x80;
  return image;
}

struct LoadCase {
  const char* name;
  uint32_t chip;
  bool version9First;           // the first load is Version9Image, not the built-in image
  bool wholeWordImage = false;  // a 32-bit-word chip's image of all 16384 words
};

class LoadReset : public test::SandboxTest, public ::testing::WithParamInterface<LoadCase> {};

// The fresh record comes first, in a process that starts from the library's load-time
// state; then another image of the same chip, with many changes, and the same load again.
TEST_P(LoadReset, TheSessionAfterAnotherImageIsTheFreshOne) {
  const LoadCase& c = GetParam();
  std::vector<uint8_t> image = BuiltInImage(c.chip);
  ASSERT_FALSE(image.empty());
  // A shorter word image keeps the words past it, as these chips' head loads do.
  if (c.wholeWordImage) image.resize(65536, 0);
  iniDLL6619(c.chip);
  const SessionRecord fresh = test::RecordSession(sandbox_, image);

  const std::vector<uint8_t> first = c.version9First ? Version9Image(c.chip) : image;
  loadConfigBuffer6619(first.data(), static_cast<int32_t>(first.size()));
  test::MakeBusy(sandbox_);

  const SessionRecord after = test::RecordSession(sandbox_, image);
  EXPECT_TRUE(fresh == after) << test::FirstDifference(fresh, after);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, LoadReset,
    ::testing::Values(LoadCase{"Chip8AfterVersion9", 8, true},
                      LoadCase{"Chip12AfterVersion9", 12, true}, LoadCase{"Chip20", 20, false},
                      LoadCase{"Chip22", 22, false}, LoadCase{"Chip28", 28, false},
                      LoadCase{"Chip12", 12, false}, LoadCase{"Chip17", 17, false},
                      LoadCase{"Chip5", 5, false}, LoadCase{"Chip24", 24, false},
                      LoadCase{"Chip36", 36, false}, LoadCase{"Chip7", 7, false},
                      LoadCase{"Chip1", 1, false, true}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// What the host sets for itself outlives a load: the brightness, the gamma mode and a pending
// IP version (which the load writes into the image).
TEST(LoadResetHostSettings, HostSettingsOutliveALoad) {
  test::Sandbox sandbox;
  const std::vector<uint8_t> image = BuiltInImage(20);
  iniDLL6619(20);
  ASSERT_EQ(loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size())), LP_OK);
  ASSERT_EQ(SetBrightness6619(77), LP_OK);
  ASSERT_EQ(SetGammaMode6619(1), LP_OK);
  uint32_t old = 0;
  ASSERT_EQ(SetIPVersion(0xA5, &old), LP_OK);
  ASSERT_EQ(loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size())), LP_OK);
  uint32_t v = 0;
  ASSERT_EQ(GetBrightness6619(&v), LP_OK);
  EXPECT_EQ(v, 77u);
  ASSERT_EQ(GetGammaMode6619(&v), LP_OK);
  EXPECT_EQ(v, 1u);
  std::vector<uint16_t> back(image.size() / 2, 0);
  ASSERT_EQ(getConfigBuffer6619(back.data(), static_cast<int32_t>(image.size())), LP_OK);
  EXPECT_EQ(back[980], 0xA5u);
}

}  // namespace
}  // namespace lp
