// The BlSel and Iges settings of the older column drivers, per colour.
#include "api/column/bl_sel_iges.h"

namespace lp {

// PLACEHOLDER: reloads nothing from the image yet.
uint32_t GetBlSel(uint32_t* /*r*/, uint32_t* /*g*/, uint32_t* /*b*/) { return 0; }

// PLACEHOLDER: reloads nothing from the image yet.
uint32_t GetIges(uint32_t* /*r*/, uint32_t* /*g*/, uint32_t* /*b*/) { return 0; }

}  // namespace lp
