// The OE modes of the 9958: its 38 descriptor rows, each with the OE operation of the 9958
// generation step, and the ready-made tables they point to.
#include "core/oe_mode_desc.h"
#include "drivers/oe/oe_engine_9958.h"
#include "drivers/oe/oe_mode_lists.h"

namespace lp {
namespace {

// The columns in which the 9958 rows differ.
struct Row9958 {
  int32_t mode;
  // Must lie in 0..3: it picks the plan table that planidx indexes and the entry of kCtrlNum1.
  int32_t oemode;
  int32_t shiftbits;
  int32_t lossbits;
  // Written to two descriptor fields, shiftmul and ctrlnum2.
  int32_t shiftmul;
  // Usually equal to subfrgs but held apart, since some rows differ: mode 14 pairs 64 with 72
  // sub-frames, mode 40 pairs 256 with 240.
  int32_t refreshmul;
  int32_t subfrgs;
  // In these rows this is subfrgs / (2 x shiftmul): 72 sub-frames with shiftmul 3 give 12, and 64
  // with shiftmul 2 give 16.
  int32_t n5num;
  int32_t fieldnum1;
  int32_t fieldnum2;
  int32_t maxscan;
  int32_t maxscanalt;
  // Row index within the plan table of this row's oemode, so the same number under another oemode
  // means a different plan.
  int32_t planidx;
  int32_t oehinum;
  // Counted in uint16_t, not in words: 3 for every 2 sub-frames, so 8 sub-frames take 12 and 240
  // take 360.
  int32_t r0num;
  int32_t tabbnum;
  int32_t graymax;
  int32_t graystart;
  double startalign;
  double alignscale;
};

// Position is not the mode number: 10, 11 and 13 are absent, and 38 down to 33 stand in falling
// order. A row has to be found by its mode field. Rows may move, because the high-bit lists are
// laid out and sliced in this same order.
constexpr Row9958 kRows[kOeModeRows9958] = {
    {0, 0, 82, 8, 2, 8, 8, 2, 6, 1, 86, 64, 60, 21, 12, 1362, 5394, 1, 12.1489, 12.1489},
    {1, 0, 154, 8, 2, 8, 8, 2, 6, 1, 86, 64, 76, 39, 12, 1362, 5394, 1, 12.1489, 12.1489},
    {2, 2, 26, 8, 2, 32, 32, 8, 10, 3, 64, 57, 4, 9, 48, 764, 1013, 1, 64.65, 64.65},
    {3, 0, 49, 8, 2, 32, 32, 8, 6, 5, 86, 64, 27, 18, 48, 1080, 2488, 1, 25.9242, 25.9243},
    {4, 3, 33, 8, 3, 48, 48, 8, 12, 2, 56, 51, 11, 12, 72, 1042, 2184, 1, 29.963, 29.963},
    {5, 2, 51, 8, 3, 48, 48, 8, 10, 3, 64, 57, 29, 18, 72, 1308, 4489, 1, 14.5967, 14.5967},
    {6, 2, 25, 8, 3, 60, 60, 10, 10, 5, 64, 57, 3, 9, 90, 977, 1861, 1, 35.2036, 35.2036},
    {7, 2, 41, 8, 3, 60, 60, 10, 10, 5, 64, 57, 19, 15, 90, 1309, 4462, 1, 14.6845, 14.6845},
    {8, 3, 30, 8, 3, 60, 60, 10, 12, 4, 56, 51, 8, 9, 90, 1067, 2384, 1, 27.5299, 27.5299},
    {9, 0, 25, 8, 2, 64, 64, 16, 6, 13, 86, 64, 3, 9, 96, 1217, 3587, 2, 36.5327, 18.2664},
    {12, 1, 51, 8, 2, 64, 64, 16, 8, 12, 64, 57, 30, 15, 96, 1580, 9583, 4, 13.6763, 6.8381},
    {14, 2, 28, 4, 3, 64, 72, 12, 10, 7, 64, 57, 5, 9, 108, 1227, 3669, 1, 17.8597, 17.8597},
    {15, 2, 32, 8, 3, 64, 72, 12, 10, 7, 64, 57, 10, 12, 108, 1227, 3641, 1, 17.995, 17.995},
    {16, 3, 39, 8, 3, 64, 72, 12, 12, 6, 56, 51, 17, 12, 108, 1290, 4209, 1, 15.5702, 15.5702},
    {17, 2, 25, 8, 3, 66, 66, 11, 10, 6, 64, 57, 3, 9, 99, 1045, 2207, 1, 29.6908, 29.6908},
    {18, 2, 25, 8, 3, 70, 72, 12, 10, 7, 64, 57, 3, 9, 108, 1047, 2225, 1, 29.4523, 29.4523},
    {19, 2, 28, 4, 3, 70, 72, 12, 10, 7, 64, 57, 5, 9, 108, 1227, 3669, 1, 17.8597, 17.8597},
    {20, 2, 32, 8, 3, 70, 72, 12, 10, 7, 64, 57, 10, 12, 108, 1227, 3641, 1, 17.995, 17.995},
    {21, 3, 39, 8, 3, 70, 72, 12, 12, 6, 56, 51, 17, 12, 108, 1290, 4209, 1, 15.5702, 15.5702},
    {22, 2, 25, 8, 3, 72, 72, 12, 10, 7, 64, 57, 3, 9, 108, 1047, 2225, 1, 29.4523, 29.4523},
    {23, 2, 28, 4, 3, 72, 72, 12, 10, 7, 64, 57, 5, 9, 108, 1227, 3669, 1, 17.8597, 17.8597},
    {24, 2, 32, 8, 3, 72, 72, 12, 10, 7, 64, 57, 10, 12, 108, 1227, 3641, 1, 17.995, 17.995},
    {25, 2, 41, 8, 3, 72, 72, 12, 10, 7, 64, 57, 19, 15, 108, 1305, 4490, 1, 14.5945, 14.5945},
    {26, 3, 39, 8, 3, 72, 72, 12, 12, 6, 56, 51, 17, 12, 108, 1290, 4209, 1, 15.5702, 15.5702},
    {27, 0, 25, 8, 2, 73, 72, 18, 6, 15, 86, 64, 3, 9, 108, 1273, 4039, 2, 32.445, 16.2225},
    {28, 2, 25, 8, 3, 84, 84, 14, 10, 9, 64, 57, 3, 9, 126, 1094, 2588, 1, 25.3157, 25.3157},
    {29, 3, 33, 8, 3, 96, 96, 16, 12, 10, 56, 51, 11, 12, 144, 1306, 4469, 1, 14.6629, 14.6629},
    {30, 2, 25, 8, 3, 108, 108, 18, 10, 13, 64, 57, 3, 9, 162, 1187, 3317, 1, 19.7553, 19.7553},
    {31, 3, 30, 8, 3, 120, 120, 20, 12, 14, 56, 51, 8, 9, 180, 1332, 4873, 1, 13.4478, 13.4478},
    {32, 3, 73, 8, 3, 120, 120, 20, 12, 14, 56, 51, 51, 18, 180, 1757, 15087, 1, 4.3437, 4.3437},
    {38, 3, 60, 8, 3, 132, 132, 22, 12, 16, 56, 51, 38, 15, 198, 1697, 13198, 1, 4.9653, 4.9653},
    {37, 3, 34, 8, 3, 132, 132, 22, 12, 16, 56, 51, 12, 12, 198, 1429, 6403, 1, 10.2348, 10.2348},
    {36, 3, 30, 8, 3, 128, 132, 22, 12, 16, 56, 51, 8, 9, 198, 1363, 5360, 1, 12.2253, 12.2253},
    {35, 3, 30, 4, 3, 129, 132, 22, 12, 16, 56, 51, 7, 9, 198, 1429, 6404, 1, 10.233, 10.233},
    {34, 1, 70, 8, 2, 128, 128, 32, 8, 28, 32, 32, 48, 18, 192, 2220, 54711, 4, 4.7913, 1.1978},
    {33, 1, 35, 8, 2, 128, 128, 32, 8, 28, 32, 32, 13, 12, 192, 1901, 23351, 4, 11.2258, 2.8065},
    {39, 3, 30, 8, 3, 240, 240, 40, 12, 34, 32, 32, 8, 9, 360, 1588, 9749, 1, 6.72175, 6.72175},
    {40, 3, 30, 4, 3, 256, 240, 40, 12, 34, 32, 32, 7, 9, 360, 1648, 11755, 1, 5.5751, 5.5751},
};

// Codes 0..2304 inclusive, hence one more than the 2304 used to scale the grey codes.
constexpr int32_t kTabANum = 2305;
// All rows share one table B and read its first tabbnum entries, so a longer row needs this raised
// first.
constexpr int32_t kTabBMax = 2220;  // the longest tabb of the rows
constexpr int32_t kR0Max = 360;     // the longest R0 list: 240 sub-frames

// Code table A: code i at index i.
constexpr std::array<uint16_t, kTabANum> kCodesA = [] {
  std::array<uint16_t, kTabANum> a{};
  for (int32_t i = 0; i < kTabANum; ++i) a[i] = static_cast<uint16_t>(i);
  return a;
}();

// Code table B: 512 low-segment codes, then codes of the segment at bit 13.
constexpr std::array<uint16_t, kTabBMax> kCodesB = [] {
  std::array<uint16_t, kTabBMax> a{};
  // Index 511 gives 511, index 512 restarts at 0x2000, and the last index, 2219, gives 0x2000 +
  // 1707 = 9899. The offset stays far below bit 13, so the OR acts as an addition.
  for (int32_t i = 0; i < kTabBMax; ++i)
    a[i] = static_cast<uint16_t>(i < 512 ? i : 0x2000 | (i - 512));
  return a;
}();

// Grey code of level i: i x 2304 / 255, spread over code table A.
constexpr std::array<uint16_t, 256> kGrayCodes = [] {
  std::array<uint16_t, 256> a{};
  // Multiplying before dividing keeps the precision, and the division truncates: level 128 gives
  // 294912 / 255 = 1156, and level 255 reaches exactly 2304, the last entry of table A.
  for (int32_t i = 0; i < 256; ++i) a[i] = static_cast<uint16_t>(i * (kTabANum - 1) / 255);
  return a;
}();

// R0 list: one word per sub-frame; the first is a type-7 word the correction leaves alone,
// every later one a type-4 word (bits 21..23 = 010) whose kept bits 17..20 count the
// sub-frame and whose adjusted fields start at 0.
constexpr std::array<uint16_t, kR0Max> kR0Words = [] {
  // Built once for the longest row; shorter rows use a prefix. That works because every subfrgs is
  // even, so a prefix ends on a whole pair of 24-bit words, which is three uint16_t.
  std::array<uint16_t, kR0Max> a{};
  uint32_t w[2 * kR0Max / 3] = {};
  // The count wraps every 16 sub-frames: word 1 is 0x420000, word 15 is 0x5E0000 and word 16 is
  // 0x400000 again.
  for (uint32_t p = 0; p < 2 * kR0Max / 3; ++p)
    w[p] = p == 0 ? 0x700000 : 0x400000 | ((p & 0xF) << 17);
  oe_lists::PackOeWords(w, 2 * kR0Max / 3, a.data());
  return a;
}();

// Sum of all list lengths, so the lists can lie end to end in one array without gaps.
constexpr int32_t kHighStoreLen = [] {
  int32_t n = 0;
  for (const Row9958& r : kRows) n += r.oehinum;
  return n;
}();

// One high-bit list per row; its words hold shiftbits - 2 slots.
constexpr std::array<uint16_t, kHighStoreLen> kHighBits = [] {
  std::array<uint16_t, kHighStoreLen> a{};
  int32_t at = 0;
  for (const Row9958& r : kRows) {
    // The flag is false throughout because a 9958 row has a single list; the 9950 and 9953 tables
    // pass true for their second one.
    oe_lists::FillHighBitList(r.shiftbits - 2, r.oehinum, false, a.data() + at);
    at += r.oehinum;
  }
  return a;
}();

// Maps an oemode to the first row of its plan table; the caller adds planidx separately through
// the descriptor.
constexpr const OeBitPlan9958* PlanTableOf(int32_t oemode) {
  switch (oemode) {
    case 0: return kOeBitPlans9958Oemode0.data();
    case 1: return kOeBitPlans9958Oemode1.data();
    case 2: return kOeBitPlans9958Oemode2.data();
    case 3: return kOeBitPlans9958Oemode3.data();
    default: oe_lists::ListRuleBroken(); return nullptr;
  }
}

// The first control count by oemode (0..3).
constexpr int32_t kCtrlNum1[4] = {2, 3, 3, 4};

// Expands each row into a full descriptor: varying columns are copied, constants filled in, and
// list pointers aimed at the shared arrays above. The descriptors own nothing, and rows with equal
// needs point to the same data.
constexpr std::array<OeModeDesc9958, kOeModeRows9958 + 1> BuildTable() {
  std::array<OeModeDesc9958, kOeModeRows9958 + 1> t{};
  int32_t hiAt = 0;
  for (size_t i = 0; i < kOeModeRows9958; ++i) {
    const Row9958& r = kRows[i];
    OeModeDesc9958& d = t[i];
    // Both field counts draw on the one field order list, so their sum is what must fit; the
    // largest here is 12 + 34 = 46. The oemode test has to come before kCtrlNum1 is indexed with
    // it.
    if (r.fieldnum1 + r.fieldnum2 > oe_lists::kFieldOrderLen || r.r0num > kR0Max ||
        r.tabbnum > kTabBMax || r.oemode < 0 || r.oemode > 3) {
      oe_lists::ListRuleBroken();
    }
    d.mode = r.mode;
    d.oemode = r.oemode;
    d.ctrlnum1 = kCtrlNum1[r.oemode];
    d.ctrlnum2 = r.shiftmul;
    d.shiftbits = r.shiftbits;
    d.lossbits = r.lossbits;
    d.shiftmul = r.shiftmul;
    d.refreshmul = r.refreshmul;
    d.subfrgs = r.subfrgs;
    d.repeat = 1;
    d.n5num = r.n5num;
    d.fieldtab = oe_lists::kFieldOrder.data();
    d.fieldnum1 = r.fieldnum1;
    d.fieldnum2 = r.fieldnum2;
    // The rows with maxscan 32 get 16; the others repeat lossbits, so mode 14 gets 4 and mode 0
    // gets 8.
    d.spareA = r.maxscan == 32 ? 16 : r.lossbits;
    d.maxscan = r.maxscan;
    d.maxscanalt = r.maxscanalt;
    d.nfnum = 63;
    d.calcoe = CalcOe9958;
    // The same mode test as in the 9950 and 9953 tables, so changing it affects all three chips.
    d.fittest = IsModeValid9953;
    d.spareB = (r.mode == 0 || r.mode == 3) ? 1 : 0;
    d.plantab = PlanTableOf(r.oemode);
    d.planidx = r.planidx;
    // The offset must advance by oehinum exactly as in the fill of kHighBits, or later rows would
    // point into a neighbour's list. The first row starts at 0, the second at 21 and the third at
    // 21 + 39 = 60.
    d.oehitab = kHighBits.data() + hiAt;
    hiAt += r.oehinum;
    d.oehinum = r.oehinum;
    d.r0tab = kR0Words.data();
    d.r0num = r.r0num;
    d.graytab256 = kGrayCodes.data();
    d.taba = kCodesA.data();
    d.tabanum = kTabANum;
    d.tabb = kCodesB.data();
    d.tabbnum = r.tabbnum;
    d.graymax = r.graymax;
    d.graystart = r.graystart;
    d.startalign = r.startalign;
    d.alignscale = r.alignscale;
  }
  // The extra last element carries the end mark, which lets a search by mode stop without knowing
  // the row count.
  t[kOeModeRows9958].mode = kOeModeEnd9958;
  return t;
}

}  // namespace

// constinit forces the table to be built at compile time, so code running during static
// initialisation can already read it.
constinit const std::array<OeModeDesc9958, kOeModeRows9958 + 1> OeModeTable9958 = BuildTable();

}  // namespace lp
