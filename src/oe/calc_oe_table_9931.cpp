// The OE calculator of the 9931: the engine run for the selected candidate, the gamma start
// and step, the dumps, the slot registers, the dm tables, the plan commit and the scan table.
#include "oe/calc_oe_table_9931.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>

#include "core/image.h"
#include "core/mode_record_9931.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/reg_field_word.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/oe_calc_9931.h"
#include "engines/state.h"
#include "oe/oe_fix.h"
#include "oe/scan_txt_export.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/math.h"
#include "platform/text_writer.h"

namespace lp {
namespace {

constexpr int32_t kGroupWords = 8;
constexpr int32_t kGroupBase = 1024;  // register group k at 1024 + 8k
constexpr int32_t kGroups = 128;
constexpr int32_t kSlotBase = 1027;  // slot 0 of group i at 1027 + 8i, slots 1, 2 after it
constexpr int32_t kGroupSlots = 3;
constexpr int32_t kTailSlotBase = 514;         // slot j >= 3 at 514 + j
constexpr int32_t kTailSlotBaseRowChip = 518;  // ... or 518 + j for some row-chip modes
constexpr int64_t kDm0Word = 2048, kDm1Word = 3072, kDm2Word = 4096;
constexpr int32_t kDmEntries = 1024;
constexpr int32_t kScanFields = 256;

// Row-chip modes whose slots 3 and up sit four words further on.
constexpr uint32_t kShiftedTailModes[] = {6, 7, 8, 21, 22, 24, 25};

// The run's full scale: 65535, or 2^(16 + n) - 1 for n = m_nGammaBits in 1..8.
double FullScale9931() {
  const uint32_t n = m_nGammaBits;
  if (n < 1 || n > 8) return 65535.0;
  return (65535.0 + 1.0) * platform::Pow(2.0, static_cast<double>(n)) - 1.0;
}

// An OE count for bits 3..15, held at 0..8191.
uint16_t OeField(int64_t v) { return SaturatedFieldBits(v, kOeCountBits); }

void SetOeCountRaw(int32_t word, int32_t count) {
  SetRegFieldRaw(word, 3, 15, static_cast<uint32_t>(ClampOeCount(static_cast<uint32_t>(count))));
}

// Set while a SlotStagesOnly9931 scope is open.
bool g_slotStagesOnly = false;
// Whether the last run with every stage rebuilt the code tables and the gamma outputs.
bool g_rebuiltTables = false;

// ---- Gamma start and step

// Returns false when it left the outputs as they were.
bool StoreGammaStartStep(OeCtx9931& ctx, OeWork9931& w) {
  const double s = w.levelStep + 1.0;
  if (m_n65535Align == 0) {
    gammastart = TruncU32(w.levelStart + 1.0);
    gammastep = TruncU32(s);
    return true;
  }
  // A step that is not positive cannot divide the scale: the outputs keep their values.
  if (!(s > 0.0)) return false;
  ctx.fullScale = ctx.fullScale / s;
  gammastart = TruncU32(static_cast<double>(TruncI32(w.levelStart + 1.0)) / s + 0.99);
  gammastep = 1;
  w.fullScaleOut = TruncI32(ctx.fullScale);
  w.gammaStartOut = static_cast<int32_t>(gammastart);
  w.gammaStepOut = 1;
  return true;
}

// ---- Dumps

void WriteOeTableDump(const OeWork9931& w, int32_t frmlen, int32_t subFrames, int32_t slots) {
  platform::TextWriter out(m_strAppFolder + "OETable.txt", "w");
  if (!out.IsOpen()) return;
  out.Write("====oetable...=====\nframe Len = ");
  out.Dec(frmlen);
  out.Newline();
  for (int32_t r = 0; r < subFrames; ++r) {
    out.Dec(r, 3);
    out.Write("\t");
    for (int32_t s = 0; s < slots; ++s) {
      out.Dec(w.slotWidth[r * slots + s], 4);
      out.Write("\t");
    }
    out.Write("(");
    out.Dec(w.subFrameBit[r], 2, '0');
    out.Write(")\tpatch; ");
    out.Dec(w.patch[r]);
    out.Newline();
  }
  out.Write("=====weights...======\n");
  for (int32_t b = 0; b < kBitEntries9931; ++b) {
    out.Dec(b, 2, '0');
    out.Write("\t");
    out.Dec(w.bitSubFrames[b], 3, '0');
    out.Write("\t");
    out.Fixed(w.bitWidthExact[b]);
    out.Write("\t");
    out.Dec(w.bitWidth[b], 4, '0');
    out.Write("\t");
    out.Dec(static_cast<int32_t>(static_cast<uint32_t>(w.bitWidth[b]) *
                                 static_cast<uint32_t>(w.bitSubFrames[b])));
    out.Newline();
  }
  out.Write("=======test data...======\n");
  for (int32_t t = 0; t < 256; ++t) {
    out.Dec(t, 3, '0');
    out.Write("\t");
    out.Fixed(w.levelLum[0][t]);
    out.Newline();
  }
  out.Write("====direct gamma code...======\n");
  for (int32_t l = 0; l < 256; ++l) {
    out.Dec(w.levelCode[l], 10, '0');
    out.Write("\t");
    out.Hex(w.levelCode[l], 8, false);
    out.Write("\t");
    out.Dec(TruncI32(w.levelOut[l]), 5, '0');
    out.Newline();
  }
  out.Write("================float dm================\n");
  for (int32_t g = 0; g < 3072; ++g) {
    out.Hex(w.floatDm[g], 4);
    out.Write("\t");
    out.Hex(w.graycode[g], 4, false);
    out.Newline();
  }
  out.Close();
}

void WriteDgmDump(const OeWork9931& w) {
  platform::TextWriter out(m_strAppFolder + "dgm.txt", "w");
  if (!out.IsOpen()) return;
  for (int32_t l = 0; l < 256; ++l) {
    out.Hex(w.levelCode[l] & 0xFFFFu, 4);
    out.Write(",\n");
    out.Hex(w.levelCode[l] >> 16, 4);
    out.Write(",\n");
  }
  out.Close();
}

// ---- Registers

// Register group i holds sub-frame S-1-i: slot 0 with the colour correction, slots 1 and 2;
// slots 3 and up exist once, taken from sub-frame 0.
void WriteSlotRegisters(const OeWork9931& w, const ModeRecord9931& row) {
  const int32_t s = row.nSubFrames, n = row.nSlots;
  const double hi = static_cast<double>(m_nOEHiLevel);
  for (int32_t i = 0; i < s; ++i) {
    const int32_t sf = s - 1 - i;
    const int32_t group = kSlotBase + kGroupWords * i;
    for (int32_t j = 0; j < n && j < kGroupSlots; ++j) {
      const int32_t width = w.slotWidth[sf * n + j];
      if (j == 0) {
        const bool halfBit = w.subFrameBit[sf] == 15 - row.nHighBits;
        const double e = halfBit ? m_dErrorG[0] : m_dErrorR[0];
        SetOeCountRaw(group, TruncI32((static_cast<double>(width) + hi) + e));
      } else {
        SetOeCountRaw(group + j, width);
      }
    }
  }
  const bool shifted =
      m_nAlias13 == 0 && std::find(std::begin(kShiftedTailModes), std::end(kShiftedTailModes),
                                   m_n9739Mode) != std::end(kShiftedTailModes);
  const int32_t base = shifted ? kTailSlotBaseRowChip : kTailSlotBase;
  for (int32_t j = kGroupSlots; j < n; ++j) SetOeCountRaw(base + j, w.slotWidth[j]);
}

void WriteGroupFloors(const OeWork9931& w, int32_t subFrames) {
  const int64_t floor = int64_t{m_nOEHiLevel} + m_nOELoLevel;
  const bool patched = (m_nStartColor[2] & 1u) == 0;
  int64_t shift = 0;
  const bool whole =
      RegFieldRunShift(kGroupBase, kGroupBase + kGroupWords * (kGroups - 1) + 2, &shift);
  const auto field = [&](int32_t word) {
    return whole ? RegFieldWord(word, {RegWordAccess::kWords, word + shift, word + shift})
                 : RegFieldWord(word);
  };
  for (int32_t k = 0; k < kGroups; ++k) {
    const int32_t g = kGroupBase + kGroupWords * k;
    const RegFieldWord first = field(g + 1);
    first.Write(3, 15, OeField(std::max<int64_t>(first.Read(3, 15), floor)));
    const RegFieldWord second = field(g + 2);
    second.Write(3, 15, OeField(std::max<int64_t>(second.Read(3, 15), floor + 1)));
    if (k < subFrames) {
      field(g).Write(3, 15, OeField(floor + (patched ? w.patch[subFrames - 1 - k] : 0)));
    }
  }
}

void WriteDmTables(const OeWork9931& w) {
  for (int32_t i = 0; i < kDmEntries; ++i) {
    SetMainWord(kDm0Word + i, static_cast<uint16_t>(w.dmImage[0][i]));
    SetMainWord(kDm1Word + i, static_cast<uint16_t>(w.dmImage[1][i]));
    SetMainWord(kDm2Word + 2 * i, static_cast<uint16_t>(w.dmImage[2][i]));
    SetMainWord(kDm2Word + 2 * i + 1, static_cast<uint16_t>(w.dmImage[2][i] >> 16));
  }
}

void CommitPlan(const RefreshRatePara& cand, const ModeRecord9931& row) {
  DefaultPara& d = m_DefaultPara;
  d.nRefreshRateHi = cand.nRefreshRateHi;
  d.nRefreshRateLo = cand.nRefreshRateLo;
  d.nGreyLevels = row.nRefreshFields != row.nSubFrames ? 1 : 0;
  d.nUsePercent = cand.nUsePercent;
  d.nRepeatNum = cand.nRepeatNum;
  d.nLineClocks = cand.nLineClocks;
  d.nShiftBits = static_cast<uint32_t>(row.nSlots);
  d.nSubFrames = static_cast<uint32_t>(row.nSubFrames);
  d.nModeVariant = row.nMode;
  d.nSubVariant = row.nVariant;
  SetMainWord(1001, static_cast<uint16_t>(m_nGammaStart));
  SetMainWord(1002, static_cast<uint16_t>(m_nGammaMax));
  SetMainWord(1004, static_cast<uint16_t>(cand.nRefreshRateLo));
  const uint32_t modeCode = row.nMode * 100u + static_cast<uint32_t>(row.nSlots) + row.nVariant;
  SetMainWord(1005, static_cast<uint16_t>((static_cast<uint32_t>(row.nSubFrames) << 8) | modeCode));
  // A repeat count of 0 stores 0; one past the field holds at its maximum.
  const uint32_t repeatField = d.nRepeatNum == 0 ? 0u : std::min(d.nRepeatNum - 1u, 0xFFu);
  SetRegField(1006, 0, 7, static_cast<uint16_t>(repeatField), 0, 0);
  SetRegField(1009, 8, 8, static_cast<uint16_t>(d.nGreyLevels), 0, 0);
}

// The row's bit order, high bits first, without the entries of sub-frames that carry no bit.
void ExportScanTable(const ModeRecord9931& row) {
  if (m_strScanTxtPath.empty()) return;
  std::array<uint32_t, kScanFields> fields{};
  int32_t m = 0;
  const int32_t n =
      row.pBitOrder != nullptr ? std::clamp(row.nHalfSubFrames + row.nHighBits, 0, kScanFields) : 0;
  for (int32_t i = 0; i < n; ++i) {
    if (row.pBitOrder[i] >= 0)
      fields[static_cast<size_t>(m++)] = static_cast<uint32_t>(row.pBitOrder[i]);
  }
  const uint32_t um = static_cast<uint32_t>(m);
  const uint32_t rn = m_DefaultPara.nRepeatNum;
  const std::array<uint32_t, kScanTxtTailWords> tail = {
      m_nShiftLen / 16, 1, m_nScanNum, um, rn, rn * um, m_DefaultPara.nLineClocks, um, 0};
  ScanTxtExport(fields.data(), m, 1, tail);
}

// The row's tables fit the work area (rows of the mode tables always do).
bool GeometryFits(const ModeRecord9931& row) {
  return row.nSubFrames >= 1 && row.nSubFrames <= kPatches9931 && row.nSlots >= 1 &&
         row.nSubFrames * row.nSlots <= kSlotWidths9931;
}

}  // namespace

SlotStagesOnly9931::SlotStagesOnly9931() : outer_(g_slotStagesOnly) { g_slotStagesOnly = true; }
SlotStagesOnly9931::~SlotStagesOnly9931() { g_slotStagesOnly = outer_; }

bool LastRunRebuiltTables9931() { return g_rebuiltTables; }

void ResetLastRun9931() { g_rebuiltTables = false; }

void CalcOeTable9931(int32_t planIndex) {
  if (!g_slotStagesOnly) g_rebuiltTables = false;
  const RefreshRatePara* cand = SelectedCandidate();
  if (cand == nullptr || !GeometryFits(cand->Mode9931)) return;
  const ModeRecord9931& row = cand->Mode9931;
  OeWork9931& w = m_OeWork9931;

  OeCtx9931 ctx{};
  ctx.record = &row;
  ctx.frmlen = TruncI32(cand->dLineClocks * m_dDeltaK);
  ctx.minPulse = static_cast<int32_t>(m_nMinPulse);
  ctx.oeHiLevel = static_cast<int32_t>(m_nOEHiLevel);
  ctx.fixValue = m_dR0Scale;
  ctx.subFramesF = static_cast<double>(row.nSubFrames);
  ctx.gamma = dGammaPara;
  ctx.fullScale = FullScale9931();
  ctx.pWidthOut = m_nOeWidth9931;
  w.align65535 = m_n65535Align;
  const LevelMix9931 mix = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}};

  OeCtx9931* r = row.pfnBuildPulses != nullptr ? row.pfnBuildPulses(&ctx) : nullptr;
  const bool allStages = !g_slotStagesOnly;
  if (allStages) {
    r = CalcLevelLuminance9931(r, &mix);
    OeCtx9931* const coded = CalcGammaSteps9931(r);
    r = BuildCodeMap9931(coded);
    BuildFieldTable9931(r);
    // A gray-code stage that found nothing to build leaves the tables of an earlier run.
    g_rebuiltTables = StoreGammaStartStep(ctx, w) && coded != nullptr;
    WriteOeTableDump(w, ctx.frmlen, row.nSubFrames, row.nSlots);
    WriteDgmDump(w);
  }
  WriteSlotRegisters(w, row);
  WriteGroupFloors(w, row.nSubFrames);
  if (allStages) WriteDmTables(w);
  if (planIndex != -1) CommitPlan(*cand, row);
  SetRegField(20, 5, 8, static_cast<uint16_t>(row.nWord20Low), 0, 0);
  SetRegField(20, 9, 13, static_cast<uint16_t>(row.nWord20High), 0, 0);
  ExportScanTable(row);
}

}  // namespace lp
