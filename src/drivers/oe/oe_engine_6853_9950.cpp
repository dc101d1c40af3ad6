// The OE engines of the 6853 and the 9950.
#include "drivers/oe/oe_engine_6853_9950.h"

#include "drivers/oe/oe_debug_dump.h"
#include "drivers/oe/oe_engine_steps.h"
#include "drivers/oe/oe_table_gen.h"
#include "drivers/oe/oe_word_adjust.h"

namespace lp {
namespace {

// Working buffer handed to the word adjustment. It sits at file scope and is reused by each run,
// so two runs of this engine must not overlap.
uint32_t g_wordbuf6853[kOeWordBufLen];
uint32_t g_wordbuf9950[kOeWordBufLen];

constexpr int32_t kFixedValues = 5;  // timing values summed into the fixed part of a line
constexpr int32_t kReserve9950 = 5000;

// Clocks the 6853 reserves per frame: 8000 per repeat when it repeats its field list or the
// block asks for the long reserve, else 5000 per repeat.
int32_t Reserve6853(const OeEngineBlock6853& b) {
  // A repeat of 1 reserves 5000 clocks, or 8000 with reserve8k set; a repeat of 2 reserves 16000
  // either way, and a repeat of 3 without the flag 15000. The product is formed in 64 bits so that
  // SatI32 sees the true value.
  const int32_t repeat = b.desc->repeat;
  const int32_t perRepeat = (repeat == 2 || b.reserve8k == 1) ? 8000 : 5000;
  return oe_steps::SatI32(int64_t{repeat} * perRepeat);
}

}  // namespace

OeEngineBlock6853* CalcOe6853(OeEngineBlock6853* para) {
  if (para == nullptr || para->desc == nullptr) return para;
  const OeBitPlan6853* plan = FindOeBitPlan(*para->desc);
  // The plan may be null, so it goes through CanRun before being dereferenced further down.
  // Leaving here keeps the results of the previous run, hiplus included.
  if (!oe_steps::CanRun(*para, plan) || para->cur[2] <= 0) return para;
  OeModeDesc6853& desc = *para->desc;

  const int32_t reserve = Reserve6853(*para);
  const oe_steps::OnePassTiming t =
      oe_steps::RunOnePass(*para, reserve, kFixedValues, oe_steps::LeftfixRule::kLowerOnceInteger);
  // Stored before the later steps because the choice of first below reads it back from the block.
  para->hiplus = t.hiplus;
  // The 9953 engine writes to the same file name, so the folder holds the listing of whichever ran
  // last. The values are positional in OeDbgValues order; with one pass, r0fix is 0 and the
  // second-pass fields repeat the first.
  OeDbgText("9953dbg.txt", OeDbgLayout::kOnePass,
            {t.clkspscan, 0, t.xiaoyinPlus, t.basesysclks, t.hiplus1, t.clkspscan, t.basesysclks,
             t.hiplus, t.leftfix, desc.oemode, desc.subfrgs, para->deltak, para->sysclk,
             para->framerate, para->scannum, reserve, desc.shiftbits, desc.oehinum});

  // Takes fresh lists on each run, since the adjustment below works on the block's copy and would
  // otherwise start from words already adjusted.
  oe_steps::CopyOeLists(*para);
  const int32_t first = para->hiplus < 6 ? 2 : 3;
  AdjustOeWords6853(para->oehi, para->oehinum, first, g_wordbuf6853, desc.lossbits, para->xiaoyin,
                    t.leftfix);

  OeTableWork work = oe_steps::WorkFrom(*para);
  // Only this engine passes the three data phases on by hand; the 9950 goes without them.
  for (int32_t c = 0; c < 3; ++c) work.dataphase[c] = para->dataphase[c];
  BuildOeTable6853(&desc, &work, para, plan, static_cast<double>(para->gamma));
  oe_steps::SplitTables(*para);
  oe_steps::CopyPlanValues(*para, *plan, 5, 7, 8, 9);
  return para;
}

OeEngineBlock9950* CalcOe9950(OeEngineBlock9950* para) {
  if (para == nullptr || para->desc == nullptr) return para;
  const OeBitPlan9950* plan = FindOeBitPlan(*para->desc);
  if (!oe_steps::CanRun(*para, plan) || para->cur[2] <= 0) return para;
  const OeModeDesc9950& desc = *para->desc;

  // The reserve is a flat 5000 here, not scaled by a repeat count, and leftfix follows a different
  // rule from the 6853.
  const oe_steps::OnePassTiming t =
      oe_steps::RunOnePass(*para, kReserve9950, kFixedValues, oe_steps::LeftfixRule::kClampZero);
  para->hiplus = t.hiplus;
  OeDbgText("9950dbg.txt", OeDbgLayout::kOnePass,
            {t.clkspscan, 0, t.xiaoyinPlus, t.basesysclks, t.hiplus1, t.clkspscan, t.basesysclks,
             t.hiplus, t.leftfix, desc.oemode, desc.subfrgs, para->deltak, para->sysclk,
             para->framerate, para->scannum, kReserve9950, desc.shiftbits, desc.oehinum});

  oe_steps::CopyOeLists(*para);
  // A base pulse of 5 gives 2, one of 6 gives 3.
  const int32_t first = para->hiplus < 6 ? 2 : 3;
  AdjustOeWords9950(para->oehi, para->oehinum, first, g_wordbuf9950, desc.lossbits, para->xiaoyin,
                    t.leftfix);

  OeTableWork work = oe_steps::WorkFrom(*para);
  BuildOeTable9950(&desc, &work, para, plan, static_cast<double>(para->gamma));
  oe_steps::SplitTables(*para);
  // The plan positions differ from the 6853's 5, 7, 8 and 9, so the two calls are not
  // interchangeable.
  oe_steps::CopyPlanValues(*para, *plan, 5, 9, 14, 15);
  return para;
}

}  // namespace lp
