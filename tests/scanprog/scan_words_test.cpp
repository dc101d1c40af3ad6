// The program word encodings, the three-transfer split, the guarded division the programs use
// and the bounds of the program store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "core/image.h"
#include "core/numeric.h"
#include "scanprog/scan_words.h"

namespace lp {
namespace {

using scanword::C;
using scanword::T;

struct WordCase {
  const char* name;
  uint16_t actual;
  uint16_t expected;
};

class ScanWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(ScanWordTest, EncodesTheCardsFormat) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

const WordCase kWordCases[] = {
    // An empty transfer is the even word 2w, neither a filler nor left out.
    {"EmptyTransferAtZero", T(0, 0), 0x0000},
    {"EmptyTransferIsTwiceTheStart", T(0, 225), 450},
    {"EmptyTransferAtTheLastReachableWord", T(0, 1023), 2046},
    {"FullTransfer", T(31, 4), 0xF808},
    // A count above 31 keeps its low 5 bits: 33 stores 1, 52 stores 20.
    {"Count33KeepsOne", T(33, 0), 0x0800},
    {"Count52KeepsTwenty", T(52, 229), 0xA1CA},
    // A start of 1024 spills into the count field by OR, not by addition.
    {"Start1024SpillsIntoTheCount", T(0, 1024), 0x0800},
    {"Start1024OrsWithCountOne", T(1, 1024), 0x0800},
    {"NegativeCountKeepsItsLowBits", T(-2, 231), 0xF1CE},
    {"ControlMinusOneIs2047", C(0, -1), 0xFFE1},
    {"Control15Of16", C(15, 16), 0x021F},
    {"Control2Of0", C(2, 0), 0x0005},
    {"ArgumentKeepsElevenBits", C(10, 2000), 0xFA15},
    {"Argument2048Wraps", C(0, 2048), 0x0001},
    {"FillerIsControl15Of2047", C(15, 2047), kScanFiller},
};

INSTANTIATE_TEST_SUITE_P(Words, ScanWordTest, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitRunCount, ThreeTransfersOf31WordsAtMost) {
  struct Case {
    int32_t run;
    int32_t counts[3];
  };
  const Case cases[] = {
      {0, {0, 0, 0}},    {12, {12, 0, 0}},  {31, {31, 0, 0}},   {32, {31, 1, 0}},
      {52, {31, 21, 0}}, {62, {31, 31, 0}}, {93, {31, 31, 31}}, {120, {31, 31, 31}},
  };
  for (const Case& c : cases) {
    for (int32_t piece = 0; piece < 3; ++piece) {
      EXPECT_EQ(SplitRunCount(c.run, piece), c.counts[piece]) << c.run << " piece " << piece;
    }
  }
}

TEST(SafeDivI32, TruncatesTowardZeroAndSurvivesEveryDivisor) {
  EXPECT_EQ(SafeDivI32(256, 16), 16);
  EXPECT_EQ(SafeDivI32(-7, 2), -3);
  EXPECT_EQ(SafeDivI32(32, 0), 0);
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(SafeDivI32(kMin, -1), kMin);
}

TEST(StoreScanWord, AWordPastTheImageIsDroppedAndTheOthersWritten) {
  std::fill(std::begin(usMain), std::end(usMain), 0);
  SCANPRGADDR = kMainWords - 2;
  for (int64_t k = 0; k < 4; ++k) StoreScanWord(k, static_cast<uint16_t>(0x100 + k));
  EXPECT_EQ(usMain[kMainWords - 2], 0x100);
  EXPECT_EQ(usMain[kMainWords - 1], 0x101);
  EXPECT_EQ(usMain[0], 0);  // nothing wraps around
  SCANPRGADDR = 0xFFFFFFFFu;
  StoreScanWord(1, 0x1234);
  EXPECT_EQ(usMain[0], 0);
}

}  // namespace
}  // namespace lp
