// Setting the fix value and fix mode by chip, and reading them back from the image.
#include "api/column/fix_value.h"

#include <cstdint>

#include "api/column/oe_rebuild.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "core/trace.h"
#include "drivers/state.h"
#include "family990x/fix_value_990x.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr uint32_t kFixValueWord = 1015;
constexpr uint32_t kFixModeWord = 1019;
// Chip ids 20 and 22 keep the mode in bits 3..15 of this word (the first of the OE table).
constexpr int32_t kFixModeTableWord = 1026;

double StoredValue() { return static_cast<double>(MainWord(kFixValueWord)); }
double StoredValueHundredths() { return static_cast<double>(MainWord(kFixValueWord)) / 100.0; }
uint32_t StoredMode() { return MainWord(kFixModeWord); }

void ReadId12And17(uint32_t* mode, double* value) {
  *value = StoredValue();
  m_dR0Scale = *value;
  const uint32_t m = StoredMode();
  if (nchipID == 12) m_nFixMode12 = m;
  *mode = m;
}

// The 9935 keeps no fix mode.
void ReadId8(uint32_t* /*mode*/, double* value) {
  *value = StoredValue();
  m_dR0Scale = *value;
}

void ReadFieldMap(uint32_t* mode, double* value) {
  *mode = StoredMode();
  *value = StoredValueHundredths();
  m_nFixMode = *mode;
  m_dR0Scale = *value;
}

// An image too short for the table (or a chip-22 image, whose setter writes only word 1019)
// holds no mode there: the mode stored beside the value stands.
void ReadOeTableMode(uint32_t* mode, double* value) {
  uint16_t field = 0;
  GetRegField(kFixModeTableWord, 3, 15, &field, 0, 0);
  *mode = field != 0 ? field : StoredMode();
  *value = StoredValueHundredths();
  m_nFixMode = *mode;
  m_dR0Scale = *value;
}

// A scale below 1.0 is read as 1.0; the pair 0 / 1.0 (nothing set) keeps the globals.
void ReadGeneric(uint32_t* mode, double* value) {
  *mode = StoredMode();
  double v = StoredValueHundredths();
  if (v < 1.0) v = 1.0;
  *value = v;
  if (!(*mode == 0 && v == 1.0)) {
    m_nFixMode = *mode;
    m_dR0Scale = v;
  }
}

struct FixReadRow {
  bool (*matches)(uint32_t chip);
  void (*read)(uint32_t* mode, double* value);
};

constexpr FixReadRow kFixReadRows[] = {
    {[](uint32_t c) { return c == 12 || c == 17; }, ReadId12And17},
    {[](uint32_t c) { return c == 8; }, ReadId8},
    {[](uint32_t c) { return c == 24 || c == 28 || c == 30 || c == 31 || c == 33 || c == 36; },
     ReadFieldMap},
    {[](uint32_t c) { return c == 20 || c == 22; }, ReadOeTableMode},
    {[](uint32_t) { return true; }, ReadGeneric},
};

// ---- Setting

// trunc(v): the stored value of chip ids 8, 12 and 17.
int32_t Whole(double v) { return TruncI32(v); }
// trunc(v x 100 + 0.5): the stored value of every other chip.
int32_t Hundredths(double v) { return TruncI32(v * 100 + 0.5); }

// False for a value that is not a number, too.
bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

bool StoredValueIs(int32_t v) { return int32_t{MainWord(kFixValueWord)} == v; }
bool StoredModeIs(uint32_t mode) { return uint32_t{MainWord(kFixModeWord)} == mode; }

// Whole tail words, where GetFixValue reads them (low 16 bits).
void StoreValue(int32_t v) { SetMainWord(kFixValueWord, static_cast<uint16_t>(v)); }
void StoreMode(uint32_t mode) { SetMainWord(kFixModeWord, static_cast<uint16_t>(mode)); }

// Chip ids 12 and 17 keep the value in driver-block fields, one word per colour, or only the
// first word under row-decoder types 2, 10 and 11.
void WritePerColour(int32_t offset, int32_t lo, int32_t hi, int64_t value) {
  const bool single = m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11;
  const int32_t words = single ? 1 : 3;
  for (int32_t k = 0; k < words; ++k) {
    SetRegField(static_cast<int32_t>(ICREGADDR) + offset + k, lo, hi, static_cast<uint16_t>(value),
                0, 0);
  }
}

// A value that equals m_dR0Scale, stored as such, is no change; for the host a new mode is a
// change too.
void ClearIfWholeValueChanges(uint32_t mode, double value, uint32_t currentMode, bool host) {
  const bool sameValue = value == m_dR0Scale && StoredValueIs(Whole(m_dR0Scale));
  const bool sameMode = mode == currentMode && StoredModeIs(mode);
  if (!sameValue || (host && !sameMode)) bUnchangedSinceLoad = 0;
}

struct FixField12 {
  int32_t offset, lo, hi;
  int64_t (*byMode[3])(int64_t n);
};

// The driver-block fields of chip id 12 for n = trunc(value), by fix mode 0, 1, 2.
// clang-format off
constexpr FixField12 kFixFields12[] = {
    {8, 0, 1,
     {[](int64_t n) { return n & 3; }, [](int64_t n) { return (2 * n) & 3; },
      [](int64_t) { return int64_t{0}; }}},
    {32, 3, 4,
     {[](int64_t n) { return (n >> 2) & 3; }, [](int64_t n) { return (n >> 1) & 3; },
      [](int64_t n) { return n & 3; }}},
    {32, 5, 5,
     {[](int64_t n) { return (n + 1) & 1; }, [](int64_t n) { return n & 1; },
      [](int64_t n) { return n & 1; }}},
    {104, 0, 2,
     {[](int64_t n) { return ((n + 1) >> 1) & 7; }, [](int64_t n) { return (n >> 1) & 7; },
      [](int64_t n) { return (n >> 1) & 7; }}},
    {104, 3, 4,
     {[](int64_t) { return int64_t{0}; }, [](int64_t) { return int64_t{1}; },
      [](int64_t) { return int64_t{2}; }}},
    {80, 5, 5,
     {[](int64_t) { return int64_t{1}; }, [](int64_t) { return int64_t{0}; },
      [](int64_t) { return int64_t{0}; }}},
};
// clang-format on

struct FixRange12 {
  double deflt, lo, hi;
};
constexpr FixRange12 kFixRanges12[] = {{8.0, 4.0, 14.0}, {4.0, 3.0, 7.0}, {2.0, 2.0, 3.0}};

uint32_t SetId12(uint32_t mode, double value, bool host) {
  const bool known = mode < 3;
  const double v = known && mode != m_nFixMode12 ? kFixRanges12[mode].deflt : value;
  // The OE calculators take any other mode as they find it.
  const bool fits = !known || InRange(v, kFixRanges12[mode].lo, kFixRanges12[mode].hi);
  // The host's refused value changes nothing; the library's own calls keep the new mode.
  if (host && !fits) return LP_OUT_OF_RANGE;
  ClearIfWholeValueChanges(mode, value, m_nFixMode12, host);
  m_nFixMode12 = mode;
  StoreMode(mode);
  if (!known) return LP_OK;
  if (!fits) return LP_OUT_OF_RANGE;
  m_dR0Scale = v;
  StoreValue(Whole(v));
  const int64_t n = Whole(v);
  for (const FixField12& f : kFixFields12) WritePerColour(f.offset, f.lo, f.hi, f.byMode[mode](n));
  return LP_OK;
}

constexpr uint32_t kMaxFixMode17 = 3;  // driver-block word +104 bits 3..4

uint32_t SetId17(uint32_t mode, double value, bool host) {
  if (mode > kMaxFixMode17) return LP_OUT_OF_RANGE;
  double v = value;
  if (mode != m_nFixMode17) {
    if (mode == 0) v = 7.0;
    if (mode == 2) v = 0.0;  // ends in the range error below
  }
  const bool fits = InRange(v, 2.0, 14.0);
  // The host's refused value changes nothing; the library's own calls keep the new mode.
  if (host && !fits) return LP_OUT_OF_RANGE;
  ClearIfWholeValueChanges(mode, value, m_nFixMode17, host);
  m_nFixMode17 = mode;
  StoreMode(mode);
  if (!fits) return LP_OUT_OF_RANGE;
  m_dR0Scale = v;
  StoreValue(Whole(v));
  const int64_t n = Whole(v);
  const int64_t k = (n - 1) * (int64_t{1} << mode);
  WritePerColour(8, 0, 1, k & 3);
  WritePerColour(32, 3, 4, (k >> 2) & 3);
  WritePerColour(32, 5, 5, n & 1);
  WritePerColour(104, 0, 2, (n >> 1) & 7);
  WritePerColour(108, 3, 4, (k >> 4) & 3);
  WritePerColour(104, 3, 4, mode);
  WritePerColour(80, 5, 5, 0);
  return LP_OK;
}

// The field-map chips 33 and 36 rebuild their OE and scan tables and hand the rebuilt engine's
// base currents to the column drivers.
uint32_t SetRebuildingFieldMap(uint32_t mode, double value, bool /*host*/) {
  if (StoredValueIs(Hundredths(value))) return LP_OK;
  bUnchangedSinceLoad = 0;
  m_dR0Scale = value;
  m_nFixMode = mode;
  RebuildOeScanFieldMap();
  StoreValue(Hundredths(m_dR0Scale));
  StoreMode(m_nFixMode);
  return LP_OK;
}

uint32_t SetFieldMap(uint32_t mode, double value, bool /*host*/) {
  if (StoredValueIs(Hundredths(value))) return LP_OK;
  bUnchangedSinceLoad = 0;
  m_dR0Scale = value;
  m_nFixMode = mode;
  StoreValue(Hundredths(value));
  StoreMode(mode);
  return LP_OK;
}

constexpr uint32_t kMaxFixMode9931 = 0x1FFF;  // bits 3..15 of the OE table words
constexpr int32_t kOeTableFirst = 1024;
constexpr int32_t kOeTableWords = 128;
constexpr int32_t kOeTableStride = 8;

void WriteOeTableMode(uint32_t mode) {
  for (int32_t i = 0; i < kOeTableWords; ++i) {
    SetRegField(kOeTableFirst + kOeTableStride * i + 2, 3, 15, static_cast<uint16_t>(mode), 0, 0);
  }
}

uint32_t SetId20(uint32_t mode, double value, bool /*host*/) {
  if (mode > kMaxFixMode9931) return LP_OUT_OF_RANGE;
  if (StoredModeIs(mode) && StoredValueIs(Hundredths(value))) return LP_OK;
  if (int64_t{mode} < int64_t{static_cast<int32_t>(m_nOEHiLevel)} + 1) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  StoreValue(Hundredths(value));
  StoreMode(mode);
  m_nFixMode = mode;
  m_dR0Scale = value;
  WriteOeTableMode(mode);
  return LP_OK;
}

// The 9935 keeps no fix mode; the value only moves the blanking time.
uint32_t SetId8(uint32_t mode, double value, bool /*host*/) {
  if (value == m_dR0Scale && StoredValueIs(Whole(m_dR0Scale))) {
    DebugTrace("SetFixValue 9935 calcBlack return 0");
    return LP_OK;
  }
  bUnchangedSinceLoad = 0;
  DebugTrace("SetFixValue 9935 calcBlack, %lf %lf %d %d\n", value, m_dR0Scale, mode,
             MainWord(kFixValueWord));
  m_dR0Scale = value;
  StoreValue(Whole(value));
  calcBlack();
  return LP_OK;
}

// Word 16 bits 8..10 take modes 20..27; modes from 30 set the scan program's transfer count.
constexpr uint32_t kFirstRowMode = 20;
constexpr uint32_t kLastRowMode = 27;
constexpr uint32_t kFirstScanMode = 30;

uint32_t SetGeneric(uint32_t mode, double value, bool /*host*/) {
  if (mode > kLastRowMode && mode < kFirstScanMode) return LP_OUT_OF_RANGE;
  if (StoredModeIs(mode) && StoredValueIs(Hundredths(value))) return LP_OK;
  bUnchangedSinceLoad = 0;
  StoreValue(Hundredths(value));
  StoreMode(mode);
  if (mode >= kFirstRowMode && mode <= kLastRowMode) {
    SetRegField(16, 8, 10, static_cast<uint16_t>(mode - kFirstRowMode), 0, 0);
  } else if (mode >= kFirstScanMode) {
    m_nScanXferCountA = mode - kFirstScanMode;
  }
  // The pair 0 / 1.0 means no fix value: the last one stays for the next re-application.
  if (!(mode == 0 && value == 1.0)) {
    m_nFixMode = mode;
    m_dR0Scale = value;
  }
  calcBlack();
  DebugTrace("SetFixValue calcBlack deltak = %f\n", m_dDeltaK);
  return LP_OK;
}

struct FixSetRow {
  bool (*matches)(uint32_t chip);
  uint32_t (*set)(uint32_t mode, double value, bool host);
};

constexpr FixSetRow kFixSetRows[] = {
    {[](uint32_t c) { return c == 12; }, SetId12},
    {[](uint32_t c) { return c == 17; }, SetId17},
    {[](uint32_t c) { return c == 33 || c == 36; }, SetRebuildingFieldMap},
    {[](uint32_t c) { return c == 22 || c == 24 || c == 28 || c == 30 || c == 31; }, SetFieldMap},
    {[](uint32_t c) { return c == 20; }, SetId20},
    {[](uint32_t c) { return c == 8; }, SetId8},
    {[](uint32_t) { return true; }, SetGeneric},
};

uint32_t SetFixValueAs(uint32_t mode, double value, bool host) {
  if (Is990XChip(nchipID)) return SetFixValue990X(mode, value);
  if (bLoad == 0) return LP_NOT_LOADED;
  for (const FixSetRow& row : kFixSetRows) {
    if (row.matches(nchipID)) return row.set(mode, value, host);
  }
  return LP_OK;
}

}  // namespace

uint32_t SetFixValueInternal(uint32_t mode, double value) {
  return SetFixValueAs(mode, value, false);
}

void RestoreOeTableMode9931() {
  uint16_t field = 0;
  GetRegField(kFixModeTableWord, 3, 15, &field, 0, 0);
  if (field == 0 && StoredMode() != 0) WriteOeTableMode(StoredMode());
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetFixValue(uint32_t* mode, double* value) {
  if (Is990XChip(nchipID)) return GetFixValue990X(mode, value);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr || value == nullptr) return LP_OUT_OF_RANGE;
  for (const FixReadRow& row : kFixReadRows) {
    if (row.matches(nchipID)) {
      row.read(mode, value);
      break;
    }
  }
  return LP_OK;
}

extern "C" uint32_t SetFixValue(uint32_t mode, double value) {
  return SetFixValueAs(mode, value, true);
}
