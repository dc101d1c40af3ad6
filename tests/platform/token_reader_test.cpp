// The token reader: the "%d", "%x", "%lf" and "%s" forms, their widths, and how a token that
// does not parse ends the stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/text_file.h"
#include "platform/token_reader.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

class TokenReaderTest : public SandboxTest {
 protected:
  std::string Write(const std::string& content) {
    sandbox_.WriteFile("t.txt", content);
    return sandbox_.File("t.txt").string();
  }
};

TEST_F(TokenReaderTest, DecimalsWithSignsSeparatorsAndSaturation) {
  platform::TokenReader in(Write(" 12,\r\n-7,+3 99999999999 -99999999999 4"));
  int32_t v = 0;
  ASSERT_TRUE(in.NextDecimal(v, ','));
  EXPECT_EQ(v, 12);
  ASSERT_TRUE(in.NextDecimal(v, ','));
  EXPECT_EQ(v, -7);
  ASSERT_TRUE(in.NextDecimal(v, ','));  // no comma follows: nothing more is taken
  EXPECT_EQ(v, 3);
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, 2147483647);
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, -2147483647 - 1);
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, 4);
  EXPECT_FALSE(in.NextDecimal(v));
}

TEST_F(TokenReaderTest, ATokenThatDoesNotParseEndsTheStream) {
  platform::TokenReader in(Write("1,\nx,\n3,\n"));
  int32_t v = 0;
  ASSERT_TRUE(in.NextDecimal(v, ','));
  v = 55;
  EXPECT_FALSE(in.NextDecimal(v, ','));
  EXPECT_EQ(v, 55);
  EXPECT_FALSE(in.NextDecimal(v, ','));  // the 3 is never reached
  EXPECT_FALSE(in.IsOpen());
}

TEST_F(TokenReaderTest, DecimalWidthsCountTheSign) {
  platform::TokenReader in(Write("1234567,-12345 +9"));
  int32_t v = 0;
  ASSERT_TRUE(in.NextDecimal(v, ',', 5));
  EXPECT_EQ(v, 12345);
  ASSERT_TRUE(in.NextDecimal(v, ',', 5));  // the rest of the digits, then the separator
  EXPECT_EQ(v, 67);
  ASSERT_TRUE(in.NextDecimal(v, '\0', 5));
  EXPECT_EQ(v, -1234);
  ASSERT_TRUE(in.NextDecimal(v, '\0', 5));
  EXPECT_EQ(v, 5);
  EXPECT_FALSE(in.NextDecimal(v, '\0', 1));  // a sign alone fills the width: no number
}

TEST_F(TokenReaderTest, LiteralsMatchInPlaceAndAMismatchKeepsTheStream) {
  platform::TokenReader in(Write("width=64\r\n  heigth=2\r\n7"));
  int32_t v = 0;
  ASSERT_TRUE(in.NextLiteral("width="));
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, 64);
  EXPECT_FALSE(in.NextLiteral("height="));  // white space is not skipped by a literal
  in.SkipWhiteSpace();
  EXPECT_FALSE(in.NextLiteral("height="));  // "heig" taken, 't' stays
  EXPECT_TRUE(in.NextLiteral("th="));
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, 2);
  in.SkipWhiteSpace();
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, 7);
  in.SkipWhiteSpace();  // at the end: nothing to skip
  EXPECT_FALSE(in.NextLiteral(","));
}

TEST_F(TokenReaderTest, HexWithPrefixSignAndWidth) {
  platform::TokenReader in(Write("0x1F, ab12345,-1, fffffffff"));
  uint32_t v = 0;
  ASSERT_TRUE(in.NextHex(v, 0, ','));
  EXPECT_EQ(v, 0x1Fu);
  ASSERT_TRUE(in.NextHex(v, 4, ','));  // four characters, the rest is the next token
  EXPECT_EQ(v, 0xAB12u);
  ASSERT_TRUE(in.NextHex(v, 4, ','));
  EXPECT_EQ(v, 0x345u);
  ASSERT_TRUE(in.NextHex(v, 0, ','));
  EXPECT_EQ(v, 0xFFFFFFFFu);
  ASSERT_TRUE(in.NextHex(v));
  EXPECT_EQ(v, 0xFFFFFFFFu);  // saturates
  EXPECT_FALSE(in.NextHex(v));
}

TEST_F(TokenReaderTest, DoublesLeaveTheRestOfAWordForTheNextRead) {
  platform::TokenReader in(Write("2.5\n-1e3 7.25-4 0x10 abc 9"));
  double v = 0.0;
  ASSERT_TRUE(in.NextDouble(v));
  EXPECT_EQ(v, 2.5);
  ASSERT_TRUE(in.NextDouble(v));
  EXPECT_EQ(v, -1000.0);
  ASSERT_TRUE(in.NextDouble(v));
  EXPECT_EQ(v, 7.25);
  ASSERT_TRUE(in.NextDouble(v));
  EXPECT_EQ(v, -4.0);
  ASSERT_TRUE(in.NextDouble(v));
  EXPECT_EQ(v, 16.0);
  EXPECT_FALSE(in.NextDouble(v));
  EXPECT_FALSE(in.NextDouble(v));
}

TEST_F(TokenReaderTest, WordsAreCutAtTheirWidth) {
  platform::TokenReader in(Write("  abcdef gh"));
  std::string w;
  ASSERT_TRUE(in.NextWord(w, 4));
  EXPECT_EQ(w, "abcd");
  ASSERT_TRUE(in.NextWord(w, 4));
  EXPECT_EQ(w, "ef");
  ASSERT_TRUE(in.NextWord(w, 4));
  EXPECT_EQ(w, "gh");
  EXPECT_FALSE(in.NextWord(w, 4));
}

TEST_F(TokenReaderTest, AStreamOfTheCallerStaysOpen) {
  std::FILE* f = platform::OpenForRead(Write("5 x"));
  ASSERT_NE(f, nullptr);
  {
    platform::TokenReader in(f);
    int32_t v = 0;
    EXPECT_TRUE(in.NextDecimal(v));
    EXPECT_FALSE(in.NextDecimal(v));
  }
  EXPECT_EQ(std::fgetc(f), EOF);  // still open: the reader does not close it
  std::fclose(f);
}

TEST_F(TokenReaderTest, MissingFileAndNullStreamReadNothing) {
  platform::TokenReader missing(sandbox_.File("none.txt").string());
  platform::TokenReader null(static_cast<std::FILE*>(nullptr));
  int32_t v = 0;
  double d = 0.0;
  std::string w;
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(missing.NextDecimal(v));
  EXPECT_FALSE(null.NextDouble(d));
  EXPECT_FALSE(null.NextWord(w, 10));
}

TEST_F(TokenReaderTest, ALiteralCharacterIsTakenOnlyWhereItStands) {
  platform::TokenReader in(Write("5,6 ,7"));
  int32_t v = 0;
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_TRUE(in.TakeChar(','));
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, 6);
  EXPECT_FALSE(in.TakeChar(','));  // white space first: no match, and nothing is taken
  EXPECT_TRUE(in.TakeChar(' '));
  EXPECT_TRUE(in.TakeChar(','));
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, 7);
  EXPECT_FALSE(in.TakeChar(','));  // end of file
}

}  // namespace
}  // namespace lp

namespace lp {
namespace {

// The number test reads nothing: a word after the numbers is still there for NextWord.
TEST_F(TokenReaderTest, NextIsNumberLeavesTheStreamAsItWas) {
  platform::TokenReader in(Write("  -12\t+x\nptable: 7"));
  int32_t v = 0;
  std::string w;
  EXPECT_TRUE(in.NextIsNumber());
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, -12);
  EXPECT_FALSE(in.NextIsNumber());  // a sign without digits
  ASSERT_TRUE(in.NextWord(w, 10));
  EXPECT_EQ(w, "+x");
  EXPECT_FALSE(in.NextIsNumber());
  ASSERT_TRUE(in.NextWord(w, 10));
  EXPECT_EQ(w, "ptable:");
  EXPECT_TRUE(in.NextIsNumber());
  ASSERT_TRUE(in.NextDecimal(v));
  EXPECT_EQ(v, 7);
  EXPECT_FALSE(in.NextIsNumber());
}

}  // namespace
}  // namespace lp
