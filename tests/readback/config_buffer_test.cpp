// Loading and handing back the stored image through the exports, in fresh processes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

// A field-map image (chips 33, 36) whose timing keeps refresh candidates: divider 2, 32 scan
// lines, 8 chips of 16 columns.
ImageBuilder FieldMapImage() {
  return ImageBuilder(1024).Field(4, 4, 8, 1).Field(9, 8, 15, 31).Word(1012, (16 << 11) | 127);
}

class ConfigBufferTest : public test::SandboxTest {
 protected:
  static uint32_t Load(const std::vector<uint8_t>& bytes) {
    return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  // Loads an image the checks accept; its decoder may find no refresh candidate (7), which
  // still leaves the image loaded.
  static void LoadAccepted(const std::vector<uint8_t>& bytes) {
    const uint32_t status = Load(bytes);
    ASSERT_TRUE(status == LP_OK || status == LP_CANNOT_COMPUTE) << status;
    ASSERT_EQ(bLoad, 1);
  }
  static std::vector<uint16_t> HandBack(int32_t bytes) {
    std::vector<uint16_t> out(static_cast<size_t>(bytes + 1) / 2, 0xEEEE);
    EXPECT_EQ(getConfigBuffer6619(out.data(), bytes), LP_OK);
    return out;
  }
};

TEST_F(ConfigBufferTest, StatusesInTheOrderOfTheChecks) {
  const std::vector<uint8_t> image = ImageBuilder(1024).Header8044().Bytes();
  uint16_t out[4] = {};
  EXPECT_EQ(Load(image), LP_NOT_INITIALISED);
  EXPECT_EQ(getConfigBuffer6619(out, 8), LP_NOT_INITIALISED);
  iniDLL6619(20);
  EXPECT_EQ(getConfigBuffer6619(out, 8), LP_NOT_LOADED);
  EXPECT_EQ(loadConfigBuffer6619(nullptr, 2048), LP_OUT_OF_RANGE);
  EXPECT_EQ(loadConfigBuffer6619(image.data(), 0), LP_CANNOT_COMPUTE);
  EXPECT_EQ(loadConfigBuffer6619(image.data(), -2), LP_CANNOT_COMPUTE);
  std::vector<uint8_t> big(32769, 0);
  big[0] = 0x44;
  big[1] = 0x80;
  EXPECT_EQ(Load(big), LP_CANNOT_COMPUTE);
  EXPECT_EQ(bLoad, 0);
  LoadAccepted(image);
  EXPECT_EQ(getConfigBuffer6619(nullptr, 8), LP_OUT_OF_RANGE);
  EXPECT_EQ(getConfigBuffer6619(out, 0), LP_CANNOT_COMPUTE);
  EXPECT_EQ(getConfigBuffer6619(out, -4), LP_CANNOT_COMPUTE);
  EXPECT_EQ(getConfigBuffer6619(out, 32769), LP_CANNOT_COMPUTE);
}

TEST_F(ConfigBufferTest, OlderChipsNeedTheHeaderAndFieldMapChipsDoNot) {
  iniDLL6619(20);
  EXPECT_EQ(Load(ImageBuilder(1024).Word(0, 0x0080).Bytes()), LP_CANNOT_COMPUTE);
  EXPECT_EQ(Load(ImageBuilder(1024).Bytes()), LP_CANNOT_COMPUTE);
  // An image of one byte cannot carry the header.
  const uint8_t one = 0x44;
  EXPECT_EQ(loadConfigBuffer6619(&one, 1), LP_CANNOT_COMPUTE);
  EXPECT_EQ(bLoad, 0);
  iniDLL6619(33);
  EXPECT_EQ(Load(FieldMapImage().Bytes()), LP_OK);
}

struct StoredIdCase {
  uint32_t selected;
  uint32_t stored;
  uint32_t status;
};

class StoredIdTest : public ::testing::TestWithParam<StoredIdCase> {};

TEST_P(StoredIdTest, AcceptsTheChipAndItsAliases) {
  test::Sandbox sandbox;
  const StoredIdCase& c = GetParam();
  iniDLL6619(c.selected);
  // An accepted image first, so a refusal can be seen to keep it.
  const std::vector<uint8_t> first = ImageBuilder(1024).Header8044().Word(5, 0x1111).Bytes();
  loadConfigBuffer6619(first.data(), static_cast<int32_t>(first.size()));
  ASSERT_EQ(usMain[5], 0x1111);
  const std::vector<uint8_t> image =
      ImageBuilder(1024).Header8044().StoredChipId(c.stored).Word(5, 0x2222).Bytes();
  const uint32_t status = loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size()));
  if (c.status == LP_OK) {
    // Accepted: the image replaces the old one (its decoder may still find no candidate).
    EXPECT_TRUE(status == LP_OK || status == LP_CANNOT_COMPUTE) << status;
    EXPECT_EQ(usMain[5], 0x2222);
  } else {
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(usMain[5], 0x1111);
  }
}

// clang-format off
const StoredIdCase kStoredIdCases[] = {
    {5, 0, LP_OK},  {5, 5, LP_OK},  {18, 19, LP_OK}, {19, 18, LP_OK}, {5, 6, LP_NOT_FOR_CHIP},
    {13, 13, LP_OK}, {20, 13, LP_OK}, {21, 23, LP_OK}, {6, 21, LP_OK}, {6, 20, LP_NOT_FOR_CHIP},
    {24, 29, LP_OK}, {25, 27, LP_OK}, {24, 36, LP_NOT_FOR_CHIP}, {36, 37, LP_OK}, {37, 36, LP_OK},
    {33, 36, LP_NOT_FOR_CHIP}, {22, 22, LP_OK}, {22, 63, LP_NOT_FOR_CHIP}, {20, 52, LP_NOT_FOR_CHIP},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Chips, StoredIdTest, ::testing::ValuesIn(kStoredIdCases),
                         [](const auto& info) {
                           return "Selected" + std::to_string(info.param.selected) + "Stored" +
                                  std::to_string(info.param.stored);
                         });

TEST_F(ConfigBufferTest, ALoadClearsEverythingBeyondItsLength) {
  iniDLL6619(20);
  ImageBuilder full(4096);
  full.Header8044();
  for (uint32_t w = 1; w < 4096; ++w) full.Word(w, static_cast<uint16_t>(w | 0x8000));
  full.StoredChipId(0);
  LoadAccepted(full.Bytes());
  EXPECT_EQ(bLongBufLoaded, 1u);
  std::vector<uint8_t> shortImage = ImageBuilder(2000).Header8044().Word(1999, 7).Bytes();
  shortImage.push_back(0xFF);  // an odd last byte is not used
  LoadAccepted(shortImage);
  EXPECT_EQ(bLongBufLoaded, 0u);
  EXPECT_EQ(usMain[1999], 7);
  EXPECT_EQ(usMainBak[1999], 7);
  for (uint32_t w = 2000; w < kMainWords; ++w) {
    ASSERT_EQ(usMain[w], 0) << w;
    ASSERT_EQ(usMainBak[w], 0) << w;
  }
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(ConfigBufferTest, ControlCardTypeComesFromWord981) {
  iniDLL6619(33);
  LoadAccepted(FieldMapImage().Word(981, 0xFFF3).Bytes());
  EXPECT_EQ(m_nControlCardID, 3u);
  // An image too short to hold word 981 carries card type 0 (and no timing: 7).
  Load(ImageBuilder(100).Word(1, 1).Bytes());
  EXPECT_EQ(m_nControlCardID, 0u);
}

TEST_F(ConfigBufferTest, HandBackIsTheImageAndSurvivesASecondLoad) {
  iniDLL6619(33);
  ImageBuilder image(2048);
  for (uint32_t w = 0; w < 2048; ++w) image.Word(w, static_cast<uint16_t>(w * 7 + 3));
  image.StoredChipId(33);
  Load(image.Bytes());  // this timing keeps no candidate (7); the image stays loaded
  ASSERT_EQ(bLoad, 1);
  const std::vector<uint16_t> back = HandBack(4096);
  for (uint32_t w = 0; w < 2048; ++w) ASSERT_EQ(back[w], usMain[w]) << w;
  std::vector<uint8_t> again(4096);
  std::memcpy(again.data(), back.data(), again.size());
  Load(again);
  EXPECT_EQ(HandBack(4096), back);
  // An odd length copies whole words only.
  std::vector<uint16_t> odd(3, 0xEEEE);
  ASSERT_EQ(getConfigBuffer6619(odd.data(), 5), LP_OK);
  EXPECT_EQ(odd[2], 0xEEEE);
}

TEST_F(ConfigBufferTest, TheDriverBlockOfThe9958FamilyIsHandedBackReversed) {
  iniDLL6619(28);
  ImageBuilder image(2048);
  for (uint32_t w = 1; w < 2048; ++w) image.Word(w, static_cast<uint16_t>(w));
  image.Word(0, 1).StoredChipId(0);
  Load(image.Bytes());  // no candidate fits this timing: 7, the image stays loaded
  ASSERT_EQ(bLoad, 1);
  // The decoder has put the stored block into working order; give it a known content.
  for (uint32_t w = 385; w < 865; ++w) usMain[w] = static_cast<uint16_t>(w);
  ICREGADDR = 385;
  const std::vector<uint16_t> back = HandBack(4096);
  EXPECT_EQ(back[385], 862);
  EXPECT_EQ(back[386], 863);
  EXPECT_EQ(back[387], 864);
  EXPECT_EQ(back[862], 385);
  EXPECT_EQ(back[864], 387);
  EXPECT_EQ(back[384], 384);
  EXPECT_EQ(back[865], 865);
  // With word 0 clear the image is handed back as it is.
  usMain[0] = 0;
  const std::vector<uint16_t> plain = HandBack(4096);
  for (uint32_t w = 385; w < 865; ++w) ASSERT_EQ(plain[w], w);
}

TEST_F(ConfigBufferTest, Chip24ReversesOnlyTheTableLayoutOfVersion15) {
  iniDLL6619(24);
  LoadAccepted(ImageBuilder(2048).Word(3, 3).Bytes());
  ICREGADDR = 385;
  usMain[385] = 1;
  m_nVersionID = 15;
  EXPECT_EQ(HandBack(4096)[862], 0);  // fixed layout (word 0 = 0): not reversed
  usMain[0] = 5;
  EXPECT_EQ(HandBack(4096)[862], 1);
  m_nVersionID = 14;
  EXPECT_EQ(HandBack(4096)[862], 0);
}

TEST_F(ConfigBufferTest, APendingIpVersionIsWrittenIntoWord980) {
  iniDLL6619(33);
  m_nIPVersion = 0x1ABCD;
  m_nSetIPFlag = 1;
  LoadAccepted(FieldMapImage().Word(980, 5).Bytes());
  EXPECT_EQ(usMain[980], 0xABCD);
  EXPECT_EQ(m_nSetIPFlag, 0u);
  LoadAccepted(FieldMapImage().Word(980, 5).Bytes());
  EXPECT_EQ(usMain[980], 5);
}

TEST_F(ConfigBufferTest, WordChipImagesGoIntoTheLongWords) {
  iniDLL6619(1);
  std::vector<uint8_t> image(1024, 0);
  image[4 * 64] = 1;  // chip id 1
  image[4 * 10 + 3] = 0xAB;
  EXPECT_EQ(loadConfigBuffer6619(image.data(), 65537), LP_CANNOT_COMPUTE);
  loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size()));
  EXPECT_EQ(bLoad, 1);
  EXPECT_EQ(ulMainWords[10], 0xAB000000u);
  std::vector<uint16_t> back(512, 0);
  ASSERT_EQ(getConfigBuffer6619(back.data(), 1024), LP_OK);
  EXPECT_EQ(back[21], 0xAB00);
  EXPECT_EQ(getConfigBuffer6619(back.data(), 65537), LP_CANNOT_COMPUTE);
}

TEST_F(ConfigBufferTest, DecodingSetsWord44Bit15ExceptForSomeChips) {
  iniDLL6619(20);
  LoadAccepted(ImageBuilder(1024).Header8044().Bytes());
  EXPECT_EQ(usMain[44] >> 15, 1);
  iniDLL6619(33);
  LoadAccepted(FieldMapImage().Bytes());
  EXPECT_EQ(usMain[44] >> 15, 0);
  iniDLL6619(36);
  LoadAccepted(FieldMapImage().Bytes());
  EXPECT_EQ(usMain[44] >> 15, 1);
  // Row-decoder type 7 (decoded by the chip's decoder) also leaves it alone.
  LoadAccepted(FieldMapImage().RowDecoderType(7).Bytes());
  EXPECT_EQ(usMain[44] >> 15, 0);
}

}  // namespace
}  // namespace lp
