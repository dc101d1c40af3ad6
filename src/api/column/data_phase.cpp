// The data phase of the column drivers: each chip keeps its per-colour phase in its own place
// (chip 24's biased words, the field-map chips' triples, the register chips' globals).
#include "api/column/data_phase.h"

#include <cstdint>

#include "core/colour_order.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/column.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

constexpr int64_t kPhaseWord24 = 1016;   // bits 0..6 red, 8..14 green, each + 64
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

bool IsOlderColumnChip(uint32_t id) { return (id >= 4 && id <= 13) || id == 17 || id == 20; }

// Chip 24 takes -64..63 (a value below -64 as -64) and stores it + 64 in seven bits.
uint16_t Biased24(uint32_t v) {
  const int32_t phase = static_cast<int32_t>(v);
  const int32_t clamped = phase < -kPhaseBias24 ? -kPhaseBias24 : (phase > 63 ? 63 : phase);
  return static_cast<uint16_t>(clamped + kPhaseBias24);
}

bool AllBelow(uint32_t limit, uint32_t r, uint32_t g, uint32_t b) {
  return r < limit && g < limit && b < limit;
}

// A triple value holding one 2-bit phase three times.
uint32_t Repeated(uint16_t phase) { return uint32_t{phase} * 21u; }

struct Channels {
  uint16_t o0, o1, o2;
};
Channels Reordered(uint32_t r, uint32_t g, uint32_t b) {
  Channels c{};
  ReorderRgbWords(static_cast<uint16_t>(r), static_cast<uint16_t>(g), static_cast<uint16_t>(b),
                  &c.o0, &c.o1, &c.o2);
  return c;
}

uint32_t Mix(uint16_t high, uint16_t mid, uint16_t low) {
  return uint32_t{high} * 16u + uint32_t{mid} * 4u + low;
}

// With the second pad on, each colour's triple value carries the three channels' phases in
// a rotation of its own (the hub board's rotation differs on the 9958).
RegFieldTriple Rotated(const Channels& c, bool hubBoard) {
  if (hubBoard) return {{Mix(c.o2, c.o0, c.o1), Mix(c.o0, c.o1, c.o2), Mix(c.o1, c.o2, c.o0)}};
  return {{Mix(c.o1, c.o0, c.o2), Mix(c.o2, c.o1, c.o0), Mix(c.o0, c.o2, c.o1)}};
}

// Bit 0 of the second pad value: the 9958's phases are reordered and rotated.
bool SecondPadBit() { return ((MainWord(kMPadWord) >> 2) & 1u) != 0; }

// Read back under the setter's own test, so that every second pad value gives back the phases
// that were set.
Phases Read9958() {
  if (SecondPadBit()) return Restored(SK2X, 2);
  return {SK2X.v[0] & 3u, SK2X.v[1] & 3u, SK2X.v[2] & 3u};
}

void Set9953Phase(uint32_t r, uint32_t g, uint32_t b) {
  const Channels c = Reordered(r, g, b);
  const RegFieldTriple same{{Repeated(c.o0), Repeated(c.o1), Repeated(c.o2)}};
  if (m_n9950 != 0) {
    ZQ9950_COL21030 = same;
  } else {
    COL_RGB_9953 = SecondPadBit() ? Rotated(c, false) : same;
  }
}

void Set9958Phase(uint32_t r, uint32_t g, uint32_t b) {
  if (!SecondPadBit()) {
    SK2X = {{r * 21u, g * 21u, b * 21u}};  // not reordered
    return;
  }
  SK2X = Rotated(Reordered(r, g, b), m_nHubBoardFlag != 0);
}

constexpr int32_t kPhaseWordR = 16;     // register chips: bits 14..15 red
constexpr int32_t kPhaseWordG = 17;     // bit 0 green
constexpr int64_t kPhaseLongWord = 69;  // 32-bit-word chips: bits 10..12, 13..15, 16..18

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetDataPhase(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const uint32_t chip = nchipID;
  // The range checks come first, so that a refused phase changes nothing.
  if (chip == 33 || chip == 36 || chip == 28 || chip == 30 || chip == 31) {
    if (!AllBelow(4, r, g, b)) return LP_OUT_OF_RANGE;
  } else if (IsOlderColumnChip(chip)) {
    if (r > 3 || g > 1) return LP_OUT_OF_RANGE;  // blue is not kept
  } else if (chip != 22 && chip != 24) {
    if (!AllBelow(8, r, g, b)) return LP_OUT_OF_RANGE;
  }
  bUnchangedSinceLoad = 0;  // on every accepted call, a repeat included
  switch (chip) {
    case 22: break;
    case 24:
      SetRegField(kPhaseWord24, 0, 6, Biased24(r), 0, 0);
      SetRegField(kPhaseWord24, 8, 14, Biased24(g), 0, 0);
      SetRegField(kPhaseWordB24, 0, 6, Biased24(b), 0, 0);
      break;
    case 33:
    case 36: Set9953Phase(r, g, b); break;
    case 28:
    case 30:
    case 31: Set9958Phase(r, g, b); break;
    default:
      if (IsOlderColumnChip(chip)) {
        if (r == m_nDataPhaseR && g == m_nDataPhaseG) break;
        m_nDataPhaseR = r;
        m_nDataPhaseG = g;
        SetRegField(kPhaseWordR, 14, 15, static_cast<uint16_t>(r), 0, 0);
        SetRegField(kPhaseWordG, 0, 0, static_cast<uint16_t>(g), 0, 0);
        break;
      }
      m_nDataPhaseR = r;
      m_nDataPhaseG = g;
      m_nDataPhaseB = b;
      SetLongField(kPhaseLongWord, 10, 12, r);
      SetLongField(kPhaseLongWord, 13, 15, g);
      SetLongField(kPhaseLongWord, 16, 18, b);
      break;
  }
  return LP_OK;
}

extern "C" uint32_t GetDataPhase(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  Phases p{};
  switch (nchipID) {
    case 22: return LP_OK;
    case 24:
      p = {Phase24(MainWord(kPhaseWord24), 0), Phase24(MainWord(kPhaseWord24), 8),
           Phase24(MainWord(kPhaseWordB24), 0)};
      break;
    case 33: p = Restored(COL_RGB_9953, 2); break;
    case 36: p = Restored(m_n9950 != 0 ? ZQ9950_COL21030 : COL_RGB_9953, 2); break;
    case 28:
    case 30:
    case 31: p = Read9958(); break;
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
