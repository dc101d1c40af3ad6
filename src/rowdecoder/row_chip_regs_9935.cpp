// Row-decoder words of the 9935 (chip id 8 at IP versions other than 9 and 10): the 9936's
// tables for modes 7, 8 and 6 only, mode 6 without the walk or the shift of the last groups,
// and the shared string with separator 1 as nine single words.
#include <cstdint>

#include "core/image.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"
#include "rowdecoder/row_chip_regs_9936.h"

namespace lp {
namespace {

// Rows descend while flag bit 0 is clear; nothing else moves them.
constexpr EightRowVariant kEightRows9935 = {0, RowLastGroupsShift::kNone, false};

void WriteByRowModeTable() {
  WriteRowSlotTable(BuildByRowModeGroups(RowGroupInputsOfState(), kByRowMode9936),
                    RowRecordOrderOfBoard());
}

void WriteFixedTable() {
  WriteRowSlotTable(BuildFixedRowGroups(RowGroupInputsOfState()), RowRecordOrder::kForward);
}

void WriteEightRowTable() {
  WriteRowSlotTable(BuildEightRowGroups(RowGroupInputsOfState(), kEightRows9935),
                    RowRecordOrder::kForward);
}

// The end of the string first: word ZQ9737ADDR + 8 - i holds slice i; no fillers.
void WriteSharedStringWords() {
  const RowBitString s = BuildSharedString9936(1);
  const int32_t slices = s.SliceCount();
  for (int32_t i = 0; i < slices; ++i)
    SetMainWord(int64_t{ZQ9737ADDR} + slices - 1 - i, s.Slice(i));
}

// clang-format off
constexpr RowModeRoute kModeRoutes9935[] = {
  {[](uint32_t m) { return m == 7; }, WriteByRowModeTable},
  {[](uint32_t m) { return m == 21 || m == 22 || m == 24 || m == 25; }, nullptr},
  {[](uint32_t m) { return m == 8; }, WriteFixedTable},
  {[](uint32_t m) { return m == 6; }, WriteEightRowTable},
  {[](uint32_t m) { return m == 2; }, WriteColourStrings9936},
  {[](uint32_t) { return true; }, WriteSharedStringWords},
};
// clang-format on

}  // namespace

void BuildRowChipRegs9935() { RunRowModeRoutes(kModeRoutes9935, m_n9739Mode); }

}  // namespace lp
