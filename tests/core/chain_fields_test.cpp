// Configuration-chain fields of the 6853, the 9950 and the 9958: the worked examples, fields
// that hold nothing, and a write/read round trip over every field and channel that checks
// nothing else in the image moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/chain_fields.h"
#include "core/chain_tables.h"
#include "core/image.h"
#include "core/state.h"

namespace lp {
namespace {

struct ChainAccess {
  const char* name;
  uint32_t chip;
  uint32_t icregaddr;
  int32_t channelBase;  // word of triple 0, channel 0, relative to ICREGADDR
  const ChainTable* table;
  uint16_t (*get)(int32_t field, int32_t channel);
  void (*set)(int32_t first, int32_t field, int32_t channel, uint16_t value);
  // Fields that share a register bit with another field (the 9950's no-connect fields and
  // the top bit of its field 10), and those whose bits all sit on that one register bit.
  std::vector<int32_t> sharing;
  std::vector<int32_t> collapsed;
};

void PrintTo(const ChainAccess& c, std::ostream* os) { *os << c.name; }

void Set6853(int32_t first, int32_t f, int32_t c, uint16_t v) { SetChainField6853(first, f, c, v); }
void Set9950(int32_t first, int32_t f, int32_t c, uint16_t v) { SetChainField9950(first, f, c, v); }
void Set9958(int32_t first, int32_t f, int32_t c, uint16_t v) { SetChainField9958(first, f, c, v); }

const ChainAccess kChains[] = {
    {"Chain6853", 36, 862, -18, &kChain6853, GetChainField6853, Set6853, {}, {}},
    {"Chain9950",
     36,
     862,
     -18,
     &kChain9950,
     GetChainField9950,
     Set9950,
     {10, 29, 30, 45, 46, 53, 55},
     {29, 30, 45, 46, 53, 55}},
    {"Chain9958", 28, 385, 6, &kChain9958, GetChainField9958, Set9958, {}, {}},
};
const ChainAccess& k6853 = kChains[0];
const ChainAccess& k9950 = kChains[1];
const ChainAccess& k9958 = kChains[2];

bool Contains(const std::vector<int32_t>& v, int32_t x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

void Select(const ChainAccess& chain) {
  nchipID = chain.chip;
  ICREGADDR = chain.icregaddr;
  std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
}

uint16_t Mask(int32_t width) { return static_cast<uint16_t>((1u << width) - 1u); }

// (word, bit) pairs whose value differs between the snapshot and the image.
std::vector<std::pair<uint32_t, int>> ChangedBits(const std::vector<uint16_t>& before) {
  std::vector<std::pair<uint32_t, int>> out;
  for (uint32_t w = 0; w < kMainWords; ++w) {
    const uint32_t diff = before[w] ^ usMain[w];
    for (int b = 0; b < 16; ++b) {
      if ((diff >> b) & 1u) out.emplace_back(w, b);
    }
  }
  return out;
}

std::vector<uint16_t> Snapshot() {
  return std::vector<uint16_t>(std::begin(usMain), std::end(usMain));
}

// ---- Worked examples: which image bits a field read takes, and their weights.

struct ExampleCase {
  const char* name;
  const ChainAccess* chain;
  int32_t field, channel;
  std::vector<std::pair<uint32_t, int>> setBits;
  uint16_t expected;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.name; }

class ChainExampleTest : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ChainExampleTest, ReadsTheBitsOfItsRows) {
  const ExampleCase& c = GetParam();
  Select(*c.chain);
  for (const auto& [word, bit] : c.setBits) usMain[word] |= static_cast<uint16_t>(1u << bit);
  EXPECT_EQ(c.chain->get(c.field, c.channel), c.expected);
}

// ICREGADDR 862 for the 6853 and 9950, 385 for the 9958.
const ExampleCase kExamples[] = {
    {"Field0Row0Of6853", &k6853, 0, 0, {{841, 15}}, 1},
    {"Field0Row1Of6853", &k6853, 0, 0, {{838, 14}}, 2},
    {"Field0BothRowsOf6853Channel2", &k6853, 0, 2, {{843, 15}, {840, 14}}, 3},
    {"Field0OtherChannelOf6853", &k6853, 0, 1, {{841, 15}, {838, 14}}, 0},
    {"Field0Row0Of9950", &k9950, 0, 0, {{823, 1}}, 4},
    {"Field0Row1Of9950", &k9950, 0, 0, {{823, 0}}, 2},
    {"Field0Row2Of9950", &k9950, 0, 0, {{817, 15}}, 1},
    {"FieldNbOf9958", &k9958, 1, 0, {{391, 12}}, 1},
    {"FieldNbOf9958Channel1", &k9958, 1, 1, {{392, 12}}, 1},
};

INSTANTIATE_TEST_SUITE_P(Examples, ChainExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// A chain write follows the override pairs: every pair naming a word of the field (address
// word + 1) takes the written bit into its value word, two pairs naming one word both do.
TEST(ChainOverrides, AWriteFollowsEveryPairNamingItsWords) {
  Select(k6853);  // field 0, channel 0: bit 0 in word 841 bit 15, bit 1 in word 838 bit 14
  const uint32_t named[kOverridePairs] = {842, 0, 0, 839, 0, 842, 0, 0};
  for (uint32_t p = 0; p < kOverridePairs; ++p)
    usMain[kOverrideAddrWord + 2 * p] = uint16_t(named[p]);
  auto valueWord = [](uint32_t p) { return usMain[kOverrideValueWord + 2 * p]; };
  SetChainField6853(0, 0, 0, 3);
  EXPECT_EQ(valueWord(0), 0x8000);
  EXPECT_EQ(valueWord(3), 0x4000);
  EXPECT_EQ(valueWord(5), 0x8000);
  SetChainField6853(0, 0, 0, 2);
  EXPECT_EQ(valueWord(0), 0);
  EXPECT_EQ(valueWord(3), 0x4000);
  EXPECT_EQ(valueWord(5), 0);
  for (uint32_t p : {1u, 2u, 4u, 6u, 7u}) EXPECT_EQ(valueWord(p), 0) << p;
}

// ---- Every chain: fields that hold nothing, footprints, round trip.

class ChainTest : public ::testing::TestWithParam<ChainAccess> {
 protected:
  void SetUp() override { Select(GetParam()); }
};

// A field index outside the table reads 0 and writes nothing; so do the 6853's two width-0
// fields.
TEST_P(ChainTest, FieldsOutsideTheTableHoldNothing) {
  const ChainAccess& chain = GetParam();
  std::vector<int32_t> empty = {-1, chain.table->fieldCount, INT32_MAX, INT32_MIN};
  if (chain.table == &kChain6853) {
    empty.push_back(72);
    empty.push_back(73);
  }
  for (int32_t channel = 0; channel < 3; ++channel) {
    for (int32_t field : empty) {
      std::fill(std::begin(usMain), std::end(usMain), uint16_t{0xFFFF});
      EXPECT_EQ(chain.get(field, channel), 0) << "field " << field;
      std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
      chain.set(0, field, channel, 0xFFFF);
      chain.set(1, field, channel, 0xFFFF);
      EXPECT_TRUE(ChangedBits(std::vector<uint16_t>(kMainWords, 0)).empty()) << "field " << field;
    }
  }
}

// Writing all ones sets exactly `width` bits (bits above the width are dropped), all in the
// channel's words, and no two fields share a bit except where the chip's chain does.
TEST_P(ChainTest, EachFieldOwnsWidthBitsOfItsChannel) {
  const ChainAccess& chain = GetParam();
  const std::vector<uint16_t> zero(kMainWords, 0);
  for (int32_t channel = 0; channel < 3; ++channel) {
    std::vector<std::vector<std::pair<uint32_t, int>>> footprints;
    for (int32_t f = 0; f < chain.table->fieldCount; ++f) {
      const int32_t width = chain.table->fields[f].width;
      std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
      chain.set(0, f, channel, 0xFFFF);
      const auto bits = ChangedBits(zero);
      EXPECT_EQ(bits.size(), Contains(chain.collapsed, f) ? 1u : static_cast<size_t>(width))
          << "field " << f << " channel " << channel;
      EXPECT_EQ(chain.get(f, channel), Mask(width)) << "field " << f << " channel " << channel;
      for (const auto& [word, bit] : bits) {
        const int64_t rel = int64_t{word} - int64_t{chain.icregaddr} - chain.channelBase;
        EXPECT_EQ(((rel % 3) + 3) % 3, channel) << "field " << f << " word " << word;
      }
      footprints.push_back(bits);
    }
    for (int32_t f = 0; f < chain.table->fieldCount; ++f) {
      for (int32_t g = f + 1; g < chain.table->fieldCount; ++g) {
        if (Contains(chain.sharing, f) && Contains(chain.sharing, g)) continue;
        for (const auto& bit : footprints[f]) {
          EXPECT_EQ(std::count(footprints[g].begin(), footprints[g].end(), bit), 0)
              << "fields " << f << " and " << g << " share word " << bit.first;
        }
      }
    }
  }
}

// Over a busy image: setting one field gives it the new value and leaves every other field
// of every channel as it was.
TEST_P(ChainTest, SettingOneFieldLeavesEveryOtherField) {
  const ChainAccess& chain = GetParam();
  uint32_t seed = 12345;
  for (uint16_t& w : usMain) {
    seed = seed * 1103515245u + 12345u;
    w = static_cast<uint16_t>(seed >> 16);
  }
  // Empty override pairs, so no write is mirrored into them.
  for (uint32_t w = kOverrideValueWord; w < kOverrideValueWord + 2 * kOverridePairs; ++w) {
    usMain[w] = 0;
  }
  const int32_t n = chain.table->fieldCount;
  auto readAll = [&] {
    std::vector<uint16_t> v;
    for (int32_t c = 0; c < 3; ++c) {
      for (int32_t f = 0; f < n; ++f) v.push_back(chain.get(f, c));
    }
    return v;
  };
  for (int32_t channel = 0; channel < 3; ++channel) {
    for (int32_t f = 0; f < n; ++f) {
      const int32_t width = chain.table->fields[f].width;
      const std::vector<uint16_t> before = readAll();
      const std::vector<uint16_t> image = Snapshot();
      const uint16_t value = static_cast<uint16_t>(~before[channel * n + f] & Mask(width));
      chain.set(0, f, channel, value);
      const std::vector<uint16_t> after = readAll();
      if (!Contains(chain.collapsed, f)) {
        EXPECT_EQ(after[channel * n + f], value) << "field " << f << " channel " << channel;
      }
      EXPECT_LE(ChangedBits(image).size(), static_cast<size_t>(width)) << "field " << f;
      for (int32_t c = 0; c < 3; ++c) {
        for (int32_t g = 0; g < n; ++g) {
          if (c == channel && g == f) continue;
          if (c == channel && Contains(chain.sharing, f) && Contains(chain.sharing, g)) continue;
          EXPECT_EQ(after[c * n + g], before[c * n + g])
              << "setting field " << f << " channel " << channel << " moved field " << g
              << " channel " << c;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainTest, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return std::string(info.param.name); });

// The 9950's no-connect fields sit on one register bit, which is also the top bit of field
// 10: of two writes to it the later wins.
TEST(ChainSharedBitTest, LaterWriteToTheSharedBitWins) {
  Select(k9950);
  SetChainField9950(0, 10, 0, 0x1F);
  SetChainField9950(0, 30, 0, 0);
  EXPECT_EQ(GetChainField9950(10, 0), 0x0F);
  SetChainField9950(0, 55, 0, 0x0F);
  EXPECT_EQ(GetChainField9950(10, 0), 0x1F);
  EXPECT_EQ(GetChainField9950(30, 0), 0xFF);
}

// Chain copy 1 of the 9958 lies 150 words above copy 0; the getter reads copy 0 only.
TEST(Chain9958CopyTest, SecondCopyIs150WordsHigher) {
  for (int32_t channel = 0; channel < 3; ++channel) {
    for (int32_t f = 0; f < kChain9958.fieldCount; ++f) {
      Select(k9958);
      SetChainField9958(0, f, channel, 0xFFFF);
      const std::vector<uint16_t> copy0 = Snapshot();
      std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
      SetChainField9958(1, f, channel, 0xFFFF);
      for (uint32_t w = 0; w + 150 < kMainWords; ++w) {
        ASSERT_EQ(usMain[w + 150], copy0[w]) << "field " << f << " word " << w;
      }
      for (int32_t g = 0; g < kChain9958.fieldCount; ++g) {
        EXPECT_EQ(GetChainField9958(g, channel), 0) << "field " << f;
      }
    }
  }
}

}  // namespace
}  // namespace lp
