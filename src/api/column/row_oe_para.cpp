// The row-OE extension of the grouped row decoders.
#include "api/column/row_oe_para.h"

namespace lp {

// PLACEHOLDER: the row-OE reader is not built yet; writes nothing.
uint32_t GetRowOEPara(uint32_t* /*enable*/, uint32_t* /*width*/, uint32_t* /*unused*/) {
  return 0;
}

}  // namespace lp
