// The remapping of register fields per chip. Most older chips keep a window of their
// register words (the row OE block after the black-time words) some words later than the
// generic map says; chip 5 keeps its driver block four bits higher; several chips double
// every bit of the 9931-style fields.
#include "core/reg_field.h"

#include <algorithm>

#include "core/image.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

enum class MapKind : uint8_t {
  kDirect,         // the word itself; the field-map chips and 24 also feed override pairs
  kChip5,          // bit positions + 4 inside [ICREGADDR, BLACKADDR)
  kWindow,         // word + K inside [BLACKADDR + 4, end)
  kChip4Type1011,  // chips 4, 10 at other versions with row-decoder type 10 or 11
  kChip4Other,     // chips 4, 10 at other versions, every other type
  kNoAccess,
};

enum class WindowEnd : uint8_t { kZq, kFlex };

struct RemapRule {
  MapKind kind;
  int32_t k;
  WindowEnd end;
};

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// Row-decoder types that keep the window up to the row-decoder block.
constexpr bool RowTypeA(uint32_t t) { return In(t, {6, 7, 8, 21, 22, 24, 25}); }
constexpr bool RowTypeB(uint32_t t) { return In(t, {2, 6, 7, 8, 10, 11, 21, 22, 24, 25}); }

constexpr bool Is9930v5Group(uint32_t c, uint32_t v) {
  return (c == 6 && v == 5) || (c == 4 && v == 8) || (c == 10 && v == 8);
}
constexpr bool Is9930Group(uint32_t c, uint32_t v) { return c == 6 || (c == 4 && v == 3); }

struct RemapRow {
  bool (*matches)(uint32_t chip, uint32_t version, uint32_t rowType);
  RemapRule rule;
};

// Tested from the top; the first row that matches gives the rule.
constexpr RemapRow kRemapRows[] = {
    {[](uint32_t c, uint32_t, uint32_t) {
       return In(c, {22, 24, 28, 30, 31, 33, 36});
     },
     {MapKind::kDirect, 0, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 5; }, {MapKind::kChip5, 0, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t, uint32_t) {
       return In(c, {7, 9, 11});
     },
     {MapKind::kWindow, 10, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 20; }, {MapKind::kWindow, 9, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 17; }, {MapKind::kWindow, 7, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t v, uint32_t) {
       return c == 8 && In(v, {7, 9, 10});
     },
     {MapKind::kWindow, 7, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 12; }, {MapKind::kWindow, 7, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t, uint32_t t) { return c == 8 && RowTypeA(t); },
     {MapKind::kWindow, 7, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 8; },
     {MapKind::kNoAccess, 0, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t v, uint32_t t) { return Is9930v5Group(c, v) && RowTypeB(t); },
     {MapKind::kWindow, 8, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t v, uint32_t) { return Is9930v5Group(c, v); },
     {MapKind::kWindow, 8, WindowEnd::kFlex}},
    {[](uint32_t c, uint32_t v, uint32_t t) { return Is9930Group(c, v) && RowTypeA(t); },
     {MapKind::kWindow, 8, WindowEnd::kZq}},
    {[](uint32_t c, uint32_t v, uint32_t) { return Is9930Group(c, v); },
     {MapKind::kWindow, 7, WindowEnd::kFlex}},
    {[](uint32_t c, uint32_t, uint32_t t) { return (c == 4 || c == 10) && (t == 10 || t == 11); },
     {MapKind::kChip4Type1011, 6, WindowEnd::kFlex}},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 4 || c == 10; },
     {MapKind::kChip4Other, 6, WindowEnd::kFlex}},
};

RemapRule FindRule(uint32_t chip, uint32_t version, uint32_t rowType) {
  for (const RemapRow& row : kRemapRows) {
    if (row.matches(chip, version, rowType)) return row.rule;
  }
  return {MapKind::kNoAccess, 0, WindowEnd::kZq};
}

// The rule of the current chip, version and row-decoder type, chosen again only when one of
// them changed: the check-bit pass and the chain fields reach the accessors bit by bit.
struct RuleCache {
  bool valid = false;
  uint32_t chip = 0;
  uint32_t version = 0;
  uint32_t rowType = 0;
  RemapRule rule{};
};
RuleCache g_ruleCache;

[[gnu::noinline]] const RemapRule& ChooseRule() {
  RuleCache& c = g_ruleCache;
  c.rule = FindRule(nchipID, m_nVersionID, m_n9739Mode);
  c.chip = nchipID;
  c.version = m_nVersionID;
  c.rowType = m_n9739Mode;
  c.valid = true;
  return c.rule;
}

// The comparison stays inline in every accessor; only a change chooses the rule again.
inline const RemapRule& SelectRule() {
  const RuleCache& c = g_ruleCache;
  if (c.valid && c.chip == nchipID && c.version == m_nVersionID && c.rowType == m_n9739Mode) {
    return c.rule;
  }
  return ChooseRule();
}

// Mask of bits lo..hi of a 32-bit value (empty when hi < lo or lo > 31).
constexpr uint32_t BitMask(int32_t lo, int32_t hi) {
  if (lo < 0) lo = 0;
  if (hi > 31) hi = 31;
  if (hi < lo) return 0;
  const uint32_t upper = hi == 31 ? 0xFFFFFFFFu : ((1u << (hi + 1)) - 1u);
  return upper & ~((1u << lo) - 1u);
}

// Clears bits lo..hi of the image word and ORs in value << lo; a lo of 16 or more
// leaves the word alone.
inline void PutField(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (!InMainImage(word) || lo < 0 || lo >= 16) return;
  const uint32_t w = usMain[word];
  usMain[word] = static_cast<uint16_t>((w & ~BitMask(lo, hi)) | (value << lo));
}

inline uint32_t TakeField(int64_t word, int32_t lo, int32_t hi) {
  if (!InMainImage(word) || lo < 0 || lo >= 16) return 0;
  return (usMain[word] & BitMask(lo, hi)) >> lo;
}

// Target word of a window chip: inside [BLACKADDR + 4, end) the field lives K words later.
inline int64_t WindowTarget(int64_t word, const RemapRule& rule) {
  const int64_t from = int64_t{BLACKADDR} + 4;
  const int64_t to = rule.end == WindowEnd::kZq ? int64_t{ZQ9737ADDR} : int64_t{FLEXOEADDR};
  return (word >= from && word < to) ? word + rule.k : word;
}

// Chips 4 and 10 at other versions move the window only with control card 3.
int64_t Card3Target(int64_t word) {
  if (m_nControlCardID != 3) return word;
  const int64_t from = int64_t{BLACKADDR} + 4;
  return (word >= from && word < int64_t{FLEXOEADDR}) ? word + 6 : word;
}

// Where the words of a moved field are looked up.
enum class Target : uint8_t { kWindow, kSame, kCard3 };

inline int64_t TargetWord(int64_t word, const RemapRule& rule, Target target) {
  switch (target) {
    case Target::kWindow: return WindowTarget(word, rule);
    case Target::kSame: return word;
    case Target::kCard3: return Card3Target(word);
  }
  return word;
}

// Writes a field whose position may have been moved by shift bits past bit 15: the part
// above bit 15 carries into the following word. Each part's word goes through the target.
void WriteMoved(int64_t word, int32_t lo, int32_t hi, uint32_t value, const RemapRule& rule,
                Target target) {
  if (lo < 16) PutField(TargetWord(word, rule, target), lo, std::min(hi, 15), value);
  if (hi >= 16) {
    const int32_t lo2 = std::max(lo - 16, 0);
    const uint32_t v2 = lo >= 16 ? value : (value >> (16 - lo));
    PutField(TargetWord(word + 1, rule, target), lo2, hi - 16, v2);
  }
}

inline uint32_t ReadMoved(int64_t word, int32_t lo, int32_t hi, const RemapRule& rule,
                          Target target) {
  uint32_t v = 0;
  if (lo < 16) v = TakeField(TargetWord(word, rule, target), lo, std::min(hi, 15));
  if (hi >= 16) {
    const int32_t lo2 = std::max(lo - 16, 0);
    const uint32_t high = TakeField(TargetWord(word + 1, rule, target), lo2, hi - 16);
    v |= lo >= 16 ? high : (high << (16 - lo));
  }
  return v;
}

// The field-map chips and 24 keep override pairs following the word they replace.
void FollowOverrides(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  for (uint32_t k = 0; k < kOverridePairs; ++k) {
    const uint32_t addr = usMain[kOverrideAddrWord + 2 * k];
    if (addr == 0 || addr > kMainWords) continue;
    if (int64_t{addr} == int64_t{word} + 1) PutField(kOverrideValueWord + 2 * k, lo, hi, value);
  }
}

// A lo of 16 or more writes nothing; holding it at 16 keeps the doubling and shift sums small.
void ClampBits(int32_t& lo, int32_t& hi) {
  if (lo < 0) lo = 0;
  if (lo > 16) lo = 16;
  if (hi < 0) hi = 0;
  if (hi > 15) hi = 15;
}

}  // namespace

RegWordAccess RegFieldWordAccess(int64_t word, bool doubleBits) {
  const RemapRule& rule = SelectRule();
  switch (rule.kind) {
    case MapKind::kNoAccess: return {RegWordAccess::kNone, 0, 0};
    case MapKind::kDirect:
    case MapKind::kChip5: return {RegWordAccess::kBitByBit, 0, 0};
    case MapKind::kWindow: {
      const int64_t w = WindowTarget(word, rule);
      return {RegWordAccess::kWords, w, w};
    }
    case MapKind::kChip4Type1011: return {RegWordAccess::kWords, word, word};
    case MapKind::kChip4Other:
      return {RegWordAccess::kWords, Card3Target(word), doubleBits ? word : Card3Target(word)};
  }
  return {RegWordAccess::kBitByBit, 0, 0};
}

bool RegFieldRunShift(int64_t first, int64_t last, int64_t* shift) {
  if (shift == nullptr || last < first) return false;
  const RemapRule& rule = SelectRule();
  // The run lies wholly before, wholly after or wholly inside the moved words [from, to).
  const auto oneSide = [&](int64_t from, int64_t to, int64_t k) {
    if (last < from || first >= to) *shift = 0;
    else if (first >= from && last < to) *shift = k;
    else return false;
    return true;
  };
  const int64_t windowFrom = int64_t{BLACKADDR} + 4;
  switch (rule.kind) {
    case MapKind::kNoAccess:
    case MapKind::kDirect:
    case MapKind::kChip5: return false;
    case MapKind::kWindow:
      return oneSide(windowFrom,
                     rule.end == WindowEnd::kZq ? int64_t{ZQ9737ADDR} : int64_t{FLEXOEADDR},
                     rule.k);
    case MapKind::kChip4Type1011: *shift = 0; return true;
    case MapKind::kChip4Other:
      if (m_nControlCardID != 3) {
        *shift = 0;
        return true;
      }
      return oneSide(windowFrom, int64_t{FLEXOEADDR}, 6);
  }
  return false;
}

bool RegFieldReadsDirect() { return SelectRule().kind == MapKind::kDirect; }

void SetRegField(int32_t word, int32_t lo, int32_t hi, uint16_t value, uint8_t shiftBits,
                 uint8_t doubleBits) {
  ClampBits(lo, hi);
  const RemapRule rule = SelectRule();
  uint32_t v = value;
  switch (rule.kind) {
    case MapKind::kNoAccess: return;
    case MapKind::kDirect:
      PutField(word, lo, hi, v);
      if (nchipID != 22) FollowOverrides(word, lo, hi, v);
      return;
    case MapKind::kChip5: {
      const bool inBlock = word >= int64_t{ICREGADDR} && word < int64_t{BLACKADDR};
      if (inBlock) PutField(word, lo + 4, std::min(hi + 4, 31), v);
      else PutField(word, lo, hi, v);
      return;
    }
    case MapKind::kWindow:
    case MapKind::kChip4Type1011:
    case MapKind::kChip4Other: break;
  }
  // A doubled field stays in its word; only the shift-bits move below carries into the next.
  if (doubleBits) {
    lo = 2 * lo;
    hi = std::min(2 * hi + 1, 15);
    v = ExpandDoubleBits(value);
  }
  Target target = Target::kWindow;
  bool shifts = true;
  if (rule.kind == MapKind::kChip4Type1011) {
    target = Target::kSame;
    shifts = false;
  } else if (rule.kind == MapKind::kChip4Other) {
    target = doubleBits ? Target::kSame : Target::kCard3;
    shifts = !doubleBits;
  }
  if (shiftBits && shifts && lo >= 4) {
    lo += rule.k;
    hi += rule.k;
  }
  WriteMoved(word, lo, hi, v, rule, target);
}

void SetRegBits(const RegBit* bits, int32_t count, uint32_t value) {
  if (bits == nullptr) return;
  const RemapRule rule = SelectRule();
  // The override pairs stay as they are unless one of the bits lies in their address words.
  bool pairsFixed = rule.kind == MapKind::kDirect;
  for (int32_t k = 0; k < count && pairsFixed; ++k) {
    pairsFixed = bits[k].word < int64_t{kOverrideAddrWord} ||
                 bits[k].word >= int64_t{kOverrideAddrWord} + 2 * int64_t{kOverridePairs};
  }
  if (!pairsFixed) {
    for (int32_t k = 0; k < count; ++k) {
      SetRegField(static_cast<int32_t>(bits[k].word), bits[k].bit, bits[k].bit,
                  static_cast<uint16_t>((value >> (k & 31)) & 1u), 0, 0);
    }
    return;
  }
  // The direct map: the word itself, and for chips other than 22 the value word of every
  // override pair that names it.
  int64_t pairWord[kOverridePairs] = {};
  int64_t pairValue[kOverridePairs] = {};
  uint32_t pairs = 0;
  if (nchipID != 22) {
    for (uint32_t p = 0; p < kOverridePairs; ++p) {
      const uint32_t addr = usMain[kOverrideAddrWord + 2 * p];
      if (addr == 0 || addr > kMainWords) continue;
      pairWord[pairs] = int64_t{addr} - 1;
      pairValue[pairs++] = kOverrideValueWord + 2 * p;
    }
  }
  for (int32_t k = 0; k < count; ++k) {
    int32_t lo = bits[k].bit;
    int32_t hi = bits[k].bit;
    ClampBits(lo, hi);
    const uint32_t v = (value >> (k & 31)) & 1u;
    const int64_t word = static_cast<int32_t>(bits[k].word);
    PutField(word, lo, hi, v);
    for (uint32_t p = 0; p < pairs; ++p) {
      if (pairWord[p] == word) PutField(pairValue[p], lo, hi, v);
    }
  }
}

void GetRegField(int32_t word, int32_t lo, int32_t hi, uint16_t* out, uint8_t shiftBits,
                 uint8_t doubleBits) {
  if (out == nullptr) return;
  ClampBits(lo, hi);
  const RemapRule rule = SelectRule();
  switch (rule.kind) {
    case MapKind::kNoAccess: return;
    case MapKind::kDirect: *out = static_cast<uint16_t>(TakeField(word, lo, hi)); return;
    case MapKind::kChip5: {
      const bool inBlock = word >= int64_t{ICREGADDR} && word < int64_t{BLACKADDR};
      *out = static_cast<uint16_t>(inBlock ? TakeField(word, lo + 4, std::min(hi + 4, 31))
                                           : TakeField(word, lo, hi));
      return;
    }
    case MapKind::kWindow:
    case MapKind::kChip4Type1011:
    case MapKind::kChip4Other: break;
  }
  if (doubleBits) {
    lo = 2 * lo;
    hi = std::min(2 * hi + 1, 15);
  }
  // Reads of chips 4 and 10 at other versions ignore the row-decoder type, except that types
  // 10 and 11 read in place, where their writes go (a read through the window would give the
  // getters and the check bits other words than the ones the setters and the generation wrote).
  if (rule.kind == MapKind::kChip4Type1011) {
    uint32_t v = ReadMoved(word, lo, hi, rule, Target::kSame);
    if (doubleBits) v = CompactDoubleBits(static_cast<uint16_t>(v));
    *out = static_cast<uint16_t>(v);
    return;
  }
  const Target target = rule.kind == MapKind::kWindow ? Target::kWindow : Target::kCard3;
  if (shiftBits && lo >= 4) {
    lo += rule.k;
    hi += rule.k;
  }
  uint32_t v = ReadMoved(word, lo, hi, rule, target);
  if (doubleBits) v = CompactDoubleBits(static_cast<uint16_t>(v));
  *out = static_cast<uint16_t>(v);
}

void SetRegFieldRaw(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  lo = std::clamp(lo, 0, 15);
  hi = std::clamp(hi, 0, 15);
  PutField(word, lo, hi, value);
}

void SetBitRange32(uint32_t* target, int32_t lo, int32_t hi, int32_t set) {
  if (target == nullptr || hi < lo) return;
  // More than 32 positions wrap onto every bit.
  const int64_t span = int64_t{hi} - int64_t{lo};
  uint32_t mask = 0;
  if (span >= 31) {
    mask = 0xFFFFFFFFu;
  } else {
    for (int64_t i = lo; i <= hi; ++i) mask |= 1u << static_cast<uint32_t>(i & 31);
  }
  if (set == 1) *target |= mask;
  else *target &= ~mask;
}

void SetLongField(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (!InLongImage(word) || lo < 0 || lo > 31) return;
  uint32_t* target = &ulMainWords[static_cast<size_t>(word)];
  SetBitRange32(target, lo, hi, 0);
  *target |= static_cast<uint32_t>(uint64_t{value} << lo);
}

void ApplyRegOverrides() {
  for (uint32_t k = 0; k < kOverridePairs; ++k) {
    const uint32_t addr = usMain[kOverrideAddrWord + 2 * k];
    if (addr == 0 || addr > kMainWords) continue;
    usMain[addr - 1] = usMain[kOverrideValueWord + 2 * k];
  }
}

}  // namespace lp
