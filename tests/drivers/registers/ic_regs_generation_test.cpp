// The register blocks of the older column drivers as a load and generate leaves them: each
// chip's builder runs on the loaded plan and writes its fields at the loaded block base. The
// checks read only bits the check-bit pass leaves alone (it owns bits 6, 7, 14 and 15 of a
// codeword word, bits 12..15 of each word of a doubled pair).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/image.h"
#include "core/selected_candidate.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "regfields/field_at.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr uint16_t kDataBits = 0x0F3F;

uint16_t Block(uint32_t n) { return MainWord(ICREGADDR + n); }
// A field read through the chip's own remapping of the block (chip 5 keeps it four bits up).
uint16_t Field(uint32_t n, int32_t lo, int32_t hi) { return GetFieldAt(ICREGADDR + n, lo, hi, 0); }
uint16_t Low6(uint32_t n) { return Field(n, 0, 5); }

// LEN = A + B - 1 of the selected PWM mode in bits 0..3 of word 8, lanes 0..2.
void CheckPwmLength() {
  const RefreshRatePara* cand = SelectedCandidate();
  ASSERT_NE(cand, nullptr);
  const uint32_t len = cand->PwmMode.nPrefixBits + cand->PwmMode.nGroupBits - 1;
  for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(Field(8 + j, 0, 3), len & 0xF) << "lane " << j;
}

// 16 scan lines: SCAN 15 in bits 0..5 of word 4, lanes 0..2 (row type 0).
void Check9930() {
  CheckPwmLength();
  for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(Low6(4 + j), 15) << "lane " << j;
}

// 32 scan lines, shift length 128: SCAN 31 in words 4..6, SL 7 in words 72..74 (IP version
// 7: at version 0 the chip has no access to these fields).
void Check9935() {
  for (uint32_t j = 0; j < 3; ++j) {
    EXPECT_EQ(Low6(4 + j), 31) << "lane " << j;
    EXPECT_EQ(Low6(72 + j), 7) << "lane " << j;
  }
}

// The 9936 and chip id 12: SCAN 31 in words 12..14, SL 7 in words 72..74.
void Check9936() {
  for (uint32_t j = 0; j < 3; ++j) {
    EXPECT_EQ(Low6(12 + j), 31) << "lane " << j;
    EXPECT_EQ(Low6(72 + j), 7) << "lane " << j;
  }
}

// The configuration copies: tail words 930, 932, 934 in every slot's lanes 0..2.
void CheckConfigCopy() {
  for (uint32_t r = 0; r < 9; ++r) {
    for (uint32_t j = 0; j < 3; ++j) {
      EXPECT_EQ(Block(8 * r + j) & kDataBits, MainWord(930 + 2 * j) & kDataBits)
          << "slot " << r << " lane " << j;
    }
  }
}

struct GenerationCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  void (*check)();
};

class IcRegsGenerationTest : public test::SandboxTest,
                             public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(IcRegsGenerationTest, GeneratedImageCarriesTheBuildersFields) {
  const GenerationCase& c = GetParam();
  iniDLL6619(c.chip);
  test::ImageBuilder image = test::OlderImage(c.chip, c.version);
  // Distinct register copies for the configuration-copy chips (read by no other chip).
  image.Word(930, 0x0123).Word(932, 0x0213).Word(934, 0x0321);
  ASSERT_EQ(test::Load(image), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  ASSERT_EQ(m_n9739Mode, 0u);
  // The block as the load left it is overwritten by the builder.
  for (uint32_t n = 0; n < 128; ++n) SetMainWord(ICREGADDR + n, 0);
  uint32_t status = 1;
  test::Generate(8192, &status);
  ASSERT_EQ(status, LP_OK);
  c.check();
}

const GenerationCase kGenerationCases[] = {
    {"Id4", 4, 0, CheckPwmLength},  {"Id10", 10, 0, CheckPwmLength},
    {"Id5", 5, 0, CheckPwmLength},  {"Id6", 6, 0, Check9930},
    {"Id8", 8, 7, Check9935},       {"Id12", 12, 0, Check9936},
    {"Id17", 17, 0, Check9936},     {"Id7", 7, 0, CheckConfigCopy},
    {"Id9", 9, 0, CheckConfigCopy}, {"Id11", 11, 0, CheckConfigCopy},
};

INSTANTIATE_TEST_SUITE_P(Chips, IcRegsGenerationTest, ::testing::ValuesIn(kGenerationCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
