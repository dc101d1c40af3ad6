// The OE table generators of the 9953, 6853 and 9950: one generator, driven by each chip's
// shape (ladder size, plan positions, segments and code layout), and the gamma curve builder.
#include "drivers/oe/oe_table_gen.h"

#include <algorithm>
#include <limits>

#include "core/level_code.h"
#include "core/numeric.h"
#include "drivers/oe/oe_engine_steps.h"
#include "platform/math.h"

namespace lp {
namespace {

using oe_steps::SatI32;

// Grey positions are 20-bit; a hand-filled descriptor cannot make a walk run further.
constexpr int64_t kMaxGreyPositions = int64_t{1} << 20;
constexpr uint32_t kUnset = 0xFFFFFFFFu;
constexpr int32_t kFromPlan = -1;  // the value is plan[5]

// What tells the three generators apart.
struct OeTableShape {
  int32_t levels;      // current levels per colour
  int32_t baseTriple;  // plan base S0 = plan[baseTriple] x 3 - plan[baseMinus]
  int32_t baseMinus;
  int32_t incFirst;  // the sub-frame increments are plan[incFirst ..]
  int32_t incCount;
  int32_t lowCount;  // low segments before the sub-frame segments
  int32_t lowWidths[8];
  int32_t codeShift;      // a sub-frame segment's code is i << codeShift plus the step code
  int32_t graystart;      // or kFromPlan
  int32_t zeroPositions;  // grey positions of code 0 at the start, or kFromPlan
  bool chainedStart;      // the first sub-frame segment starts where the low ones end
};

constexpr OeTableShape kShape9953 = {15, 7,         8,         9,   8, 8, {1, 1, 1, 1, 1, 1, 1, 1},
                                     11, kFromPlan, kFromPlan, true};
constexpr OeTableShape kShape6853 = {5, 7, 8, 9, 6, 4, {1, 1, 2, 4}, 12, 2, kFromPlan, false};
constexpr OeTableShape kShape9950 = {3, 9, 14, 15, 1, 3, {1, 2, 5}, 13, 1, 1, false};

static_assert(kShape9953.lowCount + kShape9953.incCount + kShape9953.levels == kOeMaxSegments);
static_assert(kShape9953.levels == kOeMaxLevels);

// The level selectors of the 9953 and 9950: red 2, green 1, blue 0.
constexpr int32_t kDefaultPhases[3] = {2, 1, 0};

template <typename Plan>
int32_t PlanAt(const Plan& plan, int32_t i) {
  constexpr int32_t n = static_cast<int32_t>(sizeof(plan.v) / sizeof(plan.v[0]));
  return (i >= 0 && i < n) ? plan.v[i] : 0;
}

uint32_t NonNegative(int64_t v) {
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<uint32_t>::max()));
}

// Writes to a code table outside its 3072 entries are dropped.
void Put(uint32_t* table, int32_t index, uint32_t code) {
  if (index >= 0 && index < static_cast<int32_t>(kOeCodeCount)) table[index] = code;
}

// Low code of grey position i; entries past the list read its last entry.
template <typename Desc>
uint32_t LowCode(const Desc& desc, int64_t i) {
  if (desc.lowtab == nullptr || desc.lownum <= 0) return 0;
  return desc.lowtab[std::min<int64_t>(i, desc.lownum - 1)];
}

// Steps 1 to 3: the blue ladder from cur[2] down by the ratio, then red and green scaled
// from it and raised at the bottom by the sine of their angles.
template <typename Block>
void BuildLadders(const OeTableShape& shape, OeTableWork& w, Block& out) {
  const int32_t top = shape.levels - 1;
  float* blue = w.level[2];
  blue[top] = static_cast<float>(w.cur[2]);
  int32_t rounded = TruncI32(static_cast<double>(blue[top]) + 0.5);
  out.levelcur[2][top] = NonNegative(rounded);
  const float r = static_cast<float>(platform::Pow(static_cast<double>(w.r0scale), 1.0 / top));
  for (int32_t k = top - 1; k >= 0; --k) {
    const float level = static_cast<float>(rounded) / r;
    int32_t next = TruncI32(static_cast<double>(level) + 0.5);
    if (next == rounded) --next;
    if (next < 1) next = 1;
    blue[k] = static_cast<float>(next);
    out.levelcur[2][k] = static_cast<uint32_t>(next);
    rounded = next;
  }
  for (int32_t c = 0; c < 2; ++c) {
    const float ratio = static_cast<float>(w.cur[c]) / static_cast<float>(w.cur[2]);
    float* level = w.level[c];
    for (int32_t k = 0; k <= top; ++k) level[k] = blue[k] * ratio;
    const double s = platform::Sin(static_cast<double>(w.angle[c]) * 3.1415926 / 180.0);
    w.correction[c] = static_cast<float>(s);
    const float span = level[top] - level[0];
    for (int32_t k = 0; k <= top; ++k) {
      const float e = span != 0.0f ? (level[top] - level[k]) / span * w.correction[c] : 0.0f;
      const float raised = level[k] * (e + 1);
      out.levelcur[c][k] = NonNegative(TruncI32(static_cast<double>(raised) + 0.5));
    }
  }
}

// Steps 5 and 6: segment widths, step counts and start positions.
template <typename Block, typename Plan>
void BuildSegments(const OeTableShape& shape, OeTableWork& w, const Block& out, const Plan& plan,
                   int32_t s0, int32_t s, int32_t n, const int32_t* dp) {
  const int32_t lowEnd = shape.lowCount;
  const int32_t levelStart = lowEnd + shape.incCount;
  const int32_t segments = levelStart + shape.levels;
  const int64_t base = out.basecur[0];
  int64_t t = s0;
  w.g[lowEnd - 1] = static_cast<float>(base * t);
  for (int32_t i = lowEnd; i < levelStart; ++i) {
    t += PlanAt(plan, shape.incFirst + i - lowEnd);
    w.g[i] = static_cast<float>(base * t);
  }
  const int64_t topFactor = int64_t{s} + 2 + 2 * int64_t{dp[0]};
  for (int32_t i = levelStart; i < segments; ++i)
    w.g[i] = static_cast<float>(out.levelcur[0][i - levelStart] * topFactor);
  // Widths become the growth over the segment below, in units of the base current.
  for (int32_t i = segments - 1; i >= lowEnd; --i) {
    w.g[i] = base != 0 ? (w.g[i] - w.g[i - 1]) / static_cast<float>(base) * w.hiscale : 0.0f;
  }
  const int32_t lowSteps = SatI32(int64_t{s0} * n / 8);
  int32_t start = 0;
  for (int32_t i = 0; i < lowEnd; ++i) {
    w.g[i] = static_cast<float>(shape.lowWidths[i]);
    w.h[i] = lowSteps;
    w.p[i] = static_cast<float>(int64_t{start} * lowSteps);
    start += shape.lowWidths[i];
  }
  for (int32_t i = lowEnd; i < segments; ++i) {
    w.h[i] = n;
    if (i == lowEnd && !shape.chainedStart) {
      w.p[i] = static_cast<float>(int64_t{s0} * n);
    } else {
      w.p[i] = w.p[i - 1] + static_cast<float>(w.h[i - 1]) * w.g[i - 1];
    }
  }
}

// Step 11: unset entries take the last set entry below, then odd segments run backwards.
void FillAndFold(uint32_t* table, int32_t codeShift) {
  const uint32_t offsetMask = (1u << codeShift) - 1u;
  const uint32_t segmentMask = 0xFFFFu >> codeShift;
  uint32_t remembered = table[0];
  for (uint32_t i = 0; i < kOeCodeCount; ++i) {
    uint32_t e = table[i];
    if (e < 65536u) {
      remembered = e;
    } else if (e == kUnset) {
      e = remembered;
    }
    const uint32_t seg = (e >> codeShift) & segmentMask;
    uint32_t off = e & offsetMask;
    if (seg % 2 == 1) off = offsetMask - off;
    table[i] = (seg << codeShift) + off;
  }
}

template <typename Desc, typename Block, typename Plan>
void Generate(const OeTableShape& shape, const Desc& desc, OeTableWork& w, Block& out,
              const Plan& plan, int32_t n, const int32_t* dp, double gamma) {
  if (w.cur[2] <= 0) return;
  const int32_t s0 =
      SatI32(int64_t{PlanAt(plan, shape.baseTriple)} * 3 - PlanAt(plan, shape.baseMinus));
  int64_t sum = s0;
  for (int32_t k = 0; k < shape.incCount; ++k) sum += PlanAt(plan, shape.incFirst + k);
  const int32_t s = SatI32(sum);

  BuildLadders(shape, w, out);

  // Step 4: base currents, the bottom level raised by the colour's selector.
  for (int32_t c = 0; c < 3; ++c) {
    const int64_t divisor = int64_t{s} + 2;
    const int64_t factor = divisor + 2 * int64_t{dp[c]};
    out.basecur[c] = divisor != 0 ? NonNegative(factor * out.levelcur[c][0] / divisor) : 0;
  }

  BuildSegments(shape, w, out, plan, s0, s, n, dp);
  const int32_t segments = shape.lowCount + shape.incCount + shape.levels;

  // Step 7: the grey-scale constants.
  float total = 0.0f;
  for (int32_t i = 0; i < segments; ++i) total += w.g[i] * static_cast<float>(w.h[i]);
  w.total = total;
  out.graymax = TruncI32(total);
  out.graystart = shape.graystart == kFromPlan ? PlanAt(plan, 5) : shape.graystart;
  out.graystep = 1;
  out.fullscale = 65535;
  const float scale = out.graymax != 0 ? static_cast<float>(65535.0 / out.graymax) : 0.0f;
  w.scale = scale;
  out.startalign = static_cast<double>(static_cast<float>(out.graystart) * scale);
  out.alignscale = static_cast<double>(scale);

  // Steps 8 to 10: code of every grey position, in grey units and scaled.
  std::fill(out.oetbl, out.oetbl + kOeCodeCount, kUnset);
  std::fill(out.oetblscaled, out.oetblscaled + kOeCodeCount, kUnset);
  auto scaled = [scale](int64_t position) {
    return TruncI32(static_cast<double>(static_cast<float>(position) * scale));
  };
  const int64_t zeros = std::min<int64_t>(
      shape.zeroPositions == kFromPlan ? PlanAt(plan, 5) : shape.zeroPositions, kMaxGreyPositions);
  for (int64_t i = 0; i < zeros; ++i) {
    Put(out.oetbl, static_cast<int32_t>(i), 0);
    Put(out.oetblscaled, scaled(i), 0);
  }
  const int64_t lowEnd = std::min<int64_t>(int64_t{s0} * n, kMaxGreyPositions);
  for (int64_t i = std::max<int64_t>(zeros, 0); i < lowEnd; ++i) {
    const uint32_t code = LowCode(desc, i);
    Put(out.oetbl, CompressGray(static_cast<int32_t>(i)), code);
    Put(out.oetblscaled, CompressGray(scaled(i)), code);
  }
  const int32_t steps = desc.subtab != nullptr
                            ? static_cast<int32_t>(std::min<int64_t>(
                                  {int64_t{n}, int64_t{desc.subnum}, kMaxGreyPositions}))
                            : 0;
  for (int32_t i = shape.lowCount; i < segments; ++i) {
    for (int32_t k = 0; k < steps; ++k) {
      const int32_t v = TruncI32(static_cast<double>(w.p[i] + w.g[i] * static_cast<float>(k)));
      const uint32_t code = (static_cast<uint32_t>(i) << shape.codeShift) + desc.subtab[k];
      Put(out.oetbl, CompressGray(v), code);
      Put(out.oetblscaled, CompressGray(scaled(v)), code);
    }
  }
  FillAndFold(out.oetbl, shape.codeShift);
  FillAndFold(out.oetblscaled, shape.codeShift);

  // Steps 12 and 13: the grey curve and the code of each grey level.
  BuildGammaCurve(static_cast<float>(gamma), out.graystart, out.graystep, out.graymax, out.ideal,
                  out.curve);
  for (uint32_t i = 0; i < kOeGreyLevels; ++i) {
    const int32_t index =
        CompressGray(static_cast<int32_t>(std::min<uint32_t>(out.curve[i], 0x7FFFFFFF)));
    const uint32_t code =
        (index >= 0 && index < static_cast<int32_t>(kOeCodeCount)) ? out.oetbl[index] : 0;
    out.graytab[i] = static_cast<uint16_t>(code & 0xFFFFu);
  }
}

// A 6853 data phase outside 0..2 acts as the colour's default selector.
void ResolveDataPhases(const int32_t* in, int32_t* dp) {
  for (int32_t c = 0; c < 3; ++c) dp[c] = (in[c] >= 0 && in[c] <= 2) ? in[c] : kDefaultPhases[c];
}

// The 6853 shows its field list `repeat` times per frame: a step walks the sub-frames of one
// repeat.
int32_t StepsPerRepeat6853(OeModeDesc6853& desc) {
  if (desc.repeat < 1) desc.repeat = 1;
  const int32_t n = desc.subfrgs / desc.repeat;
  return n < 1 ? 8 : n;
}

}  // namespace

void BuildOeTable9953(const OeModeDesc9953* desc, OeTableWork* work, OeEngineBlock9953* out,
                      const OeBitPlan9953* plan, double gamma) {
  if (desc == nullptr || work == nullptr || out == nullptr || plan == nullptr) return;
  Generate(kShape9953, *desc, *work, *out, *plan, desc->subfrgs, kDefaultPhases, gamma);
}

void BuildOeTable6853(OeModeDesc6853* desc, OeTableWork* work, OeEngineBlock6853* out,
                      const OeBitPlan6853* plan, double gamma) {
  if (desc == nullptr || work == nullptr || out == nullptr || plan == nullptr) return;
  const int32_t n = StepsPerRepeat6853(*desc);
  int32_t dp[3];
  ResolveDataPhases(work->dataphase, dp);
  Generate(kShape6853, *desc, *work, *out, *plan, n, dp, gamma);
}

void BuildOeTable9950(const OeModeDesc9950* desc, OeTableWork* work, OeEngineBlock9950* out,
                      const OeBitPlan9950* plan, double gamma) {
  if (desc == nullptr || work == nullptr || out == nullptr || plan == nullptr) return;
  Generate(kShape9950, *desc, *work, *out, *plan, desc->subfrgs, kDefaultPhases, gamma);
}

void BuildGammaCurve(float gamma, int32_t first, int32_t minstep, int32_t max, float ideal[256],
                     uint32_t curve[256]) {
  if (ideal == nullptr || curve == nullptr) return;
  for (int32_t i = 0; i < 256; ++i) {
    ideal[i] = static_cast<float>(max * platform::Pow(i / 255.0, static_cast<double>(gamma)));
  }
  curve[0] = 0;
  for (int32_t i = 1; i < 256; ++i) {
    uint32_t step = static_cast<uint32_t>(first);
    if (i > 1) {
      const float d = ideal[i] - ideal[i - 1];
      step = d >= static_cast<float>(minstep) ? static_cast<uint32_t>(TruncI32(d))
                                              : static_cast<uint32_t>(minstep);
    }
    curve[i] = curve[i - 1] + step;
    if (static_cast<float>(curve[i]) < ideal[i])
      curve[i] = static_cast<uint32_t>(TruncI32(ideal[i]));
  }
}

}  // namespace lp
