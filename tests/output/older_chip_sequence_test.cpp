// The generation branch of the older column drivers: the image as loaded handed out, the
// alias-21 copy, the override files of the 9931 and "colb.txt", the fields the sequence writes
// itself, and a plan without candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::Generate;
using test::ImageBuilder;
using test::Load;
using test::OlderImage;

std::vector<uint16_t> MainImage() { return std::vector<uint16_t>(usMain, usMain + kMainWords); }

// A field write the test expects: bits lo..hi of word take value.
struct FieldWrite {
  uint32_t word;
  int lo;
  int hi;
  uint32_t value;
};

void Apply(std::vector<uint16_t>& image, const std::vector<FieldWrite>& writes) {
  for (const FieldWrite& w : writes) {
    const uint32_t mask = ((1u << (w.hi - w.lo + 1)) - 1u) << w.lo;
    image[w.word] = static_cast<uint16_t>((image[w.word] & ~mask) | ((w.value << w.lo) & mask));
  }
}

::testing::AssertionResult SameImage(const std::vector<uint16_t>& actual,
                                     const std::vector<uint16_t>& expected) {
  for (size_t n = 0; n < expected.size(); ++n) {
    if (actual[n] != expected[n]) {
      return ::testing::AssertionFailure()
             << "word " << n << ": " << actual[n] << " instead of " << expected[n];
    }
  }
  return ::testing::AssertionSuccess();
}

class OlderChipSequenceTest : public test::SandboxTest {
 protected:
  // Loads the image afresh, writes the given files, generates without a buffer and returns
  // the working image; a run without files is the baseline of the same load.
  std::vector<uint16_t> RunWithFiles(
      uint32_t hostChip, const ImageBuilder& image,
      std::initializer_list<std::pair<const char*, std::string>> files,
      uint32_t sysClockAfterLoad = 0) {
    iniDLL6619(hostChip);
    for (const char* name : {"9931reg.txt", "9931.txt", "colb.txt"}) {
      std::filesystem::remove(sandbox_.File(name));
    }
    for (const auto& [name, text] : files) sandbox_.WriteFile(name, text);
    EXPECT_EQ(Load(image), LP_OK);
    if (sysClockAfterLoad != 0) m_nSysClock = sysClockAfterLoad;
    EXPECT_EQ(GetGenParamToBuf6619(nullptr, 0), LP_OK);
    return MainImage();
  }
};

// ---- The image as loaded

// A 9000-byte image of chip 5, unchanged since the load, at the initial IP version 213.
TEST_F(OlderChipSequenceTest, AnUnchangedLongLoadGoesOutAsLoadedAndStaysAsLoaded) {
  iniDLL6619(5);
  ASSERT_EQ(m_nIPVersion, 213u);
  const ImageBuilder image = OlderImage(5, 2, 4500);
  ASSERT_EQ(Load(image), LP_OK);
  const std::vector<uint16_t> loaded = image.Words();
  for (int pass = 0; pass < 2; ++pass) {
    uint32_t status = 0;
    const std::vector<uint16_t> out = Generate(9000, &status);
    ASSERT_EQ(status, LP_OK);
    EXPECT_TRUE(SameImage(out, loaded));
  }
  // The counter stepped in the working image only.
  EXPECT_NE(usMain[28], loaded[28]);
  EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), usMainBak));

  bUnchangedSinceLoad = 0;  // as after a setter changed a value
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(9000, &status);
  EXPECT_TRUE(SameImage(out, std::vector<uint16_t>(usMain, usMain + 4500)));
}

// ---- The alias-21 copy

struct Alias21Case {
  const char* name;
  uint32_t hostChip;
  bool rowOe;
  int32_t flexSlack;  // FLEXOEADDR + 4 x nSubFrames = 963 + slack
  bool withBuffer;
  bool copied;
};

class Alias21CopyTest : public ::testing::TestWithParam<Alias21Case> {};

TEST_P(Alias21CopyTest, WordsTwentyToFortyTwoAreRepeatedAtTheTailWhenTheyFit) {
  test::Sandbox sandbox;
  const Alias21Case& c = GetParam();
  iniDLL6619(c.hostChip);
  ImageBuilder image = OlderImage(c.hostChip, 0);
  if (c.rowOe) image.Field(1003, 11, 11, 1);
  ASSERT_EQ(Load(image), LP_OK);
  ASSERT_EQ(m_nRowOeEnable, c.rowOe ? 1u : 0u);
  const int64_t subFrames = m_DefaultPara.nSubFrames;
  ASSERT_GT(subFrames, 0);
  FLEXOEADDR = static_cast<uint32_t>(963 + c.flexSlack - 4 * subFrames);
  for (uint32_t i = 963; i <= 986; ++i) usMain[i] = 0x7777;
  for (uint32_t i = 20; i <= 42; ++i) usMain[i] = static_cast<uint16_t>(0x5100 + i);

  std::vector<uint16_t> out(2048, 0xEEEE);
  ASSERT_EQ(GetGenParamToBuf6619(c.withBuffer ? out.data() : nullptr, c.withBuffer ? 4096 : 0),
            LP_OK);
  // Uncopied words keep the fill, except the 16-to-16 version fields that every OE
  // calculation re-applies (word 981 bits 6..10, word 984 bit 15).
  const auto kept = [](uint32_t word) -> uint16_t {
    if (word == 981) return static_cast<uint16_t>((0x7777 & ~(31u << 6)) | m_n16to16Version << 6);
    if (word == 984) return 0xF777;
    return 0x7777;
  };
  for (uint32_t i = 0; i < 23; ++i) {
    EXPECT_EQ(usMain[964 + i], c.copied ? usMain[20 + i] : kept(964 + i)) << "word " << 964 + i;
  }
  EXPECT_EQ(usMain[963], c.copied ? usMain[23] : 0x7777);
  if (c.withBuffer) {
    EXPECT_TRUE(std::equal(out.begin() + 963, out.begin() + 987, usMain + 963));
    if (c.copied) {
      EXPECT_TRUE(std::equal(out.begin() + 964, out.begin() + 987, out.begin() + 20));
    }
  }
}

const Alias21Case kAlias21Cases[] = {
    {"FitsWithOneWordToSpare", 21, true, 0, true, true},
    {"ReachesWord964", 21, true, 1, true, false},
    {"WithoutRowOe", 21, false, 0, true, false},
    {"Chip6SelectedAs6", 6, true, 0, true, false},
    {"WithoutBuffer", 21, true, 0, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Alias21CopyTest, ::testing::ValuesIn(kAlias21Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The override files of the 9931

// Line k of "9931reg.txt": a, b, c into words w, w + 1, w + 2 and w + 4, w + 5, w + 6.
std::vector<FieldWrite> RegLine(uint32_t word, int lo, int hi, uint32_t a, uint32_t b, uint32_t c) {
  return {{word, lo, hi, a},     {word + 1, lo, hi, b}, {word + 2, lo, hi, c},
          {word + 4, lo, hi, a}, {word + 5, lo, hi, b}, {word + 6, lo, hi, c}};
}

std::vector<FieldWrite> Join(std::initializer_list<std::vector<FieldWrite>> parts) {
  std::vector<FieldWrite> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct FileCase {
  const char* name;
  const char* file;
  std::string text;
  std::vector<FieldWrite> writes;
};

class OverrideFile9931Test : public OlderChipSequenceTest,
                             public ::testing::WithParamInterface<FileCase> {};

// Compared with the same load generated without the file, only the listed fields change.
TEST_P(OverrideFile9931Test, WritesTheFieldsOfTheFileMaskedToTheirWidth) {
  const FileCase& c = GetParam();
  const ImageBuilder image = OlderImage(20, 0);
  std::vector<uint16_t> expected = RunWithFiles(20, image, {});
  Apply(expected, c.writes);
  EXPECT_TRUE(SameImage(RunWithFiles(20, image, {{c.file, c.text}}), expected));
  // The files apply also when the plan keeps no candidate.
  std::vector<uint16_t> unplanned = RunWithFiles(20, image, {}, 1);
  Apply(unplanned, c.writes);
  EXPECT_TRUE(SameImage(RunWithFiles(20, image, {{c.file, c.text}}, 1), unplanned));
}

// clang-format off
const FileCase kFileCases[] = {
    {"RegFileMasksEachValue", "9931reg.txt", "9 -1 2\n1 0 3\n0 0 0\n1 2 3\n0 1 0\n17 -2 5\n",
     Join({RegLine(360, 0, 2, 1, 7, 2), RegLine(360, 3, 3, 1, 0, 1), RegLine(376, 0, 0, 1, 0, 1),
           RegLine(376, 1, 1, 0, 1, 0), RegLine(376, 2, 5, 1, 14, 5)})},
    {"RegFileThirdLineWhenSet", "9931reg.txt", "0 0 0\r\n0 0 0\r\n200 0 1\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n",
     Join({RegLine(360, 0, 2, 0, 0, 0), RegLine(360, 3, 3, 0, 0, 0), RegLine(368, 0, 6, 72, 0, 1),
           RegLine(376, 0, 0, 0, 0, 0), RegLine(376, 1, 1, 0, 0, 0), RegLine(376, 2, 5, 0, 0, 0)})},
    {"RegFileStopsAtAnUnreadableValue", "9931reg.txt", "1 2 3\n1 x 1\n1 1 1\n",
     RegLine(360, 0, 2, 1, 2, 3)},
    {"RowFileFirstOddFlag", "9931.txt", "8195 1 2 4 7 9 0 0 0 0 0 0 1",
     {{509, 1, 1, 1}, {510, 1, 1, 0}, {511, 1, 1, 0}, {512, 1, 1, 1}, {513, 1, 1, 1},
      {514, 1, 1, 0}, {515, 1, 1, 0}, {516, 1, 1, 0}, {517, 1, 1, 0}, {518, 1, 1, 0},
      {519, 1, 1, 0}, {520, 1, 1, 1}, {512, 3, 15, 3}}},
    {"RowFileWithoutOddFlagUsesWord509", "9931.txt", "-1\n3\n0\n2\n4\n6\n8\n0\n0\n0\n0\n0\n0\n",
     {{509, 1, 1, 1}, {510, 1, 1, 0}, {511, 1, 1, 0}, {512, 1, 1, 0}, {513, 1, 1, 0},
      {514, 1, 1, 0}, {515, 1, 1, 0}, {516, 1, 1, 0}, {517, 1, 1, 0}, {518, 1, 1, 0},
      {519, 1, 1, 0}, {520, 1, 1, 0}, {509, 3, 15, 0x1FFF}}},
    {"RowFileShortAppliesWhatItHolds", "9931.txt", "5 0 1", {{509, 1, 1, 0}, {510, 1, 1, 1}, {510, 3, 15, 5}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, OverrideFile9931Test, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- "colb.txt"

struct ColbCase {
  const char* name;
  uint32_t hostChip;
  std::string text;
  uint32_t sysClockAfterLoad;  // 1: the plan keeps no candidate
  std::vector<FieldWrite> writes;
};

class ColumnFileTest : public OlderChipSequenceTest,
                       public ::testing::WithParamInterface<ColbCase> {};

TEST_P(ColumnFileTest, FillsWordsTwentyToFortyWhereTheChipReadsIt) {
  const ColbCase& c = GetParam();
  const ImageBuilder image = OlderImage(c.hostChip, c.hostChip == 12 ? 9 : 3);
  std::vector<uint16_t> expected = RunWithFiles(c.hostChip, image, {}, c.sysClockAfterLoad);
  Apply(expected, c.writes);
  EXPECT_TRUE(SameImage(
      RunWithFiles(c.hostChip, image, {{"colb.txt", c.text}}, c.sysClockAfterLoad), expected));
}

std::string ColbValues(uint32_t count) {
  std::string text;
  for (uint32_t i = 0; i < count; ++i) text += std::to_string(1000 + i) + ",\n";
  return text;
}

std::vector<FieldWrite> ColbWords(uint32_t count) {
  std::vector<FieldWrite> writes;
  for (uint32_t i = 0; i < count; ++i) {
    writes.push_back({20 + i, 0, 15, 0x1000 + ((i / 10) << 4) + i % 10});
  }
  return writes;
}

// clang-format off
const ColbCase kColbCases[] = {
    {"Chip12AllWords", 12, ColbValues(22), 0, ColbWords(21)},
    {"Chip8ShortFile", 8, ColbValues(5), 0, ColbWords(5)},
    {"Chip17LowSixteenBits", 17, "12345,0x00AB,ffff\r\n", 0,
     {{20, 0, 15, 0x2345}, {21, 0, 15, 0xAB}, {22, 0, 15, 0xFFFF}}},
    {"Chip20IgnoresIt", 20, ColbValues(21), 0, {}},
    {"Chip12WithoutCandidate", 12, ColbValues(21), 1, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Chips, ColumnFileTest, ::testing::ValuesIn(kColbCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Fields the sequence writes itself

struct ModeBitsCase {
  const char* name;
  uint32_t hostChip;
  uint32_t rowType;
  uint32_t bit10;
  uint32_t bits12to13;
};

class ScanModeBitsTest : public ::testing::TestWithParam<ModeBitsCase> {};

TEST_P(ScanModeBitsTest, Word44FollowsTheRowTypeAndWord12Bit9IsCleared) {
  test::Sandbox sandbox;
  const ModeBitsCase& c = GetParam();
  iniDLL6619(c.hostChip);
  ASSERT_EQ(Load(OlderImage(c.hostChip, 0).RowDecoderType(c.rowType).Field(12, 9, 9, 1)), LP_OK);
  ASSERT_GE(m_nScanNum, 8u);
  usMain[44] = static_cast<uint16_t>(usMain[44] & ~0x3400u);
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ((out[44] >> 10) & 1u, c.bit10);
  EXPECT_EQ((out[44] >> 12) & 3u, c.bits12to13);
  EXPECT_EQ((out[12] >> 9) & 1u, 0u);
}

const ModeBitsCase kModeBitsCases[] = {
    {"Chip9Type8", 9, 8, 1, 3},
    {"Chip9Type0", 9, 0, 1, 0},
    {"Chip6Type7", 6, 7, 1, 0},
    {"Chip5Type8", 5, 8, 0, 3},
};

INSTANTIATE_TEST_SUITE_P(Chips, ScanModeBitsTest, ::testing::ValuesIn(kModeBitsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlotBitsCase {
  const char* name;
  uint32_t hostChip;
  uint32_t rowType;
  uint32_t firstWord;
};

class SlotCountBitsTest : public ::testing::TestWithParam<SlotBitsCase> {};

// Bit 1 of three words: the selected 9931 mode's first slot count is above 2, 3 and 4.
TEST_P(SlotCountBitsTest, TellTheFirstSlotCountOfTheSelectedMode) {
  test::Sandbox sandbox;
  const SlotBitsCase& c = GetParam();
  iniDLL6619(c.hostChip);
  ASSERT_EQ(Load(OlderImage(c.hostChip, 0).RowDecoderType(c.rowType)), LP_OK);
  // Select a mode with four first slots (bits 1, 1, 0), else the one with the most.
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    const int32_t n = m_RefreshRateList[i].Mode9931.nHighBits;
    const int32_t best = m_RefreshRateList[m_nDefaultIndex].Mode9931.nHighBits;
    if (best != 4 && (n == 4 || n > best)) m_nDefaultIndex = i;
  }
  // The OE calculation selects the start refresh rate's candidate again: the settings name it.
  const RefreshRatePara& chosen = m_RefreshRateList[m_nDefaultIndex];
  m_DefaultPara.nRefreshRateLo = chosen.nRefreshRateLo;
  m_DefaultPara.nRefreshRateHi = chosen.nRefreshRateHi;
  m_DefaultPara.nShiftBits = static_cast<uint32_t>(chosen.Mode9931.nSlots);
  m_DefaultPara.nModeVariant = static_cast<uint32_t>(chosen.Mode9931.nMode);
  m_DefaultPara.nSubVariant = static_cast<uint32_t>(chosen.Mode9931.nVariant);
  ASSERT_GE(chosen.Mode9931.nHighBits, 4);
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  const int32_t slots = m_RefreshRateList[m_nDefaultIndex].Mode9931.nHighBits;
  ASSERT_GE(slots, 4);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ((out[c.firstWord + i] >> 1) & 1u, slots > static_cast<int32_t>(2 + i) ? 1u : 0u)
        << "word " << c.firstWord + i << " with " << slots << " slots";
  }
}

const SlotBitsCase kSlotBitsCases[] = {
    {"Type0", 20, 0, 512},
    {"Type6", 20, 6, 516},
    {"Alias13Type6", 13, 6, 512},
};

INSTANTIATE_TEST_SUITE_P(RowTypes, SlotCountBitsTest, ::testing::ValuesIn(kSlotBitsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A plan without candidates

// Chip 8 whose re-plan keeps nothing: the generators are skipped, the dumps are written and
// the buffer is still copied.
TEST_F(OlderChipSequenceTest, WithoutCandidatesOnlyTheOeStepAndTheDumpsRun) {
  iniDLL6619(8);
  ASSERT_EQ(Load(OlderImage(8, 3)), LP_OK);
  ASSERT_EQ((usMain[44] >> 10) & 1u, 0u);
  m_nSysClock = 1;
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(m_nRefreshRateNum, 0u);
  EXPECT_EQ((out[44] >> 10) & 1u, 0u);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), usMain));
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("dm2_read_9929.dat")));
}

// ---- The timing fields of the scan program

// Chip 7: the slot group writes words 16, 17 and 19 from the selected candidate's slot record.
TEST_F(OlderChipSequenceTest, Chip7CarriesTheSlotFieldsOfTheSelectedMode) {
  iniDLL6619(7);
  ASSERT_EQ(Load(OlderImage(7, 0)), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  const SlotModeRecord mode = m_RefreshRateList[m_nDefaultIndex].SlotMode;
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  const uint32_t groups = mode.nCtrl4 * mode.nRepeat;
  ASSERT_GT(groups, 1u);
  EXPECT_EQ((out[16] >> 3) & 0xFu, (mode.nCtrl1 + mode.nCtrl2 - 1) & 0xFu);
  EXPECT_EQ((out[16] >> 7) & 1u, (mode.nCtrl3 - 1) & 1u);
  // Counts above 15 go in unmasked and reach the bits above their fields.
  EXPECT_EQ((out[17] >> 8) & 0xFFu, (groups + 1) & 0xFFu);
  EXPECT_EQ((out[19] >> 9) & 0x7Fu, (groups - 1) & 0x7Fu);
}

}  // namespace
}  // namespace lp
