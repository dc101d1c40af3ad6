// The 990X image in and out, single words of it, and its decoder.
#include "family990x/config990x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "family990x/clock_modes_9001h.h"
#include "family990x/state.h"
#include "ledparam/core.h"
#include "ledparam/readback.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::Chip15Image;
using test::ImageBuilder;
using test::SelectAndLoad990X;

// Passes raw bytes where the export takes a word pointer. The length stays in bytes, which lets
// the tests try odd lengths.
uint32_t Load(const std::vector<uint8_t>& bytes, int32_t length) {
  return loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(bytes.data()), length);
}

// ---- Load statuses

struct LengthCase {
  const char* name;
  int32_t length;
  // The suites write statuses as numbers: 0 is LP_OK, 1 LP_NOT_FOR_CHIP and 7 LP_CANNOT_COMPUTE.
  uint32_t status;
};

class LoadLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LoadLength, AcceptsOneTo16384Bytes) {
  const LengthCase& c = GetParam();
  iniDLL990X(26);
  // Longer than the longest positive length tried, so even the refused 16385 stays inside the
  // buffer.
  std::vector<uint8_t> bytes(16386, 0x11);
  EXPECT_EQ(Load(bytes, c.length), c.status);
  EXPECT_EQ(bLoad0x, c.status == LP_OK ? 1 : 0);
  // A length of 1 loads successfully but holds no whole word, so word 0 stays 0, just as after a
  // refused load.
  EXPECT_EQ(usMain0x[0], c.length >= 2 && c.status == LP_OK ? 0x1111 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LoadLength,
                         ::testing::Values(LengthCase{"Zero", 0, 7}, LengthCase{"One", 1, 0},
                                           LengthCase{"Full", 16384, 0},
                                           LengthCase{"OneTooMany", 16385, 7},
                                           LengthCase{"Negative", -2, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Load990X, ATooLongImageKeepsThePreviousOne) {
  ImageBuilder b(1100);
  b.Word(1034, 50);  // field frequency 50
  ASSERT_EQ(SelectAndLoad990X(26, b), LP_OK);
  // Filled with 0xFF so that even a partial copy would change the field frequency word checked
  // below.
  std::vector<uint8_t> other(16385, 0xFF);
  EXPECT_EQ(Load(other, 16385), LP_CANNOT_COMPUTE);
  EXPECT_EQ(usMain0x[1034], 50);
  EXPECT_EQ(m_nFieldFrequence0x, 50u);
}

TEST(Load990X, CopiesWholeWordsOnlyAndNeedsNoInitialisation) {
  std::vector<uint8_t> bytes = {0x34, 0x12, 0x78, 0x56, 0x9A};
  // Only the chip id is set, without iniDLL990X: the load itself does not ask for an initialised
  // library. The words come out low byte first, 0x34 0x12 as 0x1234.
  nchipID0x = 14;
  EXPECT_EQ(Load(bytes, 5), LP_OK);
  EXPECT_EQ(usMain0x[0], 0x1234);
  EXPECT_EQ(usMain0x[1], 0x5678);
  EXPECT_EQ(usMain0x[2], 0) << "the odd last byte is not copied";
  // The host's buffer need not be aligned for words.
  std::vector<uint8_t> shifted = {0, 0xCD, 0xAB};
  // Starting one byte into the vector gives an address that is odd whenever the vector's own
  // storage is even, so the load has to copy bytes instead of reading through the word pointer.
  EXPECT_EQ(loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(shifted.data() + 1), 2), LP_OK);
  EXPECT_EQ(usMain0x[0], 0xABCD);
}

TEST(Load990X, NullBufferGives6) {
  iniDLL990X(14);
  EXPECT_EQ(loadConfigBuffe990X(nullptr, 10), LP_OUT_OF_RANGE);
  EXPECT_EQ(bLoad0x, 0);
}

TEST(Load990X, TheSixSixOneNineLoadForwards) {
  iniDLL6619(32);
  std::vector<uint8_t> bytes(2200, 0);
  // Byte 2069 is the high byte of word 1034. The 2200 bytes make 1100 words, enough to reach it.
  bytes[2 * 1034 + 1] = 100;  // base clock 100 MHz
  EXPECT_EQ(loadConfigBuffer6619(bytes.data(), 2200), LP_OK);
  EXPECT_EQ(bLoad0x, 1);
  EXPECT_EQ(Tsclk0x, 100u);
}

// ---- Chip 15: the chip id byte and the section bases

struct Chip15Case {
  const char* name;
  uint16_t paramBase;
  uint16_t regBase;
  // Byte 18 is the low byte of word 9 and must equal the selected chip id.
  uint32_t byte18;
  uint32_t status;
};

class Chip15Load : public ::testing::TestWithParam<Chip15Case> {};

// Both checks run before anything is copied, so a refused image leaves the working image and
// bLoad0x untouched. The parameter base stands in word 12, and the register base in the first word
// of the parameter area that word 12 points to.
TEST_P(Chip15Load, ChecksTheIdAndTheBasesOnTheIncomingImage) {
  const Chip15Case& c = GetParam();
  iniDLL990X(15);
  ImageBuilder b = Chip15Image(c.paramBase, c.regBase);
  b.Field(9, 0, 7, c.byte18);
  std::vector<uint8_t> bytes = b.Bytes();
  // A far base makes the built image longer than a load accepts. Cutting it to 16384 bytes keeps
  // the length valid, so that the status depends on the id and the bases alone.
  const int32_t length = static_cast<int32_t>(std::min<size_t>(bytes.size(), 16384));
  EXPECT_EQ(Load(bytes, length), c.status);
  EXPECT_EQ(bLoad0x, c.status == LP_OK ? 1 : 0);
  if (c.status == LP_OK) {
    EXPECT_EQ(ParamBase0x, c.paramBase);
    EXPECT_EQ(RegBase0x, c.regBase);
  } else {
    EXPECT_EQ(usMain0x[12], 0) << "nothing copied";
  }
}

// Each limit is tried on both sides: 16344 passes and 16345 fails for the parameter base, 16359
// passes and 16360 fails for the register base. With base 16344 the word holding the register base
// is not among the loaded bytes, hence the expected 0. 0xFFFF has to count as 65535, not as -1.
INSTANTIATE_TEST_SUITE_P(
    Images, Chip15Load,
    ::testing::Values(Chip15Case{"Fits", 200, 300, 15, 0}, Chip15Case{"OtherChip", 200, 300, 16, 1},
                      Chip15Case{"LastParamBase", 16344, 0, 15, 0},  // word P lies past 16384 bytes
                      Chip15Case{"ParamAreaLeaves", 16345, 300, 15, 7},
                      Chip15Case{"LastRegBase", 200, 16359, 15, 0},
                      Chip15Case{"RegBlockLeaves", 200, 16360, 15, 7},
                      Chip15Case{"RegBaseFarOut", 200, 0xFFFF, 15, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Chip15Load, ByteEighteenOfAShortBufferReadsZero) {
  // Eighteen bytes end at byte 17, so the id byte is taken as 0 and does not match chip 15.
  std::vector<uint8_t> bytes(18, 0);
  iniDLL990X(15);
  EXPECT_EQ(Load(bytes, 18), LP_NOT_FOR_CHIP);
  iniDLL990X(0);  // an id of no chip is decoded as chip 15 with its own id in byte 18
  EXPECT_EQ(Load(bytes, 18), LP_OK);
}

TEST(Chip15Load, AWriteThatMovesABaseOutOfTheImageIsRefused) {
  ImageBuilder b = Chip15Image(200, 300);
  ASSERT_EQ(SelectAndLoad990X(15, b), LP_OK);
  // Word 12 holds the parameter base. The write would move the area out of bounds, so it is
  // refused and the word keeps 200.
  EXPECT_EQ(WriteLine990X(12, 16345), LP_CANNOT_COMPUTE);
  EXPECT_EQ(usMain0x[12], 200);
  // Word 200 is the first word of the parameter area and holds the register base; the same rule
  // applies, with its own limit of 16359.
  EXPECT_EQ(WriteLine990X(200, 16360), LP_CANNOT_COMPUTE);
  EXPECT_EQ(usMain0x[200], 300);
  EXPECT_EQ(WriteLine990X(200, 400), LP_OK);
  // An accepted write is decoded at once, so the new base applies without another load.
  EXPECT_EQ(RegBase0x, 400);
}

// ---- Hand-back and single words

TEST(HandBack990X, StatusesInTheirOrder) {
  uint16_t out[4] = {};
  EXPECT_EQ(getConfigBuffer990X(out, 8), LP_NOT_INITIALISED);
  iniDLL990X(14);
  EXPECT_EQ(getConfigBuffer990X(out, 8), LP_NOT_LOADED);
  ASSERT_EQ(SelectAndLoad990X(14), LP_OK);
  EXPECT_EQ(getConfigBuffer990X(nullptr, 8), LP_OUT_OF_RANGE);
  EXPECT_EQ(getConfigBuffer990X(out, 0), LP_CANNOT_COMPUTE);
  EXPECT_EQ(getConfigBuffer990X(out, 16385), LP_CANNOT_COMPUTE);
  usMain0x[0] = 0x1234;
  usMain0x[1] = 0x5678;
  // A marker in the second word shows that three bytes hand back one word and leave the rest of
  // the caller's buffer alone.
  out[1] = 0xEEEE;
  EXPECT_EQ(getConfigBuffer990X(out, 3), LP_OK);
  EXPECT_EQ(out[0], 0x1234);
  EXPECT_EQ(out[1], 0xEEEE) << "one whole word for three bytes";
  uniniDLL990X(14);
  // Uninitialising takes the export back to its first refusal, although an image had been loaded.
  EXPECT_EQ(getConfigBuffer990X(out, 4), LP_NOT_INITIALISED);
}

TEST(Lines990X, ReadAndWriteWithinTheFirst2048Words) {
  uint32_t v = 0;
  // Without any initialisation these two report LP_NOT_LOADED, whereas getConfigBuffer990X reports
  // LP_NOT_INITIALISED.
  EXPECT_EQ(ReadLine990X(0, &v), LP_NOT_LOADED);
  EXPECT_EQ(WriteLine990X(0, 1), LP_NOT_LOADED);
  ASSERT_EQ(SelectAndLoad990X(26), LP_OK);
  // The limit of 2048 words is narrower than the load's 16384 bytes, which make 8192 words.
  EXPECT_EQ(ReadLine990X(2048, &v), LP_CANNOT_COMPUTE);
  EXPECT_EQ(ReadLine990X(-1, &v), LP_CANNOT_COMPUTE);
  EXPECT_EQ(WriteLine990X(2048, 1), LP_CANNOT_COMPUTE);
  EXPECT_EQ(ReadLine990X(0, nullptr), LP_OUT_OF_RANGE);
  // The value is cut to 16 bits, 0x2345. Its low byte becomes the field frequency and its high
  // byte the base clock.
  EXPECT_EQ(WriteLine990X(1034, 0x12345), LP_OK);
  EXPECT_EQ(ReadLine990X(1034, &v), LP_OK);
  EXPECT_EQ(v, 0x2345u);
  EXPECT_EQ(m_nFieldFrequence0x, 0x45u) << "the write decodes the image again";
  EXPECT_EQ(Tsclk0x, 0x23u);
}

// ---- The decoder

TEST(Decode990X, OneByteOfChip26GivesTheDefaults) {
  // A leftover value shows that the decoder overwrites the shift length instead of keeping it.
  m_nShiftLen0x = 99;
  iniDLL990X(26);
  std::vector<uint8_t> one = {0xFF};
  ASSERT_EQ(Load(one, 1), LP_OK);
  EXPECT_EQ(usMain0x[0], 0);
  EXPECT_EQ(m_nFieldFrequence0x, 60u);
  EXPECT_EQ(Tsclk0x, 125u);
  EXPECT_EQ(m_nGammaStep0x, 1u);
  EXPECT_DOUBLE_EQ(m_dGammaPara0x, 2.8);
  EXPECT_DOUBLE_EQ(m_dDeltaK0x, 0.6);
  EXPECT_EQ(m_nFrameNum, 4096u);
  EXPECT_EQ(frequence0x, 0u);
  EXPECT_EQ(m_nShiftLen0x, 0u);
  EXPECT_EQ(m_nGammaMax0x, 0u);
  EXPECT_EQ(m_dFixValue0x, 0.0);
  EXPECT_EQ(ParamBase0x, 1024);
  EXPECT_EQ(RegBase0x, 0);
}

TEST(Decode990X, ParameterAreaScales) {
  ImageBuilder b(1100);
  // For chip 26 the parameter area starts at word 1024, so word 1033 is P+9. It packs the align
  // flag in bit 1, the colour order in bits 4 to 6 and custom gamma in bit 7; word 1034 pairs the
  // clock (high byte) with the field frequency (low byte).
  b.Word(1033, (5 << 4) | (1 << 7) | 2).Word(1034, (100 << 8) | 50).Word(1035, (7 << 8) | 90);
  b.Word(1036, 5000).Word(1037, 250).Word(1038, 0x1234).Word(1039, (22 << 8) | 4);
  b.Word(1040, 1000).Word(1041, 3).Word(1042, 150).Word(1044, 25).Word(1050, 300).Word(1051, 777);
  ASSERT_EQ(SelectAndLoad990X(26, b), LP_OK);
  EXPECT_EQ(m_n65535Align0x, 1u);
  EXPECT_EQ(m_nRGBSeq0x, 5u);
  EXPECT_EQ(m_nCustomGamma0x, 1u);
  EXPECT_EQ(m_nFieldFrequence0x, 50u);
  EXPECT_EQ(Tsclk0x, 100u);
  EXPECT_EQ(m_nBrightBF0x, 90u);
  EXPECT_EQ(m_nMinPulse0x, 7u);
  // Fractions are stored as scaled integers: 5000 / 10000 = 0.5 here, 250 / 100 = 2.5 for the fix
  // value, 22 / 10 = 2.2 for gamma, and 150 / 100 = 1.5 for the error settings.
  EXPECT_DOUBLE_EQ(m_dDeltaK0x, 0.5);
  EXPECT_DOUBLE_EQ(m_dFixValue0x, 2.5);
  EXPECT_EQ(m_nFixMode0x, 0x1234u);
  EXPECT_EQ(m_nGammaStep0x, 4u);
  EXPECT_DOUBLE_EQ(m_dGammaPara0x, 2.2);
  EXPECT_EQ(m_nGammaMax0x, 1000u);
  EXPECT_EQ(m_nGammaStart0x, 3u);
  EXPECT_DOUBLE_EQ(m_dErrorSet0R0x, 1.5);
  EXPECT_DOUBLE_EQ(m_dErrorSet2R0x, 0.25);
  EXPECT_DOUBLE_EQ(m_dErrorSet2B0x, 3.0);
  EXPECT_EQ(m_n3Dpara0x, 777u);
  // Chip 16 stores the fix value itself.
  ASSERT_EQ(SelectAndLoad990X(16, b), LP_OK);
  EXPECT_DOUBLE_EQ(m_dFixValue0x, 250.0);
}

TEST(Decode990X, Chip16DividerFromItsWordOrFromTheClockField) {
  ImageBuilder b(1100);
  b.Field(3, 0, 7, 9).Field(3, 8, 13, 3).Word(4, 0x0123).Word(1031, 12).Field(1033, 0, 0, 1);
  b.Word(160, 5).Word(163, 2).Field(0, 0, 4, 7);
  ASSERT_EQ(SelectAndLoad990X(16, b), LP_OK);
  EXPECT_EQ(frequence0x, 9u) << "P+28 is 0: CLK_DIV";
  EXPECT_EQ(m_nShiftLen0x, 0x123u);
  // The split field is stored one higher than the split: 3 decodes as 2, and the 2 of the second
  // image as 1.
  EXPECT_EQ(m_nFrameSplit0x, 2u);
  EXPECT_EQ(m_nFrameNum, 64u);
  EXPECT_EQ(m_nICNumPerLine0x, 12u);
  EXPECT_EQ(m_n9904New0x, 1u);
  // A current code is built from two five-bit halves, the low one in word 160 and the high one in
  // word 163: 5 + 2 * 32 = 69.
  EXPECT_EQ(m_nCurrentR0x, 5u + (2u << 5));
  EXPECT_EQ(m_nPrePullValue0x, 7u);
  // A nonzero P+28 now takes precedence over the 9 that is still in word 3.
  b.Word(1052, 6).Field(3, 8, 13, 2);
  ASSERT_EQ(SelectAndLoad990X(16, b), LP_OK);
  EXPECT_EQ(frequence0x, 6u);
  EXPECT_EQ(m_nFrameSplit0x, 1u);
}

TEST(Decode990X, Chip26RowsAnd9646Mode) {
  for (uint32_t mode : {0u, 1u, 2u, 3u}) {
    ImageBuilder b(1100);
    b.Field(0, 12, 13, mode)
        .Field(0, 0, 4, 21)
        .Word(4, 0x0FFF)
        .Field(8, 12, 12, 1)
        .Field(42, 6, 8, 5);
    b.Word(184, 31).Word(187, 31).Word(185, 1).Word(1052, 3);
    ASSERT_EQ(SelectAndLoad990X(26, b), LP_OK);
    // The two-bit field has four values, and only 2 turns the 9646 mode on.
    EXPECT_EQ(m_n9646Mode0x, mode == 2 ? 1u : 0u) << mode;
    EXPECT_EQ(m_nPrePullValue0x, 21u);
    EXPECT_EQ(m_nShiftLen0x, 0x7FFu) << "bits 0..10";
    EXPECT_EQ(m_n16to16Mode0x, 1u);
    EXPECT_EQ(m_nGearCurrent0x, 5u);
    // Both halves at 31 give the largest ten-bit code, 31 + 31 * 32 = 1023.
    EXPECT_EQ(m_nCurrentR0x, 1023u);
    EXPECT_EQ(m_nCurrentG0x, 1u);
    EXPECT_EQ(frequence0x, 3u);
  }
}

struct Chip14CurrentCase {
  const char* name;
  // The id handed to the selection; 14, 34 and 35 pick variants of chip 14.
  uint32_t alias;
  uint32_t code;
};

class Chip14Currents : public ::testing::TestWithParam<Chip14CurrentCase> {};

TEST_P(Chip14Currents, AllBitsSetGiveTheWidestCode) {
  const Chip14CurrentCase& c = GetParam();
  ImageBuilder b(1100);
  // Words 68 to 70 hold six current bits each, 18 in all, which is enough for three six-bit codes.
  // The three eight-bit codes of the 9025 need 24, so the other six come from word 75.
  b.Word(68, 0x3F).Word(69, 0x3F).Word(70, 0x3F).Word(75, 0x3FF);
  ASSERT_EQ(SelectAndLoad990X(c.alias, b), LP_OK);
  EXPECT_EQ(m_nCurrentR0x, c.code);
  EXPECT_EQ(m_nCurrentG0x, c.code);
  EXPECT_EQ(m_nCurrentB0x, c.code);
}

INSTANTIATE_TEST_SUITE_P(Variants, Chip14Currents,
                         ::testing::Values(Chip14CurrentCase{"The9025", 34, 255},
                                           Chip14CurrentCase{"The9001", 14, 63},
                                           Chip14CurrentCase{"The9001B", 35, 63}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decode990X, Chip14BitsLandInPanelOrderThenAreRestored) {
  ImageBuilder b(1100);
  // Code X = 1 (word 68 bit 1), Y = 2 (word 70 bit 3), Z = 4 (word 70 bit 5); order 1 reverses.
  b.Word(68, 1 << 1).Word(70, (1 << 3) | (1 << 5)).Field(1033, 4, 6, 1);
  // The brightness bytes are stored as 10, 20, 30 and go through the same order as the currents,
  // so order 1 gives red 30 and blue 10.
  b.Field(1035, 0, 7, 10).Word(1063, (30 << 8) | 20).Field(1029, 8, 15, 1);
  b.Field(3, 0, 7, 4)
      .Word(4, 0xFFFF)
      .Field(13, 0, 2, 6)
      .Word(9, 0xF123)
      .Word(10, 7)
      .Word(11, 8)
      .Word(12, 0x1FF);
  ASSERT_EQ(SelectAndLoad990X(14, b), LP_OK);
  EXPECT_EQ(m_nCurrentR0x, 4u);
  EXPECT_EQ(m_nCurrentG0x, 2u);
  EXPECT_EQ(m_nCurrentB0x, 1u);
  EXPECT_EQ(m_nBrightBF0x, 30u);
  EXPECT_EQ(m_nBrightBFG0x, 20u);
  EXPECT_EQ(m_nBrightBFB0x, 10u);
  EXPECT_EQ(m_nHighBitsNum0x, 2u);
  // Word 3 stores the divider less one, so 4 decodes as 5.
  EXPECT_EQ(frequence0x, 5u);
  // The words are filled beyond their fields to show the masks: 11 bits of word 4, 12 bits of word
  // 9 (0xF123 gives 0x123) and 8 bits of word 12.
  EXPECT_EQ(m_nShiftLen0x, 0x7FFu);
  EXPECT_EQ(m_nGearCurrent0x, 6u);
  EXPECT_EQ(m_nPowerOnTimeA0x, 0x123u);
  EXPECT_EQ(m_nPowerOnTimeB0x, 7u);
  EXPECT_EQ(m_nPowerOnTimeC0x, 8u);
  EXPECT_EQ(m_nPowerOnCycle0x, 0xFFu);
  EXPECT_EQ(m_nFrameNum, 2048u);
  EXPECT_EQ(m_nFrameSplit0x, 1u);
  // The 9025 takes its gear from words 75 and 72.
  b.Field(75, 10, 11, 2).Field(72, 10, 10, 1);
  ASSERT_EQ(SelectAndLoad990X(34, b), LP_OK);
  EXPECT_EQ(m_nGearCurrent0x, 6u);
}

TEST(Decode990X, Chip15FieldsByNameAndPanelTriples) {
  ImageBuilder b = Chip15Image(200, 300);
  // Word 209 is P+9 with the parameter base at 200; the registers below start at word 300.
  b.Word(11, 0x0456).Field(209, 4, 6, 3);  // colour order 3 swaps the first two
  b.Field(307, 0, 7, 4)
      .Field(307, 8, 15, 2)
      .Word(308, 64)
      .Field(300, 11, 11, 1)
      .Field(306, 3, 5, 2);
  b.Word(314, 10).Word(315, 20).Word(316, 0x1FF).Word(317, 1).Word(318, 2).Word(319, 3);
  // Bit 12 of word 308 lies outside the shift length, which still reads 64.
  b.Field(308, 12, 12, 1).Field(313, 0, 2, 7);
  ASSERT_EQ(SelectAndLoad990X(15, b), LP_OK);
  EXPECT_EQ(m_nVersion0x, 0x456u);
  EXPECT_EQ(frequence0x, 4u);
  EXPECT_EQ(m_nClkPhase0x, 2u);
  EXPECT_EQ(m_nShiftLen0x, 64u);
  EXPECT_EQ(m_nFrameNum, 5u * 8 + 8);
  // The stored triple is 10, 20, 0x1FF. Order 3 swaps the first two, so red is 20 and green 10,
  // and the third is masked to 127. The pre-currents in words 317 to 319 swap in the same way.
  EXPECT_EQ(m_nCurrentR0x, 20u);
  EXPECT_EQ(m_nCurrentG0x, 10u);
  EXPECT_EQ(m_nCurrentB0x, 127u) << "bits 0..6";
  EXPECT_EQ(m_nPreCurrentR0x, 2u);
  EXPECT_EQ(m_nPreCurrentG0x, 1u);
  EXPECT_EQ(m_n16to16Mode0x, 1u);
  EXPECT_EQ(m_nGearCurrent0x, 7u);
}

// Chip 32 at 100 MHz / 25 = 4 MHz and 60 Hz: list rows 33..36 (count 2048, splits 10..13).
ImageBuilder Chip32Image(uint16_t frameCount, uint16_t frameSplit) {
  ImageBuilder b(1100);
  b.Word(1034, (100 << 8) | 60)
      .Field(3, 0, 7, 24)
      .Word(1030, frameCount)
      .Field(1029, 0, 7, frameSplit);
  // Word 71 and word 1038 hold different fix modes on purpose, so that a test can tell which one
  // the decoder used.
  b.Word(71, 0x0001)
      .Field(77, 6, 6, 1)
      .Word(1038, 0x4242)
      .Word(1060, 63)
      .Word(1061, 32)
      .Field(68, 5, 8, 0x3);
  b.Field(1067, 0, 7, 1).Word(4, 0xFFFF);
  return b;
}

TEST(Decode990X, Chip32SelectsTheStoredClockMode) {
  ASSERT_EQ(SelectAndLoad990X(32, Chip32Image(2048, 11)), LP_OK);
  EXPECT_EQ(m_nClockModeCount9001H, 4);
  // Of the four rows, with splits 10 to 13, the stored split 11 picks index 1.
  EXPECT_EQ(m_nClockModeIndex9001H, 1);
  EXPECT_EQ(m_nFrameNum, 2048u);
  EXPECT_EQ(m_nFrameSplit0x, 11u);
  EXPECT_EQ(DmMode9001H, 9u);
  // 0001 reversed over four bits is 1000 = 8. This register field is used when a clock mode
  // exists.
  EXPECT_EQ(m_nFixMode0x, 8u) << "word 71 bits 0..3 reversed";
  EXPECT_EQ(frequence0x, 25u);
  EXPECT_EQ(m_nShiftLen0x, 0xFFFu);
  EXPECT_EQ(m_nICNumPerLine0x, 12u);
  EXPECT_EQ(m_nCurrentR0x, 63u);
  EXPECT_EQ(m_nCurrentG0x, 32u);
  EXPECT_EQ(m_nVCMode0x, 1u);
  EXPECT_EQ(m_nHighBitsNum0x, 0u);
}

TEST(Decode990X, Chip32MatchingNoRowTakesTheMiddleRow) {
  ASSERT_EQ(SelectAndLoad990X(32, Chip32Image(1024, 3)), LP_OK);
  // With four rows the middle one is 4 / 2 = index 2, whose split is 12; the stored 1024 and 3 are
  // replaced by that row's values.
  EXPECT_EQ(m_nClockModeIndex9001H, 2);
  EXPECT_EQ(m_nFrameNum, 2048u);
  EXPECT_EQ(m_nFrameSplit0x, 12u);
}

TEST(Decode990X, Chip32WithoutAClockModeStillLoads) {
  // Preset to a recognisable number, because an empty mode list must leave the drive mode as it
  // was.
  DmMode9001H = 11;
  ImageBuilder b = Chip32Image(2048, 11);
  // A stored 0 means divider 1, so the shift clock equals the full base clock.
  b.Field(3, 0, 7, 0);  // 100 MHz shift clock: no mode fits
  EXPECT_EQ(SelectAndLoad990X(32, b), LP_OK);
  EXPECT_EQ(bLoad0x, 1);
  EXPECT_EQ(m_nClockModeCount9001H, 0);
  EXPECT_EQ(DmMode9001H, 11u) << "kept";
  EXPECT_EQ(m_nFixMode0x, 0x4242u) << "the value of P+14";
  // With no row to choose, the stored split is used as it stands.
  EXPECT_EQ(m_nFrameSplit0x, 11u);
}

}  // namespace
}  // namespace lp
