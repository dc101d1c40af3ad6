// The host cycle the cycle benchmarks and the instruction counter run: select the chip, load
// its built-in default image (the example host's), ask for the part lengths, generate, hand
// the image back, end the chip's use.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include "../examples/default_images.h"
}
#include "ledparam.h"

namespace lp::bench {

// One chip of each family the generation treats apart.
inline constexpr uint32_t kCycleChips[] = {0,  1,  4,  5,  6,  7,  8,  12, 13, 14, 15, 16,
                                           17, 20, 22, 24, 26, 28, 32, 33, 34, 36, 37};

// A re-solving setter, its getter (null where it reads more than one value) and the two values
// it is measured with: a warm-up call, then the measured one (another value, so the setter
// does its work). The refresh choices and the shift clock take the value at a place of the
// chip's current list (refresh lists: 0 first, 1 second, 2 middle; the shift-clock list: 0 the
// fastest, 1 the next, as the slow ones may leave no candidate; a chip without a list takes
// its clock / (place + 1)); the fix value keeps the stored mode, or takes the lowest mode the
// chip accepts (above the OE high level on chip 20). notOnChip names a chip on which the
// setter answers 0 but keeps the setting, or refuses these values (-1: none); it is not
// measured there.
struct SetterRun {
  const char* name;
  uint32_t (*call)(int32_t value);
  uint32_t (*get)(uint32_t* value);
  int32_t warmUp, measured;
  int32_t notOnChip;
};

inline uint32_t ListValue(uint32_t (*list)(uint32_t*, uint32_t*, uint32_t*), int32_t place) {
  uint32_t values[1024] = {};
  uint32_t current = 0, count = 0;
  list(values, &current, &count);
  if (count > 1024) count = 1024;
  if (count == 0) return current;
  const uint32_t at = place == 0 ? 0 : place == 1 ? 1 : count / 2;
  return values[at < count ? at : count - 1];
}

inline double ShiftClockAt(int32_t place) {
  static double list[512];
  int32_t count = 0;
  GetShiftClockList6619(list, &count);
  if (count <= 0) {
    double clock = 0;
    GetShiftClock6619(&clock);
    return clock / (place + 1);
  }
  return list[place < count ? count - 1 - place : 0];
}

inline uint32_t FixValueInStoredMode(int32_t value) {
  uint32_t mode = 0;
  double stored = 0;
  GetFixValue(&mode, &stored);
  const uint32_t s = SetFixValue(mode, value);
  uint32_t level = 0;
  GetOEHiLevel(&level);
  return s == 6 && mode <= level ? SetFixValue(level + 1, value) : s;
}

// clang-format off
inline constexpr SetterRun kSetterRuns[] = {
    // Chip 22's built-in image keeps no candidate at 120 or 125 MHz or at 120 Hz; chip 37's none
    // at 8 scan lines (both answer 7).
    {"SetSystemClock6619", [](int32_t v) { return SetSystemClock6619(static_cast<uint32_t>(v)); }, GetSystemClock6619, 120, 125, 22},
    {"SetScanNum6619", [](int32_t v) { return SetScanNum6619(static_cast<uint32_t>(v)); }, GetScanNum6619, 16, 8, 37},
    // Chip 5 takes its shift length from its unit and chip counts.
    {"SetShiftLen6619", [](int32_t v) { return SetShiftLen6619(static_cast<uint32_t>(v)); }, GetShiftLen6619, 64, 128, 5},
    {"SetFieldFrequence6619", [](int32_t v) { return SetFieldFrequence6619(v); }, GetFieldFrequence6619, 120, 60, 22},
    {"SetOEHiLevel", [](int32_t v) { return SetOEHiLevel(static_cast<uint32_t>(v)); }, GetOEHiLevel, 3, 4, -1},
    {"SetMinPulse", [](int32_t v) { return SetMinPulse(v); }, GetMinPulse, 6, 7, -1},
    {"SetColBankingTime", [](int32_t v) { return SetColBankingTime(v); }, GetColBankingTime, 20, 24, -1},
    {"SetRowDownTime", [](int32_t v) { return SetRowDownTime(v); }, GetRowDownTime, 20, 30, -1},
    {"SetShiftClock6619", [](int32_t v) { return SetShiftClock6619(ShiftClockAt(v)); }, nullptr, 2, 1, -1},
    {"SetRefreshRate6619", [](int32_t v) { return SetRefreshRate6619(ListValue(GetRefreshRateList6619, v)); }, nullptr, 2, 0, -1},
    {"SetHighBitsNum", [](int32_t v) { return SetHighBitsNum(static_cast<int32_t>(ListValue(GetHighBitsNumList, v))); }, nullptr, 0, 1, -1},
    {"SetStartRefreshRate", [](int32_t v) { return SetStartRefreshRate(ListValue(GetStartRefreshRateList, v)); }, nullptr, 0, 1, -1},
    {"SetOELoLevel", [](int32_t v) { return SetOELoLevel(static_cast<uint32_t>(v)); }, GetOELoLevel, 4, 3, -1},
    {"SetFixValue", FixValueInStoredMode, nullptr, 6, 7, -1},
    // Chip 5 takes its waiting time from its high and low levels.
    {"SetColBankingWaitingTime", [](int32_t v) { return SetColBankingWaitingTime(v); }, GetColBankingWaitingTime, 12, 14, 5},
    {"SetColReleaseTime", [](int32_t v) { return SetColReleaseTime(v); }, GetColReleaseTime, 12, 14, -1},
    // Chip 7 answers 0 but reports the same error begin whatever it is given.
    {"SetErrorBegin9929", [](int32_t v) { return SetErrorBegin9929(v); }, GetErrorBegin9929, 60, 90, 7},
    {"SetFirstLine9929", [](int32_t v) { return SetFirstLine9929(static_cast<uint32_t>(v), static_cast<uint32_t>(v), static_cast<uint32_t>(v)); }, nullptr, 3, 4, -1},
    {"Set3DPara", [](int32_t v) { return Set3DPara(static_cast<uint32_t>(v)); }, nullptr, 50, 60, -1},
};
// clang-format on

// True when both calls of the run answer 0 and, where the run has a getter, the measured one
// changes what it reads: a setter that refuses its value, or accepts it and keeps the old one,
// measures nothing.
inline bool SetterDoesItsWork(const SetterRun& run) {
  uint32_t before = 0, after = 0;
  if (run.call(run.warmUp) != 0 || (run.get != nullptr && run.get(&before) != 0)) return false;
  if (run.call(run.measured) != 0 || (run.get != nullptr && run.get(&after) != 0)) return false;
  return run.get == nullptr || before != after;
}

// The chips whose setters the time benchmarks measure (the blanking-time solver's heaviest and
// lightest members); scripts/bench counts the instructions of every chip.
inline constexpr uint32_t kSetterChips[] = {20, 5, 21, 7};

inline std::vector<uint8_t> DefaultImageBytes(uint32_t chip) {
  for (const DefaultImage& image : kDefaultImages) {
    if (image.chip != chip) continue;
    std::vector<uint8_t> out(size_t{image.words} * image.wordBytes, 0);
    for (uint32_t i = 0; i < image.count; ++i) {
      const size_t at = size_t{image.data[i].word} * image.wordBytes;
      for (uint32_t b = 0; b < image.wordBytes; ++b) {
        out[at + b] = static_cast<uint8_t>(image.data[i].value >> (8 * b));
      }
    }
    return out;
  }
  return {};
}

struct Cycle {
  explicit Cycle(uint32_t chip) : chip(chip), image(DefaultImageBytes(chip)), back(32768) {}
  uint32_t chip;
  std::vector<uint8_t> image;
  std::vector<uint16_t> buffer;
  std::vector<uint16_t> back;

  uint32_t Select() { return iniDLL6619(chip); }
  uint32_t LoadImage() {
    return loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size()));
  }
  uint32_t Load() { return Select() | LoadImage(); }
  // Loads and selects the 16-to-16 mode (-1: the image's own).
  uint32_t LoadInMode(int32_t mode) { return Load() | (mode < 0 ? 0 : Set16to16Mode(mode)); }
  uint32_t Generate() {
    uint32_t lengths[4] = {0, 0, 0, 0};
    uint32_t parts = 0;
    uint32_t s = GetGenParamBufLen6619(4, lengths, &parts);
    const uint32_t total = lengths[0] + lengths[1] + lengths[2] + lengths[3];
    if (buffer.size() < total / 2 + 1) buffer.resize(total / 2 + 1);
    s |= GetGenParamToBuf6619(buffer.data(), static_cast<int32_t>(total));
    return s;
  }
  uint32_t HandBack() {
    const uint32_t s = getConfigBuffer6619(back.data(), static_cast<int32_t>(image.size()));
    uniniDLL6619(chip);
    return s;
  }
  uint32_t Run() { return Load() | Generate() | HandBack(); }
};

}  // namespace lp::bench
