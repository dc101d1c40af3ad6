// The row-OE and OE limit words. Every write goes to the word itself (no remapping): these
// words sit outside the remapped black-time window.
#include "oe/row_oe_regs.h"

#include <algorithm>

#include "api/column/row_oe_para.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/row_chip_code.h"
#include "core/timing_state.h"
#include "oe/oe_count_words.h"
#include "oe/oe_fix.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int64_t kOeCountMax = 8191;  // 13-bit OE count fields (bits 3..15)

// An OE count into bits 3..15, held at the field's maximum.
void PutCount(int32_t word, int64_t count) {
  PutOeCountRaw(word, SaturatedFieldBits(count, kOeCountBits));
}

constexpr int32_t kRowPairFirst = 1920;
constexpr int32_t kRowPairs = 64;
constexpr int32_t kBlankFirst = 21;
constexpr int32_t kBlankLast = 38;
constexpr int32_t kBlankHead = 20;
constexpr uint16_t kBlankHeadValue = 0x8000;
constexpr uint32_t kFullSubFrames = 64;

}  // namespace

void SetRowOeRegs(uint32_t mult) {
  const int32_t code = GetRowChipCode();
  uint32_t enable = 0;
  uint32_t width = 0;
  uint32_t unused = 0;
  GetRowOEPara(&enable, &width, &unused);
  const int64_t extra = enable == 1 ? width : 0;
  const int64_t hi = m_nOEHiLevel;
  const int64_t lo = m_nOELoLevel;
  const int64_t m = mult;

  const uint32_t oddLow = (code == 0 || code == 1 || code == 3) ? 6u : 2u;
  for (int32_t p = 0; p < kRowPairs; ++p) {
    const int32_t even = kRowPairFirst + 2 * p;
    // The odd word is bits 0..2 and the count of bits 3..15: it is written whole.
    // The first m_nKbRest pairs take one more blanking step.
    const int64_t kb = int64_t{m_nKbWhole} + (p < static_cast<int32_t>(m_nKbRest) ? 1 : 0);
    const uint32_t count = SaturatedFieldBits(m * (hi + lo + kb), kOeCountBits);
    SetMainWord(even + 1, static_cast<uint16_t>(oddLow | (count << 3)));
    SetMainWord(even, static_cast<uint16_t>((MainWord(even) & ~0x7u) | 2u));
  }
  PutCount(481, (hi + lo) * m);
  PutCount(446, lo * m + hi);
  PutCount(471, lo * m + extra + hi);
  PutCount(472, lo * m + hi);
  PutCount(479, lo * m + extra + hi);

  const uint32_t blank = static_cast<uint32_t>(std::min<int64_t>(hi + lo, kOeCountMax) * 8);
  for (int32_t w : {438, 439, 440}) SetMainWord(w, static_cast<uint16_t>(blank));
  if (m_nIPCamPara[0] == 0) SetMainWord(441, static_cast<uint16_t>(blank));

  if (MainWord(kBlankLast) != 0) {
    for (int32_t w = kBlankFirst; w <= kBlankLast; ++w) SetRegFieldRaw(w, 0, 15, 0u);
    SetRegFieldRaw(kBlankHead, 0, 15, kBlankHeadValue);
  }
  // One bit: 1 when each sub-frame runs twice, unless the plan already has all 64.
  const uint32_t twice = m_DefaultPara.nSubFrames == kFullSubFrames
                             ? 0u
                             : static_cast<uint32_t>(std::clamp<int64_t>(m - 1, 0, 1));
  SetRegFieldRaw(kBlankHead, 14, 14, twice);
}

void SetOeLimitRegs() {
  const int64_t floor = int64_t{m_nOEHiLevel} + int64_t{m_nOELoLevel};
  int64_t a = 0;
  int64_t b = 0;
  switch (m_n481Mode) {
    case 1: a = 16, b = 30; break;
    case 2: a = 16, b = 62; break;
    case 3: a = 30, b = 62; break;
    default: a = b = ClampOeCount(static_cast<uint32_t>(floor)); break;
  }
  PutCount(480, std::max(a, floor));
  PutCount(481, std::max(b, floor));
}

}  // namespace lp
