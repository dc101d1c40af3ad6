// The steps of the 9935-family OE calculators (chip ids 8, 12, 17 and 20): one sequence, each
// step a function over the run's working values and a small description of the chip.
#pragma once

#include <array>
#include <cstdint>

#include "core/refresh_rate_para.h"
#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"
#include "engines/oe_mode_params.h"

namespace lp {

using OeWeightEngine = void (*)(OeCalcState*, OeGammaTables*, int32_t curveFromFile,
                                int32_t r0FromFile, int32_t fixvalue);

// How the minimum pulses of step 3 are set.
enum class OeMinPulseRule : uint8_t {
  kOeLevel,   // all four oelevel, r0unit oelevel
  kStepPair,  // (min + step, min + step, min, min), r0unit trunc(step)
  kSunSteps,  // by sun level: falling or rising by step, step doubled at levels 2 and 3
};

// What a calculator runs and where it departs from the plain sequence.
struct OeCalcChip {
  OeWeightEngine weights;       // the engine of delta mode 0 (or the only one)
  OeWeightEngine weightsMode2;  // non-null: engines chosen by m_nDeltaMode (0, 2, else none)
  void (*codes)(OeCalcState*, OeGammaTables*);
  void (*pack)(OeGammaTables*);
  OeMinPulseRule minPulses;
  bool readsSun;         // the sun level from the sun factor (step 1a)
  bool deltaModeFiles;   // delta mode from the mode parameters and "usepuredelta.dat"
  bool stepParams;       // engine inputs from min and step, with mpadflag
  bool rowOrderRows;     // step 10 walks the rows in rowOrder, red b for the last only
  bool clampThenDouble;  // step 10: entries 5.. clamped, then multiplied
  bool errorC;           // step 14 from the c values and minPulseSet[3]
  bool sunShares;        // step 12 adds a block share of the a values
  int32_t dumpCodeDiv;   // 0: gamma lines as code / 64; 128 or 256 with a middle field
  bool filterDump;       // writes "jx9935bmodefilter.txt"
};

// The working values of one run.
struct OeRun {
  uint32_t planIndex;          // 0xFFFFFFFF: compute only
  RefreshRatePara* candidate;  // the selected candidate
  OeModeParams* params;
  int32_t frmlen;
  int32_t nt;
  int32_t nsub;
  int32_t koediv;
  int32_t multiplier;
  int32_t levelCount;
  int32_t minPulseSet[4];
  int32_t hi;  // m_nOEHiLevel
  int32_t lo;  // m_nOELoLevel
  int32_t gammaRead;
  int32_t r0Read;
  int32_t sunlevel;
};

constexpr uint32_t kComputeOnly = 0xFFFFFFFFu;

// Step 1: prepares run from the selected candidate; false (nothing to do) when there is no
// candidate, no mode parameters or a sub-frame count outside 1..64.
bool OeStepPlanFigures(OeRun& run, uint32_t planIndex, OeModeParams* params);
void OeStepSunLevel(OeRun& run);                                     // 1a
void OeStepLevelCount(OeRun& run);                                   // 2
void OeStepMinPulses(OeRun& run, const OeCalcChip& chip);            // 3
void OeStepDeltaMode(const OeRun& run, uint32_t onEntry);            // 3a
void OeStepDataFiles(OeRun& run);                                    // 4
void OeStepDeltaFile();                                              // 4, "usepuredelta.dat"
void OeStepEngineParams(OeRun& run, const OeCalcChip& chip);         // 5
void OeStepEngines(OeRun& run, const OeCalcChip& chip);              // 6
void OeStepEntryCount(OeRun& run);                                   // 7
void OeStepRowOrder(OeRun& run);                                     // 8
void OeStepShiftField();                                             // 9
void OeStepSubFrameWords(const OeRun& run, const OeCalcChip& chip);  // 10
void OeStepColourBlock(const OeRun& run, const OeCalcChip& chip, int32_t k);  // 12, one block
void OeStepInputFile();                                                       // 13
void OeStepRowBlocks(const OeRun& run, const OeCalcChip& chip);               // 14
void OeStepEdgeWords(const OeRun& run);                                       // 15
void OeStepDmTables();                                                        // 18
void OeStepFilterDump();                                         // 19, "jx9935bmodefilter.txt"
void OeStepTableDump(const OeRun& run, const OeCalcChip& chip);  // 19
void OeStepPlanCommit(const OeRun& run);                         // 20
void OeStepScanExport(const OeRun& run);                         // 21

// V(x) = max(lo, x) x multiplier + hi, at most 8191 (the 13-bit OE count).
int32_t OeEdgeValue(const OeRun& run, int64_t x);
// The sun level 0..3 of a sun factor: below 0.05, 0.15, 0.25, else 3.
int32_t SunLevel9936(double factor);
// Row-chip modes 2, 10 and 11 spread the colours over the groups.
bool OeRowChipSpreads();

// Bits 3..15 of a word (the 13-bit OE count), raw or through the chip's remapping; words
// outside the image are dropped.
void OeRawCount(int64_t word, int32_t count);
void OeFieldCount(int64_t word, int32_t count);
// Three values put into channel order (the colour order of ReorderRgbWords), kept signed.
std::array<int64_t, 3> OeReorderSigned(int64_t r, int64_t g, int64_t b);

// The whole sequence with the chip's engines (the 9936 form; steps 11, 16 and 17 inside).
void RunOeCalc(const OeCalcChip& chip, uint32_t planIndex, OeModeParams* params);

}  // namespace lp
