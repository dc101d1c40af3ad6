// The scan programs of the 9935 (chip id 8) outside IP versions 9 and 10: the version-7
// program, whose words 57 to 59 keep the transfer counts the loaded image held, and the
// program of the other versions, each in a plain and a row-group shape.
#include "scanprog/scan_prog_9935.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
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
namespace {

// Values the layouts read (kNone is the constant term's letter).
enum Letter9935 : uint8_t {
  kNone,
  kK,     // BLACKADDR
  kK1,    // BLACKADDR + L1
  kK12,   // ... + L2
  kX,     // ... + L3 + L4
  kK16,   // ... + L5 + L6
  kK18,   // ... + L7 + L8
  kK19,   // ... + L9
  kXL5,   // X + L5
  kK123,  // BLACKADDR + L1 + L2 + L3
  kL1,
  kL2,
  kL7,
  kO,     // FLEXOEADDR
  kI,     // ICREGADDR
  kZ,     // ZQ9737ADDR
  kST,    // STREAMADDR
  kP,     // IPREGADDR
  kR,     // nRepeatNum
  kFr,    // f = frames / R
  kS,     // scan count
  kG,     // segment count of the candidate's 9935 mode
  kZSeg,  // z: G - 5 from 6 segments on, else 0, then AND 255
  kA4,    // C(3, 8) below 5 segments, else C(3, 72)
  kA3,    // C(3, 8) below 4 segments, else C(3, 72)
  kB,     // C(3, 8) below 3 segments, else C(3, 72)
  kH,     // h: row groups
  kN,     // N
  kSd,    // m_nShiftLen / 16
  kQ,     // (S x Bs) / 15, or (10 S) / 15 in the other versions' program
  kRest,  // S x Bs - 15 q, or 10 S - 15 (q - 1)
  kC57,
  kC58,
  kC59,  // transfer counts the loaded image held
  kZ3h,  // ZQ9737ADDR + 3h
  kZ4h,  // ZQ9737ADDR + 4h
  kNh1,  // N - h - 1
  kH32,  // 1 + 32h
  // The plain program of the other versions.
  kA5,
  kKA5,
  kKA56,
  kA7,
  kM,       // sd from 13 on, else 12
  kT,       // trunc(Pt / 15.0), Pt = (P1 + P2 + P3 x P4) x S
  kPtRest,  // Pt - 15 (t - 1)
  kP1,
  kLetters9935
};

using Letters = std::array<int32_t, kLetters9935>;

enum Group9935 : size_t { kGroupA, kGroupB };

using namespace scanword;

// clang-format off
// Version 7, words 0 to 120, both groups.
constexpr ScanLayoutRow<1> kLayoutV7Head[] = {
  {1, {Tw(Ltr(kL1), Ltr(kK))}},                 // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kFr, -1))}},
  {1, {Tw(Ltr(kL7), Ltr(kK16))}},
  {1, {Tw(Ltr(kG, -1), Ltr(kK19))}},
  {1, {Tw(8, Ltr(kK18))}},                      // 5
  {1, {Tw(1, Ltr(kK16))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kL2, -1), Ltr(kK1, 1))}},
  {1, {Tw(Ltr(kZSeg), Ltr(kX))}},
  {1, {Cw(0, Ltr(kXL5))}},                      // 10
  {1, {Dw(Ltr(kA4))}},
  {1, {Cw(0, Ltr(kXL5, 64))}},
  {1, {Dw(Ltr(kB))}},
  {1, {Cw(0, Ltr(kXL5, 128))}},
  {1, {Dw(Ltr(kB))}},                           // 15
  {1, {Cw(0, Ltr(kXL5, 192))}},
  {1, {Cw(3, 72)}},
  {1, {Tw(26, Ltr(kK12))}},
  {1, {Tw(1, Ltr(kK1))}},
  {1, {Cw(5, 56)}},                             // 20
  {1, {Cw(9, 32)}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kL2, -1), Ltr(kK1, 1))}},
  {1, {Tw(Ltr(kZSeg), Ltr(kX))}},
  {1, {Cw(0, Ltr(kXL5))}},                      // 25
  {1, {Dw(Ltr(kA4))}},
  {1, {Cw(0, Ltr(kXL5, 64))}},
  {1, {Dw(Ltr(kB))}},
  {1, {Cw(0, Ltr(kXL5, 128))}},
  {1, {Dw(Ltr(kB))}},                           // 30
  {1, {Cw(0, Ltr(kXL5, 192))}},
  {1, {Dw(Ltr(kB))}},
  {1, {Tw(1, Ltr(kK123))}},
  {1, {Cw(0, 1024)}},
  {1, {Tw(1, 402)}},                            // 35
  {1, {Cw(7, 22)}},
  {2, {Cw(7, 46)}},                             // 37, 38
  {1, {Cw(0, 1088)}},
  {1, {Tw(1, 403)}},                            // 40
  {1, {Cw(0, 1152)}},
  {1, {Tw(1, 404)}},
  {1, {Cw(0, 1216)}},
  {1, {Tw(1, 405)}},
  {1, {Cw(0, 1280)}},                           // 45
  {1, {Tw(1, 406)}},
  {1, {Cw(0, 1344)}},
  {1, {Tw(1, 407)}},
  {1, {Tw(1, Ltr(kK123, 7))}},
  {1, {Tw(1, Ltr(kK1))}},                       // 50
  {1, {Cw(7, 20)}},
  {1, {Cw(7, 46)}},
  {1, {Cw(5, 62)}},
  {1, {Cw(9, 36)}},
  {1, {Cw(4, Ltr(kFr, -1))}},                   // 55
  {1, {Cw(13, 40)}},
  // The transfer counts of the loaded image, so that a load and generate keeps them.
  {1, {Tw(Ltr(kC57), Ltr(kK1, 1))}},
  {1, {Tw(Ltr(kC58), Ltr(kK19))}},
  {1, {Tw(Ltr(kC59), Ltr(kK19))}},
  {61, {kFill}},                                // 60 to 120
};

// Version 7, words 121 to 139.
constexpr ScanLayoutRow<2> kLayoutV7Rows[] = {
  // words  group A                          group B (row-group decoders)
  {1, {Cw(12, 112),                       Cw(8, Ltr(kZ3h))}},                   // 121
  {1, {Cw(10, Ltr(kN, -1)),               Cw(12, 4)}},
  {1, {Cw(8, Ltr(kI)),                    Cw(10, Ltr(kNh1))}},
  {1, {Cw(3, 218),                        Tw(4, Ltr(kI, 112))}},
  {1, {Cw(8, Ltr(kZ)),                    Cw(5, 35)}},                          // 125
  {1, {Cw(3, 86),                         Cw(10, Ltr(kH, -1))}},
  {1, {Cw(5, 41),                         Tw(3, Ltr(kI, 112))}},
  {1, {Cw(9, 141),                        Cw(11, 82)}},
  {1, {Tw(4, Ltr(kI, 112)),               Cw(5, 37)}},
  {1, {Cw(7, 2),                          Cw(1, Ltr(kH32))}},                   // 130
  {1, {kFill,                             Cw(9, 49)}},
  {2, {kFill,                             Cw(8, 0)}},                           // 132, 133
  {1, {Cw(12, 112),                       Cw(8, Ltr(kI))}},
  {1, {Cw(10, Ltr(kN, -1)),               Cw(12, 112)}},                        // 135
  {1, {Cw(8, Ltr(kI)),                    Cw(10, Ltr(kN, -1))}},
  {1, {Cw(3, 282),                        Cw(3, 282)}},
  {1, {Cw(5, 35),                         Cw(5, 35)}},
  {1, {Cw(9, 129),                        Cw(9, 135)}},
};

// Version 7, words 140 to 170, both groups.
constexpr ScanLayoutRow<1> kLayoutV7Tail[] = {
  {1, {Tw(4, Ltr(kI, 112))}},                   // 140
  {1, {Cw(7, 2)}},
  {3, {kFill}},
  // The pads: one word, q transfers of 15 and the remainder r.
  {1, {Tw(1, Ltr(kST))}},                       // 145
  {1, {Cw(14, Ltr(kQ, -1))}},
  {1, {Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {1, {Tw(Ltr(kRest), Ltr(kST, 1))}},
  {2, {kFill}},                                 // 150, 151
  {1, {Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31))}},
  {1, {kFill}},
  {1, {Dw(Ltr(kN, -3, 8))}},                    // 155
  {15, {Dw(Ltr(kSd, -6, 8))}},                  // 156 to 170
};

// The other versions, plain row decoders: words 0 to 58.
constexpr ScanLayoutRow<1> kLayoutPlain[] = {
  {1, {Cw(0, Ltr(kO))}},                        // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Tw(Ltr(kA5), Ltr(kK))}},
  {1, {Cw(4, Ltr(kFr, -1))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kP1, 8), Ltr(kKA5))}},            // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(Ltr(kA7), Ltr(kKA56))}},
  {1, {Cw(5, 38)}},
  {1, {Cw(9, 42)}},
  {1, {Cw(13, 46)}},                            // 10
  {1, {Tw(1, Ltr(kKA5))}},
  {4, {kFill}},                                 // 12 to 15
  {1, {Cw(12, 84)}},
  {1, {Cw(10, Ltr(kM, 0, 4))}},
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(3, 218)}},
  {1, {Cw(8, Ltr(kI, 3))}},                     // 20
  {1, {Cw(3, 86)}},
  {1, {Cw(5, 137)}},
  {1, {Cw(9, 141)}},
  {1, {Tw(1, Ltr(kK, -4))}},
  {1, {Cw(7, 2)}},                              // 25
  {1, {kFill}},
  // The pads: t - 1 transfers of 15 and the rest.
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kT, -2))}},
  {1, {Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},                            // 30
  {1, {Tw(Ltr(kPtRest), Ltr(kST, 1))}},
  {1, {kFill}},
  {1, {Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31))}},
  {1, {kFill}},                                 // 35
  {1, {Dw(Ltr(kM, 5, 8))}},
  {20, {Dw(Ltr(kSd, -2, 8))}},                  // 37 to 56
  {1, {Dw(5)}},
  {1, {Dw(0x0071)}},
};

// The other versions, row-group decoders: words 0 to 126.
constexpr ScanLayoutRow<1> kLayoutGrouped[] = {
  {1, {Tw(Ltr(kL1), Ltr(kK))}},                 // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kFr, -1))}},
  {1, {Tw(Ltr(kL7), Ltr(kK16))}},
  {1, {Tw(Ltr(kG, -1), Ltr(kK19))}},
  {1, {Tw(8, Ltr(kK18))}},                      // 5
  {1, {Tw(1, Ltr(kK16))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kL2, -1), Ltr(kK1, 1))}},
  {1, {Tw(Ltr(kZSeg), Ltr(kX))}},
  {1, {Cw(0, Ltr(kXL5))}},                      // 10
  {1, {Dw(Ltr(kA3))}},
  {1, {Cw(0, Ltr(kXL5, 64))}},
  {1, {Dw(Ltr(kB))}},
  {1, {Cw(0, Ltr(kXL5, 128))}},
  {1, {Dw(Ltr(kB))}},                           // 15
  {1, {Cw(7, 20)}},
  {1, {Cw(7, 36)}},
  {1, {Cw(0, Ltr(kXL5, 192))}},
  {1, {Cw(3, 72)}},
  {1, {Tw(26, Ltr(kK12))}},                     // 20
  {1, {Tw(1, Ltr(kK1))}},
  {1, {Cw(5, 60)}},
  {1, {Cw(9, 32)}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kL2, -1), Ltr(kK1, 1))}},         // 25
  {1, {Tw(Ltr(kZSeg), Ltr(kX))}},
  {1, {Cw(0, Ltr(kXL5))}},
  {1, {Dw(Ltr(kA3))}},
  {1, {Cw(0, Ltr(kXL5, 64))}},
  {1, {Dw(Ltr(kB))}},                           // 30
  {1, {Cw(7, 20)}},
  {1, {Cw(7, 46)}},
  {1, {Cw(7, 20)}},
  {1, {Cw(7, 36)}},
  {1, {Cw(7, 20)}},                             // 35
  {1, {Cw(7, 38)}},
  {1, {Cw(0, Ltr(kXL5, 128))}},
  {1, {Dw(Ltr(kB))}},
  {1, {Cw(0, Ltr(kXL5, 192))}},
  {1, {Dw(Ltr(kB))}},                           // 40
  {1, {Tw(8, Ltr(kK123))}},
  {1, {Tw(1, Ltr(kK1))}},
  {1, {Cw(5, 46)}},
  {1, {Cw(9, 52)}},
  {1, {Cw(4, Ltr(kFr, -1))}},                   // 45
  {1, {Cw(13, 60)}},
  {1, {Tw(1, Ltr(kK1))}},
  {5, {kFill}},                                 // 48 to 52
  {1, {Cw(8, Ltr(kZ4h))}},
  {1, {Cw(12, 4)}},
  {1, {Cw(10, Ltr(kNh1))}},                     // 55
  {1, {Tw(4, Ltr(kI, 112))}},
  {1, {Cw(5, 35)}},
  {1, {Cw(10, Ltr(kH, -1))}},
  {1, {Tw(3, Ltr(kI, 112))}},
  {1, {Cw(11, 82)}},                            // 60
  {1, {Cw(5, 37)}},
  {1, {Cw(1, Ltr(kH32))}},
  {1, {Cw(9, 49)}},
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(12, 112)}},                           // 65
  {1, {Cw(10, Ltr(kN, -1))}},
  {1, {Cw(3, 282)}},
  {1, {Cw(5, 35)}},
  {1, {Cw(9, 135)}},
  {1, {Tw(4, Ltr(kI, 112))}},                   // 70
  {1, {Cw(7, 2)}},
  {5, {kFill}},                                 // 72 to 76
  // The pads: 10 S words, the last transfer 15 more than 10 S mod 15.
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kQ, -1))}},
  {1, {Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},                            // 80
  {1, {Tw(Ltr(kRest), Ltr(kST, 1))}},
  {5, {kFill}},                                 // 82 to 86
  {1, {Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31))}},
  {5, {kFill}},                                 // 89 to 93
  {1, {Dw(Ltr(kN, -3, 8))}},
  {32, {Dw(Ltr(kSd, -6, 8))}},                  // 95 to 126
};
// clang-format on

static_assert(ScanLayoutWords(kLayoutV7Head) == 121);
static_assert(ScanLayoutWords(kLayoutV7Rows) == 19);
static_assert(ScanLayoutWords(kLayoutV7Tail) == 31);
static_assert(ScanLayoutWords(kLayoutPlain) == 59);
static_assert(ScanLayoutWords(kLayoutGrouped) == 127);

// The section bases, the nine block lengths and the values every 9935 program reads.
Letters CommonLetters9935(uint32_t frames, uint32_t scanNum) {
  Letters v{};
  const uint32_t len[9] = {m_nBlockLen1, m_nBlockLen2, m_nBlockLen3, m_nBlockLen4, m_nBlockLen5,
                           m_nBlockLen6, m_nBlockLen7, m_nBlockLen8, m_nBlockLen9};
  int32_t sum[10] = {I32(BLACKADDR)};
  for (int i = 0; i < 9; ++i) sum[i + 1] = Add32(sum[i], I32(len[i]));
  v[kK] = sum[0];
  v[kK1] = sum[1];
  v[kK12] = sum[2];
  v[kK123] = sum[3];
  v[kX] = sum[4];
  v[kXL5] = sum[5];
  v[kK16] = sum[6];
  v[kK18] = sum[8];
  v[kK19] = sum[9];
  v[kL1] = I32(len[0]);
  v[kL2] = I32(len[1]);
  v[kL7] = I32(len[6]);
  v[kO] = I32(FLEXOEADDR);
  v[kI] = I32(ICREGADDR);
  v[kZ] = I32(ZQ9737ADDR);
  v[kST] = I32(STREAMADDR);
  v[kP] = I32(IPREGADDR);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  v[kFr] = SafeDivI32(I32(frames), v[kR]);
  v[kS] = I32(scanNum);
  v[kSd] = I32(m_nShiftLen) / 16;
  return v;
}

// The segment words and the row-group counts of the grouped shapes.
void SegmentLetters(int32_t segments, Letters& v) {
  constexpr int32_t kNarrow = scanword::C(3, 8), kWide = scanword::C(3, 72);
  v[kG] = segments;
  v[kZSeg] = (segments >= 6 ? Wrap32(int64_t{segments} - 5) : 0) & 255;
  v[kA4] = segments < 5 ? kNarrow : kWide;
  v[kA3] = segments < 4 ? kNarrow : kWide;
  v[kB] = segments < 3 ? kNarrow : kWide;
}

void RowGroupLetters(Letters& v) {
  v[kH] = ScanRowGroups();
  v[kN] = std::max(Add32(v[kH], 1), v[kSd]);
  v[kZ3h] = Wrap32(int64_t{v[kZ]} + int64_t{3} * v[kH]);
  v[kZ4h] = Wrap32(int64_t{v[kZ]} + int64_t{4} * v[kH]);
  v[kNh1] = Wrap32(int64_t{v[kN]} - v[kH] - 1);
  v[kH32] = Wrap32(int64_t{32} * v[kH] + 1);
}

}  // namespace

void BuildScanProg9935_v7(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum, uint32_t,
                          uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  const ModeRecord9935& mode = ScanCandidate().Mode9935;
  const Group9935 group = IsGroupedScanRowType(m_n9739Mode) ? kGroupB : kGroupA;
  Letters v = CommonLetters9935(nFrameCount, nScanNum);
  SegmentLetters(I32(mode.nParamC), v);
  if (group == kGroupB) {
    RowGroupLetters(v);
  } else {
    v[kN] = std::max({Add32(CeilToI32(static_cast<double>(v[kS]) / 16.0), 1), v[kSd], 9});
  }
  const int32_t bits = Mul32(v[kS], I32(mode.nBitCount));
  v[kQ] = bits / 15;
  v[kRest] = Wrap32(int64_t{bits} - int64_t{15} * v[kQ]);
  v[kC57] = I32(m_nScanXferCountC);
  v[kC58] = I32(m_nScanXferCountA);
  v[kC59] = I32(m_nScanXferCountB);

  std::vector<uint16_t> words = ScanLayoutColumn(kLayoutV7Head, 0, v.data());
  for (const std::vector<uint16_t>& part : {ScanLayoutColumn(kLayoutV7Rows, group, v.data()),
                                            ScanLayoutColumn(kLayoutV7Tail, 0, v.data())}) {
    words.insert(words.end(), part.begin(), part.end());
  }
  StoreScanWords(words);
}

void WriteScanProg9935Plain(uint32_t frames, uint32_t scanNum, uint32_t len1, uint32_t len2,
                            uint32_t len3, const ScanSlotCounts9935& counts) {
  Letters v = CommonLetters9935(frames, scanNum);
  v[kA5] = I32(len1);
  v[kKA5] = Add32(v[kK], v[kA5]);
  v[kKA56] = Add32(v[kKA5], I32(len2));
  v[kA7] = I32(len3);
  v[kP1] = counts.head;
  v[kM] = v[kSd] >= 13 ? v[kSd] : 12;
  const int32_t slots =
      Add32(Add32(counts.head, counts.mid), Mul32(counts.groupSlots, counts.groups));
  const int32_t pt = Mul32(slots, v[kS]);
  v[kT] = TruncI32(static_cast<double>(pt) / 15.0);
  v[kPtRest] = Wrap32(int64_t{pt} - 15 * (int64_t{v[kT]} - 1));
  StoreScanWords(ScanLayoutColumn(kLayoutPlain, 0, v.data()));
  // Kept after the program although the field accessor writes neither field for this chip.
  const ScanField& wait = scanfield::EP_WAITOE;
  const int32_t ipWord = Add32(I32(IPREGADDR), wait.word);
  SetRegField(ipWord, wait.lo, wait.hi, 1, 0, 0);
  SetRegField(ipWord, 8, 11, static_cast<uint16_t>(Add32(counts.groups, 1)), 0, 0);
}

void BuildScanProg9935(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                       uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3, uint32_t,
                       uint32_t, uint32_t, uint32_t) {
  if (!IsGroupedScanRowType(m_n9739Mode)) {
    // The 9935's plan never fills the candidate's PWM slot counts, so a record that an
    // earlier plan of another chip left in the entry must not reach the program: it carries
    // the counts of a fresh load, all 0.
    WriteScanProg9935Plain(nFrameCount, nScanNum, nBlockLen1, nBlockLen2, nBlockLen3,
                           ScanSlotCounts9935{0, 0, 0, 0});
    return;
  }
  Letters v = CommonLetters9935(nFrameCount, nScanNum);
  SegmentLetters(I32(ScanCandidate().Mode9935.nParamC), v);
  RowGroupLetters(v);
  const int32_t pads = Mul32(10, v[kS]);
  v[kQ] = pads / 15;
  v[kRest] = Wrap32(int64_t{pads} - 15 * (int64_t{v[kQ]} - 1));
  StoreScanWords(ScanLayoutColumn(kLayoutGrouped, 0, v.data()));
}

}  // namespace lp
