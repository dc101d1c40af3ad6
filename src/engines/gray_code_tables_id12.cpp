// The five chip-12 code-table builders: one builder, each member's code layout a row of data,
// and one level lookup.
#include "engines/gray_code_tables_id12.h"

#include <algorithm>

#include "core/level_code.h"
#include "core/numeric.h"
#include "engines/helpers_9935.h"

namespace lp {
namespace {

// How the fixed columns of the level map are cut into parts.
enum class Parts : uint8_t {
  kHalves,    // two per column: a adds W[0][0] x (h + 1)
  kQuarters,  // four per column: a adds W[0][0] + W[0][1] x h / 4
  kWhole,     // one per column: a adds W[0][0 .. c + 1]
};

struct CodeMember {
  bool deltaUnits;     // U = min(Wsum / stepFloor, 1006); else U = (F - 1 + extra) x n x parts
  int32_t extraFixed;  // fixed entries are 0 .. F - 1 + extraFixed
  int32_t parts;       // parts per fixed column
  Parts partRule;
  double lower[3];  // U lowered per latched fixed entry 0, 1, and 2 and up
  bool roundHalf;   // level-map index trunc(a + 0.5), else trunc(a)
  int32_t
      groupOffset;  // group of a later column c is c + groupOffset x F (or c - 1: -1 with kWhole)
  int32_t fixedGroupsF;  // groups below fixedGroupsF x F are fixed
};

constexpr CodeMember kFix1Mode0 = {false, 0, 2, Parts::kHalves, {0.0, 1.0, 2.0}, true, 1, 2};
constexpr CodeMember kFix1 = {true, 0, 2, Parts::kHalves, {0.0, 0.0, 0.0}, true, 1, 2};
constexpr CodeMember kFix2Mode0 = {false, 0, 4, Parts::kQuarters, {0.0, 2.0, 4.0}, true, 3, 4};
constexpr CodeMember kFix2 = {true, 0, 4, Parts::kQuarters, {0.0, 0.0, 0.0}, true, 3, 4};
constexpr CodeMember kFix0 = {false, 1, 1, Parts::kWhole, {1.0, 1.0, 1.0}, false, 0, 1};

constexpr double kDeltaUnitsMax = 1006.0;
constexpr int32_t kLevelMapSize = 1024;
constexpr int32_t kSegCodes = 1024;

// A 32-bit product, wrapping as the chip's arithmetic does.
int32_t Times128(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) * 128u); }

// The layout of one run: where the fixed part ends and how groups are numbered.
struct Layout {
  int32_t n;            // sub-frames
  int32_t m;            // entries per sub-frame
  int32_t f;            // fix value
  int64_t fixedEnd;     // fixed entries are 0 .. fixedEnd - 1
  int64_t fixedGroups;  // groups below it are fixed
  int64_t offset;       // group of a later column c is c + offset
};

// The latch factor of an entry: its mark plus the sub-frame's latch fraction, at most 1.
double LatchFactor(const OeCalcState& s, int32_t sf, int32_t idx) {
  return std::min(s.segLatch[idx] + s.latchtblF[sf], 1.0);
}

// The code of level x (0..65535) through the field table, segment codes and level map.
uint32_t LookUp(const OeGammaTables& t, const Layout& lay, int32_t x) {
  const uint32_t w = t.fieldtable[static_cast<uint32_t>(x) >> 7];
  const uint32_t y0 = (static_cast<uint32_t>(x) & 127u) + ((w & 511u) << ((w >> 9) & 7u));
  const uint32_t g = w >> 12;
  const uint32_t d = g < static_cast<uint32_t>(kSegCodes) ? t.segcode[g] : 0u;
  const uint32_t k = (d >> 10) & 15u;
  const uint32_t mantissa = (d & 1023u) == 0 ? 1u : (d & 1023u);
  const uint32_t y = (d & 0x4000u) != 0 ? y0 >> k : y0 << k;
  uint32_t q = y / mantissa;
  if (static_cast<int64_t>(g) < lay.fixedGroups) {
    return static_cast<uint32_t>(t.levelmap[std::min<uint32_t>(q, kLevelMapSize - 1)]);
  }
  const uint32_t rows = std::min<uint32_t>(t.nsub, 64);
  if (rows == 0 || q > rows - 1) q = 63;
  return g * 64 + t.tbl6to6[q];
}

// Steps 1 to 3: the frame units U, the weighted sum of the fixed entries and the adjusted
// weights.
double AdjustWeights(const CodeMember& mb, OeCalcState& s, const Layout& lay,
                     bool unitsOnly = false) {
  double units = static_cast<double>(int64_t{lay.f} - 1 + mb.extraFixed) * lay.n * mb.parts;
  const int64_t fixedIn = std::min<int64_t>(lay.fixedEnd, lay.m);
  int32_t wsum = 0;
  for (int32_t sf = 0; sf < lay.n; ++sf) {
    double row = 0.0;
    for (int32_t e = 0; e < fixedIn; ++e) {
      const int32_t idx = sf * lay.m + e;
      row = row + s.segwidth[idx] * LatchFactor(s, sf, idx);
      if (s.segLatch[idx] == 0.0) units = units - mb.lower[std::min(e, 2)];
    }
    wsum = TruncI32(wsum + row);
  }
  if (mb.deltaUnits) units = std::min(wsum / s.stepFloor, kDeltaUnitsMax);
  if (unitsOnly) return units;
  for (int32_t sf = 0; sf < lay.n; ++sf) {
    for (int32_t e = 0; e < lay.m; ++e) {
      const int32_t idx = sf * lay.m + e;
      s.segWeightAdj[idx] =
          wsum != 0 ? units * s.segwidth[idx] * LatchFactor(s, sf, idx) / wsum : 0.0;
    }
  }
  return units;
}

// Step 4: the first (sub-frame, part, column) to reach a position keeps it; positions no one
// reached repeat the entry below.
void BuildLevelMap(const CodeMember& mb, const OeCalcState& s, OeGammaTables& t,
                   const Layout& lay) {
  std::fill(t.levelmap, t.levelmap + kLevelMapSize, -1);
  t.levelmap[0] = 0;
  auto w0 = [&](int64_t e) { return e < lay.m ? s.segWeightAdj[e] : 0.0; };  // sub-frame 0
  const int64_t fixedIn = std::min<int64_t>(lay.fixedEnd, lay.m);
  // Columns past the row's end all land where column m does; the first of them keeps it.
  const int64_t columns = std::min<int64_t>(lay.f, int64_t{lay.m} + 1);
  double complete = 0.0;  // fixed weights of sub-frames 1 .. s - 1
  for (int32_t sf = 0; sf < lay.n; ++sf) {
    if (sf >= 2) {
      for (int32_t e = 0; e < fixedIn; ++e)
        complete = complete + s.segWeightAdj[(sf - 1) * lay.m + e];
    }
    for (int32_t h = 0; h < mb.parts; ++h) {
      for (int64_t c = 0; c < columns; ++c) {
        double a = complete;
        if (sf > 0) {
          if (mb.partRule == Parts::kWhole) {
            for (int64_t e = 0; e <= c + 1; ++e) a = a + w0(e);
          } else {
            for (int64_t e = 1; e <= c - 1; ++e) a = a + w0(e);
            if (c > 0) {
              a = mb.partRule == Parts::kHalves ? a + w0(0) * (h + 1) : a + w0(0) + w0(1) * h / 4.0;
            }
          }
        }
        const int32_t i = TruncI32(mb.roundHalf ? a + 0.5 : a);
        if (i < 0 || i >= kLevelMapSize || t.levelmap[i] != -1) continue;
        const int64_t code = sf == 0 ? 0 : c * 64 * mb.parts + h * 64 + t.tbl6to6[sf];
        t.levelmap[i] = static_cast<int32_t>(code);
      }
    }
  }
  for (int32_t i = 1; i < kLevelMapSize; ++i) {
    if (t.levelmap[i] == -1) t.levelmap[i] = t.levelmap[i - 1];
  }
}

// Step 6: the segment codes of the layout's groups (the others stay).
void BuildSegCodes(const OeCalcState& s, OeGammaTables& t, const Layout& lay, double units) {
  int64_t fixedShare = 0;
  for (int64_t e = 0; e < std::min<int64_t>(lay.fixedEnd, lay.m); ++e) fixedShare += s.colUnits[e];
  const double fixedCode = static_cast<double>(fixedShare) / (units / 128.0);
  const int64_t groups = std::min<int64_t>(lay.m + lay.offset, kSegCodes);
  for (int64_t g = 0; g < groups; ++g) {
    if (g < lay.fixedGroups) {
      t.segcode[g] = static_cast<uint32_t>(EncodeFloatCode(fixedCode));
    } else {
      const int32_t col = static_cast<int32_t>(g - lay.offset);
      t.segcode[g] = static_cast<uint32_t>(
          EncodeFloatCode(static_cast<double>(Times128(s.colUnits[col])) / lay.n));
    }
  }
}

// Step 5: the field table over the column units.
void BuildFieldTable(const OeCalcState& s, OeGammaTables& t, const Layout& lay) {
  for (int32_t v = 0; v < 512; ++v) {
    int32_t r = v;
    int32_t col = 0;
    int32_t offset = 0;
    for (int32_t e = 0; e < lay.m; ++e) {
      if (r < s.colUnits[e]) {
        col = e;
        offset = r;
        break;
      }
      r -= s.colUnits[e];
    }
    if (col < lay.fixedEnd) {
      t.fieldtable[v] = static_cast<uint32_t>(EncodeLevelCode12(v * 128));
    } else {
      const int64_t group = col + lay.offset;
      t.fieldtable[v] = static_cast<uint32_t>(group * 4096 + EncodeLevelCode12(offset * 128));
    }
  }
}

void Build(const CodeMember& mb, OeCalcState* state, OeGammaTables* tables,
           bool segCodesOnly = false) {
  if (state == nullptr || tables == nullptr) return;
  OeCalcState& s = *state;
  OeGammaTables& t = *tables;
  Layout lay;
  lay.n = std::clamp(static_cast<int32_t>(s.nsub), 0, static_cast<int32_t>(kOeSubFrames));
  lay.m = std::clamp(static_cast<int32_t>(s.nt), 0, static_cast<int32_t>(kOeEntries));
  lay.f = s.fixvalue;
  lay.fixedEnd = int64_t{lay.f} + mb.extraFixed;
  lay.fixedGroups = int64_t{mb.fixedGroupsF} * lay.f;
  lay.offset = mb.partRule == Parts::kWhole ? -1 : int64_t{mb.groupOffset} * lay.f;

  if (segCodesOnly) {
    BuildSegCodes(s, t, lay, AdjustWeights(mb, s, lay, true));
    return;
  }
  BuildLevelMapFilled(t.tbl6to6, t.tbl6to6Rank, lay.n);
  const double units = AdjustWeights(mb, s, lay);
  BuildLevelMap(mb, s, t, lay);
  BuildFieldTable(s, t, lay);
  BuildSegCodes(s, t, lay, units);

  // Steps 8 and 9: the gamma codes and the grey-to-code table.
  s.gammacode[0] = 0;
  for (int32_t i = 1; i < static_cast<int32_t>(kGammaEntries); ++i) {
    const int64_t x = std::min<int64_t>(int64_t{t.gammalevel[1] / 2} + t.gammalevel[i], 65535);
    const uint32_t code = LookUp(t, lay, static_cast<int32_t>(x));
    t.gammacode[i] = code;
    s.gammacode[i] = code;
  }
  for (int32_t i = 0; i < 3072; ++i) {
    int32_t x = DecodeLevelIndex3072(i);
    if (s.align65535 != 0) x = TruncI32(x * s.unitWeight);
    t.graycode[i] = LookUp(t, lay, std::clamp(x, 0, 65535));
  }
}

}  // namespace

void BuildGrayCodeTablesId12Fix1Mode0(OeCalcState* state, OeGammaTables* tables) {
  Build(kFix1Mode0, state, tables);
}
void BuildGrayCodeTablesId12Fix1(OeCalcState* state, OeGammaTables* tables) {
  Build(kFix1, state, tables);
}
void BuildGrayCodeTablesId12Fix2Mode0(OeCalcState* state, OeGammaTables* tables) {
  Build(kFix2Mode0, state, tables);
}
void BuildGrayCodeTablesId12Fix2(OeCalcState* state, OeGammaTables* tables) {
  Build(kFix2, state, tables);
}
void BuildGrayCodeTablesId12Fix0(OeCalcState* state, OeGammaTables* tables) {
  Build(kFix0, state, tables);
}

void BuildSegCodesId12(void (*builder)(OeCalcState*, OeGammaTables*), OeCalcState* state,
                       OeGammaTables* tables) {
  const struct {
    void (*builder)(OeCalcState*, OeGammaTables*);
    const CodeMember* member;
  } kBuilders[] = {{BuildGrayCodeTablesId12Fix1Mode0, &kFix1Mode0},
                   {BuildGrayCodeTablesId12Fix1, &kFix1},
                   {BuildGrayCodeTablesId12Fix2Mode0, &kFix2Mode0},
                   {BuildGrayCodeTablesId12Fix2, &kFix2},
                   {BuildGrayCodeTablesId12Fix0, &kFix0}};
  for (const auto& b : kBuilders) {
    if (b.builder == builder) Build(*b.member, state, tables, true);
  }
}

}  // namespace lp
