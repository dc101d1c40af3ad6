// The two 9935 code-table builders (their difference, the level map, as data) and the gamma
// mapping of the classic path.
#include "engines/gray_code_tables_9935.h"

#include <algorithm>

#include "core/bit_order.h"
#include "core/level_code.h"
#include "core/numeric.h"

namespace lp {
namespace {

// Turns the R0 widths and the column unit shares of the weight stage into the tables that
// translate a 16 bit level into a display code. The level map, the field table and the divisor
// codes have to be complete first, because the gamma and grey codes are then read back through
// LookupLevel9935, which joins all three. That lookup takes its sub-frame count from the tables,
// while the builder takes it from the state. MapGammaToCodes9935 stands apart and reads the field
// and divisor words in a different layout.
constexpr int32_t kLevelMapWords = 1024;
constexpr int32_t kFieldWords = 512;
constexpr int32_t kGreyCodes = 3072;
constexpr int32_t kUnset = -1;

struct CodeMember {
  bool fourPoints;  // four points per sub-frame filled from below (else one, filled from above)
  bool rule20;      // 20 sub-frames: codes are ramps of (index + 3) x 64
};

constexpr CodeMember kSelector3 = {true, true};
constexpr CodeMember kSelector1 = {false, false};

// A point outside the map is dropped, and a later point on the same index replaces the earlier
// one, so the order of the calls decides ties.
void SetPoint(OeGammaTables& t, double x, int32_t value) {
  const int32_t i = TruncI32(x);
  if (i >= 0 && i < kLevelMapWords) t.levelmap[i] = value;
}

// Four points per sub-frame: q minimum steps into it, q = 3 .. 0; gaps take the point below.
void LevelMapFourPoints(OeCalcState& s, OeGammaTables& t, int32_t nsub) {
  double before = 0.0;  // r0Weight of the sub-frames before r
  for (int32_t r = 0; r < nsub; ++r) {
    if (r > 0) before = before + s.r0Weight[r - 1];
    // Going down from 3 lets the smallest q win when a small levelUnit puts several points on one
    // index.
    for (int32_t q = 3; q >= 0; --q) {
      const double x = r > 0 ? before + s.levelUnit * q : before;
      SetPoint(t, x, r > 0 ? q * 64 + t.tbl6to6[r] : 0);
    }
  }
  int32_t last = 0;
  for (int32_t i = 0; i < kLevelMapWords; ++i) {
    if (t.levelmap[i] == kUnset) {
      t.levelmap[i] = last;
    } else {
      last = t.levelmap[i];
    }
  }
}

// One point per sub-frame, half an R0 entry in; gaps take the point above, the top the highest.
void LevelMapOnePoint(OeCalcState& s, OeGammaTables& t, int32_t nsub) {
  double before = 0.0;
  for (int32_t r = 0; r < nsub; ++r) {
    if (r > 0) before = before + s.r0Weight[r - 1];
    SetPoint(t, TruncI32(before) + s.r0Weight[0] / 2.0, r > 0 ? t.tbl6to6[r] : 0);
  }
  // Index 0 also stops the downward search below, even if no other point was set.
  t.levelmap[0] = 0;
  int32_t highest = kLevelMapWords - 1;
  while (t.levelmap[highest] == kUnset) --highest;  // entry 0 is set
  for (int32_t i = highest + 1; i < kLevelMapWords; ++i) t.levelmap[i] = t.levelmap[highest];
  // Runs downward so that a filled gap passes its value on. With four equal R0 widths the points
  // lie at 128, 384, 640 and 896, so 129 to 384 take the code of sub-frame 1.
  for (int32_t i = highest - 1; i >= 1; --i) {
    if (t.levelmap[i] == kUnset) t.levelmap[i] = t.levelmap[i + 1];
  }
}

// Finds the entry that holds unit i by taking off the units of the entries before it. With
// colUnits 32 and 40, unit 50 leaves rest 18 in entry 1, stored as 18 x 128 = 2304 under group 4.
// Entries of 0 units are passed over, and a unit beyond the last entry gets value 0 in group 0.
void FieldTable(const OeCalcState& s, OeGammaTables& t, int32_t nt) {
  for (int32_t i = 0; i < kFieldWords; ++i) {
    int64_t rest = i;
    int32_t c = 0;
    int64_t value = 0;
    for (int32_t e = 0; e < nt; ++e) {
      if (s.colUnits[e] > rest) {
        c = e;
        value = rest << 7;
        break;
      }
      rest -= s.colUnits[e];
    }
    const uint32_t code = static_cast<uint32_t>(EncodeLevelCode12(static_cast<int32_t>(value)));
    t.fieldtable[i] = c > 0 ? code + (static_cast<uint32_t>(c + 3) << 12) : code;
  }
}

// One unit is 128 levels. Entry 0 is spread over the 1024 map indices, hence units x 128 / 1024 =
// units / 8: 32 units are 4096 levels and the divisor is 4. A later entry is divided by its levels
// per sub-frame, so the quotient is the sub-frame rank.
void DivisorCodes(const OeCalcState& s, OeGammaTables& t, int32_t nt, int32_t nsub) {
  for (int32_t g = 0; g < 4; ++g)
    t.segcode[g] = static_cast<uint32_t>(EncodeFloatCode(s.colUnits[0] / 8.0));
  for (int32_t g = 4; g <= nt + 2; ++g) {
    const double units = static_cast<double>(int64_t{s.colUnits[g - 3]} * 128);
    t.segcode[g] = static_cast<uint32_t>(EncodeFloatCode(units / nsub));
  }
}

void Build(const CodeMember& mb, OeCalcState* state, OeGammaTables* tables) {
  if (state == nullptr || tables == nullptr) return;
  OeCalcState& s = *state;
  OeGammaTables& t = *tables;
  const int32_t nsub = static_cast<int32_t>(s.nsub);
  if (nsub < 1 || nsub > static_cast<int32_t>(kOeSubFrames)) return;
  // The divisor codes read colUnits[nt - 1], so nt + 2 stays inside 64 entries.
  const int32_t nt =
      std::clamp(static_cast<int32_t>(s.nt), 0, static_cast<int32_t>(kOeEntries) - 1);

  BuildLevelMap(t.tbl6to6, t.tbl6to6Rank, nsub);

  int64_t r0Sum = 0;
  for (int32_t r = 0; r < nsub; ++r) r0Sum += s.r0[r];
  const double total =
      r0Sum == 0 ? 1.0 : static_cast<double>(r0Sum);  // an R0 total of 0 counts as 1
  // Scales the R0 widths to a sum of 1024, the length of the level map, so running sums of
  // r0Weight serve directly as map indices.
  for (int32_t r = 0; r < nsub; ++r) s.r0Weight[r] = 1024.0 * s.r0[r] / total;
  s.levelUnit = mb.fourPoints ? 1024.0 * s.stepFloor / total : 1024.0 / total;

  std::fill(t.levelmap, t.levelmap + kLevelMapWords, kUnset);
  if (mb.fourPoints) {
    LevelMapFourPoints(s, t, nsub);
  } else {
    LevelMapOnePoint(s, t, nsub);
  }
  FieldTable(s, t, nt);
  DivisorCodes(s, t, nt, nsub);

  const bool ramps = mb.rule20 && nsub == 20;
  // With nt = 10, indices 1 to 5 give 256 to 512 in steps of 64, and from index 6 on the code is
  // 0.
  auto ramp = [&](int32_t i) { return i < nt - 4 ? static_cast<uint32_t>((i + 3) * 64) : 0u; };
  s.gammacode[0] = 0;
  for (int32_t e = 1; e < static_cast<int32_t>(kGammaEntries); ++e) {
    const uint32_t code = ramps ? ramp(e) : LookupLevel9935(t, t.gammalevel[e]);
    t.gammacode[e] = code;
    s.gammacode[e] = code;
  }
  for (int32_t i = 0; i < kGreyCodes; ++i) {
    if (ramps) {
      t.graycode[i] = i > 0 ? ramp(i) : 0u;
    } else {
      // A negative decoded level is looked up as level 0.
      t.graycode[i] =
          LookupLevel9935(t, static_cast<uint32_t>(std::max(DecodeLevelIndex3072(i), 0)));
    }
  }
}

// x / code of a divisor code: x shifted by the exponent, over the mantissa (0 counts as 1).
uint64_t DivideByCode(uint64_t x, uint32_t code) {
  // Bit 14 picks the shift direction. Mantissa 2 with exponent 1 and bit 14 set stands for a
  // divisor of 4: 100 becomes 50, then 25.
  const uint64_t m = std::max<uint64_t>(code & 1023u, 1);
  const uint32_t e = (code >> 10) & 15u;
  return ((code & 0x4000u) != 0 ? x >> e : x << e) / m;
}

}  // namespace

// The upper 9 bits of the level pick the field word and the lower 7 are added to its decoded
// offset, giving the position inside the entry. Groups below 4 belong to entry 0 and go through
// the level map; the others combine the group with a sub-frame code.
uint32_t LookupLevel9935(const OeGammaTables& t, uint32_t level) {
  const uint32_t l = std::min(level, 65535u);
  const uint32_t f = t.fieldtable[l >> 7];
  const uint32_t g = f >> 12;
  const uint64_t v = (l & 127u) + (uint64_t{f & 511u} << ((f >> 9) & 7u));
  const uint64_t q = DivideByCode(v, t.segcode[std::min(g, 1023u)]);
  if (g < 4) return static_cast<uint32_t>(t.levelmap[std::min<uint64_t>(q, 1023)]);
  // A coarsely coded divisor can push the quotient past the last sub-frame, so it is held at the
  // last row.
  const uint64_t lastRow = std::clamp<uint32_t>(t.nsub, 1, kOeSubFrames) - 1;
  return g * 64u + t.tbl6to6[std::min(q, lastRow)];
}

// Rewrites kGammaEntries values in place, so a second call would take codes for levels. Here a
// field word is a 12 bit offset plus the group, and the divisor is indexed by the field, not by
// the group.
void MapGammaToCodes9935(uint16_t* table, const OeGammaTables* tables) {
  if (table == nullptr || tables == nullptr) return;
  const OeGammaTables& t = *tables;
  const uint64_t nsub = std::clamp<uint32_t>(t.nsub, 1, kOeSubFrames);
  const uint32_t shift = std::min(t.rshift, 31u);
  // Entry g - 3 of sub-frame 0: the width of group g; 0 counts as 1.
  auto width = [&](uint32_t g) {
    return std::max<uint64_t>(t.oetable[std::min(g - 3, kOeCells - 1)], 1);
  };
  for (int32_t i = 0; i < static_cast<int32_t>(kGammaEntries); ++i) {
    const uint32_t v = std::min<uint32_t>(table[i], t.gammamax);
    const uint32_t f = t.fieldtable[v >> 6];
    uint64_t x = uint64_t{(v & 63u) + (f & 4095u)} << shift;
    uint32_t g = f >> 12;
    uint32_t code = 0;
    if (g >= 4) {
      const uint64_t w = width(g);
      uint64_t q = 0;
      // A position past the whole group moves on to the next one. With width 10 and 4 sub-frames,
      // x = 45 leaves 5, which is divided by the next group's width.
      if (x >= w * nsub) {
        x -= w * nsub;
        ++g;
        q = x / width(g);
      } else {
        q = x / w;
      }
      code = g * 64u + t.tbl6to6[q % nsub];
    } else {
      const uint64_t d = std::max<uint64_t>(t.segcode[v >> 6] & 255u, 1);
      code = static_cast<uint32_t>(t.levelmap[std::min<uint64_t>(x / d, 255)]);
    }
    table[i] = static_cast<uint16_t>(code & 0xFFFFu);
  }
}

void BuildGrayCodeTables9935(OeCalcState* state, OeGammaTables* tables) {
  Build(kSelector3, state, tables);
}
void BuildGrayCodeTables9935Ip(OeCalcState* state, OeGammaTables* tables) {
  Build(kSelector1, state, tables);
}

}  // namespace lp
