// Chain parsers of the 9950, the 6853 and the 9953: where the head window lies for each count
// of driver chips per line, the 9953 body with its left-out bits, the body fields read
// through the chain accessors, and the fields a parser leaves alone. Also checks that the
// chips' tables give every head and body bit and every chain field to exactly one line.
#include "readback/chain_parsers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/chain_tables.h"
#include "core/image.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"

namespace lp {
namespace {

constexpr uint32_t kIcRegAddr = 862;

enum class Parser { k9950, k6853, k9953 };

void Prepare(Parser p, uint32_t colsPerChip, uint32_t chipsPerLine) {
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
  nchipID = p == Parser::k9953 ? 33 : 36;
  ICREGADDR = kIcRegAddr;
  m_nColsPerChip = colsPerChip;
  m_nShiftLen = (colsPerChip != 0 ? colsPerChip : 16) * chipsPerLine;
}

void RunParser(Parser p) {
  switch (p) {
    case Parser::k9950: ParseChainFields9950(); break;
    case Parser::k6853: ParseChainFields6853(); break;
    case Parser::k9953: ParseChainFields9953(); break;
  }
}

const RegFieldText& TextOf(Parser p) {
  switch (p) {
    case Parser::k9950: return kRegFieldText9950;
    case Parser::k6853: return kRegFieldText6853;
    case Parser::k9953: return kRegFieldText9953;
  }
  return kRegFieldText9953;
}

// Sets character p of a chain bit string (S) of channel c: words run down by triples from
// `base`, each from bit 15.
void SetChainChar(int64_t base, int32_t p, int32_t c) {
  const int64_t word = base - 3 * (p / 16) + c;
  SetMainWord(word, static_cast<uint16_t>(MainWord(word) | (1u << (15 - p % 16))));
}

struct HeadCase {
  const char* name;
  Parser parser;
  uint32_t colsPerChip;
  uint32_t chipsPerLine;
  int32_t windowStart;  // S[windowStart] is H[0]
};

void PrintTo(const HeadCase& h, std::ostream* os) { *os << h.name; }

const HeadCase kHeadCases[] = {
    {"Chips2_9950", Parser::k9950, 16, 2, 95},   {"Chips2_9953", Parser::k9953, 18, 2, 95},
    {"Chips3_6853", Parser::k6853, 16, 3, 93},   {"Chips3_9953", Parser::k9953, 16, 3, 92},
    {"Chips10_9950", Parser::k9950, 18, 10, 79}, {"Chips10_9953", Parser::k9953, 16, 10, 78},
    {"Chips11_6853", Parser::k6853, 16, 11, 93}, {"Chips11_9953", Parser::k9953, 16, 11, 92},
    {"Chips1_9953", Parser::k9953, 16, 1, 95},   {"Chips0_6853", Parser::k6853, 16, 0, 95},
    {"NoColumns_9950", Parser::k9950, 0, 7, 95}, {"NoColumns_9953", Parser::k9953, 0, 7, 95},
};

class ChainHeadTest : public ::testing::TestWithParam<HeadCase> {};

// With S[start] (H[0]) and S[start - 17] (H[16]) set in channel 1, and the characters just
// outside the window and the one it leaves out set too, slot 1 shows only the top bit of
// the first field and of the field at H[16..]; slots 0 and 2 stay 0.
TEST_P(ChainHeadTest, WindowStartsWhereTheChipCountPutsIt) {
  const HeadCase& h = GetParam();
  Prepare(h.parser, h.colsPerChip, h.chipsPerLine);
  SetChainChar(kIcRegAddr, h.windowStart, 1);
  SetChainChar(kIcRegAddr, h.windowStart - 17, 1);
  SetChainChar(kIcRegAddr, h.windowStart - 16, 1);  // left out of H
  if (h.windowStart < 95) SetChainChar(kIcRegAddr, h.windowStart + 1, 1);
  SetChainChar(kIcRegAddr, h.windowStart - 33, 1);  // left out after H[31]
  SetChainChar(kIcRegAddr, h.windowStart - 34, 1);  // past the window
  RunParser(h.parser);
  const bool is9950 = h.parser == Parser::k9950;
  const RegFieldTriple& first = is9950 ? ZQ9950_NC1 : N0_INI_RW_9953;
  const RegFieldTriple& upper = is9950 ? ZQ9950_NOE_H : NOE_9953;
  EXPECT_EQ(first.v[1], is9950 ? 1u : 2u);
  EXPECT_EQ(upper.v[1], is9950 ? 0x80u : 0x8000u);
  const RegFieldText& t = TextOf(h.parser);
  for (uint32_t i = 0; i < t.lineCount; ++i) {
    if (t.lines[i].span.source != FieldSource::kHead) continue;
    EXPECT_EQ(t.lines[i].slots[0], 0u) << t.lines[i].label;
    EXPECT_EQ(t.lines[i].slots[2], 0u) << t.lines[i].label;
    if (t.lines[i].slots != first.v && t.lines[i].slots != upper.v) {
      EXPECT_EQ(t.lines[i].slots[1], 0u) << t.lines[i].label;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ChipsPerLine, ChainHeadTest, ::testing::ValuesIn(kHeadCases),
                         [](const ::testing::TestParamInfo<HeadCase>& info) {
                           return info.param.name;
                         });

TEST(ChainParsersTest, WholeHeadOfOnesFillsTheHeadFieldsOfItsSlot) {
  Prepare(Parser::k9950, 16, 4);
  for (int32_t k = 0; k < 6; ++k) SetMainWord(kIcRegAddr - 3 * k + 2, 0xffff);
  ParseChainFields9950();
  EXPECT_EQ(ZQ9950_NOE_L.v[2], 0xffu);
  EXPECT_EQ(ZQ9950_NIC.v[2], 0x7fu);
  EXPECT_EQ(ZQ9950_NS.v[2], 0x3fu);
  EXPECT_EQ(ZQ9950_NIC.v[0], 0u);
}

TEST(ChainBody9953Test, CutsFieldsOutOfTheBodyString) {
  Prepare(Parser::k9953, 16, 2);
  constexpr int64_t body = kIcRegAddr - 18;  // triple 6, channel 0
  SetMainWord(body, 1u << 11);               // B[716]: top bit of REMBIT_9953
  SetMainWord(body + 1, 1u << 12);           // channel 1: B[717], its low bit
  SetMainWord(body - 3 * 46, 1u << 4);       // B[16]: bit 2 of CURRDELTA_2FS_9953 (B[10..18])
  ParseChainFields9953();
  EXPECT_EQ(REMBIT_9953.v[0], 2u);
  EXPECT_EQ(REMBIT_9953.v[1], 1u);
  EXPECT_EQ(CURRDELTA_2FS_9953.v[0], 4u);
}

// Every bit of triples 6 to 54 set except those the body leaves out: each body field is all
// ones. Only the left-out bits set: every body field is 0.
TEST(ChainBody9953Test, LeavesOutEvery17thBit) {
  for (const bool keptBits : {true, false}) {
    SCOPED_TRACE(keptBits ? "kept bits set" : "left-out bits set");
    Prepare(Parser::k9953, 16, 2);
    for (int32_t p = 0; p < 784; ++p) {
      const int32_t step = 764 - p;  // B takes S[764 - i]
      const bool leftOut = step < 0 || step % 17 == 16;
      if (leftOut != keptBits) SetChainChar(kIcRegAddr - 18, p, 0);
    }
    ParseChainFields9953();
    for (uint32_t i = 0; i < kRegFieldText9953.lineCount; ++i) {
      const RegFieldLine& row = kRegFieldText9953.lines[i];
      if (row.span.source != FieldSource::kBody) continue;
      const uint32_t ones = (1u << row.span.width) - 1;
      EXPECT_EQ(row.slots[0], keptBits ? ones : 0u) << row.label;
    }
  }
}

TEST(ChainBodyTest, ReadsFieldsThroughTheChainAccessors) {
  Prepare(Parser::k9950, 16, 2);
  SetMainWord(kIcRegAddr - 39 + 2, 1u << 1);  // 9950 field 0, first bit (its top), channel 2
  ParseChainFields9950();
  EXPECT_EQ(ZQ9950_P_OPEN20.v[2], 4u);
  EXPECT_EQ(ZQ9950_P_OPEN20.v[0], 0u);

  Prepare(Parser::k6853, 16, 2);
  SetMainWord(838, 1u << 14);  // 6853 field 0, bit 1: REMBIT_9953
  ParseChainFields6853();
  EXPECT_EQ(REMBIT_9953.v[0], 2u);
}

TEST(ChainParsersTest, LeaveTheOtherChipsFieldsAlone) {
  const RegFieldTriple mark = {{7, 8, 9}};
  TEDD_9953 = NON_9953 = QW_FN00_9953 = CURR6_0 = NONH_9953 = mark;
  Prepare(Parser::k9953, 16, 2);
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0xffff});
  ParseChainFields9953();
  EXPECT_EQ(TEDD_9953.v[1], 8u);
  EXPECT_EQ(NON_9953.v[2], 9u);
  EXPECT_EQ(QW_FN00_9953.v[0], 7u);  // a 6853 field
  EXPECT_EQ(CURR6_0.v[0], 0x1ffu);

  CURR6_0 = mark;
  Prepare(Parser::k6853, 16, 2);
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0xffff});
  ParseChainFields6853();
  EXPECT_EQ(CURR6_0.v[0], 7u);    // a 9953 field
  EXPECT_EQ(TEDD_9953.v[0], 7u);  // not decoded by either
  EXPECT_EQ(NONH_9953.v[0], 0u);  // its two chain fields have width 0
  EXPECT_EQ(NONH_9953.v[2], 0u);
  EXPECT_EQ(QW_FN00_9953.v[0], 3u);
}

TEST(ChainParsersTest, DriverBlockAtTheImageEdgesReadsNothingOutside) {
  for (const uint32_t base : {0u, 5u, kMainWords - 1, kMainWords + 100}) {
    SCOPED_TRACE(base);
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0xffff});
    m_nColsPerChip = 16;
    m_nShiftLen = 16 * 7;
    nchipID = 36;
    ICREGADDR = base;
    ParseChainFields9950();
    ParseChainFields6853();
    nchipID = 33;
    ParseChainFields9953();
  }
  EXPECT_EQ(NOE_9953.v[0], 0u);  // every head word lay outside the image
}

// Head and body characters and chain fields of every chip go to exactly one line, each with
// its accessor's width; the 9953 body leaves exactly B[0..9], B[556..564], B[617..619],
// B[660..662], B[718..719] and B[64] (between "ID_L_9953" and "V2_0_9953") to no field.
TEST(ChainFieldTablesTest, GiveEveryBitToOneLine) {
  struct TableCase {
    const RegFieldText* text;
    const ChainTable* chain;
  };
  const TableCase cases[] = {{&kRegFieldText9950, &kChain9950},
                             {&kRegFieldText6853, &kChain6853},
                             {&kRegFieldText9953, nullptr}};
  for (const TableCase& tc : cases) {
    SCOPED_TRACE(tc.text->listingName);
    std::vector<int> head(32, 0), body(720, 0);
    std::vector<int> fields(tc.chain ? tc.chain->fieldCount : 0, 0);
    for (uint32_t i = 0; i < tc.text->lineCount; ++i) {
      const FieldSpan& s = tc.text->lines[i].span;
      if (s.source == FieldSource::kHead || s.source == FieldSource::kBody) {
        EXPECT_EQ(s.width, s.last - s.first + 1) << tc.text->lines[i].label;
        std::vector<int>& bits = s.source == FieldSource::kHead ? head : body;
        for (int b = s.first; b <= s.last; ++b) ++bits.at(static_cast<size_t>(b));
      } else if (s.source == FieldSource::kChain) {
        ASSERT_NE(tc.chain, nullptr);
        for (int f = s.first; f <= s.last; ++f) {
          ++fields.at(static_cast<size_t>(f));
          EXPECT_EQ(s.width, tc.chain->fields[f].width) << tc.text->lines[i].label;
        }
      }
    }
    EXPECT_EQ(head, std::vector<int>(32, 1));
    EXPECT_EQ(fields, std::vector<int>(fields.size(), 1));
    std::set<int> unused;
    for (int b = 0; b < 720; ++b) {
      EXPECT_LE(body[static_cast<size_t>(b)], 1) << b;
      if (body[static_cast<size_t>(b)] == 0) unused.insert(b);
    }
    if (tc.chain == nullptr) {
      std::set<int> expected = {64,  556, 557, 558, 559, 560, 561, 562, 563,
                                564, 617, 618, 619, 660, 661, 662, 718, 719};
      for (int b = 0; b <= 9; ++b) expected.insert(b);
      EXPECT_EQ(unused, expected);
    }
  }
}

}  // namespace
}  // namespace lp
