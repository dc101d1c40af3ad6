// The row-decoder entry point and the serialisers it chooses among by chip id and IP
// version; each serialiser writes the row-decoder words of its chips into usMain.
#pragma once

#include <cstdint>

namespace lp {

// Runs the row-decoder serialiser of the selected chip (at most one) and returns 0.
uint32_t BuildRowChipRegs6619();

using RowSerialiser = void (*)();

// The serialiser the dispatch runs for the chip id and IP version, or nullptr for the chips
// without row-decoder words.
RowSerialiser SelectRowSerialiser(uint32_t chip, uint32_t version);

// The serialisers: no arguments, no result; each writes only words of usMain.
void BuildRowChipRegs9936();
void BuildRowChipRegs9937();
void BuildRowChipRegsId22();
void BuildRowChipRegs9935();
void BuildRowChipRegs9930();
void BuildRowChipRegsId7();
void BuildRowChipRegs9931();
void BuildRowChipRegsId4();

}  // namespace lp
