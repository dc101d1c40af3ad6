// Expansion of the compact PWM slot maps for tests, and a prepared copy of a mode row whose
// expanded map lives with it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/pwm_mode_record.h"
#include "subframe/pwm/pwm_prepare.h"

namespace lp::test {

// Dense (packed) layout: the prefix and second group once, then the row bits of every group.
bool IsDense(const PwmModeRecord& r);

// The expanded map (ExpandSlotMap), rows of A + 1 bits: the prefix, then the row bit; no rows
// for a map beyond the expansion limits.
std::vector<std::vector<uint32_t>> Expand(const PwmModeRecord& r);

// How often each grey bit occurs in the rows.
std::array<uint32_t, 16> BitCounts(const std::vector<std::vector<uint32_t>>& rows);

// An entry that names no grey bit.
constexpr uint32_t kNoBit = kNoSlotBit;

// A copy of a table row with a map of its own, expanded as PreparePwmMode expands it: the
// expanded rows laid end to end, then no-bit entries up to R2 x P (mode 124 reads 30 entries
// past its 300-entry map).
class PreparedPwmMode {
 public:
  explicit PreparedPwmMode(const PwmModeRecord& row);
  PreparedPwmMode(const PreparedPwmMode&) = delete;
  PreparedPwmMode& operator=(const PreparedPwmMode&) = delete;

  PwmModeRecord* Record() { return &record_; }
  std::vector<uint32_t>& Map() { return map_; }
  // Entries of the pulse table the callbacks fill: 3 x R2 x P.
  size_t TableEntries() const { return 3u * record_.nSlotRows * record_.nPulsesPerRow; }

 private:
  PwmModeRecord record_;
  std::vector<uint32_t> map_;
};

}  // namespace lp::test
