// The gamma table of the selected chip. A chip chooses its source by the table below: the
// 990X family builds its own, the long-table modes of every other chip a 1024- or 4096-level
// curve, the field-map chips and the 9937 copy what their OE engine left in the last
// generation (or compute a fractional least-step curve), chips 8, 12 and 17 run their grey
// engine's curve (or a clamped integer curve), the rest an integer least-step curve or the
// test pattern. "gm.dat" may then replace the first entries, and "gm_o.dat" lists the result.
#include "api/timing/gamma_table.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/chip_groups.h"
#include "core/numeric.h"
#include "core/state.h"
#include "drivers/state.h"
#include "engines/gamma_curve_6619.h"
#include "engines/gray_code_tables_9935.h"
#include "engines/state.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/math.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

constexpr double kDefaultGamma = 2.8;
constexpr int32_t kLongZeroNum1024 = -10;
constexpr int32_t kLongZeroNum4096 = -12;
constexpr uint32_t kLongLevelsMax = 4096;

// ---- Curves over the points i = 0 .. 255 - zeroNum

bool ValidZeroNum(int32_t zeroNum) { return zeroNum >= 0 && zeroNum <= 254; }

// The ideal curve c(i) = maxVal x (i / (255 - zeroNum))^gamma.
struct IdealCurve {
  double gamma;
  int32_t maxVal;
  int32_t zeroNum;
  int32_t Points() const { return 256 - zeroNum; }
  double At(int32_t i) const {
    return static_cast<double>(maxVal) *
           platform::Pow(static_cast<double>(i) / static_cast<double>(255 - zeroNum), gamma);
  }
};

// Integer steps: 0, start, then the rise d(i) truncated, at least minStep; their running sums
// into sums[0 .. Points() - 1].
void IntegerSums(const IdealCurve& curve, int32_t start, int32_t minStep, int64_t* sums) {
  double previous = 0.0;
  int64_t sum = 0;
  for (int32_t i = 0; i < curve.Points(); ++i) {
    const double c = curve.At(i);
    const double d = c - previous;
    previous = c;
    int64_t step = 0;
    if (i == 1) step = start;
    if (i >= 2) step = static_cast<double>(minStep) > d ? minStep : TruncI32(d);
    sum += step;
    sums[i] = sum;
  }
}

uint32_t Lowered(int64_t v, int32_t maxVal) {
  return static_cast<uint32_t>(std::min<int64_t>(v, maxVal));
}

// table[j] = 0 below zeroNum, then the curve's values.
void PlaceCurve(const uint32_t* values, int32_t zeroNum, uint32_t* table) {
  std::fill(table, table + zeroNum, 0u);
  std::copy(values, values + (256 - zeroNum), table + zeroNum);
}

// v(i) = trunc(S(i) x maxVal / T + 0.5), at most maxVal; a final sum of 0 leaves every value 0.
template <typename Sum>
void Normalise(const Sum* sums, double total, int32_t points, int32_t maxVal, uint32_t* values) {
  for (int32_t i = 0; i < points; ++i) {
    values[i] = 0;
    if (total == 0.0) continue;
    const double v = static_cast<double>(sums[i]) * static_cast<double>(maxVal) / total + 0.5;
    values[i] = Lowered(TruncI32(v), maxVal);
  }
}

// Curve B: the least step carries the 9937's fractional part; the running sum never falls
// below the ideal curve.
void BuildFractionalCurve(const IdealCurve& curve, int32_t start, int32_t step, uint32_t* table) {
  if (m_nGrayScaleFrac9937 < 0 || m_nGrayScaleFrac9937 > 9999) m_nGrayScaleFrac9937 = 0;
  const double least =
      static_cast<double>(step) + static_cast<double>(m_nGrayScaleFrac9937) / 10000.0;
  int32_t sums[kGammaLevels] = {};
  double running = 0.0;
  double previous = 0.0;
  for (int32_t i = 0; i < curve.Points(); ++i) {
    const double c = curve.At(i);
    const double d = c - previous;
    previous = c;
    double s = 0.0;
    if (i == 1) s = start;
    if (i >= 2) {
      if (least > d) s = least;
      else if (static_cast<double>(step) + 1.0 > d) s = d;
      else s = TruncI32(d);
    }
    running += s;
    if (c > running) running = c;
    sums[i] = TruncI32(running + 0.5);
  }
  uint32_t values[kGammaLevels] = {};
  Normalise(sums, running, curve.Points(), curve.maxVal, values);
  PlaceCurve(values, curve.zeroNum, table);
}

// Curve C: the integer sums held at maxVal, not rescaled; the last point is maxVal.
void BuildClampedCurve(const IdealCurve& curve, int32_t start, int32_t step, uint32_t* table) {
  const bool palu8 = nchipID == 8 && m_nQuomModePalu == 1;
  if (palu8) {
    start = static_cast<int32_t>(std::clamp<int64_t>(m_OeGammaTables.minstart, start, INT32_MAX));
    step = static_cast<int32_t>(std::clamp<int64_t>(m_OeGammaTables.minstep, step, INT32_MAX));
  }
  int64_t sums[kGammaLevels] = {};
  IntegerSums(curve, start, step, sums);
  uint32_t values[kGammaLevels] = {};
  for (int32_t i = 0; i < curve.Points(); ++i) values[i] = Lowered(sums[i], curve.maxVal);
  values[curve.Points() - 1] = static_cast<uint32_t>(curve.maxVal);
  // Chip 8 in the Palu mode on the full 16-bit scale takes the engine's target levels.
  if (nchipID == 8 && m_nQuomModePalu != 0 && curve.maxVal >= 65535) {
    std::copy(std::begin(m_OeGammaTables.gammalevel), std::end(m_OeGammaTables.gammalevel), table);
    return;
  }
  PlaceCurve(values, curve.zeroNum, table);
}

// Curve D: the grey engine's curve from its own start, step and top; chip 8 off the Palu path
// maps it to level codes, the Palu path hands out the engine's code table.
void BuildEngineCurve(double gamma, uint32_t* table) {
  uint16_t work[kGammaLevels] = {};
  BuildGammaCurve6619(gamma, static_cast<int32_t>(m_OeGammaTables.start),
                      static_cast<int32_t>(m_OeGammaTables.step),
                      static_cast<int32_t>(m_OeGammaTables.gammamax), work);
  if (nchipID == 8 && m_nQuomModePalu != 1) MapGammaToCodes9935(work, &m_OeGammaTables);
  if (m_nQuomModePalu == 1) {
    std::copy(std::begin(m_OeGammaTables.gammacode), std::end(m_OeGammaTables.gammacode), table);
    return;
  }
  std::copy(std::begin(work), std::end(work), table);
}

// Test pattern F: 0, 1, 2, 4, ..., 32768 twice, then zeros.
void BuildTestPattern(uint32_t* table) {
  std::fill(table, table + kGammaLevels, 0u);
  for (uint32_t pass = 0; pass < 2; ++pass) {
    for (uint32_t k = 1; k <= 16; ++k) table[17 * pass + k] = 1u << (k - 1);
  }
}

// ---- The engine tables of the last generation

void CopyEngineTable(uint32_t* table) {
  const uint16_t* codes = OePara9958.graytab;
  if (nchipID == 33) codes = OePara9953.graytab;
  if (nchipID == 36) codes = m_n9950 != 0 ? OePara9950.graytab : OePara6853.graytab;
  std::copy(codes, codes + kGammaLevels, table);
}

void Copy9937Table(uint32_t* table) {
  for (uint32_t i = 0; i < kGammaLevels; ++i)
    table[i] = static_cast<uint32_t>(GrayTables9937.nCurveCode[i]);
}

// ---- Long table E

// Steps, corrections, curve values and running sums of the long tables.
double gStepsA[kLongLevelsMax];
double gCorrectionsB[kLongLevelsMax];
double gCurveC[kLongLevelsMax];
double gSumsD[kLongLevelsMax];

uint32_t RoundLowered(double v, int32_t maxVal) { return Lowered(TruncI32(v + 0.5), maxVal); }

// n levels (1024 or 4096). With a first step the curve starts k levels in, where the plain
// curve reaches it; a step raised to the least step q takes the raise back at level n - i.
void BuildLongTable(double gamma, int32_t start, int32_t step, int32_t maxVal, uint32_t n,
                    uint32_t* table) {
  std::fill(std::begin(gStepsA), std::end(gStepsA), 0.0);
  std::fill(std::begin(gCorrectionsB), std::end(gCorrectionsB), 0.0);
  std::fill(std::begin(gCurveC), std::end(gCurveC), 0.0);
  std::fill(std::begin(gSumsD), std::end(gSumsD), 0.0);
  std::fill(table, table + n, 0u);
  const double top = static_cast<double>(maxVal);
  const double last = static_cast<double>(n - 1);
  if (start == 0) {
    for (uint32_t i = 0; i < n; ++i) {
      gCurveC[i] = top * platform::Pow(static_cast<double>(i) / last, gamma);
      table[i] = RoundLowered(gCurveC[i], maxVal);
    }
    return;
  }
  // Without a top the offset has no curve to sit on: the table stays zero.
  if (maxVal == 0) return;
  const double least = static_cast<double>(step) / (n == 1024 ? 4.0 : 16.0);
  const double k = TruncI32(platform::Pow(static_cast<double>(start) / top, 1.0 / gamma) * last);
  for (uint32_t i = 0; i < n; ++i) {
    gCurveC[i] = top * platform::Pow((static_cast<double>(i) + k) / (k + last), gamma);
    if (i == 0) continue;
    gStepsA[i] = i == 1 ? static_cast<double>(start) : gCurveC[i] - gCurveC[i - 1];
    if (gStepsA[i] < least) {
      gCorrectionsB[n - i] = gStepsA[i] - least;
      gStepsA[i] = least;
    }
    gSumsD[i] = gSumsD[i - 1] + gStepsA[i] + gCorrectionsB[i];
    table[i] = RoundLowered(gSumsD[i], maxVal);
  }
}

// ---- Override and dump

// Up to 256 "%d" values replace table[0], table[1], ...; the first that does not read ends it.
void ReadGammaOverride(uint32_t* table) {
  platform::TokenReader in(m_strAppFolder + "gm.dat");
  if (!in.IsOpen()) return;
  for (uint32_t i = 0; i < kGammaLevels; ++i) {
    int32_t value = 0;
    if (!in.NextDecimal(value)) return;
    table[i] = static_cast<uint32_t>(value);
  }
}

void WriteGammaDump(const uint32_t* table, uint32_t entries) {
  platform::TextWriter out(m_strAppFolder + "gm_o.dat");
  if (!out.IsOpen()) return;
  for (uint32_t i = 0; i < entries; ++i) {
    out.Dec(static_cast<int32_t>(table[i]));
    out.Newline();
  }
  out.Close();
}

// ---- Dispatch

enum class Source : uint8_t { kFieldMapEngine, k9937, kChip22, kGreyEngine, kOther };

struct SourceRow {
  bool (*matches)(uint32_t chip);
  Source source;
};

// Tested from the top; the 990X family and the long tables are taken before it.
constexpr SourceRow kSourceRows[] = {
    {[](uint32_t c) { return c == 28 || c == 30 || c == 31 || c == 33 || c == 36; },
     Source::kFieldMapEngine},
    {[](uint32_t c) { return c == 24; }, Source::k9937},
    {[](uint32_t c) { return c == 22; }, Source::kChip22},
    {[](uint32_t c) { return c == 8 || c == 12 || c == 17; }, Source::kGreyEngine},
    {[](uint32_t) { return true; }, Source::kOther},
};

Source SourceOf(uint32_t chip) {
  for (const SourceRow& row : kSourceRows) {
    if (row.matches(chip)) return row.source;
  }
  return Source::kOther;
}

// Fills the 256-entry table from the chip's source. 6 (nothing written) when a curve needs a
// zeroNum outside 0..254.
uint32_t FillTable(Source source, double gamma, int32_t start, int32_t step, int32_t maxVal,
                   int32_t zeroNum, uint32_t* table) {
  const IdealCurve curve{gamma, maxVal, zeroNum};
  const bool engine = m_n16to16Mode == 0;
  switch (source) {
    case Source::kChip22: return BuildGammaCurveMinStep(gamma, start, step, maxVal, zeroNum, table);
    case Source::kOther:
      if (m_nTestMode != 1)
        return BuildGammaCurveMinStep(gamma, start, step, maxVal, zeroNum, table);
      m_dCurveGamma = gamma;
      BuildTestPattern(table);
      return LP_OK;
    case Source::kGreyEngine:
      if (engine) {
        BuildEngineCurve(gamma, table);
        return LP_OK;
      }
      if (!ValidZeroNum(zeroNum)) return LP_OUT_OF_RANGE;
      m_dCurveGamma = gamma;
      BuildClampedCurve(curve, start, step, table);
      return LP_OK;
    case Source::kFieldMapEngine:
    case Source::k9937:
      if (engine) {
        if (source == Source::k9937) Copy9937Table(table);
        else CopyEngineTable(table);
        return LP_OK;
      }
      if (!ValidZeroNum(zeroNum)) return LP_OUT_OF_RANGE;
      m_dCurveGamma = gamma;
      BuildFractionalCurve(curve, start, step, table);
      return LP_OK;
  }
  return LP_OK;
}

}  // namespace

uint32_t BuildGammaCurveMinStep(double gamma, int32_t start, int32_t minStep, int32_t maxVal,
                                int32_t zeroNum, uint32_t* table) {
  if (table == nullptr || !ValidZeroNum(zeroNum)) return LP_OUT_OF_RANGE;
  m_dCurveGamma = gamma;
  const IdealCurve curve{gamma, maxVal, zeroNum};
  int64_t sums[kGammaLevels] = {};
  IntegerSums(curve, start, minStep, sums);
  uint32_t values[kGammaLevels] = {};
  Normalise(sums, static_cast<double>(sums[curve.Points() - 1]), curve.Points(), maxVal, values);
  PlaceCurve(values, zeroNum, table);
  return LP_OK;
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t CreateGammaTable6619(double dGammaPara, int32_t nStart, int32_t nStep,
                                         int32_t nMaxVal, int32_t nZeroNum, uint32_t* table) {
  // NaN fails both tests and is replaced too.
  const double gamma = dGammaPara >= 1.0 && dGammaPara <= 4.0 ? dGammaPara : kDefaultGamma;
  if (Is990XChip(nchipID)) {
    return CreateGammaTable990X(gamma, nStart, nStep, nMaxVal, nZeroNum, table);
  }
  if (table == nullptr) return LP_OUT_OF_RANGE;
  if (nZeroNum == kLongZeroNum1024 || nZeroNum == kLongZeroNum4096) {
    const uint32_t n = nZeroNum == kLongZeroNum1024 ? 1024 : kLongLevelsMax;
    BuildLongTable(gamma, nStart, nStep, nMaxVal, n, table);
    WriteGammaDump(table, n);
    return LP_OK;
  }
  const Source source = SourceOf(nchipID);
  const uint32_t status = FillTable(source, gamma, nStart, nStep, nMaxVal, nZeroNum, table);
  if (status != LP_OK || source == Source::kChip22) return status;
  ReadGammaOverride(table);
  WriteGammaDump(table, kGammaLevels);
  return LP_OK;
}
