// The OE engine of the 9958: base pulse in two passes, the adjusted high-bit and R0 words,
// the code tables stretched by the R0 ratio and the row's grey-scale constants.
#include "drivers/oe/oe_engine_9958.h"

#include <algorithm>

#include "core/numeric.h"
#include "drivers/oe/oe_debug_dump.h"
#include "drivers/oe/oe_engine_steps.h"
#include "drivers/oe/oe_word_adjust.h"

namespace lp {
namespace {

uint32_t g_wordbuf9958[kOeWordBufLen];

constexpr int32_t kReserve9958 = 5000;
constexpr int32_t kFixedValues9958 = 8;
constexpr int32_t kLast = static_cast<int32_t>(kOeCodeCount) - 1;

constexpr int32_t kFlickerClocks[] = {0, 4, 32, 40, 50, 52, 56, 60, 64};

// The stretch walks. The high-segment codes of the tabb-based table shrink by the ratio, the
// low-segment codes of the taba-based table grow by it; entries outside weigh their step.
struct StretchWalk {
  int32_t oemode;
  bool tabbBased;        // oetbl -> oetblout; else oetblsrc -> oetblout2
  uint32_t segmentBits;  // the bits that mark a high-segment code
  bool shrink;           // weight step / f on high-segment codes; else step x f on the others
  int32_t lastSource;
};

constexpr StretchWalk kStretchWalks[] = {
    {2, true, 0xE000, true, kLast},
    {3, true, 0xF000, true, kLast},
    {2, false, 0xE000, false, kLast - 1},
    {3, false, 0xF000, false, kLast - 1},
};

const StretchWalk* FindWalk(int32_t oemode, bool tabbBased) {
  for (const StretchWalk& w : kStretchWalks) {
    if (w.oemode == oemode && w.tabbBased == tabbBased) return &w;
  }
  return nullptr;
}

double Weight(const StretchWalk& walk, uint32_t code, int32_t j, double f) {
  const double step = CodeStep9958(j);
  const bool high = (code & walk.segmentBits) != 0;
  if (walk.shrink) return high ? step / f : step;
  return high ? step : step * f;
}

// Output i takes the source entry where the weighted source steps reach the output's step.
// Once the source runs out the outputs repeat its last entry.
void Stretch(const StretchWalk& walk, double f, const uint32_t* src, uint32_t* out) {
  out[0] = src[0];
  double acc = 0.0;
  int32_t j = 0;
  for (int32_t i = 1; i <= kLast; ++i) {
    const double step = CodeStep9958(i);
    while (acc < step && j < walk.lastSource) {
      ++j;
      acc += Weight(walk, src[j], j, f);
    }
    out[i] = src[j];
    acc -= step;
  }
}

// Entry i of a row table; past its end the last entry, and 0 for an empty table.
uint32_t TableAt(const uint16_t* table, int32_t len, int32_t i) {
  if (table == nullptr || len <= 0) return 0;
  return table[std::min(i, len - 1)];
}

// oemode 2 and 3 map their top code of the low segment down (0xBFF to 0x7FF, 0x5FF to 0x3FF).
uint32_t ModeCode(int32_t oemode, uint32_t code) {
  if (oemode == 2 && code == 0xBFF) return 0x7FF;
  if (oemode == 3 && code == 0x5FF) return 0x3FF;
  return code;
}

void FillSourceTables(OeEngineBlock9958& b) {
  const OeModeDesc9958& d = *b.desc;
  for (int32_t i = 0; i <= kLast; ++i) {
    b.oetblsrc[i] = ModeCode(d.oemode, TableAt(d.taba, d.tabanum, i));
    b.oetbl[i] = ModeCode(d.oemode, TableAt(d.tabb, d.tabbnum, i));
  }
}

}  // namespace

int32_t CodeStep9958(int32_t x) {
  if (x >= 0 && x < 512) return 1;
  if (x >= 512 && x <= kLast) return 1 << ((x - 512) / 256 + 1);
  return 2048;
}

int32_t FlickerClocks9958(int32_t flicker) { return kFlickerClocks[std::clamp(flicker, 0, 8)]; }

int32_t CallModeOp(OeEngineBlock9958* para) {
  if (para == nullptr || para->desc == nullptr || para->desc->calcoe == nullptr) return -1;
  para->desc->calcoe(para);
  return 0;
}

void ResampleOe9958(const OeEngineBlock9958* para, int32_t r0, int32_t hiplus,
                    const uint32_t* oetbl, const uint32_t* oetblsrc, uint32_t* oetblout,
                    uint32_t* oetblout2) {
  if (para == nullptr || para->desc == nullptr || oetbl == nullptr || oetblsrc == nullptr ||
      oetblout == nullptr || oetblout2 == nullptr) {
    return;
  }
  const int32_t oemode = para->desc->oemode;
  const StretchWalk* tabbWalk = FindWalk(oemode, true);
  const StretchWalk* tabaWalk = FindWalk(oemode, false);
  if (r0 >= 1 && hiplus > 0 && tabbWalk != nullptr && tabaWalk != nullptr) {
    const double f = (static_cast<double>(r0) + hiplus) / hiplus;
    Stretch(*tabbWalk, f, oetbl, oetblout);
    Stretch(*tabaWalk, f, oetblsrc, oetblout2);
    return;
  }
  std::copy(oetbl, oetbl + kOeCodeCount, oetblout);
  std::copy(oetblsrc, oetblsrc + kOeCodeCount, oetblout2);
}

void ScaleGrayAlign9958(OeEngineBlock9958* para, int32_t r0, int32_t hiplus) {
  if (para == nullptr || para->desc == nullptr || hiplus <= 0) return;
  const int32_t oemode = para->desc->oemode;
  if (oemode != 2 && oemode != 3) return;
  const double f = (static_cast<double>(r0) + hiplus) / hiplus;
  para->graymax = TruncI32(para->graymax / f);
  para->startalign = para->startalign * f;
  para->alignscale = para->alignscale * f;
}

OeEngineBlock9958* CalcOe9958(OeEngineBlock9958* para) {
  if (para == nullptr || para->desc == nullptr) return para;
  const OeBitPlan9958* plan = FindOeBitPlan(*para->desc);
  if (!oe_steps::CanRun(*para, plan)) return para;
  const OeModeDesc9958& desc = *para->desc;
  const int32_t r0 = TruncI32(para->r0scale);

  // First pass: the R0 correction and the fixed values come off the scan line.
  const double clk1 = oe_steps::ClocksPerScan(*para, kReserve9958);
  para->r0num = oe_steps::CopyList(desc.r0tab, desc.r0num, para->r0tab, kOeLoWords);
  const int32_t r0fix = ApplyR0Fix9958(para->r0tab, para->r0num, g_wordbuf9958, r0);
  const int32_t xiaoyinPlus = oe_steps::SumXiaoyin(*para, kFixedValues9958);
  const int32_t extra = FlickerClocks9958(para->flicker);
  const int32_t base1 = TruncI32(clk1 - xiaoyinPlus - r0fix);
  const int32_t hiplus1 = oe_steps::SatI32(int64_t{base1} / desc.shiftbits / 2);

  // Second pass: the frame also reserves 720 clocks per base-pulse clock and the flicker
  // clocks of every scan line and sub-frame.
  const double clk2 = (static_cast<double>(para->sysclk) / para->framerate - 5000.0 -
                       static_cast<double>(int64_t{hiplus1} * 720) -
                       static_cast<double>(int64_t{extra} * para->scannum * desc.subfrgs)) /
                      para->scannum / desc.subfrgs * para->deltak;
  const int32_t base2 = TruncI32(clk2 - xiaoyinPlus - r0fix);
  para->hiplus = oe_steps::SatI32(int64_t{base2} / desc.shiftbits / 2);
  const int32_t leftfix = TruncI32(clk2 - xiaoyinPlus - r0fix -
                                   static_cast<double>(int64_t{para->hiplus} * 2 * desc.shiftbits));
  OeDbgText("9958dbg.txt", OeDbgLayout::kTwoPass,
            {clk1, r0fix, xiaoyinPlus, base1, hiplus1, clk2, base2, para->hiplus, leftfix,
             desc.oemode, desc.subfrgs, para->deltak, para->sysclk, para->framerate, para->scannum,
             kReserve9958, desc.shiftbits, desc.oehinum});

  para->oehinum = oe_steps::CopyList(desc.oehitab, desc.oehinum, para->oehi, kOeHiWords);
  AdjustOeWords9958(para->oehi, para->oehinum, g_wordbuf9958, desc.lossbits, para->xiaoyin,
                    leftfix);

  FillSourceTables(*para);
  ResampleOe9958(para, r0, para->hiplus, para->oetbl, para->oetblsrc, para->oetblout,
                 para->oetblout2);
  para->plan = plan;
  oe_steps::SplitDm(para->oetblout, para->dm0, para->dm1, para->dm2);
  oe_steps::SplitDm(para->oetblout2, para->dm0s, para->dm1s, para->dm2s);
  for (uint32_t i = 0; i < kOeGreyLevels; ++i) {
    para->graytab[i] = static_cast<uint16_t>(
        ModeCode(desc.oemode, desc.graytab256 != nullptr ? desc.graytab256[i] : 0));
  }
  para->graymax = desc.graymax;
  para->graystart = desc.graystart;
  para->graystep = 1;
  para->fullscale = 65535;
  para->startalign = desc.startalign;
  para->alignscale = desc.alignscale;
  ScaleGrayAlign9958(para, r0, para->hiplus);
  return para;
}

}  // namespace lp
