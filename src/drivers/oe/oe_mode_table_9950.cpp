// The OE modes of the 9950: its bit plan, its three descriptor rows and the lists they point to.
#include <algorithm>

#include "core/oe_mode_desc.h"
#include "drivers/oe/oe_mode_lists.h"

namespace lp {

// [3] one increment, [5..13] C1, C2, C30, C31, C40, C41, C42, C50, C53, [14] the subtrahend
// of the plan base, [15] the increment, [16..22] further increments (0); S0 = [9] x 3 - [14].
constexpr std::array<OeBitPlan9950, 1> kOeBitPlans9950 = {{
    {{0, 25, 25, 1, 5, 8, 5, 3, 2, 4, 3, 1, 3, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0}},
}};

namespace {

// The columns in which the 9950 rows differ.
struct Row9950 {
  int32_t mode;
  int32_t subfrgs;
  int32_t fieldnum1;
  int32_t oelonum;
  int32_t lownum;
  int32_t subnum;
  int32_t spareB;
};

constexpr Row9950 kRows[kOeModeRows9950] = {
    {0, 88, 18, 132, 913, 89, 13},
    {1, 104, 20, 156, 1106, 105, 13},
    {2, 128, 23, 192, 1418, 129, 16},
};

constexpr int32_t kShiftBits = 25;
constexpr int32_t kHighCount = 9;
// Low segments of widths 1, 2 and 5: they start at 0, h and 3h; codes j x 8192 in segment j.
constexpr int32_t kLowStarts[] = {0, 1, 3};
constexpr int32_t kLowSpan = 8192;

constexpr int32_t LowReadLen(const Row9950& r) {
  const OeBitPlan9950& p = kOeBitPlans9950[0];
  return (p.v[9] * 3 - p.v[14]) * r.subfrgs;
}
constexpr int32_t LowStoreLen(const Row9950& r) { return std::max(r.lownum, LowReadLen(r)); }

constexpr int32_t kLowStoreLen = [] {
  int32_t n = 0;
  for (const Row9950& r : kRows) n += LowStoreLen(r);
  return n;
}();

// Every row has shift bits 25 and two high-bit lists of 9 u16.
constexpr std::array<std::array<uint16_t, kHighCount>, 2> kHighBits = [] {
  std::array<std::array<uint16_t, kHighCount>, 2> a{};
  for (int32_t l = 0; l < 2; ++l) {
    oe_lists::FillHighBitList(kShiftBits - 2, kHighCount, l == 1, a[l].data());
  }
  return a;
}();

constexpr std::array<uint16_t, kLowStoreLen> kLowCodes = [] {
  std::array<uint16_t, kLowStoreLen> a{};
  int32_t at = 0;
  for (const Row9950& r : kRows) {
    oe_lists::FillLowCodes(kLowStarts, 3, LowReadLen(r) / 8, kLowSpan, r.lownum, LowStoreLen(r),
                           a.data() + at);
    at += LowStoreLen(r);
  }
  return a;
}();

constexpr std::array<OeModeDesc9950, kOeModeRows9950 + 1> BuildTable() {
  std::array<OeModeDesc9950, kOeModeRows9950 + 1> t{};
  int32_t lowAt = 0;
  for (size_t i = 0; i < kOeModeRows9950; ++i) {
    const Row9950& r = kRows[i];
    OeModeDesc9950& d = t[i];
    if (r.fieldnum1 > oe_lists::kFieldOrderLen || r.subnum > oe_lists::kSubStepsLen ||
        r.oelonum > oe_lists::kSubFrameWordsLen) {
      oe_lists::ListRuleBroken();
    }
    d.mode = r.mode;
    d.oemode = 0;
    d.ctrlnum1 = 5;
    d.ctrlnum2 = 0;
    d.shiftbits = kShiftBits;
    d.lossbits = 5;
    d.shiftmul = 4;
    d.refreshmul = r.subfrgs;
    d.subfrgs = r.subfrgs;
    d.repeat = 1;
    d.spareA = 16;
    d.fieldtab = oe_lists::kFieldOrder.data();
    d.fieldnum1 = r.fieldnum1;
    d.fieldnum2 = 0;
    d.spareB = r.spareB;
    d.maxscan = 64;
    d.maxscanalt = 64;
    constexpr int32_t kRegVal[5] = {2, 2, 2, 3, 1};
    for (int k = 0; k < 5; ++k) d.regval[k] = kRegVal[k];
    d.spareC = 63;
    d.fittest = IsModeValid9953;
    d.plantab = kOeBitPlans9950.data();
    d.planidx = 0;
    d.oehitab[0] = kHighBits[0].data();
    d.oehitab[1] = kHighBits[1].data();
    d.oehinum = kHighCount;
    d.oelotab[0] = oe_lists::kSubFrameWords[0].data();
    d.oelotab[1] = oe_lists::kSubFrameWords[1].data();
    d.oelonum = r.oelonum;
    d.lowtab = kLowCodes.data() + lowAt;
    lowAt += LowStoreLen(r);
    d.lownum = r.lownum;
    d.subtab = oe_lists::kSubSteps.data();
    d.subnum = r.subnum;
    d.graymax = 5394;
    d.graystart = 1;
    d.startalign = 12.1489;
    d.alignscale = 12.1489;
  }
  t[kOeModeRows9950].mode = kOeModeEnd9950;
  return t;
}

}  // namespace

constinit const std::array<OeModeDesc9950, kOeModeRows9950 + 1> OeModeTable9950 = BuildTable();

const OeBitPlan9950* FindOeBitPlan(const OeModeDesc9950& desc) {
  return PlanRowOf(kOeBitPlans9950, desc.plantab, desc.planidx);
}

}  // namespace lp
