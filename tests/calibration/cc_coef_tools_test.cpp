// The 9904 coefficient-file tools: the ccCoef and uv30 formats as written and read, the
// multiply, convert and scale tools, the short-buffer reader and its fixed point, and their
// console messages.
#include "calibration/cc_coef_tools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calibration/state.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// A ccCoef file of the given size lines and pixel lines (each line given without its CR LF).
std::string CcCoefText(int width, int height, const std::vector<std::string>& lines) {
  // The size lines come from the arguments and the pixel lines from the list, with no check that
  // they agree, so a test can build a header that contradicts its coordinates. Every line ends in
  // CR LF because the tools refuse a header that ends its lines in LF alone.
  std::string s = "[T9COEF20]\r\nwidth=" + std::to_string(width) +
                  "\r\nheight=" + std::to_string(height) + "\r\n";
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

std::string Uv30Text(const std::vector<std::string>& lines) {
  // This format has no size lines, so a grid size can come only from the coordinates in the lines.
  std::string s = "[VU30]\r\n";
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// A ccCoef line "x, y" and nine coefficients, as the tools write it.
std::string CcLine(int x, int y, const std::string& coefficients) {
  char head[32];
  // Each coordinate is padded to five characters, so (0, 0) becomes "    0,     0, ". The expected
  // outputs are compared byte for byte and depend on this padding.
  std::snprintf(head, sizeof head, "%5d, %5d, ", x, y);
  return head + coefficients;
}

const char kOnes[] =
    "1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000";

class CcCoefToolsTest : public test::SandboxTest {
 protected:
  // Returns the full path, but several tests drop it and pass the bare name to the tools. Those
  // tests need relative names to resolve inside the sandbox.
  std::string Put(const std::string& name, const std::string& content) {
    sandbox_.WriteFile(name, content);
    return sandbox_.File(name).string();
  }
  std::string Path(const std::string& name) const { return sandbox_.File(name).string(); }
  bool Exists(const std::string& name) const {
    // Being able to open the file for reading is the test, so an empty output file also counts as
    // written.
    std::FILE* f = std::fopen(Path(name).c_str(), "rb");
    if (f != nullptr) std::fclose(f);
    return f != nullptr;
  }
};

TEST_F(CcCoefToolsTest, ConverterCapsValuesAndWritesTheExactCcCoefBytes) {
  // With the limit 2, the values 3.5 to 8 all become 2, while -4 passes unchanged because the cap
  // is an upper bound. The single pixel (0, 0) gives the size 1 x 1.
  const std::string in = Put("a.uv3", Uv30Text({"0,0,1,2,3.5,4,5,6,7,8,-4"}));
  ASSERT_EQ(ZQ9904Uv3toCccoefV2(in.c_str(), Path("out.cc").c_str(), 2), 0);
  EXPECT_EQ(sandbox_.ReadFile("out.cc"),
            "[T9COEF20]\r\nwidth=1\r\nheight=1\r\n    0,     0, 1.000000, 2.000000, 2.000000, "
            "2.000000, 2.000000, 2.000000, 2.000000, 2.000000, -4.000000\r\n");
}

TEST_F(CcCoefToolsTest, ConverterWritesZeroPixelsWhereNoLineAndNothingOfAnEarlierCall) {
  // A first call fills four records of the shared table.
  const std::string full =
      Put("full.uv3", Uv30Text({"0,0,9,9,9,9,9,9,9,9,9", "1,0,9,9,9,9,9,9,9,9,9",
                                "0,1,9,9,9,9,9,9,9,9,9", "1,1,9,9,9,9,9,9,9,9,9"}));
  // The limit 100 lies above all values here, so the cap plays no part in this test.
  ASSERT_EQ(Zq9904uv3tocccoefV2(full.c_str(), Path("full.cc").c_str(), 100), 0);
  // The second file has one line for pixel (1, 1): the grid is 2 x 2.
  const std::string one = Put("one.uv3", Uv30Text({"1,1,0.5,0,0,0,0.5,0,0,0,0.5"}));
  ASSERT_EQ(Zq9904uv3tocccoefV2(one.c_str(), Path("one.cc").c_str(), 100), 0);
  const std::string zeros =
      "0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000, 0.000000";
  // The file's line is record 0 and keeps its own coordinates. The records after it take theirs
  // from their index in the 2 x 2 grid: 1 gives (1, 0), 2 gives (0, 1) and 3 gives (1, 1). A 9 in
  // any of them would be left over from the first call.
  EXPECT_EQ(sandbox_.ReadFile("one.cc"),
            CcCoefText(2, 2,
                       {CcLine(1, 1,
                               "0.500000, 0.000000, 0.000000, 0.000000, 0.500000, 0.000000, "
                               "0.000000, 0.000000, 0.500000"),
                        CcLine(1, 0, zeros), CcLine(0, 1, zeros), CcLine(1, 1, zeros)}));
}

// The converter returns 0 on failure as well as on success, so a failure shows only in the console
// message and the absent output file.
TEST_F(CcCoefToolsTest, ConverterFailuresReturnZeroWithTheirMessages) {
  Put("x.cc", CcCoefText(1, 1, {CcLine(0, 0, kOnes)}));
  // 256 x 257 pixels: beyond the table.
  Put("big.uv3", Uv30Text({"255,256,1,1,1,1,1,1,1,1,1"}));
  Put("ok.uv3", Uv30Text({"0,0,1,1,1,1,1,1,1,1,1"}));
  const struct {
    const char* what;
    const char* in;
    const char* out;
    std::string message;
  } cases[] = {
      {"missing input", "none.uv3", "o1.cc", "open file none.uv3 failed!\n"},
      {"null input", nullptr, "o2.cc", "open file (null) failed!\n"},
      {"a ccCoef input", "x.cc", "o3.cc", "is not uv30 file!\r\n"},
      {"more than 65536 pixels", "big.uv3", "o4.cc", "uv30 file read error!\r\n"},
      {"output in a missing folder", "ok.uv3", "no/o5.cc", "open file no/o5.cc failed!\n"},
  };
  // The captured text must match in full, so an extra message or a changed line ending (LF after
  // an open failure, CR LF after a format failure) fails the case.
  for (const auto& t : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Zq9904uv3tocccoefV2(t.in, t.out, 2), 0) << t.what;
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), t.message) << t.what;
    EXPECT_FALSE(Exists(t.out)) << t.what;
  }
}

TEST_F(CcCoefToolsTest, ReaderTakesTheSizeFromTheLargestCoordinates) {
  // The header says 100 x 7; the lines reach x = 63 and y = 1.
  const std::string path =
      Put("a.cc", CcCoefText(100, 7, {CcLine(0, 0, kOnes), CcLine(63, 1, kOnes)}));
  // The reader gets no capacity, so the caller provides the full kCcCoefRecords entries, however
  // few lines the file has.
  std::vector<CcCoefPixelRec> records(kCcCoefRecords);
  records[5].c[0] = 7.0;  // left from an earlier file
  int32_t width = 0;
  int32_t height = 0;
  // The size is the largest coordinate plus one: 63 gives width 64 and 1 gives height 2.
  ASSERT_EQ(ReadCcCoefFile9904(path.c_str(), records.data(), &width, &height), 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 2);
  // Records follow the order of the lines, not the grid position: the second line is record 1
  // although its pixel is (63, 1).
  EXPECT_EQ(records[1].x, 63);
  EXPECT_EQ(records[1].y, 1);
  EXPECT_EQ(records[1].c[8], 1.0);
  // Record 5 lies behind the two lines read, so its 7.0 disappears only if the reader clears
  // records it does not fill.
  EXPECT_EQ(records[5].c[0], 0.0);
}

TEST_F(CcCoefToolsTest, ReaderStopsAtTheFirstIncompleteLine) {
  // The middle line has two coefficients instead of nine. Reading ends there without an error, so
  // the complete third line is not reached and the width is 1 rather than 3.
  const std::string path =
      Put("a.cc",
          CcCoefText(3, 1, {CcLine(0, 0, kOnes), "    1,     0, 2.0, 2.0", CcLine(2, 0, kOnes)}));
  std::vector<CcCoefPixelRec> records(kCcCoefRecords);
  int32_t width = 0;
  int32_t height = 0;
  ASSERT_EQ(ReadCcCoefFile9904(path.c_str(), records.data(), &width, &height), 0);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(records[1].c[0], 0.0);  // the short line is not kept
}

TEST_F(CcCoefToolsTest, ReaderMessagesAndResults) {
  Put("lf.cc", "[T9COEF20]\nwidth=1\nheight=1\n");
  Put("noheight.cc", "[T9COEF20]\r\nwidth=1\r\nhight=1\r\n");
  Put("neither.txt", "hello world, no header\r\n");
  Put("uv.uv3", Uv30Text({"2,0,1,1,1,1,1,1,1,1,1"}));
  // The ccCoef header is tested first and the uv30 header second. A file with neither therefore
  // prints both messages, and a valid uv30 file still prints the first one although the result is
  // 0.
  const struct {
    const char* what;
    const char* path;
    int32_t result;
    std::string message;
  } cases[] = {
      {"LF-only header", "lf.cc", -1, "width is not found, is not ccCoef file!\r\n"},
      {"no height line", "noheight.cc", -1, "height is not found, is not ccCoef file!\r\n"},
      {"neither header", "neither.txt", -1, "is not ccCoef file!\r\nis not uv30 file!\r\n"},
      {"missing file", "none.cc", -1, "open file none.cc failed!\n"},
      {"a uv30 file is read after the ccCoef test", "uv.uv3", 0, "is not ccCoef file!\r\n"},
  };
  std::vector<CcCoefPixelRec> records(kCcCoefRecords);
  for (const auto& t : cases) {
    // The start value -5 shows that a failed read leaves the caller's width alone. On success the
    // largest x of 2 gives 3. The null height passed below is accepted.
    int32_t width = -5;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ReadCcCoefFile9904(t.path, records.data(), &width, nullptr), t.result) << t.what;
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), t.message) << t.what;
    EXPECT_EQ(width, t.result == 0 ? 3 : -5) << t.what;
  }
}

TEST_F(CcCoefToolsTest, ScalerMovesPositiveValuesAndLimitsThem) {
  // Red row: 0.5, 0, -0.5; green row 0.5 (factor 1); blue row 0.5, 0.9 with factor 0.1 and the
  // limit 0.95: 1 / ((1 / 0.9 - 1) x 0.1 + 1) = 0.98901 is replaced by 7.
  const std::string in = Put("a.cc", CcCoefText(1, 1,
                                                {CcLine(0, 0,
                                                        "0.5, 0, -0.5, 0.5, 0.25, 0, 0.5, "
                                                        "0.9, 0")}));
  ASSERT_EQ(ZQ9904ScalerRgb(in.c_str(), Path("out.cc").c_str(), 123, 2.0, 1.0, 0.1, 0.95, 7.0), 0);
  EXPECT_EQ(sandbox_.ReadFile("out.cc"),
            CcCoefText(1, 1,
                       {CcLine(0, 0,
                               "0.333333, 0.000000, -0.500000, 0.500000, 0.250000, "
                               "0.000000, 0.909091, 7.000000, 0.000000")}));
}

TEST_F(CcCoefToolsTest, ScalerKeepsTheKindAndItsSizeLines) {
  // A coefficient of 1 stays 1 under any factor, since 1 / 1 - 1 is 0, so the output shows the
  // format alone. The "bad" line is not carried over.
  const std::string in = Put("a.uv3", Uv30Text({"3,4,1,1,1,1,1,1,1,1,1", "bad"}));
  ASSERT_EQ(Zq9904scaler_rgb(in.c_str(), Path("out.uv3").c_str(), 0, 2, 2, 2, 10, 0), 0);
  EXPECT_EQ(sandbox_.ReadFile("out.uv3"),
            Uv30Text({"3,4,1.000000,1.000000,1.000000,1.000000,1.000000,1.000000,1.000000,"
                      "1.000000,1.000000"}));
  // With no pixel lines, the 100 x 3 in the output can come only from the input's size lines. This
  // differs from ReadCcCoefFile9904, which takes the size from the coordinates.
  const std::string cc = Put("b.cc", CcCoefText(100, 3, {}));
  ASSERT_EQ(Zq9904scaler_rgb(cc.c_str(), Path("out.cc").c_str(), 0, 2, 2, 2, 10, 0), 0);
  EXPECT_EQ(sandbox_.ReadFile("out.cc"), CcCoefText(100, 3, {}));
}

TEST_F(CcCoefToolsTest, ScalerFailures) {
  Put("lf.cc", "[T9COEF20]\nwidth=1\nheight=1\n");
  Put("ok.cc", CcCoefText(1, 1, {}));
  const struct {
    const char* what;
    const char* in;
    const char* out;
  } cases[] = {
      {"missing input", "none.cc", "o1"}, {"null input", nullptr, "o2"},
      {"no size line", "lf.cc", "o3"},    {"output cannot be opened", "ok.cc", "no/o4"},
      {"null output", "ok.cc", nullptr},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(Zq9904scaler_rgb(t.in, t.out, 0, 1, 1, 1, 1, 1), -1) << t.what;
    // A null output path cannot be passed to Exists, which builds a std::string from it.
    if (t.out != nullptr) {
      EXPECT_FALSE(Exists(t.out)) << t.what;
    }
  }
}

TEST_F(CcCoefToolsTest, MultiplyPairsLinesByPositionUpToTheShorterFile) {
  const std::string a = Put("a.cc", CcCoefText(2, 1,
                                               {CcLine(0, 0, "1, 2, 3, 4, 5, 6, 7, 8, 9"),
                                                CcLine(1, 0, "1, 1, 1, 1, 1, 1, 1, 1, 1")}));
  // The partner's line is for pixel (9, 9), yet it multiplies the first line of a.cc, and the
  // result keeps the coordinates of a.cc. The second line of a.cc has no partner and is dropped,
  // while the size lines stay 2 x 1. For example, the fourth value is 4 x 0.5 = 2.
  const std::string b =
      Put("b.cc", CcCoefText(2, 1, {CcLine(9, 9, "2, 2, 2, 0.5, 0.5, 0.5, -1, -1, -1")}));
  ASSERT_EQ(ZQ9904MultiCccoef(a.c_str(), b.c_str(), Path("out.cc").c_str()), 0);
  EXPECT_EQ(sandbox_.ReadFile("out.cc"),
            CcCoefText(2, 1,
                       {CcLine(0, 0,
                               "2.000000, 4.000000, 6.000000, 2.000000, 2.500000, "
                               "3.000000, -7.000000, -8.000000, -9.000000")}));
  const std::string ua = Put("a.uv3", Uv30Text({"1,2,1,1,1,1,1,1,1,1,3"}));
  // The coordinates of the two uv30 files reach different sizes, 2 x 3 and 2 x 1, and the files
  // are still multiplied. Here the first file is the shorter one, so the partner's second line is
  // dropped.
  const std::string ub = Put("b.uv3", Uv30Text({"0,0,2,2,2,2,2,2,2,2,2", "1,0,2,2,2,2,2,2,2,2,2"}));
  ASSERT_EQ(Zq9904multiccCoef(ua.c_str(), ub.c_str(), Path("out.uv3").c_str()), 0);
  EXPECT_EQ(sandbox_.ReadFile("out.uv3"),
            Uv30Text({"1,2,2.000000,2.000000,2.000000,2.000000,2.000000,2.000000,2.000000,"
                      "2.000000,6.000000"}));
}

TEST_F(CcCoefToolsTest, MultiplyFailuresWriteNothing) {
  // These three files share the same pixel line and differ only in their size lines, so the
  // refusals below show that the header sizes are compared.
  Put("w64.cc", CcCoefText(64, 1, {CcLine(0, 0, kOnes)}));
  Put("w65.cc", CcCoefText(65, 1, {CcLine(0, 0, kOnes)}));
  Put("h2.cc", CcCoefText(64, 2, {CcLine(0, 0, kOnes)}));
  Put("uv.uv3", Uv30Text({"0,0,1,1,1,1,1,1,1,1,1"}));
  Put("lf.cc", "[T9COEF20]\nwidth=64\nheight=1\n");
  const struct {
    const char* what;
    const char* a;
    const char* b;
    const char* out;
  } cases[] = {
      {"widths differ", "w64.cc", "w65.cc", "o1"},
      {"heights differ", "w64.cc", "h2.cc", "o2"},
      {"a ccCoef file with a uv30 partner", "w64.cc", "uv.uv3", "o3"},
      {"a uv30 file with a ccCoef partner", "uv.uv3", "w64.cc", "o4"},
      {"a size line missing", "lf.cc", "w64.cc", "o5"},
      {"missing file", "w64.cc", "none.cc", "o6"},
      {"null path", nullptr, "w64.cc", "o7"},
      {"output cannot be opened", "w64.cc", "w64.cc", "no/o8"},
  };
  // The last case multiplies a valid file by itself, which leaves the output path as the one
  // reason to fail.
  for (const auto& t : cases) {
    EXPECT_EQ(Zq9904multiccCoef(t.a, t.b, t.out), -1) << t.what;
    EXPECT_FALSE(Exists(t.out)) << t.what;
  }
}

TEST_F(CcCoefToolsTest, ShortBufferHoldsTheDiagonalInFixedPoint) {
  // Two pixels in row order; 0.99999 truncates to 16383, 4.0 (65536) keeps its low 16 bits.
  const std::string path =
      Put("a.cc", CcCoefText(2, 1,
                             {CcLine(0, 0, "1.0, 5, 5, 5, 0.99999, 5, 5, 5, 4.0"),
                              CcLine(1, 0, "0.5, 0, 0, 0, -1.0, 0, 0, 0, 0")}));
  // The fill 0xAAAA tells a zero that was written from a word that was left alone. A pixel takes
  // nine words, so two pixels need 18.
  std::vector<uint16_t> buffer(18, 0xAAAA);
  int32_t width = 0;
  int32_t height = 0;
  ASSERT_EQ(ZQ9904ReadCCFile2Short(path.c_str(), buffer.data(), &width, &height), 0);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  // The scale is 16384 for 1.0, so 0.5 gives 8192 and -1.0 gives -16384, stored as 0xC000. Only
  // coefficients 0, 4 and 8 of a pixel are kept; the fives between them come out as 0.
  const std::vector<uint16_t> expected = {16384, 0, 0, 0, 16383,  0, 0, 0, 0,
                                          8192,  0, 0, 0, 0xC000, 0, 0, 0, 0};
  EXPECT_EQ(buffer, expected);
}

TEST_F(CcCoefToolsTest, ShortBufferGridPositionsWithoutALineAreZero) {
  const std::string path = Put("a.uv3", Uv30Text({"1,1,1,1,1,1,1,1,1,1,1"}));
  // The coordinate (1, 1) makes a 2 x 2 grid, and 4 pixels x 9 words is 36. The function is not
  // told the buffer's length, so the caller has to size it for the whole grid.
  std::vector<uint16_t> buffer(36, 0xAAAA);
  int32_t width = 0;
  int32_t height = 0;
  ASSERT_EQ(Zq9904ReadCCFile2Short(path.c_str(), buffer.data(), &width, &height), 0);
  ASSERT_EQ(width * height, 4);
  // The single line is record 0, so it packs into pixel 0: records are taken by position.
  EXPECT_EQ(buffer[0], 16384);
  for (size_t i = 9; i < 36; ++i) EXPECT_EQ(buffer[i], 0) << i;
}

TEST_F(CcCoefToolsTest, ShortBufferRefusesWhatItCannotHold) {
  // The header says 1 x 1, but the coordinates (256, 255) make 257 x 256 = 65792 pixels, more than
  // the 65536 allowed.
  const std::string big = Put("big.cc", CcCoefText(1, 1, {CcLine(256, 255, kOnes)}));
  const std::string ok = Put("ok.cc", CcCoefText(1, 1, {CcLine(0, 0, kOnes)}));
  std::vector<uint16_t> buffer(9, 0xAAAA);
  int32_t width = 0;
  int32_t height = 0;
  EXPECT_EQ(Zq9904ReadCCFile2Short(big.c_str(), buffer.data(), &width, &height), -1);
  // Width and height are set even though the call is refused, so the caller can see which size was
  // too large.
  EXPECT_EQ(int64_t{width} * height, 257 * 256);
  EXPECT_EQ(Zq9904ReadCCFile2Short(ok.c_str(), nullptr, &width, &height), -1);
  // Both size pointers are required here, whereas ReadCcCoefFile9904 accepts a null height.
  EXPECT_EQ(Zq9904ReadCCFile2Short(ok.c_str(), buffer.data(), nullptr, &height), -1);
  EXPECT_EQ(Zq9904ReadCCFile2Short(ok.c_str(), buffer.data(), &width, nullptr), -1);
  EXPECT_EQ(Zq9904ReadCCFile2Short(nullptr, buffer.data(), &width, &height), -1);
  // Checked once after all the refused calls: none of them may write to the buffer.
  EXPECT_EQ(buffer, std::vector<uint16_t>(9, 0xAAAA));
}

TEST_F(CcCoefToolsTest, CoordinatesTakeAtMostFiveCharacters) {
  // "123456" reads as x 12345 and leaves "6" where the comma must be: the line ends there.
  const std::string path =
      Put("a.cc", CcCoefText(1, 1, {CcLine(0, 0, kOnes), "123456,     0, " + std::string(kOnes)}));
  std::vector<CcCoefPixelRec> records(kCcCoefRecords);
  int32_t width = 0;
  ASSERT_EQ(ReadCcCoefFile9904(path.c_str(), records.data(), &width, nullptr), 0);
  // Had the second line been kept with x 12345, the width would be 12346. As with a short line,
  // the reader keeps what came before and returns 0.
  EXPECT_EQ(width, 1);
}

}  // namespace
}  // namespace lp
