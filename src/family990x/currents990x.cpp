// Current exports of the 990X family: the per-colour current codes with their register
// encodings, the current in mA, the chip-15 pre-currents, the gear, the chip-32 cut voltage,
// the EFUSE trim, the chip-32 common current and the chip-14 resistances.
#include "family990x/currents990x.h"

#include "core/bit_order.h"
#include "core/numeric.h"
#include "family990x/chip990x.h"
#include "family990x/current_tables990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"

namespace lp {

// Adding 0.5 before truncation rounds to the nearest code: 50 percent gives 31.5 + 0.5 = 32, and
// 100 gives 63. SetCurrent990X checks 0..100 first, which keeps the code within six bits.
uint32_t PercentToCode6(int32_t percent) {
  return TruncU32(static_cast<double>(percent) * 63 / 100 + 0.5);
}
uint32_t PercentToCode7(int32_t percent) {
  return TruncU32(static_cast<double>(percent) * 127 / 100 + 0.5);
}
// Six bits are coarser than whole percents, so a round trip can shift by one: 50 percent is stored
// as 32, and 32 x 100 / 63 + 0.5 = 51.29 reads back as 51.
uint32_t Code6ToPercent(uint32_t code) {
  return TruncU32(static_cast<double>(code) * 100 / 63 + 0.5);
}
// Seven bits are finer than whole percents, so every percent from 0 to 100 reads back unchanged:
// 50 becomes code 64, and 64 x 100 / 127 + 0.5 = 50.89 gives 50.
uint32_t Code7ToPercent(uint32_t code) {
  return TruncU32(static_cast<double>(code) * 100 / 127 + 0.5);
}

namespace {

// Image words of the chip-14 resistances and the chip-32 copies of the current codes.
constexpr int32_t kResistanceWord = 1064;
// Words 1060 to 1062 are P + 36 to P + 38 with the parameter base at 1024, the place from which
// the chip-32 decode takes its codes.
constexpr int32_t kCurrentCopyWord32 = 1060;
// Word 1059 bit 3: bit 1 of the second MPad value, which turns the chip-32 gear code.
constexpr int32_t kMPadWord = 1059;

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The lower limit of 0 is what makes the later casts of these values to unsigned harmless.
bool AllInRange(int32_t r, int32_t g, int32_t b, int32_t hi) {
  return InRange(r, 0, hi) && InRange(g, 0, hi) && InRange(b, 0, hi);
}

// Setters and getters of one field must pass the same width, or the bits come back in other
// positions.
uint32_t Reversed(uint32_t value, int32_t bits) {
  return static_cast<uint32_t>(ReverseBits(static_cast<int32_t>(value), bits));
}

// The codes are kept in red, green, blue order; the register writers read them from here, so this
// runs before them.
void StoreCodes(uint32_t r, uint32_t g, uint32_t b) {
  m_nCurrentR0x = r;
  m_nCurrentG0x = g;
  m_nCurrentB0x = b;
}

// Turns red, green, blue into panel output order; the decode undoes it with RestoreRgbWords990X.
void Reorder(uint32_t r, uint32_t g, uint32_t b, uint16_t (&out)[3]) {
  ReorderRgbWords990X(static_cast<uint16_t>(r), static_cast<uint16_t>(g), static_cast<uint16_t>(b),
                      &out[0], &out[1], &out[2]);
}

// Chip 14: each bit of the three panel-order codes into its own register bit.
template <size_t Bits>
void WriteSpreadCodes(const RegBit990X (&table)[3][Bits]) {
  uint16_t o[3];
  Reorder(m_nCurrentR0x, m_nCurrentG0x, m_nCurrentB0x, o);
  for (int32_t out = 0; out < 3; ++out) {
    for (size_t k = 0; k < Bits; ++k) {
      // Zero bits are written as well, so nothing of the previous code survives. With o[1] = 5,
      // entries 0 and 2 of row 1 get a 1 and the others a 0. DecodeCurrents14 gathers the bits
      // through the same tables.
      const RegBit990X& at = table[out][k];
      SetRegField990X(at.word, at.bit, at.bit, static_cast<uint16_t>((o[out] >> k) & 1u));
    }
  }
}

// Chips 16 and 26: each 10-bit code as two halves (0 taken as 32), each written as
// h x 64 + h into bits 0..11 of six words (low r, g, b, high r, g, b), in `groups` groups.
void WriteHalfCodes(int32_t first, int32_t groups) {
  const uint32_t codes[3] = {m_nCurrentR0x, m_nCurrentG0x, m_nCurrentB0x};
  uint16_t words[6];
  for (int32_t k = 0; k < 3; ++k) {
    uint32_t low = codes[k] & 31u;
    uint32_t high = (codes[k] >> 5) & 31u;
    // A half of 32 sets bit 5 and leaves bits 0..4 clear, so the decode, which reads bits 0..4,
    // still gets 0. Code 100 splits into low 4 and high 3, written as 260 and 195; code 32 has low
    // 0, written as 32 x 64 + 32 = 2080.
    if (low == 0) low = 32;
    if (high == 0) high = 32;
    words[k] = static_cast<uint16_t>(low * 64 + low);
    words[3 + k] = static_cast<uint16_t>(high * 64 + high);
  }
  // The groups are identical copies, six words apart. DecodeTenBitCurrents reads the first one,
  // but every group has to be kept in step with it.
  for (int32_t g = 0; g < groups; ++g) {
    for (int32_t k = 0; k < 6; ++k) SetRegField990X(first + 6 * g + k, 0, 11, words[k]);
  }
}

// Chip 14: e = 32 with word 72 bit 6 set, else word 72 bits 0..5.
uint32_t EfuseTerm14() { return RegField990X(72, 6, 6) != 0 ? 32 : RegField990X(72, 0, 5); }

// Undoes the chip-32 coding of SetEFUSE900x: bit 0 is the flag, bits 1..5 the low part of the
// value and bit 6 its upper half.
void ReadEfuse32(uint32_t* flag, uint32_t* value) {
  const uint32_t code = Reversed(RegField990X(72, 3, 9), 7);
  uint32_t t = (code / 2) & 31u;
  // Values below 32 are stored with their five low bits inverted. Code 53 has bit 6 clear and t =
  // 26, so the value is 31 - 26 = 5 with flag 1.
  if (code / 64 == 0) t = 31 - t;
  *value = (code / 64) * 32 + t;
  *flag = code & 1u;
}

// The code table is its own inverse, so the lookup that encodes also decodes: index 3 is stored as
// 6, and entry 6 gives 3 again.
void ReadCommonCurrent32(uint32_t* flag, uint32_t* index) {
  const uint32_t v = Reversed(RegField990X(73, 5, 9), 5);
  *index = CommonCurrentCode9001H[(v / 2) & 15u];
  *flag = v & 1u;
}

// Cubic in the current code, with the highest power first in the row. Gears from 7 up share the
// last row, which also keeps the index inside the table.
double Poly9905(uint32_t gear, int32_t colour, uint32_t code) {
  const double(&a)[4] = CurrentPoly9905[gear < 7 ? gear : 7][colour];
  const double c = code;
  return (a[0] * (c * c * c) + a[1] * (c * c) + a[2] * c + a[3]) / 1000;
}

}  // namespace
}  // namespace lp

using namespace lp;

// The unit depends on the chip: percent for the 9001, chip 32 and chip 15, raw codes for the 9025
// (0..255) and for the remaining chips (0..1023). The ranges are checked before anything is
// stored, so a refused call changes neither the codes nor the image.
extern "C" uint32_t SetCurrent990X(int32_t r, int32_t g, int32_t b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  const uint32_t chip = Chip0x();
  if (chip == 14) {
    const int32_t hi = Is9025() ? 255 : 100;
    // Chip 14 also limits each colour by its m_nResistance value, compared with the argument
    // itself and not with the 6-bit code: with 20 held for red, a request of 21 is refused.
    const bool fits = AllInRange(r, g, b, hi) && static_cast<uint32_t>(r) <= m_nResistanceR0x &&
                      static_cast<uint32_t>(g) <= m_nResistanceG0x &&
                      static_cast<uint32_t>(b) <= m_nResistanceB0x;
    if (!fits) return LP_CANNOT_COMPUTE;
    if (Is9025()) {
      StoreCodes(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b));
      WriteSpreadCodes(CurrentBitsB9025);
    } else {
      StoreCodes(PercentToCode6(r), PercentToCode6(g), PercentToCode6(b));
      WriteSpreadCodes(CurrentBitsA9001);
    }
  } else if (chip == 32) {
    if (!AllInRange(r, g, b, 100)) return LP_CANNOT_COMPUTE;
    StoreCodes(PercentToCode6(r), PercentToCode6(g), PercentToCode6(b));
    uint16_t o[3];
    Reorder(m_nCurrentR0x, m_nCurrentG0x, m_nCurrentB0x, o);
    // The registers take the panel-order codes with their six bits reversed.
    SetRegField990X(70, 4, 9, static_cast<uint16_t>(Reversed(o[0], 6)));
    SetRegField990X(71, 4, 9, static_cast<uint16_t>(Reversed(o[1], 6)));
    SetRegField990X(76, 4, 9, static_cast<uint16_t>(Reversed(o[2], 6)));
    // The copy holds the plain codes in red, green, blue order. The decode restores the currents
    // from it and not from words 70, 71 and 76, so the two must be written together.
    SetRegField990X(kCurrentCopyWord32, 0, 15, static_cast<uint16_t>(m_nCurrentR0x));
    SetRegField990X(kCurrentCopyWord32 + 1, 0, 15, static_cast<uint16_t>(m_nCurrentG0x));
    SetRegField990X(kCurrentCopyWord32 + 2, 0, 15, static_cast<uint16_t>(m_nCurrentB0x));
  } else if (chip == 15) {
    if (!AllInRange(r, g, b, 100)) return LP_CANNOT_COMPUTE;
    StoreCodes(PercentToCode7(r), PercentToCode7(g), PercentToCode7(b));
    uint16_t o[3];
    Reorder(m_nCurrentR0x, m_nCurrentG0x, m_nCurrentB0x, o);
    // DecodePanelTriple(14) reads these three words back.
    for (int32_t k = 0; k < 3; ++k) SetRegField990X(RegBase0x + 14 + k, 0, 6, o[k]);
  } else {
    if (!AllInRange(r, g, b, 1023)) return LP_CANNOT_COMPUTE;
    StoreCodes(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b));
    if (chip == 26) {
      WriteHalfCodes(184, 8);
    } else {
      WriteHalfCodes(160, 4);
    }
  }
  return LP_OK;
}

// Answers from the codes in memory, not from the image. The 9001, chip 32 and chip 15 report
// percent; the others return the raw code.
extern "C" uint32_t GetCurrent990X(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t chip = Chip0x();
  if (Is9001() || chip == 32) {
    *r = Code6ToPercent(m_nCurrentR0x);
    *g = Code6ToPercent(m_nCurrentG0x);
    *b = Code6ToPercent(m_nCurrentB0x);
  } else if (chip == 15) {
    *r = Code7ToPercent(m_nCurrentR0x);
    *g = Code7ToPercent(m_nCurrentG0x);
    *b = Code7ToPercent(m_nCurrentB0x);
  } else {
    *r = m_nCurrentR0x;
    *g = m_nCurrentG0x;
    *b = m_nCurrentB0x;
  }
  return LP_OK;
}

// Computes from the stored codes for chips 14, 32 and 26. On any other chip the call returns LP_OK
// and leaves the caller's three values as they were.
extern "C" uint32_t GetCurrentMA990X(double* r, double* g, double* b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t chip = Chip0x();
  const uint32_t codes[3] = {m_nCurrentR0x, m_nCurrentG0x, m_nCurrentB0x};
  double* const out[3] = {r, g, b};
  if (chip == 14) {
    const double e = EfuseTerm14();
    // For the 9001 with e = 32 and code 63 this gives 11.6 x 100 / 100 x 63 / 63 = 11.6 mA. The
    // 9025 divides by its 8-bit full scale and multiplies by the gear scale.
    for (int32_t k = 0; k < 3; ++k) {
      const double c = codes[k];
      if (Is9025()) {
        const uint32_t gear = m_nGearCurrent0x < 8 ? m_nGearCurrent0x : 7;
        *out[k] = GearScale9025[gear] * 11.6 * (68 + e) / 100 * c / 255;
      } else {
        *out[k] = 11.6 * (68 + e) / 100 * c / 63;
      }
    }
  } else if (chip == 32) {
    uint32_t flag = 0, value = 0, commonFlag = 0, index = 0;
    ReadEfuse32(&flag, &value);
    ReadCommonCurrent32(&commonFlag, &index);
    // Code 63 at common-current index 15 gives 15 x 63 / 1024 x 16, about 14.77, before the EFUSE
    // scale is applied.
    for (int32_t k = 0; k < 3; ++k) {
      const double c = codes[k];
      *out[k] = 15 * c / 1024 * (index + 1) * EfuseScale9001H[value & 63u];
    }
  } else if (chip == 26) {
    for (int32_t k = 0; k < 3; ++k) *out[k] = Poly9905(m_nGearCurrent0x, k, codes[k]);
  }
  return LP_OK;
}

extern "C" uint32_t SetPreCurrent990X(int32_t r, int32_t g, int32_t b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // Other chips accept the call without effect, and the arguments are then not even range-checked.
  if (Chip0x() != 15) return LP_OK;
  if (!AllInRange(r, g, b, 100)) return LP_CANNOT_COMPUTE;
  m_nPreCurrentR0x = PercentToCode7(r);
  m_nPreCurrentG0x = PercentToCode7(g);
  m_nPreCurrentB0x = PercentToCode7(b);
  uint16_t o[3];
  Reorder(m_nPreCurrentR0x, m_nPreCurrentG0x, m_nPreCurrentB0x, o);
  for (int32_t k = 0; k < 3; ++k) SetRegField990X(RegBase0x + 17 + k, 0, 6, o[k]);
  return LP_OK;
}

extern "C" uint32_t GetPreCurrent990X(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  const bool served = Chip0x() == 15;
  *r = served ? Code7ToPercent(m_nPreCurrentR0x) : 0;
  *g = served ? Code7ToPercent(m_nPreCurrentG0x) : 0;
  *b = served ? Code7ToPercent(m_nPreCurrentB0x) : 0;
  return LP_OK;
}

// Chip 32 takes gears 0..15 and keeps them in the register alone; the other chips take 0..7 and
// also update m_nGearCurrent0x, which GetCurrentMA990X uses.
extern "C" uint32_t SetGearCurrent990X(uint32_t gear) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  const uint32_t chip = Chip0x();
  if (chip == 32) {
    if (gear > 15) return LP_OUT_OF_RANGE;
    // With the MPad bit set the two low gear bits are inverted before the reversal, so gear 5 is
    // coded as 6. The getter tests the same bit, so changing that bit alone changes the gear it
    // reports.
    const bool turned = RegField990X(kMPadWord, 3, 3) != 0;
    SetRegField990X(73, 1, 4, static_cast<uint16_t>(Reversed(turned ? gear ^ 3u : gear, 4)));
    return LP_OK;
  }
  if (gear > 7) return LP_OUT_OF_RANGE;
  if (Is9025()) {
    // The 9025 gear is split over two words: gear 6 puts 2 into word 75 and 1 into word 72, read
    // back as 2 + 4 x 1.
    SetRegField990X(75, 10, 11, static_cast<uint16_t>(gear & 3u));
    SetRegField990X(72, 10, 10, static_cast<uint16_t>(gear / 4));
  } else if (chip == 26) {
    // Four pairs of words, 41/42 up to 65/66, hold the same gear; the decode reads word 42.
    for (int32_t k = 0; k < 4; ++k) {
      SetRegField990X(41 + 8 * k, 2, 4, static_cast<uint16_t>(gear));
      SetRegField990X(42 + 8 * k, 6, 8, static_cast<uint16_t>(gear));
    }
  } else {
    SetRegField990X(RegBase0x + 13, 0, 2, static_cast<uint16_t>(gear));
  }
  m_nGearCurrent0x = gear;
  return LP_OK;
}

extern "C" uint32_t GetGearCurrent990X(uint32_t* gear) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (gear == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() == 32) {
    const uint32_t v = Reversed(RegField990X(73, 1, 4), 4);
    *gear = RegField990X(kMPadWord, 3, 3) != 0 ? v ^ 3u : v;
  } else if (Is9025()) {
    *gear = RegField990X(75, 10, 11) + 4 * RegField990X(72, 10, 10);
  } else {
    *gear = m_nGearCurrent0x;
  }
  return LP_OK;
}

extern "C" uint32_t SetCutVol990X(int32_t mode, int32_t level) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 32) return LP_OK;
  if (!InRange(mode, 0, 1) || !InRange(level, 0, 15)) return LP_OUT_OF_RANGE;
  int32_t t = level & 7;
  // Levels below 8 are stored with their three low bits inverted. Level 2 with mode 1 gives t = 5
  // and code 0 + 10 + 1 = 11; level 10 keeps t = 2 and sets bit 4 instead.
  if (level < 8) t = FlipBits(t, 0, 3);
  const int32_t code = (level / 8) * 16 + t * 2 + mode;
  SetRegField990X(77, 1, 5, static_cast<uint16_t>(ReverseBits(code, 5)));
  return LP_OK;
}

extern "C" uint32_t GetCutVol990X(uint32_t* mode, uint32_t* level) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mode == nullptr || level == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() != 32) return LP_OK;
  const uint32_t code = Reversed(RegField990X(77, 1, 5), 5);
  uint32_t t = (code / 2) & 7u;
  // Reverses that inversion: code 11 has t = 5 and bit 4 clear, so the level is 7 - 5 = 2.
  if (code / 16 == 0) t = 7 - t;
  *level = (code / 16) * 8 + t;
  *mode = code & 1u;
  return LP_OK;
}

// Chip 14 clamps its arguments, whereas chip 32 refuses values out of range. Other chips return
// LP_OK without a change.
extern "C" uint32_t SetEFUSE900x(int32_t flag, int32_t value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  const uint32_t chip = Chip0x();
  if (chip == 14) {
    // At most 1 and 63; a negative argument counts as 0.
    const int32_t f = flag < 0 ? 0 : (flag > 1 ? 1 : flag);
    const int32_t v = value < 0 ? 0 : (value > 63 ? 63 : value);
    // Once this flag is set, the mA calculation uses 32 whatever value is stored beside it.
    SetRegField990X(72, 6, 6, static_cast<uint16_t>(f));
    SetRegField990X(72, 0, 5, static_cast<uint16_t>(v));
  } else if (chip == 32) {
    if (!InRange(flag, 0, 1) || !InRange(value, 0, 63)) return LP_OUT_OF_RANGE;
    int32_t t = value & 31;
    // Value 5 with flag 1 becomes t = 26 and code 53, while value 40 keeps t = 8 and sets bit 6.
    // ReadEfuse32 relies on this form.
    if (value / 32 == 0) t = FlipBits(t, 0, 5);
    const int32_t code = (value / 32) * 64 + t * 2 + flag;
    SetRegField990X(72, 3, 9, static_cast<uint16_t>(ReverseBits(code, 7)));
  }
  return LP_OK;
}

extern "C" uint32_t GetEFUSE900x(uint32_t* flag, uint32_t* value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (flag == nullptr || value == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t chip = Chip0x();
  if (chip == 14) {
    *value = RegField990X(72, 0, 5);
    *flag = RegField990X(72, 6, 6);
  } else if (chip == 32) {
    ReadEfuse32(flag, value);
  }
  return LP_OK;
}

extern "C" uint32_t SetCommonCurrent900x(uint32_t flag, int32_t index) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 32) return LP_OK;
  if (flag > 1 || !InRange(index, 0, 15)) return LP_OUT_OF_RANGE;
  // Doubling the table code leaves bit 0 free for the flag.
  const uint32_t v = CommonCurrentCode9001H[index] * 2 | flag;
  SetRegField990X(73, 5, 9, static_cast<uint16_t>(Reversed(v, 5)));
  return LP_OK;
}

extern "C" uint32_t GetCommonCurrent900x(uint32_t* flag, uint32_t* index) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (flag == nullptr || index == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() == 32) ReadCommonCurrent32(flag, index);
  return LP_OK;
}

// Updates the limits that SetCurrent990X checks together with their image words. Current codes
// already stored are not checked again.
extern "C" uint32_t SetResistance900x(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 14) return LP_OK;
  if (r > 0xFFFFu || g > 0xFFFFu || b > 0xFFFFu) return LP_OUT_OF_RANGE;
  m_nResistanceR0x = r;
  m_nResistanceG0x = g;
  m_nResistanceB0x = b;
  SetRegField990X(kResistanceWord, 0, 15, static_cast<uint16_t>(r));
  SetRegField990X(kResistanceWord + 1, 0, 15, static_cast<uint16_t>(g));
  SetRegField990X(kResistanceWord + 2, 0, 15, static_cast<uint16_t>(b));
  return LP_OK;
}

extern "C" uint32_t GetResistance900x(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  uint32_t v[3] = {0, 0, 0};
  if (Chip0x() == 14) {
    for (int32_t k = 0; k < 3; ++k) v[k] = RegField990X(kResistanceWord + k, 0, 15);
    // An image that stores no resistance reports the default of 20 for each colour.
    if (v[0] == 0 && v[1] == 0 && v[2] == 0) v[0] = v[1] = v[2] = 20;
  }
  // Reading also refreshes the limits used by SetCurrent990X, so this getter has a side effect:
  // when all three words are 0 the limits become 20, while the image keeps its zeros.
  m_nResistanceR0x = *r = v[0];
  m_nResistanceG0x = *g = v[1];
  m_nResistanceB0x = *b = v[2];
  return LP_OK;
}
