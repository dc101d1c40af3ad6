// The error begin of the older column drivers: a 13-bit value in bits 3..15 of black-time block
// words, held at or above a floor that follows the OE levels.
#include <algorithm>
#include <cstdint>

#include "api/column/column_words.h"
#include "core/black_block_layout.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr int32_t kMaxErrorBegin = 8191;  // 13 bits

bool IsChip4Or10() { return nchipID == 4 || nchipID == 10; }

// Black-time block words (from BLACKADDR) that take the value; the getter reads the first.
struct ErrorBeginRow {
  bool (*matches)();
  int16_t offsets[3];
  uint8_t count;
};

// Tested from the top; chips without a row (7, 9, 11, the old chips) keep no field.
constexpr ErrorBeginRow kErrorBeginRows[] = {
    {[] {
       return (nchipID == 6 && m_nVersionID == 5) || (IsChip4Or10() && m_nVersionID == 8) ||
              nchipID == 13;
     },
     {60},
     1},
    {[] { return IsChip4Or10() && m_nVersionID == 4; }, {28}, 1},
    {[] { return IsChip4Or10() && IsRowType10Or11(m_n9739Mode); }, {28, 57, 86}, 3},
    {[] { return IsChip4Or10() && m_n9739Mode == 2; }, {20, 41, 62}, 3},
    {IsChip4Or10, {36, 41}, 2},
    {[] { return nchipID == 5 || nchipID == 6; }, {28}, 1},
};

bool RefusesErrorBegin(uint32_t chip) {
  return InChipSet(chip, {8, 12, 17, 20, 22, 24, 28, 30, 31, 33, 36});
}

const ErrorBeginRow* FindErrorBeginRow() {
  for (const ErrorBeginRow& row : kErrorBeginRows) {
    if (row.matches()) return &row;
  }
  return nullptr;
}

uint32_t OeLevelSum() { return m_nOEHiLevel + m_nOELoLevel; }

// The least error begin the OE levels allow.
uint32_t ErrorBeginFloor() {
  const bool single = InChipSet(nchipID, {5, 7, 9, 11});
  return single ? OeLevelSum() : 2 * OeLevelSum();
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetErrorBegin9929(int32_t v) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (RefusesErrorBegin(nchipID)) return LP_NOT_FOR_CHIP;
  if (v > kMaxErrorBegin) return LP_OUT_OF_RANGE;
  uint32_t current = 0;
  GetErrorBegin9929(&current);
  if (int64_t{current} == int64_t{v}) return LP_OK;
  bUnchangedSinceLoad = 0;
  // A floor past the field (OE levels outside their range) is held at the field's maximum.
  const int64_t floor = std::min<int64_t>(ErrorBeginFloor(), kMaxErrorBegin);
  const uint16_t stored = static_cast<uint16_t>(v > floor ? v : floor);
  m_nHeldErrorBegin = stored;
  if (const ErrorBeginRow* row = FindErrorBeginRow()) {
    for (uint32_t i = 0; i < row->count; ++i) {
      SetRegField(static_cast<int32_t>(BLACKADDR) + row->offsets[i], 3, 15, stored, 0, 0);
    }
  }
  calcBlack();
  return LP_OK;
}

extern "C" uint32_t GetErrorBegin9929(uint32_t* v) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (v == nullptr) return LP_OUT_OF_RANGE;
  if (RefusesErrorBegin(nchipID)) {
    *v = 0;
    return LP_NOT_FOR_CHIP;
  }
  const ErrorBeginRow* row = FindErrorBeginRow();
  if (row == nullptr) {
    *v = OeLevelSum();
    return LP_OK;
  }
  // Where the generation fills the block with other words, the value is held.
  const uint32_t field = BlackBlockHoldsRowWords()
                             ? m_nHeldErrorBegin
                             : RegFieldValue(int64_t{BLACKADDR} + row->offsets[0], 3, 15);
  const uint32_t floor = ErrorBeginFloor();
  *v = field > floor ? field : floor;
  return LP_OK;
}
