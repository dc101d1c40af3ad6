// The 9935-family helpers: row orders, the filled level map and the data-file readers.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/bit_order.h"
#include "engines/helpers_9935.h"
#include "engines/state.h"
#include "platform/text_file.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

// Checks two table builders that rest on the 6-bit reversal, and two readers that fill the
// calculator state from a text file of numbers. The builder tests work on local arrays, except for
// one that passes the fields of m_OeGammaTables. Most reader tests go through one fixture method,
// which writes the content into the sandbox, opens it, hands the open file to the reader and
// closes it afterwards; the values are then looked up in the shared m_OeCalcState.
std::vector<int> Prefix(const std::array<uint8_t, 64>& a, size_t n) {
  return std::vector<int>(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n));
}

TEST(BuildRowOrder9935, RanksTheReversalsOfTheFirstRows) {
  struct Case {
    int32_t n;
    std::vector<int> order;
  };
  // With 20 rows, row 1 reverses to 32. Ten of the reversals of rows 0 to 19 are smaller, those of
  // the even rows, so its rank is 10.
  const Case cases[] = {
      {16, {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15}},
      {20, {0, 10, 5, 15, 3, 13, 8, 18, 2, 12, 7, 17, 4, 14, 9, 19, 1, 11, 6, 16}},
      {1, {0}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 64> raw{};
    std::array<uint8_t, 64> order;
    // The filler shows that entries from n on are left alone, while raw is filled for all 64 rows
    // whatever n is.
    order.fill(0xAA);
    BuildRowOrder9935(raw.data(), order.data(), c.n);
    EXPECT_EQ(Prefix(order, static_cast<size_t>(c.n)), c.order) << c.n;
    for (size_t i = static_cast<size_t>(c.n); i < 64; ++i) ASSERT_EQ(order[i], 0xAA) << c.n;
    for (int i = 0; i < 64; ++i) ASSERT_EQ(raw[i], ReverseBits6(static_cast<uint8_t>(i)));
  }
}

// With all 64 rows present each reversal is its own rank, so both arrays must agree.
TEST(BuildRowOrder9935, SixtyFourRowsKeepTheReversedOrder) {
  BuildRowOrder9935(m_OeGammaTables.rowOrderRaw, m_OeGammaTables.rowOrder, 64);
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(m_OeGammaTables.rowOrder[i], m_OeGammaTables.rowOrderRaw[i]);
  }
}

std::vector<int> Repeat(std::vector<int> v, int value, size_t size) {
  v.resize(size, value);
  return v;
}

TEST(BuildLevelMapFilled, KeptLevelsThenTheLastRepeated) {
  std::vector<int> upTo62;
  for (int l = 0; l < 64; ++l) {
    if (l != 31 && l != 63) upTo62.push_back(l);
  }
  std::vector<int> even, fourth;
  for (int l = 0; l < 64; l += 2) even.push_back(l);
  for (int l = 0; l < 64; l += 4) fourth.push_back(l);
  struct Case {
    int32_t n;
    std::vector<int> map;
  };
  // A level is kept when its reversal is below n. For n = 20 these are the multiples of 4 plus 2,
  // 18, 34 and 50, which reverse to 16, 18, 17 and 19. For n = 62 levels 31 and 63 drop out, as
  // they reverse to 62 and 63.
  const Case cases[] = {
      {62, Repeat(upTo62, 62, 64)},
      {32, Repeat(even, 62, 64)},
      {20, Repeat({0, 2, 4, 8, 12, 16, 18, 20, 24, 28, 32, 34, 36, 40, 44, 48, 50, 52, 56, 60}, 60,
                  64)},
      {16, Repeat(fourth, 60, 64)},
      {0, std::vector<int>(64, 0)},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 64> map{};
    std::array<uint8_t, 64> rank{};
    BuildLevelMapFilled(map.data(), rank.data(), c.n);
    EXPECT_EQ(Prefix(map, 64), c.map) << c.n;
    int kept = 0;
    for (int l = 0; l < 64; ++l) {
      // The count is compared before the level itself is added, so rank holds the number of kept
      // levels below it.
      ASSERT_EQ(rank[l], kept) << c.n << " level " << l;
      if (ReverseBits6(static_cast<uint8_t>(l)) < c.n) ++kept;
    }
  }
  std::array<uint8_t, 64> map{};
  std::array<uint8_t, 64> rank{};
  BuildLevelMapFilled(map.data(), rank.data(), 62);
  EXPECT_EQ(rank[31], 31);
  EXPECT_EQ(rank[32], 31);
}

class DataFileReaders : public SandboxTest {
 protected:
  // Runs reader on a file holding content, as the calculators do.
  int32_t Read(int32_t (*reader)(std::FILE*, OeCalcState*), const std::string& content) {
    sandbox_.WriteFile("data.dat", content);
    std::FILE* f = platform::OpenForRead(sandbox_.File("data.dat").string());
    EXPECT_NE(f, nullptr);
    const int32_t result = reader(f, &m_OeCalcState);
    std::fclose(f);
    return result;
  }
};

TEST_F(DataFileReaders, AShortGammaFileRepeatsItsLastValue) {
  std::string content;
  // to_string writes six decimals, enough to hold multiples of 1.5 exactly, so the values read
  // back can be compared for equality.
  for (int i = 0; i < 10; ++i) content += std::to_string(i * 1.5) + "\n";
  ASSERT_EQ(Read(ReadGammaFile9935, content), 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m_OeCalcState.gammaCurve[i], i * 1.5);
  for (int i = 10; i < 256; ++i) ASSERT_EQ(m_OeCalcState.gammaCurve[i], 13.5) << i;
}

TEST_F(DataFileReaders, OnlyTheFirst256GammaValuesAreRead) {
  std::string content;
  for (int i = 0; i < 300; ++i) content += std::to_string(i) + ".25\r\n";
  ASSERT_EQ(Read(ReadGammaFile9935, content), 1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(m_OeCalcState.gammaCurve[i], i + 0.25) << i;
}

TEST_F(DataFileReaders, AMalformedValueRepeatsTheOneBefore) {
  ASSERT_EQ(Read(ReadGammaFile9935, "1.0\n2.0\nbad\n4.0\n"), 1);
  EXPECT_EQ(m_OeCalcState.gammaCurve[1], 2.0);
  EXPECT_EQ(m_OeCalcState.gammaCurve[2], 2.0);
  EXPECT_EQ(m_OeCalcState.gammaCurve[255], 2.0);  // the 4.0 is never reached
  // With no value before it, a malformed first one gives 0, which replaces the 1.0 left by the
  // previous read.
  ASSERT_EQ(Read(ReadGammaFile9935, "junk"), 1);
  EXPECT_EQ(m_OeCalcState.gammaCurve[0], 0.0);
}

TEST_F(DataFileReaders, FirstWidthsAreTruncatedTowardZero) {
  ASSERT_EQ(Read(ReadR0OeFile9935, "2.9\n-2.9\n1e12\n-1e12\n7\n"), 1);
  EXPECT_EQ(m_OeCalcState.r0[0], 2);
  EXPECT_EQ(m_OeCalcState.r0[1], -2);
  EXPECT_EQ(m_OeCalcState.r0[2], 2147483647);  // beyond i32: saturated
  EXPECT_EQ(m_OeCalcState.r0[3], -2147483647 - 1);
  for (int i = 4; i < 64; ++i) ASSERT_EQ(m_OeCalcState.r0[i], 7);
}

TEST_F(DataFileReaders, NullArgumentsReadNothing) {
  sandbox_.WriteFile("data.dat", "5\n");
  std::FILE* f = platform::OpenForRead(sandbox_.File("data.dat").string());
  ASSERT_NE(f, nullptr);
  // The -1 markers differ from the 5 in the file, so a store by one of the calls would show.
  m_OeCalcState.gammaCurve[0] = -1.0;
  m_OeCalcState.r0[0] = -1;
  EXPECT_EQ(ReadGammaFile9935(f, nullptr), 0);
  EXPECT_EQ(ReadR0OeFile9935(f, nullptr), 0);
  EXPECT_EQ(ReadGammaFile9935(nullptr, &m_OeCalcState), 0);
  EXPECT_EQ(ReadR0OeFile9935(nullptr, &m_OeCalcState), 0);
  EXPECT_EQ(std::fgetc(f), '5');  // nothing was read
  std::fclose(f);
  EXPECT_EQ(m_OeCalcState.gammaCurve[0], -1.0);
  EXPECT_EQ(m_OeCalcState.r0[0], -1);
}

}  // namespace
}  // namespace lp
