// The text listing of the chip-22 engine state.
#include "drivers/engines/oe_table_dump_id22.h"

namespace lp {

// PLACEHOLDER: the chip-22 engine is not built yet; writes nothing.
int32_t DumpOeTableId22(platform::TextWriter* /*file*/) { return 0; }

}  // namespace lp
