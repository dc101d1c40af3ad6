// The 9931 engine pipeline: after the pulse callback has laid out the slot widths, four
// stages derive the luminance of the test codes, the grey-step and level codes, the level
// outputs with the float dm table, and the three dm images. Each stage takes the previous
// stage's result and returns it, or null; a stage given null returns null at once.
#pragma once

#include "engines/oe_work_9931.h"

namespace lp {

// Offsets and gains of the luminance measurement, per colour (red, green, blue).
struct LevelMix9931 {
  double firstOffset[3];
  double otherOffset[3];
  double firstGain[3];
};

// Stage 1: levelLum of the row's 256 test codes, then levelStart and levelStep. Null when
// ctx, mix or the record is null, the row's mode is not 0 or 1, or its geometry does not
// fit the work area.
OeCtx9931* CalcLevelLuminance9931(OeCtx9931* ctx, const LevelMix9931* mix);
OeCtx9931* CalcLevelLuminance9931Mode0(OeCtx9931* ctx, const LevelMix9931* mix);
OeCtx9931* CalcLevelLuminance9931Mode1(OeCtx9931* ctx, const LevelMix9931* mix);

// Stage 2: graycode by the mode's worker, then the gamma steps and levelCode. Returns the
// worker's result (null when the full code is dark); the gamma steps run whenever the work
// area exists, on the graycode as it stands.
OeCtx9931* CalcGammaSteps9931(OeCtx9931* ctx);
OeCtx9931* BuildGrayCodeTables9931Mode0(OeCtx9931* ctx);
OeCtx9931* BuildGrayCodeTables9931Mode1(OeCtx9931* ctx);

// Stage 3: levelOut of every level code, then floatDm = graycode.
OeCtx9931* BuildCodeMap9931(OeCtx9931* ctx);
OeCtx9931* EvalLevelOutput9931Mode0(OeCtx9931* ctx);
OeCtx9931* EvalLevelOutput9931Mode1(OeCtx9931* ctx);

// Stage 4: floatDm packed into dmImage: image 0 interleaves entries 0..511 with 512..1023,
// images 1 and 2 take entries 1024.. and 2048.. as they stand.
OeCtx9931* BuildFieldTable9931(OeCtx9931* ctx);

}  // namespace lp
