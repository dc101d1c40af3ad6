// The grey-path flags of the 9929 group and its relatives: the Quom mode of chip ids 4, 5, 6 and
// 10 (m_nQuomMode, image word 998 bit 14; chip 16 keeps the same choice as its 9904-new flag),
// the New16to16 flag (word 998 bit 15), the 65535 alignment of the 16-to-16 tables (word 1003
// bit 6) and the chip's default deltaK.
#include "api/timing/quom_mode.h"

#include <cstdint>

#include "api/timing/delta_k.h"
#include "api/timing/refresh_choice.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "family990x/column_settings990x.h"
#include "ledparam/export.h"
#include "ledparam/output.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr int32_t kQuomWord = 998;
constexpr int32_t kQuomBit = 14;

constexpr bool IsQuomChip(uint32_t chip) {
  return chip == 4 || chip == 5 || chip == 6 || chip == 10;
}

// IP versions under which a request for mode 0 is taken.
constexpr bool AcceptsModeZero(uint32_t ipVersion) {
  return ipVersion == 0 || (ipVersion >= 144 && ipVersion <= 207);
}

uint16_t StoredQuomField() {
  uint16_t v = 0;
  GetRegField(kQuomWord, kQuomBit, kQuomBit, &v, 0, 0);
  return v;
}

constexpr int32_t kPaluBit = 15;  // word 998: the New16to16 flag
// Word 11 bit 12 holds the inverse of the New16to16 flag on the chips that read it there.
constexpr int32_t kPaluInverseWord = 11;
constexpr int32_t kPaluInverseBit = 12;
constexpr int32_t kAlignWord = 1003;
constexpr int32_t kAlignBit = 6;
constexpr int64_t kDeltaKWord = 1013;
// The 16-to-16 version whose tables know the 65535 alignment.
constexpr uint32_t kAlignVersion = 3;

// Chips 12, 17 and 20 always run the New16to16 form.
constexpr bool ForcesNew16to16(uint32_t chip) { return chip == 12 || chip == 17 || chip == 20; }

bool KeepsPaluInverse() {
  if (nchipID == 6) return true;
  return (nchipID == 4 || nchipID == 10) && m_nVersionID != 2 && m_nVersionID != 4;
}

// The fixed default deltaK x 10000 of the field-map chips; false for the other chips.
bool FieldMapDefaultDeltaK(double* out) {
  switch (nchipID) {
    case 24:
      *out = m_n9739Mode == 19
                 ? static_cast<double>(9990 - static_cast<int32_t>(m_nFieldFrequence / 60) * 30)
                 : 9990.0;
      return true;
    case 28:
    case 30:
    case 31: *out = 9920.0; return true;
    case 33:
    case 36: *out = 10000.0; return true;
    default: return false;
  }
}

bool SolvesDeltaK(uint32_t chip) { return (chip >= 4 && chip <= 12) || chip == 17 || chip == 20; }

}  // namespace

uint32_t SetQuomModeInternal(int32_t mode) {
  if (nchipID == 16) return Set9904New(static_cast<uint32_t>(mode));
  if (!IsQuomChip(nchipID)) return LP_OK;
  if (mode == 0 && !AcceptsModeZero(m_nIPVersion)) return LP_OK;
  if (mode < 0 || mode > 1) return LP_OUT_OF_RANGE;
  const uint32_t m = static_cast<uint32_t>(mode);
  if (m != m_nQuomMode) bUnchangedSinceLoad = 0;
  m_nQuomMode = m;
  SetRegField(kQuomWord, kQuomBit, kQuomBit, static_cast<uint16_t>(m), 0, 0);
  return LP_OK;
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t SetNew16to16(uint32_t flag) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const uint32_t v = ForcesNew16to16(nchipID) ? 1u : flag;
  // Readers test the flag both as "is 1" and as "not 0": only 0 and 1 are kept.
  if (v > 1) return LP_OUT_OF_RANGE;
  if (v != m_nQuomModePalu) bUnchangedSinceLoad = 0;
  m_nQuomModePalu = v;
  SetRegFieldRaw(kQuomWord, kPaluBit, kPaluBit, v & 1u);
  if (KeepsPaluInverse()) {
    SetRegField(kPaluInverseWord, kPaluInverseBit, kPaluInverseBit,
                static_cast<uint16_t>(1u - (m_nQuomModePalu & 1u)), 0, 0);
  }
  // The start refresh rate is the rate before the repeat factor; the candidate follows the flag.
  SelectStartRefreshRate(m_DefaultPara.nRefreshRateLo);
  return LP_OK;
}

extern "C" uint32_t GetNew16to16(uint32_t* flag) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (flag == nullptr) return LP_OUT_OF_RANGE;
  *flag = m_nQuomModePalu;
  return LP_OK;
}

// The field-map chips apply their fixed default even without a configuration (then 5).
extern "C" uint32_t GetDefaultDeltaK9929(double* deltaK) {
  if (Is990XChip(nchipID)) return GetDefaultDeltaK990X(deltaK);
  if (nchipID == 22) return LP_OK;
  if (deltaK == nullptr) return LP_OUT_OF_RANGE;
  if (FieldMapDefaultDeltaK(deltaK)) {
    SetDeltaK(*deltaK);  // also stores trunc(*deltaK) in word 1013
    SetMainWord(kDeltaKWord, TruncLow16(*deltaK));
  }
  if (bLoad == 0) return LP_NOT_LOADED;
  bUnchangedSinceLoad = 0;
  if (SolvesDeltaK(nchipID)) {
    calcBlack();
    *deltaK = static_cast<double>(TruncI32(m_dDeltaK * 10000.0));
    SetMainWord(kDeltaKWord, TruncLow16(*deltaK));
  }
  return LP_OK;
}

extern "C" uint32_t Set65535Align(int32_t flag) {
  if (Is990XChip(nchipID)) return Set65535Align900x(static_cast<uint32_t>(flag));
  if (bLoad == 0) return LP_NOT_LOADED;
  if (flag < 0 || flag > 1) return LP_OUT_OF_RANGE;
  const uint32_t v = static_cast<uint32_t>(flag);
  if (v == m_n65535Align || m_n16to16Version != kAlignVersion) return LP_OK;
  bUnchangedSinceLoad = 0;
  m_n65535Align = v;
  SetRegField(kAlignWord, kAlignBit, kAlignBit, static_cast<uint16_t>(v), 0, 0);
  // A compute-only generation rebuilds the 16-to-16 tables with the new alignment.
  GetGenParamToBuf6619(nullptr, 0);
  return LP_OK;
}

extern "C" uint32_t Get65535Align(uint32_t* flag) {
  if (Is990XChip(nchipID)) return Get65535Align900x(flag);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (flag == nullptr) return LP_OUT_OF_RANGE;
  uint16_t v = static_cast<uint16_t>(m_n65535Align);
  GetRegField(kAlignWord, kAlignBit, kAlignBit, &v, 0, 0);
  m_n65535Align = v;
  *flag = m_n65535Align;
  return LP_OK;
}

// The host's call also counts a rewrite of word 998 under an unchanged mode as a change.
extern "C" uint32_t SetQuomMode(int32_t mode) {
  if (!IsQuomChip(nchipID)) return SetQuomModeInternal(mode);
  const uint16_t before = StoredQuomField();
  const uint32_t status = SetQuomModeInternal(mode);
  if (StoredQuomField() != before) bUnchangedSinceLoad = 0;
  return status;
}

extern "C" uint32_t GetQuomMode(uint32_t* mode) {
  const uint32_t chip = nchipID;
  if (chip == 16 || chip == 26) return Get9904New(mode);
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  switch (chip) {
    case 22:
    case 24:
    case 28:
    case 30:
    case 31:
    case 33:
    case 36: *mode = 0; break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 17:
    case 20:
      m_nQuomMode = (MainWord(kQuomWord) >> kQuomBit) & 1u;
      *mode = m_nQuomMode;
      break;
    default: break;  // other chips keep no Quom mode
  }
  return LP_OK;
}
