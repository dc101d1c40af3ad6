// The per-colour driver-block settings of the older register chips: group predicates and the
// one writer and one reader of their word tables.
#include "api/column/column_words.h"

#include "core/chip_groups.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {

// Places per-colour settings in the driver block by table: each ColumnRow joins a chip test and a
// row-decoder test with the fields to write and the way to read them back. FindColumnRow picks the
// row for the selected chip and m_n9739Mode; WriteColumnRow puts the values into channel order and
// spreads them over the words, and ReadColumnRow turns them back into red, green and blue. Word
// offsets count from ICREGADDR.
bool IsSecondRowGroup(uint32_t t) { return t == 2 || t == 10 || t == 11; }
bool IsGroupedRowType(uint32_t t) { return InChipSet(t, {6, 7, 8, 21, 22, 24, 25}); }
bool IsRowType2(uint32_t t) { return t == 2; }
bool IsRowType10Or11(uint32_t t) { return t == 10 || t == 11; }
bool AnyRowType(uint32_t) { return true; }

bool Is9935WithVersion9() { return nchipID == 8 && m_nVersionID == 9; }
bool Is9935Group() {
  return (nchipID == 8 && m_nVersionID == 10) || nchipID == 12 || nchipID == 17;
}
bool Is9935GroupWithVersion9() { return Is9935WithVersion9() || Is9935Group(); }
bool IsChip8() { return nchipID == 8; }
bool IsWideGroup() {
  return nchipID == 6 || ((nchipID == 4 || nchipID == 10) && m_nVersionID == 8) || nchipID == 13;
}
bool IsChip5() { return nchipID == 5; }
bool AnyChip() { return true; }

bool HoldsFramesInDriverBlock() { return InChipSet(nchipID, {24, 28, 30, 31, 33, 36}); }

void Hold(uint32_t (&held)[3], uint32_t r, uint32_t g, uint32_t b) {
  held[0] = r;
  held[1] = g;
  held[2] = b;
}

void ReportHeld(const uint32_t (&held)[3], uint32_t* r, uint32_t* g, uint32_t* b) {
  *r = held[0];
  *g = held[1];
  *b = held[2];
}

int32_t DriverWord(int32_t offset) { return static_cast<int32_t>(ICREGADDR) + offset; }

uint16_t DriverWordBits(int32_t offset, uint32_t lo, uint32_t hi) {
  const uint32_t w = MainWord(int64_t{ICREGADDR} + offset);
  const uint32_t width = hi - lo + 1;
  // Bits 4..7 give width 4 and mask 15, so a word of 0x00A5 yields 10.
  return static_cast<uint16_t>((w >> lo) & ((1u << width) - 1u));
}

uint16_t RegFieldValue(int64_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(word), lo, hi, &v, 0, 0);
  return v;
}

const ColumnRow* FindColumnRow(std::span<const ColumnRow> rows) {
  for (const ColumnRow& row : rows) {
    // The first match wins, so a row using AnyRowType or AnyChip must stand below the narrower
    // rows it would otherwise hide.
    if (row.chip() && row.rowType(m_n9739Mode)) return &row;
  }
  return nullptr;
}

namespace {

uint16_t SourceValue(Src src, uint32_t k, const uint16_t o[3], uint16_t red) {
  switch (src) {
    case Src::kEach: return o[k];
    case Src::kO0: return o[0];
    case Src::kO1: return o[1];
    case Src::kO2: return o[2];
    // The caller's red before reordering, which need not be o[0].
    case Src::kRed: return red;
    case Src::kZero: return 0;
  }
  return 0;
}

uint16_t TakePart(uint16_t v, Part part) {
  switch (part) {
    case Part::kWhole: return v;
    // A value of 13 (binary 1101) gives 1 here and 3 through kHigh2, so two 2-bit fields can carry
    // one 4-bit value.
    case Part::kLow2: return v & 3u;
    case Part::kHigh2: return (v >> 2) & 3u;
  }
  return v;
}

}  // namespace

bool WriteColumnRow(const ColumnRow& row, Rgb value) {
  bool changed = false;
  uint16_t o[3] = {};
  ReorderRgbWords(value.r, value.g, value.b, &o[0], &o[1], &o[2]);
  const uint32_t copies = row.twice ? 2 : 1;
  for (uint32_t copy = 0; copy < copies; ++copy) {
    // The limits 4 and 3 are the sizes of writes and o; a larger count in a row cannot read past
    // them.
    for (uint32_t i = 0; i < row.writeCount && i < 4; ++i) {
      const FieldWrite& f = row.writes[i];
      for (uint32_t k = 0; k < f.count && k < 3; ++k) {
        // Offset 36 with k = 2 is word 38 in the first copy and 42 in the second.
        const int32_t offset = f.offset + static_cast<int32_t>(k + 4 * copy);
        const uint16_t v = TakePart(SourceValue(f.src, k, o, value.r), f.part);
        // The comparison has to come before the write, which replaces the old value.
        changed |= RegFieldValue(DriverWord(offset), f.lo, f.hi) != v;
        SetRegField(DriverWord(offset), f.lo, f.hi, v, 0, 0);
      }
    }
  }
  return changed;
}

Rgb ReadColumnRow(const ColumnRow& row) {
  Rgb out;
  if (row.read == ReadKind::kFieldToAll || row.read == ReadKind::kDirectToAll) {
    const WordBits& f = row.from[0];
    const uint16_t v = row.read == ReadKind::kFieldToAll
                           ? RegFieldValue(DriverWord(f.offset), f.lo, f.hi)
                           : DriverWordBits(f.offset, f.lo, f.hi);
    return {v, v, v};
  }
  Rgb x;
  if (row.readChannels != nullptr) {
    x = row.readChannels();
  } else {
    x = {DriverWordBits(row.from[0].offset, row.from[0].lo, row.from[0].hi),
         DriverWordBits(row.from[1].offset, row.from[1].lo, row.from[1].hi),
         DriverWordBits(row.from[2].offset, row.from[2].lo, row.from[2].hi)};
  }
  RestoreRgbWords(x.r, x.g, x.b, &out.r, &out.g, &out.b);
  // Copied after the restore, so that red is spread and not whichever channel came first. For row
  // types other than 2, 10 and 11, kRestoreSame acts like kRestore.
  if (row.read == ReadKind::kRestoreSame && IsSecondRowGroup(m_n9739Mode)) out.g = out.b = out.r;
  return out;
}

}  // namespace lp
