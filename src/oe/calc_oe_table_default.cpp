// The OE calculator of the generic chips (the 32-bit-word chips and every id without a
// calculator of its own): the field schedule of the selected candidate, its pulse widths and
// slot codes in ulMainWords, the 16-to-16 tables per colour, the plan commit and the
// scan-table file.
#include "oe/calc_oe_table_default.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "oe/scan_table_text.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/input_file.h"
#include "platform/token_reader.h"
#include "subframe/field/field_mode_table.h"
#include "subframe/field/field_schedule_build.h"
#include "subframe/map16t16/weights16t16.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Largest group and group count the words and the slot-code table hold.
constexpr int32_t kMaxGroupBits = 16;
constexpr int32_t kMaxGroups = 32;

constexpr int64_t kWidthWords = 128;      // pulse-2 widths at n, pulse-1 widths at n + 128
constexpr int64_t kLastPosWords = 32;     // the last position's widths follow at + 32
constexpr int64_t kGroupZeroWords = 112;  // group 0 widths by position, from the last one
constexpr int64_t kSlotCodeWords = 80;
constexpr uint32_t kSlotCodeBase = 0x7000;
constexpr uint32_t kSlotCodes = 16;

constexpr int64_t kFineWords = 512;  // per colour 128 words each: fine, middle, coarse
constexpr int64_t kMiddleWords = 1024;
constexpr int64_t kCoarseWords = 1536;
constexpr int64_t kColourWords = 128;
constexpr int32_t kPeakLevel = 65535;

constexpr uint32_t kTestValues = 17;  // grey 0, then bits 0..15
constexpr const char* kTestFiles[3] = {"test_r.txt", "test_g.txt", "test_b.txt"};

constexpr uint32_t kScanRowBlocks = 32;
constexpr uint32_t kScanTailZeros = 6;

struct Shape {
  int32_t g;  // slots per group
  int32_t n;  // groups
};

const FieldSlot& Slot(int32_t s) { return m_FieldSchedule.Slots[s]; }

bool HasPulseAt(const FieldSlot& s, int32_t pos) { return s.nPosA == pos || s.nPosB == pos; }

// The width less one, 0 for a zero width.
uint32_t WidthWord(int32_t w) { return w == 0 ? 0u : static_cast<uint32_t>(w - 1); }

// Use percentage of the frame: the pulse time of all slots over the clocks of one scan line.
void SetUsePercent(RefreshRatePara& cand, const Shape& sh) {
  int64_t w = 0;
  for (int32_t s = 0; s < sh.n * sh.g; ++s) w += int64_t{Slot(s).nWidthA} + Slot(s).nWidthB;
  const int64_t repeat = RaiseRepeatOffset(cand.nRepeatNum);
  const int64_t clocks = static_cast<int32_t>(int64_t{m_nSysClock} * 10000);
  const int64_t perField =
      m_nFieldFrequence == 0 ? 0 : clocks / static_cast<int32_t>(m_nFieldFrequence);
  const int64_t perLine = m_nScanNum == 0 ? 0 : perField / static_cast<int32_t>(m_nScanNum);
  const int64_t use = perLine == 0 ? 0 : (w * repeat) / perLine;
  cand.nUsePercent = static_cast<uint32_t>(static_cast<int32_t>(use));
}

void CopySlots(uint32_t* slotCopy, const Shape& sh) {
  if (slotCopy == nullptr) return;
  for (int32_t s = 0; s < sh.n * sh.g; ++s) {
    const FieldSlot& f = Slot(s);
    const int32_t fields[8] = {f.nKind, f.nBitA,   f.nBitB,   f.nPosA,
                               f.nPosB, f.nWidthA, f.nWidthB, f.nNextBit};
    for (int32_t k = 0; k < 8; ++k) slotCopy[8 * s + k] = static_cast<uint32_t>(fields[k]);
  }
}

// The widths of the slot of each group that carries position pos (found in group 0).
void PositionWidths(const Shape& sh, int32_t pos, int64_t base) {
  int32_t p = -1;
  for (int32_t g = 0; g < sh.g && p < 0; ++g) {
    if (HasPulseAt(Slot(g), pos)) p = g;
  }
  if (p < 0) return;
  for (int32_t n = 0; n < sh.n; ++n) {
    const FieldSlot& t = Slot(sh.g * n + p);
    const uint32_t one = WidthWord(t.nWidthA);
    SetLongWord(base + n, t.nKind == 0 ? one : WidthWord(t.nWidthB));
    SetLongWord(base + n + kWidthWords, one);
  }
}

void GroupZeroWidths(const Shape& sh) {
  for (int32_t g = sh.g - 1; g >= 0; --g) {
    const FieldSlot& s = Slot(g);
    const int32_t first = s.nKind != 0 ? s.nWidthB : s.nWidthA;
    SetLongWord(sh.g - 1 - g + kGroupZeroWords, static_cast<uint32_t>(first - 1));
    SetLongWord(sh.g - 1 - g + kGroupZeroWords + kWidthWords, static_cast<uint32_t>(s.nWidthA - 1));
  }
}

void SlotCodes(const Shape& sh) {
  std::array<uint32_t, kSlotCodes> code{};
  for (int32_t j = 0; j < sh.g; ++j) {
    const FieldSlot& s = Slot(sh.g - 1 - j);
    uint32_t t = HasPulseAt(s, sh.g - 1) ? 3 : (HasPulseAt(s, sh.g - 2) ? 1 : 0);
    t = 4 * t + (s.nKind == 0 ? 1 : (s.nKind == 2 ? 3 : 2));
    code[j] = kSlotCodeBase + (static_cast<uint32_t>(j) << 8) + (t << 4) +
              static_cast<uint32_t>(sh.g - 1);
  }
  for (uint32_t j = 0; j < kSlotCodes; ++j) {
    uint32_t prev = 0;
    if (static_cast<int32_t>(j) < sh.g) prev = j == 0 ? code[sh.g - 1] : code[j - 1];
    SetLongWord(kSlotCodeWords + j, code[j] << 16 | prev);
  }
}

// The plane times from a measured-weight file: plane 15 - b = reading of bit b less grey 0.
// A file with fewer than 17 readable values is ignored.
void ReadTestWeights(uint32_t colour) {
  std::FILE* f = platform::OpenRegularFile(m_strAppFolder + kTestFiles[colour], 'r');
  if (f == nullptr) return;
  double d[kTestValues] = {};
  uint32_t got = 0;
  {
    platform::TokenReader in(f);
    while (got < kTestValues && in.NextDouble(d[got])) ++got;
  }
  std::fclose(f);
  if (got < kTestValues) return;
  for (uint32_t b = 0; b < kFieldPlaneCount; ++b) {
    m_FieldSchedule.dPlaneTime[kFieldPlaneCount - 1 - b] = d[b + 1] - d[0];
  }
}

void ColourTables(uint32_t* out3, uint16_t* out4, uint32_t* out5) {
  const bool tables = out3 != nullptr && out4 != nullptr && out5 != nullptr;
  for (uint32_t c = 0; c < 3; ++c) {
    m_FieldSchedule.nSlotExtra = static_cast<int32_t>(m_RefreshCalcInput.nColour[c]);
    SumFieldPlaneTimes(&m_FieldSchedule, c);
    if (!tables) continue;
    if (m_nTestMode == 2) ReadTestWeights(c);
    Build16t16FromWeights(m_FieldSchedule.dPlaneTime, kPeakLevel, out3, out4,
                          reinterpret_cast<uint8_t*>(out5));
    for (int64_t i = 0; i < kColourWords; ++i) {
      const int64_t at = kColourWords * c + i;
      SetLongWord(kFineWords + at, out5[i]);
      SetLongWord(kMiddleWords + at, uint32_t{out4[2 * i]} | uint32_t{out4[2 * i + 1]} << 16);
      SetLongWord(kCoarseWords + at, out3[i]);
    }
  }
}

// Groups from the last to group 0; in each, the last position first, then 0..G-2.
void ScanExport(const Shape& sh) {
  std::vector<int32_t> values;
  values.reserve(static_cast<size_t>(sh.n * sh.g));
  for (int32_t n = sh.n - 1; n >= 0; --n) {
    values.push_back(Slot(sh.g * n + sh.g - 1).nNextBit);
    for (int32_t g = 0; g < sh.g - 1; ++g) values.push_back(Slot(sh.g * n + g).nNextBit);
  }
  std::vector<std::pair<int32_t, int32_t>> switches;
  for (int32_t i = 0; i < sh.n; ++i) switches.emplace_back(sh.g * i, sh.g * (i + 1) - 1);
  // The tail: shift length / 16, G, scan count, N, repeat, N x repeat, line clocks, zeros.
  std::array<uint32_t, 4 + 3 + kScanTailZeros> tail{};
  tail[0] = static_cast<uint32_t>(static_cast<int32_t>(m_nShiftLen) / 16);
  tail[1] = static_cast<uint32_t>(sh.g);
  tail[2] = m_nScanNum;
  tail[3] = static_cast<uint32_t>(sh.n);
  if (m_nControlCardID != 2 && !m_strScanTxtPath.empty()) {
    const int64_t repeat = RaiseRepeatOffset(m_DefaultPara.nRepeatNum);
    tail[4] = static_cast<uint32_t>(repeat);
    tail[5] = static_cast<uint32_t>(repeat * sh.n);
    tail[6] = m_DefaultPara.nLineClocks;
  }
  WriteScanTableText(ScanTableText{values, sh.g, sh.n, kScanRowBlocks, tail, switches, m_nScanNum});
}

void PlanCommit(const RefreshRatePara& cand, const Shape& sh) {
  DefaultPara& d = m_DefaultPara;
  d.nGreyLevels = cand.nGreyLevels;
  d.nUsePercent = cand.nUsePercent;
  d.nRepeatNum = cand.nRepeatNum;
  d.nRefreshRateHi = cand.nRefreshRateHi;
  d.nRefreshRateLo = cand.nRefreshRateLo;
  d.nShiftBits = cand.nGroupBits;
  d.nSubFrames = cand.nGroups;
  d.nLineClocks = cand.nLineClocks;
  SetLongField(71, 0, 4, static_cast<uint32_t>(sh.n - 1));
  const int64_t repeat = RaiseRepeatOffset(d.nRepeatNum);
  SetLongField(70, 0, 5, static_cast<uint32_t>(repeat - 1));
  SetLongWord(101, m_nGammaStart | m_nGammaMax << 16);
  SetLongWord(102, d.nRefreshRateHi | d.nRefreshRateLo << 16);
  SetLongWord(103, d.nShiftBits | d.nSubFrames << 16);
  SetLongWord(104, d.nRepeatNum | d.nUsePercent << 16);
  SetLongField(105, 0, 15, d.nGreyLevels);
  SetLongField(107, 2, 9, static_cast<uint32_t>(-int64_t{m_nRepeatOffset}) & 255u);
  SetLongField(107, 10, 25, d.nLineClocks);
}

}  // namespace

void CalcOeTableDefault(int32_t /*planIndex*/, uint32_t* slotCopy, uint32_t* slotCount,
                        uint32_t* out3, uint16_t* out4, uint32_t* out5) {
  if (SelectedCandidate() == nullptr) return;
  RefreshRatePara& cand = m_RefreshRateList[m_nDefaultIndex];
  if (cand.nModeId >= kFieldModeCount || m_FieldModeTable[cand.nModeId].pBitSeq == nullptr) return;
  const FieldModeRecord& rec = m_FieldModeTable[cand.nModeId];
  const Shape sh{static_cast<int32_t>(rec.nBitsPerGroup), static_cast<int32_t>(rec.nGroups)};
  if (sh.g < 1 || sh.g > kMaxGroupBits || sh.n < 1 || sh.n > kMaxGroups) return;

  CountBitWeightUse(&m_FieldSchedule);
  BuildFieldSchedule(&m_FieldSchedule);
  TrimFieldSchedule(&m_FieldSchedule);
  SetUsePercent(cand, sh);
  CopySlots(slotCopy, sh);
  PositionWidths(sh, sh.g - 2, 0);
  PositionWidths(sh, sh.g - 1, kLastPosWords);
  GroupZeroWidths(sh);
  SlotCodes(sh);
  if (slotCount != nullptr) *slotCount = static_cast<uint32_t>(sh.n * sh.g);
  ColourTables(out3, out4, out5);
  ScanExport(sh);
  PlanCommit(cand, sh);
}

}  // namespace lp
