// Interleaving of an engine's tables into the dm0, dm1 and dm2 word pairs, on the work record and
// on the smaller arrays other engines keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "core/interleave_tables.h"

namespace lp {
namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;

// A work record with every dm entry marked and a few chosen source entries.
std::unique_ptr<GrayEngineWork> MakeWork() {
  auto w = std::make_unique<GrayEngineWork>();
  std::fill(std::begin(w->codeTable), std::end(w->codeTable), 0u);
  std::fill(std::begin(w->stepTable), std::end(w->stepTable), 0u);
  std::fill(std::begin(w->levelTable), std::end(w->levelTable), 0u);
  std::fill(std::begin(w->dmTable0), std::end(w->dmTable0), kUntouched);
  std::fill(std::begin(w->dmTable1), std::end(w->dmTable1), kUntouched);
  std::fill(std::begin(w->dmTable2), std::end(w->dmTable2), kUntouched);
  std::fill(std::begin(w->levelMap), std::end(w->levelMap), uint8_t{0});
  std::fill(std::begin(w->levelRank), std::end(w->levelRank), uint8_t{0x77});

  w->codeTable[5] = 0x3ABCD;       // an 18-bit code with bits 16..17 = 3
  w->codeTable[511] = 0xFFFFFFFF;  // bits above 17 are not carried
  w->codeTable[512] = 0x12345;     // beyond the 512 codes read
  w->stepTable[0] = 0x1111;
  w->stepTable[63] = 0x5A5A5;
  w->stepTable[64] = 0x9999;         // beyond the 64 steps read
  w->levelTable[3] = 0x12345;        // low half: its low 12 bits 0x345
  w->levelTable[512 + 3] = 0xABCDE;  // high half: low nibble 0xE, bits 4..11 0xCD
  w->levelMap[3] = 7;
  w->levelTable[512 + 100] = 0x10;  // bits 4..11 = 1
  w->levelMap[63] = 0x2A;           // the map entry of every pair from 63 on
  return w;
}

TEST(InterleaveTables, PacksTheWorkRecord) {
  auto w = MakeWork();
  InterleaveTables(w.get());

  // dm2: low 16 bits and bits 16..17 of each code.
  EXPECT_EQ(w->dmTable2[10], 0xABCDu);
  EXPECT_EQ(w->dmTable2[11], 3u);
  EXPECT_EQ(w->dmTable2[1022], 0xFFFFu);
  EXPECT_EQ(w->dmTable2[1023], 3u);
  EXPECT_EQ(w->dmTable2[0], 0u);

  // dm1: three copies of the 64 steps, nothing from entry 192 on.
  for (uint32_t copy = 0; copy < 3; ++copy) {
    EXPECT_EQ(w->dmTable1[copy * 64], 0x1111u);
    EXPECT_EQ(w->dmTable1[copy * 64 + 63], 0x5A5A5u);
    EXPECT_EQ(w->dmTable1[copy * 64 + 1], 0u);
  }
  EXPECT_TRUE(std::all_of(w->dmTable1 + 192, std::end(w->dmTable1),
                          [](uint32_t x) { return x == kUntouched; }));

  // dm0: the two level halves and the map entry of the pair.
  EXPECT_EQ(w->dmTable0[6], 0xE345u);
  EXPECT_EQ(w->dmTable0[7], 0x07CDu);
  EXPECT_EQ(w->dmTable0[0], 0u);
  EXPECT_EQ(w->dmTable0[1], 0u);
  EXPECT_EQ(w->dmTable0[2 * 63 + 1], 0x2A00u);
  EXPECT_EQ(w->dmTable0[2 * 100], 0u);
  EXPECT_EQ(w->dmTable0[2 * 100 + 1], 0x2A01u);
  EXPECT_EQ(w->dmTable0[1023], 0x2A00u);

  // Every dm0 and dm2 entry is written; the level ranks are not read or changed.
  EXPECT_EQ(std::count(std::begin(w->dmTable0), std::end(w->dmTable0), kUntouched), 0);
  EXPECT_EQ(std::count(std::begin(w->dmTable2), std::end(w->dmTable2), kUntouched), 0);
  EXPECT_EQ(std::count(std::begin(w->levelRank), std::end(w->levelRank), 0x77), 64);
}

TEST(InterleaveTables, NullRecordDoesNothing) {
  InterleaveTables(static_cast<GrayEngineWork*>(nullptr));
}

TEST(InterleaveTables, RecordsWithTheSizesTheyReadGiveTheSameWords) {
  auto w = MakeWork();
  // An engine record keeping only the 512 codes and 64 steps that are read.
  std::vector<uint32_t> codes(w->codeTable, w->codeTable + 512);
  std::vector<uint32_t> steps(w->stepTable, w->stepTable + 64);
  std::vector<uint32_t> dm0(1024, kUntouched), dm1(1024, kUntouched), dm2(1024, kUntouched);
  InterleaveTables(InterleaveArrays{codes, steps, w->levelTable, dm0, dm1, dm2, w->levelMap});
  InterleaveTables(w.get());
  EXPECT_TRUE(std::equal(dm0.begin(), dm0.end(), w->dmTable0));
  EXPECT_TRUE(std::equal(dm1.begin(), dm1.end(), w->dmTable1));
  EXPECT_TRUE(std::equal(dm2.begin(), dm2.end(), w->dmTable2));
}

TEST(InterleaveTables, ShortArraysAreNeitherOverreadNorOverrun) {
  auto w = MakeWork();
  // Heap arrays of exactly these sizes: an access past their end shows under the sanitizers.
  std::vector<uint32_t> codes(w->codeTable, w->codeTable + 6);
  std::vector<uint32_t> steps(w->stepTable, w->stepTable + 1);
  std::vector<uint32_t> levels(w->levelTable, w->levelTable + 515);  // no partner entries past 514
  std::vector<uint8_t> map(w->levelMap, w->levelMap + 4);
  std::vector<uint32_t> dm0(9, kUntouched), dm1(100, kUntouched), dm2(11, kUntouched);
  InterleaveTables(InterleaveArrays{codes, steps, levels, dm0, dm1, dm2, map});

  EXPECT_EQ(dm2[10], 0xABCDu);  // the last entry that fits
  EXPECT_EQ(dm1[0], 0x1111u);
  EXPECT_EQ(dm1[64], 0x1111u);
  EXPECT_EQ(dm1[63], 0u);      // steps past the array read as 0
  EXPECT_EQ(dm0[6], 0x0345u);  // the partner level past the array reads as 0
  EXPECT_EQ(dm0[7], 0x0700u);
  EXPECT_EQ(dm0[8], 0u);  // map entries past the array read as 0

  // Empty spans: nothing read, nothing written.
  InterleaveTables(InterleaveArrays{});
  std::vector<uint32_t> only(4, kUntouched);
  InterleaveTables(InterleaveArrays{{}, {}, {}, {}, only, {}, {}});
  EXPECT_EQ(only, std::vector<uint32_t>(4, 0u));
}

}  // namespace
}  // namespace lp
