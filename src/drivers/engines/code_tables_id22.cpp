// The chip-22 code tables, built from frame 0's slice row and the unit shares. The two layouts
// differ only in the code of a time value and in how many long slices its walk may pass.
#include "drivers/engines/code_tables_id22.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/bit_order.h"
#include "core/level_code.h"
#include "core/numeric.h"
#include "drivers/engines/gen_param_buf_id22.h"

namespace lp {
namespace {

// Slices 0..31 of every frame make the position table.
constexpr int32_t kHeadSlices = 32;
constexpr int32_t kUnitScale = 128;    // 1024 positions / 8 units
constexpr int32_t kBeyondUnits = 512;  // bit 9: a code past the unit slices

enum class Layout { kMode0, kMode1 };

struct LayoutRule {
  int32_t walkLimit;  // long slices a time value may pass
};
constexpr LayoutRule RuleOf(Layout layout) {
  return layout == Layout::kMode0 ? LayoutRule{16} : LayoutRule{63};
}
constexpr int32_t kMaxWalk = 63;

// The slice table as the steps read it, with its counts limited to the tables.
struct SliceRows {
  const OeWorkId22& w;
  int32_t frames;
  int32_t nt;
  int32_t units;
  int32_t head;  // slices of each frame that make the position table: up to 32

  // walkEnd[k]: where long slice k (frame 0's slice units + k, in all frames) ends, counted
  // from the end of the unit slices; rising when no long slice is negative.
  int64_t walkEnd[kMaxWalk] = {};
  bool rising = true;

  int32_t At(int32_t f, int32_t s) const { return w.nSlice[f * nt + s]; }
  // Frame 0's slice s; an index past the row reads its last slice.
  int32_t Row0(int32_t s) const { return w.nSlice[std::clamp(s, 0, nt - 1)]; }
};

SliceRows RowsOf(const OeWorkId22& w) {
  const int32_t nt = std::clamp(w.nt, 1, kSlicesPerFrameId22);
  SliceRows rows{w, std::clamp(w.frm, 1, kMaxFramesId22), nt,
                 std::clamp(w.nUnitSlices, 0, kSlicesPerFrameId22), std::min(nt, kHeadSlices)};
  int64_t end = 0;
  for (int32_t k = 0; k < kMaxWalk; ++k) {
    const int32_t slice = rows.Row0(rows.units + k);
    rows.rising = rows.rising && slice >= 0;
    end += int64_t{slice} * rows.frames;
    rows.walkEnd[k] = end;
  }
  return rows;
}

// The code of time value v (clocks over all frames, v >= 0).
int32_t SliceCode(const SliceRows& rows, int32_t v, Layout layout) {
  const int32_t u = rows.units;
  const int32_t frm = rows.frames;
  if (v < u * frm) {  // inside the unit slices
    const int32_t frame = v / u;
    const int32_t r = v % u;
    if (layout == Layout::kMode0) return r + frame * 8;
    return (r / 8) * 131072 + (r % 8) * 64 + (frame & 63);
  }
  v -= u * frm;
  // Passes every long slice that v reaches past, up to the layout's limit.
  const int32_t limit = RuleOf(layout).walkLimit;
  int32_t k = 0;
  if (rows.rising) {
    k = static_cast<int32_t>(std::upper_bound(rows.walkEnd, rows.walkEnd + limit, int64_t{v}) -
                             rows.walkEnd);
    if (k > 0) v = static_cast<int32_t>(v - rows.walkEnd[k - 1]);
  } else {
    while (k < limit && v >= rows.Row0(u + k) * frm) {
      v -= rows.Row0(u + k) * frm;
      ++k;
    }
  }
  const int32_t length = rows.Row0(u + k);
  const int32_t q = length > 0 ? v / length : 0;
  if (layout == Layout::kMode0) return k * 32 + kBeyondUnits + (q >> 1);
  return ((k / 8) & 7) * 131072 + (k % 8) * 64 + kBeyondUnits + (q & 63);
}

struct SliceSums {
  int32_t head;    // the first `head` slices of every frame
  double butLast;  // every slice but the last of the last frame
};

SliceSums SumSlices(const SliceRows& rows) {
  SliceSums sums{0, 0.0};
  for (int32_t f = 0; f < rows.frames; ++f) {
    for (int32_t s = 0; s < rows.nt; ++s) {
      if (s < rows.head) sums.head += rows.At(f, s);
      if (f < rows.frames - 1 || s < rows.nt - 1) sums.butLast += rows.At(f, s);
    }
  }
  return sums;
}

void ScaleSlicesTo1024(OeWorkId22& w, const SliceRows& rows, int32_t headSum) {
  for (int32_t i = 0; i < rows.frames * rows.nt; ++i) {
    w.dSlice1024[i] = headSum > 0 ? w.nSlice[i] * 1024.0 / headSum : 0.0;
  }
}

// Entry p of the position table marks where slice s of frame f starts on the 1024 scale: the
// head slices of the frames before it, then frame 0's slices before s. Unmarked entries take
// the nearest marked entry below them.
void BuildPositionTable(const OeWorkId22& w, const SliceRows& rows, OeOutputId22& t) {
  std::fill(std::begin(t.nPosTable), std::end(t.nPosTable), -1);
  double framesBefore[kMaxFramesId22] = {};
  double run = 0.0;
  for (int32_t f = 0; f < rows.frames; ++f) {
    framesBefore[f] = run;
    for (int32_t c = 0; c < rows.head; ++c) run += w.dSlice1024[f * rows.nt + c];
  }
  // pos[f]: framesBefore[f] plus frame 0's slices before s, added in slice order.
  double pos[kMaxFramesId22] = {};
  std::copy(framesBefore, framesBefore + rows.frames, pos);
  for (int32_t s = 0; s < rows.head; ++s) {
    for (int32_t f = 0; f < rows.frames; ++f) {
      if (s > 0) pos[f] += w.dSlice1024[s - 1];
      const int32_t p = TruncI32(pos[f]);
      if (p >= 0 && p < kDmWordsId22 && t.nPosTable[p] == -1) {
        t.nPosTable[p] = s * 64 + t.nLevelMap[f];
      }
    }
  }
  int32_t below = 0;
  for (int32_t& entry : t.nPosTable) {
    if (entry == -1) entry = below;
    else below = entry;
  }
}

// Unit u belongs to the slice whose share holds it; the unit slices code u itself, a later
// slice its number and the unit's place within it.
void BuildUnitCodes(const OeWorkId22& w, const SliceRows& rows, OeOutputId22& t) {
  for (int32_t u = 0; u < kUnitCodesId22; ++u) {
    int32_t rest = u;
    int32_t slice = 0;
    int32_t r = 0;
    for (int32_t s = 0; s < rows.nt; ++s) {
      if (rest < w.nSliceUnits[s]) {
        slice = s;
        r = rest;
        break;
      }
      rest -= w.nSliceUnits[s];
    }
    const int32_t code = slice < rows.units ? EncodeLevelCode12(u * kUnitScale)
                                            : slice * 4096 + EncodeLevelCode12(r * kUnitScale);
    t.nUnitCode[u] = static_cast<uint32_t>(code);
  }
}

void BuildSliceFloatCodes(const OeWorkId22& w, const SliceRows& rows, OeOutputId22& t) {
  double unitShare = 0.0;
  for (int32_t s = 0; s < rows.units; ++s) unitShare += w.nSliceUnits[s];
  for (int32_t s = 0; s < rows.nt; ++s) {
    const double value = s < rows.units
                             ? unitShare / (1024.0 / kUnitScale)
                             : w.nSliceUnits[s] * kUnitScale / static_cast<double>(rows.frames);
    t.nSliceFloat[s] = static_cast<uint32_t>(EncodeFloatCode(value));
  }
}

void BuildGreyCodes(const SliceRows& rows, double butLast, Layout layout, OeOutputId22& t) {
  t.nDirtCode[0] = 0;
  for (int32_t l = 1; l < kGreyLevelsId22; ++l) {
    const int32_t target = std::clamp(t.nGammaTarget[l], 1, 65535);
    const int32_t v = TruncI32(target * butLast / 65535.0);
    t.nDirtCode[l] = static_cast<uint32_t>(SliceCode(rows, v, layout));
  }
  for (int32_t i = 0; i < kLevelIndexesId22; ++i) {
    const int32_t level = std::min(DecodeLevelIndex3072(i), GetFullScaleId22());
    const int32_t v = TruncI32(level * butLast / 65535);
    t.nCode3072[i] = static_cast<uint32_t>(SliceCode(rows, v, layout));
  }
}

void GenCodeTables(OeWorkId22* work, OeOutputId22* tables, Layout layout) {
  if (work == nullptr || tables == nullptr) return;
  OeWorkId22& w = *work;
  OeOutputId22& t = *tables;
  const SliceRows rows = RowsOf(w);
  BuildLevelMap(t.nLevelMap, t.nLevelRank, rows.frames);
  const SliceSums sums = SumSlices(rows);
  ScaleSlicesTo1024(w, rows, sums.head);
  BuildPositionTable(w, rows, t);
  BuildUnitCodes(w, rows, t);
  BuildSliceFloatCodes(w, rows, t);
  BuildGreyCodes(rows, sums.butLast, layout, t);
}

}  // namespace

void GenCodeTablesId22Mode0(OeWorkId22* work, OeOutputId22* tables) {
  GenCodeTables(work, tables, Layout::kMode0);
}

void GenCodeTablesId22Mode1(OeWorkId22* work, OeOutputId22* tables) {
  GenCodeTables(work, tables, Layout::kMode1);
}

void GenCodeTablesId22(OeWorkId22* work, OeOutputId22* tables) {
  if (work == nullptr) return;
  if (work->dismode == 0) GenCodeTablesId22Mode0(work, tables);
  else if (work->dismode == 1) GenCodeTablesId22Mode1(work, tables);
}

}  // namespace lp
