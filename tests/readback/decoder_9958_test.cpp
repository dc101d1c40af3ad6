// Loading 9958-family images (chip ids 28, 30, 31): the chain layout with its reversed driver
// block and its colour slots, the old layout, the tail defaults, the re-selection of the stored
// candidate, the listing, a re-decode after WriteLine and the image handed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/chain_fields.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/field_map_decode.h"
#include "regfields/reg_fields_9958.h"
#include "support/image_builder.h"
#include "support/sandbox.h"
#include "support/tail_defaults.h"

namespace lp {
namespace {

using test::ImageBuilder;

constexpr uint32_t kBlock = 385;
constexpr uint32_t kBlockWords = 480;

// Channel ch of chain field f holds value.
struct ChainValue {
  int32_t field;
  int32_t channel;
  uint16_t value;
};

// The driver block in working order with the given chain values, and the block as the image
// stores it (groups of three words in reverse order).
struct DriverBlock {
  std::vector<uint16_t> working;
  std::vector<uint16_t> stored;
};

DriverBlock MakeBlock(std::initializer_list<ChainValue> values) {
  std::memset(usMain, 0, sizeof usMain);
  const uint32_t savedBase = ICREGADDR;
  ICREGADDR = kBlock;
  for (const ChainValue& v : values) SetChainField9958(0, v.field, v.channel, v.value);
  ICREGADDR = savedBase;
  DriverBlock b{std::vector<uint16_t>(usMain + kBlock, usMain + kBlock + kBlockWords),
                std::vector<uint16_t>(kBlockWords, 0)};
  for (uint32_t g = 0; g < kBlockWords / 3; ++g) {
    for (uint32_t j = 0; j < 3; ++j) b.stored[3 * g + j] = b.working[3 * (159 - g) + j];
  }
  std::memset(usMain, 0, sizeof usMain);
  return b;
}

// A chain-layout image: divider 2, 32 scan lines, 8 chips of 16 columns (shift length 128),
// and the stored candidate mode 6 of the table (25 shift bits, refresh factor 60).
ImageBuilder ChainImage(const DriverBlock& block) {
  ImageBuilder b(1024);
  b.Word(0, 1).Field(4, 4, 8, 1).Field(9, 8, 15, 31).Field(10, 0, 6, 7);
  b.Word(1004, 60).Word(1005, (60 << 8) | 25);
  for (uint32_t i = 0; i < kBlockWords; ++i) b.Word(kBlock + i, block.stored[i]);
  return b;
}

uint32_t Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::vector<uint8_t> HandBack(size_t bytes) {
  std::vector<uint16_t> words((bytes + 1) / 2, 0xEEEE);
  EXPECT_EQ(getConfigBuffer6619(words.data(), static_cast<int32_t>(bytes)), LP_OK);
  std::vector<uint8_t> out(bytes);
  std::memcpy(out.data(), words.data(), bytes);
  return out;
}

std::vector<uint32_t> Slots(const RegFieldTriple& t) { return {t.v[0], t.v[1], t.v[2]}; }

const RefreshRatePara& Selected() { return m_RefreshRateList[m_nDefaultIndex]; }

class Decoder9958Test : public test::SandboxTest {};

// ---- Chain layout: colour slots

struct SlotCase {
  const char* name;
  uint32_t rgbSeq;
  uint32_t mpadB;                        // second MPad value, word 1003 bits 2..3
  std::vector<uint32_t> colourOrdered;   // NOE_L, V1: the colour order always applies
  std::vector<uint32_t> channelOrdered;  // CURRW0, V20: channel order while MPad b is set
};

class Decoder9958SlotTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(Decoder9958SlotTest, SlotsFollowTheColourOrderExceptCurrentsAndVoltagesUnderMPad) {
  test::Sandbox sandbox;
  const SlotCase& c = GetParam();
  iniDLL6619(28);
  const DriverBlock block = MakeBlock({{43, 0, 0x11},
                                       {43, 1, 0x22},
                                       {43, 2, 0x33},
                                       {18, 0, 0x15},
                                       {18, 1, 0x25},
                                       {18, 2, 0x35},
                                       {24, 0, 1},
                                       {24, 1, 2},
                                       {24, 2, 3},
                                       {25, 0, 4},
                                       {25, 1, 5},
                                       {25, 2, 6}});
  ASSERT_EQ(Load(ChainImage(block).Field(1020, 0, 2, c.rgbSeq).Field(1003, 2, 3, c.mpadB)), LP_OK);
  EXPECT_EQ(Slots(NOE_L),
            std::vector<uint32_t>(
                {0x11 * c.colourOrdered[0], 0x11 * c.colourOrdered[1], 0x11 * c.colourOrdered[2]}));
  EXPECT_EQ(Slots(V1), c.colourOrdered);
  EXPECT_EQ(Slots(CURRW0), std::vector<uint32_t>({0x5 + 0x10 * c.channelOrdered[0],
                                                  0x5 + 0x10 * c.channelOrdered[1],
                                                  0x5 + 0x10 * c.channelOrdered[2]}));
  EXPECT_EQ(Slots(V20), std::vector<uint32_t>({3 + c.channelOrdered[0], 3 + c.channelOrdered[1],
                                               3 + c.channelOrdered[2]}));
}

// Order 1 puts the channels in the order blue, green, red (a, b, c -> c, b, a).
INSTANTIATE_TEST_SUITE_P(Orders, Decoder9958SlotTest,
                         ::testing::Values(SlotCase{"Order0", 0, 0, {1, 2, 3}, {1, 2, 3}},
                                           SlotCase{"Order1", 1, 0, {3, 2, 1}, {3, 2, 1}},
                                           SlotCase{"Order1MPad", 1, 1, {3, 2, 1}, {1, 2, 3}}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Chain layout: block, bases, IP fields, listing, hand-back

TEST_F(Decoder9958Test, ChainLayoutRestoresTheBlockSetsTheBasesAndReadsTheIpBlock) {
  iniDLL6619(31);
  const DriverBlock block = MakeBlock({{43, 0, 0x11}, {43, 1, 0x22}, {43, 2, 0x33}, {3, 0, 7}});
  ImageBuilder image = ChainImage(block);
  // 16-to-16 mode, 32-port mode, divider bit 5, high-frequency shift clock, clock phase 0x2D.
  image.Field(14, 5, 6, 3).Field(17, 1, 1, 1).Field(6, 6, 6, 1);
  image.Field(4, 14, 15, 1).Field(5, 0, 2, 3).Field(17, 2, 2, 1);
  ASSERT_EQ(Load(image), LP_OK);

  EXPECT_TRUE(std::equal(block.working.begin(), block.working.end(), usMain + kBlock));
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(SCANPRGADDR, 128u);
  EXPECT_EQ(ICREGADDR, 385u);
  EXPECT_EQ(BLACKADDR, 1024u);
  EXPECT_EQ(ZQ9737ADDR, 1056u);
  EXPECT_EQ(FLEXOEADDR, 1312u);
  EXPECT_EQ(SCANADDR, 225u);
  EXPECT_EQ(CURTABADDR, 2045u);

  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(m_n32Port, 1u);
  EXPECT_EQ(nSclk_mode, 1u);
  EXPECT_EQ(m_nScanNum, 32u);
  EXPECT_EQ(m_nShiftClockDiv, 34u);
  EXPECT_DOUBLE_EQ(fre, 17.0);
  EXPECT_EQ(m_nClockPhase, 0x2Du);
  EXPECT_EQ(m_nColsPerChip, 16u);
  EXPECT_EQ(m_nShiftLen, 128u);
  EXPECT_EQ(NIC.v[0], 7u);

  const std::string listing = sandbox_.ReadFile("9958reg_out.txt");
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 47);
  EXPECT_NE(listing.find("\r\nNOE_L(0-ff)\t\t\t\t=11,22,33\r\n"), std::string::npos);

  // The hand-back stores the block reversed again: the input comes back, and again after a
  // second load.
  const std::vector<uint8_t> input = image.Bytes();
  const std::vector<uint8_t> first = HandBack(input.size());
  EXPECT_EQ(first, input);
  ASSERT_EQ(loadConfigBuffer6619(first.data(), static_cast<int32_t>(first.size())), LP_OK);
  EXPECT_EQ(HandBack(input.size()), first);
}

TEST_F(Decoder9958Test, ColumnCountFollowsNbAndTheShiftLengthWord10) {
  struct Case {
    uint32_t nb;
    uint32_t cols, shiftLen;
  };
  for (const Case& c : {Case{0, 16, 64}, Case{1, 18, 72}}) {
    SCOPED_TRACE(c.nb);
    iniDLL6619(28);
    const DriverBlock block = MakeBlock({{1, 0, static_cast<uint16_t>(c.nb)},
                                         {1, 1, static_cast<uint16_t>(c.nb)},
                                         {1, 2, static_cast<uint16_t>(c.nb)}});
    Load(ChainImage(block).Field(10, 0, 6, 3));
    EXPECT_EQ(m_nColsPerChip, c.cols);
    EXPECT_EQ(m_nShiftLen, c.shiftLen);
  }
}

// ---- WriteLine

TEST_F(Decoder9958Test, WriteLineDecodesTheChainAgainFromTheBlockAsLoaded) {
  iniDLL6619(28);
  const DriverBlock block = MakeBlock({{43, 0, 0x11}, {43, 1, 0x22}, {43, 2, 0x33}});
  const ImageBuilder image = ChainImage(block);
  ASSERT_EQ(Load(image), LP_OK);

  // A changed block word is replaced by the block as loaded.
  const uint32_t word = kBlock + 20;
  const uint16_t loaded = usMain[word];
  ASSERT_EQ(WriteLine(static_cast<int32_t>(word), loaded ^ 0x5A5Au), LP_OK);
  EXPECT_EQ(usMain[word], loaded);
  EXPECT_EQ(HandBack(image.Bytes().size()), image.Bytes());

  // A new colour order re-reads the chain fields in that order.
  uint32_t tail = 0;
  ASSERT_EQ(ReadLine(1020, &tail), LP_OK);
  ASSERT_EQ(WriteLine(1020, (tail & ~7u) | 1u), LP_OK);
  EXPECT_EQ(Slots(NOE_L), std::vector<uint32_t>({0x33, 0x22, 0x11}));
  EXPECT_EQ(m_nRGBSeq, 1u);
}

// ---- Tail words

TEST_F(Decoder9958Test, ZeroTailWordsTakeTheirDefaults) {
  struct Case {
    uint32_t rowType;
    uint16_t word982;  // as handed back
  };
  // Types with a flexible line layout store the defaulted line count back into word 982.
  for (const Case& c : {Case{0, 0}, Case{6, 64}}) {
    SCOPED_TRACE(c.rowType);
    iniDLL6619(30);
    // Shift length 64: mode 9 (25 shift bits, factor 64) is the default candidate.
    const ImageBuilder image = ImageBuilder(1024)
                                   .Word(0, 1)
                                   .Field(4, 4, 8, 1)
                                   .Field(9, 8, 15, 31)
                                   .Field(10, 0, 6, 3)
                                   .RowDecoderType(c.rowType);
    ASSERT_EQ(Load(image), LP_OK);
    EXPECT_EQ(m_DefaultPara.nShiftBits, 25u);
    EXPECT_EQ(m_DefaultPara.nFamilyA, 64u);
    EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
    EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
    EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
    EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
    EXPECT_EQ(Selected().Oe9958.mode, 9);
    EXPECT_EQ(m_DefaultPara.nRefreshRateHi, 3840u);
    EXPECT_EQ(m_DefaultPara.nSubFrames, 64u);
    EXPECT_EQ(m_nTotalLine, 64u);
    test::ExpectTailDefaults(1, 0.95);
    EXPECT_EQ(m_nShowFlicker, 0u);
    // Each zero row-driver value bit 2 is stored inverted.
    EXPECT_EQ(m_nRowPullVoltage[0], 4u);
    const std::vector<uint8_t> back = HandBack(2048);
    EXPECT_EQ(test::WordAt(back, 982), c.word982);
  }
}

TEST_F(Decoder9958Test, StoredTailWordsReachTheirParameters) {
  iniDLL6619(28);
  ImageBuilder image = ChainImage(MakeBlock({}));
  image.Word(962, 0x0201).Word(961, 0x0403).Word(960, 0x0605).Word(959, 0x0807);
  image.Word(995, static_cast<uint16_t>(-150)).Word(994, 25).Word(989, static_cast<uint16_t>(-1));
  image.Field(984, 0, 3, 5).Field(986, 15, 15, 1).Field(983, 0, 3, 1).Field(986, 12, 13, 2);
  image.Field(999, 6, 7, 2).Field(984, 5, 5, 1).Field(999, 13, 15, 5).Field(981, 14, 14, 1);
  image.Field(1008, 8, 15, 0x2C).Field(981, 11, 13, 1).Word(1013, 9000).Word(1000, (100 << 8) | 7);
  image.Field(936, 9, 9, 1).Field(981, 0, 3, 2).IpVersion(5);
  image.Field(33, 15, 15, 1).Field(16, 14, 15, 2).Field(17, 0, 0, 1).Word(1019, 2).Word(1015, 150);
  image.Word(997, 0x0403).Word(996, 0x0605);
  Load(image);

  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(OePara9958.xiaoyin[i], i + 1);
  EXPECT_DOUBLE_EQ(m_dErrorR[0], -1.5);
  EXPECT_DOUBLE_EQ(m_dErrorR[1], 0.25);
  EXPECT_DOUBLE_EQ(m_dErrorB[0], -0.01);
  EXPECT_EQ(m_nOEHiLevel, 21u);
  EXPECT_EQ(m_nOELoLevel, 3u);
  EXPECT_EQ(m_nRowMode, 2u);
  EXPECT_EQ(m_nRowPullVoltage[0], 6u);
  EXPECT_EQ(m_nRowPullVoltage[1], 0u);
  EXPECT_EQ(m_nRowPullVoltageCut[0], 13u);
  EXPECT_EQ(m_nFieldFrequence, 300u);
  EXPECT_DOUBLE_EQ(m_dDeltaK, 0.9);
  EXPECT_EQ(m_nSysClock, 100u);
  EXPECT_EQ(m_nMinPulse, 7u);
  EXPECT_EQ(m_nHubBoardFlag, 1u);
  EXPECT_EQ(m_nControlCardID, 2u);
  EXPECT_EQ(m_nVersionID, 5u);
  EXPECT_EQ(m_nStartScan0, 3u);
  EXPECT_EQ(m_nStartScan3, 6u);
  EXPECT_EQ(m_nShowFlicker, 7u);
  EXPECT_EQ(m_nFixMode, 2u);
  EXPECT_DOUBLE_EQ(m_dR0Scale, 1.5);
}

// ---- Re-selection

struct SelectCase {
  const char* name;
  uint16_t word1005;
  uint32_t scanField;  // word 9 bits 8..15: scan count - 1
  uint32_t status;
  int32_t mode;  // of the selected candidate; kEmpty, or kDefaultRule (candidate n / 2 - 2)
};
constexpr int32_t kEmpty = -1;
constexpr int32_t kDefaultRule = -2;

class Decoder9958SelectTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(Decoder9958SelectTest, TheStoredCandidateIsSelectedAgain) {
  test::Sandbox sandbox;
  const SelectCase& c = GetParam();
  iniDLL6619(28);
  m_nDefaultIndex = 3;
  const uint32_t status =
      Load(ChainImage(MakeBlock({})).Word(1005, c.word1005).Field(9, 8, 15, c.scanField));
  EXPECT_EQ(status, c.status);
  if (c.mode == kEmpty) {
    EXPECT_EQ(m_nRefreshRateNum, 0u);
    EXPECT_EQ(m_nDefaultIndex, 0u);  // the selection of before the load is dropped
    return;
  }
  if (c.mode == kDefaultRule) {
    ASSERT_GE(m_nRefreshRateNum, 4u);
    EXPECT_EQ(m_nDefaultIndex, m_nRefreshRateNum / 2 - 2);
  } else {
    EXPECT_EQ(Selected().Oe9958.mode, c.mode);
  }
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, Selected().nRefreshRateHi);
  EXPECT_EQ(m_DefaultPara.nSubFrames, static_cast<uint32_t>(Selected().Oe9958.subfrgs));
}

// No row has factor 61; with 256 scan lines no row fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decoder9958SelectTest,
    ::testing::Values(SelectCase{"Stored", (60 << 8) | 25, 31, LP_OK, 6},
                      SelectCase{"StoredOf72", (72 << 8) | 28, 31, LP_OK, 23},
                      SelectCase{"NoMatch", (61 << 8) | 25, 31, LP_OK, kDefaultRule},
                      SelectCase{"EmptyList", (60 << 8) | 25, 255, LP_CANNOT_COMPUTE, kEmpty}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

// The summary keeps the refresh factor in one byte: a factor of 256 is stored as 0, and the
// candidate with it is selected again; only words 1004 to 1006 all 0 take the default 64.
TEST(Decoder9958ReselectTest, AFactorOf256StoredAsByte0IsSelectedAgain) {
  test::Sandbox sandbox;
  iniDLL6619(28);
  ASSERT_EQ(Load(ChainImage(MakeBlock({}))), LP_OK);
  const RefreshRatePara* mode40 = nullptr;
  for (uint32_t k = 0; k < m_nRefreshRateNum; ++k) {
    if (m_RefreshRateList[k].Oe9958.mode == 40) mode40 = &m_RefreshRateList[k];
  }
  ASSERT_NE(mode40, nullptr);
  ASSERT_EQ(mode40->Oe9958.refreshmul, 256);
  const uint16_t rate = static_cast<uint16_t>(mode40->nRefreshRateLo);
  const uint16_t shiftBits = static_cast<uint16_t>(mode40->Oe9958.shiftbits);

  ASSERT_EQ(Load(ChainImage(MakeBlock({})).Word(1004, rate).Word(1005, shiftBits).Word(1006, 0)),
            LP_OK);
  EXPECT_EQ(m_DefaultPara.nFamilyA, 0u);
  EXPECT_EQ(Selected().Oe9958.mode, 40);
}

TEST(Decoder9958ReselectTest, TheDefaultFactorNeedsAllThreeKeyWordsZero) {
  test::Sandbox sandbox;
  iniDLL6619(28);
  struct Case {
    uint16_t w1004, w1005, w1006;
    FieldMapSummary summary;
    uint32_t factor;
  };
  const Case cases[] = {
      {0, 0, 0, FieldMapSummary::kByte, 64},          {60, 30, 0, FieldMapSummary::kByte, 0},
      {0, 0, 1, FieldMapSummary::kByte, 0},           {0, 0x4800, 0, FieldMapSummary::kByte, 72},
      {60, 30, 0, FieldMapSummary::kTenBits, 64},  // the ten-bit form keeps 256 whole
      {60, 30, 0x40, FieldMapSummary::kTenBits, 256},
  };
  for (const Case& c : cases) {
    std::memset(usMain, 0, sizeof usMain);
    usMain[1004] = c.w1004;
    usMain[1005] = c.w1005;
    usMain[1006] = c.w1006;
    DecodeFieldMapTail(OePara9958.xiaoyin, 8, c.summary);
    EXPECT_EQ(m_DefaultPara.nFamilyA, c.factor) << c.w1004 << " " << c.w1005 << " " << c.w1006;
  }
}

// ---- Old layout

// Word 0 = 0: field k of slot c at word 1024 + 128c + k, register value k at 1536 + k; the
// divider word 3 bits 0..7 as stored, the scan count bits 8..14 plus 1.
ImageBuilder OldImage(uint32_t divider) {
  ImageBuilder b(2048);
  b.Word(3, static_cast<uint16_t>((31 << 8) | divider)).Field(8, 12, 12, 1).Field(1020, 0, 2, 1);
  b.Word(1004, 60).Word(1005, (60 << 8) | 25);
  for (uint32_t c = 0; c < 3; ++c) {
    for (uint32_t k = 0; k < 47; ++k)
      b.Word(1024 + 128 * c + k, static_cast<uint16_t>(100 * c + k));
  }
  b.Word(1024 + 1, 1).Word(1024 + 3, 3);  // NB and NIC of slot 0: 4 chips of 18 columns
  for (uint32_t k = 0; k < 43; ++k) b.Word(1536 + k, static_cast<uint16_t>(500 + k));
  return b;
}

TEST_F(Decoder9958Test, OldLayoutReadsWholeWordsAndLeavesTheBasesAlone) {
  iniDLL6619(28);
  IPREGADDR = 20;
  m_nRGBSeq = 3;
  m_n32Port = 1;
  // The bases are the load-time ones (IPREGADDR 4), not those of before the load.
  const ImageBuilder image = OldImage(16).Field(6, 6, 6, 1);
  ASSERT_EQ(Load(image), LP_OK);

  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(ICREGADDR, 126u);
  EXPECT_EQ(m_nRGBSeq, 0u);
  EXPECT_EQ(m_n32Port, 0u);
  EXPECT_EQ(nSclk_mode, 1u);
  EXPECT_EQ(m_n16to16Mode, 1u);
  EXPECT_EQ(m_nScanNum, 32u);
  EXPECT_EQ(m_nShiftClockDiv, 16u);
  EXPECT_DOUBLE_EQ(fre, 8.0);
  EXPECT_EQ(m_nColsPerChip, 18u);
  EXPECT_EQ(m_nShiftLen, 72u);
  EXPECT_EQ(Slots(N0_INI_RW), std::vector<uint32_t>({0, 100, 200}));
  EXPECT_EQ(Slots(SK2X), std::vector<uint32_t>({46, 146, 246}));
  for (uint32_t k = 0; k < 43; ++k) {
    EXPECT_EQ(m_nOldLayoutRegs9958[k], k >= 35 && k <= 39 ? 0u : 500 + k) << k;
  }
  EXPECT_EQ(Selected().Oe9958.mode, 6);
  // Nothing is reversed in this layout.
  EXPECT_EQ(HandBack(image.Bytes().size()), image.Bytes());
}

TEST_F(Decoder9958Test, OldLayoutWithAZeroDividerHasNoCandidate) {
  iniDLL6619(28);
  ASSERT_EQ(Load(OldImage(16)), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  EXPECT_EQ(Load(OldImage(0)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  // What was decoded before the plan stays, and the listing is written.
  EXPECT_EQ(m_nShiftClockDiv, 0u);
  EXPECT_EQ(m_nScanNum, 32u);
  EXPECT_EQ(m_nShiftLen, 72u);
  const std::string listing = sandbox_.ReadFile("9958reg_out.txt");
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 47);
}

}  // namespace
}  // namespace lp
