// The scan program of the 9931 (chip id 20, and requested id 13 folded into it): 196 words in
// the plain shape or the shape of the row decoders driven by row groups, which also sets the
// add-bright code of register word 41.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "api/column/mpad.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_inputs.h"
#include "scanprog/scan_layout_store.h"
#include "scanprog/scan_row_groups.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

// Values the layouts read (kNone is the constant term's letter).
enum Letter9931 : uint8_t {
  kNone,
  kK,         // BLACKADDR
  kKB1,       // BLACKADDR + B1
  kI,         // ICREGADDR
  kZ,         // ZQ9737ADDR
  kST,        // STREAMADDR
  kP,         // IPREGADDR
  kR,         // nRepeatNum
  kF,         // frames / R
  kS,         // scan count
  kB1,        // first block length
  kSB,        // nSlots of the candidate's 9931 mode
  kW4Count,   // 7, or the first add-bright code in the grouped shape
  kW4Start,   // BLACKADDR + B1, one more for types 21, 22, 24, 25
  kW7Start,   // BLACKADDR + B1 + B2, or 521 in the grouped shape
  kW8Start,   // BLACKADDR + B1 - 1, one less for types 21, 22, 24, 25
  kW13Count,  // 1 when the pad bit is set, else the add-bright slots
  kN,         // N
  kV,         // row groups (grouped shape)
  kZ8V,       // ZQ9737ADDR + 8V
  kNV8Less4,  // 8 (N - V) - 4
  kNc,        // trunc(Xs / 15.0) - 1
  kXsRest,    // Xs - 15 (Nc + 1)
  kDw,        // ((m_nCustomMode + 1) x m_nShiftLen) / 16 x 8 - 2
  kLetters9931
};

using Letters = std::array<int32_t, kLetters9931>;

enum Shape9931 : size_t { kPlain, kGrouped };

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<2> kLayout9931[] = {
  // words  plain shape                      grouped shape
  {1, {Tw(Ltr(kB1, -1), Ltr(kK)),         Tw(Ltr(kB1, -1), Ltr(kK))}},          // 0
  {1, {Cw(6, Ltr(kR, -1)),                Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kF, -8, 8)),             Cw(4, Ltr(kF, -8, 8))}},
  {1, {Cw(2, Ltr(kS, -1)),                Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kW4Count), Ltr(kW4Start)),  Tw(Ltr(kW4Count), Ltr(kW4Start))}},
  {1, {Cw(0, 1024),                       Cw(0, 1024)}},                        // 5
  {1, {Cw(3, 392),                        Cw(3, 392)}},
  {1, {Tw(Ltr(kSB, -3), Ltr(kW7Start)),   Tw(Ltr(kSB, -3), Ltr(kW7Start))}},
  {1, {Tw(1, Ltr(kW8Start)),              Tw(1, Ltr(kW8Start))}},
  {1, {Cw(5, 42),                         Cw(5, 42)}},
  {1, {Cw(9, 270),                        Cw(9, 270)}},                         // 10
  {1, {Cw(13, 50),                        Cw(13, 50)}},
  {2, {kFill,                             kFill}},                              // 12, 13: by type
  {108, {kFill,                           kFill}},                              // 14 to 121
  {1, {Cw(8, 224),                        Cw(8, Ltr(kI))}},                     // 122
  {1, {Cw(12, Ltr(kI)),                   Cw(12, 224)}},
  {1, {Cw(10, Ltr(kN, -18)),              Cw(10, Ltr(kN, -1))}},
  {1, {Cw(3, 282),                        Cw(3, 538)}},                         // 125
  {1, {Cw(5, 35),                         Cw(5, 35)}},
  {1, {Cw(10, 16),                        Cw(9, 263)}},
  {1, {Cw(3, 218),                        Cw(12, Ltr(kZ8V))}},
  {1, {Cw(12, Ltr(kZ)),                   Cw(10, 4)}},
  {1, {Cw(11, 90),                        Cw(8, Ltr(kNV8Less4))}},              // 130
  {1, {Cw(12, Ltr(kI)),                   Tw(4, Ltr(kK, -4))}},
  {1, {Cw(5, 41),                         Cw(1, 131)}},
  {1, {Cw(1, 275),                        Cw(8, Ltr(kV, -1, 2))}},
  {1, {Cw(7, 40),                         Tw(3, Ltr(kK, -4))}},
  {1, {kFill,                             Cw(3, 90)}},                          // 135
  {1, {kFill,                             Cw(1, 37)}},
  {1, {kFill,                             Cw(9, Ltr(kV, 1, 64))}},
  {1, {kFill,                             Cw(5, 49)}},
  {1, {kFill,                             Tw(4, Ltr(kK, -4))}},
  {1, {kFill,                             Cw(7, 2)}},                           // 140
  {29, {kFill,                            kFill}},                              // 141 to 169
  // The pads: one word, Nc + 1 transfers of 15 and the remainder.
  {1, {Tw(1, Ltr(kST)),                   Tw(1, Ltr(kST))}},                    // 170
  {1, {Cw(14, Ltr(kNc)),                  Cw(14, Ltr(kNc))}},
  {1, {Tw(15, Ltr(kST, 1)),               Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35),                        Cw(13, 35)}},
  {1, {Tw(Ltr(kXsRest), Ltr(kST, 1)),     Tw(Ltr(kXsRest), Ltr(kST, 1))}},
  {2, {kFill,                             kFill}},                              // 175, 176
  {1, {Tw(31, Ltr(kP)),                   Tw(31, Ltr(kP))}},
  {1, {Tw(17, Ltr(kP, 31)),               Tw(17, Ltr(kP, 31))}},
  {1, {kFill,                             kFill}},
  {1, {Dw(Ltr(kN, -3, 8)),                Dw(Ltr(kN, -3, 16))}},                // 180
  {15, {Dw(Ltr(kDw)),                     Dw(Ltr(kDw))}},                       // 181 to 195
};

// Words 12 and 13 by row-decoder type; the first row that matches is taken.
struct Words12And13 {
  bool (*matches)(uint32_t rowType);
  ScanWordCell word12, word13;
};
constexpr Words12And13 kWords12And13[2][2] = {
  {{[](uint32_t t) { return t == 1; },  Tw(7, Ltr(kKB1)), kFill},
   {[](uint32_t) { return true; },      Tw(1, 574),       Tw(Ltr(kW13Count), Num(574))}},
  {{IsShiftedScanRowType,               Tw(4, 510),       Tw(11, 566)},
   {[](uint32_t) { return true; },      Tw(7, Ltr(kKB1)), kFill}},
};
// clang-format on

static_assert(ScanLayoutWords(kLayout9931) == 196);

constexpr int32_t kAddBrightRegWord = 41;  // bits 0..3 take the second add-bright code

struct Inputs9931 {
  uint32_t frames, scanNum;
  uint32_t padBits;  // third value of GetMPad
  uint32_t code1;    // first add-bright code (grouped shape without the alias)
};

Letters Letters9931(const Inputs9931& in, Shape9931 shape) {
  const ModeRecord9931& mode = ScanCandidate().Mode9931;
  const bool alias = m_nAlias13 != 0;
  const bool shifted = IsShiftedScanRowType(m_n9739Mode);
  Letters v{};
  const int32_t s = I32(in.scanNum);
  const int32_t b1 = I32(m_nBlockLen1);
  v[kK] = I32(BLACKADDR);
  v[kKB1] = Add32(v[kK], b1);
  v[kI] = I32(ICREGADDR);
  v[kZ] = I32(ZQ9737ADDR);
  v[kST] = I32(STREAMADDR);
  v[kP] = I32(IPREGADDR);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  v[kF] = SafeDivI32(I32(in.frames), v[kR]);
  v[kS] = s;
  v[kB1] = b1;
  v[kSB] = mode.nSlots;
  const int32_t kb12 = Add32(v[kKB1], I32(m_nBlockLen2));
  if (shape == kGrouped && !alias) {
    v[kW4Count] = I32(in.code1);
    v[kW4Start] = shifted ? Add32(v[kKB1], 1) : v[kKB1];
    v[kW7Start] = 521;
  } else {
    v[kW4Count] = 7;
    v[kW4Start] = v[kKB1];
    v[kW7Start] = kb12;
  }
  v[kW8Start] = Add32(v[kKB1], shape == kGrouped && shifted ? -2 : -1);
  v[kW13Count] = ((in.padBits >> 1) & 1u) != 0 ? 1 : mode.nHighBits;

  const int32_t h16 = I32(m_nShiftLen) / 16;
  if (shape == kGrouped) {
    v[kV] = ScanRowGroups();
    v[kN] = Add32(std::max(v[kV], h16 / 2), 1);
  } else {
    // The plain shape counts at least 17 row words.
    int32_t n = Add32(std::max(h16, 17), 1);
    if (m_n9739Mode == 15) n = std::max(n, Add32(ScanType15RowWords(), 1));
    v[kN] = n;
  }
  v[kZ8V] = Wrap32(int64_t{v[kZ]} + int64_t{8} * v[kV]);
  v[kNV8Less4] = Wrap32(8 * (int64_t{v[kN]} - v[kV]) - 4);

  const int32_t xs = Mul32(Add32(v[kF] / 2, mode.nHighBits), s);
  v[kNc] = Wrap32(int64_t{TruncI32(static_cast<double>(xs) / 15.0)} - 1);
  v[kXsRest] = Wrap32(int64_t{xs} - 15 * (int64_t{v[kNc]} + 1));
  v[kDw] = Wrap32(int64_t{Mul32(Add32(I32(m_nCustomMode), 1), I32(m_nShiftLen)) / 16} * 8 - 2);
  return v;
}

}  // namespace

void BuildScanProg9931(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum, uint32_t,
                       uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  // GetMPad leaves its outputs alone without a configuration.
  uint32_t padR = 0, padG = 0, padB = 0;
  ::GetMPad(&padR, &padG, &padB);
  const Shape9931 shape = IsGroupedScanRowType(m_n9739Mode) ? kGrouped : kPlain;
  uint32_t code1 = 0, code2 = 0;
  if (shape == kGrouped && m_nAlias13 == 0) {
    GetAddBrightCodes9931(&code1, &code2);
    SetRegField(kAddBrightRegWord, 0, 3, static_cast<uint16_t>(code2), 0, 0);
  }
  const Letters v = Letters9931({nFrameCount, nScanNum, padB, code1}, shape);
  std::vector<uint16_t> words = ScanLayoutColumn(kLayout9931, shape, v.data());
  for (const Words12And13& row : kWords12And13[shape]) {
    if (!row.matches(m_n9739Mode)) continue;
    words[12] = ScanWordValue(row.word12, v.data());
    words[13] = ScanWordValue(row.word13, v.data());
    break;
  }
  StoreScanWords(words);
}

}  // namespace lp
