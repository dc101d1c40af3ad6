// Grey engine of chip 16: the chip-15 gamma levels over the chip-16 split, time codes and the
// level-to-time-code table behind the three dm parts, with the rows that its 9904-new variants
// change.
#include "family990x/engine_16.h"

#include <algorithm>
#include <vector>

#include "core/level_code.h"
#include "core/numeric.h"
#include "family990x/engine_15.h"
#include "family990x/fields_by_name.h"

namespace lp {

// Builds the chip-16 grey tables by placing each level in the frame's time span and encoding that
// time as a segment and a place in it. RunEngine16 drives a run: BuildGammaLevels16 splits the
// frame and makes the levels, GenGrayTables16 encodes them through TimeCodes16, and the code table
// is dealt out to the three dm parts. An Engine16Variant carries what differs between variants.
// The results stay in the shared m_OeTables990X, where GetGammaTable16 later reads them, so it
// must follow a chip-16 run.
const int32_t StepTable16[64] = {1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,  1,
                                 1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,  1,
                                 1,   1,   1,   1,   1,   1,   1,   2,   3,   4,   5,   7,  9,
                                 11,  13,  17,  21,  25,  29,  37,  45,  53,  61,  77,  93, 109,
                                 125, 157, 189, 221, 253, 317, 381, 445, 509, 637, 765, 893};

namespace {

constexpr int32_t kTail16 = 1280;

}  // namespace

// A frame of 5000 clocks leaves 347 past the table's 4653, which become segment 63 with lastLength
// 346. A frame of 6000 leaves 1347, too long for a segment: nt stays 63, yet lastLength is 1346.
int32_t SplitSegments16(OePara990X* p) { return SplitFrame990X(p, StepTable16, 63, kTail16, true); }

// The 32 interleaved slots rely on the first 32 lengths of StepTable16 being 1: the slots then
// cover exactly segments 0..31, and the search goes on at segment 32.
const Engine16Variant kEngine16 = {SplitSegments16, false, kOeSegments990X, 32, 0};

// The row L is kept by pointer, so it must outlive the object and stay unchanged while Code is in
// use.
TimeCodes16::TimeCodes16(int32_t slots, int64_t unit, const int32_t* L, int32_t counted,
                         int32_t segmentOffset)
    : slots_(slots), unit_(unit), L_(L), counted_(counted), segmentOffset_(segmentOffset) {
  // Segment s ends at unit x (L[0] + .. + L[s]); a negative span, or an end past 64 bits, makes
  // the ends no longer rise and the walk is kept.
  int64_t end = 0;
  for (int32_t s = 0; s < counted; ++s) {
    const int64_t span = unit * L[s];
    if (span < 0 || __builtin_add_overflow(end, span, &end)) {
      ends_.clear();
      rising_ = false;
      return;
    }
    ends_.push_back(end);
  }
}

// With 32 slots and unit 64, time 100 is slot 4 of frame 3, code 64 x 4 + 3 = 259. Time 2115 lies
// past the slots, in segment 33 of length 2 that starts at 2112, so its code is 64 x 33 + 3 / 2 =
// 2113.
int32_t TimeCodes16::Code(int64_t v) const {
  if (v < slots_ * unit_) return static_cast<int32_t>(64 * (v % slots_) + v / slots_);
  if (rising_) {
    // The first segment that ends after v.
    const size_t s =
        static_cast<size_t>(std::upper_bound(ends_.begin(), ends_.end(), v) - ends_.begin());
    // A time equal to a segment's end belongs to the next segment; at the last end there is none,
    // and the end code is returned.
    if (s == ends_.size()) return 64 * (counted_ + segmentOffset_);
    const int64_t r = s == 0 ? v : v - ends_[s - 1];
    return static_cast<int32_t>(64 * (static_cast<int32_t>(s) + segmentOffset_) +
                                DivOrZero<int64_t>(r, L_[s]));
  }
  int64_t r = v;
  for (int32_t s = 0; s < counted_; ++s) {
    const int64_t span = unit_ * L_[s];
    if (r < span) {
      return static_cast<int32_t>(64 * (s + segmentOffset_) + DivOrZero<int64_t>(r, L_[s]));
    }
    r -= span;
  }
  return 64 * (counted_ + segmentOffset_);  // the very end of the counted span
}

int32_t TimeCode16(int64_t v, int32_t slots, int64_t unit, const int32_t* L, int32_t counted,
                   int32_t segmentOffset) {
  return TimeCodes16(slots, unit, L, counted, segmentOffset).Code(v);
}

void BuildGammaLevels16(OePara990X* p, OeTables990X* t, const Engine16Variant& v) {
  const int32_t total = BuildGammaLevels990X(p, t, v.split);
  if (v.unscaledDefaults) {
    t->defaultGammaStart = SafeDivI32(65536, total) + 1;
    t->defaultGammaStep = t->defaultGammaStart;
  }
  p->n2MaxValue = p->nt - 1;
}

void GenGrayTables16(OePara990X* p, OeTables990X* t, const Engine16Variant& v) {
  const int64_t F = p->frm;
  const int32_t counted = std::min(p->nt, v.countedMax);
  const int32_t* L = p->segmentLengths;
  int64_t sumL = 0;
  for (int32_t s = 0; s < counted; ++s) sumL += L[s];
  const double E = static_cast<double>(F * sumL);
  t->timeCodes[0] = 0;
  // The gamma codes use a fixed unit of 64, the code table below the real frame count F; the time
  // span E is the same for both.
  const TimeCodes16 gammaCodes(v.slots, 64, L, counted, v.segmentOffset);
  for (int32_t k = 1; k < 256; ++k) {
    const double g = std::clamp(t->gammaLevels[k], 1, 65535);
    t->timeCodes[k] = gammaCodes.Code(TruncI64(g * E / 65535.0));
  }
  const TimeCodes16 levelCodes(v.slots, F, L, counted, v.segmentOffset);
  for (int32_t i = 0; i < 3072; ++i) {
    // The cap at 65500 keeps the time below E, so the table does not reach the end code. Entries
    // are stored one higher than the code, which AdjustGammaCodes16 takes off again.
    const double level = std::min(DecodeLevelIndex3072(i), 65500);
    t->codeTable[i] = levelCodes.Code(TruncI64(level * E / 65535.0)) + 1;
  }
}

int32_t RunEngine16(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                    double brightnessPercent, int32_t gammaStart, int32_t gammaStep,
                    const Engine16Variant& v, uint32_t (*setField)(const char*, uint32_t)) {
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
  BuildGammaLevels16(&p, &t, v);
  GenGrayTables16(&p, &t, v);
  // N2_MAX is 6 bits wide, N2_LAST 13: each takes the low bits.
  setField("N2_MAX", static_cast<uint32_t>(p.n2MaxValue) & 0x3Fu);
  setField("N2_LAST", static_cast<uint32_t>(p.lastLength) & 0x1FFFu);
  const int32_t* T = t.codeTable;
  for (int32_t i = 0; i < 512; ++i) {
    // Entries 0..511 go to the even words and 512..1023 to the odd ones: word 7 is entry 515.
    t.dm0[2 * i] = static_cast<uint32_t>(T[i]);
    t.dm0[2 * i + 1] = static_cast<uint32_t>(T[512 + i]);
  }
  for (int32_t j = 0; j < 1024; ++j) {
    t.dm1[j] = static_cast<uint32_t>(T[1024 + j]);
    t.dm2[j] = static_cast<uint32_t>(T[2048 + j]);
  }
  if (image == nullptr) return 0;
  for (int32_t j = 0; j < 1024; ++j) {
    image[2048 + j] = static_cast<uint16_t>(t.dm0[j]);
    image[3072 + j] = static_cast<uint16_t>(t.dm1[j]);
    image[4096 + j] = static_cast<uint16_t>(t.dm2[j]);
  }
  for (int32_t k = 0; k < 256; ++k) {
    image[5120 + k] = static_cast<uint16_t>(t.gammaLevels[k]);
    image[5376 + k] = static_cast<uint16_t>(t.timeCodes[k]);
  }
  return 0;
}

int32_t GenParamBuf16(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                      double brightnessPercent) {
  return RunEngine16(image, frameLen, frames, gamma, brightnessPercent, 8, 1, kEngine16,
                     SetRegField16);
}

void AdjustGammaCodes16(OeTables990X* t, double a, double b, double c) {
  const int32_t offsets[3] = {std::clamp(TruncI32(a), 0, 20), std::clamp(TruncI32(b), 0, 20),
                              std::clamp(TruncI32(c), 0, 20)};
  for (int32_t k = 0; k < 256; ++k) {
    const int32_t tc = t->timeCodes[k];
    const int32_t level = t->gammaLevels[k];
    for (int32_t n = 0; n < 3; ++n) {
      const int32_t pn = offsets[n];
      const int32_t seg = tc >> 6;
      // Offset 8 moves code 259, segment 4 of frame 3, to segment 4 x 24 / 32 + 8 = 11, code 707.
      // Segment 31 stays 31, and the frame bits are kept.
      const int32_t adj =
          (tc == 0 || seg >= 32 || seg < 0) ? tc : 64 * (seg * (32 - pn) / 32 + pn) + (tc & 63);
      t->adjustedCodes[n][k] = adj;
      int32_t count = level;
      // The level itself is the index into the code table here, so at most entry 766 is read;
      // level 0 and levels from 512 up keep their value as the count.
      if (level > 0 && level < 512) {
        // Up to 256 steps on while the table's code stays in the frame of adj and below it.
        for (int32_t step = 0; step < 256 && count < 3072; ++step) {
          const int32_t u = t->codeTable[count] - 1;
          if ((adj & 63) != (u & 63) || u >= adj) break;
          ++count;
        }
      }
      t->adjustedLevelCounts[n][k] = count;
    }
  }
}

int32_t GetGammaTable16(uint32_t* out, uint32_t stored16to16, double a, double b, double c) {
  OeTables990X& t = m_OeTables990X;
  AdjustGammaCodes16(&t, a, b, c);
  // The adjusted tables are refreshed even when out is null.
  if (out == nullptr) return 0;
  const auto& src = stored16to16 == 0 ? t.adjustedCodes : t.adjustedLevelCounts;
  for (int32_t n = 0; n < 3; ++n) {
    for (int32_t k = 0; k < 256; ++k) out[256 * n + k] = static_cast<uint32_t>(src[n][k]);
  }
  return 0;
}

}  // namespace lp
