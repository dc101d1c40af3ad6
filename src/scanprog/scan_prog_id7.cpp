// The scan programs of the slot-mode chips: chip ids 7 and 11 and, differing only in the
// black-section transfers of words 4 and 10 to 13, chip id 9. Two shapes by row-decoder
// type: the plain one and the one of the decoders driven by row groups.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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
enum LetterId7 : uint8_t {
  // Must stay at index 0: Num builds every constant cell with letter 0. LettersId7 assigns nothing
  // here, so the entry keeps the 0 it gets from the value-initialised array.
  kNone,
  kK,        // BLACKADDR
  kKB1,      // BLACKADDR + B1
  kKB12,     // ... + B2
  kKB123,    // ... + B3
  kKB1234,   // ... + B4
  kKB12345,  // ... + B5
  kO,        // FLEXOEADDR
  kOf,       // FLEXOEADDR + f
  kI,        // ICREGADDR
  kZ,        // ZQ9737ADDR
  kST,       // STREAMADDR
  kP,        // IPREGADDR
  kR,        // nRepeatNum
  kF,        // frames / R
  kS,        // scan count
  kB1,
  kB3,
  kB5,
  kF1,        // f: 1 when the shift bits are 2
  kB2Less4f,  // B2 - 4f
  kW6,        // argument of word 6: 72 when f is 1, else 136
  kEHi,       // E - E / 2
  kELo,       // E / 2
  kKB123E,    // KB123 + E - E / 2
  kNs,        // nSclk_mode
  kNs1,       // nS + 1
  kN,         // N
  kNN,        // NN
  kOVns,      // FLEXOEADDR - V (nS + 1)
  kW31B,      // (4 (N - V) - 4) (nS + 1)
  kVns1,      // V (nS + 1)
  kNc,        // trunc(Xs / 15.0) - 2
  kXsRest,    // Xs - 15 (Nc + 1)
  kQ16,       // m_nShiftLen / 16
  // Chip id 9's own words.
  kB2Less5f,  // B2 - 5f
  kW9,        // KB12 when f is 1, else KB123
  kE9Hi,      // E9 - E9 / 2
  kE9Lo,      // E9 / 2
  kW9E9,      // W + E9 - E9 / 2
  kE1,        // 2b - 5, 0 when f is 1
  kE2,        // 2b - 6, 0 when f is 1
  kW9e1,      // W + e1
  kB5f0,      // B5, 0 when f is 1
  kLettersId7
};

using Letters = std::array<int32_t, kLettersId7>;

// The values are column numbers: they pick the cell in each kLayoutId7 row and the row of
// kDiffsId9, so their order must match both tables.
enum ShapeId7 : size_t { kShapeA, kShapeB };

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<2> kLayoutId7[] = {
  // words  shape A                          shape B (row-group decoders)
  {1, {Tw(Ltr(kB1), Ltr(kK)),             Tw(Ltr(kB1), Ltr(kK))}},              // 0
  {1, {Cw(6, Ltr(kR, -1)),                Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kF, -4, 4)),             Cw(4, Ltr(kF, -4, 4))}},
  {1, {Cw(2, Ltr(kS, -1)),                Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kB2Less4f), Ltr(kKB1)),     Tw(Ltr(kB2Less4f), Ltr(kKB1))}},
  {1, {Cw(0, Ltr(kOf)),                   Cw(0, Ltr(kOf))}},                    // 5
  {1, {Cw(3, Ltr(kW6)),                   Cw(3, Ltr(kW6))}},
  {1, {Tw(Ltr(kB3), Ltr(kKB12)),          Tw(Ltr(kB3), Ltr(kKB12))}},
  {1, {Cw(0, Ltr(kO, 2)),                 Cw(0, Ltr(kO, 2))}},
  {1, {Cw(3, 136),                        Cw(3, 136)}},
  {1, {Tw(Ltr(kEHi), Ltr(kKB123)),        Tw(Ltr(kEHi), Ltr(kKB123))}},         // 10
  {1, {Tw(Ltr(kELo), Ltr(kKB123E)),       Tw(Ltr(kELo), Ltr(kKB123E))}},
  {1, {Tw(Ltr(kB5), Ltr(kKB1234)),        Tw(Ltr(kB5), Ltr(kKB1234))}},
  {1, {Tw(1, Ltr(kKB1234, 6)),            Tw(1, Ltr(kKB1234, 6))}},
  {1, {Cw(5, 52),                         Cw(5, 52)}},
  {1, {Cw(9, 152),                        Cw(9, 152)}},                         // 15
  {1, {Cw(13, 60),                        Cw(13, 60)}},
  {1, {Cw(2, 9),                          Cw(2, 9)}},
  {1, {Tw(7, Ltr(kKB1)),                  Tw(7, Ltr(kKB1))}},
  {4, {kFill,                             kFill}},                              // 19 to 22
  {1, {Cw(12, Ltr(kNs1, 0, 12)),          Cw(8, Ltr(kI))}},                     // 23
  {1, {Cw(10, Ltr(kNN, -1)),              Cw(12, Ltr(kNs1, 0, 68))}},
  {1, {Cw(8, Ltr(kI)),                    Cw(10, Ltr(kN, -1))}},                // 25
  {1, {Cw(3, 218),                        Cw(3, Ltr(kNs, 282, 256))}},
  {1, {Cw(8, Ltr(kZ)),                    Cw(5, 35)}},
  {1, {Cw(3, 86),                         Cw(9, Ltr(kNs, 135, 128))}},
  {1, {Cw(5, Ltr(kNs, 1, 32)),            Cw(12, Ltr(kOVns))}},
  {1, {Cw(8, Ltr(kI, 4)),                 Cw(10, Ltr(kN, -1))}},                // 30
  {1, {Cw(3, Ltr(kNs, 26, 192)),          Cw(8, Ltr(kW31B))}},
  {1, {Cw(8, Ltr(kZ)),                    Tw(Ltr(kNs, 4, 4), Ltr(kI))}},
  {1, {Cw(3, Ltr(kNs, 22, 64)),           Cw(1, Ltr(kNs, 131, 128))}},
  {1, {Cw(5, 51),                         Cw(8, Ltr(kVns1, -1))}},
  {1, {Cw(9, Ltr(kNs, 151, 128)),         Tw(3, Ltr(kI))}},                     // 35
  {1, {Tw(Ltr(kNs, 4, 4), Ltr(kI)),       Cw(3, 90)}},
  {1, {Cw(7, 2),                          Tw(Ltr(kNs, 0, 3), Ltr(kI, 4))}},
  {1, {kFill,                             Cw(1, Ltr(kNs, 1, 32))}},
  {1, {kFill,                             Cw(3, Ltr(kNs, 26, 64))}},
  {1, {kFill,                             Cw(1, 43)}},                          // 40
  {1, {kFill,                             Cw(9, Ltr(kVns1, 1, 32))}},
  {1, {kFill,                             Cw(5, 55)}},
  {1, {kFill,                             Tw(Ltr(kNs, 4, 4), Ltr(kI))}},
  {1, {kFill,                             Cw(7, 2)}},
  {5, {kFill,                             kFill}},                              // 45 to 49
  // The pads: one word, Nc + 1 transfers of 15 and a remainder of 1 to 15 (Xs >= 15).
  {1, {Tw(1, Ltr(kST)),                   Tw(1, Ltr(kST))}},                    // 50
  {1, {Cw(14, Ltr(kNc)),                  Cw(14, Ltr(kNc))}},
  {1, {Tw(15, Ltr(kST, 1)),               Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35),                        Cw(13, 35)}},
  {1, {Tw(Ltr(kXsRest), Ltr(kST, 1)),     Tw(Ltr(kXsRest), Ltr(kST, 1))}},
  {5, {kFill,                             kFill}},                              // 55 to 59
  {1, {Tw(31, Ltr(kP)),                   Tw(31, Ltr(kP))}},                    // 60
  {1, {Tw(17, Ltr(kP, 31)),               Tw(17, Ltr(kP, 31))}},
  {3, {kFill,                             kFill}},                              // 62 to 64
  {1, {Dw(Ltr(kNN, -3, 8)),               Dw(Ltr(kNN, -3, 8))}},                // 65
  {32, {Dw(Ltr(kQ16, -2, 8)),             Dw(Ltr(kQ16, -2, 8))}},               // 66 to 97
};

// Chip id 9 moves the black section in other pieces.
constexpr ScanWordDiff kDiffsId9[2][5] = {
  {{4, Tw(Ltr(kB2Less5f), Ltr(kKB1))},
   {10, Tw(Ltr(kE9Hi), Ltr(kW9))},
   {11, Tw(Ltr(kE9Lo), Ltr(kW9E9))},
   {12, Tw(0, Ltr(kKB1234))},
   {13, Tw(1, Ltr(kKB12345))}},
  {{4, Tw(Ltr(kB2Less5f), Ltr(kKB1))},
   {10, Tw(Ltr(kE1), Ltr(kW9))},
   {11, Tw(Ltr(kE2), Ltr(kW9e1))},
   {12, Tw(Ltr(kB5f0), Ltr(kKB1234))},
   {13, Tw(1, Ltr(kKB12345))}},
};
// clang-format on

static_assert(ScanLayoutWords(kLayoutId7) == 98);

// Both builders fill this by position, so the field order matters. len[0] to len[4] hold block
// lengths 1 to 5, the B1 to B5 of the letters.
struct Id7Inputs {
  uint32_t shiftBits, frames, scanNum, len[5];
};

// Computes the letters of both shapes and of chip id 9 in one pass; the chosen cells decide which
// are read. Later entries read earlier ones, so the order of assignment matters. Besides its
// arguments it depends on the mode globals and on the ScanCandidate record, which must be set
// beforehand.
Letters LettersId7(const Id7Inputs& in, bool grouped) {
  Letters v{};
  const int32_t b = I32(in.shiftBits);
  const int32_t s = I32(in.scanNum);
  const int32_t f = b == 2 ? 1 : 0;
  v[kF1] = f;
  v[kK] = I32(BLACKADDR);
  // Running sums: each block starts where the previous one ends. Lengths 10, 20 and 30 put KB1,
  // KB12 and KB123 at 10, 30 and 60 past BLACKADDR.
  v[kKB1] = Add32(v[kK], I32(in.len[0]));
  v[kKB12] = Add32(v[kKB1], I32(in.len[1]));
  v[kKB123] = Add32(v[kKB12], I32(in.len[2]));
  v[kKB1234] = Add32(v[kKB123], I32(in.len[3]));
  v[kKB12345] = Add32(v[kKB1234], I32(in.len[4]));
  v[kO] = I32(FLEXOEADDR);
  v[kOf] = Add32(v[kO], f);
  v[kI] = I32(ICREGADDR);
  v[kZ] = I32(ZQ9737ADDR);
  v[kST] = I32(STREAMADDR);
  v[kP] = I32(IPREGADDR);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  // Word 2 takes 4F - 4 as its argument: 32 frames at a repeat of 4 give F = 8 and an argument of
  // 28.
  v[kF] = SafeDivI32(I32(in.frames), v[kR]);
  v[kS] = s;
  v[kB1] = I32(in.len[0]);
  v[kB3] = I32(in.len[2]);
  v[kB5] = I32(in.len[4]);
  // The subtraction runs in 64 bits and is then wrapped, so an extreme length cannot cause signed
  // overflow.
  v[kB2Less4f] = Wrap32(int64_t{I32(in.len[1])} - 4 * f);
  v[kW6] = f == 1 ? 72 : 136;

  const int32_t pulses = I32(ScanCandidate().SlotMode.nPulsesPerRow);
  // E is the word count that words 10 and 11 transfer from KB123. With 5 shift bits and 8 pulses
  // it is 2 x 3 + 8 - 5 = 9; with 2 shift bits it is fixed at 1.
  const int32_t e = f == 1 ? 1 : Wrap32((int64_t{b} - 3) * 3 + pulses - 5);
  // The first piece takes the odd word: E = 9 splits into 5 and 4, E = 1 into 1 and 0. Subtracting
  // the half, rather than halving twice, keeps the sum equal to E.
  v[kEHi] = Wrap32(int64_t{e} - e / 2);
  v[kELo] = e / 2;
  v[kKB123E] = Add32(v[kKB123], v[kEHi]);

  const int32_t ns = I32(nSclk_mode);
  v[kNs] = ns;
  v[kNs1] = Add32(ns, 1);
  // Integer division drops a partial group of 16: a shift length of 200 gives 12, and data words
  // 66 to 97 then hold 8 x 12 - 2 = 94.
  const int32_t q = I32(m_nShiftLen) / 16;
  v[kQ16] = q;
  int32_t n = 0, nn = 0, groups = 0;
  // The flag must agree with the column evaluated later. Only this branch sets groups; in the
  // plain one it stays 0, and the letters derived from V are read by shape B cells alone.
  if (grouped) {
    groups = ScanRowGroups();
    n = Add32(std::max(q, groups), 1);
    nn = Mul32(v[kNs1], n);
  } else {
    // A partial group of 16 scans counts as a full one: 40 scans give 3, so with Q = 2 N becomes
    // 4.
    n = Add32(std::max(q, CeilToI32(static_cast<double>(s) / 16.0)), 1);
    // NN uses at least 7 for N, a floor the grouped branch does not have. N = 4 with nSclk_mode 1
    // gives NN = 14.
    nn = Mul32(v[kNs1], std::max(n, 7));
    // Compared after the multiplication, so the type 15 row words are not scaled by nS + 1. 320
    // lines give ceil(248 / 16) = 16, which replaces an NN of 14.
    if (m_n9739Mode == 15) nn = std::max(nn, ScanType15RowWords());
  }
  v[kN] = n;
  v[kNN] = nn;
  v[kVns1] = Mul32(groups, v[kNs1]);
  v[kOVns] = Wrap32(int64_t{v[kO]} - v[kVns1]);
  // With Q = 16, V = 8 and nS = 1, N is 17 and the result is (4 x 9 - 4) x 2 = 64. When V is at
  // least Q, N - V is 1 and the result is 0.
  v[kW31B] = Mul32(Wrap32(4 * (int64_t{n} - groups) - 4), v[kNs1]);

  // An input 2 of 7 counts as one frame in the pads.
  const int32_t frames = in.frames == 7 ? 1 : I32(in.frames);
  const int32_t xs = Mul32(Mul32(frames, s), b);
  // Taking off 2 leaves one group of 15 to the last transfer, so for Xs of 15 and up that transfer
  // is 15 to 29 long. Xs = 100 gives Nc = 4 and a rest of 100 - 75 = 25.
  v[kNc] = Wrap32(int64_t{TruncI32(static_cast<double>(xs) / 15.0)} - 2);
  v[kXsRest] = Wrap32(int64_t{xs} - 15 * (int64_t{v[kNc]} + 1));

  v[kB2Less5f] = Wrap32(int64_t{I32(in.len[1])} - 5 * f);
  v[kW9] = f == 1 ? v[kKB12] : v[kKB123];
  // Differs from E only at 2 shift bits, where it is 0 instead of 1, so both shape A pieces then
  // have count 0.
  const int32_t e9 = f == 1 ? 0 : Wrap32((int64_t{b} - 3) * 3 + pulses - 5);
  v[kE9Hi] = Wrap32(int64_t{e9} - e9 / 2);
  v[kE9Lo] = e9 / 2;
  v[kW9E9] = Add32(v[kW9], v[kE9Hi]);
  // The shape B pieces depend on the shift bits alone, not on the pulses: 4 bits give 3 and 2. The
  // second starts at W + e1, right after the first.
  v[kE1] = f == 1 ? 0 : Wrap32(int64_t{2} * b - 5);
  v[kE2] = f == 1 ? 0 : Wrap32(int64_t{2} * b - 6);
  v[kW9e1] = Add32(v[kW9], v[kE1]);
  v[kB5f0] = f == 1 ? 0 : v[kB5];
  return v;
}

// Both builders use this one result for the table column and for the grouped flag of LettersId7,
// which keeps the two in step.
ShapeId7 SelectShapeId7() { return IsGroupedScanRowType(m_n9739Mode) ? kShapeB : kShapeA; }

}  // namespace

// The third, tenth and eleventh arguments are ignored; the parameter list matches that of the
// other generators.
void BuildScanProgId7(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                      uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                      uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t, uint32_t) {
  const ShapeId7 shape = SelectShapeId7();
  const Letters v = LettersId7({nShiftBits,
                                nFrameCount,
                                nScanNum,
                                {nBlockLen1, nBlockLen2, nBlockLen3, nBlockLen4, nBlockLen5}},
                               shape == kShapeB);
  StoreScanWords(ScanLayoutColumn(kLayoutId7, shape, v.data()));
}

void BuildScanProgId9(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                      uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                      uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t, uint32_t) {
  const ShapeId7 shape = SelectShapeId7();
  const Letters v = LettersId7({nShiftBits,
                                nFrameCount,
                                nScanNum,
                                {nBlockLen1, nBlockLen2, nBlockLen3, nBlockLen4, nBlockLen5}},
                               shape == kShapeB);
  // The full chip 7 layout is evaluated first and then patched in memory, so the replaced words
  // are never stored. The diffs index by word number, not by table row, and stay below the 98
  // words of the layout.
  std::vector<uint16_t> words = ScanLayoutColumn(kLayoutId7, shape, v.data());
  for (const ScanWordDiff& d : kDiffsId9[shape]) words[d.word] = ScanWordValue(d.cell, v.data());
  StoreScanWords(words);
}

}  // namespace lp
