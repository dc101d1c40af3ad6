// Presets: the section list of "preset.ini", the preset number in word 985, the timing values
// with their floor and their words per chip and row-decoder type, and the per-colour keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "core/image.h"
#include "ledparam.h"
#include "params/timing.h"
#include "support/generation_images.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;
using test::Triple;

// Holds the number passed to SetPreSet9929, counted from 1, while the section names count from 0:
// number 1 applies "[preset0]".
constexpr int64_t kPresetWord = 985;

// Takes a copy, so a snapshot made before a call stays as it was when the call changes usMain.
std::vector<uint16_t> Image() { return std::vector<uint16_t>(usMain, usMain + kMainWords); }

// The words that differ between two images.
std::vector<int64_t> ChangedWords(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
  // Returns word indexes in rising order. The loop runs over the first image's length, so both
  // must be snapshots of equal size.
  std::vector<int64_t> changed;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) changed.push_back(static_cast<int64_t>(i));
  }
  return changed;
}

// t0..t7 as the chip's accessors see bits 3..15 of BLACKADDR + offset + i.
std::vector<uint32_t> TimingWords(int32_t offset) {
  // The eight values lie in consecutive words, so a copy at offset 20 covers words 20 to 27.
  std::vector<uint32_t> t;
  for (int32_t i = 0; i < 8; ++i)
    t.push_back(test::FieldOf(int64_t{BLACKADDR} + offset + i, 3, 15));
  return t;
}

// The chip is chosen before the image is loaded. A failed ASSERT leaves only this helper, and the
// calling test runs on.
void LoadChip(uint32_t chip, uint32_t version = 0, uint32_t rowType = 0) {
  ASSERT_EQ(iniDLL6619(chip), LP_OK);
  ASSERT_EQ(test::Load(test::OlderImage(chip, version).RowDecoderType(rowType)), LP_OK);
}

// Four of the five sections are empty, which shows that a section counts by its header, with or
// without keys.
const char kFivePresets[] =
    "[preset0]\r\nShutR=1\r\n[preset1]\r\n[preset2]\r\n[preset3]\r\n[preset4]\r\n";

TEST_F(SandboxTest, PresetListJoinsTheSectionNamesWithDollars) {
  sandbox_.WriteFile("preset.ini", kFivePresets);
  char buffer[64];
  uint32_t length = 99;
  EXPECT_EQ(GetPreSetList9929(buffer, sizeof buffer, &length), LP_OK);
  // Five names of seven characters, each followed by a dollar: 5 * 8 = 40. The last name has its
  // dollar too, and the terminating zero is not counted.
  EXPECT_EQ(length, 40u);
  EXPECT_EQ(std::string(buffer), "preset0$preset1$preset2$preset3$preset4$");
  // A small buffer takes the list cut to size - 2.
  EXPECT_EQ(GetPreSetList9929(buffer, 12, &length), LP_OK);
  // 12 - 2 leaves ten characters, which cuts the second name after "pr". The length reports what
  // was delivered and not what the full list would need.
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(std::string(buffer), "preset0$pr");
}

TEST_F(SandboxTest, PresetListWithoutFileBufferOrLengthPointer) {
  char buffer[8] = "xxxxxxx";
  // The length starts at 99 before each call, so a 0 proves that the call wrote it.
  uint32_t length = 99;
  EXPECT_EQ(GetPreSetList9929(buffer, sizeof buffer, &length), LP_OK);
  EXPECT_EQ(length, 0u);
  sandbox_.WriteFile("preset.ini", kFivePresets);
  length = 99;
  // A null buffer or a size of 0 counts as an empty result with LP_OK. Only a missing length
  // pointer is refused.
  EXPECT_EQ(GetPreSetList9929(nullptr, 64, &length), LP_OK);
  EXPECT_EQ(length, 0u);
  length = 99;
  EXPECT_EQ(GetPreSetList9929(buffer, 0, &length), LP_OK);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(GetPreSetList9929(buffer, sizeof buffer, nullptr), LP_OUT_OF_RANGE);
}

TEST_F(SandboxTest, PresetNeedsALoadedImage) {
  // Selecting a chip is not enough: with no image loaded, both calls are refused.
  ASSERT_EQ(iniDLL6619(4), LP_OK);
  uint32_t n = 0;
  EXPECT_EQ(SetPreSet9929(0, 1), LP_NOT_LOADED);
  EXPECT_EQ(GetPreSet9929(&n), LP_NOT_LOADED);
  LoadChip(4);
  EXPECT_EQ(GetPreSet9929(nullptr), LP_OUT_OF_RANGE);
}

// The stored number doubles as the expectation for the flag: 0 means that nothing changes.
struct NumberOnlyCase {
  const char* name;
  uint32_t chip;
  uint32_t n;
  uint16_t stored;
};

class PresetNumberOnly : public SandboxTest,
                         public ::testing::WithParamInterface<NumberOnlyCase> {};

// Numbers outside 1..5 and the chips without presets keep the number and apply nothing.
TEST_P(PresetNumberOnly, StoresOnlyWord985) {
  const NumberOnlyCase& c = GetParam();
  // Sections for numbers 1 and 6 are both present with telling values. If chip 7 or number 6
  // applied its preset, more words than 985 would change.
  sandbox_.WriteFile("preset.ini",
                     "[preset0]\nShutR=3\nKaiHang=40\n[preset5]\nShutR=3\nKaiHang=40\n");
  LoadChip(c.chip);
  const std::vector<uint16_t> before = Image();
  EXPECT_EQ(SetPreSet9929(0, c.n), LP_OK);
  // Word 985 is already 0 after loading, so number 0 leaves no difference, while any other number
  // shows up as exactly one changed word.
  EXPECT_EQ(ChangedWords(before, Image()),
            (c.stored == 0 ? std::vector<int64_t>{} : std::vector<int64_t>{kPresetWord}));
  uint32_t n = 99;
  EXPECT_EQ(GetPreSet9929(&n), LP_OK);
  EXPECT_EQ(n, c.stored);
  EXPECT_EQ(bUnchangedSinceLoad, c.stored == 0 ? 1u : 0u);
}

const NumberOnlyCase kNumberOnlyCases[] = {
    {"Zero", 4, 0, 0},
    {"Six", 4, 6, 6},
    {"Chip7", 7, 1, 1},
    {"Chip8", 8, 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Numbers, PresetNumberOnly, ::testing::ValuesIn(kNumberOnlyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stricter than the cases above: with this row type not even the preset number is stored.
TEST_F(SandboxTest, PresetOnRowDecoderType9ChangesNothing) {
  LoadChip(4, 0, 9);
  const std::vector<uint16_t> before = Image();
  EXPECT_EQ(SetPreSet9929(0, 3), LP_OK);
  EXPECT_EQ(ChangedWords(before, Image()), std::vector<int64_t>{});
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

struct DefaultsCase {
  const char* name;
  const char* file;  // null: no file
  uint32_t n;
  // The low 16 bits of n, because word 985 has no room for more.
  uint16_t stored;
};

class PresetDefaults : public SandboxTest, public ::testing::WithParamInterface<DefaultsCase> {};

// Without its section every default applies: status 2 with its own presets (MCup 7, Shut 0),
// the eight timing values raised to twice the OE level sum, and every other per-colour
// setting kept.
TEST_P(PresetDefaults, ApplyWithoutFileOrSection) {
  const DefaultsCase& c = GetParam();
  if (c.file != nullptr) sandbox_.WriteFile("preset.ini", c.file);
  LoadChip(4);
  // The levels 3 and 3 give a floor of 2 * (3 + 3) = 12. Defaults below that are raised to it,
  // which is where the 12s in the expected list come from.
  ASSERT_EQ(SetOEHiLevel(3), LP_OK);
  ASSERT_EQ(SetOELoLevel(3), LP_OK);
  // Starts from a status and Shut values that differ from the defaults, so the results below must
  // come from the preset call.
  ASSERT_EQ(SetColBlankingStatus6619(0), LP_OK);
  ASSERT_EQ(SetShut(4, 5, 6), LP_OK);
  ASSERT_EQ(SetIges(1, 2, 3), LP_OK);
  ASSERT_EQ(SetSelVds(3, 2, 1), LP_OK);
  EXPECT_EQ(SetPreSet9929(0, c.n), LP_OK);
  uint32_t status = 0;
  EXPECT_EQ(GetColBlankingStatus6619(&status), LP_OK);
  EXPECT_EQ(status, 2u);
  const std::vector<uint32_t> expected = {31, 12, 12, 20, 13, 15, 15, 12};
  EXPECT_EQ(TimingWords(4), expected);
  // Chip 4 with row type 0 keeps a second copy at offset 20, and both must agree.
  EXPECT_EQ(TimingWords(20), expected);
  Triple t;
  EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{0, 0, 0}));
  EXPECT_EQ(GetMCup(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{7, 7, 7}));
  EXPECT_EQ(GetIges(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 2, 3}));
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{3, 2, 1}));
  EXPECT_EQ(MainWord(kPresetWord), c.stored);
}

// The existing section sets KaiHang to 40, which would appear as the last timing value if a wrong
// section were read. 0xFFFFFFFF is taken as -1 and looks for preset-2, and 0x80000000 has 16 zero
// low bits, so 0 is stored.
const DefaultsCase kDefaultsCases[] = {
    {"MissingFile", nullptr, 2, 2},
    {"MissingSection", "[preset0]\nKaiHang=40\nShutR=9\n", 5, 5},
    // preset-2 is in no file.
    {"NegativeNumber", "[preset0]\nKaiHang=40\n", 0xFFFFFFFFu, 0xFFFF},
    // n - 1 of the lowest signed number wraps to preset2147483647, in no file either.
    {"LowestNumber", "[preset0]\nKaiHang=40\n", 0x80000000u, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, PresetDefaults, ::testing::ValuesIn(kDefaultsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxTest, PresetTimingValuesTakeTheFloorAndTheirField) {
  // 8242 is 50 above the 13-bit field: only its low 13 bits reach the words.
  sandbox_.WriteFile("preset.ini",
                     "[preset2]\nLieXiaoYingMoShi=1\nKaiLieShangLa0=40\nKaiLieShangLa1=8242\n"
                     "XiaoDianLiangHang=-4\nKaiHang=36\n");
  LoadChip(4);
  // The floor is 2 * (10 + 8) = 36. The 40 stays, 8242 keeps 8242 - 8192 = 50, and -4 is raised to
  // 36. The keys that are absent have defaults below 36 and are raised as well.
  ASSERT_EQ(SetOEHiLevel(10), LP_OK);
  ASSERT_EQ(SetOELoLevel(8), LP_OK);
  EXPECT_EQ(SetPreSet9929(0, 3), LP_OK);
  EXPECT_EQ(TimingWords(4), (std::vector<uint32_t>{40, 50, 36, 36, 36, 36, 36, 36}));
  uint32_t status = 0;
  EXPECT_EQ(GetColBlankingStatus6619(&status), LP_OK);
  EXPECT_EQ(status, 1u);
}

// The two lists together name every copy position used in this table, so each case also checks the
// places its chip must leave alone.
struct TimingWordsCase {
  const char* name;
  uint32_t chip, version, rowType;
  std::vector<int32_t> written;    // offsets of the copies
  std::vector<int32_t> untouched;  // offsets of other chips' copies
};

class PresetTimingWords : public SandboxTest,
                          public ::testing::WithParamInterface<TimingWordsCase> {};

TEST_P(PresetTimingWords, GoIntoTheChipsCopies) {
  const TimingWordsCase& c = GetParam();
  sandbox_.WriteFile("preset.ini",
                     "[preset0]\nLieXiaoYingMoShi=0\nKaiLieShangLa0=100\nKaiLieShangLa1=101\n"
                     "XiaoDianLiangHang=102\nXiaoSuoYouHang=103\nGuanHangXiaoYing=104\n"
                     "KaiLieShangLa2=105\nLieShangLaFangKai=106\nKaiHang=107\n");
  LoadChip(c.chip, c.version, c.rowType);
  // The floor must lie below the smallest value in the file, or the written values would be raised
  // and the comparison would fail for the wrong reason.
  ASSERT_LT(2 * (m_nOEHiLevel + m_nOELoLevel), 100u);
  EXPECT_EQ(SetPreSet9929(0, 1), LP_OK);
  // Eight different values in word order, so two exchanged keys would show.
  const std::vector<uint32_t> values = {100, 101, 102, 103, 104, 105, 106, 107};
  for (int32_t offset : c.written) EXPECT_EQ(TimingWords(offset), values) << "offset " << offset;
  // Compares the set of eight as a whole, because copies overlap: the one at 20 also fills words
  // 25 to 27, where the one at 25 begins. Single words there may be written without that copy
  // being present.
  for (int32_t offset : c.untouched) EXPECT_NE(TimingWords(offset), values) << "offset " << offset;
}

// Row type picks the extra copies on chips 4 and 10. At version 8, chip 4 keeps only the copy at
// 4, even with row type 2, which has three at version 0.
const TimingWordsCase kTimingWordsCases[] = {
    {"Chip4", 4, 0, 0, {4, 20}, {25, 33, 46, 62}},
    {"Chip4RowType2", 4, 0, 2, {4, 25, 46}, {20, 33, 62}},
    {"Chip10RowType10", 10, 0, 10, {4, 33, 62}, {20, 25, 46}},
    {"Chip10RowType11", 10, 0, 11, {4, 33, 62}, {20, 25, 46}},
    {"Chip4Version8", 4, 8, 2, {4}, {20, 25, 33, 46, 62}},
    {"Chip5", 5, 0, 0, {4}, {20, 25, 33, 46, 62}},
    {"Chip6", 6, 0, 0, {4}, {20, 25, 33, 46, 62}},
};

INSTANTIATE_TEST_SUITE_P(Chips, PresetTimingWords, ::testing::ValuesIn(kTimingWordsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxTest, PresetColourKeysKeepTheColoursSetToMinusOne) {
  // Mode 0 is given because the default mode 2 brings its own Shut values, which would hide
  // whether the colours were kept.
  sandbox_.WriteFile("preset.ini",
                     "[preset0]\nLieXiaoYingMoShi=0\nShutR=2\nShutG=-1\n"
                     "LieXiaoYingDianYaR=-1\nLieXiaoYingDianYaG=9\nLieXiaoYingDianYaB=-1\n"
                     "HengLiuYuZhiDianYaB=99\n");
  LoadChip(4);
  ASSERT_EQ(SetShut(4, 5, 6), LP_OK);
  ASSERT_EQ(SetBlSel(1, 2, 3), LP_OK);
  ASSERT_EQ(SetSelVds(1, 2, 3), LP_OK);
  EXPECT_EQ(SetPreSet9929(0, 1), LP_OK);
  Triple t;
  EXPECT_EQ(GetShut(&t.r, &t.g, &t.b), LP_OK);
  // Red takes the 2, green is kept by its -1, and blue is kept because ShutB is absent.
  EXPECT_EQ(t, (Triple{2, 5, 6}));
  EXPECT_EQ(GetBlSel(&t.r, &t.g, &t.b), LP_OK);
  EXPECT_EQ(t, (Triple{1, 9, 3}));
  // A value the setter refuses leaves the setting as it was.
  EXPECT_EQ(GetSelVds(&t.r, &t.g, &t.b), LP_OK);
  // Blue's 99 is refused, and red and green keep their values too. The preset call still returns
  // LP_OK.
  EXPECT_EQ(t, (Triple{1, 2, 3}));
}

}  // namespace
}  // namespace lp
