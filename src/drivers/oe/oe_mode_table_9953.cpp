// The OE modes of the 9953: its bit plans, its six descriptor rows and the lists they point to.
#include <algorithm>

#include "core/oe_mode_desc.h"
#include "drivers/oe/oe_mode_lists.h"

namespace lp {

// [0] row, [1] [2] shift bits, [3] 8 increments, [4] 5, [5] first gamma step and C1, [6] C2,
// [7] C3, [8] MINUSR source, [9..16] the sub-frame increments; plan base S0 = [7] x 3 - [8].
constexpr std::array<OeBitPlan9953, 6> kOeBitPlans9953 = {{
    {{0, 31, 31, 8, 5, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2}},
    {{1, 23, 23, 8, 5, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
    {{2, 23, 23, 8, 5, 2, 2, 4, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {{3, 25, 25, 8, 5, 2, 2, 4, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
    {{4, 25, 25, 8, 5, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
    {{5, 28, 28, 8, 5, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2}},
}};

namespace {

// The columns in which the 9953 rows differ.
struct Row9953 {
  int32_t mode;
  int32_t shiftbits;
  int32_t subfrgs;
  int32_t fieldnum1;
  int32_t regval[4];
  int32_t planidx;
  int32_t oehinum;
  int32_t oelonum;
  int32_t lownum;
  int32_t subnum;
  bool twoLists;  // separate OE word lists for a base pulse below 6 clocks
};

constexpr Row9953 kRows[kOeModeRows9953] = {
    {3, 31, 128, 24, {4, 3, 2, 1}, 0, 12, 192, 665, 129, false},
    {0, 23, 128, 24, {4, 3, 2, 1}, 1, 9, 192, 665, 129, false},
    {1, 25, 128, 24, {4, 3, 2, 1}, 4, 9, 192, 665, 129, true},
    {2, 28, 128, 24, {4, 3, 2, 1}, 5, 12, 192, 665, 129, true},
    {4, 23, 88, 19, {4, 1, 1, 2}, 2, 9, 132, 976, 93, false},
    {5, 25, 88, 19, {4, 1, 1, 2}, 3, 9, 132, 976, 93, false},
};

constexpr int32_t kLossBits = 5;
// Low segments: eight of h positions each, codes j x 2048 in segment j.
constexpr int32_t kLowStarts[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int32_t kLowSpan = 2048;

// Grey positions the engine reads from lowtab: S0 x sub-frames.
constexpr int32_t LowReadLen(const Row9953& r) {
  const OeBitPlan9953& p = kOeBitPlans9953[r.planidx];
  return (p.v[7] * 3 - p.v[8]) * r.subfrgs;
}
constexpr int32_t LowStoreLen(const Row9953& r) { return std::max(r.lownum, LowReadLen(r)); }
constexpr int32_t HighListCount(const Row9953& r) { return r.twoLists ? 2 : 1; }

constexpr int32_t kHighStoreLen = [] {
  int32_t n = 0;
  for (const Row9953& r : kRows) n += r.oehinum * HighListCount(r);
  return n;
}();
constexpr int32_t kLowStoreLen = [] {
  int32_t n = 0;
  for (const Row9953& r : kRows) n += LowStoreLen(r);
  return n;
}();

// High-bit lists of all rows in row order; their words hold shiftbits - 2 slots.
constexpr std::array<uint16_t, kHighStoreLen> kHighBits = [] {
  std::array<uint16_t, kHighStoreLen> a{};
  int32_t at = 0;
  for (const Row9953& r : kRows) {
    for (int32_t l = 0; l < HighListCount(r); ++l) {
      oe_lists::FillHighBitList(r.shiftbits - 2, r.oehinum, l == 1, a.data() + at);
      at += r.oehinum;
    }
  }
  return a;
}();

constexpr std::array<uint16_t, kLowStoreLen> kLowCodes = [] {
  std::array<uint16_t, kLowStoreLen> a{};
  int32_t at = 0;
  for (const Row9953& r : kRows) {
    oe_lists::FillLowCodes(kLowStarts, 8, LowReadLen(r) / 8, kLowSpan, r.lownum, LowStoreLen(r),
                           a.data() + at);
    at += LowStoreLen(r);
  }
  return a;
}();

constexpr std::array<OeModeDesc9953, kOeModeRows9953 + 1> BuildTable() {
  std::array<OeModeDesc9953, kOeModeRows9953 + 1> t{};
  int32_t hiAt = 0;
  int32_t lowAt = 0;
  for (size_t i = 0; i < kOeModeRows9953; ++i) {
    const Row9953& r = kRows[i];
    OeModeDesc9953& d = t[i];
    if (r.fieldnum1 > oe_lists::kFieldOrderLen || r.subnum > oe_lists::kSubStepsLen ||
        r.oelonum > oe_lists::kSubFrameWordsLen || r.planidx < 0 ||
        r.planidx >= static_cast<int32_t>(kOeBitPlans9953.size())) {
      oe_lists::ListRuleBroken();
    }
    d.mode = r.mode;
    d.oemode = 0;
    d.ctrlnum1 = 5;
    d.ctrlnum2 = 0;
    d.shiftbits = r.shiftbits;
    d.lossbits = kLossBits;
    d.shiftmul = 4;
    d.refreshmul = r.subfrgs;
    d.subfrgs = r.subfrgs;
    d.repeat = 1;
    d.spareA = 16;
    d.fieldtab = oe_lists::kFieldOrder.data();
    d.fieldnum1 = r.fieldnum1;
    d.fieldnum2 = 0;
    d.spareB = 40;
    d.maxscan = 64;
    d.maxscanalt = 64;
    for (int k = 0; k < 4; ++k) d.regval[k] = r.regval[k];
    d.spareC = 63;
    d.fittest = IsModeValid9953;
    d.plantab = kOeBitPlans9953.data();
    d.planidx = r.planidx;
    d.oehitab[0] = kHighBits.data() + hiAt;
    d.oehitab[1] = kHighBits.data() + hiAt + (r.twoLists ? r.oehinum : 0);
    hiAt += r.oehinum * HighListCount(r);
    d.oehinum = r.oehinum;
    d.oelotab[0] = oe_lists::kSubFrameWords[0].data();
    d.oelotab[1] = oe_lists::kSubFrameWords[r.twoLists ? 1 : 0].data();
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
  t[kOeModeRows9953].mode = kOeModeEnd9953;
  return t;
}

}  // namespace

constinit const std::array<OeModeDesc9953, kOeModeRows9953 + 1> OeModeTable9953 = BuildTable();

const OeBitPlan9953* FindOeBitPlan(const OeModeDesc9953& desc) {
  return PlanRowOf(kOeBitPlans9953, desc.plantab, desc.planidx);
}

}  // namespace lp
