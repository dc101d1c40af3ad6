// The scan-table text file: the field list and scan order of the selected timing plan, written
// at m_strScanTxtPath at the end of an OE step, in the form the control card reads.
#pragma once

#include <cstdint>
#include <span>

namespace lp {

// Words of the tail that follows the field section of the word-list form.
constexpr uint32_t kScanTxtTailWords = 9;

// Writes the file at m_strScanTxtPath (nothing when the path is empty or does not open): the
// count values of fields, repeat times over, then for control card 2 the named form ("Field",
// "Switch", "Scan" sections), for any other card the word-list form ("%04X," lines: four per
// field entry, filler up to 128 entries, the tail, 503 zeros). A null list or a count or
// repeat below 1 lists no field entry.
void ScanTxtExport(const uint32_t* fields, int32_t count, int32_t repeat,
                   std::span<const uint32_t, kScanTxtTailWords> tail);

}  // namespace lp
