// The two 9935 weight builders: one algorithm, the members' differences as data.
#include "engines/gamma_weights_9935.h"

#include <algorithm>

#include "core/numeric.h"
#include "engines/gamma_weights_9936.h"
#include "engines/seg_split_9935.h"
#include "params/timing.h"
#include "platform/math.h"

namespace lp {
namespace {

// Computes the weights of one grey setup from the parameter fields of the calculation state. One
// shared routine does the work, and two constant records select the floors and the way the R0
// widths are made. Grey steps come first, since the R0 widths are gathered from them; the splitter
// then turns those widths into the full segment table and its total, by which all later weights
// are scaled. The target curve is saved before the achieved one overwrites it. Results go both to
// the state and to the output tables.
struct WeightMember {
  bool floorAtMinwidth;  // minimum step and start width at least minwidth (else step at least 1)
  bool r0FromSteps;      // R0 entries are the grey steps (else the threshold walk with fieldflag)
  bool rule20;           // 20 sub-frames without 16-to-16: every R0 entry the start width
};

constexpr WeightMember kSelector3 = {false, false, true};
constexpr WeightMember kSelector1 = {true, true, false};

constexpr int32_t kFlagCopies = 3;

// 32-bit sums and products, wrapping as the widths' type does.
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

void SetFieldFlag(OeCalcState& s, int32_t row, int32_t value) {
  for (int32_t c = 0; c < kFlagCopies; ++c) s.fieldflag[c][row] = value;
}

// 16 minus the bit length of the level scale T, at least 0.
int32_t ShiftBitsOf(double t) {
  // A scale of 5000 takes 13 halvings to drop to 1 or below, so bits ends at 14 and the shift is
  // 2. The caller's cmax is then 65535 >> 2 = 16383.
  int32_t bits = 1;
  for (int32_t halved = 0; halved < 24 && t > 1.0; ++halved) {
    t = t / 2.0;
    ++bits;
  }
  return 16 - std::min(bits, 16);
}

void GreySteps(OeCalcState& s, int32_t sw, int32_t mstep, double t, int32_t curveFromFile) {
  s.gammaCurve[0] = 0.0;
  s.gammaDelta[0] = 0.0;
  s.stepWidth[0] = 0;
  s.stepSum[0] = 0;
  // Inverts the power law to find the index at which the curve reaches the start width, so that
  // the curve can begin there instead of at zero. With sw = 100, t = 10000 and gammapara 2 this is
  // 255 x 0.1, cut to 25. The curve still ends at t for k = 255.
  const int32_t start = TruncI32(255.0 * platform::Pow(sw / t, 1.0 / s.gammapara));
  for (int32_t k = 1; k < static_cast<int32_t>(kGammaEntries); ++k) {
    if (curveFromFile == 0) {
      s.gammaCurve[k] =
          t * platform::Pow((k + static_cast<double>(start)) / (start + 255.0), s.gammapara);
    }
    s.gammaTarget[k] = s.gammaCurve[k];
    s.gammaDelta[k] = s.gammaCurve[k] - s.gammaCurve[k - 1];
    if (k == 1) {
      s.stepWidth[k] = sw;
    } else {
      // A flat part of the curve still advances by mstep, so the step sum can end above the scale
      // t.
      s.stepWidth[k] = mstep <= s.gammaDelta[k] ? TruncI32(s.gammaDelta[k]) : mstep;
    }
    s.stepSum[k] = Add(s.stepSum[k - 1], s.stepWidth[k]);
  }
}

// R0 entries from the grey steps: long steps stand alone, the rest gather four minimum steps.
// Sub-frames the walk does not reach get 0.
void R0Walk(OeCalcState& s, int32_t sw, int32_t mstep, int32_t thr, int32_t nsub) {
  const int32_t four = Mul(4, mstep);
  s.r0[0] = sw;
  s.r0[1] = four;
  int32_t acc = Add(sw, four);
  SetFieldFlag(s, 0, 0);
  SetFieldFlag(s, 1, 0);
  int32_t n = 2;
  bool full = false;
  for (int32_t k = 2; k < static_cast<int32_t>(kGammaEntries) && !full; ++k) {
    // With sw = 8, mstep = 5 and thr = 20, acc starts at 28. A step of 25 gets its own entry and
    // leaves acc alone; a shorter step adds an entry of 20 once stepSum passes 28, and acc moves
    // to 48.
    if (s.stepWidth[k] > thr) {
      s.r0[n] = s.stepWidth[k];
      SetFieldFlag(s, n, 1);
    } else if (s.stepSum[k] > acc) {
      s.r0[n] = four;
      acc = Add(acc, four);
      SetFieldFlag(s, n, 0);
    } else {
      continue;
    }
    // Slot nsub - 1 is the last one, so filling it ends the walk; otherwise n moves on and equals
    // the number of filled entries.
    if (n >= nsub - 1) {
      full = true;
    } else {
      ++n;
    }
  }
  if (!full) std::fill(s.r0 + n, s.r0 + nsub, 0);
}

void Build(const WeightMember& mb, OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
           int32_t r0FromFile) {
  if (state == nullptr || tables == nullptr) return;
  OeCalcState& s = *state;
  OeGammaTables& t = *tables;
  const int32_t nsub = static_cast<int32_t>(s.nsub);
  if (nsub < 1 || nsub > static_cast<int32_t>(kOeSubFrames)) return;

  // Floors.
  const int32_t floor = mb.floorAtMinwidth ? static_cast<int32_t>(s.minwidth) : 1;
  const int32_t mstep = std::max(TruncI32(s.stepFloor), floor);
  int32_t sw = static_cast<int32_t>(s.startWidth);
  if (mb.floorAtMinwidth) sw = std::max(sw, floor);
  // Keeps the threshold between one and four minimum steps, so a step longer than a gathered entry
  // stands alone.
  const int32_t thr = std::min(std::max(s.r0Threshold, mstep), Mul(4, mstep));

  // Level scale.
  const double scale = static_cast<int32_t>(s.nsub * s.oelen);
  const int32_t shiftBits = ShiftBitsOf(scale);
  s.shiftBits = shiftBits;
  const int32_t cmax = 65535 >> shiftBits;
  t.r0unit = static_cast<uint32_t>(mstep);
  t.nsub = s.nsub;

  GreySteps(s, sw, mstep, scale, curveFromFile);

  if (r0FromFile == 0) {
    if (mb.r0FromSteps) {
      s.r0[0] = sw;
      s.r0[1] = mstep;
      for (int32_t k = 2; k < nsub; ++k) s.r0[k] = s.stepWidth[k];
    } else {
      R0Walk(s, sw, mstep, thr, nsub);
      // Replaces the widths the walk just wrote, while the field flags it set stay.
      if (mb.rule20 && nsub == 20 && m_n16to16Mode == 0) std::fill(s.r0, s.r0 + 20, sw);
    }
  }

  // Split; its divider is always 1.
  uint32_t div = 1;
  uint32_t sumOut = 0;
  // Reading int32_t storage through uint32_t pointers is allowed by the aliasing rules. The call
  // also sets s.nt, which is therefore read only afterwards.
  SplitSegments9935Palu(reinterpret_cast<uint32_t*>(s.segwidth),
                        reinterpret_cast<const uint32_t*>(s.r0), s.ntmax, s.nsub,
                        static_cast<int32_t>(s.oelen), static_cast<int32_t>(s.segunit), 1, &s.nt,
                        &div, &sumOut);
  int32_t sum = static_cast<int32_t>(sumOut);
  // Avoids a division by zero below and makes the cmax / sum factor 1.
  if (sum < 1) sum = cmax;
  const int32_t nt = static_cast<int32_t>(s.nt);

  // Scales.
  s.unitWeight = static_cast<double>(mstep) * cmax / sum;
  // A start width of 10 in a total of 5000 gives 655360 / 5000 = 131, plus 1 = 132.
  t.minstart = s.startWidth * 65536u / static_cast<uint32_t>(sum) + 1u;
  t.minstep = TruncU32(s.stepFloor * 65536.0 / sum + 1.0);

  // Weights.
  for (int32_t r = 0; r < nsub; ++r) {
    for (int32_t c = 0; c < nt; ++c) {
      const int32_t idx = r * nt + c;
      s.segWeight[idx] = static_cast<double>(s.segwidth[idx]) * cmax / sum;
      t.oetable[idx] = static_cast<uint32_t>(s.segwidth[idx]);
      // Row 0 assigns instead of adding, so sums of an earlier run do not carry over.
      s.colWeight[c] = r == 0 ? s.segWeight[idx] : s.colWeight[c] + s.segWeight[idx];
    }
    s.r0Weight[r] = s.segWeight[r * nt];
  }

  // Achieved levels.
  const double last = s.stepSum[255];
  for (int32_t k = 0; k < static_cast<int32_t>(kGammaEntries); ++k) {
    // Dividing by the last step sum makes the achieved curve end at cmax, even where minimum steps
    // pushed the sum past the scale.
    s.gammaCurve[k] = s.stepSum[k] * static_cast<double>(cmax) / last;
    t.gammalevel[k] =
        static_cast<uint32_t>(std::clamp(TruncI32(s.stepSum[k] * 65535.0 / last + 0.5), 0, 65535));
  }

  // 512 level units over the entries; entries 0 and 1 keep their rounded share.
  ShareLevelUnits9936(s, nt, false);

  t.gammamax = 65535;
  t.start = s.startWidth;
  t.step = static_cast<uint32_t>(TruncI32(s.stepFloor));
  t.rshift = 0;
}

}  // namespace

void InitFieldFlags9935(OeCalcState* state) {
  if (state == nullptr) return;
  for (int32_t r = 0; r < static_cast<int32_t>(kOeSubFrames); ++r)
    SetFieldFlag(*state, r, r == 0 ? 0 : 1);
}

void CalcGammaWeights9935(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                          int32_t r0FromFile) {
  Build(kSelector3, state, tables, curveFromFile, r0FromFile);
}

// This form does not run the threshold walk, so fieldflag keeps what it held before the call, for
// example the values from InitFieldFlags9935.
void CalcGammaWeights9935Ip(OeCalcState* state, OeGammaTables* tables, int32_t curveFromFile,
                            int32_t r0FromFile) {
  Build(kSelector1, state, tables, curveFromFile, r0FromFile);
}

}  // namespace lp
