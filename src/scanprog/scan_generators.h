// The scan program generators, one per chip (and IP version), that BuildScanProg6619 chooses
// from. Each writes its words from SCANPRGADDR and returns nothing.
#pragma once

#include <cstdint>

namespace lp {

// Fixed layouts of 97 words; they read the current state directly.
void BuildScanProg9937_v15();
// Serves chip 24 at versions other than 15, which an earlier row takes; both layouts are followed
// by the same k9937 fields.
void BuildScanProg9937();
// Shared by chips 28, 30 and 31 at any version.
void BuildScanProg9958();
// Chosen for chip 36 while m_n9950 is non-zero; no timing fields are selected after it.
void BuildScanProg9950();
// Chip 36 with m_n9950 at 0. Its row tests the chip id alone and depends on the 9950 row standing
// above it.
void BuildScanProg6853();
// Chip 33 at any version, with no timing fields selected after it.
void BuildScanProg9953();

// The generators that take the eleven inputs of BuildScanProg6619, unchanged.
using ScanGenerator = void (*)(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                               uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                               uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                               uint32_t nBlockLenSum, uint32_t nFrameCount2);

// Chip 20 at any version, the one route with the k9931 fields; the quom flags play no part.
void BuildScanProg9931(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne, uint32_t nScanNum,
                       uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                       uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t nBlockLenSum,
                       uint32_t nFrameCount2);
// Chips 7 and 11. Its route alone sets blockLenOffset, and it alone uses kQ2, where
// m_nQuomModePalu decides without m_nQuomMode.
void BuildScanProgId7(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne, uint32_t nScanNum,
                      uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                      uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t nBlockLenSum,
                      uint32_t nFrameCount2);
// Chip 9. It shares the kSlot fields with BuildScanProgId7, but without a quom test and without
// m_nBlockLen5 in the scan-table offset.
void BuildScanProgId9(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne, uint32_t nScanNum,
                      uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                      uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t nBlockLenSum,
                      uint32_t nFrameCount2);
// Reached by two rows: chip 17 whatever m_n9935Bipcam holds, and chip 12 only when that is 0.
void BuildScanProg9936(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne, uint32_t nScanNum,
                       uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                       uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t nBlockLenSum,
                       uint32_t nFrameCount2);
// Chip 12 with m_n9935Bipcam non-zero; the k9936 fields stay and the Bipcam frame and repeat
// fields are added.
void BuildScanProgId12Bipcam(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                             uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                             uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                             uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Chip 8 at version 10 once the Bipcam row above has declined, that is with m_n9935Bipcam at 0.
void BuildScanProg9935_v10(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                           uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                           uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                           uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Chip 8 at version 10 with m_n9935Bipcam non-zero. Its row must precede the plain version 10 row,
// which would match as well.
void BuildScanProg9935_v10Bipcam(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                                 uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                                 uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                                 uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Chip 8 at version 9; m_n9935Bipcam is not tested for this version.
void BuildScanProg9935_v9(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                          uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                          uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                          uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Chip 8 at version 7, with a field set of its own, k9935v7.
void BuildScanProg9935_v7(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                          uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                          uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                          uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Fallback for chip 8 at versions other than 7, 9 and 10. It is the one generator taking the
// eleven inputs whose route selects no timing fields.
void BuildScanProg9935(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne, uint32_t nScanNum,
                       uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                       uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t nBlockLenSum,
                       uint32_t nFrameCount2);
// Fallback for chips 4 and 10 at versions other than 3, 4 and 8. Under kQ3 the quom form is open
// to chip 4 only, so chip 10 keeps the mode-record form here.
void BuildScanProgId4(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne, uint32_t nScanNum,
                      uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                      uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t nBlockLenSum,
                      uint32_t nFrameCount2);
// Version 4 of chips 4 and 10, with the same kPwm fields and kQ3 test as the fallback; only the
// program differs.
void BuildScanProgId4_v4(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                         uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                         uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                         uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Version 3 of chips 4 and 10; like version 4 it needs its row above the fallback.
void BuildScanProgId4_v3(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                         uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                         uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                         uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Serves the chips accepted by IsVersion8Group, so chip 6 at version 5 and chip 13 come here too.
// The test is kQ1, not kQ3, so chip 10 can get the quom form at version 8; the IP flag is also
// written.
void BuildScanProgId4_v8(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                         uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                         uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                         uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Chip 6 at versions other than 5, with the same fields, quom test and IP flag as
// BuildScanProgId4_v8.
void BuildScanProg9930(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne, uint32_t nScanNum,
                       uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                       uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t nBlockLenSum,
                       uint32_t nFrameCount2);
// Chip 5 at versions other than 6. It uses kPwm and kQ1 like chip 6, but its route leaves the IP
// flag unwritten.
void BuildScanProg9961(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne, uint32_t nScanNum,
                       uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t nBlockLen3,
                       uint32_t nBlockLen4, uint32_t nBlockLen5, uint32_t nBlockLenSum,
                       uint32_t nFrameCount2);
// Chip 5 at version 6 with m_n9935Bipcam at 0.
void BuildScanProg9961_v6(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                          uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                          uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                          uint32_t nBlockLenSum, uint32_t nFrameCount2);
// Chip 5 at version 6 with m_n9935Bipcam non-zero. Unlike the Bipcam routes of chips 8 and 12,
// this one leaves bipcamWrites false, so only the program changes and the timing fields match the
// plain version 6 route.
void BuildScanProg9961_v6Bipcam(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                                uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                                uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                                uint32_t nBlockLenSum, uint32_t nFrameCount2);

}  // namespace lp
