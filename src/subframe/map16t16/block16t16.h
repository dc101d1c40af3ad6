// The work and output block of the 16-to-16 engines: the gamma curve of the Quom tables, the
// New16to16 core's groups, samples and code searches, the composed level codes and the packed
// code tables of the evaluators.
#pragma once

#include <cstdint>

namespace lp {

constexpr int32_t kLevels16 = 65536;
constexpr int32_t kSamples16t16 = 512;     // levels 128 x i
constexpr int32_t kGroups16t16 = 64;       // window indexes with a step of their own
constexpr int32_t kCodeSums16t16 = 8192;   // integer weight sums of the low-code search
constexpr int32_t kFineSteps16t16 = 1024;  // resampled low codes
constexpr int32_t kBitWeights16t16 = 18;

struct Block16t16 {
  double dGammaLevel[256];  // gamma level of grey 1..255
  int32_t nGammaLevel[256];
  uint32_t nGammaCode[256];
  double dGamma;
  int32_t nGammaStart;
  int32_t nGammaStep;
  double dBitWeightA[kBitWeights16t16];  // luminance of each low bit alone
  double dBitWeightB[kBitWeights16t16];  // luminance each low bit adds to the reference
  int32_t nLevelGroup[kLevels16];        // group code that holds each level
  double dLevelGroupLum[kLevels16];
  int32_t nLevelGroupIndex[kLevels16];  // window index of that group
  double dWindowLum[256];
  uint32_t nWindowCode[256];
  int32_t nWindowCount;
  uint32_t nSampleGroup[kSamples16t16];
  uint32_t nSampleIndex[kSamples16t16];
  int32_t nSampleRest[kSamples16t16];       // sample level minus its group's luminance
  uint32_t nSampleRestCode[kSamples16t16];  // 12-bit level code of the rest
  double dSampleStep[kSamples16t16];
  double dGroupStep[kGroups16t16];         // 0: step of set A, 1..63: step of set B
  uint32_t nGroupFloatCode[kGroups16t16];  // float code of each group's step; never cleared
  int32_t nCodeA[kCodeSums16t16];
  double dCodeSumA[kCodeSums16t16];
  int32_t nCodeB[kCodeSums16t16];
  double dCodeSumB[kCodeSums16t16];
  uint32_t nFineCodeA[kFineSteps16t16];
  double dFineSumA[kFineSteps16t16];
  uint32_t nFineCodeB[kFineSteps16t16];
  double dFineSumB[kFineSteps16t16];
  uint32_t nLevelToCode[kLevels16];  // composed code per level (Quom and slot-mode builders)
  double dBitLuminance[16];
  uint32_t nStepCode[3072];
  uint32_t nPackedCode1[1024];
  uint32_t nPackedCode2[1024];
  uint32_t nPackedCode3[1024];
  int32_t nDistinctLevel[kLevels16];
  int32_t nDistinctStep[kLevels16];
  int32_t nDistinctCount;
  int32_t nAlign65535;
  int32_t nGammaStartPlain;
  int32_t nGammaStepPlain;
  int32_t nGammaMaxPlain;
  int32_t nGammaStartAligned;
  int32_t nGammaStepAligned;
  int32_t nGammaMaxAligned;
};

}  // namespace lp
