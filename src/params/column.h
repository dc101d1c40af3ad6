// The display parameters of the column drivers: what the host sets through the column
// exports (their setters own them) and every generator reads.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

// The panel's colour order 0..5 (image word 1020 bits 0..2).
extern uint32_t m_nRGBSeq;
// Columns per driver chip of the field-map chips, 16 or 18.
extern uint32_t m_nColsPerChip;

// Test mode of the 32-bit-word chips.
extern uint32_t m_nTestMode;
// Data phases of the register chips.
extern uint32_t m_nDataPhaseR;
extern uint32_t m_nDataPhaseG;
extern uint32_t m_nDataPhaseB;
// First-line values of red, green and blue.
extern uint32_t m_nFirstLine9929[3];
// Image word 1016 bit 7: the resistance codes are on.
extern uint32_t m_nResistanceEnable;

// Driver chips per unit and units of the 9961 (chip id 5).
extern uint32_t m_nICNum9961;
extern uint32_t m_nUnitNum9961;

// 9930 mode 0..3 of chip id 6 (image word 981 bits 4..5).
extern uint32_t m_n9930Mode;
// Open detection of the 9931 (chip id 20): 0 off, 2 on (image word 959 bits 7..8).
extern uint32_t m_nOpenDetect9931;
// New16to16 mode flag (image word 998 bit 15).
extern uint32_t m_nQuomModePalu;
// Fix value (the fixed OE scale) and the fix modes (image words 1015 and 1019).
extern double m_dR0Scale;
extern uint32_t m_nFixMode;    // every chip that keeps one except 12 and 17
extern uint32_t m_nFixMode12;  // chip id 12, 0..2
// Colour-gain coefficients a, b, c of red, green and blue (image words 995..987, x 100).
extern double m_dErrorR[3];
extern double m_dErrorG[3];
extern double m_dErrorB[3];
// 9931 (chip id 20) gains of red, green and blue, 0..127 (image words 957 and 956).
extern uint32_t m_nGain9931[3];
// Drive currents of red, green and blue (older chips: image words 1016 and 1017).
extern uint32_t m_nCurrentR;
extern uint32_t m_nCurrentG;
extern uint32_t m_nCurrentB;
// Bit 15 of the last IP version the host set.
extern uint32_t m_nIPVersionFlag;
// Custom shift-length mode of chip id 20 (image word 1020 bit 15).
extern uint32_t m_nCustomMode;
// Add-bright mode 0..15 of chip id 20 (image word 1003 bits 7..10).
extern uint32_t m_n9931AddBrightMode;
// Column blanking flags of chip id 20 (image word 959 bits 9, 10, 11).
extern uint32_t m_nColBlankingFlags[3];
// The seven IP-camera values: the enable flag, times t1..t5 in microseconds and a count 1..4.
extern uint32_t m_nIPCamPara[7];
extern uint32_t& m_n9935Bipcam;  // the enable flag, m_nIPCamPara[0]
// 32-port mode, 0 or 1.
extern uint32_t m_n32Port;
// Hub board flag, 0 or 1 (image word 936 bit 9; set for chip id 24 on control card 2).
extern uint32_t m_nHubBoardFlag;
// Flicker display level 0..8 of the field-map chips (image words 33, 16 and 17).
extern uint32_t m_nShowFlicker;
// Low-grey first-line values of red, green and blue, 0..15 (chip ids 8, 12 and 17).
extern uint32_t m_nLowFirstLine[3];
// Path of the scan-table text file the OE steps write (empty: no file).
extern std::string m_strScanTxtPath;
// Copies of the 9931's (chip id 20) analog settings, read by its driver register builder:
// MCup enables 0..1, SelVds 0..3, BlSel 0..15, Iges 0..15, Shut levels 0..31, low power 0..1.
extern uint32_t m_nMCupEnR, m_nMCupEnG, m_nMCupEnB;
extern uint32_t m_nSelVdsR, m_nSelVdsG, m_nSelVdsB;
extern uint32_t m_nBlSelR, m_nBlSelG, m_nBlSelB;
extern uint32_t m_nIgesR, m_nIgesG, m_nIgesB;
extern uint32_t m_nShutR, m_nShutG, m_nShutB;
extern uint32_t m_nLowPower9931;
// MCup, BlSel, Iges and Shut of the field-map chips 24, 28, 30, 31, 33 and 36, red, green,
// blue: their driver blocks hold packed register frames where the older chips keep these
// settings, so the values are held here and never written into the image.
extern uint32_t m_nHeldMCup[3], m_nHeldBlSel[3], m_nHeldIges[3], m_nHeldShut[3];
// The error begin (13 bits) as last set, which chips 4 and 10 report where their generation
// fills the black-time words that keep it with other content (BlackBlockHoldsRowWords).
extern uint32_t m_nHeldErrorBegin;
// Fix mode of chip id 17, 0..2 (word 1019 of a chip-17 image).
extern uint32_t m_nFixMode17;
// Sun switch (1 once "input.dat" was found by an OE run) and sun factor of chip id 17.
extern uint32_t m_nSunSwitch;
extern double m_dSunValue;

// Further 9931 (chip id 20) copies read by its driver register builder: pre-pull values,
// pre-currents (raw, bit 0 clear), external resistances in ohm, first-line values 0..127 and
// open-detection levels 0..7. The pre-pull values also serve the 9935 OE calculation.
extern uint32_t m_nPrePullR, m_nPrePullG, m_nPrePullB;
extern uint32_t m_nPreCurrentR, m_nPreCurrentG, m_nPreCurrentB;
extern uint32_t m_nResistanceR, m_nResistanceG, m_nResistanceB;
extern uint32_t m_nFirstLine9931[3];
extern uint32_t m_nOpenLevelR, m_nOpenLevelG, m_nOpenLevelB;

// Path of the test data file the host set for the OE calculation; empty: none.
extern std::string m_strTestFile;

// Hub positions 0..5 of red, green and blue on the card's hub connector (image word 936).
extern uint32_t rgbHubRGBSeq[3];
// First-line value 0..15 of the 32-bit-word chips 0, 1 and 3.
extern uint32_t m_nFirstLine;
// Set while GetSimpleDriveParamToBuf6619 runs: a nested call returns at once.
extern uint32_t bSimpleDriveBusy;

// Selected row and row count of the flash, leakage and gray index tables ("def.dat",
// "del.dat", "gray.dat"), as the last Get or Set export left them.
extern uint32_t m_nFlashIndex, m_nFlashCount;
extern uint32_t m_nLeakageIndex, m_nLeakageCount;
extern uint32_t m_nGrayIndex, m_nGrayCount;

// Reset to the load-time values of what an image sets, keeping the host's paths and the mark
// of a pending IP version; a load runs it before the decode.
void ResetColumnParams();
// Reset of the host's IP-version mark (a chip selection drops it with the chip).
void ResetHostColumnSettings();

}  // namespace lp
