// The OE engine of the 9958.
#include "drivers/oe/oe_engine_9958.h"

namespace lp {

// PLACEHOLDER: the engine is built with the 9958 generation step; until then it computes
// nothing and leaves the block as it is.
OeEngineBlock9958* CalcOe9958(OeEngineBlock9958* para) { return para; }

}  // namespace lp
