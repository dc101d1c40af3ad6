// Settings whose register bits lie beside or under another setting's: each setter keeps its own
// value and moves no other getter, unless the two really share the bit (then the later setter
// wins); and chip 22's generic column settings, which its generation would rebuild away.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/state.h"
#include "ledparam.h"
#include "support/generation_images.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

std::vector<uint16_t> HandBack() {
  std::vector<uint16_t> words(1024, 0);
  EXPECT_EQ(getConfigBuffer6619(words.data(), 2048), LP_OK);
  return words;
}

using Values = std::vector<uint32_t>;

// ---- Getters, each as the list of values it reports

template <uint32_t (*Get)(uint32_t*, uint32_t*, uint32_t*)>
Values Three() {
  uint32_t v[3] = {99, 99, 99};
  EXPECT_EQ(Get(&v[0], &v[1], &v[2]), LP_OK);
  return {v[0], v[1], v[2]};
}

Values OpenDetectionNew() {
  uint32_t v[5] = {99, 99, 99, 99, 99};
  EXPECT_EQ(GetOpenDetectionNew(&v[0], &v[1], &v[2], &v[3], &v[4]), LP_OK);
  return {v[0], v[1], v[2], v[3], v[4]};
}

template <uint32_t (*Get)(uint32_t*)>
Values One() {
  uint32_t v = 99;
  EXPECT_EQ(Get(&v), LP_OK);
  return {v};
}

// The chip-15 register fields that lie in the words the other chips' pre-pull value takes.
Values Chip15Fields() {
  Values out;
  for (const char* name : {"EP_OE", "N0_INI", "N1_INI_MAX", "N3_INI", "EN_PWOFF", "DLY_PWOFF0"}) {
    uint32_t v = 0;
    EXPECT_EQ(GetRegByName990X(name, &v), LP_OK);
    out.push_back(v);
  }
  return out;
}

struct Reading {
  const char* name;
  Values (*read)();
};

constexpr Reading kResistance = {"GetResistance", Three<GetResistance>};
constexpr Reading kOpenNew = {"GetOpenDetectionNew", OpenDetectionNew};
constexpr Reading kOpen = {"GetOpenDetection", Three<GetOpenDetection>};
constexpr Reading kPreCurrent = {"GetPreCurrent", Three<GetPreCurrent>};
constexpr Reading kCurrent = {"GetCurrent6619", Three<GetCurrent6619>};
constexpr Reading kBlSel = {"GetBlSel", Three<GetBlSel>};
constexpr Reading kSelVds = {"GetSelVds", Three<GetSelVds>};
constexpr Reading kMCup = {"GetMCup", Three<GetMCup>};
constexpr Reading kPrePull990X = {"GetPrePullValue990X", Three<GetPrePullValue990X>};
constexpr Reading kLowPower990X = {"GetLowPower990X", One<GetLowPower990X>};
constexpr Reading kFields15 = {"chip-15 fields", Chip15Fields};
constexpr Reading kDoubleClk990X = {"GetDoubleClk990X", One<GetDoubleClk990X>};
constexpr Reading k9904New = {"Get9904New", One<Get9904New>};

// ---- Setups: a loaded image with values in the neighbouring settings

void LoadOlder(uint32_t chip, uint32_t version, bool resistanceSwitch = false) {
  ASSERT_EQ(iniDLL6619(chip), LP_OK);
  test::ImageBuilder b = test::OlderImage(chip, version);
  if (resistanceSwitch) b.Field(1016, 7, 7, 1);
  ASSERT_EQ(test::Load(b), LP_OK);
}

void Chip11Version12() {
  LoadOlder(11, 12);
  ASSERT_EQ(SetBlSel(5, 6, 7), LP_OK);
  ASSERT_EQ(SetSelVds(1, 2, 3), LP_OK);
  ASSERT_EQ(SetMCup(1, 2, 3), LP_OK);
}

void Chip17() {
  LoadOlder(17, 0);
  ASSERT_EQ(SetOpenDetectionNew(0, 1, 4, 5, 6), LP_OK);
}

void Chip17WithSwitch() {
  LoadOlder(17, 0, true);
  ASSERT_EQ(SetOpenDetectionNew(0, 1, 4, 5, 6), LP_OK);
  ASSERT_EQ(SetPreCurrent(50, 30, 60), LP_OK);
}

void Chip12() { LoadOlder(12, 0); }

void Chip12WithPreCurrent() {
  LoadOlder(12, 0);
  ASSERT_EQ(SetPreCurrent(50, 30, 60), LP_OK);
}

void Chip15() {
  ASSERT_EQ(test::SelectAndLoad990X(15, test::Chip15Image()), LP_OK);
  nchipID = 15;  // the 6619 exports hand over to the 990X twins
  for (auto [name, v] : {std::pair{"EP_OE", 0xABCDu},
                         {"N0_INI", 5u},
                         {"N1_INI_MAX", 45u},
                         {"N3_INI", 9u},
                         {"EN_PWOFF", 1u}}) {
    ASSERT_EQ(SetRegByName990X(name, v), LP_OK) << name;
  }
  ASSERT_EQ(SetLowPower990X(1), LP_OK);
  ASSERT_EQ(SetDoubleClk990X(6), LP_OK);
}

// ---- A setter keeps its own value and moves none of the other getters

struct KeepCase {
  const char* name;
  void (*setup)();
  uint32_t (*set)();
  Reading own;
  Values expected;  // what its own getter reports after the set
  std::vector<Reading> others;
};

class SetterKeepsTest : public test::SandboxTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(SetterKeepsTest, OwnValueBackOthersUnmoved) {
  const KeepCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(c.setup());
  std::vector<Values> before;
  for (const Reading& r : c.others) before.push_back(r.read());
  EXPECT_EQ(c.set(), LP_OK);
  EXPECT_EQ(c.own.read(), c.expected) << c.own.name;
  for (size_t k = 0; k < c.others.size(); ++k) {
    EXPECT_EQ(c.others[k].read(), before[k]) << c.others[k].name;
  }
}

// clang-format off
const KeepCase kKeepCases[] = {
    // The range codes go to bits 10..11 of words 930, 932, 934, beside BlSel, SelVds, current.
    {"Chip11Resistance", Chip11Version12, [] { return SetResistance(1000, 2000, 3000); },
     kResistance, {1000, 2000, 3000}, {kBlSel, kSelVds, kMCup, kCurrent}},
    // Without the resistance switch chip 17 keeps no resistances: nothing may change, the
    // change counter (whose low bit is the detection flag) included.
    {"Chip17ResistanceWithoutSwitch", Chip17, [] { return SetResistance(1000, 2000, 3000); },
     kResistance, {0, 0, 0}, {kOpenNew, kOpen, kPreCurrent}},
    {"Chip17ResistanceWithSwitch", Chip17WithSwitch,
     [] { return SetResistance(1000, 2000, 3000); }, kResistance, {1000, 2000, 3000},
     {kPreCurrent, kCurrent}},
    // The current's codes fill driver words 32..46; the pre-current's low bit is not among them.
    {"Chip12Current", Chip12, [] { return SetCurrent6619(100, 100, 100); }, kCurrent,
     {100, 100, 100}, {kPreCurrent, kOpenNew}},
    {"Chip12CurrentOverPreCurrent", Chip12WithPreCurrent,
     [] { return SetCurrent6619(100, 100, 100); }, kCurrent, {100, 100, 100}, {kPreCurrent}},
    {"Chip17CurrentOverPreCurrent", Chip17WithSwitch,
     [] { return SetCurrent6619(100, 99, 100); }, kCurrent, {100, 99, 100}, {kPreCurrent}},
    // Raw values 64, 38, 76: even, so the driver block holds them whole.
    {"Chip12PreCurrent", Chip12, [] { return SetPreCurrent(50, 30, 60); }, kPreCurrent,
     {50, 30, 60}, {kCurrent, kOpenNew}},
    // Chip 15 has no pre-pull field: the words of the other chips' field hold six of its fields.
    {"Chip15PrePull", Chip15, [] { return SetPrePullValue990X(7, 0, 0); }, kPrePull990X,
     {7, 0, 0}, {kLowPower990X, kFields15, kDoubleClk990X}},
    {"Chip15PrePullZero", Chip15, [] { return SetPrePullValue990X(0, 0, 0); }, kPrePull990X,
     {0, 0, 0}, {kLowPower990X, kFields15}},
    {"Chip15Set9930SetValue", Chip15, [] { return Set9930SetValue(3, 0, 0); }, kPrePull990X,
     {3, 0, 0}, {kLowPower990X, kFields15}},
    // Chip 15's double clock lies in the bit that selects chip 16's 9904-new engine.
    {"Chip15Set9904New", Chip15, [] { return Set9904New(1); }, k9904New, {1},
     {kDoubleClk990X, kLowPower990X, kFields15}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SetterKeepsTest, ::testing::ValuesIn(kKeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One bit, two settings: the later setter's write stands

class SharedBitTest : public test::SandboxTest {};

// Chips 7 and 11 at IP version 12: the open-detection getter reports the resistance range
// codes (3 up to 1500 ohm, 1 below 3000, else 0); the chips' detection setter stores nothing.
TEST_F(SharedBitTest, Chip11DetectionReportsTheRangeCodes) {
  ASSERT_NO_FATAL_FAILURE(LoadOlder(11, 12));
  ASSERT_EQ(SetResistance(1000, 2000, 3000), LP_OK);
  EXPECT_EQ(Three<GetOpenDetection>(), (Values{3, 1, 0}));
  ASSERT_EQ(SetOpenDetection(1, 1, 2), LP_OK);
  EXPECT_EQ(Three<GetOpenDetection>(), (Values{3, 1, 0}));
  ASSERT_EQ(SetResistance(0, 0, 0), LP_OK);
  EXPECT_EQ(Three<GetOpenDetection>(), (Values{3, 3, 3}));
  EXPECT_EQ(Three<GetResistance>(), (Values{0, 0, 0}));
}

// Chip 17 with the resistance switch: a resistance change advances the change counter, whose
// low bit (word 19 bit 15) is the detection flag; a detection request flips it back.
TEST_F(SharedBitTest, Chip17DetectionFlagIsTheCountersLowBit) {
  ASSERT_NO_FATAL_FAILURE(LoadOlder(17, 0, true));
  EXPECT_EQ(OpenDetectionNew()[0], 0u);
  ASSERT_EQ(SetResistance(1000, 2000, 3000), LP_OK);
  EXPECT_EQ(OpenDetectionNew()[0], 1u);
  ASSERT_EQ(SetOpenDetectionNew(1, 1, 4, 5, 6), LP_OK);
  EXPECT_EQ(OpenDetectionNew(), (Values{0, 1, 4, 5, 6}));
  EXPECT_EQ(Three<GetResistance>(), (Values{1000, 2000, 3000}));
  ASSERT_EQ(SetResistance(1000, 2000, 3000), LP_OK);  // unchanged: no count
  EXPECT_EQ(OpenDetectionNew()[0], 0u);
}

// ---- Chip 22: the settings its generation rebuilds store nothing

struct Chip22Case {
  const char* name;
  uint32_t (*set)(uint32_t, uint32_t, uint32_t);
  uint32_t (*get)(uint32_t*, uint32_t*, uint32_t*);
  uint32_t above;  // the first value out of range
};

class Chip22GenericTest : public test::SandboxTest,
                          public ::testing::WithParamInterface<Chip22Case> {};

TEST_P(Chip22GenericTest, StoresNothingAndReportsNothing) {
  const Chip22Case& c = GetParam();
  ASSERT_EQ(iniDLL6619(22), LP_OK);
  ASSERT_EQ(test::Load(test::FamilyImage(22)), LP_OK);
  const std::vector<uint16_t> before = HandBack();
  EXPECT_EQ(c.set(1, 2, 3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(HandBack(), before);
  uint32_t r = 99, g = 99, b = 99;
  EXPECT_EQ(c.get(&r, &g, &b), LP_OK);
  EXPECT_EQ(r * 10000 + g * 100 + b, 999999u) << "the caller's values stay";
  EXPECT_EQ(c.set(0, c.above, 0), LP_OUT_OF_RANGE);
}

const Chip22Case kChip22Cases[] = {
    {"BlSel", SetBlSel, GetBlSel, 16},
    {"Iges", SetIges, GetIges, 4},
    {"Shut", SetShut, GetShut, 32},
    {"FirstLine", SetFirstLine9929, GetFirstLine9929, 16},
};

INSTANTIATE_TEST_SUITE_P(Setters, Chip22GenericTest, ::testing::ValuesIn(kChip22Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
