// First-line values: three per-colour values that compensate each colour's first scan line.
// The register chips place them by the panel's colour order into the IP block (minus a common
// offset on newer IP versions), chip 20 into its tail words, the field-map chips into their
// register fields; the 32-bit-word chips keep one value.
#include "api/column/first_line.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "api/column/error_gain.h"
#include "core/chip_groups.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr uint32_t kMaxFirstLine = 15;
constexpr uint32_t kMaxFirstLine9931 = 127;
// The widths of the field-map chips' first-line fields.
constexpr uint32_t kMaxFirstLine9953 = 511;
constexpr uint32_t kMaxFirstLine9950 = 255;

// A 4-bit value in one field, or split over two words (bits 0..1 in the first field, 2..3 in
// the second); word offsets are from IPREGADDR.
struct Part4 {
  int32_t offset, lo, hi;
};
struct Slot {
  Part4 low, high;  // high.offset < 0: one field of four bits
};
constexpr Slot kSplitSlot{{6, 14, 15}, {7, 0, 1}};
constexpr Slot kSlotIp7{{7, 2, 5}, {-1, 0, 0}};
constexpr Slot kSlotIp6{{6, 10, 13}, {-1, 0, 0}};

// Where the three channel values o0, o1, o2 go.
struct Layout {
  Slot slot[3];
};
constexpr Layout kLayoutA{{kSlotIp7, kSplitSlot, kSlotIp6}};
constexpr Layout kLayoutB{{kSlotIp6, kSplitSlot, kSlotIp7}};

bool UsesLayoutA() {
  if (InChipSet(nchipID, {7, 9, 11})) return true;
  return InChipSet(nchipID, {4, 6, 10, 13}) && InChipSet(m_n9739Mode, {2, 10, 11});
}
const Layout& SelectedLayout() { return UsesLayoutA() ? kLayoutA : kLayoutB; }

constexpr int32_t kOffsetWord = 44;  // bits 6..9: the common offset
constexpr int32_t kOffsetLo = 6;
constexpr int32_t kOffsetHi = 9;

// Newer IP versions keep the smallest value once, in the offset field, and the rest above it.
bool UsesCommonOffset() {
  return (m_nIPVersion > 196 || m_nIPVersion == 0) && !InChipSet(nchipID, {8, 12, 17, 20});
}

int32_t IpWord(int32_t offset) { return static_cast<int32_t>(IPREGADDR) + offset; }

uint16_t Field(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

void WriteSlot(const Slot& s, uint16_t v) {
  if (s.high.offset < 0) {
    SetRegField(IpWord(s.low.offset), s.low.lo, s.low.hi, v, 0, 0);
    return;
  }
  SetRegField(IpWord(s.low.offset), s.low.lo, s.low.hi, static_cast<uint16_t>(v & 3u), 0, 0);
  SetRegField(IpWord(s.high.offset), s.high.lo, s.high.hi, static_cast<uint16_t>(v >> 2), 0, 0);
}

uint16_t ReadSlot(const Slot& s) {
  const uint16_t low = Field(IpWord(s.low.offset), s.low.lo, s.low.hi);
  if (s.high.offset < 0) return low;
  return static_cast<uint16_t>((low & 3u) |
                               (Field(IpWord(s.high.offset), s.high.lo, s.high.hi) & 3u) << 2);
}

// The three slots and the offset field as stored.
struct StoredFields {
  uint16_t slot[3];
  uint16_t offset;
  bool operator==(const StoredFields&) const = default;
};
StoredFields ReadStoredFields() {
  const Layout& layout = SelectedLayout();
  return {{ReadSlot(layout.slot[0]), ReadSlot(layout.slot[1]), ReadSlot(layout.slot[2])},
          Field(kOffsetWord, kOffsetLo, kOffsetHi)};
}

bool IsAliasOf24() { return m_nAlias25 != 0 || m_nAlias27 != 0 || m_nAlias29 != 0; }

bool SecondPadValueSet() { return ((MainWord(1003) >> 2) & 3u) != 0; }

struct Rgb {
  uint32_t r, g, b;
};

Rgb Restored(const RegFieldTriple& t) {
  uint16_t r = 0, g = 0, b = 0;
  RestoreRgbWords(static_cast<uint16_t>(t.v[0]), static_cast<uint16_t>(t.v[1]),
                  static_cast<uint16_t>(t.v[2]), &r, &g, &b);
  return {r, g, b};
}

RegFieldTriple Reordered(uint32_t r, uint32_t g, uint32_t b) {
  uint16_t o0 = 0, o1 = 0, o2 = 0;
  ReorderRgbWords(static_cast<uint16_t>(r), static_cast<uint16_t>(g), static_cast<uint16_t>(b), &o0,
                  &o1, &o2);
  return {{o0, o1, o2}};
}

bool Differs(const RegFieldTriple& t, const RegFieldTriple& u) {
  return t.v[0] != u.v[0] || t.v[1] != u.v[1] || t.v[2] != u.v[2];
}

// Stores a triple, clearing the unchanged mark when it differs.
void Store(RegFieldTriple& field, const RegFieldTriple& value) {
  if (Differs(field, value)) bUnchangedSinceLoad = 0;
  field = value;
}

bool AllAtMost(uint32_t limit, uint32_t r, uint32_t g, uint32_t b) {
  return r <= limit && g <= limit && b <= limit;
}

uint32_t SetFirstLine24(uint32_t r, uint32_t g, uint32_t b) {
  if (!IsAliasOf24()) return LP_OK;
  if (!AllAtMost(kMaxFirstLine, r, g, b)) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  M_FS = {{1, 1, 1}};
  N1_DELTA_FS = {{r, g, b}};
  return LP_OK;
}

uint32_t SetFirstLine9953(uint32_t r, uint32_t g, uint32_t b) {
  const uint32_t limit = m_n9950 != 0 ? kMaxFirstLine9950 : kMaxFirstLine9953;
  if (!AllAtMost(limit, r, g, b)) return LP_OUT_OF_RANGE;  // the fields' widths
  if (m_n9950 != 0) {
    Store(ZQ9950_CURRDELTA_FS, Reordered(r, g, b));
  } else if (!SecondPadValueSet()) {
    const RegFieldTriple o = Reordered(r, g, b);
    Store(CURRDELTA_2FS_9953, o);
    Store(CURRDELTA_0FS_9953, o);
    Store(CURRDELTA_1FS_9953, o);
  } else {
    Store(CURRDELTA_2FS_9953, {{r, r, r}});
    Store(CURRDELTA_1FS_9953, {{g, g, g}});
    Store(CURRDELTA_0FS_9953, {{b, b, b}});
  }
  return LP_OK;
}

constexpr int32_t kWord9931RG = 960;  // bits 0..6 red, 8..14 green
constexpr int32_t kWord9931B = 959;   // bits 0..6 blue

uint32_t SetFirstLine9931(uint32_t r, uint32_t g, uint32_t b) {
  if (!AllAtMost(kMaxFirstLine9931, r, g, b)) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  m_nFirstLine9931[0] = r;
  m_nFirstLine9931[1] = g;
  m_nFirstLine9931[2] = b;
  SetRegField(kWord9931RG, 0, 6, static_cast<uint16_t>(r), 0, 0);
  SetRegField(kWord9931RG, 8, 14, static_cast<uint16_t>(g), 0, 0);
  SetRegField(kWord9931B, 0, 6, static_cast<uint16_t>(b), 0, 0);
  return LP_OK;
}

// Chip 7's gains depend on the first line: each colour's gain is written again.
void ReapplyGainsId7() {
  for (uint32_t colour = 0; colour < 3; ++colour) {
    double a = 0.0, b = 0.0, c = 0.0, gain = 0.0;
    if (GetErrorId7(colour, &a, &b, &c, &gain) == LP_OK) SetErrorId7(3, colour, a, b, c, gain);
  }
}

uint32_t SetFirstLineRegisters(uint32_t r, uint32_t g, uint32_t b) {
  if (!AllAtMost(kMaxFirstLine, r, g, b)) return LP_OUT_OF_RANGE;
  // Chip 7 re-solves after the first line and after each colour's gain; only the last solve
  // leaves anything, and the fields written between take no part in it.
  std::optional<OneBlankingSolve> oneSolve;
  if (nchipID == 7) oneSolve.emplace();
  if (r != m_nFirstLine9929[0] || g != m_nFirstLine9929[1] || b != m_nFirstLine9929[2]) {
    m_nFirstLine9929[0] = r;
    m_nFirstLine9929[1] = g;
    m_nFirstLine9929[2] = b;
    calcBlack();
    bUnchangedSinceLoad = 0;
  }
  const StoredFields before = ReadStoredFields();
  RegFieldTriple o = Reordered(r, g, b);
  if (UsesCommonOffset()) {
    const uint32_t m = std::min({o.v[0], o.v[1], o.v[2]});
    for (uint32_t& v : o.v) v -= m;
    SetRegField(kOffsetWord, kOffsetLo, kOffsetHi, static_cast<uint16_t>(m), 0, 0);
  }
  const Layout& layout = SelectedLayout();
  for (int32_t k = 0; k < 3; ++k) WriteSlot(layout.slot[k], static_cast<uint16_t>(o.v[k]));
  if (ReadStoredFields() != before)
    bUnchangedSinceLoad = 0;  // the fields need not match the globals
  if (nchipID == 7) ReapplyGainsId7();
  return LP_OK;
}

// Chip 22: the range of the register chips, nothing stored (its block is rebuilt).
uint32_t SetFirstLine22(uint32_t r, uint32_t g, uint32_t b) {
  return AllAtMost(kMaxFirstLine, r, g, b) ? LP_OK : LP_OUT_OF_RANGE;
}

Rgb GetFirstLine24() {
  if (!IsAliasOf24()) return {0, 0, 0};
  return {N1_DELTA_FS.v[0], N1_DELTA_FS.v[1], N1_DELTA_FS.v[2]};
}

Rgb GetFirstLine9953() {
  if (m_n9950 != 0) return Restored(ZQ9950_CURRDELTA_FS);
  if (!SecondPadValueSet()) return Restored(CURRDELTA_0FS_9953);
  return {CURRDELTA_2FS_9953.v[0], CURRDELTA_1FS_9953.v[0], CURRDELTA_0FS_9953.v[0]};
}

Rgb GetFirstLine9931() {
  m_nFirstLine9931[0] = Field(kWord9931RG, 0, 6);
  m_nFirstLine9931[1] = Field(kWord9931RG, 8, 14);
  m_nFirstLine9931[2] = Field(kWord9931B, 0, 6);
  return {m_nFirstLine9931[0], m_nFirstLine9931[1], m_nFirstLine9931[2]};
}

Rgb GetFirstLineRegisters() {
  const Layout& layout = SelectedLayout();
  uint16_t r = 0, g = 0, b = 0;
  RestoreRgbWords(ReadSlot(layout.slot[0]), ReadSlot(layout.slot[1]), ReadSlot(layout.slot[2]), &r,
                  &g, &b);
  Rgb v{r, g, b};
  if (UsesCommonOffset()) {
    const uint32_t m = Field(kOffsetWord, kOffsetLo, kOffsetHi);
    v = {v.r + m, v.g + m, v.b + m};
  }
  m_nFirstLine9929[0] = v.r;
  m_nFirstLine9929[1] = v.g;
  m_nFirstLine9929[2] = v.b;
  return v;
}

constexpr int64_t kFirstLineLongWord = 67;  // three copies: bits 17..20, 21..24, 25..28

bool HasSingleFirstLine(uint32_t chip) { return chip == 0 || chip == 1 || chip == 3; }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetFirstLine9929(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (RebuildsRegisterBlock(nchipID)) return SetFirstLine22(r, g, b);
  switch (nchipID) {
    case 24: return SetFirstLine24(r, g, b);
    case 33:
    case 36: return SetFirstLine9953(r, g, b);
    case 20: return SetFirstLine9931(r, g, b);
    default: return SetFirstLineRegisters(r, g, b);
  }
}

extern "C" uint32_t GetFirstLine9929(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  if (RebuildsRegisterBlock(nchipID)) return LP_OK;
  Rgb v{};
  switch (nchipID) {
    case 24: v = GetFirstLine24(); break;
    case 33:
    case 36: v = GetFirstLine9953(); break;
    case 20: v = GetFirstLine9931(); break;
    default: v = GetFirstLineRegisters(); break;
  }
  *r = v.r;
  *g = v.g;
  *b = v.b;
  return LP_OK;
}

extern "C" uint32_t SetFirstLine(int32_t value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!HasSingleFirstLine(nchipID)) return LP_CANNOT_COMPUTE;
  if (value < 0 || value > static_cast<int32_t>(kMaxFirstLine)) return LP_CANNOT_COMPUTE;
  const uint32_t v = static_cast<uint32_t>(value);
  const uint32_t before = LongWord(kFirstLineLongWord);
  const bool changed = m_nFirstLine != v;
  m_nFirstLine = v;
  SetLongField(kFirstLineLongWord, 17, 20, v);
  SetLongField(kFirstLineLongWord, 21, 24, v);
  SetLongField(kFirstLineLongWord, 25, 28, v);
  if (changed || LongWord(kFirstLineLongWord) != before) bUnchangedSinceLoad = 0;
  return LP_OK;
}

extern "C" uint32_t GetFirstLine(uint32_t* value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = m_nFirstLine;
  return LP_OK;
}
