// The steps every per-chip decoder shares: re-planning from the decoded state and the
// re-selection of the candidate the image records.
#pragma once

#include <cstdint>

#include "core/refresh_rate_para.h"

namespace lp {

// Decides whether a candidate is the one the image records.
using CandidateMatch = bool (*)(const RefreshRatePara& candidate);

// Re-plans with the decoded shift length, scan count, clocks and field frequency; returns 7
// when no candidate is kept. Otherwise the first candidate that matches becomes
// m_nDefaultIndex, or SetDefaultValue chooses when none does; returns 0.
uint32_t ReplanAndReselect(CandidateMatch matches);

// A tail value of 0 takes its default.
constexpr uint32_t OrDefault(uint32_t value, uint32_t fallback) {
  return value == 0 ? fallback : value;
}

}  // namespace lp
