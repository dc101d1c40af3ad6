// The data-phase reader: each chip keeps its per-colour data phase in its own place.
#include "api/column/data_phase.h"

#include <cstdint>

#include "api/column/state.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/state.h"
#include "readback/reg_fields_9950.h"
#include "readback/reg_fields_9953.h"
#include "readback/reg_fields_9958.h"

namespace lp {
namespace {

constexpr int64_t kPhaseWord24 = 1016;  // bits 0..6 red, 8..14 green, each + 64
constexpr int64_t kPhaseWordB24 = 1017;  // bits 0..6 blue
constexpr int32_t kPhaseBias24 = 64;
constexpr int64_t kMPadWord = 1003;  // the second pad value, bits 2..3

uint32_t Phase24(uint16_t word, uint32_t shift) {
  return static_cast<uint32_t>(static_cast<int32_t>((word >> shift) & 127u) - kPhaseBias24);
}

// The phase of a triple value: bits 2..3 (the three channels repeat one phase in bits 0..5).
struct Phases {
  uint32_t r, g, b;
};

Phases Restored(const RegFieldTriple& t, uint32_t shift) {
  uint16_t r = 0;
  uint16_t g = 0;
  uint16_t b = 0;
  RestoreRgbWords(static_cast<uint16_t>((t.v[0] >> shift) & 3u),
                  static_cast<uint16_t>((t.v[1] >> shift) & 3u),
                  static_cast<uint16_t>((t.v[2] >> shift) & 3u), &r, &g, &b);
  return {r, g, b};
}

Phases Read9958() {
  if (((MainWord(kMPadWord) >> 2) & 3u) != 0) return Restored(SK2X, 2);
  return {SK2X.v[0] & 3u, SK2X.v[1] & 3u, SK2X.v[2] & 3u};
}

bool IsOlderColumnChip(uint32_t id) { return (id >= 4 && id <= 13) || id == 17 || id == 20; }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetDataPhase(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  Phases p{};
  switch (nchipID) {
    case 22:
      return LP_OK;
    case 24:
      p = {Phase24(MainWord(kPhaseWord24), 0), Phase24(MainWord(kPhaseWord24), 8),
           Phase24(MainWord(kPhaseWordB24), 0)};
      break;
    case 33:
      p = Restored(COL_RGB_9953, 2);
      break;
    case 36:
      p = Restored(m_n9950 != 0 ? ZQ9950_COL21030 : COL_RGB_9953, 2);
      break;
    case 28: case 30: case 31:
      p = Read9958();
      break;
    default:
      if (IsOlderColumnChip(nchipID)) {
        *r = m_nDataPhaseR;
        *g = m_nDataPhaseG;
        return LP_OK;
      }
      p = {m_nDataPhaseR, m_nDataPhaseG, m_nDataPhaseB};
      break;
  }
  *r = p.r;
  *g = p.g;
  *b = p.b;
  return LP_OK;
}
