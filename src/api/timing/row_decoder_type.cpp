// The row-decoder type: the decoder-selection fields it writes, the row-driver, OE-level and
// minimum-pulse settings it implies, and the total line, flexible OE block and start scan that
// follow it. The host's types 20 and 23 are kept as 7 and 9 with a flag.
#include <cstdint>
#include <initializer_list>

#include "api/timing/total_line.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/timing.h"
#include "readback/start_scan.h"

namespace lp {
namespace {

// The type goes into the five bits 3..7 of word 1020 and also indexes the 32 entries of kTableA,
// so 31 is the largest value both can take. Raising it needs a wider field and a longer table.
constexpr uint32_t kMaxType = 31;
constexpr int32_t kFlagWord = 981;   // bit 15
constexpr int32_t kTypeWord = 1020;  // bits 3..7
constexpr uint32_t kFlagged7 = 20;
constexpr uint32_t kFlagged9 = 23;

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

void Field(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  SetRegField(word, lo, hi, static_cast<uint16_t>(value), 0, 0);
}

// The global and bit 15 of word 981 change together here, because Get9739Mode tells host type 20
// from 7, and 23 from 9, by the global alone.
void SetFlag(uint32_t on) {
  m_n9739Flag = on;
  Field(kFlagWord, 15, 15, on);
}

bool StartColourBit0() { return (m_nStartColor[3] & 1u) != 0; }
// SetRowPullVoltageCut checks its range and chooses its fields by m_n9739Mode, so the new type
// must already be stored when this runs. The same holds for Banking and Pull.
void Cut(uint32_t a) { SetRowPullVoltageCut(a, a, a); }
void Banking(uint32_t a, uint32_t b, uint32_t c) { SetRowBankingMode(a, b, c); }
void Pull(uint32_t a) { SetRowPullVoltage(a, a, a); }
void Banking21() { nchipID == 36 ? Banking(3, 1, 1) : Banking(1, 1, 1); }

// ---- Table A (image word 0 non-zero): word 11 bits 13..15, word 18 bit 9, word 47 bits 4..5,
// word 13 bits 8..13, and the writes after them.

constexpr int32_t kNone = -1;
constexpr int32_t kLevelSum = -2;  // word 13 takes the OE level sum

// One entry per type, found by index. The numbers go into the fields named above; kNone leaves a
// field as it is, which is not the same as writing 0.
struct RowA {
  int32_t w11, w18, w47, w13;
  void (*before13)();  // word 44 fields written before word 13
  void (*after)();
};

void NoOp() {}
void CutOnly() { Cut(0); }

// clang-format off
const RowA kTableA[32] = {
    /* 0 */ {kNone, kNone, 0, 22, NoOp, CutOnly},  // word 11 and 18 by the start colour
    /* 1 */ {2, 0, 0, 22, NoOp, CutOnly},
    /* 2 */ {1, 0, 0, kNone, NoOp, NoOp},
    /* 3 */ {3, 0, 0, 22, [] { Field(44, 0, 5, 32); }, CutOnly},
    /* 4 */ {4, 0, 0, 22, NoOp, CutOnly},
    /* 5 */ {5, 0, 0, 22, NoOp, CutOnly},
    /* 6 */ {6, 0, 0, kNone, NoOp, [] { Field(kFlagWord, 15, 15, 0); Cut(0); }},
    /* 7 */ {7, 0, 0, kNone, NoOp, [] { SetFlag(0); Cut(0); }},
    /* 8 */ {0, 1, 0, kNone, NoOp, [] { Field(kFlagWord, 15, 15, 0); Cut(0); }},
    /* 9 */ {1, 1, 0, 22, NoOp, [] { Banking(0, 0, 0); Pull(3); Cut(0); }},
    /* 10 */ {1, 0, 0, kNone, NoOp, NoOp},
    /* 11 */ {1, 0, 0, kNone, NoOp, NoOp},
    /* 12 */ {4, 1, 0, 22, NoOp, [] { Banking(3, 3, 3); Pull(3); Cut(0); }},
    /* 13 */ {5, 1, 0, 22, [] { Field(44, 0, 5, 5); }, NoOp},
    /* 14 */ {6, 1, 0, 22, NoOp, CutOnly},
    /* 15 */ {7, 1, 0, 22, NoOp,
              [] {
                // 25 in bits 1..5 and 0 in bit 0 make 50 in bits 0..5, which the line-decoder
                // reader for type 15 takes apart as voltage 12, mode 1 and option 0.
                Field(44, 1, 5, 25);
                Field(44, 0, 0, 0);
                Cut(0);
                SetTotalLine(m_nScanNum);
              }},
    /* 16 */ {0, 0, 1, 22, NoOp, [] { Banking(0, 0, 0); Pull(2); Cut(0); }},
    /* 17 */ {1, 0, 1, 22, NoOp, [] { Banking(0, 0, 0); Pull(6); Cut(0); }},
    /* 18 */ {2, 0, 1, 22, [] { Field(44, 2, 5, 10); }, CutOnly},
    /* 19 */ {3, 0, 1, kLevelSum, [] { Field(44, 1, 1, 1); Field(44, 2, 5, 12); }, CutOnly},
    /* 20 */ {6, 0, 0, kNone, NoOp, [] { m_n9739Mode = 7; SetFlag(1); Cut(0); }},
    /* 21 */ {4, 0, 1, kNone, NoOp, [] { Field(44, 2, 2, 0); Banking21(); Cut(10); }},
    /* 22 */ {4, 0, 1, kNone, NoOp, [] { Field(44, 2, 2, 1); Banking21(); Cut(10); }},
    /* 23 */ {kNone, kNone, kNone, kNone, NoOp, NoOp},  // stored as 9 before the table
    /* 24 */ {5, 0, 1, kNone, NoOp, [] { Field(44, 2, 2, 0); Banking21(); Cut(10); }},
    /* 25 */ {5, 0, 1, kNone, NoOp, [] { Field(44, 2, 2, 1); Banking21(); Cut(10); }},
    /* 26..31: nothing */
    {kNone, kNone, kNone, kNone, NoOp, NoOp}, {kNone, kNone, kNone, kNone, NoOp, NoOp},
    {kNone, kNone, kNone, kNone, NoOp, NoOp}, {kNone, kNone, kNone, kNone, NoOp, NoOp},
    {kNone, kNone, kNone, kNone, NoOp, NoOp}, {kNone, kNone, kNone, kNone, NoOp, NoOp},
};
// clang-format on

void ApplyTableA(uint32_t type) {
  // There is no bounds check here: Set9739Mode has already refused types above 31 and turned 23
  // into 9.
  const RowA& row = kTableA[type];
  int32_t w11 = row.w11, w18 = row.w18;
  if (type == 0) {
    w11 = StartColourBit0() ? 3 : 0;
    w18 = StartColourBit0() ? 1 : 0;
  }
  if (w11 != kNone) Field(11, 13, 15, static_cast<uint32_t>(w11));
  if (w18 != kNone) Field(18, 9, 9, static_cast<uint32_t>(w18));
  if (row.w47 != kNone) Field(47, 4, 5, static_cast<uint32_t>(row.w47));
  row.before13();
  // Word 13 must be written before after() runs, since Banking and Pull can rewrite bits 9..13 of
  // it through the line decoder. With type 9 on an IP block, 22 in bits 8..13 is 11 in bits 9..13,
  // and Pull(3) then makes that 3 + 7 = 10. In the other order the 22 would wipe out that setting.
  if (row.w13 == kLevelSum) Field(13, 8, 13, m_nOEHiLevel + m_nOELoLevel);
  else if (row.w13 != kNone) Field(13, 8, 13, static_cast<uint32_t>(row.w13));
  row.after();
}

bool Type21Group(uint32_t t) { return In(t, {21, 22, 24, 25}); }
bool Type678(uint32_t t) { return In(t, {6, 7, 8}); }

// A1: the waiting time of chips 8, 12 and 17.
void StepA1(uint32_t t) {
  // The argument is the stored type, so host type 23 arrives as 9 and gets 24 as well.
  if (In(nchipID, {8, 12, 17})) SetColBankingWaitingTime(t == 9 ? 24 : 12);
}

struct LevelRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  uint32_t hi21, lo21, pulse21;  // types 21, 22, 24, 25 (pulse 0: not set)
  uint32_t hi6, lo6, pulse6;     // types 6, 7, 8
};

// The conditions do not overlap, so the order of the rows does not matter. A chip and version
// without a row keeps its levels and pulse.
const LevelRow kLevels[] = {
    {[](uint32_t c, uint32_t) { return c == 20; }, 7, 7, 0, 4, 4, 0},
    {[](uint32_t c, uint32_t v) { return (c == 6 && v == 5) || ((c == 4 || c == 10) && v == 8); },
     7, 7, 7, 6, 6, 6},
    {[](uint32_t c, uint32_t) { return c == 12 || c == 17; }, 7, 7, 7, 5, 4, 6},
    {[](uint32_t c, uint32_t) { return c == 8; }, 7, 7, 7, 4, 5, 6},
};

// A2: the OE levels and minimum pulse the grouped types need.
void StepA2(uint32_t t) {
  const bool group21 = Type21Group(t);
  if (!group21 && !Type678(t)) return;
  for (const LevelRow& row : kLevels) {
    if (!row.matches(nchipID, m_nVersionID)) continue;
    uint32_t hi = group21 ? row.hi21 : row.hi6;
    // Chip 17 shares its row with chip 12, but with control card 0 its high level for types 6, 7
    // and 8 is 4 instead of 5.
    if (!group21 && nchipID == 17 && m_nControlCardID == 0) hi = 4;
    SetOEHiLevel(hi);
    SetOELoLevel(group21 ? row.lo21 : row.lo6);
    const uint32_t pulse = group21 ? row.pulse21 : row.pulse6;
    if (pulse != 0) SetMinPulse(static_cast<int32_t>(pulse));
    return;
  }
}

// A3: chip 24's row layout, banking and the reference value of its VC index 3.
void StepA3(uint32_t t) {
  if (nchipID != 24) return;
  // Every type but 8 writes 0, so a layout left by an earlier type 8 does not stay behind.
  const uint32_t layout = t == 8 ? (StartColourBit0() ? 2u : 3u) : 0u;
  Field(44, 12, 13, layout);
  if (Type21Group(t)) Banking(3, 3, 3);
  const uint32_t x = (m_nAlias29 != 0 || m_nAlias25 != 0) ? 28u : 56u;
  Set9832VC(3, x, x, x);
}

// ---- Table B (image word 0 zero)

void ApplyTableB(uint32_t type) {
  switch (type) {
    case 20:
      // Storing 7 at once lets the chip 24 test after the switch see type 7, so host type 20 gets
      // the reference value 1, not 56.
      m_n9739Mode = 7;
      SetFlag(1);
      Field(22, 0, 3, 0);
      break;
    case 6:
    case 8: Field(22, 0, 3, 0); break;
    case 7:
      SetFlag(0);
      Field(22, 0, 3, 0);
      break;
    case 21:
      Field(22, 0, 3, 2);
      Field(24, 8, 8, 0);
      // For types 21 and 22 the cut is kept as the line decoder's voltage, here in word 24 bits
      // 0..7, so bit 8 written just above survives.
      Cut(10);
      break;
    case 22:
      Field(22, 0, 3, 2);
      Field(24, 8, 8, 1);
      Cut(10);
      break;
    case 15:
      SetTotalLine(m_nScanNum);
      Field(22, 0, 3, 1);
      Cut(0);
      break;
    case 3:
      Field(22, 0, 3, 3);
      Cut(0);
      break;
    default:
      Field(22, 0, 3, 1);
      Cut(0);
      break;
  }
  // B1: chip 24's reference value of VC index 3.
  if (nchipID == 24) {
    const uint32_t x = Type678(m_n9739Mode) ? 1u : 56u;
    Set9832VC(3, x, x, x);
  }
}

constexpr uint32_t kStartScanTypes6And11[4] = {23, 23, 32, 32};

// Asked before a global or register changes, so a refused type leaves the state as it was. The
// host's number is tested, hence 20 is listed beside 7.
bool Refused(uint32_t chip, uint32_t type) {
  if (In(chip, {7, 9, 10, 11}) && In(type, {2, 10, 11})) return true;
  return In(chip, {28, 30, 31, 33, 36}) && In(type, {1, 2, 6, 7, 8, 10, 11, 20});
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t Set9739Mode(uint32_t type) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (In(nchipID, {5, 14, 32, 15, 16, 26})) return LP_NOT_FOR_CHIP;
  if (type > kMaxType) return LP_OUT_OF_RANGE;
  if (Refused(nchipID, type)) return LP_NOT_FOR_CHIP;
  if (type == m_n9739Mode) return LP_OK;
  bUnchangedSinceLoad = 0;
  uint32_t t = type;
  if (type == kFlagged9) {
    t = 9;
    m_n9739Mode = 9;
    SetFlag(1);
  } else {
    m_n9739Mode = type;
    // Type 9 clears the flag so that the getter does not report 23. Types 7 and 20 set theirs in
    // the tables.
    if (type == 9) SetFlag(0);
  }
  if (MainWord(0) != 0) {
    ApplyTableA(t);
    // The table's host type 20 is stored as 7 from here on.
    const uint32_t stored = m_n9739Mode;
    StepA1(stored);
    StepA2(stored);
    StepA3(stored);
  } else {
    ApplyTableB(t);
  }
  // This waits for the tables because their entry for host type 20 changes m_n9739Mode to 7;
  // written earlier, the field would hold 20.
  Field(kTypeWord, 3, 7, m_n9739Mode);
  // The total line is brought up to date first, as SetFlexAddr takes m_nTotalLine as its argument.
  if (IsTotalLineDecoder()) SetTotalLineInternal(static_cast<uint32_t>(CalcTotalLine()));
  SetFlexAddr(static_cast<int32_t>(m_nTotalLine), m_nRowMode);
  // Chip 22 reads its start scans as stored (a 0 stays 0), as its decoder does.
  if (nchipID == 22) return LP_OK;
  ExplainStartScan(1);
  // The fixed start scans come after ExplainStartScan so that they are the values left in the
  // globals.
  if (m_n9739Mode == 6 || m_n9739Mode == 11) {
    const uint32_t* s = kStartScanTypes6And11;
    m_nStartScan0 = s[0], m_nStartScan1 = s[1], m_nStartScan2 = s[2], m_nStartScan3 = s[3];
  }
  return LP_OK;
}

extern "C" uint32_t Get9739Mode(uint32_t* type) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (type == nullptr) return LP_OUT_OF_RANGE;
  uint32_t t = m_n9739Mode;
  // Undoes the setter's mapping: a stored 7 with the flag set is reported as 20, and a stored 9 as
  // 23. Other types ignore the flag.
  if (m_n9739Flag != 0 && t == 7) t = kFlagged7;
  if (m_n9739Flag != 0 && t == 9) t = kFlagged9;
  *type = t;
  return LP_OK;
}
