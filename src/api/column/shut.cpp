// The Shut level 0..31 of the older column drivers, per colour: the register chips keep each
// level as its 5-bit code (m_nBlankCodeTable) in the driver block, chip 20 keeps the levels in
// word 958.
#include "api/column/shut.h"

#include <cstdint>

#include "api/column/column_words.h"
#include "core/black_block_layout.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "regfields/blank_code_table.h"

namespace lp {
namespace {

bool IsWideOrGenericOnCard3() { return m_nControlCardID == 3; }

// Bits 0..4 of the driver-block words (chip 5: bits 4..8 after its four-bit placement).
// Rows tested from the top; the wide group and the other chips share the last rows.
// clang-format off
constexpr ColumnRow kShutRows[] = {
    {Is9935WithVersion9, IsSecondRowGroup, {{108, 1, 0, 4, Src::kO0}}, 1, false,
     ReadKind::kRestoreSame, {{108, 0, 4}, {109, 0, 4}, {110, 0, 4}}},
    {Is9935WithVersion9, AnyRowType, {{108, 3, 0, 4, Src::kEach}}, 1, false,
     ReadKind::kRestoreSame, {{108, 0, 4}, {109, 0, 4}, {110, 0, 4}}},
    {Is9935Group, IsSecondRowGroup, {{100, 1, 0, 4, Src::kO0}}, 1, false, ReadKind::kRestoreSame,
     {{100, 0, 4}, {101, 0, 4}, {102, 0, 4}}},
    {Is9935Group, AnyRowType, {{100, 3, 0, 4, Src::kEach}}, 1, false, ReadKind::kRestoreSame,
     {{100, 0, 4}, {101, 0, 4}, {102, 0, 4}}},
    {IsChip8, IsRowType2, {{104, 1, 0, 4, Src::kO0}}, 1, false, ReadKind::kRestore,
     {{104, 0, 4}, {105, 0, 4}, {106, 0, 4}}},
    {IsChip8, AnyRowType, {{104, 3, 0, 4, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{104, 0, 4}, {105, 0, 4}, {106, 0, 4}}},
    {IsChip5, AnyRowType, {{76, 3, 0, 4, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{76, 4, 8}, {77, 4, 8}, {78, 4, 8}}},
    // The generation fills the first copy with a row-decoder word: read the second.
    {BlackBlockHoldsRowWords, IsRowType10Or11, {{136, 1, 0, 4, Src::kRed}}, 1, true,
     ReadKind::kDirectToAll, {{140, 0, 4}}},
    {IsWideGroup, IsSecondRowGroup, {{136, 1, 0, 4, Src::kRed}}, 1, true, ReadKind::kDirectToAll,
     {{136, 0, 4}}},
    {IsWideGroup, IsGroupedRowType, {{136, 3, 0, 4, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{136, 0, 4}, {137, 0, 4}, {138, 0, 4}}},
    {AnyChip, IsRowType2, {{68, 1, 0, 4, Src::kRed}, {69, 2, 0, 4, Src::kZero}}, 2, false,
     ReadKind::kDirectToAll, {{68, 0, 4}}},
    {AnyChip, IsRowType10Or11, {{136, 1, 0, 4, Src::kRed}}, 1, true, ReadKind::kDirectToAll,
     {{136, 0, 4}}},
    {AnyChip, IsGroupedRowType, {{136, 3, 0, 4, Src::kEach}}, 1, true, ReadKind::kRestore,
     {{136, 0, 4}, {137, 0, 4}, {138, 0, 4}}},
    {IsWideOrGenericOnCard3, AnyRowType, {{64, 3, 0, 4, Src::kEach}}, 1, false,
     ReadKind::kRestore, {{64, 0, 4}, {65, 0, 4}, {66, 0, 4}}},
    {AnyChip, AnyRowType, {{68, 3, 0, 4, Src::kEach}}, 1, false, ReadKind::kRestore,
     {{68, 0, 4}, {69, 0, 4}, {70, 0, 4}}},
};
// clang-format on

constexpr int32_t kShutWord9931 = 958;  // bits 0..4 red, 5..9 green, 10..14 blue
constexpr uint32_t kMaxLevel = 31;

bool IsChip7Group() { return nchipID == 7 || nchipID == 9 || nchipID == 11; }

uint16_t CodeOf(uint32_t level) { return static_cast<uint16_t>(m_nBlankCodeTable[level & 31u]); }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetShut(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const int32_t hi = static_cast<int32_t>(kMaxLevel);
  if (!InSignedRange(r, 0, hi) || !InSignedRange(g, 0, hi) || !InSignedRange(b, 0, hi)) {
    return LP_OUT_OF_RANGE;
  }
  // Their getter reports nothing, so there is nothing to compare.
  if (IsChip7Group() || RebuildsRegisterBlock(nchipID)) return LP_OK;
  uint32_t stored[3] = {r, g, b};
  GetShut(&stored[0], &stored[1], &stored[2]);
  if (Differs(stored, r, g, b)) bUnchangedSinceLoad = 0;
  if (HoldsFramesInDriverBlock()) {
    Hold(m_nHeldShut, r, g, b);
    return LP_OK;
  }
  if (nchipID == 20) {
    SetRegField(kShutWord9931, 0, 14, static_cast<uint16_t>(r | g << 5 | b << 10), 0, 0);
    m_nShutR = r;
    m_nShutG = g;
    m_nShutB = b;
    return LP_OK;
  }
  if (const ColumnRow* row = FindColumnRow(kShutRows)) {
    if (WriteColumnRow(*row, {CodeOf(r), CodeOf(g), CodeOf(b)})) bUnchangedSinceLoad = 0;
  }
  return LP_OK;
}

extern "C" uint32_t GetShut(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  if (IsChip7Group() || RebuildsRegisterBlock(nchipID)) return LP_OK;
  if (HoldsFramesInDriverBlock()) {
    ReportHeld(m_nHeldShut, r, g, b);
    return LP_OK;
  }
  if (nchipID == 20) {
    uint16_t w = 0;
    GetRegField(kShutWord9931, 0, 14, &w, 0, 0);
    m_nShutR = w & 31u;
    m_nShutG = (w >> 5) & 31u;
    m_nShutB = (w >> 10) & 31u;
    *r = m_nShutR;
    *g = m_nShutG;
    *b = m_nShutB;
    return LP_OK;
  }
  if (const ColumnRow* row = FindColumnRow(kShutRows)) {
    const Rgb code = ReadColumnRow(*row);
    *r = BlankTimeOfCode(code.r);
    *g = BlankTimeOfCode(code.g);
    *b = BlankTimeOfCode(code.b);
  }
  return LP_OK;
}
