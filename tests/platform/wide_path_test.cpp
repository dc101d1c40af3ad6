// Wide-to-ANSI conversion of path arguments.
#include "platform/wide_path.h"

#include <gtest/gtest.h>

#include <string>

namespace lp::platform {
namespace {

TEST(WideToAnsi, ConvertsWithinTheBufferAndRefusesLongerResults) {
  std::string out = "kept";
  EXPECT_FALSE(WideToAnsi(nullptr, &out));
  EXPECT_FALSE(WideToAnsi(std::wstring(kAnsiPathBytes, L'x').c_str(), &out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(WideToAnsi(std::wstring(kAnsiPathBytes - 1, L'x').c_str(), &out));
  EXPECT_EQ(out.size(), kAnsiPathBytes - 1);
  EXPECT_TRUE(WideToAnsi(L"", &out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(WideToAnsi(L"dir/sub/", &out));
  EXPECT_EQ(out, "dir/sub/");
}

TEST(WideToAnsi, ACharacterTheLocaleCannotEncodeBecomesAQuestionMark) {
  // A process starts in the "C" locale, which encodes ASCII only.
  std::string out;
  EXPECT_TRUE(WideToAnsi(L"a\u00E9b", &out));
  EXPECT_EQ(out, "a?b");
}

}  // namespace
}  // namespace lp::platform
