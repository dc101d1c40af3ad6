// Helpers of the refresh plan tests: one plan from a few settings, and the candidates of the
// list it leaves looked up by their family's mode id.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/timing_state.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

struct Settings {
  uint32_t shift;
  uint32_t scan;
  double clockMHz;
  double fre;
  uint32_t frame;
};

inline int32_t Plan(const Settings& s) {
  return calcRefreshRate(s.shift, s.scan, s.clockMHz, s.fre, 12.0, 0.0, s.frame);
}

using IdOf = uint32_t (*)(const RefreshRatePara& c);

inline uint32_t GenericId(const RefreshRatePara& c) { return c.nModeId; }
inline uint32_t SlotId(const RefreshRatePara& c) { return c.SlotMode.nModeId; }
inline uint32_t PwmId(const RefreshRatePara& c) { return c.PwmMode.nModeId; }
inline uint32_t Id9935(const RefreshRatePara& c) { return c.Mode9935.nId; }
inline uint32_t Id9931(const RefreshRatePara& c) { return c.Mode9931.nModeId; }
inline uint32_t Id9937(const RefreshRatePara& c) { return c.Mode9937.nId; }
inline uint32_t Id9958(const RefreshRatePara& c) { return static_cast<uint32_t>(c.Oe9958.mode); }

inline std::vector<uint32_t> KeptIds(IdOf id) {
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) ids.push_back(id(m_RefreshRateList[i]));
  return ids;
}

inline const RefreshRatePara* Find(IdOf id, uint32_t want) {
  for (uint32_t i = 0; i < m_nRefreshRateNum; ++i) {
    if (id(m_RefreshRateList[i]) == want) return &m_RefreshRateList[i];
  }
  return nullptr;
}

inline bool Has(IdOf id, uint32_t want) { return Find(id, want) != nullptr; }

// The candidate with the id; a missing one fails the test and reads as an empty record.
inline const RefreshRatePara& Must(IdOf id, uint32_t want) {
  static const RefreshRatePara kNone{};
  const RefreshRatePara* c = Find(id, want);
  if (c == nullptr) ADD_FAILURE() << "no candidate with id " << want;
  return c != nullptr ? *c : kNone;
}

}  // namespace
}  // namespace lp
