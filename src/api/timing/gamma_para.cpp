// The gamma settings the grey-scale calculation and the card use: exponent, step, BrightBF,
// gamma mode, custom-gamma flag, and the default gamma start and step of the current plan.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "engines/state.h"
#include "ledparam.h"
#include "ledparam/family990x.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr double kDefaultGamma = 2.8;
constexpr int32_t kGammaParaWord = 1006;     // bits 8..15: ten times the exponent, rounded
constexpr int32_t kGammaFlagsWord = 1017;    // bit 15: exponent stored, bit 14: custom gamma
constexpr int32_t kGammaStepWord = 1008;     // bits 0..7
constexpr int32_t kBrightBFWord = 1009;      // bits 0..7
constexpr int64_t kLongGammaStepWord = 105;  // bits 16..31
constexpr int64_t kLongBrightBFWord = 106;   // bits 16..31
constexpr uint32_t kMaxGammaStep = 255;

void Field(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  SetRegField(word, lo, hi, static_cast<uint16_t>(value), 0, 0);
}

uint16_t RegBits(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

// A value of the upper half of a word of ulMainWords (step and BrightBF of the word chips).
uint32_t LongHigh(int64_t word) { return LongWord(word) >> 16; }

// ---- Step and BrightBF: one byte field on the register chips, the upper half of a word on the
// 32-bit-word chips.

struct ByteSetting {
  uint32_t* value;
  int32_t word;
  int64_t longWord;
};

void StoreByteSetting(const ByteSetting& s, uint32_t v) {
  if (IsRegisterChip(nchipID)) {
    if (v != *s.value || RegBits(s.word, 0, 7) != v) bUnchangedSinceLoad = 0;
    *s.value = v;
    Field(s.word, 0, 7, v);
    return;
  }
  if (v != *s.value || LongHigh(s.longWord) != v) bUnchangedSinceLoad = 0;
  *s.value = v;
  SetLongField(s.longWord, 16, 31, v);
}

// ---- Default gamma start and step

struct GammaDefaults {
  uint32_t start, step;
  bool found;  // false: the outputs keep what the caller passed
};

const RefreshRatePara& Candidate() {
  static const RefreshRatePara kNone{};
  const RefreshRatePara* c = SelectedCandidate();
  return c != nullptr ? *c : kNone;
}

uint32_t Trunc(double v) { return static_cast<uint32_t>(TruncI32(v)); }

// The 9950 and the 6853 take over their mode's gamma values in the engine block; the step is
// 1 on the 65535-aligned scale.
template <typename Block>
GammaDefaults FromEngineBlock(const Block& b) {
  if (m_n65535Align != 0) return {static_cast<uint32_t>(b.graystart) + 1u, 1, true};
  return {Trunc(b.startalign + 1.0), Trunc(b.alignscale + 1.0), true};
}

GammaDefaults Defaults36() {
  return m_n9950 != 0 ? FromEngineBlock(OePara9950) : FromEngineBlock(OePara6853);
}

// The 9953 and the 9958 read the selected candidate's descriptor copy.
template <typename Desc>
GammaDefaults FromDescriptor(const Desc& d) {
  if (m_n65535Align != 0) return {static_cast<uint32_t>(d.graystart), 1, true};
  return {Trunc(d.startalign + 0.9), Trunc(d.alignscale + 0.9), true};
}

GammaDefaults Defaults33() { return FromDescriptor(Candidate().Oe9953); }
GammaDefaults Defaults9958() { return FromDescriptor(Candidate().Oe9958); }

GammaDefaults Defaults24() {
  const GrayTable9937& t = GrayTables9937;
  if (m_n65535Align != 0) {
    return {static_cast<uint32_t>(t.nStartRaw), static_cast<uint32_t>(t.nStepRaw), true};
  }
  return {static_cast<uint32_t>(t.nStartScaled), static_cast<uint32_t>(t.nStepScaled), true};
}

GammaDefaults Defaults9936() { return {m_OeGammaTables.minstart, m_OeGammaTables.minstep, true}; }

// The weighted path of chip 8 always starts at 8 in steps of 8; without a scan count the
// outputs stay as they are.
GammaDefaults Defaults8() {
  if (m_nQuomModePalu != 0) {
    if (m_nScanNum >= 1) return {8, 8, true};
    return {0, 0, false};
  }
  return {m_OeGammaTables.start, m_OeGammaTables.step, true};
}

// The 16-to-16 paths leave their values in gammastart and gammastep; the step is kept to a byte.
GammaDefaults DefaultsOeCalc() {
  if (gammastep > kMaxGammaStep) gammastep = kMaxGammaStep;
  return {gammastart, gammastep, true};
}

struct DefaultsRow {
  bool (*matches)(uint32_t chip);
  GammaDefaults (*take)();
};

constexpr DefaultsRow kDefaultsRows[] = {
    {[](uint32_t c) { return c == 36; }, Defaults36},
    {[](uint32_t c) { return c == 33; }, Defaults33},
    {[](uint32_t c) {
       return InChipSet(c, {28, 30, 31});
     },
     Defaults9958},
    {[](uint32_t c) { return c == 24; }, Defaults24},
    {[](uint32_t c) {
       return InChipSet(c, {12, 17});
     },
     Defaults9936},
    {[](uint32_t c) { return c == 8; }, Defaults8},
    {[](uint32_t c) {
       return InChipSet(c, {4, 5, 6, 7, 9, 10, 11, 13, 20});
     },
     DefaultsOeCalc},
};

const DefaultsRow* FindDefaultsRow(uint32_t chip) {
  for (const DefaultsRow& row : kDefaultsRows) {
    if (row.matches(chip)) return &row;
  }
  return nullptr;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetGammaPara(double gamma) {
  if (Is990XChip(nchipID)) return SetGammaPara990X(gamma);
  if (bLoad == 0) return LP_NOT_LOADED;
  // NaN and infinity fail the range test too.
  if (!(gamma >= 1.0 && gamma <= 4.0)) gamma = kDefaultGamma;
  bUnchangedSinceLoad = 0;
  dGammaPara = gamma;
  m_nGammaParaSet = 1;
  SetRegFieldRaw(kGammaParaWord, 8, 15, static_cast<uint32_t>(TruncI32(gamma * 10 + 0.5)));
  Field(kGammaFlagsWord, 15, 15, 1);
  return LP_OK;
}

extern "C" uint32_t GetGammaPara(double* gamma) {
  if (Is990XChip(nchipID)) return GetGammaPara990X(gamma);
  if (gamma == nullptr) return LP_OUT_OF_RANGE;
  *gamma = dGammaPara;
  return LP_OK;
}

extern "C" uint32_t SetGammaStep6619(int32_t step) {
  if (Is990XChip(nchipID)) return SetGammaStep990X(step);
  if (step < 1 || step > static_cast<int32_t>(kMaxGammaStep)) return LP_OUT_OF_RANGE;
  StoreByteSetting({&m_nGammaStep, kGammaStepWord, kLongGammaStepWord},
                   static_cast<uint32_t>(step));
  return LP_OK;
}

extern "C" uint32_t GetGammaStep6619(uint32_t* step) {
  if (Is990XChip(nchipID)) return GetGammaStep990X(step);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (step == nullptr) return LP_OUT_OF_RANGE;
  *step = m_nGammaStep;
  return LP_OK;
}

extern "C" uint32_t SetBrightBF(int32_t percent) {
  if (Is990XChip(nchipID)) return SetBrightBF990X(static_cast<uint32_t>(percent));
  if (percent < 0 || percent > 100) return LP_OUT_OF_RANGE;
  StoreByteSetting({&m_nBrightBF, kBrightBFWord, kLongBrightBFWord},
                   static_cast<uint32_t>(percent));
  return LP_OK;
}

extern "C" uint32_t GetBrightBF(uint32_t* percent) {
  if (Is990XChip(nchipID)) return GetBrightBF990X(percent);
  if (percent == nullptr) return LP_OUT_OF_RANGE;
  *percent = m_nBrightBF;
  return LP_OK;
}

// Only chip 14 keeps three BrightBF values; every other chip accepts the call and does nothing.
extern "C" uint32_t SetBrightBFNew(uint32_t a, uint32_t b, uint32_t c) {
  if (nchipID == 14) return SetBrightBFNew990x(a, b, c);
  return LP_OK;
}

extern "C" uint32_t GetBrightBFNew(uint32_t* a, uint32_t* b, uint32_t* c) {
  if (nchipID == 14) return GetBrightBFNew990x(a, b, c);
  return LP_OK;
}

extern "C" uint32_t SetGammaMode6619(uint32_t mode) {
  if (Is990XChip(nchipID)) return SetGammaMode990X(mode);
  if (mode > 1) return LP_OUT_OF_RANGE;
  m_nGammaMode = mode;
  return LP_OK;
}

extern "C" uint32_t GetGammaMode6619(uint32_t* mode) {
  if (Is990XChip(nchipID)) return GetGammaMode990X(mode);
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  *mode = m_nGammaMode;
  return LP_OK;
}

extern "C" uint32_t SetCustomGammaFlag(uint32_t flag) {
  if (Is990XChip(nchipID)) return SetCustomGammaFlag990X(flag);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  if (bLoad == 0) return LP_NOT_LOADED;
  if (flag > 1) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  m_nCustomGammaFlag = flag;
  Field(kGammaFlagsWord, 14, 14, flag);
  return LP_OK;
}

// Also the load's reader of the flag; the 32-bit-word chips keep none.
extern "C" uint32_t GetCustomGammaFlag(uint32_t* flag) {
  if (Is990XChip(nchipID)) return GetCustomGammaFlag990X(flag);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  if (flag == nullptr) return LP_OUT_OF_RANGE;
  if (IsWordChip(nchipID)) return LP_OK;
  // A chip without access to the word keeps the flag it has.
  uint16_t v = static_cast<uint16_t>(m_nCustomGammaFlag & 1u);
  GetRegField(kGammaFlagsWord, 14, 14, &v, 0, 0);
  m_nCustomGammaFlag = v;
  *flag = m_nCustomGammaFlag;
  return LP_OK;
}

extern "C" uint32_t GetDefaultGammaPara(uint32_t* start, uint32_t* step) {
  if (Is990XChip(nchipID)) return GetDefaultGammaPara990X(start, step);
  if (nchipID == 22) return LP_OK;
  if (bLoad == 0) return LP_NOT_LOADED;
  if (start == nullptr || step == nullptr) return LP_OUT_OF_RANGE;
  if (m_nCustomGammaFlag != 0) {
    ::GetGammaStart6619(start);
    ::GetGammaStep6619(step);
    return LP_OK;
  }
  const DefaultsRow* row = FindDefaultsRow(nchipID);
  if (row == nullptr) return LP_CANNOT_COMPUTE;
  ::GetGenParamToBuf6619(nullptr, 0);
  const GammaDefaults d = row->take();
  if (!d.found) return LP_OK;
  *start = d.start;
  *step = d.step;
  // The setters refuse a default outside their ranges; the stored value then stays.
  ::SetGammaStart6619(static_cast<int32_t>(d.start));
  ::SetGammaStep6619(static_cast<int32_t>(d.step));
  return LP_OK;
}
