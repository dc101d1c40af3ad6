// The OE and scan step of the field-map chips end to end: loaded images of chips 33, 36, 37
// and 28, the OEL_SET mask and its files, the scan header words and packed tables, the 6853
// refresh words, the register fields, the dm words, the old 9958 layout, the stored key words
// and their re-selection, and the 12-bit unpacking.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/colour_order.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/oe/build_oe_scan.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "support/generation_images.h"
#include "support/image_bits.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

// 4096 bytes: scan 16 (word 9 = 0x0F00), shift length 64 of 16-column chips (word 1012).
ImageBuilder FieldMapImage() {
  ImageBuilder b(2048);
  // Both counts are stored less one: the high byte 0x0F of word 9 stands for 16 scan lines, and
  // the low bits 0x3F of word 1012 for a shift length of 64. With 16 columns per chip that gives
  // the 4 chips per line the head-field and scan-file tests expect.
  b.Word(9, 0x0F00).Word(1012, 0x803F);
  return b;
}

// The 9958 old layout (word 0 = 0): every field an image word, divider 16, 32 scan lines.
ImageBuilder OldLayout9958() {
  ImageBuilder b(2048);
  // The scan count is stored less one in the high byte, so 31 stands for 32 lines; the divider in
  // the low byte is stored as it is.
  b.Word(3, static_cast<uint16_t>((31 << 8) | 16)).Field(1020, 0, 2, 1);
  b.Word(1004, 60).Word(1005, (60 << 8) | 25);
  b.Word(1024 + 1, 1).Word(1024 + 3, 3);  // NB and NIC of slot 0: 4 chips of 18 columns
  return b;
}

using test::Bits;

// The engine step is picked by host chip id. An id other than 33, 36 or 37 falls through to the
// 9958 step, so a test for a new chip needs a case of its own here.
void RunStep(uint32_t hostChip) {
  switch (hostChip) {
    case 33: BuildOeScan9953(); break;
    case 36: BuildOeScan6853(); break;
    case 37: BuildOeScan9950(); break;
    default: BuildOeScan9958(); break;
  }
}

// Shared fixture: a test loads an image, changes the globals or image words it cares about, runs
// the step and reads the image words, register fields and files back. Changes made before the load
// may be replaced by it, so overrides go between the load and the step.
class BuildOeScanTest : public test::SandboxTest {
 protected:
  // Loads the image under the host chip id (the load must leave candidates), then sets the
  // drive currents as a host does, so that the engines run.
  static void LoadChip(uint32_t hostChip, const ImageBuilder& image) {
    // The chip id has to be set before the image is loaded, because the load is done for that
    // chip. The ASSERT macros return from the function they stand in, so LoadChip must return
    // void.
    iniDLL6619(hostChip);
    ASSERT_EQ(test::Load(image), LP_OK);
    ASSERT_GT(m_nRefreshRateNum, 0u);
    // The field-map image leaves the currents at zero. The three values differ so that the ladders
    // of the colours differ too; CurrentStepsByPadValueAndColourOrder relies on that to see a
    // swapped colour.
    m_nCurrentR = 30;
    m_nCurrentG = 25;
    m_nCurrentB = 20;
  }
  static void LoadFieldMap(uint32_t hostChip) { LoadChip(hostChip, FieldMapImage()); }

  bool Exists(const std::string& name) const {
    return std::filesystem::exists(sandbox_.File(name));
  }
};

// ---- OEL_SET

struct OelCase {
  const char* name;
  uint32_t rowType;
  const char* file;   // null: no "9953oe.txt"
  // Entry 0 of the list is the top bit and entry 15 the lowest. "1 1" therefore gives 0xC000, and
  // a one in entry 14 alone gives 0x0002.
  uint32_t mask;      // word 32 bits 4..15 (low 12 bits), word 33 bits 0..3 (high 4 bits)
  // Index of the last non-zero entry plus 2, or 0 when there is none. A last entry of 13 gives 15,
  // and entry 15 gives 17, which no longer fits four bits and reaches bit 9 of the word.
  uint32_t lastBits;  // word 33 bits 5..9
  // Number of zero entries before the first non-zero one, or 16 for an all-zero list. The mask
  // 0x0798 has its first one at entry 5, so the value is 5.
  uint32_t leadBits;  // word 33 bits 10..14
};

const OelCase kOelCases[] = {
    // e[8..13]: last 15, lead 8 spills into bit 13.
    {"DefaultOtherType", 0, nullptr, 0x00FC, 15, 8},
    {"DefaultType3", 3, nullptr, 0x0798, 14, 5},
    {"DefaultType4", 4, nullptr, 0x0798, 14, 5},
    {"DefaultType9", 9, nullptr, 0x0798, 14, 5},
    {"DefaultType17", 17, nullptr, 0x0F0C, 15, 4},
    // All zero: lead 16 at bit 10 sets bit 14 only.
    {"AllZeroFile", 0, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", 0, 0, 16},
    {"OneInEntry14", 0, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0\n", 0x0002, 16, 14},
    {"OneInEntry15", 0, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n", 0x0001, 17, 15},
    // An entry of 3 sets only its own bit, but counts as non-zero.
    {"EntryThree", 0, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3\n", 0x0001, 17, 15},
    {"ShortFileLeavesTheRestZero", 0, "1 1", 0xC000, 3, 0},
    {"MalformedFileStopsAtTheBadToken", 0, "0 1 x 1 1", 0x4000, 3, 1},
};

class OelSetTest : public BuildOeScanTest, public ::testing::WithParamInterface<OelCase> {};

TEST_P(OelSetTest, MaskLastAndLeadGoIntoWords32And33) {
  const OelCase& c = GetParam();
  // The file must be there before the step runs, since its presence decides between the listed
  // entries and the row type's defaults.
  if (c.file != nullptr) sandbox_.WriteFile("9953oe.txt", c.file);
  LoadFieldMap(33);
  m_n9739Mode = c.rowType;
  BuildOeScan9953();
  // The mask is split over two words. For 0xC000 the low 12 bits in word 32 are 0 and the high
  // four bits in word 33 are 0xC.
  EXPECT_EQ(Bits(32, 4, 15), c.mask & 0xFFFu);
  EXPECT_EQ(Bits(33, 0, 3), c.mask >> 12);
  // SetRegField does not mask: a count wider than its field sets the bit above it.
  EXPECT_EQ(Bits(33, 5, 9), c.lastBits);
  EXPECT_EQ(Bits(33, 10, 14), c.leadBits);
  // The 9953 writes its mask out only when it used the defaults; with an input file present no
  // output file appears.
  EXPECT_EQ(Exists("9953oe_out.txt"), c.file == nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, OelSetTest, ::testing::ValuesIn(kOelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildOeScanTest, The9953WritesTheMaskAsSixteenBits) {
  LoadFieldMap(33);
  m_n9739Mode = 0;
  BuildOeScan9953();
  EXPECT_EQ(Bits(32, 4, 15), 0x0FCu);
  EXPECT_EQ(Bits(33, 0, 3), 0u);
  EXPECT_EQ(Bits(33, 5, 8), 15u);
  // The lead count here is 8, binary 1000, placed from bit 10 upwards. Its three low bits are zero
  // and its fourth lands in bit 13, which is why the next check expects a one there.
  EXPECT_EQ(Bits(33, 10, 12), 0u);
  EXPECT_EQ(Bits(33, 13, 13), 1u);
  EXPECT_EQ(sandbox_.ReadFile("9953oe_out.txt"), "OEL_SET_UC = 0000000011111100\r\n");
}

struct OelDefaultCase {
  const char* name;
  uint32_t hostChip;
  uint32_t rowType;
  // The level picks between rows for some row types: type 21 of the 9953 gives 0xAF80 at level 5
  // and 0x3F80 at level 6.
  uint32_t oeHiLevel;
  uint32_t mask;
};

// The defaults of each member for the row types whose rows differ.
// clang-format off
const OelDefaultCase kOelDefaultCases[] = {
    {"9953Type21Above5", 33, 21, 6, 0x3F80},
    {"9953Type21Level5", 33, 21, 5, 0xAF80},
    {"9953Type23", 33, 23, 5, 0x0FC0},
    {"9953Type12", 33, 12, 5, 0x5CC0},
    {"6853Type24Level5", 36, 24, 5, 0xAF80},
    {"9950Type25Level5", 37, 25, 5, 0x5F80},
    {"9950Type22Above5", 37, 22, 7, 0x3F80},
    {"9958Type21", 28, 21, 5, 0xFE00},
    {"9958Type13", 28, 13, 5, 0x1F20},
    {"9958Other", 28, 0, 5, 0x1CE0},
};
// clang-format on

class OelDefaultTest : public BuildOeScanTest,
                       public ::testing::WithParamInterface<OelDefaultCase> {};

TEST_P(OelDefaultTest, EachMemberHasItsDefaults) {
  // No input file is written in this test, so the mask read back comes from the member's own
  // defaults.
  const OelDefaultCase& c = GetParam();
  if (c.hostChip == 28) LoadChip(28, test::Image9958(2048));
  else LoadFieldMap(c.hostChip);
  // Row type and level are set after the load, so the step sees the values of the case whatever
  // the load stored.
  m_n9739Mode = c.rowType;
  m_nOEHiLevel = c.oeHiLevel;
  RunStep(c.hostChip);
  // The shift binds tighter than the OR, so the four bits of word 33 move to bits 12..15 first and
  // the whole 16-bit mask is rebuilt: 0xF80 with 0xA above it gives 0xAF80.
  EXPECT_EQ(Bits(32, 4, 15) | Bits(33, 0, 3) << 12, c.mask);
}

INSTANTIATE_TEST_SUITE_P(Cases, OelDefaultTest, ::testing::ValuesIn(kOelDefaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OelFileCase {
  const char* name;
  uint32_t hostChip;
  const char* input;
  const char* output;  // null: the member writes none
  // The two flags are kept apart because the members differ: the 9953 writes its output after
  // defaults but not after an input file, the 6853 and 9950 write it in both cases, and the 9958
  // in neither.
  bool writesAfterDefaults;
  bool writesAfterFile;
};

const OelFileCase kOelFileCases[] = {
    {"9953", 33, "9953oe.txt", "9953oe_out.txt", true, false},
    {"6853", 36, "6853oe.txt", "6853oe_out.txt", true, true},
    {"9950", 37, "9950oe.txt", "9950oe_out.txt", true, true},
    {"9958", 28, "9958oe.txt", nullptr, false, false},
};

class OelFileTest : public BuildOeScanTest, public ::testing::WithParamInterface<OelFileCase> {};

TEST_P(OelFileTest, OutputFileByMemberAndSource) {
  const OelFileCase& c = GetParam();
  // The first pass runs on the defaults and the second on an input file, within one sandbox.
  for (const bool withInput : {false, true}) {
    SCOPED_TRACE(withInput);
    // Input and output files of the earlier pass are removed, or a leftover output would make the
    // existence check pass without the step having written anything. Removing a file that does not
    // exist is not an error.
    std::filesystem::remove(sandbox_.File(c.input));
    if (withInput) sandbox_.WriteFile(c.input, "1 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1\n");
    for (const char* name :
         {"9953oe_out.txt", "6853oe_out.txt", "9950oe_out.txt", "9958oe_out.txt"}) {
      std::filesystem::remove(sandbox_.File(name));
    }
    if (c.hostChip == 28) LoadChip(28, test::Image9958(2048));
    else LoadFieldMap(c.hostChip);
    RunStep(c.hostChip);
    const bool expected = withInput ? c.writesAfterFile : c.writesAfterDefaults;
    // The null output must be handled before the checks below, because Exists takes a std::string,
    // which may not be built from a null pointer.
    if (c.output == nullptr) {
      EXPECT_FALSE(Exists("9958oe_out.txt"));
      continue;
    }
    ASSERT_EQ(Exists(c.output), expected);
    // The text is compared only for the input pass. Entries 0, 2 and 15 are set there, so the bits
    // are 0x8000, 0x2000 and 0x0001, together 0xA001. After defaults the text depends on the row
    // type, so existence is enough.
    if (withInput && expected) {
      EXPECT_EQ(sandbox_.ReadFile(c.output), "OEL_SET_UC = 1010000000000001\r\n");
    }
    if (withInput) {
      EXPECT_EQ(Bits(32, 4, 15) | Bits(33, 0, 3) << 12, 0xA001u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Members, OelFileTest, ::testing::ValuesIn(kOelFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Scan header words and packed tables

template <typename Block>
std::vector<uint16_t> Unpacked(const uint16_t* src, size_t srcSize, int32_t count) {
  // Three packed words hold four 12-bit values, so the buffer gets four places for every three
  // source words: 6 words need 8 places.
  std::vector<uint16_t> out(srcSize * 4 / 3, 0);
  // The unpacking runs first, on the full-size buffer, and its return value then cuts the vector
  // to the values really written. Without the cut, trailing zeros would be compared with image
  // words the step never wrote.
  out.resize(
      static_cast<size_t>(Unpack12BitQuads(std::span<const uint16_t>(src, srcSize), count, out)));
  return out;
}

// Reads through MainWord into a vector, so that a whole table can be compared at once and a
// mismatch prints both lists.
std::vector<uint16_t> ImageWords(int64_t from, size_t n) {
  std::vector<uint16_t> v;
  for (size_t i = 0; i < n; ++i) v.push_back(MainWord(from + static_cast<int64_t>(i)));
  return v;
}

struct HeaderCase {
  const char* name;
  uint32_t hostChip;
  uint32_t level;
  // False means that the level writes no header at all; words 0 to 3 must then keep their old
  // content.
  bool written;
  // Expected content from SCANADDR on. Words 4 and 5 share their place with the first two scan
  // values, so whether they survive depends on the order in which the member writes.
  std::array<uint16_t, 6> words;
};

const HeaderCase kHeaderCases[] = {
    {"9953Level3", 33, 3, false, {}},
    {"9953Level4", 33, 4, true, {0, 3072, 512, 3840, 512, 3840}},
    {"9953Level5", 33, 5, true, {0, 3072, 1569, 3848, 1569, 3848}},
    {"9953Level6", 33, 6, true, {0, 3584, 0, 3584, 0, 3584}},
    {"6853Level5", 36, 5, true, {0, 3072, 1569, 3848, 1569, 3848}},
    {"6853Level9", 36, 9, true, {0, 3584, 0, 3584, 0, 3584}},
    {"9950Level4", 37, 4, true, {0, 3072, 512, 3840, 512, 3840}},
    {"9950Level5", 37, 5, true, {0, 3072, 2626, 3856, 2626, 3856}},
    {"9950Level3", 37, 3, false, {}},
};

class ScanHeaderTest : public BuildOeScanTest, public ::testing::WithParamInterface<HeaderCase> {};

// The 9953 writes the header first, so the scan table overwrites words 4 and 5; the 6853 and
// 9950 write it after the scan table, so words 4 and 5 replace its first two values.
TEST_P(ScanHeaderTest, HeaderWordsAndTheirOrderWithTheTables) {
  const HeaderCase& c = GetParam();
  LoadFieldMap(c.hostChip);
  m_nOEHiLevel = c.level;
  // The marker goes in after the load and before the step. It shows whether words 0 to 3 were
  // touched, as a plain zero could not: word 0 of every written header is itself 0.
  for (int64_t i = 0; i < 6; ++i) SetMainWord(SCANADDR + i, 0xBEEF);
  RunStep(c.hostChip);

  // The expected tables are unpacked from the packed blocks the engine left behind, so this test
  // checks the placing of the tables and not the engine's numbers.
  std::vector<uint16_t> scan;
  std::vector<uint16_t> flex;
  if (c.hostChip == 33) {
    scan = Unpacked<OeEngineBlock9953>(OePara9953.oehi, kOeHiWords, OePara9953.oehinum);
    flex = Unpacked<OeEngineBlock9953>(OePara9953.oelo, kOeLoWords, OePara9953.oelonum);
  } else if (c.hostChip == 36) {
    scan = Unpacked<OeEngineBlock6853>(OePara6853.oehi, kOeHiWords, OePara6853.oehinum);
    flex = Unpacked<OeEngineBlock6853>(OePara6853.oelo, kOeLoWords, OePara6853.oelonum);
  } else {
    scan = Unpacked<OeEngineBlock9950>(OePara9950.oehi, kOeHiWords, OePara9950.oehinum);
    flex = Unpacked<OeEngineBlock9950>(OePara9950.oelo, kOeLoWords, OePara9950.oelonum);
  }
  // One full group must be present, because the first two entries are replaced by index below. The
  // check on the second table keeps its comparison from passing on two empty lists.
  ASSERT_GE(scan.size(), 4u);
  ASSERT_FALSE(flex.empty());

  // Only a header that is really written can replace scan values. The 9950 at level 3 writes none,
  // so its scan table must stay whole.
  const bool headerLast = c.hostChip != 33 && c.written;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(MainWord(SCANADDR + static_cast<int64_t>(i)), c.written ? c.words[i] : 0xBEEF) << i;
  }
  std::vector<uint16_t> expectedScan = scan;
  if (headerLast) {
    expectedScan[0] = c.words[4];
    expectedScan[1] = c.words[5];
  }
  EXPECT_EQ(ImageWords(SCANADDR + 4, scan.size()), expectedScan);
  EXPECT_EQ(ImageWords(FLEXOEADDR, flex.size()), flex);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanHeaderTest, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Unpack12BitQuads, FourValuesPerGroupTopBitsInTheFirstWord) {
  // Read three words as one 48-bit number with the first word on top: ABCD 1234 5678. The values
  // come out from the low end, first 678, then 345, D12 and ABC.
  const std::array<uint16_t, 8> src = {0xABCD, 0x1234, 0x5678, 0x0FFF,
                                       0xF00F, 0xFFF0, 0x1111, 0x2222};
  struct Case {
    int32_t count;
    int32_t written;
  };
  // A remainder of one or two words is ignored; counts outside the source are capped.
  for (const Case c : {Case{3, 4}, Case{4, 4}, Case{5, 4}, Case{6, 8}, Case{8, 8}, Case{99, 8},
                       Case{0, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.count);
    std::array<uint16_t, 12> dst;
    // The marker in the unused places proves that nothing is written beyond the returned count.
    // Even the longest case fills just 8 of the 12.
    dst.fill(0xEEEE);
    EXPECT_EQ(Unpack12BitQuads(src, c.count, dst), c.written);
    const std::array<uint16_t, 8> values = {0x678, 0x345, 0xD12, 0xABC, 0xFF0, 0x0FF, 0xFF0, 0x0FF};
    for (size_t i = 0; i < dst.size(); ++i) {
      EXPECT_EQ(dst[i], static_cast<int32_t>(i) < c.written ? values[i] : 0xEEEE) << i;
    }
  }
}

TEST(Unpack12BitQuads, StopsAtTheEndOfTheDestination) {
  // Six words would give two groups of four, but the destination has six places. A group is
  // written whole or not at all, so the second one is dropped and two places stay free.
  const std::array<uint16_t, 6> src = {1, 2, 3, 4, 5, 6};
  std::array<uint16_t, 6> dst{};
  EXPECT_EQ(Unpack12BitQuads(src, 6, dst), 4);
}

// ---- The 6853

struct RefreshWordsCase {
  const char* name;
  int32_t repeat;
  uint32_t word25Low;  // bits 0..9
  // The low six bits sit in word 25 and the rest in word 26. The value 4062 is 63 x 64 + 30, so
  // word 25 holds 30 and word 26 holds 63.
  uint32_t u;          // word 25 bits 10..15 and word 26 bits 0..9
  uint32_t word26Bit10;
  uint32_t word24Ratio;    // bits 9..12
  uint32_t word24Select;   // bits 0..1
  uint32_t word24Reserve;  // bits 13..14
};

const RefreshWordsCase kRefreshWordsCases[] = {
    {"Repeat1", 1, 31, 4062, 0, 7, 0, 0},
    {"Repeat2", 2, 31, 4062, 1, 3, 3, 1},
};

class Refresh6853Test : public BuildOeScanTest,
                        public ::testing::WithParamInterface<RefreshWordsCase> {};

TEST_P(Refresh6853Test, RefreshMultipleWordsByRepeat) {
  const RefreshWordsCase& c = GetParam();
  LoadFieldMap(36);
  // The count itself serves as "not found", since valid indices are below it; the assertion after
  // the loop turns a missing candidate into a clear failure instead of a read past the list.
  uint32_t index = m_nRefreshRateNum;
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    if (m_RefreshRateList[i].Oe6853.repeat == c.repeat) {
      index = i;
      break;
    }
  }
  ASSERT_LT(index, m_nRefreshRateNum);
  m_nDefaultIndex = index;
  // All bits are set beforehand, so the zeros expected in bits 14 and 15 prove that the step
  // clears them.
  SetMainWord(23, 0xFFFF);
  BuildOeScan6853();
  EXPECT_EQ(Bits(25, 0, 9), c.word25Low);
  EXPECT_EQ(Bits(25, 10, 15) | Bits(26, 0, 9) << 6, c.u);
  EXPECT_EQ(Bits(26, 10, 10), c.word26Bit10);
  EXPECT_EQ(Bits(24, 9, 12), c.word24Ratio);
  EXPECT_EQ(Bits(24, 0, 1), c.word24Select);
  EXPECT_EQ(Bits(24, 13, 14), c.word24Reserve);
  EXPECT_EQ(Bits(23, 14, 15), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refresh6853Test, ::testing::ValuesIn(kRefreshWordsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildOeScanTest, The6853ReserveFollowsTheFirstPadValue) {
  LoadFieldMap(36);
  // A repeat of 1 normally gives 0 in both word 24 fields, while a repeat of 2 gives the 3 and 1
  // expected here. The precondition makes sure that the pad value is what caused them.
  ASSERT_EQ(m_RefreshRateList[m_nDefaultIndex].Oe6853.repeat, 1);
  SetMainWord(1003, 1);
  BuildOeScan6853();
  EXPECT_EQ(OePara6853.reserve8k, 1);
  EXPECT_EQ(Bits(24, 0, 1), 3u);
  EXPECT_EQ(Bits(24, 13, 14), 1u);
}

TEST_F(BuildOeScanTest, The6853TakesItsDataPhasesFromGetDataPhase) {
  LoadFieldMap(36);
  m_nRGBSeq = 2;
  // The three phases differ, so a colour order applied wrongly shows up in at least one of the
  // comparisons below.
  COL_RGB_9953 = {{1u << 2, 2u << 2, 0u}};
  BuildOeScan6853();
  uint32_t r = 9;
  uint32_t g = 9;
  uint32_t b = 9;
  ASSERT_EQ(GetDataPhase(&r, &g, &b), LP_OK);
  EXPECT_EQ(OePara6853.dataphase[0], static_cast<int32_t>(r));
  EXPECT_EQ(OePara6853.dataphase[1], static_cast<int32_t>(g));
  EXPECT_EQ(OePara6853.dataphase[2], static_cast<int32_t>(b));
  // Without this check the test could pass with every phase at zero on both sides.
  EXPECT_NE(r + g + b, 0u);
}

// The 6853 and 9950 raise the currents to 5 and the ratio to 1.0; the 9953 raises the currents
// to 1 only, so that a zero blue current still runs its engine.
TEST_F(BuildOeScanTest, CurrentsAndRatioRaisedBeforeTheEngineRuns) {
  for (const uint32_t chip : {33u, 36u, 37u}) {
    SCOPED_TRACE(chip);
    LoadFieldMap(chip);
    // One current lies between the two lower limits, one above both and one at zero. The limit of
    // 5 turns 2, 7, 0 into 5, 7, 5, and the limit of 1 turns them into 2, 7, 1.
    m_nCurrentR = 2;
    m_nCurrentG = 7;
    m_nCurrentB = 0;
    m_dR0Scale = 0.5;
    // The clock is handed on in Hz as a signed 32-bit number, whose largest value is 2147483647.
    // 5000 MHz lies above that and has to stop at the limit instead of wrapping to a wrong or
    // negative clock.
    m_nSysClock = 5000;  // 5e9 Hz saturates
    RunStep(chip);
    const bool raised = chip != 33;
    const int32_t* cur = chip == 33 ? OePara9953.cur : chip == 36 ? OePara6853.cur : OePara9950.cur;
    const double r0 = chip == 33   ? OePara9953.r0scale
                      : chip == 36 ? OePara6853.r0scale
                                   : OePara9950.r0scale;
    const int32_t clk = chip == 33   ? OePara9953.sysclk
                        : chip == 36 ? OePara6853.sysclk
                                     : OePara9950.sysclk;
    EXPECT_EQ(cur[0], raised ? 5 : 2);
    EXPECT_EQ(cur[1], 7);
    EXPECT_EQ(cur[2], raised ? 5 : 1);
    EXPECT_DOUBLE_EQ(r0, raised ? 1.0 : 0.5);
    EXPECT_EQ(clk, INT32_MAX);
  }
}

// A blank or factory image stores no drive currents (words 935..933 all 0) and no fix value
// (word 1015): the 9953's engine still runs on currents of 1 and a flat ladder, so the
// generation carries its dm tables, a grey scale and base currents.
TEST_F(BuildOeScanTest, The9953GeneratesItsTablesFromAnImageWithoutCurrents) {
  // LoadChip is avoided here because it would set the currents whose absence is the point of this
  // test.
  iniDLL6619(33);
  ASSERT_EQ(test::Load(FieldMapImage()), LP_OK);
  ASSERT_GT(m_nRefreshRateNum, 0u);
  ASSERT_EQ(m_nCurrentR + m_nCurrentG + m_nCurrentB, 0u);
  ASSERT_EQ(m_dR0Scale, 0.0);
  uint32_t status = 9;
  // The sizes are in bytes: 4096 for the pm part, then 2048, 2048 and 4096 for the three dm parts.
  // In 16-bit words the dm parts start at 2048, 3072 and 4096.
  const std::vector<uint16_t> buffer = test::Generate(4096 + 2048 + 2048 + 4096, &status);
  ASSERT_EQ(status, LP_OK);
  for (const int32_t c : OePara9953.cur) EXPECT_EQ(c, 1);
  // A ratio of zero becomes 1.0, although the 9953 keeps a ratio of 0.5 as it is.
  EXPECT_EQ(OePara9953.r0scale, 1.0);
  EXPECT_GT(OePara9953.graymax, 0);
  for (const uint32_t base : OePara9953.basecur) EXPECT_EQ(base, 1u);
  // The three dm parts follow the pm part of 2048 words.
  const auto dm = buffer.begin() + 2048;
  EXPECT_TRUE(std::any_of(dm, dm + 1024, [](uint16_t w) { return w != 0; }));
  EXPECT_TRUE(std::any_of(dm + 1024, dm + 2048, [](uint16_t w) { return w != 0; }));
  EXPECT_TRUE(std::any_of(dm + 2048, buffer.end(), [](uint16_t w) { return w != 0; }));
}

// ---- Register fields

const std::array<RegFieldTriple*, 15> kCurr0 = {
    &CURR1_0, &CURR2_0,  &CURR3_0,  &CURR4_0,  &CURR5_0,  &CURR6_0,  &CURR7_0, &CURR8_0,
    &CURR9_0, &CURR10_0, &CURR11_0, &CURR12_0, &CURR13_0, &CURR14_0, &CURR15_0};
// The three arrays must list the steps in the same order, because one index runs through all of
// them and through the ladders: index 0 is step 1 and reads ladder entry 0.
const std::array<RegFieldTriple*, 15> kCurr1 = {
    &CURR1_1, &CURR2_1,  &CURR3_1,  &CURR4_1,  &CURR5_1,  &CURR6_1,  &CURR7_1, &CURR8_1,
    &CURR9_1, &CURR10_1, &CURR11_1, &CURR12_1, &CURR13_1, &CURR14_1, &CURR15_1};
const std::array<RegFieldTriple*, 15> kCurr2 = {
    &CURR1_2, &CURR2_2,  &CURR3_2,  &CURR4_2,  &CURR5_2,  &CURR6_2,  &CURR7_2, &CURR8_2,
    &CURR9_2, &CURR10_2, &CURR11_2, &CURR12_2, &CURR13_2, &CURR14_2, &CURR15_2};

std::vector<uint32_t> Slots(const RegFieldTriple& t) { return {t.v[0], t.v[1], t.v[2]}; }
std::vector<uint32_t> Same(uint32_t v) { return {v, v, v}; }

// The 9953 has 15 steps, the 6853 five; step k reads entry k - 1 of each ladder.
TEST_F(BuildOeScanTest, CurrentStepsByPadValueAndColourOrder) {
  for (const uint32_t chip : {33u, 36u}) {
    for (const uint32_t pad : {0u, 1u}) {
      for (const uint32_t seq : {0u, 3u}) {
        SCOPED_TRACE(::testing::Message() << chip << " pad " << pad << " seq " << seq);
        LoadFieldMap(chip);
        // This pad value sits in bit 2 of word 1003, apart from the value in bit 0 that sets the
        // 6853's reserve.
        SetMainWord(1003, static_cast<uint16_t>(pad << 2));
        m_nRGBSeq = seq;
        // The marker makes steps 6 to 15 checkable for the 6853, which must leave them alone.
        for (RegFieldTriple* t : kCurr0) *t = {{0xDEAD, 0xDEAD, 0xDEAD}};
        RunStep(chip);
        const auto& lc = chip == 33 ? OePara9953.levelcur : OePara6853.levelcur;
        const size_t steps = chip == 33 ? 15 : 5;
        // If the first and last ladders were equal, the reversed assignment of the pad case could
        // not be told from the plain one.
        ASSERT_NE(lc[0][0], lc[2][0]);
        for (size_t i = 0; i < 15; ++i) {
          if (i >= steps) {
            EXPECT_EQ(Slots(*kCurr0[i]), Same(0xDEAD)) << i;
            continue;
          }
          // With the pad value set, a field carries one colour in all three slots, the _0 fields
          // from the third ladder and the _2 fields from the first, and the colour order plays no
          // part. Without it, the slots hold the three colours in the set order and the _0, _1 and
          // _2 fields are alike.
          if (pad != 0) {
            EXPECT_EQ(Slots(*kCurr0[i]), Same(lc[2][i])) << i;
            EXPECT_EQ(Slots(*kCurr1[i]), Same(lc[1][i])) << i;
            EXPECT_EQ(Slots(*kCurr2[i]), Same(lc[0][i])) << i;
          } else {
            uint16_t r = 0, g = 0, b = 0;
            ReorderRgbWords(static_cast<uint16_t>(lc[0][i]), static_cast<uint16_t>(lc[1][i]),
                            static_cast<uint16_t>(lc[2][i]), &r, &g, &b);
            const std::vector<uint32_t> want = {r, g, b};
            EXPECT_EQ(Slots(*kCurr0[i]), want) << i;
            EXPECT_EQ(Slots(*kCurr1[i]), want) << i;
            EXPECT_EQ(Slots(*kCurr2[i]), want) << i;
          }
        }
      }
    }
  }
}

TEST_F(BuildOeScanTest, The9950CurrentStepsAreAlwaysReordered) {
  LoadFieldMap(37);
  // On the 9953 and 6853 this bit would give three equal slots. It is set here to show that the
  // 9950 ignores it and still reorders.
  SetMainWord(1003, 1 << 2);
  m_nRGBSeq = 4;
  BuildOeScan9950();
  const auto& lc = OePara9950.levelcur;
  for (size_t i = 0; i < 3; ++i) {
    uint16_t r = 0, g = 0, b = 0;
    ReorderRgbWords(static_cast<uint16_t>(lc[0][i]), static_cast<uint16_t>(lc[1][i]),
                    static_cast<uint16_t>(lc[2][i]), &r, &g, &b);
    const RegFieldTriple& t = i == 0 ? ZQ9950_CURR1 : i == 1 ? ZQ9950_CURR2 : ZQ9950_CURR3;
    EXPECT_EQ(Slots(t), std::vector<uint32_t>({r, g, b})) << i;
  }
}

// Scan 16, 64 / 16 = 4 chips per line.
TEST_F(BuildOeScanTest, HeadFieldsFromScanAndChipCount) {
  LoadFieldMap(33);
  BuildOeScan9953();
  EXPECT_EQ(Slots(NS_9953), Same(15));
  EXPECT_EQ(Slots(NIC_9953), Same(3));
  EXPECT_EQ(Slots(ID_H_9953), Same(3));
  EXPECT_EQ(Slots(D3_N0_INI1_9953), Same(2));
  // The plan sum is held at 31: a sum of 40 is written as 31, a sum of 20 as it is.
  EXPECT_EQ(Slots(D3_N1_INI_9953), Same(std::min(OePara9953.plansum[7], 31)));
  EXPECT_EQ(Slots(dwfH16_9953), Slots(D3_N1_INI_9953));

  LoadFieldMap(37);
  BuildOeScan9950();
  EXPECT_EQ(Slots(ZQ9950_NS), Same(15));
  EXPECT_EQ(Slots(ZQ9950_NIC), Same(3));
  // The 9950 writes the 4 chips per line unreduced here, whereas ZQ9950_NIC above holds the count
  // less one.
  EXPECT_EQ(Slots(ZQ9950_ID), Same(4));
  EXPECT_EQ(Slots(ZQ9950_C1), Same(7));   // plan value 8 - 1
  EXPECT_EQ(Slots(ZQ9950_C53), Same(1));  // plan value 2 - 1
}

// Bit 12 of word 34 gives N0_INI_RW 2 on the 9953 only above level 5; the 6853 writes 0.
TEST_F(BuildOeScanTest, N0IniRwByWord34AndLevel) {
  struct Case {
    uint32_t chip;
    uint16_t word34;
    uint32_t level;
    uint32_t value;
  };
  for (const Case c : {Case{33, 1 << 12, 6, 2}, Case{33, 1 << 12, 5, 3}, Case{33, 0, 6, 3},
                       Case{36, 1 << 12, 6, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.chip << " " << c.word34 << " " << c.level);
    LoadFieldMap(c.chip);
    // Word 34 is set after the load and before the step, which reads it from the image.
    SetMainWord(34, c.word34);
    m_nOEHiLevel = c.level;
    RunStep(c.chip);
    EXPECT_EQ(Slots(N0_INI_RW_9953), Same(c.value));
  }
}

TEST_F(BuildOeScanTest, ZeroColumnsPerChipGivesNoChipsPerLine) {
  LoadFieldMap(33);
  // A zero divisor has to be caught by the step. The fields must also stay 0, since the usual
  // "count less one" would wrap an unsigned zero to its largest value.
  m_nColsPerChip = 0;
  BuildOeScan9953();
  EXPECT_EQ(Slots(NIC_9953), Same(0));
  EXPECT_EQ(Slots(ID_H_9953), Same(0));
}

TEST_F(BuildOeScanTest, The9958FieldsComeFromTheSelectedBitPlanRow) {
  LoadChip(28, test::Image9958(2048));
  // Every fifth candidate is enough to meet different plan rows while keeping the test short.
  for (uint32_t i = 0; i < m_nRefreshRateNum; i += 5) {
    SCOPED_TRACE(i);
    m_nDefaultIndex = i;
    BuildOeScan9958();
    const OeModeDesc9958& d = m_RefreshRateList[i].Oe9958;
    ASSERT_NE(OePara9958.plan, nullptr);
    // The block points at the candidate's own record, not at a copy, so the pointer holds only as
    // long as the candidate list is left in place.
    ASSERT_EQ(OePara9958.desc, &d);
    const OeBitPlan9958& p = *OePara9958.plan;
    EXPECT_EQ(Slots(NS_58), Same(std::min<uint32_t>(m_nScanNum - 1, 127)));
    EXPECT_EQ(Slots(NHM), Same(static_cast<uint32_t>(std::min(d.oemode, 3))));
    EXPECT_EQ(Slots(N3_INI_D3), Same(static_cast<uint32_t>(std::min(p.v[3] - 1, 15))));
    // Most plan values are stored less one and held at a limit: 64 gives 63, and 70 gives 63 as
    // well. N0_DIS_STEP below is held at its limit without the subtraction.
    EXPECT_EQ(Slots(N0_DIS), Same(static_cast<uint32_t>(std::min(p.v[4] - 1, 63))));
    EXPECT_EQ(Slots(N0_DIS_STEP), Same(static_cast<uint32_t>(std::min(p.v[5], 15))));
    EXPECT_EQ(Slots(N5_INI_D3), Same(static_cast<uint32_t>(std::min(d.n5num - 1, 63))));
    EXPECT_EQ(Slots(N0_Q), Same(d.lossbits != 4 ? 1u : 0u));
    // Bit 4 of word 33 repeats the N0_Q choice, so the two have to change together.
    EXPECT_EQ(Bits(33, 4, 4), d.lossbits != 4 ? 1u : 0u);
    EXPECT_EQ(Bits(17, 8, 11), static_cast<uint32_t>(std::min(d.fieldnum1 - 2, 15)));
  }
}

// ---- dm words

TEST_F(BuildOeScanTest, DmWordsFromTheSetTheAlignFlagPicks) {
  for (const uint32_t chip : {33u, 36u, 37u, 28u}) {
    for (const uint32_t align : {0u, 1u}) {
      SCOPED_TRACE(::testing::Message() << chip << " align " << align);
      if (chip == 28) LoadChip(28, test::Image9958(4096));
      else LoadChip(chip, FieldMapImage());
      m_n65535Align = align;
      RunStep(chip);
      // The chosen set, and the other one, which must differ somewhere for the test to see
      // the choice.
      const uint32_t* dm[3] = {};
      const uint32_t* other[3] = {};
      // A generic lambda, because the four engine blocks are separate types that merely share the
      // names of their dm tables.
      auto pick = [&](const auto& b) {
        const uint32_t* full[3] = {b.dm0, b.dm1, b.dm2};
        const uint32_t* scaled[3] = {b.dm0s, b.dm1s, b.dm2s};
        for (size_t t = 0; t < 3; ++t) {
          dm[t] = align == 1 ? full[t] : scaled[t];
          other[t] = align == 1 ? scaled[t] : full[t];
        }
      };
      if (chip == 33) pick(OePara9953);
      else if (chip == 36) pick(OePara6853);
      else if (chip == 37) pick(OePara9950);
      else pick(OePara9958);
      bool differs = false;
      for (size_t i = 0; i < kOeDmCount; ++i) {
        ASSERT_EQ(MainWord(2048 + i), dm[0][i] & 0xFFFF) << i;
        ASSERT_EQ(MainWord(3072 + i), dm[1][i] & 0xFFFF) << i;
        // Entries of the third table are 32 bits wide and take two image words, low half first:
        // entry 5 lies in words 4106 and 4107. The other two tables use one word per entry.
        ASSERT_EQ(MainWord(4096 + 2 * i), dm[2][i] & 0xFFFF) << i;
        ASSERT_EQ(MainWord(4097 + 2 * i), dm[2][i] >> 16) << i;
        for (size_t t = 0; t < 3; ++t) differs = differs || dm[t][i] != other[t][i];
      }
      // If both sets were equal, the comparisons above would pass whichever set the step had
      // taken.
      EXPECT_TRUE(differs);
    }
  }
}

// ---- The 9958 layouts

// The old layout keeps the OEL_SET words, the packed tables, the timing words and the scan
// program; the rest of the step runs in both layouts.
TEST_F(BuildOeScanTest, The9958OldLayoutSkipsTheTablesAndTimingWords) {
  for (const bool chain : {true, false}) {
    SCOPED_TRACE(chain);
    m_strScanTxtPath = sandbox_.File("scan.txt").string();
    // Removed before each pass, so the file found at the end was written by this layout's run.
    std::filesystem::remove(m_strScanTxtPath);
    LoadChip(28, chain ? test::Image9958(2048) : OldLayout9958());
    // Words only the skipped steps write (the old layout's own packing fills its areas).
    const std::vector<int64_t> guarded = {8, 17, 19, 32, 33};
    // The marker is placed after the load. A guarded word that still holds it was skipped, which
    // is expected for the old layout alone.
    for (const int64_t w : guarded) SetMainWord(w, 0x5A5A);
    // These results are cleared first, because the loaded image can already hold them; the old
    // layout's image stores 60 in word 1004, for example. What is read back after the step is then
    // its own work.
    NS_58 = {};
    m_DefaultPara = {};
    SetMainWord(1004, 0);
    SetMainWord(2048, 0x5A5A);
    BuildOeScan9958();
    for (const int64_t w : guarded)
      EXPECT_EQ(MainWord(w) != 0x5A5A, chain) << w << " " << MainWord(w);
    const RefreshRatePara& c = m_RefreshRateList[m_nDefaultIndex];
    EXPECT_EQ(Slots(NS_58), Same(m_nScanNum - 1));
    EXPECT_EQ(m_DefaultPara.nShiftBits, static_cast<uint32_t>(c.Oe9958.shiftbits));
    EXPECT_EQ(MainWord(1004), c.nRefreshRateLo);
    EXPECT_EQ(MainWord(2048), OePara9958.dm0s[0] & 0xFFFF);
    EXPECT_TRUE(Exists("scan.txt"));
  }
}

// The chain layout's driver block leaves in stored group order.
TEST_F(BuildOeScanTest, Chip28GeneratesItsDriverBlock) {
  iniDLL6619(28);
  ASSERT_EQ(test::Load(test::Image9958(2048)), LP_OK);
  ASSERT_EQ(m_nShiftLen, 128u);
  ASSERT_EQ(m_nColsPerChip, 16u);
  uint32_t status = 0;
  const std::vector<uint16_t> out = test::Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  for (size_t i = 811; i <= 813; ++i) EXPECT_EQ(out[i], 0x0013) << i;
  for (size_t i = 808; i <= 810; ++i) EXPECT_EQ(out[i], 0x8000) << i;
  for (size_t i = 805; i <= 807; ++i) EXPECT_EQ(out[i], 0) << i;
}

// ---- Key words and re-selection

TEST_F(BuildOeScanTest, The9953KeyWordsAreStableAcrossGenerations) {
  LoadFieldMap(33);
  uint32_t status = 0;
  const std::vector<uint16_t> first = test::Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(first[1004], 60);
  EXPECT_EQ(first[1006] & 0xFF, 0);
  bool isRow = false;
  for (size_t i = 0; i < kOeModeRows9953; ++i) {
    const OeModeDesc9953& row = OeModeTable9953[i];
    // The key word packs the shift bits into the low byte and the refresh multiple into the high
    // one: 14 and 32 would give 0x200E. It must match a row of the mode table.
    isRow = isRow || first[1005] == static_cast<uint16_t>(row.shiftbits | row.refreshmul << 8);
  }
  EXPECT_TRUE(isRow) << first[1005];
  // The second run starts from the state the first one left. The key words must not drift, since
  // they are what a later load uses to find the candidate again.
  const std::vector<uint16_t> second = test::Generate(4096, &status);
  EXPECT_EQ(second[1005], first[1005]);
  EXPECT_EQ(second[1004], first[1004]);
  EXPECT_EQ(second[1006], first[1006]);
}

struct ReselectCase {
  const char* name;
  uint32_t hostChip;
  int32_t mode9958;  // the 9958 mode to select first; -1: the last candidate
};

// clang-format off
const ReselectCase kReselectCases[] = {
    {"9953", 33, -1}, {"6853", 36, -1}, {"9950", 37, -1}, {"9958Mode40", 28, 40},
};
// clang-format on

class ReselectTest : public BuildOeScanTest, public ::testing::WithParamInterface<ReselectCase> {};

TEST_P(ReselectTest, HandBackThenReloadSelectsTheSameCandidate) {
  const ReselectCase& c = GetParam();
  if (c.hostChip == 28) LoadChip(28, test::Image9958(2048));
  else LoadFieldMap(c.hostChip);
  uint32_t index = m_nRefreshRateNum - 1;
  if (c.mode9958 >= 0) {
    for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
      if (m_RefreshRateList[i].Oe9958.mode == c.mode9958) index = i;
    }
    // Needed because the index starts at the last candidate: if the mode were missing, the loop
    // would leave that one selected without a sign.
    ASSERT_EQ(m_RefreshRateList[index].Oe9958.mode, c.mode9958);
  }
  // Index 0 would prove little, as a load that simply took the first candidate would pass too.
  ASSERT_GT(index, 0u);
  m_nDefaultIndex = index;
  RunStep(c.hostChip);
  std::vector<uint16_t> words(2048, 0);
  ASSERT_EQ(getConfigBuffer6619(words.data(), 4096), LP_OK);
  std::vector<uint8_t> bytes(4096);
  for (size_t i = 0; i < words.size(); ++i) {
    // The words are split low byte first by hand, so the byte order of the image does not depend
    // on the machine.
    bytes[2 * i] = static_cast<uint8_t>(words[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  // A copy, not a reference: the reload below builds the candidate list anew and would change the
  // record being compared.
  const RefreshRatePara before = m_RefreshRateList[index];
  iniDLL6619(c.hostChip);
  ASSERT_EQ(loadConfigBuffer6619(bytes.data(), 4096), LP_OK);
  ASSERT_LT(m_nDefaultIndex, m_nRefreshRateNum);
  const RefreshRatePara& after = m_RefreshRateList[m_nDefaultIndex];
  // The content is compared rather than the index. Checking the mode of all four members lets one
  // test body serve every chip.
  EXPECT_EQ(after.nRefreshRateHi, before.nRefreshRateHi);
  EXPECT_EQ(after.Oe9953.mode, before.Oe9953.mode);
  EXPECT_EQ(after.Oe6853.mode, before.Oe6853.mode);
  EXPECT_EQ(after.Oe9950.mode, before.Oe9950.mode);
  EXPECT_EQ(after.Oe9958.mode, before.Oe9958.mode);
}

INSTANTIATE_TEST_SUITE_P(Members, ReselectTest, ::testing::ValuesIn(kReselectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Brightness utilisation and the guard

TEST_F(BuildOeScanTest, BrightUtilizationFromShiftAndLossBits) {
  LoadFieldMap(33);
  BuildOeScan9953();
  const OeModeDesc9953& d = m_RefreshRateList[m_nDefaultIndex].Oe9953;
  // Without a loss the quotient would be 100 whether or not the step subtracts it. With 14 shift
  // bits and 1 lost, integer division gives 1300 / 14 = 92.
  ASSERT_GT(d.lossbits, 0);
  EXPECT_EQ(m_nBrightUtilization, (d.shiftbits - d.lossbits) * 100 / d.shiftbits);
}

TEST_F(BuildOeScanTest, NothingHappensWithoutASelectedCandidate) {
  for (const uint32_t chip : {33u, 36u, 37u, 28u}) {
    SCOPED_TRACE(chip);
    if (chip == 28) LoadChip(28, test::Image9958(2048));
    else LoadFieldMap(chip);
    // An index equal to the count is the first one past the list and so means that nothing is
    // selected.
    m_nDefaultIndex = m_nRefreshRateNum;
    SetMainWord(32, 0x1234);
    SetMainWord(1004, 0x4321);
    m_nBrightUtilization = -1;
    RunStep(chip);
    EXPECT_EQ(MainWord(32), 0x1234);
    EXPECT_EQ(MainWord(1004), 0x4321);
    EXPECT_EQ(m_nBrightUtilization, -1);
  }
}

// ---- The scan-table file of the steps

std::vector<std::string> Lines(const std::string& text) {
  // Splits at CR LF and keeps empty lines. Text after the last line end is dropped, so a file
  // whose last line is not ended comes out one line short.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Hex4(uint32_t v) {
  char buf[16];
  // At least four upper-case hex digits and a comma, as the file has them: 24 becomes "0018,".
  // Eight digits, the comma and the end mark still fit the buffer.
  std::snprintf(buf, sizeof buf, "%04X,", v);
  return buf;
}

TEST_F(BuildOeScanTest, The9953ScanFileListsItsFieldsOnce) {
  LoadFieldMap(33);
  uint32_t index = m_nRefreshRateNum;
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    const OeModeDesc9953& d = m_RefreshRateList[i].Oe9953;
    // The loop runs to the end, so the last candidate with 24 fields is taken.
    if (d.fieldnum1 + d.fieldnum2 == 24) index = i;
  }
  ASSERT_LT(index, m_nRefreshRateNum);
  m_nDefaultIndex = index;
  m_strScanTxtPath = sandbox_.File("scan.txt").string();
  BuildOeScan9953();
  const OeModeDesc9953& d = m_RefreshRateList[index].Oe9953;
  const std::vector<std::string> lines = Lines(sandbox_.ReadFile("scan.txt"));
  ASSERT_EQ(lines.size(), 1024u);
  for (size_t e = 0; e < 24; ++e) {
    EXPECT_EQ(lines[4 * e], Hex4(d.fieldtab[e])) << e;
    for (size_t z = 1; z < 4; ++z) EXPECT_EQ(lines[4 * e + z], "0000,");
  }
  for (size_t i = 96; i < 512; ++i) ASSERT_EQ(lines[i], "0000,") << i;
  const uint32_t rn = m_DefaultPara.nRepeatNum;
  // The second half opens with nine summary lines. The fields are listed once here, so the repeat
  // count shows only in the fifth line and in the sixth, which is the repeat count times 24.
  const std::vector<std::string> tail(lines.begin() + 512, lines.begin() + 521);
  EXPECT_EQ(tail,
            std::vector<std::string>({Hex4(4), Hex4(1), Hex4(16), Hex4(24), Hex4(rn), Hex4(rn * 24),
                                      Hex4(m_DefaultPara.nLineClocks), Hex4(24), Hex4(0)}));
  for (size_t i = 521; i < 1024; ++i) ASSERT_EQ(lines[i], "0000,") << i;
}

TEST_F(BuildOeScanTest, The6853ScanFileRepeatsItsFields) {
  LoadFieldMap(36);
  uint32_t index = m_nRefreshRateNum;
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    const OeModeDesc6853& d = m_RefreshRateList[i].Oe6853;
    if (d.repeat == 2 && d.fieldnum1 + d.fieldnum2 == 17) index = i;
  }
  ASSERT_LT(index, m_nRefreshRateNum);
  m_nDefaultIndex = index;
  m_strScanTxtPath = sandbox_.File("scan.txt").string();
  BuildOeScan6853();
  const OeModeDesc6853& d = m_RefreshRateList[index].Oe6853;
  const std::vector<std::string> lines = Lines(sandbox_.ReadFile("scan.txt"));
  ASSERT_EQ(lines.size(), 1024u);
  for (size_t e = 0; e < 34; ++e) EXPECT_EQ(lines[4 * e], Hex4(d.fieldtab[e % 17])) << e;
  for (size_t i = 136; i < 512; ++i) ASSERT_EQ(lines[i], "0000,") << i;
  const std::vector<std::string> tail(lines.begin() + 512, lines.begin() + 521);
  // The repeats are already in the list, so the field count is 34 and the sixth line stays 34
  // instead of being multiplied by 2 again.
  EXPECT_EQ(tail, std::vector<std::string>({Hex4(4), Hex4(1), Hex4(16), Hex4(34), Hex4(2), Hex4(34),
                                            Hex4(m_DefaultPara.nLineClocks), Hex4(34), Hex4(0)}));

  // This card id switches the same step to the text form with named sections. The second run
  // replaces the file; appending would break the exact line count below.
  m_nControlCardID = 2;
  BuildOeScan6853();
  const std::vector<std::string> named = Lines(sandbox_.ReadFile("scan.txt"));
  // Heading, 34 fields, a blank line with "Switch" and its count, the one range line, 33 empty
  // ranges, a blank line with "Scan", and 16 scan lines: 90 lines, so the last index is 89.
  ASSERT_EQ(named.size(), 1 + 34 + 3 + 1 + 33 + 2 + 16u);
  EXPECT_EQ(named[0], "Field");
  EXPECT_EQ(named[1], std::to_string(d.fieldtab[0]) + ",1224");
  EXPECT_EQ(named[18], std::to_string(d.fieldtab[0]) + ",1224");
  EXPECT_EQ(named[35], "");
  EXPECT_EQ(named[36], "Switch");
  EXPECT_EQ(named[37], "34");
  EXPECT_EQ(named[38], "0,33");
  for (size_t i = 39; i < 72; ++i) EXPECT_EQ(named[i], "0,0") << i;
  EXPECT_EQ(named[72], "");
  EXPECT_EQ(named[73], "Scan");
  EXPECT_EQ(named[74], "0");
  EXPECT_EQ(named[89], "15");
}

}  // namespace
}  // namespace lp
