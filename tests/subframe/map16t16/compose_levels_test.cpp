// The composed code of every level (nLevelToCode) is what the last colour's packed tables give
// that level: H x 512 from its coarse entry, then the middle code and the fine code that the
// middle bucket res + k leads to, through the middle and fine sets the entry's H selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "subframe/map16t16/grey_step_tables.h"
#include "subframe/map16t16/map16t16_params.h"
#include "subframe/map16t16/table_builders.h"
#include "subframe/state.h"

namespace lp {
namespace {

using Curve = std::array<double, 256>;

struct Packed {
  std::array<uint16_t, 1024> fine{};
  std::array<uint16_t, 1024> mid{};
  std::array<uint16_t, 2048> coarse{};
};

// Blue, the last colour, is block 2 of each output.
constexpr int32_t kBlue = 2;

uint32_t Coarse(const Packed& p, int32_t j) {
  const int32_t at = 2 * (256 * kBlue + j);
  return p.coarse[at] | (uint32_t{p.coarse[at + 1]} << 16);
}
uint32_t Mid(const Packed& p, int32_t set, int32_t e) { return p.mid[256 * kBlue + 128 * set + e]; }
uint32_t FineCode(const Packed& p, int32_t set, int32_t i) {
  const uint16_t pair = p.fine[256 * kBlue + 128 * set + i / 2];
  return i % 2 == 0 ? pair & 0xFFu : pair >> 8;
}

// Bits of H whose absence keeps the middle stage on set A, by window size.
int32_t MiddleSetShift(int32_t steps) {
  int32_t t = 3;
  for (int32_t size = 8; t < 7 && steps > size; size *= 2) ++t;
  return 7 - t;
}

struct CurveCase {
  const char* name;
  double gamma;  // blue's curve: the grey-step codes to this power, scaled to 65535
  bool pastLastBucket;
};

class ComposeLevelsTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ComposeLevelsTest, EveryLevelTakesThePackedTablesCode) {
  Curve linear{};
  Curve blue{};
  for (int32_t i = 0; i < 255; ++i) {
    linear[i] = GreySteps8[i];
    blue[i] = 65535.0 * std::pow(GreySteps8[i] / 65535.0, GetParam().gamma);
  }
  linear[255] = blue[255] = 65535;
  Packed p;
  Curve red = linear, green = linear;
  const Map16t16Params& params = m_Map16t16Params[0];
  Build16t16TablesQuom(&params, 8, red, green, blue, GreySteps8.data(), p.fine, p.mid, p.coarse,
                       nullptr, 0);
  const int32_t shift = MiddleSetShift(params.nSteps);
  int32_t checked = 0;
  int32_t pastLast = 0;
  for (int32_t j = 0; j < 256; ++j) {
    const int32_t h = static_cast<int32_t>(Coarse(p, j) >> 11);
    const int32_t res = static_cast<int32_t>(Coarse(p, j) & 2047u);
    // The packing clamps a residue to its field: only unclamped entries tell the composition.
    if (res < 1 || res > 2046) continue;
    const int32_t midSet = (h >> shift) == 0 ? 0 : 1;
    const int32_t fineSet = h == 0 ? 0 : 1;
    for (int32_t k = 0; k < 256; ++k) {
      // Past the last middle bucket a level takes the last one.
      const int32_t r = std::min(res + k, 2047);
      const uint32_t mid = Mid(p, midSet, r >> 4);
      const int32_t midRes = static_cast<int32_t>(mid & 0xFFu);
      // A packed 0 may stand for a negative residue; 255 stands for any residue from 255 up,
      // which leads to the last fine bucket as 255 does.
      if (midRes < 1) continue;
      const uint32_t expected = static_cast<uint32_t>(h) * 512u + (mid >> 8) * 32u +
                                FineCode(p, fineSet, std::min(midRes + (r & 15), 255));
      ASSERT_EQ(m_16t16WorkBlock.nLevelToCode[256 * j + k], expected) << "level " << 256 * j + k;
      ++checked;
      if (res + k > 2047) ++pastLast;
    }
  }
  // Most levels are checked.
  EXPECT_GT(checked, 30000);
  // Levels past the last middle bucket are among them where the curve leads there.
  if (GetParam().pastLastBucket) {
    EXPECT_GT(pastLast, 0);
  }
}

const CurveCase kCurves[] = {
    {"Linear", 1.0, false}, {"Gamma22", 2.2, false}, {"Gamma05", 0.5, true}};

INSTANTIATE_TEST_SUITE_P(Curves, ComposeLevelsTest, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lp
