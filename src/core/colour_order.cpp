// The six colour orders of the panel, in the normal and the 18-column form, and their
// inverses.
#include "core/colour_order.h"

#include "core/state.h"
#include "params/column.h"

namespace lp {
namespace {

// For each output, the index (0 red, 1 green, 2 blue; or 0..2 of the channel values) of the
// input it takes.
struct ColourPick {
  uint8_t from[3];
};

constexpr uint32_t kOrders = 6;

// Indexed by the colour order 0..5.
constexpr ColourPick kReorderNormal[kOrders] = {
    {{0, 1, 2}}, {{2, 1, 0}}, {{0, 2, 1}}, {{1, 0, 2}}, {{1, 2, 0}}, {{2, 0, 1}},
};
constexpr ColourPick kReorder18Columns[kOrders] = {
    {{2, 0, 1}}, {{0, 2, 1}}, {{1, 0, 2}}, {{2, 1, 0}}, {{1, 2, 0}}, {{0, 1, 2}},
};
constexpr ColourPick kRestoreNormal[kOrders] = {
    {{0, 1, 2}}, {{2, 1, 0}}, {{0, 2, 1}}, {{1, 0, 2}}, {{2, 0, 1}}, {{1, 2, 0}},
};
constexpr ColourPick kRestore18Columns[kOrders] = {
    {{1, 2, 0}}, {{0, 2, 1}}, {{1, 0, 2}}, {{2, 1, 0}}, {{2, 0, 1}}, {{0, 1, 2}},
};

// At 18 columns per chip the field-map chips 28, 31, 33 and 36 (not 30) take their colours
// in orders of their own.
bool Is18ColumnMode() {
  const bool chip = nchipID == 28 || nchipID == 31 || nchipID == 33 || nchipID == 36;
  return chip && m_nColsPerChip == 18;
}

const ColourPick& Pick(const ColourPick (&normal)[kOrders], const ColourPick (&wide)[kOrders],
                       int64_t order) {
  const uint32_t k = (order >= 0 && order < int64_t{kOrders}) ? static_cast<uint32_t>(order) : 0;
  return Is18ColumnMode() ? wide[k] : normal[k];
}

template <typename T>
void Apply(const ColourPick& p, T a, T b, T c, T* out0, T* out1, T* out2) {
  const T in[3] = {a, b, c};
  *out0 = in[p.from[0]];
  *out1 = in[p.from[1]];
  *out2 = in[p.from[2]];
}

}  // namespace

void ReorderRgb(int32_t order, uint16_t r, uint16_t g, uint16_t b, uint16_t* out0, uint16_t* out1,
                uint16_t* out2) {
  Apply(Pick(kReorderNormal, kReorder18Columns, order), r, g, b, out0, out1, out2);
}

void ReorderRgbDouble(double r, double g, double b, double* out0, double* out1, double* out2) {
  Apply(Pick(kReorderNormal, kReorder18Columns, m_nRGBSeq), r, g, b, out0, out1, out2);
}

void ReorderRgbWords(uint16_t r, uint16_t g, uint16_t b, uint16_t* out0, uint16_t* out1,
                     uint16_t* out2) {
  Apply(Pick(kReorderNormal, kReorder18Columns, m_nRGBSeq), r, g, b, out0, out1, out2);
}

void RestoreRgbWords(uint16_t x0, uint16_t x1, uint16_t x2, uint16_t* r, uint16_t* g, uint16_t* b) {
  Apply(Pick(kRestoreNormal, kRestore18Columns, m_nRGBSeq), x0, x1, x2, r, g, b);
}

}  // namespace lp
