// Row-decoder words of the 9930 and of chip id 4 at IP version 3: colour strings in forward
// groups, the shared string in the driver-IC block, and slot tables as doubled streams.
#include "rowdecoder/row_chip_regs_9930.h"

#include <cstdint>

#include "core/image.h"
#include "core/reg_field.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"
#include "rowdecoder/row_chip_regs_9936.h"

namespace lp {
namespace {

// Each entry is a width in characters, a source and that source's constant. The kSlots entry has
// width 0 because the four slots bring their own 9 characters each: the other widths add up to 90,
// and 90 + 36 gives 126. The shared table below adds up to 63, which gives 99.
constexpr RowConfigField kColourFields9930[] = {
    {18, RowFieldSource::kConstant, 0},
    {9, RowFieldSource::kConstant, 1},
    {2, RowFieldSource::kConstant, 2},
    {2, RowFieldSource::kBankingMode, 0},
    {2, RowFieldSource::kPullVoltage, 0},
    {3, RowFieldSource::kPullVoltageCut, 0},
    {0, RowFieldSource::kSlots, 0},
    {18, RowFieldSource::kConstant, 0},
    {9, RowFieldSource::kConstant, 1},
    {3, RowFieldSource::kConstant, 6},
    {6, RowFieldSource::kScanCountMinusOne, 0},
    {4, RowFieldSource::kConstant, 8},
    {2, RowFieldSource::kRowMode, 0},
    {2, RowFieldSource::kConstant, 0},
    {1, RowFieldSource::kConstant, 0},
    {9, RowFieldSource::kConstant, 0},
};

// clang-format off
constexpr RowConfigField kSharedFields9930[] = {
    {9, RowFieldSource::kConstant, 1},
    {2, RowFieldSource::kConstant, 2},
    {2, RowFieldSource::kBankingMode, 0},
    {2, RowFieldSource::kPullVoltage, 0},
    {3, RowFieldSource::kPullVoltageCut, 0},
    {0, RowFieldSource::kSlots, 0},
    {9, RowFieldSource::kConstant, 0},
    {9, RowFieldSource::kConstant, 1},
    {3, RowFieldSource::kConstant, 6},
    {6, RowFieldSource::kScanCountMinusOne, 0},
    {4, RowFieldSource::kConstant, 8},
    {2, RowFieldSource::kRowMode, 0},
    {2, RowFieldSource::kConstant, 0},
    {1, RowFieldSource::kConstant, 0},
    {9, RowFieldSource::kConstant, 0},
};
// clang-format on

constexpr int32_t kSharedGroups = 22;     // 352 characters of the doubled shared string
// The 99 characters double to 198, which fill slices 0 to 11 and 6 characters of slice 12. So the
// reversed part is exactly the slices with content, and slices 13 to 21 are padding.
constexpr int32_t kSharedBackwards = 12;  // slices 0..12 run back from group 12 to group 0
constexpr int32_t kStreamPasses = 5;      // slots 0, 1, 2, 3 and 3 again

// Used twice in kByRowMode9930 and also within its test for descending rows, so a change here
// alters all three together.
bool IsExchanged(const RowGroupInputs& in) { return in.startScan3One || in.flag9739; }

}  // namespace

// Writes in both settings of nSclk_mode, unlike WriteSharedString, which writes only when it is
// not 0.
void WriteColourStrings9930() {
  RowBitString red = BuildColourString9930(0), green = BuildColourString9930(1),
               blue = BuildColourString9930(2);
  uint16_t filler = kRowPlainFiller;
  if (nSclk_mode != 0) {
    red = red.Doubled();
    green = green.Doubled();
    blue = blue.Doubled();
    filler = kRowDoubledFiller;
  }
  // The group count suits both forms: doubled strings have 252 of the 256 characters, while plain
  // ones end within group 7 and leave groups 8 to 15 with padding in the colour words.
  for (int32_t p = 0; p < kRowColourGroups9930; ++p) {
    WriteRowWordGroup(p, {{filler, blue.Slice(p), green.Slice(p), red.Slice(p)}});
  }
}

namespace {

// Other modes: only in high-frequency mode, the doubled shared string in word 3 of the
// driver-IC groups, backwards from group 12; the old words stay otherwise.
void WriteSharedString() {
  if (nSclk_mode == 0) return;
  const RowBitString s = BuildSharedString9930(0).Doubled();
  for (int32_t t = 0; t < kSharedGroups; ++t) {
    // Slice 0 goes to group 12 and slice 12 to group 0; from slice 13 on, slice and group numbers
    // are equal.
    const int32_t p = t <= kSharedBackwards ? kSharedBackwards - t : t;
    SetMainWord(int64_t{ICREGADDR} + int64_t{kRowGroupWords} * p + 3, s.Slice(t));
  }
}

// The word count given to the builder and the doubling flag given to the writer must agree: 10
// words per group go with true, 5 with false. The same holds for the two streams below.
void WriteFixedStream() {
  WriteSlotStream(BuildFixedRowGroups(RowGroupInputsOfState(), kRowStreamWordsDoubled),
                  RowRecordOrder::kForward, true);
}

void WriteEightRowStream() {
  WriteSlotStream(
      BuildEightRowGroups(RowGroupInputsOfState(), kEightRows9930, kRowStreamWordsDoubled),
      RowRecordOrder::kForward, true);
}

void WriteByRowModeStream() {
  WriteSlotStream(
      BuildByRowModeGroups(RowGroupInputsOfState(), kByRowMode9930, kRowStreamWordsDoubled),
      RowRecordOrderOfBoard(), true);
}

// clang-format off
constexpr RowModeRoute kModeRoutes9930[] = {
  {[](uint32_t m) { return m == 7; }, WriteByRowModeStream},
  {[](uint32_t m) { return m == 21 || m == 22 || m == 24 || m == 25; }, nullptr},
  {[](uint32_t m) { return m == 8; }, WriteFixedStream},
  {[](uint32_t m) { return m == 6; }, WriteEightRowStream},
  {[](uint32_t m) { return m == 2; }, WriteColourStrings9930},
  {[](uint32_t) { return true; }, WriteSharedString},
};
// clang-format on

}  // namespace

const EightRowVariant kEightRows9930 = {1, RowLastGroupsShift::kNone, false};

// Flag bit 0 alone turns the rows round but leaves slots 0 and 1 in place. The 9931 uses this
// variant for its modes 7 and 10, so a change here reaches that chip too.
const ByRowModeVariant kByRowMode9930 = {
    [](const RowGroupInputs& in) { return in.flagBit0 || IsExchanged(in); },
    IsExchanged,
    RowBaseRule::kFourthFromEndPlusQ,
    RowBaseRule::kLastMinusQ,
    IsExchanged,
};

// From version 1 on, the four slots take start scans 0 to 3. At version 0 each slot takes the
// colour's own scan, so green has m_nStartScan1 four times. x must be 0 to 2, as it indexes the
// three own scans.
RowBitString BuildColourString9930(int32_t x) {
  const uint32_t ownScans[3] = {m_nStartScan0, m_nStartScan1, m_nStartScan2};
  const bool allScans = static_cast<int32_t>(m_nVersionID) >= 1;
  const int32_t colour = static_cast<int32_t>(m_nStartColor[x]);
  const auto scan = [&](uint32_t s) { return static_cast<int32_t>(allScans ? s : ownScans[x]); };
  const RowConfigSlot slots[kRowConfigSlots] = {{0, colour, scan(m_nStartScan0)},
                                                {0, colour, scan(m_nStartScan1)},
                                                {0, colour, scan(m_nStartScan2)},
                                                {0, colour, scan(m_nStartScan3)}};
  return BuildLongString9930(x, slots);
}

RowBitString BuildLongString9930(int32_t x, const RowConfigSlot (&slots)[kRowConfigSlots]) {
  return BuildRowConfigString(kColourFields9930, RowColourSettingsOf(x), slots);
}

// There are four slots but three colours, so slot 3 takes red's start colour again, with start
// scan 3.
RowBitString BuildSharedString9930(int32_t separator) {
  const auto colour = [](int32_t x) { return static_cast<int32_t>(m_nStartColor[x]); };
  const RowConfigSlot slots[kRowConfigSlots] = {
      {separator, colour(0), static_cast<int32_t>(m_nStartScan0)},
      {separator, colour(1), static_cast<int32_t>(m_nStartScan1)},
      {separator, colour(2), static_cast<int32_t>(m_nStartScan2)},
      {separator, colour(0), static_cast<int32_t>(m_nStartScan3)},
  };
  return BuildRowConfigString(kSharedFields9930, RowColourSettingsOf(0), slots);
}

// Target words always ascend; the order changes only which record is read. With 4 records, pass 2
// and t = 1 give m = 9: word 9 when single, words 18 and 19 when doubled. In reverse order that
// step reads record 2. An empty list writes nothing.
void WriteSlotStream(const std::vector<RowGroupRecord>& records, RowRecordOrder order,
                     bool doubled) {
  const int64_t r = static_cast<int64_t>(records.size());
  for (int32_t p = 0; p < kStreamPasses; ++p) {
    const int32_t c = p < kRowSlotCount ? p : kRowSlotCount - 1;
    for (int64_t t = 0; t < r; ++t) {
      const RowGroupRecord& rec =
          records[static_cast<size_t>(order == RowRecordOrder::kForward ? t : r - 1 - t)];
      const uint16_t w = RowSlotWord(c, rec.slots[c]);
      const int64_t m = p * r + t;
      if (!doubled) {
        SetMainWord(int64_t{ZQ9737ADDR} + m, w);
        continue;
      }
      const int64_t at = int64_t{ZQ9737ADDR} + 2 * m;
      // Doubling turns 8 bits into 16, so a slot word needs two target words, low byte first:
      // 0x1234 gives the doubled 0x34, then the doubled 0x12.
      SetMainWord(at, ExpandDoubleBits(static_cast<uint16_t>(w & 0xFFu)));
      SetMainWord(at + 1, ExpandDoubleBits(static_cast<uint16_t>(w >> 8)));
    }
  }
}

// The last route accepts every mode, so it must stay last. The null route for modes 21, 22, 24 and
// 25 has to stand before it, or those modes would reach WriteSharedString.
void BuildRowChipRegs9930() { RunRowModeRoutes(kModeRoutes9930, m_n9739Mode); }

}  // namespace lp
