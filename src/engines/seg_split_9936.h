// The segment split of the 9936 (chip id 17): picks the entries per sub-frame, the end of the
// grown entries and the growth ratio so the widths of one sub-frame fill its OE time.
#pragma once

#include <cstdint>

namespace lp {

// Inputs and results of one split; the weight builders fill the inputs before each call.
struct SegSplitParams9936 {
  int32_t* segwidthOut;  // nsub rows of nt widths, row-major (segwidth of m_OeCalcState)
  int32_t* r0In;         // head entry 0 per sub-frame
  int32_t* r1In;         // head entry 1 per sub-frame (delta mode 2)
  int32_t* r2In;         // head entry 2 per sub-frame (delta mode 2)
  int32_t* r3In;         // head entry 3 per sub-frame (delta mode 2, fix mode 2)
  int32_t ntmax;         // entry-count class: 16, 32 or 62
  int32_t nsub;          // sub-frames, at most 64
  int32_t oelen;         // OE time of one sub-frame in OE units
  int32_t hilevel;       // copy of m_nOEHiLevel
  int32_t lolevel;       // copy of m_nOELoLevel
  int32_t startProduct;  // start width times stepUnit; no result depends on it
  int32_t stepUnit;      // minimum pulse, at least 1
  int32_t fixvalue;      // requested extra fixed entries
  int32_t nt;            // result: entries per sub-frame
  int32_t realnt;        // result: index after the last grown entry
  int32_t done;          // 1 once the split ran
  int32_t total;         // result: sum of every width written
  int32_t sunlevel;      // sun level 0..3 (fix mode 2, delta mode 0)
};

void SplitSegments9936Fix2Mode0(SegSplitParams9936* p);
void SplitSegments9936Fix1Mode0(SegSplitParams9936* p);
void SplitSegments9936Fix0(SegSplitParams9936* p);
void SplitSegments9936Fix1Mode2(SegSplitParams9936* p);
void SplitSegments9936Fix2Mode2(SegSplitParams9936* p);

}  // namespace lp
