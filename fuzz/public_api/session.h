// What every part of the public-interface fuzz target shares: the chips it selects, the
// caller's buffer sizes, the arguments of one call and the session the calls work on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace api_fuzz {

// Every register chip and alias, the word chips, the 990X ids and ids of no group.
constexpr uint32_t kChips[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                               28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 99, 128};
constexpr size_t kChipCount = sizeof kChips / sizeof kChips[0];

constexpr size_t kBufferWords = 65536 / 2 + 8;  // the largest buffer any export fills, and some
// The caller's buffers as the headers give them: the refresh-choice lists, the shift-clock
// list, the 990X duty-ratio list, and the longest 990X image in bytes.
constexpr size_t kChoiceListEntries = 100;
constexpr size_t kShiftClockListEntries = 248;
constexpr size_t kShiftClockList990XEntries = 504;
constexpr size_t kDutyRatioEntries = 254;
constexpr size_t kDutyRatios6619 = 7;
constexpr int32_t kMaxImage990XBytes = 16384;

// The arguments of one call: flags bit 0 passes null pointers, bit 1 passes `a` unchanged
// as a length or index (else it is brought near the valid range); bits 2..7 belong to the row.
struct CallArgs {
  uint8_t flags;
  uint16_t b;
  uint32_t a;
  bool Null() const { return (flags & 1) != 0; }
  bool Raw() const { return (flags & 2) != 0; }
};

// What the calls share: the input image, its length, and scratch buffers for the outputs.
struct Session {
  std::vector<uint8_t> image;
  int32_t length = 0;
  std::vector<uint16_t> out = std::vector<uint16_t>(kBufferWords);
};

extern Session g_session;

// Generations write their dumps into a temporary application folder, made once for the run.
// It is hostile: FIFOs and a device stand under names the library reads and writes, so a file
// access that could block hangs the run at once.
extern std::string g_folder;

// Makes the folder (once) and makes it the application folder.
void UseTemporaryAppFolder();

}  // namespace api_fuzz
