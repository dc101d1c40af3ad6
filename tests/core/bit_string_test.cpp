// Bit strings: the three writers agree, spell the number BinStrValue gives, clamp to the width
// and saturate from width 31; the readers count every character but "0" as a 1 and keep only
// the low bits of the result.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/bit_string.h"

namespace lp {
namespace {

// Checks the conversion of integers to text of '0' and '1' and back. One table of value, width and
// expected text drives two parameterized tests: the first compares the writers' characters, the
// second the number computed without text. Separate tests cover refused arguments, the readers'
// handling of odd characters and long input, and a round trip through writer and reader.
struct WriteCase {
  const char* name;
  int32_t value;
  int32_t width;
  std::string expected;
};

class BitStringWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(BitStringWriteTest, AllThreeWritersGiveTheSameCharacters) {
  const WriteCase& c = GetParam();
  // Guards the table itself: a text of the wrong length would make the buffer checks below
  // meaningless.
  ASSERT_EQ(c.expected.size(), static_cast<size_t>(c.width));
  EXPECT_EQ(IntToBinCString(c.value, c.width), c.expected);

  // Exactly width characters and no terminator: the guard bytes stay.
  std::vector<char> plain(static_cast<size_t>(c.width) + 2, '#');
  EXPECT_EQ(IntToBinStr(plain.data(), c.value, c.width), 0);
  EXPECT_EQ(std::string(plain.data(), static_cast<size_t>(c.width)), c.expected);
  EXPECT_EQ(plain[c.width], '#');

  // Width characters, the terminator at index width, then one guard byte at width + 1.
  std::vector<char> terminated(static_cast<size_t>(c.width) + 2, '#');
  EXPECT_EQ(IntToBinStrZ(terminated.data(), c.value, c.width), 0);
  EXPECT_EQ(std::string(terminated.data()), c.expected);
  EXPECT_EQ(terminated[c.width + 1], '#');
}

// The number the register builders pack directly is the one the text spells.
TEST_P(BitStringWriteTest, BinStrValueIsTheNumberOfTheText) {
  const WriteCase& c = GetParam();
  uint64_t spelled = 0;
  // Folds from the most significant character, so "0101" goes 0, 1, 2, 5. 64 bits hold the longest
  // text in the table, of 64 characters.
  for (char ch : c.expected) spelled = (spelled << 1) | (ch == '1' ? 1u : 0u);
  EXPECT_EQ(uint64_t{BinStrValue(c.value, c.width)}, spelled);
}

std::string Ones(size_t n) { return std::string(n, '1'); }
std::string Zeros(size_t n) { return std::string(n, '0'); }

// A value too big for the width becomes all ones: 20 exceeds 15, the top of four bits. Negative
// values give zeros, not two's complement. From width 31 every non-negative int32_t fits, so wider
// texts only gain leading zeros.
const WriteCase kWriteCases[] = {
    {"FiveInFour", 5, 4, "0101"},
    {"ClampedToWidth", 20, 4, "1111"},
    {"NegativeIsZero", -3, 3, "000"},
    {"ZeroInOne", 0, 1, "0"},
    {"ZeroInSix", 0, 6, Zeros(6)},
    {"FullByte", 255, 8, Ones(8)},
    {"ByteClamped", 256, 8, Ones(8)},
    {"LongZeroRun", 1, 36, Zeros(35) + "1"},
    {"NegativeLongRun", INT32_MIN, 40, Zeros(40)},
    {"Width30Clamps", INT32_MAX, 30, Ones(30)},
    {"Width30Top", (1 << 30) - 1, 30, Ones(30)},
    {"Width31HoldsAll", INT32_MAX, 31, Ones(31)},
    {"Width31HighBit", 1 << 30, 31, "1" + Zeros(30)},
    {"Width32Saturates", INT32_MAX, 32, "0" + Ones(31)},
    {"Width32Negative", -1, 32, Zeros(32)},
    {"Width64", 6, 64, Zeros(61) + "110"},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BitStringWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitStringWrite, WidthBelowOneOrNullBufferWritesNothing) {
  for (int32_t width : {0, -1, INT32_MIN}) {
    char buf[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(IntToBinStrZ(buf, 5, width), -1) << width;
    EXPECT_EQ(IntToBinStr(buf, 5, width), -1) << width;
    // The length is given explicitly because a refused write leaves no terminator in buf.
    EXPECT_EQ(std::string(buf, 4), "####") << width;
    EXPECT_EQ(IntToBinCString(5, width), "") << width;
  }
  EXPECT_EQ(IntToBinStrZ(nullptr, 5, 4), -1);
  EXPECT_EQ(IntToBinStr(nullptr, 5, 4), -1);
}

TEST(BitStringRead, LastEightCharactersMakeTheByte) {
  // Ten characters: the leading "11" is dropped and "00000001" remains.
  EXPECT_EQ(BinCStringToInt("1100000001"), 1);
  EXPECT_EQ(BinCStringToInt("101"), 5);
  EXPECT_EQ(BinCStringToInt(""), 0);
  EXPECT_EQ(BinCStringToInt("1x000000"), 192);
  // The literal is split because an octal escape takes up to three digits, so "\0" followed
  // directly by zeros would swallow two of them. The explicit length 8 keeps the NUL inside the
  // string; the value is 128 + 1.
  EXPECT_EQ(BinCStringToInt(std::string("\0"
                                        "0000001",
                                        8)),
            129);  // a NUL counts as 1
  EXPECT_EQ(BinCStringToInt(" 1111111"), 255);
}

TEST(BitStringRead, CountedCharactersMakeTheWord) {
  EXPECT_EQ(BinStrToU16("1010", 4), 10);
  EXPECT_EQ(BinStrToU16("1010", 0), 0);
  EXPECT_EQ(BinStrToU16("1010", 3), 5);  // s[n-1] is bit 0
  EXPECT_EQ(BinStrToU16("1010", -4), 0);
  EXPECT_EQ(BinStrToU16(nullptr, 4), 0);
  // Read as 1, 0, 1, 1: 'a' and the NUL both count as ones, giving 8 + 2 + 1. Joined literals
  // would turn "\01" into a single character.
  EXPECT_EQ(BinStrToU16("a0\0"
                        "1",
                        4),
            11);
  EXPECT_EQ(Bin16StrToU16("0000000000000001"), 1);
  EXPECT_EQ(Bin16StrToU16("1111111111111111"), 65535);
  EXPECT_EQ(Bin16StrToU16("10000000000000000000"), 32768);  // only the first 16 are read
  EXPECT_EQ(Bin16StrToU16(nullptr), 0);
}

TEST(BitStringRead, LongCountKeepsTheLast16AndStaysInsideTheText) {
  // 20 characters with no terminator after them: any read past s[19] is an overrun.
  const std::string text =
      "1111"
      "0000000000000101";
  // Sized to the 20 characters exactly, so a memory checker can catch a read past the end.
  std::vector<char> exact(text.begin(), text.end());
  EXPECT_EQ(BinStrToU16(exact.data(), static_cast<int32_t>(exact.size())), 5);
  EXPECT_EQ(BinStrToU16(exact.data(), 17), 0xE000);  // s[1..16]: three "1" characters, then "0"s
}

TEST(BitStringRoundTrip, ReadingBackWhatWasWritten) {
  // Room for 16 characters plus the terminator that IntToBinStrZ adds at the end of this test.
  char buf[17];
  for (int32_t width = 1; width <= 16; ++width) {
    const int32_t top = (1 << width) - 1;
    for (int32_t v = 0; v <= top; ++v) {
      IntToBinStr(buf, v, width);
      ASSERT_EQ(BinStrToU16(buf, width), v) << "width " << width;
    }
    // One past the top must clamp rather than wrap to 0: at width 4, 16 reads back as 15.
    IntToBinStr(buf, top + 1, width);
    EXPECT_EQ(BinStrToU16(buf, width), top) << "width " << width;
  }
  for (int32_t v = 0; v < 256; ++v) ASSERT_EQ(BinCStringToInt(IntToBinCString(v, 8)), v);
  IntToBinStrZ(buf, 0xABCD, 16);
  EXPECT_EQ(Bin16StrToU16(buf), 0xABCD);
}

}  // namespace
}  // namespace lp
