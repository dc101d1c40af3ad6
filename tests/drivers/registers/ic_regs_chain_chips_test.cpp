// The 9953, 6853 and 9950 builders against the chain parsers of the read-back: every field
// built within its width reads back as set; chain fields are masked (the 9950's most
// significant bit first), head fields saturated; the labelled override files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/chain_fields.h"
#include "core/chain_tables.h"
#include "core/image.h"
#include "drivers/registers/build_ic_registers.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/chain_parsers.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr uint32_t kBlock = 862;

void ClearFields(const RegFieldText& text) {
  for (uint32_t i = 0; i < text.lineCount; ++i) {
    for (uint32_t c = 0; c < 3; ++c) text.lines[i].slots[c] = 0;
  }
}

std::vector<uint32_t> Snapshot(const RegFieldText& text) {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < text.lineCount; ++i)
    v.insert(v.end(), text.lines[i].slots, text.lines[i].slots + 3);
  return v;
}

// Host chip ids: 33 the 9953, 36 the 6853, 37 the 9950. Every field starts at 0.
void Select(uint32_t hostChip, uint32_t shiftLen) {
  iniDLL6619(hostChip);
  for (const RegFieldText* text : {&kRegFieldText9953, &kRegFieldText6853, &kRegFieldText9950}) {
    ClearFields(*text);
  }
  std::memset(usMain, 0, sizeof usMain);
  ICREGADDR = kBlock;
  m_nShiftLen = shiftLen;
  m_nColsPerChip = 16;
}

// A value of the given width with both low and high bits, different per line and colour.
uint32_t Pattern(uint32_t line, uint32_t c, uint32_t width) {
  const uint32_t v = (0x9E3779B9u * (line + 1) + 0x7F4A7C15u * (c + 1)) >> 9;
  return width >= 32 ? v : (v & ((1u << width) - 1)) | (width > 1 ? 1u : 0u);
}

struct ChainChip {
  const char* name;
  uint32_t hostChip;
  const RegFieldText* text;
  void (*parse)();
};

class ChainChipRoundTrip : public test::SandboxTest,
                           public ::testing::WithParamInterface<ChainChip> {};

TEST_P(ChainChipRoundTrip, EveryFieldReadsBackAsSet) {
  const ChainChip& chip = GetParam();
  for (const uint32_t shiftLen : {32u, 48u, 64u, 176u, 272u}) {
    SCOPED_TRACE(shiftLen);
    Select(chip.hostChip, shiftLen);
    const RegFieldText& text = *chip.text;
    for (uint32_t i = 0; i < text.lineCount; ++i) {
      const RegFieldLine& line = text.lines[i];
      if (line.span.source == FieldSource::kNone || line.span.width == 0) continue;
      for (uint32_t c = 0; c < 3; ++c) line.slots[c] = Pattern(i, c, line.span.width);
    }
    if (chip.hostChip == 37) {
      // The unused fields of the 9950 share one register bit with the top bit of
      // D3_N5_INI3; the last of them written decides it.
      for (RegFieldTriple* nc :
           {&ZQ9950_NC2, &ZQ9950_NC3, &ZQ9950_NC4, &ZQ9950_NC5, &ZQ9950_NC6, &ZQ9950_NC7}) {
        for (uint32_t& v : nc->v) v = 0;
      }
      for (uint32_t& v : ZQ9950_D3_N5_INI3.v) v &= 0xF;
    }
    BuildIcRegisters();
    const std::vector<uint32_t> built = Snapshot(text);
    ClearFields(text);
    chip.parse();
    const std::vector<uint32_t> parsed = Snapshot(text);
    for (uint32_t i = 0; i < text.lineCount; ++i) {
      for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(parsed[3 * i + c], built[3 * i + c]) << text.lines[i].label << " colour " << c;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Chips, ChainChipRoundTrip,
    ::testing::Values(ChainChip{"Chip9953", 33, &kRegFieldText9953, ParseChainFields9953},
                      ChainChip{"Chip6853", 36, &kRegFieldText6853, ParseChainFields6853},
                      ChainChip{"Chip9950", 37, &kRegFieldText9950, ParseChainFields9950}),
    [](const auto& info) { return std::string(info.param.name); });

class ChainChipFieldsTest : public test::SandboxTest {};

// Chain values lose their bits above the width; head values saturate.
TEST_F(ChainChipFieldsTest, ChainFieldsAreMaskedAndHeadFieldsSaturated) {
  Select(36, 64);
  CURR0_0.v[0] = 0x3FF;
  NOE_9953.v[0] = 0x1FFFF;
  NOE_9953.v[1] = 0x1234;
  BuildIcRegisters();
  EXPECT_EQ(GetChainField6853(48, 0), 0x1FF);
  ParseChainFields6853();
  EXPECT_EQ(NOE_9953.v[0], 0xFFFFu);
  EXPECT_EQ(NOE_9953.v[1], 0x1234u);

  Select(37, 64);
  ZQ9950_CURR0.v[2] = 0x1FF;
  ZQ9950_NOE_H.v[0] = 0x1FF;
  ZQ9950_NOE_L.v[0] = 0x5A;
  BuildIcRegisters();
  EXPECT_EQ(GetChainField9950(47, 2), 0xFF);
  ParseChainFields9950();
  EXPECT_EQ(ZQ9950_NOE_H.v[0], 0xFFu);
  EXPECT_EQ(ZQ9950_NOE_L.v[0], 0x5Au);
}

// The 9950 puts a field's most significant bit on its first chain bit.
TEST_F(ChainChipFieldsTest, Chip9950SendsTheHighBitFirst) {
  struct Case {
    uint32_t value;
    int expected[5];  // chain bits 96..100
  };
  for (const Case& k : {Case{0x15, {1, 0, 1, 0, 1}}, Case{0x03, {0, 0, 0, 1, 1}}}) {
    Select(37, 64);
    ZQ9950_V2.v[1] = k.value;
    BuildIcRegisters();
    for (int32_t i = 0; i < 5; ++i) {
      const ChainBit& at = kChain9950.bits[96 + i];
      const uint16_t word = usMain[kBlock - 18 - 3 * at.triple + 1];
      EXPECT_EQ((word >> at.bit) & 1, k.expected[i]) << k.value << " bit " << 96 + i;
    }
  }
}

// Fields 72 and 73 of the 6853 have width 0: NONH_9953 never reaches the block.
TEST_F(ChainChipFieldsTest, Chip6853NonhWritesNothing) {
  Select(36, 64);
  BuildIcRegisters();
  const std::vector<uint16_t> without(usMain, usMain + 1024);
  for (uint32_t& v : NONH_9953.v) v = 0xFFFF;
  BuildIcRegisters();
  EXPECT_EQ(std::vector<uint16_t>(usMain, usMain + 1024), without);
}

// ---- Override files

// The 9953 file with every entry in order; values given per line, the rest from Pattern.
std::string Full9953File(uint32_t skipLine = UINT32_MAX, uint32_t garbledLine = UINT32_MAX) {
  std::string text;
  for (uint32_t i = 0; i < kRegFieldText9953.lineCount; ++i) {
    if (i == skipLine) continue;
    char line[96];
    if (i == garbledLine) {
      std::snprintf(line, sizeof line, " %s = zz,1,1\n", kRegFieldText9953.lines[i].label);
    } else {
      std::snprintf(line, sizeof line, " %s   =  %x, %x,%x\n", kRegFieldText9953.lines[i].label,
                    Pattern(i, 0, 5), Pattern(i, 1, 5), Pattern(i, 2, 5));
    }
    text += line;
  }
  return text;
}

uint32_t LineOf(const char* label) {
  for (uint32_t i = 0; i < kRegFieldText9953.lineCount; ++i) {
    if (std::string(kRegFieldText9953.lines[i].label) == label) return i;
  }
  ADD_FAILURE() << label;
  return 0;
}

constexpr uint32_t kKept = 0x77;

void FillFields9953() {
  for (uint32_t i = 0; i < kRegFieldText9953.lineCount; ++i) {
    for (uint32_t c = 0; c < 3; ++c) kRegFieldText9953.lines[i].slots[c] = kKept;
  }
}

TEST_F(ChainChipFieldsTest, OverrideWithOneEntryChangesOnlyIt) {
  Select(33, 64);
  FillFields9953();
  sandbox_.WriteFile("9953reg.txt", " NOE_9953 = 1,2,3\n");
  BuildIcRegisters();
  for (uint32_t i = 0; i < kRegFieldText9953.lineCount; ++i) {
    for (uint32_t c = 0; c < 3; ++c) {
      EXPECT_EQ(kRegFieldText9953.lines[i].slots[c], i == 0 ? c + 1 : kKept)
          << kRegFieldText9953.lines[i].label;
    }
  }
}

TEST_F(ChainChipFieldsTest, OverrideSetsEachColourOfAnEntry) {
  Select(33, 64);
  std::string text = Full9953File();
  const std::string entry = " D3_OPEN_INI_9953   =  ";
  const size_t at = text.find(entry);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, text.find('\n', at) - at, entry + "1,2,3");
  sandbox_.WriteFile("9953reg.txt", text);
  BuildIcRegisters();
  EXPECT_EQ(D3_OPEN_INI_9953.v[0], 1u);
  EXPECT_EQ(D3_OPEN_INI_9953.v[1], 2u);
  EXPECT_EQ(D3_OPEN_INI_9953.v[2], 3u);
  const uint32_t last = kRegFieldText9953.lineCount - 1;
  EXPECT_EQ(CURRDELTA_2FS_9953.v[2], Pattern(last, 2, 5));
}

// A missing entry is passed over when the next one starts there; a garbled one ends the
// reading, and every later field keeps its value.
TEST_F(ChainChipFieldsTest, OverrideSkipsAMissingEntryAndStopsAtAGarbledOne) {
  struct Case {
    const char* name;
    uint32_t skip;
    uint32_t garbled;
  };
  const uint32_t nic = LineOf("NIC_9953");
  for (const Case& k : {Case{"MissingFirst", 0, UINT32_MAX}, Case{"GarbledNic", UINT32_MAX, nic}}) {
    SCOPED_TRACE(k.name);
    Select(33, 64);
    FillFields9953();
    sandbox_.WriteFile("9953reg.txt", Full9953File(k.skip, k.garbled));
    BuildIcRegisters();
    for (uint32_t i = 0; i < kRegFieldText9953.lineCount; ++i) {
      const bool read = i != k.skip && i < k.garbled;
      for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(kRegFieldText9953.lines[i].slots[c], read ? Pattern(i, c, 5) : kKept)
            << kRegFieldText9953.lines[i].label;
      }
    }
  }
}

}  // namespace
}  // namespace lp
