// The PWM mode evaluators: slot widths from a pulse table or the record's callback, the
// penalty model of the code lists and the bit model of the level tables.
#include "subframe/pwm/pwm_mode_eval.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/copy_in_pieces.h"
#include "core/level_code.h"
#include "core/numeric.h"
#include "subframe/state.h"

namespace lp {
namespace {

constexpr int32_t kCodeBits = 16;
constexpr int32_t kCodes = 65536;
constexpr int32_t kMaxLevel = 65535;
constexpr int32_t kCodeListEntries = 256;
constexpr int32_t kGammaSteps = 64;  // distinct steps that the gamma start and step look at

enum class Slot { kNormal, kQuom };

struct Source {
  PwmModeRecord* rec;
  int32_t total;
  int32_t minPulse;
  uint32_t fixMode;
  double dFixValue;
  const uint32_t* pulses;
};

// Slots of the record: 0 when it cannot be evaluated (no record, no map, too many slots).
uint32_t SlotCount(const PwmModeRecord* rec) {
  if (rec == nullptr || rec->pSlotMap == nullptr) return 0;
  const uint64_t slots = uint64_t{rec->nSlotRows} * rec->nPulsesPerRow;
  return slots <= kPwmSlots ? static_cast<uint32_t>(slots) : 0;
}

// Fills m_nPwmSlotPulse with the slot widths; false when the source gives none.
bool LoadSlotPulses(const Source& s, Slot slot) {
  const uint32_t slots = SlotCount(s.rec);
  if (slots == 0) return false;
  if (s.pulses != nullptr) {
    std::copy(s.pulses, s.pulses + slots, m_nPwmSlotPulse);
    return true;
  }
  const PwmPulseCallback cb = slot == Slot::kNormal ? s.rec->pfnPulses : s.rec->pfnPulsesQuom;
  if (cb == nullptr) return false;
  const int32_t fixMode =
      static_cast<int32_t>(std::min<uint32_t>(s.fixMode, std::numeric_limits<int32_t>::max()));
  cb(s.total, s.minPulse, fixMode, s.dFixValue, m_nPwmSlotPulse, s.rec, nullptr);
  return true;
}

bool BitSet(int32_t code, uint32_t bit) {
  return bit < static_cast<uint32_t>(kCodeBits) && ((static_cast<uint32_t>(code) >> bit) & 1u);
}

// Penalty-model luminance of one code.
double CodeListLuminance(const PwmModeRecord& r, int32_t x, double a, double b, double c) {
  const uint32_t p = r.nPulsesPerRow;
  const uint32_t rows = r.nSlotRows;
  const uint32_t slots = rows * p;
  // Slots whose map entry is no code bit stay unlit.
  for (uint32_t s = 0; s < slots; ++s) {
    m_nPwmSlotOn[s] = BitSet(x, r.pSlotMap[s]) ? m_nPwmSlotPulse[s] : 0;
  }
  // Any bit from 17 - P upward charges every row.
  const int64_t highShift = std::max<int64_t>(int64_t{kCodeBits} + 1 - p, 0);
  const bool high = highShift < 32 && (x >> highShift) > 0;
  const double h = high ? static_cast<double>(rows) : 0.0;
  uint64_t sum = 0;
  int64_t litRows = 0;
  int64_t extraRuns = 0;
  for (uint32_t row = 0; row < rows; ++row) {
    const uint32_t* on = m_nPwmSlotOn + row * p;
    uint64_t rowSum = 0;
    bool seenLit = false;
    for (uint32_t j = 0; j < p; ++j) {
      rowSum += on[j];
      if (on[j] > 0) {
        if (seenLit && on[j - 1] == 0) ++extraRuns;
        seenLit = true;
      }
    }
    sum += rowSum;
    if (rowSum > 0) ++litRows;
  }
  return static_cast<double>(sum) + a * static_cast<double>(litRows) +
         b * static_cast<double>(extraRuns) + c * h;
}

// The slots of one row by the code bit that lights them: for each bit the row's lit slots
// (pulse above 0) as a mask and their pulse sum.
struct RowBits {
  uint64_t mask[kCodeBits];
  uint64_t sum[kCodeBits];
  uint32_t bits;  // the code bits with a slot in the row
};

// The run starts of a lit mask: slots lit whose left neighbour is not.
uint32_t RunStarts(uint64_t lit) {
  uint64_t starts = lit & ~(lit << 1);
  uint32_t n = 0;
  for (; starts != 0; starts &= starts - 1) ++n;
  return n;
}

// CodeListLuminance of every code from the rows' bit tables: a row's sum is its lit slots'
// pulses (integers, so any order), lit when a slot is, and its re-lights are its runs of lit
// slots after the first.
void CodeListFromRows(const PwmModeRecord& r, const std::vector<RowBits>& rows, double a, double b,
                      double c, const int32_t* codes, int32_t count, double* curve) {
  const int64_t highShift = std::max<int64_t>(int64_t{kCodeBits} + 1 - r.nPulsesPerRow, 0);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x = codes[i];
    const uint32_t on = static_cast<uint32_t>(x) & 0xFFFFu;
    uint64_t sum = 0;
    int64_t litRows = 0;
    int64_t extraRuns = 0;
    for (const RowBits& row : rows) {
      uint64_t lit = 0;
      for (uint32_t bits = row.bits & on; bits != 0; bits &= bits - 1) {
        const int32_t k = std::countr_zero(bits);
        lit |= row.mask[k];
        sum += row.sum[k];
      }
      if (lit != 0) {
        ++litRows;
        extraRuns += RunStarts(lit) - 1;
      }
    }
    const bool high = highShift < 32 && (x >> highShift) > 0;
    const double h = high ? static_cast<double>(r.nSlotRows) : 0.0;
    curve[i] = static_cast<double>(sum) + a * static_cast<double>(litRows) +
               b * static_cast<double>(extraRuns) + c * h;
  }
}

// The slot state the code-by-code evaluation leaves: the slots of code x lit.
void LightSlots(const PwmModeRecord& r, int32_t x) {
  const uint32_t slots = r.nSlotRows * r.nPulsesPerRow;
  for (uint32_t slot = 0; slot < slots; ++slot) {
    m_nPwmSlotOn[slot] = BitSet(x, r.pSlotMap[slot]) ? m_nPwmSlotPulse[slot] : 0;
  }
}

// The slot layout and widths a kept result follows from: the record's rows and slots per row,
// its slot map and the run's slot pulses.
struct KeptSlotLayout {
  uint32_t rows = 0, perRow = 0;
  std::vector<uint32_t> slotMap, pulses;

  bool Matches(const PwmModeRecord& r) const {
    const uint32_t slots = r.nSlotRows * r.nPulsesPerRow;
    return rows == r.nSlotRows && perRow == r.nPulsesPerRow &&
           std::equal(slotMap.begin(), slotMap.end(), r.pSlotMap, r.pSlotMap + slots) &&
           std::equal(pulses.begin(), pulses.end(), m_nPwmSlotPulse, m_nPwmSlotPulse + slots);
  }

  void Keep(const PwmModeRecord& r) {
    const uint32_t slots = r.nSlotRows * r.nPulsesPerRow;
    rows = r.nSlotRows;
    perRow = r.nPulsesPerRow;
    slotMap.assign(r.pSlotMap, r.pSlotMap + slots);
    pulses.assign(m_nPwmSlotPulse, m_nPwmSlotPulse + slots);
  }
};

// A code list run's curve and every input it follows from: the slot layout and widths, a, b
// and c (as bits) and the codes. The final pass of a solve evaluates the three colours' lists,
// and a generation after the solve the same lists again; the last six runs are kept.
struct KeptCodeList {
  bool kept = false;
  KeptSlotLayout layout;
  uint64_t abc[3] = {};
  std::vector<int32_t> codes;
  std::vector<double> curve;
};

constexpr size_t kKeptCodeLists = 6;
KeptCodeList g_keptCodeLists[kKeptCodeLists];
size_t g_nextKeptCodeList = 0;

bool SameInputs(const KeptCodeList& k, const PwmModeRecord& r, const uint64_t (&abc)[3],
                const int32_t* codes, int32_t count) {
  return k.kept && std::equal(std::begin(abc), std::end(abc), k.abc) &&
         std::equal(k.codes.begin(), k.codes.end(), codes, codes + count) && k.layout.Matches(r);
}

void KeepCodeList(const PwmModeRecord& r, const uint64_t (&abc)[3], const int32_t* codes,
                  int32_t count, const double* curve) {
  KeptCodeList& k = g_keptCodeLists[g_nextKeptCodeList];
  g_nextKeptCodeList = (g_nextKeptCodeList + 1) % kKeptCodeLists;
  k.layout.Keep(r);
  std::copy(std::begin(abc), std::end(abc), k.abc);
  k.codes.assign(codes, codes + count);
  k.curve.assign(curve, curve + count);
  k.kept = true;
}

int32_t CodeListRun(const Source& s, Slot slot, double a, double b, double c, const int32_t* codes,
                    int32_t count, double* curve) {
  if (codes == nullptr || curve == nullptr || count < 0) return 0;
  if (!LoadSlotPulses(s, slot)) return 0;
  const PwmModeRecord& r = *s.rec;
  if (count == 0) return 0;
  const uint64_t abc[3] = {std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b),
                           std::bit_cast<uint64_t>(c)};
  for (const KeptCodeList& k : g_keptCodeLists) {
    if (!SameInputs(k, r, abc, codes, count)) continue;
    std::copy(k.curve.begin(), k.curve.end(), curve);
    LightSlots(r, codes[count - 1]);
    return 0;
  }
  // Rows of up to 64 slots go by their bit tables; the slot state of the last code is left
  // as the slot-by-slot evaluation leaves it.
  if (r.nPulsesPerRow <= 64) {
    std::vector<RowBits> rows(r.nSlotRows);
    for (uint32_t row = 0; row < r.nSlotRows; ++row) {
      RowBits& rb = rows[row];
      rb = RowBits{};
      for (uint32_t j = 0; j < r.nPulsesPerRow; ++j) {
        const uint32_t slot = row * r.nPulsesPerRow + j;
        const uint32_t bit = r.pSlotMap[slot];
        if (bit >= static_cast<uint32_t>(kCodeBits)) continue;
        rb.bits |= 1u << bit;
        if (m_nPwmSlotPulse[slot] > 0) rb.mask[bit] |= uint64_t{1} << j;
        rb.sum[bit] += m_nPwmSlotPulse[slot];
      }
    }
    CodeListFromRows(r, rows, a, b, c, codes, count, curve);
    LightSlots(r, codes[count - 1]);
  } else {
    for (int32_t i = 0; i < count; ++i) curve[i] = CodeListLuminance(r, codes[i], a, b, c);
  }
  KeepCodeList(r, abc, codes, count, curve);
  return 0;
}

int32_t EvalCodesRun(const Source& s, Slot slot, double a, double b, double c, const int32_t* codes,
                     double* curve) {
  // The all-codes branch that a level table would select has no caller and is not built.
  if (codes != nullptr && curve != nullptr) {
    CodeListRun(s, slot, a, b, c, codes, kCodeListEntries, curve);
  }
  return -1;
}

// Step 1: the light of each code bit over its slots, plus a per slot on the low bits.
void BitLuminance(const PwmModeRecord& r, double a, Block16t16& block) {
  const int64_t withA = int64_t{kCodeBits} - r.nPulsesPerRow;
  const uint32_t slots = r.nSlotRows * r.nPulsesPerRow;
  for (int32_t k = 0; k < kCodeBits; ++k) {
    double lum = 0.0;
    for (uint32_t s = 0; s < slots; ++s) {
      if (r.pSlotMap[s] != static_cast<uint32_t>(k)) continue;
      lum += k <= withA ? m_nPwmSlotPulse[s] + a : static_cast<double>(m_nPwmSlotPulse[s]);
    }
    block.dBitLuminance[k] = lum;
  }
}

// Step 2: the luminance of every code, unscaled; the factor that scales code 65535 to 65535,
// or 0 when code 65535 has no usable luminance: then no code may claim a level. A code's
// luminance is its bits' luminances added from bit 0 up: the code without its highest bit,
// plus that bit (the same additions in the same order as bit by bit), a block of codes per
// highest bit.
double CodeLuminance(const Block16t16& block) {
  m_dPwmCodeLuminance[0] = 0.0;
  for (int32_t high = 0; high < kCodeBits; ++high) {
    const int32_t first = 1 << high;
    const double bit = block.dBitLuminance[high];
    for (int32_t x = first; x < 2 * first; ++x) {
      m_dPwmCodeLuminance[x] = m_dPwmCodeLuminance[x - first] + bit;
    }
  }
  const double full = m_dPwmCodeLuminance[kCodes - 1];
  if (!(full > 0.0) || !std::isfinite(full)) return 0.0;
  return 65535.0 / full;
}

// An unclaimed level's error while the levels are claimed: a claimed error is finite.
constexpr double kUnclaimed = std::numeric_limits<double>::infinity();

// Steps 3 to 5, in one pass over the codes: each code's luminance is scaled by factor; each
// level keeps the code whose scaled luminance lies closest above it, the lower code on a tie.
// A code with two or more of its low bits set does not take part (lowMask 0: every code
// does). The errors of unclaimed levels stay kUnclaimed for CarryLevels, which writes every one
// of them.
template <bool kLowBitsTest>
void ClaimLevelsOf(double factor, uint32_t lowMask, int32_t* codes, double* errors) {
  for (int32_t x = 0; x < kCodes; ++x) {
    const double lum = m_dPwmCodeLuminance[x] * factor;
    m_dPwmCodeLuminance[x] = lum;
    if constexpr (kLowBitsTest) {
      const uint32_t low = static_cast<uint32_t>(x) & lowMask;
      if ((low & (low - 1u)) != 0) continue;
    }
    // The luminances whose truncation is a level 0 .. 65535 (NaN fails both tests).
    if (!(lum > -1.0 && lum < 65536.0)) continue;
    const int32_t level = static_cast<int32_t>(lum);
    const double f = lum - level;
    if (f < errors[level]) {
      codes[level] = x;
      errors[level] = f;
    }
  }
}

void ClaimLevels(double factor, int32_t lowBits, int32_t* codes, double* errors) {
  std::fill(errors, errors + kCodes, kUnclaimed);
  const uint32_t lowMask =
      lowBits <= 0 ? 0u : (lowBits >= kCodeBits ? 0xFFFFu : (1u << lowBits) - 1u);
  if (lowMask == 0) {
    ClaimLevelsOf<false>(factor, lowMask, codes, errors);
  } else {
    ClaimLevelsOf<true>(factor, lowMask, codes, errors);
  }
}

// Step 6: levels without a code take the last claimed one; claimed levels are listed.
void CarryLevels(Block16t16& block, int32_t* codes, double* errors) {
  int32_t code = 0;
  double error = 0.0;
  int32_t previous = 0;
  int32_t n = 0;
  int32_t* const levels = block.nDistinctLevel;
  int32_t* const steps = block.nDistinctStep;
  for (int32_t level = 0; level < kCodes; ++level) {
    if (errors[level] == kUnclaimed) {
      codes[level] = code;
      errors[level] = error;
      continue;
    }
    levels[n] = level;
    steps[n] = level - previous;  // the first step is set to 0 below
    ++n;
    previous = level;
    code = codes[level];
    error = errors[level];
  }
  if (n > 0) steps[0] = 0;
  block.nDistinctCount = n;
}

// Step 7: the first positive step and the largest after it, among the first 64 steps.
void GammaSteps(Block16t16& block, const int32_t* steps, int32_t count) {
  const int32_t n = std::min(kGammaSteps, count);
  int32_t first = 0;
  int32_t largest = 1;
  int32_t i = 0;
  while (i < n && steps[i] <= 0) ++i;
  if (i < n) {
    first = steps[i];
    for (++i; i < n; ++i) largest = std::max(largest, steps[i]);
  }
  block.nGammaStartPlain = first;
  block.nGammaStepPlain = largest;
  block.nGammaMaxPlain = kMaxLevel;
  block.nGammaStartAligned = (first + largest - 1) / largest;
  block.nGammaStepAligned = 1;
  block.nGammaMaxAligned = kMaxLevel / largest;
}

void GammaSteps(Block16t16& block) { GammaSteps(block, block.nDistinctStep, block.nDistinctCount); }

// Steps 2 to 5 for the gamma run: every code's luminance as CodeLuminance adds it up and
// ClaimLevels scales it, marking the level each code that takes part truncates to (whichever
// code wins the level). m_dPwmCodeLuminance is work space: it keeps the unscaled luminances.
// kRangeTest false: every bit luminance is 0 or more, so that (rounding being monotonic) no
// code's sum exceeds code 65535's and every scaled luminance lies in 0 .. 65535 (plus at most
// a rounding): each one truncates to a level.
template <bool kLowBitsTest, bool kRangeTest>
void MarkClaimedLevels(const Block16t16& block, double factor, uint32_t lowMask, uint8_t* claimed) {
  double* const lum = m_dPwmCodeLuminance;
  const auto mark = [&](int32_t x, double scaled) {
    if constexpr (kLowBitsTest) {
      const uint32_t low = static_cast<uint32_t>(x) & lowMask;
      if ((low & (low - 1u)) != 0) return;
    }
    if constexpr (kRangeTest) {
      if (!(scaled > -1.0 && scaled < 65536.0)) return;
    }
    claimed[static_cast<int32_t>(scaled)] = 1;
  };
  lum[0] = 0.0;
  mark(0, lum[0] * factor);
  for (int32_t high = 0; high < kCodeBits; ++high) {
    const int32_t first = 1 << high;
    const double bit = block.dBitLuminance[high];
    for (int32_t x = first; x < 2 * first; ++x) {
      const double u = lum[x - first] + bit;
      lum[x] = u;
      mark(x, u * factor);
    }
  }
}

// Steps 2 to 7 for the gamma fields alone: the steps between the first 64 claimed levels.
void GammaOnlySteps(int32_t lowBits, Block16t16& block) {
  // Code 65535's luminance is the bits' luminances added from bit 0 up, as CodeLuminance has it.
  double full = 0.0;
  for (int32_t k = 0; k < kCodeBits; ++k) full = full + block.dBitLuminance[k];
  if (!(full > 0.0) || !std::isfinite(full)) {
    GammaSteps(block, nullptr, 0);
    return;
  }
  const double factor = 65535.0 / full;
  static uint8_t claimed[kCodes];
  std::fill(std::begin(claimed), std::end(claimed), uint8_t{0});
  const uint32_t lowMask =
      lowBits <= 0 ? 0u : (lowBits >= kCodeBits ? 0xFFFFu : (1u << lowBits) - 1u);
  const bool rangeTest = std::any_of(std::begin(block.dBitLuminance), std::end(block.dBitLuminance),
                                     [](double b) { return !(b >= 0.0); });
  if (lowMask == 0 && !rangeTest) {
    MarkClaimedLevels<false, false>(block, factor, lowMask, claimed);
  } else if (lowMask == 0) {
    MarkClaimedLevels<false, true>(block, factor, lowMask, claimed);
  } else {
    MarkClaimedLevels<true, true>(block, factor, lowMask, claimed);
  }
  int32_t steps[kGammaSteps];
  int32_t n = 0;
  int32_t previous = 0;
  for (int32_t level = 0; level < kCodes && n < kGammaSteps; ++level) {
    if (claimed[level] == 0) continue;
    steps[n] = n == 0 ? 0 : level - previous;
    previous = level;
    ++n;
  }
  GammaSteps(block, steps, n);
}

// Steps 8 and 9: the 3072-step level table and its packed images.
void StepCodes(Block16t16& block, const int32_t* codes) {
  for (int32_t i = 0; i < 3072; ++i) {
    int64_t v = DecodeLevelIndex3072(i);
    if (block.nAlign65535 != 0) v *= block.nGammaStepPlain;
    v = std::clamp<int64_t>(v, 0, kMaxLevel);
    block.nStepCode[i] = static_cast<uint32_t>(codes[v]);
  }
  for (int32_t j = 0; j < 512; ++j) {
    block.nPackedCode1[2 * j] = block.nStepCode[j];
    block.nPackedCode1[2 * j + 1] = block.nStepCode[j + 512];
  }
  for (int32_t j = 0; j < 1024; ++j) {
    block.nPackedCode2[j] = block.nStepCode[1024 + j];
    block.nPackedCode3[j] = block.nStepCode[2048 + j];
  }
}

void FullTableRunBuild(const PwmModeRecord& rec, Block16t16* block, double a, int32_t* levelCodes,
                       double* levelErrors, int32_t lowBits);

// A full table run's outputs and every input they follow from: the slot layout and widths, a
// (as bits), the low bits and the alignment. A generation builds the tables its setter's last
// solve built a moment before from the same inputs; the last two runs are kept.
struct KeptTableRun {
  bool kept = false;
  KeptSlotLayout layout;
  uint64_t aBits = 0;
  int32_t lowBits = 0, align = 0;
  double bitLuminance[kCodeBits] = {};
  // Fixed arrays in static storage: keeping a run fills and allocates nothing but the copy.
  double codeLuminance[kCodes], errors[kCodes];
  int32_t codes[kCodes], distinctLevel[kCodes], distinctStep[kCodes];
  int32_t distinctCount = 0;
  int32_t gamma[6] = {};
  uint32_t stepCodes[3072 + 3 * 1024];  // nStepCode, then nPackedCode1, 2 and 3
};

constexpr size_t kKeptTableRuns = 2;
KeptTableRun g_keptTableRuns[kKeptTableRuns];
size_t g_nextKeptTableRun = 0;

bool SameInputs(const KeptTableRun& k, const PwmModeRecord& r, uint64_t aBits, int32_t lowBits,
                int32_t align) {
  return k.kept && k.aBits == aBits && k.lowBits == lowBits && k.align == align &&
         k.layout.Matches(r);
}

// The six gamma fields GammaSteps writes.
template <typename B>
auto GammaFields(B& b) {
  return std::array{&b.nGammaStartPlain,   &b.nGammaStepPlain,   &b.nGammaMaxPlain,
                    &b.nGammaStartAligned, &b.nGammaStepAligned, &b.nGammaMaxAligned};
}

void KeepTableRun(KeptTableRun& k, const PwmModeRecord& r, uint64_t aBits, int32_t lowBits,
                  const Block16t16& b, const int32_t* codes, const double* errors) {
  k.layout.Keep(r);
  k.aBits = aBits;
  k.lowBits = lowBits;
  k.align = b.nAlign65535;
  std::copy(std::begin(b.dBitLuminance), std::end(b.dBitLuminance), k.bitLuminance);
  CopyInPieces(m_dPwmCodeLuminance, kCodes, k.codeLuminance);
  CopyInPieces(codes, kCodes, k.codes);
  CopyInPieces(errors, kCodes, k.errors);
  k.distinctCount = std::clamp(b.nDistinctCount, 0, kCodes);
  const size_t distinct = static_cast<size_t>(k.distinctCount);
  CopyInPieces(b.nDistinctLevel, distinct, k.distinctLevel);
  CopyInPieces(b.nDistinctStep, distinct, k.distinctStep);
  for (size_t i = 0; i < 6; ++i) k.gamma[i] = *GammaFields(b)[i];
  uint32_t* at = k.stepCodes;
  for (const uint32_t* from : {b.nStepCode, b.nPackedCode1, b.nPackedCode2, b.nPackedCode3}) {
    const size_t n = from == b.nStepCode ? 3072 : 1024;
    CopyInPieces(from, n, at);
    at += n;
  }
  k.kept = true;
}

void RestoreTableRun(const KeptTableRun& k, Block16t16& b, int32_t* codes, double* errors) {
  std::copy(std::begin(k.bitLuminance), std::end(k.bitLuminance), b.dBitLuminance);
  CopyInPieces(k.codeLuminance, kCodes, m_dPwmCodeLuminance);
  CopyInPieces(k.codes, kCodes, codes);
  CopyInPieces(k.errors, kCodes, errors);
  b.nDistinctCount = k.distinctCount;
  const size_t distinct = static_cast<size_t>(k.distinctCount);
  CopyInPieces(k.distinctLevel, distinct, b.nDistinctLevel);
  CopyInPieces(k.distinctStep, distinct, b.nDistinctStep);
  for (size_t i = 0; i < 6; ++i) *GammaFields(b)[i] = k.gamma[i];
  const uint32_t* at = k.stepCodes;
  for (uint32_t* to : {b.nStepCode, b.nPackedCode1, b.nPackedCode2, b.nPackedCode3}) {
    const size_t n = to == b.nStepCode ? 3072 : 1024;
    CopyInPieces(at, n, to);
    at += n;
  }
}

int32_t FullTableRun(const Source& s, Slot slot, Block16t16* block, double a, int32_t* levelCodes,
                     double* levelErrors, int32_t lowBits) {
  if (block == nullptr || levelCodes == nullptr || levelErrors == nullptr) return -1;
  if (!LoadSlotPulses(s, slot)) return -1;
  const uint64_t aBits = std::bit_cast<uint64_t>(a);
  for (const KeptTableRun& k : g_keptTableRuns) {
    if (!SameInputs(k, *s.rec, aBits, lowBits, block->nAlign65535)) continue;
    RestoreTableRun(k, *block, levelCodes, levelErrors);
    return -1;
  }
  FullTableRunBuild(*s.rec, block, a, levelCodes, levelErrors, lowBits);
  KeepTableRun(g_keptTableRuns[g_nextKeptTableRun], *s.rec, aBits, lowBits, *block, levelCodes,
               levelErrors);
  g_nextKeptTableRun = (g_nextKeptTableRun + 1) % kKeptTableRuns;
  return -1;
}

// The gamma fields of a run and every input they follow from: the slot layout and widths, a
// (as bits) and the low bits. A generation computes the gamma fields that its setter's last
// solve computed a moment before from the same inputs; the last two are kept.
struct KeptGammaRun {
  bool kept = false;
  KeptSlotLayout layout;
  uint64_t aBits = 0;
  int32_t lowBits = 0;
  double bitLuminance[kCodeBits] = {};
  int32_t gamma[6] = {};
};

constexpr size_t kKeptGammaRuns = 2;
KeptGammaRun g_keptGammaRuns[kKeptGammaRuns];
size_t g_nextKeptGammaRun = 0;

bool SameInputs(const KeptGammaRun& k, const PwmModeRecord& r, uint64_t aBits, int32_t lowBits) {
  return k.kept && k.aBits == aBits && k.lowBits == lowBits && k.layout.Matches(r);
}

void KeepGammaRun(const PwmModeRecord& r, uint64_t aBits, int32_t lowBits, const Block16t16& b) {
  KeptGammaRun& k = g_keptGammaRuns[g_nextKeptGammaRun];
  g_nextKeptGammaRun = (g_nextKeptGammaRun + 1) % kKeptGammaRuns;
  k.layout.Keep(r);
  k.aBits = aBits;
  k.lowBits = lowBits;
  std::copy(std::begin(b.dBitLuminance), std::end(b.dBitLuminance), k.bitLuminance);
  for (size_t i = 0; i < 6; ++i) k.gamma[i] = *GammaFields(b)[i];
  k.kept = true;
}

// The bit luminances and gamma fields of a full table run alone, from a kept full run or
// gamma run with the same inputs where there is one.
int32_t GammaRun(const Source& s, Slot slot, Block16t16* block, double a, int32_t lowBits) {
  if (block == nullptr) return -1;
  if (!LoadSlotPulses(s, slot)) return -1;
  const uint64_t aBits = std::bit_cast<uint64_t>(a);
  const auto restore = [block](const double* bitLuminance, const int32_t* gamma) {
    std::copy(bitLuminance, bitLuminance + kCodeBits, block->dBitLuminance);
    for (size_t i = 0; i < 6; ++i) *GammaFields(*block)[i] = gamma[i];
  };
  for (const KeptTableRun& k : g_keptTableRuns) {
    if (!SameInputs(k, *s.rec, aBits, lowBits, k.align)) continue;
    restore(k.bitLuminance, k.gamma);
    return -1;
  }
  for (const KeptGammaRun& k : g_keptGammaRuns) {
    if (!SameInputs(k, *s.rec, aBits, lowBits)) continue;
    restore(k.bitLuminance, k.gamma);
    return -1;
  }
  BitLuminance(*s.rec, a, *block);
  GammaOnlySteps(lowBits, *block);
  KeepGammaRun(*s.rec, aBits, lowBits, *block);
  return -1;
}

void FullTableRunBuild(const PwmModeRecord& rec, Block16t16* block, double a, int32_t* levelCodes,
                       double* levelErrors, int32_t lowBits) {
  BitLuminance(rec, a, *block);
  const double factor = CodeLuminance(*block);
  if (factor != 0.0) {
    ClaimLevels(factor, lowBits, levelCodes, levelErrors);
  } else {
    std::fill(levelErrors, levelErrors + kCodes, kUnclaimed);
  }
  CarryLevels(*block, levelCodes, levelErrors);
  GammaSteps(*block);
  StepCodes(*block, levelCodes);
}

}  // namespace

int32_t CalcCodeListLuminance(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                              double dFixValue, const uint32_t* pulses, double a, double b,
                              double c, const int32_t* codes, int32_t count, double* curve) {
  return CodeListRun({rec, total, minPulse, fixMode, dFixValue, pulses}, Slot::kNormal, a, b, c,
                     codes, count, curve);
}

int32_t CalcCodeListLuminanceQuom(PwmModeRecord* rec, int32_t total, int32_t minPulse,
                                  uint32_t fixMode, double dFixValue, const uint32_t* pulses,
                                  double a, double b, double c, const int32_t* codes, int32_t count,
                                  double* curve) {
  return CodeListRun({rec, total, minPulse, fixMode, dFixValue, pulses}, Slot::kQuom, a, b, c,
                     codes, count, curve);
}

int32_t EvalPwmModeCodes(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                         double dFixValue, const uint32_t* pulses, double a, double b, double c,
                         double /*currentGamma*/, uint32_t /*gammaStart*/, uint32_t /*gammaStep*/,
                         uint32_t /*gammaMax*/, int32_t /*lowBits*/, const int32_t* codes,
                         int32_t* /*levelTable*/, double* curve) {
  return EvalCodesRun({rec, total, minPulse, fixMode, dFixValue, pulses}, Slot::kNormal, a, b, c,
                      codes, curve);
}

int32_t EvalPwmModeCodesQuom(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                             double dFixValue, const uint32_t* pulses, double a, double b, double c,
                             double /*currentGamma*/, uint32_t /*gammaStart*/,
                             uint32_t /*gammaStep*/, uint32_t /*gammaMax*/, int32_t /*lowBits*/,
                             const int32_t* codes, int32_t* /*levelTable*/, double* curve) {
  return EvalCodesRun({rec, total, minPulse, fixMode, dFixValue, pulses}, Slot::kQuom, a, b, c,
                      codes, curve);
}

int32_t Calc16t16PwmMode(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                         double dFixValue, const uint32_t* pulses, Block16t16* block, double a,
                         double /*b*/, double /*c*/, int32_t* levelCodes, double* levelErrors,
                         int32_t lowBits) {
  return FullTableRun({rec, total, minPulse, fixMode, dFixValue, pulses}, Slot::kNormal, block, a,
                      levelCodes, levelErrors, lowBits);
}

int32_t Calc16t16PwmModeQuom(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                             double dFixValue, const uint32_t* pulses, Block16t16* block, double a,
                             double /*b*/, double /*c*/, int32_t* levelCodes, double* levelErrors,
                             int32_t lowBits) {
  return FullTableRun({rec, total, minPulse, fixMode, dFixValue, pulses}, Slot::kQuom, block, a,
                      levelCodes, levelErrors, lowBits);
}

int32_t Calc16t16PwmModeGamma(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                              double dFixValue, const uint32_t* pulses, Block16t16* block, double a,
                              int32_t lowBits) {
  return GammaRun({rec, total, minPulse, fixMode, dFixValue, pulses}, Slot::kNormal, block, a,
                  lowBits);
}

int32_t Calc16t16PwmModeGammaQuom(PwmModeRecord* rec, int32_t total, int32_t minPulse,
                                  uint32_t fixMode, double dFixValue, const uint32_t* pulses,
                                  Block16t16* block, double a, int32_t lowBits) {
  return GammaRun({rec, total, minPulse, fixMode, dFixValue, pulses}, Slot::kQuom, block, a,
                  lowBits);
}

}  // namespace lp
