// Synthetic images of the older column drivers with PWM-mode and slot-mode candidates (chip
// ids 4, 6, 7, 9, 10, 11), and the load, hand-back and field-placement steps their decoder
// tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "readback/section_bases.h"
#include "support/image_builder.h"

namespace lp::test {

constexpr uint32_t kImageWords = 1024;

// An image with the timing every candidate list of these tests is planned from: 16 scan
// lines, 128 columns and a shift-clock divider of 5, at the default 125 MHz and 60 Hz.
inline ImageBuilder OlderChipImage(uint32_t storedId, uint32_t version, uint32_t rowType) {
  ImageBuilder b(kImageWords);
  b.Header8044().StoredChipId(storedId).IpVersion(version).RowDecoderType(rowType);
  b.Field(9, 8, 13, 15).Field(10, 0, 6, 7).Field(4, 4, 8, 4);
  return b;
}

// A 1 MHz system clock leaves no mode any time: the decode stops at the plan with 7 and
// leaves every value it decoded before it.
inline ImageBuilder& WithoutTiming(ImageBuilder& b) { return b.Field(1000, 8, 15, 1); }

inline uint32_t Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

inline std::vector<uint16_t> HandBack() {
  std::vector<uint16_t> out(kImageWords, 0xEEEE);
  EXPECT_EQ(getConfigBuffer6619(out.data(), static_cast<int32_t>(2 * kImageWords)), LP_OK);
  return out;
}

inline uint32_t Line(int32_t index) {
  uint32_t v = 0xDEAD;
  EXPECT_EQ(ReadLine(index, &v), LP_OK);
  return v;
}

// Selects the layout a decoder will use (chip, IP version, row-decoder type, card) and its
// section bases, so that register fields can be put where that chip's field access reads them.
inline void SelectLayout(uint32_t version, uint32_t rowType, uint32_t card = 0) {
  m_nVersionID = version;
  m_n9739Mode = rowType;
  m_nControlCardID = card;
  ASSERT_TRUE(SetSectionBases());
}

// Writes a register field into the image where the selected layout keeps it: the field access
// of the chip runs on an empty image, and the words it wrote are merged into the builder.
inline void PutRegField(ImageBuilder& b, int32_t word, int32_t lo, int32_t hi, uint16_t value) {
  std::vector<uint16_t> before(usMain, usMain + kImageWords);
  std::fill(usMain, usMain + kImageWords, uint16_t{0});
  SetRegField(word, lo, hi, value, 0, 0);
  for (uint32_t n = 0; n < kImageWords; ++n) {
    if (usMain[n] != 0) b.Word(n, static_cast<uint16_t>(b.At(n) | usMain[n]));
  }
  std::copy(before.begin(), before.end(), usMain);
}

// The expected hand-back: the input with the words a decode writes.
inline std::vector<uint16_t> WithWords(const ImageBuilder& b,
                                       std::initializer_list<std::pair<uint32_t, uint16_t>> words) {
  std::vector<uint16_t> out = b.Words();
  for (const auto& [n, v] : words) out[n] = v;
  return out;
}

// Compares two images word by word, naming each word that differs.
inline ::testing::AssertionResult SameImage(const std::vector<uint16_t>& actual,
                                            const std::vector<uint16_t>& expected) {
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool same = true;
  for (size_t n = 0; n < actual.size(); ++n) {
    if (actual[n] == expected[n]) continue;
    if (same) result = ::testing::AssertionFailure();
    same = false;
    result << "word " << n << ": " << actual[n] << " instead of " << expected[n] << "; ";
  }
  return result;
}

// Word 44 as every decode of these chips leaves it (bit 15 set), except row types 1 and 7.
inline std::pair<uint32_t, uint16_t> DecodeMark(const ImageBuilder& b) {
  return {44, static_cast<uint16_t>(b.At(44) | 0x8000)};
}

}  // namespace lp::test
