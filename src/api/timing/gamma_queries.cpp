// The field frequency, the host's brightness value, the IP version, the gamma start and the
// gamma maximum, and the two queries derived from the plan: contrast and brightness utilisation.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "api/timing/replan.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_3d.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "engines/state.h"
#include "ledparam.h"
#include "ledparam/family990x.h"
#include "oe/state.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "timingplan/blanking_solver.h"
#include "timingplan/default_timing.h"

namespace lp {
namespace {

constexpr int32_t kFieldFreqWord = 1008;     // bits 8..15: the low eight bits
constexpr int32_t kFieldFreqHighWord = 981;  // bits 11..13: bits 8..10 (field-map chips)
constexpr int64_t kLongFieldFreqWord = 106;  // bits 0..15
constexpr int64_t kGammaStartWord = 1001;
constexpr int64_t kGammaMaxWord = 1002;
constexpr int64_t kLongGammaWord = 101;     // bits 0..15 gamma start, 16..31 gamma max
constexpr int64_t kLongGammaCodeWord = 67;  // bits 2..4: the ladder code
constexpr uint32_t kFullScale = 65535;
constexpr uint32_t kMaxGammaBitsCode = 13;  // the largest code SetGammaBits accepts
constexpr int32_t kUtilisationCap = 95;

void Field(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  SetRegField(word, lo, hi, static_cast<uint16_t>(value), 0, 0);
}

// A compute-only generation refreshes the engine results the queries read; its status is not
// looked at (a failed run leaves the results of the previous one).
void ComputeOnly() { ::GetGenParamToBuf6619(nullptr, 0); }

// The selected candidate, or a zeroed record when the index names none.
const RefreshRatePara& Candidate() {
  static const RefreshRatePara kNone{};
  const RefreshRatePara* c = SelectedCandidate();
  return c != nullptr ? *c : kNone;
}

// ---- Field frequency

uint32_t SetFieldFrequence(int32_t f) {
  const bool fieldMap = IsFieldMapGroupChip(nchipID);
  const int32_t highest = fieldMap ? 2047 : 240;
  if (f < 24 || f > highest) return LP_OUT_OF_RANGE;
  if (nchipID == 36 && f % 60 != 0) return LP_OUT_OF_RANGE;
  const uint32_t hz = static_cast<uint32_t>(f);
  if (hz == m_nFieldFrequence) return LP_OK;
  PlanSettings trial = CurrentPlanSettings();
  trial.fieldFrequency = hz;
  if (!PlanKeepsCandidate(trial)) return LP_CANNOT_COMPUTE;
  bUnchangedSinceLoad = 0;
  m_nFieldFrequence = hz;
  if (fieldMap) {
    Field(kFieldFreqWord, 8, 15, hz & 0xFFu);
    Field(kFieldFreqHighWord, 11, 13, (hz >> 8) & 7u);
    PlanRefresh();
    SetDefaultValue();
  } else if (IsOlderDriverChip(nchipID)) {
    PlanRefresh();
    SetDefaultValue();
    Field(kFieldFreqWord, 8, 15, hz);
    if (m_n3Dpara != 0) Calc3DBlankTime();
    calcBlack();
  } else {
    PlanRefresh();
    SetDefaultValue();
    SetLongField(kLongFieldFreqWord, 0, 15, hz);
  }
  return LP_OK;
}

// ---- Gamma start

uint32_t SetGammaStart(int32_t g) {
  // Both image fields are 16 bits wide: a start above 65535 could not be stored.
  if (g < 1 || static_cast<uint32_t>(g) > m_nGammaMax || g > static_cast<int32_t>(kFullScale)) {
    return LP_OUT_OF_RANGE;
  }
  const uint32_t start = static_cast<uint32_t>(g);
  if (IsLongWordChip(nchipID)) {
    if (start != m_nGammaStart || (LongWord(kLongGammaWord) & 0xFFFFu) != start) {
      bUnchangedSinceLoad = 0;
    }
    m_nGammaStart = start;
    SetLongField(kLongGammaWord, 0, 15, start);
    return LP_OK;
  }
  if (start != m_nGammaStart || MainWord(kGammaStartWord) != start) bUnchangedSinceLoad = 0;
  m_nGammaStart = start;
  SetMainWord(kGammaStartWord, static_cast<uint16_t>(start));
  return LP_OK;
}

// ---- Gamma maximum

// Sets m_nGammaMax and word 1002 (its low 16 bits) and reports the value.
uint32_t StoreGammaMax(uint32_t value) {
  m_nGammaMax = value;
  SetMainWord(kGammaMaxWord, static_cast<uint16_t>(value));
  return value;
}

uint32_t GammaMaxFullScale() { return kFullScale; }

// The field-map engines scale the grey levels to 65535 only with the alignment on; without it
// the full scale is reported and nothing is stored.
uint32_t GammaMax6853Or9950() {
  if (m_n65535Align == 0) return kFullScale;
  ComputeOnly();
  const int32_t top = m_n9950 != 0 ? OePara9950.graymax : OePara6853.graymax;
  return StoreGammaMax(static_cast<uint32_t>(top));
}

uint32_t GammaMax9953() {
  if (m_n65535Align == 0) return kFullScale;
  ComputeOnly();
  return StoreGammaMax(static_cast<uint32_t>(Candidate().Oe9953.graymax));
}

uint32_t GammaMax9958() {
  if (m_n65535Align == 0) return kFullScale;
  ComputeOnly();
  return StoreGammaMax(static_cast<uint32_t>(Candidate().Oe9958.graymax));
}

uint32_t GammaMax9937() {
  if (m_n65535Align == 0) return kFullScale;
  ComputeOnly();
  return StoreGammaMax(static_cast<uint32_t>(GrayTables9937.nTopLevel));
}

uint32_t GammaMax9935() {
  ComputeOnly();
  return StoreGammaMax(m_OeGammaTables.gammamax);
}

// The 9931 keeps a maximum wider than the 16-bit word: the word holds at most 65535.
uint32_t GammaMax9931() {
  ComputeOnly();
  if (m_n65535Align != 0) {
    m_nGammaMax = static_cast<uint32_t>(m_OeWork9931.fullScaleOut);
  } else {
    const uint32_t bits = std::min(m_nGammaBits, kMaxGammaBitsCode) + 16;
    m_nGammaMax = (1u << bits) - 1u;
  }
  SetMainWord(kGammaMaxWord, static_cast<uint16_t>(std::min(m_nGammaMax, kFullScale)));
  return m_nGammaMax;
}

uint32_t GammaMax9929() {
  m_nGammaMax = kFullScale;
  if (m_n16to16Version == 3) {
    ComputeOnly();
    const int32_t top =
        m_n65535Align != 0 ? m_16t16Block.nGammaMaxAligned : m_16t16Block.nGammaMaxPlain;
    m_nGammaMax = m_n16to16Mode == 0 ? kFullScale : static_cast<uint32_t>(top);
  }
  return StoreGammaMax(m_nGammaMax);
}

uint32_t GammaMaxSlotMode() { return StoreGammaMax(kFullScale); }

// The 32-bit-word chips take the largest 2^k - 1 that the grey-level capacity reaches.
struct GammaLadderStep {
  uint32_t levels;  // also the gamma maximum of the step
  uint32_t code;
};
constexpr GammaLadderStep kGammaLadder[] = {
    {65535, 0}, {32767, 1}, {16383, 2}, {8191, 3}, {4095, 4}, {2047, 5}, {1023, 6}, {511, 7},
};

uint32_t GammaMaxLadder() {
  for (const GammaLadderStep& step : kGammaLadder) {
    if (m_DefaultPara.nGreyLevels >= step.levels) {
      m_nGammaMax = step.levels;
      m_nGammaMaxCode = step.code;
      break;
    }
  }
  SetLongField(kLongGammaWord, 16, 31, m_nGammaMax);
  SetLongField(kLongGammaCodeWord, 2, 4, m_nGammaMaxCode);
  return m_nGammaMax;
}

struct ChipRow {
  bool (*matches)(uint32_t chip);
  uint32_t (*value)();
};

// clang-format off
constexpr ChipRow kGammaMaxRows[] = {
    {[](uint32_t c) { return c == 22; }, GammaMaxFullScale},
    {[](uint32_t c) { return c == 36; }, GammaMax6853Or9950},
    {[](uint32_t c) { return c == 33; }, GammaMax9953},
    {[](uint32_t c) { return InChipSet(c, {28, 30, 31}); }, GammaMax9958},
    {[](uint32_t c) { return c == 24; }, GammaMax9937},
    {[](uint32_t c) { return InChipSet(c, {8, 12, 17}); }, GammaMax9935},
    {[](uint32_t c) { return c == 20; }, GammaMax9931},
    {[](uint32_t c) { return InChipSet(c, {4, 5, 6, 10}); }, GammaMax9929},
    {[](uint32_t c) { return InChipSet(c, {7, 9, 11}); }, GammaMaxSlotMode},
    {[](uint32_t) { return true; }, GammaMaxLadder},
};
// clang-format on

uint32_t RunRow(const ChipRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].matches(nchipID)) return rows[i].value();
  }
  return 0;
}

uint32_t GammaMax() {
  if (m_nCustomGammaFlag != 0) return MainWord(kGammaMaxWord);
  uint32_t out = RunRow(kGammaMaxRows, std::size(kGammaMaxRows));
  // Without a control card the host sees the maximum scaled by the BrightBF percentage.
  if (m_nControlCardID == 0) {
    out = static_cast<uint32_t>(uint64_t{m_nGammaMax} * m_nBrightBF / 100);
  }
  return out;
}

// ---- Brightness utilisation

// Sum over rows r and columns c of table[r x cols + c], entries read as Entry; indices past the
// table end the sum, whatever the record's counts say.
template <typename Entry, typename T, size_t N>
double SumGrid(const T (&table)[N], uint64_t rows, uint64_t cols) {
  double sum = 0.0;
  if (cols == 0) return sum;
  for (uint64_t r = 0; r < rows && r * cols < N; ++r) {
    const uint64_t n = std::min<uint64_t>(cols, N - r * cols);
    for (uint64_t c = 0; c < n; ++c) {
      sum += static_cast<double>(static_cast<Entry>(table[r * cols + c]));
    }
  }
  return sum;
}

uint64_t Count(int32_t v) { return v > 0 ? static_cast<uint64_t>(v) : 0; }

// Scan lines per second: field frequency x scan count, three times that for the tripled
// row-decoder types.
double ScanRate() {
  const uint64_t factor = InChipSet(m_n9739Mode, {2, 10, 11}) ? 3 : 1;
  return static_cast<double>(uint64_t{m_nFieldFrequence} * m_nScanNum * factor);
}

uint32_t CappedPercent(double v) {
  return static_cast<uint32_t>(std::clamp(TruncI32(v), 0, kUtilisationCap));
}

uint32_t Utilisation90() { return 90; }

uint32_t UtilisationFromOeStep() {
  ComputeOnly();
  return static_cast<uint32_t>(m_nBrightUtilization);
}

uint32_t Utilisation9937() {
  if (MainWord(0) == 0) return 90;
  return UtilisationFromOeStep();
}

uint32_t Utilisation9931() {
  ComputeOnly();
  if (m_nSysClock == 0) return 0;
  const ModeRecord9931& m = Candidate().Mode9931;
  const double sum =
      SumGrid<uint32_t>(m_OeWork9931.slotWidth, Count(m.nSubFrames), Count(m.nSlots));
  const double lit = sum * Candidate().nRepeatNum * m_nFieldFrequence * m_nScanNum;
  return CappedPercent(lit / (m_nSysClock * 10000.0));
}

uint32_t Utilisation9935() {
  ComputeOnly();
  if (m_nSysClock == 0) return 0;
  const ModeRecord9935& m = Candidate().Mode9935;
  const double sum = SumGrid<uint32_t>(m_OeGammaTables.oetable, m.nSubFrames, m.nParamC) *
                     m.nRepeat * ScanRate() * koediv;
  return CappedPercent(100.0 * std::sqrt(sum / (m_nSysClock * 1000000.0)));
}

uint32_t UtilisationSlotMode() {
  ComputeOnly();
  if (m_nSysClock == 0) return 0;
  const SlotModeRecord& m = Candidate().SlotMode;
  const double sum = SumGrid<uint32_t>(m_nPulseWidthList, m.nRows, m.nPulsesPerRow);
  return CappedPercent(sum * m.nRepeat * ScanRate() / (m_nSysClock * 10000.0));
}

uint32_t Utilisation9929() {
  ComputeOnly();
  if (m_nSysClock == 0) return 0;
  const PwmModeRecord& m = Candidate().PwmMode;
  const double sum = SumGrid<int32_t>(m_nOeTable9929, m.nSlotRows, m.nPulsesPerRow);
  return CappedPercent(sum * m.nRepeat * ScanRate() / (m_nSysClock * 10000.0));
}

uint32_t UtilisationOfCandidate() {
  ComputeOnly();
  return Candidate().nUsePercent;
}

// clang-format off
constexpr ChipRow kUtilisationRows[] = {
    {[](uint32_t c) { return c == 22; }, Utilisation90},
    {[](uint32_t c) { return IsOeDescChip(c); }, UtilisationFromOeStep},
    {[](uint32_t c) { return c == 24; }, Utilisation9937},
    {[](uint32_t c) { return c == 20; }, Utilisation9931},
    {[](uint32_t c) { return InChipSet(c, {8, 12, 17}); }, Utilisation9935},
    {[](uint32_t c) { return InChipSet(c, {7, 9, 11}); }, UtilisationSlotMode},
    {[](uint32_t c) { return InChipSet(c, {4, 5, 6, 10}); }, Utilisation9929},
    {[](uint32_t) { return true; }, UtilisationOfCandidate},
};
// clang-format on

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetFieldFrequence6619(uint32_t* hz) {
  if (Is990XChip(nchipID)) return GetFieldFrequence990X(hz);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (hz == nullptr) return LP_OUT_OF_RANGE;
  *hz = m_nFieldFrequence;
  return LP_OK;
}

extern "C" uint32_t SetFieldFrequence6619(int32_t hz) {
  if (Is990XChip(nchipID)) return SetFieldFrequence990X(static_cast<uint32_t>(hz));
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetFieldFrequence(hz);
}

// The brightness is only kept for the host: no range, no register, no 990X twin.
extern "C" uint32_t GetBrightness6619(uint32_t* value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  *value = m_nBrightness;
  return LP_OK;
}

extern "C" uint32_t SetBrightness6619(uint32_t value) {
  if (bLoad == 0) return LP_NOT_LOADED;
  m_nBrightness = value;
  return LP_OK;
}

extern "C" uint32_t GetVersion6619(uint32_t* version) {
  if (Is990XChip(nchipID)) return GetVersion990X(version);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (version == nullptr) return LP_OUT_OF_RANGE;
  *version = m_nVersionID;
  return LP_OK;
}

extern "C" uint32_t GetGammaStart6619(uint32_t* start) {
  if (Is990XChip(nchipID)) return GetGammaStart990X(start);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (start == nullptr) return LP_OUT_OF_RANGE;
  *start = m_nGammaStart;
  return LP_OK;
}

extern "C" uint32_t GetGammaStartDefault6619(uint32_t* start) {
  if (Is990XChip(nchipID)) return GetGammaStartDefault990X(start);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (start == nullptr) return LP_OUT_OF_RANGE;
  *start = m_nGammaStart;
  return LP_OK;
}

extern "C" uint32_t SetGammaStart6619(int32_t start) {
  if (Is990XChip(nchipID)) return SetGammaStart990X(static_cast<uint32_t>(start));
  if (bLoad == 0) return LP_NOT_LOADED;
  return SetGammaStart(start);
}

extern "C" uint32_t GetGammaMax6619(uint32_t* max) {
  if (Is990XChip(nchipID)) return GetGammaMax990X(max);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (max == nullptr) return LP_OUT_OF_RANGE;
  *max = GammaMax();
  return LP_OK;
}

extern "C" uint32_t GetContrastness6619(uint32_t* ratio) {
  if (Is990XChip(nchipID)) return GetContrastness990X(ratio);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (ratio == nullptr) return LP_OUT_OF_RANGE;
  if (m_nGammaStart == 0) return LP_CANNOT_COMPUTE;
  *ratio = m_nGammaMax / m_nGammaStart;
  return LP_OK;
}

extern "C" uint32_t GetBrightUtilization6619(uint32_t* percent) {
  if (Is990XChip(nchipID)) return GetBrightUtilization990X(reinterpret_cast<int32_t*>(percent));
  if (bLoad == 0) return LP_NOT_LOADED;
  if (percent == nullptr) return LP_OUT_OF_RANGE;
  *percent = RunRow(kUtilisationRows, std::size(kUtilisationRows));
  return LP_OK;
}
