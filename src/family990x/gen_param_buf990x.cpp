// The parameter buffer of the 990X family.
#include "family990x/gen_param_buf990x.h"

namespace lp {

// PLACEHOLDER: the 990X generation is not built yet; reports and writes nothing.
uint32_t GetGenParamBufLen990X(uint32_t /*count*/, uint32_t* /*lengths*/,
                               uint32_t* /*partCount*/) {
  return 0;
}

// PLACEHOLDER: the 990X generation is not built yet; builds and copies nothing.
uint32_t GetGenParamToBuf990X(uint16_t* /*buffer*/, int32_t /*lengthBytes*/) { return 0; }

}  // namespace lp
