// The (15, 11) check bits: which codewords of the driver and row-decoder blocks each chip
// protects, how a codeword sits in one word or in a bit-doubled word pair, and the four
// parity sums. The subsets are part of the image format the chips check.
#include "output/check_bits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "core/image.h"
#include "core/numeric.h"
#include "core/state.h"
#include "params/timing.h"
#include "regfields/field_at.h"

namespace lp {
namespace {

constexpr uint16_t PositionMask(std::initializer_list<uint32_t> positions) {
  uint32_t mask = 0;
  for (uint32_t p : positions) mask |= 1u << p;
  return static_cast<uint16_t>(mask);
}

// Each check position holds the parity of seven data positions (c13 takes part in none).
struct CheckBit {
  uint32_t position;
  uint16_t dataPositions;
};

constexpr CheckBit kCheckBits[] = {
    {6, PositionMask({0, 1, 2, 3, 4, 5, 8})},
    {7, PositionMask({0, 1, 2, 3, 9, 10, 11})},
    {14, PositionMask({0, 1, 4, 5, 9, 10, 12})},
    {15, PositionMask({0, 2, 4, 8, 9, 11, 12})},
};

uint16_t WithCheckBits(uint16_t codeword) {
  uint32_t out = codeword;
  for (const CheckBit& check : kCheckBits) {
    uint32_t bits = codeword & check.dataPositions;
    uint32_t parity = 0;
    for (uint32_t i = 0; i < 16; ++i) parity ^= (bits >> i) & 1u;
    out = (out & ~(1u << check.position)) | (parity << check.position);
  }
  return static_cast<uint16_t>(out);
}

// A codeword is one word (c0..c15 its bits 0..15) or a pair: c0..c7 the logical bits 0..7
// of word A and c8..c15 those of word B, each logical bit a doubled physical pair.
struct CodewordSpot {
  bool pair;
  int32_t a;  // offset in the group of the single word, or of word A
  int32_t b;  // offset of word B
};

struct Placement {
  int32_t groupSize;
  CodewordSpot spots[3];
  uint32_t spotCount;
};

constexpr Placement kSingle3 = {4, {{false, 3, 0}}, 1};
constexpr Placement kSingle321 = {4, {{false, 3, 0}, {false, 2, 0}, {false, 1, 0}}, 3};
constexpr Placement kEveryWord = {1, {{false, 0, 0}}, 1};
constexpr Placement kPair73 = {8, {{true, 7, 3}}, 1};
constexpr Placement kPairs3 = {8, {{true, 7, 3}, {true, 6, 2}, {true, 5, 1}}, 3};
constexpr Placement kConsecutivePairs = {2, {{true, 0, 1}}, 1};

// Bits are read and written one position at a time through the field accessors, so the
// chip's remapping applies to the logical word indices. Where the remapping moves whole
// words, a codeword word is read and written in one step, with the same result.
uint16_t ReadWordAt(const RegWordAccess& access, bool doubled) {
  const uint16_t w = access.kind == RegWordAccess::kWords ? MainWord(access.readWord) : 0;
  return doubled ? CompactDoubleBits(w) : w;
}

void WriteWordAt(const RegWordAccess& access, bool doubled, uint16_t bits) {
  if (access.kind != RegWordAccess::kWords) return;
  SetMainWord(access.writeWord, doubled ? ExpandDoubleBits(bits) : bits);
}

// The accesses of a codeword's words, or kBitByBit where any of them needs the bit path.
struct SpotAccess {
  bool byWords;
  RegWordAccess a;
  RegWordAccess b;
};

SpotAccess AccessOf(int64_t group, const CodewordSpot& spot) {
  SpotAccess s{false, {}, {}};
  const int64_t a = group + spot.a;
  const int64_t b = group + spot.b;
  // A logical word outside the image is neither read nor written.
  const RegWordAccess outside{RegWordAccess::kNone, 0, 0};
  s.a = InMainImage(a) ? RegFieldWordAccess(a, spot.pair) : outside;
  s.b = !spot.pair ? outside : InMainImage(b) ? RegFieldWordAccess(b, true) : outside;
  s.byWords = s.a.kind != RegWordAccess::kBitByBit && s.b.kind != RegWordAccess::kBitByBit;
  return s;
}

uint16_t ReadCodeword(int64_t group, const CodewordSpot& spot) {
  const SpotAccess access = AccessOf(group, spot);
  if (access.byWords) {
    if (!spot.pair) return ReadWordAt(access.a, false);
    return static_cast<uint16_t>((ReadWordAt(access.a, true) & 0xFFu) |
                                 ((ReadWordAt(access.b, true) & 0xFFu) << 8));
  }
  uint32_t cw = 0;
  if (!spot.pair) {
    for (int32_t p = 0; p < 16; ++p) cw |= uint32_t{GetFieldAt(group + spot.a, p, p, 0)} << p;
  } else {
    for (int32_t p = 0; p < 8; ++p) {
      cw |= uint32_t{GetFieldAt(group + spot.a, p, p, 1)} << p;
      cw |= uint32_t{GetFieldAt(group + spot.b, p, p, 1)} << (p + 8);
    }
  }
  return static_cast<uint16_t>(cw);
}

constexpr uint16_t Bit(uint16_t cw, int32_t p) { return static_cast<uint16_t>((cw >> p) & 1u); }

void WriteCodeword(int64_t group, const CodewordSpot& spot, uint16_t cw) {
  const SpotAccess access = AccessOf(group, spot);
  if (access.byWords) {
    if (!spot.pair) {
      WriteWordAt(access.a, false, cw);
    } else {
      WriteWordAt(access.a, true, static_cast<uint16_t>(cw & 0xFFu));
      WriteWordAt(access.b, true, static_cast<uint16_t>(cw >> 8));
    }
    return;
  }
  if (!spot.pair) {
    for (int32_t p = 0; p < 16; ++p) SetFieldAt(group + spot.a, p, p, Bit(cw, p), 0);
  } else {
    for (int32_t p = 0; p < 8; ++p) {
      SetFieldAt(group + spot.a, p, p, Bit(cw, p), 1);
      SetFieldAt(group + spot.b, p, p, Bit(cw, p + 8), 1);
    }
  }
}

// Protects `groups` consecutive groups from `start`; a trailing part group stays as it is.
void ProtectGroups(const Placement& placement, int64_t start, int64_t groups) {
  groups = std::min(groups, GroupsInImage(start, placement.groupSize));
  for (int64_t g = 0; g < groups; ++g) {
    const int64_t group = start + g * placement.groupSize;
    for (uint32_t s = 0; s < placement.spotCount; ++s) {
      const CodewordSpot& spot = placement.spots[s];
      WriteCodeword(group, spot, WithCheckBits(ReadCodeword(group, spot)));
    }
  }
}

void ProtectRegion(const Placement* placement, int64_t start, int64_t end) {
  if (placement == nullptr) return;
  const int64_t groups = (end - start) / placement->groupSize;  // truncates toward zero
  if (groups > 0) ProtectGroups(*placement, start, groups);
}

// The most line groups a flexible OE block can address; more would run the pairs of chip
// 20 past its row-decoder block (and, for absurd line counts, past the image).
constexpr int32_t kMaxLineGroups = 31;

// Chip 20 protects five consecutive pairs per line group from ZQ9737ADDR, whatever
// FLEXOEADDR says.
void ProtectChip20RowPairs() {
  int32_t rows = 8;
  if (m_n9739Mode == 7) rows = m_nRowMode < 5 ? (16 >> m_nRowMode) : 0;
  if (rows == 0) return;
  const double lines = static_cast<double>(static_cast<int32_t>(m_nTotalLine));
  const int32_t n = std::min(TruncI32(std::ceil(lines / rows)), kMaxLineGroups);
  if (n > 0) ProtectGroups(kConsecutivePairs, ZQ9737ADDR, int64_t{5} * n);
}

// Spare black-time words: bits 3..15 = 31. Words at +8 and above are written in place;
// +1..+3 (chips 4 and 10) go through SetRegField, which leaves them in place too.
struct BlackWords {
  int32_t first;
  int32_t count;
  bool throughField;
};

constexpr BlackWords kNoBlack = {0, 0, false};

void WriteBlackWords(const BlackWords& black) {
  for (int32_t i = 0; i < black.count; ++i) {
    const int64_t word = int64_t{BLACKADDR} + black.first + i;
    if (black.throughField) SetFieldAt(word, 3, 15, 31, 0);
    else SetFieldRawAt(word, 3, 15, 31);
  }
}

enum class RowRegion : uint8_t { kPlacement, kChip20Lines };

struct Protection {
  const Placement* driver;  // null: nothing
  const Placement* rowDecoder;
  RowRegion rowRegion;
};

constexpr Protection kNothing = {nullptr, nullptr, RowRegion::kPlacement};

struct CheckBitRow {
  bool (*matches)(uint32_t chip, uint32_t version, uint32_t sclk);
  BlackWords black;
  Protection groupS;  // row-chip modes 6, 7, 8, 21, 22, 24, 25
  Protection groupT;  // row-chip modes 10, 11
};

// Tested from the top. Chip 20 has no black words and protects nothing outside group S.
constexpr CheckBitRow kCheckBitRows[] = {
    {[](uint32_t c, uint32_t v, uint32_t) {
       return (c == 8 && (v == 7 || v == 9 || v == 10)) || c == 12 || c == 17;
     },
     {8, 3, false},
     {&kSingle3, &kEveryWord, RowRegion::kPlacement},
     {&kSingle321, &kEveryWord, RowRegion::kPlacement}},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 20; },
     kNoBlack,
     {&kPair73, nullptr, RowRegion::kChip20Lines},
     kNothing},
    {[](uint32_t c, uint32_t v, uint32_t) {
       return c == 6 || (c == 4 && v == 8) || c == 13 || (c == 10 && v == 8);
     },
     {8, 4, false},
     {&kPair73, &kConsecutivePairs, RowRegion::kPlacement},
     {&kPairs3, &kConsecutivePairs, RowRegion::kPlacement}},
    {[](uint32_t c, uint32_t, uint32_t) { return c == 9; },
     {8, 5, false},
     {&kSingle3, &kEveryWord, RowRegion::kPlacement},
     kNothing},
    {[](uint32_t c, uint32_t, uint32_t s) { return (c == 7 || c == 11) && s == 1; },
     {8, 5, false},
     {&kPair73, &kConsecutivePairs, RowRegion::kPlacement},
     kNothing},
    {[](uint32_t c, uint32_t v, uint32_t) {
       return (c == 4 && v != 3 && v != 8) || (c == 10 && v != 8);
     },
     {1, 3, true},
     {&kPair73, &kPair73, RowRegion::kPlacement},
     {&kPairs3, &kPairs3, RowRegion::kPlacement}},
};

bool InGroupS(uint32_t mode) {
  return mode == 6 || mode == 7 || mode == 8 || mode == 21 || mode == 22 || mode == 24 ||
         mode == 25;
}

}  // namespace

void FillRegCheckBits6619() {
  const CheckBitRow* row = nullptr;
  for (const CheckBitRow& r : kCheckBitRows) {
    if (r.matches(nchipID, m_nVersionID, nSclk_mode)) {
      row = &r;
      break;
    }
  }
  if (row == nullptr) return;
  WriteBlackWords(row->black);

  const Protection* protection = nullptr;
  if (InGroupS(m_n9739Mode)) protection = &row->groupS;
  else if (m_n9739Mode == 10 || m_n9739Mode == 11) protection = &row->groupT;
  if (protection == nullptr) return;

  ProtectRegion(protection->driver, ICREGADDR, BLACKADDR);
  if (protection->rowRegion == RowRegion::kChip20Lines) ProtectChip20RowPairs();
  else ProtectRegion(protection->rowDecoder, ZQ9737ADDR, FLEXOEADDR);
}

}  // namespace lp
