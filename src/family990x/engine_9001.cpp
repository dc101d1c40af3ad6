// Grey engine of chip 14: each grey code shows up to 2048 steps of the minimum pulse, then
// whole high units of 2048 steps of a multiplied pulse, within one frame split.
#include "family990x/engine_9001.h"

#include "core/bit_order.h"
#include "core/level_code.h"
#include "core/numeric.h"
#include "family990x/gamma_curve990x.h"

namespace lp {

// Turns clock, field rate and pulse settings into grey tables. GenParamBuf9001 derives the frame
// timing first; GenGrayTables9001 then works out the codes, their show times and a map from 16-bit
// level back to grey-code number, in which level codes and gamma codes are looked up. The level
// codes are spread over the dm tables and copied to the image. Results stay in two shared records
// that the next run overwrites and DumpTable9001 reads, so a dump needs an earlier run.
TimingPara9001 m_TimingPara9001 = {};
GrayWork9001 m_GrayWork9001 = {};

// Divides the clocks of one sub-frame by the clocks one shift needs. For 25 MHz, 60 Hz, one
// sub-frame and a shift length of 100, 416666 clocks over 315 + 30 give 1207.
int32_t ClockCount9001(int32_t shiftLen, int32_t sysClockMHz, double fieldHz, int32_t subFrames) {
  if (fieldHz == 0.0 || subFrames == 0) return 0;  // no frame: no divider fits
  const int32_t clocks = TruncI32(static_cast<double>(sysClockMHz) / fieldHz * 1000000.0 /
                                  static_cast<double>(subFrames));
  const int32_t perShift = TruncI32(3.15 * static_cast<double>(shiftLen)) + 30;
  return SafeDivI32(clocks, perShift);
}

int32_t CalcTimingPara9001(int32_t sysClockHz, int32_t clockDiv, double fieldHz, int32_t minPulse,
                           TimingPara9001* out, double deltaK) {
  if (out == nullptr || clockDiv == 0 || fieldHz == 0.0) return -1;
  TimingPara9001& t = *out;
  minPulse = minPulse < 1 ? 1 : (minPulse > 8 ? 8 : minPulse);
  t.sysClockHz = sysClockHz;
  t.clockDiv = clockDiv;
  t.minPulse = minPulse;
  t.minPulseCode = minPulse - 1;
  // The card computes the clock product in 32 bits.
  const int32_t clocks4 = static_cast<int32_t>(static_cast<uint32_t>(sysClockHz) * 4u);
  // Worked example: 25 MHz, divider 1, 60 Hz, minPulse 1 and deltaK 1 give 813.80 units. Divided
  // by 121 that is 6 further splits, so 116.26 units remain per split; r is 7.68, the multiplier
  // 8, highUnits 14 and fracCode 833.
  t.unitCount = static_cast<double>(SafeDivI32(clocks4, clockDiv)) / fieldHz / 2048.0 * deltaK;
  t.splitCount = TruncI32(t.unitCount / static_cast<double>(minPulse + 120));
  t.unitCount = t.unitCount / (static_cast<double>(t.splitCount) + 1.0);
  const double r = (t.unitCount - minPulse) / 15.0;
  // The smallest multiplier that covers the rest with at most 15 high units is taken, since a grey
  // code has four bits for them. The split above leaves about 120 units at most besides minPulse,
  // which 15 units of multiplier 8 still cover.
  if (r > 0.0 && r <= 1.0) {
    t.mulShift = 0;
  } else if (r > 1.0 && r <= 2.0) {
    t.mulShift = 1;
  } else if (r > 2.0 && r <= 4.0) {
    t.mulShift = 2;
  } else {
    t.mulShift = 3;
  }
  t.pulseMul = 1 << t.mulShift;
  t.highUnits = TruncI32((t.unitCount - minPulse) / t.pulseMul);
  t.fracCode = TruncI32((t.unitCount - minPulse - static_cast<double>(t.highUnits) * t.pulseMul) *
                        2048.0 / t.pulseMul);
  return 0;
}

namespace {

// Linear level and grey code of each index: 256 codes per octave; from level 2048 on the code
// counts high units in bits 11..14 and steps of 8 levels in bits 0..10.
void BuildGreyCodes(GrayWork9001& w) {
  for (int32_t i = 0; i < kGreyCodes9001; ++i) {
    const int32_t s = i >> 8;
    if (s < 2) {
      w.linearLevel[i] = static_cast<uint32_t>(i);
      w.greyCode[i] = static_cast<uint32_t>(i);
      continue;
    }
    const uint32_t level = static_cast<uint32_t>((i & 0xFF) + 256) << (s - 1);
    w.linearLevel[i] = level;
    if (s < 4) {
      w.greyCode[i] = level;
    } else {
      const uint32_t above = level - 2048;
      // The last index, 2787, has level 247296 and gives 15 high units and 1984 steps, code 32704.
      // One index more would need a 16th high unit and spill out of bits 11..14, so kGreyCodes9001
      // can't grow with this layout.
      w.greyCode[i] = ((above >> 3) & 0x7FF) + (((above >> 14) & 0xF) + 1) * 2048;
    }
  }
}

void BuildLevelTimes(const TimingPara9001& t, GrayWork9001& w, double fixValue) {
  for (int32_t i = 0; i < kGreyCodes9001; ++i) {
    const int32_t h = static_cast<int32_t>((w.greyCode[i] >> 11) & 0xF);
    const int32_t l = static_cast<int32_t>(w.greyCode[i] & 0x7FF);
    const double head = t.minPulse * 2048.0;
    if (h == 0) {
      w.levelTime[i] = static_cast<double>(l * t.minPulse);
    } else if (h <= t.highUnits) {
      // fixValue stretches only the multiplied pulses, not the 2048 minimum-pulse steps in head.
      // With minPulse 1, pulseMul 8 and fixValue 1, code 2051 (one high unit, 3 steps) lasts 2048
      // + 24 = 2072. Codes beyond highUnits all get the same longest time.
      w.levelTime[i] = head + static_cast<double>((h - 1) * 2048) * fixValue * t.pulseMul +
                       static_cast<double>(int64_t{l} * t.pulseMul) * fixValue;
    } else {
      w.levelTime[i] =
          head + static_cast<double>(int64_t{t.highUnits} * 2048) * fixValue * t.pulseMul;
    }
  }
  w.fullTime = w.levelTime[kGreyCodes9001 - 1];
}

// For each 16-bit level the first grey-code number (index + 1) whose time reaches it; levels
// below the first reachable one take number 1 (2 with two high bits).
void BuildInverseMap(GrayWork9001& w, int32_t highBits) {
  const int32_t first = highBits == 2 ? 2 : 1;
  w.inverseMap.Start(first, first);
  const double unit = w.fullTime / 65535.0;
  for (int32_t i = 0; i < kGreyCodes9001; ++i) {
    // Times are scaled so that fullTime lands on level 65535. Numbers start at 1 and end at 2788,
    // which fits the 12 bits reversed later; number 1 is then stored as 0x800.
    w.inverseMap.Place(LevelIndex65536(TruncI64(w.levelTime[i] / unit)), i + 1);
  }
}

}  // namespace

int32_t GenGrayTables9001(const TimingPara9001* t, GrayWork9001* w, double fixValue, double gamma,
                          double brightness, int32_t gammaStart, int32_t gammaStep,
                          int32_t highBits) {
  if (t == nullptr || w == nullptr) return -1;
  BuildGreyCodes(*w);
  BuildLevelTimes(*t, *w, fixValue);
  BuildInverseMap(*w, highBits);
  for (int32_t j = 0; j < kLevelIndices990X; ++j) {
    const int32_t level = LevelIndex65536(DecodeLevelIndex3072(j));
    w->levelCode[j] = static_cast<uint32_t>(ReverseBits(w->inverseMap.At(level), 12));
  }
  const double perLevel = 65535.0 / w->fullTime + 0.99;
  w->gammaStartDefault = TruncI32(perLevel);
  w->gammaStepDefault = w->gammaStartDefault;
  w->gammaMax = 65535;
  // Runs after gammaStepDefault is set because it adds that step once more: a fullTime of 30000
  // gives perLevel 3.17, a step of 3 and here a start of 6 instead of 3. These defaults are only
  // stored; the curve below uses the caller's start and step.
  if (highBits == 2) w->gammaStartDefault = TruncI32(perLevel + w->gammaStepDefault);
  const int32_t top = TruncI32(w->gammaMax * brightness);
  StepGammaCurve990X(top, gamma, gammaStart, gammaStep, true, w->gammaCurve, w->gammaLevel);
  for (int32_t i = 0; i < kGammaLevels990X; ++i) {
    w->gammaCode[i] =
        static_cast<uint32_t>(ReverseBits(w->inverseMap.At(LevelIndex65536(w->gammaLevel[i])), 12));
  }
  return 0;
}

void InterleaveTables9001(GrayWork9001* w) {
  if (w == nullptr) return;
  // The first 1024 codes are woven from two halves, so dm0 holds codes 0, 512, 1, 513 and so on.
  for (int32_t i = 0; i < 512; ++i) {
    w->dm0[2 * i] = w->levelCode[i];
    w->dm0[2 * i + 1] = w->levelCode[512 + i];
  }
  for (int32_t i = 0; i < kDmEntries990X; ++i) {
    w->dm1[i] = w->levelCode[1024 + i];
    w->dm2[i] = w->levelCode[2048 + i];
  }
}

int32_t GenParamBuf9001(uint16_t* image, int32_t sysClockHz, int32_t clockDiv, double fieldHz,
                        int32_t minPulse, double gamma, double fixValue, double brightness,
                        int32_t gammaStart, int32_t gammaStep, double deltaK, int32_t highBits) {
  if (CalcTimingPara9001(sysClockHz, clockDiv, fieldHz, minPulse, &m_TimingPara9001, deltaK) != 0) {
    return -1;
  }
  const int32_t result = GenGrayTables9001(&m_TimingPara9001, &m_GrayWork9001, fixValue, gamma,
                                           brightness, gammaStart, gammaStep, highBits);
  // Done before the image check, so a call with a null image still leaves complete records.
  InterleaveTables9001(&m_GrayWork9001);
  if (image == nullptr) return result;
  const GrayWork9001& w = m_GrayWork9001;
  // Each dm2 entry takes two words, low word first, which carries dm2 up to word 6143 and across
  // the gamma area. This loop must therefore stay ahead of the gamma loop, or dm2 words would
  // replace the gamma tables.
  for (int32_t i = 0; i < kDmEntries990X; ++i) {
    image[2048 + i] = static_cast<uint16_t>(w.dm0[i]);
    image[3072 + i] = static_cast<uint16_t>(w.dm1[i]);
    image[4096 + 2 * i] = static_cast<uint16_t>(w.dm2[i]);
    image[4097 + 2 * i] = static_cast<uint16_t>(w.dm2[i] >> 16);
  }
  // The gamma tables overwrite dm2 entries 512..767.
  for (int32_t i = 0; i < kGammaLevels990X; ++i) {
    image[5120 + i] = static_cast<uint16_t>(w.gammaLevel[i]);
    image[5376 + i] = static_cast<uint16_t>(w.gammaCode[i]);
  }
  return result;
}

int32_t DumpTable9001(platform::TextWriter* out) {
  if (out == nullptr) return -1;
  out->HexLines(m_GrayWork9001.levelCode, kLevelIndices990X, 0xFFFFFFFFu, 4, false, "0x", ",\r\n");
  return 0;
}

}  // namespace lp
