// Every per-colour setting of the field-map chips reads back as it was set (or as red's value
// where the 9937 in MPad mode drives red's), under every colour order and second MPad value an
// image can carry, and the exports that read the settings and write them again (colour order,
// columns per chip, MPad) change none of them.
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

struct Setting {
  const char* name;
  bool (*has)(uint32_t hostChip);
  Triple value;  // distinct per colour, so that a permutation shows
  uint32_t (*set)(const Triple&);
  uint32_t (*get)(Triple&);
  // Where the 9937 with the second MPad value drives red's value on every colour, and so
  // reports it for all three; null: never.
  bool (*redOnlyInPad)(uint32_t hostChip) = nullptr;
};

bool FieldMap(uint32_t) { return true; }
bool NotPlain9937(uint32_t chip) { return chip != 24; }
bool Any9937(uint32_t chip) { return chip == 24 || chip == 25 || chip == 29; }
bool Plain9937(uint32_t chip) { return chip == 24; }
// The 9950 (chip 37) keeps one bit per colour in index 3.
bool Not9950(uint32_t chip) { return chip != 37; }
bool Is9950(uint32_t chip) { return chip == 37; }

template <uint32_t (*Set)(uint32_t, uint32_t, uint32_t)>
uint32_t SetU(const Triple& t) {
  return Set(t.r, t.g, t.b);
}
template <uint32_t (*Set)(int32_t, int32_t, int32_t)>
uint32_t SetI(const Triple& t) {
  return Set(static_cast<int32_t>(t.r), static_cast<int32_t>(t.g), static_cast<int32_t>(t.b));
}
template <uint32_t (*Get)(uint32_t*, uint32_t*, uint32_t*)>
uint32_t GetU(Triple& t) {
  return Get(&t.r, &t.g, &t.b);
}

template <uint32_t Index>
uint32_t SetVc(const Triple& t) {
  return Set9832VC(Index, t.r, t.g, t.b);
}
template <uint32_t Index>
uint32_t GetVc(Triple& t) {
  return Get9832VC(Index, &t.r, &t.g, &t.b);
}

uint32_t SetOpenLevels(const Triple& t) {
  return SetOpenDetectionNew(0, 1, static_cast<int32_t>(t.r), static_cast<int32_t>(t.g),
                             static_cast<int32_t>(t.b));
}
uint32_t GetOpenLevels(Triple& t) {
  uint32_t detect = 0, moduleSwitch = 0;
  return GetOpenDetectionNew(&detect, &moduleSwitch, &t.r, &t.g, &t.b);
}

// The currents 40, 20 and 60 survive every chip's code rounding; the pre-currents are
// percentages on chips 24 to 31 and raw values on 33 and 36.
const Setting kSettings[] = {
    {"Current", FieldMap, {40, 20, 60}, SetU<SetCurrent6619>, GetU<GetCurrent6619>},
    {"PreCurrent", FieldMap, {40, 20, 60}, SetI<SetPreCurrent>, GetU<GetPreCurrent>},
    {"DataPhase", FieldMap, {1, 2, 3}, SetU<SetDataPhase>, GetU<GetDataPhase>},
    {"FirstLine", NotPlain9937, {3, 5, 9}, SetU<SetFirstLine9929>, GetU<GetFirstLine9929>},
    {"OpenDetection", FieldMap, {2, 5, 7}, SetOpenLevels, GetOpenLevels, Plain9937},
    {"Vc0", FieldMap, {2, 4, 6}, SetVc<0>, GetVc<0>},
    {"Vc1", FieldMap, {4, 6, 2}, SetVc<1>, GetVc<1>},
    {"Vc2", FieldMap, {6, 2, 4}, SetVc<2>, GetVc<2>},
    {"Vc3", Not9950, {2, 6, 4}, SetVc<3>, GetVc<3>},
    {"Vc3OneBit", Is9950, {1, 0, 1}, SetVc<3>, GetVc<3>},
    {"SelVds", FieldMap, {1, 2, 3}, SetU<SetSelVds>, GetU<GetSelVds>, Any9937},
    {"MCup", FieldMap, {3, 5, 7}, SetU<SetMCup>, GetU<GetMCup>},
    {"BlSel", FieldMap, {4, 9, 13}, SetU<SetBlSel>, GetU<GetBlSel>},
    {"Iges", FieldMap, {1, 2, 3}, SetU<SetIges>, GetU<GetIges>},
    {"Shut", FieldMap, {5, 17, 30}, SetU<SetShut>, GetU<GetShut>},
};

// Host ids: the 9937 and its aliases 25 and 29, the 9958 family, the 9953, the 6853 and the
// 9950.
constexpr uint32_t kChips[] = {24, 25, 29, 28, 30, 31, 33, 36, 37};

struct Case {
  uint32_t chip, order, pad;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (uint32_t chip : kChips) {
    for (uint32_t order = 0; order < 6; ++order) {
      for (uint32_t pad = 0; pad < 4; ++pad) cases.push_back({chip, order, pad});
    }
  }
  return cases;
}

class ColourReadBackTest : public test::SandboxTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The chip's image with the colour order in word 1020 bits 0..2 and the second MPad value
  // in word 1003 bits 2..3, loaded as the host loads it; then every setting set once.
  void SetUp() override {
    test::SandboxTest::SetUp();
    const Case& c = GetParam();
    test::ImageBuilder image = test::FamilyImage(c.chip);
    image.Field(1020, 0, 2, c.order).Field(1003, 2, 3, c.pad);
    iniDLL6619(c.chip);
    ASSERT_EQ(test::Load(image), LP_OK);
    ASSERT_EQ(SetControlCardID(1), LP_OK);  // a card that re-applies on a colour order
    // The chip's own column count (chip 28 has 18 only, whatever the image says), so that the
    // re-applications below run under the arrangement the settings were made in.
    uint32_t columns = 0;
    ASSERT_EQ(GetColsPerChip(&columns), LP_OK);
    ASSERT_EQ(SetColsPerChip(columns), LP_OK);
    for (const Setting& s : kSettings) {
      if (!s.has(c.chip)) continue;
      ASSERT_EQ(s.set(s.value), LP_OK) << s.name;
    }
  }

  void ExpectAllAsSet(const char* after) const {
    const Case& c = GetParam();
    for (const Setting& s : kSettings) {
      if (!s.has(c.chip)) continue;
      Triple got;
      ASSERT_EQ(s.get(got), LP_OK) << s.name;
      const bool redOnly = c.pad != 0 && s.redOnlyInPad != nullptr && s.redOnlyInPad(c.chip);
      const Triple want = redOnly ? Triple{s.value.r, s.value.r, s.value.r} : s.value;
      EXPECT_EQ(got, want) << s.name << " " << after;
    }
  }
};

TEST_P(ColourReadBackTest, SettingsReadBackAndSurviveReapplication) {
  ExpectAllAsSet("after the setters");

  uint32_t order = 9;
  ASSERT_EQ(GetRGBSeq9929(&order), LP_OK);
  ASSERT_EQ(SetRGBSeq9929(order), LP_OK);
  ExpectAllAsSet("after SetRGBSeq9929");

  uint32_t columns = 0;
  ASSERT_EQ(GetColsPerChip(&columns), LP_OK);
  ASSERT_EQ(SetColsPerChip(columns), LP_OK);
  ExpectAllAsSet("after SetColsPerChip");

  Triple pad;
  ASSERT_EQ(GetMPad(&pad.r, &pad.g, &pad.b), LP_OK);
  ASSERT_EQ(SetMPad(pad.r, pad.g, pad.b), LP_OK);
  Triple padAfter;
  ASSERT_EQ(GetMPad(&padAfter.r, &padAfter.g, &padAfter.b), LP_OK);
  // Chip 28 sets bit 0 of the second value; that re-encodes rather than re-applies.
  if (padAfter == pad) ExpectAllAsSet("after SetMPad");
}

INSTANTIATE_TEST_SUITE_P(ChipsOrdersPads, ColourReadBackTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                           const Case& c = info.param;
                           return "Chip" + std::to_string(c.chip) + "Order" +
                                  std::to_string(c.order) + "Pad" + std::to_string(c.pad);
                         });

}  // namespace
}  // namespace lp
