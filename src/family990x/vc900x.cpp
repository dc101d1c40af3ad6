// VC registers of chips 14 and 32. Chip 14 has two single bits, the VC mode with its code
// (taken from a run of the grey engine unless set by hand) and, on the 9001B and 9025, a
// divider with a level spread over the current-bit words; chip 32 keeps each value
// bit-reversed in a field of its own.
#include <cstdint>

#include "core/bit_order.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "family990x/chip990x.h"
#include "family990x/current_tables990x.h"
#include "family990x/currents990x.h"
#include "family990x/engine_9001.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

using namespace lp;

namespace {

// Chip 14.
constexpr int32_t kVCBitWord0 = 71;
constexpr int32_t kVCBitWord1 = 72;
constexpr int32_t kVCBit = 9;
constexpr int32_t kVCModeWord = 1067;
constexpr int32_t kVCCodeWord = 73;
constexpr int32_t kVCCodeLo = 2;
constexpr int32_t kVCCodeHi = 5;
constexpr int32_t kDividerWord = 2;
constexpr int32_t kLevelSetWord = 6;
// The level goes into the current-bit layout of the 9001B (table A) or 9025 (table B), moved
// from words 68.. to words B.. with B = 88 + 2k, k from word 6 bits 12..15.
constexpr int32_t kCurrentBitsFirstWord = 68;
constexpr int32_t kLevelBlockBase = 88;
constexpr int32_t kMinDivider = 8;
constexpr int32_t kMaxDivider = 256;
constexpr int32_t kMaxLevel9001B = 100;
constexpr int32_t kMaxLevel9025 = 255;

// Chip 32: the field of each index; the last two exist on the 9026 only.
struct VCField9001H {
  int32_t word;
  int32_t lo;
  int32_t width;
  bool only9026;
};
constexpr VCField9001H kVCFields9001H[] = {
    {68, 0, 1, false}, {70, 1, 3, false}, {72, 2, 1, false}, {73, 0, 1, false},
    {77, 0, 1, false}, {78, 7, 3, false}, {70, 0, 1, true},  {79, 0, 10, true},
};
constexpr int32_t kVCFieldCount9001H = sizeof kVCFields9001H / sizeof kVCFields9001H[0];

bool FitsBits(int32_t v, int32_t width) { return v >= 0 && v < (1 << width); }

// The chip-32 field of an index, or null where the chip has none.
const VCField9001H* FieldOf9001H(int32_t index) {
  if (index < 0 || index >= kVCFieldCount9001H) return nullptr;
  const VCField9001H* f = &kVCFields9001H[index];
  return f->only9026 && m_n9026_0x == 0 ? nullptr : f;
}

// The chip-14 grey engine as the VC registers need it (deltaK raised 0.01 per high bit, the
// divider always frequence0x); its split count is the VC code. No run for a zero divider or
// field rate: the last run's code stays.
uint32_t RunEngineForVCCode() {
  if (frequence0x != 0 && m_nFieldFrequence0x != 0) {
    GenParamBuf9001(usMain0x, TruncI32(static_cast<double>(Tsclk0x) * 1000000.0),
                    static_cast<int32_t>(frequence0x), static_cast<double>(m_nFieldFrequence0x),
                    static_cast<int32_t>(m_nMinPulse0x), m_dGammaPara0x, m_dFixValue0x,
                    static_cast<double>(m_nBrightBF0x) / 100.0,
                    static_cast<int32_t>(m_nGammaStart0x), static_cast<int32_t>(m_nGammaStep0x),
                    m_dDeltaK0x + (static_cast<double>(m_nHighBitsNum0x) - 1.0) * 0.01,
                    static_cast<int32_t>(m_nHighBitsNum0x));
  }
  return CappedFieldBits(m_TimingPara9001.splitCount, kVCCodeHi - kVCCodeLo + 1);
}

int32_t LevelBlockShift() {
  return kLevelBlockBase + 2 * static_cast<int32_t>(RegField990X(kLevelSetWord, 12, 15)) -
         kCurrentBitsFirstWord;
}

// The same code into all three colour columns of a current-bit table, moved to words B...
template <size_t Bits>
void WriteLevelCode(const RegBit990X (&table)[3][Bits], uint32_t code) {
  const int32_t shift = LevelBlockShift();
  for (int32_t col = 0; col < 3; ++col) {
    for (size_t k = 0; k < Bits; ++k) {
      const RegBit990X& at = table[col][k];
      SetRegField990X(at.word + shift, at.bit, at.bit, static_cast<uint16_t>((code >> k) & 1u));
    }
  }
}

// The code read back from the first colour column.
template <size_t Bits>
uint32_t ReadLevelCode(const RegBit990X (&table)[3][Bits]) {
  const int32_t shift = LevelBlockShift();
  uint32_t code = 0;
  for (size_t k = 0; k < Bits; ++k) {
    const RegBit990X& at = table[0][k];
    code |= RegField990X(at.word + shift, at.bit, at.bit) << k;
  }
  return code;
}

uint32_t SetVC14(int32_t index, int32_t x, int32_t y) {
  switch (index) {
    case 0:
    case 1:
      if (!FitsBits(x, 1)) return LP_OUT_OF_RANGE;
      SetRegField990X(index == 0 ? kVCBitWord0 : kVCBitWord1, kVCBit, kVCBit,
                      static_cast<uint16_t>(x));
      return LP_OK;
    case 2: {
      const uint32_t flag = static_cast<uint32_t>(x) & 1u;
      if (flag == 1 && !FitsBits(y, kVCCodeHi - kVCCodeLo + 1)) return LP_OUT_OF_RANGE;
      m_nVCMode0x = flag;
      SetRegField990X(kVCModeWord, 0, 7, static_cast<uint16_t>(flag));
      const uint32_t code = RunEngineForVCCode();
      SetRegField990X(kVCCodeWord, kVCCodeLo, kVCCodeHi,
                      static_cast<uint16_t>(flag == 1 ? static_cast<uint32_t>(y) : code));
      return LP_OK;
    }
    case 3: {
      if (!Is9001BOr9025()) return LP_OK;
      const int32_t maxLevel = Is9025() ? kMaxLevel9025 : kMaxLevel9001B;
      if (x < kMinDivider || x > kMaxDivider || y < 0 || y > maxLevel) return LP_CANNOT_COMPUTE;
      // The 8-bit field stores a divider of 256 as 0.
      SetRegField990X(kDividerWord, 8, 15, static_cast<uint16_t>(x & 0xFF));
      if (Is9025()) {
        WriteLevelCode(CurrentBitsB9025, static_cast<uint32_t>(y));
      } else {
        WriteLevelCode(CurrentBitsA9001, PercentToCode6(y));
      }
      return LP_OK;
    }
    default: return LP_OK;
  }
}

uint32_t SetVC32(int32_t index, int32_t x) {
  const VCField9001H* f = FieldOf9001H(index);
  if (f == nullptr) return LP_OK;
  if (!FitsBits(x, f->width)) return LP_OUT_OF_RANGE;
  SetRegField990X(f->word, f->lo, f->lo + f->width - 1,
                  static_cast<uint16_t>(ReverseBits(x, f->width)));
  return LP_OK;
}

void GetVC14(int32_t index, uint32_t* o1, uint32_t* o2, uint32_t* o3) {
  switch (index) {
    case 0:
    case 1:
      *o1 = RegField990X(index == 0 ? kVCBitWord0 : kVCBitWord1, kVCBit, kVCBit);
      *o2 = 0;
      *o3 = 0;
      return;
    case 2:
      *o1 = RegField990X(kVCModeWord, 0, 7);
      *o2 = RegField990X(kVCCodeWord, kVCCodeLo, kVCCodeHi);
      *o3 = RunEngineForVCCode();
      return;
    case 3:
      if (!Is9001BOr9025()) return;
      *o1 = RegField990X(kDividerWord, 8, 15);
      *o2 = Is9025() ? ReadLevelCode(CurrentBitsB9025)
                     : Code6ToPercent(ReadLevelCode(CurrentBitsA9001));
      *o3 = 0;
      return;
    default: return;
  }
}

void GetVC32(int32_t index, uint32_t* o1, uint32_t* o2, uint32_t* o3) {
  const VCField9001H* f = FieldOf9001H(index);
  if (f == nullptr) return;
  const uint32_t stored = RegField990X(f->word, f->lo, f->lo + f->width - 1);
  *o1 = static_cast<uint32_t>(ReverseBits(static_cast<int32_t>(stored), f->width));
  *o2 = 0;
  *o3 = 0;
}

}  // namespace

extern "C" uint32_t Set9832VC900x(int32_t index, int32_t x, int32_t y, int32_t /*z*/) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  switch (Chip0x()) {
    case 14: return SetVC14(index, x, y);
    case 32: return SetVC32(index, x);
    default: return LP_NOT_FOR_CHIP;
  }
}

extern "C" uint32_t Get9832VC900x(int32_t index, uint32_t* o1, uint32_t* o2, uint32_t* o3) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (o1 == nullptr || o2 == nullptr || o3 == nullptr) return LP_OUT_OF_RANGE;
  switch (Chip0x()) {
    case 14: GetVC14(index, o1, o2, o3); return LP_OK;
    case 32: GetVC32(index, o1, o2, o3); return LP_OK;
    default: return LP_NOT_FOR_CHIP;
  }
}
