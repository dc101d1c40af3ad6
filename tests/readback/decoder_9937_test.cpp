// The 9937 decoder (chip id 24, requested as 24, 25, 27 or 29) through loads: the two layouts
// and their section bases, the 10-bit register streams and their colour positions, the
// decoding groups, the listing, the tail defaults, the re-selection and the hand-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

constexpr uint32_t kBlock = 385;  // the driver block of both test layouts with a section table

// Register word k of the colour at word position p (0..2) of the block at 385; a version-15
// image stores group k at group 159 - k.
void PutRegister(ImageBuilder& b, uint32_t k, uint32_t p, uint16_t value, bool reversed = false) {
  const uint32_t group = reversed ? 159 - k : k;
  b.Word(kBlock + 3 * group + p, value);
}

// A table-layout image whose section table puts the driver block at 385, with timing the plan
// keeps: divider 3, scan 16, shift length 256 and the tail defaults (125 MHz, 60 Hz).
ImageBuilder TableImage(uint32_t version) {
  ImageBuilder b(1024);
  b.Word(0, 1).StoredChipId(24).IpVersion(version);
  b.Word(118, 130).Word(122, 226).Word(123, 1320).Word(124, 2042).Word(125, kBlock - 3);
  b.Word(126, 1024).Word(127, 1056);
  b.Field(4, 4, 8, 2).Field(9, 8, 13, 15).Field(10, 0, 6, 15);
  return b;
}

// A fixed-layout image with the same timing and the given layout code.
ImageBuilder FixedImage(uint32_t code) {
  ImageBuilder b(1024);
  b.StoredChipId(24).Field(6, 0, 7, code).Word(3, (15 << 8) | 3).Word(4, 16);
  return b;
}

class Decoder9937Test : public test::SandboxTest {
 protected:
  static uint32_t Load(const ImageBuilder& b) {
    const std::vector<uint8_t> bytes = b.Bytes();
    return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  static std::vector<uint16_t> HandBack(uint32_t words) {
    std::vector<uint16_t> out(words, 0xEEEE);
    EXPECT_EQ(getConfigBuffer6619(out.data(), static_cast<int32_t>(2 * words)), LP_OK);
    return out;
  }
  std::vector<std::string> Listing() const {
    const std::string text = sandbox_.ReadFile("9937reg_out.txt");
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
      lines.push_back(text.substr(from, at - from));
      from = at + 2;
    }
    EXPECT_EQ(from, text.size());
    return lines;
  }
};

struct BaseCase {
  const char* name;
  bool table;
  uint32_t version, code;
  uint32_t ipreg, scanprg, scan, icreg, zq, black, flexoe, curtab;
};

class Decoder9937Bases : public Decoder9937Test, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(Decoder9937Bases, SetsTheBasesOfItsLayout) {
  const BaseCase& c = GetParam();
  iniDLL6619(24);
  EXPECT_EQ(Load(c.table ? TableImage(c.version) : FixedImage(c.code)), LP_OK);
  EXPECT_EQ(IPREGADDR, c.ipreg);
  EXPECT_EQ(SCANPRGADDR, c.scanprg);
  EXPECT_EQ(SCANADDR, c.scan);
  EXPECT_EQ(ICREGADDR, c.icreg);
  EXPECT_EQ(ZQ9737ADDR, c.zq);
  EXPECT_EQ(BLACKADDR, c.black);
  EXPECT_EQ(FLEXOEADDR, c.flexoe);
  EXPECT_EQ(CURTABADDR, c.curtab);
}

// The fixed layout keeps SCANPRGADDR, SCANADDR and CURTABADDR at their initial values.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Decoder9937Bases,
    ::testing::Values(
        BaseCase{"TableVersion3", true, 3, 0, 4, 130, 226, 385, 1056, 1024, 1326, 2045},
        BaseCase{"TableVersion15", true, 15, 0, 4, 130, 226, 385, 1056, 1024, 1314, 2045},
        BaseCase{"Fixed", false, 0, 33, 0, 68, 225, 69, 764, 700, 199, 0},
        BaseCase{"FixedCode50", false, 0, 50, 0, 68, 225, 69, 764, 700, 249, 0}),
    [](const ::testing::TestParamInfo<BaseCase>& info) { return info.param.name; });

TEST_F(Decoder9937Test, TableLayoutIpBlock) {
  iniDLL6619(24);
  ImageBuilder b = TableImage(3);
  b.Field(4, 4, 8, 4).Field(17, 1, 1, 1);   // divider (4 | 32) + 1
  b.Field(9, 8, 13, 7).Field(10, 0, 6, 7);  // scan 8, shift length 128
  b.Field(14, 5, 6, 3);                     // 16-to-16 mode and 32-port mode
  b.Field(6, 6, 6, 1).Field(28, 5, 7, 5).Field(1020, 0, 2, 2).Field(936, 9, 9, 1);
  Load(b);
  EXPECT_EQ(m_nShiftClockDiv, 37u);
  EXPECT_EQ(m_nScanNum, 8u);
  EXPECT_EQ(m_nShiftLen, 128u);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(m_n32Port, 1u);
  EXPECT_EQ(nSclk_mode, 1u);
  EXPECT_EQ(m_nClockPhase, 5u);
  EXPECT_EQ(m_nRGBSeq, 2u);
  EXPECT_EQ(m_nHubBoardFlag, 1u);
}

TEST_F(Decoder9937Test, FixedLayoutIpBlockTakesTheDividerAsStored) {
  iniDLL6619(24);
  ImageBuilder b = FixedImage(33);
  b.Word(3, (7 << 8) | 4).Word(4, 8).Field(8, 12, 12, 1).Field(7, 12, 15, 9);
  b.Field(2, 6, 6, 1).Field(981, 0, 3, 2);  // control card 2 sets the hub board flag
  Load(b);
  EXPECT_EQ(m_nShiftClockDiv, 4u);
  EXPECT_EQ(m_nScanNum, 8u);
  EXPECT_EQ(m_nShiftLen, 128u);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(m_nRGBSeq, 9u);
  EXPECT_EQ(nSclk_mode, 1u);
  EXPECT_EQ(m_n32Port, 0u);
  EXPECT_EQ(m_nHubBoardFlag, 1u);
  EXPECT_EQ(m_nLayoutCode9937, 33u);
}

TEST_F(Decoder9937Test, FieldsRunAcrossRegisterWordsAtTheColourPositions) {
  iniDLL6619(24);
  ImageBuilder b = TableImage(3);
  b.Field(1020, 0, 2, 1);  // RGB order 1: red at position 2, blue at position 0
  // N1_XY3 = 0x1D for red: bits 7..9 of register word 3 hold 5, bits 0..1 of word 4 hold 3.
  PutRegister(b, 3, 2, 5 << 7);
  PutRegister(b, 4, 2, 3);
  PutRegister(b, 3, 0, 1 << 7);
  // EP_OE_L, EP_OE_M and EP_OE_H of green; bits 10..15 carry no field.
  PutRegister(b, 0, 1, 0xFC00 | (2 << 8) | 0xAB);
  PutRegister(b, 1, 1, 0x3F);
  Load(b);
  EXPECT_EQ(N1_XY3.v[0], 0x1Du);
  EXPECT_EQ(N1_XY3.v[1], 0u);
  EXPECT_EQ(N1_XY3.v[2], 1u);
  EXPECT_EQ(EP_OE_L.v[1], 0xABu);
  EXPECT_EQ(EP_OE_M.v[1], 2u);
  EXPECT_EQ(EP_OE_H.v[1], 0x3Fu);
  EXPECT_EQ(Listing()[12], "N1_XY3         =1d,0,1");
}

struct PositionCase {
  const char* name;
  uint32_t requested, mpad;
  bool wordOrder;  // the current fields read at positions 0, 1, 2
};

class Decoder9937Currents : public Decoder9937Test,
                            public ::testing::WithParamInterface<PositionCase> {};

TEST_P(Decoder9937Currents, CurrentFieldsTakeWordOrderOnlyWithMPadOnAliases25And29) {
  const PositionCase& c = GetParam();
  iniDLL6619(c.requested);
  ImageBuilder b = TableImage(3);
  b.Field(1020, 0, 2, 1).Field(1003, 2, 3, c.mpad);
  // CURRW_R starts at bit 6 of register word 17; EP_OE_L is a main-position field.
  PutRegister(b, 17, 0, 0xF << 6);
  PutRegister(b, 17, 2, 0x5 << 6);
  PutRegister(b, 0, 0, 0x10);
  PutRegister(b, 0, 2, 0x20);
  Load(b);
  EXPECT_EQ(CURRW_R.v[0], c.wordOrder ? 0xFu : 0x5u);
  EXPECT_EQ(CURRW_R.v[2], c.wordOrder ? 0x5u : 0xFu);
  EXPECT_EQ(EP_OE_L.v[0], 0x20u);
  EXPECT_EQ(EP_OE_L.v[2], 0x10u);
}

INSTANTIATE_TEST_SUITE_P(Requests, Decoder9937Currents,
                         ::testing::Values(PositionCase{"Alias29MPad", 29, 1, true},
                                           PositionCase{"Alias25MPad3", 25, 3, true},
                                           PositionCase{"Alias29NoMPad", 29, 0, false},
                                           PositionCase{"Alias27MPad", 27, 1, false},
                                           PositionCase{"Chip24MPad", 24, 2, false}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                           return info.param.name;
                         });

struct GroupCase {
  const char* name;
  uint32_t requested, version;
  bool v, f, e;
};

class Decoder9937Groups : public Decoder9937Test,
                          public ::testing::WithParamInterface<GroupCase> {};

// Fields outside the active groups are not decoded: they keep their load-time zero, whatever
// they held before the load.
TEST_P(Decoder9937Groups, FieldsOutsideTheActiveGroupsAreNotDecoded) {
  const GroupCase& c = GetParam();
  iniDLL6619(c.requested);
  for (RegFieldTriple* t : {&I_SLOW, &REG36_B89, &M_FS, &M5060, &V_DET1_OPEN}) *t = {{9, 9, 9}};
  ImageBuilder b = TableImage(c.version);
  const bool reversed = c.version == 15;
  for (uint32_t p = 0; p < 3; ++p) {
    PutRegister(b, 32, p, 1 << 7, reversed);  // I_SLOW (V)
    PutRegister(b, 36, p, 3 << 8, reversed);  // register 36 bits 8..9 (V)
    PutRegister(b, 50, p, 1, reversed);       // M_FS (F)
    PutRegister(b, 51, p, 1 << 7, reversed);  // M5060 (E)
    PutRegister(b, 28, p, 6 << 1, reversed);  // V_DET_SHOTR and V_DET1_OPEN (E)
  }
  EXPECT_EQ(Load(b), LP_OK);
  for (uint32_t colour = 0; colour < 3; ++colour) {
    EXPECT_EQ(I_SLOW.v[colour], c.v ? 1u : 0u);
    EXPECT_EQ(REG36_B89.v[colour], c.v ? 3u : 0u);
    EXPECT_EQ(M_FS.v[colour], c.f ? 1u : 0u);
    EXPECT_EQ(M5060.v[colour], c.e ? 1u : 0u);
    EXPECT_EQ(V_DET1_OPEN.v[colour], c.e ? 6u : 0u);
    EXPECT_EQ(V_DET_SHOTR.v[colour], 6u);
  }
  EXPECT_EQ(Listing().size(), 129u);
}

INSTANTIATE_TEST_SUITE_P(Requests, Decoder9937Groups,
                         ::testing::Values(GroupCase{"Chip24", 24, 3, false, false, false},
                                           GroupCase{"Chip24Version15", 24, 15, true, false, false},
                                           GroupCase{"Alias27", 27, 3, false, true, false},
                                           GroupCase{"Alias25", 25, 3, false, true, true},
                                           GroupCase{"Alias29Version15", 29, 15, true, true, true}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                           return info.param.name;
                         });

TEST_F(Decoder9937Test, LayoutCode50DoesNotOutliveTheLoad) {
  iniDLL6619(24);
  EXPECT_EQ(Load(FixedImage(50)), LP_OK);
  ImageBuilder b = TableImage(3);
  PutRegister(b, 32, 0, 1 << 7);  // I_SLOW of red
  EXPECT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nLayoutCode9937, 33u);
  EXPECT_EQ(I_SLOW.v[0], 0u);
}

TEST_F(Decoder9937Test, CramDelayAndIopRulesOfAliases25And29) {
  ImageBuilder b = TableImage(3);
  PutRegister(b, 29, 0, 0xA << 6);  // N_DLY_CRAM bits 0..3 of red
  PutRegister(b, 51, 0, 1 << 8);    // its bit 4 in the E group
  PutRegister(b, 52, 0, 1024);      // red's register word 52 untouched
  PutRegister(b, 52, 1, 3 << 7);    // green: IOP_AMP 3
  iniDLL6619(25);
  Load(b);
  EXPECT_EQ(N_DLY_CRAM.v[0], 0x1Au);
  EXPECT_EQ(IOP_AMP.v[0], 1u);
  EXPECT_EQ(IOP_F.v[0], 1u);
  EXPECT_EQ(ICLOSE.v[0], 1u);
  EXPECT_EQ(IOP_AMP.v[1], 3u);
  EXPECT_EQ(IOP_F.v[1], 0u);
  EXPECT_EQ(ICLOSE.v[1], 0u);
  EXPECT_EQ(IOP_AMP.v[2], 0u);

  iniDLL6619(24);
  IOP_AMP = {{7, 7, 7}};
  Load(b);
  EXPECT_EQ(N_DLY_CRAM.v[0], 0xAu);
  EXPECT_EQ(IOP_AMP.v[0], 0u);  // not decoded for chip 24: the load-time value
}

TEST_F(Decoder9937Test, Version15BlockIsReadInOrderAndHandedBackAsStored) {
  iniDLL6619(24);
  ImageBuilder b = TableImage(15);
  // Register word 0 of the first triplet is stored in the last one.
  b.Word(862, 0x11).Word(863, 0x22).Word(864, 0x33).Word(385, 0x44);
  EXPECT_EQ(Load(b), LP_OK);
  EXPECT_EQ(EP_OE_L.v[0], 0x11u);
  EXPECT_EQ(EP_OE_L.v[1], 0x22u);
  EXPECT_EQ(EP_OE_L.v[2], 0x33u);
  EXPECT_EQ(usMain[385], 0x11u);
  EXPECT_EQ(usMain[862], 0x44u);
  EXPECT_EQ(HandBack(1024), b.Words());
  const std::vector<std::string> lines = Listing();
  ASSERT_EQ(lines.size(), 129u);
  EXPECT_EQ(lines[0], "EP_OE_L        =11,22,33");
  EXPECT_EQ(lines[95].rfind("P_OPEN1       =", 0), 0u);
  EXPECT_EQ(lines[95], lines[114]);
  EXPECT_EQ(lines[128], "V_DET2_OPEN       =0,0,0");
}

TEST_F(Decoder9937Test, ZeroTailWordsTakeTheDefaults) {
  iniDLL6619(24);
  EXPECT_EQ(Load(TableImage(3)), LP_OK);
  EXPECT_EQ(m_nSysClock, 125u);
  EXPECT_EQ(m_nFieldFrequence, 60u);
  EXPECT_EQ(m_nGammaStart, 2u);
  EXPECT_EQ(m_nGammaMax, 65535u);
  EXPECT_EQ(m_nGammaStep, 1u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nFamilyA, 64u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  EXPECT_EQ(m_nBrightBF, 100u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.95);
  EXPECT_EQ(m_nMinPulse, 1u);
  EXPECT_EQ(m_nTotalLine, 64u);
  EXPECT_EQ(m_nOEHiLevel, 3u);
  EXPECT_EQ(m_nOELoLevel, 3u);
  EXPECT_EQ(m_nRowPullVoltage[0], 4u);  // bit 2 is stored inverted
  EXPECT_EQ(m_nStartScan0, 16u);        // ExplainStartScan replaces a stored 0
  EXPECT_EQ(m_nStartScan3, 0u);
}

TEST_F(Decoder9937Test, StoredTailWords) {
  iniDLL6619(24);
  ImageBuilder b = TableImage(3);
  b.Word(995, 65436).Word(987, 250);                              // red a -1.0, blue c 2.5
  b.Field(984, 0, 3, 5).Field(986, 15, 15, 1);                    // OE high level 21
  b.Field(983, 0, 3, 1);                                          // OE low level 1, raised to 3
  b.Field(999, 6, 7, 1).Field(999, 8, 9, 2).Field(984, 5, 5, 1);  // pull voltages 5 and 2
  b.Field(999, 13, 15, 5).Field(981, 14, 14, 1);                  // red cut 13
  b.Field(1008, 8, 15, 44).Field(981, 11, 13, 1);                 // 300 Hz
  b.Field(1020, 3, 7, 3).Word(1013, 6000).Field(1006, 0, 7, 1);
  Load(b);
  EXPECT_DOUBLE_EQ(m_dErrorR[0], -1.0);
  EXPECT_DOUBLE_EQ(m_dErrorB[2], 2.5);
  EXPECT_EQ(m_nOEHiLevel, 21u);
  EXPECT_EQ(m_nOELoLevel, 3u);
  EXPECT_EQ(m_nRowPullVoltage[0], 5u);
  EXPECT_EQ(m_nRowPullVoltage[1], 2u);
  EXPECT_EQ(m_nRowPullVoltageCut[0], 13u);
  EXPECT_EQ(m_nFieldFrequence, 300u);
  EXPECT_EQ(m_n9739Mode, 3u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.6);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 2u);
}

struct SelectCase {
  const char* name;
  uint32_t family, rateLo;  // words 1005 bits 8..15 and 1004
  uint32_t modeId, familyAfter, rateHi, subFrames;
};

class Decoder9937Select : public Decoder9937Test,
                          public ::testing::WithParamInterface<SelectCase> {};

TEST_P(Decoder9937Select, ReselectsTheStoredCandidate) {
  const SelectCase& c = GetParam();
  iniDLL6619(24);
  ImageBuilder b = TableImage(3);
  b.Field(1005, 8, 15, c.family).Word(1004, static_cast<uint16_t>(c.rateLo));
  ASSERT_EQ(Load(b), LP_OK);
  ASSERT_LT(m_nDefaultIndex, m_nRefreshRateNum);
  EXPECT_EQ(m_RefreshRateList[m_nDefaultIndex].Mode9937.nId, c.modeId);
  EXPECT_EQ(m_DefaultPara.nFamilyA, c.familyAfter);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, c.rateHi);
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.subFrames);
}

// No stored match: the default rule prefers the 3840 Hz candidate and copies its summary.
INSTANTIATE_TEST_SUITE_P(
    Stored, Decoder9937Select,
    ::testing::Values(SelectCase{"Defaults", 0, 0, 15, 64, 3840, 64},
                      SelectCase{"Factor128Repeat2", 128, 120, 34, 128, 7680, 64},
                      SelectCase{"Factor48Repeat3", 48, 180, 38, 48, 2880, 16},
                      SelectCase{"NoMatch", 200, 60, 15, 64, 3840, 64}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return info.param.name; });

TEST_F(Decoder9937Test, NoCandidateGives7AndDropsTheIndex) {
  iniDLL6619(24);
  ASSERT_EQ(Load(TableImage(3)), LP_OK);
  ASSERT_NE(m_nDefaultIndex, 0u);
  ImageBuilder b = FixedImage(33);
  b.Word(3, 15 << 8);  // a stored divider of 0 cannot be planned
  EXPECT_EQ(Load(b), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(ICREGADDR, 69u);
  EXPECT_EQ(Listing().size(), 129u);
}

struct RefusedCase {
  const char* name;
  uint32_t version, word, value;
};

class Decoder9937Refused : public Decoder9937Test,
                           public ::testing::WithParamInterface<RefusedCase> {};

// The refused table sets no base: they are the load-time ones, not those of the load before.
TEST_P(Decoder9937Refused, SectionTableOutsideTheImageGives7AndSetsNoBase) {
  const RefusedCase& c = GetParam();
  iniDLL6619(24);
  ASSERT_EQ(Load(FixedImage(50)), LP_OK);
  ImageBuilder b = TableImage(c.version);
  b.Word(c.word, static_cast<uint16_t>(c.value)).Word(900, 0x1234).Word(385, 0x5678);
  EXPECT_EQ(Load(b), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(ICREGADDR, 126u);
  EXPECT_EQ(BLACKADDR, 262u);
  EXPECT_EQ(ZQ9737ADDR, 198u);
  EXPECT_EQ(FLEXOEADDR, 308u);
  EXPECT_EQ(SCANADDR, 225u);
  // The image stays loaded and is handed back as it came.
  EXPECT_EQ(HandBack(1024), b.Words());
}

INSTANTIATE_TEST_SUITE_P(Bases, Decoder9937Refused,
                         ::testing::Values(RefusedCase{"BlackBeyondTheImage", 3, 126, 40000},
                                           RefusedCase{"BlockRunsPastTheEnd", 3, 125, 32400},
                                           RefusedCase{"Version15FlexBelowZero", 15, 123, 2},
                                           RefusedCase{"Version15ScanBeyond", 15, 122, 32768}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           return info.param.name;
                         });

TEST_F(Decoder9937Test, RefreshesTheStoredLineTimes) {
  iniDLL6619(24);
  ImageBuilder table = TableImage(3);
  table.Word(226 + 5, 2 << 3).Word(226 + 6, 40 << 3).Word(1015, 250).Word(1019, 2);
  Load(table);
  EXPECT_EQ(m_nColReleaseTime, 5u);  // raised to 2 x 3 - 1
  EXPECT_EQ(m_nRowDownTime, 40u);
  EXPECT_DOUBLE_EQ(m_dR0Scale, 2.5);
  EXPECT_EQ(m_nFixMode, 2u);

  ImageBuilder fixed = FixedImage(33);
  fixed.Field(984, 0, 3, 7).Field(14, 8, 15, 9);
  Load(fixed);
  EXPECT_EQ(m_nColReleaseTime, 7u);
  EXPECT_EQ(m_nRowDownTime, 9u);
  uint32_t value = 0;
  EXPECT_EQ(GetRowDownTime(&value), LP_OK);
  EXPECT_EQ(value, 9u);
}

}  // namespace
}  // namespace lp
