// What the register builders of the older column drivers share: the row-chip mode groups and
// the scan-count and shift-length values they write.
#pragma once

#include <cstdint>

#include "core/reg_field.h"
#include "params/timing.h"

namespace lp {

// Row-chip mode groups by m_n9739Mode: A = {8, 6, 7, 21, 22, 24, 25}, B = {10, 11}, C = {2},
// O every other value.
enum class RowChipGroup : uint8_t { kA, kB, kC, kO };

constexpr RowChipGroup RowChipGroupOf(uint32_t mode) {
  switch (mode) {
    case 8:
    case 6:
    case 7:
    case 21:
    case 22:
    case 24:
    case 25: return RowChipGroup::kA;
    case 10:
    case 11: return RowChipGroup::kB;
    case 2: return RowChipGroup::kC;
    default: return RowChipGroup::kO;
  }
}

inline RowChipGroup CurrentRowChipGroup() { return RowChipGroupOf(m_n9739Mode); }

// SCAN = m_nScanNum - 1.
inline int32_t ScanValue() { return static_cast<int32_t>(m_nScanNum) - 1; }
// SCAN3 = 3 m_nScanNum - 1.
inline int32_t Scan3Value() { return 3 * static_cast<int32_t>(m_nScanNum) - 1; }
// SCAN7: 7 for row type 8 with at least 8 scan lines, else SCAN.
inline int32_t Scan7Value() { return (m_n9739Mode == 8 && m_nScanNum >= 8) ? 7 : ScanValue(); }
// SL = m_nShiftLen / 16 - 1.
inline int32_t ShiftLenValue() { return static_cast<int32_t>(m_nShiftLen / 16u) - 1; }

// A computed count as the value of a field of `bits` bits: a negative count keeps the field's
// own low bits (never ones over the neighbouring fields); larger values are kept as the low 16
// bits, unmasked to the field.
constexpr uint16_t CountField(int64_t v, int32_t bits) { return FieldBits(v, bits); }

// The scan-count fields (SCAN, SCAN3, SCAN7) are bits 0..5 of their words.
constexpr int32_t kScanFieldBits = 6;

}  // namespace lp
