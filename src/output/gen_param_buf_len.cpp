// The part-length query of the parameter buffer.
#include "output/gen_param_buf_len.h"

// PLACEHOLDER: the buffer generation is not built yet; reports nothing.
extern "C" uint32_t GetGenParamBufLen6619(uint32_t /*count*/, uint32_t* /*lengths*/,
                                          uint32_t* /*partCount*/) {
  return 0;
}
