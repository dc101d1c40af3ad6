// Fuzzes the register field accessors with arbitrary chips, section bases and fields: no
// access may leave the image, and every shift must stay defined.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "params/timing.h"

namespace {

// Consumes the input from the front. Once it runs short, the absent bytes read as zero and the
// size stays at 0, so U32 can be called at any time without reading past the end.
struct Reader {
  const uint8_t* data;
  size_t size;
  uint32_t U32() {
    uint32_t v = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
  }
};

}  // namespace

// The order of the reads is the input format: eight state words, the override addresses, then
// 16-byte records. Adding or moving a read changes what stored inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  lp::nchipID = in.U32() % 40;
  lp::m_nVersionID = in.U32() % 16;
  lp::m_n9739Mode = in.U32() % 32;
  lp::m_nControlCardID = in.U32() % 4;
  lp::ICREGADDR = in.U32() % 40000;
  lp::BLACKADDR = in.U32() % 40000;
  lp::ZQ9737ADDR = in.U32() % 40000;
  lp::FLEXOEADDR = in.U32() % 40000;
  for (uint32_t k = 0; k < lp::kOverridePairs; ++k) {
    lp::usMain[lp::kOverrideAddrWord + 2 * k] = static_cast<uint16_t>(in.U32());
  }
  // Four whole words per record; a shorter tail is dropped.
  while (in.size >= 16) {
    const int32_t word = static_cast<int32_t>(in.U32());
    const int32_t lo = static_cast<int32_t>(in.U32());
    const int32_t hi = static_cast<int32_t>(in.U32());
    const uint32_t v = in.U32();
    // The flags come from the top two bits, apart from the 16-bit value: 0x80000005 gives shift 0,
    // dbl 1 and value 5.
    const uint8_t shift = v >> 30 & 1, dbl = v >> 31 & 1;
    lp::SetRegField(word, lo, hi, static_cast<uint16_t>(v), shift, dbl);
    uint16_t out = 0;
    lp::GetRegField(word, lo, hi, &out, shift, dbl);
    lp::SetRegFieldRaw(word, lo, hi, v);
    uint32_t t = v;
    lp::SetBitRange32(&t, lo, hi, static_cast<int32_t>(v & 1));
  }
  lp::ApplyRegOverrides();
  return 0;
}
