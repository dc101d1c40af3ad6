// Loading images of chip ids 4 and 10 (IP versions 8, 3, 4 and the others): the shift-bits
// byte, the defaults of zero words, the section bases with the placement of the total line
// count, the column blanking code lookup, the re-selection of the stored candidate, the
// 16-to-16 version and Quom handling, and the image handed back.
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
#include "readback/older_chip_image.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::HandBack;
using test::ImageBuilder;
using test::Load;
using test::OlderChipImage;
using test::PutRegField;
using test::SameImage;
using test::SelectLayout;
using test::WithoutTiming;
using test::WithWords;

class DecoderId4Test : public test::SandboxTest {};

// ---- Shift-bits byte

struct ShiftByteCase {
  const char* name;
  uint32_t chip, version, byte;
  uint32_t shiftBits, modeVariant;
};

class DecoderId4ShiftByteTest : public ::testing::TestWithParam<ShiftByteCase> {};

TEST_P(DecoderId4ShiftByteTest, SplitsByTheDecoderRule) {
  test::Sandbox sandbox;
  const ShiftByteCase& c = GetParam();
  iniDLL6619(c.chip);
  m_DefaultPara.nModeVariant = 7;
  ImageBuilder b = OlderChipImage(c.chip, c.version, 0);
  b.Field(1005, 0, 7, c.byte);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.shiftBits);
  EXPECT_EQ(m_DefaultPara.nModeVariant, c.modeVariant);
}

// clang-format off
const ShiftByteCase kShiftByteCases[] = {
    {"Other16", 4, 0, 16, 6, 1},
    {"Other13", 4, 0, 13, 13, 0},
    {"Chip10Other14", 10, 2, 14, 4, 1},
    {"Version4Byte16", 4, 4, 16, 6, 1},
    {"Version8Byte16", 4, 8, 16, 6, 1},
    {"Version8Byte12", 4, 8, 12, 12, 0},
    {"Version8Byte5", 10, 8, 5, 5, 0},
    {"Version3Byte27", 4, 3, 27, 7, 2},
    {"Version3Byte5", 10, 3, 5, 5, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bytes, DecoderId4ShiftByteTest, ::testing::ValuesIn(kShiftByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Zero words

struct ZeroCase {
  const char* name;
  uint32_t chip, version, rowType;
  uint32_t shiftBits, subFrames, modeVariant, totalLine, lineClocks;
};

class DecoderId4ZeroTest : public ::testing::TestWithParam<ZeroCase> {};

// Without timing the decode stops at the plan with 7, keeping what it decoded; nothing of the
// selection before the load survives.
TEST_P(DecoderId4ZeroTest, ZeroWordsTakeTheDefaultsOfTheDecoder) {
  test::Sandbox sandbox;
  const ZeroCase& c = GetParam();
  iniDLL6619(c.chip);
  m_DefaultPara.nModeVariant = 7;
  m_nDefaultIndex = 5;
  ImageBuilder b = OlderChipImage(0, c.version, c.rowType);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.shiftBits);
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.subFrames);
  EXPECT_EQ(m_DefaultPara.nModeVariant, c.modeVariant);
  EXPECT_EQ(m_DefaultPara.nLineClocks, c.lineClocks);
  EXPECT_EQ(m_nTotalLine, c.totalLine);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_nOEHiLevel, 3u);
  EXPECT_EQ(m_nMinPulse, 5u);
  EXPECT_EQ(m_nFieldFrequence, 60u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.6);
  EXPECT_EQ(m_nStartRefreshSet, 1u);
  EXPECT_EQ(nHighBitsMode, 1u);
}

// Line clocks at 1 MHz: trunc(1e6 / (16 x 60 x sub-frames) x 0.95).
// clang-format off
const ZeroCase kZeroCases[] = {
    {"OtherType2", 4, 0, 2, 8, 39, 0, 40, 25},
    {"OtherType7", 4, 0, 7, 6, 44, 0, 40, 22},
    {"OtherType11", 10, 1, 11, 6, 44, 0, 40, 22},
    {"OtherType1", 4, 0, 1, 4, 7, 0, 40, 141},
    {"Version3Type7", 4, 3, 7, 7, 48, 0, 135, 20},
    {"Version3Type10", 10, 3, 10, 4, 8, 0, 135, 123},
    {"Version3Type2", 4, 3, 2, 8, 39, 0, 135, 25},
    {"Version4Type10", 4, 4, 10, 6, 44, 0, 40, 22},
    {"Version4Type1", 10, 4, 1, 4, 64, 0, 40, 15},
    {"Version8Type7", 4, 8, 7, 4, 64, 0, 40, 15},
    {"Version8Type2", 10, 8, 2, 8, 39, 0, 40, 25},
    {"Version8Type1", 4, 8, 1, 4, 64, 0, 40, 15},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Decoders, DecoderId4ZeroTest, ::testing::ValuesIn(kZeroCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Section bases and the total line count

struct BaseCase {
  const char* name;
  uint32_t chip, version, rowType, card;
  uint32_t icreg, black, zq, flexoe, len1, len2, len5;
};

class DecoderId4BaseTest : public ::testing::TestWithParam<BaseCase> {};

// A stored count of 80 lines: where the decoder places it, FLEXOEADDR moves from the table's
// value to the row-decoder block plus the flexible OE steps of 80 lines.
TEST_P(DecoderId4BaseTest, BasesAndTheTotalLinePlacement) {
  test::Sandbox sandbox;
  const BaseCase& c = GetParam();
  iniDLL6619(c.chip);
  ImageBuilder b = OlderChipImage(c.chip, c.version, c.rowType);
  b.Word(982, 80).Field(981, 0, 3, c.card);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(SCANPRGADDR, 68u);
  EXPECT_EQ(ICREGADDR, c.icreg);
  EXPECT_EQ(BLACKADDR, c.black);
  EXPECT_EQ(ZQ9737ADDR, c.zq);
  EXPECT_EQ(FLEXOEADDR, c.flexoe);
  EXPECT_EQ(m_nBlockLen1, c.len1);
  EXPECT_EQ(m_nBlockLen2, c.len2);
  EXPECT_EQ(m_nBlockLen5, c.len5);
  EXPECT_EQ(m_nTotalLine, 80u);
}

const BaseCase kBaseCases[] = {
    // 10 steps of 8 lines, 40 words each after the row-decoder block.
    {"OtherType6", 4, 0, 6, 0, 130, 362, 408, 408 + 400, 4, 16, 5},
    // 5 steps of 16 lines.
    {"OtherType10", 10, 2, 10, 0, 152, 384, 475, 475 + 200, 4, 24, 5},
    {"OtherType6Card3", 4, 0, 6, 3, 135, 271, 207, 323, 10, 16, 5},
    {"OtherType2", 4, 0, 2, 0, 139, 275, 211, 342, 4, 16, 5},
    {"OtherType0", 10, 0, 0, 0, 126, 262, 198, 308, 4, 16, 5},
    {"Version4Type11Card3", 4, 4, 11, 3, 135, 271, 207, 323, 10, 16, 5},
    {"Version4Type8", 4, 4, 8, 0, 130, 362, 408, 408 + 400, 4, 16, 5},
    {"Version4Type0", 4, 4, 0, 0, 126, 262, 198, 308, 4, 24, 0},
    // 10 steps of 5 words.
    {"Version3Type6", 4, 3, 6, 0, 152, 320, 361, 361 + 50, 12, 24, 0},
    {"Version3Type10", 10, 3, 10, 0, 127, 267, 215, 307, 11, 24, 0},
    {"Version3Type2Card3", 4, 3, 2, 3, 139, 275, 211, 342, 4, 16, 5},
    {"Version8Type11", 4, 8, 11, 0, 165, 397, 470, 470 + 100, 12, 56, 0},  // 10 words per step
    {"Version8Type2", 10, 8, 2, 0, 165, 397, 470, 530, 12, 56, 0},
    {"Version8Type0Card3", 10, 8, 0, 3, 165, 345, 285, 418, 12, 56, 0},
};

INSTANTIATE_TEST_SUITE_P(Decoders, DecoderId4BaseTest, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Column blanking times

struct LookupCase {
  const char* name;
  uint32_t chip, version, rowType, card;
  uint32_t colBankingTime, waitingTime;
};

class DecoderId4LookupTest : public ::testing::TestWithParam<LookupCase> {};

// Four codes at the four places the lookup can take (step 17 or 16 words, 8 or 4 steps):
// times 31, 1, 2 and 3, so the test sees which one was read.
TEST_P(DecoderId4LookupTest, CodeLookupTakesTheDecoderPlace) {
  test::Sandbox sandbox;
  const LookupCase& c = GetParam();
  iniDLL6619(c.chip);
  ImageBuilder b = OlderChipImage(c.chip, c.version, c.rowType);
  b.Field(981, 0, 3, c.card);
  SelectLayout(c.version, c.rowType, c.card);
  const int32_t icreg = static_cast<int32_t>(ICREGADDR);
  PutRegField(b, icreg + 17 * 8, 0, 4, 31);
  PutRegField(b, icreg + 17 * 4, 0, 4, 16);
  PutRegField(b, icreg + 16 * 8, 0, 4, 24);
  PutRegField(b, icreg + 16 * 4, 0, 4, 12);
  PutRegField(b, static_cast<int32_t>(BLACKADDR) + 5, 3, 15, 77);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nColBlankingStatus, 0u);
  EXPECT_EQ(m_nColBankingTime, c.colBankingTime);
  EXPECT_EQ(m_nColBankingWaitingTime, c.waitingTime);
}

// clang-format off
const LookupCase kLookupCases[] = {
    {"OtherType10", 4, 0, 10, 0, 31, 0},
    {"OtherType0", 10, 0, 0, 0, 1, 0},
    {"OtherType6Card3", 4, 0, 6, 3, 2, 0},
    {"Version4Type0Card3", 10, 4, 0, 3, 3, 0},
    {"Version3Type10", 4, 3, 10, 0, 1, 77},
    {"Version3Type7", 10, 3, 7, 0, 31, 77},
    {"Version8Type10", 4, 8, 10, 0, 31, 77},
    {"Version8Type0", 10, 8, 0, 0, 1, 77},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Decoders, DecoderId4LookupTest, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Re-selection

// The plans of the test timing hold modes 74 and 75 (version 8: 160 and 161), two candidates
// with 7 pulses, 72 rows and 60 Hz; mode 76 has 6 pulses, 66 rows, the column-0 error and 5
// planned pulses.
struct ReselectCase {
  const char* name;
  uint32_t chip, version;
  uint16_t byte, subFrames, fixWord;
  uint32_t index, familyB, rateHi;
};

class DecoderId4ReselectTest : public ::testing::TestWithParam<ReselectCase> {};

TEST_P(DecoderId4ReselectTest, StoredCandidateIsFoundAgain) {
  test::Sandbox sandbox;
  const ReselectCase& c = GetParam();
  iniDLL6619(c.chip);
  ImageBuilder b = OlderChipImage(c.chip, c.version, 0);
  b.Word(1005, static_cast<uint16_t>((c.subFrames << 8) | c.byte)).Word(1015, c.fixWord);
  b.Field(11, 12, 12, 1);  // as version 8 writes it back for a Palu bit of 0
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_DefaultPara.nFamilyB, c.familyB);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, c.rateHi);
  EXPECT_EQ(nHighBitsMode, 1u);
  // Nothing but the decode mark is written on the way.
  EXPECT_TRUE(SameImage(HandBack(), WithWords(b, {test::DecodeMark(b)})));
}

const ReselectCase kReselectCases[] = {
    {"OtherFirstMatch", 4, 0, 7, 72, 0, 23, 7, 4320},
    {"OtherFix190KeepsTheLast", 4, 0, 7, 72, 190, 24, 7, 4320},
    {"OtherFix191KeepsTheFirst", 10, 0, 7, 72, 191, 23, 7, 4320},
    {"OtherColumn0Error", 4, 0, 16, 66, 0, 25, 5, 3960},
    {"Version4Fix190", 10, 4, 7, 72, 190, 24, 7, 4320},
    {"Version3IgnoresTheFixValue", 4, 3, 7, 72, 190, 23, 7, 4320},
    {"Version3Column0Error", 10, 3, 16, 66, 0, 25, 5, 3960},
    {"Version8Fix190", 10, 8, 7, 72, 190, 9, 7, 4320},
};

INSTANTIATE_TEST_SUITE_P(Decoders, DecoderId4ReselectTest, ::testing::ValuesIn(kReselectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecoderId4Test, UnmatchedKeyFallsBackWithCopyBack) {
  iniDLL6619(4);
  ImageBuilder b = OlderChipImage(4, 0, 0);
  b.Word(1005, (13 << 8) | 13);
  ASSERT_EQ(Load(b), LP_OK);
  // SetDefaultValue chose: it clears the host-choice flags the decoder set.
  EXPECT_EQ(nHighBitsMode, 0u);
  const RefreshRatePara& chosen = m_RefreshRateList[m_nDefaultIndex];
  EXPECT_EQ(m_DefaultPara.nFamilyB, chosen.PwmMode.nPlanPulsesPerRow);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, chosen.nRefreshRateHi);
  EXPECT_EQ(m_DefaultPara.nShiftBits, chosen.PwmMode.nPulsesPerRow);
}

// The selection of the earlier load does not survive a load that finds no candidate.
TEST_F(DecoderId4Test, EmptyPlanGives7AndDropsTheSelection) {
  iniDLL6619(10);
  ImageBuilder b = OlderChipImage(10, 0, 0);
  b.Word(1005, (66 << 8) | 16);
  ASSERT_EQ(Load(b), LP_OK);
  ASSERT_EQ(m_nDefaultIndex, 25u);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 0u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 0u);
}

// ---- 16-to-16 version and Quom handling

struct QuomCase {
  const char* name;
  uint32_t chip, version;
  uint32_t pending, ipFlag;
  uint32_t expectedVersion;  // 9: not derived
  uint16_t word11, word998;  // handed back (the image holds 0 and 0x8000)
};

class DecoderId4QuomTest : public ::testing::TestWithParam<QuomCase> {};

// The image sets the Palu bit (word 998 bit 15) and nothing else of the version words, so a
// derived version is 2, and 1 - Palu in word 11 bit 12 is 0.
TEST_P(DecoderId4QuomTest, VersionAndQuomWordsFollowTheDecoderRule) {
  test::Sandbox sandbox;
  const QuomCase& c = GetParam();
  iniDLL6619(c.chip);
  m_nSetIPFlag = c.pending;
  m_nIPVersionFlag = c.ipFlag;
  m_nIPVersion = 150;
  m_n16to16Version = 9;
  m_nQuomModePalu = 0;
  ImageBuilder b = OlderChipImage(c.chip, c.version, 0);
  b.Word(998, 0x8000).Word(11, 1 << 12);
  ASSERT_EQ(Load(WithoutTiming(b)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_n16to16Version, c.expectedVersion);
  const std::vector<uint16_t> out = HandBack();
  EXPECT_EQ(out[11], c.word11);
  EXPECT_EQ(out[998], c.word998);
}

const QuomCase kQuomCases[] = {
    {"Version8", 4, 8, 0, 0, 2, 0, 0x8000},
    // The flag rewrites bit 12 with the Palu just read and the Quom mode (1) into bit 14.
    {"Version8Flag", 10, 8, 0, 1, 2, 0, 0xC000},
    // Pending: the Palu is not read (0 from before), so the flag writes 1 into bit 12.
    {"Version8PendingFlag", 4, 8, 1, 1, 9, 1 << 12, 0xC000},
    {"Version8Pending", 4, 8, 1, 0, 9, 1 << 12, 0x8000},
    {"Version4", 4, 4, 0, 0, 2, 1 << 12, 0x8000},
    {"Version4PendingFlag", 10, 4, 1, 1, 9, 1 << 12, 0xC000},
    {"Other", 4, 0, 0, 0, 2, 1 << 12, 0x8000},
    {"OtherPending", 10, 2, 1, 0, 9, 1 << 12, 0x8000},
    {"OtherPendingFlag", 4, 0, 1, 1, 2, 1 << 12, 0x8000},
    // Version 3 derives nothing: the load-time version 3.
    {"Version3", 4, 3, 0, 1, 3, 1 << 12, 0x8000},
};

INSTANTIATE_TEST_SUITE_P(Decoders, DecoderId4QuomTest, ::testing::ValuesIn(kQuomCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
