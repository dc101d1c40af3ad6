// The classic 9935 gamma tables: the scaled frame total, then the field, pair and level words.
#include "engines/gamma_tables_9935.h"

#include <algorithm>

#include "core/bit_order.h"
#include "engines/oe_calc_state.h"

namespace lp {
namespace {

// Turns a table of segment widths into lookup words. The frame total is first halved until it fits
// 16 bits, and the number of halvings then sets the unit in which the field words are counted.
// Field and pair words come from walking the column sums, level words from walking the R0 widths
// through the row order, so the scaling and the level map have to be done before those loops.
constexpr int32_t kFieldWords = 1024;
constexpr int32_t kLevelWords = 256;
constexpr uint32_t kMaxScaled = 65535;

// The shift reaches 28 at most (4096 widths below 2^32 each); the bound keeps i << (k + 6)
// inside 64 bits whatever the sum.
constexpr uint32_t kMaxShift = 40;

// Halves t in place, dropping remainders, and returns how often: 199804 becomes 99902, then 49951,
// which gives 2.
uint32_t ScaleShift(int64_t& t) {
  uint32_t k = 0;
  while (t > kMaxScaled && k < kMaxShift) {
    ++k;
    t >>= 1;
  }
  return k;
}

}  // namespace

void ScaleFrameTotal9935(const uint32_t* table, int32_t rows, int32_t cols, uint32_t startSrc,
                         uint32_t stepSrc, uint32_t* totalOut, uint32_t* startOut,
                         uint32_t* stepOut, uint32_t* shiftOut) {
  int64_t sum = 0;
  if (table != nullptr) {
    const int64_t cells = std::clamp<int64_t>(int64_t{rows} * std::max(cols, 0), 0, kOeCells);
    for (int64_t i = 0; i < cells; ++i) sum += table[i];
  }
  // A sum of 200000 becomes 199804 here, then 49951 with k = 2. A start source of 10 is then
  // stored as 2, and a step source of 3, which would shift to 0, as 1.
  int64_t t = sum * 1023 / 1024;
  const uint32_t k = ScaleShift(t);
  if (totalOut != nullptr) *totalOut = static_cast<uint32_t>(t);
  if (startOut != nullptr) *startOut = std::max<uint32_t>(k < 32 ? startSrc >> k : 0, 1);
  if (stepOut != nullptr) *stepOut = std::max<uint32_t>(k < 32 ? stepSrc >> k : 0, 1);
  if (shiftOut != nullptr) *shiftOut = k;
}

void BuildGammaTables9935(const uint32_t* oetable, int32_t nt, int32_t nsub, const uint32_t* r0tab,
                          uint32_t startSrc, uint32_t stepSrc, uint32_t* fieldOut, uint32_t* segOut,
                          int32_t* levelOut, uint8_t* order, uint8_t* rank, uint32_t* gammamax,
                          uint32_t* start, uint32_t* step, uint32_t* rshift) {
  if (oetable == nullptr) return;
  // Both counts are clamped before use because colsum has a fixed size and nt is also the row
  // stride of oetable.
  nt = std::clamp(nt, 0, static_cast<int32_t>(kOeEntries));
  nsub = std::clamp(nsub, 0, static_cast<int32_t>(kOeSubFrames));
  uint32_t k = 0;
  ScaleFrameTotal9935(oetable, nsub, nt, startSrc, stepSrc, gammamax, start, step, &k);
  if (rshift != nullptr) *rshift = k;
  if (order != nullptr) BuildLevelMap(order, rank, nsub);

  int64_t colsum[kOeEntries] = {};
  for (int32_t r = 0; r < nsub; ++r) {
    for (int32_t c = 0; c < nt; ++c) colsum[c] += oetable[r * nt + c];
  }

  if (fieldOut != nullptr && segOut != nullptr) {
    for (int32_t i = 0; i < kFieldWords; ++i) {
      // Index i stands for 64 x i scaled units, and shifting by k as well brings it back to
      // unscaled widths. With k = 0 and a first column sum of 1000, i = 20 gives x = 1280, so c =
      // 1 with 280 left over. The group is 4 and the word 4 x 4096 + 280 = 16664.
      int64_t x = int64_t{i} << (k + 6);
      int32_t c = 0;
      while (c < nt && x >= colsum[c]) {
        x -= colsum[c];
        ++c;
      }
      const uint32_t group = c == 0 ? 0u : static_cast<uint32_t>(c + 3);
      fieldOut[i] = (group << 12) + static_cast<uint32_t>((x >> k) & 4095);
      if (c == 0) {
        segOut[i] = stepSrc * 257u;
      } else {
        // Past the last column both indexes stay on it. With nt = 0, c remains 0 and this branch
        // is not reached.
        const int32_t a = std::min(c, nt - 1);
        const int32_t b = std::min(c + 1, nt - 1);
        segOut[i] = (oetable[a] & 0xFFu) | ((oetable[b] & 0xFFu) << 8);
      }
    }
  }

  if (levelOut != nullptr && order != nullptr && r0tab != nullptr) {
    // Entry 1 of sub-frame 0 is the unit of the levels past the R0 entries; 0 counts as 1.
    const uint64_t entry1 = nt > 1 && oetable[1] != 0 ? oetable[1] : 1;
    for (int32_t i = 0; i < kLevelWords; ++i) {
      int64_t x = i;
      int32_t c = 0;
      while (c < nsub && x >= r0tab[c]) {
        x -= r0tab[c];
        ++c;
      }
      if (c < nsub) {
        levelOut[i] = static_cast<int32_t>((x << 6) + order[c]);
      } else {
        // Level words past the sub-frames' R0 total reach at most the last row address.
        const uint64_t j = std::min<uint64_t>(static_cast<uint64_t>(x) * stepSrc / entry1, 63);
        levelOut[i] = 256 + order[j];
      }
    }
  }
}

}  // namespace lp
