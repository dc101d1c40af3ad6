// The text writer's own number fields against the printf formats the files have always been
// written with, over the extremes of each field; and the writer's buffering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/text_format.h"
#include "platform/text_writer.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

std::string Printf(const char* format, long long v) {
  char text[96];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

std::string PrintfU(const char* format, unsigned v) {
  char text[96];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

struct HexCase {
  const char* name;
  const char* format;
  int width;
  bool upper;
};

// Every hexadecimal form the files use.
constexpr HexCase kHexForms[] = {
    {"X4", "%04X", 4, true},  {"X8", "%08X", 8, true}, {"x", "%x", 0, false},
    {"x5", "%05x", 5, false}, {"X", "%X", 0, true},    {"X1", "%01X", 1, true},
};

TEST(TextFormat, HexFieldsMatchPrintfOverTheExtremes) {
  const uint32_t values[] = {0u,        1u,          9u,          10u,        15u,      16u,
                             0xFFu,     0x100u,      0xABCu,      0xFFFFu,    0x10000u, 0xFFFFFu,
                             0x100000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
  for (const HexCase& form : kHexForms) {
    for (uint32_t v : values) {
      char out[platform::kMaxFieldChars];
      const size_t n = platform::FormatHex(out, v, form.width, form.upper);
      EXPECT_EQ(std::string(out, n), PrintfU(form.format, v)) << form.name << " of " << v;
    }
  }
}

TEST(TextFormat, FourDigitHexMatchesPrintfForEverySixteenBitValue) {
  for (uint32_t v = 0; v <= 0xFFFFu; ++v) {
    char out[4];
    ASSERT_EQ(std::string(out, platform::PutHex4(out, static_cast<uint16_t>(v))),
              PrintfU("%04X", v));
  }
}

struct DecCase {
  const char* name;
  const char* format;
  int width;
  char fill;
};

// Every decimal form the files use.
constexpr DecCase kDecForms[] = {
    {"d", "%lld", 0, ' '},        {"d02", "%02lld", 2, '0'},  {"d03", "%03lld", 3, '0'},
    {"d04", "%04lld", 4, '0'},    {"d6", "%6lld", 6, ' '},    {"d1", "%1lld", 1, ' '},
    {"d08", "%08lld", 8, '0'},    {"d01", "%01lld", 1, '0'},  {"d2", "%2lld", 2, ' '},
    {"d3", "%3lld", 3, ' '},      {"d4", "%4lld", 4, ' '},    {"d9", "%9lld", 9, ' '},
    {"d032", "%032lld", 32, '0'}, {"d32", "%32lld", 32, ' '},
};

TEST(TextFormat, DecimalFieldsMatchPrintfOverTheExtremes) {
  // clang-format off
  const long long values[] = {0,       1,         -1,         9,          10,         -10,
                              99,      100,       -99,        999999,     -99999,     1000000,
                              65535,   -65536,    2147483647, -2147483647 - 1,
                              999,     1000,      9999,       10000,      99999999,
                              100000000,
                              std::numeric_limits<long long>::max(),
                              std::numeric_limits<long long>::min()};
  // clang-format on
  for (const DecCase& form : kDecForms) {
    for (long long v : values) {
      char out[platform::kMaxFieldChars];
      const size_t n = platform::FormatDec(out, v, form.width, form.fill);
      EXPECT_EQ(std::string(out, n), Printf(form.format, v)) << form.name << " of " << v;
    }
  }
}

TEST_F(SandboxTest, FieldWritersGiveTheLinesOfTheDumpFormats) {
  {
    platform::TextWriter out(sandbox_.File("a.txt").string());
    out.Hex(0x1AB, 4);
    out.Write(",\n");
    out.PadRight("RNT_BLOCK", 24);
    out.Write("= ");
    out.Dec(-7);
    out.Write("\n");
    out.PadRight("A_LABEL_LONGER_THAN_24_CHARS", 24);
    out.Write("= ");
    out.Dec(0);
    out.Write("\r\n");
    out.Dec(3, 3, '0');
    out.Write(":\t");
    out.Hex(0xBEEF, 5, false);
    out.Write("\t");
    out.Dec(-12, 6);
    out.Newline();
  }
  char expected[160];
  std::snprintf(expected, sizeof expected,
                "%04X,\r\n%-24s= %d\r\n%-24s= %d\r\r\n%03d:\t%05x\t%6d\r\n", 0x1AB, "RNT_BLOCK", -7,
                "A_LABEL_LONGER_THAN_24_CHARS", 0, 3, 0xBEEF, -12);
  EXPECT_EQ(sandbox_.ReadFile("a.txt"), expected);
}

// Word lists against the same lines written field by field with printf: heads and tails with
// and without LFs, in text and binary mode, values wider than the field and lists longer
// than one block of lines.
TEST_F(SandboxTest, HexLinesGiveTheLinesOfThePrintfFormats) {
  std::vector<uint32_t> words;
  for (uint32_t i = 0; i < 700; ++i) words.push_back(i * 0x9E3779B9u);
  words.push_back(0xFFFFu);
  words.push_back(0x12345u);
  std::string text;
  std::string binary;
  std::string masked;
  for (const uint32_t v : words) {
    text += PrintfU("0x%04x,\r\r\n", v);
    binary += PrintfU("[%08X]\n", v);
    masked += PrintfU("%04X\r\n", v & 0xFFFFu);
  }
  {
    platform::TextWriter a(sandbox_.File("a.txt").string());
    a.HexLines(words.data(), words.size(), 0xFFFFFFFFu, 4, false, "0x", ",\r\n");
    platform::TextWriter b(sandbox_.File("b.txt").string(), "wb");
    b.HexLines(words.data(), words.size(), 0xFFFFFFFFu, 8, true, "[", "]\n");
    platform::TextWriter c(sandbox_.File("c.txt").string());
    c.HexLines(words.data(), words.size(), 0xFFFFu, 4, true, "", "\n");
  }
  EXPECT_EQ(sandbox_.ReadFile("a.txt"), text);
  EXPECT_EQ(sandbox_.ReadFile("b.txt"), binary);
  EXPECT_EQ(sandbox_.ReadFile("c.txt"), masked);
}

// Two files open at once each keep their own text; a large file grows its buffer; a
// buffer taken again for the next file starts empty.
// Six-decimal doubles against printf's "%f": exact halfway values (1/128 and 3/128 round to
// even), signed zero, the extremes, non-finite values and a spread of bit patterns, each
// written behind a LF so the line end is taken as well.
TEST_F(SandboxTest, FixedDoublesGiveTheTextOfPrintf) {
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0 / 128,
                                3.0 / 128,
                                0.5,
                                -2.5,
                                0.0000005,
                                123456.0000005,
                                1e22,
                                -1e300,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double v = 0;
    if (i % 2 == 0) {
      std::memcpy(&v, &state, sizeof v);
    } else {
      v = static_cast<double>(static_cast<int64_t>(state % 2000000001u) - 1000000000) / 128.0;
    }
    values.push_back(v);
  }
  std::string expected;
  {
    platform::TextWriter out(sandbox_.File("f.txt").string());
    for (const double v : values) {
      out.Write("\n");
      out.Fixed(v);
      char text[400];
      std::snprintf(text, sizeof text, "\r\n%f", v);
      expected += text;
    }
  }
  EXPECT_EQ(sandbox_.ReadFile("f.txt"), expected);
}

TEST_F(SandboxTest, WritersOpenAtOnceKeepTheirOwnText) {
  const std::string big(200000, 'b');
  {
    platform::TextWriter a(sandbox_.File("a.txt").string());
    platform::TextWriter b(sandbox_.File("b.txt").string());
    a.Write("first\n");
    b.Write(big);
    a.Write("second\n");
  }
  EXPECT_EQ(sandbox_.ReadFile("a.txt"), "first\r\nsecond\r\n");
  EXPECT_EQ(sandbox_.ReadFile("b.txt"), big);
  {
    platform::TextWriter c(sandbox_.File("c.txt").string());
    c.Write("c\n");
  }
  EXPECT_EQ(sandbox_.ReadFile("c.txt"), "c\r\n");
}

TEST_F(SandboxTest, WritesAfterCloseOrWithoutAFileGoNowhere) {
  platform::TextWriter missing(sandbox_.File("no/such/file.txt").string());
  EXPECT_FALSE(missing.IsOpen());
  for (int i = 0; i < 100000; ++i) missing.Hex(0xFFFFFFFFu, 8);  // stays in the scratch area
  missing.Write(std::string(300000, 'm'));
  platform::TextWriter out(sandbox_.File("a.txt").string());
  out.Write("kept\n");
  out.Close();
  out.Write("dropped\n");
  out.Dec(5);
  EXPECT_EQ(sandbox_.ReadFile("a.txt"), "kept\r\n");
}

}  // namespace
}  // namespace lp
