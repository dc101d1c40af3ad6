// The current-code encoders: the split of a code into low bit and high part, the word layouts
// per encoder and row-decoder type, the 9930 adjustments (resistance range, "9930cur.txt") and
// the per-colour fields of chips 7, 9 and 11.
#include "api/column/current_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::FieldOf;
using test::SelectChip;
using test::Triple;

using Encoder = void (*)(uint32_t, uint32_t, uint32_t);

// Bits 0..hi of driver-block word ICREGADDR + offset, as the chip's accessors read them.
uint32_t DriverField(int32_t offset, int32_t hi) {
  return FieldOf(int64_t{ICREGADDR} + offset, 0, hi);
}

struct Expect {
  int32_t offset;
  int32_t hi;  // 2: the low-bit field, 5: the high part
  uint32_t value;
};

struct LayoutCase {
  const char* name;
  Encoder encode;
  uint32_t chip, version, rowType;
  uint32_t red, green, blue;
  std::vector<Expect> fields;
};

class CurrentLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CurrentLayoutTest, WritesLowBitsAndHighParts) {
  const LayoutCase& c = GetParam();
  SelectChip(c.chip, c.version, c.rowType);
  m_nRGBSeq = 0;
  c.encode(c.red, c.green, c.blue);
  for (const Expect& e : c.fields) {
    EXPECT_EQ(DriverField(e.offset, e.hi), e.value) << "offset " << e.offset;
  }
}

// Codes 127 (low bit 1, high 63), 64 (0, 32) and 2 (0, 1) unless a case says otherwise.
// clang-format off
const LayoutCase kLayoutCases[] = {
    {"Id12Packed", WriteCurrentGainId12, 12, 0, 2, 127, 64, 2,
     {{32, 2, 1}, {36, 5, 63}, {40, 5, 32}, {44, 5, 1}}},
    {"Id12Spread", WriteCurrentGainId12, 17, 0, 0, 127, 64, 3,
     {{32, 2, 7}, {33, 2, 0}, {34, 2, 7}, {36, 5, 63}, {40, 5, 63}, {44, 5, 63}, {37, 5, 32},
      {41, 5, 32}, {45, 5, 32}, {38, 5, 1}, {42, 5, 1}, {46, 5, 1}}},
    {"Chip9961ThreeEqualPackedWords", WriteCurrentGain9961, 5, 0, 0, 127, 64, 3,
     {{32, 2, 5}, {33, 2, 5}, {34, 2, 5}, {36, 5, 63}, {37, 5, 63}, {38, 5, 63}, {40, 5, 32},
      {41, 5, 32}, {42, 5, 32}, {44, 5, 1}, {45, 5, 1}, {46, 5, 1}}},
    {"Chip9935v10Packed", WriteCurrentGain9935v10, 8, 10, 11, 127, 64, 2,
     {{32, 2, 1}, {36, 5, 63}, {60, 5, 63}, {40, 5, 32}, {64, 5, 32}, {44, 5, 1}, {68, 5, 1}}},
    {"Chip9935v10Spread", WriteCurrentGain9935v10, 8, 10, 0, 127, 64, 2,
     {{32, 2, 7}, {33, 2, 0}, {36, 5, 63}, {68, 5, 63}, {37, 5, 32}, {69, 5, 32}, {70, 5, 1}}},
    {"Chip9935v9Packed", WriteCurrentGain9935v9, 8, 9, 2, 127, 64, 3,
     {{40, 2, 5}, {44, 5, 63}, {68, 5, 63}, {48, 5, 32}, {72, 5, 32}, {52, 5, 1}, {76, 5, 1}}},
    {"Chip9935v9Spread", WriteCurrentGain9935v9, 8, 9, 0, 127, 64, 3,
     {{40, 2, 7}, {41, 2, 0}, {42, 2, 7}, {52, 5, 63}, {76, 5, 63}, {45, 5, 32}, {78, 5, 1}}},
    {"Chip9935Type2Packed", WriteCurrentGain9935, 8, 7, 2, 127, 64, 2,
     {{32, 2, 1}, {36, 5, 63}, {60, 5, 63}, {44, 5, 1}, {68, 5, 1}}},
    {"Chip9935Type10WritesNothing", WriteCurrentGain9935, 8, 7, 10, 127, 127, 127,
     {{32, 2, 0}, {33, 2, 0}, {36, 5, 0}, {40, 5, 0}, {60, 5, 0}}},
    {"Chip9935Spread", WriteCurrentGain9935, 8, 7, 0, 127, 64, 2,
     {{32, 2, 7}, {44, 5, 63}, {64, 5, 63}, {65, 5, 32}, {70, 5, 1}}},
    // Type 2 hands the codes over as red, blue, green: channel 1 carries blue.
    {"Chip9930Type2SwapsGreenAndBlue", WriteCurrentGain9930, 6, 4, 2, 127, 64, 3,
     {{32, 2, 3}, {36, 5, 63}, {40, 5, 1}, {44, 5, 32}}},
    {"Chip9930Type0KeepsTheOrder", WriteCurrentGain9930, 6, 4, 0, 127, 64, 3,
     {{32, 2, 7}, {33, 2, 0}, {34, 2, 7}, {36, 5, 63}, {37, 5, 32}, {38, 5, 1}}},
    {"Chip9930Grouped", WriteCurrentGain9930, 4, 0, 7, 127, 64, 3,
     {{64, 2, 7}, {65, 2, 0}, {66, 2, 7}, {68, 2, 7}, {70, 2, 7}, {72, 5, 63}, {92, 5, 63},
      {73, 5, 32}, {93, 5, 32}, {74, 5, 1}, {94, 5, 1}}},
    {"Chip9930v5Type2", WriteCurrentGain9930v5, 6, 5, 2, 127, 64, 3,
     {{64, 2, 3}, {72, 5, 63}, {80, 5, 1}, {88, 5, 32}, {32, 2, 0}, {36, 5, 0}}},
    {"Chip9930v5Type10", WriteCurrentGain9930v5, 10, 8, 10, 127, 64, 3,
     {{64, 2, 3}, {68, 2, 3}, {72, 5, 63}, {76, 5, 63}, {80, 5, 1}, {84, 5, 1}, {88, 5, 32},
      {92, 5, 32}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Encoders, CurrentLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentCodes, PanelOrderPicksTheChannels) {
  SelectChip(12, 0, 0);
  m_nRGBSeq = 1;  // blue, green, red
  WriteCurrentGainId12(127, 64, 2);
  EXPECT_EQ(DriverField(36, 5), 1u);
  EXPECT_EQ(DriverField(38, 5), 63u);
  EXPECT_EQ(DriverField(32, 2), 0u);
  EXPECT_EQ(DriverField(34, 2), 7u);
}

TEST(CurrentCodes, Chip9930Type10KeepsDoubledCopies) {
  SelectChip(6, 4, 10);
  m_nRGBSeq = 0;
  WriteCurrentGain9930(127, 64, 3);
  for (int32_t k = 5; k <= 7; ++k) {
    uint16_t v = 0;
    GetRegField(static_cast<int32_t>(ICREGADDR) + 64 + k, 0, 2, &v, 0, 1);
    EXPECT_EQ(v, 3u) << "packed " << 64 + k;
    const uint32_t high[3] = {63, 1, 32};  // red, blue, green
    for (int32_t ch = 0; ch < 3; ++ch) {
      GetRegField(static_cast<int32_t>(ICREGADDR) + 72 + 8 * ch + k, 0, 5, &v, 0, 1);
      EXPECT_EQ(v, high[ch]) << "channel " << ch << " word " << 72 + 8 * ch + k;
    }
  }
  // The plain 9930v5 encoder has no doubled copies.
  SetMainWord(int64_t{ICREGADDR} + 69, 0);
  SelectChip(6, 5, 10);
  WriteCurrentGain9930v5(127, 64, 3);
  EXPECT_EQ(DriverField(69, 15), 0u);
}

TEST(CurrentCodes, Chip9931WritesNothing) {
  SelectChip(20, 0, 0);
  WriteCurrentGain9931(127, 127, 127);
  for (int32_t w = 0; w < 100; ++w) EXPECT_EQ(MainWord(int64_t{ICREGADDR} + w), 0u) << w;
}

class CurrentFileTest : public test::SandboxTest {
 protected:
  void SetUp() override {
    m_strAppFolder = sandbox_.Dir().string() + "/";
    SelectChip(6, 5, 0);
    m_nRGBSeq = 0;
  }
};

TEST_F(CurrentFileTest, FirstLineReplacesTheCodes) {
  sandbox_.WriteFile("9930cur.txt", "10 20 30\n40 50 60\n");
  WriteCurrentGain9930v5(127, 127, 127);
  EXPECT_EQ(DriverField(36, 5), 5u);
  EXPECT_EQ(DriverField(37, 5), 10u);
  EXPECT_EQ(DriverField(38, 5), 15u);
  EXPECT_EQ(DriverField(32, 2) | DriverField(33, 2) | DriverField(34, 2), 0u);
}

TEST_F(CurrentFileTest, ReadingStopsAtTheFirstValueThatDoesNotParse) {
  // Values are 7-bit codes: 200 keeps 72.
  const struct {
    const char* text;
    uint32_t high[3];
  } cases[] = {
      {"200 x 30\n", {36, 32, 32}},
      {"11\n12 13\n", {5, 32, 32}},  // one line only
      {"", {32, 32, 32}},
  };
  for (const auto& c : cases) {
    sandbox_.WriteFile("9930cur.txt", c.text);
    WriteCurrentGain9930v5(64, 64, 64);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(DriverField(36 + k, 5), c.high[k]) << c.text;
  }
}

TEST_F(CurrentFileTest, OtherEncodersIgnoreTheFile) {
  sandbox_.WriteFile("9930cur.txt", "10 20 30\n");
  SelectChip(6, 4, 0);
  WriteCurrentGain9930(127, 127, 127);
  EXPECT_EQ(DriverField(36, 5), 63u);
}

TEST_F(CurrentFileTest, ResistanceRangeScalesOnlyChip6) {
  // 2000 ohm is range code 0: the code is halved.
  m_nResistanceEnable = 1;
  m_nResistanceR = m_nResistanceG = m_nResistanceB = 2000;
  WriteCurrentGain9930v5(100, 100, 100);
  EXPECT_EQ(DriverField(36, 5), 25u);
  SelectChip(4, 8, 0);
  WriteCurrentGain9930v5(100, 100, 100);
  EXPECT_EQ(DriverField(36, 5), 50u);
}

// Chip 6 at IP version 5 with the resistance switch on: the range of each colour's resistance
// keeps the code (up to 1500 ohm), halves it (below 3000), divides it by 4 (below 6000) or by 8.
TEST_F(CurrentFileTest, ResistanceRangesOfChip6Version5) {
  const struct {
    uint32_t ohm;
    uint32_t code;  // of 100
  } cases[] = {{1500, 100}, {1501, 50}, {4000, 25}, {5999, 25}, {6000, 12}, {7000, 12}};
  m_nResistanceEnable = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ohm);
    m_nResistanceR = m_nResistanceG = m_nResistanceB = c.ohm;
    WriteCurrentGain9930v5(100, 100, 100);
    for (int32_t k = 0; k < 3; ++k) {
      EXPECT_EQ(DriverField(36 + k, 5), c.code >> 1) << k;
      EXPECT_EQ(DriverField(32 + k, 2), (c.code & 1u) != 0 ? 7u : 0u) << k;
    }
  }
  // Each colour by its own resistance.
  m_nResistanceR = 1500, m_nResistanceG = 4000, m_nResistanceB = 7000;
  WriteCurrentGain9930v5(100, 100, 100);
  EXPECT_EQ(DriverField(36, 5), 50u);
  EXPECT_EQ(DriverField(37, 5), 12u);
  EXPECT_EQ(DriverField(38, 5), 6u);
  // The switch off keeps every code.
  m_nResistanceEnable = 0;
  WriteCurrentGain9930v5(100, 100, 100);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(DriverField(36 + k, 5), 50u) << k;
}

// At IP version 12 the open-detection range codes in words 930, 932, 934 bits 10..11 scale
// the code of their own colour; code 2 leaves that colour's fields as they are.
TEST(CurrentCodes, Id7Version12ScalesByTheOpenDetectionCodes) {
  for (uint32_t chip : {7u, 11u}) {
    SCOPED_TRACE(chip);
    SelectChip(chip, 12, 0);
    m_nRGBSeq = 1;
    for (int32_t w = 927; w <= 934; ++w) SetMainWord(w, 0);
    SetRegField(930, 10, 11, 3, 0, 0);
    SetRegField(932, 10, 11, 1, 0, 0);
    SetRegField(934, 10, 11, 2, 0, 0);
    SetRegField(934, 4, 7, 9, 0, 0);
    SetRegField(929, 2, 4, 5, 0, 0);
    WriteCurrentGainId7(100, 100, 100);
    EXPECT_EQ(FieldOf(930, 4, 7), 12u);  // 100 = 12 x 8 + 4
    EXPECT_EQ(FieldOf(927, 2, 4), 4u);
    EXPECT_EQ(FieldOf(932, 4, 7), 6u);  // 50 = 6 x 8 + 2
    EXPECT_EQ(FieldOf(928, 2, 4), 2u);
    EXPECT_EQ(FieldOf(934, 4, 7), 9u);
    EXPECT_EQ(FieldOf(929, 2, 4), 5u);
    EXPECT_EQ((Triple{FieldOf(930, 10, 11), FieldOf(932, 10, 11), FieldOf(934, 10, 11)}),
              (Triple{3, 1, 2}));
  }
}

struct Id7Case {
  const char* name;
  uint32_t chip, version;
  uint32_t code;
  uint32_t nibble;  // bits 4..7 of word 930
  uint32_t low;     // bits 2..4 of word 927
};

class CurrentId7Test : public ::testing::TestWithParam<Id7Case> {};

TEST_P(CurrentId7Test, WritesTheColourFields) {
  const Id7Case& c = GetParam();
  SelectChip(c.chip, c.version, 0);
  m_nRGBSeq = 1;  // the fields go by colour, not by channel
  WriteCurrentGainId7(c.code, 0, 0);
  EXPECT_EQ(FieldOf(930, 4, 7), c.nibble);
  EXPECT_EQ(FieldOf(927, 2, 4), c.low);
  EXPECT_EQ(FieldOf(932, 4, 7) | FieldOf(934, 4, 7), 0u);
}

const Id7Case kId7Cases[] = {
    {"Full", 7, 0, 127, 15, 0},
    {"RoundsHalfUp", 11, 3, 64, 8, 0},
    {"Small", 9, 0, 4, 0, 0},
    // Range code 0 (bits 10..11 of word 930 clear): 100 / 4 = 25 = 3 x 8 + 1.
    {"Version12RangeCode0", 7, 12, 100, 3, 1},
    {"Chip9Version12WritesNothing", 9, 12, 100, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Chips7To11, CurrentId7Test, ::testing::ValuesIn(kId7Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
