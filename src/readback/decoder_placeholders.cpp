// Decoders of chips whose read-back is not built yet.
#include "readback/decoders.h"

namespace lp {

}  // namespace lp
