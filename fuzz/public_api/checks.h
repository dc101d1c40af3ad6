// The checks after the calls: what a host can see of the library, which a call that fails must
// leave as it was, and the reload whose hand-back must not drift.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "session.h"

namespace api_fuzz {

// FNV-1a of a path, so that the snapshot stays one block of plain words.
inline uint64_t PathHash(const std::string& path) {
  uint64_t h = 14695981039346656037ull;
  for (const char ch : path) h = (h ^ static_cast<uint8_t>(ch)) * 1099511628211ull;
  return h;
}

// What a host can see of the library between calls: the images, the flag that chooses which
// of them the generation hands out, and what else decides the hand-back (the 990X family
// keeps its own image: its hand-back is taken whole); the timing settings the refresh plan
// starts from, the chip-32 clock-mode list with its count and selection, and the host's
// paths. (Not the candidate list: a generation that answers 7 empties it by design.)
struct Visible {
  uint16_t main[lp::kMainWords];
  uint16_t bak[lp::kMainWords];
  uint32_t words[lp::kLongImageWords];
  uint16_t handBack[kBufferWords];
  uint32_t scalars[8];
  // The 990X family's own image and flags, which its exports reach whatever chip is selected.
  uint16_t image0x[lp::kImageWords0x];
  uint32_t scalars0x[3];
  uint32_t plan[6];
  uint32_t plan0x[5];
  // Field by field (the rows hold padding): rate, start rate, index, frame count, split.
  uint32_t clockModes[lp::kClockModeRows9001H][5];
  int32_t clockModeCount;
  int32_t clockModeIndex;
  uint32_t clockModeChoice[2];
  uint64_t paths[4];

  void TakeClockModes() {
    for (int32_t i = 0; i < lp::kClockModeRows9001H; ++i) {
      const lp::ClockModeRow9001H& row = lp::ClockModeList9001H[i];
      const uint32_t fields[5] = {row.refreshRate, row.startRefreshRate,
                                  static_cast<uint32_t>(row.mode.index), row.mode.frameCount,
                                  row.mode.frameSplit};
      std::memcpy(clockModes[i], fields, sizeof fields);
    }
    clockModeCount = lp::m_nClockModeCount9001H;
    clockModeIndex = lp::m_nClockModeIndex9001H;
    clockModeChoice[0] = lp::m_nStartRateChosen9001H;
    clockModeChoice[1] = lp::DmMode9001H;
  }

  void Take() {
    std::memcpy(main, lp::usMain, sizeof main);
    std::memcpy(bak, lp::usMainBak, sizeof bak);
    std::memcpy(words, lp::ulMainWords, sizeof words);
    const uint32_t chip = lp::nchipID;
    std::memset(handBack, 0, sizeof handBack);
    uint32_t status = 0;
    if (chip == 14 || chip == 15 || chip == 16 || chip == 26 || chip == 32) {
      status = getConfigBuffer6619(handBack, g_session.length);
    }
    const uint32_t values[8] = {lp::bUnchangedSinceLoad, chip,        lp::ICREGADDR,
                                lp::m_nVersionID,        lp::bIniDLL, lp::bLoad,
                                lp::bLongBufLoaded,      status};
    std::memcpy(scalars, values, sizeof scalars);
    std::memcpy(image0x, lp::usMain0x, sizeof image0x);
    const uint32_t values0x[3] = {lp::nchipID0x, lp::bInit0x, lp::bLoad0x};
    std::memcpy(scalars0x, values0x, sizeof scalars0x);
    const uint32_t planValues[6] = {lp::m_nScanNum,  lp::m_nShiftLen,       lp::m_nShiftClockDiv,
                                    lp::m_nSysClock, lp::m_nFieldFrequence, lp::m_nClockPhase};
    std::memcpy(plan, planValues, sizeof plan);
    const uint32_t planValues0x[5] = {static_cast<uint32_t>(lp::ParamBase0x),
                                      static_cast<uint32_t>(lp::RegBase0x), lp::frequence0x,
                                      lp::m_nShiftLen0x, lp::m_nFieldFrequence0x};
    std::memcpy(plan0x, planValues0x, sizeof plan0x);
    TakeClockModes();
    const uint64_t pathValues[4] = {PathHash(lp::m_strAppFolder), PathHash(lp::TempFilePath0x),
                                    PathHash(lp::m_strScanTxtPath), PathHash(lp::m_strTestFile)};
    std::memcpy(paths, pathValues, sizeof paths);
  }
  bool Same(const Visible& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
  // The first part that differs from o, for the failure message.
  const char* Differs(const Visible& o) const {
#define LP_DIFFERS(member) \
  if (std::memcmp(&member, &o.member, sizeof member) != 0) return #member
    LP_DIFFERS(main);
    LP_DIFFERS(bak);
    LP_DIFFERS(words);
    LP_DIFFERS(handBack);
    LP_DIFFERS(scalars);
    LP_DIFFERS(image0x);
    LP_DIFFERS(scalars0x);
    LP_DIFFERS(plan);
    LP_DIFFERS(plan0x);
    LP_DIFFERS(clockModes);
    LP_DIFFERS(clockModeCount);
    LP_DIFFERS(clockModeIndex);
    LP_DIFFERS(clockModeChoice);
    LP_DIFFERS(paths);
#undef LP_DIFFERS
    return "nothing";
  }
};

// Hands back, reloads and hands back; true with the second hand-back in `out`.
inline bool Reload(std::vector<uint16_t>& out) {
  static std::vector<uint16_t> stored(kBufferWords);
  std::fill(stored.begin(), stored.end(), 0);
  if (getConfigBuffer6619(stored.data(), g_session.length) != LP_OK) return false;
  const uint32_t status =
      loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(stored.data()), g_session.length);
  if (status != LP_OK && status != LP_CANNOT_COMPUTE) return false;
  std::fill(out.begin(), out.end(), 0);
  return getConfigBuffer6619(out.data(), g_session.length) == LP_OK;
}

}  // namespace api_fuzz
