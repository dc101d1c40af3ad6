// The 9937 grey and code tables.
#include "drivers/engines/gray_tables_9937.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/level_code.h"
#include "core/numeric.h"
#include "drivers/engines/clock_plan_9937.h"
#include "platform/math.h"

namespace lp {
namespace {

constexpr int32_t BitRev4(int32_t x) {
  return ((x & 1) << 3) | ((x & 2) << 1) | ((x & 4) >> 1) | ((x & 8) >> 3);
}

using SlotTable = std::array<SlotRow9937, kSlotRows9937>;

// n slots enabled in groups of four, the groups in bit-reversed order.
constexpr SlotTable BuildGroupMask() {
  SlotTable t{};
  for (int32_t i = 0; i < kSlotRows9937; ++i) {
    t[i].n = 4 * (i + 1);
    for (int32_t j = 0; j < kSlots9937; ++j) t[i].entry[j] = BitRev4(j / 4) < t[i].n / 4 ? 1 : 0;
  }
  return t;
}

// n / 4 slots enabled in each quarter of 16 slots, in bit-reversed order.
constexpr SlotTable BuildSpreadMask() {
  SlotTable t{};
  for (int32_t i = 0; i < kSlotRows9937; ++i) {
    t[i].n = 4 * (i + 1);
    for (int32_t j = 0; j < kSlots9937; ++j) t[i].entry[j] = BitRev4(j % 16) < t[i].n / 4 ? 1 : 0;
  }
  return t;
}

// The rank of each slot among the enabled group-mask slots up to it.
constexpr SlotTable BuildGroupRank(const SlotTable& mask) {
  SlotTable t{};
  for (int32_t i = 0; i < kSlotRows9937; ++i) {
    t[i].n = mask[i].n;
    int32_t enabled = 0;
    for (int32_t j = 0; j < kSlots9937; ++j) {
      enabled += mask[i].entry[j];
      t[i].entry[j] = enabled - 1;
    }
  }
  return t;
}

constexpr SlotTable kGroupMask = BuildGroupMask();
constexpr SlotTable kSpreadMask = BuildSpreadMask();
constexpr SlotTable kGroupRank = BuildGroupRank(kGroupMask);

// Row groups of the code table: low codes (slot and pulse count), then segment codes.
constexpr std::array<OeCodeSeg9937, kCodeSegRows9937> BuildCodeSegTable() {
  std::array<OeCodeSeg9937, kCodeSegRows9937> t{};
  t[0] = {0, 0, 0, 6, 7, 0, 63};
  for (int32_t r = 1; r <= 4; ++r) t[r] = {512 + 128 * (r - 1), 0, 8 * r, 4, 7, 0, 15};
  for (int32_t r = 5; r <= 7; ++r) t[r] = {1024 + 64 * (r - 5), 0, 40 + 8 * (r - 5), 3, 7, 0, 7};
  for (int32_t r = 8; r <= 12; ++r) t[r] = {1216 + 64 * (r - 8), r - 7, 0, 0, 63, 0, 0};
  for (int32_t r = 13; r <= 22; ++r) t[r] = {1536 + 32 * (r - 13), r - 7, 0, 0, 31, 1, 0};
  for (int32_t r = 23; r <= 70; ++r) t[r] = {1856 + 4 * (r - 23), r - 7, 0, 0, 3, 4, 0};
  return t;
}

constexpr auto kCodeSegTable = BuildCodeSegTable();
static_assert(std::is_sorted(kCodeSegTable.begin(), kCodeSegTable.end(),
                             [](const OeCodeSeg9937& a, const OeCodeSeg9937& b) {
                               return a.nStartCode < b.nStartCode;
                             }));

constexpr int32_t kFirstSegmentCode = 1216;
constexpr int32_t kLastSegmentCode = 2043;
constexpr int32_t kMaxLevel = kLevels9937 - 1;

int32_t LevelIndex(int32_t v) { return std::clamp(v, 0, kMaxLevel); }

// Segment codes: the R0 width and the first s - 1 segments in all m enabled slots, plus
// segment s in the enabled slots before this one. Returns trunc of the first code's level.
int32_t MapSegmentCodes(const test_zq9937_oe_para& para, GrayTable9937* table, int32_t m,
                        double errR, int32_t* top) {
  const LowGrayRow9937& low = *para.pLowGray;
  const int32_t* oetbl = para.hioepara->oetbl;
  double t = 0.0;
  int32_t first = 0;
  for (int32_t c = kFirstSegmentCode; c <= kLastSegmentCode; ++c) {
    const OeCodeSeg9937& row = OeCodeSegRow9937(c);
    const int32_t s = std::max(row.nSegments, 1);
    if (s > para.hioefrgs || s > kOeSegments9937) break;
    const int32_t slot = ((c >> row.nShift1) & row.nMask1) << row.nShift2;
    if (table->pGroupMask->entry[slot] == 1) {
      int32_t before = 0;
      for (int32_t i = 0; i < s - 1; ++i) before += oetbl[i];
      t = (low.nR0 + errR) * m + static_cast<double>(before) * m +
          static_cast<double>(oetbl[s - 1]) * table->pGroupRank->entry[slot];
    }
    if (c == kFirstSegmentCode) first = TruncI32(t);
    if (t > 0.0 && t < 65535.5) {
      const int32_t level = LevelIndex(TruncI32(t));
      table->LevelToCode[level] = c;
      *top = std::max(*top, level);
    }
  }
  return first;
}

// Low codes: short pulses inside one slot after the full width of the earlier enabled slots;
// only levels below the first segment code's, the first code of a level wins.
void MapLowCodes(const test_zq9937_oe_para& para, GrayTable9937* table, int32_t first, double errR,
                 double errB) {
  const LowGrayRow9937& low = *para.pLowGray;
  const int32_t* spread = table->pSpreadMask->entry;
  // before[s]: the full widths of the enabled slots before slot s, added in slot order.
  double before[kSlots9937 + 1];
  before[0] = 0.0;
  for (int32_t j = 0; j < kSlots9937; ++j) {
    before[j + 1] = before[j];
    if (spread[j] == 1)
      before[j + 1] += (low.nCount[j / 8] - 1) * low.nStep[j / 8] + low.nMinPulse + errR;
  }
  for (int32_t c = 0; c < kFirstSegmentCode; ++c) {
    const OeCodeSeg9937& row = OeCodeSegRow9937(c);
    const int32_t slot = ((c >> row.nShift1) & row.nMask1) + row.nBase;
    const int32_t q = (c >> row.nShift2) & row.nMask2;
    const int32_t g = slot / 8;
    if (spread[slot] != 1) continue;
    double t = before[slot];
    if (q > low.nCount[g] + DivOrZero(low.nMinPulse, low.nStep[g]) + TruncI32(errB)) continue;
    if (q > 0) t = t + (q - 1) * low.nStep[g] + low.nMinPulse + errR;
    if (t > 0.0) {
      const int32_t level = TruncI32(t);
      if (level < first && level <= kMaxLevel && table->LevelToCode[level] == -1) {
        table->LevelToCode[level] = c;
      }
    }
  }
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t s = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The gamma curve over the 8-bit grey levels, the minimum steps and the code of each level.
void BuildGammaCodes(GrayTable9937* table, double gamma) {
  for (int32_t l = 0; l < kGreyLevels9937; ++l) {
    table->dCurve[l] = table->nTopLevel * platform::Pow(l / 255.0, gamma);
  }
  table->nCurveCum[0] = 0;
  for (int32_t l = 1; l < kGreyLevels9937; ++l) {
    const double d = table->dCurve[l] - table->dCurve[l - 1];
    int32_t step = 0;
    if (l == 1) step = table->nStartRaw;
    else step = d < 1.0 ? 1 : TruncI32(d);
    int32_t cum = SaturatingAdd(table->nCurveCum[l - 1], step);
    if (table->dCurve[l] > cum) cum = TruncI32(table->dCurve[l]);
    table->nCurveCum[l] = cum;
  }
  // A level past the map (the minimum steps outgrowing the curve) takes the last level's code.
  for (int32_t l = 0; l < kGreyLevels9937; ++l) {
    table->nCurveCode[l] = table->LevelToCode[LevelIndex(table->nCurveCum[l])] + 1;
  }
}

void InterleaveSet(const uint32_t* code, uint32_t* dm0, uint32_t* dm1, uint32_t* dm2) {
  for (int32_t i = 0; i < 512; ++i) {
    dm0[2 * i] = code[i];
    dm0[2 * i + 1] = code[512 + i];
  }
  for (int32_t i = 0; i < kDmWords9937; ++i) {
    dm1[i] = code[1024 + i];
    dm2[i] = code[2048 + i];
  }
}

}  // namespace

const SlotRow9937& SlotGroupMask9937(int32_t i) {
  return kGroupMask[i >= 0 && i < kSlotRows9937 ? i : 0];
}
const SlotRow9937& SlotSpreadMask9937(int32_t i) {
  return kSpreadMask[i >= 0 && i < kSlotRows9937 ? i : 0];
}
const SlotRow9937& SlotGroupRank9937(int32_t i) {
  return kGroupRank[i >= 0 && i < kSlotRows9937 ? i : 0];
}

const OeCodeSeg9937& OeCodeSegTable9937(int32_t r) {
  return kCodeSegTable[r >= 0 && r < kCodeSegRows9937 ? r : 0];
}

const OeCodeSeg9937& OeCodeSegRow9937(int32_t code) {
  // The last row starting at or below the code (the rows start in rising order); row 0 below
  // every row.
  const auto after =
      std::upper_bound(kCodeSegTable.begin(), kCodeSegTable.end(), code,
                       [](int32_t c, const OeCodeSeg9937& row) { return c < row.nStartCode; });
  return after == kCodeSegTable.begin() ? kCodeSegTable[0] : *(after - 1);
}

void InterleaveTables9937(GrayTable9937* table) {
  if (table == nullptr) return;
  InterleaveSet(table->nCodeRaw, table->nRawDm0, table->nRawDm1, table->nRawDm2);
  InterleaveSet(table->nCodeScaled, table->nScaledDm0, table->nScaledDm1, table->nScaledDm2);
}

int32_t GenerateTables9937(const test_zq9937_oe_para* para, GrayTable9937* table,
                           const ModeRecord9937* modeRow, double errR, double errB, double gamma) {
  if (para == nullptr || table == nullptr || modeRow == nullptr) return -1;
  if (para->pLowGray == nullptr || para->hioepara == nullptr) return -1;

  const int32_t n = static_cast<int32_t>(std::clamp<uint32_t>(modeRow->nSubFrames, 4, 64));
  table->pGroupMask = &SlotGroupMask9937(n / 4 - 1);
  table->pSpreadMask = &SlotSpreadMask9937(n / 4 - 1);
  table->pGroupRank = &SlotGroupRank9937(n / 4 - 1);
  const int32_t m = table->pGroupRank->entry[kSlots9937 - 1] + 1;

  std::fill(std::begin(table->LevelToCode), std::end(table->LevelToCode), -1);
  std::fill(std::begin(table->LevelToCodeScaled), std::end(table->LevelToCodeScaled), -1);
  table->LevelToCode[0] = 0;
  table->LevelToCodeScaled[0] = 0;

  int32_t top = 0;
  const int32_t first = MapSegmentCodes(*para, table, m, errR, &top);
  MapLowCodes(*para, table, first, errR, errB);
  for (int32_t v = 1; v < kLevels9937; ++v) {
    if (table->LevelToCode[v] == -1) table->LevelToCode[v] = table->LevelToCode[v - 1];
  }

  table->nStartRaw = TruncI32(para->pLowGray->nMinPulse + errR + 1.0);
  table->nStepRaw = 1;
  table->nTopLevel = top;
  const double w = table->nTopLevel / 65535.0;
  if (w > 0.0) {
    table->nStartScaled = TruncI32(table->nStartRaw / w + 0.99);
    table->nStepScaled = TruncI32(table->nStepRaw / w * 1.03);
    table->nStepFrac = TruncI32((table->nStepRaw / w * 1.03 - table->nStepScaled) * 10000.0);
  } else {
    // No segment code reaches a level: nothing to scale.
    table->nStartScaled = 0;
    table->nStepScaled = 0;
    table->nStepFrac = 0;
  }

  for (int32_t i = 0; i < kLevelIndexes9937; ++i) {
    const int32_t v = LevelIndex(DecodeLevelIndex3072(i));
    // The scaled table is read at the levels of the 3072-entry scale only.
    table->LevelToCodeScaled[v] = table->LevelToCode[LevelIndex(TruncI32(v * w))];
    table->nCodeRaw[i] = static_cast<uint32_t>(table->LevelToCode[v] + 1);
    table->nCodeScaled[i] = static_cast<uint32_t>(table->LevelToCodeScaled[v] + 1);
  }
  InterleaveTables9937(table);
  BuildGammaCodes(table, gamma);
  return 0;
}

}  // namespace lp
