// Expansion of the compact PWM slot maps for tests.
#include "support/pwm_maps.h"

namespace lp::test {

bool IsDense(const PwmModeRecord& r) {
  const int32_t head = r.nPrefixBits + r.nGroupBits + r.nRowBits;
  return r.nGroups >= 2 && r.pCompactMap[0] != r.pCompactMap[head];
}

std::vector<std::vector<uint32_t>> Expand(const PwmModeRecord& r) {
  static constexpr uint32_t kRuler[15] = {3, 2, 3, 1, 3, 2, 3, 0, 3, 2, 3, 1, 3, 2, 3};
  const int32_t a = r.nPrefixBits, b = r.nGroupBits, c = r.nRowBits, d = r.nGroups;
  const uint32_t* map = r.pCompactMap;
  const bool dense = IsDense(r);
  const uint32_t base = map[a + b - 1] - (b == 3 ? 1 : 0);
  std::vector<uint32_t> seq;
  for (int32_t g = 0; g < d; ++g) {
    for (int32_t j = 0; j < a + b; ++j) seq.push_back(kRuler[15 - (a + b) + j] + base);
    const int32_t low = dense ? a + b + g * c : a + b + g * (a + b + c);
    for (int32_t k = 0; k < c; ++k) seq.push_back(map[low + k]);
  }
  std::vector<std::vector<uint32_t>> rows;
  for (size_t t = 0; t < seq.size(); ++t) {
    std::vector<uint32_t> row(map, map + a);
    row.push_back(seq[seq.size() - 1 - t]);
    rows.push_back(row);
  }
  return rows;
}

std::array<uint32_t, 16> BitCounts(const std::vector<std::vector<uint32_t>>& rows) {
  std::array<uint32_t, 16> c{};
  for (const auto& row : rows) {
    for (uint32_t e : row) {
      if (e <= 15) ++c[e];
    }
  }
  return c;
}

PreparedPwmMode::PreparedPwmMode(const PwmModeRecord& row) : record_(row) {
  for (const auto& r : Expand(row)) map_.insert(map_.end(), r.begin(), r.end());
  const size_t read = size_t{row.nSlotRows} * row.nPulsesPerRow;
  if (map_.size() < read) map_.resize(read, kNoBit);
  record_.pSlotMap = map_.data();
}

}  // namespace lp::test
