// The deltaK factor, exchanged with the host as deltaK x 10000 in a double; the image keeps the
// truncated value.
#include "api/timing/delta_k.h"

#include <cmath>
#include <cstdint>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/export.h"

namespace lp {
namespace {

constexpr double kScale = 10000.0;
constexpr int64_t kDeltaKWord = 1013;
constexpr int64_t kDeltaKLongWord = 96;

}  // namespace
}  // namespace lp

using namespace lp;

// No load check and no re-planning: the caller re-plans.
extern "C" uint32_t SetDeltaK(double value) {
  if (Is990XChip(nchipID)) return SetDeltaK990X(value);
  if (!std::isfinite(value)) return LP_OUT_OF_RANGE;
  if (IsRegisterChip(nchipID)) {
    const uint16_t stored = TruncLow16(value);
    if (MainWord(kDeltaKWord) != stored) bUnchangedSinceLoad = 0;
    m_dDeltaK = value / kScale;
    SetMainWord(kDeltaKWord, stored);
    return LP_OK;
  }
  const uint32_t stored = static_cast<uint32_t>(TruncI32(value));
  if (LongWord(kDeltaKLongWord) != stored) bUnchangedSinceLoad = 0;
  m_dDeltaK = value / kScale;
  SetLongWord(kDeltaKLongWord, stored);
  return LP_OK;
}

extern "C" uint32_t GetDeltaK(double* value) {
  if (Is990XChip(nchipID)) return GetDeltaK990X(value);
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = static_cast<double>(TruncI32(m_dDeltaK * kScale));
  return LP_OK;
}
