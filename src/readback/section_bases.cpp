// Section bases per chip, IP version, row-decoder type and control card: a table of rows
// tested from the top. Chip 24 takes its bases from words of the image itself, chip 5 derives
// its flexible OE block from its driver count.
#include "readback/section_bases.h"

#include <initializer_list>

#include "core/image.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// Decides where the blocks of the loaded image begin and how long they are, and publishes that in
// global variables that later reads add their offsets to. SetSectionBases builds a key from the
// chip id, version, row type and control card, takes the first matching row of the base table, and
// checks its values before storing any of them. A second table, matched by the same key, then
// supplies block lengths 6 to 9. The four key values must therefore be current before the call,
// and any words a row takes from the image must already be loaded.
constexpr int32_t kKeep = -1;  // the base keeps its value

struct BaseKey {
  uint32_t chip, version, rowType, card;
};

// Rows fill this by position, so reordering the members would silently shift every row of the
// table. Most rows omit the last two members, which then default to keeping the current base.
struct BaseValues {
  int32_t ipreg, scanprg, stream, icreg, black, zq, flexoe;
  // Goes to m_nBlockLen1 to m_nBlockLen5. Here 0 is a real length that gets stored, while kKeep
  // leaves the old one.
  int32_t len[5];
  int32_t scan = kKeep, curtab = kKeep;
};

// Both members are plain function pointers, so the lambdas in the table capture nothing. The
// values are computed only once a row has matched, so driver counts and image words are read at
// the time of the call.
struct BaseRow {
  bool (*matches)(const BaseKey&);
  BaseValues (*values)();
};

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}
// The same seven types as RowGroup::kA in the field decoder; the two lists have to stay in step.
constexpr bool GroupedType(uint32_t t) { return In(t, {6, 7, 8, 21, 22, 24, 25}); }
// One layout under two numbers: chip 6 has it as version 5, chips 4 and 10 as version 8.
constexpr bool Is9930v5(const BaseKey& k) {
  return (k.chip == 6 && k.version == 5) || ((k.chip == 4 || k.chip == 10) && k.version == 8);
}
constexpr bool Is4Or10(const BaseKey& k) { return k.chip == 4 || k.chip == 10; }

// The signed type lets a row subtract from a stored word and still have the result checked: a word
// 123 of 0 minus 6 gives -6, which InsideImage rejects.
int32_t Word(uint32_t n) { return MainWord(n); }

// The fifth block length of chips 7 and 11: 6 when word 11 bit 12 is set, else 3.
int32_t Len5Of7And11() { return (MainWord(11) >> 12) & 1u ? 6 : 3; }

// clang-format off
const BaseRow kBaseRows[] = {
  {[](const BaseKey& k) { return k.chip == 5 && k.version == 6; },
   [] { const int32_t zq = 272; return BaseValues{4, 68, 138, 155, 239, zq, zq + 3 * (static_cast<int32_t>(m_nICNum9961) + 1), {4, 24, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return k.chip == 5; },
   [] { const int32_t zq = 247; return BaseValues{4, 68, 107, 130, 214, zq, zq + 4 * static_cast<int32_t>(m_nICNum9961) + 4, {4, 24, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return k.chip == 20; },
   [] { return BaseValues{4, 68, 248, 264, 496, 580, 1024, {13, 8, 62, 0, 0}}; }},
  {[](const BaseKey& k) { return k.chip == 17 || k.chip == 12 || (k.chip == 8 && (k.version == 9 || k.version == 10)); },
   [] { return BaseValues{4, 68, 248, 264, 408, 596, 0, {11, 9, 9, 9, 26}}; }},
  {[](const BaseKey& k) { return k.chip == 8 && k.version == 7; },
   [] { return BaseValues{4, 68, 223, 239, 355, 862, 0, {11, 9, 26, 8, 64}}; }},
  {[](const BaseKey& k) { return k.chip == 8 && GroupedType(k.rowType); },
   [] { return BaseValues{4, 68, 162, 195, 311, 792, 850, {11, 9, 26, 8, 64}}; }},
  {[](const BaseKey& k) { return k.chip == 8 && k.rowType == 2; },
   [] { return BaseValues{4, 68, 104, 139, 275, 211, 342, {11, 9, 26, 8, 64}}; }},
  {[](const BaseKey& k) { return k.chip == 8; },
   [] { return BaseValues{4, 68, 104, 127, 267, 215, 307, {11, 9, 26, 8, 64}}; }},
  {[](const BaseKey& k) { return Is9930v5(k) && In(k.rowType, {2, 6, 7, 8, 10, 11, 21, 22, 24, 25}); },
   [] { return BaseValues{4, 68, 148, 165, 397, 470, 530, {12, 56, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return Is9930v5(k); },
   [] { return BaseValues{4, 68, 148, 165, 345, 285, 418, {12, 56, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return k.chip == 6 && k.card == 3; },
   [] { return BaseValues{4, 68, 111, 135, 271, 207, 323, {10, 16, 16, 5, 5}}; }},
  {[](const BaseKey& k) { return k.chip == 6 && GroupedType(k.rowType); },
   [] { return BaseValues{4, 68, 119, 152, 320, 361, 431, {12, 24, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return k.chip == 6 && k.rowType == 2; },
   [] { return BaseValues{4, 68, 104, 139, 275, 211, 342, {4, 16, 21, 21, 5}}; }},
  {[](const BaseKey& k) { return k.chip == 6; },
   [] { return BaseValues{4, 68, 104, 127, 267, 215, 307, {11, 24, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return k.chip == 9 && GroupedType(k.rowType); },
   [] { return BaseValues{4, 68, 133, 166, 238, 346, 356, {13, 16, 3, 69, 6}}; }},
  {[](const BaseKey& k) { return k.chip == 9 && k.rowType == 2; },
   [] { return BaseValues{4, 68, 104, 139, 275, 211, 342, {4, 16, 21, 21, 5}}; }},
  {[](const BaseKey& k) { return k.chip == 9; },
   [] { return BaseValues{4, 68, 133, 166, 310, 418, 450, {13, 16, 3, 69, 6}}; }},
  {[](const BaseKey& k) { return (k.chip == 7 || k.chip == 11) && GroupedType(k.rowType); },
   [] { return BaseValues{4, 68, 133, 166, 310, 418, 438, {13, 16, 3, 69, Len5Of7And11()}}; }},
  {[](const BaseKey& k) { return (k.chip == 7 || k.chip == 11) && k.rowType == 2; },
   [] { return BaseValues{4, 68, 104, 139, 275, 211, 342, {4, 16, 21, 21, 5}}; }},
  {[](const BaseKey& k) { return k.chip == 7 || k.chip == 11; },
   [] { return BaseValues{4, 68, 133, 166, 310, 418, 450, {13, 16, 3, 69, Len5Of7And11()}}; }},
  {[](const BaseKey& k) { return Is4Or10(k) && k.version == 3 && GroupedType(k.rowType); },
   [] { return BaseValues{4, 68, 119, 152, 320, 361, 531, {12, 24, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return Is4Or10(k) && k.version == 3 && k.rowType == 2; },
   [] { return BaseValues{4, 68, 104, 139, 275, 211, 342, {4, 16, 21, 21, 5}}; }},
  {[](const BaseKey& k) { return Is4Or10(k) && k.version == 3; },
   [] { return BaseValues{4, 68, 104, 127, 267, 215, 307, {11, 24, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return Is4Or10(k) && k.card == 3; },
   [] { return BaseValues{4, 68, 111, 135, 271, 207, 323, {10, 16, 16, 5, 5}}; }},
  {[](const BaseKey& k) { return Is4Or10(k) && GroupedType(k.rowType); },
   [] { return BaseValues{4, 68, 107, 130, 362, 408, 608, {4, 16, 16, 5, 5}}; }},
  {[](const BaseKey& k) { return Is4Or10(k) && (k.rowType == 10 || k.rowType == 11); },
   [] { return BaseValues{4, 68, 119, 152, 384, 475, 515, {4, 24, 29, 29, 5}}; }},
  {[](const BaseKey& k) { return Is4Or10(k) && k.rowType == 2; },
   [] { return BaseValues{4, 68, 104, 139, 275, 211, 342, {4, 16, 21, 21, 5}}; }},
  {[](const BaseKey& k) { return Is4Or10(k) && k.version == 4; },
   [] { return BaseValues{4, 68, 103, 126, 262, 198, 308, {4, 24, 5, 0, 0}}; }},
  {[](const BaseKey& k) { return Is4Or10(k); },
   [] { return BaseValues{4, 68, 103, 126, 262, 198, 308, {4, 16, 16, 5, 5}}; }},
  {[](const BaseKey& k) { return In(k.chip, {28, 30, 31}) && MainWord(0) != 0; },
   [] { return BaseValues{4, 128, kKeep, 385, 1024, 1056, 1312, {kKeep, kKeep, kKeep, kKeep, kKeep}, 225, 2045}; }},
  {[](const BaseKey& k) { return k.chip == 33 || k.chip == 36; },
   [] { return BaseValues{4, 128, kKeep, 862, 1024, 1056, 1312, {kKeep, kKeep, kKeep, kKeep, kKeep}, 225, 2045}; }},
  {[](const BaseKey& k) { return k.chip == 24 && MainWord(0) != 0 && k.version == 15; },
   [] { return BaseValues{4, Word(118), kKeep, 385, Word(126), Word(127), Word(123) - 6, {kKeep, kKeep, kKeep, kKeep, kKeep}, Word(122), 2045}; }},
  {[](const BaseKey& k) { return k.chip == 24 && MainWord(0) != 0; },
   [] { return BaseValues{4, Word(118), kKeep, Word(125) + 3, Word(126), Word(127), Word(123) + 6, {kKeep, kKeep, kKeep, kKeep, kKeep}, Word(122), Word(124) + 3}; }},
  {[](const BaseKey& k) { return k.chip == 24; },
   [] { return BaseValues{0, kKeep, kKeep, 69, 700, 764, (MainWord(6) & 0xFF) == 50 ? 249 : 199, {kKeep, kKeep, kKeep, kKeep, kKeep}}; }},
  {[](const BaseKey& k) { return k.chip == 22; },
   [] { return BaseValues{0, kKeep, kKeep, 39, 539, 139, kKeep, {kKeep, kKeep, kKeep, kKeep, kKeep}}; }},
};
// clang-format on

// Block lengths 6..9 of chips 20, 17, 12 and 8.
struct ExtraLengths {
  bool (*matches)(const BaseKey&);
  // Goes to m_nBlockLen6 to m_nBlockLen9 in this order, with no keep marker, so zeros are stored
  // as zeros.
  uint32_t len[4];
};
// The first match wins, so the general chip 8 row has to stay last. Chips that match no row keep
// their lengths 6 to 9.
const ExtraLengths kExtraLengths[] = {
    {[](const BaseKey& k) { return k.chip == 20; }, {0, 0, 0, 0}},
    {[](const BaseKey& k) {
       // The same condition as the matching row of the base table; changing one without the other
       // would mix two layouts.
       return k.chip == 17 || k.chip == 12 || (k.chip == 8 && (k.version == 9 || k.version == 10));
     },
     {26, 26, 8, 116}},
    {[](const BaseKey& k) { return k.chip == 8 && (k.version == 7 || GroupedType(k.rowType)); },
     {256, 9, 26, 8}},
    {[](const BaseKey& k) { return k.chip == 8; }, {9, 26, 8, 64}},
};

// The driver block of chip 24 is 480 words; every other base must name a word of the image.
bool InsideImage(const BaseValues& v) {
  // The driver base is absent from this list because the return below tests it together with its
  // length.
  for (int32_t b : {v.ipreg, v.scanprg, v.stream, v.black, v.zq, v.flexoe, v.scan, v.curtab}) {
    if (b != kKeep && (b < 0 || b >= static_cast<int32_t>(kMainWords))) return false;
  }
  // The 480 words are required for whichever chip is loaded, so the highest driver base accepted
  // is kMainWords - 480.
  return v.icreg == kKeep || (v.icreg >= 0 && v.icreg + 480 <= static_cast<int32_t>(kMainWords));
}

// Serves bases and lengths alike. Since the marker is -1, a value of 0 is stored like any other.
void Assign(uint32_t& base, int32_t value) {
  if (value != kKeep) base = static_cast<uint32_t>(value);
}

}  // namespace

bool SetSectionBases() {
  // The row type comes from the scan fields, so a decoder has to read those before it calls this.
  const BaseKey key{nchipID, m_nVersionID, m_n9739Mode, m_nControlCardID};
  // Row order carries meaning, with narrow conditions above broad ones. Chip 6, version 5, row
  // type 7 gets driver base 165 from the 9930 row; the grouped chip 6 row further down would give
  // 152. For chips 4 and 10, version 3 also takes precedence over control card 3.
  for (const BaseRow& row : kBaseRows) {
    if (!row.matches(key)) continue;
    // Computed once, so the values checked are the ones stored. For chip 5 with m_nICNum9961 at 7,
    // version 6 puts the flexible OE block at 272 + 3 x 8 = 296, other versions at 247 + 28 + 4 =
    // 279.
    const BaseValues v = row.values();
    // Leaves before the first assignment, so on failure every base and length still has its
    // earlier value.
    if (!InsideImage(v)) return false;
    Assign(IPREGADDR, v.ipreg);
    Assign(SCANPRGADDR, v.scanprg);
    Assign(STREAMADDR, v.stream);
    Assign(ICREGADDR, v.icreg);
    Assign(BLACKADDR, v.black);
    Assign(ZQ9737ADDR, v.zq);
    Assign(FLEXOEADDR, v.flexoe);
    Assign(SCANADDR, v.scan);
    Assign(CURTABADDR, v.curtab);
    // The order must follow BaseValues::len, since the loop pairs the two by index.
    uint32_t* const lengths[] = {&m_nBlockLen1, &m_nBlockLen2, &m_nBlockLen3, &m_nBlockLen4,
                                 &m_nBlockLen5};
    for (int i = 0; i < 5; ++i) Assign(*lengths[i], v.len[i]);
    // Without this, a broader row further down would overwrite the bases just set.
    break;
  }
  // Also runs when no base row matched, as the two tables are searched independently.
  for (const ExtraLengths& row : kExtraLengths) {
    if (!row.matches(key)) continue;
    m_nBlockLen6 = row.len[0];
    m_nBlockLen7 = row.len[1];
    m_nBlockLen8 = row.len[2];
    m_nBlockLen9 = row.len[3];
    break;
  }
  // True means that no base was rejected, not that a row was found. Chip 28 with an image word 0
  // of 0, for example, matches nothing, keeps all its bases and still gets here.
  return true;
}

}  // namespace lp
