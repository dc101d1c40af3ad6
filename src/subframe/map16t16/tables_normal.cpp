// The normal-mode table builder: a coarse table over the window's high codes, fine tables of
// both weight sets, and six rounded weights of the bits just below the coarse part.
#include <algorithm>

#include "core/numeric.h"
#include "subframe/map16t16/bucket_search.h"
#include "subframe/map16t16/grey_curve.h"
#include "subframe/map16t16/table_builders.h"
#include "subframe/map16t16/weight_sets.h"

namespace lp {
namespace {

constexpr int32_t kCoarseEntries = 128;
constexpr int32_t kFineBuckets = 1024;
constexpr int32_t kWeightsOut = 6;
constexpr int32_t kMaxShift = 13;  // bits below the coarse part of 4 high bits

// Static work tables of one colour pass.
struct NormalWork {
  int32_t highCode[kLevels16];
  double highVal[kLevels16];
  int32_t coarseH[kCoarseEntries];
  int32_t coarseRes[kCoarseEntries];
  int32_t fineCode[2][kFineBuckets];  // 0: set A, 1: set B
  double fineVal[2][kFineBuckets];
  int32_t rounded[2][kMaxShift];
};
NormalWork g_work;

uint16_t Low16(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFFu); }

void FineStage(int32_t set, const double* weights, int32_t bits, const uint32_t* fineCodes,
               int32_t fineCount) {
  const Buckets fine{g_work.fineCode[set], g_work.fineVal[set]};
  ClearBuckets(fine);
  const bool useList = fineCodes != nullptr && fineCount != 0;
  const int64_t count = useList ? fineCount : (int64_t{1} << bits) - 1;
  for (int64_t i = 0; i < count; ++i) {
    const uint32_t code = useList ? fineCodes[i] : static_cast<uint32_t>(i);
    double s = 0.0;
    if (SumCandidate(code, weights, bits, &s)) OfferBucket(fine, static_cast<int32_t>(code), s);
  }
  FillBucketsFromBelow(fine);
}

// The worker: one colour, h high bits.
void Calc16t16Tables(const Map16t16Params& p, int32_t h, double* curve, const uint32_t* codes,
                     const uint32_t* fineCodes, int32_t fineCount) {
  const int32_t s = 17 - h;
  const int32_t k = p.nShift;
  MakeWeightSetB(p, curve, k);
  const double* a = curve + p.nBitIndex;
  const double* b = curve + p.nBaseIndex;
  for (int32_t i = 0; i < k; ++i) {
    g_work.rounded[0][i] = TruncI32(a[i] + 0.5);
    g_work.rounded[1][i] = TruncI32(b[i] + 0.5);
  }

  const Buckets high{g_work.highCode, g_work.highVal};
  ClearBuckets(high);
  for (int32_t i = 0; i < p.nSteps; ++i) {
    OfferBucket(high, static_cast<int32_t>(codes[p.nWindowStart + i] >> s),
                curve[p.nWindowStart + i]);
  }
  FillBucketsFromBelow(high);

  for (int32_t i = 0; i < kCoarseEntries; ++i) {
    if (i < p.nSteps) {
      const int32_t level = i << s;
      g_work.coarseH[i] = g_work.highCode[level];
      g_work.coarseRes[i] = TruncI32(level - g_work.highVal[level]);
    } else {
      g_work.coarseH[i] = -1;
      g_work.coarseRes[i] = 0;
    }
  }

  const int32_t fineBits = h == 4 ? k - 5 : k - 4;
  FineStage(0, a, fineBits, fineCodes, fineCount);
  FineStage(1, b, fineBits, fineCodes, fineCount);
}

void PackCoarse(int32_t c, int32_t h, std::span<uint16_t, 1024> outCoarse) {
  const int32_t sh = 19 - h;
  const int32_t cap = (1 << sh) - 1;
  for (int32_t i = 0; i < kCoarseEntries; ++i) {
    // Entries past the window keep H = -1, so their high bits are all set.
    const uint32_t value = (static_cast<uint32_t>(g_work.coarseH[i]) << sh) +
                           static_cast<uint32_t>(std::clamp(g_work.coarseRes[i], 0, cap));
    outCoarse[2 * (128 * c + i)] = Low16(value);
    outCoarse[2 * (128 * c + i) + 1] = Low16(value >> 16);
  }
}

// 512 words of fine pairs of one set from word `at`.
void PackFine(int32_t set, std::span<uint16_t, 1024> out, int32_t at) {
  for (int32_t i = 0; i < 512; ++i) {
    out[at + i] = Low16(static_cast<uint32_t>(g_work.fineCode[set][2 * i]) +
                        (static_cast<uint32_t>(g_work.fineCode[set][2 * i + 1]) << 8));
  }
}

// Six rounded weights of one set, bits nShift - 1 down to nShift - 6, from word `at`.
void PackWeights(int32_t set, int32_t h, std::span<uint16_t, 24> out, int32_t at) {
  for (int32_t t = 0; t < kWeightsOut; ++t) {
    out[at + t] = Low16(static_cast<uint32_t>(g_work.rounded[set][16 - h - t]));
  }
}

}  // namespace

int32_t Build16t16Tables(const Map16t16Params* params, int32_t highBits, GreyCurve curveR,
                         GreyCurve curveG, GreyCurve curveB, const uint32_t* codes,
                         std::span<uint16_t, 1024> outFine1, std::span<uint16_t, 1024> outFine2,
                         std::span<uint16_t, 1024> outCoarse, std::span<uint16_t, 24> outWeights,
                         double /*factorR*/, double /*factorG*/, double /*factorB*/,
                         const uint32_t* fineCodes, int32_t fineCount) {
  // The shifts and table sizes follow from the high-bit count; a record of another count would
  // address past the tables.
  if (params == nullptr || codes == nullptr || highBits < 4 || highBits > 8 ||
      params->nHighBits != highBits) {
    return -1;
  }
  const Map16t16Params& p = *params;
  const int32_t h = highBits;
  for (const GreyCurve& c : {curveR, curveG, curveB}) NormaliseGreyCurve(params, c.data());

  Calc16t16Tables(p, h, curveR.data(), codes, fineCodes, fineCount);
  PackCoarse(0, h, outCoarse);
  PackFine(1, outFine1, 0);
  PackFine(0, outFine2, 512);
  PackWeights(0, h, outWeights, 0);
  PackWeights(1, h, outWeights, 6);

  Calc16t16Tables(p, h, curveG.data(), codes, fineCodes, fineCount);
  PackCoarse(1, h, outCoarse);
  PackFine(1, outFine1, 512);
  PackWeights(1, h, outWeights, 12);

  Calc16t16Tables(p, h, curveB.data(), codes, fineCodes, fineCount);
  PackCoarse(2, h, outCoarse);
  PackCoarse(3, h, outCoarse);
  PackFine(1, outFine2, 0);
  PackWeights(1, h, outWeights, 18);
  return -1;
}

}  // namespace lp
