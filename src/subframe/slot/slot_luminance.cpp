// Light of a slot-mode frame: flattened pulse lists, code luminance with the colour's
// correction terms, and the level-to-code table of the 16-to-16 mapping.
#include "subframe/slot/slot_luminance.h"

#include <cstdint>

#include "core/level_code.h"
#include "core/numeric.h"
#include "subframe/state.h"

namespace lp {
namespace {

constexpr int32_t kBits = 16;
constexpr int32_t kTopLevel = 65535;
// Three blocks of kPackedCodes entries, one for each packed table of the block.
constexpr int32_t kStepCodes = 3072;
constexpr int32_t kPackedCodes = 1024;

// The frame of a record as every evaluation sees it: the callback run with flag 0, then the
// lists. False when the record cannot be laid out in the arrays.
bool LayOutFrame(const SlotModeRecord* record, int32_t total, int32_t minPulse, double selector,
                 int32_t* pulses) {
  if (record == nullptr || record->pfnBuildPulses == nullptr || record->pBitSeq == nullptr) {
    return false;
  }
  const int64_t c = record->nSlotsPerRow;
  const int64_t r = record->nRows;
  const int64_t p = record->nPulsesPerRow;
  // Large counts are turned away one by one before the products below are formed.
  if (c > int64_t{kSlotPulseSlots} || r > int64_t{kSlotPulseSlots} ||
      p > int64_t{kSlotPulseListLen}) {
    return false;
  }
  if (c * r > int64_t{kSlotPulseSlots} || p * r > int64_t{kSlotPulseListLen}) return false;
  const int32_t ci = static_cast<int32_t>(c);
  const int32_t ri = static_cast<int32_t>(r);
  record->pfnBuildPulses(m_SlotPulses, m_nBitPulseWidth, total, ci, ri, record->pBitSeq, 0,
                         minPulse, selector);
  // The caller's pulse count is P x R from the record, not the number of entries appended here.
  // The callback has to give the slots of each row P pulses in all, or index r * P + i no longer
  // meets row r.
  FlattenSlotPulses(m_SlotPulses, ci, ri, m_nPulseWidthList, m_nPulseBitList);
  *pulses = static_cast<int32_t>(p * r);
  return true;
}

constexpr bool HasBit(int32_t code, uint32_t bit) {
  // A shift by 32 or more is undefined, so such a bit counts as unlit; a negative bit number,
  // stored unsigned, falls under the same test.
  return bit < 32 && ((static_cast<uint32_t>(code) >> bit) & 1u) != 0;
}

// At most one of the low m bits set.
constexpr bool Usable(uint32_t code, int32_t m) {
  if (m <= 0) return true;
  const uint32_t mask = m >= 32 ? 0xFFFFFFFFu : (1u << m) - 1u;
  const uint32_t low = code & mask;
  // Clearing the lowest set bit leaves 0 when at most one was set. With m = 4, code 0x18 has low
  // part 8 and 8 & 7 = 0, so it passes; code 0x0C has 12 & 11 = 8 and is refused.
  return (low & (low - 1u)) == 0;
}

}  // namespace

bool LayOutSlotFrame(const SlotModeRecord* record, int32_t total, int32_t minPulse,
                     double selector) {
  int32_t pulses = 0;
  // The count is dropped because the result is read from the shared arrays, which the next layout
  // of any record overwrites.
  return LayOutFrame(record, total, minPulse, selector, &pulses);
}

void FlattenSlotPulses(const SlotPulse* pulses, int32_t slotsPerRow, int32_t rows, uint32_t* widths,
                       uint32_t* bits) {
  if (pulses == nullptr || widths == nullptr || bits == nullptr) return;
  if (slotsPerRow < 0 || rows < 0) return;
  const int64_t slots = int64_t{slotsPerRow} * rows;
  uint32_t n = 0;
  for (int64_t i = 0; i < slots && i < int64_t{kSlotPulseSlots}; ++i) {
    const SlotPulse& s = pulses[i];
    if (s.nPulses < 1 || s.nPulses > 3) continue;
    for (int32_t k = 0; k < s.nPulses && n < kSlotPulseListLen; ++k, ++n) {
      widths[n] = static_cast<uint32_t>(s.nWidth[k]);
      bits[n] = static_cast<uint32_t>(s.nBit[k]);
    }
  }
}

int32_t EvalSlotModeCodes(const SlotModeRecord* record, int32_t total, int32_t minPulse,
                          uint32_t /*fixMode*/, double selector, double a, double b, double c,
                          const int32_t* codes, int32_t n, double* out) {
  if (codes == nullptr || out == nullptr) return 0;
  int32_t pulses = 0;
  // A frame that cannot be laid out also returns 0 and leaves out unwritten, so the return value
  // does not tell the two cases apart.
  if (!LayOutFrame(record, total, minPulse, selector, &pulses)) return 0;
  const int32_t p = static_cast<int32_t>(record->nPulsesPerRow);
  const int32_t rows = static_cast<int32_t>(record->nRows);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t code = codes[k];
    for (int32_t j = 0; j < pulses; ++j) {
      m_nPulseOnWidth[j] = HasBit(code, m_nPulseBitList[j]) ? m_nPulseWidthList[j] : 0u;
    }
    // Bits at 17 - P and above light every row.
    const int32_t highRows = p <= 17 && (code >> (17 - p)) > 0 ? rows : 0;
    int64_t sum = 0;
    int32_t lit = 0;
    int32_t relights = 0;
    for (int32_t r = 0; r < rows; ++r) {
      int64_t rowSum = 0;
      int32_t runs = 0;
      bool inRun = false;
      for (int32_t i = 0; i < p; ++i) {
        const int32_t on = static_cast<int32_t>(m_nPulseOnWidth[r * p + i]);
        rowSum += on;
        // A run is a stretch of lit pulses within one row. On-widths 5, 0, 3, 3, 0, 2 make three
        // runs, hence two re-lights, and a row sum of 13. The state starts afresh in each row, so
        // light is not joined across a row boundary.
        if (on > 0 && !inRun) ++runs;
        inRun = on > 0;
      }
      sum += static_cast<int32_t>(rowSum);
      if (static_cast<int32_t>(rowSum) > 0) ++lit;
      // A dark row has no runs and must not add -1.
      if (runs > 0) relights += runs - 1;
    }
    out[k] = static_cast<double>(static_cast<int32_t>(sum)) + a * lit + b * relights + c * highRows;
  }
  return 0;
}

int32_t Calc16t16SlotMode(const SlotModeRecord* record, Block16t16* block, int32_t total,
                          int32_t minPulse, uint32_t /*fixMode*/, double selector, double /*a*/,
                          double /*b*/, double /*c*/, int32_t* levelCode, double* levelError,
                          int32_t m) {
  if (block == nullptr) return -1;
  int32_t pulses = 0;
  if (!LayOutFrame(record, total, minPulse, selector, &pulses)) return -1;

  for (double& lum : block->dBitLuminance) lum = 0.0;
  int64_t bitSum[kBits] = {};
  for (int32_t j = 0; j < pulses; ++j) {
    const uint32_t bit = m_nPulseBitList[j];
    if (bit < kBits) bitSum[bit] += static_cast<int32_t>(m_nPulseWidthList[j]);
  }
  for (int32_t bit = 0; bit < kBits; ++bit) {
    block->dBitLuminance[bit] = static_cast<double>(static_cast<int32_t>(bitSum[bit]));
  }

  // Each code adds its highest bit to the code without it: the bits are summed from bit 0 up.
  m_dCodeLuminance[0] = 0.0;
  int32_t high = 0;
  for (int32_t v = 1; v <= kTopLevel; ++v) {
    // Codes go upwards, so the smaller code is already summed when it is read: for v = 6, high is
    // 2 and the entry is that of code 2 plus bit 2.
    if (v >= (2 << high)) ++high;
    m_dCodeLuminance[v] = m_dCodeLuminance[v - (1 << high)] + block->dBitLuminance[high];
  }
  // A frame without light at the top code keeps its raw scale.
  if (m_dCodeLuminance[kTopLevel] > 0.0) {
    const double factor = 65535.0 / m_dCodeLuminance[kTopLevel];
    for (int32_t v = 1; v <= kTopLevel; ++v) m_dCodeLuminance[v] *= factor;
  }
  // Bit and code luminances are complete by now, so a call without level tables still delivers
  // them; the block's code tables stay untouched.
  if (levelCode == nullptr || levelError == nullptr) return -1;
  for (int32_t level = 0; level <= kTopLevel; ++level) {
    levelCode[level] = -1;
    levelError[level] = -1.0;
  }

  for (int32_t v = 0; v <= kTopLevel; ++v) {
    if (!Usable(static_cast<uint32_t>(v), m)) continue;
    const double lum = m_dCodeLuminance[v];
    const int32_t level = TruncI32(lum);
    // The luminance may still be on its raw scale, so the level is checked before it is used as an
    // index.
    if (level < 0 || level > kTopLevel) continue;
    const double excess = lum - level;
    // The -1 test comes first because no excess of 0 or more is below the initial error of -1.
    // Luminances 100.25 and 100.5 both fall on level 100 and the first wins; on a tie the smaller
    // code stays, since v ascends.
    if (levelCode[level] == -1 || excess < levelError[level]) {
      levelCode[level] = v;
      levelError[level] = excess;
    }
  }
  // Levels no code reaches repeat the nearest reached level below.
  int32_t carriedCode = 0;
  // Code 0 has luminance 0 and passes Usable for every m, so level 0 is always reached and
  // replaces these start values.
  double carriedError = 0.0;
  for (int32_t level = 0; level <= kTopLevel; ++level) {
    if (levelCode[level] == -1) {
      levelCode[level] = carriedCode;
      levelError[level] = carriedError;
    } else {
      carriedCode = levelCode[level];
      carriedError = levelError[level];
    }
  }

  for (int32_t i = 0; i < kStepCodes; ++i) {
    int32_t level = DecodeLevelIndex3072(i);
    if (level > kTopLevel) level = kTopLevel;
    if (level < 0) level = 0;
    // Needs the carry pass above: a level still at -1 would turn into 0xFFFFFFFF here.
    block->nStepCode[i] = static_cast<uint32_t>(levelCode[level]);
  }
  for (int32_t i = 0; i < kPackedCodes / 2; ++i) {
    // The first 1024 step codes are interleaved by halves: i = 3 puts step 3 at entry 6 and step
    // 515 at entry 7. The other two tables keep step order.
    block->nPackedCode1[2 * i] = block->nStepCode[i];
    block->nPackedCode1[2 * i + 1] = block->nStepCode[i + 512];
  }
  for (int32_t i = 0; i < kPackedCodes; ++i) {
    block->nPackedCode2[i] = block->nStepCode[kPackedCodes + i];
    block->nPackedCode3[i] = block->nStepCode[2 * kPackedCodes + i];
  }
  // Success returns -1 just as the early exits do, so a caller cannot detect failure from it.
  return -1;
}

}  // namespace lp
