// The 9961's (chip id 5) driver count: units times ICs, 12 shift clocks per IC. A new count
// re-plans, records both counts in the image and rebuilds the default timing and scan program;
// a new IC count also lays out the row block and spreads the scan lines over the ICs.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "api/column/pad_infor_9961.h"
#include "api/timing/replan.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "scanprog/build_scan_prog.h"
#include "timingplan/default_timing.h"

namespace lp {
namespace {

constexpr uint32_t kChip9961 = 5;
constexpr uint32_t kClocksPerIc = 12;
constexpr int32_t kMaxUnits = 128;
constexpr int32_t kMaxIcs = 32;
constexpr uint64_t kMaxDrivers = 128;  // IPREGADDR + 6 bits 0..6 hold units x ICs - 1
constexpr int64_t kDriverCountOffset = 6;
constexpr int32_t kCountWord = 1012;  // bits 8..15 units, bits 0..7 ICs

enum class Count { kUnits, kIcs };

// Lines per IC: 2 on the chips selected as 18 or 19, else 4.
uint32_t LinesPerIc() { return m_nAlias18 != 0 || m_nAlias19 != 0 ? 2 : 4; }

// The default pad table: P lines per IC, the lines missing from the scan count taken one by
// one from the first ICs.
std::vector<uint32_t> DefaultPads(uint32_t ics) {
  const int64_t p = LinesPerIc();
  const int64_t n = ics;
  const int64_t d = std::max<int64_t>(p * n - int64_t{m_nScanNum}, 0);
  std::vector<uint32_t> pads(ics);
  for (int64_t i = 0; i < n; ++i) {
    pads[static_cast<size_t>(i)] = static_cast<uint32_t>(p - d / n - (i < d % n ? 1 : 0));
  }
  return pads;
}

uint32_t SetCount(Count which, int32_t value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID != kChip9961) return LP_NOT_FOR_CHIP;
  const int32_t max = which == Count::kUnits ? kMaxUnits : kMaxIcs;
  if (value < 1 || value > max) return LP_OUT_OF_RANGE;
  const uint32_t v = static_cast<uint32_t>(value);
  uint32_t& stored = which == Count::kUnits ? m_nUnitNum9961 : m_nICNum9961;
  if (v == stored) return LP_OK;
  const uint64_t units = which == Count::kUnits ? v : m_nUnitNum9961;
  const uint64_t ics = which == Count::kIcs ? v : m_nICNum9961;
  if (units * ics > kMaxDrivers) return LP_OUT_OF_RANGE;
  const uint32_t shiftLen = static_cast<uint32_t>(kClocksPerIc * units * ics);
  PlanSettings trial = CurrentPlanSettings();
  trial.shiftLen = shiftLen;
  if (!PlanKeepsCandidate(trial)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  stored = v;
  m_nShiftLen = shiftLen;
  PlanRefresh();
  if (which == Count::kIcs) {
    LayOutRowBlock9961(v);
    const std::vector<uint32_t> pads = DefaultPads(v);
    SetPadInfor9961(pads.data(), v);
  }
  SetRegField(static_cast<int32_t>(int64_t{IPREGADDR} + kDriverCountOffset), 0, 6,
              static_cast<uint16_t>(units * ics - 1), 0, 0);
  if (which == Count::kUnits) {
    SetRegField(kCountWord, 8, 15, static_cast<uint16_t>(v), 0, 0);
  } else {
    SetRegField(kCountWord, 0, 7, static_cast<uint16_t>(v), 0, 0);
  }
  SetDefaultValue();
  BuildScanProgram();
  return LP_OK;
}

uint32_t GetCount(uint32_t stored, uint32_t* out) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID != kChip9961) return LP_NOT_FOR_CHIP;
  if (out == nullptr) return LP_OUT_OF_RANGE;
  *out = stored;
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetUnitNum9961(int32_t units) { return SetCount(Count::kUnits, units); }

extern "C" uint32_t GetUnitNum9961(uint32_t* units) { return GetCount(m_nUnitNum9961, units); }

extern "C" uint32_t SetICNum9961(int32_t ics) { return SetCount(Count::kIcs, ics); }

extern "C" uint32_t GetICNum9961(uint32_t* ics) { return GetCount(m_nICNum9961, ics); }
