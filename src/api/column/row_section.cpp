// Row-section settings: the BSVBL values of the 9936 in its driver block, the row-OE extension
// of the grouped row decoders, and the gamma table built from a list of levels.
#include <algorithm>
#include <cstdint>

#include "api/column/row_oe_para.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "oe/row_oe_regs.h"
#include "params/timing.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

// ---- BSVBL of the 9936

constexpr uint32_t kChip9936 = 17;
constexpr uint32_t kMaxBsvblValue = 15;

bool HasOneRegisterGroup(uint32_t rowType) {
  return rowType == 2 || rowType == 10 || rowType == 11;
}

void SetDriverField(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  SetRegField(word, lo, hi, static_cast<uint16_t>(value), 0, 0);
}

uint32_t DriverField(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

// A 4-bit value split over bits 14..15 (its upper two bits) and 6..7 (its lower two).
void SetSplitValue(int32_t word, uint32_t value) {
  SetDriverField(word, 14, 15, value / 4);
  SetDriverField(word, 6, 7, value % 4);
}

uint32_t SplitValue(int32_t word) {
  return 4 * DriverField(word, 14, 15) + DriverField(word, 6, 7);
}

void WriteBsvbl(uint32_t enable, uint32_t r, uint32_t g, uint32_t b) {
  uint16_t p = 0, q = 0, s = 0;
  ReorderRgbWords(static_cast<uint16_t>(r), static_cast<uint16_t>(g), static_cast<uint16_t>(b), &p,
                  &q, &s);
  const int32_t groups = HasOneRegisterGroup(m_n9739Mode) ? 1 : 3;
  for (int32_t i = 0; i < groups; ++i) {
    const int32_t w = static_cast<int32_t>(ICREGADDR) + i;
    SetDriverField(w + 16, 4, 5, 3);
    SetDriverField(w + 28, 14, 15, 0);
    SetDriverField(w + 28, 6, 7, 2);
    SetDriverField(w + 24, 6, 6, enable & 1u);
    SetSplitValue(w + 12, p);
    SetSplitValue(w + 16, q);
    SetSplitValue(w + 20, s);
  }
}

// ---- Row-OE extension

constexpr int32_t kRowOeWord = 1003;  // bit 11 enable, bits 12..15 width
constexpr uint32_t kMaxRowOeWidth = 15;
constexpr int32_t kRowOeCodeWord = 21;  // bit 1 enable, bits 2..5 width

bool HasRowOeExtension(uint32_t rowType) {
  return rowType == 6 || rowType == 7 || rowType == 8 || rowType == 21 || rowType == 22;
}

uint32_t CountAt(int32_t word) { return MainWord(word) >> 3; }

void PutCount(int32_t word, int64_t count) {
  SetRegFieldRaw(word, 3, 15, SaturatedFieldBits(count, kOeCountBits));
}

// A count that is only ever raised to the row-OE floor.
void RaiseCount(int32_t word, int64_t floor) {
  PutCount(word, std::max<int64_t>(CountAt(word), floor));
}

// Two passes per sub-frame when the selected 9935-type mode repeats each of fewer than 64.
uint32_t RowOeMultiplier() {
  const RefreshRatePara* c = SelectedCandidate();
  return c != nullptr && c->Mode9935.nRepeat > 1 && c->Mode9935.nSubFrames != 64 ? 2 : 1;
}

void ApplyRowOe9935(uint32_t enable, uint32_t value, int64_t floor) {
  SetRegFieldRaw(kRowOeCodeWord, 1, 5, 2 * value + (enable & 1u));
  SetRowOeRegs(RowOeMultiplier());
  for (int32_t w : {419, 421, 423}) PutCount(w, floor);
  for (int32_t w : {420, 422, 424, 425}) RaiseCount(w, floor);
  calcBlack();
}

void ApplyRowOe9931(uint32_t enable, uint32_t value, int64_t floor) {
  SetRegFieldRaw(kRowOeCodeWord, 1, 5, 2 * value + (enable & 1u));
  for (int32_t w : {508, 509, 511}) PutCount(w, floor);
  for (int32_t w : {510, 514, 515}) RaiseCount(w, floor);
  // One row-OE word per row, every eighth word from 1025.
  for (int32_t k = 0; k < 128; ++k) PutCount(1025 + 8 * k, floor);
  calcBlack();
}

// ---- Gamma table from a list of levels

constexpr uint32_t kMaxCustomGammaBits = 30;  // the least step 2^bits stays a positive i32

}  // namespace

uint32_t ApplyRowOEPara(uint32_t enable, uint32_t value) {
  if (!HasRowOeExtension(m_n9739Mode)) return LP_NOT_FOR_CHIP;
  const int64_t extra = enable == 1 ? value : 0;
  const int64_t floor = extra + int64_t{m_nOEHiLevel} + int64_t{m_nOELoLevel};
  // Stored first: the row-OE words of the 9935-type chips read the extension back.
  SetRegFieldRaw(kRowOeWord, 11, 11, enable & 1u);
  SetRegFieldRaw(kRowOeWord, 12, 15, value & kMaxRowOeWidth);
  if (nchipID == 8 || nchipID == 12 || nchipID == 17) {
    ApplyRowOe9935(enable, value, floor);
  } else if (nchipID == 20) {
    ApplyRowOe9931(enable, value, floor);
  }
  return LP_OK;
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t Set9936BSVBL(uint32_t enable, uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID != kChip9936) return LP_NOT_FOR_CHIP;
  if (enable > 1 || r > kMaxBsvblValue || g > kMaxBsvblValue || b > kMaxBsvblValue) {
    return LP_OUT_OF_RANGE;
  }
  uint32_t stored[4] = {};
  Get9936BSVBL(&stored[0], &stored[1], &stored[2], &stored[3]);
  if (stored[0] == enable && stored[1] == r && stored[2] == g && stored[3] == b) return LP_OK;
  bUnchangedSinceLoad = 0;
  WriteBsvbl(enable, r, g, b);
  return LP_OK;
}

extern "C" uint32_t Get9936BSVBL(uint32_t* enable, uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (enable == nullptr || r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID != kChip9936) {
    *enable = *r = *g = *b = 0;
    return LP_NOT_FOR_CHIP;
  }
  // The first register group holds what every group holds.
  const int32_t w = static_cast<int32_t>(ICREGADDR);
  *enable = DriverField(w + 24, 6, 6);
  uint16_t red = 0, green = 0, blue = 0;
  RestoreRgbWords(static_cast<uint16_t>(SplitValue(w + 12)),
                  static_cast<uint16_t>(SplitValue(w + 16)),
                  static_cast<uint16_t>(SplitValue(w + 20)), &red, &green, &blue);
  *r = red;
  *g = green;
  *b = blue;
  return LP_OK;
}

extern "C" uint32_t SetRowOEPara(uint32_t enable, uint32_t value, uint32_t /*unused*/) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!HasRowOeExtension(m_n9739Mode)) return LP_NOT_FOR_CHIP;
  if (enable > 1 || value > kMaxRowOeWidth) return LP_OUT_OF_RANGE;
  uint32_t storedEnable = 0, storedValue = 0;
  GetRowOEPara(&storedEnable, &storedValue, nullptr);
  if (storedEnable == enable && storedValue == value) return LP_OK;
  bUnchangedSinceLoad = 0;
  ApplyRowOEPara(enable, value);
  return LP_OK;
}

extern "C" uint32_t GetRowOEPara(uint32_t* enable, uint32_t* value, uint32_t* /*unused*/) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (enable == nullptr || value == nullptr) return LP_OUT_OF_RANGE;
  *enable = DriverField(kRowOeWord, 11, 11);
  *value = DriverField(kRowOeWord, 12, 15);
  return LP_OK;
}

extern "C" uint32_t GetCustomGamma(double gamma, const uint32_t* levels, uint32_t count,
                                   uint32_t bits, uint32_t* table) {
  if (levels == nullptr || table == nullptr) return LP_CANNOT_COMPUTE;
  // The first step is levels[1] and the top the last level.
  if (count < 2) return LP_CANNOT_COMPUTE;
  if (bits > kMaxCustomGammaBits) return LP_OUT_OF_RANGE;
  CreateGammaTable6619(gamma, static_cast<int32_t>(levels[1]),
                       TruncI32(Pow2i(static_cast<int32_t>(bits))),
                       static_cast<int32_t>(levels[count - 1]), 0, table);
  return LP_OK;
}
