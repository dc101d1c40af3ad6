// The 16-to-16 version exports: the version list, the stored version and its image fields,
// the refusal of version 0 for control-card type 0, and the image-unchanged flag.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/timing/version16t16.h"
#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/image_builder.h"

namespace lp {
namespace {

using test::ImageBuilder;

constexpr uint16_t kPresent = 1u << 15;

uint32_t StoredVersion() { return (MainWord(981) >> 6) & 0x1Fu; }

TEST(Version16to16, FreshLibraryListsTheFourValuesAndReportsVersion3) {
  double list[4] = {};
  uint32_t count = 0;
  ASSERT_EQ(Get16to16VersionList(list, &count), LP_OK);
  EXPECT_EQ(count, 4u);
  EXPECT_DOUBLE_EQ(list[0], 0.5);
  EXPECT_DOUBLE_EQ(list[1], 0.8);
  EXPECT_DOUBLE_EQ(list[2], 1.0);
  EXPECT_DOUBLE_EQ(list[3], 1.2);
  uint32_t version = 99;
  ASSERT_EQ(Get16to16Version(&version), LP_OK);
  EXPECT_EQ(version, 3u);
}

TEST(Version16to16, NullPointersReturn6AndWriteNothing) {
  double list[4] = {7, 7, 7, 7};
  uint32_t count = 7;
  EXPECT_EQ(Get16to16VersionList(nullptr, &count), LP_OUT_OF_RANGE);
  EXPECT_EQ(Get16to16VersionList(list, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(Get16to16Version(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(count, 7u);
  EXPECT_DOUBLE_EQ(list[0], 7.0);
}

struct RefusalCase {
  const char* name;
  uint32_t card, version, status;
};

class VersionRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A refused version leaves the version, the image and the flag as they were.
TEST_P(VersionRefusalTest, ChangesNothing) {
  const RefusalCase& c = GetParam();
  m_nControlCardID = c.card;
  bUnchangedSinceLoad = 1;
  SetMainWord(981, 0x0001);
  SetMainWord(984, 0);
  EXPECT_EQ(Set16to16Version(c.version), c.status);
  EXPECT_EQ(m_n16to16Version, 3u);
  EXPECT_EQ(MainWord(981), 0x0001);
  EXPECT_EQ(MainWord(984), 0);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionRefusalTest,
                         ::testing::Values(RefusalCase{"ZeroOnCard0", 0, 0, LP_NOT_FOR_CHIP},
                                           RefusalCase{"AboveFieldOnCard1", 1, 32, LP_OUT_OF_RANGE},
                                           RefusalCase{"AboveFieldOnCard0", 0, 32,
                                                       LP_OUT_OF_RANGE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Version16to16, CardOneAcceptsVersionZero) {
  nchipID = 33;
  m_nControlCardID = 1;
  EXPECT_EQ(Set16to16Version(0), LP_OK);
  uint32_t version = 9;
  Get16to16Version(&version);
  EXPECT_EQ(version, 0u);
  EXPECT_EQ(StoredVersion(), 0u);
  EXPECT_NE(MainWord(984) & kPresent, 0);
}

// Versions 2 and 3 take the same Quom switch (chip 4 with an IP version that admits mode 0).
TEST(Version16to16, VersionsSetTheQuomSwitchBehindThem) {
  nchipID = 4;
  m_nIPVersion = 0;
  m_nControlCardID = 1;
  const struct {
    uint32_t version, quom;
  } rows[] = {{0, 0}, {1, 1}, {0, 0}, {2, 1}, {0, 0}, {3, 1}};
  for (const auto& row : rows) {
    ASSERT_EQ(Set16to16Version(row.version), LP_OK);
    EXPECT_EQ(m_nQuomMode, row.quom) << row.version;
    EXPECT_EQ(StoredVersion(), row.version);
  }
}

// A chip-33 image as the field-map decoders load it.
ImageBuilder Image33() {
  ImageBuilder b(1024);
  b.Field(4, 4, 8, 1).Field(9, 8, 15, 31).Word(1012, (16 << 11) | 127);
  return b;
}

void Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  iniDLL6619(33);
  ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);
}

std::vector<uint16_t> HandBack() {
  std::vector<uint16_t> words(1024, 0);
  EXPECT_EQ(getConfigBuffer6619(words.data(), 2048), LP_OK);
  return words;
}

TEST(Version16to16, Chip33StoresTheVersionInWord981AndMarksIt) {
  Load(Image33().Word(981, 0x0001));
  ASSERT_EQ(Set16to16Version(5), LP_OK);
  const std::vector<uint16_t> back = HandBack();
  EXPECT_EQ(back[981], 0x0141);
  EXPECT_NE(back[984] & kPresent, 0);
  uint32_t version = 0;
  Get16to16Version(&version);
  EXPECT_EQ(version, 5u);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

// The New16to16 bit that version 3 sets is already in the image (the field-map decoders do not
// read it back into the flag).
void TakeStoredNew16to16() { m_nQuomModePalu = 1; }

TEST(Version16to16, LoadedVersionKeepsTheImageUnchanged) {
  const ImageBuilder image = Image33().Word(981, 3 << 6).Word(984, kPresent).Word(998, 1u << 15);
  Load(image);
  TakeStoredNew16to16();
  ASSERT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(Set16to16Version(3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(Set16to16Version(2), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

// The host's call counts a newly written presence bit as a change; the OE calculation's does not.
TEST(Version16to16, PresenceBitWrittenClearsOnlyForTheHost) {
  const ImageBuilder image = Image33().Word(981, 3 << 6).Word(998, 1u << 15);
  Load(image);
  TakeStoredNew16to16();
  ASSERT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_EQ(Set16to16VersionInternal(3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  EXPECT_NE(MainWord(984) & kPresent, 0);

  Load(image);
  TakeStoredNew16to16();
  EXPECT_EQ(Set16to16Version(3), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

}  // namespace
}  // namespace lp
