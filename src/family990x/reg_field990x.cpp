// Bit-field access to the 990X image and the panel colour order of the family.
#include "family990x/reg_field990x.h"

#include "family990x/state.h"

namespace lp {
namespace {

// Reads and writes bit ranges of usMain0x and permutes colour triples. The field calls test the
// word index first, then clamp both bit numbers, then build one mask, so a bad word never reaches
// the array and a shift never passes 15. The colour calls share Apply and differ only in their
// table.
int32_t ClampBit(int32_t bit) { return bit < 0 ? 0 : (bit > 15 ? 15 : bit); }

bool InImage(int32_t word) { return word >= 0 && word < kImageWords0x; }

// Bits lo..hi set; 0 when hi is below lo.
uint32_t FieldMask(int32_t lo, int32_t hi) {
  // An empty mask makes a reversed range read 0 and leaves the word as it was on a write.
  if (hi < lo) return 0;
  // Bits 2..5 give (1 << 4) - 1 = 15, shifted to 0x3C; the full range 0..15 needs 1 << 16, hence
  // the 32-bit type.
  return ((uint32_t{1} << (hi - lo + 1)) - 1u) << lo;
}

// For each output, the input (0 first, 1 second, 2 third) that it takes, by colour order.
struct ColourPick {
  uint8_t from[3];
};
constexpr ColourPick kReorder[6] = {
    {{0, 1, 2}}, {{2, 1, 0}}, {{0, 2, 1}}, {{1, 0, 2}}, {{1, 2, 0}}, {{2, 0, 1}},
};
// Orders 0 to 3 undo themselves; 4 and 5 are rotations, so their rows are swapped against
// kReorder. A change in one table needs its inverse here.
constexpr ColourPick kRestore[6] = {
    {{0, 1, 2}}, {{2, 1, 0}}, {{0, 2, 1}}, {{1, 0, 2}}, {{2, 0, 1}}, {{1, 2, 0}},
};

void Apply(const ColourPick (&table)[6], uint16_t a, uint16_t b, uint16_t c, uint16_t* out0,
           uint16_t* out1, uint16_t* out2) {
  const ColourPick& p = table[m_nRGBSeq0x < 6 ? m_nRGBSeq0x : 0];
  const uint16_t in[3] = {a, b, c};
  *out0 = in[p.from[0]];
  *out1 = in[p.from[1]];
  *out2 = in[p.from[2]];
}

}  // namespace

void GetRegField990X(int32_t word, int32_t lo, int32_t hi, uint16_t* out) {
  if (out != nullptr) *out = static_cast<uint16_t>(RegField990X(word, lo, hi));
}

uint32_t RegField990X(int32_t word, int32_t lo, int32_t hi) {
  if (!InImage(word)) return 0;
  lo = ClampBit(lo);
  hi = ClampBit(hi);
  return (usMain0x[word] & FieldMask(lo, hi)) >> lo;
}

void SetRegField990X(int32_t word, int32_t lo, int32_t hi, uint16_t value) {
  if (!InImage(word)) return;
  lo = ClampBit(lo);
  hi = ClampBit(hi);
  const uint32_t mask = FieldMask(lo, hi);
  // The mask also cuts value bits above the field, so an oversized value cannot spill into its
  // neighbours.
  usMain0x[word] =
      static_cast<uint16_t>((usMain0x[word] & ~mask) | ((uint32_t{value} << lo) & mask));
}

uint16_t ImageWord0x(int32_t word) { return InImage(word) ? usMain0x[word] : 0; }

void ReorderRgbWords990X(uint16_t a, uint16_t b, uint16_t c, uint16_t* out0, uint16_t* out1,
                         uint16_t* out2) {
  Apply(kReorder, a, b, c, out0, out1, out2);
}

void RestoreRgbWords990X(uint16_t a, uint16_t b, uint16_t c, uint16_t* out0, uint16_t* out1,
                         uint16_t* out2) {
  Apply(kRestore, a, b, c, out0, out1, out2);
}

}  // namespace lp
