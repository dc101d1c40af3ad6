// MCup, BlSel, Iges and Shut on the field-map chips, whose driver blocks hold packed register
// frames: the getters report what was set, and the image handed back, reloaded, keeps every
// setting the frames carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "ledparam.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Triple;

struct HeldCase {
  const char* name;
  uint32_t chip;
  uint32_t (*set)(uint32_t, uint32_t, uint32_t);
  uint32_t (*get)(uint32_t*, uint32_t*, uint32_t*);
  Triple value;
};

constexpr uint32_t kImageWords = 1024;

std::vector<uint16_t> HandBack() {
  std::vector<uint16_t> words(kImageWords, 0);
  EXPECT_EQ(getConfigBuffer6619(words.data(), static_cast<int32_t>(kImageWords * 2)), LP_OK);
  return words;
}

uint32_t Reload(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFFu));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Settings that the chips' register frames carry in the driver block.
struct FrameSettings {
  Triple current, preCurrent, selVds;
  bool operator==(const FrameSettings&) const = default;
};

FrameSettings ReadFrameSettings() {
  FrameSettings s;
  EXPECT_EQ(GetCurrent6619(&s.current.r, &s.current.g, &s.current.b), LP_OK);
  EXPECT_EQ(GetPreCurrent(&s.preCurrent.r, &s.preCurrent.g, &s.preCurrent.b), LP_OK);
  EXPECT_EQ(GetSelVds(&s.selVds.r, &s.selVds.g, &s.selVds.b), LP_OK);
  return s;
}

// A generation packs every register frame into the image.
void GenerateAll() {
  uint32_t lengths[4] = {};
  uint32_t parts = 0;
  ASSERT_EQ(GetGenParamBufLen6619(4, lengths, &parts), LP_OK);
  uint32_t status = 9;
  test::Generate(static_cast<int32_t>(lengths[0] + lengths[1] + lengths[2] + lengths[3]), &status);
  ASSERT_EQ(status, LP_OK);
}

class HeldSettingsTest : public test::SandboxTest,
                         public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldSettingsTest, ReportedButNeverWrittenIntoTheImage) {
  const HeldCase& c = GetParam();
  iniDLL6619(c.chip);
  ASSERT_EQ(test::Load(test::FamilyImage(c.chip)), LP_OK);
  // Settings with values in the frames, so that a word written over them shows.
  ASSERT_EQ(SetCurrent6619(40, 20, 60), LP_OK);
  ASSERT_EQ(SetPreCurrent(40, 20, 60), LP_OK);
  ASSERT_EQ(SetSelVds(1, 2, 3), LP_OK);
  GenerateAll();
  const std::vector<uint16_t> before = HandBack();
  const FrameSettings frames = ReadFrameSettings();

  bUnchangedSinceLoad = 1;
  ASSERT_EQ(c.set(c.value.r, c.value.g, c.value.b), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);  // the value changed
  Triple got;
  ASSERT_EQ(c.get(&got.r, &got.g, &got.b), LP_OK);
  EXPECT_EQ(got, c.value);
  EXPECT_EQ(HandBack(), before);

  ASSERT_EQ(Reload(before), LP_OK);
  EXPECT_EQ(ReadFrameSettings(), frames);
}

// Chip 24 with the 9937's usual Iges, chip 28 with the full MCup, and the other two settings on
// the other chips; the values lie at the top of each setting's range.
const HeldCase kHeldCases[] = {
    {"Chip24Iges", 24, SetIges, GetIges, {3, 3, 3}},
    {"Chip24Shut", 24, SetShut, GetShut, {31, 30, 29}},
    {"Chip28MCup", 28, SetMCup, GetMCup, {7, 7, 7}},
    {"Chip28BlSel", 28, SetBlSel, GetBlSel, {15, 14, 13}},
    {"Chip30Shut", 30, SetShut, GetShut, {5, 17, 30}},
    {"Chip31Iges", 31, SetIges, GetIges, {1, 2, 3}},
    {"Chip33MCup", 33, SetMCup, GetMCup, {7, 6, 5}},
    {"Chip33BlSel", 33, SetBlSel, GetBlSel, {15, 15, 15}},
    {"Chip36Shut", 36, SetShut, GetShut, {31, 31, 31}},
    {"Chip36Iges", 36, SetIges, GetIges, {3, 2, 1}},
    {"Chip37MCup", 37, SetMCup, GetMCup, {7, 7, 7}},
};

INSTANTIATE_TEST_SUITE_P(Chips, HeldSettingsTest, ::testing::ValuesIn(kHeldCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
