// Planning rule of the field-map chips (ids 36, 33, 28, 30, 31): every descriptor row whose
// fit test accepts the clock, frame rate, scan count and shift length becomes a candidate.
#include <array>

#include "core/image.h"
#include "core/oe_mode_desc.h"
#include "timingplan/refresh_plan_rules.h"

namespace lp {
namespace {

// The 9958 family offers its 240-fold modes only when the image's word 0 is set; with word 0
// at 0 the fit test works from eight times the shift-clock rate instead of the system clock.
constexpr int32_t kRefresh240 = 240;

template <OeChip C, size_t N>
void PlanDescriptors(const std::array<OeModeDesc<C>, N>& table, int32_t endId,
                     OeModeDesc<C> RefreshRatePara::*slot, bool is9958, const PlanInput& in,
                     CandidateSink& out) {
  if (!in.bUsable) return;
  const bool word0Clear = MainWord(0) == 0;
  int32_t clock = TruncI32(in.dClockHz);
  if (is9958 && word0Clear) clock = TruncI32(in.dClockHz / in.fre * 8.0);
  const int32_t minClocks = TruncI32(in.fre);

  for (const OeModeDesc<C>& row : table) {
    if (row.mode >= endId) break;
    if (row.fittest == nullptr) continue;
    const uint32_t fits = row.fittest(&row, clock, static_cast<int32_t>(in.nFrameRate),
                                      static_cast<int32_t>(in.nScan),
                                      static_cast<int32_t>(in.nShiftLen), minClocks, 0);
    if (fits == 0) continue;
    if (is9958 && word0Clear && row.refreshmul == kRefresh240) continue;

    RefreshRatePara& rec = out.Next();
    rec.nRefreshRateHi = static_cast<uint32_t>(row.refreshmul) * in.nFrameRate;
    rec.nRefreshRateLo = static_cast<uint32_t>(row.repeat) * in.nFrameRate;
    rec.nRepeatNum = static_cast<uint32_t>(row.repeat);
    rec.*slot = row;
    rec.nUsePercent = 95;
    out.Keep();
  }
}

}  // namespace

void PlanFieldMap9950(const PlanInput& in, CandidateSink& out) {
  PlanDescriptors(OeModeTable9950, kOeModeEnd9950, &RefreshRatePara::Oe9950, false, in, out);
}

void PlanFieldMap6853(const PlanInput& in, CandidateSink& out) {
  PlanDescriptors(OeModeTable6853, kOeModeEnd6853, &RefreshRatePara::Oe6853, false, in, out);
}

void PlanFieldMap9953(const PlanInput& in, CandidateSink& out) {
  PlanDescriptors(OeModeTable9953, kOeModeEnd9953, &RefreshRatePara::Oe9953, false, in, out);
}

void PlanFieldMap9958(const PlanInput& in, CandidateSink& out) {
  PlanDescriptors(OeModeTable9958, kOeModeEnd9958, &RefreshRatePara::Oe9958, true, in, out);
}

}  // namespace lp
