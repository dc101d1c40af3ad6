// The row groups of the table modes: fixed slot values, 8-row groups with quarter tags and
// groups by row mode. Each builder fills RowGroupRecords by the rules of a small variant
// record; how the slot values are written is left to the serialiser.
#pragma once

#include <cstdint>
#include <vector>

#include "rowdecoder/row_config_frame.h"

namespace lp {

// The parameter-state values the group rules test, read once per build.
struct RowGroupInputs {
  int32_t scans;  // S, at least 1
  int32_t rowMode;
  bool flagBit0;         // bit 0 of the start-colour flag
  bool blueBit0;         // bit 0 of the blue start colour
  bool quartersInOrder;  // start scans 2 and 3 both 23
  bool startScan3One;    // m_nStartScan3 is 1
  bool flag9739;         // m_n9739Flag is 1
  bool padBit1;          // bit 1 of the first pad-mode value
};

RowGroupInputs RowGroupInputsOfState();

using RowCondition = bool (*)(const RowGroupInputs&);

// How the rows of the last three 8-row groups move when bit 0 of the blue start colour is set.
enum class RowLastGroupsShift : uint8_t {
  kNone,
  kBack,   // rows ascending: group R - 3 back by 1, R - 2 by 2, R - 1 by 3 (modulo S)
  kRaise,  // rows descending: group R - 3 up by 1, R - 2 by 2, R - 1 by 3 (modulo S)
};

struct EightRowVariant {
  uint32_t descendingFlagBit0;  // the value of flag bit 0 that makes rows descend
  RowLastGroupsShift lastGroups;
  bool padWalk;  // pad-mode bit 1 replaces the quarter rule by the odd-row walk
};

// Where slot 3 - c of a group by row mode takes its value from (Q = floor(c * L / 4)).
enum class RowBaseRule : uint8_t {
  kFourthFromEndPlusQ,  // (row n - 4 + Q) modulo S
  kLastMinusQ,          // row n - 1 - Q, raised by S until not negative
};

struct ByRowModeVariant {
  RowCondition descending;  // rows S - 1 - (k mod S); else k mod S
  RowCondition firstShort;  // group 0 takes the spare rows; else they spread over the groups
  RowBaseRule descendingBase;
  RowBaseRule ascendingBase;
  RowCondition swapFirstSlots;  // slots 0 and 1 exchanged
};

// Each builder makes no more groups than can put wordsPerGroup words each into the image
// from ZQ9737ADDR.
// Mode 8: ceil(m_nTotalLine / 8) groups, each with slots (7 - 2c) mod S, or (2c + 1) mod S
// below 8 scans.
std::vector<RowGroupRecord> BuildFixedRowGroups(const RowGroupInputs& in,
                                                int32_t wordsPerGroup = kRowGroupWords);

// ceil(m_nTotalLine / 8) groups of 8 rows, quarter tags, and slots by the quarter tags or by
// the odd-row walk.
std::vector<RowGroupRecord> BuildEightRowGroups(const RowGroupInputs& in, const EightRowVariant& v,
                                                int32_t wordsPerGroup = kRowGroupWords);

// ceil(m_nTotalLine / L) groups of L = 16 / 2^m_nRowMode rows, the spare rows taken from the
// groups, and slots from a base row of each group.
std::vector<RowGroupRecord> BuildByRowModeGroups(const RowGroupInputs& in,
                                                 const ByRowModeVariant& v,
                                                 int32_t wordsPerGroup = kRowGroupWords);

// The record order of the groups by row mode: forward for a non-zero PCB version.
RowRecordOrder RowRecordOrderOfBoard();

}  // namespace lp
