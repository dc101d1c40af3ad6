// The 3D parameter: an extra blank time per frame, in microseconds, set by hand or planned
// from the frame time that shifting leaves free.
#include <cstdint>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_3d.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "regfields/reg_fields_9953.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr uint32_t kAutomatic = 0xFFFFFFFFu;
constexpr int32_t kGapWord = 968;
constexpr int32_t kManualWord = 1017;  // bit 13
// The 9953 and 6853 register field holds six bits.
constexpr int32_t kFieldMapMax = 63;

bool HasFieldMap3D(uint32_t chip) { return chip == 33 || chip == 36; }
bool HasPlanned3D(uint32_t chip) { return InChipSet(chip, {4, 6, 10, 13, 20}); }

uint32_t SetFieldMap3D(uint32_t value) {
  const int32_t v = static_cast<int32_t>(value);
  if (v < 0 || v > kFieldMapMax) return LP_CANNOT_COMPUTE;
  m_n3Dpara = value;
  DIS_3DOFF_9953 = {{value, value, value}};
  SetMainWord(kGapWord, static_cast<uint16_t>(value));
  return LP_OK;
}

// A value set by hand, kept within 0..m_n3DMax.
void SetManual3D(uint32_t value) {
  int32_t v = static_cast<int32_t>(value);
  if (v > static_cast<int32_t>(m_n3DMax)) v = static_cast<int32_t>(m_n3DMax);
  if (v < 0) v = 0;
  m_n3Dpara = static_cast<uint32_t>(v);
  m_n3DManual = m_n3Dpara != 0 ? 1 : 0;
  SetRegField(kManualWord, 13, 13, static_cast<uint16_t>(m_n3DManual), 0, 0);
  Calc3DDelay();
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t Set3DPara(uint32_t value) {
  if (Is990XChip(nchipID)) return Set3DPara990X(value);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  bUnchangedSinceLoad = 0;
  if (HasFieldMap3D(nchipID)) return SetFieldMap3D(value);
  if (!HasPlanned3D(nchipID)) return LP_OK;
  if (value == kAutomatic) {
    // A value set by hand stays until the host sets another one.
    if (m_n3DManual != 0) return LP_OK;
    Calc3DBlankTime();
  } else {
    SetManual3D(value);
  }
  calcBlack();
  SetMainWord(kGapWord, static_cast<uint16_t>(m_n3Dpara));
  return LP_OK;
}

extern "C" uint32_t Get3DPara(uint32_t* value, uint32_t* maximum) {
  if (Is990XChip(nchipID)) return Get3DPara990X(value, maximum);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  if (value == nullptr || maximum == nullptr) return LP_OUT_OF_RANGE;
  if (HasFieldMap3D(nchipID)) {
    *value = m_n3Dpara;
    *maximum = kFieldMapMax;
  } else if (HasPlanned3D(nchipID)) {
    *value = m_n3Dpara;
    *maximum = m_n3DMax;
  }
  return LP_OK;
}
