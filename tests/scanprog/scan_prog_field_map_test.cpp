// The fixed programs of the field-map chips: the 9958's scan-table transfers by scan groups,
// the words the shift length and columns per chip give, the 9953's first word, the 6853's
// own words, and zero divisors.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "scanprog/scan_generators.h"
#include "scanprog/scan_words.h"
#include "support/scan_state.h"

namespace lp {
namespace {

using scanword::C;
using scanword::T;
using test::ApplyScanState;
using test::ProgramWords;
using test::ScanState;

constexpr uint32_t kWords = 97;
// The start of the scan table, which the first words of the programs address.
constexpr int32_t kX = 225;

// The defaults give W = 256 / 16 = 16 and G = 39. A test overrides just the fields it is about, so
// its differences can be traced to them.
struct FieldMapSetup {
  int32_t scanGroups = 39;  // oehinum of every chip's copy
  uint32_t repeat = 1;
  uint32_t subFrames = 64;
  uint32_t shiftLen = 256;
  uint32_t colsPerChip = 16;
  uint32_t oeHiLevel = 5;
};

// The program is passed in and called directly, so chip 36 in the state does not decide which one
// runs. The same scan-group count goes into the candidate's copies for the four chips, because
// each program may be run on the one setup.
std::vector<uint16_t> Program(void (*program)(), const FieldMapSetup& f = {}) {
  ScanState s;
  s.chip = 36;
  s.layout = test::kLayoutFieldMap;
  s.repeatNum = f.repeat;
  s.subFrames = f.subFrames;
  s.shiftLen = f.shiftLen;
  s.colsPerChip = f.colsPerChip;
  s.oeHiLevel = f.oeHiLevel;
  s.fill = 0x5A5A;
  RefreshRatePara& c = ApplyScanState(s);
  c.Oe9958.oehinum = f.scanGroups;
  c.Oe9953.oehinum = f.scanGroups;
  c.Oe9950.oehinum = f.scanGroups;
  c.Oe6853.oehinum = f.scanGroups;
  program();
  return ProgramWords(kWords);
}

std::set<uint32_t> DifferingWords(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
  std::set<uint32_t> out;
  for (uint32_t k = 0; k < a.size(); ++k) {
    if (a[k] != b[k]) out.insert(k);
  }
  return out;
}

// Adds the words from..to, both ends included, to the set passed in, so nested calls build the
// union of several runs.
std::set<uint32_t> Range(uint32_t from, uint32_t to, std::set<uint32_t> more = {}) {
  for (uint32_t k = from; k <= to; ++k) more.insert(k);
  return more;
}

struct Word {
  uint32_t k;
  uint16_t value;
};

void ExpectWords(const std::vector<uint16_t>& program, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(program[w.k], w.value) << "word " << w.k;
}

// counts holds the expected counts of words 7 to 9, and word16 the single transfer that repeats
// the whole move. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct GroupsCase {
  const char* name;
  int32_t scanGroups;
  int32_t counts[3];
  uint16_t word16;
};

class ScanProg9958Test : public ::testing::TestWithParam<GroupsCase> {};

// 4 x (G / 3) scan-table words go in up to three transfers, and once more in one transfer
// whose count keeps its low 5 bits.
TEST_P(ScanProg9958Test, MovesTheScanTableByItsGroups) {
  const GroupsCase& c = GetParam();
  FieldMapSetup f;
  f.scanGroups = c.scanGroups;
  const std::vector<uint16_t> p = Program(BuildScanProg9958, f);
  // The three transfers start 31 words apart, the largest count that five bits hold. G = 39 gives
  // 4 x 13 = 52 words, sent as 31 + 21 + 0; word 16 takes 52 in one count and keeps 52 - 32 = 20.
  ExpectWords(p, {{7, T(c.counts[0], kX + 4)},
                  {8, T(c.counts[1], kX + 35)},
                  {9, T(c.counts[2], kX + 66)},
                  {16, c.word16}});
}

const GroupsCase kGroupsCases[] = {
    {"Groups39", 39, {31, 21, 0}, 0xA1CA},  // 52 words, word 16 stores count 20
    {"Groups9", 9, {12, 0, 0}, T(12, kX + 4)},
    {"Groups24", 24, {31, 1, 0}, T(0, kX + 4)},  // 32 words: count 32 stores 0
    {"NoCandidate", 0, {0, 0, 0}, T(0, kX + 4)},
};

INSTANTIATE_TEST_SUITE_P(Groups, ScanProg9958Test, ::testing::ValuesIn(kGroupsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScanProgFieldMap, The9958Words) {
  const std::vector<uint16_t> p = Program(BuildScanProg9958);
  ExpectWords(p, {{0, T(2, kX)},      {2, C(0, 0)}, {3, C(2, 1312)}, {5, C(0, 126)},
                  {6, C(2, 15)},      {10, 0x1017}, {11, 0x050B},    {12, 0x0983},
                  {21, T(8, kX + 4)}, {25, 0x12F8}, {26, C(8, 24)},  {27, C(10, 1056 + 8)},
                  {28, C(12, 9)},     {32, 0x2163}, {35, 0x8015},    {41, kScanFiller},
                  {53, kScanFiller},  {54, 0x019E}, {55, 0x01A2},    {56, kScanFiller},
                  {62, kScanFiller},  {64, 0x030F}, {65, 0x0009},    {68, 0xF808},
                  {69, 0xF846},       {70, 0x0084}, {71, 0x00C2},    {72, 0x006D},
                  {74, 0x1977},       {75, 0x0C7B}, {76, 0x004D},    {77, kScanFiller},
                  {78, kScanFiller},  {79, 5},      {80, 1}});
}

// W = 256 / 16 = 16 and U = 20.
TEST(ScanProgFieldMap, ShiftLengthWordsOfAllFour) {
  const std::vector<uint16_t> p9958 = Program(BuildScanProg9958);
  // Three of the words depend on 3 x U = 60: word 73 holds it directly and word 63 holds 862 - 60
  // = 802.
  ExpectWords(p9958, {{63, C(4, 802)}, {67, C(4, 652)}, {73, C(14, 60)}});
  for (auto program :
       {BuildScanProg9958, BuildScanProg9950, BuildScanProg9953, BuildScanProg6853}) {
    const std::vector<uint16_t> p = Program(program);
    // The first data word is 8 x W + 1 = 129 and the fifteen after it are 8 x W - 6 = 122, the
    // same in the four programs.
    EXPECT_EQ(p[81], 129);
    for (uint32_t k = 82; k <= 96; ++k) EXPECT_EQ(p[k], 122) << k;
  }
  EXPECT_EQ(Program(BuildScanProg9950)[65], C(14, 1));
  EXPECT_EQ(Program(BuildScanProg9953)[65], C(14, 1));
  const std::vector<uint16_t> p6853 = Program(BuildScanProg6853);
  EXPECT_EQ(p6853[33], C(14, 1));
  EXPECT_EQ(p6853[65], C(14, 1));
}

TEST(ScanProgFieldMap, The9950Words) {
  const std::vector<uint16_t> p = Program(BuildScanProg9950);  // G 39: P = 50
  // A count of 50 does not fit in five bits, so words 8, 16 and 21 store 50 - 32 = 18.
  ExpectWords(
      p, {{0, T(4, kX)},      {6, 0x0005},  {7, C(2, 15)}, {8, T(50, kX + 6)},  {9, 0x1017},
          {10, T(2, kX + 4)}, {11, 0x04CB}, {12, 0x0943},  {16, T(50, kX + 6)}, {21, T(50, kX + 6)},
          {44, 0x019E},       {45, 0x01A2}, {53, 0x0009},  {56, 0x0009},        {57, 0xF808},
          {58, 0xF846},       {59, 0x0084}, {60, 0x006D},  {61, 0x69E9},        {62, 0x01FD},
          {63, 0x1977},       {64, 0x0C7B}, {66, 0x028F},  {67, 0x1B10},        {68, 0x047B},
          {69, 0x008D},       {70, 0x015D}, {71, 0x1B10},  {72, 0x047B},        {73, 0x5729},
          {74, 0x127D},       {75, 0x1977}, {76, 0x0C7B},  {77, 0x004D},        {78, kScanFiller}});
}

// The 9958 layout differs from the 9950's only in its scan-table and tail-control words.
TEST(ScanProgFieldMap, The9958DiffersFromThe9950InItsListedWords) {
  // The set is exact: words 0, 6 to 12, 16, 21, 44, 45 and 53 to 77 must each differ, and the rest
  // of the 97 must agree.
  EXPECT_EQ(DifferingWords(Program(BuildScanProg9958), Program(BuildScanProg9950)),
            Range(53, 77, Range(6, 12, {0, 16, 21, 44, 45})));
}

TEST(ScanProgFieldMap, The9953StartsWithTwoWordsFromOeLevel6) {
  FieldMapSetup f;
  f.oeHiLevel = 5;
  const std::vector<uint16_t> at5 = Program(BuildScanProg9953, f);
  EXPECT_EQ(at5[0], T(4, 225));
  // At level 5 the two programs agree in every word compared, so the count in word 0, 2 instead of
  // 4, is the whole effect of level 6.
  EXPECT_EQ(at5, Program(BuildScanProg9950, f));
  f.oeHiLevel = 6;
  const std::vector<uint16_t> at6 = Program(BuildScanProg9953, f);
  EXPECT_EQ(at6[0], T(2, 225));
  EXPECT_EQ(DifferingWords(at6, Program(BuildScanProg9950, f)), (std::set<uint32_t>{0}));
}

// The 6853 divides the frames by the repeat count (R 2, F 16: C(0, 14), the 9950 C(0, 30)).
TEST(ScanProgFieldMap, The6853DiffersFromThe9950InItsOwnWords) {
  FieldMapSetup f;
  // A repeat count of 1 would hide words 2 and 5: dividing by it changes nothing, and R - 1 would
  // be 0 in the 9950 as well. With R = 2 word 5 is 2 x 16 / 2 - 2 = 14 against 2 x 16 - 2 = 30.
  f.repeat = 2;
  f.subFrames = 16;
  const std::vector<uint16_t> p6853 = Program(BuildScanProg6853, f);
  const std::vector<uint16_t> p9950 = Program(BuildScanProg9950, f);
  EXPECT_EQ(p6853[5], C(0, 14));
  EXPECT_EQ(p9950[5], C(0, 30));
  EXPECT_EQ(p6853[2], 0x0001);
  EXPECT_EQ(p9950[2], C(0, 1));
  EXPECT_EQ(DifferingWords(p6853, p9950), Range(24, 50, {2, 5}));
  ExpectWords(p6853, {{24, kScanFiller}, {25, 0xF808}, {26, 0xF846}, {27, 0x0084}, {28, 0x006D},
                      {29, 0x69E9},      {30, 0x01FD}, {31, 0x1977}, {32, 0x0C7B}, {34, 0x028F},
                      {35, 0x1B10},      {36, 0x047B}, {37, 0x008D}, {38, 0x015D}, {39, 0x1B10},
                      {40, 0x047B},      {41, 0x68C9}, {42, 0x00DD}, {43, 0x1977}, {44, 0x0C7B},
                      {45, 0x1EC2},      {46, 0x5729}, {47, 0x10FD}, {48, 0x1977}, {49, 0x0C7B},
                      {50, 0x004D}});
}

// Zero divisors give a quotient of 0: W = 0 (U = 18), and 2F / 0 in the 6853's word 5.
TEST(ScanProgFieldMap, ZeroDivisorsRun) {
  FieldMapSetup f;
  f.colsPerChip = 0;
  f.repeat = 0;
  const std::vector<uint16_t> p9958 = Program(BuildScanProg9958, f);
  // With W = 0 the data words are 8 x 0 + 1 = 1 and 8 x 0 - 6, which is 0xFFFA in 16 bits. U = 18
  // makes 3 x U = 54.
  ExpectWords(p9958, {{63, C(4, 862 - 54)}, {73, C(14, 54)}, {81, 1}, {82, 0xFFFA}});
  const std::vector<uint16_t> p6853 = Program(BuildScanProg6853, f);
  // A quotient of 0 less 2 gives the argument -2, of which C keeps the low bits.
  ExpectWords(p6853, {{5, C(0, -2)}, {33, C(14, 0)}, {81, 1}});
}

TEST(ScanProgFieldMap, TheDispatcherRunsTheChipsProgram) {
  const struct {
    uint32_t chip;
    uint32_t is9950;
    void (*program)();
  } cases[] = {{28, 0, BuildScanProg9958},
               {31, 0, BuildScanProg9958},
               {33, 0, BuildScanProg9953},
               {36, 0, BuildScanProg6853},
               {36, 1, BuildScanProg9950}};
  for (const auto& c : cases) {
    const std::vector<uint16_t> direct = Program(c.program);
    // Running an empty program restores the fill and the default state, so the words of the direct
    // run cannot pass for the dispatcher's. The chip id and the 9950 flag are set afterwards
    // because the setup selects chip 36 again.
    Program([] {});
    nchipID = c.chip;
    m_n9950 = c.is9950;
    test::RunScanProg();
    EXPECT_EQ(ProgramWords(kWords), direct) << c.chip;
  }
}

}  // namespace
}  // namespace lp
