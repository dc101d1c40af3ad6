// Definitions of the OE calculation state.
#include "oe/state.h"

#include "core/reset_value.h"
#include "oe/calc_oe_table_9931.h"

namespace lp {

uint32_t m_nOldOeFix[kOeFixEntries] = {};
uint32_t m_nCurOeFix[kOeFixEntries] = {};
uint32_t m_nOeFixTable[kOeFixTableEntries] = {};
uint32_t m_nOeFixLen = 0;
uint32_t bOeFixLoaded = 0;
uint32_t m_nCellCount[kOeFixBits] = {};
double m_dOeFixScaled[kOeFixScaledEntries] = {};
int32_t m_nOeTable9929[kOeTable9929Entries] = {};

uint32_t koediv = 1;
uint32_t m_nDeltaMode = 2;
uint32_t gammastart = 2;
uint32_t gammastep = 1;

// Bit 13 is 5759, not 6144; bits 14 and 15 double it.
const double m_dFieldBitWeights[16] = {1,   2,   4,   8,    16,   32,   64,    128,
                                       192, 384, 768, 1536, 3072, 5759, 11518, 23036};

double m_dLumCurveR[kLumCurveEntries] = {};
double m_dLumCurveG[kLumCurveEntries] = {};
double m_dLumCurveB[kLumCurveEntries] = {};

}  // namespace lp

namespace lp {

uint32_t m_nSetModeOldFix[kOeFixEntries] = {};
uint32_t m_nSetModeCurFix[kOeFixEntries] = {};
double m_dFixMeasR[kFixMeasEntries] = {};
double m_dFixMeasG[kFixMeasEntries] = {};
double m_dFixMeasB[kFixMeasEntries] = {};
int32_t m_nTestOeTable[kTestTableEntries] = {};
int32_t m_nTestSlotMap[kTestTableEntries] = {};
int32_t m_nTestShiftList[kTestListEntries] = {};
uint32_t m_nTestUseCodes[kTestListEntries] = {};
uint32_t m_nTestUseCodeCount = 0;
uint32_t bSetModeLoaded = 0;

// Back to the values above, except the correction tables, which the chip selection and the
// older chips' decoders clear, and the tables of the host's test data file.
void ResetOeState() {
  ResetValue(m_nOeFixTable);
  m_nOeFixLen = 0;
  bOeFixLoaded = 0;
  ResetValue(m_nCellCount);
  ResetValue(m_dOeFixScaled);
  ResetValue(m_nOeTable9929);
  koediv = 1;
  m_nDeltaMode = 2;
  gammastart = 2;
  gammastep = 1;
  ResetValue(m_dLumCurveR);
  ResetValue(m_dLumCurveG);
  ResetValue(m_dLumCurveB);
  ResetLastRun9931();
}

}  // namespace lp
