// Definitions of the column-driver parameters, with their load-time values.
#include "params/column.h"

#include <cstddef>

#include "params/timing.h"

namespace lp {

// Holds the column-driver parameters as namespace-level globals, each starting at its load-time
// value, and puts them back to those values on request. Setters and register generators share this
// state directly, with no locking here. The start values are written twice, once in the
// definitions and once in ResetColumnParams, so a new or changed default has to be entered in both
// places. ResetHostColumnSettings handles one flag that the general reset leaves alone.
uint32_t m_nRGBSeq = 0;
uint32_t m_nColsPerChip = 0;

uint32_t m_nTestMode = 0;
uint32_t m_nDataPhaseR = 0;
uint32_t m_nDataPhaseG = 0;
uint32_t m_nDataPhaseB = 0;
uint32_t m_nFirstLine9929[3] = {};
uint32_t m_nResistanceEnable = 0;

uint32_t m_nICNum9961 = 0;
uint32_t m_nUnitNum9961 = 0;

uint32_t m_n9930Mode = 0;
uint32_t m_nOpenDetect9931 = 0;
uint32_t m_nQuomModePalu = 0;
double m_dR0Scale = 0.0;
uint32_t m_nFixMode = 0;
uint32_t m_nFixMode12 = 0;
double m_dErrorR[3] = {};
double m_dErrorG[3] = {};
double m_dErrorB[3] = {};
uint32_t m_nGain9931[3] = {};
uint32_t m_nCurrentR = 0;
uint32_t m_nCurrentG = 0;
uint32_t m_nCurrentB = 0;
uint32_t m_nIPVersionFlag = 0;
uint32_t m_nCustomMode = 0;
uint32_t m_n9931AddBrightMode = 0;
uint32_t m_nColBlankingFlags[3] = {};
// The last entry starts at 1, not 0, so clearing the whole array would not restore the load-time
// state.
uint32_t m_nIPCamPara[7] = {0, 0, 0, 0, 0, 0, 1};
// A second name for entry 0, not a copy: a write through either is seen by both, and resetting the
// array resets this too.
uint32_t& m_n9935Bipcam = m_nIPCamPara[0];
uint32_t m_n32Port = 0;
uint32_t m_nHubBoardFlag = 0;
uint32_t m_nShowFlicker = 0;
uint32_t m_nLowFirstLine[3] = {};
uint32_t m_nMCupEnR = 0, m_nMCupEnG = 0, m_nMCupEnB = 0;
uint32_t m_nSelVdsR = 0, m_nSelVdsG = 0, m_nSelVdsB = 0;
uint32_t m_nBlSelR = 0, m_nBlSelG = 0, m_nBlSelB = 0;
uint32_t m_nIgesR = 0, m_nIgesG = 0, m_nIgesB = 0;
uint32_t m_nShutR = 0, m_nShutG = 0, m_nShutB = 0;
uint32_t m_nLowPower9931 = 0;
uint32_t m_nHeldMCup[3] = {}, m_nHeldBlSel[3] = {}, m_nHeldIges[3] = {}, m_nHeldShut[3] = {};
uint32_t m_nHeldErrorBegin = 0;

std::string m_strScanTxtPath;
uint32_t m_nFixMode17 = 2;
uint32_t m_nSunSwitch = 0;
double m_dSunValue = 0.0;

uint32_t m_nPrePullR = 0, m_nPrePullG = 0, m_nPrePullB = 0;
uint32_t m_nPreCurrentR = 0, m_nPreCurrentG = 0, m_nPreCurrentB = 0;
uint32_t m_nResistanceR = 0, m_nResistanceG = 0, m_nResistanceB = 0;
uint32_t m_nFirstLine9931[3] = {};
uint32_t m_nOpenLevelR = 0, m_nOpenLevelG = 0, m_nOpenLevelB = 0;

std::string m_strTestFile;

uint32_t rgbHubRGBSeq[3] = {};
uint32_t m_nFirstLine = 0;
// Neither reset function below touches this mark, so a reset made while it is set leaves it set.
uint32_t bSimpleDriveBusy = 0;

uint32_t m_nFlashIndex = 0, m_nFlashCount = 0;
uint32_t m_nLeakageIndex = 0, m_nLeakageCount = 0;
uint32_t m_nGrayIndex = 0, m_nGrayCount = 0;

namespace {

// N is deduced from the array, so the loop covers its full length; a plain pointer does not
// compile here. T{} gives 0 for the integer arrays and 0.0 for the double ones.
template <typename T, size_t N>
void Zero(T (&values)[N]) {
  for (T& v : values) v = T{};
}

}  // namespace

// Back to the values above, except the host's: its paths, the version mark of a pending IP
// version and the busy mark of a running 990X call.
void ResetColumnParams() {
  m_nRGBSeq = 0;
  m_nColsPerChip = 0;
  m_nTestMode = 0;
  m_nDataPhaseR = m_nDataPhaseG = m_nDataPhaseB = 0;
  Zero(m_nFirstLine9929);
  m_nResistanceEnable = 0;
  m_nICNum9961 = 0;
  m_nUnitNum9961 = 0;
  m_n9930Mode = 0;
  m_nOpenDetect9931 = 0;
  // With m_nSetIPFlag nonzero the current mode survives the reset; otherwise it returns to 0.
  if (m_nSetIPFlag == 0) m_nQuomModePalu = 0;
  m_dR0Scale = 0.0;
  m_nFixMode = 0;
  m_nFixMode12 = 0;
  Zero(m_dErrorR);
  Zero(m_dErrorG);
  Zero(m_dErrorB);
  Zero(m_nGain9931);
  m_nCurrentR = m_nCurrentG = m_nCurrentB = 0;
  m_nCustomMode = 0;
  m_n9931AddBrightMode = 0;
  Zero(m_nColBlankingFlags);
  // Stops before entry 6, whose default is 1 and is set separately. Entry 0 also clears
  // m_n9935Bipcam.
  for (uint32_t i = 0; i < 6; ++i) m_nIPCamPara[i] = 0;
  m_nIPCamPara[6] = 1;
  m_n32Port = 0;
  m_nHubBoardFlag = 0;
  m_nShowFlicker = 0;
  Zero(m_nLowFirstLine);
  m_nMCupEnR = m_nMCupEnG = m_nMCupEnB = 0;
  m_nSelVdsR = m_nSelVdsG = m_nSelVdsB = 0;
  m_nBlSelR = m_nBlSelG = m_nBlSelB = 0;
  m_nIgesR = m_nIgesG = m_nIgesB = 0;
  m_nShutR = m_nShutG = m_nShutB = 0;
  m_nLowPower9931 = 0;
  Zero(m_nHeldMCup);
  Zero(m_nHeldBlSel);
  Zero(m_nHeldIges);
  Zero(m_nHeldShut);
  m_nHeldErrorBegin = 0;
  // The default is 2, as in the definition, so this must not join the zeroed values.
  m_nFixMode17 = 2;
  m_nSunSwitch = 0;
  m_dSunValue = 0.0;
  m_nPrePullR = m_nPrePullG = m_nPrePullB = 0;
  m_nPreCurrentR = m_nPreCurrentG = m_nPreCurrentB = 0;
  m_nResistanceR = m_nResistanceG = m_nResistanceB = 0;
  Zero(m_nFirstLine9931);
  m_nOpenLevelR = m_nOpenLevelG = m_nOpenLevelB = 0;
  Zero(rgbHubRGBSeq);
  m_nFirstLine = 0;
  m_nFlashIndex = m_nFlashCount = 0;
  m_nLeakageIndex = m_nLeakageCount = 0;
  m_nGrayIndex = m_nGrayCount = 0;
}

// Kept apart from ResetColumnParams, which therefore preserves this flag; a caller wanting both
// cleared must call both.
void ResetHostColumnSettings() { m_nIPVersionFlag = 0; }

}  // namespace lp
