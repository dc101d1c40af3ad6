// The 9961's (chip id 5) unit and IC counts and its pad table: the re-plan, the image fields,
// the row block of both layouts, the default pads and the start lines read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/column/column_setting_support.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::RawBits;
using Pads = std::vector<uint32_t>;

// Loads a 9961 image selected as chip id selected: scan lines, IP version, units and ICs.
uint32_t Load9961(uint32_t scan, uint32_t version, uint32_t units, uint32_t ics,
                  uint32_t selected = 5) {
  // The scan count is stored minus one in word 9, so 30 lines go in as 29.
  test::ImageBuilder b(1024);
  b.Header8044().StoredChipId(5).IpVersion(version).Field(9, 8, 13, scan - 1).Word(1004, 240);
  b.Field(1012, 8, 15, units).Field(1012, 0, 7, ics);
  const std::vector<uint8_t> bytes = b.Bytes();
  // The selection comes before the load, and the stored chip id stays 5 whatever is selected;
  // passing 18 or 19 is how a test reaches the alias cases.
  iniDLL6619(selected);
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

Pads ReadPads(uint32_t count) {
  // Entries start as 99, so a pad the getter leaves unwritten fails the comparison with a literal
  // table. The helper returns a value, so it can use EXPECT but not ASSERT, which needs a void
  // function.
  Pads pads(count, 99);
  EXPECT_EQ(GetPadInfor9961(pads.data(), count), LP_OK);
  return pads;
}

// Start line of the group in slot k of the grouped layout, as each of its three words holds it.
uint32_t GroupStart(uint32_t k) {
  // Groups lie four words apart, with the start in bits 4 to 9 of the first three words. The
  // fourth word holds no start and is left to the caller to check.
  const int64_t g = int64_t{ZQ9737ADDR} + 4 * k;
  EXPECT_EQ(RawBits(g + 1, 4, 9), RawBits(g, 4, 9)) << k;
  EXPECT_EQ(RawBits(g + 2, 4, 9), RawBits(g, 4, 9)) << k;
  return RawBits(g, 4, 9);
}

class Count9961Test : public test::SandboxTest {};

TEST_F(Count9961Test, NewIcCountLaysOutTheGroupsAndSpreadsTheLines) {
  ASSERT_EQ(Load9961(30, 0, 1, 4), LP_OK);
  ASSERT_EQ(m_nICNum9961, 4u);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(SetICNum9961(8), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  EXPECT_EQ(m_nICNum9961, 8u);
  // 12 per driver: 12 × 1 unit × 8 ICs.
  EXPECT_EQ(m_nShiftLen, 96u);
  EXPECT_EQ(RawBits(1012, 0, 7), 8u);
  EXPECT_EQ(RawBits(1012, 8, 15), 1u);
  // The field holds the driver count minus one: 1 × 8 − 1 = 7.
  EXPECT_EQ(RawBits(int64_t{IPREGADDR} + 6, 0, 6), 7u);
  const uint32_t starts[8] = {3, 6, 10, 14, 18, 22, 26, 0};
  for (uint32_t k = 0; k < 8; ++k) {
    EXPECT_EQ(GroupStart(k), starts[k]) << k;
    const int64_t g = int64_t{ZQ9737ADDR} + 4 * k;
    EXPECT_EQ(MainWord(g) & 0xFC0F, 0x7005) << "the default bits around the start";
    EXPECT_EQ(MainWord(g + 3), 0) << k;
  }
  // The terminator group (normal shift clock) and the flexible OE block after it.
  for (int64_t k = 0; k < 4; ++k) EXPECT_EQ(MainWord(int64_t{ZQ9737ADDR} + 32 + k), 0) << k;
  // Eight groups of four words and the four terminator words: 8 × 4 + 4 = 36.
  EXPECT_EQ(FLEXOEADDR, ZQ9737ADDR + 36);
  // 30 lines over 8 ICs give 3 each with 6 left over, and those go to the last six ICs.
  EXPECT_EQ(ReadPads(8), (Pads{3, 3, 4, 4, 4, 4, 4, 4}));
  uint32_t ics = 0;
  ASSERT_EQ(GetICNum9961(&ics), LP_OK);
  EXPECT_EQ(ics, 8u);
}

TEST_F(Count9961Test, ReversedOrderPutsIc0Last) {
  ASSERT_EQ(Load9961(30, 0, 1, 4), LP_OK);
  // Two independent switches: m_nStartColor[3] reverses the IC order, nSclk_mode turns the
  // terminator words from 0 into 0xFFFF.
  m_nStartColor[3] = 1;
  nSclk_mode = 1;
  ASSERT_EQ(SetICNum9961(8), LP_OK);
  // Group k now holds the start of IC 7 − k. The pads still read back in IC order, so setter and
  // getter must follow the same flag.
  const uint32_t starts[8] = {0, 26, 22, 18, 14, 10, 6, 3};
  for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(GroupStart(k), starts[k]) << k;
  for (int64_t k = 0; k < 3; ++k) EXPECT_EQ(MainWord(int64_t{ZQ9737ADDR} + 32 + k), 0xFFFF);
  EXPECT_EQ(ReadPads(8), (Pads{3, 3, 4, 4, 4, 4, 4, 4}));
}

TEST_F(Count9961Test, Alias18GivesTwoLinesPerIc) {
  ASSERT_EQ(Load9961(30, 0, 1, 4, 18), LP_OK);
  ASSERT_EQ(m_nAlias18, 1u);
  ASSERT_EQ(SetICNum9961(8), LP_OK);
  // The default pad is 2 here instead of a share of the 30 lines, so the starts run from 3 to 17
  // and none wraps.
  for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(GroupStart(k), 3 + 2 * k) << k;
  // 16 lines only: IC 0 reads back the 14 lines the others leave of 30.
  EXPECT_EQ(ReadPads(8), (Pads{16, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(Count9961Test, NewUnitCountKeepsThePads) {
  ASSERT_EQ(Load9961(16, 0, 1, 2), LP_OK);
  const Pads before = ReadPads(2);
  const uint16_t zq = MainWord(ZQ9737ADDR);
  ASSERT_EQ(SetUnitNum9961(4), LP_OK);
  EXPECT_EQ(m_nUnitNum9961, 4u);
  // 4 units × 2 ICs are eight drivers, as 1 × 8 would be, hence 12 × 8 = 96 here and 8 − 1 = 7
  // below.
  EXPECT_EQ(m_nShiftLen, 96u);
  EXPECT_EQ(RawBits(int64_t{IPREGADDR} + 6, 0, 6), 7u);
  EXPECT_EQ(RawBits(1012, 8, 15), 4u);
  EXPECT_EQ(RawBits(1012, 0, 7), 2u);
  // The pads divide the scan lines among the ICs of a unit, so a new unit count must leave the
  // table as it was.
  EXPECT_EQ(MainWord(ZQ9737ADDR), zq);
  EXPECT_EQ(ReadPads(2), before);
  uint32_t units = 0;
  ASSERT_EQ(GetUnitNum9961(&units), LP_OK);
  EXPECT_EQ(units, 4u);
}

TEST_F(Count9961Test, RangesAndTheUnchangedCount) {
  ASSERT_EQ(Load9961(16, 0, 1, 2), LP_OK);
  bUnchangedSinceLoad = 1;
  const uint32_t candidates = m_nRefreshRateNum;
  m_nRefreshRateNum = 0;  // a re-plan would restore it
  EXPECT_EQ(SetUnitNum9961(1), LP_OK);
  EXPECT_EQ(m_nRefreshRateNum, 0u) << "the stored count does not re-plan";
  m_nRefreshRateNum = candidates;
  for (int32_t units : {0, 129, -1}) EXPECT_EQ(SetUnitNum9961(units), LP_OUT_OF_RANGE) << units;
  // 33 ICs on one unit would stay below 128 drivers, so this refusal comes from a limit on the IC
  // count itself.
  for (int32_t ics : {0, 33}) EXPECT_EQ(SetICNum9961(ics), LP_OUT_OF_RANGE) << ics;
  // IPREGADDR + 6 bits 0..6 hold at most 128 drivers.
  EXPECT_EQ(SetUnitNum9961(65), LP_OUT_OF_RANGE);
  // 65 × 2 = 130 drivers are too many, while 64 × 2 = 128 just fit, stored as 127. The next call
  // builds on this success: with 64 units, 3 ICs would make 192 drivers.
  EXPECT_EQ(SetUnitNum9961(64), LP_OK);
  EXPECT_EQ(SetICNum9961(3), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nICNum9961, 2u);
  EXPECT_EQ(m_nShiftLen, 12u * 64 * 2);
}

TEST_F(Count9961Test, NoCandidateKeepsTheCounts) {
  ASSERT_EQ(Load9961(16, 0, 1, 2), LP_OK);
  const uint32_t candidates = m_nRefreshRateNum;
  m_nSysClock = 0;  // no refresh rate fits
  bUnchangedSinceLoad = 1;
  // When the re-plan fails, the setter must leave variables, image and flag alone, or the counts
  // would no longer match the plan in force. The shift length stays 12 × 1 × 2 = 24.
  EXPECT_EQ(SetUnitNum9961(3), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_nUnitNum9961, 1u);
  EXPECT_EQ(m_nShiftLen, 24u);
  EXPECT_EQ(m_nRefreshRateNum, candidates);  // the plan before stays
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(RawBits(1012, 8, 15), 1u);
}

TEST(Count9961, StatusesOfTheCountExports) {
  // The chip already fits, so LP_NOT_LOADED can come from the missing load alone.
  nchipID = 5;
  uint32_t v = 9;
  EXPECT_EQ(SetUnitNum9961(2), LP_NOT_LOADED);
  EXPECT_EQ(SetICNum9961(2), LP_NOT_LOADED);
  EXPECT_EQ(GetUnitNum9961(&v), LP_NOT_LOADED);
  EXPECT_EQ(GetICNum9961(&v), LP_NOT_LOADED);
  bLoad = 1;
  EXPECT_EQ(GetUnitNum9961(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetICNum9961(nullptr), LP_OUT_OF_RANGE);
  nchipID = 4;
  EXPECT_EQ(SetUnitNum9961(2), LP_NOT_FOR_CHIP);
  EXPECT_EQ(SetICNum9961(2), LP_NOT_FOR_CHIP);
  EXPECT_EQ(GetUnitNum9961(&v), LP_NOT_FOR_CHIP);
  EXPECT_EQ(GetICNum9961(&v), LP_NOT_FOR_CHIP);
  EXPECT_EQ(v, 9u);
}

// ---- The pad table

class Pads9961Test : public test::SandboxTest {};

TEST_F(Pads9961Test, StatusesAndStartLinesOutOfTheField) {
  ASSERT_EQ(Load9961(16, 0, 1, 8), LP_OK);
  // Parentheses matter: this is eight pads of 2, where braces would make a list of two entries.
  Pads pads(8, 2);
  EXPECT_EQ(SetPadInfor9961(pads.data(), 7), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetPadInfor9961(pads.data(), 7), LP_CANNOT_COMPUTE);
  EXPECT_EQ(SetPadInfor9961(nullptr, 8), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetPadInfor9961(nullptr, 8), LP_OUT_OF_RANGE);
  // A negative pad takes the start line below 0: nothing is written.
  ASSERT_EQ(SetPadInfor9961(pads.data(), 8), LP_OK);
  const uint16_t last = MainWord(int64_t{ZQ9737ADDR} + 28);
  bUnchangedSinceLoad = 1;
  // Added up, the starts reach 3 + 5 + 5 × 2 = 18 at IC 6 and 18 − 20 = −2 at IC 7. Pad 1 is valid
  // and comes earlier, so group 1 would move from 5 to 8 if the setter wrote while still checking.
  pads[7] = static_cast<uint32_t>(-20);
  pads[1] = 5;
  EXPECT_EQ(SetPadInfor9961(pads.data(), 8), LP_OUT_OF_RANGE);
  EXPECT_EQ(GroupStart(1), 5u) << "3 + 2, unchanged";
  EXPECT_EQ(MainWord(int64_t{ZQ9737ADDR} + 28), last);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // The same pads again change no word and keep the flag.
  pads = Pads(8, 2);
  ASSERT_EQ(SetPadInfor9961(pads.data(), 8), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  m_nScanNum = 0;  // the start lines are taken modulo the scan count
  EXPECT_EQ(SetPadInfor9961(pads.data(), 8), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetPadInfor9961(pads.data(), 8), LP_CANNOT_COMPUTE);
  // The faults are stacked to pin the order of the checks: the chip is tested before the scan
  // count, which is still 0, and the load before both.
  nchipID = 4;
  EXPECT_EQ(SetPadInfor9961(pads.data(), 8), LP_NOT_FOR_CHIP);
  bLoad = 0;
  EXPECT_EQ(GetPadInfor9961(pads.data(), 8), LP_NOT_LOADED);
}

TEST_F(Pads9961Test, FirstPadFillsTheScanCountOnRead) {
  ASSERT_EQ(Load9961(16, 0, 1, 3), LP_OK);
  const Pads pads{9, 5, 6};  // pad 0 is not stored
  ASSERT_EQ(SetPadInfor9961(pads.data(), 3), LP_OK);
  // Pad 0 is what the others leave, 16 − (5 + 6) = 5; the 9 passed in is lost.
  EXPECT_EQ(ReadPads(3), (Pads{5, 5, 6}));
  // Starts 3, 8 and (8 + 12) mod 16 = 4: the wrap reads back as 12.
  const Pads wrap{0, 5, 12};
  ASSERT_EQ(SetPadInfor9961(wrap.data(), 3), LP_OK);
  EXPECT_EQ(GroupStart(2), 4u);
  // Pad 2 is 4 − 8 = −4, plus 16. Pads 1 and 2 sum to 17, more than the 16 lines, so pad 0 reads 0
  // and not −1.
  EXPECT_EQ(ReadPads(3), (Pads{0, 5, 12}));
}

// Version 6: rows A, B and C of one word per IC.
struct RowCase {
  const char* name;
  uint32_t selected, reversed;
  Pads pads;
  uint32_t startA[4];
  uint32_t codeB[4];  // 99: row B untouched
  uint32_t codeC[4];
};

class PadRows9961Test : public ::testing::TestWithParam<RowCase> {
 protected:
  // GoogleTest builds a new fixture object for each case, so no two rows of the table share a
  // sandbox.
  test::Sandbox sandbox_;
};

TEST_P(PadRows9961Test, WritesTheRows) {
  const RowCase& c = GetParam();
  ASSERT_EQ(Load9961(16, 6, 1, 4, c.selected), LP_OK);
  // The order must be set before the pads, since both the starts and the codes depend on it.
  m_nStartColor[3] = c.reversed;
  const int64_t a = ZQ9737ADDR, b = a + 4, cw = a + 8;
  // Cleared first, so that a word the setter skips reads 0 whatever the load left there.
  for (int64_t k = 0; k < 12; ++k) SetMainWord(a + k, 0);
  ASSERT_EQ(SetPadInfor9961(c.pads.data(), 4), LP_OK);
  for (uint32_t i = 0; i < 4; ++i) {
    // Bits 10 to 13 carry 12, 13 or 14 for rows A, B and C. A start of 15 in row A gives 0x70F5.
    EXPECT_EQ(MainWord(a + i), 0x4000 | (12u << 10) | (c.startA[i] << 4) | 5u) << i;
    // A pad without a code leaves rows B and C alone, yet row A is written and the pad still
    // counts in the starts.
    if (c.codeB[i] == 99) {
      EXPECT_EQ(MainWord(b + i), 0) << i;
      EXPECT_EQ(MainWord(cw + i), 0) << i;
      continue;
    }
    EXPECT_EQ(MainWord(b + i), 0x4000 | (13u << 10) | (c.codeB[i] << 4) | 5u) << i;
    // Code C has just bits 4 and 5, below four set bits: a code of 1 gives 0x7BD5.
    EXPECT_EQ(MainWord(cw + i), 0x4000 | (14u << 10) | (15u << 6) | (c.codeC[i] << 4) | 5u) << i;
  }
}

// In order, row A counts down from the last line: 15, 15 − 4 = 11, 11 − 3 = 8, 8 − 2 = 6.
// Reversed, it is the running sum of the pads minus one: 4 − 1 = 3, 7 − 1 = 6, 9 − 1 = 8, 10 − 1 =
// 9. In the last case the pads 5 and 0 have no code.
const RowCase kRowCases[] = {
    {"InOrder", 5, 0, {4, 3, 2, 1}, {15, 11, 8, 6}, {27, 44, 48, 0}, {0, 1, 2, 3}},
    {"Reversed", 5, 1, {4, 3, 2, 1}, {3, 6, 8, 9}, {36, 37, 38, 39}, {3, 3, 3, 3}},
    {"InOrderAlias", 19, 0, {2, 1, 2, 1}, {15, 13, 12, 10}, {59, 63, 59, 63}, {2, 3, 2, 3}},
    {"ReversedAlias", 18, 1, {2, 1, 2, 1}, {1, 2, 4, 5}, {46, 63, 46, 63}, {3, 3, 3, 3}},
    {"PadWithoutCode", 5, 0, {4, 5, 0, 4}, {15, 11, 6, 6}, {27, 99, 99, 27}, {0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, PadRows9961Test, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pads9961Test, RowsReadBackFromTheirCodes) {
  ASSERT_EQ(Load9961(16, 6, 1, 4), LP_OK);
  const Pads pads{4, 3, 2, 1};
  ASSERT_EQ(SetPadInfor9961(pads.data(), 4), LP_OK);
  // The pads sum to 10, not 16, and pad 0 still reads 4: this layout does not fill it up to the
  // scan count.
  EXPECT_EQ(ReadPads(4), pads);
  m_nStartColor[3] = 1;
  ASSERT_EQ(SetPadInfor9961(pads.data(), 4), LP_OK);
  EXPECT_EQ(ReadPads(4), pads);
  // A start beyond the 6-bit field writes nothing.
  const uint16_t a0 = MainWord(ZQ9737ADDR);
  const Pads wide{70, 1, 1, 1};
  // The order is still reversed, so the first start would be 70 − 1 = 69, above the field's 63.
  EXPECT_EQ(SetPadInfor9961(wide.data(), 4), LP_OUT_OF_RANGE);
  EXPECT_EQ(MainWord(ZQ9737ADDR), a0);
}

TEST_F(Pads9961Test, Version6IcCountWritesOnlyItsTerminator) {
  ASSERT_EQ(Load9961(16, 6, 1, 2), LP_OK);
  nSclk_mode = 1;
  ASSERT_EQ(SetICNum9961(4), LP_OK);
  // Three rows of one word per IC end at 3 × 4 = 12; three terminator words follow, which puts the
  // flexible OE block at 15.
  const int64_t end = int64_t{ZQ9737ADDR} + 12;
  for (int64_t k = 0; k < 3; ++k) EXPECT_EQ(MainWord(end + k), 0xFFFF) << k;
  EXPECT_EQ(FLEXOEADDR, ZQ9737ADDR + 15);
  EXPECT_EQ(ReadPads(4), (Pads{4, 4, 4, 4}));
}

}  // namespace
}  // namespace lp
