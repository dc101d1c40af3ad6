// The chip-22 engine: slice lengths and frame slicing, the scan-count rule, gamma targets,
// the 512 unit shares, the code tables, the image words, the Oetable.txt listing and a whole
// generation through the exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/level_code.h"
#include "core/numeric.h"
#include "drivers/engines/gen_param_buf_id22.h"
#include "drivers/engines/oe_slices_id22.h"
#include "drivers/engines/oe_table_dump_id22.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "platform/text_file.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// ---- Slice lengths and frame slicing

TEST(SliceTableId22Test, UnitSlicesThenTheBuiltInLengthsContinuedByTheirPattern) {
  EXPECT_EQ(InitOeSliceTableId22(32), 63);
  EXPECT_EQ(std::accumulate(SliceLenTableId22, SliceLenTableId22 + 63, 0), 4653);
  EXPECT_EQ(SliceLenTableId22[31], 1);
  EXPECT_EQ(SliceLenTableId22[62], 765);

  EXPECT_EQ(InitOeSliceTableId22(8), 63);
  EXPECT_EQ(std::accumulate(SliceLenTableId22, SliceLenTableId22 + 40, 0), 5522);
  // Past 893 the steps go on: a fourth step of 128, then four of 256, four of 512, ...
  const int32_t continued[] = {1021, 1277, 1533, 1789, 2045, 2557};
  for (int32_t j = 0; j < 6; ++j) EXPECT_EQ(SliceLenTableId22[40 + j], continued[j]) << j;
  EXPECT_EQ(SliceLenTableId22[62], 49149);
}

struct SplitCase {
  const char* name;
  int32_t frm, frmlen, unitSlices;
  int32_t nt, last, rowSum;
  int32_t rows;  // frames written
};

class SplitFrameSlicesId22Test : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFrameSlicesId22Test, CutsEveryFrameAlongTheTable) {
  const SplitCase& c = GetParam();
  std::vector<int32_t> slices(8192 + 1, -7);
  int32_t nt = 0;
  int32_t total = 0;
  SplitFrameSlicesId22(std::span<int32_t>(slices.data(), 8192), c.frm, c.frmlen, c.unitSlices, &nt,
                       &total);
  ASSERT_EQ(nt, c.nt);
  EXPECT_EQ(slices[static_cast<size_t>(nt - 1)], c.last);
  EXPECT_EQ(std::accumulate(slices.begin(), slices.begin() + nt, 0), c.rowSum);
  EXPECT_EQ(total, c.rowSum * c.rows);
  for (int32_t f = 1; f < c.rows; ++f) {
    EXPECT_TRUE(std::equal(slices.begin(), slices.begin() + nt, slices.begin() + f * nt)) << f;
  }
  EXPECT_EQ(slices[static_cast<size_t>(c.rows * nt)], -7);
}

const SplitCase kSplitCases[] = {
    {"Frame100With8UnitSlices", 1, 100, 8, 19, 20, 100, 1},
    {"Frame100With32UnitSlices", 1, 100, 32, 42, 13, 100, 1},
    {"RunningSumGivesFullSlices", 1, 80, 8, 18, 17, 80, 1},
    {"Frame4653FillsAll63", 1, 4653, 32, 63, 765, 4653, 1},
    {"Frame5000Leaves347Unplaced", 1, 5000, 32, 63, 765, 4653, 1},
    {"ShortFrameOfUnitSlices", 1, 5, 8, 5, 1, 5, 1},
    {"EqualRowsForEveryFrame", 3, 100, 8, 19, 20, 100, 3},
    {"NoFrameCountsAsOne", 0, 100, 8, 19, 20, 100, 1},
    {"FrameCountLimitedTo64", 200, 100, 8, 19, 20, 100, 64},
    {"EmptyFrameTakesOneClock", 2, -5, 32, 1, 1, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Frames, SplitFrameSlicesId22Test, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitFrameSlicesId22Test, WritesOnlyTheRowsTheTableHolds) {
  std::vector<int32_t> slices(50 + 1, -7);
  int32_t nt = 0;
  int32_t total = 0;
  SplitFrameSlicesId22(std::span<int32_t>(slices.data(), 50), 64, 100, 8, &nt, &total);
  EXPECT_EQ(nt, 19);
  EXPECT_EQ(total, 200);  // two rows of 19 fit
  EXPECT_EQ(slices[38], -7);
  EXPECT_EQ(slices[50], -7);
}

// ---- The engine on a scratch image

class GenParamBufId22Test : public test::SandboxTest {
 protected:
  // 16 scan lines: 8 unit slices and code layout 0, unless a test says otherwise.
  static void Run(int32_t frmlen, int32_t frm, double brightness = 100.0, uint32_t scans = 16,
                  int32_t gammaStart = 2, int32_t gammaStep = 1) {
    m_nScanNum = scans;
    GenParamBufId22(usMain, frmlen, frm, 2.8, brightness, gammaStart, gammaStep);
  }
  static const OeWorkId22& W() { return OeParaId22; }
  static const OeOutputId22& T() { return OeTablesId22; }
  static int32_t UnitSum() { return std::accumulate(W().nSliceUnits, W().nSliceUnits + W().nt, 0); }
  // Every slice but the last of the last frame.
  static int32_t SumButLast() {
    const int32_t n = W().frm * W().nt;
    return std::accumulate(W().nSlice, W().nSlice + n, 0) - W().nSlice[n - 1];
  }
};

struct ScanCase {
  const char* name;
  uint32_t scans;
  int32_t unitSlices, dismode;
};

class GenParamBufId22ScanRule : public GenParamBufId22Test,
                                public ::testing::WithParamInterface<ScanCase> {};

TEST_P(GenParamBufId22ScanRule, FewScanLinesTake32UnitSlicesAndLayout1) {
  const ScanCase& c = GetParam();
  Run(100, 4, 100.0, c.scans);
  EXPECT_EQ(W().nUnitSlices, c.unitSlices);
  EXPECT_EQ(W().dismode, c.dismode);
  EXPECT_EQ(W().nt, c.unitSlices == 32 ? 42 : 19);
}

INSTANTIATE_TEST_SUITE_P(Scans, GenParamBufId22ScanRule,
                         ::testing::Values(ScanCase{"Scans8", 8, 32, 1},
                                           ScanCase{"Scans9", 9, 8, 0},
                                           ScanCase{"Scans1", 1, 32, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrightCase {
  const char* name;
  double brightness;
  int32_t top;
};

class GenParamBufId22Targets : public GenParamBufId22Test,
                               public ::testing::WithParamInterface<BrightCase> {};

TEST_P(GenParamBufId22Targets, RiseFromZeroToTheBrightnessOfFullScale) {
  Run(406, 64, GetParam().brightness);
  EXPECT_EQ(T().nGammaTarget[0], 0);
  EXPECT_EQ(T().nGammaTarget[255], GetParam().top);
  for (int32_t l = 1; l < 256; ++l) EXPECT_LE(T().nGammaTarget[l - 1], T().nGammaTarget[l]) << l;
  EXPECT_EQ(usMain[5120 + 255], GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Brightness, GenParamBufId22Targets,
                         ::testing::Values(BrightCase{"Full", 100.0, 65535},
                                           BrightCase{"Half", 50.0, 32768},
                                           BrightCase{"Quarter", 25.0, 16384}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenParamBufId22Test, MinimumStepsFollowTheGammaStartAndStep) {
  // T = 64 x 406 = 25984: first = trunc(2000 x 65536 / T + 1) = 5045; a step of 0 gives 1.
  Run(406, 64, 100.0, 16, 2000, 0);
  EXPECT_EQ(W().nGammaInc[1], 5045);
  for (int32_t l = 2; l < 256; ++l) EXPECT_GE(W().nGammaInc[l], 1) << l;
  EXPECT_EQ(W().nGammaCum[255], std::accumulate(W().nGammaInc + 1, W().nGammaInc + 256, 0));
  EXPECT_EQ(W().nShift, 0);  // 25984 clocks need 16 bits
}

struct ShareCase {
  const char* name;
  int32_t frmlen, frm;
  uint32_t scans;
};

class GenParamBufId22Shares : public GenParamBufId22Test,
                              public ::testing::WithParamInterface<ShareCase> {};

TEST_P(GenParamBufId22Shares, UnitsAddUpTo512) {
  const ShareCase& c = GetParam();
  Run(c.frmlen, c.frm, 100.0, c.scans);
  EXPECT_EQ(UnitSum(), 512);
  for (int32_t s = 32; s < W().nt; ++s) EXPECT_GE(W().nSliceUnits[s], 1) << s;
}

INSTANTIATE_TEST_SUITE_P(Frames, GenParamBufId22Shares,
                         ::testing::Values(ShareCase{"Frame100Layout1", 100, 64, 8},
                                           ShareCase{"Frame4653Layout1", 4653, 1, 8},
                                           ShareCase{"Frame406Layout0", 406, 64, 16},
                                           ShareCase{"Frame2000Layout0", 2000, 8, 16},
                                           ShareCase{"Frame30000Layout0", 30000, 64, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fewer than 32 slices: nothing is pooled and the correction walk hands out all 512 units,
// from the last slice down to slice 2 and round again.
TEST_F(GenParamBufId22Test, ShortFrameGetsItsUnitsFromTheCorrectionWalk) {
  Run(20, 1, 100.0, 8);
  ASSERT_EQ(W().nt, 20);
  EXPECT_EQ(W().nSliceUnits[0], 0);
  EXPECT_EQ(W().nSliceUnits[1], 0);
  for (int32_t s = 2; s < 12; ++s) EXPECT_EQ(W().nSliceUnits[s], 28) << s;
  for (int32_t s = 12; s < 20; ++s) EXPECT_EQ(W().nSliceUnits[s], 29) << s;
}

// ---- Code tables

// Layout 0: inside the unit slices a time value is its own code.
TEST_F(GenParamBufId22Test, Layout0CodesTimeValuesInsideTheUnitSlicesAsThemselves) {
  Run(406, 64);
  ASSERT_EQ(W().nt, 26);
  const int32_t butLast = SumButLast();
  EXPECT_EQ(butLast, 64 * 406 - 55);
  EXPECT_EQ(T().nCode3072[0], 0u);
  for (int32_t i = 0; i < 512; ++i) {
    const int32_t v = TruncI32(i * static_cast<double>(butLast) / 65535);
    ASSERT_LT(v, 8 * 64);
    EXPECT_EQ(T().nCode3072[i], static_cast<uint32_t>(v)) << i;
  }
  EXPECT_EQ(T().nDirtCode[0], 0u);
}

// Layout 0 walks at most 16 long slices: the top level stops at k = 16 with 512 on top of
// bit 9. v = 25929 - 512 - 64 x 282 = 7369 left in slice 24 (61 clocks): q = 120.
TEST_F(GenParamBufId22Test, Layout0WalkStopsAfter16LongSlices) {
  Run(406, 64);
  EXPECT_EQ(T().nDirtCode[255], 16u * 32 + 512 + (120 >> 1));
}

// Layout 1: the top level falls in the last slice (k = 9, 13 clocks) with q = frm - 1.
TEST_F(GenParamBufId22Test, Layout1TopLevelFallsInTheLastSliceOfTheLastFrame) {
  Run(100, 64, 100.0, 8);
  ASSERT_EQ(W().nt, 42);
  EXPECT_EQ(T().nDirtCode[255], (1u << 17) + 1u * 64 + 512 + 63);
  EXPECT_EQ(T().nCode3072[3071], T().nDirtCode[255]);
  // v = 33 inside the unit slices: r = 1, frame count 1.
  const int32_t butLast = SumButLast();
  EXPECT_EQ(TruncI32(339 * static_cast<double>(butLast) / 65535), 33);
  EXPECT_EQ(T().nCode3072[339], 1u * 64 + 1);
}

// One frame of 32 unit slices: slice s starts at 32 s of the 1024 positions. Two frames:
// frame 1 (level 32 in the frame order) starts half-way.
TEST_F(GenParamBufId22Test, PositionTableMarksSliceAndFrameStarts) {
  Run(100, 1, 100.0, 8);
  for (int32_t i = 0; i < 1024; ++i) ASSERT_EQ(T().nPosTable[i], (i / 32) * 64) << i;
  Run(100, 2, 100.0, 8);
  EXPECT_EQ(T().nLevelMap[0], 0);
  EXPECT_EQ(T().nLevelMap[1], 32);
  for (int32_t i = 0; i < 1024; ++i) {
    ASSERT_EQ(T().nPosTable[i], ((i % 512) / 16) * 64 + (i >= 512 ? 32 : 0)) << i;
  }
}

// With 8 unit slices the pooled share sits on slice 31, past the unit slices.
TEST_F(GenParamBufId22Test, UnitCodesOfThePooledShareTakeTheSlice31Form) {
  Run(2000, 1);
  ASSERT_GT(W().nt, 32);
  ASSERT_GT(W().nSliceUnits[31], 1);
  EXPECT_EQ(T().nUnitCode[0], 31u * 4096);
  EXPECT_EQ(T().nUnitCode[1], 31u * 4096 + static_cast<uint32_t>(EncodeLevelCode12(128)));
  Run(100, 64, 100.0, 8);  // 32 unit slices: the pooled units code themselves
  EXPECT_EQ(T().nUnitCode[100], static_cast<uint32_t>(EncodeLevelCode12(100 * 128)));
}

// ---- Image words

TEST_F(GenParamBufId22Test, WritesOnlyTheDmAreaOfTheImage) {
  std::fill(usMain, usMain + kMainWords, 0xEEEE);
  Run(406, 64);
  EXPECT_EQ(usMain[2047], 0xEEEE);
  EXPECT_EQ(usMain[5632], 0xEEEE);
  for (uint32_t w = 933; w < 1024; ++w) ASSERT_EQ(usMain[w], 0xEEEE) << w;
  for (int32_t i = 0; i < 512; ++i) {
    ASSERT_EQ(usMain[4096 + 2 * i], T().nUnitCode[i] & 0xFFFF) << i;
    ASSERT_EQ(usMain[4097 + 2 * i], (T().nUnitCode[i] >> 16) & 3) << i;
    ASSERT_EQ(usMain[2049 + 2 * i] >> 8, T().nLevelMap[std::min(i, 63)]) << i;
  }
  for (int32_t j = 0; j < 64; ++j) {
    EXPECT_EQ(usMain[3072 + j], T().nSliceFloat[j] & 0xFFFF);
    EXPECT_EQ(usMain[3136 + j], usMain[3072 + j]);
    EXPECT_EQ(usMain[3200 + j], usMain[3072 + j]);
  }
  for (uint32_t w = 3264; w < 4096; ++w) ASSERT_EQ(usMain[w], 0) << w;
  for (int32_t l = 0; l < 256; ++l) ASSERT_EQ(usMain[5376 + l], T().nDirtCode[l] & 0xFFFF);
}

TEST_F(GenParamBufId22Test, NullImageComputesAndWritesNothing) {
  std::fill(usMain, usMain + kMainWords, 0xEEEE);
  m_nScanNum = 16;
  EXPECT_EQ(GenParamBufId22(nullptr, 406, 64, 2.8, 100.0, 2, 1), 0);
  EXPECT_EQ(W().nt, 26);
  EXPECT_EQ(usMain[5120 + 255], 0xEEEE);
}

struct ExtremeCase {
  const char* name;
  int32_t frmlen, frm;
  double gamma, brightness;
  int32_t gammaStart, gammaStep;
  uint32_t scans;
};

class GenParamBufId22Extremes : public GenParamBufId22Test,
                                public ::testing::WithParamInterface<ExtremeCase> {};

// Arguments outside what the generation passes stay inside the tables and still share 512
// units among the slices.
TEST_P(GenParamBufId22Extremes, StayInsideTheTables) {
  const ExtremeCase& c = GetParam();
  m_nScanNum = c.scans;
  EXPECT_EQ(
      GenParamBufId22(usMain, c.frmlen, c.frm, c.gamma, c.brightness, c.gammaStart, c.gammaStep),
      0);
  EXPECT_GE(W().frm, 1);
  EXPECT_LE(W().frm, 64);
  EXPECT_LE(W().frm * W().nt, 8192);
  EXPECT_EQ(UnitSum(), 512);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, GenParamBufId22Extremes,
    ::testing::Values(ExtremeCase{"LongestFrame", INT32_MAX, 255, 2.8, 100.0, 2, 1, 16},
                      ExtremeCase{"LongestFrameLayout1", INT32_MAX, 64, 2.8, 100.0, 2, 1, 8},
                      ExtremeCase{"NoFrame", 0, 0, 2.8, 100.0, 2, 1, 16},
                      ExtremeCase{"NegativeFrame", -100, -3, 2.8, 100.0, 2, 1, 8},
                      ExtremeCase{"GammaZero", 406, 64, 0.0, 100.0, 2, 1, 16},
                      ExtremeCase{"NegativeBrightness", 406, 64, 2.8, -50.0, 2, 1, 16},
                      ExtremeCase{"HugeGammaStart", 1, 1, 2.8, 255.0, INT32_MAX, INT32_MAX, 8},
                      ExtremeCase{"NegativeGammaSteps", 406, 64, 2.8, 100.0, -70000, -9, 16}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Oetable.txt

std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + end.size();
  }
  EXPECT_EQ(from, text.size());
  return lines;
}

TEST_F(GenParamBufId22Test, DumpListsSlicesCodesAndTargetsWithCrCrLf) {
  Run(100, 1, 100.0, 8);
  OeParaId22.div = 4;
  {
    platform::TextWriter file(sandbox_.File("Oetable.txt").string());
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(DumpOeTableId22(&file), 0);
  }
  const std::vector<std::string> lines = Lines(sandbox_.ReadFile("Oetable.txt"), "\r\r\n");
  ASSERT_EQ(lines.size(), 5u + 1 + 1 + 3072 + 1 + 256);
  EXPECT_EQ(lines[0], "nt=42");
  EXPECT_EQ(lines[1], "frm=1");
  EXPECT_EQ(lines[2], "frmlen=100");
  EXPECT_EQ(lines[3], "dismode=1");
  EXPECT_EQ(lines[4], "div=4");
  std::string slices = "00:";
  for (int32_t i = 0; i < 32; ++i) slices += "\t1";
  for (const char* s : {"1", "2", "3", "4", "5", "7", "9", "11", "13", "13"}) {
    slices += std::string("\t") + s;
  }
  EXPECT_EQ(lines[5], slices + "\t\t\t100");
  EXPECT_EQ(lines[6], "============16t16v1.2=============");
  EXPECT_EQ(lines[7], "0000:\t00000");
  EXPECT_EQ(lines[7 + 3071], "3071:\t20240");  // bits 17..19 set, still five digits
  EXPECT_EQ(lines[7 + 3072], "============dirt gamma=============");
  EXPECT_EQ(lines[8 + 3072], "000:\t00000\t     0");
  char top[32];
  std::snprintf(top, sizeof top, "255:\t%05x\t 65535", static_cast<unsigned>(T().nDirtCode[255]));
  EXPECT_EQ(lines.back(), top);
}

TEST(DumpOeTableId22Test, NoFileWritesNothing) { EXPECT_EQ(DumpOeTableId22(nullptr), 0); }

// ---- A whole generation through the exports

class GenerationId22Test : public test::SandboxTest {
 protected:
  // Register k of colour c.
  static constexpr uint32_t RegisterWord(uint32_t k, uint32_t c) { return 39 + 3 * k + c; }
};

// 16 scan lines, shift-clock divider 3, 125 MHz, 60 Hz, 64 sub-frames, deltaK 0.6: x = 2712.67
// clocks per sub-frame, divider 4 (N0_INI0 2), frame length trunc(x / 4 x 0.6) = 406.
TEST_F(GenerationId22Test, LoadedImageGeneratesRegistersAndEngineTables) {
  iniDLL6619(22);
  test::ImageBuilder b(1024);
  b.StoredChipId(22).Word(3, (15 << 8) | 3).Word(4, 256).Field(1009, 0, 7, 50);
  // CURRW1_G = 0x1FF: bits 5..8 of green register 6 and bits 0..4 of green register 7.
  b.Word(RegisterWord(6, 1), 0x1E0).Word(RegisterWord(7, 1), 0x01F);
  const std::vector<uint8_t> bytes = b.Bytes();
  ASSERT_EQ(loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size())), LP_OK);

  std::vector<uint16_t> out(6144, 0xEEEE);
  ASSERT_EQ(GetGenParamToBuf6619(out.data(), 12288), LP_OK);

  for (uint32_t k = 0; k < 24; ++k) {
    for (uint32_t c = 0; c < 3; ++c) {
      uint16_t expected = 0x200;
      if (k == 2) expected = 2;  // N0_INI0 from the divider
      if (c == 1 && k == 6) expected = 0x1E0;
      if (c == 1 && k == 7) expected = 0x01F;
      EXPECT_EQ(out[RegisterWord(k, c)], expected) << k << ' ' << c;
    }
  }
  EXPECT_EQ(OeParaId22.frmlen, 406);
  EXPECT_EQ(OeParaId22.frm, 64);
  EXPECT_EQ(OeParaId22.div, 4);
  EXPECT_EQ(OeParaId22.nt, 26);
  // Gamma targets at half brightness; the frame order keeps all 64 levels.
  EXPECT_EQ(out[5120], 0);
  EXPECT_EQ(out[5120 + 255], 32768);
  EXPECT_EQ(out[5376], 0);
  for (uint32_t i = 0; i < 512; ++i) EXPECT_EQ(out[2049 + 2 * i] >> 8, std::min(i, 63u)) << i;
  for (uint32_t j = 0; j < 64; ++j) EXPECT_EQ(out[3136 + j], out[3072 + j]);
  for (uint32_t w = 3264; w < 4096; ++w) ASSERT_EQ(out[w], 0) << w;
  // Unit 511 is the last of slice 25's 22 units: 25 x 4096 + code12(21 x 128) = 0x19750.
  EXPECT_EQ(out[4096 + 2 * 511], 0x9750);
  EXPECT_EQ(out[4097 + 2 * 511], 1);
  const std::string header = "nt=26\r\r\nfrm=64\r\r\nfrmlen=406\r\r\ndismode=0\r\r\ndiv=4\r\r\n";
  EXPECT_EQ(sandbox_.ReadFile("Oetable.txt").substr(0, header.size()), header);
}

}  // namespace
}  // namespace lp
