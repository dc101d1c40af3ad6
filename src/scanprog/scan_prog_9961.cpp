// The scan programs of the 9961: the general program, the version-6 program with one
// row-decoder block per IC, and the version-6 program of the camera mode, which moves the
// version-6 body down and streams its pads from the fixed words 139 and 140.
#include <array>
#include <cstdint>

#include "core/image.h"
#include "core/numeric.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_inputs.h"
#include "scanprog/scan_layout_store.h"
#include "scanprog/scan_word_table.h"

namespace lp {
namespace {

// Values the layouts read (kNone is the constant term's letter).
enum Letter9961 : uint8_t {
  kNone,
  kK,        // BLACKADDR
  kKB1,      // BLACKADDR + B1
  kKB12,     // BLACKADDR + B1 + B2
  kO,        // FLEXOEADDR
  kI,        // ICREGADDR
  kZ,        // ZQ9737ADDR
  kST,       // STREAMADDR
  kP,        // IPREGADDR
  kR,        // nRepeatNum
  kS,        // scan count
  kB1,       // first block length
  kB3,       // third block length
  kHead,     // nPrefixBits of the candidate's PWM mode
  kPerRep,   // frames / R
  kIc,       // m_nICNum9961
  kU,        // m_nUnitNum9961
  kUI,       // U x I
  kZIc4,     // ZQ9737ADDR + 4 x I
  kZIc1,     // ZQ9737ADDR + I
  kZIc2,     // ZQ9737ADDR + 2 x I
  kPads,     // (S x frames) / d, d = nGroups of the candidate's PWM mode
  kGroups,   // d
  kW15,      // W / 15, W = S x frames
  kWRest,    // W - 15 x (W / 15)
  kQ,        // seventh camera parameter: the camera repeat count
  kCamJ,     // W' / 15, W' = ((S x frames) / R) x Q
  kCamRest,  // W' - 15 x (W' / 15)
  kLetters9961
};

using Letters = std::array<int32_t, kLetters9961>;

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<1> kLayout9961[] = {
  {1, {Tw(Ltr(kB1), Ltr(kK))}},                 // 0
  {1, {Cw(0, Ltr(kO))}},
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kPerRep, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kHead, 8), Ltr(kKB1))}},          // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kB3), Ltr(kKB12))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 42)}},
  {1, {Cw(13, 46)}},                            // 10
  {1, {Tw(1, Ltr(kKB1, 2))}},
  {1, {Tw(6, Ltr(kKB1, 1))}},
  {1, {kFill}},
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(10, 80)}},                            // 15
  {1, {Cw(12, Ltr(kUI))}},
  {1, {Cw(3, 278)}},
  {1, {Cw(9, 35)}},
  {1, {Cw(5, 135)}},
  {1, {Tw(1, Ltr(kZIc4))}},                     // 20
  {1, {Cw(8, Ltr(kZ))}},
  {1, {Cw(10, Ltr(kU, -1))}},
  {1, {Cw(12, Ltr(kIc, -4, 4))}},
  {1, {Cw(3, 282)}},
  {1, {Cw(9, 131)}},                            // 25
  {1, {Cw(5, 39)}},
  {1, {Cw(7, 14)}},
  {1, {kFill}},
  // The pads: (S x frames) / d transfers of d words each.
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kPads, -1))}},                // 30
  {1, {Tw(Ltr(kGroups), Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {3, {kFill}},                                 // 33 to 35
  {1, {Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31))}},
  {1, {kFill}},
  {1, {Dw(Ltr(kUI, 5, 8))}},                    // 39
  {22, {Dw(Ltr(kUI, -2, 8))}},                  // 40 to 61
};

// Version-6 words 2 to 12 (the camera-mode program has them at 8 to 18).
#define LP_V6_BLACK_BLOCKS                                                                  \
  {1, {Cw(4, Ltr(kPerRep, -4, 4))}},                                                       \
  {1, {Cw(2, Ltr(kS, -1))}},                                                               \
  {1, {Tw(Ltr(kHead, 8), Ltr(kKB1))}},                                                     \
  {1, {Cw(0, Ltr(kO))}},                                                                   \
  {1, {Cw(3, 72)}},                                                                        \
  {1, {Tw(1, Ltr(kKB12))}},                                                                \
  {1, {Cw(0, Ltr(kO, 1))}},                                                                \
  {1, {Cw(3, 200)}},                                                                       \
  {1, {Tw(1, Ltr(kKB12, 4))}},                                                             \
  {1, {Cw(5, 46)}},                                                                        \
  {1, {Cw(9, 146)}}
// Version-6 words 14 and 15 (camera mode: 20 and 21).
#define LP_V6_BLACK_TAIL {1, {Tw(1, Ltr(kKB1, 2))}}, {1, {Tw(6, Ltr(kKB1, 1))}}

// One row-decoder block of the version-6 program; `base` is the letter of its ZQ9737 start.
#define LP_IC_BLOCK(base)                                                                   \
  {1, {Cw(8, Ltr(base))}}, {1, {Cw(10, Ltr(kU, -1))}}, {1, {Cw(12, Ltr(kIc, -1))}},        \
  {3, {Cw(3, 90)}}, {1, {Tw(1, Ltr(kK, -1))}}, {1, {Cw(9, 41)}}, {1, {Cw(5, 45)}},         \
  {1, {Tw(4, Ltr(kK, -4))}}

// Version-6 words 19 to 56 (camera mode: 23 to 60).
#define LP_V6_IC_BLOCKS                                                                     \
  {1, {Cw(8, Ltr(kI))}},                                                                   \
  {1, {Cw(12, 80)}},                                                                       \
  {1, {Cw(10, Ltr(kUI))}},                                                                 \
  {1, {Cw(3, 282)}},                                                                       \
  {1, {Cw(5, 35)}},                                                                        \
  {1, {Cw(9, 135)}},                                                                       \
  {1, {Tw(4, Ltr(kK, -4))}},                                                               \
  LP_IC_BLOCK(kZ), LP_IC_BLOCK(kZIc1), LP_IC_BLOCK(kZIc2),                                 \
  {1, {Cw(7, 2)}}

constexpr ScanLayoutRow<1> kLayout9961v6[] = {
  {1, {Tw(Ltr(kB1), Ltr(kK))}},                 // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  LP_V6_BLACK_BLOCKS,                           // 2 to 12
  {1, {Cw(13, 54)}},
  LP_V6_BLACK_TAIL,                             // 14, 15
  {3, {kFill}},
  LP_V6_IC_BLOCKS,                              // 19 to 56
  {3, {kFill}},
  {1, {Tw(1, Ltr(kST))}},                       // 60
  {1, {Cw(14, Ltr(kW15, -1))}},
  {1, {Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {1, {Tw(Ltr(kWRest), Ltr(kST, 1))}},
  {2, {kFill}},                                 // 65, 66
  {1, {Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31))}},
  {1, {kFill}},
  {1, {Dw(Ltr(kUI, 5, 8))}},                    // 70
  {16, {Dw(Ltr(kUI, -2, 8))}},                  // 71 to 86
};

// The camera mode streams its pads through the fixed words 139 and 140, not STREAMADDR.
constexpr int32_t kCamPadWordA = 139;
constexpr int32_t kCamPadWordB = 140;

constexpr ScanLayoutRow<1> kLayout9961v6Bipcam[] = {
  {1, {Tw(Ltr(kB1), Ltr(kK))}},                 // 0
  {1, {Cw(6, Ltr(kQ, -1))}},
  {1, {Cw(0, Ltr(kQ, 821, -1))}},
  {1, {Cw(4, 124)}},
  {1, {Cw(11, 65)}},
  {1, {Cw(9, 34)}},                             // 5
  {1, {Cw(7, 20)}},
  {1, {Cw(7, 10)}},
  LP_V6_BLACK_BLOCKS,                           // 8 to 18
  {1, {Cw(13, 56)}},
  LP_V6_BLACK_TAIL,                             // 20, 21
  {1, {kFill}},
  LP_V6_IC_BLOCKS,                              // 23 to 60
  {1, {kFill}},
  {1, {Tw(1, kCamPadWordA)}},
  {1, {Cw(14, Ltr(kCamJ, -1))}},
  {1, {Tw(15, kCamPadWordB)}},
  {1, {Cw(13, 35)}},                            // 65
  {1, {Tw(Ltr(kCamRest), Num(kCamPadWordB))}},
  {1, {kFill}},
  {1, {Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31))}},
  {1, {kFill}},                                 // 70
  {1, {Dw(Ltr(kUI, 5, 8))}},
  {15, {Dw(Ltr(kUI, -2, 8))}},                  // 72 to 86
};
#undef LP_V6_BLACK_BLOCKS
#undef LP_V6_BLACK_TAIL
#undef LP_IC_BLOCK
#undef LP_V6_IC_BLOCKS
// clang-format on

static_assert(ScanLayoutWords(kLayout9961) == 62);
static_assert(ScanLayoutWords(kLayout9961v6) == 87);
static_assert(ScanLayoutWords(kLayout9961v6Bipcam) == 87);

// The block lengths are the caller's inputs 5 to 7; the general program alone reads the third.
Letters Letters9961(uint32_t frames, uint32_t scanNum, uint32_t len1, uint32_t len2,
                    uint32_t len3) {
  const RefreshRatePara& c = ScanCandidate();
  Letters v{};
  const int32_t p = I32(frames), s = I32(scanNum), ic = I32(m_nICNum9961);
  v[kK] = I32(BLACKADDR);
  v[kKB1] = Add32(v[kK], I32(len1));
  v[kKB12] = Add32(v[kKB1], I32(len2));
  v[kO] = I32(FLEXOEADDR);
  v[kI] = I32(ICREGADDR);
  v[kZ] = I32(ZQ9737ADDR);
  v[kST] = I32(STREAMADDR);
  v[kP] = I32(IPREGADDR);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  v[kS] = s;
  v[kB1] = I32(len1);
  v[kB3] = I32(len3);
  v[kHead] = c.PwmMode.nPrefixBits;
  v[kPerRep] = SafeDivI32(p, v[kR]);
  v[kIc] = ic;
  v[kU] = I32(m_nUnitNum9961);
  v[kUI] = Mul32(v[kU], ic);
  v[kZIc4] = Add32(v[kZ], Mul32(4, ic));
  v[kZIc1] = Add32(v[kZ], ic);
  v[kZIc2] = Add32(v[kZ], Mul32(2, ic));
  v[kGroups] = c.PwmMode.nGroups;
  const int32_t w = Mul32(s, p);
  v[kPads] = SafeDivI32(w, v[kGroups]);
  v[kW15] = w / 15;
  v[kWRest] = Wrap32(int64_t{w} - int64_t{15} * v[kW15]);
  v[kQ] = I32(m_nIPCamPara[6]);
  const int32_t wCam = Mul32(SafeDivI32(w, v[kR]), v[kQ]);
  v[kCamJ] = wCam / 15;
  v[kCamRest] = Wrap32(int64_t{wCam} - int64_t{15} * v[kCamJ]);
  return v;
}

template <size_t Rows>
void StoreLayout(const ScanLayoutRow<1> (&rows)[Rows], const Letters& letters) {
  StoreScanWords(ScanLayoutColumn(rows, 0, letters.data()));
}

}  // namespace

void BuildScanProg9961(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                       uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3, uint32_t,
                       uint32_t, uint32_t, uint32_t) {
  StoreLayout(kLayout9961, Letters9961(nFrameCount, nScanNum, nBlockLen1, nBlockLen2, nBlockLen3));
}

void BuildScanProg9961_v6(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                          uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t, uint32_t, uint32_t,
                          uint32_t, uint32_t) {
  StoreLayout(kLayout9961v6, Letters9961(nFrameCount, nScanNum, nBlockLen1, nBlockLen2, 0));
}

void BuildScanProg9961_v6Bipcam(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                                uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t, uint32_t,
                                uint32_t, uint32_t, uint32_t) {
  StoreLayout(kLayout9961v6Bipcam, Letters9961(nFrameCount, nScanNum, nBlockLen1, nBlockLen2, 0));
}

}  // namespace lp
