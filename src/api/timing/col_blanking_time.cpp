// The column blanking time: the register chips keep it as counts in their black-time words
// (never below the chip minimum; in blanking mode 0 as the Shut levels), the field-map chips
// in their OE engine block or N1_XY3, the 32-bit-word chips in ulMainWords with an offset of 3.
#include <cstdint>
#include <initializer_list>

#include "api/timing/black_block.h"
#include "api/timing/black_word_mask.h"
#include "core/black_block_layout.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/state.h"
#include "ledparam/column.h"
#include "ledparam/timing.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9937.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

using namespace blackrow;

constexpr uint32_t kMode0 = 0;
constexpr uint32_t kMode4 = 4;
constexpr int32_t kMaxShutLevel = 31;
constexpr int32_t kMaxFieldMapTime = 31;
constexpr int32_t kMirrorWord = 962;  // bits 0..7 the blanking time, 8..15 the waiting time
constexpr uint32_t kBlankSlot = 0;    // of the engine blocks' timing values
constexpr int32_t kOffset32 = 3;
// The largest time whose stored form still fits both fields: 28 + 3 = 31 fills the five bits
// 6..10, and 31 x 33 = 1023 fills the ten bits 22..31 used in mode 0 of chip 3.
constexpr int32_t kMax32 = 28;
constexpr int64_t kLongMode0Word = 69;  // chip 3, mode 0: bits 22..31 = (v + 3) x 33
constexpr int64_t kLongWord = 70;       // bits 6..10 = v + 3
constexpr uint32_t kMode0Factor = 33;

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

uint32_t Mode() { return m_nColBlankingStatus; }

// Writer A: chip 5.
constexpr Steps kA4 = {{T(4), C(4)}};
constexpr Steps kAOther = {{T(9), C(9)}};
// Writer B: chip 20, every mode.
constexpr Steps kB = {{T(9)}};
// Writer C: chips 7, 9, 11, every mode.
constexpr Steps kC = {{T(11), C(11, S)}};
// Writer D: chips 12, 17, and 8 with version 9 or 10.
constexpr Steps kD4 = {{T(4), T(13), T(22), C(4)}};
constexpr Steps kDOther = {{T(9), T(18), T(27), C(9), C(18), C(27)}};
// Writer E: chip 8, other versions.
constexpr Steps kE4Type2 = {{T(4), T(13), T(22), C(0)}};
constexpr Steps kE4 = {{T(4), T(367), C(0)}};
constexpr Steps kEOtherType2 = {{T(9), T(30), T(51), C(9), C(30), C(51)}};
constexpr Steps kEOther = {{T(9), T(372), C(5)}};
// Writer F: chip 6; chips 4 and 10 with version 3 or 8.
constexpr Steps kF4Type2 = {{T(4), T(25), T(46), C(4, S), C(25, S), C(46, S)}};
constexpr Steps kF4 = {{T(4), C(4, S)}};
constexpr Steps kFOtherType2 = {{T(9), T(30), T(51), C(9, S), C(30, S), C(51, S), C(9), C(30),
                                 C(51), M(8), M(29), M(50), C(8), C(29), C(50)}};
constexpr Steps kFOther = {{T(9), C(9, S), M(8), C(8, S)}};
// Writer G: chips 4 and 10, other versions.
constexpr Steps kG4Type10 = {{T(4), T(33), T(62), C(4), C(33), C(62)}};
// The three groups lie 21 indices apart (4, 25, 46), where the list for types 10 and 11 above has
// them 29 apart (4, 33, 62).
constexpr Steps kG4Type2 = {{T(4), T(25), T(46), C(4), C(25), C(46)}};
constexpr Steps kG4Version4 = {{T(4), C(4, K3)}};
constexpr Steps kG4 = {{T(4), T(20), C(4, K3), C(20, K3)}};
constexpr Steps kGOtherType10 = {
    {T(9), T(38), T(67), C(9), C(38), C(67), M(8), M(37), M(66), C(8), C(37), C(66)}};
constexpr Steps kGOtherType2 = {
    {T(9), T(30), T(51), C(9), C(30), C(51), M(8), M(29), M(50), C(8), C(29), C(50)}};
constexpr Steps kGOtherVersion4 = {{T(9), C(9, K3), M(8), C(8, K3)}};
constexpr Steps kGOther = {{T(9), T(25), C(9, K3), C(25, K3), M(8), M(24), C(8, K3), C(24, K3)}};

bool Type2() { return m_n9739Mode == 2; }
bool Type10Or11() { return m_n9739Mode == 10 || m_n9739Mode == 11; }

const Steps& StepsA() { return Mode() == kMode4 ? kA4 : kAOther; }
const Steps& StepsB() { return kB; }
const Steps& StepsC() { return kC; }
const Steps& StepsD() { return Mode() == kMode4 ? kD4 : kDOther; }
const Steps& StepsE() {
  if (Mode() == kMode4) return Type2() ? kE4Type2 : kE4;
  return Type2() ? kEOtherType2 : kEOther;
}
const Steps& StepsF() {
  if (Mode() == kMode4) return Type2() ? kF4Type2 : kF4;
  return Type2() ? kFOtherType2 : kFOther;
}
// The decoder type is tested before the version, so version 4 matters only when the type is none
// of 2, 10 and 11: version 4 with type 2 still gets a Type2 list.
const Steps& StepsG() {
  const bool v4 = m_nVersionID == 4;
  if (Mode() == kMode4) {
    if (Type10Or11()) return kG4Type10;
    if (Type2()) return kG4Type2;
    return v4 ? kG4Version4 : kG4;
  }
  if (Type10Or11()) return kGOtherType10;
  if (Type2()) return kGOtherType2;
  return v4 ? kGOtherVersion4 : kGOther;
}

struct RegisterWriter {
  // A function rather than a list, so that mode, type and version are read at the moment of the
  // write and not when the table is built.
  const Steps& (*steps)();
  bool shutInMode0;  // blanking mode 0 sets the Shut levels instead of block words
};

constexpr RegisterWriter kWriterA = {StepsA, true};
constexpr RegisterWriter kWriterB = {StepsB, false};
constexpr RegisterWriter kWriterC = {StepsC, false};
constexpr RegisterWriter kWriterD = {StepsD, true};
constexpr RegisterWriter kWriterE = {StepsE, true};
constexpr RegisterWriter kWriterF = {StepsF, true};
constexpr RegisterWriter kWriterG = {StepsG, true};

// ---- The getter

uint32_t ReportRegister() {
  const uint32_t chip = nchipID;
  const int64_t m = ChipMinimum(chip);
  // These chips and chip 20 come before the mode test because their writers do not use the Shut
  // levels in mode 0; the split has to agree with shutInMode0.
  if (In(chip, {7, 9, 11})) return RaisedTo(BlackWord(11), m);
  if (chip == 20) return RaisedTo(BlackWord(9), m);
  if (Mode() == kMode0) {
    uint32_t r = 0, g = 0, b = 0;
    GetShut(&r, &g, &b);
    // One level stands for all three, since RunRegisterWriter sets them to the same value.
    return r;
  }
  // In this case the words of the block are not read as a blanking time; the value remembered in
  // m_nColBankingTime is reported instead.
  if (BlackBlockHoldsRowWords()) return RaisedTo(m_nColBankingTime, m);
  // The index is the one that opens the matching step lists: 4 in mode 4, 9 in the other modes. A
  // list that starts elsewhere would need a change here too.
  return RaisedTo(BlackWord(Mode() == kMode4 ? 4 : 9), m);
}

// Points into the live engine block, so Report and StoreFieldMap work on the same slot. Null means
// that the chip has no such block: Report then goes on to its other cases and StoreFieldMap does
// nothing.
int32_t* EngineBlankTime() {
  const uint32_t chip = nchipID;
  if (chip == 33) return &OePara9953.xiaoyin[kBlankSlot];
  if (chip == 36)
    return m_n9950 != 0 ? &OePara9950.xiaoyin[kBlankSlot] : &OePara6853.xiaoyin[kBlankSlot];
  if (In(chip, {28, 30, 31})) return &OePara9958.xiaoyin[kBlankSlot];
  return nullptr;
}

// Has to name the same chips as the rows of kBlankingRows that carry a writer; otherwise a time
// would be written in one place and read from another.
bool IsBlockChip(uint32_t chip) { return In(chip, {4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 20}); }

// Shared by Report and StoreLongWord, so that both choose the same word and the same scaling.
bool Mode0Chip3() { return Mode() == kMode0 && nchipID == 3; }

// Not a pure read: for the block chips and the 32-bit-word chips it also refreshes
// m_nColBankingTime. On the latter that variable holds the raw field, not the time: a field of 8
// in bits 6..10 is reported as 5.
uint32_t Report() {
  const uint32_t chip = nchipID;
  if (chip == 22) return static_cast<uint32_t>(int64_t{m_nOEHiLevel} + m_nOELoLevel);
  if (int32_t* engine = EngineBlankTime()) return static_cast<uint32_t>(*engine);
  if (chip == 24) return N1_XY3.v[0];
  if (IsBlockChip(chip)) return m_nColBankingTime = ReportRegister();
  if (Mode0Chip3()) {
    m_nColBankingTime = (LongWord(kLongMode0Word) >> 22) & 0x3FFu;
    // A field of 330 gives 330 / 33 - 3 = 7. The signed 64-bit arithmetic lets a small field go
    // negative instead of wrapping: 66 gives -1, reported as 0.
    const int64_t v = int64_t{m_nColBankingTime} / kMode0Factor - kOffset32;
    return v < 0 ? 0 : static_cast<uint32_t>(v);
  }
  m_nColBankingTime = (LongWord(kLongWord) >> 6) & 0x1Fu;
  return m_nColBankingTime - kOffset32;
}

// ---- The setters

uint32_t RunRegisterWriter(const RegisterWriter& w, int32_t v) {
  // The request is compared before it is limited. When it equals the reported time, nothing is
  // written, the flag stays and calcBlack is not run.
  if (v == static_cast<int32_t>(Report())) return LP_OK;
  bUnchangedSinceLoad = 0;
  if (w.shutInMode0 && Mode() == kMode0) {
    // Limited to 0..31, so 40 becomes 31 and -2 becomes 0. The chip minimum plays no part here.
    const int32_t t = v < 0 ? 0 : (v > kMaxShutLevel ? kMaxShutLevel : v);
    m_nColBankingTime = static_cast<uint32_t>(t);
    SetShut(m_nColBankingTime, m_nColBankingTime, m_nColBankingTime);
  } else {
    const int64_t m = ChipMinimum(nchipID);
    // The minimum wins over a smaller or negative request: with a minimum of 6, a request of 4 is
    // written as 6. The steps get the minimum as well as the time.
    const int64_t t = v > m ? v : m;
    m_nColBankingTime = static_cast<uint32_t>(t);
    RunSteps(w.steps(), m_nColBankingTime, static_cast<uint32_t>(m));
  }
  // Runs after either branch, once the new time is in place.
  calcBlack();
  return LP_OK;
}

// The field-map stores limit only from above: a negative time is kept as given.
uint32_t StoreFieldMap(int32_t v) {
  const int32_t s = v < kMaxFieldMapTime ? v : kMaxFieldMapTime;
  int32_t* engine = EngineBlankTime();
  if (engine == nullptr) return LP_OK;
  // Taken before the write, because the engine slot and the mirror word can disagree: the flag
  // must also fall when only the word changes.
  const uint16_t mirrorBefore = MainWord(kMirrorWord);
  if (*engine != s) bUnchangedSinceLoad = 0;
  *engine = s;
  // Only the low eight bits go into the word, and the waiting time in bits 8..15 stays. A time of
  // -1 is -1 in the engine slot but 255 here.
  SetRegField(kMirrorWord, 0, 7, static_cast<uint16_t>(static_cast<uint32_t>(s) & 0xFFu), 0, 0);
  if (MainWord(kMirrorWord) != mirrorBefore) bUnchangedSinceLoad = 0;
  return LP_OK;
}

uint32_t StoreN1Xy3(int32_t v) {
  const uint32_t s = static_cast<uint32_t>(v < kMaxFieldMapTime ? v : kMaxFieldMapTime);
  // All entries take the same time, while Report reads back only the first. One differing entry is
  // enough to clear the flag.
  for (uint32_t& c : N1_XY3.v) {
    if (c != s) bUnchangedSinceLoad = 0;
    c = s;
  }
  return LP_OK;
}

uint32_t StoreLongWord(int32_t v) {
  // Out-of-range times are refused here, not limited as in the other stores, and nothing has been
  // changed at this point.
  if (v < 0 || v > kMax32) return LP_OUT_OF_RANGE;
  const uint32_t before = m_nColBankingTime;
  if (Mode0Chip3()) {
    // The variable takes the scaled field, as Report leaves it: a time of 7 becomes (7 + 3) x 33 =
    // 330 here and 10 in the other branch.
    m_nColBankingTime = static_cast<uint32_t>(v + kOffset32) * kMode0Factor;
    SetLongField(kLongMode0Word, 22, 31, m_nColBankingTime);
  } else {
    m_nColBankingTime = static_cast<uint32_t>(v + kOffset32);
    SetLongField(kLongWord, 6, 10, m_nColBankingTime);
  }
  if (m_nColBankingTime != before) bUnchangedSinceLoad = 0;
  return LP_OK;
}

// A row sets exactly one of writer and store; SetColBankingTime calls store whenever writer is
// null.
struct BlankingRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  const RegisterWriter* writer;  // null: store
  uint32_t (*store)(int32_t v);
};

// For chip 22, whose reported time is the sum of two OE levels: the call succeeds and changes
// nothing.
uint32_t Nothing(int32_t) { return LP_OK; }

// The first match wins, so the order matters. The rows with a version test must stand before the
// general row of the same chip: chip 10 with version 8 or 3 gets writer F, with any other version
// writer G. The catch-all for the 32-bit-word chips must stay last.
const BlankingRow kBlankingRows[] = {
    {[](uint32_t c, uint32_t) { return c == 22; }, nullptr, Nothing},
    {[](uint32_t c, uint32_t) {
       return In(c, {33, 36, 28, 30, 31});
     },
     nullptr, StoreFieldMap},
    {[](uint32_t c, uint32_t) { return c == 24; }, nullptr, StoreN1Xy3},
    {[](uint32_t c, uint32_t) { return c == 5; }, &kWriterA, nullptr},
    {[](uint32_t c, uint32_t) {
       return In(c, {7, 9, 11});
     },
     &kWriterC, nullptr},
    {[](uint32_t c, uint32_t v) { return c == 6 || ((c == 4 || c == 10) && v == 8); }, &kWriterF,
     nullptr},
    {[](uint32_t c, uint32_t) { return c == 20; }, &kWriterB, nullptr},
    {[](uint32_t c, uint32_t) { return c == 12 || c == 17; }, &kWriterD, nullptr},
    {[](uint32_t c, uint32_t v) { return c == 8 && (v == 9 || v == 10); }, &kWriterD, nullptr},
    {[](uint32_t c, uint32_t) { return c == 8; }, &kWriterE, nullptr},
    {[](uint32_t c, uint32_t v) { return (c == 4 || c == 10) && v == 3; }, &kWriterF, nullptr},
    {[](uint32_t c, uint32_t) { return c == 4 || c == 10; }, &kWriterG, nullptr},
    {[](uint32_t, uint32_t) { return true; }, nullptr, StoreLongWord},
};

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetColBankingTime(int32_t value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  for (const BlankingRow& row : kBlankingRows) {
    if (!row.matches(nchipID, m_nVersionID)) continue;
    return row.writer != nullptr ? RunRegisterWriter(*row.writer, value) : row.store(value);
  }
  // Not reached while the last row of the table matches every chip.
  return LP_OK;
}

extern "C" uint32_t GetColBankingTime(uint32_t* value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = Report();
  return LP_OK;
}
