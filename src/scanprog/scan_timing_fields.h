// The timing register fields written after a scan program, by chip family.
#pragma once

#include <cstdint>

#include "scanprog/scan_dispatch.h"

namespace lp {

struct ScanField {
  int32_t word;
  int32_t lo;
  int32_t hi;
};

// Words and bits of the timing fields, named as in the IP register listing.
namespace scanfield {
constexpr ScanField P_N1_0_LOW{8, 14, 15};  // bits 0..1 of P_N1_0; bit 2 is word 9 bit 0
constexpr ScanField P_N1_0_HIGH{9, 0, 0};
constexpr ScanField P_N1_0_TO_1{9, 0, 2};  // bit 2 of P_N1_0 and P_N1_1
constexpr ScanField P_N1_0_TO_2{9, 0, 4};  // bit 2 of P_N1_0, P_N1_1 and P_N1_2
constexpr ScanField P_N1_1{9, 1, 2};
constexpr ScanField P_N1_2{9, 3, 4};
constexpr ScanField P_N2{9, 5, 6};
constexpr ScanField P_N3_0_9928E{16, 3, 6};
constexpr ScanField P_N3_1_9928E{16, 7, 7};
constexpr ScanField N7_INI{17, 8, 11};
constexpr ScanField MODE_50HZ{19, 8, 8};
constexpr ScanField N7_INI_50HZ{19, 9, 12};
constexpr ScanField WN_FRAME{45, 10, 15};
// Offsets in the IP register block (from IPREGADDR).
constexpr ScanField W_MODE_16T16{8, 0, 1};
constexpr ScanField W_MODE_16T16_H{10, 4, 5};
constexpr ScanField W_MODE_16T16_H_LOW{10, 4, 4};
constexpr ScanField W_MODE_16T16_H_HIGH{10, 5, 5};
constexpr ScanField EP_WAITOE{13, 7, 7};
// Parts of the whole-word registers P_RQ_012, P_RQ_122 and P_RQ_123.
constexpr ScanField P_RQ_012_B10{26, 10, 10};
constexpr ScanField P_RQ_122_HIGH{42, 14, 15};
constexpr ScanField P_RQ_123_LOW{43, 0, 6};
constexpr ScanField P_RQ_123_HIGH{43, 7, 15};
}  // namespace scanfield

// The two counts of the frame fields P_N3_0_9928E (a) and N7_INI_50HZ (b) for chip ids 20,
// 24, 12 and 17, from the selected timing; both left as they are for every other chip.
void CalcScanProgFields(uint32_t* a, uint32_t* b);

// Writes the fields of the route's group after its program.
void WriteScanTimingFields(const ScanRoute& route);

}  // namespace lp
