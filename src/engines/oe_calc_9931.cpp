// The 9931 engine pipeline. A code is (j << (16 - H)) + l: j high units in the top H bits and
// a low-bit code l below; a code carries the bit of sub-frame r when bit subFrameBit[r] of it
// is set.
#include "engines/oe_calc_9931.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "core/level_code.h"
#include "core/mode_record_9931.h"
#include "core/numeric.h"
#include "platform/math.h"

namespace lp {
namespace {

constexpr int32_t kCodeBits = 16;
constexpr int32_t kTestLevels = 256;
constexpr int32_t kGraySteps = 3072;
constexpr int32_t kLevels = 256;
constexpr int32_t kLowCodeSlots = 4096;  // lowCodeByLum entries
constexpr int32_t kRowCounts = 256;      // rowCountCode entries
constexpr int32_t kMaxHighBits = 5;      // hiLum holds 2^H entries, at most 32
constexpr int32_t kMaxSubFrames = kPatches9931;

// Test levels whose luminance the stages read.
constexpr int32_t kFullLevel = 1;
constexpr int32_t kSingleBitLevel = 4;  // 4 + b: low bit b alone
constexpr int32_t kOneUnitLevel = 40;   // one high unit
constexpr int32_t kUnitBitLevel = 41;   // 41 + b: low bit b on top of one high unit
constexpr int32_t kZeroHighLevel = 76;  // 76 + j: j high units
constexpr int32_t kFirstVisibleProbe = 4, kLastVisibleProbe = 11;

// The row's geometry, checked against the work area's tables.
struct Geometry {
  const ModeRecord9931* row = nullptr;
  OeWork9931* work = nullptr;
  int32_t subFrames = 0;  // S
  int32_t slots = 0;      // N
  int32_t highBits = 0;   // H
  int32_t lowBits = 0;    // 16 - H
  int32_t units = 0;      // 2^H
};

bool ReadGeometry(const OeCtx9931* ctx, Geometry* g) {
  if (ctx == nullptr || ctx->record == nullptr) return false;
  const ModeRecord9931& row = *ctx->record;
  g->row = &row;
  g->work = row.pWork;
  g->subFrames = row.nSubFrames;
  g->slots = row.nSlots;
  g->highBits = row.nHighBits;
  g->lowBits = kCodeBits - row.nHighBits;
  g->units = (row.nHighBits >= 1 && row.nHighBits <= kMaxHighBits) ? (1 << row.nHighBits) : 0;
  return g->subFrames >= 1 && g->subFrames <= kMaxSubFrames && g->slots >= 1 &&
         g->subFrames * g->slots <= kSlotWidths9931 && g->units != 0;
}

// A sub-frame without a bit (-1), or a bit outside the code, is carried by no code.
bool Carries(uint32_t code, int32_t bit) {
  return bit >= 0 && bit < 32 && ((code >> bit) & 1u) != 0;
}

double FullScale(const OeCtx9931& ctx) { return std::max(65535.0, ctx.fullScale); }

int32_t SatAdd(int32_t a, int32_t b) {
  const int64_t s = int64_t{a} + b;
  return static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// A quotient as a table index: truncated, at least 0, at most cap.
int32_t IndexOf(double q, int32_t cap) { return std::clamp(TruncI32(q), 0, cap); }

// ---- Stage 1

void LevelStartAndStep(OeWork9931& w, double full) {
  const double* red = w.levelLum[0];
  w.levelStart = 2.0;
  w.levelStep = 1.0;
  for (int32_t t = kFirstVisibleProbe; t <= kLastVisibleProbe; ++t) {
    if (red[t] > 0.0) {
      w.levelStart = red[t];
      w.levelStep = red[t + 1] - red[t];
      break;
    }
  }
  if (red[kFullLevel] > 0.0) {
    w.levelStart = w.levelStart * (full / red[kFullLevel]);
    w.levelStep = w.levelStep * (full / red[kFullLevel]);
  }
}

// ---- Stage 2

// The luminances of the low bits and high units in code units.
struct Units {
  double e0 = 0.0;  // all low bits alone
  double e1 = 0.0;  // all low bits on top of one high unit
};

Units MeasureUnits(OeWork9931& w, const Geometry& g, double u) {
  const double* red = w.levelLum[0];
  Units e;
  for (int32_t b = 0; b < kCodeBits; ++b) {
    w.bitLum[b] = std::max(red[kSingleBitLevel + b] / u, 0.0);
    w.bitLumHi[b] = std::max((red[kUnitBitLevel + b] - red[kOneUnitLevel]) / u, 0.0);
  }
  for (int32_t b = 0; b < g.lowBits; ++b) {
    e.e0 += w.bitLum[b];
    e.e1 += w.bitLumHi[b];
  }
  for (int32_t j = 0; j < g.units; ++j) w.hiLum[j] = red[kZeroHighLevel + j] / u;
  return e;
}

// Calls visit(c) for every candidate low code: without a list the codes from the top down to
// 0; with one, the listed codes, then every code from the last listed one up to the top.
template <typename Visit>
void ForEachCandidate(const Geometry& g, Visit visit) {
  const int32_t top = (1 << g.lowBits) - 1;
  const ModeRecord9931& row = *g.row;
  if (row.nCodeListLen < 1 || row.pCodeList == nullptr) {
    for (int32_t c = top; c >= 0; --c) visit(static_cast<uint32_t>(c));
    return;
  }
  for (int32_t i = 0; i < row.nCodeListLen; ++i) visit(row.pCodeList[i]);
  for (int64_t c = row.pCodeList[row.nCodeListLen - 1]; c <= top; ++c)
    visit(static_cast<uint32_t>(c));
}

// The luminance of a low code in code units, or false when it sets a bit that shows nothing.
bool LowCodeLum(const OeWork9931& w, const Geometry& g, uint32_t c, double* v) {
  double sum = 0.0;
  for (int32_t b = 0; b < g.lowBits; ++b) {
    if (!Carries(c, b)) continue;
    if (w.bitLum[b] <= 0.0) return false;
    sum += w.bitLum[b];
  }
  *v = sum;
  return true;
}

// LowCodeLum and the sub-frames carrying the low bits (summed with SatAdd, bit 0 first) of
// every low code. Each code's entries come from the code without its top bit plus that bit:
// the same additions in the same order as a pass over the code's bits.
struct LowCodeSums {
  std::vector<double> lum;
  std::vector<uint8_t> shown;
  std::vector<int32_t> subFrames;

  LowCodeSums(const OeWork9931& w, const Geometry& g) {
    const size_t codes = size_t{1} << g.lowBits;
    lum.assign(codes, 0.0);
    shown.assign(codes, 1);
    subFrames.assign(codes, 0);
    for (int32_t b = 0; b < g.lowBits; ++b) {
      const size_t bit = size_t{1} << b;
      const bool lit = w.bitLum[b] > 0.0;
      for (size_t c = bit; c < 2 * bit; ++c) {
        lum[c] = lum[c - bit] + w.bitLum[b];
        shown[c] = static_cast<uint8_t>(shown[c - bit] != 0 && lit);
        subFrames[c] = SatAdd(subFrames[c - bit], w.bitSubFrames[b]);
      }
    }
  }
};

void StoreByLum(OeWork9931& w, double v, double q, uint32_t c) {
  const double scaled = std::min(v / q, 4095.0);
  w.lowCodeByLum[IndexOf(scaled + 0.5, kLowCodeSlots - 1)] = static_cast<int32_t>(c);
}

// Every -1 entry from index 1 upward takes the value of the entry below it.
void FillGaps(int32_t* table, int32_t n) {
  for (int32_t i = 1; i < n; ++i) {
    if (table[i] == -1) table[i] = table[i - 1];
  }
}

// The decoded level of grey step gs, stretched in 65535-align mode, held at cap.
int32_t StepLevel(const OeWork9931& w, int32_t gs, int32_t cap) {
  int32_t v = DecodeLevelIndex3072(gs);
  if (w.align65535 != 0) v = TruncI32(static_cast<double>(v) * (w.levelStep + 1.0));
  return std::min(v, cap);
}

// The last unit k whose luminance passes `passes` (-1: none), searched from the top down.
template <typename Passes>
int32_t LastUnit(const OeWork9931& w, int32_t units, Passes passes) {
  for (int32_t k = units - 1; k >= 0; --k) {
    if (passes(w.hiLum[k])) return k;
  }
  return -1;
}

void BuildGammaSteps(OeWork9931& w) {
  const double g = w.gammaExp;
  w.gammaTarget[0] = 0.0;
  w.gammaDelta[0] = 0.0;
  w.stepWidth[0] = 0;
  w.stepSum[0] = 0;
  const int32_t a = TruncI32(w.levelStart);
  const int32_t k = TruncI32(platform::Pow(static_cast<double>(a) / 65535.0, 1.0 / g) * 255.0);
  const int32_t minStep = TruncI32(w.levelStep);
  for (int32_t l = 1; l < kLevels; ++l) {
    const double kd = static_cast<double>(k);
    w.gammaTarget[l] = platform::Pow((static_cast<double>(l) + kd) / (kd + 255.0), g) * 65535.0;
    w.gammaDelta[l] = w.gammaTarget[l] - w.gammaTarget[l - 1];
    if (l == 1) {
      w.stepWidth[l] = SatAdd(a, 1);
    } else {
      w.stepWidth[l] =
          static_cast<double>(minStep) <= w.gammaDelta[l] ? TruncI32(w.gammaDelta[l]) : minStep;
    }
    w.stepSum[l] = SatAdd(w.stepSum[l - 1], w.stepWidth[l]);
  }
  for (int32_t l = 0; l < kLevels; ++l) {
    const int32_t gs = CompressGray(std::clamp(w.stepSum[l], 0, 65535));
    w.levelCode[l] = w.graycode[std::clamp(gs, 0, kGraySteps - 1)];
  }
}

// ---- Stage 3

// Sum of the slot widths a code lights: pulse mode 0 lights slot 0 by the sub-frame's bit and
// slots 1..hi; mode 1 the slots below hi and slot hi by the sub-frame's bit. The widths are
// integers, so their sums are exact in any order: the slots lit in every sub-frame come from
// prefix sums over the slots of all sub-frames.
struct LitSums {
  std::vector<int64_t> below;  // [s]: widths of slots 0..s - 1 in all sub-frames

  LitSums(const OeWork9931& w, const Geometry& g) : below(static_cast<size_t>(g.slots) + 1, 0) {
    for (int32_t s = 0; s < g.slots; ++s) {
      int64_t column = 0;
      for (int32_t r = 0; r < g.subFrames; ++r) column += w.slotWidth[r * g.slots + s];
      below[s + 1] = below[s] + column;
    }
  }
};

double LitWidth(const OeWork9931& w, const Geometry& g, const LitSums& sums, uint32_t c,
                bool mode1) {
  const int64_t hi = c >> g.lowBits;
  // Slot `bySubFrameBit` of each sub-frame carrying its bit, then the slots lit in all.
  const int64_t bySubFrameBit = mode1 ? hi : 0;
  int64_t total = 0;
  if (bySubFrameBit < g.slots) {
    for (int32_t r = 0; r < g.subFrames; ++r) {
      if (Carries(c, w.subFrameBit[r])) total += w.slotWidth[r * g.slots + bySubFrameBit];
    }
  }
  if (mode1) {
    total += sums.below[std::min<int64_t>(hi, g.slots)];
  } else if (hi >= 1) {
    total += sums.below[std::min<int64_t>(hi, g.slots - 1) + 1] - sums.below[1];
  }
  return static_cast<double>(total);
}

OeCtx9931* EvalLevelOutput(OeCtx9931* ctx, bool mode1) {
  Geometry g;
  if (!ReadGeometry(ctx, &g)) return nullptr;
  if (g.work == nullptr) return ctx;
  OeWork9931& w = *g.work;
  const LitSums sums(w, g);
  for (int32_t l = 0; l < kLevels; ++l) w.levelOut[l] = LitWidth(w, g, sums, w.levelCode[l], mode1);
  return ctx;
}

// The first-slot offsets as integers when each is one of at most 2^32 in magnitude: the
// luminance sums of slot widths (integers) are then exact.
bool WholeOffsets(const LevelMix9931& mix, int64_t* out) {
  constexpr double kLimit = 4294967296.0;
  for (int32_t x = 0; x < 3; ++x) {
    const double v = mix.firstOffset[x];
    if (!(v >= -kLimit && v <= kLimit)) return false;
    out[x] = static_cast<int64_t>(v);
    if (static_cast<double>(out[x]) != v) return false;
  }
  return true;
}

}  // namespace

OeCtx9931* CalcLevelLuminance9931Mode0(OeCtx9931* ctx, const LevelMix9931* mix) {
  Geometry g;
  if (mix == nullptr || !ReadGeometry(ctx, &g)) return nullptr;
  if (g.work == nullptr || g.row->pTestCodes == nullptr) return ctx;
  OeWork9931& w = *g.work;
  for (int32_t t = 0; t < kTestLevels; ++t) {
    const uint32_t c = g.row->pTestCodes[t];
    const int64_t hi = c >> g.lowBits;
    double first[3] = {0.0, 0.0, 0.0};
    double other[3] = {0.0, 0.0, 0.0};
    for (int32_t r = 0; r < g.subFrames; ++r) {
      const bool bit = Carries(c, w.subFrameBit[r]);
      for (int32_t s = 0; s < g.slots; ++s) {
        const double width = w.slotWidth[r * g.slots + s];
        for (int32_t x = 0; x < 3; ++x) {
          if (s == 0 && bit) first[x] += width + mix->firstOffset[x];
          if (s >= 1 && s <= hi) other[x] += width + mix->otherOffset[x];
        }
      }
    }
    for (int32_t x = 0; x < 3; ++x) {
      w.levelLum[x][t] =
          other[x] > 0.0 ? other[x] + first[x] * mix->firstGain[x] : other[x] + first[x];
    }
  }
  LevelStartAndStep(w, FullScale(*ctx));
  return ctx;
}

OeCtx9931* CalcLevelLuminance9931Mode1(OeCtx9931* ctx, const LevelMix9931* mix) {
  Geometry g;
  if (mix == nullptr || !ReadGeometry(ctx, &g)) return nullptr;
  if (g.work == nullptr || g.row->pTestCodes == nullptr) return ctx;
  OeWork9931& w = *g.work;
  int64_t offsets[3] = {0, 0, 0};
  const bool whole = WholeOffsets(*mix, offsets);
  const LitSums sums(w, g);
  for (int32_t t = 0; t < kTestLevels; ++t) {
    const uint32_t c = g.row->pTestCodes[t];
    const int64_t hi = c >> g.lowBits;
    // Per sub-frame: the slots below hi, then slot hi when the sub-frame's bit is set.
    const int64_t below = std::min<int64_t>(hi, g.slots);
    if (whole) {
      // Every term is an integer and every partial sum stays far below 2^53, so the sums are
      // exact in any order: the slots below hi come from the prefix sums.
      int64_t carried = 0;
      int64_t count = 0;
      if (hi < g.slots) {
        for (int32_t r = 0; r < g.subFrames; ++r) {
          if (!Carries(c, w.subFrameBit[r])) continue;
          carried += w.slotWidth[r * g.slots + hi];
          ++count;
        }
      }
      const int64_t total = sums.below[static_cast<size_t>(below)] + carried;
      for (int32_t x = 0; x < 3; ++x) {
        w.levelLum[x][t] = static_cast<double>(total + count * offsets[x]);
      }
      continue;
    }
    double sum[3] = {0.0, 0.0, 0.0};
    for (int32_t r = 0; r < g.subFrames; ++r) {
      const auto* widths = &w.slotWidth[r * g.slots];
      for (int64_t s = 0; s < below; ++s) {
        const double width = widths[s];
        for (double& x : sum) x += width;
      }
      if (hi < g.slots && Carries(c, w.subFrameBit[r])) {
        const double width = widths[hi];
        for (int32_t x = 0; x < 3; ++x) sum[x] += width + mix->firstOffset[x];
      }
    }
    for (int32_t x = 0; x < 3; ++x) w.levelLum[x][t] = sum[x];
  }
  LevelStartAndStep(w, FullScale(*ctx));
  return ctx;
}

OeCtx9931* CalcLevelLuminance9931(OeCtx9931* ctx, const LevelMix9931* mix) {
  if (ctx == nullptr || mix == nullptr || ctx->record == nullptr) return nullptr;
  switch (ctx->record->nMode) {
    case 0: return CalcLevelLuminance9931Mode0(ctx, mix);
    case 1: return CalcLevelLuminance9931Mode1(ctx, mix);
    default: return nullptr;
  }
}

OeCtx9931* BuildGrayCodeTables9931Mode0(OeCtx9931* ctx) {
  Geometry g;
  if (!ReadGeometry(ctx, &g) || g.work == nullptr) return nullptr;
  OeWork9931& w = *g.work;
  const double full = FullScale(*ctx);
  const double u = w.levelLum[0][kFullLevel] / full;
  if (u == 0.0) return nullptr;
  const Units e = MeasureUnits(w, g, u);
  const double q0 = e.e0 / 3800.0;

  std::fill(std::begin(w.lowCodeByLum), std::end(w.lowCodeByLum), -1);
  ForEachCandidate(g, [&](uint32_t c) {
    double v = 0.0;
    if (LowCodeLum(w, g, c, &v)) StoreByLum(w, v, q0, c);
  });
  w.lowCodeByLum[0] = 0;
  FillGaps(w.lowCodeByLum, kLowCodeSlots);

  const int32_t cap = TruncI32(full);
  for (int32_t gs = 0; gs < kGraySteps; ++gs) {
    const int32_t v = StepLevel(w, gs, cap);
    int32_t j = LastUnit(w, g.units, [v](double lum) { return lum <= v; });
    double r = 0.0, q = 1.0;
    if (j < 0) {
      j = 0;
    } else {
      r = v - w.hiLum[j];
      q = j > 0 ? e.e1 / 3800.0 : q0;
    }
    const int32_t low = w.lowCodeByLum[IndexOf(r / q, 3799)];
    w.graycode[gs] = (static_cast<uint32_t>(j) << g.lowBits) + static_cast<uint32_t>(low);
  }
  return ctx;
}

OeCtx9931* BuildGrayCodeTables9931Mode1(OeCtx9931* ctx) {
  Geometry g;
  if (!ReadGeometry(ctx, &g) || g.work == nullptr) return nullptr;
  OeWork9931& w = *g.work;
  const double full = FullScale(*ctx);
  const double u = w.levelLum[0][kFullLevel] / full;
  if (u == 0.0) return nullptr;
  const Units e = MeasureUnits(w, g, u);
  const double q1 = e.e0 / 3200.0;
  const int32_t lastSubFrame = g.subFrames - 1;

  std::fill(std::begin(w.lowCodeByLum), std::end(w.lowCodeByLum), -1);
  std::fill(std::begin(w.rowCountCode), std::end(w.rowCountCode), -1);
  w.rowCountCode[0] = 0;
  const LowCodeSums sums(w, g);
  const uint32_t lowMask = (uint32_t{1} << g.lowBits) - 1;
  ForEachCandidate(g, [&](uint32_t c) {
    const uint32_t low = c & lowMask;
    const int32_t n = std::clamp(sums.subFrames[low], 0, lastSubFrame);
    if (sums.shown[low] != 0) StoreByLum(w, sums.lum[low], q1, c);
    if (w.rowCountCode[n] == -1) w.rowCountCode[n] = static_cast<int32_t>(c);
  });
  FillGaps(w.rowCountCode, kRowCounts);
  w.lowCodeByLum[0] = 0;
  FillGaps(w.lowCodeByLum, kLowCodeSlots);
  for (int32_t j = 0; j < g.units; ++j)
    w.hiLumQ[j] = TruncI32(static_cast<double>(TruncI32(w.hiLum[j] / 128.0)) * 128.0);

  const double s = static_cast<double>(g.subFrames);
  const int32_t cap = TruncI32(full - 100.0);
  const int32_t top = g.units - 1;
  for (int32_t gs = 0; gs < kGraySteps; ++gs) {
    const int32_t v = StepLevel(w, gs, cap);
    int32_t j = LastUnit(w, g.units, [v](double lum) { return lum < v; });
    double r = 0.0, q = 1.0;
    if (j < 0) {
      j = 0;
    } else {
      r = v - w.hiLum[j];
      if (j == top) q = (65535.0 - w.hiLum[j]) / s;
      else if (j == 0) q = w.hiLum[1] / 3200.0;
      else q = (w.hiLum[j + 1] - w.hiLum[j]) / s;
    }
    const int32_t low = j == 0 ? w.lowCodeByLum[IndexOf(r / q, 3199)]
                               : w.rowCountCode[IndexOf(r / q, lastSubFrame)];
    w.graycode[gs] = (static_cast<uint32_t>(j) << g.lowBits) + static_cast<uint32_t>(low);
  }
  return ctx;
}

OeCtx9931* CalcGammaSteps9931(OeCtx9931* ctx) {
  if (ctx == nullptr || ctx->record == nullptr) return nullptr;
  OeCtx9931* result = nullptr;
  switch (ctx->record->nMode) {
    case 0: result = BuildGrayCodeTables9931Mode0(ctx); break;
    case 1: result = BuildGrayCodeTables9931Mode1(ctx); break;
    default: break;
  }
  if (ctx->record->pWork == nullptr) return nullptr;
  BuildGammaSteps(*ctx->record->pWork);
  return result;
}

OeCtx9931* EvalLevelOutput9931Mode0(OeCtx9931* ctx) { return EvalLevelOutput(ctx, false); }
OeCtx9931* EvalLevelOutput9931Mode1(OeCtx9931* ctx) { return EvalLevelOutput(ctx, true); }

OeCtx9931* BuildCodeMap9931(OeCtx9931* ctx) {
  if (ctx == nullptr || ctx->record == nullptr || ctx->record->pWork == nullptr) return nullptr;
  OeCtx9931* result = nullptr;
  switch (ctx->record->nMode) {
    case 0: result = EvalLevelOutput9931Mode0(ctx); break;
    case 1: result = EvalLevelOutput9931Mode1(ctx); break;
    default: return nullptr;
  }
  if (result == nullptr) return nullptr;
  OeWork9931& w = *ctx->record->pWork;
  std::copy(std::begin(w.graycode), std::end(w.graycode), std::begin(w.floatDm));
  return ctx;
}

OeCtx9931* BuildFieldTable9931(OeCtx9931* ctx) {
  if (ctx == nullptr || ctx->record == nullptr || ctx->record->pWork == nullptr) return nullptr;
  OeWork9931& w = *ctx->record->pWork;
  for (int32_t i = 0; i < 512; ++i) {
    w.dmImage[0][2 * i] = w.floatDm[i];
    w.dmImage[0][2 * i + 1] = w.floatDm[512 + i];
  }
  for (int32_t i = 0; i < 1024; ++i) {
    w.dmImage[1][i] = w.floatDm[1024 + i];
    w.dmImage[2][i] = w.floatDm[2048 + i];
  }
  return ctx;
}

}  // namespace lp
