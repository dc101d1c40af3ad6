// The work and output records shared by the grey engines of chips 15 and 16.
#pragma once

#include <cstdint>

namespace lp {

constexpr int32_t kOeFrames990X = 128;   // frames the per-frame arrays have room for
constexpr int32_t kOeSegments990X = 64;  // segments of one frame
constexpr int32_t kOeCells990X = kOeFrames990X * kOeSegments990X;
constexpr uint32_t kEmptyPosition990X = 0xFFFFFFFFu;  // the bits of -1

struct OePara990X {
  double targetLevels[256];
  int32_t steps[256];
  int32_t cumSteps[256];
  double timeWeights[kOeCells990X];
  int32_t levelCounts[kOeSegments990X];
  int32_t segmentLengths[kOeCells990X];
  int32_t stepTableLen;
  int32_t frm;
  int32_t frmlen;
  int32_t gammaStart;
  int32_t gammaStep;
  double brightness;
  double gamma;
  int32_t lastLength;  // the final partial segment's length - 1
  int32_t n2IniValue;  // nt - 8 (chip 15)
  int32_t n2MaxValue;  // nt - 1 (chip 16)
  int32_t nt;          // segments of one frame
};

struct OeTables990X {
  int32_t defaultGammaStart;
  int32_t defaultGammaStep;
  uint32_t levelCodes[512];  // bits 12..17 segment, bits 0..11 level code
  uint32_t stepCodes[64];
  uint32_t positions[1024];  // bits 6..9 segment, bits 0..5 level; kEmptyPosition990X empty
  uint32_t dm0[1024];
  uint32_t dm1[1024];
  uint32_t dm2[1024];
  uint8_t levelMap[64];
  uint8_t keptCountMap[64];
  int32_t timeCodes[256];
  int32_t gammaLevels[256];
  int32_t codeTable[3072];
  int32_t adjustedCodes[3][256];
  int32_t adjustedLevelCounts[3][256];
};

extern OePara990X m_OePara990X;
extern OeTables990X m_OeTables990X;

}  // namespace lp
