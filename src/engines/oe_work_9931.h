// The 9931 work area shared by the pulse callbacks, the engine stages and the OE calculator,
// and the context of one engine run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lp {

struct ModeRecord9931;

// Sizes of the work-area tables.
constexpr int32_t kSubFrameBits9931 = 256;  // subFrameBit entries
constexpr int32_t kBitEntries9931 = 32;     // per-bit tables
constexpr int32_t kSlotWidths9931 = 4096;   // slotWidth and m_nOeWidth9931 entries
constexpr int32_t kPatches9931 = 128;       // one per sub-frame
constexpr int32_t kSlotLevels9931 = 64;     // gamma-shaped slot scratch

struct OeWork9931 {
  int32_t subFrameBit[kSubFrameBits9931];  // bit of each sub-frame's first slot, -1 none
  int32_t bitSubFrames[kBitEntries9931];   // sub-frames carrying each bit
  double bitWidthExact[kBitEntries9931];   // ideal first-slot width per bit
  int32_t bitWidth[kBitEntries9931];       // first-slot width per bit in clocks
  int32_t slotWidth[kSlotWidths9931];      // sub-frame r, slot s at r x nSlots + s
  int32_t patch[kPatches9931];             // shortfall of each first slot below the average
  int32_t lowCodeByLum[4096];
  int32_t fieldTable[1024];
  int32_t hiIndex[512];
  double hiRest[512];
  double hiQuant[512];
  double levelStart;
  double levelStep;
  double levelLum[3][256];  // red, green, blue
  double bitLum[32];
  double bitLumHi[32];
  double hiLum[32];
  int32_t hiLumQ[32];
  uint32_t fieldWord[512];
  uint32_t floatCode[512];
  uint32_t fieldTableX[1024];
  int32_t rowCountCode[256];
  double slotCurve[256];
  int32_t slotLevel[kSlotLevels9931];
  double slotDiff[kSlotLevels9931];
  int32_t slotWidthHi[kSlotLevels9931];
  uint32_t codeMap[65536];
  double gammaExp;
  double gammaTarget[256];
  double gammaDelta[256];
  int32_t stepWidth[256];
  int32_t stepSum[256];
  uint32_t levelCode[256];
  double levelOut[256];
  uint32_t graycode[3072];
  uint32_t floatDm[3072];
  uint32_t dmImage[3][1024];
  uint32_t align65535;
  int32_t gammaStartOut;
  int32_t gammaStepOut;
  int32_t fullScaleOut;
};
// The blanking-time solvers read the slot widths as 32-bit entries 384 onward.
static_assert(offsetof(OeWork9931, slotWidth) == 384 * sizeof(uint32_t));

// One engine run: built by the OE calculator, passed to the pulse callback and every stage.
struct OeCtx9931 {
  const ModeRecord9931* record;  // the selected candidate's copy of its mode row
  int32_t frmlen;                // frame length in OE clocks
  int32_t minPulse;              // m_nMinPulse; 4 after a pulse callback in wide mode
  int32_t oeHiLevel;             // m_nOEHiLevel
  double fixValue;               // m_dR0Scale
  double subFramesF;             // sub-frames as a double
  double gamma;                  // dGammaPara
  double fullScale;              // full scale of the code range
  int32_t* pWidthOut;            // m_nOeWidth9931: receives every slot width
};

}  // namespace lp
