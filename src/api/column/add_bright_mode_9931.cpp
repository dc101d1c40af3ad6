// The add-bright mode of the grouped row decoders: the mode in image word 1003 bits 7..10 and
// the fixed bit patterns of the black-time block, the flexible OE block and the row-group words
// that the decoder class (types 6, 7, 8 or 21, 22) selects. The patterns do not depend on the
// mode value.
#include "api/column/add_bright_mode_9931.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int32_t kModeWord = 1003;
constexpr int32_t kModeLo = 7;
constexpr int32_t kModeHi = 10;
constexpr uint32_t kModeMax = 15;

enum class DecoderClass { kNone, kOne, kTwo };

DecoderClass ClassOf(uint32_t rowType) {
  switch (rowType) {
    case 6:
    case 7:
    case 8: return DecoderClass::kOne;
    case 21:
    case 22: return DecoderClass::kTwo;
    default: return DecoderClass::kNone;
  }
}

// Bits lo..hi of word base + k, unremapped; a word past the image is dropped.
void WriteRaw(int64_t base, int64_t k, int32_t lo, int32_t hi, uint32_t value) {
  const int64_t word = base + k;
  if (!InMainImage(word)) return;
  SetRegFieldRaw(static_cast<int32_t>(word), lo, hi, value);
}

// ---- Chip 20: bits 1..2 of the black-time words, bit 1 of words 568..578, and bits 1..2 of
// each of the 128 row groups of eight words from word 1024.

struct Pattern9931 {
  uint8_t black[25];
  uint32_t bit1Of568;
  uint8_t group[8];
};

constexpr Pattern9931 kPattern9931[] = {
    // class 1
    {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 2, 2, 2, 3, 0, 3, 3, 2, 0, 0, 1, 0},
     1,
     {1, 2, 1, 3, 1, 1, 1, 1}},
    // class 2
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 2, 2, 2, 3, 2, 3, 3, 3, 3, 3, 3, 2},
     0,
     {3, 1, 1, 1, 1, 1, 1, 1}},
};

constexpr int64_t kBit1First = 568;
constexpr int64_t kBit1Last = 578;
constexpr int64_t kGroupFirst = 1024;
constexpr int64_t kGroups = 128;
constexpr int64_t kGroupWords = 8;

void Write9931(const Pattern9931& p) {
  for (size_t k = 0; k < std::size(p.black); ++k)
    WriteRaw(BLACKADDR, static_cast<int64_t>(k), 1, 2, p.black[k]);
  for (int64_t w = kBit1First; w <= kBit1Last; ++w) WriteRaw(w, 0, 1, 1, p.bit1Of568);
  for (int64_t g = 0; g < kGroups; ++g) {
    for (int64_t k = 0; k < kGroupWords; ++k) {
      WriteRaw(kGroupFirst + g * kGroupWords, k, 1, 2, p.group[k]);
    }
  }
}

// ---- Chips 8, 12, 17: bit 2 of the black-time words 0..37 and of the odd words 1921..2047.

struct Pattern9935 {
  uint8_t black[38];
  uint32_t oddWordBit2;
};

constexpr Pattern9935 kPattern9935[] = {
    // class 1
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
      0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 0},
     1},
    // class 2
    {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0},
};

// Class 1 then sets bits 0..2 of black-time words 33..36: zeros with the IP-camera mode, else
// these codes.
constexpr int64_t kCodeFirst = 33;
constexpr uint32_t kCodes9935[] = {0, 6, 6, 6};
constexpr int64_t kOddFirst = 1921;
constexpr int64_t kOddLast = 2047;

void Write9935(const Pattern9935& p, bool classOne) {
  for (size_t k = 0; k < std::size(p.black); ++k)
    WriteRaw(BLACKADDR, static_cast<int64_t>(k), 2, 2, p.black[k]);
  if (classOne) {
    for (int64_t k = 0; k < 4; ++k) {
      WriteRaw(BLACKADDR, kCodeFirst + k, 0, 2, m_n9935Bipcam != 0 ? 0u : kCodes9935[k]);
    }
  }
  for (int64_t w = kOddFirst; w <= kOddLast; w += 2) WriteRaw(w, 0, 2, 2, p.oddWordBit2);
}

// ---- Chip 6 at IP version 5, 4 and 10 at IP version 8, 13: bit 2 of black-time words
// 0..10, 19..35, 68, 72 and of the flexible OE words 0 .. 4 x sub-frames - 1.

struct WordRange {
  int64_t first, last;
};
constexpr WordRange kBlackRanges9929[] = {{0, 10}, {19, 35}, {68, 68}, {72, 72}};

bool Uses9929Pattern() {
  switch (nchipID) {
    case 6: return m_nVersionID == 5;
    case 4:
    case 10: return m_nVersionID == 8;
    case 13: return true;
    default: return false;
  }
}

void Write9929(uint32_t bit) {
  for (const WordRange& r : kBlackRanges9929) {
    for (int64_t k = r.first; k <= r.last; ++k) WriteRaw(BLACKADDR, k, 2, 2, bit);
  }
  // Words past the image are dropped anyway: the loop stops at its end.
  const int64_t flexWords =
      std::min<int64_t>(int64_t{4} * m_DefaultPara.nSubFrames, int64_t{kMainWords});
  for (int64_t k = 0; k < flexWords; ++k) WriteRaw(FLEXOEADDR, k, 2, 2, bit);
}

void WritePattern(DecoderClass cls) {
  const size_t i = cls == DecoderClass::kOne ? 0 : 1;
  if (nchipID == 20) {
    Write9931(kPattern9931[i]);
  } else if (nchipID == 8 || nchipID == 12 || nchipID == 17) {
    Write9935(kPattern9935[i], cls == DecoderClass::kOne);
  } else if (Uses9929Pattern()) {
    Write9929(cls == DecoderClass::kOne ? 1u : 0u);
  }
}

}  // namespace
}  // namespace lp

using namespace lp;

// The buffer generation calls it again with the stored mode: the pattern is rewritten, the
// image-unchanged flag stays.
extern "C" uint32_t Set9931AddBrightMode(uint32_t mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const DecoderClass cls = ClassOf(m_n9739Mode);
  if (cls == DecoderClass::kNone) return LP_NOT_FOR_CHIP;
  if (mode > kModeMax) return LP_OUT_OF_RANGE;
  uint32_t current = 0;
  Get9931AddBrightMode(&current);
  if (current != mode) bUnchangedSinceLoad = 0;
  m_n9931AddBrightMode = mode;
  SetRegField(kModeWord, kModeLo, kModeHi, static_cast<uint16_t>(mode), 0, 0);
  WritePattern(cls);
  return LP_OK;
}

extern "C" uint32_t Get9931AddBrightMode(uint32_t* mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  uint16_t v = static_cast<uint16_t>(m_n9931AddBrightMode);
  GetRegField(kModeWord, kModeLo, kModeHi, &v, 0, 0);
  m_n9931AddBrightMode = v;
  *mode = m_n9931AddBrightMode;
  return LP_OK;
}
