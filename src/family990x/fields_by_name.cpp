// The field tables of chips 15 and 16: each name lists where the bits of its value go. A part
// repeated over a group of words is written into every word of the group and read from the
// first.
#include "family990x/fields_by_name.h"

#include <cstring>

#include "family990x/state.h"

namespace lp {
namespace {

// Both chip tables share this one target, so SetRegFieldTarget has to run before any set or get by
// name. While it is null, setting a known name still returns 0 but changes nothing, and every get
// returns 0.
uint16_t* m_pFieldTarget = nullptr;
int32_t m_nFieldTargetBase = 0;

// One run of value bits and its place in the words. Chip 15's SERIES_MAX has two: for 5000, bits
// 0..9 (904) go to word 4, bits 2..11, and the rest (4) to word 3, bits 2..4.
struct FieldPart {
  int32_t word;     // R + word, the first of the group
  int32_t words;    // words in the group
  int32_t valueLo;  // the value's bits valueLo.. go to
  int32_t bitLo;    // bits bitLo..bitHi of each word
  int32_t bitHi;
  // When false, the part is written but left out of the value read. Chip 16's CLK_DIV set to 0x1FF
  // therefore reads back as 0xFF.
  bool readBack;  // the getter reassembles this part
};

// Chip 15's EP_OE fills all six; a field with more parts needs this raised.
constexpr int32_t kMaxParts = 6;

// Only the first partCount parts are used. With a count of 0, as for chip 16's CLK_PH, the name is
// accepted but nothing is stored.
struct NamedField {
  const char* name;
  bool readable;  // the getter knows the name
  int32_t partCount;
  FieldPart parts[kMaxParts];
};

// clang-format off
constexpr NamedField kFields15[] = {
    {"EP_OE", true, 6,
     {{0, 1, 0, 0, 1, true}, {1, 1, 2, 0, 1, true}, {2, 1, 4, 0, 1, true},
      {3, 1, 6, 0, 1, true}, {4, 1, 8, 0, 1, true}, {5, 1, 10, 0, 5, true}}},
    {"N0_INI", true, 1, {{0, 1, 0, 2, 4, true}}},
    {"N1_INI_MAX", true, 1, {{6, 1, 0, 6, 11, true}}},
    {"N2_INI", true, 1, {{0, 1, 0, 5, 10, true}}},
    {"N2_INI_0", true, 1, {{3, 1, 0, 5, 7, true}}},
    {"N3_INI", true, 2, {{0, 1, 0, 11, 11, true}, {6, 1, 1, 3, 5, true}}},
    {"SERIES_MAX", true, 2, {{4, 1, 0, 2, 11, true}, {3, 1, 10, 2, 4, true}}},
    {"EN_FILTER", true, 1, {{3, 1, 0, 8, 8, true}}},
    {"SEL_VDS", true, 1, {{3, 1, 0, 9, 10, true}}},
    {"CHECK_MODE", true, 1, {{5, 1, 0, 6, 6, true}}},
    {"SYN_EN", true, 1, {{5, 1, 0, 7, 7, true}}},
    {"SEL_EFUSE", true, 1, {{5, 1, 0, 8, 8, true}}},
    {"EN_PWOFF", true, 1, {{6, 1, 0, 0, 0, true}}},
    {"DLY_PWOFF0", true, 1, {{6, 1, 0, 1, 2, true}}},
    {"CLK_DIV", true, 1, {{7, 1, 0, 0, 7, true}}},
    {"CLK_PH", true, 1, {{7, 1, 0, 8, 15, true}}},
    {"IC_NUM", true, 1, {{8, 1, 0, 0, 15, true}}},
    {"IC_ID", true, 1, {{9, 1, 0, 0, 7, true}}},
    {"RAM_NUM", true, 1, {{10, 1, 0, 0, 15, true}}},
    {"PS6", true, 1, {{11, 1, 0, 0, 15, true}}},
    {"PS7", true, 1, {{12, 1, 0, 0, 15, true}}},
    {"PS8", true, 1, {{13, 1, 0, 0, 15, true}}},
};
// clang-format on

// clang-format off
constexpr NamedField kFields16[] = {
    {"EP_OE", true, 4,
     {{40, 3, 0, 0, 3, true}, {44, 3, 4, 0, 3, true}, {48, 3, 8, 0, 3, true},
      {52, 3, 12, 0, 3, true}}},
    {"TEST_DOUT_SEL", true, 2, {{40, 4, 0, 10, 11, true}, {44, 4, 2, 10, 11, true}}},
    {"N2_MAX", true, 1, {{40, 4, 0, 4, 9, true}}},
    {"N2_LAST", false, 3,
     {{44, 4, 0, 4, 9, false}, {48, 4, 6, 10, 10, false}, {48, 4, 7, 4, 9, false}}},
    {"CLK_SEL_DIS", true, 1, {{48, 4, 0, 11, 11, true}}},
    {"SHUT_EN", true, 1, {{52, 4, 0, 4, 4, true}}},
    {"CLK_DIV", true, 2, {{3, 1, 0, 0, 7, true}, {6, 1, 8, 15, 15, false}}},
    {"CLK_PH", true, 0, {}},
    {"IC_NUM", true, 1, {{4, 1, 0, 0, 11, true}}},
    {"IC_ID", true, 1, {{2, 1, 0, 0, 7, true}}},
    {"RAM_NUM", true, 1, {{7, 1, 0, 0, 7, true}}},
};
// clang-format on

int32_t ClampBit(int32_t bit) { return bit < 0 ? 0 : (bit > 15 ? 15 : bit); }

// Exact, case-sensitive match. A null or unknown name gives null, which WriteField answers with 7
// and ReadField with 0.
template <size_t N>
const NamedField* Find(const NamedField (&table)[N], const char* name) {
  if (name == nullptr) return nullptr;
  for (const NamedField& f : table) {
    if (std::strcmp(f.name, name) == 0) return &f;
  }
  return nullptr;
}

uint32_t PartWidth(const FieldPart& p) { return static_cast<uint32_t>(p.bitHi - p.bitLo + 1); }

// A result of 0 means only that the name was known: SetWordBits silently skips a null target or an
// index outside the image.
uint32_t WriteField(const NamedField* f, uint32_t value) {
  if (f == nullptr) return 7;
  for (int32_t k = 0; k < f->partCount; ++k) {
    const FieldPart& p = f->parts[k];
    // Higher bits may remain here because SetWordBits cuts them to the part's width.
    const uint32_t bits = value >> p.valueLo;
    for (int32_t w = 0; w < p.words; ++w) {
      SetWordBits(m_pFieldTarget, m_nFieldTargetBase + p.word + w, p.bitLo, p.bitHi, bits);
    }
  }
  return 0;
}

// Joins the parts by OR, so their value ranges must not overlap. For chip 16's TEST_DOUT_SEL, 1 in
// word 40 and 2 in word 44 give 1 | 2 << 2 = 9.
uint32_t ReadField(const NamedField* f) {
  if (f == nullptr || !f->readable) return 0;
  uint32_t value = 0;
  for (int32_t k = 0; k < f->partCount; ++k) {
    const FieldPart& p = f->parts[k];
    if (!p.readBack) continue;
    const uint32_t bits = static_cast<uint32_t>(
        GetWordBits(m_pFieldTarget, m_nFieldTargetBase + p.word, p.bitLo, p.bitHi));
    value |= (bits & ((uint32_t{1} << PartWidth(p)) - 1u)) << p.valueLo;
  }
  return value;
}

}  // namespace

// Keeps the pointer without copying the words, so image must stay alive while fields are used.
void SetRegFieldTarget(uint16_t* image, int32_t base) {
  m_pFieldTarget = image;
  m_nFieldTargetBase = base;
}

uint32_t SetRegField15(const char* name, uint32_t value) {
  return WriteField(Find(kFields15, name), value);
}
uint32_t GetRegField15(const char* name) { return ReadField(Find(kFields15, name)); }
uint32_t SetRegField16(const char* name, uint32_t value) {
  return WriteField(Find(kFields16, name), value);
}
uint32_t GetRegField16(const char* name) { return ReadField(Find(kFields16, name)); }
uint32_t SetRegField16New(const char* name, uint32_t value) { return SetRegField16(name, value); }

// Bits outside lo..hi keep their value. The index is checked before the access, and clamping
// limits the width to 16, so the mask shift fits 32 bits. Bits 4..9 give the mask 0x3F0.
void SetWordBits(uint16_t* words, int32_t index, int32_t lo, int32_t hi, uint32_t value) {
  if (words == nullptr || hi < lo || index < 0 || index >= kImageWords0x) return;
  lo = ClampBit(lo);
  hi = ClampBit(hi);
  const uint32_t mask = ((uint32_t{1} << (hi - lo + 1)) - 1u) << lo;
  words[index] = static_cast<uint16_t>((words[index] & ~mask) | ((value << lo) & mask));
}

// At most 16 bits are returned, so the result is never negative.
int32_t GetWordBits(uint16_t* words, int32_t index, int32_t lo, int32_t hi) {
  if (words == nullptr || hi < lo || index < 0 || index >= kImageWords0x) return 0;
  lo = ClampBit(lo);
  hi = ClampBit(hi);
  const uint32_t mask = ((uint32_t{1} << (hi - lo + 1)) - 1u) << lo;
  return static_cast<int32_t>((words[index] & mask) >> lo);
}

}  // namespace lp
