// Field and bit tables of the configuration chains of the 6853, the 9950 and the 9958
// family: where each field lies in the chain and where each chain bit lies in the driver
// block.
#pragma once

#include <cstdint>

namespace lp {

// One field of a chain: it occupies chain positions end - width .. end - 1.
struct ChainField {
  int32_t index;  // equal to the field's position in its table
  int32_t width;  // bits; 0 for a field that holds nothing
  int32_t end;    // running sum of the widths up to and including this field
};

// One chain position: bit `bit` of a word of RGB triple `triple` of the chain.
struct ChainBit {
  int32_t triple;
  int32_t bit;
};

struct ChainTable {
  const ChainField* fields;
  int32_t fieldCount;
  const ChainBit* bits;
  int32_t bitCount;
};

extern const ChainTable kChain6853;
extern const ChainTable kChain9950;
extern const ChainTable kChain9958;

}  // namespace lp
