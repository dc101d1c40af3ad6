// Grey engine of chip 15: the frame split into segments, the gamma levels, the position, level
// and time codes, and the clock bounds of chips 15 and 16.
#include "family990x/engine_15.h"

#include <algorithm>

#include "core/bit_order.h"
#include "core/interleave_tables.h"
#include "core/level_code.h"
#include "core/numeric.h"
#include "family990x/fields_by_name.h"
#include "platform/math.h"

namespace lp {

// Turns a frame length and frame count, with gamma and brightness, into the grey tables of chip
// 15, and works out the shift-clock bounds of chips 15 and 16. GenParamBuf15 drives a run:
// BuildGammaLevels15 splits the frame and makes the gamma levels, GenGrayTables15 turns them into
// codes, and the result is interleaved and copied to the image. The order is fixed, because each
// step reads what the one before left in the shared records m_OePara990X and m_OeTables990X.
// SplitFrame990X and BuildGammaLevels990X take the table or split as an argument, so chip 16 runs
// them too.
const int32_t StepTable15[63] = {1,  1,  1,  1,  1,  1,  1,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};

namespace {

// 32-bit arithmetic that wraps as the card's firmware tools did, without undefined behaviour.
int32_t MulWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t AddWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t StoredFrames(int32_t frm) { return std::clamp(frm, 0, kOeFrames990X); }

uint8_t MapLevel(const OeTables990X& t, int64_t f) {
  return t.levelMap[std::clamp<int64_t>(f, 0, 63)];
}

// Clocks of one field: trunc(tsclk / fieldFrequency x 1000000); 0 for a zero field rate.
int32_t FieldClocks(int32_t tsclk, double fieldFrequency) {
  if (fieldFrequency == 0.0) return 0;
  return TruncI32(static_cast<double>(tsclk) / fieldFrequency * 1000000.0);
}

// Shares 512 grey codes over the segments; the first ten segments pool into segment 9.
void ShareLevelCounts(OePara990X* p) {
  const int32_t nt = p->nt;
  int64_t sumL = 0;
  for (int32_t s = 0; s < nt; ++s) sumL += p->segmentLengths[s];
  int32_t* count = p->levelCounts;
  std::fill(count, count + kOeSegments990X, 0);
  if (nt < 1 || sumL <= 0) return;
  double share[kOeSegments990X] = {};
  for (int32_t s = 0; s < nt; ++s) {
    share[s] = 512.0 * p->segmentLengths[s] / static_cast<double>(sumL);
  }
  double first = 0.0;
  for (int32_t s = 0; s < 10; ++s) first += share[s];
  // In a full split of 1603 clocks the first ten segments hold 13: 512 x 13 / 1603 = 4.15 gives
  // count[9] = 4, and the last segment of 56 gets 17.89, rounded to 18.
  count[9] = TruncI32(first + 0.5);
  for (int32_t s = 10; s < nt; ++s) count[s] = TruncI32(share[s] + 0.5);
  // Rounding can leave the counts a few codes off 512; the difference is spread one code at a time
  // from the last segment downwards, so they sum to 512 again.
  int32_t d = 512;
  for (int32_t s = 0; s < kOeSegments990X; ++s) d -= count[s];
  int32_t j = nt - 1;
  for (int32_t left = d < 0 ? -d : d; left > 0; --left) {
    count[j] += d > 0 ? 1 : -1;
    --j;
    if (j < 2) j = nt - 1;
  }
}

}  // namespace

// Takes table lengths in order while the rest covers them. With StepTable15 and 12 clocks, eight
// segments of 1 and one of 2 leave 2, less than the next length 3, so a tenth segment of 2 ends
// the split: nt = 10, lastLength = 1.
int32_t SplitFrame990X(OePara990X* p, const int32_t* table, int32_t count, int32_t tailMax,
                       bool restIsFinal) {
  int32_t one[kOeSegments990X] = {};
  int32_t nt = 0;
  int32_t last = 0;
  int32_t rest = p->frmlen;
  const int32_t used = std::clamp(count, 0, kOeSegments990X);
  for (int32_t i = 0; i < used; ++i) {
    if (rest < table[i]) {
      one[nt++] = rest;
      last = rest;
      rest = 0;
      break;
    }
    one[nt++] = table[i];
    last = table[i];  // an exact sum or a run past the table ends on a full segment
    rest -= table[i];
    if (rest < 1) break;
  }
  // A rest past the whole table: one more segment when it is short enough, else uncovered.
  if (nt == used && rest >= 1 && restIsFinal) {
    last = rest;
    if (rest <= tailMax && nt < kOeSegments990X) one[nt++] = rest;
  }
  p->nt = nt;
  p->lastLength = last - 1;
  int32_t sumOne = 0;
  for (int32_t s = 0; s < nt; ++s) sumOne += one[s];
  const int32_t stored = StoredFrames(p->frm);
  // The whole row is copied, zeros past nt included, so no length of an earlier, longer split
  // remains.
  for (int32_t f = 0; f < stored; ++f) {
    std::copy(one, one + kOeSegments990X, p->segmentLengths + f * kOeSegments990X);
  }
  return MulWrap(p->frm, sumOne);
}

int32_t SplitSegments15(OePara990X* p) { return SplitFrame990X(p, StepTable15, 63, 0, false); }

// Works in three passes: ideal levels, steps held to a minimum, then their running sum scaled back
// to the brightness. The steps use the nominal frm x frmlen clocks; the defaults use the total
// that the split really covers.
int32_t BuildGammaLevels990X(OePara990X* p, OeTables990X* t, int32_t (*split)(OePara990X*)) {
  const double b = p->brightness;
  const double g = p->gamma;
  const double total = static_cast<double>(MulWrap(p->frm, p->frmlen));
  // With 65536 clocks in all, a gamma start of 8 gives a first step of 9, and a gamma step of 1
  // gives a minimum of 2.
  const int32_t first = TruncI32(p->gammaStart * 65536.0 / total + 1.0);
  const int32_t min = TruncI32(p->gammaStep * 65536.0 / total + 1.0);
  // n makes the curve begin part-way up the power function: level k is taken at (k + n) / (n +
  // 255), which is 1 at k = 255, so the top target stays b x 65535.
  const int32_t n = TruncI32(255.0 * platform::Pow(p->gammaStart / 65535.0 * b, 1.0 / g));

  p->targetLevels[0] = 0.0;
  for (int32_t k = 1; k < 256; ++k) {
    p->targetLevels[k] =
        b * 65535.0 * platform::Pow(static_cast<double>(AddWrap(k, n)) / AddWrap(n, 255), g);
  }
  p->steps[0] = 0;
  p->steps[1] = first;
  for (int32_t k = 2; k < 256; ++k) {
    const double d = p->targetLevels[k] - p->targetLevels[k - 1];
    p->steps[k] = d >= min ? TruncI32(d) : min;
  }
  p->cumSteps[0] = 0;
  for (int32_t k = 1; k < 256; ++k) p->cumSteps[k] = AddWrap(p->cumSteps[k - 1], p->steps[k]);

  const int32_t splitTotal = split(p);
  t->defaultGammaStart = AddWrap(SafeDivI32(MulWrap(p->gammaStart, 65536), splitTotal), 1);
  t->defaultGammaStep = AddWrap(SafeDivI32(MulWrap(p->gammaStep, 65536), splitTotal), 1);

  const double top = static_cast<double>(p->cumSteps[255]);
  for (int32_t k = 0; k < 256; ++k) {
    // The minimum steps can push the sum past the target curve, so it is rescaled to end at the
    // brightness: entry 255 is 32768 at 50 percent. The cap matters for a brightness above 100
    // percent.
    const int32_t level = TruncI32(p->cumSteps[k] * 65535.0 * b / top + 0.5);
    t->gammaLevels[k] = k == 0 ? 0 : std::min(level, 65535);
  }
  return splitTotal;
}

void BuildGammaLevels15(OePara990X* p, OeTables990X* t) {
  BuildGammaLevels990X(p, t, SplitSegments15);
  // nt and the segment lengths come from the split in the call above, so both lines must follow
  // it. Fewer than 8 segments give a negative value here.
  p->n2IniValue = p->nt - 8;
  ShareLevelCounts(p);
}

void GenGrayTables15(OePara990X* p, OeTables990X* t) {
  const int32_t F = p->frm;
  const int32_t nt = p->nt;
  const int32_t* L = p->segmentLengths;  // frame 0; every frame holds the same list
  const int32_t* count = p->levelCounts;
  BuildLevelMap(t->levelMap, t->keptCountMap, F);

  // Time weights: the first ten segments of all frames span 13 x F position units.
  int64_t head = 0;
  for (int32_t s = 0; s < 10 && s < nt; ++s) head += L[s];
  const double W = static_cast<double>(F) * static_cast<double>(head);
  double w[kOeSegments990X] = {};
  for (int32_t s = 0; s < kOeSegments990X; ++s) {
    w[s] = W > 0.0 ? 13.0 * F * L[s] / W : 0.0;
  }
  for (int32_t f = 0; f < StoredFrames(F); ++f) {
    std::copy(w, w + kOeSegments990X, p->timeWeights + f * kOeSegments990X);
  }

  // Positions: cells of segments 0..9, frame by frame within a segment; the running sum only
  // grows, so the walk ends once it leaves the table.
  std::fill(std::begin(t->positions), std::end(t->positions), kEmptyPosition990X);
  // x is the start of the current cell, so each move adds the width of the cell just left, w[b -
  // 1] on entering a new segment. With F = 32 and weights equal to the lengths, segment 8 starts
  // at 256 and its frames fall on 256, 258, 260; the gap at 257 is filled from 256 below. Where
  // cells share a position, the first keeps it.
  double x = 0.0;
  bool firstCell = true;
  for (int32_t b = 0; b < 10 && x < 1024.0; ++b) {
    for (int64_t f = 0; f < F && x < 1024.0; ++f) {
      if (!firstCell) x += f > 0 ? w[b] : w[b - 1];
      firstCell = false;
      const int32_t pos = TruncI32(x);
      if (pos >= 0 && pos < 1024 && t->positions[pos] == kEmptyPosition990X) {
        t->positions[pos] = static_cast<uint32_t>(64 * b + MapLevel(*t, f));
      }
    }
  }
  uint32_t keep = 0;
  for (uint32_t& e : t->positions) {
    if (e == kEmptyPosition990X) e = keep;
    keep = e;
  }

  // Level codes: coarse code i in the segment whose counts, laid end to end, hold it.
  for (int32_t i = 0; i < 512; ++i) {
    int32_t before = 0;
    int32_t seg = -1;
    for (int32_t s = 0; s < nt; ++s) {
      if (i - before < count[s]) {
        seg = s;
        break;
      }
      before += count[s];
    }
    // The segment number goes above the 12 code bits, with the offset counted from the segment's
    // first code: with count[9] = 4 and count[10] = 1, code 4 is offset 0 of segment 10. Codes in
    // the first ten segments count from 0 and carry no segment number.
    t->levelCodes[i] =
        seg >= 10 ? static_cast<uint32_t>(4096 * seg + EncodeLevelCode12(128 * (i - before)))
                  : static_cast<uint32_t>(EncodeLevelCode12(128 * i));
  }

  int32_t headCount = 0;
  for (int32_t s = 0; s < 10; ++s) headCount += count[s];
  for (int32_t s = 0; s < 64; ++s) {
    double v = 0.0;
    if (s >= nt) {
      t->stepCodes[s] = 0;
      continue;
    }
    // The step is the level units per position in the first ten segments and per frame in a later
    // one: 18 codes over 128 frames give 128 x 18 / 128 = 18.
    v = s < 10 ? headCount / (13.0 * F / 128.0) : (128.0 * count[s]) / F;
    t->stepCodes[s] = static_cast<uint32_t>(EncodeFloatCode(v));
  }

  // Time codes of the grey levels through the level and step codes.
  t->timeCodes[0] = 0;
  for (int32_t k = 1; k < 256; ++k) {
    const uint32_t v = static_cast<uint32_t>(std::clamp(t->gammaLevels[k], 1, 65535));
    const uint32_t c = t->levelCodes[v >> 7];
    // Bits 0..8 of c, shifted by bits 9..11, give back the coarse level, and the low 7 bits of v
    // are added: for v = 300, a coarse part of 256 plus 44 is 300 again.
    const uint64_t lin = (v & 127u) + (uint64_t{c & 511u} << ((c >> 9) & 7u));
    const uint32_t s = (c >> 12) & 63u;
    const uint32_t u = t->stepCodes[s];
    const uint32_t e = (u >> 10) & 15u;
    // Dividing by the step turns the level into a position or frame: with m = 512, e = 2 and bit
    // 14 clear, 300 becomes 1200 / 512 = 2. A zero mantissa counts as 1 so that the division stays
    // defined.
    const uint64_t m = (u & 1023u) == 0 ? 1 : (u & 1023u);
    const uint64_t lin2 = (u & (1u << 14)) != 0 ? lin >> e : lin << e;
    const uint64_t q = lin2 / m;
    t->timeCodes[k] =
        s < 10 ? static_cast<int32_t>(t->positions[std::min<uint64_t>(q, 1023)])
               : static_cast<int32_t>(
                     64 * s + MapLevel(*t, static_cast<int64_t>(std::min<uint64_t>(q, 63))));
  }
}

int32_t GenParamBuf15(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                      double brightnessPercent, int32_t gammaStart, int32_t gammaStep) {
  if (frameLen < 1 || frames < 1) return 0;
  OePara990X& p = m_OePara990X;
  OeTables990X& t = m_OeTables990X;
  p.stepTableLen = 63;
  p.frmlen = frameLen;
  p.frm = frames;
  p.gamma = gamma;
  p.brightness = brightnessPercent / 100.0;
  p.gammaStart = gammaStart;
  p.gammaStep = gammaStep;
  BuildGammaLevels15(&p, &t);
  GenGrayTables15(&p, &t);
  std::fill(std::begin(t.dm1), std::end(t.dm1), 0u);
  InterleaveTables(
      InterleaveArrays{t.levelCodes, t.stepCodes, t.positions, t.dm0, t.dm1, t.dm2, t.levelMap});
  // Both fields are 6 bits wide and take the low six bits.
  SetRegField15("N2_INI", static_cast<uint32_t>(p.n2IniValue) & 63u);
  SetRegField15("N1_INI_MAX", static_cast<uint32_t>(p.lastLength) & 63u);
  // A null image ends the run only here, after the records and both register fields have been
  // updated.
  if (image == nullptr) return 0;
  for (int32_t i = 0; i < 1024; ++i) {
    image[2048 + i] = static_cast<uint16_t>(t.dm0[i]);
    image[3072 + i] = static_cast<uint16_t>(t.dm1[i]);
    image[4096 + i] = static_cast<uint16_t>(t.dm2[i]);
  }
  for (int32_t k = 0; k < 256; ++k) {
    image[5120 + k] = static_cast<uint16_t>(t.gammaLevels[k]);
    image[5376 + k] = static_cast<uint16_t>(t.timeCodes[k]);
  }
  return 0;
}

// At 25 MHz, 60 Hz and shift length 16 a field has 416666 clocks; the cost 2772 gives 150, the
// cost 876 of the faster ids 475.
int32_t ClockCount15(int32_t shiftLen, int32_t tsclk, double fieldFrequency) {
  const int32_t clocks = FieldClocks(tsclk, fieldFrequency);
  const uint32_t id = GetRegField15("IC_ID");
  // IC_ID 2 and 3 shift faster; any other id takes the cost of id 1.
  const int32_t cost = (id == 2 || id == 3) ? AddWrap(MulWrap(48, shiftLen), 108)
                                            : AddWrap(MulWrap(156, shiftLen), 276);
  return SafeDivI32(clocks, cost);
}

int32_t ClockCount16(int32_t shiftLen, int32_t tsclk, double fieldFrequency) {
  const int32_t clocks = FieldClocks(tsclk, fieldFrequency);
  return SafeDivI32(clocks, MulWrap(12, AddWrap(MulWrap(13, shiftLen), 23)));
}

int32_t ClockCount16New(int32_t shiftLen, int32_t tsclk, double fieldFrequency, int32_t word11,
                        int32_t prePull) {
  if (fieldFrequency == 0.0) return 0;
  const int32_t perTwelve =
      TruncI32(static_cast<double>(tsclk) / fieldFrequency * 1000000.0 / 12.0);
  const int32_t numerator = MulWrap(perTwelve, AddWrap(prePull, 1));
  // Numerator and divisor both carry prePull + 1, so a larger prePull shrinks only the weight of
  // the word11 term. At 25 MHz, 60 Hz, shift length 16, word11 7 and prePull 0, 34722 / (48 + 213)
  // gives 133.
  const int32_t divisor = TruncI32(6.0 * (static_cast<double>(word11) + 1.0) +
                                   (12.5 * shiftLen + 13.0) * (static_cast<double>(prePull) + 1.0));
  return SafeDivI32(numerator, divisor);
}

}  // namespace lp
