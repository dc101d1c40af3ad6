// Chain parsing. The head is a 32-bit window cut out of the first six triples, whose place
// moves with the number of driver chips per line; the body of the 9950 and the 6853 is read
// through their chain accessors, that of the 9953 from a bit string of triples 6 to 54 with
// every 17th bit left out.
#include "readback/chain_parsers.h"

#include <cstdint>

#include "core/bit_string.h"
#include "core/chain_fields.h"
#include "core/image.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_table.h"

namespace lp {
namespace {

constexpr int32_t kWordBits = 16;
constexpr int32_t kHeadWords = 6;                       // triples 0 to 5
constexpr int32_t kHeadChars = kHeadWords * kWordBits;  // 96
constexpr int32_t kHeadLength = 32;                     // the head string H
constexpr int32_t kBodyWords = 49;                      // triples 6 to 54
constexpr int32_t kBodyChars = kBodyWords * kWordBits;  // 784
constexpr int32_t kBodyLength = 720;                    // the body string B
constexpr int32_t kBodyWindowTop = 764;                 // B runs down from this character
constexpr int32_t kBodySkip = 17;                       // every 17th character is left out
constexpr int32_t kBodyFirstTriple = 6;

// Offset of the head window from the last character of the head bits. It is 0 with two
// driver chips per line, and also with fewer or with no column count (then the usual step
// would put the window outside the head); otherwise it steps by 2 over each run of eight
// chip counts, from `first` at three chips.
int32_t HeadOffset(int32_t first) {
  if (m_nColsPerChip == 0) return 0;
  const int64_t n = int64_t{m_nShiftLen / m_nColsPerChip} - 2;
  if (n <= 0) return 0;
  return static_cast<int32_t>((n - 1) % 8) * 2 + first;
}

// Words usMain[base - 3k + channel], k = 0..count-1, as bits, each word from bit 15 down.
void ChainBits(int64_t base, int32_t channel, int32_t count, char* out) {
  for (int32_t k = 0; k < count; ++k) {
    IntToBinStr(out + kWordBits * k, MainWord(base - 3 * int64_t{k} + channel), kWordBits);
  }
}

// H: the window running backwards from S[95 - offset], leaving out one character after
// every 16.
void HeadString(const char* s, int32_t offset, char* h) {
  int32_t n = 0;
  for (int32_t i = 0; i <= kHeadLength + 1; ++i) {
    if (i == 16 || i == kHeadLength + 1) continue;
    h[n++] = s[kHeadChars - 1 - offset - i];
  }
}

// B: S[764] down to S[0], leaving out every character whose step i has i mod 17 = 16.
void BodyString(const char* s, char* b) {
  int32_t n = 0;
  for (int32_t i = 0; i <= kBodyWindowTop; ++i) {
    if (i % kBodySkip == kBodySkip - 1) continue;
    b[n++] = s[kBodyWindowTop - i];
  }
}

// Cuts the rows of the given source out of a head or body string into slot c.
void CutFields(const RegFieldText& text, FieldSource source, const char* bits, int32_t length,
               int32_t c) {
  for (uint32_t i = 0; i < text.lineCount; ++i) {
    const RegFieldLine& row = text.lines[i];
    if (row.span.source != source || row.span.first < 0 || row.span.last >= length) continue;
    row.slots[c] = BinStrToU16(bits + row.span.first, row.span.width);
  }
}

void ParseHead(const RegFieldText& text, int32_t firstOffset) {
  const int32_t offset = HeadOffset(firstOffset);
  for (int32_t c = 0; c < 3; ++c) {
    char s[kHeadChars];
    char h[kHeadLength];
    ChainBits(ICREGADDR, c, kHeadWords, s);
    HeadString(s, offset, h);
    CutFields(text, FieldSource::kHead, h, kHeadLength, c);
  }
}

void ParseBodyByAccessor(const RegFieldText& text, uint16_t (*chainField)(int32_t, int32_t)) {
  for (int32_t c = 0; c < 3; ++c) {
    for (uint32_t i = 0; i < text.lineCount; ++i) {
      const RegFieldLine& row = text.lines[i];
      if (row.span.source != FieldSource::kChain) continue;
      for (int32_t f = row.span.first; f <= row.span.last; ++f) row.slots[c] = chainField(f, c);
    }
  }
}

void ParseBodyByBits(const RegFieldText& text) {
  for (int32_t c = 0; c < 3; ++c) {
    char s[kBodyChars];
    char b[kBodyLength];
    ChainBits(int64_t{ICREGADDR} - 3 * kBodyFirstTriple, c, kBodyWords, s);
    BodyString(s, b);
    CutFields(text, FieldSource::kBody, b, kBodyLength, c);
  }
}

}  // namespace

void ParseChainFields9950() {
  ParseHead(kRegFieldText9950, 2);
  ParseBodyByAccessor(kRegFieldText9950, GetChainField9950);
}

void ParseChainFields6853() {
  ParseHead(kRegFieldText6853, 2);
  ParseBodyByAccessor(kRegFieldText6853, GetChainField6853);
}

void ParseChainFields9953() {
  ParseHead(kRegFieldText9953, 3);
  ParseBodyByBits(kRegFieldText9953);
}

}  // namespace lp
