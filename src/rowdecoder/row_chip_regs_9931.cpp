// Row-decoder words of the 9931 and of the chips that share its decoder: 117-character
// strings always doubled in 20-word blocks, and slot tables as doubled streams.
#include <cstdint>

#include "core/image.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"
#include "rowdecoder/row_chip_regs_9930.h"
#include "rowdecoder/row_chip_regs_9936.h"

namespace lp {
namespace {

constexpr RowConfigField kFields9931[] = {
    {9, RowFieldSource::kConstant, 0},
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

constexpr int32_t kBlockWords = 20;   // words of one string block
constexpr int32_t kBlockSlices = 15;  // 240 characters of the doubled string

// Rows descend while flag bit 0 is set, slots from the quarters' first rows then.
constexpr EightRowVariant kEightRows9931Mode11 = {1, RowLastGroupsShift::kNone, false};
// Mode 6 also raises the last three groups and takes the pad-mode walk.
constexpr EightRowVariant kEightRows9931Mode6 = {1, RowLastGroupsShift::kRaise, true};

RowBitString String9931(int32_t x, const RowConfigSlot (&slots)[kRowConfigSlots]) {
  return BuildRowConfigString(kFields9931, RowColourSettingsOf(x), slots);
}

// The doubled string in the 20 words from `base`, its last slice first: word base + 14 - i is
// slice i, words base + 15 .. base + 19 are 0.
void WriteBlock(int64_t base, const RowBitString& plain) {
  const RowBitString s = plain.Doubled();
  for (int32_t i = 0; i < kBlockSlices; ++i) SetMainWord(base + kBlockSlices - 1 - i, s.Slice(i));
  for (int32_t w = kBlockSlices; w < kBlockWords; ++w) SetMainWord(base + w, 0);
}

// Every mode without a table: red settings, slots of red, green, blue and red, whatever the
// high-frequency mode.
void WriteSharedString() {
  const auto colour = [](int32_t x) { return static_cast<int32_t>(m_nStartColor[x]); };
  const RowConfigSlot slots[kRowConfigSlots] = {
      {0, colour(0), static_cast<int32_t>(m_nStartScan0)},
      {0, colour(1), static_cast<int32_t>(m_nStartScan1)},
      {0, colour(2), static_cast<int32_t>(m_nStartScan2)},
      {0, colour(0), static_cast<int32_t>(m_nStartScan3)},
  };
  WriteBlock(ZQ9737ADDR, String9931(0, slots));
}

// Mode 2, only in high-frequency mode: red, green and blue blocks at 0, 20 and 40, each
// colour's start colour in every slot and the four start scans in order.
void WriteColourStrings() {
  if (nSclk_mode == 0) return;
  for (int32_t x = 0; x < 3; ++x) {
    const int32_t colour = static_cast<int32_t>(m_nStartColor[x]);
    const RowConfigSlot slots[kRowConfigSlots] = {
        {0, colour, static_cast<int32_t>(m_nStartScan0)},
        {0, colour, static_cast<int32_t>(m_nStartScan1)},
        {0, colour, static_cast<int32_t>(m_nStartScan2)},
        {0, colour, static_cast<int32_t>(m_nStartScan3)},
    };
    WriteBlock(int64_t{ZQ9737ADDR} + int64_t{kBlockWords} * x, String9931(x, slots));
  }
}

void WriteFixedStream() {
  WriteSlotStream(BuildFixedRowGroups(RowGroupInputsOfState(), kRowStreamWordsDoubled),
                  RowRecordOrder::kForward, true);
}

void WriteMode11Stream() {
  WriteSlotStream(
      BuildEightRowGroups(RowGroupInputsOfState(), kEightRows9931Mode11, kRowStreamWordsDoubled),
      RowRecordOrder::kForward, true);
}

void WriteMode6Stream() {
  WriteSlotStream(
      BuildEightRowGroups(RowGroupInputsOfState(), kEightRows9931Mode6, kRowStreamWordsDoubled),
      RowRecordOrder::kForward, true);
}

// Modes 7 and 10 follow the 9930's mode 7.
void WriteByRowModeStream() {
  WriteSlotStream(
      BuildByRowModeGroups(RowGroupInputsOfState(), kByRowMode9930, kRowStreamWordsDoubled),
      RowRecordOrderOfBoard(), true);
}

// clang-format off
constexpr RowModeRoute kModeRoutes9931[] = {
  {[](uint32_t m) { return m == 11; }, WriteMode11Stream},
  {[](uint32_t m) { return m == 21 || m == 22 || m == 24 || m == 25; }, nullptr},
  {[](uint32_t m) { return m == 7 || m == 10; }, WriteByRowModeStream},
  {[](uint32_t m) { return m == 8; }, WriteFixedStream},
  {[](uint32_t m) { return m == 6; }, WriteMode6Stream},
  {[](uint32_t m) { return m == 2; }, WriteColourStrings},
  {[](uint32_t) { return true; }, WriteSharedString},
};
// clang-format on

}  // namespace

void BuildRowChipRegs9931() { RunRowModeRoutes(kModeRoutes9931, m_n9739Mode); }

}  // namespace lp
