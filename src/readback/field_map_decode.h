// The decode steps that the field-map chips with a configuration chain (the 9958 family, the
// 9953, the 9950 and the 6853) share: the head fields, the IP-block fields, the tail summary
// words, and the re-selection of the stored candidate through its OE mode descriptor copy.
#pragma once

#include <cstdint>

#include "core/refresh_rate_para.h"
#include "core/timing_state.h"
#include "readback/decode_skeleton.h"

namespace lp {

// Hub board flag, IP version and control card from the image; the host's high-bits and
// start-refresh choices count as made.
void DecodeFieldMapHead();

// The IP-block fields of the chain layout (IPREGADDR set): 16-to-16 mode, scan count,
// shift-clock divider and fre, 32-port mode, and the panel's colour order.
void DecodeChainIpFields();

// How a chip stores the refresh factor (nFamilyA) and the repeat count of its candidate.
enum class FieldMapSummary : uint8_t {
  kByte,     // word 1005 bits 8..15; word 1006 bits 0..7, + 1
  kTenBits,  // word 1006 bits 6..7 as bits 8..9 of the factor; word 1006 bits 0..5, + 1
};

// Reads the tail summary words in their order: the first timingCount (at most 8) timing
// fields of the chip's OE block from the bytes of words 962 down to 959, low byte first, then
// error terms, row settings, levels, total line count (then SetTotalLine), row-driver values,
// start colours and start-scan values (then ExplainStartScan(0)), clocks, gamma, the stored
// candidate's summary, field frequency, brightness and deltaK. A stored 0 takes its default;
// the byte summary's refresh factor takes its default only when words 1004 to 1006 are all 0
// (a stored candidate can have the factor byte 0).
void DecodeFieldMapTail(int32_t* timing, uint32_t timingCount, FieldMapSummary summary);

// The refresh factor as the summary form stores it: a byte summary keeps only the low 8 bits
// (a factor of 256 is stored as 0).
constexpr int64_t StoredRefreshFactor(int64_t refreshmul, FieldMapSummary summary) {
  return summary == FieldMapSummary::kByte ? (refreshmul & 0xFF) : refreshmul;
}

// The candidate's descriptor copy (the RefreshRatePara member Slot) has the stored refresh
// factor (as the chip's summary form keeps it) and shift bits, and its rate the stored
// nRefreshRateLo.
template <auto Slot, FieldMapSummary Summary>
bool MatchesStoredMode(const RefreshRatePara& c) {
  const auto& desc = c.*Slot;
  return StoredRefreshFactor(int64_t{desc.refreshmul}, Summary) ==
             int64_t{m_DefaultPara.nFamilyA} &&
         int64_t{desc.shiftbits} == int64_t{m_DefaultPara.nShiftBits} &&
         c.nRefreshRateLo == m_DefaultPara.nRefreshRateLo;
}

// The frame count of the candidate's descriptor copy.
template <auto Slot>
uint32_t FrameCountOf(const RefreshRatePara& c) {
  return static_cast<uint32_t>((c.*Slot).subfrgs);
}

// Re-plans and re-selects the stored candidate (7 when the plan keeps none), then takes its
// refresh rate and frame count into m_DefaultPara, reloads the fix value and mode, and reads
// the flicker level. Returns 0 or 7.
uint32_t FinishFieldMapDecode(CandidateMatch matches,
                              uint32_t (*frameCount)(const RefreshRatePara&));

}  // namespace lp
