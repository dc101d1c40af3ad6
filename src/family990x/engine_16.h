// Grey engine of chip 16 and its per-colour gamma table.
#pragma once

#include <cstdint>
#include <vector>

#include "family990x/oe_records990x.h"

namespace lp {

// The 63 segment lengths of chip 16 (total 4653) and the unused 64th entry 893.
extern const int32_t StepTable16[64];

// The chip-16 split: StepTable16, and a rest past it of at most 1280 as a 64th segment.
int32_t SplitSegments16(OePara990X* p);

// What sets the chip-16 engine apart from its 9904-new variants.
struct Engine16Variant {
  int32_t (*split)(OePara990X* p);
  bool unscaledDefaults;  // default gamma start and step both 65536 / total + 1
  int32_t countedMax;     // segments counted in the frame's time span E (and searched)
  int32_t slots;          // one-clock slots interleaved by frame: 32 or 16
  int32_t segmentOffset;  // added to the segment number of a searched code
};

extern const Engine16Variant kEngine16;

// The chip-15 gamma levels with the variant's split, default gamma start and step, and the
// N2_MAX value.
void BuildGammaLevels16(OePara990X* p, OeTables990X* t, const Engine16Variant& v);
inline void BuildGammaLevels16(OePara990X* p, OeTables990X* t) {
  BuildGammaLevels16(p, t, kEngine16);
}

// The code of time v: below slots x unit the one-clock slots interleaved by frame (slot b of
// frame f is 64 x b + f), then 64 x (segment + segmentOffset) + v's place in it, segment s
// spanning unit x L[s], searched over the first `counted` segments from segment 0; the very
// end of the counted span gives 64 x (counted + segmentOffset).
int32_t TimeCode16(int64_t v, int32_t slots, int64_t unit, const int32_t* L, int32_t counted,
                   int32_t segmentOffset);

// TimeCode16 for many times over one segment row: the segment ends are added once and searched.
class TimeCodes16 {
 public:
  TimeCodes16(int32_t slots, int64_t unit, const int32_t* L, int32_t counted,
              int32_t segmentOffset);
  int32_t Code(int64_t v) const;

 private:
  int32_t slots_;
  int64_t unit_;
  const int32_t* L_;
  int32_t counted_;
  int32_t segmentOffset_;
  bool rising_ = true;         // false: a span is negative or the ends overflow; walked
  std::vector<int64_t> ends_;  // where each counted segment ends
};

// Time codes and the 3072-entry code table over the variant's counted segments.
void GenGrayTables16(OePara990X* p, OeTables990X* t, const Engine16Variant& v);
inline void GenGrayTables16(OePara990X* p, OeTables990X* t) { GenGrayTables16(p, t, kEngine16); }

// One run of a chip-16 engine variant into the image; the fields N2_MAX and N2_LAST through
// setField. A frame length or frame count below 1 writes nothing. Returns 0.
int32_t RunEngine16(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                    double brightnessPercent, int32_t gammaStart, int32_t gammaStep,
                    const Engine16Variant& v, uint32_t (*setField)(const char*, uint32_t));

// The chip-16 grey tables for a frame length (shift clocks) and frame count into the image
// (16384 words): dm words 2048..5119, gamma levels 5120..5375, time codes 5376..5631, and the
// fields N2_MAX and N2_LAST. Gamma start 8 and step 1. A frame length or frame count below 1
// writes nothing. Returns 0.
int32_t GenParamBuf16(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                      double brightnessPercent);

// Per-colour time codes of the last chip-16 run, their segments squeezed into offset..31
// (offsets a, b, c truncated and limited to 0..20), and the level counts that follow them.
void AdjustGammaCodes16(OeTables990X* t, double a, double b, double c);

// out (768 entries): red, green, blue adjusted codes (stored16to16 0) or level counts. Nothing
// for a null out. Returns 0.
int32_t GetGammaTable16(uint32_t* out, uint32_t stored16to16, double a, double b, double c);

}  // namespace lp
