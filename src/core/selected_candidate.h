// What the timing result queries share with the register table query: the selected refresh
// candidate and the repeat offset that keeps the reported repeat count at 1 or more.
#pragma once

#include <cstdint>

#include "core/refresh_rate_para.h"

namespace lp {

// Entries of the caller's sub-frame bit table: GetParaTable writes at most this many u16.
constexpr uint32_t kParaTableEntries = 256;

// The record m_nDefaultIndex selects, or null when the index names no candidate of the list
// (the index at or beyond m_nRefreshRateNum, e.g. after a decode that left no candidate).
const RefreshRatePara* SelectedCandidate();

// Raises m_nRepeatOffset just enough that repeatNum + m_nRepeatOffset is at least 1 (the stored
// offset changes); returns that sum.
int64_t RaiseRepeatOffset(uint32_t repeatNum);

}  // namespace lp
