// The OE engine of the 9953.
#include "drivers/oe/oe_engine_9953.h"

#include "drivers/oe/oe_debug_dump.h"
#include "drivers/oe/oe_engine_steps.h"
#include "drivers/oe/oe_table_gen.h"
#include "drivers/oe/oe_word_adjust.h"

namespace lp {
namespace {

uint32_t g_wordbuf9953[kOeWordBufLen];

// Clocks reserved per frame, and the timing values summed into the fixed part of a line.
constexpr int32_t kReserve9953 = 5000;
constexpr int32_t kFixedValues9953 = 3;

}  // namespace

OeEngineBlock9953* CalcOe9953(OeEngineBlock9953* para) {
  if (para == nullptr || para->desc == nullptr) return para;
  const OeBitPlan9953* plan = FindOeBitPlan(*para->desc);
  // Checks the plan, which may be null, before anything is written, so a rejected block keeps its
  // earlier hiplus, lists and tables.
  if (!oe_steps::CanRun(*para, plan) || para->cur[2] <= 0) return para;
  const OeModeDesc9953& desc = *para->desc;

  // Three timing values are summed here against five for the 6853 and 9950, and the leftfix rule
  // is this engine's own.
  const oe_steps::OnePassTiming t = oe_steps::RunOnePass(*para, kReserve9953, kFixedValues9953,
                                                         oe_steps::LeftfixRule::kLowerOnce);
  para->hiplus = t.hiplus;
  OeDbgText("9953dbg.txt", OeDbgLayout::kOnePass,
            {t.clkspscan, 0, t.xiaoyinPlus, t.basesysclks, t.hiplus1, t.clkspscan, t.basesysclks,
             t.hiplus, t.leftfix, desc.oemode, desc.subfrgs, para->deltak, para->sysclk,
             para->framerate, para->scannum, kReserve9953, desc.shiftbits, desc.oehinum});

  // The descriptor stays const: the lists are copied into the block first, and the adjustment then
  // changes that copy using the leftfix of this run.
  oe_steps::CopyOeLists(*para);
  // Reads the pulse width stored above: 5 selects 2, 6 selects 3.
  const int32_t first = para->hiplus < 6 ? 2 : 3;
  AdjustOeWords9953(para->oehi, para->oehinum, first, g_wordbuf9953, desc.lossbits, para->xiaoyin,
                    t.leftfix);

  // Built only once hiplus and the adjusted lists are in the block, so the work state is taken
  // from this run's values.
  OeTableWork work = oe_steps::WorkFrom(*para);
  BuildOeTable9953(&desc, &work, para, plan, static_cast<double>(para->gamma));
  oe_steps::SplitTables(*para);
  oe_steps::CopyPlanValues(*para, *plan, 5, 7, 8, 9);
  return para;
}

}  // namespace lp
