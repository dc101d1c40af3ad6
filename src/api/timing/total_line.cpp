// The total line count of the row-decoder types that carry one, and the placement of the
// flexible OE block (FLEXOEADDR) that the count needs: one step of the block covers 8 lines,
// or 16 / 2^rowMode lines for the types 7 and 10.
#include "api/timing/total_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/export.h"
#include "params/timing.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr int32_t kTotalLineWord = 982;  // tail word, all 16 bits
constexpr int32_t kLineGroupsWord = 13;  // bits 8..13: groups of 8 lines - 1 (type 15)
constexpr uint32_t kMaxType15Lines = 512;
constexpr int32_t kMaxFlexSteps = 31;
constexpr int32_t kRowModeWord = 986;  // bits 12..13
constexpr uint32_t kMaxRowMode = 3;
constexpr uint32_t kMaxDefaultLines = 248;

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// Steps of the flexible OE block for lines; false for a type without one.
bool FlexSteps(int32_t lines, uint32_t rowMode, int64_t* steps) {
  if (m_n9739Mode == 7 || m_n9739Mode == 10) {
    const double linesPerStep = 16.0 / Pow2i(static_cast<int32_t>(std::min(rowMode, 64u)));
    *steps = TruncI32(std::ceil(lines / linesPerStep));
    return true;
  }
  if (m_n9739Mode == 6 || m_n9739Mode == 8 || m_n9739Mode == 11) {
    *steps = TruncI32(std::ceil(lines / 8.0));
    return true;
  }
  return false;
}

int64_t SclkFactor() { return int64_t{nSclk_mode} + 1; }
bool TypeTenOrEleven() { return m_n9739Mode == 10 || m_n9739Mode == 11; }

// Words one step of the flexible OE block reserves before it on the 9930-type chips: 5 per
// shift-clock phase, but always 10 on chips 6 (IP version 5), 4 and 10 (IP version 8), whose
// row-decoder stream is doubled whatever nSclk_mode says and is written after the OE step.
int64_t FlexStepWords(uint32_t chip, uint32_t version) {
  const bool doubledStream =
      (chip == 6 && version == 5) || ((chip == 4 || chip == 10) && version == 8);
  return doubledStream ? 10 : SclkFactor() * 5;
}

// The block ends the area at or before end with words words per sub-frame; otherwise the
// placement fails and FLEXOEADDR stays.
uint32_t PlaceBefore(int64_t base, int64_t end, int64_t words) {
  if (end - base < words * int64_t{m_DefaultPara.nSubFrames}) return LP_CANNOT_COMPUTE;
  FLEXOEADDR = static_cast<uint32_t>(base);
  return LP_OK;
}

}  // namespace

uint32_t SetFlexAddr(int32_t lines, uint32_t rowMode) {
  int64_t steps = 0;
  if (!FlexSteps(lines, rowMode, &steps)) return LP_OK;
  if (steps > kMaxFlexSteps) return LP_CANNOT_COMPUTE;
  const uint32_t chip = nchipID;
  const uint32_t version = m_nVersionID;
  const int64_t zq = ZQ9737ADDR;
  if (In(chip, {24, 28, 30, 31, 33, 36})) return LP_OK;
  if (In(chip, {8, 12, 17})) {
    const int64_t base = zq + steps * SclkFactor() * 4;
    if (base > 900) return LP_CANNOT_COMPUTE;
    FLEXOEADDR = static_cast<uint32_t>(base);
    return LP_OK;
  }
  if (chip == 6 || (chip == 4 && (version == 3 || version == 8)) || In(chip, {7, 9, 11}) ||
      (chip == 10 && version == 8)) {
    const int64_t base = zq + steps * FlexStepWords(chip, version);
    const int64_t end = m_nRowOeEnable != 0 ? 986 : 963;
    return PlaceBefore(base, end, TypeTenOrEleven() ? 6 : 4);
  }
  if (chip == 20) {
    // The 9931 keeps its block where the decoder put it; only the fit is tested.
    if (TypeTenOrEleven()) return LP_OK;
    return zq + steps * SclkFactor() * 5 > 900 ? LP_CANNOT_COMPUTE : LP_OK;
  }
  return PlaceBefore(zq + steps * 40, 968, TypeTenOrEleven() ? 3 : 1);
}

bool IsTotalLineDecoder() { return In(m_n9739Mode, {6, 7, 8, 10, 11, 15}); }

int32_t CalcTotalLine() {
  const int64_t scan = m_nScanNum;
  if (scan < 1) return 0;  // the reduction below needs at least one line per scan
  const uint32_t type = m_n9739Mode;
  const bool flag = m_n9739Flag != 0;
  if (In(type, {10, 8, 15}) || (type == 7 && !flag)) return static_cast<int32_t>(scan);
  const bool doubled = type == 6 || (type == 7 && flag) || (type == 11 && nchipID != 20);
  int64_t v = doubled ? 2 * scan : scan;
  while (v > kMaxDefaultLines) v -= scan;
  return static_cast<int32_t>(v);
}

// A refused count changes nothing, the image-unchanged flag included: that flag chooses the
// image the next generation hands out.
uint32_t SetTotalLineInternal(uint32_t lines) {
  if (m_n9739Mode == 15) {
    if (lines < 1 || lines > kMaxType15Lines) return LP_OUT_OF_RANGE;
    if (lines != m_nTotalLine) bUnchangedSinceLoad = 0;
    m_nTotalLine = lines;
    SetRegField(kLineGroupsWord, 8, 13, static_cast<uint16_t>((lines + 7) / 8 - 1), 0, 0);
    SetMainWord(kTotalLineWord, static_cast<uint16_t>(lines));
    return LP_OK;
  }
  if (!In(m_n9739Mode, {6, 7, 8, 10, 11})) return LP_CANNOT_COMPUTE;
  const int32_t signedLines = static_cast<int32_t>(lines);
  if (signedLines < static_cast<int32_t>(m_nScanNum)) return LP_OUT_OF_RANGE;
  if (SetFlexAddr(signedLines, m_nRowMode) != LP_OK) return LP_CANNOT_COMPUTE;
  if (lines != m_nTotalLine) bUnchangedSinceLoad = 0;
  m_nTotalLine = lines;
  SetMainWord(kTotalLineWord, static_cast<uint16_t>(lines));
  return LP_OK;
}

}  // namespace lp

using namespace lp;

// The host's call also counts a rewrite of the line-count words under an unchanged count as a
// change of the image.
extern "C" uint32_t SetTotalLine(uint32_t n) {
  uint16_t groupsBefore = 0;
  GetRegField(kLineGroupsWord, 8, 13, &groupsBefore, 0, 0);
  const uint16_t linesBefore = MainWord(kTotalLineWord);
  const uint32_t status = SetTotalLineInternal(n);
  uint16_t groupsAfter = 0;
  GetRegField(kLineGroupsWord, 8, 13, &groupsAfter, 0, 0);
  if (groupsAfter != groupsBefore || MainWord(kTotalLineWord) != linesBefore) {
    bUnchangedSinceLoad = 0;
  }
  return status;
}

extern "C" uint32_t GetTotalLine(uint32_t* lines) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (lines == nullptr) return LP_OUT_OF_RANGE;
  *lines = m_nTotalLine;
  return LP_OK;
}

extern "C" uint32_t SetRowMode(uint32_t mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode > kMaxRowMode) return LP_OUT_OF_RANGE;
  if (nchipID == 12 || nchipID == 17) {
    if (mode == m_n481Mode) return LP_OK;
    bUnchangedSinceLoad = 0;
    m_n481Mode = mode;
    SetRegField(kRowModeWord, 12, 13, static_cast<uint16_t>(mode), 0, 0);
    calcBlack();
    return LP_OK;
  }
  if (mode == m_nRowMode) return LP_OK;
  bUnchangedSinceLoad = 0;
  // The default count is taken at the old row mode; only then is the new mode tried.
  if (IsTotalLineDecoder()) SetTotalLineInternal(static_cast<uint32_t>(CalcTotalLine()));
  if (SetFlexAddr(static_cast<int32_t>(m_nTotalLine), mode) != LP_OK) return LP_CANNOT_COMPUTE;
  m_nRowMode = mode;
  SetRegField(kRowModeWord, 12, 13, static_cast<uint16_t>(mode), 0, 0);
  return LP_OK;
}

extern "C" uint32_t GetRowMode(uint32_t* mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  *mode = (nchipID == 12 || nchipID == 17) ? m_n481Mode : m_nRowMode;
  return LP_OK;
}
