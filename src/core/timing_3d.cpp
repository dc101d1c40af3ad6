// The 3D delay register and the automatic 3D gap of the chips planned from PwmModeRecord
// rows (4, 6, 10) and of the 9931 (20).
#include "core/timing_3d.h"

#include <cstdint>

#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int32_t kDelayWord = 45;   // bits 0..9
constexpr int32_t kDelayMax = 1023;  // bits 10..15 of the word hold other fields
constexpr int32_t kGapWord = 968;
constexpr int32_t kManualWord = 1017;  // bit 13
constexpr int32_t kSpareMaxUs = 5000;

void WriteDelay(int32_t v) {
  if (v < 0) v = 0;
  if (v > kDelayMax) v = kDelayMax;
  SetRegField(kDelayWord, 0, 9, static_cast<uint16_t>(v), 0, 0);
}

const RefreshRatePara* SelectedCandidate() {
  return m_nDefaultIndex < kMaxRefreshCandidates ? &m_RefreshRateList[m_nDefaultIndex] : nullptr;
}

// Share of the frame the head bit planes take; false when the record has no sub-frames.
bool HeadShare(const RefreshRatePara& c, double* q) {
  if (nchipID == 20) {
    if (c.Mode9931.nSubFrames == 0) return false;
    *q = static_cast<double>(c.Mode9931.nHighBits + c.Mode9931.nHalfBits) / c.Mode9931.nSubFrames;
    return true;
  }
  if (c.PwmMode.nSlotRows == 0) return false;
  *q = static_cast<double>(c.PwmMode.nPrefixBits + c.PwmMode.nGroupBits) / c.PwmMode.nSlotRows;
  return true;
}

// The 9931 and the stretched 9930 modes run the head planes several times per frame.
double DelayMultiplier() {
  if (nchipID == 20) return 2.0;
  if (nchipID == 6) {
    if (m_n9930Mode == 2) return 2.0;
    if (m_n9930Mode == 3) return 3.0;
  }
  return 1.0;
}

// Part of the shift time the 9930 modes and the 9931 spend per sub-frame; false for a chip
// without 3D or a record whose ratio has no denominator.
bool ShiftRatio(const RefreshRatePara& c, double* r) {
  if (nchipID == 20) {
    const ModeRecord9931& m = c.Mode9931;
    const int32_t den = m.nSubFrames - 2 * (m.nHighBits + m.nHalfBits);
    if (den == 0) return false;
    *r = static_cast<double>(m.nHalfSubFrames) / den;
    return true;
  }
  if (nchipID != 4 && nchipID != 6 && nchipID != 10) return false;
  const int32_t a = c.PwmMode.nPrefixBits;
  const int32_t b = c.PwmMode.nGroupBits;
  const int32_t rest = c.PwmMode.nRowBits;
  int32_t num = 1;
  int32_t den = 1;
  if (m_n9930Mode == 2) {
    num = a + b + rest;
    den = rest + 2 * b + 2 * a;
  } else if (m_n9930Mode == 3) {
    num = 2 * (a + b + rest);
    den = 3 * (a + b) + 2 * rest;
  }
  if (den == 0) return false;
  *r = static_cast<double>(num) / den;
  return true;
}

}  // namespace

void Calc3DDelay() {
  const uint32_t p = m_n3Dpara;
  if (p == 0) {
    WriteDelay(0);
    return;
  }
  const RefreshRatePara* c = SelectedCandidate();
  double q = 0.0;
  if (c == nullptr || m_nFieldFrequence == 0 || !HeadShare(*c, &q)) return;
  const double gap = p / 1000000.0;
  const double v = DelayMultiplier() *
                   ((q * (1.0 / m_nFieldFrequence - gap) + gap) * m_nSysClock * 1000000 / 1024.0);
  WriteDelay(TruncI32(v));
}

void Calc3DBlankTime() {
  const RefreshRatePara* c = SelectedCandidate();
  double r = 0.0;
  if (c == nullptr || !ShiftRatio(*c, &r)) return;
  if (m_nSysClock == 0 || fre == 0.0 || m_nFieldFrequence == 0) return;

  // 0.9025 is the clock use 0.95 applied twice.
  const double t = m_nShiftLen * r / 0.9025 * m_DefaultPara.nSubFrames * m_nScanNum /
                   (m_nSysClock * 1000000.0 / fre);
  int32_t spare = TruncI32((1.0 / m_nFieldFrequence - t) * 1000000);
  if (spare < 0) spare = 0;
  if (spare > kSpareMaxUs) spare = kSpareMaxUs;

  m_n3Dpara = static_cast<uint32_t>(TruncI32(spare * 0.9));
  m_n3DManual = 0;
  Calc3DDelay();
  m_n3DMax = static_cast<uint32_t>(spare);
  SetMainWord(kGapWord, static_cast<uint16_t>(m_n3Dpara));
  m_n3DManual = 0;
  SetRegField(kManualWord, 13, 13, 0, 0, 0);
}

}  // namespace lp
