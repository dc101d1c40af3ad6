// The MCup and SelVds settings of the column driver outputs, per colour: the driver-block
// words of the register chips, the tail words of chips 7, 9, 11 and 20, the register fields of
// the field-map chips.
#include "api/column/mcup_sel_vds.h"

#include <algorithm>
#include <cstdint>

#include "api/column/column_words.h"
#include "core/chip_groups.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/registers/ic_regs_9937.h"
#include "family990x/column_settings990x.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

// MCup: bits 0..2 of the driver-block words; the 9935 rows include chip 8 at IP version 9.
// clang-format off
constexpr ColumnRow kMCupRows[] = {
    {IsChip5, AnyRowType, {{16, 3, 0, 2, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{16, 4, 6}, {17, 4, 6}, {18, 4, 6}}},
    {Is9935GroupWithVersion9, IsSecondRowGroup, {{24, 1, 0, 2, Src::kO0}}, 1, false,
     ReadKind::kRestoreSame, {{24, 0, 2}, {25, 0, 2}, {26, 0, 2}}},
    {Is9935GroupWithVersion9, AnyRowType, {{24, 3, 0, 2, Src::kEach}}, 1, false,
     ReadKind::kRestoreSame, {{24, 0, 2}, {25, 0, 2}, {26, 0, 2}}},
    {IsChip8, IsSecondRowGroup, {{16, 1, 0, 2, Src::kO0}}, 1, false, ReadKind::kRestore,
     {{16, 0, 2}, {17, 0, 2}, {18, 0, 2}}},
    {IsChip8, AnyRowType, {{16, 3, 0, 2, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{16, 0, 2}, {17, 0, 2}, {18, 0, 2}}},
    {IsWideGroup, IsSecondRowGroup, {{32, 1, 0, 2, Src::kRed}}, 1, true, ReadKind::kFieldToAll,
     {{32, 0, 2}}},
    {IsWideGroup, IsGroupedRowType, {{32, 3, 0, 2, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{32, 0, 2}, {33, 0, 2}, {34, 0, 2}}},
    {IsWideGroup, AnyRowType, {{16, 3, 0, 2, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{16, 0, 2}, {17, 0, 2}, {18, 0, 2}}},
    {AnyChip, IsRowType2, {{16, 1, 0, 2, Src::kRed}, {17, 2, 0, 2, Src::kZero}}, 2, false,
     ReadKind::kFieldToAll, {{16, 0, 2}}},
    {AnyChip, IsRowType10Or11, {{32, 1, 0, 2, Src::kRed}}, 1, true, ReadKind::kFieldToAll,
     {{32, 0, 2}}},
    {AnyChip, IsGroupedRowType, {{32, 3, 0, 2, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{32, 0, 2}, {33, 0, 2}, {34, 0, 2}}},
    {AnyChip, AnyRowType, {{16, 3, 0, 2, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{16, 0, 2}, {17, 0, 2}, {18, 0, 2}}},
};
// clang-format on

// SelVds: bits 0..1 of the driver-block words.
// clang-format off
constexpr ColumnRow kSelVdsRows[] = {
    {IsChip5, AnyRowType, {{48, 3, 0, 1, Src::kRed}}, 1, false, ReadKind::kFieldToAll,
     {{48, 0, 1}}},
    {Is9935WithVersion9, IsSecondRowGroup, {{56, 1, 0, 1, Src::kO0}}, 1, false,
     ReadKind::kRestoreSame, {{56, 0, 1}, {57, 0, 1}, {58, 0, 1}}},
    {Is9935WithVersion9, AnyRowType, {{56, 3, 0, 1, Src::kEach}}, 1, false,
     ReadKind::kRestoreSame, {{56, 0, 1}, {57, 0, 1}, {58, 0, 1}}},
    {Is9935Group, IsSecondRowGroup, {{48, 1, 0, 1, Src::kO0}}, 1, false, ReadKind::kRestoreSame,
     {{48, 0, 1}, {49, 0, 1}, {50, 0, 1}}},
    {Is9935Group, AnyRowType, {{48, 3, 0, 1, Src::kEach}}, 1, false, ReadKind::kRestoreSame,
     {{48, 0, 1}, {49, 0, 1}, {50, 0, 1}}},
    {IsChip8, IsRowType2, {{48, 1, 0, 1, Src::kO0}}, 1, false, ReadKind::kRestore,
     {{48, 0, 1}, {49, 0, 1}, {50, 0, 1}}},
    {IsChip8, AnyRowType, {{48, 3, 0, 1, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{48, 0, 1}, {49, 0, 1}, {50, 0, 1}}},
    {IsWideGroup, IsSecondRowGroup, {{96, 1, 0, 1, Src::kRed}}, 1, true, ReadKind::kFieldToAll,
     {{96, 0, 1}}},
    {IsWideGroup, IsGroupedRowType, {{96, 3, 0, 1, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{96, 0, 1}, {97, 0, 1}, {98, 0, 1}}},
    {IsWideGroup, AnyRowType, {{48, 3, 0, 1, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{48, 0, 1}, {49, 0, 1}, {50, 0, 1}}},
    {AnyChip, IsRowType2, {{48, 1, 0, 1, Src::kRed}, {49, 2, 0, 1, Src::kZero}}, 2, false,
     ReadKind::kFieldToAll, {{48, 0, 1}}},
    {AnyChip, IsRowType10Or11, {{96, 1, 0, 1, Src::kRed}}, 1, true, ReadKind::kFieldToAll,
     {{96, 0, 1}}},
    {AnyChip, IsGroupedRowType, {{96, 3, 0, 1, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{96, 0, 1}, {97, 0, 1}, {98, 0, 1}}},
    {AnyChip, AnyRowType, {{48, 3, 0, 1, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{48, 0, 1}, {49, 0, 1}, {50, 0, 1}}},
};
// clang-format on

// Tail words of chips 7, 9 and 11, one per colour.
constexpr int32_t kMCupWords7[3] = {931, 933, 935};    // bits 4..5
// Indexed red, green, blue, like the MCup words, and written without any colour reordering.
constexpr int32_t kSelVdsWords7[3] = {930, 932, 934};  // bits 8..9
// Chip 20: MCup enables in word 961 bits 12..14, SelVds in word 962 bits 6..11.
constexpr int32_t kMCupWord9931 = 961;
// Two bits per colour, red lowest: red in bits 6..7, green in 8..9, blue in 10..11.
constexpr int32_t kSelVdsWord9931 = 962;

// Used for SelVds only. SetMCup cannot share it, because there chip 9 returns without a write
// while chips 7 and 11 write their tail words.
bool IsChip7Group() { return nchipID == 7 || nchipID == 9 || nchipID == 11; }

// Loses nothing here: the callers pass range-tested levels or small packed fields, all far below
// 16 bits.
uint16_t Narrow(uint32_t v) { return static_cast<uint16_t>(v); }

// Does not test the pointers; both getters reject null before they get here.
void Output(const Rgb& v, uint32_t* r, uint32_t* g, uint32_t* b) {
  *r = v.r;
  *g = v.g;
  *b = v.b;
}

// The SelVds triple of a field-map chip other than 22, or null.
RegFieldTriple* SelVdsTriple() {
  // Returns the address of the global itself, so the setter can assign through it. Null is no
  // error: it sends the callers on to their next branch. Chips 33 and 36 share their ids between
  // two field maps, and m_n9950 picks which one applies.
  switch (nchipID) {
    case 24: return &SEL_VDS;
    case 28:
    case 30:
    case 31: return &SEL_VDS_58;
    case 33:
    case 36: return m_n9950 != 0 ? &ZQ9950_SEL_VDS : &SEL_VDS_9953;
    default: return nullptr;
  }
}

// Splits a level into an enable bit and a Shut level, the reverse of what GetMCup adds up. Levels
// 5, 1 and 32 give three set enables and Shut levels 4, 0 and 31. A level of 0 would give a clear
// enable and Shut 0.
void WriteMCup9931(uint32_t r, uint32_t g, uint32_t b) {
  m_nMCupEnR = std::min(r, 1u);
  m_nMCupEnG = std::min(g, 1u);
  m_nMCupEnB = std::min(b, 1u);
  // The weights 1, 2 and 4 put red in bit 12, green in bit 13 and blue in bit 14.
  SetRegField(kMCupWord9931, 12, 14, Narrow(m_nMCupEnR + 2 * m_nMCupEnG + 4 * m_nMCupEnB), 0, 0);
  // The 9931 keeps the MCup level as its Shut level plus the enable.
  auto less1 = [](uint32_t v) { return v > 0 ? v - 1 : 0u; };
  SetShut(less1(r), less1(g), less1(b));
}

}  // namespace
}  // namespace lp

using namespace lp;

// Works in a fixed order: range test, comparison with the present values, the hold case, then the
// write for the chip. The comparison must come before any write, or it would see the new values
// and bUnchangedSinceLoad would stay set.
extern "C" uint32_t SetMCup(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  // Chip 20 takes 1..32 because its level is a Shut level plus the enable. Elsewhere 0..7 is the
  // span of a three-bit field, though chips 7, 11 and 22 narrow it further below.
  const int32_t lo = nchipID == 20 ? 1 : 0;
  const int32_t hi = nchipID == 20 ? 32 : 7;
  if (!InSignedRange(r, lo, hi) || !InSignedRange(g, lo, hi) || !InSignedRange(b, lo, hi)) {
    return LP_OUT_OF_RANGE;
  }
  // Chip 22's getter reports nothing: the stored triple then reads as the new one.
  uint32_t stored[3] = {r, g, b};
  // On chip 20 this call also reloads the three enable globals from the image; WriteMCup9931 then
  // replaces them.
  GetMCup(&stored[0], &stored[1], &stored[2]);
  if (Differs(stored, r, g, b)) bUnchangedSinceLoad = 0;
  // While this holds, the values go to m_nHeldMCup and no image word is written. GetMCup answers
  // from the same store, so the comparison above was already made against the held values.
  if (HoldsFramesInDriverBlock()) {
    Hold(m_nHeldMCup, r, g, b);
    return LP_OK;
  }
  switch (nchipID) {
    case 22: return (r > 1 || g > 1 || b > 1) ? LP_OUT_OF_RANGE : LP_OK;
    case 20: WriteMCup9931(r, g, b); return LP_OK;
    case 9: return LP_OK;
    case 7:
    case 11: {
      // The fields are two bits wide; bit 6 of the words is another setting.
      const uint32_t v[3] = {r, g, b};
      // Only the low two bits survive the mask: 5 is stored as 1 and reads back as 1. Without the
      // mask, the third bit would not belong to the field.
      for (uint32_t i = 0; i < 3; ++i) SetRegField(kMCupWords7[i], 4, 5, Narrow(v[i] & 3u), 0, 0);
      return LP_OK;
    }
    default:
      if (const ColumnRow* row = FindColumnRow(kMCupRows)) {
        // The comparison at the top is not enough here. Rows with ReadKind::kFieldToAll read one
        // field for all three colours but may write further words, so a change in those shows only
        // in the result of the write.
        if (WriteColumnRow(*row, {Narrow(r), Narrow(g), Narrow(b)})) bUnchangedSinceLoad = 0;
      }
      return LP_OK;
  }
}

// On chip 22, or when no row matches, the call succeeds and leaves the outputs untouched. Callers
// should therefore fill them beforehand, as SetMCup does with the new values.
extern "C" uint32_t GetMCup(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  if (HoldsFramesInDriverBlock()) {
    ReportHeld(m_nHeldMCup, r, g, b);
    return LP_OK;
  }
  switch (nchipID) {
    case 22: return LP_OK;
    case 20: {
      // The level is rebuilt from two places: the enable bits of word 961 and the Shut levels.
      // Shut 4 with its enable set reads as 5, and with the enable clear as 4.
      const uint16_t en = RegFieldValue(kMCupWord9931, 12, 14);
      m_nMCupEnR = en & 1u;
      m_nMCupEnG = (en >> 1) & 1u;
      m_nMCupEnB = (en >> 2) & 1u;
      // Starts at zero so that a colour GetShut does not fill still yields a defined level, the
      // enable bit alone.
      uint32_t shut[3] = {};
      GetShut(&shut[0], &shut[1], &shut[2]);
      *r = shut[0] + m_nMCupEnR;
      *g = shut[1] + m_nMCupEnG;
      *b = shut[2] + m_nMCupEnB;
      return LP_OK;
    }
    case 7:
    case 9:
    case 11:
      *r = RegFieldValue(kMCupWords7[0], 4, 5);
      *g = RegFieldValue(kMCupWords7[1], 4, 5);
      *b = RegFieldValue(kMCupWords7[2], 4, 5);
      return LP_OK;
    default:
      // Without a matching row the outputs keep what the caller put in.
      if (const ColumnRow* row = FindColumnRow(kMCupRows)) Output(ReadColumnRow(*row), r, g, b);
      return LP_OK;
  }
}

// The 990X chips are handed over before the load and range tests, so neither applies to them here.
// For the rest, the branches run from the chips with their own storage down to the row table,
// which is the fallback.
extern "C" uint32_t SetSelVds(uint32_t r, uint32_t g, uint32_t b) {
  if (Is990XChip(nchipID)) return SetSelVds990X(static_cast<int32_t>(r), g, b);
  if (bLoad == 0) return LP_NOT_LOADED;
  // Each colour has two bits. The packing for chip 20 relies on this test, since a larger value
  // would spill into the next colour.
  if (!InSignedRange(r, 0, 3) || !InSignedRange(g, 0, 3) || !InSignedRange(b, 0, 3)) {
    return LP_OUT_OF_RANGE;
  }
  // Filled with the new values first, so if the getter reports nothing the comparison finds no
  // difference and the flag stays as it is.
  uint32_t stored[3] = {r, g, b};
  GetSelVds(&stored[0], &stored[1], &stored[2]);
  if (Differs(stored, r, g, b)) bUnchangedSinceLoad = 0;
  const uint32_t v[3] = {r, g, b};
  if (IsChip7Group()) {
    // These chips store 0 as 1 and read a stored 0 as 1: the getter may match while the
    // field changes.
    for (uint32_t i = 0; i < 3; ++i) {
      const uint16_t field = Narrow(v[i] == 0 ? 1 : v[i]);
      // Example: the field holds 0 and the caller sets 1. GetSelVds reports that 0 as 1, so the
      // first comparison sees no change, yet the field goes from 0 to 1. Comparing the raw field
      // catches it.
      if (RegFieldValue(kSelVdsWords7[i], 8, 9) != field) bUnchangedSinceLoad = 0;
      SetRegField(kSelVdsWords7[i], 8, 9, field, 0, 0);
    }
  } else if (nchipID == 22) {
    // Chip 22 keeps three separate variables instead of a RegFieldTriple, hence its own branch. No
    // image word is written here.
    reg9832::SEL_VDS_R = r;
    reg9832::SEL_VDS_G = g;
    reg9832::SEL_VDS_B = b;
  } else if (RegFieldTriple* t = SelVdsTriple()) {
    // Packed into the image when the buffer is generated.
    *t = {{r, g, b}};
  } else if (nchipID == 20) {
    // The shifts bind tighter than the OR. Levels 1, 2 and 3 pack to 1 + 8 + 48 = 57.
    SetRegField(kSelVdsWord9931, 6, 11, Narrow(r | g << 2 | b << 4), 0, 0);
    m_nSelVdsR = r;
    m_nSelVdsG = g;
    m_nSelVdsB = b;
  } else if (const ColumnRow* row = FindColumnRow(kSelVdsRows)) {
    // The write result is needed as in SetMCup: the chip 5 row, for one, writes red's value to
    // three words but reads only word 48 back.
    if (WriteColumnRow(*row, {Narrow(r), Narrow(g), Narrow(b)})) bUnchangedSinceLoad = 0;
  }
  return LP_OK;
}

// SetSelVds compares against what this reports, so any adjustment made here, such as reading 0 as
// 1, also decides when that comparison sees a change.
extern "C" uint32_t GetSelVds(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (Is990XChip(nchipID)) return GetSelVds990X(r, g, b);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  if (IsChip7Group()) {
    uint32_t* out[3] = {r, g, b};
    for (uint32_t i = 0; i < 3; ++i) {
      const uint16_t v = RegFieldValue(kSelVdsWords7[i], 8, 9);
      *out[i] = v == 0 ? 1 : v;
    }
  } else if (nchipID == 22) {
    *r = reg9832::SEL_VDS_R;
    *g = reg9832::SEL_VDS_G;
    *b = reg9832::SEL_VDS_B;
  } else if (const RegFieldTriple* t = SelVdsTriple()) {
    // The 9937 in MPad mode drives red's value on every colour.
    const RegFieldTriple used = nchipID == 24 ? ValuesAsBuilt9937(*t) : *t;
    *r = used.v[0];
    *g = used.v[1];
    *b = used.v[2];
  } else if (nchipID == 20) {
    // Unpacks what SetSelVds packed: 57 gives 1, 2 and 3. The globals are refreshed too, so they
    // follow the image if it was changed elsewhere.
    const uint16_t w = RegFieldValue(kSelVdsWord9931, 6, 11);
    m_nSelVdsR = w & 3u;
    m_nSelVdsG = (w >> 2) & 3u;
    m_nSelVdsB = (w >> 4) & 3u;
    *r = m_nSelVdsR;
    *g = m_nSelVdsG;
    *b = m_nSelVdsB;
  } else if (const ColumnRow* row = FindColumnRow(kSelVdsRows)) {
    Output(ReadColumnRow(*row), r, g, b);
  }
  return LP_OK;
}
