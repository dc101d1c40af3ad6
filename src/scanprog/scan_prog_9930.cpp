// The scan program of the 9930 (chip id 6 outside version 5): the general shape and the shape
// of the row decoders driven by row groups, each a fixed run of words and a data block.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/image.h"
#include "core/numeric.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_inputs.h"
#include "scanprog/scan_layout_store.h"
#include "scanprog/scan_row_groups.h"

namespace lp {
namespace {

// Values the layouts read (kNone is the constant term's letter).
enum Letter9930 : uint8_t {
  kNone,
  kK,           // BLACKADDR
  kKB1,         // BLACKADDR + B1
  kKB12,        // BLACKADDR + B1 + B2
  kO,           // FLEXOEADDR
  kI,           // ICREGADDR
  kST,          // STREAMADDR
  kP,           // IPREGADDR
  kR,           // nRepeatNum
  kPerRep,      // frames / R
  kS,           // scan count
  kB1,          // first block length
  kB3,          // third block length
  kHead,        // a: nPrefixBits of the candidate's PWM mode
  kJ,           // trunc(N x S / 15.0), N = a + b + c x d
  kPadRest,     // N x S - 15 x J
  kX,           // L16 when 13 or more, else 12
  kL16,         // m_nShiftLen / 16
  kM,           // max(L16 / 2, K) + 1
  kRowGroups,   // K
  kOMinus2K,    // FLEXOEADDR - 2K
  kMKx8Minus4,  // 8 (M - K) - 4
  kLetters9930
};

using Letters = std::array<int32_t, kLetters9930>;

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<1> kLayoutGeneral[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Tw(Ltr(kB1), Ltr(kK))}},
  {1, {Cw(4, Ltr(kPerRep, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kHead, 8), Ltr(kKB1))}},          // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB3), Ltr(kKB12))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 42)}},
  {1, {Cw(13, 46)}},                            // 10
  {1, {Tw(1, Ltr(kKB1))}},
  {4, {kFill}},                                 // 12 to 15
  {1, {Cw(12, 84)}},
  {1, {Cw(10, Ltr(kX, 0, 4))}},
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(3, 218)}},
  {1, {Cw(8, Ltr(kI, 3))}},                     // 20
  {1, {Cw(3, 86)}},
  {1, {Cw(5, 137)}},
  {1, {Cw(9, 141)}},
  {1, {Tw(1, Ltr(kK, -4))}},
  {1, {Cw(7, 2)}},                              // 25
  {1, {kFill}},
  // The pads: J transfers of 15 and one of the remainder.
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kJ, -1))}},
  {1, {Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},                            // 30
  {1, {Tw(Ltr(kPadRest), Ltr(kST, 1))}},
  {1, {kFill}},
  {1, {Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31))}},
  {1, {kFill}},                                 // 35
  {1, {Dw(Ltr(kX, 5, 8))}},
  {20, {Dw(Ltr(kL16, -2, 8))}},                 // 37 to 56
  {1, {Dw(5)}},
  {1, {Dw(0x0071)}},
};

constexpr ScanLayoutRow<1> kLayoutGroup[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Tw(11, Ltr(kK))}},                       // eleven words whatever B1 is
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kPerRep, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kHead, 8), Ltr(kKB1))}},          // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB3), Ltr(kKB12))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 42)}},
  {1, {Cw(13, 46)}},                            // 10
  {1, {Tw(1, Ltr(kKB12, 4))}},
  {1, {Tw(3, Ltr(kKB1, 1))}},
  {3, {kFill}},                                 // 13 to 15
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(12, 160)}},
  {1, {Cw(10, Ltr(kM, -1))}},
  {1, {Cw(3, 538)}},
  {1, {Cw(5, 35)}},                             // 20
  {1, {Cw(9, 263)}},
  {1, {Cw(12, Ltr(kOMinus2K))}},
  {1, {Cw(10, 4)}},
  {1, {Cw(8, Ltr(kMKx8Minus4))}},
  {1, {Tw(4, Ltr(kI, 128))}},                   // 25
  {1, {Cw(1, 131)}},
  {1, {Cw(8, Ltr(kRowGroups, -1, 2))}},
  {1, {Tw(3, Ltr(kI, 128))}},
  {1, {Cw(3, 90)}},
  {1, {Cw(1, 37)}},                             // 30
  {1, {Cw(9, Ltr(kRowGroups, 1, 64))}},         // K << 11 keeps its low 16 bits
  {1, {Cw(5, 49)}},
  {1, {Tw(1, Ltr(kI, 128))}},
  {1, {Cw(7, 2)}},
  {3, {kFill}},                                 // 35 to 37
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kJ, -1))}},
  {1, {Tw(15, Ltr(kST, 1))}},                   // 40
  {1, {Cw(13, 35)}},
  {1, {Tw(Ltr(kPadRest), Ltr(kST, 1))}},
  {3, {kFill}},                                 // 43 to 45
  {1, {Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31))}},
  {3, {kFill}},                                 // 48 to 50
  {1, {Dw(Ltr(kM, -3, 16))}},
  {32, {Dw(Ltr(kL16, -2, 8))}},                 // 52 to 83
};
// clang-format on

static_assert(ScanLayoutWords(kLayoutGeneral) == 59);
static_assert(ScanLayoutWords(kLayoutGroup) == 84);

Letters Letters9930(uint32_t frames, uint32_t scanNum, uint32_t len1, uint32_t len2,
                    uint32_t len3) {
  const PwmModeRecord& mode = ScanCandidate().PwmMode;
  Letters v{};
  const int32_t s = I32(scanNum);
  v[kK] = I32(BLACKADDR);
  v[kKB1] = Add32(v[kK], I32(len1));
  v[kKB12] = Add32(v[kKB1], I32(len2));
  v[kO] = I32(FLEXOEADDR);
  v[kI] = I32(ICREGADDR);
  v[kST] = I32(STREAMADDR);
  v[kP] = I32(IPREGADDR);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  v[kPerRep] = SafeDivI32(I32(frames), v[kR]);
  v[kS] = s;
  v[kB1] = I32(len1);
  v[kB3] = I32(len3);
  v[kHead] = mode.nPrefixBits;
  const int32_t n =
      Add32(Add32(mode.nPrefixBits, mode.nGroupBits), Mul32(mode.nRowBits, mode.nGroups));
  const int32_t pads = Mul32(n, s);
  v[kJ] = TruncI32(static_cast<double>(pads) / 15.0);
  v[kPadRest] = Wrap32(int64_t{pads} - int64_t{15} * v[kJ]);
  v[kL16] = I32(m_nShiftLen) / 16;
  v[kX] = v[kL16] >= 13 ? v[kL16] : 12;
  v[kRowGroups] = ScanRowGroups();
  v[kM] = Add32(std::max(v[kL16] / 2, v[kRowGroups]), 1);
  v[kOMinus2K] = Wrap32(int64_t{v[kO]} - int64_t{2} * v[kRowGroups]);
  v[kMKx8Minus4] = Wrap32(int64_t{8} * (int64_t{v[kM]} - v[kRowGroups]) - 4);
  return v;
}

}  // namespace

void BuildScanProg9930(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                       uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3, uint32_t,
                       uint32_t, uint32_t, uint32_t) {
  const Letters v = Letters9930(nFrameCount, nScanNum, nBlockLen1, nBlockLen2, nBlockLen3);
  if (IsGroupedScanRowType(m_n9739Mode)) {
    StoreScanWords(ScanLayoutColumn(kLayoutGroup, 0, v.data()));
  } else {
    StoreScanWords(ScanLayoutColumn(kLayoutGeneral, 0, v.data()));
  }
}

}  // namespace lp
