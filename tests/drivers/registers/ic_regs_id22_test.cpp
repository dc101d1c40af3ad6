// The chip-22 register block: 216-bit register values cut into 24 registers of 9 bits per
// colour, zero registers sent as 0x200, the override file and the block's bounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "drivers/registers/build_ic_registers.h"
#include "ledparam.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9832.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr uint32_t kBlock = 39;
constexpr uint16_t kSentinel = 0xBEEF;

// Image word of register k of colour c (0 red, 1 green, 2 blue).
uint32_t RegisterWord(uint32_t k, uint32_t c) { return ICREGADDR + 3 * k + c; }

class IcRegsId22Test : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(22);
    ICREGADDR = kBlock;
    for (uint32_t w = 0; w < 1024; ++w) usMain[w] = kSentinel;
  }
  // The 88 fields in listing order.
  static uint32_t& Field(uint32_t line) { return *kRegFieldText9832.lines[line].slots; }
  static void ClearFields() {
    for (uint32_t i = 0; i < kRegFieldText9832.lineCount; ++i) Field(i) = 0;
  }
};

TEST_F(IcRegsId22Test, AllZeroFieldsSendEveryRegisterAs0x200AndTouchNothingElse) {
  BuildIcRegisters();
  for (uint32_t k = 0; k < 24; ++k) {
    for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(usMain[RegisterWord(k, c)], 0x200) << k << c;
  }
  EXPECT_EQ(usMain[kBlock - 1], kSentinel);
  EXPECT_EQ(usMain[kBlock + 72], kSentinel);
}

TEST_F(IcRegsId22Test, FieldsFillTheRegistersFromTheLowEnd) {
  reg9832::EP_OE_L = 0xAB;
  reg9832::EP_OE_H = 0x01;
  BuildIcRegsId22();
  for (uint32_t c = 0; c < 3; ++c) {
    EXPECT_EQ(usMain[RegisterWord(0, c)], 0x1AB);  // bit 8 is bit 0 of EP_OE_H
    EXPECT_EQ(usMain[RegisterWord(1, c)], 0x200);
  }
}

struct PlacementCase {
  const char* name;
  uint32_t* field;
  uint32_t value;
  uint32_t colour;  // the colour whose registers change
  bool perColour;
  uint32_t register_;  // register k
  uint16_t word;
};

class IcRegsId22Placement : public IcRegsId22Test,
                            public ::testing::WithParamInterface<PlacementCase> {};

// Fields saturate at their width; a per-colour field changes only its own colour.
TEST_P(IcRegsId22Placement, LandsInItsRegister) {
  const PlacementCase& p = GetParam();
  *p.field = p.value;
  BuildIcRegsId22();
  for (uint32_t c = 0; c < 3; ++c) {
    const bool changed = !p.perColour || c == p.colour;
    EXPECT_EQ(usMain[RegisterWord(p.register_, c)], changed ? p.word : 0x200) << c;
  }
}

const PlacementCase kPlacements[] = {
    {"N0Ini0", &reg9832::N0_INI0, 2, 0, false, 2, 0x002},
    {"CurrW1GreenSaturated", &reg9832::CURRW1_G, 0xFFFF, 1, true, 7, 0x01F},
    {"MCdnGreen", &reg9832::M_CDN_G, 1, 1, true, 18, 0x001},
    {"MCdnBlue", &reg9832::M_CDN_B, 1, 2, true, 18, 0x001},
    {"N2Topen1", &reg9832::N2_TOPEN_1, 1, 0, false, 22, 0x020},
    {"Ver", &reg9832::VER, 3, 0, false, 22, 0x180},
    {"Non", &reg9832::NON, 0xFF, 0, false, 23, 0x1FE},
    {"NegativeSaturatesToZero", &reg9832::NON, 0x80000000u, 0, false, 23, 0x200},
};

INSTANTIATE_TEST_SUITE_P(Fields, IcRegsId22Placement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// Each field, alone at all ones, decodes back from the image into itself and nothing else.
TEST_F(IcRegsId22Test, EveryFieldRoundTripsThroughTheDecoderAlone) {
  for (uint32_t line = 0; line < kRegFieldText9832.lineCount; ++line) {
    ClearFields();
    Field(line) = 0x7FFFFFFF;
    BuildIcRegsId22();
    test::ImageBuilder b(1024);
    b.StoredChipId(22);
    for (uint32_t w = kBlock; w < kBlock + 72; ++w) b.Word(w, usMain[w]);
    ClearFields();
    const std::vector<uint8_t> bytes = b.Bytes();
    ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
    for (uint32_t i = 0; i < kRegFieldText9832.lineCount; ++i) {
      if (i == line) {
        EXPECT_NE(Field(i), 0u) << kRegFieldText9832.lines[i].label;
      } else {
        EXPECT_EQ(Field(i), 0u) << kRegFieldText9832.lines[line].label << " spills into "
                                << kRegFieldText9832.lines[i].label;
      }
    }
    ICREGADDR = kBlock;
  }
}

// The override lines in listing order; only some of them are taken.
std::string OverrideFile(uint32_t lines, uint32_t value) {
  std::string text;
  for (uint32_t i = 0; i < lines; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%s=%x\n", kRegFieldText9832.lines[i].label, value);
    text += line;
  }
  return text;
}

TEST_F(IcRegsId22Test, OverrideFileReplacesOnlyItsTakenLines) {
  sandbox_.WriteFile("9832reg.txt", OverrideFile(88, 1));
  BuildIcRegsId22();
  EXPECT_EQ(reg9832::EP_OE_L, 0u);       // line 0: read, ignored
  EXPECT_EQ(reg9832::DISMODE, 1u);       // line 2
  EXPECT_EQ(reg9832::N4_INI0, 0u);       // line 7: set by the scan count only
  EXPECT_EQ(reg9832::CURRW1_R, 0u);      // per-colour analog fields come from the setters
  EXPECT_EQ(reg9832::V_DET_OPEN_G, 0u);  // line 62
  EXPECT_EQ(reg9832::V_DET_SHOT_G, 1u);  // line 65
  EXPECT_EQ(reg9832::M_CDN_R, 0u);       // line 68
  EXPECT_EQ(reg9832::P_BLSHUT_C_B, 1u);  // line 73
  EXPECT_EQ(reg9832::NON, 1u);           // line 87
  // DISMODE is bits 16..17 of the value: bits 7..8 of register 1.
  EXPECT_EQ(usMain[RegisterWord(1, 2)], 0x080);
}

TEST_F(IcRegsId22Test, ShortFileAndLinesWithoutEqualsKeepTheirFields) {
  reg9832::DISMODE = 2;
  reg9832::N20_INI0 = 9;
  reg9832::NON = 0x33;
  sandbox_.WriteFile("9832reg.txt", "EP_OE_L=1\nEP_OE_H=1\nDISMODE\nN0_INI0=1\nN1_INI0_END=0x3f\n");
  BuildIcRegsId22();
  EXPECT_EQ(reg9832::DISMODE, 2u);
  EXPECT_EQ(reg9832::N1_INI0_END, 0x3Fu);
  EXPECT_EQ(reg9832::N20_INI0, 9u);
  EXPECT_EQ(reg9832::NON, 0x33u);
}

TEST_F(IcRegsId22Test, BlockStopsBeforeTheTailSummary) {
  ICREGADDR = 900;  // registers 11 and up would reach word 933
  BuildIcRegsId22();
  EXPECT_EQ(usMain[932], 0x200);
  for (uint32_t w = 933; w < 1024; ++w) EXPECT_EQ(usMain[w], kSentinel) << w;
}

}  // namespace
}  // namespace lp
