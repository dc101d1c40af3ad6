// The fit tests of the OE mode rows: does a mode fit the clock, frame rate, scan count and
// shift length the refresh planning proposes?
#include <cstdint>

#include "core/oe_mode_desc.h"

namespace lp {
namespace {

// q = clock / framerate / scan / subfrgs / shiftbits (signed divisions in this order, each
// truncating) is the number of system clocks per shift slot; the width bound
// w = (2 x shiftbits) x shiftmul x (scan - 1) / scan is taken in double precision. The row
// fits when scan <= the scan limit, w >= the shift-length bound, q < 62 and q >= minclocks.
// The quotients are formed in 64 bits, where INT32_MIN / -1 cannot overflow; every other
// quotient is the 32-bit one.
template <typename Desc>
uint32_t FitsMode(const Desc* desc, int32_t clock, int32_t framerate, int32_t scan,
                  int32_t shiftlen, int32_t minclocks, int32_t alt, int64_t boundMul,
                  int64_t boundDiv) {
  if (desc == nullptr) return 0;
  const int64_t divisors[] = {framerate, scan, desc->subfrgs, desc->shiftbits};
  int64_t q = clock;
  for (const int64_t d : divisors) {
    if (d == 0) return 0;  // a mode nothing can be shared by does not fit
    q /= d;
  }
  const double w = 2.0 * desc->shiftbits * desc->shiftmul * (static_cast<double>(scan) - 1.0) /
                   static_cast<double>(scan);
  const int32_t limit = alt != 0 ? desc->maxscanalt : desc->maxscan;
  const int64_t bound = static_cast<int64_t>(shiftlen) * boundMul / boundDiv;
  const bool fits = scan <= limit && w >= static_cast<double>(bound) && q < 62 && q >= minclocks;
  return fits ? 1 : 0;
}

}  // namespace

uint32_t IsModeValid9953(const OeModeDesc9953* desc, int32_t clock, int32_t framerate, int32_t scan,
                         int32_t shiftlen, int32_t minclocks, int32_t alt) {
  return FitsMode(desc, clock, framerate, scan, shiftlen, minclocks, alt, 33, 32);
}

uint32_t IsModeValid9953(const OeModeDesc9950* desc, int32_t clock, int32_t framerate, int32_t scan,
                         int32_t shiftlen, int32_t minclocks, int32_t alt) {
  return FitsMode(desc, clock, framerate, scan, shiftlen, minclocks, alt, 33, 32);
}

uint32_t IsModeValid9953(const OeModeDesc9958* desc, int32_t clock, int32_t framerate, int32_t scan,
                         int32_t shiftlen, int32_t minclocks, int32_t alt) {
  return FitsMode(desc, clock, framerate, scan, shiftlen, minclocks, alt, 33, 32);
}

uint32_t IsModeValid6853(const OeModeDesc6853* desc, int32_t clock, int32_t framerate, int32_t scan,
                         int32_t shiftlen, int32_t minclocks, int32_t alt) {
  return FitsMode(desc, clock, framerate, scan, shiftlen, minclocks, alt, 32, 31);
}

}  // namespace lp
