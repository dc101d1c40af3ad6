// The steps of the 9935-family OE calculators (chip ids 8, 12, 17 and 20): one sequence, each
// step a function over the run's working values and a small description of the chip.
#pragma once

#include <cstdint>

#include "core/refresh_rate_para.h"
#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"
#include "engines/oe_mode_params.h"

namespace lp {

// What a calculator runs: its engines and its packer.
struct OeCalcChip {
  void (*weights)(OeCalcState*, OeGammaTables*, int32_t curveFromFile, int32_t r0FromFile,
                  int32_t fixvalue);
  void (*codes)(OeCalcState*, OeGammaTables*);
  void (*pack)(OeGammaTables*);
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
};

constexpr uint32_t kComputeOnly = 0xFFFFFFFFu;

// Step 1: prepares run from the selected candidate; false (nothing to do) when there is no
// candidate, no mode parameters or a sub-frame count outside 1..64.
bool OeStepPlanFigures(OeRun& run, uint32_t planIndex, OeModeParams* params);
void OeStepLevelCount(OeRun& run);                        // 2
void OeStepMinPulses(OeRun& run);                         // 3
void OeStepDataFiles(OeRun& run);                         // 4
void OeStepEngineParams(OeRun& run);                      // 5
void OeStepEngines(OeRun& run, const OeCalcChip& chip);   // 6
void OeStepEntryCount(OeRun& run);                        // 7
void OeStepRowOrder(OeRun& run);                          // 8
void OeStepShiftField();                                  // 9
void OeStepSubFrameWords(const OeRun& run);               // 10
void OeStepColourBlock(const OeRun& run, int32_t k);      // 12, one block
void OeStepInputFile();                                   // 13
void OeStepRowBlocks(const OeRun& run);                   // 14
void OeStepEdgeWords(const OeRun& run);                   // 15
void OeStepDmTables();                                    // 18
void OeStepTableDump(const OeRun& run);                   // 19
void OeStepPlanCommit(const OeRun& run);                  // 20
void OeStepScanExport(const OeRun& run);                  // 21

// V(x) = max(lo, x) x multiplier + hi, at most 8191 (the 13-bit OE count).
int32_t OeEdgeValue(const OeRun& run, int64_t x);
// Row-chip modes 2, 10 and 11 spread the colours over the groups.
bool OeRowChipSpreads();

// The whole sequence with the chip's engines (the 9936 form; steps 11, 16 and 17 inside).
void RunOeCalc(const OeCalcChip& chip, uint32_t planIndex, OeModeParams* params);

}  // namespace lp
