// Row-decoder words of the 9937: the strings and slot tables of the 9936 in another mode
// order, nothing for mode 9, and the slot tables placed by the image's first word.
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"
#include "rowdecoder/row_chip_regs_9936.h"

namespace lp {
namespace {

// One group of four words per record, slots 3, 2, 1, 0: the record at output position q
// takes the group at R - 1 - q, so the last output position starts the section.
void WriteRecordGroups(const std::vector<RowGroupRecord>& records, RowRecordOrder order) {
  const int32_t r = static_cast<int32_t>(records.size());
  for (int32_t q = 0; q < r; ++q) {
    const RowGroupRecord& rec =
        records[static_cast<size_t>(order == RowRecordOrder::kForward ? q : r - 1 - q)];
    WriteRowWordGroup(r - 1 - q, {{RowSlotWord(3, rec.slots[3]), RowSlotWord(2, rec.slots[2]),
                                   RowSlotWord(1, rec.slots[1]), RowSlotWord(0, rec.slots[0])}});
  }
}

// A first image word other than 0 keeps the slot-major table of the 9936.
void WriteTable(const std::vector<RowGroupRecord>& records, RowRecordOrder order) {
  if (MainWord(0) != 0) {
    WriteRowSlotTable(records, order);
  } else {
    WriteRecordGroups(records, order);
  }
}

void WriteByRowModeTable() {
  WriteTable(BuildByRowModeGroups(RowGroupInputsOfState(), kByRowMode9936),
             RowRecordOrderOfBoard());
}

void WriteFixedTable() {
  WriteTable(BuildFixedRowGroups(RowGroupInputsOfState()), RowRecordOrder::kForward);
}

void WriteEightRowTable() {
  WriteTable(BuildEightRowGroups(RowGroupInputsOfState(), kEightRows9936),
             RowRecordOrder::kForward);
}

// clang-format off
constexpr RowModeRoute kModeRoutes9937[] = {
  {[](uint32_t m) { return m == 7 || m == 10; }, WriteByRowModeTable},
  {[](uint32_t m) { return m == 8; }, WriteFixedTable},
  {[](uint32_t m) { return m == 6 || m == 11; }, WriteEightRowTable},
  {[](uint32_t m) { return m == 2; }, WriteColourStrings9936},
  {[](uint32_t m) { return m == 21 || m == 22 || m == 24 || m == 25 || m == 9; }, nullptr},
  {[](uint32_t) { return true; }, WriteSharedStringGroups9936},
};
// clang-format on

}  // namespace

void BuildRowChipRegs9937() { RunRowModeRoutes(kModeRoutes9937, m_n9739Mode); }

}  // namespace lp
