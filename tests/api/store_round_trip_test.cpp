// A host's round trip on the built-in images: set a value, generate, hand the image back, open
// it again and read the value. What a setter accepts survives the trip, and the tail summary of
// the stored image keeps what the setters wrote there.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ledparam.h"
#include "support/built_in_image.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::BuiltInImage;

// One host session on a chip: its built-in image loaded, or a stored image reopened.
class Host {
 public:
  explicit Host(uint32_t chip) : chip_(chip) {}

  ::testing::AssertionResult Open(const std::vector<uint8_t>& image) {
    if (iniDLL6619(chip_) != LP_OK) return ::testing::AssertionFailure() << "iniDLL6619 failed";
    const uint32_t status = loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size()));
    if (status != LP_OK) return ::testing::AssertionFailure() << "load status " << status;
    length_ = image.size();
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult Generate() {
    uint32_t lengths[4] = {0, 0, 0, 0};
    uint32_t parts = 0;
    if (GetGenParamBufLen6619(4, lengths, &parts) != LP_OK) {
      return ::testing::AssertionFailure() << "GetGenParamBufLen6619 failed";
    }
    const uint32_t total = lengths[0] + lengths[1] + lengths[2] + lengths[3];
    std::vector<uint16_t> buffer(total / 2 + 1, 0);
    const uint32_t status = GetGenParamToBuf6619(buffer.data(), static_cast<int32_t>(total));
    if (status != LP_OK) return ::testing::AssertionFailure() << "generation status " << status;
    return ::testing::AssertionSuccess();
  }

  // The current image as the host stores it, as long as the image it opened (or `bytes`).
  std::vector<uint8_t> HandBack(size_t bytes = 0) const {
    const size_t length = bytes != 0 ? bytes : length_;
    std::vector<uint16_t> words(length / 2, 0);
    EXPECT_EQ(getConfigBuffer6619(words.data(), static_cast<int32_t>(words.size() * 2)), LP_OK);
    std::vector<uint8_t> out(length, 0);
    for (size_t i = 0; i < words.size(); ++i) {
      out[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
      out[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    return out;
  }

 private:
  uint32_t chip_;
  size_t length_ = 0;
};

uint16_t StoredWord(const std::vector<uint8_t>& image, size_t word) {
  return static_cast<uint16_t>(image[2 * word] | (image[2 * word + 1] << 8));
}

// ---- Chip 25: the tail summary (words 982..1023) survives a generation and a reopen ----

constexpr size_t kSummaryFirst = 982;
constexpr size_t kSummaryEnd = 1024;
constexpr size_t kMPadWord = 1003;

// The generation stores its own plan here (gamma start, gamma maximum, sub-frame family).
bool PlanWord(size_t w) { return w == 1001 || w == 1002 || w == 1005; }

class Chip25Summary : public test::SandboxTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Open(BuiltInImage(25)));
    ASSERT_EQ(SetMPad(0, 1, 2), LP_OK);
    ASSERT_EQ(Set9832VC(0, 1, 2, 3), LP_OK);
    ASSERT_EQ(Set9832VC(2, 7, 5, 6), LP_OK);
    set_ = host_.HandBack();
  }

  static void ExpectSettings() {
    std::array<uint32_t, 3> v{};
    ASSERT_EQ(GetMPad(&v[0], &v[1], &v[2]), LP_OK);
    EXPECT_EQ(v, (std::array<uint32_t, 3>{0, 1, 2}));
    ASSERT_EQ(Get9832VC(0, &v[0], &v[1], &v[2]), LP_OK);
    EXPECT_EQ(v, (std::array<uint32_t, 3>{1, 2, 3}));
    ASSERT_EQ(Get9832VC(2, &v[0], &v[1], &v[2]), LP_OK);
    EXPECT_EQ(v, (std::array<uint32_t, 3>{7, 5, 6}));
  }

  Host host_{25};
  std::vector<uint8_t> set_;  // the image as the setters left it
};

// The setters rebuild the driver block too; of the summary they change only the MPad word.
TEST_F(Chip25Summary, SettersKeepTheOtherSummaryWords) {
  const std::vector<uint8_t> loaded = BuiltInImage(25);
  for (size_t w = kSummaryFirst; w < kSummaryEnd; ++w) {
    const uint16_t expected = w == kMPadWord ? 0x0024 : StoredWord(loaded, w);
    EXPECT_EQ(StoredWord(set_, w), expected) << "word " << w;
  }
}

TEST_F(Chip25Summary, GenerationKeepsTheSummaryWords) {
  ASSERT_TRUE(host_.Generate());
  const std::vector<uint8_t> generated = host_.HandBack(2 * (kSummaryEnd + 16));
  for (size_t w = kSummaryFirst; w < kSummaryEnd; ++w) {
    if (PlanWord(w)) continue;
    EXPECT_EQ(StoredWord(generated, w), StoredWord(set_, w)) << "word " << w;
  }
  // Nothing is written past the end of the image either.
  for (size_t w = kSummaryEnd; w < kSummaryEnd + 16; ++w) {
    EXPECT_EQ(StoredWord(generated, w), 0) << "word " << w;
  }
  ExpectSettings();
}

TEST_F(Chip25Summary, ReopenedImageKeepsTheSummaryAndTheSettings) {
  ASSERT_TRUE(host_.Generate());
  const std::vector<uint8_t> stored = host_.HandBack();
  Host reopened(25);
  ASSERT_TRUE(reopened.Open(stored));
  const std::vector<uint8_t> again = reopened.HandBack();
  for (size_t w = kSummaryFirst; w < kSummaryEnd; ++w) {
    if (PlanWord(w)) continue;
    EXPECT_EQ(StoredWord(again, w), StoredWord(set_, w)) << "word " << w;
  }
  ExpectSettings();
}

// ---- Set, generate, hand back, reopen, read back ----

using Values = std::vector<uint32_t>;

struct RoundTrip {
  const char* name;
  uint32_t chip;
  void (*patch)(std::vector<uint8_t>&);  // what the case needs of the stored image, or null
  uint32_t (*set)();
  uint32_t status;  // what the setter answers
  Values (*get)();
  Values expected;    // read back after the set and the generation (status 0)
  Values reopened{};  // read back after the reopen where its header says it differs
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

// A getter of one value; `unwritten` shows where it writes nothing.
template <uint32_t (*Get)(uint32_t*), uint32_t unwritten = 0>
Values One() {
  uint32_t v = unwritten;
  EXPECT_EQ(Get(&v), LP_OK);
  return {v};
}

Values StartScan() {
  Values v(4, 0);
  EXPECT_EQ(GetStartScan(&v[0], &v[1], &v[2], &v[3]), LP_OK);
  return v;
}

void SetStoredBits(std::vector<uint8_t>& image, size_t word, uint32_t lo, uint32_t hi,
                   uint32_t value) {
  const uint32_t mask = ((1u << (hi - lo + 1)) - 1u) << lo;
  const uint32_t w = (StoredWord(image, word) & ~mask) | ((value << lo) & mask);
  image[2 * word] = static_cast<uint8_t>(w & 0xFF);
  image[2 * word + 1] = static_cast<uint8_t>(w >> 8);
}

// Row-decoder type 6 (word 1020 bits 3..7) with the doubled shift clock (word 6 bit 6).
void Type6DoubledClock(std::vector<uint8_t>& image) {
  SetStoredBits(image, 1020, 3, 7, 6);
  SetStoredBits(image, 6, 6, 6, 1);
}

// clang-format off
const RoundTrip kRoundTrips[] = {
    {"ColsPerChip18Chip33", 33, nullptr, [] { return SetColsPerChip(18); },
     LP_OK, One<GetColsPerChip>, {18}},
    {"ColsPerChip18Chip36", 36, nullptr, [] { return SetColsPerChip(18); },
     LP_OK, One<GetColsPerChip>, {18}},
    {"ColsPerChip16Chip37", 37, nullptr, [] { return SetColsPerChip(16); },
     LP_OK, One<GetColsPerChip>, {16}},
    {"StartScanChip12Type6DoubledClock", 12, Type6DoubledClock, [] { return SetStartScan(23, 34, 45, 52); },
     LP_OK, StartScan, {23, 34, 45, 52}},
    {"StartScanChip17Type6DoubledClock", 17, Type6DoubledClock, [] { return SetStartScan(52, 43, 35, 24); },
     LP_OK, StartScan, {52, 43, 35, 24}},
    // The generation takes a 0 as given; the stored 0 reopens as the default.
    {"BrightBF0Chip4", 4, nullptr, [] { return SetBrightBF(0); }, LP_OK, One<GetBrightBF>, {0}, {100}},
    {"BrightBF0Chip24", 24, nullptr, [] { return SetBrightBF(0); },
     LP_OK, One<GetBrightBF>, {0}, {100}},
    {"BrightBF0Chip15", 15, nullptr, [] { return SetBrightBF(0); }, LP_OK, One<GetBrightBF>, {0}},
    {"StartScan0Chip5", 5, nullptr, [] { return SetStartScan(0, 0, 0, 0); }, LP_OK, StartScan,
     {0, 0, 0, 0}, {16, 16, 16, 0}},
    {"StartScan0Chip22", 22, nullptr, [] { return SetStartScan(0, 0, 0, 0); }, LP_OK, StartScan,
     {0, 0, 0, 0}},
    {"StartScan0Chip24", 24, nullptr, [] { return SetStartScan(0, 0, 0, 0); }, LP_OK, StartScan,
     {0, 0, 0, 0}, {16, 16, 16, 0}},
    {"StartScan0Chip28", 28, nullptr, [] { return SetStartScan(0, 0, 0, 0); }, LP_OK, StartScan,
     {0, 0, 0, 0}},
    {"GammaStep990X0Chip15", 15, nullptr, [] { return SetGammaStep990X(0); },
     LP_OK, One<GetGammaStep990X>,
     {0}, {1}},
    {"Port32Chip4", 4, nullptr, [] { return Set32Port(1); }, LP_OK, One<Get32Port>, {1}},
    {"Port32Chip0", 0, nullptr, [] { return Set32Port(1); }, LP_OK, One<Get32Port>, {1}},
    {"Port32Chip24", 24, nullptr, [] { return Set32Port(1); }, LP_NOT_FOR_CHIP, One<Get32Port>, {}},
    {"Port32Chip25", 25, nullptr, [] { return Set32Port(1); }, LP_NOT_FOR_CHIP, One<Get32Port>, {}},
    {"Port32Chip28", 28, nullptr, [] { return Set32Port(1); }, LP_NOT_FOR_CHIP, One<Get32Port>, {}},
    {"Port32Chip31", 31, nullptr, [] { return Set32Port(1); }, LP_NOT_FOR_CHIP, One<Get32Port>, {}},
    {"Port32Chip33", 33, nullptr, [] { return Set32Port(1); }, LP_NOT_FOR_CHIP, One<Get32Port>, {}},
    {"Port32Chip37", 37, nullptr, [] { return Set32Port(1); }, LP_NOT_FOR_CHIP, One<Get32Port>, {}},
    // The 32-bit-word chips' image has neither field: the load reads neither from words of the
    // 16-bit image (the bit depth reopens as the load-time 16), and the flag's getter writes
    // nothing.
    {"GammaBitsChip0", 0, nullptr, [] { return SetGammaBits(20); }, LP_OK, One<GetGammaBits>, {20}, {16}},
    {"GammaBitsChip2", 2, nullptr, [] { return SetGammaBits(20); }, LP_OK, One<GetGammaBits>, {20}, {16}},
    {"GammaBitsChip99", 99, nullptr, [] { return SetGammaBits(20); }, LP_OK, One<GetGammaBits>, {20}, {16}},
    {"GammaBitsChip4", 4, nullptr, [] { return SetGammaBits(20); }, LP_OK, One<GetGammaBits>, {20}},
    {"CustomGammaFlagChip0", 0, nullptr, [] { return SetCustomGammaFlag(1); },
     LP_OK, One<GetCustomGammaFlag, 7>, {7}},
    {"CustomGammaFlagChip2", 2, nullptr, [] { return SetCustomGammaFlag(1); },
     LP_OK, One<GetCustomGammaFlag, 7>, {7}},
    {"CustomGammaFlagChip99", 99, nullptr, [] { return SetCustomGammaFlag(1); },
     LP_OK, One<GetCustomGammaFlag, 7>, {7}},
    {"CustomGammaFlagChip4", 4, nullptr, [] { return SetCustomGammaFlag(1); },
     LP_OK, One<GetCustomGammaFlag, 7>, {1}},
    {"ICNumPerLine40Chip32", 32, nullptr, [] { return SetICNumPerLine(40); },
     LP_OK, One<GetICNumPerLine>, {40}},
    {"ICNumPerLine9Chip32", 32, nullptr, [] { return SetICNumPerLine(9); },
     LP_OK, One<GetICNumPerLine>, {9}},
    {"ICNumPerLine40Chip16", 16, nullptr, [] { return SetICNumPerLine(40); },
     LP_OK, One<GetICNumPerLine>, {40}},
    // The image keeps one bit of the 16-to-16 mode; the 32-bit-word chips keep two.
    {"Mode16to16TwoChip4", 4, nullptr, [] { return Set16to16Mode(2); },
     LP_OK, One<Get16to16Mode>, {2}, {1}},
    {"Mode16to16TwoChip7", 7, nullptr, [] { return Set16to16Mode(2); },
     LP_OK, One<Get16to16Mode>, {2}, {1}},
    {"Mode16to16TwoChip20", 20, nullptr, [] { return Set16to16Mode(2); },
     LP_OK, One<Get16to16Mode>, {2}, {0}},
    {"Mode16to16TwoChip22", 22, nullptr, [] { return Set16to16Mode(2); },
     LP_OK, One<Get16to16Mode>, {2}, {0}},
    {"Mode16to16TwoChip24", 24, nullptr, [] { return Set16to16Mode(2); },
     LP_OK, One<Get16to16Mode>, {2}, {0}},
    {"Mode16to16TwoChip33", 33, nullptr, [] { return Set16to16Mode(2); },
     LP_OK, One<Get16to16Mode>, {2}, {0}},
    {"Mode16to16TwoChip0", 0, nullptr, [] { return Set16to16Mode(2); }, LP_OK, One<Get16to16Mode>, {2}},
    {"Mode16to16TwoChip12", 12, nullptr, [] { return Set16to16Mode(2); },
     LP_OUT_OF_RANGE, One<Get16to16Mode>, {}},
};
// clang-format on

class StoreRoundTrip : public test::SandboxTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(StoreRoundTrip, ValueSurvivesOrIsRefused) {
  const RoundTrip& c = GetParam();
  Host host(c.chip);
  std::vector<uint8_t> image = BuiltInImage(c.chip);
  if (c.patch != nullptr) c.patch(image);
  ASSERT_TRUE(host.Open(image));
  const std::vector<uint8_t> before = host.HandBack();
  const Values untouched = c.get();
  ASSERT_EQ(c.set(), c.status);
  if (c.status != LP_OK) {
    // A refused value changes neither the image nor the setting.
    EXPECT_EQ(host.HandBack(), before);
    EXPECT_EQ(c.get(), untouched);
    return;
  }
  EXPECT_EQ(c.get(), c.expected) << "after the set";
  ASSERT_TRUE(host.Generate());
  EXPECT_EQ(c.get(), c.expected) << "after the generation";
  const std::vector<uint8_t> stored = host.HandBack();
  Host reopened(c.chip);
  ASSERT_TRUE(reopened.Open(stored));
  EXPECT_EQ(c.get(), c.reopened.empty() ? c.expected : c.reopened) << "after the reopen";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
