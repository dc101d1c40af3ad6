// The scan program of the selected chip and the timing fields that go with it.
#include "scanprog/build_scan_prog.h"

namespace lp {

// PLACEHOLDER: the scan program generators are not built yet; writes nothing.
uint32_t BuildScanProg6619(uint32_t /*nShiftBits*/, uint32_t /*nFrameCount*/, uint32_t /*nOne*/,
                           uint32_t /*nScanNum*/, uint32_t /*nBlockLen1*/, uint32_t /*nBlockLen2*/,
                           uint32_t /*nBlockLen3*/, uint32_t /*nBlockLen4*/,
                           uint32_t /*nBlockLen5*/, uint32_t /*nBlockLenSum*/,
                           uint32_t /*nFrameCount2*/) {
  return 0;
}

}  // namespace lp
