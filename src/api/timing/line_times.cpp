// GetColReleaseTime and GetRowDownTime: the register chips keep the two times in bits 3..15 of
// black-time words, never below a minimum set by the OE levels; the field-map chips in their OE
// engine blocks; chip 24 in its scan block, or in register word 14 in the fixed layout.
#include "api/timing/line_times.h"

#include <cstdint>
#include <initializer_list>

#include "api/timing/black_block.h"
#include "api/timing/state.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/state.h"
#include "ledparam/export.h"

namespace lp {
namespace {

constexpr int32_t kReleaseWord = 10;  // black-time word; 11 for row-decoder type 9
constexpr int32_t kReleaseWordType9 = 11;
constexpr int32_t kRowDownWord = 7;
constexpr int32_t kScanReleaseWord = 5;  // chip 24, scan block
constexpr int32_t kScanRowDownWord = 6;
constexpr int32_t kFixedRowDownWord = 14;  // chip 24, fixed layout: bits 8..15
constexpr uint32_t kReleaseSlot = 2;       // of the engine blocks' timing values
constexpr uint32_t kRowDownSlot = 3;

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

uint32_t ScanWord(int32_t k) { return ReadImageField(int64_t{SCANADDR} + k, 3, 15); }

int64_t Hi() { return m_nOEHiLevel; }
int64_t HiLo() { return int64_t{m_nOEHiLevel} + m_nOELoLevel; }
bool TableLayout9937() { return MainWord(0) != 0; }

struct TimeRow {
  bool (*matches)(uint32_t chip);
  uint32_t (*value)();  // the value reported; the rows that keep it also store it
};

const TimeRow kReleaseRows[] = {
    {[](uint32_t c) { return c == 22; }, [] { return static_cast<uint32_t>(HiLo()); }},
    {[](uint32_t c) { return c == 36; },  // the 6853's block, also for the 9950
     [] { return static_cast<uint32_t>(OePara6853.xiaoyin[kReleaseSlot]); }},
    {[](uint32_t c) { return c == 33; },
     [] { return static_cast<uint32_t>(OePara9953.xiaoyin[kReleaseSlot]); }},
    {[](uint32_t c) { return In(c, {28, 30, 31}); },
     [] { return static_cast<uint32_t>(OePara9958.xiaoyin[kReleaseSlot]); }},
    {[](uint32_t c) { return c == 24; },
     [] {
       const uint32_t t =
           TableLayout9937() ? RaisedTo(ScanWord(kScanReleaseWord), 2 * Hi() - 1) : m_nOEHiLevel;
       return m_nColReleaseTime = t;
     }},
    {[](uint32_t c) { return c == 5; },
     [] { return m_nColReleaseTime = RaisedTo(BlackWord(kReleaseWord), HiLo()); }},
    {[](uint32_t c) { return In(c, {4, 6, 7, 8, 9, 10, 11, 12, 17, 20}); },
     [] {
       const int32_t k = m_n9739Mode == 9 ? kReleaseWordType9 : kReleaseWord;
       return m_nColReleaseTime = RaisedTo(BlackWord(k), HiLo());
     }},
    // The 32-bit-word chips keep the host value + 2.
    {[](uint32_t) { return true; }, [] { return m_nColReleaseTime - 2; }},
};

const TimeRow kRowDownRows[] = {
    {[](uint32_t c) { return c == 22; }, [] { return 0u; }},
    {[](uint32_t c) { return c == 36; },
     [] {
       const int32_t v =
           m_n9950 != 0 ? OePara9950.xiaoyin[kRowDownSlot] : OePara6853.xiaoyin[kRowDownSlot];
       return static_cast<uint32_t>(v);
     }},
    {[](uint32_t c) { return c == 33; },
     [] { return static_cast<uint32_t>(OePara9953.xiaoyin[kRowDownSlot]); }},
    {[](uint32_t c) { return In(c, {28, 30, 31}); }, [] { return m_nOEHiLevel; }},
    {[](uint32_t c) { return c == 24; },
     [] {
       const uint32_t t = TableLayout9937() ? RaisedTo(ScanWord(kScanRowDownWord), 2 * Hi() - 1)
                                            : ReadImageField(kFixedRowDownWord, 8, 15);
       return m_nRowDownTime = t;
     }},
    {[](uint32_t c) { return In(c, {7, 8, 9, 11, 12, 17, 20}); },
     [] { return m_nRowDownTime = RaisedTo(BlackWord(kRowDownWord), HiLo()); }},
    {[](uint32_t c) { return In(c, {4, 6, 10}); },
     [] { return m_nRowDownTime = RaisedTo(BlackWord(kRowDownWord), 2 * HiLo()); }},
    {[](uint32_t) { return true; }, [] { return m_nRowDownTime; }},
};

template <size_t N>
uint32_t Report(const TimeRow (&rows)[N]) {
  for (const TimeRow& row : rows) {
    if (row.matches(nchipID)) return row.value();
  }
  return 0;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetColReleaseTime(uint32_t* value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = Report(kReleaseRows);
  return LP_OK;
}

extern "C" uint32_t GetRowDownTime(uint32_t* value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = Report(kRowDownRows);
  return LP_OK;
}
