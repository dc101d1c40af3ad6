// GetRange: the smallest and largest value the host may offer for each of the 43 tunable
// parameters of the selected chip. Several limits follow the current OE levels, row-OE
// extension, gamma maximum, row-decoder type, column blanking mode and scan count.
#include <cstdint>
#include <initializer_list>

#include "core/chip_groups.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// Fills the caller's two arrays by running one small rule per slot over a snapshot of the driver
// state. GetRange takes the snapshot first, picks one of two rule tables by chip family, and
// stores each rule's result at the rule's own index. A rule's position in its table is therefore
// the slot number the host sees, and inserting or removing an entry renumbers the ones after it.
// The rules read nothing but the snapshot, so the limits of one call agree with each other and the
// order in which slots are computed does not matter.
constexpr uint32_t kRangeSlots = 43;
constexpr uint32_t kRangeSlots990X = 41;  // slots 41 and 42 stay as the caller's arrays hold them

// What the limits depend on, read once per call.
struct RangeContext {
  uint32_t chip;
  uint32_t H, L;  // OE high and low levels
  uint32_t R;     // row-OE extension (0 while disabled or without a configuration)
  // It is 1 for the other chips, so KHL then equals HL.
  uint32_t k;     // level factor: 2 for chip ids 4, 6 and 10
  uint32_t T;     // row-decoder type
  uint32_t G;     // gamma maximum
  // Only zero against non-zero matters, and only slot 18 looks at it.
  uint32_t blanking;
  uint32_t scanNum;
  bool is9950;
  bool alias25or29;
};

// A negative minimum is handed over as its two's-complement pattern.
struct SlotRange {
  // 64 bits hold both the negative minima and level sums that would wrap in 32 bits; GetRange
  // narrows them at the end.
  int64_t min, max;
};

using SlotRule = SlotRange (*)(const RangeContext&);

bool OneOf(uint32_t v, std::initializer_list<uint32_t> ids) {
  for (uint32_t id : ids) {
    if (v == id) return true;
  }
  return false;
}

// This set, Chip8Group and SlotModeOrPwm share no chip id, so the order in which a rule tests the
// three does not change its result. Ids in none of them, such as 13, take whatever default the
// rule ends with.
bool FieldMap(uint32_t chip) { return OneOf(chip, {24, 28, 30, 31, 33, 36}); }
bool Chip8Group(uint32_t chip) { return OneOf(chip, {8, 12, 17}); }
bool SlotModeOrPwm(uint32_t chip) { return OneOf(chip, {4, 5, 6, 7, 9, 10, 11, 20}); }
bool Mode3Types(uint32_t t) { return OneOf(t, {2, 10, 11}); }
bool WideRowTypes(uint32_t t) { return OneOf(t, {21, 22, 24, 25}); }

// Widening H first makes the whole addition 64-bit; the two helpers below build on that.
int64_t HL(const RangeContext& c) { return int64_t{c.H} + c.L; }
// With H = 5, L = 3 and R = 2 this gives 10; while the extension is disabled R is 0 and the result
// is HL.
int64_t HLR(const RangeContext& c) { return HL(c) + c.R; }
// The row-OE extension is left out here. With H = 5 and L = 3, chip 6 gets 2 * 8 = 16 and chip 5
// gets 8.
int64_t KHL(const RangeContext& c) { return int64_t{c.k} * HL(c); }

// The 6619 family; in each cell the conditions are tested in the order written.
// clang-format off
constexpr SlotRule kRange6619[kRangeSlots] = {
    // 0: scan count
    [](const RangeContext& c) -> SlotRange {
      // The row type is tested before the chip, so chip 10 with row type 2 gets 21 as its maximum,
      // not 32.
      if (Mode3Types(c.T)) return {1, 21};
      if (c.chip == 10) return {1, 32};
      if (c.chip == 11) return {1, 16};
      if (OneOf(c.chip, {30, 31, 33, 36})) return {5, 64};
      if (c.chip == 28) return {5, 86};
      return {1, 64};
    },
    // 1
    [](const RangeContext& c) -> SlotRange { return {0, c.chip == 24 ? 3 : 63}; },
    // 2
    [](const RangeContext& c) -> SlotRange {
      if (Chip8Group(c.chip)) return {HLR(c), 8191};
      if (OneOf(c.chip, {33, 36})) return {0, 31};
      if (OneOf(c.chip, {24, 28, 30, 31})) return {c.H, 8191};
      // Chip 20 lands here with factor 1, so its floor is H + L without the extension, while slots
      // 3 and 4 add the extension for it.
      return {KHL(c), 8191};
    },
    // 3
    [](const RangeContext& c) -> SlotRange {
      if (Chip8Group(c.chip)) return {HLR(c), 8191};
      if (OneOf(c.chip, {33, 36})) return {0, 31};
      // Chip 24 has a small fixed range here but a floor of H in slots 2 and 4, so the three rules
      // cannot be merged.
      if (OneOf(c.chip, {24, 28, 30, 31})) return {0, 31};
      if (c.chip == 20) return {HLR(c), 8191};
      return {KHL(c), 8191};
    },
    // 4
    [](const RangeContext& c) -> SlotRange {
      if (Chip8Group(c.chip)) return {HLR(c), 8191};
      if (OneOf(c.chip, {33, 36})) return {0, 31};
      if (c.chip == 24) return {c.H, 8191};
      if (OneOf(c.chip, {28, 30, 31})) return {0, 31};
      if (c.chip == 20) return {HLR(c), 8191};
      // No level factor in this slot: with H = 5 and L = 3, chip 4 starts at 8 here but at 16 in
      // slots 2 and 3.
      return {HL(c), 8191};
    },
    // 5
    [](const RangeContext& c) -> SlotRange {
      // This slot depends on the row type alone. The maxima 15, 63, 7 and 3 are the largest values
      // of 4, 6, 3 and 2 bits.
      if (OneOf(c.T, {15, 18})) return {0, 15};
      if (OneOf(c.T, {13, 3})) return {0, 63};
      if (OneOf(c.T, {6, 7, 8, 9, 10, 11, 16, 17, 19})) return {0, 7};
      return {0, 3};
    },
    // 6
    [](const RangeContext& c) -> SlotRange {
      if (!WideRowTypes(c.T)) return {0, 7};
      // The condition selects only the minimum: 0 for chip 20 at scan number 6, otherwise 5. The
      // maximum is 15 either way.
      return {c.chip == 20 && c.scanNum == 6 ? 0 : 5, 15};
    },
    // 7: first line
    [](const RangeContext& c) -> SlotRange {
      if (c.chip == 20) return {0, 127};
      if (c.chip == 33) return {0, 31};
      if (c.chip == 36) return {0, 255};
      return {0, 15};
    },
    // 8
    [](const RangeContext& c) -> SlotRange { return {0, Chip8Group(c.chip) ? 15 : 0}; },
    // 9
    [](const RangeContext& c) -> SlotRange { return {0, c.chip == 9 ? 1 : 15}; },
    // 10: MCup
    [](const RangeContext& c) -> SlotRange {
      return c.chip == 20 ? SlotRange{1, 32} : SlotRange{0, 7};
    },
    // 11
    [](const RangeContext& c) -> SlotRange {
      if (OneOf(c.chip, {33, 36})) return {-50, 50};
      if (c.chip == 24) return {-8, 8};
      if (OneOf(c.chip, {28, 30, 31})) return {0, 3};
      return {-64, 64};
    },
    // 12: minimum pulse
    [](const RangeContext& c) -> SlotRange {
      if (FieldMap(c.chip)) return {1, 8};
      // For the remaining chips the floor is the low OE level alone, so L = 3 gives 3..63.
      return {OneOf(c.chip, {12, 17}) ? 4 : int64_t{c.L}, 63};
    },
    // 13: OE level
    [](const RangeContext&) -> SlotRange { return {3, 31}; },
    // 14, 15
    [](const RangeContext& c) -> SlotRange { return {1, c.G}; },
    [](const RangeContext& c) -> SlotRange { return {1, c.G}; },
    // 16: gamma step
    [](const RangeContext&) -> SlotRange { return {1, 255}; },
    // 17
    [](const RangeContext&) -> SlotRange { return {1, 4}; },
    // 18: a level sum reaches 8191, a minimum of 0 only 31
    [](const RangeContext& c) -> SlotRange {
      // These chips return before the blanking test, so their floor follows the OE levels whatever
      // the blanking mode; the next two tests do the same for the field-map chips and chip 20.
      if (OneOf(c.chip, {7, 9, 11})) return {HL(c), 8191};
      if (FieldMap(c.chip)) return {0, 31};
      if (c.chip == 20) return {HLR(c), 8191};
      if (c.blanking == 0) return {0, 31};
      // Reached only with blanking on. With H = 5, L = 3 and R = 2, chip 12 starts at 10 and chip
      // 6 at 16.
      return {Chip8Group(c.chip) ? HLR(c) : KHL(c), 8191};
    },
    // 19
    [](const RangeContext& c) -> SlotRange {
      if (c.chip == 20) return {0, 15};
      if (c.chip == 24) return {0, c.alias25or29 ? 31 : 63};
      if (OneOf(c.chip, {28, 30, 31, 33, 36})) return {0, 31};
      return {0, 3};
    },
    // 20
    [](const RangeContext& c) -> SlotRange { return {OneOf(c.chip, {7, 9, 11}) ? 1 : 0, 3}; },
    // 21, 22
    [](const RangeContext&) -> SlotRange { return {0, 3}; },
    [](const RangeContext&) -> SlotRange { return {0, 3}; },
    // 23: start scan
    [](const RangeContext&) -> SlotRange { return {0, 128}; },
    // 24
    [](const RangeContext&) -> SlotRange { return {0, 3}; },
    // 25
    [](const RangeContext& c) -> SlotRange {
      // Row type 9 turns this slot from a plain 0..63 value into one bounded below by the OE level
      // sum.
      return c.T == 9 ? SlotRange{HL(c), 8191} : SlotRange{0, 63};
    },
    // 26
    [](const RangeContext& c) -> SlotRange { return {0, c.T == 19 ? 63 : 3}; },
    // 27
    [](const RangeContext& c) -> SlotRange {
      if (c.chip == 8) return {0, 2};
      if (SlotModeOrPwm(c.chip)) return {1, 8};
      // This sends off every chip outside the field-map set, for example 12, 13 and 17. The tests
      // below therefore see only field-map chips, and the final 0..15 is left for 28, 30 and 31.
      if (!FieldMap(c.chip)) return {2, 14};
      if (OneOf(c.chip, {33, 36})) return {1, c.is9950 ? 3 : 10};
      if (c.chip == 24) return {2, 63};
      return {0, 15};
    },
    // 28
    [](const RangeContext& c) -> SlotRange {
      if (c.chip == 8) return {0, 3};
      // Here the level sum is the upper limit, not the floor: H = 5 and L = 3 give 0..8.
      if (SlotModeOrPwm(c.chip)) return {0, HL(c)};
      if (c.chip == 24) return {0, 1};
      return {0, 3};
    },
    // 29: MPad
    [](const RangeContext& c) -> SlotRange {
      if (c.chip == 24) return {0, 32};
      if (OneOf(c.chip, {33, 36})) return {0, 2};
      return {0, 3};
    },
    // 30: field frequency
    [](const RangeContext& c) -> SlotRange { return {24, FieldMap(c.chip) ? 960 : 240}; },
    // 31
    [](const RangeContext&) -> SlotRange { return {100, 125}; },
    // 32
    [](const RangeContext& c) -> SlotRange {
      // Equal limits leave the host a single value to offer; other slots use 0..0 in the same way
      // for chips without a range.
      if (c.chip == 8) return {0, 0};
      if (c.chip == 20) return {HL(c), 8191};
      return {0, OneOf(c.chip, {12, 17}) ? 2 : 16};
    },
    // 33
    [](const RangeContext&) -> SlotRange { return {500, 20000}; },
    // 34
    [](const RangeContext& c) -> SlotRange {
      return {0, OneOf(c.chip, {20, 24, 28, 30, 31, 33, 36}) ? 7 : 31};
    },
    // 35
    [](const RangeContext&) -> SlotRange { return {0, 0}; },
    // 36
    [](const RangeContext& c) -> SlotRange {
      return OneOf(c.chip, {6, 7, 8, 11, 12, 17}) ? SlotRange{1000, 8000} : SlotRange{0, 0};
    },
    // 37: gamma bits (id 20)
    [](const RangeContext& c) -> SlotRange {
      if (c.chip == 20) return {16, 29};
      if (c.chip == 24) return {1, 16};
      return {0, 0};
    },
    // 38
    [](const RangeContext& c) -> SlotRange {
      if (Chip8Group(c.chip)) return {0, 0};
      if (c.chip == 20) return {0, 127};
      // The field-map chips also take the L floor here, although slot 12 gives them a fixed 1..8.
      return {c.L, 63};
    },
    // 39
    [](const RangeContext& c) -> SlotRange {
      // With H = 5 and L = 3, chip 10 gets 16..8191 and chip 9 gets 8..8191.
      return SlotModeOrPwm(c.chip) ? SlotRange{KHL(c), 8191} : SlotRange{0, 0};
    },
    // 40
    [](const RangeContext&) -> SlotRange { return {0, 0}; },
    // 41: add-bright mode of the 9931
    [](const RangeContext& c) -> SlotRange {
      // Both the chip and the row type must match; otherwise the slot is held at 0.
      return {0, c.chip == 20 && OneOf(c.T, {6, 7, 8, 21, 22, 24, 25}) ? 15 : 0};
    },
    // 42: BSVBL of the 9936
    [](const RangeContext& c) -> SlotRange { return {0, c.chip == 17 ? 15 : 0}; },
};
// clang-format on

// The 990X family (ids 14, 15, 16, 26, 32), slots 0..40.
// clang-format off
constexpr SlotRule kRange990X[kRangeSlots990X] = {
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 0
    [](const RangeContext&) -> SlotRange { return {0, 255}; },  // 1
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 2
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 3
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 4
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 5
    [](const RangeContext&) -> SlotRange { return {0, 7}; },    // 6
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 7
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 8
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 9
    [](const RangeContext&) -> SlotRange { return {0, 0}; },    // 10
    [](const RangeContext&) -> SlotRange { return {-64, 64}; },  // 11
    [](const RangeContext& c) -> SlotRange {                     // 12
      // Only id 14 has a range here; the rest of the family is held at 0.
      return c.chip == 14 ? SlotRange{1, 8} : SlotRange{0, 0};
    },
    [](const RangeContext&) -> SlotRange { return {0, 0}; },      // 13
    [](const RangeContext& c) -> SlotRange { return {1, c.G}; },  // 14
    [](const RangeContext& c) -> SlotRange { return {1, c.G}; },  // 15
    [](const RangeContext&) -> SlotRange { return {1, 256}; },    // 16
    [](const RangeContext&) -> SlotRange { return {1, 4}; },      // 17
    [](const RangeContext&) -> SlotRange { return {0, 0}; },      // 18
    [](const RangeContext&) -> SlotRange { return {0, 0}; },      // 19
    [](const RangeContext&) -> SlotRange { return {0, 3}; },      // 20
    [](const RangeContext&) -> SlotRange { return {0, 3}; },      // 21
    [](const RangeContext&) -> SlotRange { return {0, 0}; },      // 22
    [](const RangeContext&) -> SlotRange { return {0, 0}; },      // 23
    [](const RangeContext&) -> SlotRange { return {0, 0}; },      // 24
    [](const RangeContext&) -> SlotRange { return {0, 0}; },      // 25
    [](const RangeContext&) -> SlotRange { return {0, 0}; },      // 26
    [](const RangeContext& c) -> SlotRange {                      // 27
      if (OneOf(c.chip, {26, 32})) return {0, 32};
      if (c.chip == 14) return {1, 8};
      // Within this family, ids 15 and 16 are what remains.
      return {9, 20};
    },
    [](const RangeContext&) -> SlotRange { return {0, 3}; },        // 28
    [](const RangeContext&) -> SlotRange { return {0, 0}; },        // 29
    [](const RangeContext&) -> SlotRange { return {24, 240}; },     // 30
    [](const RangeContext&) -> SlotRange { return {100, 125}; },    // 31
    [](const RangeContext& c) -> SlotRange { return {0, c.chip == 32 ? 15 : 1}; },  // 32
    [](const RangeContext&) -> SlotRange { return {500, 20000}; },  // 33
    [](const RangeContext&) -> SlotRange { return {0, 0}; },        // 34
    [](const RangeContext&) -> SlotRange { return {0, 0}; },        // 35
    [](const RangeContext&) -> SlotRange { return {0, 0}; },        // 36
    [](const RangeContext&) -> SlotRange { return {0, 0}; },        // 37
    [](const RangeContext&) -> SlotRange { return {0, 0}; },        // 38
    [](const RangeContext&) -> SlotRange { return {0, 0}; },        // 39
    [](const RangeContext& c) -> SlotRange { return {0, c.chip == 32 ? 15 : 7}; },  // 40
};
// clang-format on

// The row-OE width while the extension is enabled; 0 without a configuration.
uint32_t RowOeExtension() {
  uint32_t enable = 0;
  uint32_t value = 0;
  // A failed read counts as no extension, so the floors built with HLR fall back to H + L and
  // GetRange itself still succeeds.
  if (GetRowOEPara(&enable, &value, nullptr) != LP_OK) return 0;
  // A width stored while the switch is off must not raise the floors: enable 0 with value 4 yields
  // 0, enable 1 with value 4 yields 4.
  return enable != 0 ? value : 0;
}

// Copies the globals once, so a rule needs no access to the driver state. A new rule that depends
// on other state needs a field in RangeContext and a line here.
RangeContext ReadRangeContext() {
  RangeContext c{};
  c.chip = nchipID;
  c.H = m_nOEHiLevel;
  c.L = m_nOELoLevel;
  c.R = RowOeExtension();
  c.k = OneOf(nchipID, {4, 6, 10}) ? 2 : 1;
  c.T = m_n9739Mode;
  c.G = m_nGammaMax;
  c.blanking = m_nColBlankingStatus;
  c.scanNum = m_nScanNum;
  c.is9950 = m_n9950 != 0;
  c.alias25or29 = m_nAlias29 != 0 || m_nAlias25 != 0;
  return c;
}

}  // namespace
}  // namespace lp

using namespace lp;

// The caller owns both arrays and must provide 43 entries in each, or at least 41 for a 990X chip.
// A chip id outside the 990X family is served from the 6619 table, including ids that no rule
// names.
extern "C" uint32_t GetRange(uint32_t* mins, uint32_t* maxs) {
  // Tested before anything is written, so a call with one null pointer leaves the other array
  // untouched.
  if (mins == nullptr || maxs == nullptr) return LP_OUT_OF_RANGE;
  const RangeContext c = ReadRangeContext();
  const bool family990x = Is990XChip(c.chip);
  const SlotRule* rules = family990x ? kRange990X : kRange6619;
  // The count must go with the chosen table: 43 steps through the 990X table would read past its
  // 41 rules.
  const uint32_t slots = family990x ? kRangeSlots990X : kRangeSlots;
  for (uint32_t i = 0; i < slots; ++i) {
    const SlotRange r = rules[i](c);
    // The cast keeps the low 32 bits, so a minimum of -64 arrives as 4294967232 and the host must
    // read it back as a signed 32-bit value.
    mins[i] = static_cast<uint32_t>(r.min);
    maxs[i] = static_cast<uint32_t>(r.max);
  }
  return LP_OK;
}
