// The BlSel and Iges settings of the older column drivers, per colour: the driver-block words
// of the register chips (BlSel of several chips spread over two or three fields per colour) and
// the tail words of chips 7, 9, 11 and 20.
#include "api/column/bl_sel_iges.h"

#include <cstdint>

#include "api/column/column_words.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// BlSel fields: A = bits 0..3, B = bits 2..5; the wide group also keeps the value's low two bits
// in bits 4..5 and its high two bits in bits 0..1 of further words.
constexpr uint8_t kALo = 0, kAHi = 3, kBLo = 2, kBHi = 5;

// Chip 5's third channel value: its low two bits in word +66, its high two in word +72 (bits
// 8..9 after the chip's four-bit placement).
Rgb ReadBlSelChannels5() {
  // Channels one and two are read whole, four bits up from where the chip 5 row of kBlSelRows puts
  // them: bits 2..5 of word +48 are read at 6..9, bits 0..3 of word +64 at 4..7. Channel three is
  // joined from its halves: a value of 13 (binary 1101) has high part 3 and low part 1, and 4 * 3
  // + 1 gives 13 again.
  return {DriverWordBits(48, 6, 9), DriverWordBits(64, 4, 7),
          static_cast<uint16_t>(4 * DriverWordBits(72, 8, 9) + DriverWordBits(66, 8, 9))};
}

// clang-format off
constexpr ColumnRow kBlSelRows[] = {
    {IsChip5, AnyRowType,
     {{48, 3, kBLo, kBHi, Src::kO0},
      {64, 3, kALo, kAHi, Src::kO1},
      {64, 3, 4, 5, Src::kO2, Part::kLow2},
      {72, 3, 4, 5, Src::kO2, Part::kHigh2}},
     4, false, ReadKind::kRestore, {}, ReadBlSelChannels5},
    {Is9935WithVersion9, IsSecondRowGroup,
     {{16, 1, kALo, kAHi, Src::kO0}, {20, 1, kALo, kAHi, Src::kO1}, {56, 1, kBLo, kBHi, Src::kO2}},
     3, false, ReadKind::kRestore, {{16, kALo, kAHi}, {20, kALo, kAHi}, {56, kBLo, kBHi}}},
    {Is9935WithVersion9, AnyRowType,
     {{16, 3, kALo, kAHi, Src::kEach},
      {20, 3, kALo, kAHi, Src::kEach},
      {56, 3, kBLo, kBHi, Src::kEach}},
     3, false, ReadKind::kRestore, {{16, kALo, kAHi}, {17, kALo, kAHi}, {18, kALo, kAHi}}},
    {Is9935Group, IsSecondRowGroup,
     {{16, 1, kALo, kAHi, Src::kO0}, {20, 1, kALo, kAHi, Src::kO1}, {48, 1, kBLo, kBHi, Src::kO2}},
     3, false, ReadKind::kRestore, {{16, kALo, kAHi}, {20, kALo, kAHi}, {48, kBLo, kBHi}}},
    {Is9935Group, AnyRowType,
     {{16, 3, kALo, kAHi, Src::kEach},
      {20, 3, kALo, kAHi, Src::kEach},
      {48, 3, kBLo, kBHi, Src::kEach}},
     3, false, ReadKind::kRestore, {{16, kALo, kAHi}, {17, kALo, kAHi}, {18, kALo, kAHi}}},
    {IsChip8, IsRowType2,
     {{8, 1, kALo, kAHi, Src::kO0}, {12, 1, kALo, kAHi, Src::kO0}, {48, 1, kBLo, kBHi, Src::kO0}},
     3, false, ReadKind::kRestore, {{8, kALo, kAHi}, {9, kALo, kAHi}, {10, kALo, kAHi}}},
    {IsChip8, AnyRowType,
     {{8, 3, kALo, kAHi, Src::kEach},
      {12, 3, kALo, kAHi, Src::kEach},
      {48, 3, kBLo, kBHi, Src::kEach}},
     3, false, ReadKind::kRestore, {{8, kALo, kAHi}, {9, kALo, kAHi}, {10, kALo, kAHi}}},
    {IsWideGroup, IsSecondRowGroup,
     {{96, 1, kBLo, kBHi, Src::kRed},
      {144, 1, kALo, kAHi, Src::kRed},
      {144, 1, 4, 5, Src::kRed, Part::kLow2},
      {120, 1, 0, 1, Src::kRed, Part::kHigh2}},
     4, true, ReadKind::kDirectToAll, {{96, kBLo, kBHi}}},
    {IsWideGroup, IsGroupedRowType,
     {{96, 3, kBLo, kBHi, Src::kEach},
      {144, 3, kALo, kAHi, Src::kEach},
      {144, 3, 4, 5, Src::kEach, Part::kLow2},
      {120, 3, 0, 1, Src::kEach, Part::kHigh2}},
     4, true, ReadKind::kRestore, {{96, kBLo, kBHi}, {97, kBLo, kBHi}, {98, kBLo, kBHi}}},
    {IsWideGroup, AnyRowType,
     {{48, 3, kBLo, kBHi, Src::kEach},
      {72, 3, kALo, kAHi, Src::kEach},
      {72, 3, 4, 5, Src::kEach, Part::kLow2},
      {60, 3, 0, 1, Src::kEach, Part::kHigh2}},
     4, false, ReadKind::kRestore, {{48, kBLo, kBHi}, {49, kBLo, kBHi}, {50, kBLo, kBHi}}},
    {AnyChip, IsRowType2, {{48, 1, kBLo, kBHi, Src::kRed}, {49, 2, kBLo, kBHi, Src::kZero}}, 2,
     false, ReadKind::kDirectToAll, {{48, kBLo, kBHi}}},
    {AnyChip, IsRowType10Or11, {{96, 1, kBLo, kBHi, Src::kRed}}, 1, true, ReadKind::kDirectToAll,
     {{96, kBLo, kBHi}}},
    {AnyChip, IsGroupedRowType, {{96, 3, kBLo, kBHi, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{96, kBLo, kBHi}, {97, kBLo, kBHi}, {98, kBLo, kBHi}}},
    {AnyChip, AnyRowType, {{48, 3, kBLo, kBHi, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{48, kBLo, kBHi}, {49, kBLo, kBHi}, {50, kBLo, kBHi}}},
};
// clang-format on

// Iges: bits 2..3 of the driver-block words.
// clang-format off
constexpr ColumnRow kIgesRows[] = {
    {IsChip5, AnyRowType, {{72, 3, 2, 3, Src::kRed}}, 1, false, ReadKind::kDirectToAll,
     {{72, 6, 7}}},
    {Is9935WithVersion9, IsSecondRowGroup, {{104, 1, 2, 3, Src::kO0}}, 1, false,
     ReadKind::kRestoreSame, {{104, 2, 3}, {105, 2, 3}, {106, 2, 3}}},
    {Is9935WithVersion9, AnyRowType, {{104, 3, 2, 3, Src::kEach}}, 1, false,
     ReadKind::kRestoreSame, {{104, 2, 3}, {105, 2, 3}, {106, 2, 3}}},
    {Is9935Group, IsSecondRowGroup, {{96, 1, 2, 3, Src::kO0}}, 1, false, ReadKind::kRestoreSame,
     {{96, 2, 3}, {97, 2, 3}, {98, 2, 3}}},
    {Is9935Group, AnyRowType, {{96, 3, 2, 3, Src::kEach}}, 1, false, ReadKind::kRestoreSame,
     {{96, 2, 3}, {97, 2, 3}, {98, 2, 3}}},
    {IsChip8, IsRowType2, {{100, 1, 2, 3, Src::kO0}}, 1, false, ReadKind::kRestore,
     {{100, 2, 3}, {101, 2, 3}, {102, 2, 3}}},
    {IsChip8, AnyRowType, {{100, 3, 2, 3, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{100, 2, 3}, {101, 2, 3}, {102, 2, 3}}},
    {IsWideGroup, IsSecondRowGroup, {{120, 1, 2, 3, Src::kRed}}, 1, true, ReadKind::kDirectToAll,
     {{120, 2, 3}}},
    {IsWideGroup, IsGroupedRowType, {{120, 3, 2, 3, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{120, 2, 3}, {121, 2, 3}, {122, 2, 3}}},
    {IsWideGroup, AnyRowType, {{60, 3, 2, 3, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{60, 2, 3}, {61, 2, 3}, {62, 2, 3}}},
    {AnyChip, IsRowType2, {{60, 1, 2, 3, Src::kRed}, {61, 2, 2, 3, Src::kZero}}, 2, false,
     ReadKind::kDirectToAll, {{60, 2, 3}}},
    {AnyChip, IsRowType10Or11, {{120, 1, 2, 3, Src::kRed}}, 1, true, ReadKind::kDirectToAll,
     {{120, 2, 3}}},
    {AnyChip, IsGroupedRowType, {{120, 3, 2, 3, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{120, 2, 3}, {121, 2, 3}, {122, 2, 3}}},
    {AnyChip, AnyRowType, {{60, 3, 2, 3, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{60, 2, 3}, {61, 2, 3}, {62, 2, 3}}},
};
// clang-format on

// Chips 7, 9 and 11: BlSel on/off bits in words 930, 932, 934 bit 0; at IP version 12 the
// whole value in words 931, 933, 935 (bit 0 the value's bit 0, bits 11..13 the rest).
constexpr int32_t kBlSelOnWords7[3] = {930, 932, 934};
constexpr int32_t kBlSelWords7[3] = {931, 933, 935};
// Chip 20: three 4-bit values in bits 0..11.
constexpr int32_t kBlSelWord9931 = 961;
constexpr int32_t kIgesWord9931 = 955;

// The four exports branch on this before they search the row tables. Both tables end in a row for
// any chip and row type, so without the branch these chips would be handled through driver-block
// words.
bool IsChip7Group() { return nchipID == 7 || nchipID == 9 || nchipID == 11; }

// Drops the upper 16 bits. The setters pass values already checked to be at most 15, so nothing is
// lost here.
uint16_t Narrow(uint32_t v) { return static_cast<uint16_t>(v); }

// Each value must be at most 15, or it spills into its neighbour's four bits. The values 1, 2, 3
// give 1 + 32 + 768 = 801, which is 0x321.
uint16_t Pack4(uint32_t r, uint32_t g, uint32_t b) { return Narrow(r | g << 4 | b << 8); }

// Reverses Pack4: 0x321 gives 1, 2, 3. Bits 12..15 of the word are ignored.
void Unpack4(uint16_t w, uint32_t* r, uint32_t* g, uint32_t* b) {
  *r = w & 15u;
  *g = (w >> 4) & 15u;
  *b = (w >> 8) & 15u;
}

// Expects values 0..15, as checked by SetBlSel. Except at IP version 12 only zero or non-zero
// survives, so a colour set to 5 is read back by GetBlSel7 as 1.
void SetBlSel7(const uint32_t v[3]) {
  for (uint32_t i = 0; i < 3; ++i) {
    SetRegField(kBlSelOnWords7[i], 0, 0, v[i] != 0 ? 1 : 0, 0, 0);
    // The on bit is written at this version too, in addition to the full value. For 13 the on bit
    // is 1, bit 0 takes 1 and bits 11..13 take 6; the largest value, 15, leaves 7, which just fits
    // the three bits.
    if (m_nVersionID == 12) {
      SetRegField(kBlSelWords7[i], 0, 0, Narrow(v[i] & 1u), 0, 0);
      SetRegField(kBlSelWords7[i], 11, 13, Narrow(v[i] >> 1), 0, 0);
    }
  }
}

void GetBlSel7(uint32_t* out[3]) {
  for (uint32_t i = 0; i < 3; ++i) {
    // At this version the on bit is not consulted, and the two parts are joined again: 6 and 1
    // give 2 * 6 + 1 = 13.
    if (m_nVersionID == 12) {
      *out[i] = 2u * RegFieldValue(kBlSelWords7[i], 11, 13) + RegFieldValue(kBlSelWords7[i], 0, 0);
    } else {
      *out[i] = RegFieldValue(kBlSelOnWords7[i], 0, 0);
    }
  }
}

// The pointers must not be null; GetBlSel and GetIges check them before they get here.
void Output(const Rgb& v, uint32_t* r, uint32_t* g, uint32_t* b) {
  *r = v.r;
  *g = v.g;
  *b = v.b;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetBlSel(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  // All three colours are checked before anything is written, so a bad value in one leaves the
  // other two as they were.
  if (!InSignedRange(r, 0, 15) || !InSignedRange(g, 0, 15) || !InSignedRange(b, 0, 15)) {
    return LP_OUT_OF_RANGE;
  }
  // These chips accept a valid setting with LP_OK, but nothing is stored and the unchanged flag
  // stays.
  if (RebuildsRegisterBlock(nchipID)) return LP_OK;
  // Starts from the new values, because GetBlSel can return without filling its outputs. The
  // comparison then finds no difference instead of reading uninitialised memory.
  uint32_t stored[3] = {r, g, b};
  // Has to run before the writes below, which would replace the old values it is compared with. On
  // chip 20 it also reloads the stored copies from the image.
  GetBlSel(&stored[0], &stored[1], &stored[2]);
  if (Differs(stored, r, g, b)) bUnchangedSinceLoad = 0;
  const uint32_t v[3] = {r, g, b};
  // GetBlSel tests the same cases in the same order. A change to one chain needs the same change
  // in the other, or a value is read from a place where it was not written.
  if (HoldsFramesInDriverBlock()) {
    Hold(m_nHeldBlSel, r, g, b);
  } else if (IsChip7Group()) {
    SetBlSel7(v);
  } else if (nchipID == 20) {
    // One 12-bit write covers all three colours. The stored copies that follow must match it,
    // though GetBlSel replaces them from the image anyway.
    SetRegField(kBlSelWord9931, 0, 11, Pack4(r, g, b), 0, 0);
    m_nBlSelR = r;
    m_nBlSelG = g;
    m_nBlSelB = b;
  } else if (const ColumnRow* row = FindColumnRow(kBlSelRows)) {
    // Some rows write more fields than they read back: the wide group's rows write four fields per
    // colour and read one. The comparison above cannot see the others, so the write's own result
    // can clear the flag as well.
    if (WriteColumnRow(*row, {Narrow(r), Narrow(g), Narrow(b)})) bUnchangedSinceLoad = 0;
  }
  return LP_OK;
}

extern "C" uint32_t GetBlSel(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  // The outputs keep what the caller put in them although the result is LP_OK, so a caller should
  // initialise them.
  if (RebuildsRegisterBlock(nchipID)) return LP_OK;
  if (HoldsFramesInDriverBlock()) {
    ReportHeld(m_nHeldBlSel, r, g, b);
  } else if (IsChip7Group()) {
    uint32_t* out[3] = {r, g, b};
    GetBlSel7(out);
  } else if (nchipID == 20) {
    // The image word takes precedence over the stored copies: they are overwritten first and then
    // reported, so this getter changes state.
    Unpack4(RegFieldValue(kBlSelWord9931, 0, 11), &m_nBlSelR, &m_nBlSelG, &m_nBlSelB);
    *r = m_nBlSelR;
    *g = m_nBlSelG;
    *b = m_nBlSelB;
  } else if (const ColumnRow* row = FindColumnRow(kBlSelRows)) {
    Output(ReadColumnRow(*row), r, g, b);
  }
  return LP_OK;
}

extern "C" uint32_t SetIges(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  // Chip 20 packs four bits per colour; the table rows have only the two bits 2..3, hence 0..3.
  const int32_t hi = nchipID == 20 ? 15 : 3;
  if (!InSignedRange(r, 0, hi) || !InSignedRange(g, 0, hi) || !InSignedRange(b, 0, hi)) {
    return LP_OUT_OF_RANGE;
  }
  if (RebuildsRegisterBlock(nchipID)) return LP_OK;
  // Preset for the same reason as in SetBlSel: GetIges may leave its outputs alone.
  uint32_t stored[3] = {r, g, b};
  GetIges(&stored[0], &stored[1], &stored[2]);
  if (Differs(stored, r, g, b)) bUnchangedSinceLoad = 0;
  // Must stay ahead of the table search, where the last row would match and write words +60..+62.
  if (IsChip7Group()) return LP_OK;  // these chips keep no Iges
  if (HoldsFramesInDriverBlock()) {
    Hold(m_nHeldIges, r, g, b);
  } else if (nchipID == 20) {
    m_nIgesR = r;
    m_nIgesG = g;
    m_nIgesB = b;
    // Both chip 20 settings share this layout, but in separate words, so neither write disturbs
    // the other.
    SetRegField(kIgesWord9931, 0, 11, Pack4(r, g, b), 0, 0);
  } else if (const ColumnRow* row = FindColumnRow(kIgesRows)) {
    if (WriteColumnRow(*row, {Narrow(r), Narrow(g), Narrow(b)})) bUnchangedSinceLoad = 0;
  }
  return LP_OK;
}

extern "C" uint32_t GetIges(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  if (RebuildsRegisterBlock(nchipID)) return LP_OK;
  // Tested before the held values, as SetIges does, so these chips report 0 whatever is held.
  if (IsChip7Group()) {
    *r = *g = *b = 0;
  } else if (HoldsFramesInDriverBlock()) {
    ReportHeld(m_nHeldIges, r, g, b);
  } else if (nchipID == 20) {
    // As with BlSel, reading refreshes the stored copies from the image before they are reported.
    Unpack4(RegFieldValue(kIgesWord9931, 0, 11), &m_nIgesR, &m_nIgesG, &m_nIgesB);
    *r = m_nIgesR;
    *g = m_nIgesG;
    *b = m_nIgesB;
  } else if (const ColumnRow* row = FindColumnRow(kIgesRows)) {
    Output(ReadColumnRow(*row), r, g, b);
  }
  return LP_OK;
}
