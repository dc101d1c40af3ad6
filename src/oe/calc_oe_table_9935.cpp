// The 9935 calculators: the OE step sequence with the chip's engines, its fixed R0 and block
// tables, the sun factor of "input.dat" and its own dump and register words.
#include "oe/calc_oe_table_9935.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/gamma_tables_9935.h"
#include "engines/gamma_weights_9935.h"
#include "engines/gray_code_tables_9935.h"
#include "engines/helpers_9935.h"
#include "engines/pack_output_block.h"
#include "engines/seg_split_9935.h"
#include "engines/state.h"
#include "oe/oe_calc_steps.h"
#include "oe/oe_fix.h"
#include "oe/oe_table_dump.h"
#include "oe/scan_txt_export.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/input_file.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

constexpr uint32_t kR0Entries = 64;
constexpr uint32_t kBitOrderMax = 12;  // the longest bit-plane order list of the mode table
constexpr int32_t kMaxShift = 31;
constexpr double kSunFactorMax = 2.0;

// The R0 table, the colour-block table and the R0 unit of both calculators by r0scale.
struct R0ScaleRow {
  int32_t r0scale;  // kAnyScale: every other value
  uint32_t r0First;
  int32_t blocks[4];
  uint32_t (*unitV9)(uint32_t minPulse);
  uint32_t (*unitPlain)(uint32_t minPulse);
};

constexpr int32_t kAnyScale = -0x7FFFFFFF;
constexpr uint32_t kR0Rest = 4;

constexpr R0ScaleRow kR0ScaleRows[] = {
    {1,
     2,
     {5, 4, 3, 2},
     [](uint32_t m) { return (m + 1) / 2; },
     [](uint32_t m) { return (m + 1) / 2; }},
    {2, 4, {7, 6, 5, 4}, [](uint32_t m) { return (m + 3) / 4; }, [](uint32_t) { return 1u; }},
    {kAnyScale, 1, {4, 3, 2, 1}, [](uint32_t m) { return m; }, [](uint32_t m) { return m; }},
};

const R0ScaleRow& R0ScaleRowOf(int32_t r0scale) {
  for (const R0ScaleRow& row : kR0ScaleRows) {
    if (row.r0scale == r0scale || row.r0scale == kAnyScale) return row;
  }
  return kR0ScaleRows[2];
}

// The working values of one chip-8 run beside the skeleton's.
struct Run9935 {
  OeRun run;
  OeModeParams none;  // the skeleton's plan figures want a record; chip 8 has none
  int32_t r0scale;
  uint32_t r0tab[kR0Entries];
  int32_t blocks[4];
  int32_t selector;  // 3, or 1 with the IP camera
  int32_t lowWidth;
  bool weighted;
  int64_t lastU;  // u of the last row block
};

constexpr OeCalcChip kPlainSteps = {};  // the skeleton's steps in their plain form

int32_t Sat(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
int32_t Count(int64_t v) { return ClampOeCount(static_cast<uint32_t>(Sat(v))); }
int32_t Capped(int64_t v) { return SaturatedFieldBits(v, kOeCountBits); }

std::string AppFile(const char* name) { return m_strAppFolder + name; }

OeGammaTables& Tables() { return m_OeGammaTables; }

int32_t Unit(const Run9935& x) { return x.run.hi + x.run.lo; }
int32_t OeTotal(const Run9935& x) { return Sat(int64_t{x.run.frmlen} - 2 * int64_t{Unit(x)}); }

// Steps 1 to 3: plan figures without the row multiplier, the level count, the fixed tables.
bool PlanFigures(Run9935& x, uint32_t planIndex, bool v9) {
  x = {};
  if (!OeStepPlanFigures(x.run, planIndex, &x.none)) return false;
  x.run.multiplier = 1;
  x.run.levelCount = m_nScanNum >= 58 ? 16 : 32;
  x.selector = m_n9935Bipcam != 0 ? 1 : 3;
  x.r0scale = TruncI32(m_dR0Scale);
  x.lowWidth = x.run.lo;
  const R0ScaleRow& row = R0ScaleRowOf(x.r0scale);
  std::fill(x.r0tab, x.r0tab + kR0Entries, kR0Rest);
  x.r0tab[0] = row.r0First;
  std::copy(row.blocks, row.blocks + 4, x.blocks);
  Tables().r0unit = v9 ? row.unitV9(m_nMinPulse) : row.unitPlain(m_nMinPulse);
  return true;
}

// Steps 5 to 7 of the weighted path: weights and code tables of the selector.
void WeightedEngines(Run9935& x) {
  OeCalcState& s = m_OeCalcState;
  const OeRun& r = x.run;
  s.oelen = static_cast<uint32_t>(OeTotal(x));
  s.nsub = static_cast<uint32_t>(r.nsub);
  s.ntmax = static_cast<uint32_t>(r.levelCount);
  s.gammapara = dGammaPara;
  s.segunit = static_cast<uint32_t>(Unit(x));
  s.startWidth = m_nGammaStart;
  s.minwidth = static_cast<uint32_t>(r.lo);
  s.stepFloor = m_nGammaStep;
  s.brightbf = m_nBrightBF / 100.0;
  InitFieldFlags9935(&s);
  if (x.selector == 1) {
    CalcGammaWeights9935Ip(&s, &Tables(), 0, 0);
    x.lowWidth = Sat(std::max<int64_t>(m_nGammaStart, r.lo));
    BuildGrayCodeTables9935Ip(&s, &Tables());
  } else {
    s.r0Threshold = Sat(std::max<int64_t>(m_nMinPulse, 2 * int64_t{r.lo}));
    CalcGammaWeights9935(&s, &Tables(), 0, 0);
    BuildGrayCodeTables9935(&s, &Tables());
  }
  OeStepEntryCount(x.run);
}

// After a classic split: nt, the divider and the candidate's entry count.
void TakeSplit(Run9935& x, uint32_t nt, uint32_t div) {
  x.run.nt = static_cast<int32_t>(nt);
  x.run.koediv = static_cast<int32_t>(std::max<uint32_t>(div, 1));
  koediv = static_cast<uint32_t>(x.run.koediv);
  x.run.candidate->Mode9935.nParamC = nt + 2;
}

void GammaTables(const Run9935& x, uint32_t startSrc) {
  OeGammaTables& t = Tables();
  BuildGammaTables9935(t.oetable, x.run.nt, x.run.nsub, x.r0tab, startSrc, t.r0unit, t.fieldtable,
                       t.segcode, t.levelmap, t.tbl6to6, t.tbl6to6Rank, &t.gammamax, &t.start,
                       &t.step, &t.rshift);
}

// Steps 5 to 7 of the classic path: the split divides the clock; the minimum pulse and the R0
// unit follow in divided units.
void ClassicEnginesV9(Run9935& x) {
  OeGammaTables& t = Tables();
  uint32_t nt = 0;
  uint32_t div = 1;
  SplitSegments9935V9(t.oetable, x.r0tab, static_cast<uint32_t>(x.run.levelCount),
                      static_cast<uint32_t>(x.run.nsub), OeTotal(x), Unit(x), t.r0unit, &nt, &div);
  TakeSplit(x, nt, div);
  const uint64_t d = static_cast<uint64_t>(x.run.koediv);
  const uint64_t mk = (uint64_t{m_nMinPulse} + d - 1) / d;
  // A shift count outside 0..31 leaves nothing of mk.
  const uint64_t unit = (x.r0scale >= 0 && x.r0scale <= kMaxShift) ? mk >> x.r0scale : 0;
  t.r0unit = static_cast<uint32_t>(std::max<uint64_t>(unit, 1));
  GammaTables(x, static_cast<uint32_t>(mk));
}

void TableHead(const Run9935& x) {
  OeGammaTables& t = Tables();
  t.minpuls = m_nMinPulse;
  t.nsub = static_cast<uint32_t>(x.run.nsub);
  t.nt = static_cast<uint32_t>(x.run.nt);
}

// Step 10: the skeleton's sub-frame words; the entry-1 words of chip 8 carry no hi.
void SubFrameWords(const Run9935& x) {
  OeRun noHi = x.run;
  noHi.hi = 0;
  OeStepSubFrameWords(noHi, kPlainSteps);
}

// Step 12 minima: block table x R0 unit x divider, or lo with the IP camera.
void BlockMinima(Run9935& x) {
  const int64_t unit = int64_t{Tables().r0unit} * x.run.koediv;
  for (int32_t k = 0; k < 4; ++k)
    x.run.minPulseSet[k] = x.selector == 1 ? x.run.lo : Sat(x.blocks[k] * unit);
}

// Step 13: "input.dat" sets the sun switch; its first number, when in 0..2, the sun factor.
void InputFile() {
  std::FILE* f = platform::OpenRegularFile(AppFile("input.dat"), 'r');
  if (f == nullptr) return;
  m_nSunSwitch = 1;
  double v = 0.0;
  {
    platform::TokenReader in(f);
    if (!in.NextDouble(v)) v = 0.0;
  }
  if (v >= 0.0 && v <= kSunFactorMax) m_dSunValue = v;
  std::fclose(f);
}

struct Colours {
  std::array<int64_t, 3> c;
  std::array<int64_t, 3> d;
};

const double* ErrorOf(int32_t colour) {
  const double* const errors[3] = {m_dErrorR, m_dErrorG, m_dErrorB};
  return errors[colour];
}

// The sun rule: with the switch on and every pre-pull value 1, a smallest c above 2 lo moves
// all six values down by u = that c - lo. Returns u (lo when the rule does not apply).
int64_t ApplySun(Colours& v, int32_t lo) {
  const bool on = m_nSunSwitch == 1 && m_nPrePullR == 1 && m_nPrePullG == 1 && m_nPrePullB == 1;
  if (!on) return lo;
  const int64_t m = std::min({v.c[0], v.c[1], v.c[2]});
  if (m <= 2 * int64_t{lo}) return lo;
  const int64_t u = m - lo;
  for (int32_t n = 0; n < 3; ++n) {
    v.c[static_cast<size_t>(n)] -= u;
    v.d[static_cast<size_t>(n)] -= u;
  }
  return u;
}

// The six words of a row block: V(e1), V(g1), V(e2), V(g2), V(e3), V(g3).
void RowBlock(const Run9935& x, int64_t word, const Colours& v) {
  const std::array<int64_t, 3> e = OeReorderSigned(v.c[0], v.c[1], v.c[2]);
  const std::array<int64_t, 3> g = OeReorderSigned(v.d[0], v.d[1], v.d[2]);
  for (size_t n = 0; n < 3; ++n) {
    OeRawCount(word + 2 * static_cast<int64_t>(n), OeEdgeValue(x.run, e[n]));
    OeRawCount(word + 2 * static_cast<int64_t>(n) + 1, OeEdgeValue(x.run, g[n]));
  }
}

void RowPair(int32_t b, int64_t value) {
  OeRawCount(1920 + 2 * b, Capped(value));
  OeRawCount(1921 + 2 * b, Capped(value));
}

// Step 14, weighted path: each row block from entry 0 of its sub-frame, with the a values on
// short grey steps and the c values on long ones.
void RowBlocksWeighted(Run9935& x) {
  const OeRun& r = x.run;
  const OeGammaTables& t = Tables();
  const OeCalcState& s = m_OeCalcState;
  m_dSunValue = 0.0;
  x.lastU = r.lo;
  for (int32_t row = 0; row < r.nsub; ++row) {
    const int32_t b = r.nsub - 1 - row;
    const int32_t sf = std::clamp<int32_t>(static_cast<int8_t>(t.rowOrder[row]), 0, 63);
    const int64_t w = int64_t{t.oetable[std::clamp(sf * r.nt, 0, 4095)]} * r.koediv;
    const size_t coef = s.fieldflag[0][sf] == 0 ? 0 : 2;
    Colours v;
    for (int32_t n = 0; n < 3; ++n) {
      v.c[static_cast<size_t>(n)] = w + TruncI32(ErrorOf(n)[coef]);
      v.d[static_cast<size_t>(n)] = v.c[static_cast<size_t>(n)] + s.firstline[n][sf];
    }
    if (row == 0) {
      x.lastU = r.lo;
      RowPair(b, int64_t{x.lowWidth} + r.hi);
    } else {
      x.lastU = ApplySun(v, r.lo);
      RowPair(b, x.lastU + r.hi);
    }
    RowBlock(x, 1024 + 6 * b, v);
  }
}

// Step 14, classic path: one block for every row from R0 entry 1; the row-OE pairs grow with the
// sun factor along the row order.
void RowBlocksClassic(Run9935& x) {
  const OeRun& r = x.run;
  const OeGammaTables& t = Tables();
  const int64_t base = int64_t{x.r0tab[1]} * t.r0unit * r.koediv;
  Colours v;
  for (int32_t n = 0; n < 3; ++n) {
    v.c[static_cast<size_t>(n)] = base + TruncI32(ErrorOf(n)[2]);
    v.d[static_cast<size_t>(n)] = v.c[static_cast<size_t>(n)] + m_nFirstLine9929[n];
  }
  x.lastU = ApplySun(v, r.lo);
  const int64_t edge = x.lastU + r.hi;
  for (int32_t row = 0; row < r.nsub; ++row) {
    RowBlock(x, 1024 + 6 * row, v);
    const int32_t b = r.nsub - 1 - row;
    if (row == 0) {
      RowPair(b, int64_t{r.lo} + r.hi);
    } else {
      const int64_t grow = TruncI32(m_dSunValue * t.rowOrder[row]);
      RowPair(b, edge + std::min(grow, edge));
    }
  }
}

// Step 15: the skeleton's edge words; in the plain row-chip modes BLACKADDR + 19 carries the
// last row edge and half the sun factor per sub-frame.
void EdgeWords(const Run9935& x) {
  OeStepEdgeWords(x.run);
  if (OeRowChipSpreads()) return;
  const int64_t v = x.lastU + x.run.hi + TruncI32(m_dSunValue * x.run.nsub / 2.0);
  OeRawCount(int64_t{BLACKADDR} + 19, Capped(v));
}

// Step 18 of the classic paths: level, row-address, pair and field words.
void ClassicDmTables() {
  const OeGammaTables& t = Tables();
  for (uint32_t i = 0; i < 256; ++i)
    SetMainWord(2048 + i, static_cast<uint16_t>(t.levelmap[i] & 0xFFFF));
  for (uint32_t i = 0; i < 64; ++i) {
    SetMainWord(2304 + i,
                static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(t.tbl6to6[i]))));
  }
  for (uint32_t i = 0; i < 1024; ++i) {
    SetMainWord(3072 + i, static_cast<uint16_t>(t.segcode[i] & 0xFFFFu));
    SetMainWord(4096 + 2 * i, static_cast<uint16_t>(t.fieldtable[i] & 0xFFFFu));
    SetMainWord(4097 + 2 * i, static_cast<uint16_t>(t.fieldtable[i] >> 16));
  }
}

// ---- "OETable.txt"

void DumpWeighted(platform::TextWriter& w) {
  const OeGammaTables& t = Tables();
  const OeCalcState& s = m_OeCalcState;
  DumpHexLines(w, "\n\n=================dm2================\n", t.dmTableImage[2], 1024);
  DumpHexLines(w, "\n\n=================dm1================\n", t.dmTableImage[1], 1024);
  DumpHexLines(w, "\n\n=================dm0================\n", t.dmTableImage[0], 1024);
  w.Write("\n\n=================others=================\n");
  DumpOthers(w, t, true);
  w.Write("\n\n=================gamma&gammacode===================\n");
  for (int32_t i = 0; i < 256; ++i) {
    DumpGammaCodeHead(w, s, i, s.gammacode[i]);
    w.Newline();
  }
}

void DumpClassic(platform::TextWriter& w) {
  const OeGammaTables& t = Tables();
  w.Write("\n\n=================dm2================\n");
  for (int32_t i = 0; i < 1024; ++i) {
    w.Hex(t.fieldtable[i] & 0xFFFFu, 4);
    w.Newline();
    w.Hex(t.fieldtable[i] >> 16, 4);
    w.Newline();
  }
  w.Write("\n\n=================dm1================\n");
  for (int32_t i = 0; i < 1024; ++i) {
    w.Hex(t.segcode[i], 4);
    w.Newline();
  }
  w.Write("\n\n=================dm0================\n");
  for (int32_t i = 0; i < 256; ++i) {
    w.Hex(static_cast<uint32_t>(t.levelmap[i]) & 0xFFFFu, 4);
    w.Newline();
  }
  w.Write("\n\n=================tbl6to6===================\n");
  for (int32_t i = 0; i < 64; ++i) {
    w.Dec(i, 2, '0');
    w.Write("     ");
    w.Dec(t.tbl6to6[i], 2, '0');
    w.Write("      ");
    w.Dec(t.tbl6to6Rank[i], 2, '0');
    w.Newline();
  }
  w.Write("\n\n=================others=================\n");
  DumpOthers(w, t, false);
}

void TableDumpV9(const Run9935& x) {
  platform::TextWriter w(AppFile("OETable.txt"));
  if (!w.IsOpen()) return;
  DumpOeTableHead(w, x.run.frmlen, x.run.nt, &x.run.koediv);
  w.Write("\n=================total oe table================\n");
  DumpOeRows(w, Tables().oetable, x.run.nsub, x.run.nt, "\t", "\tsum = ");
  w.Write("\n\n====================1stline=====================\n");
  DumpFirstLines(w, Tables(), m_OeCalcState);
  if (x.weighted) {
    DumpWeighted(w);
  } else {
    DumpClassic(w);
  }
  w.Close();
}

void TableDumpPlain(const Run9935& x) {
  platform::TextWriter w(AppFile("OETable.txt"));
  if (!w.IsOpen()) return;
  DumpOeTableHead(w, x.run.frmlen, x.run.nt, nullptr);
  w.Write("\n=================total oe table================\n");
  DumpOeRows(w, Tables().oetable, x.run.nsub, x.run.nt, " ", "  sum = ");
  DumpClassic(w);
  w.Close();
}

// Steps 20 and 21: the skeleton's plan commit with word 1006 holding the repeat count - 1, and
// the scan table with the repeat count in its tail.
void CommitAndExport(const Run9935& x) {
  OeStepPlanCommit(x.run);
  if (x.run.planIndex != kComputeOnly) {
    const int64_t repeat = int64_t{m_DefaultPara.nRepeatNum} - 1;
    SetRegField(1006, 0, 7, static_cast<uint16_t>(std::clamp<int64_t>(repeat, 0, 255)), 0, 0);
  }
  const ModeRecord9935& m = x.run.candidate->Mode9935;
  const uint32_t n = m.pBitOrder == nullptr ? 0 : std::min(m.nBitCount, kBitOrderMax);
  const uint32_t repeat = m_DefaultPara.nRepeatNum;
  const std::array<uint32_t, kScanTxtTailWords> tail = {
      static_cast<uint32_t>(static_cast<int32_t>(m_nShiftLen) / 16),
      1,
      m_nScanNum,
      n,
      repeat,
      repeat * n,
      m_DefaultPara.nLineClocks,
      n,
      0};
  ScanTxtExport(m.pBitOrder, static_cast<int32_t>(n), 1, tail);
}

// The OE words of the older versions: entries 1..4 of every sub-frame in four columns of 64
// words, entries 5.. of the first row after them.
void PlainOeWords(const Run9935& x) {
  const OeRun& r = x.run;
  const uint32_t* oe = Tables().oetable;
  const int64_t black = BLACKADDR;
  const int32_t bR = TruncI32(m_dErrorR[1]);
  for (int32_t i = 0; i < r.nsub; ++i) {
    const int32_t q = r.nsub - 1 - i;
    for (int32_t j = 0; j <= r.nt - 2; ++j) {
      if (j <= 3) {
        const int64_t v =
            int64_t{oe[std::clamp(q * r.nt + j + 1, 0, 4095)]} * r.koediv + (j == 0 ? bR : 0);
        OeFieldCount(black + 303 - 64 * j + i, Count(v));
      } else if (i == 0) {
        OeFieldCount(black + 45 + j,
                     Count(int64_t{oe[std::clamp(r.nt - 1 - (j - 4), 0, 4095)]} * r.koediv));
      }
    }
  }
  OeFieldCount(black + 47, Count(Unit(x)));
  OeFieldCount(black + 48, Count(Unit(x)));
}

// The colour blocks of the older versions: four blocks of the block table, and one of R0
// entry 1 with the c values; first lines always added, colours not reordered.
void PlainColourBlocks(const Run9935& x) {
  const OeRun& r = x.run;
  const int64_t unit = int64_t{Tables().r0unit} * r.koediv;
  auto block = [&](int64_t word, int64_t pulse, size_t coef) {
    for (int32_t n = 0; n < 3; ++n) {
      const int64_t c = pulse + TruncI32(ErrorOf(n)[coef]);
      OeFieldCount(word + 2 * n, OeEdgeValue(r, c));
      OeFieldCount(word + 2 * n + 1, OeEdgeValue(r, c + m_nFirstLine9929[n]));
    }
  };
  for (int32_t k = 0; k < 4; ++k) block(int64_t{BLACKADDR} + 6 * k + 14, x.blocks[k] * unit, 0);
  block(int64_t{BLACKADDR} + 40, int64_t{x.r0tab[1]} * unit, 2);
}

}  // namespace

void CalcOeTable9935_v9(uint32_t planIndex) {
  Run9935 x;
  if (!PlanFigures(x, planIndex, true)) return;
  x.weighted = m_nQuomModePalu == 1;
  if (x.weighted) {
    WeightedEngines(x);
  } else {
    ClassicEnginesV9(x);
  }
  BuildRowOrder9935(Tables().rowOrderRaw, Tables().rowOrder, x.run.nsub);
  TableHead(x);
  OeStepShiftField();
  SubFrameWords(x);
  OeFieldCount(int64_t{BLACKADDR} + 65, Count(Unit(x)));
  OeFieldCount(int64_t{BLACKADDR} + 66, Count(Unit(x)));
  BlockMinima(x);
  OeStepColourBlock(x.run, kPlainSteps, 0);
  InputFile();
  if (x.weighted) {
    RowBlocksWeighted(x);
  } else {
    RowBlocksClassic(x);
  }
  EdgeWords(x);
  for (int32_t k = 1; k < 4; ++k) OeStepColourBlock(x.run, kPlainSteps, k);
  if (x.weighted) {
    PackOutputBlock9935(&Tables());
    OeStepDmTables();
  } else {
    ClassicDmTables();
  }
  TableDumpV9(x);
  CommitAndExport(x);
}

void CalcOeTable9935(uint32_t planIndex) {
  Run9935 x;
  if (!PlanFigures(x, planIndex, false)) return;
  OeGammaTables& t = Tables();
  uint32_t nt = 0;
  uint32_t div = 1;
  SplitSegments9935(t.oetable, x.r0tab, static_cast<uint32_t>(x.run.levelCount),
                    static_cast<uint32_t>(x.run.nsub), OeTotal(x), Unit(x), t.r0unit, &nt, &div);
  TakeSplit(x, nt, div);
  GammaTables(x, m_nMinPulse);
  TableHead(x);
  OeStepShiftField();
  PlainOeWords(x);
  PlainColourBlocks(x);
  ClassicDmTables();
  TableDumpPlain(x);
  CommitAndExport(x);
}

}  // namespace lp
