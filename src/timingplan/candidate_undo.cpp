// The records a trial plan overwrote, kept in static storage for the duration of one plan.
#include "timingplan/candidate_undo.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/timing_state.h"

namespace lp {

namespace candidate_undo_detail {

bool g_open = false;

namespace {
static_assert(std::is_trivially_copyable_v<RefreshRatePara>);
RefreshRatePara g_kept[kMaxRefreshCandidates];
uint32_t g_keptEnd = 0;  // records [0, g_keptEnd) are kept
}  // namespace

void Keep(uint32_t index) {
  const uint32_t end = std::min(index + 1, kMaxRefreshCandidates);
  if (!g_open || g_keptEnd >= end) return;
  std::memcpy(&g_kept[g_keptEnd], &m_RefreshRateList[g_keptEnd],
              sizeof(RefreshRatePara) * (end - g_keptEnd));
  g_keptEnd = end;
}

}  // namespace candidate_undo_detail

using namespace candidate_undo_detail;

CandidatePlanUndo::CandidatePlanUndo()
    : count_(m_nRefreshRateNum), specialMode_(m_nSpecialRefreshMode) {
  g_keptEnd = 0;
  g_open = true;
}

CandidatePlanUndo::~CandidatePlanUndo() { g_open = false; }

void CandidatePlanUndo::Restore() const {
  std::memcpy(m_RefreshRateList, g_kept, sizeof(RefreshRatePara) * g_keptEnd);
  m_nRefreshRateNum = count_;
  m_nSpecialRefreshMode = specialMode_;
}

}  // namespace lp
