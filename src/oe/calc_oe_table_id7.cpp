// The OE calculator of chip ids 7, 9 and 11: the slot pulses of the selected candidate's
// slot mode as OE words, the luminance curves of the probe codes and the 16-to-16 tables, the
// plan commit, the scan-table file and the dumps "OETable.txt" and "shiftTable.txt".
#include "oe/calc_oe_table_id7.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/slot_pulse_counts.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "oe/calc_oe_table.h"
#include "oe/oe_fix.h"
#include "oe/scan_table_text.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/text_writer.h"
#include "subframe/map16t16/core16t16.h"
#include "subframe/map16t16/table_builders.h"
#include "subframe/slot/slot_bit_widths.h"
#include "subframe/slot/slot_luminance.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Entries 0..3 stay 0 and entries 4..19 hold the powers of two 1..32768. From nextAt on come base
// and then base plus 1, 2, 4 and so on for lowSteps entries, and from entry 42 on the multiples of
// unit. The runs must not overlap and 41 + units must stay below 256.
constexpr std::array<uint32_t, kProbeCodeCount> MakeProbeCodes(uint32_t base, int32_t lowSteps,
                                                               int32_t nextAt, uint32_t unit,
                                                               int32_t units) {
  std::array<uint32_t, kProbeCodeCount> p{};
  for (int32_t b = 0; b < 16; ++b) p[4 + b] = 1u << b;
  p[nextAt] = base;
  for (int32_t k = 0; k < lowSteps; ++k) p[nextAt + 1 + k] = base + (1u << k);
  for (int32_t k = 1; k <= units; ++k) p[41 + k] = unit * static_cast<uint32_t>(k);
  return p;
}

}  // namespace

// Entry 27 is 16384, entries 28..36 run from 16385 to 16640, and entries 42..168 hold 512, 1024 up
// to 65024.
const std::array<uint32_t, kProbeCodeCount> ProbeCodes = MakeProbeCodes(16384, 9, 27, 512, 127);
// Entry 26 is 32768, entries 27..36 run from 32769 to 33280, and entries 42..104 hold 1024 up to
// 64512.
const std::array<uint32_t, kProbeCodeCount> ProbeCodesQuom =
    MakeProbeCodes(32768, 10, 26, 1024, 63);

namespace {

static_assert(kProbeCodeCount == kLumCurveEntries);  // one curve value per probe code

// The largest count that fits the 13 bits above the 3-bit code of an OE word; it caps the frame at
// this much per slot.
constexpr int64_t kOeCountMax = 8191;
constexpr uint32_t kMaxSlots = 16;
constexpr int32_t kOeTableWeights = 16;
constexpr uint32_t kRowModeL[] = {0, 1, 3, 4, 5, 9, 12, 13, 14, 15, 16, 17, 18, 19};

// The three table areas lie back to back: 1024..2047, 2048..3071 and 3072..5119, the last twice as
// long as the others.
constexpr int64_t kFineWord = 1024;
constexpr int64_t kMidWord = 2048;
constexpr int64_t kCoarseWord = 3072;
constexpr uint32_t kPackedEntries = 1024;
constexpr uint32_t kScanRowBlocks = 128;

// The frame shape of the candidate's slot mode.
struct SlotShape {
  int32_t s;  // slots per row
  int32_t e;  // pulse entries per row
  int32_t r;  // rows
};

bool InRowModeL() {
  for (const uint32_t m : kRowModeL) {
    if (m_n9739Mode == m) return true;
  }
  return false;
}

// No range check here: UsableCandidate has already bounded rows times pulses by the length of the
// flattened lists.
uint32_t Width(int64_t i) { return m_nPulseWidthList[i]; }
int32_t Bit(int64_t i) { return static_cast<int32_t>(m_nPulseBitList[i]); }

// OE word: the code in bits 0..2, the clamped count (width + OE high level) above.
uint16_t OeWord(uint32_t code, uint32_t width) {
  // Multiplying by 8 moves the count to bits 3..15, so code 6 with a clamped count of 100 gives
  // 806. A count of 8191 with code 7 gives 65535, which just fills the word.
  return static_cast<uint16_t>(code +
                               8u * static_cast<uint32_t>(ClampOeCount(width + m_nOEHiLevel)));
}

// Only the count field, bits 3..15, is written; the code bits of this word are not part of the
// write.
void WriteFirstCount(uint32_t width) {
  SetRegField(static_cast<int32_t>(BLACKADDR) + 15, 3, 15,
              static_cast<uint16_t>(ClampOeCount(width + m_nOEHiLevel)), 0, 0);
}

// With three or more entries per row, each row takes four words: the first is skipped and entries
// 0..2 fill the rest, so row 2 writes words 9, 10 and 11 from FLEXOEADDR on. Entry 3 has no place
// there; that of row 0 goes to the word at BLACKADDR + 32, and later rows drop theirs.
void OeWordsTwoSlots(const SlotShape& sh) {
  std::array<uint32_t, 4> c = {6, 2, 2, 6};
  if (InRowModeL()) c[0] = 2;
  uint16_t bit7 = 0;
  GetRegField(931, 7, 7, &bit7, 0, 0);
  int64_t k = 0;
  for (int32_t r = 0; r < sh.r; ++r) {
    const int64_t row = int64_t{r} * sh.e;
    for (int32_t e = 0; e < sh.e; ++e) {
      if (e == 3) {
        // Bit 7 of word 931 picks the code of this one word, independently of the row mode.
        if (r == 0) SetMainWord(int64_t{BLACKADDR} + 32, OeWord(bit7 != 0 ? 6 : 2, Width(3)));
        continue;
      }
      if (e > 3) continue;
      if (e == 0) ++k;
      SetMainWord(int64_t{FLEXOEADDR} + k, OeWord(c[e], Width(row + e)));
      ++k;
    }
  }
}

// Entries 1..4 of each row fill four consecutive words without a gap, so row r starts at word 4r.
// Entries 0 and 5 are stored outside this area, and only for row 0.
void OeWordsThreeSlots(const SlotShape& sh, const std::array<uint32_t, 6>& c) {
  int64_t k = 0;
  for (int32_t r = 0; r < sh.r; ++r) {
    const int64_t row = int64_t{r} * sh.e;
    if (r == 0) WriteFirstCount(Width(0));
    for (int32_t e = 1; e <= 4; ++e)
      SetMainWord(int64_t{FLEXOEADDR} + k++, OeWord(c[e], Width(row + e)));
    if (r == 0) SetMainWord(int64_t{BLACKADDR} + 32, OeWord(c[5], Width(5)));
  }
}

// The first three slots follow the three-slot layout for entries 0..4. Slots from the fourth on
// are taken from row 0 only and appended from BLACKADDR + 32 on, with q running on across the
// slots so that their groups follow each other directly.
void OeWordsManySlots(const SlotShape& sh, const std::array<uint32_t, 6>& c) {
  // The pulse counts per slot are chosen by the number of slots per row, hence the index s - 1.
  const uint32_t* counts = m_SlotPulseCounts[sh.s - 1];
  const uint32_t floor8 = 8u * (m_nOEHiLevel + m_nOELoLevel);
  int64_t k = 0;
  int64_t q = 0;
  for (int32_t r = 0; r < sh.r; ++r) {
    const int64_t row = int64_t{r} * sh.e;
    if (r == 0) WriteFirstCount(Width(0));
    for (int32_t e = 1; e <= 4; ++e)
      SetMainWord(int64_t{FLEXOEADDR} + k++, OeWord(c[e], Width(row + e)));
    if (r != 0) continue;
    // The entries of row 0 lie slot after slot, so the pulses of the fourth slot start after those
    // of the first three: counts of 1, 2 and 2 put it at entry 5.
    int64_t p = counts[0] + counts[1] + counts[2];
    for (int32_t e = 3; e < sh.s; ++e) {
      const int64_t blk = int64_t{BLACKADDR} + 32;
      // Each slot opens with three words of the same count and the falling codes 2, 1, 0. With OE
      // high and low levels adding up to 5, these are 42, 41 and 40.
      for (uint32_t h = 0; h < 3; ++h)
        SetMainWord(blk + q++, static_cast<uint16_t>(floor8 + 2 - h));
      for (uint32_t j = 0; j < counts[e]; ++j) {
        SetMainWord(blk + q++,
                    static_cast<uint16_t>(8u * ClampOeCount(Width(p + j) + m_nOEHiLevel) + 2));
      }
      p += counts[e];
    }
  }
}

// A shape with one slot per row writes no OE words. In the row modes of kRowModeL the code 6 of
// entry 2 becomes 2.
void WriteOeWords(const SlotShape& sh) {
  if (sh.s == 2) {
    OeWordsTwoSlots(sh);
    return;
  }
  std::array<uint32_t, 6> c = {6, 2, 6, 2, 2, 2};
  if (InRowModeL()) c[2] = 2;
  if (sh.s == 3) {
    OeWordsThreeSlots(sh, c);
  } else if (sh.s >= 4) {
    OeWordsManySlots(sh, c);
  }
}

void DumpOeTable(const SlotShape& sh) {
  platform::TextWriter out(m_strAppFolder + "OETable.txt", "w");
  if (!out.IsOpen()) return;
  std::array<int64_t, kOeTableWeights> weight{};
  for (int32_t r = 0; r < sh.r; ++r) {
    for (int32_t e = 0; e < sh.e; ++e) {
      const int64_t i = int64_t{r} * sh.e + e;
      // The dump shows the clamped width without the OE high level, so its numbers differ from the
      // counts in the OE words.
      const int32_t w = ClampOeCount(Width(i));
      out.Dec(w, 6);  // "%6d (%2d)"
      out.Write(" (");
      out.Dec(Bit(i), 2);
      out.Write(")");
      // An entry whose bit lies outside 0..15 is still printed but adds to no weight.
      if (Bit(i) >= 0 && Bit(i) < kOeTableWeights) weight[Bit(i)] += w;
    }
    out.Newline();
  }
  out.Write("=========weight table==========\n");
  for (const int64_t w : weight) {
    out.Dec(static_cast<int32_t>(w));
    out.Newline();
  }
  out.Close();
}

// Unlike the OE dump, this one prints the widths unclamped, which makes a width cut by the clamp
// visible when the two are compared.
void DumpShiftTable(const SlotShape& sh) {
  platform::TextWriter out(m_strAppFolder + "shiftTable.txt", "w");
  if (!out.IsOpen()) return;
  for (int32_t r = 0; r < sh.r; ++r) {
    for (int32_t e = 0; e < sh.e; ++e) {
      const int64_t i = int64_t{r} * sh.e + e;
      out.Dec(static_cast<int32_t>(Width(i)), 4, '0');  // "%04d(%02d)  "
      out.Write("(");
      out.Dec(Bit(i), 2, '0');
      out.Write(")  ");
    }
    out.Newline();
  }
  out.Close();
}

// A table of usMain words through a local copy, so that only the checked accessors touch
// the image.
template <size_t N>
struct MainWords {
  // Loading the present words first means that entries a builder leaves alone are written back
  // unchanged.
  explicit MainWords(int64_t from) : at(from) {
    for (size_t i = 0; i < N; ++i) words[i] = MainWord(at + static_cast<int64_t>(i));
  }
  // The image is updated only when the object goes out of scope, so code that needs the new words
  // must run after the enclosing block.
  ~MainWords() {
    for (size_t i = 0; i < N; ++i) SetMainWord(at + static_cast<int64_t>(i), words[i]);
  }
  // A copy would write its own words back at its own destruction and could overwrite newer ones.
  MainWords(const MainWords&) = delete;
  MainWords& operator=(const MainWords&) = delete;
  std::span<uint16_t, N> Span() { return std::span<uint16_t, N>(words); }
  int64_t at;
  std::array<uint16_t, N> words;
};

void LuminanceTables(const RefreshRatePara& cand, const SlotShape& sh, int32_t frame,
                     uint32_t fixMode, double ratio) {
  const bool quom = m_nQuomModePalu == 1;
  // Curve entry i belongs to probe code i, so the list evaluated here and the one the table
  // builder works from must be the same.
  const std::array<uint32_t, kProbeCodeCount>& probe = quom ? ProbeCodesQuom : ProbeCodes;
  // Reading the unsigned codes as signed changes no value, as the largest is 65024.
  const int32_t* codes = reinterpret_cast<const int32_t*>(probe.data());
  const double* gains[3] = {m_dErrorR, m_dErrorG, m_dErrorB};
  double* curves[3] = {m_dLumCurveR, m_dLumCurveG, m_dLumCurveB};
  for (int32_t c = 0; c < 3; ++c) {
    EvalSlotModeCodes(&cand.SlotMode, frame, static_cast<int32_t>(m_nMinPulse), fixMode, ratio,
                      gains[c][0], gains[c][1], gains[c][2], codes,
                      static_cast<int32_t>(kProbeCodeCount), curves[c]);
  }
  const GreyCurve r(m_dLumCurveR), g(m_dLumCurveG), b(m_dLumCurveB);
  if (quom) {
    MainWords<1024> fine(kFineWord);
    MainWords<256> flt(kMidWord);
    MainWords<1024> group(kCoarseWord);
    Build16t16TablesNew(&m_Map16t16Params[1], sh.e, r, g, b, ProbeCodesQuom.data(), fine.Span(),
                        flt.Span(), group.Span(), nullptr, 0);
  } else {
    MainWords<1024> fine(kFineWord);
    MainWords<1024> mid(kMidWord);
    MainWords<2048> coarse(kCoarseWord);
    Build16t16TablesSlotMode(&m_Map16t16Params[0], sh.e, r, g, b, fine.Span(), mid.Span(),
                             coarse.Span());
  }
}

// Replaces the words that LuminanceTables stored in the same areas, so it has to run after it. The
// third code is 32 bits wide and takes two words, low half first: entry 5 goes to words 3082 and
// 3083.
void PackedTables() {
  const Block16t16& blk = m_16t16Block;
  for (uint32_t i = 0; i < kPackedEntries; ++i) {
    SetMainWord(kFineWord + i, static_cast<uint16_t>(blk.nPackedCode1[i] & 0xFFFFu));
    SetMainWord(kMidWord + i, static_cast<uint16_t>(blk.nPackedCode2[i] & 0xFFFFu));
    SetMainWord(kCoarseWord + 2 * i, static_cast<uint16_t>(blk.nPackedCode3[i] & 0xFFFFu));
    SetMainWord(kCoarseWord + 2 * i + 1, static_cast<uint16_t>(blk.nPackedCode3[i] >> 16));
  }
}

void PlanCommit(const RefreshRatePara& cand, const SlotShape& sh) {
  DefaultPara& d = m_DefaultPara;
  d.nGreyLevels = cand.nGreyLevels;
  d.nUsePercent = cand.nUsePercent;
  d.nRepeatNum = cand.nRepeatNum;
  d.nRefreshRateHi = cand.nRefreshRateHi;
  d.nRefreshRateLo = cand.nRefreshRateLo;
  d.nShiftBits = static_cast<uint32_t>(sh.s);
  d.nSubFrames = static_cast<uint32_t>(sh.r);
  d.nLineClocks = cand.nLineClocks;
  d.nFamilyB = static_cast<uint32_t>(sh.e);
  SetMainWord(1001, static_cast<uint16_t>(m_nGammaStart & 0xFFFFu));
  SetMainWord(1002, static_cast<uint16_t>(m_nGammaMax & 0xFFFFu));
  SetMainWord(1004, static_cast<uint16_t>(cand.nRefreshRateLo & 0xFFFFu));
  // Slots per row sit in the low byte and rows in the high byte: 4 slots and 32 rows give 8196.
  // The limit of 16 slots keeps the two apart.
  SetMainWord(1005, static_cast<uint16_t>((d.nShiftBits | d.nSubFrames << 8) & 0xFFFFu));
  // A repeat count of 0 stores 0 instead of ones over the neighbouring field.
  const uint32_t repeat = d.nRepeatNum == 0 ? 0 : d.nRepeatNum - 1;
  // The field holds the repeat count less one, capped at 255, while m_DefaultPara keeps the full
  // count: 300 repeats store 255 here.
  SetRegField(1006, 0, 7, static_cast<uint16_t>(repeat > 255 ? 255 : repeat), 0, 0);
}

// Rows from the last to row 0; in each, the neighbour bit of the last slot first.
void ScanExport(const RefreshRatePara& cand, const SlotShape& sh) {
  if (m_strScanTxtPath.empty()) return;
  std::vector<int32_t> values;
  values.reserve(static_cast<size_t>(sh.r * sh.s));
  for (int32_t r = sh.r - 1; r >= 0; --r) {
    const SlotPulse* row = &m_SlotPulses[r * sh.s];
    // The row is rotated by one place: neighbour bits a, b, c are listed as c, a, b. With a single
    // slot the loop below adds nothing.
    values.push_back(row[sh.s - 1].nNextBit);
    for (int32_t s = 0; s < sh.s - 1; ++s) values.push_back(row[s].nNextBit);
  }
  std::vector<std::pair<int32_t, int32_t>> switches = {{0, sh.r - 1}};
  // One pair per row: the first spans all rows, 0 to r - 1, and the others are 0, 0.
  switches.resize(static_cast<size_t>(sh.r > 0 ? sh.r : 1), {0, 0});
  const SlotModeRecord& m = cand.SlotMode;
  // The repeat count and line clocks come from the committed plan, not from the candidate, so in a
  // compute-only run they are whatever m_DefaultPara held before.
  const uint32_t repeat = m_DefaultPara.nRepeatNum;
  const std::array<uint32_t, 9> tail = {
      static_cast<uint32_t>(static_cast<int32_t>(m_nShiftLen) / 16),
      static_cast<uint32_t>(sh.s),
      m_nScanNum,
      static_cast<uint32_t>(sh.r),
      repeat,
      static_cast<uint32_t>(sh.r) * repeat,
      m_DefaultPara.nLineClocks,
      m.nCtrl1 + m.nCtrl2,
      m.nCtrl3};
  WriteScanTableText(ScanTableText{values, sh.s, sh.r, kScanRowBlocks, tail, switches, 1});
}

// The slot mode of the selected candidate, or null when there is none the tables can hold.
const RefreshRatePara* UsableCandidate(SlotShape& sh) {
  const RefreshRatePara* cand = SelectedCandidate();
  if (cand == nullptr) return nullptr;
  const SlotModeRecord& m = cand->SlotMode;
  if (m.pBitSeq == nullptr || m.pfnBuildPulses == nullptr) return nullptr;
  // The shape is filled in before its limits are tested, so the caller may use it only when the
  // result is not null.
  sh = SlotShape{static_cast<int32_t>(m.nSlotsPerRow), static_cast<int32_t>(m.nPulsesPerRow),
                 static_cast<int32_t>(m.nRows)};
  if (sh.s < 1 || m.nSlotsPerRow > kMaxSlots || sh.r < 1 || sh.e < 1) return nullptr;
  // The product is taken in 64 bits, since in 32 bits 65536 by 65536 would wrap to 0 and pass the
  // test.
  if (uint64_t{m.nRows} * m.nSlotsPerRow > kSlotPulseSlots) return nullptr;
  if (uint64_t{m.nRows} * m.nPulsesPerRow > kSlotPulseListLen) return nullptr;
  return cand;
}

}  // namespace

void CalcOeTableId7(int32_t planIndex, uint32_t* /*slotCopy*/, uint32_t* /*slotCount*/,
                    uint32_t* /*out3*/, uint16_t* /*out4*/, uint32_t* /*out5*/) {
  SlotShape sh{};
  const RefreshRatePara* found = UsableCandidate(sh);
  if (found == nullptr) return;
  const RefreshRatePara& cand = *found;
  const SlotModeRecord& m = cand.SlotMode;

  const double product = cand.dLineClocks * m_dDeltaK;
  const int32_t frameUncapped = TruncI32(product);
  // Four slots cap the frame at 32764. The capped value shapes the pulses and the weight table,
  // while the luminance and 16-to-16 steps get the uncapped one.
  const int32_t frame =
      static_cast<int32_t>(std::min<int64_t>(frameUncapped, int64_t{sh.s} * kOeCountMax));
  // The pulses, the weight table and the luminance curves must share one ratio, or the curves
  // would describe another frame than the one built.
  const double ratio = m_nQuomModePalu == 1 ? 1.2 : 2.0;
  const int32_t minPulse = static_cast<int32_t>(m_nMinPulse);

  m.pfnBuildPulses(m_SlotPulses, m_nBitPulseWidth, frame, sh.s, sh.r, m.pBitSeq, 1, minPulse,
                   ratio);
  // The flattened width and bit lists feed the OE words and both dumps, so this must come before
  // them.
  FlattenSlotPulses(m_SlotPulses, sh.s, sh.r, m_nPulseWidthList, m_nPulseBitList);

  int32_t weights[16] = {};
  // Passed by pointer so that BuildWeightTable can change them; they start from the current
  // globals.
  int32_t start = static_cast<int32_t>(gammastart);
  int32_t step = static_cast<int32_t>(gammastep);
  BuildWeightTable(weights, frame, sh.s, sh.r, m.pBitSeq, 1, minPulse, TruncI32(m_dErrorR[0]),
                   &start, &step, ratio);
  // The start is at least 2 and the step is a third of it, at least 1: a start of 10 gives step 3,
  // and a start of -1 gives 2 and 1.
  gammastart = start <= 2 ? 2u : static_cast<uint32_t>(start);
  gammastep = gammastart / 3 < 1 ? 1u : gammastart / 3;

  WriteOeWords(sh);
  DumpOeTable(sh);

  uint32_t fixMode = 0;
  double fixValue = 0.0;
  GetFixValue(&fixMode, &fixValue);
  // A trial pass lays out the frame as the level table's step leaves it (the fix value as the
  // selector; the idle time reads its pulse list) and leaves the tables to the final pass; a
  // frame that cannot be laid out leaves the curves of an earlier build in place, so the tables
  // are built as ever then.
  if (!GreyTablesLeftToFinalPass() || !LayOutSlotFrame(&m, frameUncapped, minPulse, fixValue)) {
    LuminanceTables(cand, sh, frameUncapped, fixMode, ratio);
    Calc16t16SlotMode(&m, &m_16t16Block, frameUncapped, minPulse, fixMode, fixValue, m_dErrorR[0],
                      m_dErrorR[1], m_dErrorR[2], m_nLevelCode, m_dLevelError, 0);
    // Must follow Calc16t16SlotMode, which is handed the block whose packed codes are copied here.
    if (m_n16to16Version == 3) PackedTables();
  }

  // The commit comes before the scan export because the export reads the repeat count and line
  // clocks from m_DefaultPara.
  if (planIndex != -1) PlanCommit(cand, sh);
  ScanExport(cand, sh);
  DumpShiftTable(sh);
}

}  // namespace lp
