// The parameter buffer generation: statuses, the re-entry guard, the packet counter, the part
// lengths, which image is handed out, the driver block in stored group order, chip id 22's
// frame, the 9937 open-detection snapshot and the 32-bit-word chips.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/generation_state.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/oe/build_clock_oe_9937.h"
#include "drivers/state.h"
#include "ledparam.h"
#include "output/gen_param_buf.h"
#include "params/timing.h"
#include "regfields/reg_fields_9832.h"
#include "subframe/state.h"
#include "support/generation_images.h"
#include "support/sandbox.h"
#include "support/watchdog.h"

namespace lp {
namespace {

using test::FamilyImage;
using test::Generate;
using test::ImageBuilder;
using test::Load;

std::vector<uint16_t> MainImage() { return std::vector<uint16_t>(usMain, usMain + kMainWords); }

// The packet counter as the card reads it: word 28 bits 12..13 and word 12 bits 12..15.
uint32_t CounterIn(const uint16_t* words) {
  return ((words[12] >> 12) & 0xFu) << 2 | ((words[28] >> 12) & 3u);
}

void PutCounter(uint32_t value) {
  usMain[28] = static_cast<uint16_t>((usMain[28] & 0xCFFFu) | (value & 3u) << 12);
  usMain[12] = static_cast<uint16_t>((usMain[12] & 0x0FFFu) | (value >> 2) << 12);
}

class GenParamBufTest : public test::SandboxTest {};

// ---- Statuses and the re-entry guard

TEST_F(GenParamBufTest, WithoutAnImageBothExportsReturn5) {
  iniDLL6619(5);
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  EXPECT_EQ(status, LP_NOT_LOADED);
  EXPECT_EQ(out[0], 0xEEEE);
  EXPECT_EQ(bGenerating, 0u);
  uint32_t lengths[4] = {};
  uint32_t parts = 0;
  EXPECT_EQ(GetGenParamBufLen6619(4, lengths, &parts), LP_NOT_LOADED);
}

TEST_F(GenParamBufTest, AnEmptyCandidateListReturns7AndStepsNothing) {
  iniDLL6619(5);
  // A 1 MHz clock leaves no mode any time.
  ASSERT_EQ(Load(FamilyImage(5).Field(1000, 8, 15, 1)), LP_CANNOT_COMPUTE);
  ASSERT_EQ(m_nRefreshRateNum, 0u);
  const std::vector<uint16_t> before = MainImage();
  uint32_t status = 0;
  Generate(4096, &status);
  EXPECT_EQ(status, LP_CANNOT_COMPUTE);
  EXPECT_TRUE(MainImage() == before);
}

struct LengthCase {
  const char* name;
  bool withBuffer;
  int32_t bytes;
  uint32_t status;
};

class GenParamLengthTest : public ::testing::TestWithParam<LengthCase> {};

// A refused length returns before the counter steps; an accepted one copies length / 2 words.
TEST_P(GenParamLengthTest, LengthIsCheckedBeforeAnyWordChanges) {
  test::Sandbox sandbox;
  const LengthCase& c = GetParam();
  iniDLL6619(5);
  ASSERT_EQ(Load(FamilyImage(5)), LP_OK);
  PutCounter(9);
  std::vector<uint16_t> out(kMainWords + 1, 0xEEEE);
  EXPECT_EQ(GetGenParamToBuf6619(c.withBuffer ? out.data() : nullptr, c.bytes), c.status);
  const bool ran = c.status == LP_OK;
  EXPECT_EQ(CounterIn(usMain), ran && c.bytes != 0 ? 10u : 9u);
  const size_t copied = ran && c.withBuffer ? static_cast<size_t>(c.bytes / 2) : 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i < copied) ASSERT_EQ(out[i], usMain[i]) << "word " << i;
    else ASSERT_EQ(out[i], 0xEEEE) << "word " << i;
  }
}

const LengthCase kLengthCases[] = {
    {"Zero", true, 0, LP_CANNOT_COMPUTE},
    {"AboveTheImage", true, 65537, LP_CANNOT_COMPUTE},
    {"Negative", true, -2, LP_CANNOT_COMPUTE},
    {"NegativeWithoutBuffer", false, -4096, LP_CANNOT_COMPUTE},
    {"WholeImage", true, 65536, LP_OK},
    {"OddLength", true, 4097, LP_OK},
    {"NoBufferAndZero", false, 0, LP_OK},
    {"NoBufferWithALength", false, 4096, LP_OK},
};

INSTANTIATE_TEST_SUITE_P(Lengths, GenParamLengthTest, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenParamBufTest, ANestedCallDoesNothingAndKeepsTheFlag) {
  iniDLL6619(5);
  ASSERT_EQ(Load(FamilyImage(5)), LP_OK);
  const std::vector<uint16_t> before = MainImage();
  bGenerating = 1;  // as while a generator runs a setter that generates again
  uint32_t status = 7;
  std::vector<uint16_t> out = Generate(4096, &status);
  EXPECT_EQ(status, LP_OK);
  EXPECT_EQ(out[0], 0xEEEE);
  EXPECT_TRUE(MainImage() == before);
  EXPECT_EQ(bGenerating, 1u);

  bGenerating = 0;
  out = Generate(4096, &status);
  EXPECT_EQ(status, LP_OK);
  EXPECT_EQ(out[0], usMain[0]);
  EXPECT_EQ(bGenerating, 0u);
}

TEST_F(GenParamBufTest, ANullBufferRunsTheWholeGeneration) {
  iniDLL6619(20);
  ASSERT_EQ(Load(FamilyImage(20)), LP_OK);
  PutCounter(3);
  EXPECT_EQ(GetGenParamToBuf6619(nullptr, 4096), LP_OK);
  EXPECT_EQ(CounterIn(usMain), 4u);
  // The generation went on to its dumps.
  EXPECT_EQ(sandbox_.ReadFile("pm_read_9929.dat").size(), 4096u / 2 * 7);
}

// ---- Packet counter

class PacketCounterTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PacketCounterTest, StepsFrom63To0AndOnlyWithALength) {
  test::Sandbox sandbox;
  iniDLL6619(GetParam());
  ASSERT_EQ(Load(FamilyImage(GetParam())), LP_OK);
  PutCounter(62);
  uint32_t status = 0;
  std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(CounterIn(out.data()), 63u);
  out = Generate(4096, &status);
  EXPECT_EQ((out[28] >> 12) & 3u, 0u);
  EXPECT_EQ((out[12] >> 12) & 0xFu, 0u);
  EXPECT_EQ(GetGenParamToBuf6619(nullptr, 0), LP_OK);
  EXPECT_EQ(CounterIn(usMain), 0u);
  EXPECT_EQ(GetGenParamToBuf6619(nullptr, 4096), LP_OK);
  EXPECT_EQ(CounterIn(usMain), 1u);
}

INSTANTIATE_TEST_SUITE_P(Chips, PacketCounterTest,
                         ::testing::Values(5u, 9u, 20u, 22u, 24u, 28u, 33u),
                         [](const auto& info) { return "Chip" + std::to_string(info.param); });

// ---- Part lengths

struct PartCase {
  const char* name;
  uint32_t chip;
  uint32_t version;
  uint32_t version16to16;
  uint32_t quom;
  uint32_t lengths[4];
};

class PartLengthTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartLengthTest, ReportsTheFourPartsOfTheChip) {
  const PartCase& c = GetParam();
  nchipID = c.chip;
  m_nVersionID = c.version;
  m_n16to16Version = c.version16to16;
  m_nQuomMode = c.quom;
  bLoad = 1;
  uint32_t lengths[4] = {};
  uint32_t parts = 0;
  ASSERT_EQ(GetGenParamBufLen6619(4, lengths, &parts), LP_OK);
  EXPECT_EQ(parts, 4u);
  EXPECT_TRUE(std::equal(lengths, lengths + 4, c.lengths))
      << lengths[0] << " " << lengths[1] << " " << lengths[2] << " " << lengths[3];
}

constexpr uint32_t kL = 4096;
constexpr uint32_t kS = 2048;

const PartCase kPartCases[] = {
    {"Chip22", 22, 0, 0, 0, {kL, kS, kS, kL}},
    {"Chip24", 24, 15, 0, 0, {kL, kS, kS, kL}},
    {"Chip30", 30, 0, 3, 1, {kL, kS, kS, kL}},
    {"Chip36", 36, 0, 0, 0, {kL, kS, kS, kL}},
    {"Chip9", 9, 0, 0, 0, {kS, kS, kS, kL}},
    {"Chip11", 11, 12, 0, 0, {kS, kS, kS, kL}},
    {"Chip20", 20, 0, 0, 0, {kL, kS, kS, kL}},
    {"Chip17", 17, 0, 0, 0, {kL, kS, kS, kL}},
    {"Chip8Version9", 8, 9, 0, 0, {kL, kS, kS, kL}},
    {"Chip8Version3", 8, 3, 0, 0, {kS, kS, kS, kS}},
    {"Chip8Version3Quom", 8, 3, 0, 1, {kS, kS, kS, kL}},
    {"Chip5", 5, 0, 0, 0, {kS, kS, kS, kS}},
    {"Chip5Version16to16Is3", 5, 0, 3, 0, {kS, kS, kS, kL}},
    {"Chip10Quom", 10, 8, 2, 1, {kS, kS, kS, kL}},
    {"Chip6Version16to16Is2", 6, 5, 2, 0, {kS, kS, kS, kS}},
    {"WordChipEvenInQuomMode", 1, 0, 3, 1, {kS, kS, kS, kS}},
};

INSTANTIATE_TEST_SUITE_P(Chips, PartLengthTest, ::testing::ValuesIn(kPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenParamBufTest, PartLengthsNeedACountOf4AndTwoOutputs) {
  iniDLL6619(9);
  ASSERT_EQ(Load(FamilyImage(9)), LP_OK);
  uint32_t lengths[4] = {1, 1, 1, 1};
  uint32_t parts = 1;
  EXPECT_EQ(GetGenParamBufLen6619(3, lengths, &parts), LP_CANNOT_COMPUTE);
  EXPECT_EQ(GetGenParamBufLen6619(5, lengths, &parts), LP_CANNOT_COMPUTE);
  EXPECT_EQ(parts, 1u);
  EXPECT_EQ(lengths[0], 1u);
  EXPECT_EQ(GetGenParamBufLen6619(4, nullptr, &parts), LP_OUT_OF_RANGE);
  EXPECT_EQ(GetGenParamBufLen6619(4, lengths, nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(lengths[0], 1u);
  ASSERT_EQ(GetGenParamBufLen6619(4, lengths, &parts), LP_OK);
  const uint32_t expected[4] = {kS, kS, kS, kL};
  EXPECT_TRUE(std::equal(lengths, lengths + 4, expected));
}

// ---- Which image is handed out

struct SourceCase {
  const char* name;
  uint32_t hostChip;
  uint32_t imageWords;
  uint32_t ipVersion;
  bool changedSinceLoad;
  bool asLoaded;
};

class OutputSourceTest : public ::testing::TestWithParam<SourceCase> {};

// The image as loaded goes out only for chip ids 4 to 20 after a load of at least 8192
// bytes that nothing changed since, at IP versions 160 to 214.
TEST_P(OutputSourceTest, HandsOutTheImageAsLoadedOnlyWhereTheRuleSaysSo) {
  test::Sandbox sandbox;
  const SourceCase& c = GetParam();
  iniDLL6619(c.hostChip);
  ImageBuilder image = FamilyImage(c.hostChip, c.imageWords);
  // Chips 12, 17 and 20 always run the New16to16 form: an image without its bit changes.
  if (c.hostChip == 12 || c.hostChip == 17 || c.hostChip == 20) image.Field(998, 15, 15, 1);
  // Chip 12 stores the fix mode and value its OE step takes for this image, so that the
  // generation changes neither.
  if (c.hostChip == 12) image.Word(1015, 3).Word(1019, 2);
  ASSERT_EQ(Load(image), LP_OK);
  m_nIPVersion = c.ipVersion;
  if (c.changedSinceLoad) bUnchangedSinceLoad = 0;
  usMain[32000] = 0xBEEF;  // a working word beyond the load
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(65536, &status);
  ASSERT_EQ(status, LP_OK);
  if (c.asLoaded) {
    EXPECT_TRUE(std::equal(image.Words().begin(), image.Words().end(), out.begin()));
    EXPECT_EQ(out[32000], 0u);
    EXPECT_NE(CounterIn(out.data()), CounterIn(usMain));
  } else {
    EXPECT_EQ(out[32000], 0xBEEF);
    EXPECT_EQ(CounterIn(out.data()), CounterIn(usMain));
  }
}

const SourceCase kSourceCases[] = {
    {"Chip5LongLoadAt213", 5, 4500, 213, false, true},
    {"Chip5Exactly8192Bytes", 5, 4096, 213, false, true},
    {"Chip5ShortLoad", 5, 4095, 213, false, false},
    {"Chip5Changed", 5, 4500, 213, true, false},
    {"Chip5At160", 5, 4500, 160, false, true},
    {"Chip5At214", 5, 4500, 214, false, true},
    {"Chip5At159", 5, 4500, 159, false, false},
    {"Chip5At215", 5, 4500, 215, false, false},
    {"Chip20", 20, 4500, 213, false, true},
    {"Chip12", 12, 4500, 213, false, true},
    {"Chip9", 9, 4500, 213, false, true},
    {"Chip22", 22, 4500, 213, false, false},
    {"Chip24", 24, 4500, 213, false, false},
    {"Chip28", 28, 4500, 213, false, false},
    {"Chip33", 33, 4500, 213, false, false},
    {"Chip36", 36, 4500, 213, false, false},
};

INSTANTIATE_TEST_SUITE_P(Chips, OutputSourceTest, ::testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The driver block in stored group order

struct BlockCase {
  const char* name;
  uint32_t hostChip;
  uint32_t version;
  uint16_t word0;
  bool reversed;
};

class DriverBlockOrderTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(DriverBlockOrderTest, GroupsLeaveReversedWhereTheImageStoresThemSo) {
  test::Sandbox sandbox;
  const BlockCase& c = GetParam();
  iniDLL6619(c.hostChip);
  ASSERT_EQ(Load(FamilyImage(c.hostChip)), LP_OK);
  m_nVersionID = c.version;
  ICREGADDR = 385;
  usMain[0] = c.word0;
  for (uint32_t k = 0; k < 480; ++k) usMain[385 + k] = static_cast<uint16_t>(0x4000 + k);
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  for (uint32_t i = 0; i < 2048; ++i) {
    uint32_t source = i;
    if (c.reversed && i >= 385 && i < 865) {
      const uint32_t group = (i - 385) / 3;  // the stored group 159 - g holds group g
      source = 385 + 3 * (159 - group) + (i - 385) % 3;
    }
    ASSERT_EQ(out[i], usMain[source]) << "word " << i;
  }
}

const BlockCase kBlockCases[] = {
    {"Chip28ChainLayout", 28, 0, 1, true},
    {"Chip31ChainLayout", 31, 0, 7, true},
    {"Chip28OldLayout", 28, 0, 0, false},
    {"Chip24Version15", 24, 15, 1, true},
    {"Chip24FixedLayoutVersion15", 24, 15, 0, false},
    {"Chip24Version14", 24, 14, 1, false},
    {"Chip33", 33, 0, 1, false},
    {"Chip36", 36, 0, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Chips, DriverBlockOrderTest, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Chip 24 stores its driver block reversed only in the table layout (word 0 set) of IP version
// 15. The load puts such a block into working order; the generation and the hand-back store it
// again as it came, and every other image keeps its stored order in all three.
struct Chip24Case {
  const char* name;
  bool table;
  uint32_t version;
  bool reversed;
};

class Chip24BlockOrderTest : public test::SandboxTest,
                             public ::testing::WithParamInterface<Chip24Case> {};

TEST_P(Chip24BlockOrderTest, LoadGenerationAndHandBackAgree) {
  const Chip24Case& c = GetParam();
  iniDLL6619(24);
  const uint32_t block = c.table ? 385 : 69;  // ICREGADDR of the two layouts
  ImageBuilder image = c.table ? test::Image9937(c.version) : ImageBuilder(1024);
  if (!c.table) image.StoredChipId(24).IpVersion(c.version).Word(3, (15 << 8) | 3).Word(4, 256);
  for (uint32_t k = 0; k < 480; ++k) image.Word(block + k, static_cast<uint16_t>(0x1000 + k));
  ASSERT_EQ(Load(image), LP_OK);
  ASSERT_EQ(ICREGADDR, block);
  ASSERT_EQ(m_nVersionID, c.version);
  // Stored word i of the block holds working word StoredSource(i).
  const auto source = [&](uint32_t i) {
    if (!c.reversed || i < block || i >= block + 480) return i;
    return block + (i - block) % 3 + 3 * (159 - (i - block) / 3);
  };
  for (uint32_t i = block; i < block + 480; ++i) {
    ASSERT_EQ(usMain[source(i)], image.At(i)) << "decoded word " << i;
  }
  std::vector<uint16_t> handBack(2048, 0);
  ASSERT_EQ(getConfigBuffer6619(handBack.data(), 4096), LP_OK);
  for (uint32_t i = block; i < block + 480; ++i) ASSERT_EQ(handBack[i], image.At(i)) << i;

  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  ASSERT_EQ(getConfigBuffer6619(handBack.data(), 4096), LP_OK);
  for (uint32_t i = block; i < block + 480; ++i) {
    ASSERT_EQ(out[i], usMain[source(i)]) << "generated word " << i;
    ASSERT_EQ(handBack[i], out[i]) << "handed-back word " << i;
  }
}

const Chip24Case kChip24Cases[] = {
    {"TableVersion15", true, 15, true},
    {"TableVersion14", true, 14, false},
    {"FixedVersion15", false, 15, false},
    {"FixedVersion14", false, 14, false},
};

INSTANTIATE_TEST_SUITE_P(Layouts, Chip24BlockOrderTest, ::testing::ValuesIn(kChip24Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The example host's chip-24 image (table layout, IP version 15): its plan leaves the row
// remainder g at -19 and the scan block's last count L - sum - 1 at -207. Each field takes the
// value's own low bits (once 0) and its neighbours keep theirs.
TEST_F(GenParamBufTest, Chip24NegativeCountsKeepTheirFieldsLowBits) {
  iniDLL6619(24);
  ImageBuilder image(1024);
  const uint16_t words[][2] = {
      {0, 0x1},       {4, 0x20},      {9, 0xF00},   {10, 0xF},      {118, 0x82},  {122, 0xE2},
      {123, 0x384},   {124, 0x7FA},   {125, 0x17E}, {126, 0x366},   {127, 0x370}, {862, 0x11},
      {863, 0x22},    {864, 0x33},    {982, 0x20},  {1000, 0x6405}, {1004, 0x3C}, {1005, 0x3007},
      {1008, 0x3C01}, {1017, 0x1800}, {1020, 0xF00}};
  for (const auto& w : words) image.Word(w[0], w[1]);
  ASSERT_EQ(Load(image), LP_OK);
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  ASSERT_EQ(SCANADDR + 12, 238u);  // the last count of the scan block
  EXPECT_EQ((out[22] >> 4) & 0x3Fu, 64u - 19u);
  EXPECT_EQ(out[22] & ~0x3F0u, 0u);
  EXPECT_EQ(out[238] >> 3, 8192u - 207u);
  EXPECT_EQ(out[238] & 7u, 4u);  // bit 2: the row flag
}

// The generated buffer stores the block as the hand-back does: a loaded 9958 image with a
// block pattern comes back out in its stored order.
TEST_F(GenParamBufTest, The9958BufferKeepsTheBlockAsTheHandBackStoresIt) {
  iniDLL6619(28);
  ImageBuilder image = test::Image9958();
  for (uint32_t k = 0; k < 480; ++k) image.Word(385 + k, static_cast<uint16_t>(0x2000 + 7 * k));
  ASSERT_EQ(Load(image), LP_OK);
  ASSERT_NE(usMain[385], image.At(385));  // the working image holds the block un-reversed
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  std::vector<uint16_t> handBack(2048, 0);
  ASSERT_EQ(getConfigBuffer6619(handBack.data(), 4096), LP_OK);
  EXPECT_TRUE(std::equal(out.begin() + 385, out.begin() + 865, handBack.begin() + 385));
}

// ---- Chip id 22

struct ClockCase {
  const char* name;
  uint32_t sysClock;
  uint32_t divider;  // m_nShiftClockDiv
  int32_t expectedDivider;
  uint32_t n0Ini;
  int32_t frameLength;
};

class ClockPlanId22Test : public ::testing::TestWithParam<ClockCase> {};

// 16 scan lines, 60 Hz, 64 sub-frames, deltaK 0.5: x = sysClock x 4e6 / 61440 / divider.
TEST_P(ClockPlanId22Test, DividerAndFrameLengthFollowTheClocksPerSubFrame) {
  const ClockCase& c = GetParam();
  m_nSysClock = c.sysClock;
  m_nScanNum = 16;
  m_nFieldFrequence = 60;
  m_DefaultPara.nSubFrames = 64;
  m_nShiftClockDiv = c.divider;
  m_dDeltaK = 0.5;
  ClockPlanId22 plan{};
  ASSERT_TRUE(PlanClockId22(plan));
  EXPECT_EQ(plan.divider, c.expectedDivider);
  EXPECT_EQ(plan.n0Ini, c.n0Ini);
  EXPECT_EQ(plan.frameLength, c.frameLength);
}

const ClockCase kClockCases[] = {
    {"Under350", 5, 1, 1, 0, 162},          // x = 325.52
    {"Exactly350", 5376, 1000, 1, 0, 175},  // x = 350
    {"Under700", 10, 1, 2, 1, 162},         // x = 651.04
    {"Above700", 125, 1, 4, 2, 1017},       // x = 8138.02
    {"ShiftClockDivider2", 125, 2, 4, 2, 508},
    // 1074 x 4e6 does not fit in 32 bits; formed in 64 bits x = 69921.875.
    {"ClockAbove536MHz", 1074, 1, 4, 2, 8740},
};

INSTANTIATE_TEST_SUITE_P(Clocks, ClockPlanId22Test, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenParamBufTest, Chip22StoresTheDividerAndWritesItsEngineListing) {
  iniDLL6619(22);
  ASSERT_EQ(Load(test::ImageId22()), LP_OK);
  ClockPlanId22 plan{};
  ASSERT_TRUE(PlanClockId22(plan));
  reg9832::N0_INI0 = 9;
  uint32_t status = 0;
  Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(OeParaId22.div, plan.divider);
  EXPECT_EQ(reg9832::N0_INI0, plan.n0Ini);
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("Oetable.txt")));
  EXPECT_TRUE(std::filesystem::exists(sandbox_.File("pm_read_9929.dat")));
}

TEST_F(GenParamBufTest, Chip22WithAZeroShiftClockDividerReturns7) {
  iniDLL6619(22);
  ASSERT_EQ(Load(test::ImageId22()), LP_OK);
  m_nShiftClockDiv = 0;
  OeParaId22.div = 9;
  const std::vector<uint16_t> image(usMain, usMain + kMainWords);
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(4096, &status);
  EXPECT_EQ(status, LP_CANNOT_COMPUTE);
  EXPECT_EQ(OeParaId22.div, 9);
  EXPECT_EQ(out[0], 0xEEEE);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("Oetable.txt")));
  // The failed generation leaves the image as it was, the packet counter (words 28, 12) too.
  EXPECT_TRUE(std::equal(image.begin(), image.end(), usMain));
}

// A FIFO and a device under the names chip 22 reads and writes count as files that cannot be
// opened: the generation returns at once, with the registers as if the files were absent.
TEST_F(GenParamBufTest, Chip22InAHostileFolderReturnsAtOnce) {
  const test::Watchdog watchdog(10);
  iniDLL6619(22);
  ASSERT_EQ(Load(test::ImageId22()), LP_OK);
  uint32_t status = 0;
  const std::vector<uint16_t> plain = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  ASSERT_EQ(Load(test::ImageId22()), LP_OK);
  std::filesystem::remove(sandbox_.File("Oetable.txt"));
  std::filesystem::remove(sandbox_.File("pm_read_9929.dat"));
  ASSERT_EQ(mkfifo(sandbox_.File("test.dat").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(sandbox_.File("Oetable.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", sandbox_.File("pm_read_9929.dat"));
  std::filesystem::create_symlink("/dev/zero", sandbox_.File("9832reg.txt"));
  const std::vector<uint16_t> hostile = Generate(4096, &status);
  ASSERT_EQ(status, LP_OK);
  EXPECT_EQ(hostile, plain);
}

// ---- The 9937 open-detection snapshot

TEST(OpenDetectionSnapshotTest, KeepsFourWordsAndThreeRunsOfGroupsInReverseOrder) {
  for (uint32_t w = 0; w < 2048; ++w) usMain[w] = static_cast<uint16_t>(w);
  SnapshotOpenDetection9937();
  EXPECT_EQ(usMain[1920], 22);
  EXPECT_EQ(usMain[1921], 27);
  EXPECT_EQ(usMain[1922], 28);
  EXPECT_EQ(usMain[1923], 243);
  // Each run: the group at source + 3k lands at the end of its target run minus 3k.
  struct Run {
    uint32_t source, groups, targetLast;
  };
  for (const Run& run : {Run{484, 4, 1935}, Run{424, 5, 1950}, Run{409, 4, 1962}}) {
    for (uint32_t k = 0; k < run.groups; ++k) {
      for (uint32_t j = 0; j < 3; ++j) {
        EXPECT_EQ(usMain[run.targetLast - 2 - 3 * k + j], run.source + 3 * k + j)
            << "run from " << run.source << " group " << k;
      }
    }
  }
  EXPECT_EQ(usMain[1919], 1919);
  EXPECT_EQ(usMain[1963], 1963);
}

// Chip 24 selected as 29 with the module switch on runs one extra clock and OE build at deltaK
// 0.5 and keeps four of its words in the snapshot; deltaK is as before afterwards.
TEST_F(GenParamBufTest, Chip24As29WithTheSwitchOnFillsTheOpenDetectionSnapshot) {
  struct Case {
    uint32_t hostChip;
    int32_t moduleSwitch;
    bool snapshot;
  };
  constexpr uint32_t kSnapshotSources[] = {22, 27, 28, 243};
  for (const Case& c : {Case{29, 1, true}, Case{29, 0, false}, Case{24, 1, false}}) {
    SCOPED_TRACE(c.hostChip * 10 + static_cast<uint32_t>(c.moduleSwitch));
    iniDLL6619(c.hostChip);
    ASSERT_EQ(Load(FamilyImage(c.hostChip)), LP_OK);
    ASSERT_EQ(SetOpenDetectionNew(0, c.moduleSwitch, 1, 2, 3), LP_OK);
    const double deltaK = m_dDeltaK;
    uint32_t status = 0;
    const std::vector<uint16_t> out = Generate(4096, &status);
    ASSERT_EQ(status, LP_OK);
    EXPECT_EQ(m_dDeltaK, deltaK);
    if (!c.snapshot) {
      EXPECT_TRUE(std::all_of(usMain + 1920, usMain + 1963, [](uint16_t w) { return w == 0; }));
      continue;
    }
    const std::vector<uint16_t> kept(out.begin() + 1920, out.begin() + 1924);
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](uint16_t w) { return w != 0; }));
    SetDeltaK(5000.0);
    BuildClockOe9937();
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(kept[k], usMain[kSnapshotSources[k]]) << k;
  }
}

// ---- The 32-bit-word chips

class WordChipTest : public test::SandboxTest {
 protected:
  void SetUp() override {
    iniDLL6619(1);
    std::vector<uint32_t> words(128, 0);
    words[64] = 1;
    ASSERT_EQ(loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words.data()), 512), LP_OK);
  }
};

TEST_F(WordChipTest, CopiesQuarterLengthWordsAndDumpsTheFirst512) {
  // Word 300: no step of the generation writes it (the OE calculation writes words 0..255).
  ulMainWords[300] = 0x01020304;
  ulMainWords[500] = 0xDEADBEEF;
  ulMainWords[600] = 0xCAFEF00D;
  std::vector<uint8_t> out(2404, 0xEE);
  // 2402 bytes: 600 words of four bytes.
  ASSERT_EQ(GetGenParamToBuf6619(reinterpret_cast<uint16_t*>(out.data()), 2402), LP_OK);
  const uint8_t word3[4] = {0x04, 0x03, 0x02, 0x01};
  EXPECT_TRUE(std::equal(word3, word3 + 4, out.begin() + 1200));
  uint32_t word599 = 0;
  std::memcpy(&word599, out.data() + 4 * 599, 4);
  EXPECT_EQ(word599, ulMainWords[599]);
  EXPECT_EQ(out[2400], 0xEE);
  EXPECT_EQ(out[2403], 0xEE);

  const std::string dump = sandbox_.ReadFile("pm_read_9918.dat");
  ASSERT_EQ(dump.size(), 512u * 11);
  EXPECT_EQ(dump.substr(500 * 11, 11), "DEADBEEF,\r\n");
  EXPECT_EQ(dump.substr(300 * 11, 11), "01020304,\r\n");
}

TEST_F(WordChipTest, APlanWithoutCandidatesReturns7) {
  m_nShiftLen = 60000;
  uint32_t status = 0;
  const std::vector<uint16_t> out = Generate(2048, &status);
  EXPECT_EQ(status, LP_CANNOT_COMPUTE);
  EXPECT_EQ(out[0], 0xEEEE);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("pm_read_9918.dat")));
}

// ---- The 990X chips

TEST_F(GenParamBufTest, The990XChipsForwardBeforeTheLoadTest) {
  iniDLL6619(14);
  ASSERT_EQ(bLoad, 0u);
  uint32_t status = 5;
  Generate(4096, &status);
  // The 990X generator needs no load; before one its divider is 0.
  EXPECT_EQ(status, LP_DIVIDER_ZERO);
  EXPECT_EQ(bGenerating, 0u);
}

}  // namespace
}  // namespace lp
