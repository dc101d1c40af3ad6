// The grey-step selectors and the high-fix-value step table.
#include "subframe/map16t16/grey_step_select.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/state.h"

namespace lp {
namespace {

// A code table and a target list (null: none).
struct StepChoice {
  const GreyStepTable* steps;
  const GreyTargetList* targets;
};

// Mode ids a selector row applies to.
struct ModeSet {
  std::array<uint32_t, 4> ids;
  // Unused ids are 0; the count keeps a mode id of 0 from matching them.
  size_t count;
  bool Has(uint32_t id) const {
    return std::find(ids.begin(), ids.begin() + count, id) != ids.begin() + count;
  }
};

constexpr ModeSet kShapedModes{{177, 171, 93, 83}, 4};
constexpr ModeSet kPairModes{{172, 84}, 2};

// Quom bands: below 1.2, 1.2..1.5, 1.5..1.7, 1.7..1.8, from 1.8.
constexpr double kQuomBandLimits[] = {1.2, 1.5, 1.7, 1.8};
// The band index is the number of limits at or below the fix value.
struct QuomRow {
  ModeSet modes;
  StepChoice bands[5];
};
constexpr QuomRow kQuomRows[] = {
    {kShapedModes,
     {{&GreySteps8, nullptr},
      {&GreySteps8G12, &GreyTargets12},
      {&GreySteps8G15, &GreyTargets15},
      {&GreySteps8G17, &GreyTargets17},
      {&GreySteps8, nullptr}}},
    {kPairModes,
     {{&GreySteps8, nullptr},
      {&GreySteps8Pair, &GreyTargetsPair},
      {&GreySteps8Pair, &GreyTargetsPair},
      {&GreySteps8Pair, &GreyTargetsPair},
      {&GreySteps8, nullptr}}},
};

// Normal bands: below 1.8, from 1.8.
struct NormalRow {
  ModeSet modes;
  StepChoice bands[2];
};
constexpr NormalRow kNormalRows[] = {
    {kShapedModes, {{&GreySteps5, nullptr}, {&GreySteps5, nullptr}}},
    {kPairModes, {{&GreySteps4Therm, &GreyTargets4}, {&GreySteps4, nullptr}}},
};

// New16to16 below fix value 4.0: the fine list of a mode (all with GreySteps7).
struct NewRow {
  ModeSet modes;
  const uint32_t* fine;
  int32_t fineCount;
  bool clearTargets;  // pStepsE = none (the pair modes choose it by band instead)
};
// Each count repeats the length of its list and has to change with it. Mode 83 is a shaped mode
// without a row here, so SelectGreyStepsNew only clears its targets.
constexpr NewRow kNewRows[] = {
    {{{177, 171, 93}, 3}, FineCodes146.data(), 146, true},
    {{{181}, 1}, FineCodes55.data(), 55, false},
    {{{180}, 1}, FineCodes67.data(), 67, false},
};

const uint32_t* Data(const GreyStepTable* t) { return t ? t->data() : nullptr; }
const uint32_t* Data(const GreyTargetList* t) { return t ? t->data() : nullptr; }

// The thermometer window of the high-fix-value table: code(i) = low + mult x T[i >> tShift].
struct HighGammaRule {
  uint32_t pulses;
  uint32_t lowShift;
  uint32_t lowMask;
  uint32_t mult;
  uint32_t tShift;
  uint32_t t[8];
};
// The largest code is 63 under each rule, for example 7 + 8 x 7 for four pulses, so after the
// shift by 10 it still fits 16 bits. The four-pulse rule reads only t[0..3], since i >> 4 ends at
// 3.
constexpr HighGammaRule kHighGammaRules[] = {
    {4, 1, 7, 8, 4, {0, 1, 3, 7}},
    {5, 1, 3, 4, 3, {0, 1, 3, 7, 15, 15, 15, 15}},
    {6, 2, 1, 2, 3, {0, 1, 3, 7, 15, 31, 31, 31}},
    {7, 0, 0, 1, 3, {0, 1, 3, 7, 15, 31, 63, 63}},
};

constexpr double kHighFixValue = 4.0;

}  // namespace

void SelectGreyStepsQuom(PwmModeRecord* rec, double dFixValue) {
  if (rec == nullptr) return;
  // A value on a limit belongs to the band above it, so 1.5 gives band 2. NaN is below no limit
  // and ends in band 4.
  size_t band = 0;
  while (band < std::size(kQuomBandLimits) && !(dFixValue < kQuomBandLimits[band])) ++band;
  for (const QuomRow& row : kQuomRows) {
    // A mode in no row keeps the pointers its record already has.
    if (!row.modes.Has(rec->nModeId)) continue;
    rec->pStepsC = Data(row.bands[band].steps);
    rec->pStepsE = Data(row.bands[band].targets);
    return;
  }
}

void SelectGreyStepsNormal(PwmModeRecord* rec, double dFixValue) {
  if (rec == nullptr) return;
  // NaN takes band 1, as 1.8 and above do.
  const size_t band = dFixValue < 1.8 ? 0 : 1;
  for (const NormalRow& row : kNormalRows) {
    if (!row.modes.Has(rec->nModeId)) continue;
    rec->pStepsA = Data(row.bands[band].steps);
    rec->pStepsD = Data(row.bands[band].targets);
    return;
  }
}

void SelectGreyStepsNew(PwmModeRecord* rec, double dFixValue) {
  // Runs before the null check, so the shared table is reset to GreySteps7 even without a record.
  BuildHighGammaGreySteps(rec, dFixValue);
  if (rec == nullptr) return;
  if (dFixValue >= kHighFixValue) {
    // The record points at the one shared table, not at a copy: the next call, for whichever
    // record, changes what this one reads.
    rec->pStepsC = m_nHighGammaGreySteps.data();
    rec->pStepsB1 = nullptr;
    rec->nStepsB1 = 0;
    rec->pStepsB2 = nullptr;
    rec->nStepsB2 = 0;
    rec->pStepsD = nullptr;
    rec->pStepsE = nullptr;
    return;
  }
  // Reached below 4.0 and for NaN. pStepsB1 and pStepsD are not touched on this path, and pStepsB2
  // changes only if a row matches.
  rec->pStepsC = GreySteps7.data();
  if (kPairModes.Has(rec->nModeId)) {
    rec->pStepsE = dFixValue < 1.8 ? GreyTargetsPair.data() : nullptr;
    return;
  }
  for (const NewRow& row : kNewRows) {
    if (!row.modes.Has(rec->nModeId)) continue;
    // Modes 181 and 180 keep the pStepsE they came with.
    if (row.clearTargets) rec->pStepsE = nullptr;
    rec->pStepsB2 = row.fine;
    rec->nStepsB2 = row.fineCount;
    return;
  }
  rec->pStepsE = nullptr;
}

void BuildHighGammaGreySteps(const PwmModeRecord* rec, double dFixValue) {
  // The full copy matters because the loop below rewrites only the 64 window entries; the entries
  // before the window stay those of GreySteps7. It also remains the result for a pulse count
  // without a rule.
  m_nHighGammaGreySteps = GreySteps7;
  if (rec == nullptr || !(dFixValue >= kHighFixValue) || rec->nModeId == 209) return;
  for (const HighGammaRule& rule : kHighGammaRules) {
    if (rule.pulses != rec->nPulsesPerRow) continue;
    for (uint32_t i = 0; i < 64; ++i) {
      const uint32_t low = (i >> rule.lowShift) & rule.lowMask;
      // Four pulses, i = 37: low = (37 >> 1) & 7 = 2 and t[37 >> 4] = 3, so the code is 2 + 8 x 3
      // = 26, stored as 26 x 1024 = 26624.
      const uint32_t code = low + rule.mult * rule.t[i >> rule.tShift];
      m_nHighGammaGreySteps[kGreyWindowStart + i] = code << 10;
    }
    return;
  }
}

}  // namespace lp
