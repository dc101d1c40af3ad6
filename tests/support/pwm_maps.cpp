// Expansion of the compact PWM slot maps for tests, through the library's own expansion.
#include "support/pwm_maps.h"

#include <cstddef>

#include "subframe/pwm/pwm_prepare.h"

namespace lp::test {

bool IsDense(const PwmModeRecord& r) { return IsPackedSlotMap(&r) != 0; }

std::vector<std::vector<uint32_t>> Expand(const PwmModeRecord& r) {
  std::vector<uint32_t> out(kExpandedSlotMapEntries, kNoBit);
  ExpandSlotMap(r.pCompactMap, out.data(), static_cast<uint32_t>(r.nPrefixBits),
                static_cast<uint32_t>(r.nGroupBits), static_cast<uint32_t>(r.nRowBits),
                static_cast<uint32_t>(r.nGroups), IsPackedSlotMap(&r));
  const size_t width = static_cast<size_t>(r.nPrefixBits) + 1;
  const size_t rows = static_cast<size_t>(r.nPrefixBits + r.nGroupBits + r.nRowBits) *
                      static_cast<size_t>(r.nGroups);
  std::vector<std::vector<uint32_t>> expanded;
  // A map beyond the expansion limits holds no bit at all: it expands to no rows.
  if (out[0] == kNoBit || rows * width > out.size()) return expanded;
  for (size_t t = 0; t < rows; ++t) {
    expanded.emplace_back(out.begin() + static_cast<std::ptrdiff_t>(t * width),
                          out.begin() + static_cast<std::ptrdiff_t>((t + 1) * width));
  }
  return expanded;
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
  // The expansion fills the whole map, so the entries a callback reads past the slot rows
  // (mode 124) hold no bit.
  map_.assign(kExpandedSlotMapEntries, kNoBit);
  ExpandSlotMap(row.pCompactMap, map_.data(), static_cast<uint32_t>(row.nPrefixBits),
                static_cast<uint32_t>(row.nGroupBits), static_cast<uint32_t>(row.nRowBits),
                static_cast<uint32_t>(row.nGroups), IsPackedSlotMap(&row));
  const size_t read = size_t{row.nSlotRows} * row.nPulsesPerRow;
  if (read > map_.size()) map_.resize(read, kNoBit);
  record_.pSlotMap = map_.data();
}

}  // namespace lp::test
