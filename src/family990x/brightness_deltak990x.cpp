// The 990X brightness factors, deltaK (the brightness utilisation) and minimum pulse exports.
#include <cstdint>

#include "core/numeric.h"
#include "family990x/chip990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/family990x.h"

namespace lp {
namespace {

// Holds the brightness factors, deltaK and the minimum pulse in shared globals and mirrors them
// into fields of parameter words 11, 12 and 39 of the register image. The extern "C" functions
// check the load flag first and then any pointer or range. The setters update the global and the
// image together, while the getters answer from the globals without decoding the image. The
// functions inside lp only forward to the exports of the same name.
constexpr uint32_t kByteMax = 255;
// deltaK is stored and exchanged as ten thousand times its value.
constexpr double kDeltaKScale = 10000;
// Chip 15 reports this fixed percentage whatever deltaK holds.
constexpr uint32_t kUtilisation15 = 90;

uint16_t Byte(uint32_t v) { return static_cast<uint16_t>(v); }

// Chips 16 and 26 lose half a percent of their brightness by default.
double DefaultDeltaK() {
  const uint32_t chip = Chip0x();
  return (chip == 16 || chip == 26) ? 0.995 : 1.0;
}

}  // namespace

// The leading :: reaches the export; a plain name would find this namespace's own function. A
// negative value turns into a huge unsigned one, so the export's range check refuses it.
uint32_t SetMinPulse990X(int32_t value) { return ::SetMinPulse990X(static_cast<uint32_t>(value)); }
uint32_t GetMinPulse990X(uint32_t* value) { return ::GetMinPulse990X(value); }
uint32_t SetDeltaK990X(double value) { return ::SetDeltaK990X(value); }
uint32_t GetDeltaK990X(double* value) { return ::GetDeltaK990X(value); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t SetBrightBF990X(uint32_t bf) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (bf > kByteMax) return LP_OUT_OF_RANGE;
  m_nBrightBF0x = bf;
  SetRegField990X(ParamWord0x(11), 0, 7, Byte(bf));
  return LP_OK;
}

extern "C" uint32_t GetBrightBF990X(uint32_t* bf) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (bf == nullptr) return LP_OUT_OF_RANGE;
  *bf = m_nBrightBF0x;
  return LP_OK;
}

extern "C" uint32_t SetBrightBFNew990x(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (r > kByteMax || g > kByteMax || b > kByteMax) return LP_OUT_OF_RANGE;
  m_nBrightBF0x = r;
  m_nBrightBFG0x = g;
  m_nBrightBFB0x = b;
  // Chip 14 runs the three factors and takes them in panel colour order; the others run the
  // red one alone, from P+11, as SetBrightBF990X keeps it.
  uint16_t o0 = Byte(r), o1 = Byte(g), o2 = Byte(b);
  // Only the register words follow the panel order. The globals above keep the caller's r, g, b,
  // so the getter returns them as they were set.
  if (Chip0x() == 14) ReorderRgbWords990X(Byte(r), Byte(g), Byte(b), &o0, &o1, &o2);
  SetRegField990X(ParamWord0x(11), 0, 7, o0);
  SetRegField990X(ParamWord0x(39), 0, 7, o1);
  SetRegField990X(ParamWord0x(39), 8, 15, o2);
  return LP_OK;
}

extern "C" uint32_t GetBrightBFNew990x(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  *r = m_nBrightBF0x;
  *g = m_nBrightBFG0x;
  *b = m_nBrightBFB0x;
  return LP_OK;
}

// On the other chips the result is deltaK times 99, truncated: 0.995 gives 98.505 and so 98, and
// 1.0 gives 99.
extern "C" uint32_t GetBrightUtilization990X(int32_t* percent) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (percent == nullptr) return LP_OUT_OF_RANGE;
  *percent = Chip0x() == 15 ? static_cast<int32_t>(kUtilisation15) : TruncI32(m_dDeltaK0x * 99);
  return LP_OK;
}

extern "C" uint32_t SetDeltaK990X(double k10000) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // The global keeps any fraction of the input, the image word only its whole part: 9950 is held
  // as 0.995 and written as 9950.
  m_dDeltaK0x = k10000 / kDeltaKScale;
  SetRegField990X(ParamWord0x(12), 0, 15, TruncLow16(k10000));
  return LP_OK;
}

extern "C" uint32_t GetDeltaK990X(double* k10000) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (k10000 == nullptr) return LP_OUT_OF_RANGE;
  *k10000 = m_dDeltaK0x * kDeltaKScale;
  return LP_OK;
}

extern "C" uint32_t GetDefaultDeltaK990X(double* k10000) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (k10000 == nullptr) return LP_OUT_OF_RANGE;
  // This getter also writes: the default replaces the current deltaK here and in word 12, so a
  // value set earlier is lost.
  m_dDeltaK0x = DefaultDeltaK();
  *k10000 = m_dDeltaK0x * kDeltaKScale;
  SetRegField990X(ParamWord0x(12), 0, 15, TruncLow16(*k10000));
  return LP_OK;
}

extern "C" uint32_t SetMinPulse990X(uint32_t pulse) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (pulse > kByteMax) return LP_OUT_OF_RANGE;
  m_nMinPulse0x = pulse;
  // The pulse takes the high byte of word 11, whose low byte holds the brightness factor.
  SetRegField990X(ParamWord0x(11), 8, 15, Byte(pulse));
  return LP_OK;
}

extern "C" uint32_t GetMinPulse990X(uint32_t* pulse) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (pulse == nullptr) return LP_OUT_OF_RANGE;
  *pulse = m_nMinPulse0x;
  return LP_OK;
}
