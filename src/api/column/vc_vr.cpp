// Indexed access to the analog reference, current and detection fields of chip 22 and the
// field-map chips: each index names a set of register variables, written in the panel's
// colour order (and, with the second MPad value set, in the board's rotation of it).
#include <algorithm>
#include <cstdint>

#include "core/colour_order.h"
#include "core/state.h"
#include "drivers/registers/build_ic_registers.h"
#include "ledparam/column.h"
#include "ledparam/family990x.h"
#include "params/column.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

// Three components travelling together. Depending on the step they are the caller's a, b, c or the
// same values after Reorder, so keep track of which order a variable holds.
struct Rgb {
  uint32_t v[3];
};

// Goes through 16-bit words, so only the low 16 bits of each component survive: 65537 comes back
// as 1.
Rgb Reorder(Rgb in) {
  uint16_t o[3] = {};
  ReorderRgbWords(static_cast<uint16_t>(in.v[0]), static_cast<uint16_t>(in.v[1]),
                  static_cast<uint16_t>(in.v[2]), &o[0], &o[1], &o[2]);
  return {{o[0], o[1], o[2]}};
}

// The getters' counterpart of Reorder, also limited to 16 bits per component.
Rgb Restore(Rgb in) {
  uint16_t o[3] = {};
  RestoreRgbWords(static_cast<uint16_t>(in.v[0]), static_cast<uint16_t>(in.v[1]),
                  static_cast<uint16_t>(in.v[2]), &o[0], &o[1], &o[2]);
  return {{o[0], o[1], o[2]}};
}

// Rot1 turns {1, 2, 3} into {3, 1, 2} and Rot2 turns it into {2, 3, 1}; applying one after the
// other gives the start order back.
Rgb Rot1(Rgb x) { return {{x.v[2], x.v[0], x.v[1]}}; }
Rgb Rot2(Rgb x) { return {{x.v[1], x.v[2], x.v[0]}}; }
Rgb Of(const RegFieldTriple& t) { return {{t.v[0], t.v[1], t.v[2]}}; }
void Put(RegFieldTriple& t, Rgb x) { std::copy(x.v, x.v + 3, t.v); }
Rgb Each(Rgb x, uint32_t (*f)(uint32_t)) { return {{f(x.v[0]), f(x.v[1]), f(x.v[2])}}; }
Rgb Same(uint32_t v) { return {{v, v, v}}; }

// The second MPad value (image word 1003 bits 2..3).
uint32_t M2() {
  // The zeros matter: the status of GetMPad is not looked at, so outputs it leaves alone read as
  // 0, which selects the layout without rotation.
  uint32_t r = 0, g = 0, b = 0;
  GetMPad(&r, &g, &b);
  return g;
}

// Decides which of the two outer registers gets Rot1 and which gets Rot2; the register holding the
// unrotated values does not depend on it.
bool BoardFlag() { return m_nHubBoardFlag != 0; }

// ---- Chip 22: one variable per colour

struct Single3 {
  uint32_t* r;
  uint32_t* g;
  uint32_t* b;
};

// The position in the table is the caller's index, and the numbering has gaps: index 3 is VC8, not
// VC7. Inserting or moving a row changes what existing callers address.
const Single3 kVc9832[] = {{&reg9832::VC4_R, &reg9832::VC4_G, &reg9832::VC4_B},
                           {&reg9832::VC5_R, &reg9832::VC5_G, &reg9832::VC5_B},
                           {&reg9832::VC6_R, &reg9832::VC6_G, &reg9832::VC6_B},
                           {&reg9832::VC8_R, &reg9832::VC8_G, &reg9832::VC8_B},
                           {&reg9832::VC9_R, &reg9832::VC9_G, &reg9832::VC9_B}};
// Indexed by position as well: 0..2 are VR1..VR3, then 3 is VR7 and 4..6 are VR10..VR12.
const Single3 kVr9832[] = {{&reg9832::VR1_R, &reg9832::VR1_G, &reg9832::VR1_B},
                           {&reg9832::VR2_R, &reg9832::VR2_G, &reg9832::VR2_B},
                           {&reg9832::VR3_R, &reg9832::VR3_G, &reg9832::VR3_B},
                           {&reg9832::VR7_R, &reg9832::VR7_G, &reg9832::VR7_B},
                           {&reg9832::VR10_R, &reg9832::VR10_G, &reg9832::VR10_B},
                           {&reg9832::VR11_R, &reg9832::VR11_G, &reg9832::VR11_B},
                           {&reg9832::VR12_R, &reg9832::VR12_G, &reg9832::VR12_B}};

// The 64-bit index takes the unsigned VC index and the signed VR index without wrapping: -1 fails
// the lower test and 4294967295 the upper one, and both give null.
template <size_t N>
const Single3* SingleAt(const Single3 (&table)[N], int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(N) ? &table[index] : nullptr;
}

// ---- Chip 24: the VC triples of each colour; the alias chips add the single triples

struct ColourTriples {
  RegFieldTriple* r;
  RegFieldTriple* g;
  RegFieldTriple* b;
};

// Index 3 is VC1, placed after VC2..VC4.
const ColourTriples kVc9937[] = {{&VC2_R, &VC2_G, &VC2_B},
                                 {&VC3_R, &VC3_G, &VC3_B},
                                 {&VC4_R, &VC4_G, &VC4_B},
                                 {&VC1_R, &VC1_G, &VC1_B}};
// Reached through indices 4..14, in this order, and only when Alias9937() holds.
RegFieldTriple* const kAliasSingles9937[] = {&IOP_AMP,     &IOP_F,       &ICLOSE, &M_V3,
                                             &N2V3_ON,     &N2V3_OFF,    &M_MREF, &SV_DET,
                                             &V_DET1_OPEN, &V_DET2_OPEN, &MV_QW};
constexpr uint32_t kFirstSingle9937 = 4;

bool Alias9937() { return m_nAlias25 != 0 || m_nAlias29 != 0; }

// The alias chips keep the VC values doubled: 5 is stored as 10, and Half gives 5 again on
// reading. The single triples are stored undoubled.
uint32_t Twice(uint32_t v) { return 2 * v; }
uint32_t Half(uint32_t v) { return v >> 1; }

bool Set9937(uint32_t index, Rgb x) {
  if (index < 4) {
    const ColourTriples& t = kVc9937[index];
    if (!Alias9937()) {
      Put(*t.r, x), Put(*t.g, x), Put(*t.b, x);
      return true;
    }
    const Rgb d = Each(x, Twice);
    if (M2() == 0) {
      Put(*t.r, d), Put(*t.g, d), Put(*t.b, d);
      return true;
    }
    // With p = {1, 2, 3} red takes {1, 2, 3}; without the board flag green takes {2, 3, 1} and
    // blue {3, 1, 2}, and with it these two swap. Red stays unrotated because Get9937 reads back
    // from it alone.
    const Rgb p = Reorder(d);
    Put(*t.r, p);
    Put(*t.g, BoardFlag() ? Rot1(p) : Rot2(p));
    Put(*t.b, BoardFlag() ? Rot2(p) : Rot1(p));
    return true;
  }
  // The index is at least 4 here, so the unsigned subtraction cannot wrap.
  const uint32_t k = index - kFirstSingle9937;
  if (!Alias9937() || k >= std::size(kAliasSingles9937)) return false;
  Put(*kAliasSingles9937[k], x);
  return true;
}

bool Get9937(uint32_t index, Rgb* out) {
  if (index < 4) {
    // Red is enough: the setter gives green and blue either the same values or rotations of them.
    const Rgb r = Of(*kVc9937[index].r);
    if (!Alias9937()) *out = r;
    else *out = Each(M2() == 0 ? r : Restore(r), Half);
    return true;
  }
  const uint32_t k = index - kFirstSingle9937;
  if (!Alias9937() || k >= std::size(kAliasSingles9937)) return false;
  *out = Of(*kAliasSingles9937[k]);
  return true;
}

// ---- Chips 28, 30, 31: three register groups written first, middle, last; then V1

struct Group3 {
  // Which member holds the unrotated values matters to the getter: with M2() not 0 it is the
  // middle one, otherwise the three are equal.
  RegFieldTriple* first;
  RegFieldTriple* middle;
  RegFieldTriple* last;
};

const Group3 kGroups9958[] = {{&V20, &V21, &V22}, {&V30, &V31, &V32}, {&V40, &V41, &V42}};
constexpr uint32_t kV1Index9958 = 3;

bool Set9958(uint32_t index, Rgb x) {
  // Tested before the table bound, since 3 is already past the three groups. V1 is stored in the
  // caller's order, with neither Reorder nor rotation, and is read back the same way.
  if (index == kV1Index9958) {
    Put(V1, x);
    return true;
  }
  if (index >= std::size(kGroups9958)) return false;
  const Group3& g = kGroups9958[index];
  if (M2() == 0) {
    Put(*g.first, x), Put(*g.middle, x), Put(*g.last, x);
    return true;
  }
  // For p = {1, 2, 3} without the board flag, first takes {3, 1, 2}, middle {1, 2, 3} and last {2,
  // 3, 1}.
  const Rgb p = Reorder(x);
  Put(*g.middle, p);
  Put(*g.first, BoardFlag() ? Rot2(p) : Rot1(p));
  Put(*g.last, BoardFlag() ? Rot1(p) : Rot2(p));
  return true;
}

bool Get9958(uint32_t index, Rgb* out) {
  if (index == kV1Index9958) {
    *out = Of(V1);
    return true;
  }
  if (index >= std::size(kGroups9958)) return false;
  const Group3& g = kGroups9958[index];
  *out = M2() == 0 ? Of(*g.first) : Restore(Of(*g.middle));
  return true;
}

// ---- The 9950 (chip 36 with m_n9950): the values in channel order

RegFieldTriple* const kPlain9950[] = {&ZQ9950_V2, &ZQ9950_V3, &ZQ9950_V4,   &ZQ9950_MSV,
                                      &ZQ9950_V5, nullptr,    &ZQ9950_CURR0};
// The entry for this index in kPlain9950 is null, so both accessors must branch on it before they
// dereference the table.
constexpr uint32_t kQwIndex9950 = 5;
constexpr uint32_t kV5Index9950 = 4;
// The bits each index's fields hold (the QW index packs ONN2, ONN1 and EDG into five).
constexpr uint32_t kBits9950[] = {5, 5, 5, 1, 5, 5, 8};
static_assert(std::size(kBits9950) == std::size(kPlain9950));

// A value wider than its field would be cut by the driver block and lost on reopen.
bool Fits9950(uint32_t index, Rgb x) {
  // An unknown index passes on purpose of the order of checks: Set9950 then refuses it without
  // storing, and the caller gets LP_OK rather than LP_OUT_OF_RANGE.
  if (index >= std::size(kBits9950)) return true;
  // A width of 5 allows 0..31, 1 allows 0..1 and 8 allows 0..255.
  const uint32_t max = (1u << kBits9950[index]) - 1u;
  return x.v[0] <= max && x.v[1] <= max && x.v[2] <= max;
}

bool Set9950(uint32_t index, Rgb x) {
  if (index >= std::size(kPlain9950)) return false;
  const Rgb p = Reorder(x);
  if (index == kQwIndex9950) {
    // Bits 3..4 go to ONN2, bits 1..2 to ONN1, and bit 0 goes inverted to EDG. For example 22
    // (binary 10110) gives ONN2 = 2, ONN1 = 3 and EDG = 1.
    Put(ZQ9950_QW_ONN2, Each(p, [](uint32_t v) { return (v >> 3) & 3u; }));
    Put(ZQ9950_QW_ONN1, Each(p, [](uint32_t v) { return (v >> 1) & 3u; }));
    Put(ZQ9950_QW_EDG, Each(p, [](uint32_t v) { return 1u - (v & 1u); }));
  } else {
    Put(*kPlain9950[index], p);
    // Storing V5 also clears MV_QW in its three components.
    if (index == kV5Index9950) Put(ZQ9950_MV_QW, Same(0));
  }
  return true;
}

bool Get9950(uint32_t index, Rgb* out) {
  if (index >= std::size(kPlain9950)) return false;
  if (index != kQwIndex9950) {
    *out = Restore(Of(*kPlain9950[index]));
    return true;
  }
  Rgb packed{};
  for (int i = 0; i < 3; ++i) {
    // Inverse of the split in Set9950: 8 * 2 + 2 * 3 + (1 - 1) = 22. EDG has to be 0 or 1, or the
    // unsigned subtraction wraps.
    packed.v[i] = 8 * ZQ9950_QW_ONN2.v[i] + 2 * ZQ9950_QW_ONN1.v[i] + (1 - ZQ9950_QW_EDG.v[i]);
  }
  *out = Restore(packed);
  return true;
}

// ---- The 9953 and the 6853 (chip 33, chip 36 without m_n9950)

struct Trio {
  RegFieldTriple* t0;
  RegFieldTriple* t1;
  RegFieldTriple* t2;
};

const Trio kTrios9953[] = {{&V2_0_9953, &V2_1_9953, &V2_2_9953},
                           {&V3_0_9953, &V3_1_9953, &V3_2_9953},
                           {&V4_0_9953, &V4_1_9953, &V4_2_9953}};
constexpr Trio kCurrents9953 = {&CURR0_0, &CURR0_1, &CURR0_2};
constexpr uint32_t kMaxCurrent9953 = 511;
constexpr uint32_t kMaxQw9953 = 3;

// Values above the limit are lowered, not refused, so a current of 600 is stored and read back as
// 511.
uint32_t LowerToCurrent(uint32_t v) { return std::min(v, kMaxCurrent9953); }
uint32_t LowerToQw(uint32_t v) { return std::min(v, kMaxQw9953); }

// M2 not 0: the three registers of a trio take c, b and a in every component.
void PutTrio(const Trio& t, Rgb p, Rgb x, uint32_t (*lower)(uint32_t)) {
  // p is the reordered triple and x the caller's own. Without the second MPad value the three
  // registers share p. With it x is used instead: {10, 20, 30} puts 30 throughout t0, 20
  // throughout t1 and 10 throughout t2.
  if (M2() == 0) {
    const Rgb v = lower != nullptr ? Each(p, lower) : p;
    Put(*t.t0, v), Put(*t.t1, v), Put(*t.t2, v);
    return;
  }
  const Rgb v = lower != nullptr ? Each(x, lower) : x;
  Put(*t.t0, Same(v.v[2])), Put(*t.t1, Same(v.v[1])), Put(*t.t2, Same(v.v[0]));
}

Rgb GetTrio(const Trio& t) {
  // Each register holds one value three times, so component 0 is enough, and no Restore is needed
  // because the setter stored the caller's order.
  if (M2() != 0) return {{t.t2->v[0], t.t1->v[0], t.t0->v[0]}};
  return Restore(Of(*t.t0));
}

bool Set9953(uint32_t index, Rgb x) {
  const Rgb p = Reorder(x);
  switch (index) {
    case 0:
    case 1:
    case 2: PutTrio(kTrios9953[index], p, x, nullptr); return true;
    case 3: Put(D3_QW_INI3_9953, p); return true;
    case 4: Put(D3_QW_INI1_9953, p); return true;
    case 5: PutTrio(kCurrents9953, p, x, LowerToCurrent); return true;
    case 6: Put(QW_FN00_9953, Each(p, LowerToQw)); return true;
    case 7:
      // Bit 0 goes to the edge field and the rest, lowered to 3, to the ON field. 5 gives ON 2 and
      // edge 1 and reads back as 5; 9 gives ON 3 and edge 1 and reads back as 7.
      Put(QW_ON00_9953, Each(Each(p, Half), LowerToQw));
      Put(QW_EDG_9953, Each(p, [](uint32_t v) { return v & 1u; }));
      return true;
    default: return false;
  }
}

bool Get9953(uint32_t index, Rgb* out) {
  switch (index) {
    case 0:
    case 1:
    case 2: *out = GetTrio(kTrios9953[index]); return true;
    case 3: *out = Restore(Of(D3_QW_INI3_9953)); return true;
    case 4: *out = Restore(Of(D3_QW_INI1_9953)); return true;
    case 5: *out = GetTrio(kCurrents9953); return true;
    case 6: *out = Restore(Of(QW_FN00_9953)); return true;
    case 7: {
      const Rgb on = Restore(Of(QW_ON00_9953));
      const Rgb edge = Restore(Of(QW_EDG_9953));
      for (int i = 0; i < 3; ++i) out->v[i] = 2 * on.v[i] + edge.v[i];
      return true;
    }
    default: return false;
  }
}

// ---- Dispatch by chip

struct VcChip {
  // Each row binds a chip test to its accessors. set and get return false for an index they do not
  // know, and then store or report nothing.
  bool (*matches)(uint32_t chip);
  bool (*set)(uint32_t index, Rgb x);
  bool (*get)(uint32_t index, Rgb* out);
  bool rebuilds;                        // the driver register block is rebuilt after a store
  bool (*fits)(uint32_t index, Rgb x);  // the values fit the index's fields (null: not checked)
};

bool Set9832(uint32_t index, Rgb x) {
  const Single3* s = SingleAt(kVc9832, index);
  if (s == nullptr) return false;
  *s->r = x.v[0], *s->g = x.v[1], *s->b = x.v[2];
  return true;
}

bool Get9832(uint32_t index, Rgb* out) {
  const Single3* s = SingleAt(kVc9832, index);
  if (s == nullptr) return false;
  *out = {{*s->r, *s->g, *s->b}};
  return true;
}

// The first matching row wins, so the 9950 row must stay above the last one, which also accepts
// chip 36.
const VcChip kVcChips[] = {
    {[](uint32_t c) { return c == 22; }, Set9832, Get9832, false, nullptr},
    {[](uint32_t c) { return c == 24; }, Set9937, Get9937, false, nullptr},
    {[](uint32_t c) { return c == 28 || c == 30 || c == 31; }, Set9958, Get9958, true, nullptr},
    {[](uint32_t c) { return c == 36 && m_n9950 != 0; }, Set9950, Get9950, true, Fits9950},
    {[](uint32_t c) { return c == 33 || c == 36; }, Set9953, Get9953, true, nullptr},
};

const VcChip* VcChipOf(uint32_t chip) {
  for (const VcChip& row : kVcChips) {
    if (row.matches(chip)) return &row;
  }
  return nullptr;
}

bool Forwards900x(uint32_t chip) { return chip == 14 || chip == 32; }

}  // namespace
}  // namespace lp

using namespace lp;

// LP_OK does not prove that a value was stored: a chip without a row and an unknown index also
// return it.
extern "C" uint32_t Set9832VC(uint32_t index, uint32_t a, uint32_t b, uint32_t c) {
  if (Forwards900x(nchipID))
    return Set9832VC900x(static_cast<int32_t>(index), static_cast<int32_t>(a),
                         static_cast<int32_t>(b), static_cast<int32_t>(c));
  if (bLoad == 0) return LP_NOT_LOADED;
  const VcChip* chip = VcChipOf(nchipID);
  if (chip == nullptr) return LP_OK;
  // Checked before the store, so a refused call leaves the register variables as they were.
  if (chip->fits != nullptr && !chip->fits(index, {{a, b, c}})) return LP_OUT_OF_RANGE;
  // The block is rebuilt only after a successful store, on the chips whose row asks for it.
  if (chip->set(index, {{a, b, c}}) && chip->rebuilds) BuildIcRegisters();
  return LP_OK;
}

extern "C" uint32_t Get9832VC(uint32_t index, uint32_t* a, uint32_t* b, uint32_t* c) {
  if (Forwards900x(nchipID)) return Get9832VC900x(static_cast<int32_t>(index), a, b, c);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (a == nullptr || b == nullptr || c == nullptr) return LP_OUT_OF_RANGE;
  const VcChip* chip = VcChipOf(nchipID);
  Rgb out{};
  // The caller's variables keep their old contents here, although the status is LP_OK.
  if (chip == nullptr || !chip->get(index, &out)) return LP_OK;
  *a = out.v[0], *b = out.v[1], *c = out.v[2];
  return LP_OK;
}

extern "C" uint32_t Set9832VR(int32_t index, uint32_t a, uint32_t b, uint32_t c) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const Single3* s = SingleAt(kVr9832, index);
  // The commas make the three assignments one statement, so the null test guards them together.
  // There is no chip test and no register rebuild on this path.
  if (s != nullptr) *s->r = a, *s->g = b, *s->b = c;
  return LP_OK;
}

// An index outside 0..6 leaves the outputs untouched and still returns LP_OK.
extern "C" uint32_t Get9832VR(int32_t index, uint32_t* a, uint32_t* b, uint32_t* c) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (a == nullptr || b == nullptr || c == nullptr) return LP_OUT_OF_RANGE;
  const Single3* s = SingleAt(kVr9832, index);
  if (s != nullptr) *a = *s->r, *b = *s->g, *c = *s->b;
  return LP_OK;
}
