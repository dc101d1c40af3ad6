// The column waiting, release and row-down times and the OE end time: the register chips keep
// the times in bits 3..15 of black-time words, never below a minimum set by the OE levels; the
// field-map chips in their OE engine blocks; chip 24 in its scan block, or in register word 14
// in the fixed layout; the 32-bit-word chips in ulMainWords.
#include "api/timing/line_times.h"

#include <cstdint>
#include <initializer_list>

#include "api/timing/black_block.h"
#include "core/black_block_layout.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/state.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9937.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

// Black-time word numbers here equal the first operand of the matching step tables below (10 or 11
// for release, 7 for row-down). Change the two together, or the getters read a different word from
// the one the setters address.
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

// SCANADDR is widened to 64 bits before k is added, so the sum cannot wrap in 32 bits.
uint32_t ScanWord(int32_t k) { return ReadImageField(int64_t{SCANADDR} + k, 3, 15); }

// Both level helpers return 64-bit values, so sums, doublings and the "- 1" in the minimums are
// computed signed and without 32-bit wrap-around.
int64_t Hi() { return m_nOEHiLevel; }
int64_t HiLo() { return int64_t{m_nOEHiLevel} + m_nOELoLevel; }
// For chip 24 a nonzero word 0 of the main image selects the scan-block layout; zero selects the
// fixed layout.
bool TableLayout9937() { return MainWord(0) != 0; }

// Report scans a table of these from the top and the first match wins, so order carries meaning:
// the BlackBlockHoldsRowWords() rows must stand before the broader chip lists they override, and
// the catch-all must stay last.
struct TimeRow {
  // Not every predicate looks at the chip: some rows ignore the argument and ask the global state
  // instead.
  bool (*matches)(uint32_t chip);
  uint32_t (*value)();  // the value reported; the rows that keep it also store it
};

// clang-format off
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
       // The scan-block minimum is 2 x Hi() - 1, the same one SetRelease applies; with a high
       // level of 8 that is 15. In the fixed layout there is no stored release time, and the high
       // level itself is reported.
       const uint32_t t =
           TableLayout9937() ? RaisedTo(ScanWord(kScanReleaseWord), 2 * Hi() - 1) : m_nOEHiLevel;
       return m_nColReleaseTime = t;
     }},
    {[](uint32_t c) { return c == 5; },
     [] { return m_nColReleaseTime = RaisedTo(BlackWord(kReleaseWord), HiLo()); }},
    {[](uint32_t) { return BlackBlockHoldsRowWords(); },
     [] { return m_nColReleaseTime = RaisedTo(m_nColReleaseTime, HiLo()); }},
    {[](uint32_t c) { return In(c, {4, 6, 7, 8, 9, 10, 11, 12, 17, 20}); },
     [] {
       // Word 11 for type 9 matches the type 9 tables that ReleaseSteps hands out. Chip 5 has its
       // own row above because its release time stays in word 10 whatever the type.
       const int32_t k = m_n9739Mode == 9 ? kReleaseWordType9 : kReleaseWord;
       return m_nColReleaseTime = RaisedTo(BlackWord(k), HiLo());
     }},
    // The 32-bit-word chips keep the host value + 2.
    {[](uint32_t) { return true; }, [] { return m_nColReleaseTime - 2; }},
};
// clang-format on

// clang-format off
const TimeRow kRowDownRows[] = {
    {[](uint32_t c) { return c == 22; }, [] { return 0u; }},
    {[](uint32_t c) { return c == 36; },
     [] {
       // Here the block follows m_n9950, as in EngineSlot, whereas the release row for chip 36
       // reads the 6853's block in both cases.
       const int32_t v =
           m_n9950 != 0 ? OePara9950.xiaoyin[kRowDownSlot] : OePara6853.xiaoyin[kRowDownSlot];
       return static_cast<uint32_t>(v);
     }},
    {[](uint32_t c) { return c == 33; },
     [] { return static_cast<uint32_t>(OePara9953.xiaoyin[kRowDownSlot]); }},
    {[](uint32_t c) { return In(c, {28, 30, 31}); }, [] { return m_nOEHiLevel; }},
    {[](uint32_t c) { return c == 24; },
     [] {
       // The minimum applies in the scan-block layout only. The fixed layout returns its 8-bit
       // field as it stands, so 0 is a possible result there.
       const uint32_t t = TableLayout9937() ? RaisedTo(ScanWord(kScanRowDownWord), 2 * Hi() - 1)
                                            : ReadImageField(kFixedRowDownWord, 8, 15);
       return m_nRowDownTime = t;
     }},
    {[](uint32_t c) { return In(c, {7, 8, 9, 11, 12, 17, 20}); },
     [] { return m_nRowDownTime = RaisedTo(BlackWord(kRowDownWord), HiLo()); }},
    {[](uint32_t) { return BlackBlockHoldsRowWords(); },
     [] { return m_nRowDownTime = RaisedTo(m_nRowDownTime, 2 * HiLo()); }},
    {[](uint32_t c) { return In(c, {4, 6, 10}); },
     [] { return m_nRowDownTime = RaisedTo(BlackWord(kRowDownWord), 2 * HiLo()); }},
    {[](uint32_t) { return true; }, [] { return m_nRowDownTime; }},
};
// clang-format on

template <size_t N>
uint32_t Report(const TimeRow (&rows)[N]) {
  // Calling value() can also store into the reported global, so a report is not free of side
  // effects; SetRowDown relies on this function for its comparison.
  for (const TimeRow& row : rows) {
    if (row.matches(nchipID)) return row.value();
  }
  return 0;
}

// ---- The setters

using namespace blackrow;

constexpr uint32_t kWaitingSlot = 1;
// Upper limit of the times kept in the engine blocks and of chip 24's waiting time.
constexpr int32_t kMaxFieldMapTime = 31;
constexpr int32_t kWaitingMirror = 962;   // bits 8..15
constexpr int32_t kLineMirror = 961;      // bits 0..7 release, 8..15 row-down
constexpr int64_t kLongTimesWord = 66;    // bits 5..9 waiting, 10..14 row-down
constexpr int64_t kLongReleaseWord = 72;  // bits 0..4 release + 2

// The register chips by the layout of their black-time words.
enum class BlockFamily : uint8_t { kNone, k5, k12, k8, k20, k7, k6, k4 };

// The tests run from special to general: chip 8 with version 9 or 10 must be caught as k12 before
// the plain chip 8 test, and chips 4 and 10 with their k6 versions before the k4 test. Chip 24,
// the field-map chips and the 32-bit-word chips all end as kNone, so callers must separate them by
// chip number.
BlockFamily FamilyOf(uint32_t chip, uint32_t version) {
  if (chip == 5) return BlockFamily::k5;
  if (chip == 12 || chip == 17 || (chip == 8 && (version == 9 || version == 10))) {
    return BlockFamily::k12;
  }
  if (chip == 8) return BlockFamily::k8;
  if (chip == 20) return BlockFamily::k20;
  if (In(chip, {7, 9, 11})) return BlockFamily::k7;
  if (chip == 6 || (chip == 4 && (version == 3 || version == 8)) || (chip == 10 && version == 8)) {
    return BlockFamily::k6;
  }
  if (chip == 4 || chip == 10) return BlockFamily::k4;
  return BlockFamily::kNone;
}

// The row-decoder types that change which words are addressed; every other type shares kOther.
enum class RowClass : uint8_t { kType9, kType2, kType10Or11, kOther };

RowClass RowClassOf(uint32_t type) {
  if (type == 9) return RowClass::kType9;
  if (type == 2) return RowClass::kType2;
  if (type == 10 || type == 11) return RowClass::kType10Or11;
  return RowClass::kOther;
}

// Matters only for family k4 with row class kOther, where it selects the tables that address a
// single word instead of two.
bool Version4() { return m_nVersionID == 4; }

// Returns the live field inside the engine block, not a copy. A null result doubles as the test
// for "not a field-map chip" in SetWaiting and ReportWaiting.
int32_t* EngineSlot(uint32_t slot) {
  const uint32_t chip = nchipID;
  if (chip == 33) return &OePara9953.xiaoyin[slot];
  if (chip == 36) return m_n9950 != 0 ? &OePara9950.xiaoyin[slot] : &OePara6853.xiaoyin[slot];
  if (In(chip, {28, 30, 31})) return &OePara9958.xiaoyin[slot];
  return nullptr;
}

// Caps at 31 only: 40 becomes 31, while a negative value passes through unchanged.
int32_t LimitFromAbove(int32_t v) { return v < kMaxFieldMapTime ? v : kMaxFieldMapTime; }

// Stores s into an engine field and the low 8 bits into a mirror; the host's store counts as a
// change of the image when either differs.
void StoreEngine(int32_t* field, int32_t s, int32_t mirror, int32_t lo) {
  // The mirror is read before the write because it can differ from the engine field: even when the
  // field already holds s, a changed mirror word must still clear bUnchangedSinceLoad. The flag is
  // only ever cleared here, never set.
  const uint16_t before = MainWord(mirror);
  if (*field != s) bUnchangedSinceLoad = 0;
  *field = s;
  SetRegField(mirror, lo, lo + 7, static_cast<uint16_t>(static_cast<uint32_t>(s) & 0xFFu), 0, 0);
  if (MainWord(mirror) != before) bUnchangedSinceLoad = 0;
}

void StoreLong(int64_t word, int32_t lo, int32_t hi, uint32_t value, uint32_t* global) {
  // The change test looks at the global, not at the bits in the image; the field is written in
  // either case. Callers check the range first, since value has to fit lo..hi.
  if (*global != value) bUnchangedSinceLoad = 0;
  *global = value;
  SetLongField(word, lo, hi, value);
}

// ---- Waiting time

constexpr Steps kWait12 = {{T(5), T(14), T(23), C(1)}};
// The operands repeat at a fixed distance per layout, and the same distance holds for the waiting,
// release and row-down tables: 363 here (5 and 368, 10 and 373, 7 and 370), 9 for k12, 16 for
// plain k4, 21 for type 2 and 29 for types 10 and 11. This is a quick check when a table is
// edited.
constexpr Steps kWait8 = {{T(5), T(368), C(1)}};
constexpr Steps kWait20Type9 = {{T(5), C(5)}};
constexpr Steps kWait20 = {{T(5), C(5, S)}};
constexpr Steps kWait4Type9 = {{T(5), T(21), C(5), C(21)}};
constexpr Steps kWait4Type10 = {{T(5), T(34), T(63), C(5), C(34), C(63)}};
constexpr Steps kWait4Type2 = {{T(5), T(26), T(47), C(5), C(26), C(47)}};
constexpr Steps kWait4Version4 = {{T(5), C(5, K3)}};
constexpr Steps kWait4 = {{T(5), T(21), C(5, K3), C(21, K3)}};

// Null for k5 and kNone; SetWaiting returns for both before it dereferences the result.
const Steps* WaitingSteps(BlockFamily f, RowClass r) {
  switch (f) {
    case BlockFamily::k12: return &kWait12;
    case BlockFamily::k8: return &kWait8;
    case BlockFamily::k20:
    case BlockFamily::k7:
    case BlockFamily::k6: return r == RowClass::kType9 ? &kWait20Type9 : &kWait20;
    case BlockFamily::k4:
      switch (r) {
        case RowClass::kType9: return &kWait4Type9;
        case RowClass::kType10Or11: return &kWait4Type10;
        case RowClass::kType2: return &kWait4Type2;
        case RowClass::kOther: return Version4() ? &kWait4Version4 : &kWait4;
      }
      // Reached only by a value outside the enumerators; it also keeps control from running into
      // the default label.
      return nullptr;
    default: return nullptr;
  }
}

uint32_t SetWaiting(int32_t v) {
  // Setting the value already held is a no-op that leaves bUnchangedSinceLoad alone. The
  // comparison is with the global, which ReportWaiting refreshes.
  if (v == static_cast<int32_t>(m_nColBankingWaitingTime)) return LP_OK;
  const uint32_t chip = nchipID;
  const BlockFamily f = FamilyOf(chip, m_nVersionID);
  // A refused value leaves the image as loaded, so the range is tested before the flag.
  const bool longField =
      chip != 22 && EngineSlot(kWaitingSlot) == nullptr && chip != 24 && f == BlockFamily::kNone;
  // The field is bits 5..9, five bits wide, hence 0..31. Only the 32-bit-word chips refuse a
  // value; the other chips limit it, raise it or ignore it.
  if (longField && (v < 0 || v > 31)) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  if (chip == 22) return LP_OK;
  if (int32_t* field = EngineSlot(kWaitingSlot)) {
    // The global keeps the host's value while the block gets the limited one: after 40 the global
    // is 40 and the field 31, until ReportWaiting loads the 31 back.
    m_nColBankingWaitingTime = static_cast<uint32_t>(v);
    StoreEngine(field, LimitFromAbove(v), kWaitingMirror, 8);
    return LP_OK;
  }
  if (chip == 24) {
    const uint32_t s = static_cast<uint32_t>(LimitFromAbove(v));
    // Every entry gets the same time, which is why ReportWaiting can read entry 0 alone.
    for (uint32_t& c : N1_XY2.v) c = s;
    m_nColBankingWaitingTime = s;
    return LP_OK;
  }
  if (f == BlockFamily::k5) {
    // The host's value is ignored for this family; the time is the sum of the two OE levels.
    m_nColBankingWaitingTime = static_cast<uint32_t>(HiLo());
    return LP_OK;
  }
  if (f == BlockFamily::kNone) {
    m_nColBankingWaitingTime = static_cast<uint32_t>(v);
    SetLongField(kLongTimesWord, 5, 9, m_nColBankingWaitingTime);
    return LP_OK;
  }
  const int64_t m = ChipMinimum(chip);
  // With a minimum of 12, a request for 8 is stored as 12 and 20 stays 20. RunSteps needs both the
  // raised time and the minimum, and calcBlack comes after it, once the global and the steps are
  // done.
  m_nColBankingWaitingTime = v <= m ? static_cast<uint32_t>(m) : static_cast<uint32_t>(v);
  RunSteps(*WaitingSteps(f, RowClassOf(m_n9739Mode)), m_nColBankingWaitingTime,
           static_cast<uint32_t>(m));
  calcBlack();
  return LP_OK;
}

// Each branch but the last stores what it reports, so the next SetWaiting compares against the
// reported value.
uint32_t ReportWaiting() {
  const uint32_t chip = nchipID;
  if (chip == 22) return m_nColBankingWaitingTime = static_cast<uint32_t>(HiLo());
  if (int32_t* field = EngineSlot(kWaitingSlot)) {
    return m_nColBankingWaitingTime = static_cast<uint32_t>(*field);
  }
  if (chip == 24) return m_nColBankingWaitingTime = N1_XY2.v[0];
  // Chip 5 reports twice the level sum it stores.
  if (chip == 5) return m_nColBankingWaitingTime = static_cast<uint32_t>(2 * HiLo());
  // Must precede the block-chip test: in this state the time comes from the global and word 5 is
  // not read as a waiting time.
  if (BlackBlockHoldsRowWords()) {
    return m_nColBankingWaitingTime = RaisedTo(m_nColBankingWaitingTime, ChipMinimum(chip));
  }
  if (In(chip, {4, 6, 7, 8, 9, 10, 11, 12, 17, 20})) {
    return m_nColBankingWaitingTime = RaisedTo(BlackWord(5), ChipMinimum(chip));
  }
  // The 32-bit-word chips: SetWaiting kept the accepted value unchanged, so the global is the
  // answer.
  return m_nColBankingWaitingTime;
}

// ---- Release time

constexpr Steps kRel5 = {{T(10), C(10)}};
// In the k12 and k8 tables the C operand is the first T operand minus 4 (11 and 7, 10 and 6, 5 and
// 1, 7 and 3); the other families use the same numbers for both.
constexpr Steps kRel12Type9 = {{T(11), T(20), T(29), C(7)}};
constexpr Steps kRel12 = {{T(10), T(19), T(28), C(6)}};
constexpr Steps kRel8Type9 = {{T(11), T(374), C(7)}};
constexpr Steps kRel8 = {{T(10), T(373), C(6)}};
constexpr Steps kRelType9 = {{T(11), T(27), C(11), C(27)}};
constexpr Steps kRel20 = {{T(10), C(10, S)}};
constexpr Steps kRel6Type2 = {{T(10), T(31), T(52), C(10, S), C(31, S), C(52, S)}};
constexpr Steps kRel4Type2 = {{T(10), T(31), T(52), C(10), C(31), C(52)}};
constexpr Steps kRel4Type10 = {{T(10), T(39), T(68), C(10), C(39), C(68)}};
constexpr Steps kRel4Version4 = {{T(10), C(10, K3)}};
constexpr Steps kRel4 = {{T(10), T(26), C(10, K3), C(26, K3)}};

// Null for kNone only, which SetRelease handles before it gets here. Type 9 moves the release time
// to word 11 in every family except k5.
const Steps* ReleaseSteps(BlockFamily f, RowClass r) {
  const bool type9 = r == RowClass::kType9;
  switch (f) {
    case BlockFamily::k5: return &kRel5;
    case BlockFamily::k12: return type9 ? &kRel12Type9 : &kRel12;
    case BlockFamily::k8:
      if (type9) return &kRel8Type9;
      return r == RowClass::kType2 ? &kRel12 : &kRel8;
    case BlockFamily::k20: return type9 ? &kRelType9 : &kRel20;
    case BlockFamily::k7:
    case BlockFamily::k6:
      if (type9) return &kRelType9;
      return r == RowClass::kType2 ? &kRel6Type2 : &kRel20;
    case BlockFamily::k4:
      switch (r) {
        case RowClass::kType9: return &kRelType9;
        case RowClass::kType2: return &kRel4Type2;
        case RowClass::kType10Or11: return &kRel4Type10;
        case RowClass::kOther: return Version4() ? &kRel4Version4 : &kRel4;
      }
      return nullptr;
    default: return nullptr;
  }
}

uint32_t SetRelease(int32_t v) {
  const uint32_t chip = nchipID;
  // Accepted without storing anything; the getter derives this chip's release time from the OE
  // levels.
  if (chip == 22) return LP_OK;
  if (In(chip, {36, 33, 28, 30, 31})) {
    const int32_t s = LimitFromAbove(v);
    // The global takes the unlimited value and the release getter does not refresh it for these
    // chips, so after 40 it stays 40 while 31 is reported.
    if (m_nColReleaseTime != static_cast<uint32_t>(v)) bUnchangedSinceLoad = 0;
    m_nColReleaseTime = static_cast<uint32_t>(v);
    // The 6853's block is also the one the 9950 reports from.
    if (chip == 36) {
      // With the 9950 both blocks are written, so its own block and the one the getter reads stay
      // equal. Both calls write the same mirror bits.
      if (m_n9950 != 0) StoreEngine(&OePara9950.xiaoyin[kReleaseSlot], s, kLineMirror, 0);
      StoreEngine(&OePara6853.xiaoyin[kReleaseSlot], s, kLineMirror, 0);
    } else {
      StoreEngine(EngineSlot(kReleaseSlot), s, kLineMirror, 0);
    }
    return LP_OK;
  }
  if (chip == 24) {
    if (!TableLayout9937()) return LP_OK;
    const int64_t m = 2 * Hi() - 1;
    const uint32_t t = v < m ? static_cast<uint32_t>(m) : static_cast<uint32_t>(v);
    // Global and image are compared separately, because the scan word can change even when the
    // global already equals t.
    const uint32_t before = ScanWord(kScanReleaseWord);
    if (m_nColReleaseTime != t) bUnchangedSinceLoad = 0;
    m_nColReleaseTime = t;
    const int64_t word = int64_t{SCANADDR} + kScanReleaseWord;
    // SCANADDR decides where the word lies, so its position is checked before it is narrowed to 32
    // bits and written. Outside the main image only the global is updated.
    if (InMainImage(word))
      SetRegField(static_cast<int32_t>(word), 3, 15, static_cast<uint16_t>(t), 0, 0);
    if (ScanWord(kScanReleaseWord) != before) bUnchangedSinceLoad = 0;
    return LP_OK;
  }
  const BlockFamily f = FamilyOf(chip, m_nVersionID);
  if (f == BlockFamily::kNone) {
    // The field has five bits and holds the time + 2, so 29 is the largest that fits (29 + 2 =
    // 31).
    if (v < 0 || v > 29) return LP_OUT_OF_RANGE;
    StoreLong(kLongReleaseWord, 0, 4, static_cast<uint32_t>(v + 2), &m_nColReleaseTime);
    return LP_OK;
  }
  if (v == static_cast<int32_t>(m_nColReleaseTime)) return LP_OK;
  bUnchangedSinceLoad = 0;
  const int64_t m = HiLo();
  // The minimum is the level sum the getter also applies: with levels 6 and 4, a request for 7 is
  // stored as 10.
  m_nColReleaseTime = v < m ? static_cast<uint32_t>(m) : static_cast<uint32_t>(v);
  RunSteps(*ReleaseSteps(f, RowClassOf(m_n9739Mode)), m_nColReleaseTime, static_cast<uint32_t>(m));
  calcBlack();
  return LP_OK;
}

// ---- Row-down time

constexpr Steps kDown5 = {{T(7), C(7)}};
constexpr Steps kDown12 = {{T(7), T(16), T(25), C(3)}};
constexpr Steps kDown8 = {{T(7), T(370), C(3)}};
constexpr Steps kDown20 = {{T(7), C(7, S)}};
constexpr Steps kDown7Type2 = {{T(7), T(28), T(49), C(7), C(28), C(49)}};
constexpr Steps kDown4Type10 = {{T(7), T(36), T(65), C(7), C(36), C(65)}};
constexpr Steps kDown4Version4 = {{T(7), C(7, K3)}};
constexpr Steps kDown4 = {{T(7), T(23), C(7, K3), C(23, K3)}};

// Null for kNone only. Type 9 needs no case of its own, because the row-down time stays in word 7
// for it.
const Steps* RowDownSteps(BlockFamily f, RowClass r) {
  const bool type2 = r == RowClass::kType2;
  switch (f) {
    case BlockFamily::k5: return &kDown5;
    case BlockFamily::k12: return &kDown12;
    case BlockFamily::k8: return type2 ? &kDown12 : &kDown8;
    case BlockFamily::k20: return &kDown20;
    case BlockFamily::k7:
    case BlockFamily::k6: return type2 ? &kDown7Type2 : &kDown20;
    case BlockFamily::k4:
      if (type2) return &kDown7Type2;
      if (r == RowClass::kType10Or11) return &kDown4Type10;
      return Version4() ? &kDown4Version4 : &kDown4;
    default: return nullptr;
  }
}

uint32_t SetRowDown(int32_t v) {
  const uint32_t chip = nchipID;
  // Nothing is stored for these chips: the getter reports 0 for chip 22 and the high OE level for
  // the other three.
  if (In(chip, {22, 28, 30, 31})) return LP_OK;
  if (chip == 33 || chip == 36) {
    // EngineSlot is non-null for both chips. m_nRowDownTime is left alone, since the getter reads
    // the block directly.
    StoreEngine(EngineSlot(kRowDownSlot), LimitFromAbove(v), kLineMirror, 8);
    return LP_OK;
  }
  const BlockFamily f = FamilyOf(chip, m_nVersionID);
  // Chip 24 is kNone as well but keeps its time elsewhere, so it has to be excluded from the
  // 32-bit-word path.
  if (f == BlockFamily::kNone && chip != 24) {
    if (v < 0 || v > 31) return LP_OUT_OF_RANGE;
    StoreLong(kLongTimesWord, 10, 14, static_cast<uint32_t>(v), &m_nRowDownTime);
    return LP_OK;
  }
  // Compares with the time as the getter would report it, not with the old global. For chips whose
  // row stores its value, this also reloads m_nRowDownTime from the image before the new time is
  // set.
  if (v == static_cast<int32_t>(Report(kRowDownRows))) return LP_OK;
  bUnchangedSinceLoad = 0;
  if (chip == 24) {
    if (TableLayout9937()) {
      const int64_t m = 2 * Hi() - 1;
      m_nRowDownTime = v < m ? static_cast<uint32_t>(m) : static_cast<uint32_t>(v);
      const int64_t word = int64_t{SCANADDR} + kScanRowDownWord;
      if (InMainImage(word)) {
        SetRegField(static_cast<int32_t>(word), 3, 15, static_cast<uint16_t>(m_nRowDownTime), 0, 0);
      }
    } else {
      // Only the low 8 bits reach the field.
      m_nRowDownTime = v > 0 ? static_cast<uint32_t>(v) : 0;
      // With 300 the field receives 44 (300 - 256), and the next report loads that 44 into
      // m_nRowDownTime.
      SetRegField(kFixedRowDownWord, 8, 15, static_cast<uint16_t>(m_nRowDownTime), 0, 0);
    }
    return LP_OK;
  }
  const int64_t m = ChipMinimum(chip);
  m_nRowDownTime = v < m ? static_cast<uint32_t>(m) : static_cast<uint32_t>(v);
  RunSteps(*RowDownSteps(f, RowClassOf(m_n9739Mode)), m_nRowDownTime, static_cast<uint32_t>(m));
  calcBlack();
  return LP_OK;
}

// Must list the same chips for which FamilyOf returns something other than kNone.
bool IsBlockChip(uint32_t chip) { return In(chip, {4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 20}); }

}  // namespace
}  // namespace lp

using namespace lp;

// Needs a loaded image, because the rows read image words and engine blocks. On an error *value is
// not written.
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

extern "C" uint32_t SetColBankingWaitingTime(int32_t value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetWaiting(value);
}

extern "C" uint32_t GetColBankingWaitingTime(uint32_t* value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = ReportWaiting();
  return LP_OK;
}

extern "C" uint32_t SetColReleaseTime(int32_t value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetRelease(value);
}

extern "C" uint32_t SetRowDownTime(int32_t value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetRowDown(value);
}

// The register chips keep no OE end time: their call writes nothing.
extern "C" uint32_t GetOEEndTime(uint32_t* value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  // Tested before the pointer, so these chips return LP_OK even for a null value; a caller has to
  // preset its variable to notice that nothing was written.
  if (IsBlockChip(nchipID)) return LP_OK;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = m_nOEEndTime;
  return LP_OK;
}
