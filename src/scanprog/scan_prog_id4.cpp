// The scan programs of chip ids 4 and 10 outside IP versions 3 and 8: five shapes by
// row-decoder type and control card, each a fixed run of words and a data block, and the
// wait bit and group count of IP register word 13 that a special refresh rate sets.
#include "scanprog/scan_prog_id4.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_inputs.h"
#include "scanprog/scan_layout_store.h"
#include "scanprog/scan_row_groups.h"
#include "scanprog/scan_timing_fields.h"

namespace lp {

// Both fields sit in the same register word, counted from IPREGADDR. The group count has bits 8 to
// 11, four bits, so it can hold 0 to 15. Callers in this file pass 0 and 0 to clear, or 1 and d +
// 1 for a special refresh, which fits for d up to 14.
void SetScanIpGroupFields(uint16_t wait, int32_t groups) {
  const ScanField& f = scanfield::EP_WAITOE;
  const int32_t word = Add32(I32(IPREGADDR), f.word);
  SetRegField(word, f.lo, f.hi, wait, 0, 0);
  SetRegField(word, 8, 11, static_cast<uint16_t>(groups), 0, 0);
}

namespace {

// Values the layouts read (kNone is the constant term's letter).
enum LetterId4 : uint8_t {
  kNone,
  kK,       // BLACKADDR
  kO2,      // start of black block 2: BLACKADDR + B1
  kO3,      // ... + B2
  kO4,      // ... + B3
  kO5,      // ... + B4
  kO,       // FLEXOEADDR
  kI,       // ICREGADDR
  kZ,       // ZQ9737ADDR
  kST,      // STREAMADDR
  kIp,      // IPREGADDR
  kR,       // nRepeatNum
  kFr,      // P: sub-frames x repeats (input 2)
  kPerRep,  // P / R
  kS,       // scan count
  kB1,
  kB3,
  kB4,
  kB5,
  kH,     // nShiftBits
  kA,     // a: nPrefixBits of the candidate's PWM mode
  kD,     // d: nGroups
  kL16,   // m_nShiftLen / 16
  kG,     // K: row groups of the shape
  // The larger of the two, so X - K is never negative and kXK8 is at least 4 for ordinary sizes.
  kX,     // max(L16 / 2, K)
  kOm8K,  // FLEXOEADDR - 8K
  kXK8,   // 8 (X - K) + 4
  kKmI8,  // BLACKADDR - ICREGADDR - 8
  kZ32K,  // ZQ9737ADDR + 32K
  kO2PR,  // FLEXOEADDR + 2 (P / R)
  kOPR,   // FLEXOEADDR + P / R
  kO2P,   // FLEXOEADDR + 2P
  kOP,    // FLEXOEADDR + P
  kB2a8,
  kB3a8,
  kB4a8,   // block lengths 2 to 4 plus a - 8
  kZmI4,   // ZQ9737ADDR - ICREGADDR - 4
  kZn,     // row-decoder transfer: 8, 16 with the fast shift clock
  kTail1,  // the two tail words of the type 2 and general shapes
  kTail2,
  kTail3,  // ... and of the card-3 shape
  kTail4,
  kW3,       // input 11 x (P - 1) / P
  kY,        // Y of BuildScanProgId4_v4's general shape
  kOpGroup,  // op-14 arguments: group, type 10/11, type 2 and the other shapes
  kOpT10,
  kOpT2,
  kOpPlain,
  kXferD,  // pad transfer counts: d, or 1 for a special refresh
  kXferQ,  // Q, or 1 for a special refresh
  // Length of the letter array, so it stays last. LettersId4 must set each letter a layout reads,
  // or the cell works with zero.
  kLettersId4
};

using Letters = std::array<int32_t, kLettersId4>;

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<1> kLayoutGroup[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Tw(Ltr(kB1), Ltr(kK))}},
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kPerRep, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kH, 7), Ltr(kO2))}},              // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB4), Ltr(kO4))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 42)}},
  {1, {Cw(13, 46)}},                            // 10
  {1, {Tw(1, Ltr(kO4, 4))}},
  {1, {Tw(7, 367)}},
  {3, {kFill}},                                 // 13 to 15
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(12, 224)}},
  {1, {Cw(10, Ltr(kX))}},
  {1, {Cw(3, 538)}},
  {1, {Cw(5, 35)}},                             // 20
  {1, {Cw(9, 263)}},
  {1, {Cw(12, Ltr(kOm8K))}},
  {1, {Cw(8, Ltr(kXK8))}},
  {1, {Tw(1, Ltr(kI, 128))}},
  {1, {Cw(1, 131)}},                            // 25
  {1, {Cw(8, Ltr(kG, -8, 8))}},
  {1, {Cw(3, 538)}},
  {1, {Cw(1, 259)}},
  {1, {Cw(9, Ltr(kG, 1, 128))}},
  {1, {Cw(9, Ltr(kG, 15, 128))}},               // 30
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kOpGroup))}},
  {1, {Tw(Ltr(kXferD), Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {1, {kFill}},                                 // 35
  {1, {Tw(31, 4)}},                             // the IP block at its fixed place
  {1, {Tw(17, 35)}},
  {1, {kFill}},
  {1, {Dw(Ltr(kX, 13, 16))}},
  {22, {Dw(Ltr(kL16, -2, 8))}},                 // 40 to 61
};

// The one shape that finds the IP block through IPREGADDR; the other five layouts use the fixed
// starts 4 and 35. Its black section runs three blocks in turn, each after a setting that steps
// down from FLEXOEADDR + 2 (P / R) through FLEXOEADDR + P / R to FLEXOEADDR.
constexpr ScanLayoutRow<1> kLayoutType10[] = {
  {1, {Tw(Ltr(kB1), Ltr(kK))}},                 // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kFr, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Cw(0, Ltr(kO2PR))}},
  {1, {Tw(Ltr(kA, 8), Ltr(kO2))}},              // 5
  {1, {Cw(3, 72)}},
  {1, {Cw(0, Ltr(kOPR))}},
  {1, {Tw(Ltr(kA, 13), Ltr(kO3))}},
  {1, {Cw(3, 72)}},
  {1, {Cw(0, Ltr(kO))}},                        // 10
  {1, {Tw(Ltr(kA, 13), Ltr(kO4))}},
  {1, {Cw(3, 72)}},
  {1, {Tw(5, Ltr(kO5))}},
  {1, {Cw(5, 52)}},
  {1, {Cw(9, 56)}},                             // 15
  {1, {Cw(13, 60)}},
  {1, {Tw(1, Ltr(kO5, 4))}},
  {1, {Tw(7, Ltr(kO4, 1))}},
  {3, {kFill}},                                 // 19 to 21
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(12, Ltr(kKmI8))}},
  {1, {Cw(10, Ltr(kX))}},
  {1, {Cw(3, 538)}},                            // 25
  {1, {Cw(5, 35)}},
  {1, {Cw(9, 263)}},
  {1, {Cw(12, Ltr(kZ32K))}},
  {1, {Cw(8, Ltr(kXK8))}},
  {1, {Tw(1, Ltr(kI, 128))}},                   // 30
  {1, {Cw(1, 131)}},
  {1, {Cw(8, Ltr(kG, -8, 8))}},
  {1, {Cw(3, 538)}},
  {1, {Cw(1, 259)}},
  {1, {Cw(9, Ltr(kG, 13, 256))}},               // 35
  {3, {kFill}},                                 // 36 to 38
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kOpT10))}},                   // 40
  {1, {Tw(Ltr(kD), Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {3, {kFill}},                                 // 43 to 45
  {1, {Tw(31, Ltr(kIp))}},
  {1, {Tw(17, Ltr(kIp, 31))}},
  {3, {kFill}},                                 // 48 to 50
  {1, {Dw(Ltr(kX, 13, 16))}},
  {32, {Dw(Ltr(kL16, -2, 8))}},                 // 52 to 83
};

// No cell here reads the repeat count: words 1, 3 and 7 work with the whole P where the type 10
// shape divides by R for its OE starts. The single pad words at kST + 33 and kST + 34 are fixed
// offsets and do not move with the transfer size.
constexpr ScanLayoutRow<1> kLayoutType2[] = {
  {1, {Tw(Ltr(kB1), Ltr(kK))}},                 // 0
  {1, {Cw(4, Ltr(kFr, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Cw(0, Ltr(kO2P))}},
  {1, {Tw(Ltr(kB2a8), Ltr(kO2))}},
  {1, {Cw(3, 72)}},                             // 5
  {1, {Tw(Ltr(kB3a8), Ltr(kO3))}},
  {1, {Cw(0, Ltr(kOP))}},
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB4a8), Ltr(kO4))}},
  {1, {Cw(0, Ltr(kO))}},                        // 10
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB5), Ltr(kO5))}},
  {1, {Cw(5, 52)}},
  {1, {Cw(9, 56)}},
  {1, {Tw(1, Ltr(kO2))}},                       // 15
  {1, {kFill}},
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(12, Ltr(kZmI4))}},
  {1, {Cw(10, Ltr(kL16))}},
  {1, {Cw(3, 282)}},                            // 20
  {1, {Cw(5, 35)}},
  {1, {Tw(Ltr(kZn), Ltr(kZ))}},
  {1, {Cw(9, 137)}},
  {1, {Cw(7, 12)}},
  {1, {kFill}},                                 // 25
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kOpT2))}},
  {1, {Tw(Ltr(kXferQ), Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {1, {Tw(1, Ltr(kST, 33))}},                   // 30
  {1, {Tw(1, Ltr(kST, 34))}},
  {1, {kFill}},
  {1, {Tw(31, 4)}},
  {1, {Tw(17, 35)}},
  {1, {kFill}},                                 // 35
  {1, {Dw(Ltr(kL16, 5, 8))}},
  {32, {Dw(Ltr(kL16, -2, 8))}},                 // 37 to 68
  {1, {Dw(Ltr(kTail1))}},
  {1, {Dw(Ltr(kTail2))}},                       // 70
};

// The first black block is written out as fixed transfers in words 2 to 4, so input B1 matters
// only through the block starts derived from it. Words 29 to 31 each send two stream words, and
// the repeated pad transfer therefore starts at kST + 2, not at kST + 1 as in the other shapes.
constexpr ScanLayoutRow<1> kLayoutCard3[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Tw(4, Ltr(kK))}},
  {1, {Tw(4, Ltr(kK, 4))}},
  {1, {Tw(7, Ltr(kK, 3))}},
  {1, {Cw(4, Ltr(kFr, -1))}},                   // 5
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kA, 8), Ltr(kO3))}},
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB5), Ltr(kO5))}},
  {1, {Cw(5, 38)}},                             // 10
  {1, {Cw(9, 42)}},
  {1, {Tw(1, Ltr(kO2))}},
  {3, {kFill}},                                 // 13 to 15
  {1, {Cw(8, Ltr(kZ, -12))}},
  {1, {Cw(12, 8)}},
  {1, {Cw(10, Ltr(kL16))}},
  {1, {Cw(3, 282)}},
  {1, {Cw(5, 35)}},                             // 20
  {1, {Cw(3, 282)}},
  {1, {Cw(9, 137)}},
  {1, {Tw(Ltr(kZn), Ltr(kZ))}},
  {1, {Cw(1, 399)}},
  {1, {Tw(1, Ltr(kZ, -4))}},                    // 25
  {1, {Cw(7, 2)}},
  {2, {kFill}},                                 // 27, 28
  {3, {Tw(2, Ltr(kST))}},                       // 29 to 31
  {1, {Cw(14, Ltr(kOpPlain))}},
  {1, {Tw(Ltr(kXferQ), Ltr(kST, 2))}},
  {1, {Cw(13, 35)}},
  {1, {Tw(1, Ltr(kST, 22))}},                   // 35
  {1, {Tw(1, Ltr(kST, 23))}},
  {3, {kFill}},                                 // 37 to 39
  {1, {Tw(31, 4)}},
  {1, {Tw(17, 35)}},
  {1, {kFill}},
  {1, {Dw(Ltr(kL16, 5, 8))}},
  {1, {Dw(5)}},
  {20, {Dw(Ltr(kL16, -2, 8))}},                 // 45 to 64
  {1, {Dw(Ltr(kTail3))}},
  {1, {Dw(Ltr(kTail4))}},
};

// Words 1 and 3 take FLEXOEADDR + P and kW3 where the version-4 form has R - 1 and P / R - 1. This
// is the only layout that reads kW3, so the second frame count has no effect on the other shapes.
constexpr ScanLayoutRow<1> kLayoutGeneral[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Cw(6, Ltr(kOP))}},
  {1, {Tw(Ltr(kB1), Ltr(kK))}},
  {1, {Cw(4, Ltr(kW3))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kH, 7), Ltr(kO2))}},              // 5
  {1, {Cw(11, 73)}},
  {1, {Tw(Ltr(kB4), Ltr(kO4))}},
  {1, {Cw(2, Ltr(kS, -2))}},
  {1, {Tw(Ltr(kH, 7), Ltr(kO3))}},
  {1, {Cw(3, 72)}},                             // 10
  {1, {Tw(Ltr(kB5), Ltr(kO5))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 50)}},
  {1, {Tw(1, Ltr(kO2))}},
  {1, {kFill}},                                 // 15
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(12, 68)}},
  {1, {Cw(10, Ltr(kL16))}},
  {1, {Cw(3, 282)}},
  {1, {Cw(5, 35)}},                             // 20
  {1, {Tw(Ltr(kZn), Ltr(kZ))}},
  {1, {Cw(9, 137)}},
  {1, {Cw(7, 12)}},
  {1, {kFill}},
  {1, {Tw(1, Ltr(kST))}},                       // 25
  {1, {Cw(14, Ltr(kOpPlain))}},
  {1, {Tw(Ltr(kXferQ), Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {1, {Tw(1, Ltr(kST, 21))}},
  {1, {Tw(1, Ltr(kST, 22))}},                   // 30
  {1, {kFill}},
  {1, {Tw(31, 4)}},
  {1, {Tw(17, 35)}},
  {1, {kFill}},
  {1, {Dw(Ltr(kL16, 5, 8))}},                   // 35
  {20, {Dw(Ltr(kL16, -2, 8))}},                 // 36 to 55
  {1, {Dw(Ltr(kTail1))}},
  {1, {Dw(Ltr(kTail2))}},
};

// Only this layout reads Y, in words 15 and 35, which must agree on it. Its row-decoder transfer
// in word 22 is a fixed 8 words from kZ - 8, and does not grow with the fast shift clock as kZn
// does.
constexpr ScanLayoutRow<1> kLayoutGeneralV4[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Tw(Ltr(kB1), Ltr(kK))}},
  {1, {Cw(4, Ltr(kPerRep, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kH, 7), Ltr(kO2))}},              // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB3), Ltr(kO3))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 42)}},
  {1, {Cw(13, 46)}},                            // 10
  {1, {Tw(4, 290)}},
  {1, {Tw(3, 290)}},
  {1, {kFill}},
  {1, {Cw(12, 68)}},
  {1, {Cw(10, Ltr(kY, -1))}},                   // 15
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(3, 218)}},
  {1, {Cw(8, Ltr(kZ))}},
  {1, {Cw(3, 86)}},
  {1, {Cw(5, 41)}},                             // 20
  {1, {Cw(9, 141)}},
  {1, {Tw(8, Ltr(kZ, -8))}},
  {1, {Cw(7, 12)}},
  {1, {kFill}},
  {1, {Tw(1, Ltr(kST))}},                       // 25
  {1, {Cw(14, Ltr(kOpPlain))}},
  {1, {Tw(Ltr(kXferQ), Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {3, {kFill}},                                 // 29 to 31
  {1, {Tw(31, 4)}},
  {1, {Tw(17, 35)}},
  {1, {kFill}},
  {1, {Dw(Ltr(kY, -3, 8))}},                    // 35
  {20, {Dw(Ltr(kL16, -2, 8))}},                 // 36 to 55
  {1, {Dw(5)}},
  {1, {Dw(0x0071)}},
};

// Row-decoder type 1 streams other black-section words in the general shape of version 4.
constexpr ScanWordDiff kDiffsV4Type1[] = {
  {11, Tw(1, 294)},
  {12, Tw(6, Ltr(kO2, 1))},
};
// clang-format on

static_assert(ScanLayoutWords(kLayoutGroup) == 62);
static_assert(ScanLayoutWords(kLayoutType10) == 84);
static_assert(ScanLayoutWords(kLayoutType2) == 71);
static_assert(ScanLayoutWords(kLayoutCard3) == 67);
static_assert(ScanLayoutWords(kLayoutGeneral) == 58);
// The type 1 patch addresses words 11 and 12 by position, so rows inserted above them need new
// indexes there even when the total stays at 58.
static_assert(ScanLayoutWords(kLayoutGeneralV4) == 58);

enum class ShapeId4 : uint8_t { kGroup, kType10, kType2, kCard3, kGeneral };

// The order of the tests is the priority: the row-decoder type decides first, and the control card
// counts only if no type test matched. Type 2 on control card 3 therefore gets the type 2 shape,
// not the card-3 one.
ShapeId4 SelectShapeId4() {
  if (IsGroupedScanRowType(m_n9739Mode)) return ShapeId4::kGroup;
  if (m_n9739Mode == 10 || m_n9739Mode == 11) return ShapeId4::kType10;
  if (m_n9739Mode == 2) return ShapeId4::kType2;
  if (m_nControlCardID == 3) return ShapeId4::kCard3;
  return ShapeId4::kGeneral;
}

// The rates at which a special-refresh plan streams one pad word per transfer.
bool IsSpecialRefreshCandidate() {
  const uint32_t rate = ScanCandidate().nRefreshRateHi;
  return m_nSpecialRefreshMode != 0 && (rate == 2400 || rate == 3000 || rate == 3960);
}

// Both builders fill this by position, so the member order must match their braces. len[0] to
// len[4] are block lengths B1 to B5.
struct Id4Inputs {
  uint32_t shiftBits, frames, scanNum, len[5], frames2;
};

// Y of the version-4 general shape: the row-decoder clocks of max(L16 / 2, K16) + 1 rows, at
// least the clocks of 15 x 9 / 16 rows, both doubled with the fast shift clock.
int32_t ShiftClockRowsV4(int32_t l16) {
  const double lines = static_cast<double>(static_cast<int32_t>(m_nTotalLine));
  // Rounded up, so a partly filled group of 16 lines still counts: 270 lines give 16.875 and so
  // 17.
  const int32_t k16 = CeilToI32(lines / 16.0);
  const int32_t m = std::max(l16 / 2, k16);
  const int32_t clocks = Add32(I32(nSclk_mode), 1);
  // With 270 lines, L16 = 20 and the normal clock, m is max(10, 17) = 17 and y0 is 18 x 1 = 18.
  // Clock mode 1 doubles that to 36.
  const int32_t y0 = Mul32(Add32(m, 1), clocks);
  // The clock factor goes in before rounding up, so the doubled minimum is not twice the single
  // one: 135 / 16 = 8.44 gives 9, and 270 / 16 = 16.875 gives 17. The minimum wins for small
  // panels: 64 lines with L16 = 8 give m = 4 and y0 = 5, so Y becomes 9.
  const int32_t yMin = CeilToI32(static_cast<double>(clocks) * 15.0 * 9.0 / 16.0);
  return y0 > yMin ? y0 : yMin;
}

// Fills the letters for all shapes at once; the shape matters only for the row-group rule and
// `special` only for the pad letters at the end. Several values build on earlier ones, so the
// assignments cannot be reordered freely.
Letters LettersId4(const Id4Inputs& in, ShapeId4 shape, bool special) {
  const PwmModeRecord& mode = ScanCandidate().PwmMode;
  Letters v{};
  const int32_t p = I32(in.frames);
  const int32_t s = I32(in.scanNum);
  v[kK] = I32(BLACKADDR);
  // Each start is the previous start plus the previous block's length, so one changed length moves
  // all later blocks. With BLACKADDR 300 and lengths 4, 10, 6 and 8 the starts are 304, 314, 320
  // and 328. The fifth length moves nothing, as no block start follows it.
  v[kO2] = Add32(v[kK], I32(in.len[0]));
  v[kO3] = Add32(v[kO2], I32(in.len[1]));
  v[kO4] = Add32(v[kO3], I32(in.len[2]));
  v[kO5] = Add32(v[kO4], I32(in.len[3]));
  v[kO] = I32(FLEXOEADDR);
  v[kI] = I32(ICREGADDR);
  v[kZ] = I32(ZQ9737ADDR);
  v[kST] = I32(STREAMADDR);
  v[kIp] = I32(IPREGADDR);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  v[kFr] = p;
  v[kPerRep] = SafeDivI32(p, v[kR]);
  v[kS] = s;
  v[kB1] = I32(in.len[0]);
  v[kB3] = I32(in.len[2]);
  v[kB4] = I32(in.len[3]);
  v[kB5] = I32(in.len[4]);
  v[kH] = I32(in.shiftBits);
  const int32_t a = mode.nPrefixBits;
  const int32_t d = mode.nGroups;
  v[kA] = a;
  v[kD] = d;
  v[kL16] = I32(m_nShiftLen) / 16;

  // Row groups: type 7 (group shape) and type 10 take 16 / 2^m_nRowMode lines, the others 8.
  const bool byRowMode = shape == ShapeId4::kType10 ? m_n9739Mode == 10 : m_n9739Mode == 7;
  // Only the group and type 10/11 layouts read values built on K. Type 11 shares the shape of type
  // 10 but fails the test above, so it takes 8 lines per group.
  const int32_t k = ScanRowGroupsExact(byRowMode);
  v[kG] = k;
  // With L16 = 20 and K = 34 this is 34, and kXK8 below is 4. With L16 = 80 it is 40, and kXK8 is
  // 8 x 6 + 4 = 52.
  v[kX] = std::max(v[kL16] / 2, k);
  v[kOm8K] = Wrap32(int64_t{v[kO]} - int64_t{8} * k);
  v[kXK8] = Wrap32(int64_t{8} * (int64_t{v[kX]} - k) + 4);
  v[kKmI8] = Wrap32(int64_t{v[kK]} - v[kI] - 8);
  v[kZ32K] = Wrap32(int64_t{v[kZ]} + int64_t{32} * k);
  // For P = 64 and R = 4 the quotient is 16, so the type 10 shape steps through FLEXOEADDR + 32, +
  // 16 and + 0. The type 2 shape does the same with whole P, through kO2P and kOP.
  v[kO2PR] = Wrap32(int64_t{v[kO]} + int64_t{2} * v[kPerRep]);
  v[kOPR] = Add32(v[kO], v[kPerRep]);
  v[kO2P] = Wrap32(int64_t{v[kO]} + int64_t{2} * p);
  v[kOP] = Add32(v[kO], p);
  // Transfer counts of the type 2 black blocks: a length of 12 with a = 6 gives 10. The sum has to
  // stay positive to make sense as a count.
  v[kB2a8] = Wrap32(int64_t{I32(in.len[1])} + a - 8);
  v[kB3a8] = Wrap32(int64_t{I32(in.len[2])} + a - 8);
  v[kB4a8] = Wrap32(int64_t{I32(in.len[3])} + a - 8);
  v[kZmI4] = Wrap32(int64_t{v[kZ]} - v[kI] - 4);
  const bool fastClock = nSclk_mode != 0;
  v[kZn] = fastClock ? 16 : 8;
  // Tail words 1 and 2 each rise by 32 with the fast clock, 45 to 77 and 9 to 41. The card-3 pair
  // starts from the same 45 and 9 but goes to 5 and 113, which is why it has letters of its own.
  v[kTail1] = fastClock ? 77 : 45;
  v[kTail2] = fastClock ? 41 : 9;
  v[kTail3] = fastClock ? 5 : 45;
  v[kTail4] = fastClock ? 113 : 9;
  // Multiplied before dividing to keep precision: a second frame count of 100 with P = 64 gives
  // 6300 / 64 = 98, while dividing first would leave 1 x 63.
  v[kW3] = SafeDivI32(Mul32(I32(in.frames2), Add32(p, -1)), p);
  v[kY] = ShiftClockRowsV4(v[kL16]);

  // The pads: P x S repeats (3 P x S in the type 2 and type 10/11 shapes) in transfers of d
  // or Q words; a special refresh streams N x S single pads instead.
  const int32_t q = SafeDivI32(SafeDivI32(p, d), mode.nRepeat);
  const int32_t ps = Mul32(p, s);
  const int32_t ps3 = Mul32(3, ps);
  // N is a + nGroupBits + nRowBits x d. With 8, 4, 2 and d = 4 that is 20, and 20 scans make 400
  // single pads.
  const int32_t ns = Mul32(Add32(Add32(a, mode.nGroupBits), Mul32(mode.nRowBits, d)), s);
  // Set outside the branch because the type 10/11 shape has no special-refresh form: its layout
  // always transfers kD words, and WriteScanProgId4 leaves the IP fields alone for it. The op-14
  // arguments here are all one less than the number of transfers.
  v[kOpT10] = Add32(SafeDivI32(ps3, d), -1);
  // Count and transfer size must change together. Here each transfer carries one word, so the
  // number of transfers is the number of pads: 400 pads give 399, and the type 2 shape, with three
  // times as many, gives 1199.
  if (special) {
    v[kOpGroup] = Add32(ns, -1);
    v[kOpT2] = Add32(Mul32(3, ns), -1);
    v[kOpPlain] = Add32(ns, -1);
    v[kXferD] = 1;
    v[kXferQ] = 1;
  } else {
    v[kOpGroup] = Add32(SafeDivI32(ps, d), -1);
    v[kOpT2] = Add32(SafeDivI32(ps3, q), -1);
    // With P = 64, S = 20 and Q = 8 there are 1280 / 8 = 160 transfers, so the argument is 159.
    // The group shape divides by d instead, to match its transfers of d words in kXferD.
    v[kOpPlain] = Add32(SafeDivI32(ps, q), -1);
    v[kXferD] = d;
    v[kXferQ] = q;
  }
  return v;
}

// Shared by both builders. The shape is chosen once and used for the fields, the letters and the
// layout alike, so the three cannot disagree within a call.
void WriteScanProgId4(const Id4Inputs& in, bool version4) {
  const ShapeId4 shape = SelectShapeId4();
  // Tied to the version-4 general layout alone; for the other shapes, and for BuildScanProgId4,
  // this function does not touch main word 1.
  if (version4 && shape == ShapeId4::kGeneral) SetMainWord(1, 0x4052);
  const bool special = IsSpecialRefreshCandidate();
  // Type 10 and 11 programs neither clear nor set the wait bit and group count, so those fields
  // keep what the image already holds.
  const bool ipFields = shape != ShapeId4::kType10;
  // An ordinary candidate clears the fields before the program, a special one sets them after.
  if (ipFields && !special) SetScanIpGroupFields(0, 0);
  const Letters v = LettersId4(in, shape, special);
  std::vector<uint16_t> words;
  switch (shape) {
    case ShapeId4::kGroup: words = ScanLayoutColumn(kLayoutGroup, 0, v.data()); break;
    case ShapeId4::kType10: words = ScanLayoutColumn(kLayoutType10, 0, v.data()); break;
    case ShapeId4::kType2: words = ScanLayoutColumn(kLayoutType2, 0, v.data()); break;
    case ShapeId4::kCard3: words = ScanLayoutColumn(kLayoutCard3, 0, v.data()); break;
    case ShapeId4::kGeneral:
      if (!version4) {
        words = ScanLayoutColumn(kLayoutGeneral, 0, v.data());
        break;
      }
      words = ScanLayoutColumn(kLayoutGeneralV4, 0, v.data());
      // Word 11 changes from 4 words at 290 to 1 word at 294, and word 12 from 3 words at 290 to 6
      // words at kO2 + 1. The patch must follow the layout fill, which would overwrite it. Type 1
      // on control card 3 does not get here, since SelectShapeId4 returns another shape first.
      if (m_n9739Mode == 1) {
        for (const ScanWordDiff& diff : kDiffsV4Type1) {
          words[diff.word] = ScanWordValue(diff.cell, v.data());
        }
      }
      break;
  }
  StoreScanWords(words);
  // Matches the single-word transfers chosen in LettersId4, so it has to use the same `special`
  // flag. With d = 4 the group field gets 5.
  if (ipFields && special) SetScanIpGroupFields(1, Add32(v[kD], 1));
}

}  // namespace

// Inputs 3 and 10 are ignored; they keep the same parameter list as BuildScanProgId4_v4.
void BuildScanProgId4(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                      uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                      uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t, uint32_t nFrameCount2) {
  WriteScanProgId4({nShiftBits,
                    nFrameCount,
                    nScanNum,
                    {nBlockLen1, nBlockLen2, nBlockLen3, nBlockLen4, nBlockLen5},
                    nFrameCount2},
                   false);
}

// Differs from BuildScanProgId4 only when the general shape is selected: that shape then gets its
// own layout and a write to main word 1. The four other shapes come out the same from both
// builders.
void BuildScanProgId4_v4(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                         uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                         uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t,
                         uint32_t nFrameCount2) {
  WriteScanProgId4({nShiftBits,
                    nFrameCount,
                    nScanNum,
                    {nBlockLen1, nBlockLen2, nBlockLen3, nBlockLen4, nBlockLen5},
                    nFrameCount2},
                   true);
}

}  // namespace lp
