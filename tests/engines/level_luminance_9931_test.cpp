// The luminance of the test codes in pulse mode 1 gives, bit for bit, the sums of the lit slot
// widths taken in sub-frame and slot order, with whole, fractional and large first-slot offsets.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/mode_record_9931.h"
#include "engines/oe_calc_9931.h"
#include "engines/state.h"
#include "engines/test_codes_9931.h"

namespace lp {
namespace {

struct LuminanceCase {
  const char* name;
  std::vector<int32_t> widths;  // 3 sub-frames x 4 slots
  double offsets[3];
};

constexpr int32_t kSubFrames = 3;
constexpr int32_t kSlots = 4;

const LuminanceCase kLuminanceCases[] = {
    {"NoOffset", {10, 20, 30, 40, 11, 21, 31, 41, 5, 6, 7, 8}, {0.0, 0.0, 0.0}},
    {"WholeOffsets", {10, 20, 30, 40, 11, 21, 31, 41, 5, 6, 7, 8}, {1.0, -2.0, 3.0}},
    {"FractionalOffsets", {10, 20, 30, 40, 11, 21, 31, 41, 5, 6, 7, 8}, {0.5, 0.25, -0.125}},
    {"NegativeWidths", {-7, 20, -30, 40, 11, -21, 31, 41, 5, 6, -7, 8}, {0.0, 4.0, -1.0}},
    {"WidestWidths",
     {2147483647, 2147483647, 2147483647, 2147483647, -2147483647, 2147483647, 2147483647,
      2147483647, 2147483647, 2147483647, 2147483647, 2147483647},
     {4294967296.0, -4294967296.0, 0.0}},
    // Past the whole-offset range, and a fraction that rounds against the large widths.
    {"OffsetsPastTheWholeRange",
     {2147483647, 3, 2147483647, 5, 7, 2147483647, 9, 11, 13, 15, 17, 19},
     {8589934592.0, 1e300, 0.1}},
};

ModeRecord9931 Mode1Row() {
  ModeRecord9931 row = kModeTable9931[0];
  row.nMode = 1;
  row.nSubFrames = kSubFrames;
  row.nSlots = kSlots;
  row.nHighBits = 2;
  row.pTestCodes = kTestCodes9931H2.data();
  row.pCodeList = nullptr;
  row.nCodeListLen = 0;
  return row;
}

// Slots below the code's unit in every sub-frame, then the unit's slot where the sub-frame's
// bit is set, each added in turn.
double Reference(const ModeRecord9931& row, uint32_t code, double offset) {
  const OeWork9931& w = m_OeWork9931;
  const int64_t hi = code >> (16 - row.nHighBits);
  double sum = 0.0;
  for (int32_t r = 0; r < row.nSubFrames; ++r) {
    for (int64_t s = 0; s < hi && s < row.nSlots; ++s) sum += w.slotWidth[r * row.nSlots + s];
    const int32_t b = w.subFrameBit[r];
    if (hi < row.nSlots && b >= 0 && b < 32 && ((code >> b) & 1u) != 0) {
      sum += w.slotWidth[r * row.nSlots + hi] + offset;
    }
  }
  return sum;
}

class LevelLuminance9931Test : public ::testing::TestWithParam<LuminanceCase> {};

TEST_P(LevelLuminance9931Test, SumsInSlotOrder) {
  const LuminanceCase& c = GetParam();
  const ModeRecord9931 row = Mode1Row();
  std::memset(&m_OeWork9931, 0, sizeof m_OeWork9931);
  m_OeWork9931.subFrameBit[0] = 13;
  m_OeWork9931.subFrameBit[1] = 0;
  m_OeWork9931.subFrameBit[2] = 1;
  m_OeWork9931.gammaExp = 2.2;
  std::copy(c.widths.begin(), c.widths.end(), m_OeWork9931.slotWidth);
  OeCtx9931 ctx{};
  ctx.record = &row;
  ctx.fullScale = 65535.0;
  ctx.subFramesF = kSubFrames;
  const LevelMix9931 mix = {{c.offsets[0], c.offsets[1], c.offsets[2]}, {0, 0, 0}, {1, 1, 1}};
  ASSERT_EQ(CalcLevelLuminance9931(&ctx, &mix), &ctx);
  for (int32_t t = 0; t < 256; ++t) {
    for (int32_t x = 0; x < 3; ++x) {
      const double want = Reference(row, row.pTestCodes[t], c.offsets[x]);
      ASSERT_EQ(std::bit_cast<uint64_t>(m_OeWork9931.levelLum[x][t]), std::bit_cast<uint64_t>(want))
          << "test level " << t << " colour " << x << ": " << m_OeWork9931.levelLum[x][t]
          << " against " << want;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Mixes, LevelLuminance9931Test, ::testing::ValuesIn(kLuminanceCases),
                         [](const ::testing::TestParamInfo<LuminanceCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace lp
