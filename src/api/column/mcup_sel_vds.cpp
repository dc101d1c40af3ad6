// The MCup and SelVds settings of the column driver outputs, per colour.
#include "api/column/mcup_sel_vds.h"

namespace lp {

// PLACEHOLDER: reloads nothing from the image yet.
uint32_t GetMCup(uint32_t* /*r*/, uint32_t* /*g*/, uint32_t* /*b*/) { return 0; }

// PLACEHOLDER: reloads nothing from the image yet.
uint32_t GetSelVds(uint32_t* /*r*/, uint32_t* /*g*/, uint32_t* /*b*/) { return 0; }

}  // namespace lp
