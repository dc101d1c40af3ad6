// The 990X parameter buffer: part lengths, test and dump files, the copy to the host, the
// simple-drive record and the steps of chips 15, 16 and 26.
#include "family990x/gen_param_buf990x.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "family990x/clock_modes_9001h.h"
#include "family990x/fields_by_name.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "support/image990x.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// Fixture for tests that load a chip, set globals, run GetGenParamToBuf990X and then look at the
// image usMain0x and the dump files in the sandbox.
class Gen990XTest : public test::SandboxTest {
 protected:
  // A loaded chip with a usable divider and full brightness.
  void Load(uint32_t chip) {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
    // A zero divider makes GetGenParamToBuf990X return LP_DIVIDER_ZERO before it generates
    // anything, so a test that generates needs this.
    frequence0x = 4;
    m_nBrightBF0x = 100;
  }
  // Returns the byte lengths of the four parts in the order pm, dm0, dm1, dm2. A part's word count
  // is half its length.
  std::vector<uint32_t> Lengths() {
    std::vector<uint32_t> lengths(4, 0);
    uint32_t parts = 0;
    EXPECT_EQ(GetGenParamBufLen990X(4, lengths.data(), &parts), LP_OK);
    EXPECT_EQ(parts, 4u);
    return lengths;
  }
  // The "%04X," lines of words first .. first + count - 1.
  static std::string Lines(int32_t first, int32_t count) {
    // Reads the image at the time of the call, so call it after generating. The range must match
    // both the start and the length of the dumped part.
    std::string s;
    char line[16];
    for (int32_t i = first; i < first + count; ++i) {
      std::snprintf(line, sizeof line, "%04X,\r\n", usMain0x[i]);
      s += line;
    }
    return s;
  }
};

TEST_F(Gen990XTest, ADividerOfZeroGives4AndTouchesNoFile) {
  iniDLL990X(14);
  // The sevens are a marker: a changed word would mean the failing call had copied something.
  uint16_t out[4] = {7, 7, 7, 7};
  EXPECT_EQ(GetGenParamToBuf990X(out, 8), LP_DIVIDER_ZERO);
  EXPECT_EQ(out[0], 7);
  EXPECT_TRUE(std::filesystem::is_empty(sandbox_.Dir()));
}

TEST_F(Gen990XTest, ANullBufferStillWritesTheFourDumps) {
  Load(14);
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  // The four parts follow each other without a gap: 2048, 1024, 1024 and 2048 words, ending at
  // word 6143.
  EXPECT_EQ(sandbox_.ReadFile("pm_read_9929.dat"), Lines(0, 2048));
  EXPECT_EQ(sandbox_.ReadFile("dm0_read_9929.dat"), Lines(2048, 1024));
  EXPECT_EQ(sandbox_.ReadFile("dm1_read_9929.dat"), Lines(3072, 1024));
  EXPECT_EQ(sandbox_.ReadFile("dm2_read_9929.dat"), Lines(4096, 2048));
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("9001_16_12.dat")));
}

TEST_F(Gen990XTest, ANegativeLengthGives7AndGeneratesNothing) {
  Load(14);
  // The buffer is null here too, which is accepted with length 0, so the error comes from the
  // negative length. No dump is written.
  EXPECT_EQ(GetGenParamToBuf990X(nullptr, -2), LP_CANNOT_COMPUTE);
  EXPECT_TRUE(std::filesystem::is_empty(sandbox_.Dir()));
}

TEST_F(Gen990XTest, CopiesHalfTheByteLengthUpToTheWholeImage) {
  Load(26);
  // The two extra words are guards behind the largest copy that is allowed.
  std::vector<uint16_t> out(kImageWords0x + 2, 0xEEEE);
  usMain0x[4] = 0x1234;
  // Nine bytes hold four whole words, so out[3] is filled and out[4] keeps its marker.
  ASSERT_EQ(GetGenParamToBuf990X(out.data(), 9), LP_OK);
  EXPECT_EQ(out[3], usMain0x[3]);
  EXPECT_EQ(out[4], 0xEEEE);
  // Asks for two words more than the image has. The copy ends with the image, and the first guard
  // word keeps its marker.
  ASSERT_EQ(GetGenParamToBuf990X(out.data(), 2 * kImageWords0x + 4), LP_OK);
  EXPECT_EQ(out[4], 0x1234);
  EXPECT_EQ(out[kImageWords0x - 1], usMain0x[kImageWords0x - 1]);
  EXPECT_EQ(out[kImageWords0x], 0xEEEE);
}

TEST_F(Gen990XTest, LengthsOfTheDefaultAndTheLongLayout) {
  Load(14);
  EXPECT_EQ(Lengths(), (std::vector<uint32_t>{4096, 2048, 2048, 4096}));
  Load(32);
  // This line write switches on the 16to16 mode, and with it the long layout of chip 32.
  ASSERT_EQ(WriteLine990X(8, 0x1000), LP_OK);
  ASSERT_EQ(m_n16to16Mode0x, 1u);
  // In words these are 2048, 2048, 2048 and 2816, so the parts start at words 0, 2048, 4096 and
  // 6144.
  EXPECT_EQ(Lengths(), (std::vector<uint32_t>{4096, 4096, 4096, 5632}));
  // A control card id of 1 brings back the default lengths although the mode is still on.
  m_nControlCardID0x = 1;
  EXPECT_EQ(Lengths(), (std::vector<uint32_t>{4096, 2048, 2048, 4096}));
  std::vector<uint32_t> lengths(4, 9);
  uint32_t parts = 9;
  // A count other than four is refused, and both outputs keep their nines.
  EXPECT_EQ(GetGenParamBufLen990X(3, lengths.data(), &parts), LP_CANNOT_COMPUTE);
  EXPECT_EQ(lengths[0], 9u);
  EXPECT_EQ(parts, 9u);
  EXPECT_EQ(GetGenParamBufLen990X(4, nullptr, &parts), LP_OUT_OF_RANGE);
}

TEST_F(Gen990XTest, TheLongLayoutCarriesTheBuiltInTablesOfTheDmMode) {
  Load(32);
  ASSERT_EQ(WriteLine990X(8, 0x1000), LP_OK);
  frequence0x = 4;
  DmMode9001H = 11;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  // The values are the levels 1, 1, 2, 2, 3, 3, 4, 5 with their 11 bits reversed. Level 1 becomes
  // 0x400, level 3 becomes 0x600 and level 6, in dm2 below, becomes 0x300.
  const uint16_t first[8] = {0x400, 0x400, 0x200, 0x200, 0x600, 0x600, 0x100, 0x500};
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(usMain0x[2048 + i], first[i]) << i;
  EXPECT_EQ(usMain0x[4096], 0x400);      // dm1 starts at level 1 too
  EXPECT_EQ(usMain0x[6144 + 1], 0x300);  // dm2: 1, 6, ...
  EXPECT_EQ(sandbox_.ReadFile("dm2_read_9929.dat"), Lines(6144, 2816));
  DmMode9001H = 9;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  // With DmMode9001H at 9, level 1 is reversed within 9 bits and becomes 0x100.
  EXPECT_EQ(usMain0x[2048], 0x100);
}

TEST_F(Gen990XTest, ADmTestFileSetsItsPartsLengthAndMovesTheNext) {
  Load(14);
  std::string ten;
  // Ten lines from 00A0 to 00A9 make ten words, which the length query reports as 20 bytes.
  for (int32_t i = 0; i < 10; ++i) ten += "00A" + std::to_string(i) + ",\n";
  sandbox_.WriteFile("test_dm1.dat", ten);
  EXPECT_EQ(Lengths(), (std::vector<uint32_t>{4096, 2048, 20, 4096}));
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  EXPECT_EQ(usMain0x[3072], 0x00A0);
  EXPECT_EQ(usMain0x[3081], 0x00A9);
  EXPECT_EQ(sandbox_.ReadFile("dm1_read_9929.dat"), Lines(3072, 10));
  // The dm2 part follows the shortened dm1 directly, at 3072 + 10 = 3082 instead of 4096, and
  // keeps its own 2048 words.
  EXPECT_EQ(sandbox_.ReadFile("dm2_read_9929.dat"), Lines(3082, 2048));
}

TEST_F(Gen990XTest, TestDatStopsAtAValueThatDoesNotParse) {
  Load(26);
  usMain0x[2] = 0x5555;
  // The values replace image words from word 0 on until zz ends the reading, so word 2 keeps what
  // was planted above.
  sandbox_.WriteFile("test.dat", "0011,\n0022,\nzz,\n0044,\n");
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  EXPECT_EQ(usMain0x[0], 0x0011);
  EXPECT_EQ(usMain0x[1], 0x0022);
  EXPECT_EQ(usMain0x[2], 0x5555);
  // Word 3 holds a field that chip 26 computes itself, so the test just rules out the value from
  // the file.
  EXPECT_NE(usMain0x[3], 0x0044);
}

TEST_F(Gen990XTest, SimpleDriveRecordOfChip14) {
  uint32_t length = 0;
  uint16_t record[24];
  iniDLL990X(14);
  // Before a load both calls report LP_NOT_LOADED, although their pointers are valid.
  EXPECT_EQ(GetSimpleDriveParamBufLen900x(&length, 0), LP_NOT_LOADED);
  EXPECT_EQ(GetSimpleDriveParamToBuf900x(record, 0), LP_NOT_LOADED);
  Load(14);
  EXPECT_EQ(GetSimpleDriveParamBufLen900x(&length, 3), LP_OK);
  // 48 bytes are the 24 words of the record.
  EXPECT_EQ(length, 48u);
  EXPECT_EQ(GetSimpleDriveParamBufLen900x(nullptr, 0), LP_OUT_OF_RANGE);
  // Recognisable values for the image words the record is built from: words 68 to 74 go to entries
  // 4 to 10, and word 137 goes to entry 15.
  for (int32_t i = 0; i < 7; ++i) usMain0x[68 + i] = static_cast<uint16_t>(0x100 + i);
  usMain0x[137] = 0x0ABC;
  for (uint16_t& v : record) v = 0xEEEE;
  // Index 1 succeeds but writes nothing to entry 0, while index 0 fills the record.
  EXPECT_EQ(GetSimpleDriveParamToBuf900x(record, 1), LP_OK);
  EXPECT_EQ(record[0], 0xEEEE);
  ASSERT_EQ(GetSimpleDriveParamToBuf900x(record, 0), LP_OK);
  const uint16_t expected[24] = {0,     0,     0x0E00, 1,      0x100, 0x101, 0x102,  0x103,
                                 0x104, 0x105, 0x106,  0,      0,     0,     0x0D00, 0x0ABC,
                                 0,     0,     0,      0x0900, 0,     0,     0x0B00, 1};
  for (int32_t i = 0; i < 24; ++i) EXPECT_EQ(record[i], expected[i]) << i;
  EXPECT_EQ(GetSimpleDriveParamToBuf900x(nullptr, 0), LP_OUT_OF_RANGE);
  Load(26);
  length = 7;
  // Chip 26 reports success without setting a length, so a caller must give the variable a value
  // first.
  EXPECT_EQ(GetSimpleDriveParamBufLen900x(&length, 0), LP_OK);
  EXPECT_EQ(length, 7u);
}

TEST_F(Gen990XTest, Chip16WritesTheSplitBlackTimeOnlyForTwoSplits) {
  Load(16);
  Tsclk0x = 10;
  m_nShiftLen0x = 100;
  m_nPrePullValue0x = 0;
  m_nFrameSplit0x = 1;
  // With one split, word 13 must come through generation unchanged. This value would show a write.
  usMain0x[13] = 0x1234;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  EXPECT_EQ(usMain0x[13], 0x1234);
  EXPECT_EQ(Bits0x(11, 0, 7), 2u);
  EXPECT_EQ(Bits0x(12, 0, 15), 31250u);  // 1000000 / 32
  m_nFrameSplit0x = 2;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  // 3472.2 slot clocks less 10 + 18 + 1263, down to a multiple of 8, less 1.
  EXPECT_EQ(Bits0x(13, 0, 12), 2175u);
  EXPECT_EQ(Bits0x(13, 13, 15), 0u);
}

// One gear setting with the clock selection expected from it. A clkSelDis of 1 stands for one
// clock group and 0 for four.
struct GearCase {
  const char* name;
  uint32_t gear;
  uint32_t divider;  // 200: one clock group is enough; 4: four are needed
  uint32_t clkSelDis;
};

// Adds the parameter to the existing fixture, so that Load and the sandbox can be used in the
// parameterised test.
class Chip16Gear : public Gen990XTest, public ::testing::WithParamInterface<GearCase> {};

TEST_P(Chip16Gear, GearsOneAndFourFixTheClockSelection) {
  const GearCase& c = GetParam();
  Load(16);
  frequence0x = c.divider;
  m_nFieldFrequence0x = 60;
  m_nFrameNum = 64;
  m_nGearCurrent0x = c.gear;
  // Starts the field at the opposite of the expected value, so the test passes only if generation
  // writes it.
  SetRegField16("CLK_SEL_DIS", 1 - c.clkSelDis);
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  EXPECT_EQ(GetRegField16("CLK_SEL_DIS"), c.clkSelDis);
}

// Gear 0 leaves the choice to the divider. The two forced gears are each paired with the divider
// that would give the other result: gear 4 with 200 and gear 1 with 4.
INSTANTIATE_TEST_SUITE_P(Gears, Chip16Gear,
                         ::testing::Values(GearCase{"ratio_one", 0, 200, 1},
                                           GearCase{"ratio_four", 0, 4, 0},
                                           GearCase{"gear4_forces_four", 4, 200, 0},
                                           GearCase{"gear1_forces_one", 1, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gen990XTest, Chip16WithoutAFrameCountSkipsItsEngineAndFinishes) {
  Load(16);
  m_nFrameNum = 0;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  // The dump of the last part shows that generation went on after the engine was skipped.
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("dm2_read_9929.dat")));
}

TEST_F(Gen990XTest, Chip26In9646ModeDividesByFourQ) {
  Load(26);
  frequence0x = 200;
  m_n9646Mode0x = 1;
  m_nPrePullValue0x = 20;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  EXPECT_EQ(m_n9646Div0x, 16u);
  EXPECT_EQ(Bits0x(648, 5, 7), 2u);
  // The divider 16 is 4q with q = 4. The value 10 does not fit the three bits, and its low bits,
  // binary 010, are 2.
  EXPECT_EQ(Bits0x(648, 8, 10), 2u);  // 3q - 2 = 10
  EXPECT_EQ(Bits0x(648, 0, 4), 20u);
  EXPECT_EQ(Bits0x(650, 4, 4), 1u);
  // 200 / 16 is 12.5, and the field takes the whole part.
  EXPECT_EQ(Bits0x(3, 0, 7), 12u);  // 200 / 16
  const uint16_t fixed[5][2] = {
      {636, 0xCC0}, {637, 0x800}, {638, 0xC00}, {646, 0xCFF}, {647, 0xFFF}};
  for (const auto& f : fixed) EXPECT_EQ(Bits0x(f[0], 0, 11), f[1]);
  m_n9646Mode0x = 0;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  EXPECT_EQ(Bits0x(3, 0, 7), 9u);  // 200 / 21
}

// A timing value below 0 reaches its field as its own low bits (once written as 0).
struct NegativeFieldCase {
  const char* name;
  uint32_t chip;
  // A plain function pointer, so the case lambdas must not capture anything. It runs after the
  // load and after the common settings, and may override them.
  void (*setup)();
  // A bit range of one image word and its expected unsigned content. Entries a case leaves out are
  // zero, and the test takes hi == 0 as unused, so a field that ends at bit 0 cannot be listed.
  struct Field {
    int32_t word, lo, hi;
    uint32_t value;
  } fields[4];
};

class NegativeTimingField : public Gen990XTest,
                            public ::testing::WithParamInterface<NegativeFieldCase> {};

// A negative value v in a field of n bits must read back as 2^n + v, for example -1 as 63 in six
// bits.
TEST_P(NegativeTimingField, KeepsTheFieldsLowBits) {
  const NegativeFieldCase& c = GetParam();
  Load(c.chip);
  m_nFieldFrequence0x = 60;
  Tsclk0x = 1;
  c.setup();
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  for (const auto& f : c.fields) {
    if (f.hi == 0) continue;
    EXPECT_EQ(Bits0x(f.word, f.lo, f.hi), f.value) << f.word << " bits " << f.lo << ".." << f.hi;
  }
}

// In the first case the 12-bit code 0xC12 is spread over three words, lowest four bits first: 2 in
// word 68, 1 in word 69 and 0xC in word 70. The field in word 1029 reads 0 for a high-bit number
// of 1 and 0xFF, which is -1 in eight bits, for 0.
const NegativeFieldCase kNegativeFieldCases[] = {
    // 1 MHz / 4 / 60 / 2048 x 0.5 = 4.069 units, less the minimum pulse 8: fracCode
    // trunc(-3.931 x 2048 / 8) = -1006, 0xC12 in 12 bits.
    {"Chip14FracCode",
     14,
     [] {
       m_nMinPulse0x = 8;
       m_dDeltaK0x = 0.5;
       m_nHighBitsNum0x = 1;
     },
     {{68, 6, 9, 0x2}, {69, 6, 9, 0x1}, {70, 6, 9, 0xC}, {1029, 8, 15, 0}}},
    {"Chip14NoHighBits", 14, [] { m_nHighBitsNum0x = 0; }, {{1029, 8, 15, 0xFF}}},
    // Pulses 0 give maxPulseCode -1; 0.81 units give highUnits 0, less e = 1 in 9646 mode.
    {"Chip26ZeroPulses",
     26,
     [] {
       // Of the expected values, 63 is -1 in six bits, 15 is -1 in four bits and 30 is -2 in five
       // bits.
       m_dErrorSet2R0x = m_dErrorSet2G0x = m_dErrorSet2B0x = 0.0;
       m_dDeltaK0x = 0.2;
       m_n9646Mode0x = 1;
       m_nPrePullValue0x = 20;
       SetRegField990X(40, 11, 11, 1);
     },
     {{38, 4, 9, 63}, {39, 8, 11, 15}, {23, 10, 14, 30}}},
    // Split 2: trunc(3472.2 - (10 + 18 + 3763)) = -318, to -313 by the multiple of 8.
    {"Chip16SplitBlackTime",
     16,
     [] {
       // Overrides the common clock of 1. Rounding to a multiple of 8 goes toward zero, from -318
       // to -312, and less 1 gives -313. The 13-bit field then reads 8192 - 313 = 7879.
       Tsclk0x = 10;
       m_nShiftLen0x = 300;
       m_nPrePullValue0x = 0;
       m_nFrameSplit0x = 2;
     },
     {{13, 0, 12, 8192 - 313}}},
};

INSTANTIATE_TEST_SUITE_P(Chips, NegativeTimingField, ::testing::ValuesIn(kNegativeFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gen990XTest, Chip15WithoutAFieldRateSkipsItsEngineAndFinishes) {
  ASSERT_EQ(SelectAndLoad990X(15, test::Chip15Image()), LP_OK);
  frequence0x = 4;
  // The field rate is a divisor in the frame-length calculation. At zero the engine is skipped,
  // but the call succeeds and writes its dumps.
  m_nFieldFrequence0x = 0;
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("pm_read_9929.dat")));
  m_nFieldFrequence0x = 60;
  m_nFrameNum = 64;
  Tsclk0x = 125;
  // The second call needs no new load: with usable timing values the engine runs on the same
  // state.
  ASSERT_EQ(GetGenParamToBuf990X(nullptr, 0), LP_OK);
  // 125e6 / 60 / 64 / 4 = 8138 cycles: six groups of at most 1547.
  EXPECT_EQ(GetRegField15("N0_INI"), 5u);
}

}  // namespace
}  // namespace lp
