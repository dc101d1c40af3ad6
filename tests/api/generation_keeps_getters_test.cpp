// A generation must not change what the column and row time getters report: with no setter
// called, and after the host set them, the values read the same after one and two generations
// and after the image is stored and opened again, on every built-in image.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "support/built_in_image.h"

namespace lp {
namespace {

using test::BuiltInImage;

using test::Open;

// One generation; the buffer without the packet counter that every generation advances.
std::vector<uint16_t> Generate(uint32_t chip) {
  const test::Generation g = test::Generate(chip);
  EXPECT_EQ(g.status, LP_OK);
  return test::WithoutCounter(g.words);
}

std::vector<uint8_t> StoreAndReopen(uint32_t chip, size_t bytes) {
  uint32_t status = 0;
  std::vector<uint8_t> stored = test::HandBack(chip, bytes, &status);
  EXPECT_EQ(status, LP_OK);
  EXPECT_EQ(Open(chip, stored), LP_OK);
  return stored;
}

// What the getters report, with their statuses: blanking, waiting, release and row-down times,
// the three Shut levels, the error begin and the row OE delay.
struct Reading {
  std::array<uint32_t, 8> value{};
  std::array<uint32_t, 7> status{};
  bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reading& r) {
  os << "blank " << r.value[0] << " wait " << r.value[1] << " release " << r.value[2] << " down "
     << r.value[3] << " shut " << r.value[4] << "," << r.value[5] << "," << r.value[6]
     << " error begin " << r.value[7];
  for (uint32_t s : r.status) os << " /" << s;
  return os;
}

Reading Read() {
  Reading r;
  uint32_t delay = 0;
  auto& v = r.value;
  r.status = {GetColBankingTime(&v[0]), GetColBankingWaitingTime(&v[1]), GetColReleaseTime(&v[2]),
              GetRowDownTime(&v[3]),    GetShut(&v[4], &v[5], &v[6]),    GetErrorBegin9929(&v[7]),
              GetRowOEDelay(&delay)};
  r.value[7] += delay << 16;  // both fit: the error begin has 13 bits, the delay 6
  return r;
}

std::vector<uint32_t> BuiltInChips() {
  std::vector<uint32_t> chips;
  for (const DefaultImage& image : kDefaultImages) chips.push_back(image.chip);
  return chips;
}

// Chip 27 is the 9937 with an image of word 0 = 0: its generation writes the clock list into the
// blanking, waiting and row-down fields, so a not yet generated image reads other values once.
constexpr uint32_t kClockListChip = 27;

TEST(GenerationKeepsGetters, BuiltInImagesReadTheSameAfterGenerationsAndReopen) {
  const std::vector<uint32_t> chips = BuiltInChips();
  ASSERT_EQ(chips.size(), 40u);
  for (const uint32_t chip : chips) {
    SCOPED_TRACE(chip);
    const std::vector<uint8_t> image = BuiltInImage(chip);
    ASSERT_EQ(Open(chip, image), LP_OK);
    const Reading loaded = Read();
    const std::vector<uint16_t> first = Generate(chip);
    const Reading once = Read();
    EXPECT_EQ(Generate(chip), first);
    EXPECT_EQ(Read(), once);
    if (chip != kClockListChip) {
      EXPECT_EQ(once, loaded);
    }
    StoreAndReopen(chip, image.size());
    EXPECT_EQ(Read(), once);
  }
}

// The layout A clock list replaces what the image held: waiting time 7 (N1_XY2), blanking 0.
TEST(GenerationKeepsGetters, Chip27GenerationWritesItsClockList) {
  ASSERT_EQ(Open(kClockListChip, BuiltInImage(kClockListChip)), LP_OK);
  ASSERT_EQ(SetColBankingWaitingTime(20), LP_OK);
  ASSERT_EQ(SetColBankingTime(10), LP_OK);
  uint32_t waiting = 0, blanking = 0;
  ASSERT_EQ(GetColBankingWaitingTime(&waiting), LP_OK);
  EXPECT_EQ(waiting, 20u);
  Generate(kClockListChip);
  ASSERT_EQ(GetColBankingWaitingTime(&waiting), LP_OK);
  ASSERT_EQ(GetColBankingTime(&blanking), LP_OK);
  EXPECT_EQ(waiting, 7u);
  EXPECT_EQ(blanking, 0u);
}

// Chip 10 (control card 3, row-decoder type 10): its generation fills the black-time words with
// row-decoder and OE words; what the host sets still reads back through generations, and the
// Shut levels, whose second copy the generation leaves, also through a store and reopen.
TEST(GenerationKeepsGetters, Chip10KeepsWhatTheHostSet) {
  constexpr uint32_t kChip = 10;
  const std::vector<uint8_t> image = BuiltInImage(kChip);
  ASSERT_EQ(Open(kChip, image), LP_OK);
  const Reading loaded = Read();
  ASSERT_EQ(SetColBankingWaitingTime(40), LP_OK);
  ASSERT_EQ(SetColReleaseTime(30), LP_OK);
  ASSERT_EQ(SetRowDownTime(50), LP_OK);
  ASSERT_EQ(SetErrorBegin9929(60), LP_OK);
  ASSERT_EQ(SetShut(20, 20, 20), LP_OK);
  const Reading set = Read();
  EXPECT_EQ(set.value[1], 40u);
  EXPECT_EQ(set.value[2], 30u);
  EXPECT_EQ(set.value[3], 50u);
  EXPECT_EQ(set.value[4], 20u);
  EXPECT_EQ(set.value[7] & 0xFFFFu, 60u);
  const std::vector<uint16_t> first = Generate(kChip);
  EXPECT_EQ(Read(), set);
  EXPECT_EQ(Generate(kChip), first);
  EXPECT_EQ(Read(), set);

  // The stored image keeps no line times or error begin in this layout: they reopen as the
  // chip minimum, as from the built-in image.
  StoreAndReopen(kChip, image.size());
  Reading expected = loaded;
  for (size_t i : {0u, 4u, 5u, 6u}) expected.value[i] = 20;  // blanking mode 0: the Shut levels
  EXPECT_EQ(Read(), expected);
}

}  // namespace
}  // namespace lp
