// The entry of the OE table calculation: every call prepares the field schedule, the OE fix
// table and the 16-to-16 mode flags, then runs the selected chip's calculator and its
// after-steps from one dispatch table.
#include "oe/calc_oe_table.h"

#include <initializer_list>
#include <iterator>

#include "api/column/fix_value.h"
#include "api/timing/quom_mode.h"
#include "api/timing/version16t16.h"
#include "core/image.h"
#include "core/mode_table_adjust.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/state.h"
#include "ledparam/column.h"
#include "oe/calc_oe_table_9929.h"
#include "oe/calc_oe_table_9931.h"
#include "oe/calc_oe_table_9935.h"
#include "oe/calc_oe_table_9936.h"
#include "oe/calc_oe_table_default.h"
#include "oe/calc_oe_table_id12.h"
#include "oe/calc_oe_table_id7.h"
#include "oe/latch_tables.h"
#include "oe/oe_calc_steps.h"
#include "oe/oe_fix.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/field/field_schedule_build.h"
#include "subframe/state.h"

namespace lp {

// Runs one OE calculation: a preparation common to all chips, then the first dispatch row that
// matches the chip id and IP version, then the after-steps which that row asks for. Chips 12 and
// 17 also fill m_OeModeParams from the delta mode and the stored levels before their calculator is
// chosen, and SettleFixValue12And17 can do that filling ahead of a run. The steps pass their
// results through shared globals such as m_FieldSchedule, m_OeModeParams and m_OeCalcState, so
// their order matters. A scoped flag tells the grey-table stage that the current run is only a
// trial pass.
void SetOeModeParamsFlag(uint32_t flag, OeModeParams* params) {
  if (params != nullptr) params->mpadflag = static_cast<int32_t>(flag);
}

void OeCalcHook() {}

namespace {
bool g_greyTablesToFinalPass = false;
}  // namespace

// Keeps the value found on entry, so these objects can be nested: the end of an inner one restores
// true, and only the end of the outermost one restores false.
GreyTablesToFinalPass::GreyTablesToFinalPass() : outer_(g_greyTablesToFinalPass) {
  g_greyTablesToFinalPass = true;
}
GreyTablesToFinalPass::~GreyTablesToFinalPass() { g_greyTablesToFinalPass = outer_; }
bool GreyTablesLeftToFinalPass() { return g_greyTablesToFinalPass; }

namespace {

constexpr int32_t kOverheadSingle = 16;
constexpr int32_t kOverheadFill = 24;
constexpr int32_t kOverheadFit = 24;
constexpr double kOverheadMean = 20.0;

// ---- Common preparation

void PrepareFieldSchedule() {
  FieldSchedule& s = m_FieldSchedule;
  // The slots are cleared before the new inputs go in, so the clearing can't touch the values set
  // below.
  ClearFieldScheduleSlots();
  const RefreshCalcInput& in = m_RefreshCalcInput;
  s.nShiftLen = static_cast<int32_t>(in.nShiftLen);
  s.nScanNum = in.nScanNum;
  s.dFre = in.dFre;
  s.dOffsetA = in.dOffsetA;
  s.dOffsetB = in.dOffsetB;
  // Stores a pointer to the shared weights, not a copy, so a later change to that array shows in
  // the schedule too.
  s.pBitWeight = m_dFieldBitWeights;
  s.nFrameRate = in.nFieldFrequence;
  s.nOverheadSingle = kOverheadSingle;
  s.nOverheadFill = kOverheadFill;
  s.nOverheadFit = kOverheadFit;
  s.dOverheadMean = kOverheadMean;
  // The schedule follows the selected candidate, not the plan index passed to CalcOeTable6619,
  // which only steers the commit.
  s.nPlanIndex = static_cast<int32_t>(m_nDefaultIndex);
  s.nTrim = 0;
}

void CommonPreparation() {
  PrepareFieldSchedule();
  // The reset has to precede the load, or it would wipe the corrections just read from the file.
  ResetOeFixTable();
  LoadOeFixFile();
  SetNew16to16(m_nQuomModePalu);
  SetQuomModeInternal(static_cast<int32_t>(m_nQuomMode));
  Set16to16VersionInternal(m_n16to16Version);
}

// ---- Chip ids 12 and 17

struct MPad {
  uint32_t a = 0, b = 0, c = 0;
};

MPad ReadMPad() {
  MPad p;
  GetMPad(&p.a, &p.b, &p.c);
  return p;
}

// Delta mode 2 when the high bit of the second MPad field (word 1003 bit 3) is set.
void DeltaModeFromMPad(const MPad& p) { m_nDeltaMode = (p.b & 2u) != 0 ? 2u : 0u; }

using ModeParamsFill = int32_t (*)(int32_t, int32_t, int32_t, int32_t, OeModeParams*);

// Fills the mode parameters for a grey bit count, then hands their fix mode and value to
// SetFixValue (its rejection of a value outside the mode's range is not an error here).
void FillModeParams(ModeParamsFill fill, int32_t bits) {
  // The grey bit count is the caller's choice: a calculation passes AdjustModeTableBits, while
  // SettleFixValue12And17 passes ModeTableGreyBits.
  fill(static_cast<int32_t>(m_nMinPulse), bits, static_cast<int32_t>(m_nOEHiLevel),
       static_cast<int32_t>(m_nOELoLevel), &m_OeModeParams);
  // Hands over k3 as the mode and k2 as the value, both read after the fill. This replaces the
  // stored fix value, so a caller that needs the earlier one must fetch it first.
  SetFixValueInternal(static_cast<uint32_t>(m_OeModeParams.k3),
                      static_cast<double>(m_OeModeParams.k2));
}

void FillModeParams(ModeParamsFill fill) { FillModeParams(fill, AdjustModeTableBits()); }

// The fill of chip id 12 for the delta mode; null in delta mode 3, where the record keeps
// what the previous run left.
ModeParamsFill FillOfId12() {
  // DeltaModeFromMPad stores only 0 or 2, so modes 1 and 3 can be met here only if a step between
  // that call and this one changes m_nDeltaMode.
  switch (m_nDeltaMode) {
    case 1: return SetModeParamsId12Mode1;
    case 2: return SetModeParamsId12Mode2;
    case 3: return nullptr;
    default: return SetModeParamsId12Mode0;
  }
}

ModeParamsFill FillOf9936() {
  return m_nDeltaMode == 0 ? SetModeParams9936Mode0 : SetModeParams9936Mode2;
}

// One raw register write: the word, its lowest and highest bit, and the value. The row {47, 12,
// 15, 2} puts 2 into the top four bits of word 47.
struct RawBits {
  int32_t word, lo, hi;
  uint32_t value;
};
constexpr RawBits kRegBits9936[] = {
    {280, 5, 5, 1}, {281, 5, 5, 1}, {282, 5, 5, 1},  {288, 4, 4, 1},
    {289, 4, 4, 1}, {290, 4, 4, 1}, {47, 12, 15, 2}, {51, 12, 14, 3},
};

void Run9936(const OeCalcArgs& args) {
  const MPad pad = ReadMPad();
  DeltaModeFromMPad(pad);
  FillModeParams(FillOf9936());
  // Set after the fill, which receives the whole record and could otherwise replace the flag. The
  // flag is bit 1 of the third MPad field and is set in delta mode 0 only.
  if (m_nDeltaMode == 0) SetOeModeParamsFlag((pad.c >> 1) & 1u, &m_OeModeParams);
  LoadFirstLineFile(&m_OeCalcState);
  // Taken from the record just filled, so the calculator chosen below matches its parameters. The
  // cast makes a negative k3 a large number, which selects the fix 2 calculator.
  m_nFixMode17 = static_cast<uint32_t>(m_OeModeParams.k3);
  for (const RawBits& r : kRegBits9936) SetRegFieldRaw(r.word, r.lo, r.hi, r.value);
  Select9936Calculator(m_nFixMode17)(static_cast<uint32_t>(args.planIndex), &m_OeModeParams);
}

// The 15-entry latch table of fix modes 1 and 2 from the fix value stored before this run.
bool BuildLatchDefaults(double stored, int32_t* table) {
  // Only delta modes 1 to 3 build defaults. In mode 0 the caller keeps the latch values it has
  // loaded.
  if (m_nDeltaMode < 1 || m_nDeltaMode > 3) return false;
  const bool pure = m_nDeltaMode == 3;
  int32_t first = 0;
  int32_t rest = 0;
  if (m_nFixMode12 == 1) {
    // With a stored value of 5.0 the rest become 3 and the first becomes 4 in delta mode 3 or 3 in
    // the others. In delta mode 3 the table is then 0, 4, 3, 3 and so on.
    rest = static_cast<int32_t>(stored - 2.0);
    first = pure ? static_cast<int32_t>(stored - 1.0) : rest;
  } else if (m_nFixMode12 == 2) {
    rest = 1;
    first = pure ? 2 : 1;
  } else {
    return false;
  }
  table[0] = 0;
  table[1] = first;
  for (uint32_t i = 2; i < kLatchTableValues; ++i) table[i] = rest;
  return true;
}

void RunId12(const OeCalcArgs& args) {
  DeltaModeFromMPad(ReadMPad());
  OeStepDeltaFile();
  // The pair 2 and 3.0 stands in if GetFixValue stores nothing. The read must come before
  // FillModeParams, which replaces the stored fix mode and value.
  uint32_t storedMode = 2;
  double storedValue = 3.0;
  GetFixValue(&storedMode, &storedValue);
  // In delta mode 3 there is no fill, so the latch steps below use the k2 and k3 that an earlier
  // run left.
  if (ModeParamsFill fill = FillOfId12()) FillModeParams(fill);
  LoadLatchTableFile(&m_OeCalcState, m_OeModeParams.k2);
  SetLatchRegs(&m_OeCalcState, m_OeModeParams.k3, m_OeModeParams.k2);
  LoadFirstLineFile(&m_OeCalcState);
  int32_t latch[kLatchTableValues] = {};
  // The built table and the stored fix pair are set after the file's values and the first
  // SetLatchRegs call, so they have the last word wherever defaults exist.
  if (BuildLatchDefaults(storedValue, latch)) {
    SetLatchTable(&m_OeCalcState, latch, static_cast<int32_t>(m_nOEHiLevel) - 1);
    SetLatchRegs(&m_OeCalcState, static_cast<int32_t>(storedMode),
                 static_cast<int32_t>(storedValue));
  }
  // No calculator runs for a fix mode above 2, yet the after-steps of the dispatch row still
  // follow.
  if (OeFixModeCalculator calc = SelectId12Calculator(m_nFixMode12)) {
    calc(static_cast<uint32_t>(args.planIndex), &m_OeModeParams);
  }
}

// ---- The other chips

void Run9931(const OeCalcArgs& args) { CalcOeTable9931(args.planIndex); }
void Run9935V9(const OeCalcArgs& args) {
  LoadFirstLineFile(&m_OeCalcState);
  CalcOeTable9935_v9(static_cast<uint32_t>(args.planIndex));
}
// The cast turns a plan index of -1 into 0xFFFFFFFF, the value that means compute without
// committing.
void Run9935(const OeCalcArgs& args) { CalcOeTable9935(static_cast<uint32_t>(args.planIndex)); }
void RunId7(const OeCalcArgs& a) {
  CalcOeTableId7(a.planIndex, a.slotCopy, a.slotCount, a.out3, a.out4, a.out5);
}
void Run9929(const OeCalcArgs& a) {
  oe_16t16_calc_for_9929_9926_9961_9930(a.planIndex, a.slotCopy, a.slotCount, a.out3, a.out4,
                                        a.out5);
}
void RunDefault(const OeCalcArgs& a) {
  CalcOeTableDefault(a.planIndex, a.slotCopy, a.slotCount, a.out3, a.out4, a.out5);
}

bool IsChip(uint32_t chip, std::initializer_list<uint32_t> ids) {
  for (uint32_t id : ids) {
    if (chip == id) return true;
  }
  return false;
}

// Tested from the top; the last row takes every chip.
constexpr OeDispatchRow kOeDispatch[] = {
    {[](uint32_t c, uint32_t) { return c == 20; }, Run9931, "9931", false, false, true},
    {[](uint32_t c, uint32_t) { return c == 17; }, Run9936, "9936", true, false, true},
    {[](uint32_t c, uint32_t) { return c == 12; }, RunId12, "id12", true, true, true},
    {[](uint32_t c, uint32_t v) { return c == 8 && (v == 9 || v == 10); }, Run9935V9, "9935_v9",
     true, false, true},
    {[](uint32_t c, uint32_t) { return c == 8; }, Run9935, "9935", false, false, false},
    {[](uint32_t c, uint32_t) {
       return IsChip(c, {7, 11, 9});
     },
     RunId7, "id7", false, false, false},
    {[](uint32_t c, uint32_t) {
       return IsChip(c, {4, 10, 5, 6, 13});
     },
     Run9929, "9929", false, false, true},
    {[](uint32_t, uint32_t) { return true; }, RunDefault, "default", false, false, false},
};

}  // namespace

void SettleFixValue12And17() {
  // Stays null for other chips, and for chip 12 in delta mode 3, and then nothing is stored.
  ModeParamsFill fill = nullptr;
  if (nchipID == 12) {
    DeltaModeFromMPad(ReadMPad());
    OeStepDeltaFile();
    fill = FillOfId12();
  } else if (nchipID == 17) {
    DeltaModeFromMPad(ReadMPad());
    fill = FillOf9936();
  }
  if (fill == nullptr) return;
  // A new fix mode starts from its default value; the second hand-over stores the plan's.
  FillModeParams(fill, ModeTableGreyBits());
  SetFixValueInternal(static_cast<uint32_t>(m_OeModeParams.k3),
                      static_cast<double>(m_OeModeParams.k2));
}

const OeDispatchRow& SelectOeDispatchRow(uint32_t chip, uint32_t version) {
  // The order of the rows matters. Chip 8 with version 9 or 10 fits both chip-8 rows, and the
  // versioned one wins because it stands first.
  for (const OeDispatchRow& row : kOeDispatch) {
    if (row.matches(chip, version)) return row;
  }
  // The last row matches every pair, so the loop has returned by now. This line gives the function
  // a result on every path.
  return kOeDispatch[std::size(kOeDispatch) - 1];
}

OeFixModeCalculator Select9936Calculator(uint32_t fixMode) {
  if (fixMode == 0) return CalcOeTable9936Fix0;
  if (fixMode == 1) return CalcOeTable9936Fix1;
  return CalcOeTable9936Fix2;
}

OeFixModeCalculator SelectId12Calculator(uint32_t fixMode) {
  constexpr OeFixModeCalculator kById12[] = {CalcOeTableId12Fix0, CalcOeTableId12Fix1,
                                             CalcOeTableId12Fix2};
  // The bound is tested before the lookup, so a stray fix mode gives null instead of a read past
  // the array.
  return fixMode < std::size(kById12) ? kById12[fixMode] : nullptr;
}

uint32_t CalcOeTable6619(int32_t planIndex, uint32_t* slotCopy, uint32_t* slotCount, uint32_t* out3,
                         uint16_t* out4, uint32_t* out5) {
  // Runs for each chip, before the dispatch, because the calculators read the schedule, fix table
  // and mode flags it sets up.
  CommonPreparation();
  const OeDispatchRow& row = SelectOeDispatchRow(nchipID, m_nVersionID);
  row.run(OeCalcArgs{planIndex, slotCopy, slotCount, out3, out4, out5});
  if (row.hook) OeCalcHook();
  if (row.hdrDump) DumpHdr2084Gamma();
  if (row.checkFix) CheckFixOE();
  // The calculators return nothing, so 0 doesn't tell whether one of them stopped early.
  return 0;
}

}  // namespace lp
