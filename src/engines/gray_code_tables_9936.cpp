// The three 9936 code-table builders: one algorithm, each member's sub-field layout as data.
#include "engines/gray_code_tables_9936.h"

#include <algorithm>

#include "core/level_code.h"
#include "core/numeric.h"
#include "engines/helpers_9935.h"

namespace lp {
namespace {

// Turns the segment widths and column units held in state into lookup tables, then runs levels
// through them to get output codes. Build rescales the widths, places the fixed sub-fields in
// levelmap, and fills fieldtable and segcode from the column units. DecodeLevel9936 reads all
// three, so Build calls it only at the end, for the gamma and grey codes. Group 0 of a field word
// leads through levelmap, a higher group straight to tbl6to6.
struct CodeMember {
  int32_t subFieldsPerEntry;  // E = subFieldsPerEntry x (F + 1)
  double topAdd;              // top = W / stepFloor + topAdd
  int32_t quarter;            // q = e mod quarter, q x A[0][1] / quarter; h = e / quarter mod 2
  bool padSkips;  // with mpadflag, e a multiple of quarter or at most quarter starts at 0
};

// In each row subFieldsPerEntry is twice quarter, so g = e / (2 x quarter) runs 0 .. F and the
// widths summed for a start end at entry F + 1, the last fixed one.
constexpr CodeMember kFix2 = {8, 2.0, 4, true};
constexpr CodeMember kFix1 = {4, 1.0, 2, true};
constexpr CodeMember kFix0 = {2, 1.0, 1, false};

// Keeps the fixed head (F + 2 entries) within one row of the OE table.
constexpr int32_t kMaxFixed = static_cast<int32_t>(kOeEntries) - 2;
constexpr double kTopMax = 3840.0;
// The divisor code of 8191.x: mantissa 1023 at exponent -3, the largest the chip takes.
constexpr uint32_t kLargestDivisorCode = 0x4FFF;

// From 8192 up, a shift of 3 would need mantissa 1024, one more than its ten bits hold.
uint32_t DivisorCode(double v) {
  if (v >= 8192.0) return kLargestDivisorCode;
  return static_cast<uint32_t>(EncodeFloatCodeClamped(v, 12, 3));
}

void Build(const CodeMember& mb, OeCalcState* state, OeGammaTables* tables) {
  if (state == nullptr || tables == nullptr) return;
  OeCalcState& s = *state;
  OeGammaTables& t = *tables;
  const int32_t nsub =
      std::clamp(static_cast<int32_t>(s.nsub), 0, static_cast<int32_t>(kOeSubFrames));
  const int32_t nt = std::clamp(static_cast<int32_t>(s.nt), 0, static_cast<int32_t>(kOeEntries));
  const int32_t realnt =
      std::clamp(static_cast<int32_t>(s.realnt), 0, static_cast<int32_t>(kOeEntries));
  const int32_t f = std::clamp(s.fixvalue, 0, kMaxFixed);
  const int32_t fixed = f + 2;                               // K
  const int32_t subFields = mb.subFieldsPerEntry * (f + 1);  // E
  auto cell = [&](int32_t r, int32_t k) { return r * nt + k; };

  BuildLevelMapFilled(t.tbl6to6, t.tbl6to6Rank, nsub);

  // The running total is truncated after each sub-frame, not once at the end: two sub-frames of
  // 10.6 give 10, then 20, not 21.
  int32_t w = 0;
  for (int32_t r = 0; r < nsub; ++r) {
    double sum = w;
    for (int32_t k = 0; k < fixed; ++k) sum = sum + s.segwidth[cell(r, k)];
    w = TruncI32(sum);
  }
  const double top = std::min(w / s.stepFloor + mb.topAdd, kTopMax);
  for (int32_t r = 0; r < nsub; ++r) {
    for (int32_t k = 0; k < nt; ++k) s.segWeightAdj[cell(r, k)] = top * s.segwidth[cell(r, k)] / w;
  }
  auto adj = [&](int32_t r, int32_t k) { return s.segWeightAdj[cell(r, k)]; };

  // Level map of the fixed part: the first start to reach a position keeps it.
  std::fill(t.levelmap, t.levelmap + 1024, -1);
  t.levelmap[0] = 0;
  double before = 0.0;  // fixed weights of sub-frames 1 .. r
  for (int32_t r = 0; r < nsub; ++r) {
    if (r >= 1) {
      for (int32_t k = 0; k < fixed; ++k) before = before + adj(r, k);
    }
    for (int32_t e = 0; e < subFields; ++e) {
      double start = 0.0;
      const bool padded =
          mb.padSkips && s.mpadflag != 0 && (e % mb.quarter == 0 || e <= mb.quarter);
      if (!(r == 0 && e == 0) && !padded) {
        // With quarter 4, e = 13 gives g = 1, h = 1, q = 1: the start adds a quarter of A[0][1],
        // all of A[r][1] and A[r][2], and the code stored is 832 + tbl6to6[r].
        const int32_t g = e / (2 * mb.quarter);
        const int32_t h = (e / mb.quarter) & 1;
        const int32_t q = e % mb.quarter;
        start = before + adj(0, 0);
        if (mb.quarter > 1) start = start + q * adj(0, 1) / static_cast<double>(mb.quarter);
        start = start + h * adj(r, 1);
        for (int32_t d = 2; d <= g + 1; ++d) start = start + adj(r, d);
      }
      const int32_t rounded = TruncI32(start + 0.5);
      if (rounded < 0) continue;  // a negative width places nothing
      const int32_t c = CompressLevel1024(rounded);
      if (c < 1024 && t.levelmap[c] == -1) t.levelmap[c] = e * 64 + t.tbl6to6[r];
    }
  }
  for (int32_t i = 1; i < 1024; ++i) {
    if (t.levelmap[i] == -1) t.levelmap[i] = t.levelmap[i - 1];
  }

  // Field table: the entry that holds each of the 512 level units and the offset in it.
  const int32_t groupOfFirstGrown = subFields;
  for (int32_t i = 0; i < 512; ++i) {
    int32_t v = i;
    int32_t k = 0;
    int32_t offset = 0;
    // Units 10, 20, 30 put i = 35 in entry 2 at offset 5. An i past all the units keeps k = 0 and
    // so falls to the fixed part.
    for (int32_t c = 0; c < realnt; ++c) {
      if (v < s.colUnits[c]) {
        k = c;
        offset = v;
        break;
      }
      v = v - s.colUnits[c];
    }
    if (k < fixed) {
      t.fieldtable[i] = static_cast<uint32_t>(EncodeLevelCode12(i * 128));
    } else {
      // Grown groups start at E, which is at least 2, so group 0 can only mean the fixed head.
      const uint32_t group = static_cast<uint32_t>(k - fixed + groupOfFirstGrown);
      t.fieldtable[i] = group * 4096u + static_cast<uint32_t>(EncodeLevelCode12(offset * 128));
    }
  }

  int32_t unitsFixed = 0;
  for (int32_t k = 0; k < fixed; ++k) unitsFixed += s.colUnits[k];
  const int32_t groups = std::min(realnt - fixed + subFields, 1024);
  for (int32_t j = 0; j < groups; ++j) {
    // A divisor is the number of levels per step. 60 fixed units over a top of 3840 give 2 levels
    // per map position; a grown entry of 30 units over 64 sub-frames gives 60 levels per row.
    if (j < subFields) {
      t.groupcode[j] = DivisorCode(unitsFixed / (top / 128.0));
    } else {
      t.groupcode[j] =
          DivisorCode(s.colUnits[j - subFields + fixed] * 128 / static_cast<double>(nsub));
    }
  }
  // Stored per 128-level unit, not per group, because the decoder indexes it with the same n as
  // fieldtable.
  for (int32_t i = 0; i < 512; ++i)
    t.segcode[i] = t.groupcode[std::min(t.fieldtable[i] >> 12, 1023u)];

  s.gammacode[0] = 0;
  for (int32_t i = 1; i < 256; ++i) {
    const uint32_t code =
        DecodeLevel9936(t, static_cast<int32_t>(std::min(t.gammalevel[i], 65535u)));
    // Limited to 65535 while still unsigned; a huge level cast first could turn negative and
    // decode as 0.
    t.gammacode[i] = code;
    s.gammacode[i] = code;
  }
  for (int32_t x = 0; x < 3072; ++x) {
    int32_t v = DecodeLevelIndex3072(x);
    if (s.align65535 != 0) v = TruncI32(v * s.unitWeight);
    t.graycode[x] = DecodeLevel9936(t, v);
  }
}

}  // namespace

uint32_t DecodeLevel9936(const OeGammaTables& t, int32_t level) {
  const uint32_t v = static_cast<uint32_t>(std::clamp(level, 0, 65535));
  const uint32_t n = v >> 7;
  const uint32_t f = t.fieldtable[n];
  const uint32_t s = t.segcode[n];
  const uint64_t y = (v & 127u) + (static_cast<uint64_t>(f & 511u) << ((f >> 9) & 7u));
  const uint64_t m = (s & 1023u) == 0 ? 1u : (s & 1023u);
  const uint32_t e = (s >> 10) & 15u;
  const uint64_t z = (s & 0x4000u) != 0 ? (y >> e) : (y << e);
  const uint64_t q = z / m;
  const uint32_t group = f >> 12;
  if (group == 0) {
    const int32_t c = CompressLevel1024(static_cast<int32_t>(std::min<uint64_t>(q, 3839)));
    return static_cast<uint32_t>(t.levelmap[std::clamp(c, 0, 1023)]);
  }
  // The signed compare keeps an nsub of 0 working: the limit is -1 and every q takes entry 63.
  // That entry of the filled map repeats the last row placed, so a quotient rounded past the end
  // stays on that row.
  const uint64_t row = static_cast<int64_t>(q) > static_cast<int64_t>(t.nsub) - 1 ? 63 : q;
  return group * 64u + t.tbl6to6[row];
}

void BuildGrayCodeTables9936Fix2(OeCalcState* state, OeGammaTables* tables) {
  Build(kFix2, state, tables);
}
void BuildGrayCodeTables9936Fix1(OeCalcState* state, OeGammaTables* tables) {
  Build(kFix1, state, tables);
}
void BuildGrayCodeTables9936Fix0(OeCalcState* state, OeGammaTables* tables) {
  Build(kFix0, state, tables);
}

}  // namespace lp
