// Row-decoder words of chip ids 7, 9 and 11: the 9930's colour strings, a 108-character
// shared string in 32 words from the row section, and slot streams written once or doubled
// by the high-frequency mode.
#include <cstdint>

#include "core/image.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"
#include "rowdecoder/row_chip_regs_9930.h"
#include "rowdecoder/row_chip_regs_9936.h"

namespace lp {
namespace {

constexpr RowConfigField kSharedFieldsId7[] = {
    {9, RowFieldSource::kConstant, 0},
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

constexpr int32_t kSharedWords = 32;        // 512 characters, the string padded with '0'
constexpr int32_t kSharedBackPlain = 6;     // slices 0..6 run back from word 6 to word 0
constexpr int32_t kSharedBackDoubled = 13;  // doubled: slices 0..13 back from word 13
constexpr int32_t kSharedSeparator = 1;

// Rows descend while flag bit 0 is clear, slots from the quarters' first rows then; no shift,
// no walk.
constexpr EightRowVariant kEightRowsId7 = {0, RowLastGroupsShift::kNone, false};

bool Doubled() { return nSclk_mode != 0; }
int32_t StreamWords() { return Doubled() ? kRowStreamWordsDoubled : kRowStreamWordsSingle; }

// The shared string backwards from its last slice at ZQ9737ADDR, then the '0' slices.
void WriteSharedString() {
  const auto colour = [](int32_t x) { return static_cast<int32_t>(m_nStartColor[x]); };
  const RowConfigSlot slots[kRowConfigSlots] = {
      {kSharedSeparator, colour(0), static_cast<int32_t>(m_nStartScan0)},
      {kSharedSeparator, colour(1), static_cast<int32_t>(m_nStartScan1)},
      {kSharedSeparator, colour(2), static_cast<int32_t>(m_nStartScan2)},
      {kSharedSeparator, colour(0), static_cast<int32_t>(m_nStartScan3)},
  };
  RowBitString s = BuildRowConfigString(kSharedFieldsId7, RowColourSettingsOf(0), slots);
  int32_t back = kSharedBackPlain;
  if (Doubled()) {
    s = s.Doubled();
    back = kSharedBackDoubled;
  }
  for (int32_t t = 0; t < kSharedWords; ++t) {
    SetMainWord(int64_t{ZQ9737ADDR} + (t <= back ? back - t : t), s.Slice(t));
  }
}

void WriteFixedStream() {
  WriteSlotStream(BuildFixedRowGroups(RowGroupInputsOfState(), StreamWords()),
                  RowRecordOrder::kForward, Doubled());
}

void WriteEightRowStream() {
  WriteSlotStream(BuildEightRowGroups(RowGroupInputsOfState(), kEightRowsId7, StreamWords()),
                  RowRecordOrder::kForward, Doubled());
}

// The 9930's rules reversed again are the 9936's.
void WriteByRowModeStream() {
  WriteSlotStream(BuildByRowModeGroups(RowGroupInputsOfState(), kByRowMode9936, StreamWords()),
                  RowRecordOrderOfBoard(), Doubled());
}

// clang-format off
constexpr RowModeRoute kModeRoutesId7[] = {
  {[](uint32_t m) { return m == 7; }, WriteByRowModeStream},
  {[](uint32_t m) { return m == 21 || m == 22 || m == 24 || m == 25; }, nullptr},
  {[](uint32_t m) { return m == 8; }, WriteFixedStream},
  {[](uint32_t m) { return m == 6; }, WriteEightRowStream},
  {[](uint32_t m) { return m == 2; }, WriteColourStrings9930},
  {[](uint32_t) { return true; }, WriteSharedString},
};
// clang-format on

}  // namespace

void BuildRowChipRegsId7() { RunRowModeRoutes(kModeRoutesId7, m_n9739Mode); }

}  // namespace lp
