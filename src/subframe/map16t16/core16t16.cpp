// The New16to16 core, its three-colour driver and the gamma curve of a block.
#include "subframe/map16t16/core16t16.h"

#include <algorithm>

#include "core/level_code.h"
#include "core/numeric.h"
#include "platform/math.h"
#include "subframe/map16t16/bucket_search.h"
#include "subframe/map16t16/grey_curve.h"
#include "subframe/state.h"

namespace lp {
namespace {

constexpr int32_t kMaxWindow = kGroups16t16;
constexpr int32_t kMaxLowBits = kBitWeights16t16;
constexpr int32_t kNewLowBits = 10;  // low code bits below the six group bits

uint16_t Low16(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFFu); }

// Steps 4 and 5 of the core: the first window entry that lands on a level claims it; every
// level above takes the group below it.
void GroupLevels(Block16t16& blk, int32_t n, const double* windowLum, const uint32_t* windowCode,
                 int32_t b) {
  for (int32_t i = 0; i < n; ++i) {
    const double x = windowLum[i];
    if (!(x > -1.0 && x < kLevels16)) continue;
    const int32_t level = TruncI32(x);
    if (blk.nLevelGroup[level] != -1) continue;
    blk.nLevelGroup[level] = static_cast<int32_t>(windowCode[i]) >> b;
    blk.dLevelGroupLum[level] = x;
    blk.nLevelGroupIndex[level] = i;
  }
  int32_t group = 0;
  double lum = 0.0;
  int32_t index = 0;
  for (int32_t level = 0; level < kLevels16; ++level) {
    if (blk.nLevelGroup[level] == -1) {
      blk.nLevelGroup[level] = group;
      blk.dLevelGroupLum[level] = lum;
      blk.nLevelGroupIndex[level] = index;
    } else {
      group = blk.nLevelGroup[level];
      lum = blk.dLevelGroupLum[level];
      index = blk.nLevelGroupIndex[level];
    }
  }
}

// Step 6: the group, window index and remainder of every 128th level.
void SampleLevels(Block16t16& blk) {
  for (int32_t i = 0; i < kSamples16t16; ++i) {
    const int32_t level = 128 * i;
    blk.nSampleGroup[i] = static_cast<uint32_t>(blk.nLevelGroup[level]);
    blk.nSampleRest[i] = TruncI32(level - blk.dLevelGroupLum[level]);
    blk.nSampleIndex[i] = static_cast<uint32_t>(blk.nLevelGroupIndex[level]);
    blk.nSampleRestCode[i] = static_cast<uint32_t>(EncodeLevelCode12(blk.nSampleRest[i]));
  }
}

// Steps 7 to 9 for one weight set: the best low code per integer weight sum, then those codes
// resampled at 1024 equal steps of the full sum. Returns the step.
double SearchLowCodes(const double* weights, int32_t b, const uint32_t* codeList, int32_t codeCount,
                      int32_t* codes, double* sums, uint32_t* fineCodes, double* fineSums) {
  const Buckets buckets{std::span<int32_t>(codes, kCodeSums16t16),
                        std::span<double>(sums, kCodeSums16t16)};
  // The codes were cleared with the rest of the block; the search fills them.
  const bool useList = codeCount >= 1;
  const int32_t count = codeCount != 0 ? codeCount : (1 << b);
  for (int32_t j = 0; j < count; ++j) {
    const uint32_t c = useList ? codeList[j] : static_cast<uint32_t>(j);
    double s = 0.0;
    if (SumCandidate(c, weights, b, &s)) OfferBucket(buckets, static_cast<int32_t>(c), s);
  }
  FillBucketsFromBelow(buckets);

  double sum = 0.0;
  for (int32_t k = 0; k < b; ++k) sum += weights[k];
  double step = sum / 1024.0;
  if (step == 0) step = 1.0;
  for (int32_t i = 0; i < kFineSteps16t16; ++i) {
    // A sum past 8192 would sample beyond the table: the last entry stands for it.
    const int32_t p = std::clamp(TruncI32(i * step), 0, kCodeSums16t16 - 1);
    fineCodes[i] = static_cast<uint32_t>(codes[p]);
    fineSums[i] = sums[p];
  }
  return step;
}

}  // namespace

void BuildGammaTable16t16(Block16t16* block, int32_t start, int32_t step, double gamma,
                          int32_t max) {
  if (block == nullptr) return;
  block->dGamma = gamma;
  block->nGammaStart = start;
  block->nGammaStep = step;
  block->nGammaCode[0] = 0;
  const double dMax = static_cast<double>(max);
  // The same offset for every grey; a brightness of 0 makes it saturate or vanish, and every
  // level is then 0.
  const int32_t k = TruncI32(255.0 * platform::Pow(static_cast<double>(start) / dMax, 1.0 / gamma));
  for (int32_t v = 1; v < 256; ++v) {
    const int64_t vk = int64_t{v} + k;
    block->dGammaLevel[v] = dMax * platform::Pow(static_cast<double>(vk) / (k + 255.0), gamma);
    int32_t level = TruncI32(block->dGammaLevel[v]);
    if (level > max) level = max;
    block->nGammaLevel[v] = level;
    block->nGammaCode[v] = block->nLevelToCode[std::clamp(level, 0, kLevels16 - 1)];
  }
}

int32_t Calc16t16Core(Block16t16* block, int32_t windowCount, const double* windowLum,
                      const uint32_t* windowCode, int32_t lowBits, const double* weightA,
                      const double* weightRef, const uint32_t* codeList, int32_t codeCount) {
  if (block == nullptr || windowLum == nullptr || windowCode == nullptr || weightA == nullptr ||
      weightRef == nullptr) {
    return -1;
  }
  Block16t16& blk = *block;
  const int32_t n = std::clamp(windowCount, 0, kMaxWindow);
  const int32_t b = std::clamp(lowBits, 0, kMaxLowBits);
  // A list pointer that is missing stands for no list: every code is searched.
  if (codeList == nullptr && codeCount > 0) codeCount = 0;

  blk.nWindowCount = n;
  std::copy(windowLum, windowLum + n, blk.dWindowLum);
  std::copy(windowCode, windowCode + n, blk.nWindowCode);

  std::fill(std::begin(blk.nLevelGroup), std::end(blk.nLevelGroup), -1);
  std::fill(std::begin(blk.nLevelGroupIndex), std::end(blk.nLevelGroupIndex), -1);
  std::fill(std::begin(blk.dLevelGroupLum), std::end(blk.dLevelGroupLum), -1.0);
  std::fill(std::begin(blk.nSampleGroup), std::end(blk.nSampleGroup), static_cast<uint32_t>(-1));
  std::fill(std::begin(blk.nSampleRest), std::end(blk.nSampleRest), 0);
  ClearBuckets({blk.nCodeA, blk.dCodeSumA});
  ClearBuckets({blk.nCodeB, blk.dCodeSumB});

  for (int32_t i = 1; i <= b; ++i) {
    const double w = weightRef[i] - weightRef[0];
    blk.dBitWeightB[i - 1] = w < 0 ? 0.0 : w;
  }
  for (int32_t i = 0; i < b; ++i) blk.dBitWeightA[i] = weightA[i];

  GroupLevels(blk, n, windowLum, windowCode, b);
  SampleLevels(blk);

  const double stepA = SearchLowCodes(blk.dBitWeightA, b, codeList, codeCount, blk.nCodeA,
                                      blk.dCodeSumA, blk.nFineCodeA, blk.dFineSumA);
  const double stepB = SearchLowCodes(blk.dBitWeightB, b, codeList, codeCount, blk.nCodeB,
                                      blk.dCodeSumB, blk.nFineCodeB, blk.dFineSumB);

  blk.dGroupStep[0] = stepA;
  for (int32_t g = 1; g < kGroups16t16; ++g) blk.dGroupStep[g] = stepB;
  for (int32_t i = 0; i < kSamples16t16; ++i) {
    blk.dSampleStep[i] = blk.dGroupStep[blk.nSampleIndex[i]];
  }

  // Later samples of a group overwrite earlier ones; a group no sample reaches keeps its code.
  for (int32_t i = 0; i < kSamples16t16; ++i) {
    const int32_t g = static_cast<int32_t>(blk.nSampleGroup[i]);
    if (g >= 0 && g < kGroups16t16) {
      blk.nGroupFloatCode[g] = static_cast<uint32_t>(EncodeFloatCode(blk.dSampleStep[i]));
    }
  }
  return 0;
}

int32_t Build16t16TablesNew(const Map16t16Params* params, int32_t /*lowBitCount*/, GreyCurve curveR,
                            GreyCurve curveG, GreyCurve curveB, const uint32_t* codes,
                            std::span<uint16_t, 1024> outFine, std::span<uint16_t, 256> outFloat,
                            std::span<uint16_t, 1024> outGroup, const uint32_t* codeList,
                            int32_t codeCount) {
  if (params == nullptr || codes == nullptr) return -1;
  const Map16t16Params& p = *params;
  const GreyCurve curves[3] = {curveR, curveG, curveB};
  for (const GreyCurve& c : curves) NormaliseGreyCurve(params, c.data());

  Block16t16& blk = m_16t16Block;
  for (int32_t colour = 0; colour < 3; ++colour) {
    // Both weight windows come from the red curve in every pass.
    Calc16t16Core(&blk, p.nSteps, curves[colour].data() + p.nWindowStart, codes + p.nWindowStart,
                  kNewLowBits, curveR.data() + p.nBitIndex, curveR.data() + p.nBaseIndex, codeList,
                  codeCount);
    if (colour == 0) {
      for (int32_t i = 0; i < kSamples16t16; ++i) {
        const uint32_t w = (blk.nSampleGroup[i] << 12) + blk.nSampleRestCode[i];
        outGroup[2 * i] = Low16(w);
        outGroup[2 * i + 1] = Low16(w >> 16);
        outFine[2 * i] = Low16(blk.nFineCodeA[i]);
        outFine[2 * i + 1] = Low16(blk.nFineCodeA[i + 512]);
      }
    }
    for (int32_t g = 0; g < kGroups16t16; ++g) {
      outFloat[64 * colour + g] = Low16(blk.nGroupFloatCode[g]);
      if (colour == 2) outFloat[192 + g] = Low16(blk.nGroupFloatCode[g]);
    }
  }
  return -1;
}

}  // namespace lp
