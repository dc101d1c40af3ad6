// Row tables of chip id 22: the shift-position table at ZQ9737ADDR and the row-pair table at
// BLACKADDR, each a run of triples (one word per colour channel). Neither table runs into the
// other's base or into the parameter summary stored from word 933 on, though the chip's full
// row-pair table would: those words are what a stored image keeps its settings in.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"

namespace lp {
namespace {

constexpr int64_t kChannels = 3;
// The parameter summary in the image's tail starts here; no row table reaches it.
constexpr int64_t kTailSummaryWord = 933;

int64_t Signed(uint32_t v) { return static_cast<int32_t>(v); }

// Words a table from `base` may hold: up to the next of the other table's base and the
// tail summary, so that neither table runs into the section that follows it.
int64_t WordsBefore(int64_t base, int64_t otherBase) {
  int64_t end = kTailSummaryWord;
  if (otherBase > base) end = std::min(end, otherBase);
  return base < end ? end - base : 0;
}

// Whole triples within those words.
int64_t TriplesBefore(int64_t base, int64_t otherBase) {
  return WordsBefore(base, otherBase) / kChannels;
}

void SetTriple(int64_t base, int64_t t, const std::array<uint16_t, kChannels>& words) {
  for (int64_t x = 0; x < kChannels; ++x) {
    SetMainWord(base + kChannels * t + x, words[static_cast<size_t>(x)]);
  }
}

// Shift position i counts down from the top: m_nShiftLen - 1 - i + 8 in all three channels.
// The room is counted in words: a last triple that fits only in part keeps its first words.
void WriteShiftPositionTable() {
  const int64_t base = ZQ9737ADDR;
  const int64_t shiftLen = Signed(m_nShiftLen);
  const int64_t words =
      std::min(kChannels * std::max<int64_t>(shiftLen, 0), WordsBefore(base, BLACKADDR));
  for (int64_t k = 0; k < words; ++k) {
    const int64_t i = k / kChannels;
    SetMainWord(base + k, static_cast<uint16_t>((shiftLen - 1 - i + 8) & 0xFFFF));
  }
}

// (row << 4) | partner, a plain OR kept to 16 bits: above 16 scans the two overlap.
uint16_t RowPair(int64_t row, int64_t partner) {
  const uint64_t word = (static_cast<uint64_t>(row) << 4) | static_cast<uint64_t>(partner);
  return static_cast<uint16_t>(word & 0xFFFFu);
}

// The first block: S div 2 steps of a running row and its neighbour, rising (partner row + 1)
// or falling (partner row - 1), both wrapping within 0..S-1; an odd S adds a step with the
// running row alone. Only the steps that fit are computed.
std::vector<std::array<uint16_t, kChannels>> RowPairBlock(int64_t scans, int64_t steps) {
  const int64_t half = scans / 2;
  const bool falling = m_nStartScan3 == 1;
  const int64_t startScans[kChannels] = {Signed(m_nStartScan0), Signed(m_nStartScan1),
                                         Signed(m_nStartScan2)};
  int64_t row[kChannels];
  for (int64_t x = 0; x < kChannels; ++x) {
    const int64_t start = falling ? startScans[x] : scans - 1 - startScans[x];
    row[x] = std::clamp<int64_t>(start, 0, scans - 1);
  }

  std::vector<std::array<uint16_t, kChannels>> block;
  block.reserve(static_cast<size_t>(steps));
  for (int64_t t = 0; t < steps; ++t) {
    std::array<uint16_t, kChannels> words{};
    for (int64_t x = 0; x < kChannels; ++x) {
      int64_t& r = row[x];
      if (t >= half) {  // the odd step
        words[static_cast<size_t>(x)] = RowPair(r, 0);
      } else if (falling) {
        words[static_cast<size_t>(x)] = RowPair(r, r - 1 < 0 ? r - 1 + scans : r - 1);
        r -= 2;
        if (r < 0) r += scans;
      } else {
        words[static_cast<size_t>(x)] = RowPair(r, (r + 1) % scans);
        r += 2;
        if (r >= scans) r -= scans;
      }
    }
    block.push_back(words);
  }
  return block;
}

// The first block, then P - 1 copies of it (P = m_nShiftLen div (S div 2), at least 1; a
// single block when S div 2 is 0).
void WriteRowPairTable() {
  const int64_t scans = Signed(m_nScanNum);
  if (scans < 1) return;
  const int64_t base = BLACKADDR;
  const int64_t room = TriplesBefore(base, ZQ9737ADDR);
  const int64_t half = scans / 2;
  const int64_t steps = half + scans % 2;  // N
  const int64_t blocks = half > 0 ? std::max<int64_t>(Signed(m_nShiftLen) / half, 1) : 1;

  const auto block = RowPairBlock(scans, std::min(steps, room));
  for (int64_t u = 0; u < blocks && u * steps < room; ++u) {
    for (int64_t t = 0; t < steps && u * steps + t < room; ++t) {
      SetTriple(base, u * steps + t, block[static_cast<size_t>(t)]);
    }
  }
}

}  // namespace

void BuildRowChipRegsId22() {
  WriteShiftPositionTable();
  WriteRowPairTable();
}

}  // namespace lp
