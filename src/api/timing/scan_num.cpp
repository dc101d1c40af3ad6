// The scan count: one handler per chip (or chip and IP version) checks the range its chip
// allows, writes the scan fields of the registers and brings the plan, the scan program, the
// row-decoder words and the blanking solution up to date.
#include "api/timing/scan_num.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "api/column/control_card_id.h"
#include "api/column/pad_infor_9961.h"
#include "api/timing/replan.h"
#include "api/timing/total_line.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/mode_table_adjust.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_3d.h"
#include "core/timing_state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9832.h"
#include "rowdecoder/row_chip_regs.h"
#include "scanprog/build_scan_prog.h"
#include "timingplan/blanking_solver.h"
#include "timingplan/default_timing.h"

namespace lp {

// ---- Row-decoder classes and the pure rules

ScanClass ClassOfRowType(uint32_t type) {
  // Types not listed, 9 and 19 among them, fall through to kPlain, so every type number gets a
  // class and the field writers need no case for an unknown type.
  switch (type) {
    case 6:
    case 7:
    case 8:
    case 21:
    case 22:
    case 24:
    case 25: return ScanClass::kGrouped;
    case 2: return ScanClass::kType2;
    case 10:
    case 11: return ScanClass::kType10Or11;
    default: return ScanClass::kPlain;
  }
}

// For types 2, 10 and 11 the registers take 3 * scan - 1, so with the tripled rule the limit
// applies to 3 * scan: with limit 64, scan 21 passes (63) and 22 is refused (66). The product is
// formed in 64 bits so that a huge count cannot wrap back into range.
bool ScanInRange(int32_t scan, int32_t limit, bool tripledRule, uint32_t rowType) {
  if (scan < 1) return false;
  const bool tripled = tripledRule && (rowType == 2 || rowType == 10 || rowType == 11);
  return (tripled ? int64_t{3} * scan : int64_t{scan}) <= limit;
}

// Returns the running end row of each block. The count is cut into n blocks of at most 16, and the
// r rows missing from 16 * n are spread over them, earlier blocks giving up one more. Scan 40
// gives n = 3 and r = 8, so blocks of 13, 13 and 14 rows and the ends 13, 26, 40, 40.
std::array<int32_t, 4> SplitStartScan(int32_t scan) {
  std::array<int32_t, 4> ends{};
  const int32_t s = std::clamp(scan, 1, 64);  // at most four blocks of 16 rows
  const int32_t n = (s + 15) / 16;
  const int32_t r = 16 * n - s;
  int32_t sum = 0;
  for (int32_t i = 0; i < 4; ++i) {
    // Blocks past n add nothing, so their entries repeat the total.
    if (i < n) sum += 16 - (r / n + (i < r % n ? 1 : 0));
    ends[static_cast<size_t>(i)] = sum;
  }
  return ends;
}

// Only the first end is capped at 16; the other three hold the full count. Scan 20 gives 16, 20,
// 20, 20, and scan 10 gives 10 four times.
std::array<int32_t, 4> ShortStartScan(int32_t scan) {
  return {scan <= 16 ? scan : 16, scan, scan, scan};
}

// Row type 8 stops at 7 from scan 8 on, while other types keep scan - 1: scan 32 gives 7 for type
// 8 and 31 for type 9.
uint32_t Rule7(int32_t scan, uint32_t rowType) {
  return rowType == 8 && scan >= 8 ? 7u : static_cast<uint32_t>(scan - 1);
}

// Shares the scan lines out among the ICs, at most 4 each, with the shortfall taken from the first
// ICs. Scan 10 on 3 ICs leaves r = 2, so the table is 3, 3, 4. With few lines an entry can be 0:
// scan 5 on 8 ICs gives three zeros and five ones.
std::vector<uint32_t> PadTable9961(int32_t scan, uint32_t icCount) {
  std::vector<uint32_t> pads;
  if (icCount == 0) return pads;  // the spread divides by the IC count
  const int64_t n = std::min<uint32_t>(icCount, kMaxPads9961);
  // When the scan exceeds four lines per IC the shortfall is held at 0, so each entry is 4 and the
  // table adds up to less than the scan.
  const int64_t r = std::max<int64_t>(4 * n - scan, 0);
  pads.resize(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    pads[static_cast<size_t>(i)] = static_cast<uint32_t>(4 - (r / n + (i < r % n ? 1 : 0)));
  }
  return pads;
}

namespace {

constexpr int32_t kScanFieldHi = 5;       // every scan field of the register block: bits 0..5
constexpr int32_t kCardWord = 11;         // bit 6 = 1
constexpr int32_t kTailScanWord = 1011;   // bits 8..15 = scan
constexpr int32_t kScanMinusOneWord = 9;  // bits 8..13 = scan - 1
constexpr int32_t kScanWord22 = 3;        // bits 8..15 = scan - 1
constexpr uint32_t kMaxScan22 = 256;
constexpr int32_t kScanLongWord = 67;  // 32-bit-word chips: bits 10..15
constexpr int32_t kMaxScanGeneric = 32;

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// Words outside the main image are skipped silently, so the callers need no bounds test of their
// own. The address comes in as 64 bits so that a base plus an offset cannot overflow before that
// test.
void Field(int64_t word, int32_t lo, int32_t hi, uint32_t value, uint8_t doubleBits = 0) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, doubleBits);
}

// ---- Scan fields: words relative to ICREGADDR, bits 0..5

enum class Value : uint8_t { kScanMinus1, kTripled, kRule7 };

// One register write: the offset counts from ICREGADDR, and doubled is passed on to SetRegField as
// its double-bits argument.
struct ScanField {
  int32_t offset;
  Value value;
  uint8_t doubled;
};

// The result has to fit the six bits 0..5. The handlers' range checks see to that: scan 64 gives
// 63, and tripled scan 21 gives 62.
uint32_t ValueOf(Value v, int32_t s) {
  switch (v) {
    case Value::kScanMinus1: return static_cast<uint32_t>(s - 1);
    case Value::kTripled: return static_cast<uint32_t>(3 * s - 1);
    case Value::kRule7: return Rule7(s, m_n9739Mode);
  }
  return 0;
}

// The array length is deduced from the table, so a field can be added to a table without changing
// any count.
template <size_t N>
void WriteFields(const ScanField (&fields)[N], int32_t s) {
  for (const ScanField& f : fields) {
    Field(int64_t{ICREGADDR} + f.offset, 0, kScanFieldHi, ValueOf(f.value, s), f.doubled);
  }
}

constexpr Value S1 = Value::kScanMinus1;
constexpr Value S3 = Value::kTripled;
constexpr Value R7 = Value::kRule7;

// Selects how the four start-scan ends are made for a row class; RunStart turns the choice into
// one SetStartScan call or none.
enum class Start : uint8_t { kNone, kSplit, kShort, kShortWhenVersion };

void RunStart(Start start, int32_t s) {
  std::array<int32_t, 4> v{};
  switch (start) {
    case Start::kNone: return;
    case Start::kSplit: v = SplitStartScan(s); break;
    case Start::kShortWhenVersion:
      // With version 0 the start-scan values stay as they were, since SetStartScan is not reached.
      if (m_nVersionID == 0) return;
      v = ShortStartScan(s);
      break;
    case Start::kShort: v = ShortStartScan(s); break;
  }
  SetStartScan(v[0], v[1], v[2], v[3]);
}

// The high bit and the low five bits of scan - 1 in the plain register words of chips 8, 12, 17.
void HighLowWords(std::initializer_list<int32_t> highWords, std::initializer_list<int32_t> lowWords,
                  int32_t s) {
  // These are absolute image words, unlike the offsets in the ScanField tables. Scan 40 gives 39,
  // which is stored as high bit 1 and low bits 7.
  const uint32_t v = static_cast<uint32_t>(s - 1);
  for (int32_t w : highWords) Field(w, 0, 0, v >> 5);
  for (int32_t w : lowWords) Field(w, 11, 15, v & 31u);
}

bool ExtLayout() { return m_nExtRegLayout != 0; }

// ---- The field writers of each handler, by row-decoder class

constexpr ScanField kGrouped12[] = {{12, S1, 0}, {13, S1, 0}, {14, S1, 0}};
// The fourth grouped field follows Rule7, not scan - 1 like the three at 12 to 14, which is why it
// has its own table for each of its two places.
constexpr ScanField kAt51[] = {{51, R7, 0}};
constexpr ScanField kAt11[] = {{11, R7, 0}};
constexpr ScanField kTripled12[] = {{12, S3, 0}};
constexpr ScanField kRows49[] = {{49, S1, 0}, {50, S1, 0}, {51, S1, 0}};
constexpr ScanField kRows9[] = {{9, S1, 0}, {10, S1, 0}, {11, S1, 0}};

// Chips 12 and 17 and the 9935 versions 9 and 10; lastAt51 / rowsAt49 say where the
// last grouped field and the rows of the types 10 and 11 go.
void FieldsId12Family(ScanClass cls, int32_t s, bool lastAt51, bool rowsAt49) {
  // Each class touches a different set of words, and words that belong only to another class are
  // left with their old contents.
  switch (cls) {
    case ScanClass::kGrouped:
      WriteFields(kGrouped12, s);
      if (lastAt51) WriteFields(kAt51, s);
      else WriteFields(kAt11, s);
      return;
    case ScanClass::kType2:
      // The plain words take the untripled count while offset 12 takes the tripled one: scan 20
      // writes high 0 and low 19 to the word pairs, and 59 to offset 12.
      HighLowWords({909, 910, 911}, {905, 906, 907}, s);
      WriteFields(kTripled12, s);
      RunStart(Start::kShortWhenVersion, s);
      return;
    case ScanClass::kType10Or11:
      WriteFields(kTripled12, s);
      if (rowsAt49) WriteFields(kRows49, s);
      else WriteFields(kRows9, s);
      return;
    case ScanClass::kPlain:
      // Plain types share the three grouped offsets but have no Rule7 field; they write a single
      // high and low word pair and split the rows into blocks of nearly equal size.
      WriteFields(kGrouped12, s);
      HighLowWords({911}, {907}, s);
      RunStart(Start::kSplit, s);
      return;
  }
}

// The two flags are fixed for chips 12 and 17 (offsets 51 and 49) and for version 9 (11 and 9);
// version 10 picks between these two layouts at run time through ExtLayout.
void FieldsId12(ScanClass c, int32_t s) { FieldsId12Family(c, s, true, true); }
void Fields9935v10(ScanClass c, int32_t s) { FieldsId12Family(c, s, ExtLayout(), ExtLayout()); }
void Fields9935v9(ScanClass c, int32_t s) { FieldsId12Family(c, s, false, false); }

// Shared by several writers below, so a change to these offsets reaches the 9935, the 9930, chips
// 4 and 10, and the 9961 together.
constexpr ScanField kPlain456[] = {{4, S1, 0}, {5, S1, 0}, {6, S1, 0}};
constexpr ScanField kType2At4[] = {{4, S3, 0}};
constexpr ScanField kTripled8And12Doubled[] = {
    {8, S3, 0}, {12, S3, 0}, {13, S1, 1}, {14, S1, 1}, {15, S1, 1}};

// Serves chip 8 in versions other than 9 and 10. The grouped field with Rule7 sits directly after
// the three plain ones, at offset 7.
void Fields9935(ScanClass cls, int32_t s) {
  static constexpr ScanField kGrouped[] = {{4, S1, 0}, {5, S1, 0}, {6, S1, 0}, {7, R7, 0}};
  switch (cls) {
    case ScanClass::kGrouped: WriteFields(kGrouped, s); return;
    case ScanClass::kType2:
      WriteFields(kType2At4, s);
      RunStart(Start::kShortWhenVersion, s);
      return;
    case ScanClass::kType10Or11: WriteFields(kTripled8And12Doubled, s); return;
    case ScanClass::kPlain:
      WriteFields(kPlain456, s);
      RunStart(Start::kSplit, s);
      return;
  }
}

// The three row drivers of the 9930 version 5 and of chip 10 version 8, or their single
// alternative place in the extended layout.
constexpr ScanField kLast7RuleExt[] = {{103, R7, 1}};
constexpr ScanField kLast7Rule[] = {
    {15, R7, 1}, {143, R7, 1}, {167, R7, 1}, {191, R7, 1}, {215, R7, 1}};
constexpr ScanField kRowsDoubledExt[] = {{101, S1, 1}, {102, S1, 1}, {103, S1, 1}};
// Five groups of three rows, starting at 13, 141, 165, 189 and 213. The last row of each group is
// also a place in kLast7Rule, so the two tables have to move together.
constexpr ScanField kRowsDoubled[] = {{13, S1, 1},  {14, S1, 1},  {15, S1, 1},  {141, S1, 1},
                                      {142, S1, 1}, {143, S1, 1}, {165, S1, 1}, {166, S1, 1},
                                      {167, S1, 1}, {189, S1, 1}, {190, S1, 1}, {191, S1, 1},
                                      {213, S1, 1}, {214, S1, 1}, {215, S1, 1}};

// The ext flag moves only the Rule7 field and the rows of types 10 and 11; the tables inside this
// function apply to both layouts. The offsets 8 to 14 recur 176 and 200 words further on, once for
// each of the other two drivers.
void FieldsThreeDrivers(ScanClass cls, int32_t s, bool ext) {
  static constexpr ScanField kGrouped[] = {
      {8, S1, 0},   {9, S1, 0},   {10, S1, 0},  {12, S1, 0},  {13, S1, 0},  {14, S1, 0},
      {184, S1, 0}, {185, S1, 0}, {186, S1, 0}, {188, S1, 0}, {189, S1, 0}, {190, S1, 0},
      {208, S1, 0}, {209, S1, 0}, {210, S1, 0}, {212, S1, 0}, {213, S1, 0}, {214, S1, 0}};
  static constexpr ScanField kTripled[] = {{8, S3, 0},   {12, S3, 0},  {184, S3, 0},
                                           {188, S3, 0}, {208, S3, 0}, {212, S3, 0}};
  static constexpr ScanField kPlain[] = {{4, S1, 0},   {5, S1, 0},   {6, S1, 0},
                                         {96, S1, 0},  {97, S1, 0},  {98, S1, 0},
                                         {108, S1, 0}, {109, S1, 0}, {110, S1, 0}};
  switch (cls) {
    case ScanClass::kGrouped:
      WriteFields(kGrouped, s);
      if (ext) WriteFields(kLast7RuleExt, s);
      else WriteFields(kLast7Rule, s);
      return;
    case ScanClass::kType2:
      WriteFields(kTripled, s);
      // No version test is needed here, because the dispatch reaches this writer only for versions
      // 5 and 8.
      RunStart(Start::kShort, s);
      return;
    case ScanClass::kType10Or11:
      WriteFields(kTripled, s);
      if (ext) WriteFields(kRowsDoubledExt, s);
      else WriteFields(kRowsDoubled, s);
      return;
    case ScanClass::kPlain:
      WriteFields(kPlain, s);
      RunStart(Start::kSplit, s);
      return;
  }
}

void Fields9930v5(ScanClass c, int32_t s) { FieldsThreeDrivers(c, s, ExtLayout()); }
void FieldsId10v8(ScanClass c, int32_t s) { FieldsThreeDrivers(c, s, true); }

// The 9930 and chips 4 and 10; only the 9930 has the seventh grouped field.
void FieldsOneDriver(ScanClass cls, int32_t s, bool seventh) {
  static constexpr ScanField kGrouped[] = {{8, S1, 0},  {9, S1, 0},  {10, S1, 0},
                                           {12, S1, 0}, {13, S1, 0}, {14, S1, 0}};
  static constexpr ScanField kSeventh[] = {{15, R7, 1}};
  switch (cls) {
    case ScanClass::kGrouped:
      WriteFields(kGrouped, s);
      // Without the seventh field, offset 15 keeps its previous value for the grouped types.
      if (seventh) WriteFields(kSeventh, s);
      return;
    case ScanClass::kType2:
      WriteFields(kType2At4, s);
      RunStart(Start::kShortWhenVersion, s);
      return;
    case ScanClass::kType10Or11: WriteFields(kTripled8And12Doubled, s); return;
    case ScanClass::kPlain:
      WriteFields(kPlain456, s);
      RunStart(Start::kSplit, s);
      return;
  }
}

void Fields9930(ScanClass c, int32_t s) { FieldsOneDriver(c, s, true); }
void FieldsId10(ScanClass c, int32_t s) { FieldsOneDriver(c, s, false); }

void Fields9931(ScanClass cls, int32_t s) {
  // Every class except the grouped one, types 2, 10 and 11 included, gets only the split start
  // scan. No tripled field is written here, which matches the handler's tripledRule being false.
  if (cls != ScanClass::kGrouped) return RunStart(Start::kSplit, s);
  if (ExtLayout()) WriteFields(kLast7RuleExt, s);
  else WriteFields(kLast7Rule, s);
}

// Chips 7, 9 and 11 keep the grouped field one block further on in the high-frequency mode,
// in the doubled form.
void FieldsId7(ScanClass cls, int32_t s) {
  if (cls != ScanClass::kGrouped) return RunStart(Start::kSplit, s);
  const uint8_t doubled = nSclk_mode != 0 ? 1 : 0;
  // Mode 0 writes offset 7 and mode 1 writes offset 15, the latter with the double-bits argument
  // set.
  Field(int64_t{ICREGADDR} + 7 + 8 * int64_t{nSclk_mode}, 0, kScanFieldHi, Rule7(s, m_n9739Mode),
        doubled);
}

// The row class is ignored because the same three fields serve all types; the parameter is there
// to fit the handler's function pointer.
void Fields9961(ScanClass, int32_t s) {
  WriteFields(kPlain456, s);
  std::vector<uint32_t> pads = PadTable9961(s, m_nICNum9961);
  // The table is empty when the IC count is 0, and then the pad settings are left alone.
  if (!pads.empty()) SetPadInfor9961(pads.data(), static_cast<uint32_t>(pads.size()));
}

// ---- The handlers of the register chips (ids 4 to 20)

struct RegisterHandler {
  // A function rather than a number, because the limit of chip 20 depends on m_nAlias13 at the
  // time of the call.
  int32_t (*limit)();
  // Must agree with the fields writer: a writer that stores 3 * scan - 1 needs this set, or the
  // value could outgrow its six bits.
  bool tripledRule;
  bool adjustsModeTable;
  bool setsMinPulse;
  void (*fields)(ScanClass, int32_t);
  bool totalLine;  // resets the total line count of the types that carry one
  // The two 3D flags differ only in when Calc3DBlankTime runs: before the total line and scan
  // program, or after the row chip registers. Both take effect only while m_n3Dpara is not 0, and
  // no handler below sets both.
  bool blank3DAfterFields;
  bool blank3DAfterRows;
};

int32_t L64() { return 64; }
int32_t L32() { return 32; }
int32_t L16() { return 16; }
// With the alias set the chip takes at most 16 scans instead of 64.
int32_t L9931() { return m_nAlias13 != 0 ? 16 : 64; }

constexpr RegisterHandler kSetScanNum9961 = {L64,        false, false, false,
                                             Fields9961, false, false, false};
constexpr RegisterHandler kSetScanNumId12 = {L64,        true, true,  false,
                                             FieldsId12, true, false, false};
constexpr RegisterHandler kSetScanNum9935v10 = {L64,           true, true,  true,
                                                Fields9935v10, true, false, false};
constexpr RegisterHandler kSetScanNum9935v9 = {L64,          true, true,  true,
                                               Fields9935v9, true, false, false};
constexpr RegisterHandler kSetScanNum9935 = {L64,        true, true,  false,
                                             Fields9935, true, false, false};
constexpr RegisterHandler kSetScanNum9931 = {L9931,      false, false, false,
                                             Fields9931, true,  true,  false};
constexpr RegisterHandler kSetScanNum9930v5 = {L64,          true, false, false,
                                               Fields9930v5, true, false, true};
constexpr RegisterHandler kSetScanNum9930 = {L64,        true, false, false,
                                             Fields9930, true, false, true};
// Uses the same field writer as chips 7 and 9 but with a limit of 16, so types 2, 10 and 11 reach
// only scan 5 (15 after tripling).
constexpr RegisterHandler kSetScanNumId11 = {L16,       true, false, false,
                                             FieldsId7, true, false, false};
constexpr RegisterHandler kSetScanNumId7 = {L64, true, false, false, FieldsId7, true, false, false};
constexpr RegisterHandler kSetScanNumId10v8 = {L32,          true, false, false,
                                               FieldsId10v8, true, false, true};
constexpr RegisterHandler kSetScanNumId10 = {L32,        true, false, false,
                                             FieldsId10, true, false, true};
// Writes the same fields as chip 10 but allows 64 scans instead of 32.
constexpr RegisterHandler kSetScanNumId4 = {L64, true, false, false, FieldsId10, true, false, true};

// Row decoders without a total line count are passed over, so callers may call this for any type.
void ResetTotalLine() {
  if (IsTotalLineDecoder()) SetTotalLineInternal(static_cast<uint32_t>(CalcTotalLine()));
}

// This word holds the count itself, not scan - 1 as the register fields do.
void WriteTailScan(int32_t s) { Field(kTailScanWord, 8, 15, static_cast<uint32_t>(s)); }

// A scan count that no refresh candidate fits is refused before anything changes.
bool ScanKeepsCandidate(int32_t s) {
  // The trial is a local copy of the current settings with only the scan replaced, so the test
  // leaves the live plan alone.
  PlanSettings trial = CurrentPlanSettings();
  trial.scan = static_cast<uint32_t>(s);
  return PlanKeepsCandidate(trial);
}

// Both checks come before the first write, so a refused count leaves m_nScanNum and the image as
// they were. After that the order is fixed: plan and defaults, scan words, the chip's own fields,
// total line, scan program, row chip registers and finally calcBlack.
uint32_t RunRegisterHandler(const RegisterHandler& h, int32_t s) {
  if (!ScanInRange(s, h.limit(), h.tripledRule, m_n9739Mode)) return LP_OUT_OF_RANGE;
  if (!ScanKeepsCandidate(s)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  // The planning and building calls below take no scan argument, so the shared count has to be new
  // before they run.
  m_nScanNum = static_cast<uint32_t>(s);
  if (h.adjustsModeTable) AdjustModeTableBits();
  Field(kCardWord, 6, 6, 1);
  // The ID passed is the one already held, so the card itself does not change here.
  SetControlCardID(static_cast<int32_t>(m_nControlCardID));
  PlanRefresh();
  SetDefaultValue();
  WriteTailScan(s);
  Field(kScanMinusOneWord, 8, 13, static_cast<uint32_t>(s - 1));
  if (h.setsMinPulse) {
    // The minimum pulse is the OE low level, but at least 7 at scan 64 and at least 10 otherwise.
    // With a low level of 8 that gives 8 at scan 64 and 10 at scan 32.
    const uint32_t floor = s == 64 ? 7u : 10u;
    SetMinPulse(static_cast<int32_t>(std::max(m_nOELoLevel, floor)));
  }
  // The class is taken from the row-decoder type at the time of the call, so a later change of
  // type leaves fields written for the old class until they are written again.
  h.fields(ClassOfRowType(m_n9739Mode), s);
  if (h.blank3DAfterFields && m_n3Dpara != 0) Calc3DBlankTime();
  if (h.totalLine) ResetTotalLine();
  BuildScanProgram();
  BuildRowChipRegs6619();
  if (h.blank3DAfterRows && m_n3Dpara != 0) Calc3DBlankTime();
  calcBlack();
  return LP_OK;
}

// ---- The handlers that only store and re-plan

uint32_t StoreAndPlan(int32_t s, int32_t limit, void (*writeField)(int32_t)) {
  // The tripled rule applies to all callers: with limit 86, row type 2 can go up to scan 28 (84),
  // since 29 would need 87.
  if (!ScanInRange(s, limit, true, m_n9739Mode)) return LP_OUT_OF_RANGE;
  if (!ScanKeepsCandidate(s)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  m_nScanNum = static_cast<uint32_t>(s);
  // The caller's function supplies the one step that differs between chips, the place of scan - 1.
  // It runs after the count is stored and before the plan is refreshed.
  writeField(s);
  PlanRefresh();
  SetDefaultValue();
  WriteTailScan(s);
  ResetTotalLine();
  return LP_OK;
}

uint32_t SetScanNum9937(int32_t s) {
  return StoreAndPlan(s, 64, [](int32_t v) {
    const uint32_t field = static_cast<uint32_t>(v - 1);
    // Image word 0 decides where the field lives: word 9 when it is not 0, word 3 otherwise.
    if (MainWord(0) != 0) Field(9, 8, 13, field);
    else Field(3, 8, 13, field);
  });
}

uint32_t SetScanNumFieldMap(int32_t s) {
  const int32_t limit = In(nchipID, {30, 31}) ? 64 : 86;
  return StoreAndPlan(s, limit, [](int32_t v) {
    const uint32_t field = static_cast<uint32_t>(v - 1);
    // The field is 8 bits wide in word 9 but 7 bits in word 3; the largest value, 85 for scan 86,
    // fits both.
    if (MainWord(0) != 0) Field(9, 8, 15, field & 255u);
    else Field(3, 8, 14, field & 127u);
  });
}

uint32_t SetScanNumGeneric(int32_t s) {
  // The limit applies to the count itself whatever the row type, because this handler writes no
  // tripled field.
  if (s < 1 || s > kMaxScanGeneric) return LP_OUT_OF_RANGE;
  if (static_cast<uint32_t>(s) == m_nScanNum) return LP_OK;
  if (!ScanKeepsCandidate(s)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  m_nScanNum = static_cast<uint32_t>(s);
  PlanRefresh();
  SetDefaultValue();
  // Scan - 1 is at most 31 here, well within the six bits of the field.
  SetLongField(kScanLongWord, 10, 15, static_cast<uint32_t>(s - 1));
  return LP_OK;
}

// ---- The dispatch, tested from the top

struct HandlerRow {
  // Each row sets exactly one of handler and plain; the dispatch calls plain whenever handler is
  // null.
  bool (*matches)(uint32_t chip, uint32_t version);
  const RegisterHandler* handler;  // null: plain
  uint32_t (*plain)(int32_t);
};

// The first match wins, so rows that name a version must stand above the row for the whole chip.
// Chip 4 shows it: version 8 takes the 9930v5 handler, version 3 the 9930 one, and other versions
// fall to the chip 4 row. The last row matches everything and must stay last.
const HandlerRow kHandlers[] = {
    {[](uint32_t c, uint32_t) { return c == 24; }, nullptr, SetScanNum9937},
    {[](uint32_t c, uint32_t) {
       return In(c, {28, 30, 31, 33, 36});
     },
     nullptr, SetScanNumFieldMap},
    {[](uint32_t c, uint32_t) { return c == 5; }, &kSetScanNum9961, nullptr},
    {[](uint32_t c, uint32_t) { return c == 20; }, &kSetScanNum9931, nullptr},
    {[](uint32_t c, uint32_t) { return c == 12 || c == 17; }, &kSetScanNumId12, nullptr},
    {[](uint32_t c, uint32_t v) { return c == 8 && v == 10; }, &kSetScanNum9935v10, nullptr},
    {[](uint32_t c, uint32_t v) { return c == 8 && v == 9; }, &kSetScanNum9935v9, nullptr},
    {[](uint32_t c, uint32_t) { return c == 8; }, &kSetScanNum9935, nullptr},
    {[](uint32_t c, uint32_t v) { return (c == 6 && v == 5) || (c == 4 && v == 8); },
     &kSetScanNum9930v5, nullptr},
    {[](uint32_t c, uint32_t v) { return c == 6 || (c == 4 && v == 3); }, &kSetScanNum9930,
     nullptr},
    {[](uint32_t c, uint32_t) { return c == 11; }, &kSetScanNumId11, nullptr},
    {[](uint32_t c, uint32_t) { return c == 7 || c == 9; }, &kSetScanNumId7, nullptr},
    {[](uint32_t c, uint32_t v) { return c == 10 && v == 8; }, &kSetScanNumId10v8, nullptr},
    {[](uint32_t c, uint32_t) { return c == 10; }, &kSetScanNumId10, nullptr},
    {[](uint32_t c, uint32_t) { return c == 4; }, &kSetScanNumId4, nullptr},
    {[](uint32_t, uint32_t) { return true; }, nullptr, SetScanNumGeneric},
};

// Chip 22 keeps scan - 1 in its 4-bit register value and in 8 bits of word 3; the generation
// divides by the count, so only 1..256 is taken.
uint32_t SetScanNum9832(uint32_t scan) {
  // The range is tested on the unsigned value, and 256 is stored as 255, the most that 8 bits of
  // word 3 can hold. No refresh candidate is checked and no plan is rebuilt on this path.
  if (scan < 1 || scan > kMaxScan22) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  m_nScanNum = scan;
  reg9832::N4_INI0 = scan - 1;
  Field(kScanWord22, 8, 15, scan - 1);
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

// Entry point for changing the scan count. Chips of the 990X group are refused, chip 22 has its
// own path, and the rest go to the first matching row of kHandlers, whose status is returned.
extern "C" uint32_t SetScanNum6619(uint32_t scan) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (Is990XChip(nchipID)) return LP_NOT_FOR_CHIP;
  // Setting the current count again writes nothing and leaves bUnchangedSinceLoad as it is, so it
  // cannot be used to force a rebuild.
  if (scan == m_nScanNum) return LP_OK;
  if (nchipID == 22) return SetScanNum9832(scan);
  // A count above INT32_MAX turns negative here and is then refused by the lower bound that each
  // handler tests.
  const int32_t s = static_cast<int32_t>(scan);
  for (const HandlerRow& row : kHandlers) {
    if (!row.matches(nchipID, m_nVersionID)) continue;
    return row.handler != nullptr ? RunRegisterHandler(*row.handler, s) : row.plain(s);
  }
  return LP_OK;
}

// Chips of the 990X group report 1 whatever m_nScanNum holds, in line with the setter refusing
// them.
extern "C" uint32_t GetScanNum6619(uint32_t* scan) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (scan == nullptr) return LP_OUT_OF_RANGE;
  *scan = Is990XChip(nchipID) ? 1u : m_nScanNum;
  return LP_OK;
}
