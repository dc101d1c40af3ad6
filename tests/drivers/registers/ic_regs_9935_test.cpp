// The 9935-type register builders: the split and unsplit shift length, the shift-bit flags,
// the scan words by row-chip group, the 9936 override file and the plain 9935's group B.
#include <gtest/gtest.h>

#include <string>

#include <cstdint>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "params/timing.h"
#include "support/sandbox.h"

namespace lp {
namespace {

// Each test sets the global chip, timing and scan state, runs a register builder and checks bit
// fields in the main image words it wrote. The fixture supplies a baseline of one refresh-rate
// candidate, shift length 256 and 16 scans, which tests alter before building. Most reads are
// relative to the register base; the tail words from 900 up are read by absolute index. State
// persists between builds inside a test, so some tests clear words first and others rely on the
// second build overwriting the first.
constexpr uint32_t kBase = 100;

class Regs9935Test : public test::SandboxTest {
 protected:
  void SetUp() override {
    // Overrides written through the sandbox, such as 9936reg.txt, are looked up under this folder.
    m_strAppFolder = sandbox_.Dir().string() + "/";
    ICREGADDR = kBase;
    m_nRefreshRateNum = 1;
    m_nDefaultIndex = 0;
    m_RefreshRateList[0].Mode9935.nParamC = 13;
    m_RefreshRateList[0].Mode9935.nBitCount = 11;
    m_nShiftLen = 256;
    m_nScanNum = 16;
    m_n9739Mode = 0;
    m_nVersionID = 0;
  }
  static void Use(uint32_t chip, uint32_t version) {
    nchipID = chip;
    m_nVersionID = version;
  }
  static uint16_t Word(uint32_t n) { return MainWord(kBase + n); }
  // Extracts bits lo to hi inclusive, shifted down to bit 0; for 6 to 7 the mask is (1 << 2) - 1 =
  // 3.
  static uint16_t Bits(uint32_t n, int lo, int hi) {
    return static_cast<uint16_t>((Word(n) >> lo) & ((1u << (hi - lo + 1)) - 1));
  }
};

TEST_F(Regs9935Test, ShiftOf64IsSplitOnThe9936AndUnsplitOnId12) {
  // 1040 / 16 - 1 = 64, which needs bit 6. The 9936 puts that bit in bit 7 of word 24 and leaves
  // the low byte of word 72 at 0.
  m_nShiftLen = 1040;  // SL 64
  Use(17, 0);
  BuildIcRegs9936();
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Bits(72 + i, 0, 7), 0) << i;
    EXPECT_EQ(Bits(24 + i, 7, 7), 1) << i;
    EXPECT_EQ(Bits(28 + i, 0, 5), 12) << i;  // SEG
  }
  // Without this reset, bit 7 of word 24 left by the 9936 build could be mistaken for output of
  // the next builder.
  for (uint32_t w = 0; w < 200; ++w) SetMainWord(kBase + w, 0);
  Use(12, 0);
  BuildIcRegsId12();
  EXPECT_EQ(Bits(72, 0, 7), 64);  // the field's spill, as the card has always received it
  EXPECT_EQ(Bits(24, 7, 7), 0);
}

struct ShiftBitsCase {
  uint32_t chip;
  uint32_t version;
  void (*build)();
  uint32_t sb0Word;
  uint32_t sb1Word;
};
class ShiftBitsTest : public Regs9935Test, public ::testing::WithParamInterface<ShiftBitsCase> {};

TEST_P(ShiftBitsTest, ShiftBitCountsGiveTheTwoFlags) {
  const ShiftBitsCase& c = GetParam();
  Use(c.chip, c.version);
  struct Flags {
    uint32_t bits;
    uint16_t sb0;
    uint16_t sb1;
  };
  // The order matters because nothing is cleared between passes: 11 sets the first flag, and 12
  // must then clear it while setting the second.
  for (const Flags f : {Flags{10, 0, 0}, Flags{11, 1, 0}, Flags{12, 0, 1}}) {
    m_RefreshRateList[0].Mode9935.nBitCount = f.bits;
    c.build();
    for (uint32_t i = 0; i < 3; ++i) {
      for (uint32_t w : {c.sb0Word + i, c.sb0Word + 4 + i, i, 4 + i}) {
        EXPECT_EQ(Bits(w, 5, 5), f.sb0) << f.bits << " word " << w;
      }
      EXPECT_EQ((MainWord(900 + i) >> 5) & 1, f.sb0) << f.bits;
      EXPECT_EQ((MainWord(920 + i) >> 5) & 1, f.sb0) << f.bits;
      EXPECT_EQ(Bits(c.sb1Word + i, 0, 0), f.sb1) << f.bits;
    }
  }
}

// The two word columns differ by builder: version 9 has its flags at 136 and 104, version 10 at
// 104 and 96.
INSTANTIATE_TEST_SUITE_P(Members, ShiftBitsTest,
                         ::testing::Values(ShiftBitsCase{17, 0, BuildIcRegs9936, 120, 96},
                                           ShiftBitsCase{12, 0, BuildIcRegsId12, 120, 96},
                                           ShiftBitsCase{8, 10, BuildIcRegs9935v10, 104, 96},
                                           ShiftBitsCase{8, 9, BuildIcRegs9935v9, 136, 104}),
                         [](const ::testing::TestParamInfo<ShiftBitsCase>& info) {
                           // Chip 8 appears twice, so the version is needed to keep the generated
                           // test names unique.
                           return "Chip" + std::to_string(info.param.chip) + "Version" +
                                  std::to_string(info.param.version);
                         });

TEST_F(Regs9935Test, RowType2SplitsTheScanIntoTheTailWords) {
  Use(17, 0);
  m_n9739Mode = 2;
  m_nScanNum = 40;
  BuildIcRegs9936();
  for (uint32_t k = 0; k < 3; ++k) {
    // 40 scans are stored as 39 = 32 + 7: the 32 goes to bit 0 of words 909 to 911, and the 7 to
    // the top five bits of words 905 to 907.
    EXPECT_EQ(MainWord(909 + k) & 1, 1) << k;
    EXPECT_EQ(MainWord(905 + k) >> 11, 7) << k;
  }
  EXPECT_EQ(Word(12) & 0x7F, 119);  // 3 x 40 - 1, unmasked
  // The first pass runs for lane 0 only.
  EXPECT_EQ(Bits(28, 0, 5), 12);
  EXPECT_EQ(Word(29), 0);
}

TEST_F(Regs9935Test, ScanWordsByGroup) {
  Use(17, 0);
  m_n9739Mode = 10;  // group B
  BuildIcRegs9936();
  // 3 x 16 - 1 = 47 in word 12, while words 49 to 51 each hold 16 - 1 = 15.
  EXPECT_EQ(Bits(12, 0, 5), 47);
  for (uint32_t w : {49u, 50u, 51u}) EXPECT_EQ(Bits(w, 0, 5), 15) << w;
  m_n9739Mode = 8;  // group A: word 51 ends with SCAN7
  BuildIcRegs9936();
  // Word 12 still held 47 from the group B build, so reading 15 also shows that bit 5 was cleared.
  for (uint32_t w : {12u, 13u, 14u}) EXPECT_EQ(Bits(w, 0, 5), 15) << w;
  EXPECT_EQ(Bits(51, 0, 5), 7);
  Use(8, 10);
  m_nExtRegLayout = 1;
  BuildIcRegs9935v10();
  EXPECT_EQ(Bits(51, 0, 5), 7);
  m_n9739Mode = 11;
  BuildIcRegs9935v10();
  for (uint32_t w : {49u, 50u, 51u}) EXPECT_EQ(Bits(w, 0, 5), 15) << w;
}

TEST_F(Regs9935Test, OverrideFileWithOnlyVersionZeroesTheOtherFields) {
  Use(17, 0);
  for (uint32_t i = 0; i < 3; ++i) {
    // 0xC0C0 presets bits 6, 7, 14 and 15, so a field reading 0 afterwards must have been written
    // as 0, not skipped.
    for (uint32_t w : {12u, 16u, 20u, 24u}) SetMainWord(kBase + w + i, 0xC0C0);
  }
  sandbox_.WriteFile("9936reg.txt", "VER=5\n");
  BuildIcRegs9936();
  for (uint32_t i = 0; i < 3; ++i) {
    // VER 5 is binary 0101: the upper pair goes to bits 14 and 15, the lower pair to bits 6 and 7,
    // and each reads 1.
    EXPECT_EQ(Bits(28 + i, 14, 15), 1) << i;
    EXPECT_EQ(Bits(28 + i, 6, 7), 1) << i;
    // These bits are outside the preset and become set only when the file is present; without it
    // word 16 stays unchanged.
    EXPECT_EQ(Bits(16 + i, 4, 5), 3) << i;
    EXPECT_EQ(Bits(16 + i, 14, 15), 0) << i;
    EXPECT_EQ(Bits(16 + i, 6, 7), 0) << i;
    EXPECT_EQ(Bits(12 + i, 14, 15), 0) << i;
    EXPECT_EQ(Bits(20 + i, 6, 7), 0) << i;
    EXPECT_EQ(Bits(24 + i, 6, 6), 0) << i;
    EXPECT_EQ(Bits(24 + i, 14, 15), 0) << i;
  }
}

TEST_F(Regs9935Test, OverrideValuesAreMaskedToTheirFields) {
  Use(17, 0);
  sandbox_.WriteFile("9936reg.txt", "VER=31\nEN_SVBL=3\nv_bl=17 2 9\nOE_DELAY=6\n");
  BuildIcRegs9936();
  EXPECT_EQ(Bits(28, 14, 15), 3);  // VER 31 taken as 15
  EXPECT_EQ(Bits(28, 6, 7), 3);
  EXPECT_EQ(Bits(28, 0, 5), 12);  // SEG untouched by the spill
  EXPECT_EQ(Bits(24, 6, 6), 1);
  EXPECT_EQ(Bits(12, 6, 7), 1);  // 17 taken as 1
  EXPECT_EQ(Bits(16, 6, 7), 2);
  // The third v_bl value, 9, is binary 1001, giving 2 in the upper pair and 1 in the lower.
  EXPECT_EQ(Bits(20, 14, 15), 2);
  EXPECT_EQ(Bits(20, 6, 7), 1);
  EXPECT_EQ(Bits(24, 14, 15), 2);  // 6 taken as 2
  // EN_SVBL=3 has a second bit that would land here, in the split shift-length bit, if it were not
  // masked.
  EXPECT_EQ(Bits(24, 7, 7), 0);
}

// A line whose label is not the expected one is tried with the later labels: a missing line
// drops only its own value.
struct OverrideFileCase {
  const char* name;
  const char* text;
  int32_t ver, enSvbl, v1, v2, v3, oeDelay;
};

class Override9936FileTest : public Regs9935Test,
                             public ::testing::WithParamInterface<OverrideFileCase> {};

TEST_P(Override9936FileTest, EveryLabelFoundIsTaken) {
  const OverrideFileCase& c = GetParam();
  Use(17, 0);
  sandbox_.WriteFile("9936reg.txt", c.text);
  BuildIcRegs9936();
  // Rejoins a four-bit value from its two pairs; 6 is stored as 1 in bits 14 and 15 and 2 in bits
  // 6 and 7.
  const auto nibble = [](uint32_t w) { return Bits(w, 14, 15) << 2 | Bits(w, 6, 7); };
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(nibble(28 + i), c.ver) << i;
    EXPECT_EQ(Bits(24 + i, 6, 6), c.enSvbl) << i;
    EXPECT_EQ(nibble(12 + i), c.v1) << i;
    EXPECT_EQ(nibble(16 + i), c.v2) << i;
    EXPECT_EQ(nibble(20 + i), c.v3) << i;
    EXPECT_EQ(Bits(24 + i, 14, 15), c.oeDelay) << i;
  }
}

// Label matching only moves forward. In OutOfOrder, OE_DELAY is the last label, so nothing is left
// to match VER. In UnknownLineFirst, X runs through every label, so the valid lines after it are
// lost too.
const OverrideFileCase kOverrideFileCases[] = {
    {"WithoutVer", "EN_SVBL=1\nv_bl=1 2 3\nOE_DELAY=2\n", 0, 1, 1, 2, 3, 2},
    {"WithoutEnSvbl", "VER=4\nv_bl=5 6 7\nOE_DELAY=1\n", 4, 0, 5, 6, 7, 1},
    {"OnlyOeDelay", "OE_DELAY=3\n", 0, 0, 0, 0, 0, 3},
    {"OutOfOrder", "OE_DELAY=3\nVER=2\n", 0, 0, 0, 0, 0, 3},
    {"UnknownLineFirst", "X=1\nVER=2\nOE_DELAY=1\n", 0, 0, 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, Override9936FileTest, ::testing::ValuesIn(kOverrideFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Regs9935Test, WithoutTheFileTheOverrideFieldsStay) {
  Use(17, 0);
  SetMainWord(kBase + 16, 0xC0C0);
  BuildIcRegs9936();
  EXPECT_EQ(Word(16), 0xC0C0);
}

TEST_F(Regs9935Test, Plain9935GroupBWritesOnlyTheScanWords) {
  Use(8, 7);
  m_n9739Mode = 10;
  BuildIcRegs9935();
  for (uint32_t w = 0; w < 200; ++w) {
    // Words 8 and 12 to 15 are the ones group B may change; any other nonzero word fails the test.
    if (w == 8 || w == 12 || (w >= 13 && w <= 15)) continue;
    ASSERT_EQ(Word(w), 0) << w;
  }
  EXPECT_EQ(Bits(8, 0, 5), 47);
  EXPECT_EQ(Bits(12, 0, 5), 47);
  EXPECT_EQ(Bits(13, 0, 11), 0xFF);
}

TEST_F(Regs9935Test, Plain9935GroupsOAndA) {
  Use(8, 7);
  m_n9739Mode = 8;
  BuildIcRegs9935();
  for (uint32_t i = 0; i < 3; ++i) {
    // Shift length 256 gives 256 / 16 - 1 = 15.
    EXPECT_EQ(Bits(72 + i, 0, 5), 15);
    EXPECT_EQ(Bits(20 + i, 0, 5), 12);
    EXPECT_EQ(Bits(96 + i, 5, 5), 1);
  }
  for (uint32_t w : {4u, 5u, 6u}) EXPECT_EQ(Bits(w, 0, 5), 15) << w;
  EXPECT_EQ(Bits(7, 0, 5), 7);
  m_n9739Mode = 0;
  // Group A left 7 here, and the next build does not touch this word, so it must be cleared to
  // show that.
  SetMainWord(kBase + 7, 0);
  BuildIcRegs9935();
  for (uint32_t w : {4u, 5u, 6u}) EXPECT_EQ(Bits(w, 0, 5), 15) << w;
  EXPECT_EQ(Word(7), 0);
}

TEST_F(Regs9935Test, NoSelectedCandidateWritesNothing) {
  m_nRefreshRateNum = 0;
  Use(17, 0);
  sandbox_.WriteFile("9936reg.txt", "VER=5\n");
  for (auto* b :
       {BuildIcRegs9936, BuildIcRegsId12, BuildIcRegs9935v10, BuildIcRegs9935v9, BuildIcRegs9935}) {
    b();
    // Scans from absolute word 0, covering the register block and the tail words, so even the
    // override file must have no effect without a candidate.
    for (uint32_t w = 0; w < 1024; ++w) ASSERT_EQ(MainWord(w), 0) << w;
  }
}

}  // namespace
}  // namespace lp
