// The column blanking mode: the register chips store it (image word 1014 bits 0..7) and load the
// mode's presets into the column driver settings; for the 32-bit-word chips it encodes, with the
// chip id 1 or 3, one of four modes and switches between the two chip variants.
#include <cstddef>
#include <cstdint>

#include "api/column/col_blanking_flags.h"
#include "api/timing/replan.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/timing.h"
#include "timingplan/default_timing.h"

namespace lp {
namespace {

constexpr int32_t kModeWord = 1014;

// ---- Presets of the register chips

enum class Preset : uint8_t { kNone, kMCup, kBlSel, kShut, kBankingTime };

struct PresetCall {
  Preset what;
  uint32_t r, g, b;  // kBankingTime: r is the time
};

struct ModePresets {
  uint32_t mode;
  PresetCall calls[3];
};

constexpr PresetCall MCup(uint32_t r, uint32_t g, uint32_t b) { return {Preset::kMCup, r, g, b}; }
constexpr PresetCall BlSel(uint32_t r, uint32_t g, uint32_t b) { return {Preset::kBlSel, r, g, b}; }
constexpr PresetCall Shut0() { return {Preset::kShut, 0, 0, 0}; }
constexpr PresetCall BankingTime(uint32_t t) { return {Preset::kBankingTime, t, 0, 0}; }

// Chips 8, 12 and 17, in the order the calls run.
constexpr ModePresets kPresets9935[] = {
    {0, {MCup(7, 7, 7), BlSel(8, 3, 3), BankingTime(10)}},
    {1, {MCup(0, 0, 0), Shut0()}},
    {2, {MCup(7, 7, 7), Shut0(), BlSel(8, 3, 3)}},
    {3, {MCup(3, 1, 1), Shut0(), BlSel(8, 8, 4)}},
    {4, {MCup(3, 1, 1), Shut0(), BlSel(8, 4, 4)}},
    {5, {MCup(7, 3, 1), BlSel(8, 3, 4), Shut0()}},
    {6, {MCup(4, 4, 4), Shut0()}},
    {7, {MCup(5, 5, 5), Shut0()}},
    {8, {MCup(6, 6, 6), Shut0()}},
};

// Chips 4, 5, 6 and 10.
constexpr ModePresets kPresets9929[] = {
    {0, {MCup(7, 7, 7)}},          {1, {MCup(0, 0, 0), Shut0()}},
    {2, {MCup(7, 7, 7), Shut0()}}, {3, {MCup(3, 3, 3), Shut0()}},
    {4, {MCup(1, 1, 1), Shut0()}}, {5, {MCup(7, 3, 1), BlSel(8, 3, 12), Shut0()}},
    {6, {MCup(4, 4, 4), Shut0()}}, {7, {MCup(5, 5, 5), Shut0()}},
    {8, {MCup(6, 6, 6), Shut0()}},
};

// Chips 7, 9 and 11: the MCup values and bits 0..2 of black-time words 13 and 21, written in
// place without the chip's word remapping.
struct SlotChipPreset {
  uint32_t mode;
  uint32_t mcup;
  uint32_t word13, word21;
};
constexpr SlotChipPreset kPresetsSlot[] = {
    {0, 2, 7, 1}, {1, 0, 7, 1}, {2, 1, 1, 7}, {3, 3, 7, 1}, {4, 1, 7, 1},
};
constexpr int64_t kSlotWordA = 13;
constexpr int64_t kSlotWordB = 21;

// Chip 20 keeps the three blanking flags in word 959 bits 9..11: all set in mode 1.
constexpr int32_t kFlagWord9931 = 959;

// The preset setters' results are not used: the mode is stored whatever they answer.
void Run(const PresetCall& c) {
  switch (c.what) {
    case Preset::kMCup: SetMCup(c.r, c.g, c.b); break;
    case Preset::kBlSel: SetBlSel(c.r, c.g, c.b); break;
    case Preset::kShut: SetShut(c.r, c.g, c.b); break;
    case Preset::kBankingTime: SetColBankingTime(static_cast<int32_t>(c.r)); break;
    case Preset::kNone: break;
  }
}

template <size_t N>
void RunPresets(const ModePresets (&table)[N], uint32_t mode) {
  for (const ModePresets& p : table) {
    if (p.mode != mode) continue;
    for (const PresetCall& c : p.calls) Run(c);
    return;
  }
}

void WriteSlotWord(int64_t k, uint32_t code) {
  const int64_t word = int64_t{BLACKADDR} + k;
  if (InMainImage(word)) SetRegFieldRaw(static_cast<int32_t>(word), 0, 2, code);
}

void RunSlotChipPresets(uint32_t mode) {
  for (const SlotChipPreset& p : kPresetsSlot) {
    if (p.mode != mode) continue;
    SetMCup(p.mcup, p.mcup, p.mcup);
    WriteSlotWord(kSlotWordA, p.word13);
    WriteSlotWord(kSlotWordB, p.word21);
    return;
  }
}

void ApplyPresets(uint32_t mode) {
  switch (nchipID) {
    case 7:
    case 9:
    case 11: RunSlotChipPresets(mode); break;
    case 20:
      SetRegField(kFlagWord9931, 9, 11, mode == 1 ? 7 : 0, 0, 0);
      ReloadColBlankingFlags9931();
      break;
    case 8:
    case 12:
    case 17: RunPresets(kPresets9935, mode); break;
    case 4:
    case 5:
    case 6:
    case 10: RunPresets(kPresets9929, mode); break;
    default: break;
  }
}

// The chips that store the mode and load its presets.
constexpr bool StoresMode(uint32_t chip) {
  return (chip >= 4 && chip <= 12) || chip == 17 || chip == 20;
}

// The field-map chips and chip 22 keep no mode and report 0.
constexpr bool KeepsNoMode(uint32_t chip) {
  switch (chip) {
    case 22:
    case 24:
    case 28:
    case 30:
    case 31:
    case 33:
    case 36: return true;
    default: return false;
  }
}

// ---- The 32-bit-word chips: mode = chip id 1 or 3 and the flag m_nColBlankingStatus.

struct WordChipMode {
  uint32_t chip;
  uint32_t flag;
};
constexpr WordChipMode kWordChipModes[] = {{1, 1}, {1, 0}, {3, 0}, {3, 1}};

constexpr int64_t kChipWord = 64;  // bits 0..2 the chip id, bit 10 the flag, 11..15 the divider
constexpr uint32_t kMinDivider1 = 7;

// The divider the plan now uses, less one, into word 64 bits 11..15.
void ReplanAndStoreDivider() {
  PlanRefresh();
  const int32_t stored = TruncI32(fre) - 1;
  SetLongField(kChipWord, 11, 15, static_cast<uint32_t>(stored) & 0x1Fu);
}

uint32_t SetWordChipMode(int32_t v) {
  if (v < 0 || v > 3) return LP_CANNOT_COMPUTE;
  const WordChipMode& target = kWordChipModes[v];
  if (nchipID == target.chip && m_nColBlankingStatus == target.flag) return LP_OK;
  // A switch of the id re-plans; one that no refresh candidate fits is refused first.
  if (target.chip != nchipID) {
    PlanSettings trial = CurrentPlanSettings();
    if (target.chip == 1 && TruncI32(fre) < static_cast<int32_t>(kMinDivider1)) {
      trial.divider = static_cast<double>(kMinDivider1);
    }
    if (!PlanKeepsCandidate(trial)) return LP_CANNOT_COMPUTE;
  }
  if (target.chip == 1 && nchipID == 3) {
    // Chip 1 runs its shift clock at a divider of at least 7.
    m_nShiftClockDiv = static_cast<uint32_t>(TruncI32(fre));
    if (static_cast<int32_t>(m_nShiftClockDiv) < static_cast<int32_t>(kMinDivider1)) {
      m_nShiftClockDiv = kMinDivider1;
      fre = static_cast<double>(kMinDivider1);
    }
    ReplanAndStoreDivider();
  } else if (target.chip == 3 && nchipID == 1) {
    m_nShiftClockDiv = static_cast<uint32_t>(int64_t{2} * TruncI32(fre));
    ReplanAndStoreDivider();
  }
  // The caller compared the mode with the flag; a switch changes the image whatever it found.
  bUnchangedSinceLoad = 0;
  m_nColBlankingStatus = target.flag;
  nchipID = target.chip;
  SetLongField(kChipWord, 10, 10, m_nColBlankingStatus);
  SetLongField(kChipWord, 0, 2, nchipID);
  SetDefaultValue();
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

// No 990X forward; an equal mode still applies the presets again (only the image-unchanged flag
// depends on the change).
extern "C" uint32_t SetColBlankingStatus6619(int32_t mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const uint32_t v = static_cast<uint32_t>(mode);
  if (v != m_nColBlankingStatus) bUnchangedSinceLoad = 0;
  if (KeepsNoMode(nchipID)) return LP_OK;
  if (StoresMode(nchipID)) {
    m_nColBlankingStatus = v;
    SetRegField(kModeWord, 0, 7, static_cast<uint16_t>(v & 0xFFu), 0, 0);
    ApplyPresets(v);
    return LP_OK;
  }
  // A 990X chip has no blanking mode here: it must not turn into a 32-bit-word chip.
  if (!IsWordChip(nchipID)) return LP_OK;
  return SetWordChipMode(mode);
}

extern "C" uint32_t GetColBlankingStatus6619(uint32_t* mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  if (KeepsNoMode(nchipID)) {
    *mode = 0;
  } else if (StoresMode(nchipID)) {
    *mode = m_nColBlankingStatus;
  } else if (nchipID == 3) {
    *mode = m_nColBlankingStatus + 2;
  } else {
    *mode = 1 - m_nColBlankingStatus;
  }
  return LP_OK;
}
