// The Quom and slot-mode table builders: a 65536-bucket high search over the window, a middle
// stage of 4 bits and a fine stage of 5 bits, and the composed code of every level.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "core/copy_in_pieces.h"
#include "core/numeric.h"
#include "subframe/map16t16/bucket_search.h"
#include "subframe/map16t16/grey_curve.h"
#include "subframe/map16t16/table_builders.h"
#include "subframe/map16t16/weight_sets.h"
#include "subframe/state.h"

namespace lp {
namespace {

constexpr int32_t kWeightBits = 9;
constexpr int32_t kMidBits = 4;
constexpr int32_t kFineBits = 5;
constexpr int32_t kMidBuckets = 2048;
constexpr int32_t kFineBuckets = 256;
constexpr int32_t kCoarseEntries = 256;
constexpr int32_t kMidEntries = 128;
static_assert(kCoarseEntries * 256 == kLevels16);

// The stages of a weight set: the middle stage's table and the fine stage's buckets.
struct StageTables {
  int32_t fineCode[kFineBuckets];
  double fineVal[kFineBuckets];
  int32_t tableCode[kMidEntries];
  int32_t tableRes[kMidEntries];
};

// Static work tables of one colour pass; nothing is allocated.
struct QuomWork {
  int32_t coarseH[kCoarseEntries];
  int32_t coarseRes[kCoarseEntries];
  StageTables set[2];  // 0: set A, 1: set B
  // The middle and fine part of the composed code (middle code x 32 + fine code) at every
  // middle bucket, by pair of middle set (x 2) and fine set.
  uint32_t midFine[4][kMidBuckets];
};
QuomWork g_work;

// Where the two builders differ.
struct Variant {
  bool slotMode;
};

// Steps 4 and 5: the middle codes of one weight set, and the table that starts at 16j - offset.
// The 2048 middle buckets take at most 16 candidates and are read at the table's 128 entries:
// the sparse form gives the pairs the filled buckets would hold.
void MiddleStage(StageTables& st, const double* weights, int32_t offset) {
  SparseBuckets mid(kMidBuckets);
  for (uint32_t m = 0; m < (1u << kMidBits); ++m) {
    double s = 0.0;
    if (SumCandidate(m, weights + kFineBits, kMidBits, &s)) mid.Offer(int32_t(m), s);
  }
  mid.Finish();
  for (int32_t j = 0; j < kMidEntries; ++j) {
    // A negative offset would pass the last bucket.
    const int32_t idx = std::clamp(16 * j - offset, 0, kMidBuckets - 1);
    int32_t code = 0;
    double value = 0.0;
    mid.At(static_cast<size_t>(idx), &code, &value);
    st.tableCode[j] = code;
    st.tableRes[j] = TruncI32(16 * j - value);
  }
}

// Step 6: the fine codes of one weight set, from the list or 0 .. lastCode.
void FineStage(StageTables& st, const double* weights, uint32_t lastCode, const uint32_t* fineCodes,
               int32_t fineCount) {
  const Buckets fine{st.fineCode, st.fineVal};
  ClearBuckets(fine);
  const bool useList = fineCount != 0 && fineCodes != nullptr;
  const int64_t count = useList ? fineCount : int64_t{lastCode} + 1;
  for (int64_t i = 0; i < count; ++i) {
    const uint32_t l = useList ? fineCodes[i] : static_cast<uint32_t>(i);
    double s = 0.0;
    if (SumCandidate(l, weights, kFineBits, &s)) OfferBucket(fine, static_cast<int32_t>(l), s);
  }
  FillBucketsFromBelow(fine);
}

// Bits of H whose absence keeps the middle stage on set A, by window size.
int32_t MiddleSetShift(int32_t nSteps) {
  int32_t t = 3;
  for (int32_t size = 8; t < 7 && nSteps > size; size *= 2) ++t;
  return 7 - t;
}

// The middle and fine part of the composed code at every middle bucket r, for one middle
// set and one fine set.
void MidFineCodes(const StageTables& mid, const int32_t* fine, uint32_t* codes) {
  for (int32_t r = 0; r < kMidBuckets; ++r) {
    const int32_t r2 = std::clamp(mid.tableRes[r >> 4] + (r & 15), 0, kFineBuckets - 1);
    codes[r] = static_cast<uint32_t>(mid.tableCode[r >> 4]) * 32u + static_cast<uint32_t>(fine[r2]);
  }
}

// Step 7: the composed code of every 16-bit level: H x 512 + middle code x 32 + fine code.
void ComposeLevels(int32_t nSteps, Variant v) {
  const int32_t shift = MiddleSetShift(nSteps);
  uint32_t* out = m_16t16WorkBlock.nLevelToCode;
  bool built[4] = {};
  // Levels x of one coarse entry (x >> 8) share H, the middle set and the fine set.
  for (int32_t j = 0; j < kCoarseEntries; ++j) {
    const int32_t h = g_work.coarseH[j];
    const int32_t res = g_work.coarseRes[j];
    const bool midA = v.slotMode ? h == 0 : (h >> shift) == 0;
    const int32_t pair = 2 * (midA ? 0 : 1) + (h == 0 ? 0 : 1);
    uint32_t* midFine = g_work.midFine[pair];
    if (!built[pair]) {
      MidFineCodes(g_work.set[pair >> 1], g_work.set[pair & 1].fineCode, midFine);
      built[pair] = true;
    }
    const uint32_t high = static_cast<uint32_t>(h) * 512u;
    // The bucket res + k is held to 0 below kFrom and to the last bucket from kTo on.
    const auto kFrom = static_cast<int32_t>(std::clamp<int64_t>(-int64_t{res}, 0, 256));
    const auto kTo =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{kMidBuckets} - res, kFrom, 256));
    uint32_t* level = out + 256 * j;
    for (int32_t k = 0; k < kFrom; ++k) level[k] = high + midFine[0];
    for (int32_t k = kFrom; k < kTo; ++k) level[k] = high + midFine[int64_t{res} + k];
    for (int32_t k = kTo; k < 256; ++k) level[k] = high + midFine[kMidBuckets - 1];
  }
}

// Slot mode: the window, A and B scaled so that window entries 1 and n - 1 add up to 65535.
void ScaleSlotCurve(const Map16t16Params& p, double* curve) {
  const double sum = curve[p.nWindowStart + 1] + curve[p.nWindowStart + p.nSteps - 1];
  if (sum == 0) return;  // an all-dark curve stays as it is
  const double f = 65535 / sum;
  for (int32_t i = 0; i < p.nSteps; ++i) curve[p.nWindowStart + i] *= f;
  for (int32_t b = 0; b < kWeightBits; ++b) {
    curve[p.nBitIndex + b] *= f;
    curve[p.nBaseIndex + b] *= f;
  }
}

// One colour: steps 1 to 7 of either worker.
void FitColour(const Map16t16Params& p, double* curve, const uint32_t* codes,
               const uint32_t* fineCodes, int32_t fineCount, Variant v, bool compose) {
  MakeWeightSetB(p, curve, kWeightBits);
  if (v.slotMode) ScaleSlotCurve(p, curve);
  const double* a = curve + p.nBitIndex;
  const double* b = curve + p.nBaseIndex;
  double minA = 65535.0;
  double minB = 65535.0;
  for (int32_t k = 0; k < kWeightBits; ++k) {
    if (a[k] < minA) minA = a[k];
    if (b[k] < minB) minB = b[k];
  }

  // The high buckets, one per level, are read at the 256 coarse levels only.
  SparseBuckets high(kLevels16);
  for (int32_t i = 0; i < p.nSteps; ++i) {
    const int32_t code = v.slotMode ? i : static_cast<int32_t>(codes[p.nWindowStart + i] >> 9);
    high.Offer(code, curve[p.nWindowStart + i]);
  }
  high.Finish();

  const int32_t c = std::max(TruncI32(a[0]), 5);
  for (int32_t j = 0; j < kCoarseEntries; ++j) {
    const int32_t level = !v.slotMode || 256 * j < c ? 256 * j : 256 * j - c;
    double highVal = 0.0;
    high.At(static_cast<size_t>(level), &g_work.coarseH[j], &highVal);
    g_work.coarseRes[j] = TruncI32(256 * j - highVal);
  }

  MiddleStage(g_work.set[0], a, v.slotMode ? 0 : TruncI32(minA));
  MiddleStage(g_work.set[1], b, v.slotMode ? 0 : TruncI32(minB));
  // Set A may light all five fine bits in Quom mode; otherwise the search stops at 30.
  const uint32_t lastA = v.slotMode ? 30 : 31;
  FineStage(g_work.set[0], a, lastA, v.slotMode ? nullptr : fineCodes, v.slotMode ? 0 : fineCount);
  FineStage(g_work.set[1], b, 30, v.slotMode ? nullptr : fineCodes, v.slotMode ? 0 : fineCount);
  if (compose) ComposeLevels(p.nSteps, v);
}

// The two workers. The composed codes of one colour stand until the next colour's: only the
// last colour composes them.
void Calc16t16TablesQuom(const Map16t16Params& p, double* curve, const uint32_t* codes,
                         const uint32_t* fineCodes, int32_t fineCount, bool compose) {
  FitColour(p, curve, codes, fineCodes, fineCount, Variant{false}, compose);
}
void Calc16t16TablesSlotMode(const Map16t16Params& p, double* curve, bool compose) {
  FitColour(p, curve, nullptr, nullptr, 0, Variant{true}, compose);
}

uint16_t Low16(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFFu); }

// Block c of the three outputs from the last colour pass.
void PackBlock(int32_t c, std::span<uint16_t, 1024> outFine, std::span<uint16_t, 1024> outMid,
               std::span<uint16_t, 2048> outCoarse) {
  for (int32_t j = 0; j < kCoarseEntries; ++j) {
    const uint32_t value = (static_cast<uint32_t>(g_work.coarseH[j]) << 11) +
                           static_cast<uint32_t>(std::clamp(g_work.coarseRes[j], 0, 2047));
    outCoarse[2 * (256 * c + j)] = Low16(value);
    outCoarse[2 * (256 * c + j) + 1] = Low16(value >> 16);
  }
  for (int32_t s = 0; s < 2; ++s) {
    const StageTables& st = g_work.set[s];
    for (int32_t j = 0; j < kMidEntries; ++j) {
      outMid[256 * c + 128 * s + j] =
          Low16((static_cast<uint32_t>(st.tableCode[j]) << 8) +
                static_cast<uint32_t>(std::clamp(st.tableRes[j], 0, 255)));
      outFine[256 * c + 128 * s + j] = Low16(static_cast<uint32_t>(st.fineCode[2 * j]) +
                                             (static_cast<uint32_t>(st.fineCode[2 * j + 1]) << 8));
    }
  }
}

// A Quom table build's outputs and every input they follow from: the parameters, the three
// curves as they come in (as bits), the window's codes and the fine code list. The final pass
// of a solve builds the tables, and a generation after the solve builds them again from the
// same inputs; the last two builds are kept.
struct KeptQuomTables {
  bool kept = false;
  std::array<int32_t, 7> params = {};
  std::vector<uint64_t> curvesIn;
  std::vector<uint32_t> windowCodes, fineCodes;
  // Fixed arrays in static storage: keeping a build fills and allocates nothing but the copy.
  double curvesOut[3 * kGreyCurveEntries];
  uint16_t fine[1024], mid[1024], coarse[2048];
  uint32_t levelToCode[kLevels16];
};

constexpr size_t kKeptQuomTables = 2;
KeptQuomTables g_keptQuomTables[kKeptQuomTables];
size_t g_nextKeptQuomTables = 0;

std::array<int32_t, 7> ParamFields(const Map16t16Params& p) {
  return {p.nHighBits, p.nSteps, p.nShift, p.nWindowStart, p.nBitIndex, p.nBaseIndex, p.nWindowEnd};
}

// The inputs of one build, gathered for a comparison with the kept ones.
struct QuomInputs {
  std::array<int32_t, 7> params;
  std::vector<uint64_t> curves;
  std::vector<uint32_t> windowCodes, fineCodes;
};

QuomInputs GatherInputs(const Map16t16Params& p, const GreyCurve (&curves)[3],
                        const uint32_t* codes, const uint32_t* fineCodes, int32_t fineCount) {
  QuomInputs in{ParamFields(p), {}, {}, {}};
  in.curves.reserve(3 * kGreyCurveEntries);
  for (const GreyCurve& c : curves) {
    for (const double v : c) in.curves.push_back(std::bit_cast<uint64_t>(v));
  }
  const int32_t steps = std::max(p.nSteps, 0);
  in.windowCodes.assign(codes + p.nWindowStart, codes + p.nWindowStart + steps);
  // The count with a list, then the list: a zero count or no list takes the codes 0 .. last.
  if (fineCodes != nullptr && fineCount != 0) {
    in.fineCodes.push_back(static_cast<uint32_t>(fineCount));
    if (fineCount > 0) in.fineCodes.insert(in.fineCodes.end(), fineCodes, fineCodes + fineCount);
  }
  return in;
}

template <typename T, size_t N>
void KeepSpan(T (&kept)[N], std::span<T, N> from) {
  CopyInPieces(from.data(), N, kept);
}

}  // namespace

int32_t Build16t16TablesQuom(const Map16t16Params* params, int32_t /*highBits*/, GreyCurve curveR,
                             GreyCurve curveG, GreyCurve curveB, const uint32_t* codes,
                             std::span<uint16_t, 1024> outFine, std::span<uint16_t, 1024> outMid,
                             std::span<uint16_t, 2048> outCoarse, const uint32_t* fineCodes,
                             int32_t fineCount) {
  if (params == nullptr || codes == nullptr) return -1;
  const GreyCurve curves[3] = {curveR, curveG, curveB};
  QuomInputs in = GatherInputs(*params, curves, codes, fineCodes, fineCount);
  for (const KeptQuomTables& k : g_keptQuomTables) {
    if (!k.kept || k.params != in.params || k.curvesIn != in.curves ||
        k.windowCodes != in.windowCodes || k.fineCodes != in.fineCodes) {
      continue;
    }
    for (int32_t c = 0; c < 3; ++c) {
      CopyInPieces(k.curvesOut + c * kGreyCurveEntries, kGreyCurveEntries, curves[c].data());
    }
    CopyInPieces(k.fine, outFine.size(), outFine.data());
    CopyInPieces(k.mid, outMid.size(), outMid.data());
    CopyInPieces(k.coarse, outCoarse.size(), outCoarse.data());
    CopyInPieces(k.levelToCode, kLevels16, m_16t16WorkBlock.nLevelToCode);
    return -1;
  }
  for (const GreyCurve& c : curves) NormaliseGreyCurve(params, c.data());
  for (int32_t c = 0; c < 3; ++c) {
    Calc16t16TablesQuom(*params, curves[c].data(), codes, fineCodes, fineCount, c == 2);
    PackBlock(c, outFine, outMid, outCoarse);
  }
  PackBlock(3, outFine, outMid, outCoarse);
  KeptQuomTables& k = g_keptQuomTables[g_nextKeptQuomTables];
  g_nextKeptQuomTables = (g_nextKeptQuomTables + 1) % kKeptQuomTables;
  k.params = in.params;
  k.curvesIn = std::move(in.curves);
  k.windowCodes = std::move(in.windowCodes);
  k.fineCodes = std::move(in.fineCodes);
  for (int32_t c = 0; c < 3; ++c) {
    CopyInPieces(curves[c].data(), kGreyCurveEntries, k.curvesOut + c * kGreyCurveEntries);
  }
  KeepSpan(k.fine, outFine);
  KeepSpan(k.mid, outMid);
  KeepSpan(k.coarse, outCoarse);
  CopyInPieces(m_16t16WorkBlock.nLevelToCode, kLevels16, k.levelToCode);
  k.kept = true;
  return -1;
}

int32_t Build16t16TablesSlotMode(const Map16t16Params* params, int32_t /*highBits*/,
                                 GreyCurve curveR, GreyCurve curveG, GreyCurve curveB,
                                 std::span<uint16_t, 1024> outFine,
                                 std::span<uint16_t, 1024> outMid,
                                 std::span<uint16_t, 2048> outCoarse) {
  if (params == nullptr) return -1;
  const GreyCurve curves[3] = {curveR, curveG, curveB};
  for (int32_t c = 0; c < 3; ++c) {
    Calc16t16TablesSlotMode(*params, curves[c].data(), c == 2);
    PackBlock(c, outFine, outMid, outCoarse);
  }
  PackBlock(3, outFine, outMid, outCoarse);
  return -1;
}

}  // namespace lp
