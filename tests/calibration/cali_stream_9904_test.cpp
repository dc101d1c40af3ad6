// The 9904 calibration codes and the five code-stream versions: codes, stream lengths,
// headers, which pixel each data bit carries, padding steps, sub-block order and refusals.
#include "calibration/cali_stream_9904.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace lp {
namespace {

TEST(CaliCode9904, CodesOfTheDiagonalWords) {
  const struct {
    uint16_t word;
    int32_t gain;
    uint16_t code;
  } cases[] = {
      {16384, 1023, 2015},                                 // v 1023: 31 x 64 + 31
      {16384, 512, 3104},                                  // v 512: 48 x 64 + 32
      {0, 700, 2080},                                      // v 0: both halves + 32
      {16384, 1, 2081},                                    // v 1: 32 x 64 + 33
      {65535, 1023, 2015},                                 // above 1023 saturates
      {65535, std::numeric_limits<int32_t>::max(), 2015},  // the product needs 64 bits
      {16384, -1, 2015},                                   // no lower bound: v -1 is all ones
  };
  for (const auto& t : cases) {
    EXPECT_EQ(CaliCode9904(t.word, t.gain), t.code) << t.word << " x " << t.gain;
  }
}

TEST(CaliCode9904, EachPixelTakesItsDiagonalWordsWithTheColourGains) {
  // Two pixels of nine words: the diagonal 16384 each, other words 16384 too (not read).
  std::vector<uint16_t> coef(18, 16384);
  coef[9 + 8] = 0;
  std::vector<uint16_t> codes(6, 0);
  ASSERT_EQ(ZQ9904Vu3toCali(coef.data(), 2, 1, 1023, 512, 1, codes.data()), 0);
  EXPECT_EQ(codes, (std::vector<uint16_t>{2015, 3104, 2081, 2015, 3104, 2080}));
  EXPECT_EQ(Zq9904Vu3toCali(nullptr, 2, 1, 1, 1, 1, codes.data()), -1);
  EXPECT_EQ(Zq9904Vu3toCali(coef.data(), 2, 1, 1, 1, 1, nullptr), -1);
}

// A code image whose every code names its pixel: red is the pixel index, green 100 + index,
// blue 200 + index, the high half the same plus 64 x plane (so 12 bits hold plane and pixel).
std::vector<uint16_t> NamedCodes(int32_t width, int32_t height, int32_t planes) {
  std::vector<uint16_t> codes;
  for (int32_t plane = 0; plane < planes; ++plane) {
    for (int32_t i = 0; i < width * height; ++i) {
      for (int32_t c = 0; c < 3; ++c) {
        const uint16_t v = static_cast<uint16_t>((i + 100 * c) & 63);
        codes.push_back(static_cast<uint16_t>(v | ((v + plane) & 63) << 6));
      }
    }
  }
  return codes;
}

uint32_t Bit(const std::vector<uint8_t>& s, int64_t n) { return (s[n / 8] >> (n % 8)) & 1u; }

// The value of `bits` bits from position n, most significant first, every bit `steps` steps
// apart, taken from step t.
uint32_t Value(const std::vector<uint8_t>& s, int64_t n, int32_t bits, int32_t steps, int32_t t) {
  uint32_t v = 0;
  for (int32_t b = 0; b < bits; ++b) v = v << 1 | Bit(s, n + int64_t{b} * steps + t);
  return v;
}

// Runs a version into a buffer filled with `fill`.
struct StreamRun {
  int32_t version;
  std::vector<uint16_t> codes;
  int32_t width;
  int32_t height;
  std::vector<int16_t> ports;
  int32_t steps;
  int32_t splitsX;
  int32_t splitsY;
  int32_t reverse;
  int32_t cells;

  int32_t Go(std::vector<uint8_t>& stream, uint8_t fill) const {
    std::fill(stream.begin(), stream.end(), fill);
    const int16_t* p = ports.data();
    const int32_t n = static_cast<int32_t>(ports.size() / 4);
    switch (version) {
      case 1: return Zq9904CalitoData(codes.data(), width, height, p, n, cells, stream.data());
      case 2:
        return Zq9904CalitoData_v2(codes.data(), width, height, p, n, splitsX, cells,
                                   stream.data());
      case 3:
        return ZQ9904CalitoData_v3(codes.data(), width, height, p, n, steps, splitsX, splitsY,
                                   cells, stream.data());
      case 4:
        return ZQ9904CalitoData_v4(codes.data(), width, height, p, n, steps, splitsX, splitsY,
                                   cells, stream.data());
      default:
        return ZQ9904CalitoData_v5(codes.data(), width, height, p, n, steps, splitsX, splitsY,
                                   reverse, cells, stream.data());
    }
  }
};

// Two ports of 4 x 4 pixels side by side in an 8 x 4 image.
StreamRun TwoPorts(int32_t version, int32_t cells) {
  return {version, NamedCodes(8, 4, 2), 8, 4, {0, 0, 4, 4, 4, 0, 4, 4}, 2, 1, 1, 0, cells};
}

TEST(CaliStream9904, StreamLengthsOfTheVersions) {
  // Written bytes are the same whatever the buffer held; the first byte that differs between
  // a run into zeros and one into ones is the first past the stream.
  const struct {
    const char* what;
    StreamRun run;
    int64_t bits;
    int32_t result;
  } cases[] = {
      {"version 1, P 2, N 3: 24 x 6 x 2 x (2 + 4)", TwoPorts(1, 3), 1728, 0},
      {"version 2, P 2 (8 steps), N 3: 24 x 12 x 8 x 3", TwoPorts(2, 3), 6912, 864},
      {"version 2, P 8, N 4: 24 x (96 + 2 x 96)",
       {2,
        NamedCodes(32, 4, 1),
        32,
        4,
        {0,  0, 4, 4, 4,  0, 4, 4, 8,  0, 4, 4, 12, 0, 4, 4,
         16, 0, 4, 4, 20, 0, 4, 4, 24, 0, 4, 4, 28, 0, 4, 4},
        0,
        1,
        1,
        0,
        4},
       6912,
       864},
      {"version 3, 2 steps, N 4: 24 x 12 x 2 x 3", TwoPorts(3, 4), 1728, 216},
      {"version 3, 2 x 2 grid, 1 step: 24 x 4 x 12 x 2",
       {3, NamedCodes(8, 4, 1), 8, 4, {0, 0, 8, 4}, 1, 2, 2, 0, 1},
       2304,
       288},
      {"version 4: twice version 3", TwoPorts(4, 4), 2 * 24 * 12 * 2 * 3, 2 * 24 * 12 * 2 * 3 / 8},
      {"version 5, 5 steps, N 1: 2 x 24 x 12 x 5 x 2", TwoPorts(5, 1), 5760, 720},
  };
  for (const auto& t : cases) {
    std::vector<uint8_t> zeros(4096);
    std::vector<uint8_t> ones(4096);
    StreamRun run = t.run;
    if (t.run.version == 5) run.steps = 5;
    EXPECT_EQ(run.Go(zeros, 0x00), t.result) << t.what;
    EXPECT_EQ(run.Go(ones, 0xFF), t.result) << t.what;
    const auto diff = std::mismatch(zeros.begin(), zeros.end(), ones.begin());
    EXPECT_EQ(diff.first - zeros.begin(), (t.bits + 7) / 8) << t.what;
    EXPECT_EQ(CaliStreamBits9904(CaliStreamVersion9904(run.version),
                                 {run.codes.data(), run.width, run.height, run.ports.data(),
                                  static_cast<int32_t>(run.ports.size() / 4), run.steps,
                                  run.splitsX, run.splitsY, 0, run.cells, nullptr}),
              t.bits)
        << t.what;
  }
}

TEST(CaliStream9904, VersionOneRepeatsEveryBitPerPortAndPadsWithTheLastCell) {
  std::vector<uint8_t> s(216);
  ASSERT_EQ(TwoPorts(1, 3).Go(s, 0xA5), 0);
  // Each block: 24 header bits, then 4 cells x 6 bits x 2 ports.
  constexpr int64_t kBlock = 72;
  for (int32_t block = 0; block < 24; ++block) {
    const int64_t n = block * kBlock;
    for (int32_t t = 0; t < 2; ++t) EXPECT_EQ(Value(s, n, 12, 2, t), 3072u + block) << block;
  }
  // Phase 0, red low half: cells 0, 1, 2 are pixels (0, 0), (2, 0), (0, 2) of port 0 and
  // (4, 0), (6, 0), (4, 2) of port 1; the fourth cell repeats the third.
  const uint32_t port0[] = {0, 2, 16, 16};
  const uint32_t port1[] = {4, 6, 20, 20};
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(Value(s, 24 + 12 * k, 6, 2, 0), port0[k]) << k;
    EXPECT_EQ(Value(s, 24 + 12 * k, 6, 2, 1), port1[k]) << k;
  }
  // Phase 3 (lower right pixel), blue high half (segment 5): block 23, pixel (1, 1) of
  // port 0 is index 9, its blue code 209 & 63 = 17, high half + plane 0.
  EXPECT_EQ(Value(s, 23 * kBlock + 24, 6, 2, 0), 17u);
}

TEST(CaliStream9904, VersionTwoPadsTheStepsWithZerosAndSendsTwoCellsPerStep) {
  // Five ports of 4 x 4 in a row: 8 steps per bit, one a byte; steps 5, 6, 7 are 0 throughout.
  StreamRun run{2, NamedCodes(20, 4, 1), 20, 4, {}, 0, 1, 1, 0, 3};
  for (int16_t q = 0; q < 5; ++q) run.ports.insert(run.ports.end(), {int16_t(4 * q), 0, 4, 4});
  std::vector<uint8_t> s(4096);
  const int32_t bytes = run.Go(s, 0xFF);
  ASSERT_EQ(bytes, 24 * 12 * 3);
  for (int32_t i = 0; i < bytes; ++i) ASSERT_EQ(s[i] & 0xE0, 0) << i;
  // Block 0: header 12 bytes, then k 0 (cells 0, 1) and k 1 (cells 2 and 3: no repetition of
  // the last cell for an odd count) of port 2 at cell origin (4, 0).
  EXPECT_EQ(Value(s, 0, 12, 8, 4), 3072u);
  const uint32_t port2[] = {8, 10, 48, 50};  // pixels (8, 0), (10, 0), (8, 2), (10, 2)
  for (int32_t cell = 0; cell < 4; ++cell) {
    EXPECT_EQ(Value(s, 8 * (12 + 6 * cell), 6, 8, 2), port2[cell]) << cell;
  }
}

TEST(CaliStream9904, VersionThreeWrapsPixelsIntoTheImageAndTakesItsSteps) {
  // One port of 4 x 2 pixels at x 2 in a 4 x 2 image: its second cell column is pixel column
  // 4, taken as column 0. Three steps for one port: steps 1 and 2 send 0.
  StreamRun run{3, NamedCodes(4, 2, 1), 4, 2, {2, 0, 4, 2}, 3, 1, 1, 0, 2};
  std::vector<uint8_t> s(512);
  ASSERT_EQ(run.Go(s, 0xFF), 24 * 3 * 24 / 8);
  EXPECT_EQ(Value(s, 0, 12, 3, 0), 3072u);
  EXPECT_EQ(Value(s, 0, 12, 3, 1), 0u);
  EXPECT_EQ(Value(s, 0, 12, 3, 2), 0u);
  EXPECT_EQ(Value(s, 36, 6, 3, 0), 2u);       // cell 0: pixel (2, 0)
  EXPECT_EQ(Value(s, 36 + 18, 6, 3, 0), 0u);  // cell 1: pixel (4, 0) wraps to (0, 0)
}

TEST(CaliStream9904, VersionsFourAndFiveNameFortyEightBlocksAndReadBothPlanes) {
  // One port of 2 x 2 pixels, one step: each block 12 header bits and 12 data bits.
  for (const int32_t version : {4, 5}) {
    StreamRun run{version, NamedCodes(2, 2, 2), 2, 2, {0, 0, 2, 2}, 1, 1, 1, 0, 1};
    std::vector<uint8_t> s(144);
    ASSERT_EQ(run.Go(s, 0), 144) << version;
    for (int32_t block = 0; block < 48; ++block) {
      EXPECT_EQ(Value(s, 24 * block, 12, 1, 0), 3072u + block) << version << " " << block;
    }
    // Plane 1, phase 1 (pixel (1, 0)), green high half: block 24 + 6 + 4; its code's high
    // half is (101 & 63) + 1.
    EXPECT_EQ(Value(s, 24 * 34 + 12, 6, 1, 0), 38u) << version;
  }
}

TEST(CaliStream9904, VersionFiveReversesTheSubBlocksOfEveryStep) {
  // One port of 8 x 2 pixels in two sub-blocks side by side (cell origins 0 and 2), two cells.
  StreamRun forward{5, NamedCodes(8, 2, 2), 8, 2, {0, 0, 8, 2}, 1, 2, 1, 0, 2};
  StreamRun reversed = forward;
  reversed.reverse = 1;
  StreamRun four = forward;
  four.version = 4;
  std::vector<uint8_t> f(512);
  std::vector<uint8_t> r(512);
  std::vector<uint8_t> v4(512);
  const int32_t bytes = forward.Go(f, 0);
  ASSERT_EQ(reversed.Go(r, 0), bytes);
  ASSERT_EQ(four.Go(v4, 0), bytes);
  EXPECT_EQ(f, v4);
  // Block 0: two headers, then sub-block 0's cells (pixels (0, 0), (2, 0)) and sub-block 1's
  // (pixels (4, 0), (6, 0)), 12 bits each.
  const uint32_t sub0[] = {0, 2};
  const uint32_t sub1[] = {4, 6};
  for (int32_t cell = 0; cell < 2; ++cell) {
    EXPECT_EQ(Value(f, 24 + 6 * cell, 6, 1, 0), sub0[cell]);
    EXPECT_EQ(Value(f, 36 + 6 * cell, 6, 1, 0), sub1[cell]);
    EXPECT_EQ(Value(r, 24 + 6 * cell, 6, 1, 0), sub1[cell]);
    EXPECT_EQ(Value(r, 36 + 6 * cell, 6, 1, 0), sub0[cell]);
  }
}

TEST(CaliStream9904, RefusalsWriteNothing) {
  const std::vector<uint16_t> codes = NamedCodes(8, 4, 2);
  const struct {
    const char* what;
    StreamRun run;
  } cases[] = {
      {"width 0", {3, codes, 0, 4, {0, 0, 4, 4}, 1, 1, 1, 0, 1}},
      {"height 0", {1, codes, 8, 0, {0, 0, 4, 4}, 1, 1, 1, 0, 1}},
      {"a port one pixel wide", {1, codes, 8, 4, {0, 0, 1, 4}, 1, 1, 1, 0, 1}},
      {"a port one pixel high", {3, codes, 8, 4, {0, 0, 4, 1}, 1, 1, 1, 0, 1}},
      {"a negative origin", {3, codes, 8, 4, {-2, 0, 4, 4}, 1, 1, 1, 0, 1}},
      {"a second port outside the image",
       {1, codes, 8, 4, {0, 0, 4, 4, 6, 0, 4, 4}, 1, 1, 1, 0, 1}},
      {"outside the image in version 2", {2, codes, 8, 4, {0, 2, 4, 4}, 1, 1, 1, 0, 1}},
      {"splits 0", {2, codes, 8, 4, {0, 0, 4, 4}, 1, 0, 1, 0, 1}},
      {"splitsY 0", {4, codes, 8, 4, {0, 0, 4, 4}, 1, 1, 0, 0, 1}},
      {"sub-blocks less than a cell wide", {5, codes, 8, 4, {0, 0, 4, 4}, 1, 3, 1, 0, 1}},
      {"sub-blocks less than a cell high", {3, codes, 8, 4, {0, 0, 4, 4}, 1, 1, 3, 0, 1}},
  };
  for (const auto& t : cases) {
    std::vector<uint8_t> s(4096);
    EXPECT_EQ(t.run.Go(s, 0x5A), -1) << t.what;
    EXPECT_EQ(s, std::vector<uint8_t>(4096, 0x5A)) << t.what;
  }
  std::vector<uint8_t> s(4096, 0x5A);
  const int16_t port[4] = {0, 0, 4, 4};
  EXPECT_EQ(ZQ9904CalitoData(nullptr, 8, 4, port, 1, 1, s.data()), -1);
  EXPECT_EQ(ZQ9904CalitoData(codes.data(), 8, 4, port, 1, 1, nullptr), -1);
  EXPECT_EQ(ZQ9904CalitoData_v2(codes.data(), 8, 4, nullptr, 0, 1, 1, s.data()), -1);
  EXPECT_EQ(Zq9904CalitoData_v3(codes.data(), 8, 4, nullptr, 1, 1, 1, 1, 1, s.data()), -1);
  EXPECT_EQ(Zq9904CalitoData_v4(nullptr, 8, 4, port, 1, 1, 1, 1, 1, s.data()), -1);
  EXPECT_EQ(Zq9904CalitoData_v5(codes.data(), 8, 4, port, 1, 1, 1, 1, 0, 1, nullptr), -1);
  EXPECT_EQ(s, std::vector<uint8_t>(4096, 0x5A));
  // A negative cell count has no stream: even a buffer of one byte stays as it was.
  for (int32_t version = 1; version <= 5; ++version) {
    for (int32_t cells : {-1, -3, std::numeric_limits<int32_t>::min()}) {
      const StreamRun run{version, codes, 8, 4, {0, 0, 4, 4}, 1, 1, 1, 0, cells};
      std::vector<uint8_t> one(1);
      EXPECT_EQ(run.Go(one, 0x5A), -1) << "version " << version << ", cells " << cells;
      EXPECT_EQ(one[0], 0x5A);
    }
  }
  // Versions 3 to 5 serve a port that reaches outside the image.
  const StreamRun outside{3, codes, 8, 4, {6, 2, 4, 4}, 1, 1, 1, 0, 1};
  EXPECT_GT(outside.Go(s, 0), 0);
}

}  // namespace
}  // namespace lp
