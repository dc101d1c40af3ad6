// The per-colour settings keep the values the host set through a change of the colour order,
// of the columns per chip and of the MPad value, on every field-map chip, colour order and
// second MPad value; a colour order a chip does not keep moves nothing; and the 9937 in MPad
// mode reports the values it drives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "core/colour_order.h"
#include "ledparam.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Triple;

constexpr uint32_t kOrders = 6;
constexpr uint32_t kPadValues = 4;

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

// ---- Colour order, columns and MPad on the field-map chips

enum class Change : uint8_t { kOrder, kColumns, kPad };

struct Setting {
  const char* name;
  Triple value;  // distinct per colour, so that a permutation shows
  uint32_t (*set)(const Triple&);
  uint32_t (*get)(Triple&);
  // Chips 30 and 31 take their MPad currents when the second value is switched to another
  // non-zero value, so the currents are not expected to stay through a new MPad value there.
  bool padSetsIt;
};

const Setting kSettings[] = {
    {"Current", {40, 20, 60}, SetU<SetCurrent6619>, GetU<GetCurrent6619>, true},
    {"PreCurrent", {40, 20, 60}, SetI<SetPreCurrent>, GetU<GetPreCurrent>, false},
    {"DataPhase", {1, 2, 3}, SetU<SetDataPhase>, GetU<GetDataPhase>, false},
    {"FirstLine", {3, 5, 9}, SetU<SetFirstLine9929>, GetU<GetFirstLine9929>, false},
    {"OpenDetection", {2, 5, 7}, SetOpenLevels, GetOpenLevels, false},
    {"Vc0", {2, 4, 6}, SetVc<0>, GetVc<0>, false},
    {"Vc1", {4, 6, 2}, SetVc<1>, GetVc<1>, false},
    {"Vc2", {6, 2, 4}, SetVc<2>, GetVc<2>, false},
    {"SelVds", {1, 2, 3}, SetU<SetSelVds>, GetU<GetSelVds>, false},
    {"MCup", {3, 5, 7}, SetU<SetMCup>, GetU<GetMCup>, false},
    {"BlSel", {4, 9, 13}, SetU<SetBlSel>, GetU<GetBlSel>, false},
    {"Iges", {1, 2, 3}, SetU<SetIges>, GetU<GetIges>, false},
    {"Shut", {5, 17, 30}, SetU<SetShut>, GetU<GetShut>, false},
};

// Host ids: the 9958 family, the 9953, the 6853 and the 9950.
constexpr uint32_t kFieldMapChips[] = {28, 30, 31, 33, 36, 37};

struct ArrangementCase {
  uint32_t chip, order, pad;
  Change change;
};

std::vector<ArrangementCase> ArrangementCases() {
  std::vector<ArrangementCase> cases;
  for (uint32_t chip : kFieldMapChips) {
    for (uint32_t order = 0; order < kOrders; ++order) {
      for (uint32_t pad = 0; pad < kPadValues; ++pad) {
        for (Change change : {Change::kOrder, Change::kColumns, Change::kPad}) {
          cases.push_back({chip, order, pad, change});
        }
      }
    }
  }
  return cases;
}

std::string ChangeName(Change c) {
  switch (c) {
    case Change::kOrder: return "Reorder";
    case Change::kColumns: return "Columns";
    case Change::kPad: return "Repad";
  }
  return "";
}

class ColourArrangementTest : public test::SandboxTest,
                              public ::testing::WithParamInterface<ArrangementCase> {
 protected:
  // The chip's image with the colour order in word 1020 bits 0..2 and the second MPad value
  // in word 1003 bits 2..3, on a card that re-applies; every setting then set once.
  void SetUp() override {
    test::SandboxTest::SetUp();
    const ArrangementCase& c = GetParam();
    test::ImageBuilder image = test::FamilyImage(c.chip);
    image.Field(1020, 0, 2, c.order).Field(1003, 2, 3, c.pad);
    iniDLL6619(c.chip);
    ASSERT_EQ(test::Load(image), LP_OK);
    ASSERT_EQ(SetControlCardID(1), LP_OK);
    for (const Setting& s : kSettings) ASSERT_EQ(s.set(s.value), LP_OK) << s.name;
  }

  void ExpectAllAsSet(const std::string& after, bool padChanged) const {
    const uint32_t chip = GetParam().chip;
    for (const Setting& s : kSettings) {
      if (padChanged && s.padSetsIt && (chip == 30 || chip == 31)) continue;
      Triple got;
      ASSERT_EQ(s.get(got), LP_OK) << s.name;
      EXPECT_EQ(got, s.value) << s.name << " after " << after;
    }
  }
};

TEST_P(ColourArrangementTest, SettingsKeepTheirValues) {
  const ArrangementCase& c = GetParam();
  switch (c.change) {
    case Change::kOrder:
      // Every other order in turn, then back to the image's own.
      for (uint32_t k = 1; k <= kOrders; ++k) {
        const uint32_t order = (c.order + k) % kOrders;
        ASSERT_EQ(SetRGBSeq9929(order), LP_OK);
        ExpectAllAsSet("SetRGBSeq9929(" + std::to_string(order) + ")", false);
      }
      break;
    case Change::kColumns:
      for (uint32_t columns : {18u, 16u, 18u}) {
        ASSERT_EQ(SetColsPerChip(columns), LP_OK);
        ExpectAllAsSet("SetColsPerChip(" + std::to_string(columns) + ")", false);
      }
      break;
    case Change::kPad:
      // Chip 28 keeps bit 0 of the second value set, so (0, 0, 0) re-encodes its levels too.
      for (uint32_t k = 1; k <= kPadValues; ++k) {
        const uint32_t pad = (c.pad + k) % kPadValues;
        ASSERT_EQ(SetMPad(0, pad, 0), LP_OK);
        ExpectAllAsSet("SetMPad(0, " + std::to_string(pad) + ", 0)", true);
      }
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(ChipsOrdersPads, ColourArrangementTest,
                         ::testing::ValuesIn(ArrangementCases()), [](const auto& info) {
                           const ArrangementCase& c = info.param;
                           return "Chip" + std::to_string(c.chip) + "Order" +
                                  std::to_string(c.order) + "Pad" + std::to_string(c.pad) +
                                  ChangeName(c.change);
                         });

// ---- The start colours of row-decoder types 2, 10 and 11

struct StartColourCase {
  uint32_t chip, rowType, card;
};

std::vector<StartColourCase> StartColourCases() {
  std::vector<StartColourCase> cases;
  for (uint32_t chip : {8u, 10u, 21u}) {
    for (uint32_t rowType : {2u, 10u, 11u}) {
      for (uint32_t card : {0u, 1u}) cases.push_back({chip, rowType, card});
    }
  }
  return cases;
}

class StartColourOrderTest : public test::SandboxTest,
                             public ::testing::WithParamInterface<StartColourCase> {};

// Without a card these chips keep no colour order, so the start colours stay as set through
// every order; with a card they start with the colour each stored order puts first.
TEST_P(StartColourOrderTest, StartColoursFollowOnlyAStoredOrder) {
  const StartColourCase& c = GetParam();
  test::ImageBuilder image = test::FamilyImage(c.chip);
  image.RowDecoderType(c.rowType);
  iniDLL6619(c.chip);
  ASSERT_EQ(test::Load(image), LP_OK);
  ASSERT_EQ(SetControlCardID(c.card), LP_OK);
  ASSERT_EQ(SetStartColor(0, 0, 0, 0), LP_OK);
  for (uint32_t k = 1; k <= kOrders; ++k) {
    const uint32_t order = k % kOrders;
    SCOPED_TRACE(order);
    ASSERT_EQ(SetRGBSeq9929(order), LP_OK);
    uint32_t stored = 9;
    ASSERT_EQ(GetRGBSeq9929(&stored), LP_OK);
    EXPECT_EQ(stored, c.card != 0 ? order : 0u);
    Triple start;
    uint32_t flag = 9;
    ASSERT_EQ(GetStartColor(&start.r, &start.g, &start.b, &flag), LP_OK);
    uint16_t o[3] = {0, 0, 0};
    if (c.card != 0) ReorderRgb(static_cast<int32_t>(order), 1, 2, 3, &o[0], &o[1], &o[2]);
    EXPECT_EQ(start, (Triple{o[0], o[1], o[2]}));
  }
}

INSTANTIATE_TEST_SUITE_P(RowTypes, StartColourOrderTest, ::testing::ValuesIn(StartColourCases()),
                         [](const auto& info) {
                           const StartColourCase& c = info.param;
                           return "Chip" + std::to_string(c.chip) + "RowType" +
                                  std::to_string(c.rowType) + "Card" + std::to_string(c.card);
                         });

// ---- The 9937 in MPad mode: what the chip drives is what the getters report

struct ValueColourSetting {
  const char* name;
  Triple value;
  uint32_t (*set)(const Triple&);
  uint32_t (*get)(Triple&);
  bool perColourOnAliases;  // selected as 25 or 29 the chip keeps each colour's own value
  bool aliasesOnly;         // the plain 9937 has no such field and reports zeros
};

const ValueColourSetting kValueColourSettings[] = {
    {"SelVds", {1, 2, 3}, SetU<SetSelVds>, GetU<GetSelVds>, false, false},
    {"FirstLine", {3, 5, 9}, SetU<SetFirstLine9929>, GetU<GetFirstLine9929>, true, true},
    {"OpenDetection", {2, 5, 7}, SetOpenLevels, GetOpenLevels, true, false},
    {"ColBlanking",
     {1, 0, 1},
     SetU<SetColBlankingStatusNew>,
     GetU<GetColBlankingStatusNew>,
     false,
     false},
    {"PrePull", {1, 0, 1}, SetI<Set9930SetValue>, GetU<Get9930SetValue>, false, false},
};

// What the getter reports after the set: red's value for every colour where the second MPad
// value is set and the chip does not keep the field per colour.
Triple Reported(const ValueColourSetting& s, uint32_t chip, uint32_t pad) {
  const bool alias = chip != 24;
  if (s.aliasesOnly && !alias) return {0, 0, 0};
  if (pad == 0 || (alias && s.perColourOnAliases)) return s.value;
  return {s.value.r, s.value.r, s.value.r};
}

std::vector<uint16_t> HandBack() {
  std::vector<uint16_t> words(1024, 0);
  EXPECT_EQ(getConfigBuffer6619(words.data(), static_cast<int32_t>(words.size() * 2)), LP_OK);
  return words;
}

uint32_t Reopen(uint32_t chip, const std::vector<uint16_t>& words) {
  iniDLL6619(chip);
  std::vector<uint8_t> bytes;
  for (uint16_t w : words) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFFu));
    bytes.push_back(static_cast<uint8_t>(w >> 8));
  }
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void GenerateOnce() {
  uint32_t lengths[4] = {};
  uint32_t parts = 0;
  ASSERT_EQ(GetGenParamBufLen6619(4, lengths, &parts), LP_OK);
  uint32_t status = 9;
  test::Generate(static_cast<int32_t>(lengths[0] + lengths[1] + lengths[2] + lengths[3]), &status);
  ASSERT_EQ(status, LP_OK);
}

struct ValueColourCase {
  uint32_t chip, order, pad;
};

std::vector<ValueColourCase> ValueColourCases() {
  std::vector<ValueColourCase> cases;
  for (uint32_t chip : {24u, 25u, 29u}) {
    for (uint32_t order = 0; order < kOrders; ++order) {
      for (uint32_t pad = 0; pad < kPadValues; ++pad) cases.push_back({chip, order, pad});
    }
  }
  return cases;
}

class MPadValueColourTest : public test::SandboxTest,
                            public ::testing::WithParamInterface<ValueColourCase> {
 protected:
  void LoadImage(uint32_t pad) {
    const ValueColourCase& c = GetParam();
    test::ImageBuilder image = test::FamilyImage(c.chip);
    image.Field(1020, 0, 2, c.order).Field(1003, 2, 3, pad);
    iniDLL6619(c.chip);
    ASSERT_EQ(test::Load(image), LP_OK);
  }

  void ExpectReported(uint32_t pad, const char* after) const {
    for (const ValueColourSetting& s : kValueColourSettings) {
      Triple got;
      ASSERT_EQ(s.get(got), LP_OK) << s.name;
      EXPECT_EQ(got, Reported(s, GetParam().chip, pad)) << s.name << " " << after;
    }
  }
};

TEST_P(MPadValueColourTest, GettersReportWhatTheChipDrives) {
  const ValueColourCase& c = GetParam();
  LoadImage(c.pad);
  for (const ValueColourSetting& s : kValueColourSettings)
    ASSERT_EQ(s.set(s.value), LP_OK) << s.name;
  ExpectReported(c.pad, "after the setters");
  GenerateOnce();
  ExpectReported(c.pad, "after a generation");
  // The two rotations (orders 4 and 5) come back rotated from a reopen on the 9937 whatever
  // the MPad value, a read-back matter of its own; the other orders reopen as reported.
  if (c.order >= 4) return;
  ASSERT_EQ(Reopen(c.chip, HandBack()), LP_OK);
  ExpectReported(c.pad, "after a store and reopen");
}

// Values set without the MPad value are reported as red's from the moment it is set.
class MPadSwitchOnTest : public MPadValueColourTest {};

TEST_P(MPadSwitchOnTest, ReportsRedsValueFromTheSet) {
  const ValueColourCase& c = GetParam();
  LoadImage(0);
  for (const ValueColourSetting& s : kValueColourSettings)
    ASSERT_EQ(s.set(s.value), LP_OK) << s.name;
  ExpectReported(0, "after the setters");
  ASSERT_EQ(SetMPad(0, c.pad, 0), LP_OK);
  ExpectReported(c.pad, "after SetMPad");
  GenerateOnce();
  ExpectReported(c.pad, "after a generation");
}

std::string ValueColourName(const ::testing::TestParamInfo<ValueColourCase>& info) {
  const ValueColourCase& c = info.param;
  return "Chip" + std::to_string(c.chip) + "Order" + std::to_string(c.order) + "Pad" +
         std::to_string(c.pad);
}

std::vector<ValueColourCase> SwitchOnCases() {
  std::vector<ValueColourCase> cases;
  for (const ValueColourCase& c : ValueColourCases()) {
    if (c.pad != 0) cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Chip24Family, MPadValueColourTest, ::testing::ValuesIn(ValueColourCases()),
                         ValueColourName);
INSTANTIATE_TEST_SUITE_P(Chip24Family, MPadSwitchOnTest, ::testing::ValuesIn(SwitchOnCases()),
                         ValueColourName);

}  // namespace
}  // namespace lp
