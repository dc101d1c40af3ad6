// The 21 steps of the 9935-family OE calculators.
#include "oe/oe_calc_steps.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/colour_order.h"
#include "core/default_para_9935.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/reg_field_word.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "engines/helpers_9935.h"
#include "engines/state.h"
#include "ledparam/column.h"
#include "oe/calc_oe_table.h"
#include "oe/oe_count_words.h"
#include "oe/oe_fix.h"
#include "oe/oe_table_dump.h"
#include "oe/row_oe_regs.h"
#include "oe/scan_txt_export.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/input_file.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Turns the selected refresh-rate candidate and a set of mode parameters into OE counts in the
// register image, then writes the tables out as text. RunOeCalc fixes the order: OeStepPlanFigures
// fills an OeRun, the next steps prepare the inputs in m_OeCalcState, and the chip's engines work
// on that state and m_OeGammaTables. The later steps read both globals and write image words, so
// none of them may move ahead of the engines. OeCalcChip selects the variants inside the steps,
// while OeRun carries the figures they share. A compute-only run still writes the count words and
// the dumps but commits no plan.
constexpr int32_t kOeCountMax = 8191;
constexpr uint32_t kBitOrderMax = 12;  // the longest bit-plane order list of the mode table

// Conversion is modulo 2^32, so a negative result turns into a large unsigned number: -1 becomes
// 4294967295.
uint32_t Wrap(int64_t v) { return static_cast<uint32_t>(v); }

// Bits 3..15 of a word: the 13-bit OE count.
void RawCount(int64_t word, int32_t count) {
  // Nothing saturates here: after the shift by three, bits above the 13th fall off, so 8192 would
  // be stored as 0. Callers therefore limit the count first.
  PutOeCountRaw(word, static_cast<uint32_t>(count) & 0xFFFFu);
}
void FieldCount(int64_t word, int32_t count) {
  // The range is tested on the 64-bit word number, before the cast to 32 bits could fold a far-off
  // address back into the image.
  if (InMainImage(word)) {
    RegFieldWord(static_cast<int32_t>(word)).Write(3, 15, static_cast<uint16_t>(count & 0xFFFF));
  }
}

std::string AppFile(const char* name) { return m_strAppFolder + name; }

// The channel order of ReorderRgbWords as indices into (r, g, b); it follows the colour-order
// setting alone, so a step that orders many triples takes it once.
using ChannelOrder = std::array<uint16_t, 3>;
// Sends the indices 0, 1, 2 through ReorderRgbWords in place of colours, so each output tells
// which input belongs in that slot. If it yields (2, 1, 0), Reordered turns (r, g, b) into (b, g,
// r).
ChannelOrder TakeChannelOrder() {
  uint16_t p0 = 0, p1 = 1, p2 = 2;
  ReorderRgbWords(0, 1, 2, &p0, &p1, &p2);
  // Limits each index to 2 because Reordered uses it unchecked on a three-element array.
  return {std::min<uint16_t>(p0, 2), std::min<uint16_t>(p1, 2), std::min<uint16_t>(p2, 2)};
}
std::array<int64_t, 3> Reordered(const ChannelOrder& order, int64_t r, int64_t g, int64_t b) {
  const int64_t v[3] = {r, g, b};
  return {v[order[0]], v[order[1]], v[order[2]]};
}

// Three values put into channel order, kept as signed numbers.
std::array<int64_t, 3> ReorderSigned(int64_t r, int64_t g, int64_t b) {
  return Reordered(TakeChannelOrder(), r, g, b);
}

}  // namespace

// The floor lo applies before the multiplier, and hi is added once afterwards. With lo 5, hi 6 and
// multiplier 2, x = 3 gives 5 * 2 + 6 = 16, and x = 20 gives 46. The sum is formed in 64 bits, so
// a large x saturates instead of wrapping.
int32_t OeEdgeValue(const OeRun& run, int64_t x) {
  const int64_t v = std::max<int64_t>(run.lo, x) * run.multiplier + run.hi;
  return SaturatedFieldBits(v, kOeCountBits);
}

// Each limit belongs to the level above it: exactly 0.05 gives 1 and 0.25 gives 3. A negative
// factor gives 0, and a NaN fails all three comparisons and gives 3.
int32_t SunLevel9936(double factor) {
  if (factor < 0.05) return 0;
  if (factor < 0.15) return 1;
  if (factor < 0.25) return 2;
  return 3;
}

bool OeRowChipSpreads() { return m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11; }

// The checks come before anything is changed, so on false both run and the global koediv are as
// they were; run may then be uninitialised and must not be used. On success candidate points into
// m_RefreshRateList, so later steps that write through it change the list entry itself.
bool OeStepPlanFigures(OeRun& run, uint32_t planIndex, OeModeParams* params) {
  const RefreshRatePara* selected = SelectedCandidate();
  if (selected == nullptr || params == nullptr) return false;
  RefreshRatePara& c = m_RefreshRateList[m_nDefaultIndex];
  const int32_t nsub = static_cast<int32_t>(c.Mode9935.nSubFrames);
  if (nsub < 1 || nsub > static_cast<int32_t>(kOeSubFrames)) return false;
  koediv = 1;
  run = {};
  run.planIndex = planIndex;
  run.candidate = &c;
  run.params = params;
  run.koediv = 1;
  run.frmlen = TruncI32(c.dLineClocks * m_dDeltaK);
  run.nt = static_cast<int32_t>(c.Mode9935.nParamC);
  run.nsub = nsub;
  // Counts are doubled when the candidate repeats more than once, except with 64 sub-frames:
  // nRepeat 4 with 32 sub-frames gives 2, with 64 sub-frames 1.
  run.multiplier = (static_cast<int32_t>(c.Mode9935.nRepeat) > 1 && nsub != 64) ? 2 : 1;
  run.hi = static_cast<int32_t>(m_nOEHiLevel);
  run.lo = static_cast<int32_t>(m_nOELoLevel);
  return true;
}

// Must run before OeStepMinPulses and OeStepColourBlock, which pick rising or falling blocks by
// this level. For a chip that skips the step, run.sunlevel stays at the 0 set by
// OeStepPlanFigures.
void OeStepSunLevel(OeRun& run) {
  uint32_t sunSwitch = 0;
  double factor = 0.0;
  GetSunPara(&sunSwitch, &factor);
  run.sunlevel = SunLevel9936(factor);
  m_OeCalcState.sunlevel = static_cast<uint32_t>(run.sunlevel);
}

void OeStepLevelCount(OeRun& run) {
  run.levelCount = m_nScanNum >= 58 ? 16 : (m_nScanNum < 53 ? 64 : 32);
  switch (run.params->bits) {
    case 11: run.levelCount = 32; break;
    case 12: run.levelCount = 62; break;
    default: run.levelCount = 16; break;
  }
}

// Fills the four pulses that OeStepColourBlock uses, one per block k, and r0unit for the engines.
// For kStepPair with min 10 and step 1.5, r0unit is 1 and the set is 11, 11, 10, 10, since each
// sum is truncated after the addition.
void OeStepMinPulses(OeRun& run, const OeCalcChip& chip) {
  OeModeParams& p = *run.params;
  const double m = p.min;
  const double st = p.step;
  int32_t* set = run.minPulseSet;
  switch (chip.minPulses) {
    case OeMinPulseRule::kOeLevel:
      m_OeGammaTables.r0unit = static_cast<uint32_t>(p.oelevel);
      std::fill(set, set + 4, p.oelevel);
      return;
    case OeMinPulseRule::kStepPair:
      m_OeGammaTables.r0unit = static_cast<uint32_t>(TruncI32(st));
      set[0] = set[1] = TruncI32(m + st);
      set[2] = set[3] = p.min;
      return;
    case OeMinPulseRule::kSunSteps: {
      // The doubled step is stored in the caller's parameters, from where r0unit and, with
      // stepParams, stepFloor take it. The ladder below still uses st, read before the doubling.
      if (run.sunlevel >= 2) p.step = 2.0 * st;
      m_OeGammaTables.r0unit = static_cast<uint32_t>(TruncI32(p.step));
      const int32_t ladder[4] = {p.min, TruncI32(m + st), TruncI32(m + 2.0 * st),
                                 TruncI32(m + 3.0 * st)};
      // With min 10 and st 2 the ladder is 10, 12, 14, 16. Levels 1 and 3 use it in that order;
      // levels 0 and 2 reverse it to 16, 14, 12, 10.
      const bool rising = run.sunlevel == 1 || run.sunlevel == 3;
      for (int32_t k = 0; k < 4; ++k) set[k] = rising ? ladder[k] : ladder[3 - k];
      return;
    }
  }
}

void OeStepDeltaMode(const OeRun& run, uint32_t onEntry) {
  // Only a delta-mode-0 fill proposes a delta mode; a delta-mode-2 plan keeps mode 2.
  if (onEntry == 0 && run.params->deltamode != 1) {
    // A proposal of 1 never gets here, so the mode in force stays. What is set here can still be
    // replaced by OeStepDeltaFile, which runs later.
    m_nDeltaMode = static_cast<uint32_t>(run.params->deltamode);
  }
}

// Overrides the delta mode just before the engines are chosen by it. A missing file leaves
// m_nDeltaMode alone, but a file that exists always sets it: "mode=2" gives 2, while "mode = 2"
// fails the label test and gives 0.
void OeStepDeltaFile() {
  std::FILE* f = platform::OpenRegularFile(AppFile("usepuredelta.dat"), 'r');
  if (f == nullptr) return;
  // "mode=%d": the label must stand at the start; no number gives 0.
  char label[5] = {};
  int32_t mode = 0;
  if (std::fread(label, 1, sizeof label, f) == sizeof label &&
      std::memcmp(label, "mode=", 5) == 0) {
    // The five label bytes are already consumed, so the reader starts at the character right after
    // the equals sign.
    platform::TokenReader in(f);
    if (!in.NextDecimal(mode)) mode = 0;
  }
  m_nDeltaMode = static_cast<uint32_t>(mode);
  std::fclose(f);
}

// Both files are opened again on every run. A flag stays 0 when its file is absent; otherwise it
// holds the reader's result, and OeStepEngines hands both flags to the weight engine.
void OeStepDataFiles(OeRun& run) {
  run.gammaRead = 0;
  run.r0Read = 0;
  if (std::FILE* f = platform::OpenRegularFile(AppFile("jx9935gamma.dat"), 'r')) {
    run.gammaRead = ReadGammaFile9935(f, &m_OeCalcState);
    std::fclose(f);
  }
  if (std::FILE* f = platform::OpenRegularFile(AppFile("jx9935r0oe.dat"), 'r')) {
    run.r0Read = ReadR0OeFile9935(f, &m_OeCalcState);
    std::fclose(f);
  }
}

void OeStepEngineParams(OeRun& run, const OeCalcChip& chip) {
  OeCalcState& s = m_OeCalcState;
  const OeModeParams& p = *run.params;
  const int64_t unit = int64_t{run.hi} + run.lo;
  const int64_t oelen = int64_t{run.frmlen} - 2 * unit;
  s.align65535 = m_n65535Align;
  // The usable length is the line less two units of hi + lo, but at least one unit. With hi 6 and
  // lo 5, a frmlen of 200 gives 178, while 30 would leave 8 and so gives 11.
  s.oelen = Wrap(oelen > unit ? oelen : unit);
  s.nsub = static_cast<uint32_t>(run.nsub / run.koediv);
  s.ntmax = static_cast<uint32_t>(run.levelCount);
  s.gammapara = dGammaPara;
  s.segunit = static_cast<uint32_t>(p.oelevel);
  s.startWidth = static_cast<uint32_t>(p.min);
  s.minwidth = static_cast<uint32_t>(p.min);
  s.stepFloor = p.min;
  s.fixvalue = p.levels;
  s.hilevel = static_cast<uint32_t>(run.hi);
  s.lolevel = static_cast<uint32_t>(run.lo);
  // Has to follow the assignments above, since it replaces segunit, minwidth and stepFloor. Chips
  // without stepParams leave mpadflag as it was.
  if (chip.stepParams) {
    s.segunit = static_cast<uint32_t>(p.min);
    s.minwidth = Wrap(unit);
    s.stepFloor = p.step;
    s.mpadflag = static_cast<uint32_t>(p.mpadflag);
  }
}

void OeStepEngines(OeRun& run, const OeCalcChip& chip) {
  OeWeightEngine weights = chip.weights;
  // A chip with a second engine runs one only for delta mode 0 or 2; with another mode the step
  // returns before the code tables too. A chip without one uses chip.weights whatever the mode.
  if (chip.weightsMode2 != nullptr) {
    weights = m_nDeltaMode == 0 ? chip.weights : (m_nDeltaMode == 2 ? chip.weightsMode2 : nullptr);
  }
  if (weights == nullptr) return;  // no engine: the tables of the last run stay
  weights(&m_OeCalcState, &m_OeGammaTables, run.gammaRead, run.r0Read, m_OeCalcState.fixvalue);
  // The code tables reach only the dm words from 2048 on and the gamma codes, and every entry
  // the packer and the codes read is one the same build writes: a trial pass leaves them to
  // the final pass.
  if (!GreyTablesLeftToFinalPass()) chip.codes(&m_OeCalcState, &m_OeGammaTables);
}

// Takes the entry count from m_OeCalcState after the engines and replaces the one read from the
// candidate. The limit to kOeEntries bounds the row length used for indexing oetable. The
// candidate receives nt + 2, so 14 entries are recorded as 16, and this must happen before
// OeStepPlanCommit copies the candidate.
void OeStepEntryCount(OeRun& run) {
  run.nt = std::clamp(static_cast<int32_t>(m_OeCalcState.nt), 0, static_cast<int32_t>(kOeEntries));
  run.candidate->Mode9935.nParamC = static_cast<uint32_t>(run.nt + 2);
  koediv = static_cast<uint32_t>(run.koediv);
}

// Prepares rowOrder for OeStepSubFrameWords and OeStepRowBlocks, so it has to run before both. It
// also needs the final nt from OeStepEntryCount.
void OeStepRowOrder(OeRun& run) {
  BuildRowOrder9935(m_OeGammaTables.rowOrderRaw, m_OeGammaTables.rowOrder, run.nsub);
  m_OeGammaTables.minpuls = static_cast<uint32_t>(run.params->oelevel);
  m_OeGammaTables.nsub = static_cast<uint32_t>(run.nsub);
  m_OeGammaTables.nt = static_cast<uint32_t>(run.nt);
}

void OeStepShiftField() {
  SetRegField(static_cast<int32_t>(IPREGADDR + 8), 0, 1,
              static_cast<uint16_t>(m_OeGammaTables.rshift & 0xFFFFu), 0, 0);
}

// Writes the table rows in reverse: with 32 sub-frames, i = 0 takes row 31, or the row named by
// rowOrder[31] when rowOrderRows is set. Four blocks of 128 words start at 1408, 1536, 1664 and
// 1792, two words per sub-frame. The limit of 64 sub-frames keeps them apart: the last word of the
// second block is 1536 + 2 * 63 + 1 = 1663.
void OeStepSubFrameWords(const OeRun& run, const OeCalcChip& chip) {
  const uint32_t* oe = m_OeGammaTables.oetable;
  const int64_t scale = int64_t{run.koediv} * run.multiplier;
  const bool spreads = OeRowChipSpreads();
  const int32_t bR = TruncI32(m_dErrorR[1]);
  const int32_t bG = spreads ? TruncI32(m_dErrorG[1]) : bR;
  const int32_t bB = spreads ? TruncI32(m_dErrorB[1]) : bR;
  for (int32_t i = 0; i < run.nsub; ++i) {
    int32_t q = run.nsub - 1 - i;
    int32_t rb = bR, gb = bG, bb = bB;
    if (chip.rowOrderRows) {
      q = std::clamp<int32_t>(static_cast<int8_t>(m_OeGammaTables.rowOrder[run.nsub - 1 - i]), 0,
                              63);
      if (!spreads && i != run.nsub - 1) rb = gb = bb = TruncI32(m_dErrorG[1]);
    }
    // The flat index is held within 0..4095, so an excessive row or entry reads a border element
    // rather than memory outside the table.
    auto e = [&](int32_t x) -> int64_t { return oe[std::clamp(q * run.nt + x, 0, 4095)]; };
    // Entries past the fourth are written for the first sub-frame only; entries 0 .. 3 in this
    // order, each as far as the sub-frame has it.
    const int32_t lastEntry = i == 0 ? run.nt - 2 : std::min(run.nt - 2, 3);
    // Only this entry gets the colour correction and hi. For e(1) = 100, rb = 3, multiplier 2 and
    // hi = 6 the red sum is 103 * 2 + 6 = 212 before the clamp.
    if (lastEntry >= 0) {
      const int64_t base = e(1) * run.koediv;
      RawCount(1537 + 2 * i, ClampOeCount(Wrap((base + rb) * run.multiplier + run.hi)));
      RawCount(1665 + 2 * i, ClampOeCount(Wrap((base + gb) * run.multiplier + run.hi)));
      RawCount(1793 + 2 * i, ClampOeCount(Wrap((base + bb) * run.multiplier + run.hi)));
    }
    if (lastEntry >= 1) {
      const int32_t v = ClampOeCount(Wrap(e(2) * scale));
      RawCount(1536 + 2 * i, v);
      RawCount(1664 + 2 * i, v);
      RawCount(1792 + 2 * i, v);
    }
    if (lastEntry >= 2) RawCount(1409 + 2 * i, ClampOeCount(Wrap(e(3) * scale)));
    if (lastEntry >= 3) RawCount(1408 + 2 * i, ClampOeCount(Wrap(e(4) * scale)));
    // These entries run backwards from the end of table row 0. With nt = 8, lastEntry is 6, so j =
    // 4, 5, 6 read positions 7, 6, 5 into words BLACKADDR + 67, 68, 69; positions 1 to 4 were used
    // above.
    for (int32_t j = 4; j <= lastEntry; ++j) {
      const int64_t v = oe[std::clamp(run.nt - 1 - (j - 4), 0, 4095)];
      // Multiplying after the clamp can pass the 13-bit limit again, so this branch needs its own
      // upper bound: a clamped 5000 doubled is 10000 and is stored as 8191.
      const int32_t count =
          chip.clampThenDouble
              ? static_cast<int32_t>(std::min<int64_t>(
                    int64_t{ClampOeCount(Wrap(v * run.koediv))} * run.multiplier, kOeCountMax))
              : ClampOeCount(Wrap(v * scale));
      FieldCount(int64_t{BLACKADDR} + 63 + j, count);
    }
  }
}

// Writes block k of each of the three word groups, six words from BLACKADDR + 6k plus the group
// start. For each colour, c is the pulse plus the colour offset and d adds the first-line offset;
// they go to neighbouring words. Without spreading, all groups get the same six values. With
// spreading, each group holds one colour's pair and four plain words. With k limited to 0..3, the
// first group ends at word 55, below the words 58 to 63 of OeStepEdgeWords.
void OeStepColourBlock(const OeRun& run, const OeCalcChip& chip, int32_t k) {
  double o[3] = {};
  ReorderRgbDouble(m_dErrorR[0], m_dErrorG[0], m_dErrorB[0], &o[0], &o[1], &o[2]);
  int64_t c[3];
  int64_t d[3];
  for (int32_t n = 0; n < 3; ++n) c[n] = int64_t{TruncI32(o[n])} + run.minPulseSet[k];
  if (chip.sunShares) {
    const bool rising = run.sunlevel == 1 || run.sunlevel == 3;
    // The share is in tenths and follows the direction of the pulse ladder, so the block with the
    // shortest pulse gets none. Falling with k = 0, a pulse of 16 and an offset of 20 gives 16 +
    // 20 * 3 / 10 = 22. Truncation comes after the sum here, not before it.
    const double share = rising ? k : 3 - k;
    for (int32_t n = 0; n < 3; ++n) c[n] = TruncI32(run.minPulseSet[k] + o[n] * share / 10.0);
  }
  const bool deltaFs = (MainWord(46) >> 15) != 0;
  const bool lowFirst =
      m_nLowFirstLine[0] != 0 || m_nLowFirstLine[1] != 0 || m_nLowFirstLine[2] != 0;
  uint16_t f[3] = {0, 0, 0};
  // The offsets stay 0 when bit 15 of word 46 is set or any colour has a low first line; d then
  // equals c.
  if (!deltaFs && !lowFirst) {
    ReorderRgbWords(static_cast<uint16_t>(m_nFirstLine9929[0]),
                    static_cast<uint16_t>(m_nFirstLine9929[1]),
                    static_cast<uint16_t>(m_nFirstLine9929[2]), &f[0], &f[1], &f[2]);
  }
  for (int32_t n = 0; n < 3; ++n) d[n] = c[n] + f[n];
  const int64_t base = int64_t{BLACKADDR} + 6 * k;
  constexpr int32_t kGroups[3] = {32, 130, 156};
  if (!OeRowChipSpreads()) {
    for (int32_t g : kGroups) {
      for (int32_t n = 0; n < 3; ++n) {
        FieldCount(base + g + 2 * n, OeEdgeValue(run, c[n]));
        FieldCount(base + g + 2 * n + 1, OeEdgeValue(run, d[n]));
      }
    }
    return;
  }
  const int32_t plain = OeEdgeValue(run, run.lo);
  for (int32_t n = 0; n < 3; ++n) {
    FieldCount(base + kGroups[n], OeEdgeValue(run, c[n]));
    FieldCount(base + kGroups[n] + 1, OeEdgeValue(run, d[n]));
    for (int32_t w = 2; w < 6; ++w) FieldCount(base + kGroups[n] + w, plain);
  }
}

// Only the existence of the file counts; its content is not read. The sun value is cleared either
// way. RunOeCalc calls this after OeStepSunLevel, so the level of the current run is already
// fixed.
void OeStepInputFile() {
  if (std::FILE* f = platform::OpenRegularFile(AppFile("input.dat"), 'r')) {
    m_nSunSwitch = 1;
    std::fclose(f);
  }
  m_dSunValue = 0.0;
}

// Fills six words per sub-frame from 1024 on, again in reverse: with 64 sub-frames, r = 0 goes to
// b = 63, words 1402 to 1407, just below the block at 1408. Even words hold the colour's edge, odd
// words the same edge with the first-line offset of row rowOrder[r].
void OeStepRowBlocks(const OeRun& run, const OeCalcChip& chip) {
  const size_t coef = chip.errorC ? 2 : 0;
  const int32_t pulse = run.minPulseSet[chip.errorC ? 3 : 0];
  const int64_t cR = int64_t{TruncI32(m_dErrorR[coef])} + pulse;
  const int64_t cG = int64_t{TruncI32(m_dErrorG[coef])} + pulse;
  const int64_t cB = int64_t{TruncI32(m_dErrorB[coef])} + pulse;
  const ChannelOrder order = TakeChannelOrder();
  const std::array<int64_t, 3> e = Reordered(order, cR, cG, cB);
  for (int32_t r = 0; r < run.nsub; ++r) {
    const int32_t b = run.nsub - 1 - r;
    const int32_t s = std::clamp<int32_t>(static_cast<int8_t>(m_OeGammaTables.rowOrder[r]), 0, 63);
    const std::array<int64_t, 3> g =
        Reordered(order, cR + m_OeCalcState.firstline[0][s], cG + m_OeCalcState.firstline[1][s],
                  cB + m_OeCalcState.firstline[2][s]);
    for (int32_t n = 0; n < 3; ++n) {
      RawCount(1024 + 6 * b + 2 * n, OeEdgeValue(run, e[static_cast<size_t>(n)]));
      RawCount(1024 + 6 * b + 2 * n + 1, OeEdgeValue(run, g[static_cast<size_t>(n)]));
    }
    // This word takes hi + lo without the multiplier, so it needs its own limit to 8191.
    RawCount(1920 + 2 * b,
             static_cast<int32_t>(std::min<int64_t>(int64_t{run.hi} + run.lo, kOeCountMax)));
  }
}

void OeStepEdgeWords(const OeRun& run) {
  const int64_t base = BLACKADDR;
  const int32_t plain = OeEdgeValue(run, run.lo);
  if (!OeRowChipSpreads()) {
    const int64_t v = (int64_t{run.hi} + run.lo) * run.multiplier * run.multiplier;
    RawCount(base + 19, SaturatedFieldBits(v, kOeCountBits));
  } else {
    for (int32_t w : {19, 28, 37}) RawCount(base + w, plain);
  }
  // These six words follow the blocks of the first colour group, and each gets lo * multiplier +
  // hi.
  for (int32_t w = 58; w <= 63; ++w) FieldCount(base + w, plain);
}

// Copies the packed tables into the image, so chip.pack must have run on m_OeGammaTables first.
void OeStepDmTables() {
  const OeGammaTables& t = m_OeGammaTables;
  for (uint32_t i = 0; i < 1024; ++i) {
    if (m_n16to16Version != 3) {
      SetMainWord(2048 + i, static_cast<uint16_t>(t.dmTableImage[0][i] & 0xFFFFu));
      SetMainWord(3072 + i, static_cast<uint16_t>(t.dmTableImage[1][i] & 0xFFFFu));
      SetMainWord(4096 + i, static_cast<uint16_t>(t.dmTableImage[2][i] & 0xFFFFu));
    } else {
      SetMainWord(2048 + i, static_cast<uint16_t>(t.dmCodeImage[0][i] & 0xFFFFu));
      SetMainWord(3072 + i, static_cast<uint16_t>(t.dmCodeImage[1][i] & 0xFFFFu));
      // In version 3 the third table has 32-bit entries, stored low half first, and so covers 4096
      // to 6143 instead of 4096 to 5119. Entry 1 goes to words 4098 and 4099; a value of
      // 0x00012345 is split into 0x2345 and 0x0001.
      SetMainWord(4096 + 2 * i, static_cast<uint16_t>(t.dmCodeImage[2][i] & 0xFFFFu));
      SetMainWord(4097 + 2 * i, static_cast<uint16_t>(t.dmCodeImage[2][i] >> 16));
    }
  }
}

namespace {

// The mode-parameter table of every OE level pair, bit count and minimum pulse, with the
// file's CR LF line ends. Its loops run over constants, so it is the same on every call.
std::string BuildModeFilterText() {
  std::string text;
  char field[platform::kMaxFieldChars];
  char real[352];  // ", step=" and any double as "%f"
  const auto dec = [&](int64_t v, int32_t width) {
    text.append(field, platform::FormatDec(field, v, width, ' '));
  };
  OeModeParams rec = {};
  for (int32_t hi = 3; hi <= 9; ++hi) {
    for (int32_t lo = 3; lo <= 9; ++lo) {
      for (int32_t bits = 10; bits <= 12; ++bits) {
        text += '<';
        dec(hi, 0);
        text += ", ";
        dec(lo, 0);
        text += ", ";
        dec(bits, 0);
        text += ">\r\n";
        for (int32_t pulse = 4; pulse <= 31; ++pulse) {
          SetModeParamsId12Mode0(pulse, bits, hi, lo, &rec);
          dec(rec.total, 2);
          text += ": min=";
          dec(rec.min, 0);
          const int n = std::snprintf(real, sizeof real, ", step=%f", rec.step);
          // snprintf returns the length it wanted to write, which may exceed the buffer, so the
          // append is limited to the characters really stored.
          if (n > 0) text.append(real, std::min(static_cast<size_t>(n), sizeof real - 1));
          const struct {
            const char* name;
            int32_t value;
          } rest[] = {{", max=", rec.max}, {", levels=", rec.levels}, {", levesm=", rec.levesm},
                      {", k3=", rec.k3},   {", k2=", rec.k2},         {", k1=", rec.k1}};
          for (const auto& f : rest) {
            text += f.name;
            dec(f.value, 0);
          }
          text += "\r\n";
          // Tested after the row is written, so the row that meets the condition is the last one
          // listed for its level pair and bit count.
          if (rec.k3 == 0 && (rec.k2 == 15 || (bits == 10 && rec.k2 == 12))) break;
        }
      }
    }
  }
  return text;
}

}  // namespace

void OeStepFilterDump() {
  // Written as bytes: the stored text already holds the CR LF line ends.
  platform::TextWriter w(AppFile("jx9935bmodefilter.txt"), "wb");
  if (!w.IsOpen()) return;
  // Built on the first call that can open the file and kept for the life of the process; later
  // runs only write it again.
  static const std::string text = BuildModeFilterText();
  w.Write(text);
  w.Close();
}

// Reports the state left by the engines and OeStepEntryCount, so it must follow them. If the file
// cannot be opened, only the dump is lost and the run goes on.
void OeStepTableDump(const OeRun& run, const OeCalcChip& chip) {
  platform::TextWriter w(AppFile("OETable.txt"));
  if (!w.IsOpen()) return;
  const OeGammaTables& t = m_OeGammaTables;
  const OeCalcState& s = m_OeCalcState;
  DumpOeTableHead(w, run.frmlen, run.nt, &run.koediv);
  if (chip.dumpCodeDiv != 0) {
    w.Write("\nrealnt=");
    w.Dec(static_cast<int32_t>(s.realnt));
  }
  w.Write("\n=================total oe table================\n");
  DumpOeRows(w, t.oetable, run.nsub, run.nt, "\t", "\tsum = ");
  w.Write("\n\n=================others=================\n");
  DumpOthers(w, t, true);
  w.Write("\n\n=================gamma&gammacode===================\n");
  DumpGammaCodes(w, s, chip.dumpCodeDiv);
  w.Close();
}

// Makes the candidate the default plan and publishes its figures in the image. The copy uses the
// candidate with the nParamC that OeStepEntryCount stored, and it precedes the reads of
// m_DefaultPara below.
void OeStepPlanCommit(const OeRun& run) {
  if (run.planIndex == kComputeOnly) return;
  CopyDefaultPara9935(*run.candidate);
  SetMainWord(1001, static_cast<uint16_t>(m_nGammaStart & 0xFFFFu));
  SetMainWord(1002, static_cast<uint16_t>(m_nGammaMax & 0xFFFFu));
  SetMainWord(1004, static_cast<uint16_t>(run.candidate->nRefreshRateLo & 0xFFFFu));
  // Shift bits sit in the low byte and the sub-frame count above them: 2 and 32 give 0x2002.
  SetMainWord(1005, static_cast<uint16_t>(
                        (m_DefaultPara.nShiftBits | m_DefaultPara.nSubFrames << 8) & 0xFFFFu));
  SetRegField(1006, 0, 7, 0, 0, 0);
}

// A missing bit order exports zero entries, and a longer list is cut to 12. With 14 bits and
// multiplier 2, n is 12 and each of the three field counts in the tail is 24. The step also runs
// for compute-only plans, where OeStepPlanCommit has not copied the candidate into the defaults.
void OeStepScanExport(const OeRun& run) {
  const ModeRecord9935& m = run.candidate->Mode9935;
  const int32_t n =
      m.pBitOrder == nullptr ? 0 : static_cast<int32_t>(std::min(m.nBitCount, kBitOrderMax));
  const uint32_t fields = static_cast<uint32_t>(n * run.multiplier);
  const std::array<uint32_t, kScanTxtTailWords> tail = {
      static_cast<uint32_t>(static_cast<int32_t>(m_nShiftLen) / 16),
      1,
      m_nScanNum,
      fields,
      1,
      fields,
      m_DefaultPara.nLineClocks,
      fields,
      0};
  ScanTxtExport(m.pBitOrder, n, run.multiplier, tail);
}

void OeRawCount(int64_t word, int32_t count) { RawCount(word, count); }
void OeFieldCount(int64_t word, int32_t count) { FieldCount(word, count); }
std::array<int64_t, 3> OeReorderSigned(int64_t r, int64_t g, int64_t b) {
  return ReorderSigned(r, g, b);
}

// Stops before touching any register word when OeStepPlanFigures refuses the plan. The delta mode
// is settled in two stages, first the parameters and then the file, and both must precede
// OeStepEngines. The params object has to stay valid throughout, because the steps read it through
// run and OeStepMinPulses may change its step.
void RunOeCalc(const OeCalcChip& chip, uint32_t planIndex, OeModeParams* params) {
  OeRun run;
  if (!OeStepPlanFigures(run, planIndex, params)) return;
  if (chip.readsSun) OeStepSunLevel(run);
  OeStepLevelCount(run);
  const uint32_t deltaOnEntry = m_nDeltaMode;
  OeStepMinPulses(run, chip);
  if (chip.deltaModeFiles) OeStepDeltaMode(run, deltaOnEntry);
  OeStepDataFiles(run);
  if (chip.deltaModeFiles) OeStepDeltaFile();
  OeStepEngineParams(run, chip);
  OeStepEngines(run, chip);
  OeStepEntryCount(run);
  OeStepRowOrder(run);
  OeStepShiftField();
  OeStepSubFrameWords(run, chip);
  SetOeLimitRegs();
  OeStepColourBlock(run, chip, 0);
  OeStepInputFile();
  OeStepRowBlocks(run, chip);
  OeStepEdgeWords(run);
  SetRowOeRegs(static_cast<uint32_t>(run.multiplier));
  for (int32_t k = 1; k < 4; ++k) OeStepColourBlock(run, chip, k);
  // The packed tables fill only the dm words, which a final pass writes again in full.
  if (!GreyTablesLeftToFinalPass()) {
    chip.pack(&m_OeGammaTables);
    OeStepDmTables();
  }
  if (chip.filterDump) OeStepFilterDump();
  OeStepTableDump(run, chip);
  OeStepPlanCommit(run);
  OeStepScanExport(run);
}

}  // namespace lp
