// Packs an engine's code, step and level tables into the dm0, dm1 and dm2 word tables.
#include "core/interleave_tables.h"

#include <cstddef>

namespace lp {
namespace {

template <typename T>
uint32_t Read(std::span<const T> table, size_t i) {
  return i < table.size() ? table[i] : 0u;
}

void Write(std::span<uint32_t> table, size_t i, uint32_t value) {
  if (i < table.size()) table[i] = value;
}

constexpr size_t kPairs = 512;
constexpr size_t kSteps = 64;
constexpr size_t kColours = 3;

}  // namespace

void InterleaveTables(const InterleaveArrays& a) {
  // dm2: each 18-bit code as its low 16 bits and its bits 16..17.
  for (size_t i = 0; i < kPairs; ++i) {
    const uint32_t code = Read(a.codeTable, i);
    Write(a.dmTable2, 2 * i, code & 0xFFFFu);
    Write(a.dmTable2, 2 * i + 1, (code >> 16) & 3u);
  }
  // dm1: one copy of the step table for each of red, green and blue.
  for (size_t i = 0; i < kSteps; ++i) {
    const uint32_t step = Read(a.stepTable, i);
    for (size_t c = 0; c < kColours; ++c) Write(a.dmTable1, i + c * kSteps, step);
  }
  // dm0: the low 12 bits of a level, the 12 bits of its partner 512 entries on, and the map
  // entry of the pair (the last one for every pair from 64 on).
  for (size_t i = 0; i < kPairs; ++i) {
    const uint32_t lo = Read(a.levelTable, i);
    const uint32_t hi = Read(a.levelTable, i + kPairs);
    const uint32_t level = Read(a.levelMap, i < 63 ? i : 63);
    Write(a.dmTable0, 2 * i, (lo & 0xFFFu) + ((hi & 15u) << 12));
    Write(a.dmTable0, 2 * i + 1, ((hi >> 4) & 0xFFu) + 256u * level);
  }
}

void InterleaveTables(GrayEngineWork* work) {
  if (work == nullptr) return;
  InterleaveTables(InterleaveArrays{work->codeTable, work->stepTable, work->levelTable,
                                    work->dmTable0, work->dmTable1, work->dmTable2,
                                    work->levelMap});
}

}  // namespace lp
