// The 990X gamma exports: gamma start, step, exponent and custom flag, the gamma maximum and
// contrast, and the default gamma start and step that the chip's engine computes.
#include <cstdint>

#include "core/generation_state.h"
#include "core/numeric.h"
#include "family990x/chip990x.h"
#include "family990x/engine_9001.h"
#include "family990x/engine_9001h.h"
#include "family990x/engine_9905.h"
#include "family990x/oe_records990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

namespace lp {
namespace {

constexpr uint32_t kWordMax = 0xFFFFu;
constexpr uint32_t kByteMax = 255;
constexpr uint32_t kFullScale = 65535;

// One generation into the image without output, for the engine results it leaves. While a
// generation already runs, the results of the last run are used.
void RunGeneration() {
  if (bGenerating != 0) return;
  bGenerating = 1;
  GetGenParamToBuf990X(nullptr, 0);
  bGenerating = 0;
}

// The next integer at or above v.
int32_t RoundUp(double v) {
  const int32_t t = TruncI32(v);
  return static_cast<double>(t) < v ? t + 1 : t;
}

struct GammaDefaults {
  int32_t start;
  int32_t step;
};

GammaDefaults EngineDefaults() {
  switch (Chip0x()) {
    case 14: return {m_GrayWork9001.gammaStartDefault, m_GrayWork9001.gammaStepDefault};
    case 26: return {m_GrayWork9905.gammaStartDefault, m_GrayWork9905.gammaStepDefault};
    case 32:
      if (m_n65535Align0x != 0) {
        return {m_GrayWork9001H.gammaStartDefault, m_GrayWork9001H.gammaStepDefault};
      }
      return {RoundUp(m_GrayWork9001H.gammaStartRatio), RoundUp(m_GrayWork9001H.gammaStepRatio)};
    default: return {m_OeTables990X.defaultGammaStart, m_OeTables990X.defaultGammaStep};
  }
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetGammaStart990X(uint32_t start) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (start > kWordMax) return LP_OUT_OF_RANGE;
  m_nGammaStart0x = start;
  SetRegField990X(ParamWord0x(17), 0, 15, static_cast<uint16_t>(start));
  return LP_OK;
}

extern "C" uint32_t GetGammaStart990X(uint32_t* start) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (start == nullptr) return LP_OUT_OF_RANGE;
  *start = m_nGammaStart0x;
  return LP_OK;
}

extern "C" uint32_t SetGammaStep990X(int32_t step) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (step < 0) return LP_OUT_OF_RANGE;
  m_nGammaStep0x = static_cast<uint32_t>(step);
  // A step past the byte is written as the largest the byte holds.
  const uint32_t code = m_nGammaStep0x > kByteMax ? kByteMax : m_nGammaStep0x;
  SetRegField990X(ParamWord0x(15), 0, 7, static_cast<uint16_t>(code));
  return LP_OK;
}

extern "C" uint32_t GetGammaStep990X(uint32_t* step) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (step == nullptr) return LP_OUT_OF_RANGE;
  *step = m_nGammaStep0x;
  return LP_OK;
}

extern "C" uint32_t SetGammaPara990X(double gamma) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // The image holds ten times the exponent, rounded, in one byte.
  const double code = gamma * 10 + 0.5;
  if (!(code >= 0.0 && code < 256.0)) return LP_OUT_OF_RANGE;
  m_dGammaPara0x = gamma;
  SetRegField990X(ParamWord0x(15), 8, 15, static_cast<uint16_t>(TruncI32(code)));
  return LP_OK;
}

extern "C" uint32_t GetGammaPara990X(double* gamma) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (gamma == nullptr) return LP_OUT_OF_RANGE;
  *gamma = m_dGammaPara0x;
  return LP_OK;
}

extern "C" uint32_t SetCustomGammaFlag990X(uint32_t flag) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (flag > 1) return LP_OUT_OF_RANGE;
  m_nCustomGamma0x = flag;
  SetRegField990X(ParamWord0x(9), 7, 7, static_cast<uint16_t>(flag));
  return LP_OK;
}

extern "C" uint32_t GetCustomGammaFlag990X(uint32_t* flag) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (flag == nullptr) return LP_OUT_OF_RANGE;
  *flag = m_nCustomGamma0x;
  return LP_OK;
}

extern "C" uint32_t GetGammaMax990X(uint32_t* max) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (max == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() == 32) {
    if (m_n65535Align0x != 0) {
      RunGeneration();
      m_nGammaMax0x = static_cast<uint32_t>(m_GrayWork9001H.gammaMax);
      SetRegField990X(ParamWord0x(16), 0, 15, static_cast<uint16_t>(m_nGammaMax0x));
    } else {
      m_nGammaMax0x = kFullScale;
    }
  }
  // Without a control card the brightness factor scales the maximum.
  *max = m_nControlCardID0x == 0 ? m_nGammaMax0x * m_nBrightBF0x / 100 : m_nGammaMax0x;
  return LP_OK;
}

extern "C" uint32_t GetContrastness990X(uint32_t* contrast) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (contrast == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t start = m_nGammaStart0x < 2 ? 1 : m_nGammaStart0x;
  *contrast = m_nGammaMax0x / start;
  return LP_OK;
}

extern "C" uint32_t GetDefaultGammaPara990X(uint32_t* start, uint32_t* step) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (start == nullptr || step == nullptr) return LP_OUT_OF_RANGE;
  GammaDefaults d{1, 1};
  if (Chip0x() != 15) {
    RunGeneration();
    d = EngineDefaults();
  }
  // An engine value the fields cannot hold leaves the stored start or step.
  SetGammaStart990X(static_cast<uint32_t>(d.start));
  SetGammaStep990X(d.step);
  *start = static_cast<uint32_t>(d.start);
  *step = static_cast<uint32_t>(d.step);
  return LP_OK;
}

// The gamma mode setter (also exported as the Z-or-V port phase setter) and the gamma mode
// getter (also exported as the gamma start default getter) change and report nothing: they
// answer whether an image is loaded.
namespace {
uint32_t LoadedOnly() { return bLoad0x == 0 ? LP_NOT_LOADED : LP_OK; }
}  // namespace

extern "C" uint32_t SetGammaMode990X(uint32_t /*value*/) { return LoadedOnly(); }
extern "C" uint32_t SetZorvPortPhase990X(uint32_t /*value*/) { return LoadedOnly(); }
extern "C" uint32_t GetGammaMode990X(uint32_t* /*value*/) { return LoadedOnly(); }
extern "C" uint32_t GetGammaStartDefault990X(uint32_t* /*value*/) { return LoadedOnly(); }
