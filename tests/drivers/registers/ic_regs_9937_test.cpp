// The 9937 builder: split fields, value colours with the MPad flag, the currents rule, the
// override file and its conditions, the zero flags, the row-decoder codes, the scan table in
// its three forms and a round trip through the decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9937.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr uint32_t kBlock = 385;
constexpr uint32_t kBlack = 1024;
constexpr uint32_t kFlexOe = 1326;

class IcRegs9937Test : public test::SandboxTest {
 protected:
  // Current layout (word 0 set), version 3, colour order 0, no MPad, no alias; every field 0.
  void SetUp() override {
    iniDLL6619(24);
    std::memset(usMain, 0, sizeof usMain);
    usMain[0] = 1;
    bLoad = 1;
    ICREGADDR = kBlock;
    BLACKADDR = kBlack;
    FLEXOEADDR = kFlexOe;
    m_nRGBSeq = 0;
    m_nVersionID = 3;
    m_nLayoutCode9937 = 0;
    m_nAlias25 = m_nAlias27 = m_nAlias29 = 0;
    m_nShiftLen = 256;
    m_nScanNum = 16;
    m_n9739Mode = 0;
    m_DefaultPara.nSubFrames = 1;
    m_DefaultPara.nRepeatNum = 1;
    for (uint32_t i = 0; i < kRegFieldText9937.lineCount; ++i) {
      for (uint32_t c = 0; c < 3; ++c) kRegFieldText9937.lines[i].slots[c] = 0;
    }
    REG36_B89 = {};
  }
  // The ten register bits of register r at word position p.
  static uint32_t Reg(uint32_t r, uint32_t p) { return usMain[kBlock + 3 * r + p] & 0x3FFu; }
  static uint32_t Bits(uint32_t r, uint32_t p, uint32_t lo, uint32_t hi) {
    return (Reg(r, p) >> lo) & ((1u << (hi - lo + 1)) - 1u);
  }
  static void SetMPad() { usMain[1003] = 1u << 2; }
};

TEST_F(IcRegs9937Test, SplitFieldsCrossRegisterBoundaries) {
  N1_XY3.v[0] = 0x1D;
  P_BLSHUT_C.v[1] = 0xA5;  // register 13 bits 5..9 and register 14 bits 0..2
  BuildIcRegs9937();
  EXPECT_EQ(Bits(3, 0, 7, 9), 5u);
  EXPECT_EQ(Bits(4, 0, 0, 1), 3u);
  EXPECT_EQ(Bits(13, 1, 5, 9), 0x05u);
  EXPECT_EQ(Bits(14, 1, 0, 2), 0x5u);
  EXPECT_EQ(Reg(3, 1), 0u);
}

TEST_F(IcRegs9937Test, ComputedFields) {
  m_DefaultPara.nSubFrames = 30;  // 29: N5_INI 7, N5_INI_L 1
  m_DefaultPara.nRepeatNum = 3;   // 2: N6_INI 0, N6_INI_1 1
  m_nScanNum = 32;
  BuildIcRegs9937();
  EXPECT_EQ(N5_INI.v[2], 7u);
  EXPECT_EQ(N5_INI_L.v[2], 1u);
  EXPECT_EQ(N6_INI.v[2], 0u);
  EXPECT_EQ(N6_INI_1.v[2], 1u);
  EXPECT_EQ(NS.v[2], 31u);
  EXPECT_EQ(Bits(11, 0, 9, 9), 1u);
  EXPECT_EQ(Bits(12, 0, 0, 4), 15u);
  EXPECT_EQ(Bits(12, 0, 5, 8), 7u);
  // N6_INI_1 and N5_INI_L are written only with version 15 or layout code 50.
  EXPECT_EQ(Reg(35, 0), 0u);
  m_nLayoutCode9937 = 50;
  BuildIcRegs9937();
  EXPECT_EQ(Bits(35, 0, 7, 7), 1u);
  EXPECT_EQ(Bits(35, 0, 8, 9), 1u);
}

TEST_F(IcRegs9937Test, ColourOrderPlacesEachColour) {
  m_nRGBSeq = 1;  // red at position 2, blue at position 0
  EP_OE_L.v[0] = 0x11;
  EP_OE_L.v[2] = 0x33;
  BuildIcRegs9937();
  EXPECT_EQ(Bits(0, 2, 0, 7), 0x11u);
  EXPECT_EQ(Bits(0, 0, 0, 7), 0x33u);
}

// With the MPad flag every colour takes red's value, except the fields of its own colour.
TEST_F(IcRegs9937Test, MPadTakesRedValuesExceptOwnFields) {
  SetMPad();
  for (uint32_t c = 0; c < 3; ++c) {
    EP_OE_L.v[c] = 0x10 + c;
    N1_XY4.v[c] = 0x4 + c;
    N1_XY0.v[c] = 0x8 + c;
    N_DLY_CRAM.v[c] = 0x1 + c;
    CURRW_B.v[c] = 0x40 + c;
  }
  BuildIcRegs9937();
  for (uint32_t c = 0; c < 3; ++c) {
    EXPECT_EQ(Bits(0, c, 0, 7), 0x10u) << c;
    EXPECT_EQ(Bits(19, c, 2, 9), 0x40u) << c;
    EXPECT_EQ(Bits(3, c, 2, 6), 0x4u + c) << c;
    EXPECT_EQ(Bits(5, c, 2, 6), 0x8u + c) << c;
    EXPECT_EQ(Bits(29, c, 6, 9), 0x1u + c) << c;
  }
}

// Aliases 25 and 29 write the currents in word order with each colour's own value; the open
// detection levels keep the colour order.
TEST_F(IcRegs9937Test, CurrentsRuleOfAliases25And29) {
  SetMPad();
  m_nRGBSeq = 1;
  m_nAlias25 = 1;
  for (uint32_t c = 0; c < 3; ++c) {
    CURRW_B.v[c] = 0x40 + c;
    V_DET_OPEN.v[c] = 1 + c;
    EP_OE_L.v[c] = 0x10 + c;
  }
  BuildIcRegs9937();
  for (uint32_t c = 0; c < 3; ++c) EXPECT_EQ(Bits(19, c, 2, 9), 0x40u + c) << c;
  EXPECT_EQ(Bits(27, 2, 8, 9), 1u);  // red at its colour position
  EXPECT_EQ(Bits(27, 0, 8, 9), 3u);
  EXPECT_EQ(Bits(0, 0, 0, 7), 0x10u);  // a "v" field still takes red's value
}

struct OverrideCase {
  const char* name;
  uint32_t version, code, alias;
  bool applied;
};

class IcRegs9937Override : public IcRegs9937Test,
                           public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(IcRegs9937Override, AppliesOnlyToTheWideSetOrAnAlias) {
  const OverrideCase& c = GetParam();
  m_nVersionID = c.version;
  m_nLayoutCode9937 = c.code;
  m_nAlias27 = c.alias == 27;
  m_nAlias29 = c.alias == 29;
  if (c.version == 15) usMain[0] = 0;  // keep the scan table out of the way of the block
  std::string text = "EP_OE_L        =1ff,22,33\nEP_OE_M        =3,1,2\n";
  for (int i = 2; i < 34; ++i) text += "X=0,0,0\n";
  text += "NS             =7,7,7\n";
  sandbox_.WriteFile("9937reg.txt", text);
  BuildIcRegs9937();
  if (c.applied) {
    EXPECT_EQ(EP_OE_L.v[0], 0xFFu);  // limited to the field's eight register bits
    EXPECT_EQ(EP_OE_L.v[1], 0x22u);
    EXPECT_EQ(Bits(0, 0, 8, 9), 3u);
    EXPECT_EQ(NS.v[0], 7u);  // the file's value replaces the computed one
  } else {
    EXPECT_EQ(EP_OE_L.v[0], 0u);
    EXPECT_EQ(Reg(0, 0), 0u);
    EXPECT_EQ(NS.v[0], 15u);
  }
}

INSTANTIATE_TEST_SUITE_P(Conditions, IcRegs9937Override,
                         ::testing::Values(OverrideCase{"Plain", 3, 0, 0, false},
                                           OverrideCase{"Version15", 15, 0, 0, true},
                                           OverrideCase{"Code50", 3, 50, 0, true},
                                           OverrideCase{"Alias27", 3, 0, 27, true},
                                           OverrideCase{"Alias29", 3, 0, 29, true}),
                         [](const ::testing::TestParamInfo<OverrideCase>& info) {
                           return info.param.name;
                         });

// The flag covers the 34 registers (102 words), or 160 (480 words) with version 15.
TEST_F(IcRegs9937Test, ZeroFlagOverEveryRegisterWord) {
  struct Case {
    uint32_t version;
    uint32_t words;
  };
  for (const Case& c : {Case{3, 102}, Case{15, 480}}) {
    SetUp();
    m_nVersionID = c.version;
    usMain[0] = 0;
    m_nLayoutCode9937 = 0;
    FLEXOEADDR = 2000;
    EP_OE_L.v[1] = 1;
    usMain[kBlock + 5] = 1u << 10;  // a stale flag on a word that gets a field below
    usMain[kBlock + c.words] = 0;   // past the registers: untouched
    M_UD.v[2] = 1;                  // register 13, word 41
    BuildIcRegs9937();
    for (uint32_t i = 0; i < c.words; ++i) {
      const bool zero = (usMain[kBlock + i] & 0x3FF) == 0;
      ASSERT_EQ((usMain[kBlock + i] >> 10) & 1u, zero ? 1u : 0u) << c.version << " word " << i;
    }
    EXPECT_EQ(usMain[kBlock + 1] >> 10, 0u);
    EXPECT_EQ(usMain[kBlock + c.words], 0u) << c.version;
  }
}

TEST_F(IcRegs9937Test, RowDecoderCodes) {
  auto code = [](uint32_t c) { return static_cast<uint16_t>(((c / 16) << 12) | ((c % 16) << 8)); };
  usMain[kBlack + 0] = code(34);
  usMain[kBlack + 1] = code(38);
  usMain[kBlack + 2] = code(35);
  usMain[kBlack + 3] = code(23);
  usMain[kBlack + 31] = code(41);
  usMain[kBlack + 32] = code(34);  // past the 32 words
  usMain[kBlack + 4] = code(36) | 0x3F;
  m_nRowBankingMode[0] = 2;
  m_nRowPullVoltage[0] = 6;
  m_nRowPullVoltage[1] = 5;
  m_nRowPullVoltageCut[0] = 0xD;
  BuildIcRegs9937();
  EXPECT_EQ(usMain[kBlack + 0], code(34) | 15);
  EXPECT_EQ(usMain[kBlack + 1], code(38) | 2);
  EXPECT_EQ(usMain[kBlack + 2], code(35) | (2 << 4) | 5);
  EXPECT_EQ(usMain[kBlack + 3], code(23) | (1 << 2));
  EXPECT_EQ(usMain[kBlack + 31], code(41) | (5 << 3));
  EXPECT_EQ(usMain[kBlack + 32], code(34));
  EXPECT_EQ(usMain[kBlack + 4], code(36) | 0x3F);
  m_n9739Mode = 8;
  BuildIcRegs9937();
  EXPECT_EQ(usMain[kBlack + 0], code(34) | 7);
}

struct ScanCase {
  const char* name;
  uint16_t word0;
  uint32_t version, code;
};

class IcRegs9937Scan : public IcRegs9937Test, public ::testing::WithParamInterface<ScanCase> {};

// Shift length 256: entries 15 down to 0, then zeros.
TEST_P(IcRegs9937Scan, ScanTableForms) {
  const ScanCase& c = GetParam();
  usMain[0] = c.word0;
  m_nVersionID = c.version;
  m_nLayoutCode9937 = c.code;
  for (uint32_t i = 0; i < 260; ++i) usMain[kFlexOe - 90 + i] = 0x1FF;
  BuildIcRegs9937();
  auto word = [&](int32_t i, int32_t j) -> uint16_t {
    if (c.word0 == 0) return usMain[kFlexOe + 3 * i + j];
    if (c.version == 15) return usMain[kFlexOe - i];
    return usMain[kFlexOe + i];
  };
  const int32_t entries = c.word0 == 0 ? (c.code == 50 ? 25 : 42) : (c.version == 15 ? 80 : 128);
  for (int32_t i = 0; i < entries; ++i) {
    for (int32_t j = 0; j < (c.word0 == 0 ? 3 : 1); ++j) {
      const uint16_t expected = i < 16 ? static_cast<uint16_t>(0x100 | (15 - i)) : 0;
      ASSERT_EQ(word(i, j), expected) << i << "," << j;
    }
  }
  // The word after the table keeps its value.
  if (c.word0 == 0) {
    EXPECT_EQ(usMain[kFlexOe + 3 * entries], 0x1FF);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, IcRegs9937Scan,
    ::testing::Values(ScanCase{"Older", 0, 3, 0}, ScanCase{"OlderCode50", 0, 3, 50},
                      ScanCase{"Current", 1, 3, 0}, ScanCase{"CurrentVersion15", 1, 15, 0}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// Version 15 keeps bit 8 of a used entry as it stands.
TEST_F(IcRegs9937Test, Version15ScanKeepsBit8) {
  m_nVersionID = 15;
  usMain[kFlexOe] = 0;
  usMain[kFlexOe - 1] = 0x100;
  BuildIcRegs9937();
  EXPECT_EQ(usMain[kFlexOe], 15);
  EXPECT_EQ(usMain[kFlexOe - 1], 0x100 | 14);
}

// In-range fields written by the builder come back from the decoder.
TEST_F(IcRegs9937Test, RoundTripThroughTheDecoder) {
  struct Field {
    RegFieldTriple* field;
    uint32_t width;
  };
  const Field fields[] = {
      {&EP_OE_L, 8},      {&EP_OE_H, 6},    {&PLL_DIV, 3},     {&N1_XY3, 5},     {&N1_XY1, 5},
      {&N1_DELTA, 5},     {&N1_D20_INI, 5}, {&N1_D21_STEP, 2}, {&N1_END_REM, 6}, {&P_BLSHUT_C, 8},
      {&NF13, 4},         {&NF16, 3},       {&MODE_CURR, 1},   {&CURRW_R, 8},    {&CURRW_G, 8},
      {&CURR_DELTA_B, 7}, {&VC1_G, 6},      {&VC3_R, 6},       {&V_DET_OPEN, 3}, {&N_DLY_CRAM, 4},
      {&VC4_B, 6},        {&NWR_INI1, 2},
  };
  test::ImageBuilder b(1024);
  b.Word(0, 1).StoredChipId(24).IpVersion(3);
  b.Word(118, 130).Word(122, 226).Word(123, 1320).Word(124, 2042).Word(125, kBlock - 3);
  b.Word(126, 1024).Word(127, 1056);
  b.Field(4, 4, 8, 2).Field(9, 8, 13, 15).Field(10, 0, 6, 15);
  std::vector<uint8_t> bytes = b.Bytes();
  ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
  ASSERT_EQ(ICREGADDR, kBlock);

  uint32_t seed = 0x2D;
  for (const Field& f : fields) {
    for (uint32_t c = 0; c < 3; ++c) {
      seed = seed * 1103515245u + 12345u;
      f.field->v[c] = (seed >> 8) & ((1u << f.width) - 1u);
    }
  }
  std::vector<RegFieldTriple> written;
  for (const Field& f : fields) written.push_back(*f.field);
  BuildIcRegs9937();

  test::ImageBuilder back(1024);
  for (uint32_t i = 0; i < 1024; ++i) back.Word(i, usMain[i]);
  for (const Field& f : fields) *f.field = {};
  bytes = back.Bytes();
  ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
  for (size_t k = 0; k < std::size(fields); ++k) {
    for (uint32_t c = 0; c < 3; ++c) {
      EXPECT_EQ(fields[k].field->v[c], written[k].v[c]) << "field " << k << " colour " << c;
    }
  }
}

}  // namespace
}  // namespace lp
