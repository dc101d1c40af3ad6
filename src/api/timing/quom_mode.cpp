// The Quom mode of chip ids 4, 5, 6 and 10: m_nQuomMode and its mirror, image word 998 bit 14.
// Chip 16 keeps the same choice as its 9904-new flag.
#include "api/timing/quom_mode.h"

#include <cstdint>

#include "api/timing/state.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "family990x/column_settings990x.h"
#include "ledparam/export.h"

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

// PLACEHOLDER: changes nothing yet.
uint32_t SetNew16to16(uint32_t /*flag*/) { return LP_OK; }

}  // namespace lp

using namespace lp;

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
    case 22: case 24: case 28: case 30: case 31: case 33: case 36:
      *mode = 0;
      break;
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 17: case 20:
      m_nQuomMode = (MainWord(kQuomWord) >> kQuomBit) & 1u;
      *mode = m_nQuomMode;
      break;
    default:
      break;  // other chips keep no Quom mode
  }
  return LP_OK;
}
