// Chain field access. The 6853 and 9950 chains run downward from 18 words below the driver
// block base, the 9958 chain upward from 6 words above it; the 9950 keeps a field's most
// significant bit first, the others its least significant bit first.
#include "core/chain_fields.h"

#include "core/chain_tables.h"
#include "core/image.h"
#include "core/reg_field.h"

namespace lp {
namespace {

enum class BitOrder : uint8_t {
  kLsbFirst,  // chain position s + k holds value bit k
  kMsbFirst,  // chain position s + k holds value bit width - 1 - k
};

// Second chain copy of the 9958, this many words above the first.
constexpr int64_t k9958CopyStride = 150;

// Image word of a chain bit for the given triple offset and channel.
int64_t DownwardWord(int32_t triple, int32_t channel) {
  return int64_t{ICREGADDR} - 18 - 3 * int64_t{triple} + channel;
}
int64_t UpwardWord(int32_t triple, int32_t channel) {
  return int64_t{ICREGADDR} + 6 + 3 * int64_t{triple} + channel;
}

// The field's record, or nullptr for an index outside the table.
const ChainField* FindField(const ChainTable& table, int32_t field) {
  if (field < 0 || field >= table.fieldCount) return nullptr;
  return &table.fields[field];
}

// Chain position of value bit k, inside the table for every k below the field's width.
int32_t PositionOf(const ChainField& f, int32_t k, BitOrder order) {
  const int32_t first = f.end - f.width;
  return order == BitOrder::kLsbFirst ? first + k : f.end - 1 - k;
}

uint16_t ReadField(const ChainTable& table, int32_t field, int32_t channel, BitOrder order,
                   int64_t (*wordOf)(int32_t, int32_t)) {
  const ChainField* f = FindField(table, field);
  if (f == nullptr) return 0;
  uint32_t value = 0;
  // Where the chip keeps its fields unmoved the bits come straight from the words.
  const bool direct = RegFieldReadsDirect();
  for (int32_t k = 0; k < f->width; ++k) {
    const ChainBit& at = table.bits[PositionOf(*f, k, order)];
    const int64_t word = wordOf(at.triple, channel);
    if (!InMainImage(word)) continue;
    uint16_t bit = 0;
    if (direct) {
      const int32_t b = at.bit < 0 ? 0 : at.bit;  // as the accessor clamps it
      bit = b < 16 ? static_cast<uint16_t>(MainWord(word) >> b) : 0;
    } else {
      GetRegField(static_cast<int32_t>(word), at.bit, at.bit, &bit, 0, 0);
    }
    value |= static_cast<uint32_t>(bit & 1u) << k;
  }
  return static_cast<uint16_t>(value);
}

void WriteField(const ChainTable& table, int32_t field, int32_t channel, uint16_t value,
                BitOrder order, int64_t (*wordOf)(int32_t, int32_t), int64_t wordOffset) {
  const ChainField* f = FindField(table, field);
  if (f == nullptr) return;
  // The bits inside the image, with their value bits, go to the accessor as one field.
  RegBit bits[16];
  uint32_t bitValues = 0;
  int32_t count = 0;
  for (int32_t k = 0; k < f->width && k < 16; ++k) {
    const ChainBit& at = table.bits[PositionOf(*f, k, order)];
    const int64_t word = wordOf(at.triple, channel) + wordOffset;
    if (!InMainImage(word)) continue;
    bitValues |= ((uint32_t{value} >> k) & 1u) << count;
    bits[count++] = {word, at.bit};
  }
  SetRegBits(bits, count, bitValues);
}

}  // namespace

uint16_t GetChainField6853(int32_t field, int32_t channel) {
  return ReadField(kChain6853, field, channel, BitOrder::kLsbFirst, DownwardWord);
}

uint16_t GetChainField9950(int32_t field, int32_t channel) {
  return ReadField(kChain9950, field, channel, BitOrder::kMsbFirst, DownwardWord);
}

uint16_t GetChainField9958(int32_t field, int32_t channel) {
  return ReadField(kChain9958, field, channel, BitOrder::kLsbFirst, UpwardWord);
}

void SetChainField6853(int32_t /*ignored*/, int32_t field, int32_t channel, uint16_t value) {
  WriteField(kChain6853, field, channel, value, BitOrder::kLsbFirst, DownwardWord, 0);
}

void SetChainField9950(int32_t /*ignored*/, int32_t field, int32_t channel, uint16_t value) {
  WriteField(kChain9950, field, channel, value, BitOrder::kMsbFirst, DownwardWord, 0);
}

void SetChainField9958(int32_t chain, int32_t field, int32_t channel, uint16_t value) {
  WriteField(kChain9958, field, channel, value, BitOrder::kLsbFirst, UpwardWord,
             k9958CopyStride * chain);
}

}  // namespace lp
