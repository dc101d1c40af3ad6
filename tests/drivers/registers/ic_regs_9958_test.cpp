// The 9958 builder in the current layout: the chain fields with their colour offsets, the
// chip-count header, the second copy with its three cleared fields, and the positional
// override file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/chain_fields.h"
#include "core/image.h"
#include "core/state.h"
#include "drivers/registers/build_ic_registers.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9958.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr uint32_t kBlock = 385;
constexpr uint32_t kCopy = 150;

class IcRegs9958Test : public test::SandboxTest {
 protected:
  void SetUp() override { Select(128, 16); }

  // Current layout (word 0 set), colour order 0, no MPad; every field 0.
  static void Select(uint32_t shiftLen, uint32_t cols) {
    iniDLL6619(28);
    std::memset(usMain, 0, sizeof usMain);
    usMain[0] = 1;
    bLoad = 1;
    ICREGADDR = kBlock;
    m_nShiftLen = shiftLen;
    m_nColsPerChip = cols;
    m_nRGBSeq = 0;
    for (uint32_t i = 0; i < kRegFieldText9958.lineCount; ++i) {
      for (uint32_t c = 0; c < 3; ++c) Field(i, c) = 0;
    }
  }
  static uint32_t& Field(uint32_t index, uint32_t c) {
    return kRegFieldText9958.lines[index].slots[c];
  }
  static uint32_t Width(uint32_t index) { return kRegFieldText9958.lines[index].span.width; }
};

TEST_F(IcRegs9958Test, EveryFieldReadsBackFromItsChainField) {
  for (uint32_t i = 0; i < kRegFieldText9958.lineCount; ++i) {
    for (uint32_t c = 0; c < 3; ++c)
      Field(i, c) = ((0x2D * (i + 1) + 0x13 * c) | 1) & ((1u << Width(i)) - 1);
  }
  BuildIcRegisters();
  for (uint32_t i = 0; i < kRegFieldText9958.lineCount; ++i) {
    for (uint32_t c = 0; c < 3; ++c) {
      EXPECT_EQ(GetChainField9958(static_cast<int32_t>(i), static_cast<int32_t>(c)), Field(i, c))
          << kRegFieldText9958.lines[i].label << " colour " << c;
    }
  }
}

// Chain values lose their bits above the width.
TEST_F(IcRegs9958Test, ChainFieldsAreMasked) {
  Field(3, 1) = 0x1FF;       // NIC, 7 bits
  Field(0, 0) = 0xFFFFFFFF;  // N0_INI_RW, 2 bits
  BuildIcRegisters();
  EXPECT_EQ(GetChainField9958(3, 1), 0x7F);
  EXPECT_EQ(GetChainField9958(0, 0), 0x3);
  EXPECT_EQ(GetChainField9958(1, 0), 0);  // NB beside it stays clear
}

struct HeaderCase {
  uint32_t shiftLen;
  std::vector<uint16_t> words;
};

// 8 chips give a 48-bit header, 16 chips 64 bits; each word fills its whole triple.
TEST_F(IcRegs9958Test, ChipCountHeaderFillsTriplesFrom17) {
  const HeaderCase cases[] = {
      {128, {0x0013, 0x8000, 0x0000}},
      {256, {0x0013, 0xC000, 0x0000, 0x0000}},
  };
  for (const HeaderCase& h : cases) {
    SCOPED_TRACE(h.shiftLen);
    Select(h.shiftLen, 16);
    BuildIcRegisters();
    for (uint32_t k = 0; k < h.words.size(); ++k) {
      for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(usMain[kBlock + 51 + 3 * k + j], h.words[k]) << k;
    }
  }
}

// Without a column count chips - 1 is -1 and keeps its low 7 bits; the header of a very long
// line is cut at the end of the first copy, which the second copy then repeats.
TEST_F(IcRegs9958Test, HeaderStaysInsideTheFirstCopy) {
  Select(64, 0);
  BuildIcRegisters();
  EXPECT_EQ(usMain[kBlock + 51], 0x0013);  // 11 zeros of pad, "100", then seven ones

  Select(4000, 1);
  usMain[kBlock + 2 * kCopy] = 0xBEEF;
  BuildIcRegisters();
  EXPECT_EQ(usMain[kBlock + 51], 0x0013);  // 11 zeros, "100", low 7 bits of 3999 reversed: 11...
  EXPECT_EQ(usMain[kBlock + 54], 0xE000);  // ...11100
  EXPECT_EQ(usMain[kBlock + 2 * kCopy], 0xBEEF);
  EXPECT_EQ(std::vector<uint16_t>(usMain + kBlock + kCopy, usMain + kBlock + 2 * kCopy),
            std::vector<uint16_t>(usMain + kBlock, usMain + kBlock + kCopy));
}

// The second copy equals the first but for N1_QF, P_ID1 and QW_EN, which it sends as 0.
TEST_F(IcRegs9958Test, SecondCopyClearsThreeFields) {
  for (uint32_t i = 0; i < kRegFieldText9958.lineCount; ++i) {
    for (uint32_t c = 0; c < 3; ++c) Field(i, c) = 0xFFFF;
  }
  BuildIcRegisters();
  const std::vector<uint16_t> second(usMain + kBlock + kCopy, usMain + kBlock + 2 * kCopy);
  const std::vector<uint16_t> first(usMain + kBlock, usMain + kBlock + kCopy);
  EXPECT_NE(second, first);
  for (const int32_t field : {10, 15, 41}) {
    for (int32_t c = 0; c < 3; ++c) SetChainField9958(0, field, c, 0);
  }
  EXPECT_EQ(second, std::vector<uint16_t>(usMain + kBlock, usMain + kBlock + kCopy));
}

// Colour order 1 puts red in the third word of each triple. Set-A fields follow it; set-B
// fields (the currents, voltages, levels and SK2X) stay in channel order while the second
// MPad value is set.
TEST_F(IcRegs9958Test, ColourOffsetsFollowTheOrderAndMPad) {
  struct Case {
    const char* name;
    uint16_t mpadWord;  // image word 1003
    int32_t setAChannel;
    int32_t setBChannel;
  };
  const Case cases[] = {
      {"NoMPad", 0x0000, 2, 2},
      {"SecondMPadValue", 0x0004, 2, 0},
      {"OnlyFirstMPadValue", 0x0003, 2, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Select(128, 16);
    m_nRGBSeq = 1;
    usMain[1003] = k.mpadWord;
    Field(3, 0) = 0x55;   // NIC, set A
    Field(18, 0) = 0x33;  // CURRW0, set B
    Field(46, 0) = 0x2A;  // SK2X, set B
    BuildIcRegisters();
    EXPECT_EQ(GetChainField9958(3, k.setAChannel), 0x55);
    EXPECT_EQ(GetChainField9958(18, k.setBChannel), 0x33);
    EXPECT_EQ(GetChainField9958(46, k.setBChannel), 0x2A);
    EXPECT_EQ(GetChainField9958(3, 1), 0);
  }
}

// The names are not examined: line n sets field n. A short file keeps the other fields.
TEST_F(IcRegs9958Test, OverrideFileSetsFieldsByPosition) {
  std::string text;
  for (uint32_t i = 0; i < 47; ++i) {
    text += "anything" + std::to_string(46 - i) + "\t=" + std::to_string(i % 4) + ",1,0\n";
  }
  sandbox_.WriteFile("9958reg.txt", text);
  BuildIcRegisters();
  for (uint32_t i = 0; i < 47; ++i) {
    EXPECT_EQ(Field(i, 0), i % 4) << i;
    EXPECT_EQ(Field(i, 1), 1u) << i;
    EXPECT_EQ(Field(i, 2), 0u) << i;
  }

  Select(128, 16);
  for (uint32_t i = 0; i < 47; ++i) Field(i, 2) = 0x11;
  sandbox_.WriteFile("9958reg.txt", "a=1,2,3\nb=4,5,6\n");
  BuildIcRegisters();
  EXPECT_EQ(Field(1, 2), 6u);
  for (uint32_t i = 2; i < 47; ++i) EXPECT_EQ(Field(i, 2), 0x11u) << i;
}

}  // namespace
}  // namespace lp
