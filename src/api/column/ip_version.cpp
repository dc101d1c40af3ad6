// The IP version and its derived flags (m_nQuomModePalu, m_nQuomMode, m_n16to16Version), the
// gamma bit depth, the 9931 little-error mode and the six 990X hand-over exports.
#include "api/column/ip_version.h"

#include <cstdint>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Holds at most 15 bits of the version, because SetIPVersionFor masks bit 15 off before it writes
// the word.
constexpr int32_t kVersionWord = 980;
constexpr int32_t kGammaBitsWord = 984;          // bits 7..11
constexpr int32_t kLittleErrorWord = 41;         // bit 5
constexpr int32_t kLittleErrorTableWord = 1026;  // bit 1 of every eighth word, 64 words
constexpr int32_t kLittleErrorTableWords = 64;
constexpr int32_t kMinGammaBits = 16;
constexpr int32_t kMaxGammaBits = 29;

// ---- Derived flags

// One flag value of a cell: a constant, or one of the rules below.
enum Flag : int8_t {
  kKeep = -1,      // m_nQuomMode keeps its value
  kHNonZero = -2,  // 1 when the extended layout's H is not 0, else 0
  kQ = -3,         // 1 when m_nQuomMode (after this row) is not 0, else 0
};

// Only quom and version may hold one of the negative Flag rules. ApplyFlags casts palu straight to
// unsigned, so palu has to be a plain 0 or 1.
struct Triple {
  int8_t palu, quom, version;
};

// A cell gives the flags for the extended and for the plain layout.
struct Cell {
  Triple extended, plain;
};

// For rows where the layout makes no difference to the flags.
constexpr Cell Same(Triple t) { return {t, t}; }
// The two layouts differ only in quom. An extended version with H = 3 gives 0, 1, 1 and one with H
// = 0 gives 0, 0, 0, while a plain version leaves m_nQuomMode alone and copies it, as 0 or 1, into
// the version flag.
constexpr Cell kLegacy = {{0, kHNonZero, kQ}, {0, kKeep, kQ}};

// One rule: a test on the version byte l, the layout and H, then a cell per chip group. The tests
// are lambdas without captures, so they convert to function pointers and the table can stay
// constexpr.
struct IpRow {
  bool (*matches)(uint32_t l, bool extended, uint32_t h);
  Cell id4And10;   // chip ids 4 and 10
  Cell id12Group;  // 12, 13, 17, 20
  Cell id7Group;   // 7, 8, 9, 11
  Cell otherChips;
};

bool Between(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }

// Rows tested from the top; the last takes every other version byte.
constexpr IpRow kIpRows[] = {
    {[](uint32_t l, bool, uint32_t) { return Between(l, 160, 207); }, kLegacy, Same({1, 1, 1}),
     Same({0, 1, 1}), kLegacy},
    {[](uint32_t l, bool, uint32_t) { return l == 208 || l == 210; },
     {{0, 1, 1}, {0, kKeep, kQ}},
     Same({1, 1, 2}),
     Same({1, 1, 2}),
     Same({1, 1, 2})},
    {[](uint32_t l, bool, uint32_t) { return l == 209; }, kLegacy, kLegacy, kLegacy, kLegacy},
    {[](uint32_t l, bool, uint32_t) { return Between(l, 211, 213); }, Same({0, 1, 1}),
     Same({1, 1, 2}), Same({1, 1, 2}), Same({1, 1, 2})},
    {[](uint32_t l, bool ext, uint32_t h) { return l == 214 && ext && (h == 9 || h == 10); },
     Same({1, 1, 2}), Same({1, 1, 2}), Same({1, 1, 2}), Same({1, 1, 2})},
    {[](uint32_t l, bool ext, uint32_t) { return l == 214 && ext; }, Same({0, 1, 1}),
     Same({1, 1, 2}), Same({1, 1, 2}), Same({1, 1, 2})},
    {[](uint32_t l, bool, uint32_t) { return l == 215 || l == 216; }, Same({0, 1, 1}),
     Same({1, 1, 3}), Same({1, 1, 3}), Same({1, 1, 3})},
    {[](uint32_t l, bool, uint32_t) { return l == 217 || l == 223 || l >= 228; }, Same({1, 1, 3}),
     Same({1, 1, 3}), Same({1, 1, 3}), Same({1, 1, 3})},
    {[](uint32_t l, bool, uint32_t) { return Between(l, 144, 159); }, Same({0, 1, 1}),
     Same({1, 1, 2}), Same({1, 1, 2}), Same({1, 1, 2})},
    {[](uint32_t, bool, uint32_t) { return true; }, Same({0, 1, 1}), Same({1, 1, 3}),
     Same({1, 1, 3}), Same({1, 1, 3})},
};

// The returned reference points into the static table, so it stays valid after the call. A chip id
// in none of the three groups falls to otherChips.
const Cell& CellFor(const IpRow& row, uint32_t chip) {
  if (chip == 4 || chip == 10) return row.id4And10;
  if (InChipSet(chip, {12, 13, 17, 20})) return row.id12Group;
  if (InChipSet(chip, {7, 8, 9, 11})) return row.id7Group;
  return row.otherChips;
}

// The order matters: m_nQuomMode must be settled before the version flag is derived, since kQ
// reads the new value and not the one from the previous version.
void ApplyFlags(const Triple& t, uint32_t h) {
  m_nQuomModePalu = static_cast<uint32_t>(t.palu);
  if (t.quom == kHNonZero) m_nQuomMode = h != 0 ? 1 : 0;
  else if (t.quom != kKeep) m_nQuomMode = static_cast<uint32_t>(t.quom);
  const uint32_t q = m_nQuomMode != 0 ? 1 : 0;
  m_n16to16Version = t.version == kQ ? q : static_cast<uint32_t>(t.version);
}

// For l = 202 the answer depends on m_nQuomMode as the previous version left it, so this has to
// run before ApplyFlags. Other bytes outside 160..189 give 0.
uint32_t OldVersionFlag(uint32_t l) {
  if (l == 0) return 0;
  if (Between(l, 160, 189)) return 1;
  return l == 202 && m_nQuomMode != 0 ? 1 : 0;
}

// Example: v = 0x89D6 has bit 15 set, so it is extended with l = 214 and h = 9. The row for 214
// with H 9 or 10 gives 1, 1, 2 on every chip, and word 980 becomes 0x09D6.
uint32_t SetIPVersionFor(uint32_t v, uint32_t* old) {
  // Control card 2 uses the extended layout even when bit 15 is clear.
  const bool extended = m_nControlCardID == 2 || ((v >> 15) & 1u) != 0;
  const uint32_t l = v & 0xFFu;
  const uint32_t h = extended ? (v >> 8) & 0x7Fu : 0;
  // A plain version leaves m_nIPVersionFlag as it was.
  if (extended) m_nIPVersionFlag = (v >> 15) & 1u;
  *old = OldVersionFlag(l);
  // The first match wins, so a narrow row must stand above a wider one: 214 with H 9 or 10 comes
  // before extended 214 in general. A plain 214 matches neither and reaches the last row, which
  // accepts everything, so one cell is always applied.
  for (const IpRow& row : kIpRows) {
    if (!row.matches(l, extended, h)) continue;
    const Cell& cell = CellFor(row, nchipID);
    ApplyFlags(extended ? cell.extended : cell.plain, h);
    break;
  }
  m_nSetIPFlag = 1;
  m_nIPVersion = l;
  // Word 980 is assigned directly; a load clears the image and writes the version again.
  SetMainWord(kVersionWord, static_cast<uint16_t>(extended ? v & 0x7FFFu : l));
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetIPVersion(uint32_t version, uint32_t* old) {
  if (Is990XChip(nchipID)) return SetIPVersion990X(version, old);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  if (old == nullptr) return LP_OUT_OF_RANGE;
  return SetIPVersionFor(version, old);
}

// Bit 15 was dropped on writing, so a version set as 0x89D6 reads back as 0x09D6. The global is
// refreshed from the image on the way.
extern "C" uint32_t GetIPVersion(uint32_t* version) {
  if (Is990XChip(nchipID)) return GetIPVersion990X(version);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  if (version == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t word = MainWord(kVersionWord);
  m_nIPVersion = m_nControlCardID == 2 ? word & 0xFFu : word;
  *version = word;
  return LP_OK;
}

// The global and the image both hold the offset from 16, not the depth itself: 18 bits is stored
// as 2, and the maximum of 29 as 13, which fits the five-bit field.
extern "C" uint32_t SetGammaBits(int32_t bits) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (bits < kMinGammaBits || bits > kMaxGammaBits) return LP_OUT_OF_RANGE;
  const uint32_t code = static_cast<uint32_t>(bits - kMinGammaBits);
  // Has to compare before the next line overwrites the old code.
  if (code != m_nGammaBits) bUnchangedSinceLoad = 0;
  m_nGammaBits = code;
  SetRegField(kGammaBitsWord, 7, 11, static_cast<uint16_t>(code), 0, 0);
  return LP_OK;
}

// Answers from the global, not from word 984.
extern "C" uint32_t GetGammaBits(uint32_t* bits) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (bits == nullptr) return LP_OUT_OF_RANGE;
  *bits = m_nGammaBits + kMinGammaBits;
  return LP_OK;
}

extern "C" uint32_t SetLittleErrorMode(uint32_t mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode > 1) return LP_OUT_OF_RANGE;
  // Cleared on every accepted call, without comparing the old mode and before the chip test.
  bUnchangedSinceLoad = 0;
  if (nchipID != 20 && nchipID != 13) return LP_OK;
  SetRegField(kLittleErrorWord, 5, 5, static_cast<uint16_t>(mode), 0, 0);
  // The table bits are the inverse of the mode: mode 1 clears bit 1 and mode 0 sets it, in words
  // 1026, 1034 and so on up to 1026 + 8 * 63 = 1530.
  for (int32_t k = 0; k < kLittleErrorTableWords; ++k) {
    SetRegField(kLittleErrorTableWord + 8 * k, 1, 1, static_cast<uint16_t>(1 - mode), 0, 0);
  }
  return LP_OK;
}

// Reads only the bit in word 41, which holds the mode uninverted; the table words are not
// consulted.
extern "C" uint32_t GetLittleErrorMode(uint32_t* mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  uint16_t bit = 0;
  GetRegField(kLittleErrorWord, 5, 5, &bit, 0, 0);
  *mode = bit;
  return LP_OK;
}

// Exports of the 6619 family that only hand over to their 990X twins.
extern "C" uint32_t SetDoubleClk(uint32_t value) { return SetDoubleClk990X(value); }
extern "C" uint32_t GetDoubleClk(uint32_t* value) { return GetDoubleClk990X(value); }
extern "C" uint32_t SetCorrection(uint32_t value) { return SetCorrection990X(value); }
extern "C" uint32_t GetCorrection(uint32_t* value) { return GetCorrection990X(value); }
extern "C" uint32_t SetICNumPerLine(uint32_t value) { return SetICNumPerLine990X(value); }
extern "C" uint32_t GetICNumPerLine(uint32_t* value) { return GetICNumPerLine990X(value); }
