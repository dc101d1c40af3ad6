// Column setters that refuse their values on chips 8, 12 and 17 change nothing a host sees:
// after a long load the next buffer is still the image as loaded, as without the call.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::FamilyImage;
using test::Generate;
using test::Load;

constexpr uint32_t kImageWords = 16384;  // 32768 bytes: the image as loaded goes out

struct RefusedCase {
  const char* name;
  uint32_t chip;
  uint32_t (*call)();
  uint32_t status;
};

// Loads the chip's long image, makes the call (when given) and generates the next buffer.
std::vector<uint16_t> NextBuffer(uint32_t chip, const RefusedCase* refused) {
  iniDLL6619(chip);
  test::ImageBuilder image = FamilyImage(chip, kImageWords);
  // Chips 12 and 17 run the New16to16 form: an image without its bit changes at generation.
  if (chip != 8) image.Field(998, 15, 15, 1);
  EXPECT_EQ(Load(image), LP_OK);
  if (refused != nullptr) {
    const uint16_t mode = usMain[1019];
    EXPECT_EQ(refused->call(), refused->status);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
    EXPECT_EQ(usMain[1019], mode);
  }
  uint32_t status = 0;
  std::vector<uint16_t> out = Generate(2 * kImageWords, &status);
  EXPECT_EQ(status, LP_OK);
  return out;
}

class RefusedCallTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCallTest, LeavesTheNextBufferAsWithoutTheCall) {
  test::Sandbox sandbox;
  const RefusedCase& c = GetParam();
  const std::vector<uint16_t> without = NextBuffer(c.chip, nullptr);
  const std::vector<uint16_t> after = NextBuffer(c.chip, &c);
  for (size_t n = 0; n < without.size(); ++n) ASSERT_EQ(after[n], without[n]) << "word " << n;
}

const RefusedCase kRefusedCases[] = {
    {"Chip8PrePullAbove3", 8, [] { return Set9930SetValue(4, 1, 1); }, LP_OUT_OF_RANGE},
    {"Chip8PreCurrentAbove100", 8, [] { return SetPreCurrent(101, 1, 1); }, LP_CANNOT_COMPUTE},
    {"Chip12PrePullAbove3", 12, [] { return Set9930SetValue(0, 0, 9); }, LP_OUT_OF_RANGE},
    {"Chip17PreCurrentNegative", 17, [] { return SetPreCurrent(5, -1, 5); }, LP_CANNOT_COMPUTE},
    // A change to mode 2 starts from 0.0, below chip 17's range.
    {"Chip17FixMode2", 17, [] { return SetFixValue(2, 2.0); }, LP_OUT_OF_RANGE},
    {"Chip12FixValueOutsideItsMode", 12, [] { return SetFixValue(usMain[1019], 20.0); },
     LP_OUT_OF_RANGE},
};

INSTANTIATE_TEST_SUITE_P(Chips, RefusedCallTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
