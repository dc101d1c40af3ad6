// The OE modes of the 6853: its bit plans, its eighteen descriptor rows and the lists they
// point to.
#include <algorithm>

#include "core/oe_mode_desc.h"
#include "drivers/oe/oe_mode_lists.h"

namespace lp {

// [0] 0, [1] [2] shift bits, [3] 6 increments, [4] 5, [5..8] as the 9953's, [9..14] the six
// sub-frame increments, [15] [16] 0; S0 = [7] x 3 - [8].
constexpr std::array<OeBitPlan6853, 6> kOeBitPlans6853 = {{
    {{0, 28, 28, 6, 5, 2, 2, 2, 1, 1, 2, 2, 2, 2, 3, 0, 0}},
    {{0, 37, 37, 6, 5, 2, 2, 2, 1, 1, 2, 3, 4, 5, 6, 0, 0}},
    {{0, 37, 37, 6, 5, 1, 2, 5, 2, 1, 1, 1, 2, 2, 6, 0, 0}},
    {{0, 37, 37, 6, 5, 1, 2, 2, 1, 2, 3, 3, 4, 4, 5, 0, 0}},
    {{0, 30, 30, 6, 5, 1, 2, 2, 1, 1, 2, 2, 2, 3, 4, 0, 0}},
    {{0, 37, 37, 6, 5, 1, 3, 5, 2, 1, 1, 1, 2, 2, 6, 0, 0}},
}};

namespace {

// The columns in which the 6853 rows differ.
struct Row6853 {
  int32_t mode;
  int32_t n0num;
  int32_t shiftbits;
  int32_t refreshmul;
  int32_t subfrgs;
  // The list lengths follow subfrgs / repeat, so the row with 160 sub-frames in 2 repeats has the
  // same lengths as the one with 80 in 1.
  int32_t repeat;
  int32_t fieldnum1;
  int32_t regval[4];
  int32_t planidx;
  // In u16, three for every two 24-bit words, so it must be a multiple of 3.
  int32_t oehinum;
  // One word per sub-frame of a repeat, packed two words to three u16: 80 sub-frames take 120, 104
  // take 156 and 128 take 192.
  int32_t oelonum;
  int32_t lownum;
  // Sub-frames of one repeat plus 1, such as 81 for 80.
  int32_t subnum;
};

// The mode number is not the row index: row 0 is mode 10. A missing row would be zero-filled, and
// its repeat of 0 would make LowReadLen divide by zero, which stops the build.
constexpr Row6853 kRows[kOeModeRows6853] = {
    {10, 0, 37, 80, 80, 1, 17, {3, 1, 1, 1}, 1, 15, 120, 468, 81},
    {11, 0, 37, 81, 80, 1, 17, {3, 1, 1, 1}, 2, 15, 120, 1032, 81},
    {12, 0, 37, 82, 80, 1, 17, {3, 1, 1, 1}, 5, 15, 120, 1032, 81},
    {6, 0, 28, 104, 104, 1, 20, {3, 2, 2, 1}, 0, 12, 156, 606, 105},
    {7, 1, 52, 104, 104, 1, 20, {3, 2, 2, 1}, 0, 21, 156, 606, 105},
    {8, 0, 30, 104, 104, 1, 20, {3, 2, 2, 1}, 4, 12, 156, 606, 105},
    {0, 0, 28, 127, 128, 1, 23, {3, 3, 3, 1}, 0, 12, 192, 721, 129},
    {1, 0, 28, 128, 128, 1, 23, {3, 3, 3, 1}, 0, 12, 192, 721, 129},
    {19, 0, 37, 128, 128, 1, 23, {3, 3, 3, 1}, 3, 15, 192, 721, 129},
    {2, 1, 52, 128, 128, 1, 23, {3, 3, 3, 1}, 0, 21, 192, 721, 129},
    {3, 0, 30, 128, 128, 1, 23, {3, 3, 3, 1}, 4, 12, 192, 721, 129},
    {16, 0, 37, 160, 160, 2, 17, {3, 1, 1, 1}, 1, 15, 120, 468, 81},
    {17, 0, 37, 162, 160, 2, 17, {3, 1, 1, 1}, 2, 15, 120, 1032, 81},
    {18, 0, 37, 164, 160, 2, 17, {3, 1, 1, 1}, 5, 15, 120, 1032, 81},
    {15, 0, 28, 208, 208, 2, 20, {3, 2, 2, 1}, 0, 12, 156, 606, 105},
    {14, 0, 28, 254, 256, 2, 23, {3, 3, 3, 1}, 0, 12, 192, 721, 129},
    {13, 0, 28, 256, 256, 2, 23, {3, 3, 3, 1}, 0, 12, 192, 721, 129},
    {20, 0, 37, 256, 256, 2, 23, {3, 3, 3, 1}, 3, 15, 192, 721, 129},
};

// Low segments of widths 1, 1, 2 and 4: they start at 0, h, 2h and 4h; codes j x 4096 in
// segment j.
constexpr int32_t kLowStarts[] = {0, 1, 2, 4};
// Must exceed the largest offset in a segment: with h = 130 the last segment starts at 520, so
// position 1031 has offset 511 and LowOffsetCode gives 30 + 16 x 250 = 4030.
constexpr int32_t kLowSpan = 4096;

// Grey positions the engine reads from lowtab: S0 x the sub-frames of one repeat.
constexpr int32_t LowReadLen(const Row6853& r) {
  const OeBitPlan6853& p = kOeBitPlans6853[r.planidx];
  return (p.v[7] * 3 - p.v[8]) * (r.subfrgs / r.repeat);
}
// The read length can pass the listed one: plan 2 gives 5 x 3 - 2 = 13, and 13 x 80 = 1040
// positions against 1032 listed, so eight padding entries are stored.
constexpr int32_t LowStoreLen(const Row6853& r) { return std::max(r.lownum, LowReadLen(r)); }

constexpr int32_t kHighStoreLen = [] {
  int32_t n = 0;
  for (const Row6853& r : kRows) n += r.oehinum;
  return n;
}();
constexpr int32_t kLowStoreLen = [] {
  int32_t n = 0;
  for (const Row6853& r : kRows) n += LowStoreLen(r);
  return n;
}();

// One high-bit list per row, serving both base pulse ranges; its words hold shiftbits - 2 slots.
constexpr std::array<uint16_t, kHighStoreLen> kHighBits = [] {
  std::array<uint16_t, kHighStoreLen> a{};
  int32_t at = 0;
  for (const Row6853& r : kRows) {
    // For 37 shift bits, 35 slots go into the 10 words of 15 u16: five E words of three fields and
    // five C words of four.
    oe_lists::FillHighBitList(r.shiftbits - 2, r.oehinum, false, a.data() + at);
    at += r.oehinum;
  }
  return a;
}();

constexpr std::array<uint16_t, kLowStoreLen> kLowCodes = [] {
  std::array<uint16_t, kLowStoreLen> a{};
  int32_t at = 0;
  for (const Row6853& r : kRows) {
    // The segment widths add up to 8, so h is an eighth of the read length: 400 positions give h =
    // 50 and starts at 0, 50, 100 and 200.
    oe_lists::FillLowCodes(kLowStarts, 4, LowReadLen(r) / 8, kLowSpan, r.lownum, LowStoreLen(r),
                           a.data() + at);
    at += LowStoreLen(r);
  }
  return a;
}();

// Walks kRows in the same order and with the same strides as the two list builders; hiAt and lowAt
// point at the wrong row's data if either side changes alone.
constexpr std::array<OeModeDesc6853, kOeModeRows6853 + 1> BuildTable() {
  std::array<OeModeDesc6853, kOeModeRows6853 + 1> t{};
  int32_t hiAt = 0;
  int32_t lowAt = 0;
  for (size_t i = 0; i < kOeModeRows6853; ++i) {
    const Row6853& r = kRows[i];
    OeModeDesc6853& d = t[i];
    // These lists are shared at fixed lengths, so a row's count may not run past their storage.
    if (r.fieldnum1 > oe_lists::kFieldOrderLen || r.subnum > oe_lists::kSubStepsLen ||
        r.oelonum > oe_lists::kSubFrameWordsLen || r.repeat < 1 || r.planidx < 0 ||
        r.planidx >= static_cast<int32_t>(kOeBitPlans6853.size())) {
      oe_lists::ListRuleBroken();
    }
    d.mode = r.mode;
    d.n0num = r.n0num;
    d.oemode = 0;
    d.ctrlnum1 = 5;
    d.ctrlnum2 = 0;
    d.shiftbits = r.shiftbits;
    d.lossbits = 5;
    d.shiftmul = 4;
    d.refreshmul = r.refreshmul;
    d.subfrgs = r.subfrgs;
    d.repeat = r.repeat;
    d.spareA = 1;
    d.spareB = r.fieldnum1 - 7;  // 10, 13 or 16 for 17, 20 or 23 fields
    d.fieldtab = oe_lists::kFieldOrder.data();
    d.fieldnum1 = r.fieldnum1;
    d.fieldnum2 = 0;
    d.spareC = r.repeat == 1 ? 40 : 4;
    d.maxscan = 64;
    // Equal to maxscan, so the fit test's alt argument changes nothing for these rows.
    d.maxscanalt = 64;
    for (int k = 0; k < 4; ++k) d.regval[k] = r.regval[k];
    d.spareD = 63;
    d.fittest = IsModeValid6853;
    d.plantab = kOeBitPlans6853.data();
    d.planidx = r.planidx;
    d.oehitab[0] = kHighBits.data() + hiAt;
    // CopyOeLists picks entry [1] for a base pulse below 6 clocks, so both entries need a valid
    // list.
    d.oehitab[1] = d.oehitab[0];
    hiAt += r.oehinum;
    d.oehinum = r.oehinum;
    d.oelotab[0] = oe_lists::kSubFrameWords[0].data();
    d.oelotab[1] = d.oelotab[0];
    d.oelonum = r.oelonum;
    d.lowtab = kLowCodes.data() + lowAt;
    // Advances by the stored length, not lownum, because the padding lies between one row's codes
    // and the next.
    lowAt += LowStoreLen(r);
    d.lownum = r.lownum;
    d.subtab = oe_lists::kSubSteps.data();
    d.subnum = r.subnum;
    d.graymax = 5394;
    d.graystart = 1;
    d.startalign = 12.1489;
    d.alignscale = 12.1489;
  }
  // The extra last entry gets only a mode here and no lists, so a search has to stop at it.
  t[kOeModeRows6853].mode = kOeModeEnd6853;
  return t;
}

}  // namespace

// Constant initialization makes a broken list rule a build error and leaves the table ready before
// any dynamic initializer runs.
constinit const std::array<OeModeDesc6853, kOeModeRows6853 + 1> OeModeTable6853 = BuildTable();

const OeBitPlan6853* FindOeBitPlan(const OeModeDesc6853& desc) {
  return PlanRowOf(kOeBitPlans6853, desc.plantab, desc.planidx);
}

}  // namespace lp
