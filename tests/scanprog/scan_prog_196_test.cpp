// What every 196-word program keeps: each of its words written whatever the image held, none
// after them, image words 1 and 2 only in group B; and the programs in a generated buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "ledparam.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_prog_196_fixture.h"
#include "scanprog/scan_words.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Inputs196;
using test::Run196;

struct Generator196 {
  const char* name;
  ScanGenerator generator;
  uint32_t chip, version;
  uint32_t frameWord, frameStepWord;  // group A's C(2, 2f - 2) and C(6, 6 (f - 2))
};

constexpr Generator196 kGenerators[] = {
    {"9936", BuildScanProg9936, 17, 0, 8, 24},
    {"Id12Bipcam", BuildScanProgId12Bipcam, 12, 0, 19, 37},
    {"9935v10", BuildScanProg9935_v10, 8, 10, 8, 43},
    {"9935v10Bipcam", BuildScanProg9935_v10Bipcam, 8, 10, 18, 38},
    {"9935v9", BuildScanProg9935_v9, 8, 9, 8, 43},
};

class ScanProg196FrameTest : public ::testing::TestWithParam<Generator196> {};

// With R = 0 too: the frame count divides by it and gives 0.
TEST_P(ScanProg196FrameTest, WritesEveryWordOfItsLayoutAndNoneAfter) {
  const Generator196& g = GetParam();
  for (uint32_t type : {0u, 1u, 6u, 21u, 10u, 11u, 2u}) {
    for (uint32_t repeat : {1u, 0u}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " repeat " << repeat);
      Inputs196 in;
      in.chip = g.chip;
      in.version = g.version;
      in.rowType = type;
      in.repeatNum = repeat;
      in.rowCode = 3;
      in.fill = 0x1111;
      const std::vector<uint16_t> first = Run196(in, g.generator);
      EXPECT_EQ(MainWord(int64_t{SCANPRGADDR} + test::kProgramWords), 0x1111);
      const bool groupB = type == 6 || type == 21;
      const bool setsWords = groupB && g.chip != 8;
      EXPECT_EQ(MainWord(1), setsWords ? 0x40B0 : 0x1111);
      EXPECT_EQ(MainWord(2), setsWords ? 0x40A9 : 0x1111);
      in.fill = 0xEEEE;
      EXPECT_EQ(Run196(in, g.generator), first);
      EXPECT_EQ(MainWord(int64_t{SCANPRGADDR} + test::kProgramWords), 0xEEEE);
    }
  }
}

// A zero repeat count gives f = 0: the frame words take their arguments from -2 and -12.
TEST_P(ScanProg196FrameTest, ZeroRepeatCountGivesZeroFrames) {
  const Generator196& g = GetParam();
  Inputs196 in;
  in.chip = g.chip;
  in.version = g.version;
  in.repeatNum = 0;
  const std::vector<uint16_t> p = Run196(in, g.generator);
  EXPECT_EQ(p[g.frameWord], scanword::C(2, -2));
  EXPECT_EQ(p[g.frameStepWord], scanword::C(6, -12));
  EXPECT_EQ(p[180], 0x0085);
}

INSTANTIATE_TEST_SUITE_P(Generators, ScanProg196FrameTest, ::testing::ValuesIn(kGenerators),
                         [](const testing::TestParamInfo<Generator196>& info) {
                           return std::string(info.param.name);
                         });

// ---- In the generated buffer

struct GenerationCase {
  const char* name;
  uint32_t chip, version;
};

class ScanProg196GenerationTest : public test::SandboxTest,
                                  public ::testing::WithParamInterface<GenerationCase> {};

// Words of the program that depend on the layout only: its first word and the stream and IP
// register transfers of the tail.
TEST_P(ScanProg196GenerationTest, TheBufferCarriesTheProgram) {
  const GenerationCase& c = GetParam();
  iniDLL6619(c.chip);
  ASSERT_EQ(test::Load(test::OlderImage(c.chip, c.version)), LP_OK);
  uint32_t status = 0;
  const std::vector<uint16_t> out = test::Generate(2048, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(out[68], 0x5B30);
  EXPECT_EQ(out[238], 0x09F0);
  EXPECT_EQ(out[240], 0x79F2);
  EXPECT_EQ(out[245], 0xF808);
  EXPECT_EQ(out[246], 0x8846);
}

const GenerationCase kGenerationCases[] = {
    {"Chip17", 17, 0}, {"Chip12", 12, 0}, {"Chip8Version9", 8, 9}, {"Chip8Version10", 8, 10}};

INSTANTIATE_TEST_SUITE_P(Chips, ScanProg196GenerationTest, ::testing::ValuesIn(kGenerationCases),
                         [](const testing::TestParamInfo<GenerationCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lp
