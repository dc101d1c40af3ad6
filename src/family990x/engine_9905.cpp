// Grey engine of chip 26: the timing of a frame split in short steps and long units, the grey
// code of each of the 3552 indices, and the level and gamma tables taken from their times.
#include "family990x/engine_9905.h"

#include <algorithm>

#include "core/level_code.h"
#include "core/numeric.h"
#include "family990x/gamma_curve990x.h"

namespace lp {

// Computes the split timing, gives each grey-code index a show time and inverts those times in two
// ways. One map runs over 16-bit levels and supplies the dm tables; the other runs over compressed
// times and supplies the gamma codes. GenParamBuf9905 drives these steps in order and copies the
// tables to the image. The work record outlives the run, and CopyGammaTable9905 reads it, so that
// call depends on the latest run.
TimingPara9905 m_TimingPara9905 = {};
GrayWork9905 m_GrayWork9905 = {};

namespace {

constexpr int32_t kFullTimeIndex = kGreyCodes9905 - 2;  // the next-to-last index
constexpr int32_t kCompressedTop = kLevelIndices990X - 1;

// 32-bit arithmetic that wraps as the card's tools did, without undefined behaviour.
int32_t AddWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t MulWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t CompressedIndex(int32_t v) { return std::clamp(CompressLevel9905(v), 0, kCompressedTop); }

// 256 codes per octave; from code 4096 on bits 12..15 count long units.
uint32_t GreyCode(int32_t i) {
  // The code is continuous across octaves: index 1279 gives 4088, 1280 gives 4096, 1536 gives 4352
  // and 1792 gives 4608. Steps start again at one code from 4096 on, because a step there is a
  // long one. Index 3551 gives 65408; the next index would reach 65536 and overflow the four bits
  // for long units.
  const int32_t s = i >> 8;
  const uint32_t x = static_cast<uint32_t>(i & 0xFF);
  if (s < 2) return static_cast<uint32_t>(i);
  if (s < 5) return (x + 256) << (s - 1);
  if (s == 5) return x + 4096;
  if (s == 6) return x + 4352;
  return ((x + 256) << (s - 6)) + 4096;
}

void BuildLevelTimes(const TimingPara9905& t, GrayWork9905& w, double fixValue) {
  for (int32_t i = 0; i < kGreyCodes9905; ++i) {
    const uint32_t code = GreyCode(i);
    w.greyCode[i] = code;
    const int32_t h = static_cast<int32_t>((code >> 12) & 0xF);
    const int32_t l = static_cast<int32_t>(code & 0xFFF);
    if (h == 0) {
      w.levelTime[i] = static_cast<double>(l);
    } else if (h <= t.highUnits) {
      // fixValue scales the long steps only; the first 4096 short ones count as they are. With
      // fixValue 2, code 4099 lasts 4096 + 3 * 2 = 4102. Codes with more long units than highUnits
      // share one longest time.
      w.levelTime[i] = static_cast<double>((h - 1) * 4096) * fixValue + 4096.0 +
                       static_cast<double>(l) * fixValue;
    } else {
      w.levelTime[i] = static_cast<double>(int64_t{t.highUnits} * 4096) * fixValue + 4096.0;
    }
  }
  w.fullTime = w.levelTime[kFullTimeIndex];
}

// The first grey-code index whose time reaches each 16-bit level, and each compressed time.
void BuildMaps(GrayWork9905& w) {
  // Levels below the first reachable one take grey code 1.
  w.levelMap.Start(0, 1);
  // The marker is -1 because 0 is a valid grey-code index.
  std::fill(std::begin(w.compressedMap), std::end(w.compressedMap), -1);
  const double unit = w.fullTime / 65535.0;
  for (int32_t i = 0; i < kGreyCodes9905; ++i) {
    const int32_t v = LevelIndex65536(TruncI64(w.levelTime[i] / unit));
    w.levelMap.Place(v, i);
    const int32_t c = CompressedIndex(TruncI32(w.levelTime[i]));
    // The top slot also collects clamped times, so it is left empty here and takes the last index
    // found below it in the fill pass.
    if (c < kCompressedTop && w.compressedMap[c] == -1) w.compressedMap[c] = i;
  }
  for (int32_t j = 0; j < kLevelIndices990X; ++j) {
    w.levelCode[j] = static_cast<uint32_t>(w.levelMap.At(LevelIndex65536(DecodeLevelIndex3072(j))));
  }
  // Empty slots repeat the index before them, so 5, -1, -1, 6 becomes 5, 5, 5, 6 and a lookup
  // never returns the marker.
  int32_t last = 0;
  for (int32_t& e : w.compressedMap) {
    if (e == -1) {
      e = last;
    } else {
      last = e;
    }
  }
}

}  // namespace

// prePull + 1 multiplies both sides of the division and so nearly cancels, until the 32-bit
// product wraps. For 25 MHz, 60 Hz and a shift length of 16, prePull 0 gives 34722 / 225 = 154 and
// prePull 1 gives 69444 / 450 = 154.
int32_t ClockCount9905(int32_t shiftLen, int32_t sysClockMHz, double fieldHz, int32_t prePull) {
  if (fieldHz == 0.0) return 0;
  const int32_t clocks = TruncI32(static_cast<double>(sysClockMHz) / fieldHz * 1000000.0 / 12.0);
  const int32_t perShift = TruncI32((12.5 * static_cast<double>(shiftLen) + 25.0) *
                                    (static_cast<double>(prePull) + 1.0));
  // The card multiplies in 32 bits.
  return SafeDivI32(MulWrap(clocks, AddWrap(prePull, 1)), perShift);
}

int32_t CompressLevel9905(int32_t value) { return CompressGray(value); }

int32_t CalcTimingPara9905(int32_t sysClockHz, int32_t clockDiv, double fieldHz, int32_t pulseR,
                           int32_t pulseG, int32_t pulseB, TimingPara9905* out, double deltaK) {
  if (out == nullptr || clockDiv == 0 || fieldHz == 0.0) return -1;
  TimingPara9905& t = *out;
  const int32_t m = std::max({pulseR, pulseG, pulseB});
  t.sysClockHz = sysClockHz;
  t.clockDiv = clockDiv;
  t.maxPulseCode = AddWrap(m, -1);
  t.pulseR = pulseR;
  t.pulseG = pulseG;
  t.pulseB = pulseB;
  // Worked example: 25 MHz, divider 1, 60 Hz, largest pulse 1 and deltaK 1 give 406.90 units.
  // Divided by 16 that is 25 further splits, leaving 15.65 units per split, so highUnits is 14 and
  // fracCode 2600. The product with 4 wraps from a clock of 536870912 Hz on.
  t.unitCount =
      static_cast<double>(SafeDivI32(MulWrap(sysClockHz, 4), clockDiv)) / fieldHz / 4096.0 * deltaK;
  // A largest pulse of -15 or less, like a negative count, gives no further split.
  const int64_t perSplit = int64_t{m} + 15;
  // Dividing by the pulse plus 15 leaves no more than about 15 long units per split, which is what
  // bits 12..15 of a grey code can count.
  t.splitCount =
      perSplit > 0 ? std::max(0, TruncI32(t.unitCount / static_cast<double>(perSplit))) : 0;
  t.unitCount = t.unitCount / (static_cast<double>(t.splitCount) + 1.0);
  t.highUnits = TruncI32(t.unitCount - m);
  t.fracCode = TruncI32((t.unitCount - m - t.highUnits) * 4000.0);
  return 0;
}

int32_t GenGrayTables9905(const TimingPara9905* t, GrayWork9905* w, double fixValue, double gamma,
                          double brightness, int32_t gammaStart, int32_t gammaStep) {
  if (t == nullptr || w == nullptr) return -1;
  BuildLevelTimes(*t, *w, fixValue);
  BuildMaps(*w);
  w->gammaStartDefault = TruncI32(65535.0 / w->fullTime + 0.99);
  w->gammaStepDefault = w->gammaStartDefault;
  w->gammaMax = 65535;
  // The curve is scaled to fullTime, not to gammaMax, so gammaLevel holds times. That is why the
  // codes below come from compressedMap and not from levelMap, which is indexed by 16-bit level.
  const int32_t top = TruncI32(w->fullTime * brightness);
  StepGammaCurve990X(top, gamma, gammaStart, gammaStep, false, w->gammaCurve, w->gammaLevel);
  for (int32_t i = 0; i < kGammaLevels990X; ++i) {
    // Map and lookup must use the same compression to meet in the same slot. Values below 512 are
    // their own slot, so a gamma level of 300 finds grey code 300.
    w->gammaCode[i] = static_cast<uint32_t>(w->compressedMap[CompressedIndex(w->gammaLevel[i])]);
  }
  return 0;
}

void InterleaveTables9905(GrayWork9905* w) {
  if (w == nullptr) return;
  // Weaves the two halves of the first 1024 codes: 0, 512, 1, 513 and so on.
  for (int32_t i = 0; i < 512; ++i) {
    w->dm0[2 * i] = w->levelCode[i];
    w->dm0[2 * i + 1] = w->levelCode[512 + i];
  }
  for (int32_t i = 0; i < kDmEntries990X; ++i) {
    w->dm1[i] = w->levelCode[1024 + i];
    w->dm2[i] = w->levelCode[2048 + i];
  }
}

int32_t GenParamBuf9905(uint16_t* image, int32_t sysClockHz, int32_t clockDiv, double fieldHz,
                        int32_t pulseR, int32_t pulseG, int32_t pulseB, double gamma,
                        double fixValue, double brightness, int32_t gammaStart, int32_t gammaStep,
                        double deltaK) {
  if (CalcTimingPara9905(sysClockHz, clockDiv, fieldHz, pulseR, pulseG, pulseB, &m_TimingPara9905,
                         deltaK) != 0) {
    return -1;
  }
  const int32_t result = GenGrayTables9905(&m_TimingPara9905, &m_GrayWork9905, fixValue, gamma,
                                           brightness, gammaStart, gammaStep);
  // Placed before the image check so that the dm tables in the record are filled even without an
  // image.
  InterleaveTables9905(&m_GrayWork9905);
  if (image == nullptr) return result;
  const GrayWork9905& w = m_GrayWork9905;
  for (int32_t i = 0; i < kDmEntries990X; ++i) {
    image[2048 + i] = static_cast<uint16_t>(w.dm0[i]);
    image[3072 + i] = static_cast<uint16_t>(w.dm1[i]);
    // Indices stay below 3552 and need one word each, so dm2 ends at word 5119, just before the
    // gamma tables.
    image[4096 + i] = static_cast<uint16_t>(w.dm2[i]);
  }
  for (int32_t i = 0; i < kGammaLevels990X; ++i) {
    image[5120 + i] = static_cast<uint16_t>(w.gammaLevel[i]);
    image[5376 + i] = static_cast<uint16_t>(w.gammaCode[i]);
  }
  return result;
}

int32_t CopyGammaTable9905(uint32_t* out, uint32_t stored16to16, double a, double b, double c) {
  if (out == nullptr) return 0;
  const GrayWork9905& w = m_GrayWork9905;
  // A negative offset becomes its 32-bit wrapped form, and the unsigned addition then subtracts:
  // -2.7 truncates to -2 and turns 10 into 8.
  const uint32_t offsets[3] = {static_cast<uint32_t>(TruncI32(a)),
                               static_cast<uint32_t>(TruncI32(b)),
                               static_cast<uint32_t>(TruncI32(c))};
  for (int32_t i = 0; i < kGammaLevels990X; ++i) {
    const bool codes = stored16to16 == 0;
    const uint32_t v = codes ? w.gammaCode[i] : static_cast<uint32_t>(w.gammaLevel[i]);
    // Short codes take the error compensation; the code form leaves entry 0.
    const bool compensate = w.gammaCode[i] < 512 && (!codes || i > 0);
    // The three colours follow each other in blocks of 256, so entry 5 goes to 5, 261 and 517.
    for (int32_t n = 0; n < 3; ++n) out[256 * n + i] = compensate ? offsets[n] + v : v;
  }
  return 0;
}

}  // namespace lp
