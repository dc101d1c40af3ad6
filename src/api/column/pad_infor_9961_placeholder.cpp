// The pad table of the 9961 (chip id 5).
#include "api/column/pad_infor_9961.h"

#include "ledparam/export.h"

namespace lp {

// PLACEHOLDER: the 9961 pad table is not built yet; reads and writes nothing.
uint32_t SetPadInfor9961(uint32_t* /*pads*/, uint32_t /*count*/) { return LP_OK; }

// PLACEHOLDER: the 9961 pad table is not built yet; writes nothing.
uint32_t GetPadInfor9961(uint32_t* /*table*/, uint32_t /*count*/) { return LP_OK; }

}  // namespace lp
