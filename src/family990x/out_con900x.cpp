// Output configuration of chips 14 and 32 and the chip-14 send mode.
#include <cstdint>

#include "family990x/chip990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

using namespace lp;

namespace {

// Chip 14 keeps both outputs in one 2-bit field (a high, b low); chip 32 in two bits.
constexpr int32_t kOutConWord14 = 73;
constexpr int32_t kOutConWord32 = 68;
constexpr int32_t kSendModeWord = 8;

}  // namespace

// Chips other than 14 and 32 get LP_OK with nothing written, so the status alone does not show
// that the outputs changed.
extern "C" uint32_t SetOutCon900x(uint32_t a, uint32_t b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  switch (Chip0x()) {
    // The pair a = 1, b = 0 gives 2, which GetOutCon900x takes apart again with v / 2 and v & 1.
    case 14: SetRegField990X(kOutConWord14, 10, 11, static_cast<uint16_t>(a * 2 + b)); break;
    case 32:
      SetRegField990X(kOutConWord32, 4, 4, static_cast<uint16_t>(a & 1u));
      SetRegField990X(kOutConWord32, 3, 3, static_cast<uint16_t>(b & 1u));
      break;
    default: break;
  }
  return LP_OK;
}

extern "C" uint32_t GetOutCon900x(uint32_t* a, uint32_t* b) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (a == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  uint32_t v = 0;
  switch (Chip0x()) {
    case 14: v = RegField990X(kOutConWord14, 10, 11); break;
    // Reading bits 3..4 as one value puts b in its low bit and a in its high bit, the layout of
    // the chip-14 field, so one split below serves both chips.
    case 32: v = RegField990X(kOutConWord32, 3, 4); break;
    // Returns with *a and *b untouched, so the caller must give them a value beforehand.
    default: return LP_OK;
  }
  *a = v / 2;
  *b = v & 1u;
  return LP_OK;
}

extern "C" uint32_t SetSendMode900x(uint32_t mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 14) return LP_OK;
  // Checked after the chip, so other chips answer LP_OK to any mode.
  if (mode > 1) return LP_OUT_OF_RANGE;
  SetRegField990X(kSendModeWord, 0, 0, static_cast<uint16_t>(mode));
  return LP_OK;
}

extern "C" uint32_t GetSendMode900x(uint32_t* mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() == 14) *mode = RegField990X(kSendModeWord, 0, 0);
  return LP_OK;
}
