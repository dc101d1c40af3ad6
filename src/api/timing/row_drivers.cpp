// The row (scan) driver settings: banking mode, pull-down voltage and its cut per colour, and
// the four parameters of a line decoder with a register of its own. Each setting goes into its
// global, a summary field of the tail words and the row-driver fields of the driver block,
// which lie by chip id, IP version, row-decoder type and register layout.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "api/timing/replan.h"
#include "core/chip_groups.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// Writes outside the main image are dropped silently. The word is 64 bits wide so that a base
// address plus a table offset is checked at its true value before it is narrowed.
void Field(int64_t word, int32_t lo, int32_t hi, uint32_t value, uint8_t doubleBits = 0) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, doubleBits);
}

// A word outside the main image reads as 0, so callers cannot tell it from a field that really
// holds 0.
uint32_t ReadField(int64_t word, int32_t lo, int32_t hi) {
  if (!InMainImage(word)) return 0;
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(word), lo, hi, &v, 0, 0);
  return v;
}

// ---- The line decoder's own register

struct LineDecoderValues {
  uint32_t mode;
  uint32_t voltage;
  uint32_t option;
};

// The arguments as the setter takes them; min(x, n) clamps from above only, and each field
// keeps its width's low bits (negative arguments too).
struct LineDecoderArgs {
  // 64 bits hold both the signed and the unsigned arguments of the setter unchanged, so Min
  // compares them by their real value.
  int64_t mode;
  int64_t voltage;
  int64_t option;
};

int64_t Min(int64_t v, int64_t n) { return v < n ? v : n; }
// bits must stay below 32, since shifting 1u by its full width is undefined. The table below uses
// widths from 1 to 8.
uint32_t Low(int64_t v, uint32_t bits) { return static_cast<uint32_t>(v) & ((1u << bits) - 1u); }

// One place where the parameters can lie. The write and read of an entry must stay exact
// opposites, because the row setters read all the values, replace one and write them back. The
// conditions do not overlap, so at most one entry fits a given type and IP block state.
struct LineDecoderField {
  bool (*matches)(bool ipBlock, uint32_t type);
  void (*write)(const LineDecoderArgs& a);
  LineDecoderValues (*read)();
};

// clang-format off
const LineDecoderField kLineDecoderFields[] = {
    {[](bool ip, uint32_t t) { return !ip && (t == 21 || t == 22); },
     [](const LineDecoderArgs& a) {
       // Option sits in bits 6..7, mode in bits 4..5 and voltage in bits 0..3. Option 1, mode 3
       // and voltage 10 give 64 + 48 + 10 = 122, and the reader gets the same three values back
       // from 122.
       Field(24, 0, 7, Low(Min(a.option, 3) << 6 | Min(a.mode, 3) << 4 | Min(a.voltage, 15), 8));
     },
     [] {
       const uint32_t x = ReadField(24, 0, 7);
       return LineDecoderValues{(x >> 4) & 3u, x & 15u, (x >> 6) & 3u};
     }},
    {[](bool ip, uint32_t t) { return !ip && t == 9; },
     [](const LineDecoderArgs& a) { Field(22, 8, 11, Low(Min(a.mode, 1) << 3 | Min(a.voltage, 7), 4)); },
     [] {
       const uint32_t x = ReadField(22, 8, 11);
       return LineDecoderValues{(x >> 3) & 1u, x & 7u, 0};
     }},
    {[](bool ip, uint32_t t) { return ip && t == 9; },
     [](const LineDecoderArgs& a) {
       // The packed value is stored with 7 added. Mode 1 and voltage 7 pack to 15 and are stored
       // as 22, which still fits the five bits; mode 0 and voltage 0 are stored as 7.
       Field(13, 9, 13, Low((Min(a.mode, 1) << 3 | Min(a.voltage, 7)) + 7, 5));
     },
     [] {
       // The subtraction is unsigned and wraps if the field holds less than 7; the masks below
       // still keep mode and voltage within one and three bits.
       const uint32_t x = ReadField(13, 9, 13) - 7u;
       return LineDecoderValues{(x >> 3) & 1u, x & 7u, 0};
     }},
    {[](bool ip, uint32_t t) { return ip && t == 12; },
     [](const LineDecoderArgs& a) {
       // Same scheme with 9 added: mode 3 and voltage 3 pack to 15 and are stored as 24, within
       // the five bits.
       Field(13, 9, 13, Low((Min(a.mode, 3) << 2 | Min(a.voltage, 3)) + 9, 5));
     },
     [] {
       const uint32_t x = ReadField(13, 9, 13) - 9u;
       return LineDecoderValues{(x >> 2) & 3u, x & 3u, 0};
     }},
    {[](bool ip, uint32_t t) { return ip && t == 15; },
     [](const LineDecoderArgs& a) {
       // Here the voltage is on top: bits 2..5, then mode in bit 1 and option in bit 0. Voltage
       // 12, mode 1 and option 0 give 48 + 2 + 0 = 50.
       Field(44, 0, 5, Low(Min(a.voltage, 15) << 2 | Min(a.mode, 1) << 1 | Min(a.option, 1), 6));
     },
     [] {
       const uint32_t x = ReadField(44, 0, 5);
       return LineDecoderValues{(x >> 1) & 1u, (x >> 2) & 15u, x & 1u};
     }},
    {[](bool ip, uint32_t t) { return ip && (t == 16 || t == 17); },
     [](const LineDecoderArgs& a) { Field(13, 9, 12, Low(Min(a.mode, 1) << 3 | Min(a.voltage, 7), 4)); },
     [] {
       // The same packing as for type 9, but with no offset and in four bits instead of five.
       const uint32_t x = ReadField(13, 9, 12);
       return LineDecoderValues{(x >> 3) & 1u, x & 7u, 0};
     }},
    {[](bool ip, uint32_t t) { return ip && (t == 3 || t == 13); },
     [](const LineDecoderArgs& a) { Field(44, 0, 5, Low(a.voltage, 6)); },
     [] { return LineDecoderValues{m_nRowBankingMode[0], ReadField(44, 0, 5), 0}; }},
    {[](bool ip, uint32_t t) { return ip && t == 18; },
     [](const LineDecoderArgs& a) { Field(44, 2, 5, Low(Min(a.voltage, 15), 4)); },
     [] { return LineDecoderValues{m_nRowBankingMode[0], ReadField(44, 2, 5), 0}; }},
    {[](bool ip, uint32_t t) { return ip && t == 19; },
     [](const LineDecoderArgs& a) {
       Field(44, 1, 1, Low(Min(a.mode, 1), 1));
       // The voltage is stored upside down: 0 becomes 15, 3 becomes 12 and 7 becomes 8. The reader
       // subtracts from 15 again, so the 12 that the type table writes for type 19 reads as
       // voltage 3.
       Field(44, 2, 5, Low(15 - Min(a.voltage, 7), 4));
     },
     [] {
       return LineDecoderValues{ReadField(44, 1, 1), 15u - ReadField(44, 2, 5), 0};
     }},
    {[](bool ip, uint32_t t) { return ip && (t == 21 || t == 22); },
     [](const LineDecoderArgs& a) {
       // This layout has no room for the option, so it is dropped on writing and read as 0. Mode 3
       // and voltage 10 give 48 + 10 = 58.
       Field(13, 8, 13, Low(Min(a.mode, 3) << 4 | Min(a.voltage, 15), 6));
     },
     [] {
       const uint32_t x = ReadField(13, 8, 13);
       return LineDecoderValues{(x >> 4) & 3u, x & 15u, 0};
     }},
};
// clang-format on

const LineDecoderField* FindLineDecoderField() {
  // The search uses the current m_n9739Mode, so the type has to be stored before any line-decoder
  // access. Types without an entry, such as 6 or 24, give null.
  for (const LineDecoderField& f : kLineDecoderFields) {
    if (f.matches(HasIpBlock(), m_n9739Mode)) return &f;
  }
  return nullptr;
}

bool HasNoLineDecoder(uint32_t chip) { return chip == 5 || chip == 22 || Is990XChip(chip); }

// The line decoder's values as the getter reports them; false when it reports none.
bool ReadLineDecoder(LineDecoderValues* out) {
  // On false, *out is left untouched, so callers use it only after a true result.
  if (bLoad == 0 || HasNoLineDecoder(nchipID)) return false;
  const LineDecoderField* f = FindLineDecoderField();
  if (f == nullptr) return false;
  *out = f->read();
  return true;
}

// Reads the line decoder's parameters and writes them back with one replaced, as the row
// setters do; the write runs even where the type has no field (it then only clears the flag).
void SetLineDecoderMode(uint32_t mode) {
  // The zeros matter: GetLineDecoderPara can return without filling them in, when the chip has no
  // line decoder or the type has no entry.
  uint32_t m = 0, v = 0, o = 0, reserved = 0;
  GetLineDecoderPara(&m, &v, &o, &reserved);
  SetLineDecoderPara(static_cast<int32_t>(mode), v, static_cast<int32_t>(o), reserved);
}

void SetLineDecoderVoltage(uint32_t voltage) {
  // The voltage twin of SetLineDecoderMode: mode and option are read first because the fields are
  // written packed together, and a plain write would lose them.
  uint32_t m = 0, v = 0, o = 0, reserved = 0;
  GetLineDecoderPara(&m, &v, &o, &reserved);
  SetLineDecoderPara(static_cast<int32_t>(m), voltage, static_cast<int32_t>(o), reserved);
}

// ---- Driver-block fields

enum class Src : uint8_t { kR, kG, kB, kO1, kO2, kO3 };
// Bits of a field: 0..1; L = 4..5 (value & 3); G = 0..2 (value & 7); H = bit 2 (value >> 2);
// C = 3..5 (value & 7).
enum class Bits : uint8_t { k01, kL, kG, kH, kC };
enum class Dbl : uint8_t { kNo, kYes, kSclk };  // kSclk: doubled, and moved, when nSclk_mode is 1

// Words ICREGADDR + first + stride x n for n < count (+ sclkStep when nSclk_mode is 1).
struct FieldRun {
  // first is an offset from ICREGADDR, not an image word. Run(45, 8, 6, ...) covers offsets 45,
  // 53, 61, 69, 77 and 85.
  int16_t first;
  int16_t stride;
  uint8_t count;
  Bits bits;
  Src src;
  Dbl dbl;
  int16_t sclkStep;
};

constexpr FieldRun One(int16_t word, Bits bits, Src src, Dbl dbl = Dbl::kNo) {
  return {word, 1, 1, bits, src, dbl, 0};
}
constexpr FieldRun Run(int16_t first, int16_t stride, uint8_t count, Bits bits, Src src,
                       Dbl dbl = Dbl::kNo) {
  return {first, stride, count, bits, src, dbl, 0};
}
// The step is added only when nSclk_mode is not 0. Sclk(15, 16, ...) therefore writes offset 15
// normally and offset 31, doubled, in that mode.
constexpr FieldRun Sclk(int16_t first, int16_t step, Bits bits, Src src) {
  return {first, 1, 1, bits, src, Dbl::kSclk, step};
}

enum class Types : uint8_t { kA, kB, k678, kAny };

// kA is types 6, 7 and 8 plus 21, 22, 24 and 25, so a table that uses k678 instead leaves those
// last four without driver-block writes.
bool TypeIn(Types types, uint32_t t) {
  switch (types) {
    case Types::kA: return In(t, {6, 7, 8, 21, 22, 24, 25});
    case Types::kB: return t == 10 || t == 11;
    case Types::k678: return In(t, {6, 7, 8});
    case Types::kAny: return true;
  }
  return false;
}

// Chip groups of the driver-block tables; exclusive, so one row group applies.
enum class Group : uint8_t {
  // The L0 and L1 endings stand for m_nExtRegLayout being zero or non-zero; the same chip and
  // version then use different word offsets.
  k5,
  k7911,
  k1217,
  k8v10L0,
  k8v10L1,
  k8v9,
  k8Other,
  k9930L0,
  k9930L1,
  k4Other,
  kOther
};

bool Is9930Group(uint32_t c, uint32_t v) {
  return c == 6 || ((c == 4) && (v == 3 || v == 8)) || (c == 10 && v == 8) || c == 20;
}

// The order of the tests matters. Chip 8 is tried with versions 10 and 9 before its general case,
// and chip 4 goes through Is9930Group first: version 8 lands in a 9930 group, version 5 in
// k4Other. Chip 10 with a version other than 8 falls through to kOther.
Group ChipGroup() {
  const uint32_t c = nchipID;
  const uint32_t v = m_nVersionID;
  const bool layout1 = m_nExtRegLayout != 0;
  if (c == 5) return Group::k5;
  if (In(c, {7, 9, 11})) return Group::k7911;
  if (c == 12 || c == 17) return Group::k1217;
  if (c == 8 && v == 10) return layout1 ? Group::k8v10L1 : Group::k8v10L0;
  if (c == 8 && v == 9) return Group::k8v9;
  if (c == 8) return Group::k8Other;
  if (Is9930Group(c, v)) return layout1 ? Group::k9930L1 : Group::k9930L0;
  if (c == 4) return Group::k4Other;
  return Group::kOther;
}

// The span only points at the run arrays, so these must have static storage, as the
// namespace-scope tables below do.
struct DriverRow {
  Group group;
  Types types;
  std::span<const FieldRun> runs;
};

// kR, kG and kB take the colours as the caller gave them; kO1 to kO3 take them after
// ReorderRgbWords.
uint32_t SourceValue(Src src, const uint32_t (&v)[3], const uint16_t (&o)[3]) {
  switch (src) {
    case Src::kR: return v[0];
    case Src::kG: return v[1];
    case Src::kB: return v[2];
    case Src::kO1: return o[0];
    case Src::kO2: return o[1];
    case Src::kO3: return o[2];
  }
  return 0;
}

void WriteRun(const FieldRun& run, uint32_t value) {
  const uint8_t s = nSclk_mode != 0 ? 1 : 0;
  // Only kSclk depends on nSclk_mode; kYes asks for doubled bits in either mode. The same s also
  // moves the word, so the shift and the doubling go together.
  const uint8_t dbl = run.dbl == Dbl::kYes ? 1 : run.dbl == Dbl::kSclk ? s : 0;
  const int64_t first =
      int64_t{ICREGADDR} + run.first + (run.dbl == Dbl::kSclk ? run.sclkStep * s : 0);
  for (int64_t n = 0; n < run.count; ++n) {
    const int64_t word = first + run.stride * n;
    // A three-bit voltage can be split over two words: kL keeps the low two bits and kH the third.
    // For 6, kL writes 2 and kH writes 1.
    switch (run.bits) {
      case Bits::k01: Field(word, 0, 1, value & 3u, dbl); break;
      case Bits::kL: Field(word, 4, 5, value & 3u, dbl); break;
      case Bits::kG: Field(word, 0, 2, value & 7u, dbl); break;
      case Bits::kH: Field(word, 2, 2, (value >> 2) & 1u, dbl); break;
      case Bits::kC: Field(word, 3, 5, value & 7u, dbl); break;
    }
  }
}

// Writes the runs of the first row that fits the chip group and the current type, then stops. If
// no row fits, nothing is written, and the setting lives only in its global, the summary field
// and, where there is one, the line decoder.
template <size_t N>
void WriteDriverFields(const DriverRow (&rows)[N], const uint32_t (&v)[3]) {
  uint16_t o[3] = {0, 0, 0};
  ReorderRgbWords(static_cast<uint16_t>(v[2]), static_cast<uint16_t>(v[1]),
                  static_cast<uint16_t>(v[0]), &o[0], &o[1], &o[2]);
  const Group group = ChipGroup();
  for (const DriverRow& row : rows) {
    if (row.group != group || !TypeIn(row.types, m_n9739Mode)) continue;
    for (const FieldRun& run : row.runs) WriteRun(run, SourceValue(run.src, v, o));
    return;
  }
}

using B = Bits;
using S = Src;

// Banking mode, bits 0..1 of each word.
constexpr FieldRun kBank5[] = {Run(20, 1, 3, B::k01, S::kR)};
constexpr FieldRun kBank7911[] = {Sclk(15, 16, B::k01, S::kR)};
// One value for all colours: red goes into offsets 23, 27 and so on to 43, and 119 to 131. The B
// table also fills the two words before each of these, one per reordered colour.
constexpr FieldRun kBank1217A[] = {Run(23, 4, 6, B::k01, S::kR), Run(119, 4, 4, B::k01, S::kR)};
constexpr FieldRun kBank1217B[] = {Run(21, 4, 6, B::k01, S::kO1), Run(117, 4, 4, B::k01, S::kO1),
                                   Run(22, 4, 6, B::k01, S::kO2), Run(118, 4, 4, B::k01, S::kO2),
                                   Run(23, 4, 6, B::k01, S::kO3), Run(119, 4, 4, B::k01, S::kO3)};
constexpr FieldRun kBank8v10A[] = {Run(3, 4, 2, B::k01, S::kR), Run(107, 4, 2, B::k01, S::kR)};
constexpr FieldRun kBank8v10B[] = {Run(1, 4, 2, B::k01, S::kO1), Run(105, 4, 2, B::k01, S::kO1),
                                   Run(2, 4, 2, B::k01, S::kO2), Run(106, 4, 2, B::k01, S::kO2),
                                   Run(3, 4, 2, B::k01, S::kO3), Run(107, 4, 2, B::k01, S::kO3)};
constexpr FieldRun kBank8v9A[] = {Run(3, 4, 2, B::k01, S::kR), Run(139, 4, 2, B::k01, S::kR)};
// Laid out like kBank8v10B except for the second block, which starts at 137 instead of 105.
constexpr FieldRun kBank8v9B[] = {Run(1, 4, 2, B::k01, S::kO1), Run(137, 4, 2, B::k01, S::kO1),
                                  Run(2, 4, 2, B::k01, S::kO2), Run(138, 4, 2, B::k01, S::kO2),
                                  Run(3, 4, 2, B::k01, S::kO3), Run(139, 4, 2, B::k01, S::kO3)};
constexpr FieldRun kBank8Other[] = {One(15, B::k01, S::kR)};
// These chips take the colours as given, not reordered, one word each; the A table puts red alone
// into the last of the three words.
constexpr FieldRun kBank9930L0B[] = {One(29, B::k01, S::kR, Dbl::kYes),
                                     One(30, B::k01, S::kG, Dbl::kYes),
                                     One(31, B::k01, S::kB, Dbl::kYes)};
constexpr FieldRun kBank9930L0A[] = {One(31, B::k01, S::kR, Dbl::kYes)};
constexpr FieldRun kBank9930L1B[] = {Run(45, 8, 6, B::k01, S::kR, Dbl::kYes),
                                     Run(46, 8, 6, B::k01, S::kG, Dbl::kYes),
                                     Run(47, 8, 6, B::k01, S::kB, Dbl::kYes)};
constexpr FieldRun kBank9930L1A[] = {Run(47, 8, 6, B::k01, S::kR, Dbl::kYes)};
constexpr FieldRun kBankOtherA[] = {Run(40, 1, 3, B::k01, S::kR), Run(44, 1, 3, B::k01, S::kR)};
// Offsets 40 and 44 take red as plain fields, while 45..47 take red, green and blue with doubled
// bits.
constexpr FieldRun kBankOtherB[] = {
    One(40, B::k01, S::kR), One(44, B::k01, S::kR), One(45, B::k01, S::kR, Dbl::kYes),
    One(46, B::k01, S::kG, Dbl::kYes), One(47, B::k01, S::kB, Dbl::kYes)};

// The field-map chips 28..36 write no driver-block field; the setter keeps them out first.
constexpr DriverRow kBankRows[] = {
    {Group::k5, Types::kAny, kBank5},          {Group::k7911, Types::kA, kBank7911},
    {Group::k1217, Types::kA, kBank1217A},     {Group::k1217, Types::kB, kBank1217B},
    {Group::k8v10L0, Types::kA, kBank8v10A},   {Group::k8v10L0, Types::kB, kBank8v10B},
    {Group::k8v10L1, Types::kA, kBank1217A},   {Group::k8v10L1, Types::kB, kBank1217B},
    {Group::k8v9, Types::k678, kBank8v9A},     {Group::k8v9, Types::kB, kBank8v9B},
    {Group::k8Other, Types::kA, kBank8Other},  {Group::k9930L0, Types::kB, kBank9930L0B},
    {Group::k9930L0, Types::kA, kBank9930L0A}, {Group::k9930L1, Types::kB, kBank9930L1B},
    {Group::k9930L1, Types::kA, kBank9930L1A}, {Group::k4Other, Types::kA, kBankOtherA},
    {Group::k4Other, Types::kB, kBankOtherB},  {Group::kOther, Types::kA, kBankOtherA},
    {Group::kOther, Types::kB, kBankOtherB},
};

// Pull voltage: L = r's low 2 bits, G = the second 3-bit value, H = r's bit 2.
constexpr FieldRun kPull5[] = {Run(8, 1, 3, B::kL, S::kR), Run(8, 1, 3, B::kG, S::kG)};
// The two steps differ: with nSclk_mode on, the kL and kG word moves from 11 to 23, but the kH
// word moves from 59 to 119.
constexpr FieldRun kPull7911[] = {Sclk(11, 12, B::kL, S::kR), Sclk(11, 12, B::kG, S::kG),
                                  Sclk(59, 60, B::kH, S::kR)};
// Offset 55 holds two values side by side: the low bits of red in bits 4..5 and the second
// argument in bits 0..2. Red's third bit goes to offset 95.
constexpr FieldRun kPull1217A[] = {One(55, B::kL, S::kR), One(55, B::kG, S::kG),
                                   One(95, B::kH, S::kR)};
// Types 10 and 11 have no kG field, because here the second argument is a colour of its own.
constexpr FieldRun kPull1217B[] = {One(53, B::kL, S::kO1), One(54, B::kL, S::kO2),
                                   One(55, B::kL, S::kO3), One(93, B::kH, S::kO1),
                                   One(94, B::kH, S::kO2), One(95, B::kH, S::kO3)};
constexpr FieldRun kPull8A[] = {One(15, B::kL, S::kR), One(15, B::kG, S::kG),
                                One(63, B::kH, S::kR)};
constexpr FieldRun kPull8B[] = {One(13, B::kL, S::kO1), One(14, B::kL, S::kO2),
                                One(15, B::kL, S::kO3), One(61, B::kH, S::kO1),
                                One(62, B::kH, S::kO2), One(63, B::kH, S::kO3)};
constexpr FieldRun kPull8Other[] = {One(11, B::kL, S::kR), One(11, B::kG, S::kG),
                                    One(59, B::kH, S::kR)};
constexpr FieldRun kPull9930L0B[] = {
    One(21, B::kL, S::kR, Dbl::kYes),  One(22, B::kL, S::kG, Dbl::kYes),
    One(23, B::kL, S::kB, Dbl::kYes),  One(117, B::kH, S::kR, Dbl::kYes),
    One(118, B::kH, S::kG, Dbl::kYes), One(119, B::kH, S::kB, Dbl::kYes)};
constexpr FieldRun kPull9930L0A[] = {One(23, B::kL, S::kR, Dbl::kYes),
                                     One(23, B::kG, S::kG, Dbl::kYes),
                                     One(119, B::kH, S::kR, Dbl::kYes)};
constexpr FieldRun kPull9930L1B[] = {
    One(109, B::kL, S::kR, Dbl::kYes), One(110, B::kL, S::kG, Dbl::kYes),
    One(111, B::kL, S::kB, Dbl::kYes), One(189, B::kH, S::kR, Dbl::kYes),
    One(190, B::kH, S::kG, Dbl::kYes), One(191, B::kH, S::kB, Dbl::kYes)};
constexpr FieldRun kPull9930L1A[] = {One(111, B::kL, S::kR, Dbl::kYes),
                                     One(111, B::kG, S::kG, Dbl::kYes),
                                     One(191, B::kH, S::kR, Dbl::kYes)};
// Each group of three words gets the same bits, and red's third bit lies 184 words further on.
constexpr FieldRun kPullOtherA[] = {Run(16, 1, 3, B::kL, S::kR),  Run(20, 1, 3, B::kL, S::kR),
                                    Run(16, 1, 3, B::kG, S::kG),  Run(20, 1, 3, B::kG, S::kG),
                                    Run(200, 1, 3, B::kH, S::kR), Run(204, 1, 3, B::kH, S::kR)};
constexpr FieldRun kPullOtherB[] = {One(16, B::kL, S::kR),
                                    One(20, B::kL, S::kR),
                                    One(21, B::kL, S::kR, Dbl::kYes),
                                    One(22, B::kL, S::kG, Dbl::kYes),
                                    One(23, B::kL, S::kB, Dbl::kYes),
                                    One(200, B::kH, S::kR),
                                    One(204, B::kH, S::kR),
                                    One(205, B::kH, S::kR, Dbl::kYes),
                                    One(206, B::kH, S::kG, Dbl::kYes),
                                    One(207, B::kH, S::kB, Dbl::kYes)};

// clang-format off
constexpr DriverRow kPullRows[] = {
    {Group::k5, Types::kAny, kPull5},          {Group::k7911, Types::k678, kPull7911},
    {Group::k1217, Types::k678, kPull1217A},   {Group::k1217, Types::kB, kPull1217B},
    {Group::k8v10L0, Types::k678, kPull8A},    {Group::k8v10L0, Types::kB, kPull8B},
    {Group::k8v10L1, Types::k678, kPull1217A}, {Group::k8v10L1, Types::kB, kPull1217B},
    {Group::k8v9, Types::k678, kPull8A},       {Group::k8v9, Types::kB, kPull8B},
    {Group::k8Other, Types::k678, kPull8Other}, {Group::k9930L0, Types::kB, kPull9930L0B},
    {Group::k9930L0, Types::k678, kPull9930L0A}, {Group::k9930L1, Types::kB, kPull9930L1B},
    {Group::k9930L1, Types::k678, kPull9930L1A}, {Group::k4Other, Types::k678, kPullOtherA},
    {Group::k4Other, Types::kB, kPullOtherB},  {Group::kOther, Types::k678, kPullOtherA},
    {Group::kOther, Types::kB, kPullOtherB},
};
// clang-format on

// Pull-voltage cut, C = bits 3..5.
constexpr FieldRun kCut5[] = {Run(32, 1, 3, B::kC, S::kR)};
constexpr FieldRun kCut7911[] = {Sclk(27, 28, B::kC, S::kR)};
// Shared by chips 12 and 17 and by chip 8 version 10 in layout 1; the number in the name is the
// offset written.
constexpr FieldRun kCut63A[] = {One(63, B::kC, S::kR)};
constexpr FieldRun kCut63B[] = {One(61, B::kC, S::kO1), One(62, B::kC, S::kO2),
                                One(63, B::kC, S::kO3)};
constexpr FieldRun kCut31A[] = {One(31, B::kC, S::kR)};
constexpr FieldRun kCut31B[] = {One(29, B::kC, S::kO1), One(30, B::kC, S::kO2),
                                One(31, B::kC, S::kO3)};
constexpr FieldRun kCut8Other[] = {One(27, B::kC, S::kR)};
constexpr FieldRun kCut9930L0B[] = {One(53, B::kC, S::kR, Dbl::kYes),
                                    One(54, B::kC, S::kG, Dbl::kYes),
                                    One(55, B::kC, S::kB, Dbl::kYes)};
constexpr FieldRun kCut9930L0A[] = {One(55, B::kC, S::kR, Dbl::kYes)};
constexpr FieldRun kCut9930L1B[] = {One(125, B::kC, S::kR, Dbl::kYes),
                                    One(126, B::kC, S::kG, Dbl::kYes),
                                    One(127, B::kC, S::kB, Dbl::kYes)};
constexpr FieldRun kCut9930L1A[] = {One(127, B::kC, S::kR, Dbl::kYes)};
// Only k4Other uses this and the next table. kCutRows has no row for kOther, so on those chips the
// cut reaches no driver-block word.
constexpr FieldRun kCut4A[] = {Run(64, 1, 3, B::kC, S::kR), Run(68, 1, 3, B::kC, S::kR)};
constexpr FieldRun kCut4B[] = {One(64, B::kC, S::kR), One(68, B::kC, S::kR),
                               One(69, B::kC, S::kR, Dbl::kYes), One(70, B::kC, S::kG, Dbl::kYes),
                               One(71, B::kC, S::kB, Dbl::kYes)};

// clang-format off
constexpr DriverRow kCutRows[] = {
    {Group::k5, Types::kAny, kCut5},          {Group::k7911, Types::k678, kCut7911},
    {Group::k1217, Types::k678, kCut63A},     {Group::k1217, Types::kB, kCut63B},
    {Group::k8v10L0, Types::k678, kCut31A},   {Group::k8v10L0, Types::kB, kCut31B},
    {Group::k8v10L1, Types::k678, kCut63A},   {Group::k8v10L1, Types::kB, kCut63B},
    {Group::k8v9, Types::k678, kCut31A},      {Group::k8v9, Types::kB, kCut31B},
    {Group::k8Other, Types::k678, kCut8Other}, {Group::k9930L0, Types::kB, kCut9930L0B},
    {Group::k9930L0, Types::k678, kCut9930L0A}, {Group::k9930L1, Types::kB, kCut9930L1B},
    {Group::k9930L1, Types::k678, kCut9930L1A}, {Group::k4Other, Types::k678, kCut4A},
    {Group::k4Other, Types::kB, kCut4B},
};
// clang-format on

bool IsOeFieldMapChip(uint32_t c) { return In(c, {28, 30, 31, 33, 36}); }
// Chip 24 is added for the pull voltage and its cut, which skip the driver block on these chips.
// For banking, chip 24 has a branch of its own in the setter.
bool IsRowFieldMapChip(uint32_t c) { return c == 24 || IsOeFieldMapChip(c); }

// Types whose banking mode and voltage the line decoder holds.
bool LineDecoderType(uint32_t t) {
  return In(t, {3, 9, 12, 13, 15, 16, 17, 18, 19, 21, 22, 24, 25});
}
// Types 21, 22, 24 and 25 are left out. For 21 and 22 the line decoder's voltage carries the cut,
// so reading it as the pull voltage would overwrite m_nRowPullVoltage with the wrong setting.
bool LineDecoderVoltageType(uint32_t t) { return In(t, {3, 9, 12, 13, 15, 16, 17, 18, 19}); }

bool Differs(const uint32_t (&stored)[3], uint32_t r, uint32_t g, uint32_t b) {
  return stored[0] != r || stored[1] != g || stored[2] != b;
}

void Store(uint32_t (&stored)[3], uint32_t r, uint32_t g, uint32_t b) {
  stored[0] = r;
  stored[1] = g;
  stored[2] = b;
}

void WriteBankingSummary() {
  const uint32_t* v = m_nRowBankingMode;
  // Two bits per colour with red lowest: red 3, green 1 and blue 1 give 16 + 4 + 3 = 23.
  Field(999, 0, 5, ((v[2] & 3u) << 4 | (v[1] & 3u) << 2 | (v[0] & 3u)));
}

// Bit 2 of each voltage goes inverted into word 984 bits 4..6: on the field-map chips for every
// row-decoder type, since their decoders read it there for every type; elsewhere for the types
// whose decoders read it.
void WritePullSummary(bool bit2EveryType) {
  const uint32_t* v = m_nRowPullVoltage;
  // Only the low two bits of each voltage fit here. The types that allow up to 15 or 63 keep the
  // full number in the line decoder, which is where the getter reads it.
  Field(999, 6, 11, (v[2] & 3u) << 4 | (v[1] & 3u) << 2 | (v[0] & 3u));
  if (!bit2EveryType && !In(m_n9739Mode, {6, 7, 8, 10, 11})) return;
  // Red, green and blue use bits 4, 5 and 6. A voltage of 3 has bit 2 clear and writes 1; a
  // voltage of 6 has it set and writes 0.
  for (int32_t k = 0; k < 3; ++k) Field(984, 4 + k, 4 + k, ((v[k] >> 2) & 1u) == 0 ? 1 : 0);
}

void WriteCutSummary() {
  const uint32_t* v = m_nRowPullVoltageCut;
  // Red is split because types 21 and 22 allow up to 15: for 10, the low three bits give 2 here
  // and the fourth bit sets bit 14 of word 981. Green and blue keep three bits each in word 998.
  Field(999, 13, 15, v[0] & 7u);
  Field(998, 0, 5, (v[2] & 7u) << 3 | (v[1] & 7u));
  Field(981, 14, 14, (v[0] >> 3) & 1u);
}

// The limits follow the width of the field that takes the value, for example six bits for types 3
// and 13 and two for type 12. Colours that a type does not use are not checked. The current type
// decides, so it must be set before the voltage.
bool PullInRange(uint32_t r, uint32_t g, uint32_t b) {
  const uint32_t t = m_n9739Mode;
  if (In(t, {6, 7, 8})) return r <= 7 && g <= 7;
  if (t == 10 || t == 11) return r <= 7 && g <= 7 && b <= 7;
  if (In(t, {16, 17, 9, 19})) return r <= 7;
  if (t == 12) return r <= 3;
  if (t == 15 || t == 18) return r <= 15;
  if (t == 3 || t == 13) return r <= 63;
  if (t == 2) return r <= 3 && g <= 3 && b <= 3;
  return r <= 3;
}

bool CutInRange(uint32_t r, uint32_t g, uint32_t b) {
  const uint32_t t = m_n9739Mode;
  if (In(t, {2, 10, 11})) return r <= 7 && g <= 7 && b <= 7;
  // For types 21 and 22 the OE field-map chips also have a lower limit, so 0 is refused there but
  // accepted on other chips.
  if (t == 21 || t == 22) return IsOeFieldMapChip(nchipID) ? (r >= 5 && r <= 15) : r <= 15;
  return r <= 7;
}

bool NullAny(const uint32_t* r, const uint32_t* g, const uint32_t* b) {
  return r == nullptr || g == nullptr || b == nullptr;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetLineDecoderPara(int32_t nBankingMode, uint32_t nBankingVotage, int32_t nOPT,
                                       uint32_t /*nReserved*/) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (HasNoLineDecoder(nchipID)) return LP_NOT_FOR_CHIP;
  bUnchangedSinceLoad = 0;
  const LineDecoderField* f = FindLineDecoderField();
  // A type without an entry writes nothing and still returns LP_OK, which lets the row setters
  // call this without checking the type.
  if (f != nullptr) f->write({nBankingMode, nBankingVotage, nOPT});
  return LP_OK;
}

extern "C" uint32_t GetLineDecoderPara(uint32_t* mode, uint32_t* voltage, uint32_t* option,
                                       uint32_t* /*reserved*/) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (HasNoLineDecoder(nchipID)) return LP_NOT_FOR_CHIP;
  if (mode == nullptr || voltage == nullptr || option == nullptr) return LP_OUT_OF_RANGE;
  LineDecoderValues v{};
  // Load state and chip were checked above, so false here means the type has no entry. The outputs
  // then keep what the caller put in them, although the result is LP_OK.
  if (!ReadLineDecoder(&v)) return LP_OK;
  *mode = v.mode;
  *voltage = v.voltage;
  *option = v.option;
  return LP_OK;
}

extern "C" uint32_t SetRowBankingMode(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const bool allColours = In(m_n9739Mode, {2, 10, 11});
  // Green and blue are checked only for the types that use all three colours. For others they are
  // stored as given and cut to two bits when written.
  if (r > 3 || (allColours && (g > 3 || b > 3))) return LP_OUT_OF_RANGE;
  if (Differs(m_nRowBankingMode, r, g, b)) bUnchangedSinceLoad = 0;
  if (nchipID == 24) {
    Store(m_nRowBankingMode, r, g, b);
    WriteBankingSummary();
    // On chip 24 the line decoder is touched only for the types that have banking there, and the
    // driver block is not written at all.
    if (LineDecoderType(m_n9739Mode)) SetLineDecoderMode(r);
    return LP_OK;
  }
  // The write-back keeps the line decoder's present voltage and option, so setting the mode does
  // not disturb them.
  SetLineDecoderMode(r);
  Store(m_nRowBankingMode, r, g, b);
  WriteBankingSummary();
  if (!IsOeFieldMapChip(nchipID)) WriteDriverFields(kBankRows, m_nRowBankingMode);
  return LP_OK;
}

extern "C" uint32_t GetRowBankingMode(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (NullAny(r, g, b)) return LP_OUT_OF_RANGE;
  if (LineDecoderType(m_n9739Mode)) {
    LineDecoderValues v{};
    // The register wins over the stored value and refreshes it, so this getter can change a
    // global. For these types *g and *b are left as the caller had them.
    if (ReadLineDecoder(&v)) m_nRowBankingMode[0] = v.mode;
    *r = m_nRowBankingMode[0];
    return LP_OK;
  }
  *r = m_nRowBankingMode[0];
  *g = m_nRowBankingMode[1];
  *b = m_nRowBankingMode[2];
  return LP_OK;
}

extern "C" uint32_t SetRowPullVoltage(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!PullInRange(r, g, b)) return LP_OUT_OF_RANGE;
  if (IsRowFieldMapChip(nchipID)) {
    if (Differs(m_nRowPullVoltage, r, g, b)) bUnchangedSinceLoad = 0;
    Store(m_nRowPullVoltage, r, g, b);
    WritePullSummary(true);
    // The listed types keep no pull voltage in the line decoder; for 21 and 22 a write here would
    // replace the cut stored in the same bits.
    if (!In(m_n9739Mode, {1, 2, 6, 7, 8, 10, 11, 21, 22, 24, 25})) SetLineDecoderVoltage(r);
    return LP_OK;
  }
  SetLineDecoderVoltage(r);
  if (Differs(m_nRowPullVoltage, r, g, b)) bUnchangedSinceLoad = 0;
  Store(m_nRowPullVoltage, r, g, b);
  WritePullSummary(false);
  WriteDriverFields(kPullRows, m_nRowPullVoltage);
  return LP_OK;
}

extern "C" uint32_t GetRowPullVoltage(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (NullAny(r, g, b)) return LP_OUT_OF_RANGE;
  LineDecoderValues v{};
  if (LineDecoderVoltageType(m_n9739Mode) && ReadLineDecoder(&v)) {
    // The line decoder has one voltage for all colours, so all three stored values are replaced by
    // it and reported equal.
    Store(m_nRowPullVoltage, v.voltage, v.voltage, v.voltage);
  }
  *r = m_nRowPullVoltage[0];
  *g = m_nRowPullVoltage[1];
  *b = m_nRowPullVoltage[2];
  return LP_OK;
}

// Accepts any values and keeps none, even when nothing is loaded; the getter below reports 0 for
// each colour.
extern "C" uint32_t SetRowBankVoltage(uint32_t, uint32_t, uint32_t) { return LP_OK; }

extern "C" uint32_t GetRowBankVoltage(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (NullAny(r, g, b)) return LP_OUT_OF_RANGE;
  *r = 0;
  *g = 0;
  *b = 0;
  return LP_OK;
}

extern "C" uint32_t SetRowPullVoltageCut(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!CutInRange(r, g, b)) return LP_OUT_OF_RANGE;
  if (Differs(m_nRowPullVoltageCut, r, g, b)) bUnchangedSinceLoad = 0;
  Store(m_nRowPullVoltageCut, r, g, b);
  WriteCutSummary();
  // These types hold the cut in the line decoder's voltage bits and have no row in kCutRows, so
  // the work ends here. The summary above is written in either case.
  if (m_n9739Mode == 21 || m_n9739Mode == 22) {
    SetLineDecoderVoltage(r);
    return LP_OK;
  }
  if (IsRowFieldMapChip(nchipID)) return LP_OK;
  WriteDriverFields(kCutRows, m_nRowPullVoltageCut);
  return LP_OK;
}

// Reads the stored values only, without going back to the line decoder, so a change made through
// SetLineDecoderPara does not show up here.
extern "C" uint32_t GetRowPullVoltageCut(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (NullAny(r, g, b)) return LP_OUT_OF_RANGE;
  *r = m_nRowPullVoltageCut[0];
  *g = m_nRowPullVoltageCut[1];
  *b = m_nRowPullVoltageCut[2];
  return LP_OK;
}
