// The register builders of the PWM-mode chips (ids 4, 5, 6 and 10): the counts of the
// selected PWM mode record as per-colour register words, most with the shift length, the
// scan count and a per-colour gain code.
#include <cstdint>

#include "api/timing/start_scan.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "drivers/registers/older_chip_vocab.h"
#include "drivers/registers/pwm_mode_writes.h"
#include "params/column.h"

namespace lp {
namespace {

using namespace pwmregs;

constexpr Form kD = Form::kDoubled;
constexpr Form kS = Form::kDirect;

// Narrow layout, one word per colour.
// clang-format off
constexpr FieldWrite kNarrowCounts[] = {
    {0, Lanes::kRgb, 0, 5, Val::kMode},  {8, Lanes::kRgb, 0, 3, Val::kLen},
    {12, Lanes::kRgb, 0, 3, Val::kLCode}, {16, Lanes::kRgb, 4, 4, Val::kB3},
};
constexpr FieldWrite kNarrowShift[] = {
    {32, Lanes::kRgb, 3, 5, Val::kSlLo}, {52, Lanes::kRgb, 0, 2, Val::kSlHi},
};
// clang-format on

// Wide layout counts over the lanes of `L` (the pair 0, 4 or all six colour lanes).
// clang-format off
template <Lanes L>
constexpr FieldWrite kWideCounts[] = {
    {0, L, 0, 5, Val::kMode},   {16, L, 0, 3, Val::kLen},
    {24, L, 0, 3, Val::kLCode}, {32, L, 4, 4, Val::kB3},
};
template <Lanes L>
constexpr FieldWrite kWideShift[] = {
    {64, L, 3, 5, Val::kSlLo}, {104, L, 0, 2, Val::kSlHi},
};
// clang-format on

// Lane 7 of group A: the row bits and the length.
// clang-format off
constexpr FieldWrite kLane7RowBits[] = {
    {7, Lanes::kOne, 5, 5, Val::kRowBitsLess1, kD}, {23, Lanes::kOne, 0, 3, Val::kLen, kD},
};
// clang-format on

// Group C keeps lane 0 only: the other two colours' words are cleared.
constexpr FieldWrite kLane0Counts[] = {
    {0, Lanes::kOne, 0, 5, Val::kMode},       {1, Lanes::kOne, 0, 15, Val::kZero, kS},
    {2, Lanes::kOne, 0, 15, Val::kZero, kS},  {8, Lanes::kOne, 0, 3, Val::kLen},
    {9, Lanes::kOne, 0, 15, Val::kZero, kS},  {10, Lanes::kOne, 0, 15, Val::kZero, kS},
    {12, Lanes::kOne, 0, 3, Val::kLCode},     {13, Lanes::kOne, 0, 15, Val::kZero, kS},
    {14, Lanes::kOne, 0, 15, Val::kZero, kS}, {16, Lanes::kOne, 4, 4, Val::kB3},
    {17, Lanes::kOne, 0, 15, Val::kZero, kS}, {18, Lanes::kOne, 0, 15, Val::kZero, kS},
};

// Group B of the id-4 builders: lanes 5..7 in doubled form.
// clang-format off
constexpr FieldWrite kHighLanesDoubled[] = {
    {0, Lanes::kHigh, 0, 5, Val::kMode, kD},   {16, Lanes::kHigh, 0, 3, Val::kLen, kD},
    {24, Lanes::kHigh, 0, 3, Val::kLCode, kD}, {32, Lanes::kHigh, 4, 4, Val::kB3, kD},
};
// clang-format on

void Write(std::span<const FieldWrite> rows, const PwmInputs& in, LCodeRule lc = {}) {
  WriteFields(rows, in, lc);
}

// The one-word rows whose word the extended register layout moves.
void WriteAt(uint16_t word, uint8_t lo, uint8_t hi, Val v, const PwmInputs& in) {
  const FieldWrite row[] = {{word, Lanes::kOne, lo, hi, v, kD}};
  WriteFields(row, in);
}

// The start-scan lines of group C.
void StartScanOfGroupC() {
  if (m_nVersionID < 1) return;
  const int32_t s = static_cast<int32_t>(m_nScanNum);
  if (m_nScanNum <= 16) SetStartScan(s, s, s, s);
  else SetStartScan(16, s, s, s);
}

}  // namespace

void BuildIcRegs9961() {
  PwmInputs in{};
  if (!SelectedPwmInputs(&in)) return;
  Write(kNarrowCounts, in);
}

void BuildIcRegs9930() {
  PwmInputs in{};
  if (!SelectedPwmInputs(&in)) return;
  const RowChipGroup group = CurrentRowChipGroup();
  switch (group) {
    case RowChipGroup::kA:
      Write(kWideCounts<Lanes::kWide>, in);
      Write(kWideShift<Lanes::kWide>, in);
      Write(kLane7RowBits, in);
      FullGainCodeStep(8);
      break;
    case RowChipGroup::kC: Write(kLane0Counts, in); break;
    case RowChipGroup::kB:
    case RowChipGroup::kO:
      Write(kNarrowCounts, in);
      Write(kNarrowShift, in);
      FullGainCodeStep(4);
      break;
  }
  // The scan pass; in group B it replaces the length and code fields of words 8, 12, 13, 14.
  static constexpr FieldWrite kScanA[] = {{8, Lanes::kWide, 0, 5, Val::kScan},
                                          {15, Lanes::kOne, 0, 5, Val::kScan7, kD}};
  static constexpr FieldWrite kScanB[] = {{8, Lanes::kOne, 0, 5, Val::kScan3},
                                          {12, Lanes::kOne, 0, 5, Val::kScan3},
                                          {13, Lanes::kRgb, 0, 5, Val::kScan, kD}};
  static constexpr FieldWrite kScanC[] = {{4, Lanes::kOne, 0, 5, Val::kScan3}};
  static constexpr FieldWrite kScanO[] = {{4, Lanes::kRgb, 0, 5, Val::kScan}};
  switch (group) {
    case RowChipGroup::kA: Write(kScanA, in); break;
    case RowChipGroup::kB: Write(kScanB, in); break;
    case RowChipGroup::kC:
      Write(kScanC, in);
      StartScanOfGroupC();
      break;
    case RowChipGroup::kO: Write(kScanO, in); break;
  }
}

void BuildIcRegs9930v5() {
  PwmInputs in{};
  if (!SelectedPwmInputs(&in)) return;
  const LCodeRule lc{m_nVersionID == 8 || (nchipID == 6 && m_n9930Mode == 0),
                     nchipID == 4 || nchipID == 10};
  const bool ext = m_nExtRegLayout != 0;
  switch (CurrentRowChipGroup()) {
    case RowChipGroup::kB:
      Write(kWideCounts<Lanes::kPair>, in, lc);
      Write(kWideShift<Lanes::kPair>, in);
      for (uint16_t k = 5; k <= 7; ++k) {
        WriteAt(static_cast<uint16_t>(ext ? 112 + k : k), 0, 4, Val::kCol0Mode1, in);
      }
      SimpleGainCodeStep(8);
      break;
    case RowChipGroup::kA: {
      Write(kWideCounts<Lanes::kWide>, in, lc);
      Write(kWideShift<Lanes::kWide>, in);
      WriteAt(ext ? 119 : 7, 0, 4, Val::kCol0Sixteen, in);
      static constexpr FieldWrite kScan[] = {{8, Lanes::kWide, 0, 5, Val::kScan},
                                             {184, Lanes::kWide, 0, 5, Val::kScan},
                                             {208, Lanes::kWide, 0, 5, Val::kScan}};
      Write(kScan, in);
      // The extended layout keeps lane 7's scan count once; the other layout in five places.
      static constexpr uint16_t kLane7Scan[] = {15, 143, 167, 191, 215};
      if (ext) WriteAt(103, 0, 5, Val::kScan7, in);
      else
        for (uint16_t w : kLane7Scan) WriteAt(w, 0, 5, Val::kScan7, in);
      FullGainCodeStep(8);
      break;
    }
    case RowChipGroup::kC:
      Write(kWideCounts<Lanes::kPair>, in, lc);
      Write(kWideShift<Lanes::kPair>, in);
      SimpleGainCodeStep(8);
      break;
    case RowChipGroup::kO:
      Write(kNarrowCounts, in, lc);
      Write(kNarrowShift, in);
      FullGainCodeStep(4);
      break;
  }
}

// The id-4 builders: the counts without shift length or scan count.
namespace {
enum class Id4Variant : uint8_t { kV3, kOther };

void BuildIcRegsId4Variant(Id4Variant variant) {
  PwmInputs in{};
  if (!SelectedPwmInputs(&in)) return;
  const bool v3 = variant == Id4Variant::kV3;
  switch (CurrentRowChipGroup()) {
    case RowChipGroup::kB:
      Write(kWideCounts<Lanes::kPair>, in);
      Write(kHighLanesDoubled, in);
      if (!v3) SimpleGainCodeStep(8);
      break;
    case RowChipGroup::kA:
      Write(kWideCounts<Lanes::kWide>, in);
      if (v3) Write(kLane7RowBits, in);
      FullGainCodeStep(8);
      break;
    case RowChipGroup::kC:
      Write(kLane0Counts, in);
      if (!v3) SimpleGainCodeStep(4);
      break;
    case RowChipGroup::kO:
      Write(kNarrowCounts, in);
      FullGainCodeStep(4);
      break;
  }
}
}  // namespace

void BuildIcRegsId4v3() { BuildIcRegsId4Variant(Id4Variant::kV3); }
void BuildIcRegsId4() { BuildIcRegsId4Variant(Id4Variant::kOther); }

}  // namespace lp
