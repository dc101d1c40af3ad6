// Loading 9935 images (chip id 8) at IP versions 9 and 10, 7 and the older versions: what
// each decoder reads or leaves, the 16-to-16 version, the section bases by version and
// row-decoder type, the defaults of the older versions, the fields the remapping gives no
// access to, and the re-selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"
#include "support/image_builder.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::ImageBuilder;

// 32 scan lines, shift length 128, divider 1, 125 MHz, 60 Hz: every repeat-1 row fits
// (125e6 / (32 x 60 x 12) = 5425 > 128, or 1808 with the tripled scan of type 2).
ImageBuilder Image9935(uint32_t version, uint32_t rowType = 0) {
  ImageBuilder b(1024);
  b.Header8044().StoredChipId(8).IpVersion(version).RowDecoderType(rowType);
  b.Field(9, 8, 13, 31).Field(10, 0, 6, 7);
  return b;
}

// No candidate: 64 scan lines, shift length 2048 at divider 64.
ImageBuilder Unplannable9935(uint32_t version, uint32_t rowType) {
  ImageBuilder b = Image9935(version, rowType);
  return b.Field(9, 8, 13, 63).Field(10, 0, 6, 127).Field(4, 4, 8, 31).Field(17, 1, 1, 1);
}

uint32_t Load(const ImageBuilder& b) {
  const std::vector<uint8_t> bytes = b.Bytes();
  return loadConfigBuffer6619(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Values no 9935 decoder writes unless it reads them.
void PresetUnreadState() {
  m_nKbWhole = 77;
  m_nKbRest = 66;
  m_nScanXferCountA = 11;
  m_nScanXferCountB = 12;
  m_nScanXferCountC = 13;
  m_n3Dpara = 55;
  m_n481Mode = 3;
  m_n16to16Version = 3;
  m_nQuomModePalu = 1;
  m_n9935Bipcam = 1;
  m_nIPCamPara[1] = 99;
}

// Kb values, transfer counts, 3D gap and IP-camera values all stored.
ImageBuilder WithChipWords(ImageBuilder b) {
  b.Field(967, 8, 15, 5).Field(967, 1, 7, 6).Word(968, 300);
  b.Field(126, 11, 15, 4).Field(127, 11, 15, 5).Field(125, 11, 15, 6);
  b.Field(1009, 10, 10, 0).Field(445, 3, 15, 1);
  return b.Field(986, 12, 13, 1);
}

class Decoder9935Test : public test::SandboxTest {};

// ---- What each decoder reads

struct ReadsCase {
  const char* name;
  uint32_t version;
  int32_t tailShift;
  bool kb, xfer, ipCamera, threeD;
};

class Decoder9935ReadsTest : public ::testing::TestWithParam<ReadsCase> {};

TEST_P(Decoder9935ReadsTest, EachVersionReadsItsOwnWords) {
  test::Sandbox sandbox;
  const ReadsCase& c = GetParam();
  iniDLL6619(8);
  PresetUnreadState();
  ASSERT_EQ(Load(WithChipWords(Image9935(c.version))), LP_OK);
  // What a version does not read has its load-time value, not the one from before the load.
  EXPECT_EQ(m_nTailShift, c.tailShift);
  EXPECT_EQ(m_nKbWhole, c.kb ? 5u : 0u);
  EXPECT_EQ(m_nKbRest, c.kb ? 6u : 0u);
  EXPECT_EQ(m_nScanXferCountA, c.xfer ? 4u : 0u);
  EXPECT_EQ(m_nScanXferCountB, c.xfer ? 5u : 0u);
  EXPECT_EQ(m_nScanXferCountC, c.xfer ? 6u : 0u);
  EXPECT_EQ(m_n9935Bipcam, 0u);
  EXPECT_EQ(m_nIPCamPara[1], c.ipCamera ? 2u : 0u);
  EXPECT_EQ(m_n3Dpara, c.threeD ? 300u : 0u);
  // Every 9935 decoder keeps the image's row mode as the row mode.
  EXPECT_EQ(m_nRowMode, 1u);
  EXPECT_EQ(m_n481Mode, 0u);
}

const ReadsCase kReadsCases[] = {
    {"Version9", 9, -1, true, true, true, true},
    {"Version10", 10, -1, true, true, true, true},
    {"Version7", 7, -1, false, true, false, true},
    {"Version3", 3, 24, false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Versions, Decoder9935ReadsTest, ::testing::ValuesIn(kReadsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- 16-to-16 version

struct VersionCase {
  const char* name;
  uint32_t ipVersion, rowType;
  uint32_t stored, storedVersion, palu;
  uint32_t version16to16;
};

class Decoder9935VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(Decoder9935VersionTest, SixteenToSixteenVersion) {
  test::Sandbox sandbox;
  const VersionCase& c = GetParam();
  iniDLL6619(8);
  m_n16to16Version = 3;
  ImageBuilder b = Image9935(c.ipVersion, c.rowType).Field(984, 15, 15, c.stored);
  b.Field(981, 6, 10, c.storedVersion).Field(998, 15, 15, c.palu);
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_n16to16Version, c.version16to16);
}

const VersionCase kVersionCases[] = {
    {"Version9Stored", 9, 0, 1, 6, 0, 6},
    {"Version9NewMode", 9, 0, 0, 6, 1, 2},
    {"Version9Default", 9, 0, 0, 6, 0, 1},
    {"Version7Untouched", 7, 0, 1, 6, 1, 3},
    {"Version3Default", 3, 6, 0, 6, 0, 1},
    // The older versions derive the version before the row-decoder type is decoded: with the
    // type of a fresh library (0) the stored fields are out of reach and read as 0.
    {"Version3StoredOutOfReach", 3, 6, 1, 6, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Versions, Decoder9935VersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Section bases

struct BaseCase {
  const char* name;
  uint32_t version, rowType, totalLine;
  uint32_t stream, icreg, black, zq, flexoe;
  uint32_t lengths[9];
};

class Decoder9935BaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(Decoder9935BaseTest, BasesByVersionAndRowType) {
  test::Sandbox sandbox;
  const BaseCase& c = GetParam();
  iniDLL6619(8);
  m_nBlockLen6 = m_nBlockLen7 = m_nBlockLen8 = m_nBlockLen9 = 1;
  ASSERT_EQ(Load(Image9935(c.version, c.rowType).Word(982, static_cast<uint16_t>(c.totalLine))),
            LP_OK);
  EXPECT_EQ(IPREGADDR, 4u);
  EXPECT_EQ(SCANPRGADDR, 68u);
  EXPECT_EQ(STREAMADDR, c.stream);
  EXPECT_EQ(ICREGADDR, c.icreg);
  EXPECT_EQ(BLACKADDR, c.black);
  EXPECT_EQ(ZQ9737ADDR, c.zq);
  EXPECT_EQ(FLEXOEADDR, c.flexoe);
  const uint32_t lengths[] = {m_nBlockLen1, m_nBlockLen2, m_nBlockLen3, m_nBlockLen4, m_nBlockLen5,
                              m_nBlockLen6, m_nBlockLen7, m_nBlockLen8, m_nBlockLen9};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(lengths[i], c.lengths[i]) << "block " << i + 1;
}

const BaseCase kBaseCases[] = {
    {"Version9", 9, 0, 64, 248, 264, 408, 596, 0, {11, 9, 9, 9, 26, 26, 26, 8, 116}},
    {"Version10Type8", 10, 8, 64, 248, 264, 408, 596, 628, {11, 9, 9, 9, 26, 26, 26, 8, 116}},
    {"Version7", 7, 0, 64, 223, 239, 355, 862, 0, {11, 9, 26, 8, 64, 256, 9, 26, 8}},
    // 862 + ceil(64 / 8) x 4
    {"Version7Type8", 7, 8, 64, 223, 239, 355, 862, 894, {11, 9, 26, 8, 64, 256, 9, 26, 8}},
    // 792 + ceil(64 / 8) x 4
    {"Version3Type8", 3, 8, 64, 162, 195, 311, 792, 824, {11, 9, 26, 8, 64, 256, 9, 26, 8}},
    // The zero line count of the older versions is 40: 792 + 5 x 4.
    {"Version3Type8DefaultLines",
     3,
     8,
     0,
     162,
     195,
     311,
     792,
     812,
     {11, 9, 26, 8, 64, 256, 9, 26, 8}},
    // Type 21 takes the grouped row, but the line count places no block.
    {"Version3Type21", 3, 21, 64, 162, 195, 311, 792, 850, {11, 9, 26, 8, 64, 256, 9, 26, 8}},
    {"Version3Type2", 3, 2, 64, 104, 139, 275, 211, 342, {11, 9, 26, 8, 64, 9, 26, 8, 64}},
    {"Version3Type3", 3, 3, 64, 104, 127, 267, 215, 307, {11, 9, 26, 8, 64, 9, 26, 8, 64}},
};

INSTANTIATE_TEST_SUITE_P(Rows, Decoder9935BaseTest, ::testing::ValuesIn(kBaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Older versions: defaults, the 16-to-16 mode and the fields without access

struct ShapeCase {
  const char* name;
  uint32_t rowType;
  uint32_t shiftBits, subFrames;
};

class Decoder9935ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Decoder9935ShapeTest, ZeroShapeDefaultsByRowType) {
  test::Sandbox sandbox;
  const ShapeCase& c = GetParam();
  iniDLL6619(8);
  ASSERT_EQ(Load(Unplannable9935(3, c.rowType)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.shiftBits);
  EXPECT_EQ(m_DefaultPara.nSubFrames, c.subFrames);
  EXPECT_EQ(m_nTotalLine, 40u);
}

const ShapeCase kShapeCases[] = {
    {"Type2", 2, 8, 39},
    {"Type6", 6, 13, 64},
    {"Type25", 25, 13, 64},
    {"Type3", 3, 4, 8},
};

INSTANTIATE_TEST_SUITE_P(RowTypes, Decoder9935ShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Decoder9935Test, NewerVersionsDefaultTo13ShiftBitsAnd64SubFrames) {
  iniDLL6619(8);
  ASSERT_EQ(Load(Unplannable9935(9, 2)), LP_CANNOT_COMPUTE);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 13u);
  EXPECT_EQ(m_DefaultPara.nSubFrames, 64u);
  EXPECT_EQ(m_nTotalLine, 64u);
}

TEST_F(Decoder9935Test, OlderVersions16to16ModeFromEitherField) {
  struct {
    uint16_t word12, word14;
    uint32_t mode;
  } const cases[] = {{0, 0, 0}, {2, 0, 1}, {0, 0x20, 1}, {0, 0x10, 1}, {0x4, 0x40, 0}};
  iniDLL6619(8);
  for (const auto& c : cases) {
    ASSERT_EQ(Load(Image9935(3).Word(12, c.word12).Word(14, c.word14)), LP_OK);
    EXPECT_EQ(m_n16to16Mode, c.mode) << c.word12 << " " << c.word14;
  }
}

struct AccessCase {
  const char* name;
  uint32_t rowType;
  bool access;
};

class Decoder9935AccessTest : public ::testing::TestWithParam<AccessCase> {};

// The older versions reach the black-time block only with the grouped row-decoder types (as
// 7 words later); with the others its fields read as 0.
TEST_P(Decoder9935AccessTest, BlackTimeBlockFields) {
  test::Sandbox sandbox;
  const AccessCase& c = GetParam();
  iniDLL6619(8);
  m_nColBankingTime = m_nRowDownTime = m_nColReleaseTime = m_nColBankingWaitingTime = 999;
  ImageBuilder b = Image9935(3, c.rowType).Word(1014, 2);
  // BLACKADDR 311 for the grouped types, 275 for type 2, 267 for the others; fill both forms.
  for (uint32_t black : {311u, 275u, 267u}) {
    const uint32_t shift = black == 311 ? 7 : 0;
    b.Field(black + 9 + shift, 3, 15, 90).Field(black + 7 + shift, 3, 15, 70);
    b.Field(black + 10 + shift, 3, 15, 100).Field(black + 5 + shift, 3, 15, 50);
  }
  ASSERT_EQ(Load(b), LP_OK);
  EXPECT_EQ(m_nColBankingTime, c.access ? 90u : 0u);
  EXPECT_EQ(m_nRowDownTime, c.access ? 70u : 0u);
  EXPECT_EQ(m_nColReleaseTime, c.access ? 100u : 0u);
  EXPECT_EQ(m_nColBankingWaitingTime, c.access ? 50u : 0u);
}

const AccessCase kAccessCases[] = {
    {"Type6", 6, true},
    {"Type2", 2, false},
    {"Type0", 0, false},
};

INSTANTIATE_TEST_SUITE_P(RowTypes, Decoder9935AccessTest, ::testing::ValuesIn(kAccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With column blanking mode 0 the red Shut level is the column blanking time; the older
// versions keep the codes at ICREGADDR + 104, version 9 at + 108.
TEST_F(Decoder9935Test, ColumnBlankingTimeFromTheShutCodes) {
  struct {
    uint32_t version, rowType, word;
  } const cases[] = {{3, 3, 127 + 104}, {9, 0, 264 + 108}, {10, 0, 264 + 100}, {7, 0, 239 + 104}};
  iniDLL6619(8);
  for (const auto& c : cases) {
    // Code 19 is level 5.
    ASSERT_EQ(Load(Image9935(c.version, c.rowType).Word(c.word, 19)), LP_OK);
    EXPECT_EQ(m_nColBankingTime, 5u) << "version " << c.version;
  }
}

// ---- Re-selection

struct ReselectCase {
  const char* name;
  uint32_t version;
  uint32_t shiftBits, subFrames, rateLo;
  uint32_t count, index, rateHi;
};

class Decoder9935ReselectTest : public ::testing::TestWithParam<ReselectCase> {};

TEST_P(Decoder9935ReselectTest, StoredCandidateOrTheFirst) {
  test::Sandbox sandbox;
  const ReselectCase& c = GetParam();
  iniDLL6619(8);
  ImageBuilder b =
      Image9935(c.version).Field(1005, 0, 7, c.shiftBits).Field(1005, 8, 15, c.subFrames);
  ASSERT_EQ(Load(b.Word(1004, static_cast<uint16_t>(c.rateLo))), LP_OK);
  EXPECT_EQ(m_nRefreshRateNum, c.count);
  EXPECT_EQ(m_nDefaultIndex, c.index);
  EXPECT_EQ(m_DefaultPara.nRefreshRateHi, c.rateHi);
  EXPECT_EQ(m_DefaultPara.nFamilyB, 16u);
}

// At 32 scan lines the mode table is fitted to 11 bits. Version 9 keeps the repeat-1 rows and
// the 64-sub-frame rows of repeats 2 and 3 (at repeat 4 the line budget, 125e6 / (32 x 60 x
// 64 x 4) = 254, is below 256); version 7 only the repeat-1 rows.
const ReselectCase kReselectCases[] = {
    {"Version9Repeat3", 9, 11, 64, 180, 14, 13, 11520},
    {"Version9Repeat1", 9, 11, 40, 60, 14, 6, 2400},
    {"Version9NoMatch", 9, 12, 40, 60, 14, 0, 3840},
    {"Version7Repeat1", 7, 11, 24, 60, 12, 10, 1440},
    {"Version7Repeat2NotPlanned", 7, 11, 64, 120, 12, 0, 3840},
};

INSTANTIATE_TEST_SUITE_P(Stored, Decoder9935ReselectTest, ::testing::ValuesIn(kReselectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Hand-back

TEST_F(Decoder9935Test, HandBackOfTheOlderVersionsIsTheImage) {
  iniDLL6619(8);
  const ImageBuilder b = Image9935(3, 8).Word(982, 64).Word(700, 0xBEEF).Word(44, 0x0001);
  ASSERT_EQ(Load(b), LP_OK);
  std::vector<uint16_t> out(1024, 0);
  ASSERT_EQ(getConfigBuffer6619(out.data(), 2048), LP_OK);
  for (uint32_t n = 0; n < 1024; ++n) {
    const uint16_t expected = n == 44 ? 0x8001 : b.At(n);
    EXPECT_EQ(out[n], expected) << "word " << n;
  }
}

}  // namespace
}  // namespace lp
