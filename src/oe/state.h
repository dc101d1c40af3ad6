// OE correction tables of the older column drivers.
#pragma once

#include <cstdint>

namespace lp {

// Sized for the largest pulse grid of the mode tables (3 colours x 96 x 8 = 2304 entries).
constexpr uint32_t kOeFixEntries = 4096;

extern uint32_t m_nOldOeFix[kOeFixEntries];
extern uint32_t m_nCurOeFix[kOeFixEntries];

// The OE fix table of "oefix.dat": 16 entries loaded, m_nOeFixLen valid, bOeFixLoaded 1 after a
// load.
constexpr uint32_t kOeFixTableEntries = 32;
constexpr uint32_t kOeFixFileValues = 16;
extern uint32_t m_nOeFixTable[kOeFixTableEntries];
extern uint32_t m_nOeFixLen;
extern uint32_t bOeFixLoaded;

// Work tables of CalcOeFixDelta: cells per bit index, and each cell's measured value divided
// by the cells of its bit.
constexpr uint32_t kOeFixBits = 16;
extern uint32_t m_nCellCount[kOeFixBits];
constexpr uint32_t kOeFixScaledEntries = 6144;
extern double m_dOeFixScaled[kOeFixScaledEntries];

// OE pulse widths of chip ids 4, 5, 6 and 10: colour plane c from c x S x G, sub-frame p and
// bit k at p x S + k within it.
constexpr uint32_t kOeTable9929Entries = 4096;
extern int32_t m_nOeTable9929[kOeTable9929Entries];

// OE clock divider of the last 9935-family OE run (1 for chip ids 12 and 17).
extern uint32_t koediv;
// Delta mode of the 9935-family OE runs: 0 or 2, set by the 9936 mode-parameter fill.
extern uint32_t m_nDeltaMode;
// Gamma start and step of the 9931 calculation and the 16-to-16 calculation, read back by the
// default gamma query.
extern uint32_t gammastart;
extern uint32_t gammastep;

// The bit weights the dispatcher hands to the field schedule, bit 0 first.
extern const double m_dFieldBitWeights[16];

// Luminance of the 256 probe codes per colour from the last slot-mode or 9929-group
// calculation.
constexpr uint32_t kLumCurveEntries = 256;
extern double m_dLumCurveR[kLumCurveEntries];
extern double m_dLumCurveG[kLumCurveEntries];
extern double m_dLumCurveB[kLumCurveEntries];

// Tables of the test data file commands of the 9929 group: the fix pair of LoadSetModeFile,
// the measured values of an "oefix" command, and the rows of a "setmode" block.
extern uint32_t m_nSetModeOldFix[kOeFixEntries];
extern uint32_t m_nSetModeCurFix[kOeFixEntries];
constexpr uint32_t kFixMeasEntries = 256;
extern double m_dFixMeasR[kFixMeasEntries];
extern double m_dFixMeasG[kFixMeasEntries];
extern double m_dFixMeasB[kFixMeasEntries];
constexpr uint32_t kTestTableEntries = 4096;
constexpr uint32_t kTestListEntries = 1024;
extern int32_t m_nTestOeTable[kTestTableEntries];
extern int32_t m_nTestSlotMap[kTestTableEntries];
extern int32_t m_nTestShiftList[kTestListEntries];
extern uint32_t m_nTestUseCodes[kTestListEntries];
// Codes of the last complete "setmode" block (its codeline value).
extern uint32_t m_nTestUseCodeCount;
// 1 after a complete "setmode" block, 0 after a "clean" read by LoadSetModeFile.
extern uint32_t bSetModeLoaded;

// Reset of the OE calculation state to its load-time values (run by every load).
void ResetOeState();

}  // namespace lp
