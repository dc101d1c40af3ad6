// Preparation of a PWM mode record before its pulse callback runs: the expansion of the
// compact slot map, the New16to16 choice of the Quom callback, and the stored pulse table.
#pragma once

#include <cstdint>

#include "core/pwm_mode_record.h"

namespace lp {

// Entries of the expanded slot map, and the limits a compact map must keep to be expanded.
constexpr uint32_t kExpandedSlotMapEntries = 4096;
constexpr uint32_t kSlotMapMaxCount = 16;   // a and b each
constexpr uint32_t kSlotMapMaxHead = 15;    // a + b: the length of the ruler sequence
constexpr uint32_t kSlotMapMaxRows = 1024;  // T = (a + b + c) x d
constexpr uint32_t kStoredPulseTableEntries = 8192;

// An expanded-map entry that names no grey bit; the callbacks give its pulse the smallest width.
constexpr uint32_t kNoSlotBit = 0xFFFFFFFFu;

// Entries of SlotMapQuomNew: prefix 4, middle 4, six row groups of 2 low slots.
constexpr uint32_t kSlotMapQuomNewEntries = 20;

// Expands a compact map with counts a, b, c, d into `out`, which holds kExpandedSlotMapEntries
// entries: T = (a + b + c) x d slot rows of a + 1 entries (the prefix bits, then the row's own
// bit), the rest kNoSlotBit. Counts beyond the limits above (or b = 0) give a map of kNoSlotBit
// only. `packed` selects the packed layout of the low-bit slots. Null pointers do nothing.
void ExpandSlotMap(const uint32_t* compact, uint32_t* out, uint32_t a, uint32_t b, uint32_t c,
                   uint32_t d, int32_t packed);

// Anything but ExpandSlotMap that writes m_nExpandedSlotMap calls this with the end of what
// it writes (entries [0, entries) may be other than kNoSlotBit now): the expansion refills
// with kNoSlotBit only the entries below that mark.
void NoteExpandedSlotMapWritten(uint32_t entries);

// 1 when the record's compact map is in the packed layout (d at least 2 and entry 0 differs
// from entry a + b + c), else 0; 0 for a null record or a map beyond the expansion limits.
int32_t IsPackedSlotMap(const PwmModeRecord* rec);

// Expands the record's compact map into m_nExpandedSlotMap and points pSlotMap at it.
// dFixValue has no effect. A null record does nothing.
void PreparePwmMode(PwmModeRecord* rec, double dFixValue);

// Installs the New16to16 Quom callback (and for modes 171 and 177 SlotMapQuomNew) that the
// mode id and fix value select, then does what PreparePwmMode does. A null record does nothing.
void PreparePwmModeNew(PwmModeRecord* rec, double dFixValue);

// Copies pulsesPerRow x rows x colours widths into m_nStoredPulseTable; 0 when stored, -1
// (table unchanged) for a null table, pulsesPerRow outside 2..16, rows below 1, colours
// outside 1..3 or more than kStoredPulseTableEntries entries.
int32_t StoreModePulseTable(const uint32_t* table, int32_t pulsesPerRow, int32_t rows,
                            int32_t colours);

// The stored pulse table (m_nStoredPulseTable); never null.
uint32_t* GetModePulseTable();

}  // namespace lp
