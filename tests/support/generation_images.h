// Synthetic images whose decode keeps refresh candidates, one recipe per chip family, and the
// load and generate calls the buffer generation tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ledparam.h"
#include "support/image_builder.h"

namespace lp::test {

// The older column drivers: header 0x8044, the stored id and IP version, 16 or 32 scan lines.
inline ImageBuilder OlderImage(uint32_t storedId, uint32_t version, uint32_t words = 1024) {
  ImageBuilder b(words);
  b.Header8044().StoredChipId(storedId).IpVersion(version);
  switch (storedId) {
    case 5:  // 9961: 16 scan lines, divider 1
    case 13:
    case 18:
    case 19:
    case 20:  // 9931: 16 scan lines, shift length 16, divider 1
      b.Field(9, 8, 13, 15);
      break;
    case 8:  // 9935 and chip ids 12 and 17: 32 scan lines, shift length 128, divider 1
    case 12:
    case 17: b.Field(9, 8, 13, 31).Field(10, 0, 6, 7); break;
    default:  // PWM-mode and slot-mode chips: 16 scan lines, 128 columns, divider 5
      b.Field(9, 8, 13, 15).Field(10, 0, 6, 7).Field(4, 4, 8, 4);
      break;
  }
  return b;
}

// Chip id 22: 16 scan lines, shift-clock divider 3, shift length 256, the tail defaults.
inline ImageBuilder ImageId22(uint32_t words = 1024) {
  ImageBuilder b(words);
  b.StoredChipId(22).Word(3, (15 << 8) | 3).Word(4, 256);
  return b;
}

// The 9937 table layout with its driver block at 385: divider 3, 16 scan lines, shift length 256.
inline ImageBuilder Image9937(uint32_t version, uint32_t words = 1024) {
  ImageBuilder b(words);
  b.Word(0, 1).StoredChipId(24).IpVersion(version);
  b.Word(118, 130).Word(122, 226).Word(123, 1320).Word(124, 2042).Word(125, 382);
  b.Word(126, 1024).Word(127, 1056);
  b.Field(4, 4, 8, 2).Field(9, 8, 13, 15).Field(10, 0, 6, 15);
  return b;
}

// The 9958 chain layout: divider 2, 32 scan lines, shift length 128, stored mode 6.
inline ImageBuilder Image9958(uint32_t words = 1024) {
  ImageBuilder b(words);
  b.Word(0, 1).Field(4, 4, 8, 1).Field(9, 8, 15, 31).Field(10, 0, 6, 7);
  b.Word(1004, 60).Word(1005, (60 << 8) | 25);
  return b;
}

// The 9953, 6853 and 9950 chain layout: divider 2, 32 scan lines, 8 chips of 16 columns.
inline ImageBuilder Image9953(uint32_t words = 1024) {
  ImageBuilder b(words);
  b.Field(4, 4, 8, 1).Field(9, 8, 15, 31).Word(1012, (16 << 11) | 127);
  return b;
}

// The image of a register chip selected by its host id (aliases included).
inline ImageBuilder FamilyImage(uint32_t hostChip, uint32_t words = 1024) {
  switch (hostChip) {
    case 22: return ImageId22(words);
    case 24:
    case 25:
    case 27:
    case 29: return Image9937(0, words);
    case 28:
    case 30:
    case 31: return Image9958(words);
    case 33:
    case 36:
    case 37: return Image9953(words);
    default: return OlderImage(hostChip, 0, words);
  }
}

inline uint32_t Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Generates into a buffer of `bytes` bytes that starts out as 0xEEEE words.
inline std::vector<uint16_t> Generate(int32_t bytes, uint32_t* status) {
  std::vector<uint16_t> out(static_cast<size_t>(bytes > 0 ? (bytes + 1) / 2 : 1), 0xEEEE);
  *status = GetGenParamToBuf6619(out.data(), bytes);
  return out;
}

}  // namespace lp::test
