// Interleaving of a grey-table engine's finished tables into the word pairs of the buffer parts
// dm0, dm1 and dm2.
#pragma once

#include <cstdint>
#include <span>

namespace lp {

// The eight arrays of a grey-table engine's work record that the interleaving touches, in the
// record's order. Engines with records of their own use the span form of InterleaveTables.
struct GrayEngineWork {
  uint32_t codeTable[1024];   // entries 0..511: 18-bit codes
  uint32_t stepTable[1024];   // entries 0..63
  uint32_t levelTable[1024];  // two halves of 512
  uint32_t dmTable0[1024];
  uint32_t dmTable1[1024];
  uint32_t dmTable2[1024];
  uint8_t levelMap[64];   // the kept levels, from BuildLevelMap
  uint8_t levelRank[64];  // from BuildLevelMap; not read by the interleaving
};
static_assert(sizeof(GrayEngineWork) == 6 * 1024 * 4 + 2 * 64);

// The same arrays as spans, with the sizes each engine's record gives them. An entry past the
// end of a source reads as 0; an entry past the end of a destination is not written, so an empty
// (null) span is neither read nor written.
struct InterleaveArrays {
  std::span<const uint32_t> codeTable;
  std::span<const uint32_t> stepTable;
  std::span<const uint32_t> levelTable;
  std::span<uint32_t> dmTable0;
  std::span<uint32_t> dmTable1;
  std::span<uint32_t> dmTable2;
  std::span<const uint8_t> levelMap;
};

// dmTable2: 512 pairs (low 16 bits, bits 16..17) of codeTable[0..511]. dmTable1: three copies
// (red, green, blue) of stepTable[0..63] in entries 0..191; the rest untouched. dmTable0: 512
// pairs combining levelTable[i] and levelTable[512 + i] with levelMap[min(i, 63)].
void InterleaveTables(const InterleaveArrays& arrays);

// The same on a work record; does nothing for null.
void InterleaveTables(GrayEngineWork* work);

}  // namespace lp
