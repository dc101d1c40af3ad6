// Undo of one trial plan: the candidate records it overwrote, the count and the special mode.
// The planner writes m_RefreshRateList only through CandidateSink, from index 0 upwards, and the
// sink hands each record here before it first gives it out, so only the records the trial plan
// touched are kept (a prefix of the list), not the whole list. No undo open, the sink checks
// nothing more than the end of the list.
#pragma once

#include <cstdint>

namespace lp {

namespace candidate_undo_detail {
extern bool g_open;
void Keep(uint32_t index);
}  // namespace candidate_undo_detail

// Whether a trial-plan undo is open: the sink then hands it every record before its first write.
inline bool CandidateUndoOpen() { return candidate_undo_detail::g_open; }

// Keeps records up to index (those not kept yet) for the open undo.
inline void KeepCandidateRecords(uint32_t index) { candidate_undo_detail::Keep(index); }

// Open around calcRefreshRate only (the planner is the only writer it follows); one at a time.
class CandidatePlanUndo {
 public:
  CandidatePlanUndo();
  ~CandidatePlanUndo();
  CandidatePlanUndo(const CandidatePlanUndo&) = delete;
  CandidatePlanUndo& operator=(const CandidatePlanUndo&) = delete;

  // Puts back the kept records, the count and the special mode.
  void Restore() const;

 private:
  uint32_t count_;
  uint32_t specialMode_;
};

}  // namespace lp
