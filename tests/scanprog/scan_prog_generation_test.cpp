// The scan programs as a load and generate leaves them in the image: the 9935 version 7 keeps
// the transfer counts it loaded, and the 9931 and chip ids 7 and 4 write their programs from
// the loaded layout, scan count and shift length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/selected_candidate.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "scanprog/scan_words.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using scanword::T;
using test::Generate;
using test::Load;
using test::OlderImage;

class ScanProgGenerationTest : public test::SandboxTest {
 protected:
  // Selects the chip, loads the image and generates; the plan must keep a candidate.
  void LoadAndGenerate(uint32_t chip, const test::ImageBuilder& image) {
    iniDLL6619(chip);
    ASSERT_EQ(Load(image), LP_OK);
    ASSERT_GT(m_nRefreshRateNum, 0u);
    uint32_t status = 0;
    Generate(8192, &status);
    ASSERT_EQ(status, LP_OK);
  }
};

TEST_F(ScanProgGenerationTest, Chip8Version7KeepsTheStoredTransferCounts) {
  // Program words 57 to 59 (image words 125 to 127) with counts 3, 31 and 7.
  LoadAndGenerate(8, OlderImage(8, 7).Word(125, T(3, 10)).Word(126, T(31, 20)).Word(127, T(7, 30)));
  EXPECT_EQ(MainWord(125) >> 11, 3);
  EXPECT_EQ(MainWord(126) >> 11, 0) << "a stored 31 comes back as 0";
  EXPECT_EQ(MainWord(127) >> 11, 7);
}

TEST_F(ScanProgGenerationTest, Chip20WritesItsProgram) {
  LoadAndGenerate(20, OlderImage(20, 0));
  ASSERT_LE(m_nShiftLen, 272u);  // N = 18
  const struct {
    uint32_t word;
    uint16_t value;
  } words[] = {{73, 0x8001},  {74, 0x3107},  {190, 0x1C11}, {193, 0x2347},
               {194, 0x046B}, {195, 0x0215}, {238, 0x09F0}, {248, 0x008D}};
  for (const auto& w : words) EXPECT_EQ(MainWord(w.word), w.value) << "word " << w.word;
}

TEST_F(ScanProgGenerationTest, Chip7WritesItsProgram) {
  LoadAndGenerate(7, OlderImage(7, 0));
  EXPECT_EQ(MainWord(118), 0x090A);
  EXPECT_EQ(MainWord(128), 0xF808);
  EXPECT_EQ(MainWord(129), 0x8846);
  const int32_t q = static_cast<int32_t>(m_nShiftLen) / 16;
  const int32_t scanGroups = (static_cast<int32_t>(m_nScanNum) + 15) / 16;
  const int32_t nn =
      static_cast<int32_t>(nSclk_mode + 1) * std::max(std::max(q, scanGroups) + 1, 7);
  EXPECT_EQ(MainWord(133), static_cast<uint16_t>(8 * nn - 3));
  for (uint32_t w = 134; w <= 165; ++w) {
    EXPECT_EQ(MainWord(w), static_cast<uint16_t>(8 * q - 2)) << "word " << w;
  }
}

TEST_F(ScanProgGenerationTest, Chip4WritesItsGeneralShape) {
  LoadAndGenerate(4, OlderImage(4, 0));
  ASSERT_EQ(m_n9739Mode, 0u);
  ASSERT_NE(m_nControlCardID, 3u);
  EXPECT_EQ(MainWord(68), 0x2681);  // C(0, FLEXOEADDR 308)
  EXPECT_EQ(MainWord(100), 0xF808);
  EXPECT_EQ(MainWord(101), 0x8846);
  const uint32_t rate = SelectedCandidate()->nRefreshRateHi;
  const bool special = m_nSpecialRefreshMode != 0 && (rate == 2400 || rate == 3000 || rate == 3960);
  EXPECT_EQ((MainWord(17) >> 7) & 1u, special ? 1u : 0u);
}

}  // namespace
}  // namespace lp
