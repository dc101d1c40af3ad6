// The sun switch and value of the 9935 family (chip ids 8, 12, 17), which the OE calculation
// reads: image word 967 bit 0 and word 966 (value x 100), tail words that no chip moves.
#include <cstdint>

#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/trace.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr int32_t kValueWord = 966;
constexpr int32_t kSwitchWord = 967;  // bit 0

// The 9935 family on every row-decoder type except those of the second group.
bool HasSunPara() {
  if (nchipID != 8 && nchipID != 12 && nchipID != 17) return false;
  return m_n9739Mode != 2 && m_n9739Mode != 10 && m_n9739Mode != 11;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetSunPara(uint32_t sunSwitch, double value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!HasSunPara()) return LP_OK;
  if (sunSwitch > 1) return LP_OUT_OF_RANGE;  // one bit wide
  if (sunSwitch == m_nSunSwitch && value == m_dSunValue) return LP_OK;
  bUnchangedSinceLoad = 0;
  const uint32_t previousSwitch = m_nSunSwitch;
  const double previousValue = m_dSunValue;
  m_nSunSwitch = sunSwitch;
  m_dSunValue = value;
  SetRegFieldRaw(kSwitchWord, 0, 0, sunSwitch);
  SetMainWord(kValueWord, TruncLow16(value * 100));
  // The blanking time depends on the switch only.
  if (sunSwitch != previousSwitch) {
    calcBlack();
    DebugTrace("setsundata calcBlack %d %lf %d %lf\n", previousSwitch, previousValue, m_nSunSwitch,
               m_dSunValue);
  }
  return LP_OK;
}

extern "C" uint32_t GetSunPara(uint32_t* sunSwitch, double* value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (sunSwitch == nullptr || value == nullptr) return LP_OUT_OF_RANGE;
  if (!HasSunPara()) return LP_OK;
  m_nSunSwitch = MainWord(kSwitchWord) & 1u;
  m_dSunValue = MainWord(kValueWord) / 100.0;
  *sunSwitch = m_nSunSwitch;
  *value = m_dSunValue;
  return LP_OK;
}
