// The chip-12 calculators: the OE step sequence with the chip's engines, its minimum pulses and
// delta-mode parameters, its sub-frame, colour and edge words and its OE table dump.
#include "oe/calc_oe_table_id12.h"

#include <algorithm>
#include <string>

#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "engines/gamma_weights_id12.h"
#include "engines/gray_code_tables_id12.h"
#include "engines/pack_output_block.h"
#include "engines/state.h"
#include "oe/calc_oe_table.h"
#include "oe/oe_calc_steps.h"
#include "oe/oe_fix.h"
#include "oe/oe_table_dump.h"
#include "oe/row_oe_regs.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/text_writer.h"
#include "subframe/state.h"

namespace lp {
namespace {

using CodeEngine = void (*)(OeCalcState*, OeGammaTables*);

// What one calculator runs: weights by delta mode 1, 2, 3 and any other, code tables for delta
// modes 1..3 and for the others.
struct Id12Calc {
  int32_t fixMode;
  OeWeightEngine weights[4];
  CodeEngine codesDelta;
  CodeEngine codesMode0;
};

constexpr Id12Calc kFix0 = {0,
                            {CalcGammaWeightsId12Fix0, CalcGammaWeightsId12Fix0,
                             CalcGammaWeightsId12Fix0, CalcGammaWeightsId12Fix0},
                            BuildGrayCodeTablesId12Fix0,
                            BuildGrayCodeTablesId12Fix0};
constexpr Id12Calc kFix1 = {1,
                            {CalcGammaWeightsId12Fix1Mode1, CalcGammaWeightsId12Fix1Mode2,
                             CalcGammaWeightsId12Fix1Mode3, CalcGammaWeightsId12Fix1Mode0},
                            BuildGrayCodeTablesId12Fix1,
                            BuildGrayCodeTablesId12Fix1Mode0};
constexpr Id12Calc kFix2 = {2,
                            {CalcGammaWeightsId12Fix2Mode1, CalcGammaWeightsId12Fix2Mode2,
                             CalcGammaWeightsId12Fix2Mode1, CalcGammaWeightsId12Fix2Mode0},
                            BuildGrayCodeTablesId12Fix2,
                            BuildGrayCodeTablesId12Fix2Mode0};

// The shared colour and row block steps read only these two fields here.
constexpr OeCalcChip kBlocksA = {.weights = nullptr,
                                 .weightsMode2 = nullptr,
                                 .codes = nullptr,
                                 .pack = nullptr,
                                 .minPulses = OeMinPulseRule::kOeLevel,
                                 .readsSun = false,
                                 .deltaModeFiles = false,
                                 .stepParams = false,
                                 .rowOrderRows = false,
                                 .clampThenDouble = false,
                                 .errorC = false,
                                 .sunShares = false,
                                 .dumpCodeDiv = 0,
                                 .filterDump = false};
constexpr OeCalcChip kBlocksC = {.weights = nullptr,
                                 .weightsMode2 = nullptr,
                                 .codes = nullptr,
                                 .pack = nullptr,
                                 .minPulses = OeMinPulseRule::kOeLevel,
                                 .readsSun = false,
                                 .deltaModeFiles = false,
                                 .stepParams = false,
                                 .rowOrderRows = false,
                                 .clampThenDouble = false,
                                 .errorC = true,
                                 .sunShares = false,
                                 .dumpCodeDiv = 0,
                                 .filterDump = false};

constexpr int32_t kOeCountMax = 8191;

uint32_t Wrap(int64_t v) { return static_cast<uint32_t>(v); }

// An OE count held to [hi + lo, 8191]; values beyond 32 bits saturate first.
int32_t Count(int64_t v) {
  return ClampOeCount(
      static_cast<uint32_t>(static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX))));
}

// Bits 3..15 of a word: the 13-bit OE count, raw or through the chip's remapping.
void RawCount(int64_t word, int32_t count) { OeRawCount(word, count); }
void FieldCount(int64_t word, int32_t count) { OeFieldCount(word, count); }

// The delta-mode row of the engine tables: 0..2 for delta modes 1..3, 3 for any other.
int32_t DeltaRow() {
  return m_nDeltaMode >= 1 && m_nDeltaMode <= 3 ? static_cast<int32_t>(m_nDeltaMode) - 1 : 3;
}

// Step 3: r0unit and the four block minima.
void MinPulses(OeRun& run, const Id12Calc& calc) {
  const OeModeParams& p = *run.params;
  int32_t* set = run.minPulseSet;
  if (calc.fixMode == 0) {
    m_OeGammaTables.r0unit = static_cast<uint32_t>(p.oelevel);
    std::fill(set, set + 4, p.oelevel);
  } else if (calc.fixMode == 1) {
    m_OeGammaTables.r0unit = static_cast<uint32_t>(p.oelevel);
    set[0] = set[1] = static_cast<int32_t>(Wrap(int64_t{2} * p.min));
    set[2] = set[3] = p.min;
  } else {
    const bool fromStep = m_dR0Scale == 3.0;
    const double x = fromStep ? p.step : static_cast<double>(run.lo);
    const int32_t base = fromStep ? p.min : run.lo;
    m_OeGammaTables.r0unit = fromStep ? static_cast<uint32_t>(TruncI32(p.step)) : m_nMinPulse;
    set[0] = TruncI32(base + 3 * x);
    set[1] = TruncI32(base + 2 * x);
    set[2] = TruncI32(base + x);
    set[3] = base;
  }
}

// Step 5: the engine parameters, then the delta-mode overrides of fix modes 1 and 2.
void EngineParams(OeRun& run, const Id12Calc& calc) {
  OeCalcState& s = m_OeCalcState;
  const OeModeParams& p = *run.params;
  const int32_t hi = run.hi;
  const int32_t lo = run.lo;
  s.align65535 = m_n65535Align;
  s.oelen = Wrap(int64_t{run.frmlen} - 2 * (int64_t{hi} + lo));  // no floor on this chip
  s.nsub = static_cast<uint32_t>(run.nsub / run.koediv);
  s.ntmax = static_cast<uint32_t>(run.levelCount);
  s.gammapara = dGammaPara;
  const int32_t f = TruncI32(m_dR0Scale);
  s.fixvalue = f;
  s.startWidth = static_cast<uint32_t>(p.min);
  if (calc.fixMode == 0) {
    s.segunit = static_cast<uint32_t>(p.oelevel);
    s.minwidth = static_cast<uint32_t>(p.min);
    s.stepFloor = p.min;
    return;
  }
  s.segunit = static_cast<uint32_t>(p.min);
  s.minwidth =
      calc.fixMode == 1 ? Wrap(int64_t{2} * p.min) : static_cast<uint32_t>(TruncI32(p.step * 4.0));
  s.stepFloor = p.step;
  s.hilevel = static_cast<uint32_t>(hi);
  s.lolevel = static_cast<uint32_t>(lo);

  const uint32_t dm = m_nDeltaMode;
  if (dm != 1 && dm != 2 && dm != 3) return;
  const double pulse = m_nMinPulse;
  double x = p.step;
  int32_t base = p.min;
  if (dm == 3) {
    s.segunit = m_nMinPulse;
    s.startWidth = static_cast<uint32_t>(lo);
    x = calc.fixMode == 1 ? (f < 3 ? pulse : pulse / (f - 2.0)) : pulse / 4.0;
    base = lo;
  } else {
    s.segunit = static_cast<uint32_t>(p.total);
  }
  s.minwidth = Wrap(int64_t{lo} + hi);
  s.stepFloor = std::max(x, 1.0);
  m_OeGammaTables.r0unit = static_cast<uint32_t>(TruncI32(s.stepFloor));
  int32_t* set = run.minPulseSet;
  if (calc.fixMode == 1) {
    set[0] = set[1] = TruncI32(base + x);
    set[2] = set[3] = base;
  } else {
    set[0] = TruncI32(base + 3 * x);
    set[1] = TruncI32(base + 2 * x);
    set[2] = TruncI32(base + x);
    set[3] = base;
  }
}

// Step 6: the engine pair of the delta mode.
void Engines(const OeRun& run, const Id12Calc& calc) {
  const int32_t row = DeltaRow();
  calc.weights[row](&m_OeCalcState, &m_OeGammaTables, run.gammaRead, run.r0Read,
                    m_OeCalcState.fixvalue);
  const CodeEngine codes = row < 3 ? calc.codesDelta : calc.codesMode0;
  // The code tables reach only the dm words from 2048 on and the gamma codes, and all but the
  // segment codes are built from this build's tables alone: a trial pass leaves them to the
  // final pass and keeps the segment codes, as a later build keeps those past its groups.
  if (GreyTablesLeftToFinalPass()) {
    BuildSegCodesId12(codes, &m_OeCalcState, &m_OeGammaTables);
  } else {
    codes(&m_OeCalcState, &m_OeGammaTables);
  }
}

// Step 10: the OE words of every sub-frame. Fix modes 1 and 2 take entries 1..4 from the row in
// rowOrder; row-chip modes 2, 10 and 11 give entry 1 per colour without the multiplier.
void SubFrameWords(const OeRun& run, const Id12Calc& calc) {
  const uint32_t* oe = m_OeGammaTables.oetable;
  const int64_t scale = int64_t{run.koediv} * run.multiplier;
  const bool spreads = OeRowChipSpreads();
  const int64_t bR = TruncI32(m_dErrorR[1]);
  const int64_t bG = TruncI32(m_dErrorG[1]);
  const int64_t bB = TruncI32(m_dErrorB[1]);
  // An entry is a u32 taken as signed: a negative width stays negative and meets the floor.
  auto at = [&](int32_t row, int32_t x) -> int64_t {
    return static_cast<int32_t>(oe[std::clamp(row * run.nt + x, 0, 4095)]);
  };
  for (int32_t i = 0; i < run.nsub; ++i) {
    const int32_t q = run.nsub - 1 - i;
    int32_t row = q;
    if (calc.fixMode != 0)
      row = std::clamp<int32_t>(static_cast<int8_t>(m_OeGammaTables.rowOrder[q]), 0, 63);
    // Entries past the fourth are written for the first sub-frame only.
    const int32_t lastEntry = i == 0 ? run.nt - 2 : std::min(run.nt - 2, 3);
    for (int32_t j = 0; j <= lastEntry; ++j) {
      if (j == 3) {
        RawCount(1408 + 2 * i, Count(at(row, 4) * scale));
      } else if (j == 2) {
        RawCount(1409 + 2 * i, Count(at(row, 3) * scale));
      } else if (j == 1) {
        const int32_t v = Count(at(row, 2) * scale);
        for (int32_t w : {1536, 1664, 1792}) RawCount(w + 2 * i, v);
      } else if (j == 0) {
        if (spreads) {
          const int64_t v = at(row, 1) * run.koediv + run.hi;
          RawCount(1537 + 2 * i, Count(v + bR));
          RawCount(1665 + 2 * i, Count(v + bG));
          RawCount(1793 + 2 * i, Count(v + bB));
        } else {
          const int64_t base = at(q, 1) * run.koediv;
          const int64_t v = calc.fixMode == 0
                                ? (base + bR) * run.multiplier
                                : (base + (i == run.nsub - 1 ? bR : bG)) * run.multiplier + run.hi;
          for (int32_t w : {1537, 1665, 1793}) RawCount(w + 2 * i, Count(v));
        }
      } else if (i == 0) {
        FieldCount(int64_t{BLACKADDR} + 63 + j, Count(at(0, run.nt - 1 - (j - 4)) * scale));
      }
    }
  }
  const int32_t edge = Count(int64_t{run.hi} + int64_t{run.lo} * run.multiplier);
  FieldCount(int64_t{BLACKADDR} + 65, edge);
  FieldCount(int64_t{BLACKADDR} + 66, edge);
}

// Step 12, one block: row-chip modes 2, 10 and 11 write their spread values without the
// multiplier.
void ColourBlock(const OeRun& run, int32_t k) {
  OeRun r = run;
  if (OeRowChipSpreads()) r.multiplier = 1;
  OeStepColourBlock(r, kBlocksA, k);
}

// Step 15: the blanking edge words.
void EdgeWords(const OeRun& run, const Id12Calc& calc) {
  const int64_t base = BLACKADDR;
  const int32_t plain = OeEdgeValue(run, run.lo);
  if (!OeRowChipSpreads()) {
    const int64_t v = (int64_t{run.hi} + run.lo) * run.multiplier;
    RawCount(base + 19, SaturatedFieldBits(v, kOeCountBits));
  } else {
    const int32_t v =
        calc.fixMode == 0 ? static_cast<int32_t>(std::min(run.lo + run.hi, kOeCountMax)) : plain;
    for (int32_t w : {19, 28, 37}) RawCount(base + w, v);
  }
  for (int32_t w = 58; w <= 63; ++w) FieldCount(base + w, plain);
}

// Step 19: "OETable.txt" with the latch marks, the first lines and the three dm images.
void TableDump(const OeRun& run, const Id12Calc& calc) {
  platform::TextWriter w(m_strAppFolder + "OETable.txt");
  if (!w.IsOpen()) return;
  const OeGammaTables& t = m_OeGammaTables;
  const OeCalcState& s = m_OeCalcState;
  auto cell = [&](int32_t r, int32_t k) { return std::clamp(r * run.nt + k, 0, 4095); };
  DumpOeTableHead(w, run.frmlen, run.nt, &run.koediv);
  w.Write("\n=================total oe table================\n");
  DumpOeRows(w, t.oetable, run.nsub, run.nt, "\t", "\tsum = ");
  w.Write("\n=================total oe latch tbl================\n");
  RepeatedDoubleField latch("%.2f\t");
  for (int32_t r = 0; r < run.nsub; ++r) {
    for (int32_t k = 0; k < run.nt; ++k) latch.Write(w, s.segLatch[cell(r, k)]);
    w.Newline();
  }
  w.Write("\n\n====================1stline=====================\n");
  DumpFirstLines(w, t, s);
  DumpHexLines(w, "\n\n=================dm2================\n", t.dmTableImage[2], 1024);
  DumpHexLines(w, "\n\n=================dm1================\n", t.dmTableImage[1], 1024);
  DumpHexLines(w, "\n\n=================dm0================\n", t.dmTableImage[0], 1024);
  w.Write("\n\n=================others=================\n");
  DumpOthers(w, t, true);
  w.Write("\n\n=================gamma&gammacode===================\n");
  DumpGammaCodes(w, s, calc.fixMode == 0 ? 0 : (calc.fixMode == 1 ? 128 : 256));
  w.Close();
}

void RunId12(const Id12Calc& calc, uint32_t planIndex, OeModeParams* params) {
  OeRun run;
  if (!OeStepPlanFigures(run, planIndex, params)) return;
  OeStepLevelCount(run);
  MinPulses(run, calc);
  OeStepDataFiles(run);
  if (calc.fixMode != 0) OeStepDeltaFile();
  EngineParams(run, calc);
  Engines(run, calc);
  OeStepEntryCount(run);
  OeStepRowOrder(run);
  OeStepShiftField();
  SubFrameWords(run, calc);
  SetOeLimitRegs();
  ColourBlock(run, 0);
  OeStepInputFile();
  OeStepRowBlocks(run, calc.fixMode == 0 ? kBlocksA : kBlocksC);
  EdgeWords(run, calc);
  SetRowOeRegs(static_cast<uint32_t>(run.multiplier));
  for (int32_t k = 1; k < 4; ++k) ColourBlock(run, k);
  // The packed tables fill only the dm words, which a final pass writes again in full.
  if (!GreyTablesLeftToFinalPass()) {
    PackOutputBlock9935(&m_OeGammaTables);
    OeStepDmTables();
  }
  if (calc.fixMode == 2) OeStepFilterDump();
  TableDump(run, calc);
  OeStepPlanCommit(run);
  OeStepScanExport(run);
}

}  // namespace

void CalcOeTableId12Fix0(uint32_t planIndex, OeModeParams* params) {
  RunId12(kFix0, planIndex, params);
}
void CalcOeTableId12Fix1(uint32_t planIndex, OeModeParams* params) {
  RunId12(kFix1, planIndex, params);
}
void CalcOeTableId12Fix2(uint32_t planIndex, OeModeParams* params) {
  RunId12(kFix2, planIndex, params);
}

}  // namespace lp
