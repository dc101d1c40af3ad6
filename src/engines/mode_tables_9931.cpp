// The two refresh-mode tables of the 9931, walked by the refresh planning in row order.
#include <cstddef>

#include "core/mode_record_9931.h"
#include "engines/bit_orders_9931.h"
#include "engines/bit_weights_9931.h"
#include "engines/code_lists_9931.h"
#include "engines/pulses_9931.h"
#include "engines/state.h"
#include "engines/test_codes_9931.h"

namespace lp {
namespace {

// What the rows with one high-bit count share.
struct Group9931 {
  // H, the number of top bits in a 16-bit code that count high units; the other 16 - H bits form
  // the low code. With H = 2 there are 4 unit counts above 14 low bits. ReadGeometry accepts 1 to
  // 5 only, and the same number picks the test codes in TestCodesFor.
  int32_t highBits;
  // Slots per sub-frame. ReadGeometry refuses a row whose sub-frames times slots exceed the slot
  // width table, so raising this can make every stage return null for the longest rows.
  int32_t slots;
  int32_t scanMax;
  // Not above scanMax in any of the groups below, and equal to it only in kH2Alias13.
  int32_t scanMaxOpen;
};

// The values are positional and share one type, so two swapped numbers would still compile: high
// bits, slots, scanMax, scanMaxOpen.
constexpr Group9931 kH2{2, 4, 64, 54};
constexpr Group9931 kH3{3, 8, 46, 41};
constexpr Group9931 kH4{4, 16, 37, 33};
// Five bits can count up to 31 units but there are only 29 slots, so the stages have to bound the
// unit count by the slot count. In mode 1, codes with 29, 30 or 31 units light all the slots and
// have no further slot for the sub-frame's bit.
constexpr Group9931 kH5{5, 29, 30, 28};
// Same code layout as kH2, but both scan limits are 16; only the id 0 row of the alias table uses
// it.
constexpr Group9931 kH2Alias13{2, 4, 16, 16};

// A borrowed list with its length. The default, null and 0, makes ForEachCandidate walk all low
// codes from the top down to 0.
struct CodeList9931 {
  const uint32_t* list = nullptr;
  int32_t len = 0;
};

// Taking the array by reference lets the compiler deduce N, so the length follows the list when
// entries are added or removed. A plain pointer does not bind here.
template <size_t N>
constexpr CodeList9931 Codes(const uint32_t (&list)[N]) {
  return {list, static_cast<int32_t>(N)};
}

// The varying part of a row; the rest is the same in every row.
struct RowValues9931 {
  // Not an index into the table: the rows are not sorted by id, for example 21 follows 23 and 57
  // follows 65.
  uint32_t id;
  // Selects the workers of stages 1 to 3, which handle 0 and 1 and return null for other values.
  uint32_t mode;
  // Also the source of the halved count in Row. It is even in every row, so the integer division
  // drops nothing.
  int32_t subFrames;
  Group9931 group;
  // The fields from id to here have no default, yet a row that leaves one out can still compile
  // and gets zero or null.
  const int32_t* bitOrder;
  PulseCallback9931 callback = BuildModePulses9931;
  // Since 0 means unset, a row cannot ask for zero slots. Ids 64, 65 and 66 use this to take 28,
  // 27 and 30 in place of 29.
  int32_t slots = 0;          // 0: the group's
  // Only id 30 sets it: 60 refresh fields over 64 sub-frames.
  int32_t refreshFields = 0;  // 0: the sub-frame count
  // The order of a list matters: where candidates collide, the stage 2 tables keep the last one
  // visited in lowCodeByLum but the first one in rowCountCode.
  CodeList9931 codes = {};
  const int32_t* weights = nullptr;
  uint32_t word20Low = 0;
  uint32_t word20High = 0;
  // Tells apart rows that otherwise agree, such as ids 51, 52 and 53 with 0, 1 and 2. It is no
  // unique key: ids 63, 64 and 65 all keep 0.
  uint32_t variant = 0;
};

// The table must match the row's high-bit count, because stage 1 splits each test code at bit 16 -
// H. It reads 256 entries through this pointer.
constexpr const uint32_t* TestCodesFor(int32_t highBits) {
  switch (highBits) {
    case 2: return kTestCodes9931H2.data();
    case 3: return kTestCodes9931H3.data();
    case 4: return kTestCodes9931H4.data();
    // Takes 5 and also any other count, so a group with a new high-bit count needs its own case or
    // it silently gets the H5 codes.
    default: return kTestCodes9931H5.data();
  }
}

// Resolves the unset values and adds the constant ones. Id 66 becomes 30 slots (its own, not the
// group's 29), 64 refresh fields (from the sub-frames) and a half count of 32. It must stay
// constexpr, as the constinit tables are built from it at compile time.
constexpr ModeRecord9931 Row(const RowValues9931& s) {
  // Positional, so the order must follow the members of ModeRecord9931. All rows of both tables
  // point to the one m_OeWork9931, so running the stages for one row overwrites the results of
  // another.
  return ModeRecord9931{
      s.id,
      s.mode,
      s.slots != 0 ? s.slots : s.group.slots,
      s.refreshFields != 0 ? s.refreshFields : s.subFrames,
      s.subFrames,
      s.bitOrder,
      1,  // nScanMin
      s.group.scanMax,
      s.group.scanMaxOpen,
      1,  // nRepeat
      s.group.highBits,
      1,  // nHalfBits
      1,  // nReserved
      s.subFrames / 2,
      s.callback,
      TestCodesFor(s.group.highBits),
      s.codes.list,
      s.codes.len,
      nullptr,  // pReservedTable
      64,       // nReservedTableLen
      &m_OeWork9931,
      s.weights,
      16,  // nCodeBits
      s.word20Low,
      s.word20High,
      s.variant,
  };
}

// Closes a table, so it has to stay the last row.
constexpr ModeRecord9931 EndRow() {
  // The braces give the members not assigned below a defined value, which a constant expression
  // needs.
  ModeRecord9931 r{};
  // The end needs an id of its own, because 0 is the id of a real row.
  r.nModeId = kModeTableEnd9931;
  r.pfnBuildPulses = BuildModePulses9931;
  r.pWork = &m_OeWork9931;
  return r;
}

}  // namespace

// clang-format off
constinit const ModeRecord9931 kModeTable9931Alias13[kModeTable9931Alias13Len] = {
    Row({.id = 0, .mode = 0, .subFrames = 12, .group = kH2Alias13, .bitOrder = kBitOrder9931Id0}),
    Row({.id = 66, .mode = 1, .subFrames = 64, .group = kH5, .bitOrder = kBitOrder9931Id66,
         .callback = BuildModePulses9931B, .slots = 30}),
    Row({.id = 57, .mode = 1, .subFrames = 64, .group = kH5, .bitOrder = kBitOrder9931Id57}),
    EndRow(),
};
// clang-format on

// clang-format off
constinit const ModeRecord9931 kModeTable9931[kModeTable9931Len] = {
    // Two high bits, 4 slots.
    Row({.id = 0, .mode = 0, .subFrames = 12, .group = kH2, .bitOrder = kBitOrder9931Id0}),
    Row({.id = 1, .mode = 0, .subFrames = 32, .group = kH2, .bitOrder = kBitOrder9931Id1}),
    Row({.id = 2, .mode = 0, .subFrames = 40, .group = kH2, .bitOrder = kBitOrder9931Id2}),
    Row({.id = 3, .mode = 1, .subFrames = 40, .group = kH2, .bitOrder = kBitOrder9931Id3}),
    Row({.id = 4, .mode = 0, .subFrames = 50, .group = kH2, .bitOrder = kBitOrder9931Id4,
         .codes = Codes(kCodeList9931Id4), .weights = kBitWeights9931Id4}),
    Row({.id = 5, .mode = 1, .subFrames = 50, .group = kH2, .bitOrder = kBitOrder9931Id5,
         .codes = Codes(kCodeList9931Id5), .weights = kBitWeights9931Id5}),
    Row({.id = 7, .mode = 0, .subFrames = 60, .group = kH2, .bitOrder = kBitOrder9931Id7,
         .codes = Codes(kCodeList9931Id7), .weights = kBitWeights9931Id7}),
    Row({.id = 8, .mode = 1, .subFrames = 60, .group = kH2, .bitOrder = kBitOrder9931Id8,
         .codes = Codes(kCodeList9931Id8), .weights = kBitWeights9931Id8}),
    Row({.id = 11, .mode = 0, .subFrames = 64, .group = kH2, .bitOrder = kBitOrder9931Id11,
         .codes = Codes(kCodeList9931Id11Id12), .weights = kBitWeights9931Id11}),
    Row({.id = 12, .mode = 0, .subFrames = 64, .group = kH2, .bitOrder = kBitOrder9931Id12,
         .codes = Codes(kCodeList9931Id11Id12), .weights = kBitWeights9931Id12,
         .word20Low = 2, .word20High = 3, .variant = 1}),
    Row({.id = 16, .mode = 1, .subFrames = 64, .group = kH2, .bitOrder = kBitOrder9931Id16,
         .codes = Codes(kCodeList9931Id16), .weights = kBitWeights9931Id16}),
    Row({.id = 18, .mode = 0, .subFrames = 70, .group = kH2, .bitOrder = kBitOrder9931Id18}),
    Row({.id = 19, .mode = 0, .subFrames = 70, .group = kH2, .bitOrder = kBitOrder9931Id19,
         .word20Low = 2, .word20High = 3, .variant = 1}),
    Row({.id = 20, .mode = 1, .subFrames = 70, .group = kH2, .bitOrder = kBitOrder9931Id20}),
    Row({.id = 22, .mode = 0, .subFrames = 72, .group = kH2, .bitOrder = kBitOrder9931Id22}),
    Row({.id = 23, .mode = 0, .subFrames = 72, .group = kH2, .bitOrder = kBitOrder9931Id23,
         .word20Low = 2, .word20High = 3, .variant = 1}),
    Row({.id = 21, .mode = 1, .subFrames = 72, .group = kH2, .bitOrder = kBitOrder9931Id21}),
    Row({.id = 24, .mode = 0, .subFrames = 80, .group = kH2, .bitOrder = kBitOrder9931Id24}),
    Row({.id = 25, .mode = 1, .subFrames = 80, .group = kH2, .bitOrder = kBitOrder9931Id25}),
    Row({.id = 26, .mode = 0, .subFrames = 90, .group = kH2, .bitOrder = kBitOrder9931Id26}),
    Row({.id = 27, .mode = 1, .subFrames = 90, .group = kH2, .bitOrder = kBitOrder9931Id27}),
    Row({.id = 28, .mode = 0, .subFrames = 100, .group = kH2, .bitOrder = kBitOrder9931Id28}),
    Row({.id = 29, .mode = 1, .subFrames = 100, .group = kH2, .bitOrder = kBitOrder9931Id29}),
    // Three high bits, 8 slots.
    Row({.id = 30, .mode = 0, .subFrames = 64, .group = kH3, .bitOrder = kBitOrder9931Id30,
         .refreshFields = 60, .weights = kBitWeights9931Id30Id31}),
    Row({.id = 32, .mode = 1, .subFrames = 40, .group = kH3, .bitOrder = kBitOrder9931Id32}),
    Row({.id = 33, .mode = 1, .subFrames = 50, .group = kH3, .bitOrder = kBitOrder9931Id33}),
    Row({.id = 34, .mode = 1, .subFrames = 60, .group = kH3, .bitOrder = kBitOrder9931Id34}),
    Row({.id = 31, .mode = 0, .subFrames = 64, .group = kH3, .bitOrder = kBitOrder9931Id31,
         .weights = kBitWeights9931Id30Id31}),
    Row({.id = 35, .mode = 1, .subFrames = 64, .group = kH3, .bitOrder = kBitOrder9931Id35,
         .weights = kBitWeights9931Id35}),
    Row({.id = 36, .mode = 1, .subFrames = 70, .group = kH3, .bitOrder = kBitOrder9931Id36}),
    Row({.id = 37, .mode = 1, .subFrames = 70, .group = kH3, .bitOrder = kBitOrder9931Id37,
         .variant = 1}),
    Row({.id = 38, .mode = 1, .subFrames = 72, .group = kH3, .bitOrder = kBitOrder9931Id38}),
    Row({.id = 39, .mode = 1, .subFrames = 80, .group = kH3, .bitOrder = kBitOrder9931Id39}),
    Row({.id = 40, .mode = 1, .subFrames = 90, .group = kH3, .bitOrder = kBitOrder9931Id40}),
    Row({.id = 41, .mode = 1, .subFrames = 100, .group = kH3, .bitOrder = kBitOrder9931Id41}),
    // Four high bits, 16 slots.
    Row({.id = 42, .mode = 1, .subFrames = 40, .group = kH4, .bitOrder = kBitOrder9931Id42}),
    Row({.id = 43, .mode = 1, .subFrames = 50, .group = kH4, .bitOrder = kBitOrder9931Id43}),
    Row({.id = 44, .mode = 1, .subFrames = 60, .group = kH4, .bitOrder = kBitOrder9931Id44}),
    Row({.id = 45, .mode = 1, .subFrames = 64, .group = kH4, .bitOrder = kBitOrder9931Id45}),
    Row({.id = 46, .mode = 1, .subFrames = 70, .group = kH4, .bitOrder = kBitOrder9931Id46}),
    Row({.id = 47, .mode = 1, .subFrames = 72, .group = kH4, .bitOrder = kBitOrder9931Id47}),
    Row({.id = 48, .mode = 1, .subFrames = 80, .group = kH4, .bitOrder = kBitOrder9931Id48}),
    Row({.id = 49, .mode = 1, .subFrames = 90, .group = kH4, .bitOrder = kBitOrder9931Id49}),
    Row({.id = 50, .mode = 1, .subFrames = 100, .group = kH4, .bitOrder = kBitOrder9931Id50}),
    Row({.id = 51, .mode = 1, .subFrames = 128, .group = kH4, .bitOrder = kBitOrder9931Id51}),
    Row({.id = 52, .mode = 1, .subFrames = 128, .group = kH4, .bitOrder = kBitOrder9931Id52,
         .callback = BuildModePulses9931Ex2, .variant = 1}),
    Row({.id = 53, .mode = 1, .subFrames = 128, .group = kH4, .bitOrder = kBitOrder9931Id53,
         .callback = BuildModePulses9931Ex2, .variant = 2}),
    // Five high bits, 27 to 30 slots.
    Row({.id = 54, .mode = 1, .subFrames = 40, .group = kH5, .bitOrder = kBitOrder9931Id54}),
    Row({.id = 55, .mode = 1, .subFrames = 50, .group = kH5, .bitOrder = kBitOrder9931Id55}),
    Row({.id = 56, .mode = 1, .subFrames = 60, .group = kH5, .bitOrder = kBitOrder9931Id56}),
    Row({.id = 58, .mode = 1, .subFrames = 70, .group = kH5, .bitOrder = kBitOrder9931Id58}),
    Row({.id = 59, .mode = 1, .subFrames = 72, .group = kH5, .bitOrder = kBitOrder9931Id59}),
    Row({.id = 60, .mode = 1, .subFrames = 80, .group = kH5, .bitOrder = kBitOrder9931Id60}),
    Row({.id = 61, .mode = 1, .subFrames = 90, .group = kH5, .bitOrder = kBitOrder9931Id61}),
    Row({.id = 62, .mode = 1, .subFrames = 100, .group = kH5, .bitOrder = kBitOrder9931Id62}),
    Row({.id = 63, .mode = 1, .subFrames = 128, .group = kH5, .bitOrder = kBitOrder9931Id63}),
    Row({.id = 64, .mode = 1, .subFrames = 128, .group = kH5, .bitOrder = kBitOrder9931Id64,
         .callback = BuildModePulses9931Ex2, .slots = 28}),
    Row({.id = 65, .mode = 1, .subFrames = 128, .group = kH5, .bitOrder = kBitOrder9931Id65,
         .callback = BuildModePulses9931Ex2, .slots = 27}),
    Row({.id = 57, .mode = 1, .subFrames = 64, .group = kH5, .bitOrder = kBitOrder9931Id57}),
    Row({.id = 66, .mode = 1, .subFrames = 64, .group = kH5, .bitOrder = kBitOrder9931Id66,
         .callback = BuildModePulses9931B, .slots = 30}),
    EndRow(),
};
// clang-format on

}  // namespace lp
