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

// A timing setter, its getter and the two values it is measured with: a warm-up call, then
// the measured one (another value, so the setter does its work). notOnChip names a chip on
// which the setter answers 0 but keeps the setting (-1: none); it is not measured there.
struct SetterRun {
  const char* name;
  uint32_t (*call)(int32_t value);
  uint32_t (*get)(uint32_t* value);
  int32_t warmUp, measured;
  int32_t notOnChip;
};

inline constexpr SetterRun kSetterRuns[] = {
    {"SetSystemClock6619", [](int32_t v) { return SetSystemClock6619(static_cast<uint32_t>(v)); },
     GetSystemClock6619, 120, 125, -1},
    {"SetScanNum6619", [](int32_t v) { return SetScanNum6619(static_cast<uint32_t>(v)); },
     GetScanNum6619, 16, 8, -1},
    // Chip 5 takes its shift length from its unit and chip counts.
    {"SetShiftLen6619", [](int32_t v) { return SetShiftLen6619(static_cast<uint32_t>(v)); },
     GetShiftLen6619, 64, 128, 5},
    {"SetFieldFrequence6619", [](int32_t v) { return SetFieldFrequence6619(v); },
     GetFieldFrequence6619, 120, 60, -1},
    {"SetOEHiLevel", [](int32_t v) { return SetOEHiLevel(static_cast<uint32_t>(v)); },
     GetOEHiLevel, 3, 4, -1},
    {"SetMinPulse", [](int32_t v) { return SetMinPulse(v); }, GetMinPulse, 10, 12, -1},
    {"SetColBankingTime", [](int32_t v) { return SetColBankingTime(v); }, GetColBankingTime, 20, 30, -1},
    {"SetRowDownTime", [](int32_t v) { return SetRowDownTime(v); }, GetRowDownTime, 20, 30, -1},
};

// True when both calls of the run answer 0 and the measured one changes what the getter
// reads: a setter that refuses its value, or accepts it and keeps the old one, measures
// nothing.
inline bool SetterDoesItsWork(const SetterRun& run) {
  uint32_t before = 0, after = 0;
  if (run.call(run.warmUp) != 0 || run.get(&before) != 0) return false;
  if (run.call(run.measured) != 0 || run.get(&after) != 0) return false;
  return before != after;
}

// The chips whose setters the benchmarks measure (the blanking-time solver's heaviest and
// lightest members).
inline constexpr uint32_t kSetterChips[] = {20, 5};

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
  uint32_t LoadImage() { return loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size())); }
  uint32_t Load() { return Select() | LoadImage(); }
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
