// Choosing the scan program of the selected chip: the generator, the timing fields written
// after it and how those fields depend on the quom flags.
#pragma once

#include <cstdint>

#include "scanprog/scan_generators.h"

namespace lp {

// The timing fields written after the program, by chip family.
enum class ScanWrites : uint8_t {
  kNone,
  kWaitBit,  // 9958 family: word 16 bit 7 only
  k9937,
  kPwm,
  kSlot,
  k9931,
  k9936,
  k9935v10,
  k9935v9,
  k9935v7,
};

// When the quom form of the 16-to-16 bits is written instead of the mode-record form.
enum class QuomTest : uint8_t {
  kNone,
  kQ1,  // m_nQuomMode and m_nQuomModePalu both 1
  kQ2,  // m_nQuomModePalu 1
  kQ3,  // as kQ1, and only for chip id 4
};

struct ScanRoute {
  bool (*matches)(uint32_t chip, uint32_t version, uint32_t is9950, uint32_t bipcam);
  void (*fixedProgram)();   // the fixed layouts, or null
  ScanGenerator generator;  // the generators that take the inputs, or null
  ScanWrites writes;
  QuomTest quom;
  bool bipcamWrites;    // groups 9936 and 9935 version 10: the Bipcam frame and repeat fields
  bool ipFlagWrite;     // group PWM: IPREGADDR + 13 bit 7 set
  bool blockLenOffset;  // group slot: the scan-table offset includes m_nBlockLen5
};

// The first route, tested from the top, that matches the chip id, IP version, m_n9950 and
// m_n9935Bipcam; null for chips without a scan program (0 to 3, 22, the 990X ids).
const ScanRoute* SelectScanGenerator(uint32_t chip, uint32_t version, uint32_t is9950,
                                     uint32_t bipcam);

}  // namespace lp
