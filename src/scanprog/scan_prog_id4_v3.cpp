// The scan program of chip ids 4 and 10 at IP version 3: the shape of row-decoder type 6 and
// the shape of every other type, both streaming their pads in transfers of 15.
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
#include "scanprog/scan_prog_id4.h"
#include "scanprog/scan_row_groups.h"

namespace lp {
namespace {

// Values the layouts read (kNone is the constant term's letter).
enum LetterV3 : uint8_t {
  kNone,
  kK,       // BLACKADDR
  kO2,      // BLACKADDR + B1
  kO3,      // ... + B2
  kO,       // FLEXOEADDR
  kI,       // ICREGADDR
  kST,      // STREAMADDR
  kIp,      // IPREGADDR
  kR,       // nRepeatNum
  kPerRep,  // P / R
  kS,       // scan count
  kB1,
  kB3,
  kA,     // a: nPrefixBits of the candidate's PWM mode
  kX3,    // max(L16 / 2, K8)
  kOm2K,  // FLEXOEADDR - 2 K8
  kXK8,   // 8 (X3 - K8) + 4
  kGm1,   // 2 K8 - 1
  kK64,   // 64 K8 + 1
  kJ,     // R15 or RN: trunc(pads / 15.0)
  kRest,  // pads - 15 (J - 1)
  kW,     // L16 when 13 or more, else 12
  kL16,   // m_nShiftLen / 16
  kLettersV3
};

using Letters = std::array<int32_t, kLettersV3>;

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<1> kLayoutType6[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Tw(Ltr(kB1), Ltr(kK))}},
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kPerRep, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kA, 8), Ltr(kO2))}},              // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB3), Ltr(kO3))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 42)}},
  {1, {Cw(13, 46)}},                            // 10
  {1, {Tw(1, Ltr(kO3, 4))}},
  {1, {Tw(3, Ltr(kO2, 1))}},
  {3, {kFill}},                                 // 13 to 15
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(12, 160)}},
  {1, {Cw(10, Ltr(kX3))}},
  {1, {Cw(3, 538)}},
  {1, {Cw(5, 35)}},                             // 20
  {1, {Cw(9, 263)}},
  {1, {Cw(12, Ltr(kOm2K))}},
  {1, {Cw(10, 4)}},
  {1, {Cw(8, Ltr(kXK8))}},
  {1, {Tw(4, Ltr(kI, 128))}},                   // 25
  {1, {Cw(1, 131)}},
  {1, {Cw(8, Ltr(kGm1))}},
  {1, {Tw(3, Ltr(kI, 128))}},
  {1, {Cw(3, 90)}},
  {1, {Cw(1, 37)}},                             // 30
  {1, {Cw(9, Ltr(kK64))}},
  {1, {Cw(5, 49)}},
  {1, {Tw(1, Ltr(kI, 128))}},
  {1, {Cw(7, 2)}},
  {3, {kFill}},                                 // 35 to 37
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kJ, -2))}},
  {1, {Tw(15, Ltr(kST, 1))}},                   // 40
  {1, {Cw(13, 35)}},
  {1, {Tw(Ltr(kRest), Ltr(kST, 1))}},
  {3, {kFill}},                                 // 43 to 45
  {1, {Tw(31, Ltr(kIp))}},
  {1, {Tw(17, Ltr(kIp, 31))}},
  {3, {kFill}},                                 // 48 to 50
  {1, {Dw(Ltr(kX3, 13, 16))}},
  {32, {Dw(Ltr(kL16, -2, 8))}},                 // 52 to 83
};

constexpr ScanLayoutRow<1> kLayoutOther[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Tw(Ltr(kB1), Ltr(kK))}},
  {1, {Cw(4, Ltr(kPerRep, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kA, 8), Ltr(kO2))}},              // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB3), Ltr(kO3))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 42)}},
  {1, {Cw(13, 46)}},                            // 10
  {1, {Tw(1, Ltr(kO2))}},
  {4, {kFill}},                                 // 12 to 15
  {1, {Cw(12, 84)}},
  {1, {Cw(10, Ltr(kW, 0, 4))}},
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(3, 218)}},
  {1, {Cw(8, Ltr(kI, 3))}},                     // 20
  {1, {Cw(3, 86)}},
  {1, {Cw(5, 137)}},
  {1, {Cw(9, 141)}},
  {1, {Tw(1, Ltr(kK, -4))}},
  {1, {Cw(7, 2)}},                              // 25
  {1, {kFill}},
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kJ, -2))}},
  {1, {Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},                            // 30
  {1, {Tw(Ltr(kRest), Ltr(kST, 1))}},
  {1, {kFill}},
  {1, {Tw(31, Ltr(kIp))}},
  {1, {Tw(17, Ltr(kIp, 31))}},
  {1, {kFill}},                                 // 35
  {1, {Dw(Ltr(kW, 5, 8))}},
  {20, {Dw(Ltr(kL16, -2, 8))}},                 // 37 to 56
  {1, {Dw(5)}},
  {1, {Dw(0x0071)}},
};
// clang-format on

static_assert(ScanLayoutWords(kLayoutType6) == 84);
static_assert(ScanLayoutWords(kLayoutOther) == 59);

Letters LettersV3(uint32_t frames, uint32_t scanNum, uint32_t len1, uint32_t len2, uint32_t len3,
                  bool type6) {
  const PwmModeRecord& mode = ScanCandidate().PwmMode;
  Letters v{};
  const int32_t p = I32(frames);
  const int32_t s = I32(scanNum);
  v[kK] = I32(BLACKADDR);
  v[kO2] = Add32(v[kK], I32(len1));
  v[kO3] = Add32(v[kO2], I32(len2));
  v[kO] = I32(FLEXOEADDR);
  v[kI] = I32(ICREGADDR);
  v[kST] = I32(STREAMADDR);
  v[kIp] = I32(IPREGADDR);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  v[kPerRep] = SafeDivI32(p, v[kR]);
  v[kS] = s;
  v[kB1] = I32(len1);
  v[kB3] = I32(len3);
  v[kA] = mode.nPrefixBits;
  v[kL16] = I32(m_nShiftLen) / 16;
  v[kW] = v[kL16] >= 13 ? v[kL16] : 12;

  const int32_t k8 = ScanRowGroups();  // type 6: ceil(m_nTotalLine / 8)
  v[kX3] = std::max(v[kL16] / 2, k8);
  v[kOm2K] = Wrap32(int64_t{v[kO]} - int64_t{2} * k8);
  v[kXK8] = Wrap32(int64_t{8} * (int64_t{v[kX3]} - k8) + 4);
  v[kGm1] = Wrap32(int64_t{2} * k8 - 1);
  v[kK64] = Wrap32(int64_t{64} * k8 + 1);

  // The pads: the type 6 shape streams P x S of them, the other N x S with N = a + b + c x d;
  // the last transfer takes 15 to 29.
  const int32_t n =
      Add32(Add32(mode.nPrefixBits, mode.nGroupBits), Mul32(mode.nRowBits, mode.nGroups));
  const int32_t pads = Mul32(type6 ? p : n, s);
  v[kJ] = TruncI32(static_cast<double>(pads) / 15.0);
  v[kRest] = Wrap32(int64_t{pads} - int64_t{15} * (int64_t{v[kJ]} - 1));
  return v;
}

}  // namespace

void BuildScanProgId4_v3(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                         uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3, uint32_t,
                         uint32_t, uint32_t, uint32_t) {
  // Only type 6 takes its own shape, although the version-3 layout places types 7, 8, 21,
  // 22, 24 and 25 like it.
  const bool type6 = m_n9739Mode == 6;
  const Letters v = LettersV3(nFrameCount, nScanNum, nBlockLen1, nBlockLen2, nBlockLen3, type6);
  if (type6) {
    StoreScanWords(ScanLayoutColumn(kLayoutType6, 0, v.data()));
    return;
  }
  StoreScanWords(ScanLayoutColumn(kLayoutOther, 0, v.data()));
  SetScanIpGroupFields(1, Add32(ScanCandidate().PwmMode.nGroups, 1));
}

}  // namespace lp
