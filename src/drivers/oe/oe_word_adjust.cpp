// The OE word adjusters of the field-map engines and the R0 correction of the 9958.
#include "drivers/oe/oe_word_adjust.h"

#include <algorithm>

#include "drivers/oe/oe_engine_blocks.h"
#include "drivers/oe/oe_mode_lists.h"

namespace lp {
namespace {

// Corrects packed lists of 24-bit OE words in place: each path unpacks the list into the caller's
// word buffer, changes bit fields there and packs the result back over the input. The shared
// template first counts the fields of the typed words, then fills a slot table, then walks the
// words again so that the n-th field takes slot n. The chip entry points only choose a word-type
// table and a slot table. The R0 correction uses neither: it recognises its own word types by
// their top bits and adds one amount to fixed fields.
struct OeField {
  int32_t lo;     // lowest bit
  int32_t width;  // bits
};

// A word type: the words whose bits under `mask` equal `match`, with their fields high to
// low. A rebuilt word keeps only its type bits and its fields.
struct OeWordType {
  uint32_t mask;
  uint32_t match;
  bool rebuilt;
  int32_t fieldCount;
  // The listing order is the order in which the fields take their slots.
  OeField fields[6];
};

// Types are tested from the top; a word that matches none is plain (no slot, unchanged).
constexpr OeWordType kWordTypes9953[] = {
    {0xF00000, 0xF00000, true, 2, {{15, 5}, {5, 5}}},
    {0xE00000, 0xE00000, false, 3, {{13, 7}, {6, 7}, {0, 6}}},
    {0xC00000, 0xC00000, false, 4, {{15, 6}, {10, 5}, {5, 5}, {0, 5}}},
    {0x800000, 0x800000, false, 6, {{18, 4}, {14, 4}, {10, 4}, {6, 4}, {3, 3}, {0, 3}}},
};

// An F word's three fields cover bits 0..19 here, so rebuilding it loses none of them; with the
// 9953 table bits 10..14 and 0..4 of an F word come out 0.
constexpr OeWordType kWordTypes9958[] = {
    {0xF00000, 0xF00000, true, 3, {{12, 8}, {5, 7}, {0, 5}}},
    {0xE00000, 0xE00000, false, 3, {{13, 7}, {6, 7}, {0, 6}}},
    {0xC00000, 0xC00000, false, 4, {{15, 6}, {10, 5}, {5, 5}, {0, 5}}},
    {0x800000, 0x800000, false, 6, {{18, 4}, {14, 4}, {10, 4}, {6, 4}, {3, 3}, {0, 3}}},
};

template <size_t N>
const OeWordType* TypeOf(const OeWordType (&types)[N], uint32_t word) {
  const uint32_t w = word & 0xFFFFFF;
  // The first match must win because the masks nest: 0xF12345 also satisfies the 0xE00000,
  // 0xC00000 and 0x800000 rows, so another row order would split it into the wrong fields.
  for (const OeWordType& t : types) {
    if ((w & t.mask) == t.match) return &t;
  }
  return nullptr;
}

uint32_t FieldMax(const OeField& f) { return (1u << f.width) - 1u; }

uint32_t GetField(uint32_t word, const OeField& f) { return (word >> f.lo) & FieldMax(f); }

uint32_t SetField(uint32_t word, const OeField& f, uint32_t value) {
  return (word & ~(FieldMax(f) << f.lo)) | ((value & FieldMax(f)) << f.lo);
}

// field + add, held within 0 .. the field's maximum.
uint32_t AddHeld(uint32_t field, int64_t add, const OeField& f) {
  // Signed 64-bit arithmetic lets a negative correction stop at 0 instead of wrapping: in a 5-bit
  // field 30 + 4 gives 31 and 3 - 5 gives 0.
  const int64_t v = static_cast<int64_t>(field) + add;
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, FieldMax(f)));
}

template <size_t N>
void AdjustWords(const OeWordType (&types)[N], int32_t* slots, uint16_t* words, int32_t count,
                 int32_t first, uint32_t* wordbuf, int32_t fixcount, const int32_t* fixvalues,
                 int32_t leftfix) {
  if (words == nullptr || wordbuf == nullptr) return;
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(kOeHiWords));
  first = std::clamp<int32_t>(first, 0, kOeSlotCount);
  fixcount = std::clamp<int32_t>(fixcount, 0, kOeSlotCount);
  if (leftfix < 0) leftfix = 0;
  const int32_t wordCount = 2 * (count / 3);
  UnpackOeWordList(words, count, wordbuf);

  // The field total must be known before the slots are filled, since it decides how many of them
  // divide leftfix.
  int32_t total = 0;
  for (int32_t w = 0; w < wordCount; ++w) {
    if (const OeWordType* t = TypeOf(types, wordbuf[w])) total += t->fieldCount;
  }

  // The table outlives the call, so old corrections have to be cleared; the slots before first
  // rely on this to add 0.
  std::fill(slots, slots + kOeSlotCount, 0);
  for (int32_t s = first; s < first + fixcount && s < kOeSlotCount; ++s) {
    const int32_t k = s - first;
    slots[s] = (fixvalues != nullptr && k < kOeFixValues) ? fixvalues[k] : 0;
  }
  const int32_t shared = total - fixcount - first;
  if (shared > 0) {
    const int32_t each = leftfix / shared;
    const int32_t extra = leftfix % shared;
    // The remainder goes out one clock at a time to the earliest slots: 10 clocks over 4 slots
    // become 3, 3, 2, 2.
    for (int32_t k = 0; k < shared; ++k) {
      const int32_t s = first + fixcount + k;
      // A full list of 64 six-field words has 384 fields but the table ends at 256, so shares
      // beyond it are not handed out.
      if (s >= kOeSlotCount) break;
      slots[s] = each + (k < extra ? 1 : 0);
    }
  }

  int32_t slot = 0;
  for (int32_t w = 0; w < wordCount; ++w) {
    const OeWordType* t = TypeOf(types, wordbuf[w]);
    if (t == nullptr) continue;
    const uint32_t word = wordbuf[w];
    // A rebuilt word starts from its bare type bits, while its fields are still read from the old
    // word, so only the bits outside the fields are dropped.
    uint32_t out = t->rebuilt ? t->match : word;
    // slot runs on across words, in step with the count above; plain words do not advance it, and
    // fields past the table's end get 0 added.
    for (int32_t f = 0; f < t->fieldCount; ++f, ++slot) {
      const int32_t add = slot < kOeSlotCount ? slots[slot] : 0;
      out = SetField(out, t->fields[f], AddHeld(GetField(word, t->fields[f]), add, t->fields[f]));
    }
    wordbuf[w] = out;
  }
  PackOeWordList(wordbuf, count, words);
}

// These tables are rewritten by each adjusting call, so two calls of the same chip's adjuster must
// not overlap.
int32_t g_slots9953[kOeSlotCount];
int32_t g_slots6853[kOeSlotCount];
int32_t g_slots9950[kOeSlotCount];
int32_t g_slots9958[kOeSlotCount];

// The R0 list's word types: 7 untouched, 6 carries a clock count, 4 takes r0 in three fields.
constexpr uint32_t kR0Type7Mask = 0xF00000, kR0Type7 = 0x700000;
constexpr uint32_t kR0TypeMask = 0xE00000, kR0Type6 = 0x600000, kR0Type4 = 0x400000;
constexpr OeField kR0Value6 = {4, 8};
constexpr OeField kR0Fields4[] = {{13, 4}, {9, 4}, {4, 5}};
constexpr int32_t kR0Max = 15;

}  // namespace

void UnpackOeWordList(const uint16_t* words, int32_t count, uint32_t* wordbuf) {
  const int32_t groups = std::min(count / 3, kOeWordBufLen / 2);
  for (int32_t i = 0; i < groups; ++i) {
    const uint32_t a = words[3 * i], b = words[3 * i + 1], c = words[3 * i + 2];
    // The high byte of b stays above bit 23 here although it belongs to the second word: a =
    // 0x1234, b = 0x5678, c = 0x9ABC give 0x56789ABC, of which 0x789ABC counts, and then 0x123456.
    wordbuf[2 * i] = b * 65536u + c;
    wordbuf[2 * i + 1] = a * 256u + b / 256u;
  }
}

void PackOeWordList(const uint32_t* wordbuf, int32_t count, uint16_t* words) {
  const int32_t groups = std::min(count / 3, kOeWordBufLen / 2);
  if (groups > 0) oe_lists::PackOeWords(wordbuf, 2 * groups, words);
}

void AdjustOeWords9953(uint16_t* words, int32_t count, int32_t first, uint32_t* wordbuf,
                       int32_t fixcount, const int32_t* fixvalues, int32_t leftfix) {
  AdjustWords(kWordTypes9953, g_slots9953, words, count, first, wordbuf, fixcount, fixvalues,
              leftfix);
}

void AdjustOeWords6853(uint16_t* words, int32_t count, int32_t first, uint32_t* wordbuf,
                       int32_t fixcount, const int32_t* fixvalues, int32_t leftfix) {
  AdjustWords(kWordTypes9953, g_slots6853, words, count, first, wordbuf, fixcount, fixvalues,
              leftfix);
}

void AdjustOeWords9950(uint16_t* words, int32_t count, int32_t first, uint32_t* wordbuf,
                       int32_t fixcount, const int32_t* fixvalues, int32_t leftfix) {
  AdjustWords(kWordTypes9953, g_slots9950, words, count, first, wordbuf, fixcount, fixvalues,
              leftfix);
}

void AdjustOeWords9958(uint16_t* words, int32_t count, uint32_t* wordbuf, int32_t fixcount,
                       const int32_t* fixvalues, int32_t leftfix) {
  AdjustWords(kWordTypes9958, g_slots9958, words, count, 0, wordbuf, fixcount, fixvalues, leftfix);
}

int32_t ApplyR0Fix9958(uint16_t* words, int32_t count, uint32_t* wordbuf, int32_t r0) {
  if (words == nullptr || wordbuf == nullptr) return 0;
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(kOeLoWords));
  if (r0 > kR0Max) r0 = kR0Max;
  UnpackOeWordList(words, count, wordbuf);
  int32_t r0fix = 0;
  const int32_t wordCount = 2 * (count / 3);
  for (int32_t w = 0; w < wordCount; ++w) {
    const uint32_t word = wordbuf[w] & 0xFFFFFF;
    // This test has to come first, because under the shorter type mask a type-7 word looks like
    // type 6 and its bits would be read as a clock count.
    if ((word & kR0Type7Mask) == kR0Type7) continue;
    if ((word & kR0TypeMask) == kR0Type6) {
      r0fix = std::max(r0fix, static_cast<int32_t>(GetField(word, kR0Value6)));
    } else if ((word & kR0TypeMask) == kR0Type4) {
      uint32_t out = wordbuf[w];
      // The fields do not overlap, so reading from the partly changed word is fine. With r0 = 5,
      // field values 12, 3 and 20 become 15 (held), 8 and 25.
      for (const OeField& f : kR0Fields4) out = SetField(out, f, AddHeld(GetField(out, f), r0, f));
      wordbuf[w] = out;
      // This replaces what earlier words gave, so word order counts: with r0 = 5 a type-4 word
      // sets 15, and a later type-6 value of 20 raises it to 20.
      r0fix = r0 * 3;
    }
  }
  PackOeWordList(wordbuf, count, words);
  return r0fix;
}

}  // namespace lp
