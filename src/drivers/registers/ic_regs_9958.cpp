// BuildIcRegs9958: the driver block of the 9958 family. After the override file
// "9958reg.txt", an image in the current layout (word 0 set) takes the 47 fields into the
// configuration chain, a chip-count header and a second copy of the block; an image in the
// older layout is packed by PackFields9958.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/bit_order.h"
#include "core/bit_string.h"
#include "core/chain_fields.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/numeric.h"
#include "drivers/registers/ic_reg_builders.h"
#include "drivers/registers/pack_fields_9958.h"
#include "ledparam/column.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

constexpr int32_t kColours = 3;

// Set A puts colour c where the panel's colour order puts it; set B is the fixed 0, 1, 2
// while the second MPad value is set, else set A.
enum class OffsetSet : uint8_t { kA, kB };

struct ChainRow {
  const RegFieldTriple* field;
  OffsetSet set;
};
constexpr OffsetSet A = OffsetSet::kA;
constexpr OffsetSet B = OffsetSet::kB;

// In chain field order.
constexpr ChainRow kChainRows[] = {
    {&N0_INI_RW, A}, {&NB, A},           {&NHM, A},        {&NIC, A},          {&NS_58, A},
    {&N3_INI_D3, A}, {&N5_INI_D3, A},    {&NFL, A},        {&P_OPEN58, A},     {&NF_N5, A},
    {&N1_QF, A},     {&N0_Q, A},         {&N0_DIS, A},     {&N0_DIS_STEP, A},  {&P_ID0, A},
    {&P_ID1, A},     {&N5_DISOFF_3D, A}, {&CURRA58, A},    {&CURRW0, B},       {&CURRW_DELTA0, B},
    {&CURRW1, B},    {&CURRW_DELTA1, B}, {&CURRW2, B},     {&CURRW_DELTA2, B}, {&V1, A},
    {&V20, B},       {&V40, B},          {&V30, B},        {&V21, B},          {&V41, B},
    {&V31, B},       {&V22, B},          {&V42, B},        {&V32, B},          {&V_DET0, B},
    {&V_DET1, B},    {&V_DET2, B},       {&SEL_VDS_58, A}, {&IOP_AMP, A},      {&IOP_F, A},
    {&ICLOSE, A},    {&QW_EN, A},        {&PDN_A2_EN, A},  {&NOE_L, A},        {&NOE_H, A},
    {&NOE_C, A},     {&SK2X, B},
};
static_assert(sizeof kChainRows / sizeof kChainRows[0] == 47);

// N1_QF, P_ID1 and QW_EN are sent as 0 in the second copy.
constexpr int32_t kClearedInSecondCopy[] = {10, 15, 41};

constexpr int64_t kCopyWords = 150;
constexpr int64_t kHeaderFirstWord = 51;  // triple 17 of the first copy
constexpr int64_t kHeaderPadCycle = 16;
constexpr int32_t kChipCountBits = 7;
constexpr int32_t kWordBits = 16;

struct ColourOffsets {
  uint16_t a[kColours];
  uint16_t b[kColours];
};

ColourOffsets Offsets() {
  ColourOffsets o = {{0, 1, 2}, {0, 1, 2}};
  ReorderRgbWords(0, 1, 2, &o.a[0], &o.a[1], &o.a[2]);
  uint32_t pad[kColours] = {0, 0, 0};
  GetMPad(&pad[0], &pad[1], &pad[2]);
  if (pad[1] == 0) std::copy(o.a, o.a + kColours, o.b);
  return o;
}

void WriteChain(const ColourOffsets& offsets) {
  for (int32_t c = 0; c < kColours; ++c) {
    int32_t index = 0;
    for (const ChainRow& row : kChainRows) {
      const uint16_t offset = row.set == OffsetSet::kA ? offsets.a[c] : offsets.b[c];
      SetChainField9958(0, index++, offset, static_cast<uint16_t>(row.field->v[c]));
    }
  }
}

// The chip count of a line in a header of whole words: zeros to the word boundary, "100",
// chips - 1 in 7 reversed bits (its low 7 bits), 7 zeros and 2 zeros per chip plus
// 4. Each header word goes to all three words of its triple; words past the first copy are
// dropped.
void WriteChipCountHeader() {
  const int64_t chips = int64_t{DivOrZero(m_nShiftLen, m_nColsPerChip)};
  const int64_t zeros = 2 * chips + 4;
  const int64_t pad = kHeaderPadCycle - (zeros + 17) % kHeaderPadCycle;
  const int64_t lastWords = (kCopyWords - kHeaderFirstWord) / 3;
  const int64_t words = std::min((pad + 17 + zeros) / kWordBits, lastWords);

  std::string bits(static_cast<size_t>(pad), '0');
  bits += "100";
  const int32_t count = static_cast<int32_t>((chips - 1) & 0x7F);  // -1 keeps its low 7 bits
  bits += IntToBinCString(ReverseBits(count, kChipCountBits), kChipCountBits);
  bits.resize(static_cast<size_t>(words * kWordBits), '0');

  for (int64_t k = 0; k < words; ++k) {
    const uint16_t word = Bin16StrToU16(bits.data() + kWordBits * k);
    for (int64_t j = 0; j < 3; ++j)
      SetMainWord(int64_t{ICREGADDR} + kHeaderFirstWord + 3 * k + j, word);
  }
}

void WriteSecondCopy(const ColourOffsets& offsets) {
  for (int64_t k = 0; k < kCopyWords; ++k) {
    SetMainWord(int64_t{ICREGADDR} + kCopyWords + k, MainWord(int64_t{ICREGADDR} + k));
  }
  for (int32_t c = 0; c < kColours; ++c) {
    for (int32_t field : kClearedInSecondCopy) SetChainField9958(1, field, offsets.a[c], 0);
  }
}

}  // namespace

void BuildIcRegs9958() {
  ReadRegFieldOverride(kRegFieldText9958);
  const ColourOffsets offsets = Offsets();
  if (MainWord(0) == 0) {
    PackFields9958();
    return;
  }
  WriteChain(offsets);
  WriteChipCountHeader();
  WriteSecondCopy(offsets);
}

}  // namespace lp
