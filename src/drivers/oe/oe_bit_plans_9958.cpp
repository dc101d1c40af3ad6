// The bit-plan tables of the 9958, one per oemode: 77 rows for oemode 0, 179 for 1, 2 and 3.
#include <initializer_list>

#include "core/oe_mode_desc.h"

namespace lp {
namespace {

constexpr int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// Row r: [0] r; [1] [2] the shift-clock count 22 + r (154 in the last oemode-0 row, the row
// of the longest mode); [3] the N3 count; [4] the N0 distance; [5] its step; [6] 8; [7] 1 for
// oemodes 0 and 1, 2 for 2 and 3; then a descending list of multiples of a unit u that grows
// with the shift-clock count, so the list sums to about the count less 10 or 11.
template <size_t Rows>
constexpr std::array<OeBitPlan9958, Rows> BuildPlans(int32_t oemode) {
  std::array<OeBitPlan9958, Rows> t{};
  for (size_t row = 0; row < Rows; ++row) {
    const int32_t r = static_cast<int32_t>(row);
    int32_t* v = t[row].v;
    const int32_t s = (oemode == 0 && r == 76) ? 154 : 22 + r;
    v[0] = r;
    v[1] = s;
    v[2] = s;
    v[6] = 8;
    v[7] = oemode <= 1 ? 1 : 2;
    int32_t u = 1;
    int32_t steps = 0;  // descending multiples steps x u, ..., 1 x u
    int32_t tail = 0;   // further entries of u
    switch (oemode) {
      case 0:
        u = Clamp((s - 10) / 6, 1, 15);
        steps = 3;
        v[3] = 5;
        v[4] = 3 * u;
        v[5] = u;
        break;
      case 1:
        u = Clamp((s - 10) / 10, 1, 15);
        steps = 4;
        v[3] = 7;
        v[4] = 4 * u;
        v[5] = u;
        break;
      case 2:
        u = Clamp((s - 11) / 15, 1, 12);
        steps = 5;
        v[3] = 8;
        v[4] = 5 * u;
        v[5] = u;
        break;
      default:
        u = Clamp((s - 11) / 22, 1, 7);
        steps = 5;
        tail = 7;
        v[3] = s < 64 ? 16 : (s < 128 ? 15 : 14);
        v[4] = 5 * u + 1;
        v[5] = 2 * u;
        break;
    }
    int32_t at = 8;
    for (int32_t k = steps; k >= 1; --k) v[at++] = k * u;
    for (int32_t k = 0; k < tail; ++k) v[at++] = u;
  }
  return t;
}

}  // namespace

constexpr std::array<OeBitPlan9958, 77> kOeBitPlans9958Oemode0 = BuildPlans<77>(0);
constexpr std::array<OeBitPlan9958, 179> kOeBitPlans9958Oemode1 = BuildPlans<179>(1);
constexpr std::array<OeBitPlan9958, 179> kOeBitPlans9958Oemode2 = BuildPlans<179>(2);
constexpr std::array<OeBitPlan9958, 179> kOeBitPlans9958Oemode3 = BuildPlans<179>(3);

const OeBitPlan9958* FindOeBitPlan(const OeModeDesc9958& desc) {
  // A 9958 row points into the table of its own oemode.
  for (const OeBitPlan9958* row : {PlanRowOf(kOeBitPlans9958Oemode0, desc.plantab, desc.planidx),
                                   PlanRowOf(kOeBitPlans9958Oemode1, desc.plantab, desc.planidx),
                                   PlanRowOf(kOeBitPlans9958Oemode2, desc.plantab, desc.planidx),
                                   PlanRowOf(kOeBitPlans9958Oemode3, desc.plantab, desc.planidx)}) {
    if (row != nullptr) return row;
  }
  return nullptr;
}

}  // namespace lp
