// The row-decoder words in a generated buffer: a 9935 image with row-decoder type 8 and 16
// lines carries the fixed slot table at its row section.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

class RowWordsGenerationTest : public test::SandboxTest {};

TEST_F(RowWordsGenerationTest, Chip8Type8WritesTheFixedSlotTable) {
  iniDLL6619(8);
  test::ImageBuilder b = test::OlderImage(8, 0);
  b.RowDecoderType(8).Word(982, 16);
  ASSERT_EQ(test::Load(b), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  ASSERT_EQ(ZQ9737ADDR, 792u);
  uint32_t status = 1;
  const std::vector<uint16_t> out = test::Generate(2048, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(
      std::vector<uint16_t>(out.begin() + 792, out.begin() + 800),
      (std::vector<uint16_t>{0x1887, 0x1887, 0x1985, 0x1985, 0x1A83, 0x1A83, 0x1B81, 0x1B81}));
}

}  // namespace
}  // namespace lp
