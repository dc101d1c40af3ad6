// Engine of chip 32: its grey codes come from built-in table sets, bit-reversed within the dm
// mode's bits; its slot timing from the selected clock mode.
#include "family990x/engine_9001h.h"

#include <algorithm>
#include <cmath>

#include "core/bit_order.h"
#include "core/numeric.h"
#include "family990x/dm_tables_9001h.h"
#include "family990x/gamma_curve990x.h"
#include "platform/text_writer.h"

namespace lp {

// Fills two independent records: CalcTiming9001H derives slot timing from a clock-mode row, and
// GenParamBuf9001H builds tables from a stored set. For the tables, both code series are adjusted
// and bit-reversed into level codes, then interleaved into their own dm tables; the image receives
// just one series. Gamma levels are computed from the caller's curve settings, whereas gamma codes
// come from the stored set and do not follow that curve.
TimingPara9001H m_TimingPara9001H = {};
GrayWork9001H m_GrayWork9001H = {};

// The cap of 32 keeps a very large n from turning into a negative bit count in the signed cast.
uint16_t ReverseBits16(uint16_t value, uint32_t n) {
  return static_cast<uint16_t>(ReverseBits(value, static_cast<int32_t>(std::min(n, 32u))));
}

int32_t CalcTiming9001H(const ClockModeRow9001H* row, TimingPara9001H* out, double shiftClockHz,
                        int32_t fieldHz, double deltaK, int32_t /*shiftLen*/, int32_t adjust,
                        int32_t mode, int32_t offset) {
  // Opened ahead of the argument checks so that a call that returns early still replaces the file
  // of an earlier run.
  platform::TextWriter debug("zq9001h_dbg.txt");
  if (row == nullptr || out == nullptr) return 0;
  const double frames = static_cast<double>(row->mode.frameCount);
  const double split = static_cast<double>(row->mode.frameSplit);
  if (fieldHz == 0 || frames == 0.0 || split == 0.0) return 0;
  // Worked example: 25 MHz, 60 Hz, offset 0, 1024 frames, split 64 and deltaK 1 give x = 25.43.
  // With adjust 1, slotClocks is 25 - 9 - 1 = 15, adjustCode 15, frameCountCode 1, frameSplitCode
  // 63 and D5_N1_C 882.
  const double x = (shiftClockHz * 4.0 / fieldHz - 32.0 - offset) / frames / split * deltaK;
  constexpr int32_t kAdjustCodes[4] = {0, 15, 14, 13};
  const int32_t k = std::clamp(adjust, 0, 3);
  TimingPara9001H& t = *out;
  t.adjustCode = kAdjustCodes[k];
  // The subtraction runs in 64 bits so that a strongly negative x ends at 0 instead of
  // overflowing.
  t.slotClocks = std::max<int64_t>(0, int64_t{TruncI32(x)} - 9 - k);
  t.frameCountCode = std::max<int32_t>(0, static_cast<int32_t>(row->mode.frameCount / 512) - 1);
  t.frameSplitCode = static_cast<int32_t>(row->mode.frameSplit) - 1;
  const int32_t fraction = TruncI32((x - std::trunc(x)) * 2048.0);
  t.D5_N1_C = std::clamp(fraction, 1, 2046);
  t.modeCode = std::clamp(mode, 0, 2);
  if (debug.IsOpen()) {
    debug.Write("p->D5_N1_C = 0x");
    debug.Hex(static_cast<uint32_t>(t.D5_N1_C), 0, false);
    debug.Write("\r\n");
  }
  return 0;
}

namespace {

// Level codes of one series: the first half of the stored codes one higher, indices past the
// series repeat its last code.
void BuildLevelCodes(const uint16_t* codes, int32_t count, int32_t dmMode, uint32_t* levelCode) {
  const uint32_t bits = static_cast<uint32_t>(dmMode);
  for (int32_t i = 0; i < kLevelIndices990X; ++i) {
    // Needs a count of at least 1, because a count of 0 would read codes[-1].
    uint16_t c = codes[std::min(i, count - 1)];
    // The increment has to come before the reversal, which would otherwise put it at the wrong end
    // of the code. With a count of 3072, index 1535 is raised and index 1536 is not.
    if (i < count / 2) c = static_cast<uint16_t>(c + 1);
    levelCode[i] = ReverseBits16(c, bits);
  }
}

void Interleave(const uint32_t* levelCode, uint32_t* dm0, uint32_t* dm1, uint32_t* dm2) {
  for (int32_t i = 0; i < 512; ++i) {
    dm0[2 * i] = levelCode[i];
    dm0[2 * i + 1] = levelCode[512 + i];
  }
  for (int32_t i = 0; i < kDmEntries990X; ++i) {
    dm1[i] = levelCode[1024 + i];
    dm2[i] = levelCode[2048 + i];
  }
}

}  // namespace

void InterleaveTables9001H(GrayWork9001H* w) {
  if (w == nullptr) return;
  Interleave(w->levelCodeA, w->dm0A, w->dm1A, w->dm2A);
  Interleave(w->levelCodeB, w->dm0B, w->dm1B, w->dm2B);
}

int32_t GenParamBuf9001H(uint16_t* image, GrayWork9001H* w, int32_t fixClass, double gamma,
                         double brightness, int32_t gammaStart, int32_t gammaStep, int32_t gammaMax,
                         int32_t dmMode, int32_t selector) {
  if (w == nullptr) return 0;
  const DmTableSet9001H& set = SelectDmTableSet9001H(dmMode, fixClass, selector);
  // Both series are built on every run, whichever one the image takes, so the record holds both.
  // dmMode doubles as the number of bits to reverse.
  BuildLevelCodes(set.codesA, set.countA, dmMode, w->levelCodeA);
  BuildLevelCodes(set.codesB, set.countB, dmMode, w->levelCodeB);
  const int32_t top = TruncI32(static_cast<double>(gammaMax) * brightness);
  StepGammaCurve990X(top, gamma, gammaStart, gammaStep, true, w->gammaCurve, w->gammaLevel);
  InterleaveTables9001H(w);
  if (image != nullptr) {
    // The full-scale gamma maximum takes the second series.
    const bool b = gammaMax == 65535;
    const uint32_t* dm0 = b ? w->dm0B : w->dm0A;
    const uint32_t* dm1 = b ? w->dm1B : w->dm1A;
    const uint32_t* dm2 = b ? w->dm2B : w->dm2A;
    for (int32_t i = 0; i < kDmEntries990X; ++i) {
      image[2048 + i] = static_cast<uint16_t>(dm0[i]);
      image[3072 + i] = static_cast<uint16_t>(dm1[i]);
      image[4096 + 2 * i] = static_cast<uint16_t>(dm2[i]);
      image[4097 + 2 * i] = static_cast<uint16_t>(dm2[i] >> 16);
    }
    const uint32_t bits = static_cast<uint32_t>(dmMode);
    // Must follow the dm loop, whose two-word dm2 entries also cover words 5120..5631.
    for (int32_t i = 0; i < kGammaLevels990X; ++i) {
      image[5120 + i] = static_cast<uint16_t>(w->gammaLevel[i]);
      const uint16_t code = set.gammaCodes[i];
      // As in the level codes, the lower half is raised by one before reversal, here entries
      // 0..127.
      image[5376 + i] = ReverseBits16(i < 128 ? static_cast<uint16_t>(code + 1) : code, bits);
    }
  }
  // The record keeps the set's own maximum, while the caller's gammaMax has already served to
  // scale the curve and choose the series.
  w->gammaMax = TruncI32(set.setGammaMax);
  w->gammaStartDefault = TruncI32(set.startDefault);
  w->gammaStepDefault = TruncI32(set.stepDefault);
  w->gammaStartRatio = set.startRatio;
  w->gammaStepRatio = set.stepRatio;
  return 0;
}

}  // namespace lp
