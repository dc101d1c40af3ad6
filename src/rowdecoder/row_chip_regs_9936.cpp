// Row-decoder words of the 9936, chip id 12 and chip id 8 at IP versions 9 and 10: slot
// tables for the row-group decoders, configuration strings for the serial ones.
#include "rowdecoder/row_chip_regs_9936.h"

#include <cstdint>

#include "core/image.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"

namespace lp {
namespace {

constexpr int32_t kShortGroups = 9;  // groups of one plain 144-character string

bool IsVariantB(const RowGroupInputs& in) { return in.flagBit0 || in.startScan3One || in.flag9739; }
bool ChosenByStartScanOrFlag(const RowGroupInputs& in) { return in.startScan3One || in.flag9739; }

// The configuration string of colour x (0 red, 1 green, 2 blue) for mode 2: from IP version
// 1 on the four start scans in order, before it the colour's own start scan in every slot.
RowBitString ColourString(int32_t x) {
  const uint32_t ownScans[3] = {m_nStartScan0, m_nStartScan1, m_nStartScan2};
  const bool allScans = static_cast<int32_t>(m_nVersionID) >= 1;
  const int32_t colour = static_cast<int32_t>(m_nStartColor[x]);
  const auto scan = [&](uint32_t s) { return static_cast<int32_t>(allScans ? s : ownScans[x]); };
  const RowConfigSlot slots[kRowConfigSlots] = {{0, colour, scan(m_nStartScan0)},
                                                {0, colour, scan(m_nStartScan1)},
                                                {0, colour, scan(m_nStartScan2)},
                                                {0, colour, scan(m_nStartScan3)}};
  return BuildRowConfigString(RowColourSettingsOf(x), slots);
}

void WriteByRowModeTable() {
  WriteRowSlotTable(BuildByRowModeGroups(RowGroupInputsOfState(), kByRowMode9936),
                    RowRecordOrderOfBoard());
}

void WriteFixedTable() {
  WriteRowSlotTable(BuildFixedRowGroups(RowGroupInputsOfState()), RowRecordOrder::kForward);
}

void WriteEightRowTable() {
  WriteRowSlotTable(BuildEightRowGroups(RowGroupInputsOfState(), kEightRows9936),
                    RowRecordOrder::kForward);
}

// clang-format off
constexpr RowModeRoute kModeRoutes9936[] = {
  {[](uint32_t m) { return m == 7 || m == 10; }, WriteByRowModeTable},
  {[](uint32_t m) { return m == 21 || m == 22 || m == 24 || m == 25; }, nullptr},
  {[](uint32_t m) { return m == 8; }, WriteFixedTable},
  {[](uint32_t m) { return m == 6 || m == 11; }, WriteEightRowTable},
  {[](uint32_t m) { return m == 2; }, WriteColourStrings9936},
  {[](uint32_t) { return true; }, WriteSharedStringGroups9936},
};
// clang-format on

}  // namespace

const EightRowVariant kEightRows9936 = {0, RowLastGroupsShift::kBack, true};

const ByRowModeVariant kByRowMode9936 = {
    [](const RowGroupInputs& in) { return !IsVariantB(in); },
    ChosenByStartScanOrFlag,
    RowBaseRule::kFourthFromEndPlusQ,
    RowBaseRule::kLastMinusQ,
    ChosenByStartScanOrFlag,
};

void WriteColourStrings9936() {
  const RowBitString red = ColourString(0), green = ColourString(1), blue = ColourString(2);
  if (nSclk_mode == 0) {
    PlaceColourStrings(red, green, blue, kRowPlainFiller, RowPlacement::kReversed);
  } else {
    PlaceColourStrings(red.Doubled(), green.Doubled(), blue.Doubled(), kRowDoubledFiller,
                       RowPlacement::kReversed);
  }
}

RowBitString BuildSharedString9936(int32_t separator) {
  const auto colour = [](int32_t x) { return static_cast<int32_t>(m_nStartColor[x]); };
  const RowConfigSlot slots[kRowConfigSlots] = {
      {separator, colour(0), static_cast<int32_t>(m_nStartScan0)},
      {separator, colour(1), static_cast<int32_t>(m_nStartScan1)},
      {separator, colour(2), static_cast<int32_t>(m_nStartScan2)},
      {separator, colour(0), static_cast<int32_t>(m_nStartScan3)},
  };
  return BuildRowConfigString(RowColourSettingsOf(0), slots);
}

// Never doubled: words 0..2 of each group are 0, word 3 the slice.
void WriteSharedStringGroups9936() {
  const RowBitString s = BuildSharedString9936(0);
  for (int32_t i = 0; i < kShortGroups; ++i) {
    WriteRowWordGroup(RowGroupPosition(i, kShortGroups, RowPlacement::kReversed),
                      {{0, 0, 0, s.Slice(i)}});
  }
}

void BuildRowChipRegs9936() { RunRowModeRoutes(kModeRoutes9936, m_n9739Mode); }

}  // namespace lp
