// The OE table generators of the 9953, 6853 and 9950 engines: a current ladder per colour,
// the sub-frame segments of the grey scale, the OE code of every compressed grey index (in
// grey units and scaled to 0..65535) and the grey curve; and the shared gamma curve builder.
#pragma once

#include <cstdint>

#include "drivers/oe/oe_engine_blocks.h"

namespace lp {

constexpr int32_t kOeMaxLevels = 15;    // current levels per colour (9953)
constexpr int32_t kOeMaxSegments = 31;  // sub-frame segments (9953)

// Working values of a generator: the engine's inputs as the generator takes them, then what
// it computes on the way.
struct OeTableWork {
  float angle[2];                // red and green correction angles in degrees
  float r0scale;                 // top-to-bottom ratio of the ladder
  float hiscale;                 // scale of the high sub-frame widths
  int32_t cur[3];                // drive currents of red, green, blue
  int32_t dataphase[3];          // 6853: level selectors of red, green, blue
  float level[3][kOeMaxLevels];  // ladder levels per colour
  float correction[2];           // sine of the red and green angles
  float g[kOeMaxSegments];       // segment widths
  int32_t h[kOeMaxSegments];     // steps per segment
  float p[kOeMaxSegments];       // segment start positions
  float total;                   // grey-scale length
  float scale;                   // 65535 / graymax
};

// Each does nothing when any pointer is null.
void BuildOeTable9953(const OeModeDesc9953* desc, OeTableWork* work, OeEngineBlock9953* out,
                      const OeBitPlan9953* plan, double gamma);
// Also sets a repeat count below 1 in the descriptor copy to 1.
void BuildOeTable6853(OeModeDesc6853* desc, OeTableWork* work, OeEngineBlock6853* out,
                      const OeBitPlan6853* plan, double gamma);
void BuildOeTable9950(const OeModeDesc9950* desc, OeTableWork* work, OeEngineBlock9950* out,
                      const OeBitPlan9950* plan, double gamma);

// ideal[i] = max x (i / 255)^gamma; curve[i] rises from 0 by `first` at level 1, then by the
// ideal's step (at least minstep), and never stays below the ideal. Not clamped to max.
void BuildGammaCurve(float gamma, int32_t first, int32_t minstep, int32_t max, float ideal[256],
                     uint32_t curve[256]);

}  // namespace lp
