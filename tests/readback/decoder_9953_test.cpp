// Loading 9953 (chip id 33), 6853 (chip id 36) and 9950 (chip id 37, folded into 36) images:
// section bases and line fields, the defaults of zero tail words, the two summary forms, the
// OE block of each chip, the re-selection of the stored candidate (the 6853 also by repeat
// count), the chain fields, the listings, a re-decode after WriteLine and the hand-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "support/image_builder.h"
#include "support/sandbox.h"
#include "support/tail_defaults.h"

namespace lp {
namespace {

using test::ImageBuilder;

constexpr uint32_t kImageBytes = 2048;

// Divider 2, 32 scan lines, 8 chips of 16 columns (shift length 128); the tail otherwise 0.
ImageBuilder ChainImage() {
  ImageBuilder b(1024);
  b.Field(4, 4, 8, 1).Field(9, 8, 15, 31).Word(1012, (16 << 11) | 127);
  return b;
}

uint32_t Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::vector<uint8_t> HandBack() {
  std::vector<uint16_t> words(kImageBytes / 2, 0xEEEE);
  EXPECT_EQ(getConfigBuffer6619(words.data(), static_cast<int32_t>(kImageBytes)), LP_OK);
  std::vector<uint8_t> out(kImageBytes);
  std::memcpy(out.data(), words.data(), kImageBytes);
  return out;
}

const RefreshRatePara& Selected() { return m_RefreshRateList[m_nDefaultIndex]; }

std::vector<uint32_t> Slots(const RegFieldTriple& t) { return {t.v[0], t.v[1], t.v[2]}; }

size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class Decoder9953Test : public test::SandboxTest {};

// ---- Per chip: bases, line fields, defaults, listing, hand-back

struct ChipCase {
  const char* name;
  uint32_t chip;
  const char* listing;
  size_t lines;
  bool setsWord44;  // every load of this chip sets word 44 bit 15
};

class Decoder9953ChipTest : public ::testing::TestWithParam<ChipCase> {};

TEST_P(Decoder9953ChipTest, BasesLineFieldsAndListing) {
  test::Sandbox sandbox;
  const ChipCase& c = GetParam();
  iniDLL6619(c.chip);
  // 14 chips of 18 columns, whole-word currents beyond any range, a 3D gap.
  Load(ChainImage()
           .Word(1012, (18 << 11) | 255)
           .Word(935, 0xFFFF)
           .Word(934, 300)
           .Word(933, 7)
           .Word(968, 40)
           .Field(6, 6, 6, 1));
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(SCANPRGADDR, 128u);
  EXPECT_EQ(ICREGADDR, 862u);
  EXPECT_EQ(BLACKADDR, 1024u);
  EXPECT_EQ(ZQ9737ADDR, 1056u);
  EXPECT_EQ(FLEXOEADDR, 1312u);
  EXPECT_EQ(SCANADDR, 225u);
  EXPECT_EQ(CURTABADDR, 2045u);
  EXPECT_EQ(m_nColsPerChip, 18u);
  EXPECT_EQ(m_nShiftLen, 256u);
  EXPECT_EQ(m_nCurrentR, 0xFFFFu);
  EXPECT_EQ(m_nCurrentG, 300u);
  EXPECT_EQ(m_nCurrentB, 7u);
  EXPECT_EQ(m_n3Dpara, 40u);
  EXPECT_EQ(nSclk_mode, 1u);
  EXPECT_EQ(m_nScanNum, 32u);
  EXPECT_EQ(m_nShiftClockDiv, 2u);
  const std::string listing = sandbox.ReadFile(c.listing);
  EXPECT_EQ(LineCount(listing), c.lines);
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\r'),
            std::count(listing.begin(), listing.end(), '\n'));
}

TEST_P(Decoder9953ChipTest, ZeroTailWordsTakeTheirDefaults) {
  test::Sandbox sandbox;
  const ChipCase& c = GetParam();
  iniDLL6619(c.chip);
  // 256 scan lines fit no mode: the decoded summary stays as read.
  const ImageBuilder image = ChainImage().Field(9, 8, 15, 255);
  EXPECT_EQ(Load(image), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 25u);
  EXPECT_EQ(m_DefaultPara.nFamilyA, 64u);
  EXPECT_EQ(m_DefaultPara.nRefreshRateLo, 60u);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, 1u);
  EXPECT_EQ(m_DefaultPara.nUsePercent, 95u);
  EXPECT_EQ(m_DefaultPara.nGreyLevels, 65535u);
  EXPECT_EQ(m_nTotalLine, 64u);
  test::ExpectTailDefaults(1, 0.95);

  // The hand-back is the input, with the words the load writes.
  std::vector<uint8_t> expected = image.Bytes();
  expected.resize(kImageBytes, 0);
  if (c.setsWord44) expected[2 * 44 + 1] |= 0x80;
  const std::vector<uint8_t> back = HandBack();
  EXPECT_EQ(back, expected);
  ASSERT_EQ(loadConfigBuffer6619(back.data(), static_cast<int32_t>(back.size())),
            LP_CANNOT_COMPUTE);
  EXPECT_EQ(HandBack(), back);
}

TEST_P(Decoder9953ChipTest, AZeroColumnCountStillDecodes) {
  test::Sandbox sandbox;
  const ChipCase& c = GetParam();
  iniDLL6619(c.chip);
  // No chips per line to place the chain head by: it is read from the end of the head words.
  Load(ChainImage().Word(1012, 127));
  EXPECT_EQ(m_nColsPerChip, 0u);
  EXPECT_EQ(m_nShiftLen, 128u);
  EXPECT_EQ(LineCount(sandbox.ReadFile(c.listing)), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Chips, Decoder9953ChipTest,
                         ::testing::Values(ChipCase{"Chip9953", 33, "9953reg_out.txt", 114, false},
                                           ChipCase{"Chip6853", 36, "6853reg_out.txt", 79, true},
                                           ChipCase{"Chip9950", 37, "9950reg_out.txt", 63, true}),
                         [](const ::testing::TestParamInfo<ChipCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- The two summary forms

struct SummaryCase {
  const char* name;
  uint32_t chip;
  uint16_t word1006;
  uint32_t familyA, repeat;
};

class Decoder9953SummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(Decoder9953SummaryTest, RefreshFactorAndRepeatCountByChip) {
  test::Sandbox sandbox;
  const SummaryCase& c = GetParam();
  iniDLL6619(c.chip);
  EXPECT_EQ(Load(ChainImage().Field(9, 8, 15, 255).Word(1005, 0x2000 | 25).Word(1006, c.word1006)),
            LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_DefaultPara.nFamilyA, c.familyA);
  EXPECT_EQ(m_DefaultPara.nRepeatNum, c.repeat);
}

// The 9950 and the 6853 take word 1006 bits 6..7 as bits 8..9 of the factor and only bits
// 0..5 as the repeat count.
INSTANTIATE_TEST_SUITE_P(Forms, Decoder9953SummaryTest,
                         ::testing::Values(SummaryCase{"Chip9953Bits6To7", 33, 0x0040, 32, 65},
                                           SummaryCase{"Chip9950Bits6To7", 37, 0x0040, 288, 1},
                                           SummaryCase{"Chip6853Bits6To7", 36, 0x0040, 288, 1},
                                           SummaryCase{"Chip9953C5", 33, 0x00C5, 32, 198},
                                           SummaryCase{"Chip9950C5", 37, 0x00C5, 0x320, 6},
                                           SummaryCase{"Chip6853C5", 36, 0x00C5, 0x320, 6}),
                         [](const ::testing::TestParamInfo<SummaryCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- OE blocks

TEST_F(Decoder9953Test, EachChipFillsFiveTimingFieldsOfItsOwnBlock) {
  const ImageBuilder image =
      ChainImage().Word(962, 0x1234).Word(961, 0x5678).Word(960, 0xBC9A).Word(959, 0xFFFF);
  iniDLL6619(37);
  Load(image);
  const int32_t expected[] = {0x34, 0x12, 0x78, 0x56, 0x9A, 0, 0, 0};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), OePara9950.xiaoyin));
  for (int32_t v : OePara6853.xiaoyin) EXPECT_EQ(v, 0);
  for (int32_t v : OePara9953.xiaoyin) EXPECT_EQ(v, 0);

  iniDLL6619(33);
  Load(image);
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), OePara9953.xiaoyin));
  for (int32_t v : OePara6853.xiaoyin) EXPECT_EQ(v, 0);
}

// ---- Re-selection

struct SelectCase {
  const char* name;
  uint32_t chip;
  uint16_t word1004, word1005, word1006;
  int32_t mode;  // of the selected candidate; kFirst: the default rule's candidate 0
};
constexpr int32_t kFirst = -1;

class Decoder9953SelectTest : public ::testing::TestWithParam<SelectCase> {};

int32_t SelectedMode(uint32_t chip) {
  return chip == 33   ? Selected().Oe9953.mode
         : chip == 37 ? Selected().Oe9950.mode
                      : Selected().Oe6853.mode;
}
uint32_t SelectedFrames(uint32_t chip) {
  return static_cast<uint32_t>(chip == 33   ? Selected().Oe9953.subfrgs
                               : chip == 37 ? Selected().Oe9950.subfrgs
                                            : Selected().Oe6853.subfrgs);
}

TEST_P(Decoder9953SelectTest, TheStoredCandidateIsSelectedAgain) {
  test::Sandbox sandbox;
  const SelectCase& c = GetParam();
  iniDLL6619(c.chip);
  ASSERT_EQ(Load(ChainImage().Word(1004, c.word1004).Word(1005, c.word1005).Word(1006, c.word1006)),
            LP_OK);
  if (c.mode == kFirst) {
    EXPECT_EQ(m_nDefaultIndex, 0u);
  } else {
    EXPECT_EQ(SelectedMode(c.chip), c.mode);
  }
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, Selected().nRefreshRateHi);
  EXPECT_EQ(m_DefaultPara.nSubFrames, SelectedFrames(c.chip));
}

// 6853 mode 13: 28 shift bits, factor 256 (bits 6..7 of word 1006), two repeats (rate 120);
// stored with one repeat it is passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decoder9953SelectTest,
    ::testing::Values(SelectCase{"Chip9953Stored", 33, 60, (88 << 8) | 25, 0, 5},
                      SelectCase{"Chip9953NoMatch", 33, 60, (77 << 8) | 25, 0, kFirst},
                      SelectCase{"Chip9950Stored", 37, 60, (104 << 8) | 25, 0, 1},
                      SelectCase{"Chip6853Stored", 36, 120, 28, (1 << 6) | 1, 13},
                      SelectCase{"Chip6853OtherRepeat", 36, 120, 28, (1 << 6) | 0, kFirst}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST_F(Decoder9953Test, AnEmptyListDropsTheSelectedIndex) {
  iniDLL6619(33);
  m_nDefaultIndex = 4;
  EXPECT_EQ(Load(ChainImage().Field(9, 8, 15, 255)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ(m_nDefaultIndex, 0u);
}

// ---- Chain fields and WriteLine

// The image words of a chain written into a cleared image by the given accessor.
template <typename Write>
std::vector<uint16_t> ChainWords(Write write) {
  std::memset(usMain, 0, sizeof usMain);
  const uint32_t savedBase = ICREGADDR;
  ICREGADDR = 862;
  write();
  ICREGADDR = savedBase;
  std::vector<uint16_t> words(usMain, usMain + 1024);
  std::memset(usMain, 0, sizeof usMain);
  return words;
}

ImageBuilder WithWords(ImageBuilder b, const std::vector<uint16_t>& words) {
  for (uint32_t i = 0; i < words.size(); ++i) {
    if (words[i] != 0) b.Word(i, words[i]);
  }
  return b;
}

TEST_F(Decoder9953Test, ChainFieldsOfThe9950ReachTheirTriplesAndWriteLineRereadsThem) {
  iniDLL6619(37);
  const std::vector<uint16_t> chain = ChainWords([] {
    SetChainField9950(0, 47, 0, 0x12);
    SetChainField9950(0, 47, 1, 0x34);
    SetChainField9950(0, 47, 2, 0x56);
  });
  // The same chain with another value in channel 1.
  const std::vector<uint16_t> changed = ChainWords([] {
    SetChainField9950(0, 47, 0, 0x12);
    SetChainField9950(0, 47, 1, 0x7F);
    SetChainField9950(0, 47, 2, 0x56);
  });
  ASSERT_EQ(Load(WithWords(ChainImage().Field(1020, 0, 2, 1), chain)), LP_OK);
  // Slots keep the channel order whatever the colour order.
  EXPECT_EQ(Slots(ZQ9950_CURR0), std::vector<uint32_t>({0x12, 0x34, 0x56}));

  // Writing the words that differ decodes the field again.
  for (uint32_t i = 0; i < changed.size(); ++i) {
    if (changed[i] != chain[i]) {
      ASSERT_EQ(WriteLine(static_cast<int32_t>(i), changed[i]), LP_OK);
    }
  }
  EXPECT_EQ(Slots(ZQ9950_CURR0), std::vector<uint32_t>({0x12, 0x7F, 0x56}));
}

TEST_F(Decoder9953Test, ChainFieldsOfThe6853ReachTheirTriples) {
  iniDLL6619(36);
  const std::vector<uint16_t> chain = ChainWords([] {
    SetChainField6853(0, 48, 0, 0x101);
    SetChainField6853(0, 48, 1, 0x0AB);
    SetChainField6853(0, 48, 2, 0x1FF);
  });
  ASSERT_EQ(Load(WithWords(ChainImage().Field(1020, 0, 2, 1), chain)), LP_OK);
  EXPECT_EQ(Slots(CURR0_0), std::vector<uint32_t>({0x101, 0x0AB, 0x1FF}));
  EXPECT_EQ(Slots(NONH_9953), std::vector<uint32_t>({0, 0, 0}));
}

}  // namespace
}  // namespace lp
