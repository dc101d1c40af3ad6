// The register field text of the field-map chips: the listing a decoder writes and the
// override file a register builder reads, one form for all six chips.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "regfields/reg_field_table.h"

namespace lp {

// Sets every field of every field-map chip's table (and the 9937's field outside its listing)
// back to its load-time zero.
void ResetRegFieldValues();

// Writes the chip's listing into m_strAppFolder from the current field values, one line per
// table line. A listing that cannot be opened is not written.
void WriteRegFieldListing(const RegFieldText& text);

// The values a file supplies for one line: bit c of mask marks slot c as read.
struct RegFieldLineRead {
  uint32_t value[3];
  uint8_t mask;
};
using RegFieldRead = std::array<RegFieldLineRead, kMaxRegFieldLines>;

// Reads the file at path in the chip's form into read (which the caller clears). Labelled
// form: each line's pattern once, in table order, white space free, from where the previous
// pattern stopped matching.
// Positional form: the chip's count of lines, the values after the first "=" of each.
// Returns false, reading nothing, when the file cannot be opened.
bool ReadRegFieldFile(const RegFieldText& text, const std::string& path, RegFieldRead& read);

// Stores the slots that line `line` supplied into its field; the other slots keep theirs.
void ApplyRegFieldLine(const RegFieldText& text, uint32_t line, const RegFieldLineRead& read);

// Reads the chip's override file from m_strAppFolder and stores every value it supplies.
// Returns false when there is no such file.
bool ReadRegFieldOverride(const RegFieldText& text);

}  // namespace lp
