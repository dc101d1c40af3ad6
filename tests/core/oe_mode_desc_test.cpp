// The OE mode tables of the field-map chips: the walk the planner makes, the facts the rows
// state about themselves, and that every list an engine reads is as long as the engine reads.
#include "core/oe_mode_desc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "drivers/oe/oe_engine_blocks.h"

namespace lp {
namespace {

// The copy test below uses memcpy on a row, which is defined only for such types; a member that
// owns memory, such as a std::vector, would stop the build here.
static_assert(std::is_trivially_copyable_v<OeModeDesc9953> &&
                  std::is_trivially_copyable_v<OeModeDesc9950> &&
                  std::is_trivially_copyable_v<OeModeDesc6853> &&
                  std::is_trivially_copyable_v<OeModeDesc9958>,
              "the planner copies rows into its candidates");

// Rows the planner visits: from the first up to the first mode at or above the end value,
// never past the array.
template <typename Table>
std::vector<const typename Table::value_type*> Walk(const Table& table, int32_t end) {
  // The pointers refer to the table's own rows, so the table must outlive the result.
  std::vector<const typename Table::value_type*> rows;
  for (const auto& row : table) {
    // The walk stops here rather than skipping the row, so a mode at or above the end value in the
    // middle of a table would hide the rows after it.
    if (row.mode >= end) break;
    rows.push_back(&row);
  }
  return rows;
}

template <typename Table>
std::vector<int32_t> ModesOf(const Table& table, int32_t end) {
  std::vector<int32_t> modes;
  for (const auto* row : Walk(table, end)) modes.push_back(row->mode);
  return modes;
}

std::string Name(const char* chip, int32_t mode) {
  return std::string(chip) + " mode " + std::to_string(mode);
}

// ---- Table walk

struct TableShape {
  const char* chip;
  std::vector<int32_t> modes;
  // Counts the end row too, so it is one more than the rows visited.
  size_t arraySize;
  int32_t lastRowMode;
  size_t rows;
  // Written out as a number and compared with the mode of the last row. It is not the row count:
  // the 6853 table has 18 rows but ends at 21, because some mode numbers are unused.
  int32_t end;
};

TEST(OeModeTables, WalkEndsAtTheEndRowAfterEveryMode) {
  const TableShape shapes[] = {
      {"9953", ModesOf(OeModeTable9953, kOeModeEnd9953), OeModeTable9953.size(),
       OeModeTable9953.back().mode, 6, 6},
      {"9950", ModesOf(OeModeTable9950, kOeModeEnd9950), OeModeTable9950.size(),
       OeModeTable9950.back().mode, 3, 3},
      {"6853", ModesOf(OeModeTable6853, kOeModeEnd6853), OeModeTable6853.size(),
       OeModeTable6853.back().mode, 18, 21},
      {"9958", ModesOf(OeModeTable9958, kOeModeEnd9958), OeModeTable9958.size(),
       OeModeTable9958.back().mode, 38, 41},
  };
  for (const TableShape& s : shapes) {
    SCOPED_TRACE(s.chip);
    EXPECT_EQ(s.modes.size(), s.rows);
    EXPECT_EQ(s.arraySize, s.rows + 1);
    EXPECT_EQ(s.lastRowMode, s.end);
    // A set drops repeats, so a mode listed twice would make it smaller than the row count.
    EXPECT_EQ(std::set<int32_t>(s.modes.begin(), s.modes.end()).size(), s.rows) << "modes repeat";
  }
}

TEST(OeModeTables, The9958ModesRunInTableOrder) {
  // The order is not ascending: 38 down to 33 follow 32, and 10, 11 and 13 do not occur. Code that
  // needs a given mode must therefore search for it and not use the mode as an index.
  const std::vector<int32_t> order = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 14, 15,
                                      16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                      29, 30, 31, 32, 38, 37, 36, 35, 34, 33, 39, 40};
  EXPECT_EQ(ModesOf(OeModeTable9958, kOeModeEnd9958), order);
}

// ---- Rows a planner can select

template <typename Desc>
void ExpectFieldListShowsBits(const char* chip, const Desc& d) {
  SCOPED_TRACE(Name(chip, d.mode));
  // A failed ASSERT leaves only this helper; the calling test goes on with its own checks of the
  // same row.
  ASSERT_NE(d.fieldtab, nullptr);
  ASSERT_GE(d.fieldnum1 + d.fieldnum2, 1);
  // The two field counts share one array, the second group following the first. Values up to 15
  // name the bits of a 16-bit grey value.
  for (int32_t i = 0; i < d.fieldnum1 + d.fieldnum2; ++i) EXPECT_LE(d.fieldtab[i], 15u) << i;
}

TEST(OeModeTables, EverySelectableRowHasItsTestItsPlanAndItsLists) {
  for (const auto* d : Walk(OeModeTable9953, kOeModeEnd9953)) {
    ExpectFieldListShowsBits("9953", *d);
    // The cast gives the function the pointer type of this chip's rows. The 9950 and 9958 rows are
    // compared with IsModeValid9953 as well; the 6853 rows have their own test.
    EXPECT_EQ(d->fittest, static_cast<OeFitTest<OeChip::k9953>>(IsModeValid9953));
    // The low-code test further down dereferences the plan of each 9953, 9950 and 6853 row without
    // a check, so it relies on this result.
    EXPECT_NE(FindOeBitPlan(*d), nullptr);
    EXPECT_TRUE(d->oehitab[0] && d->oehitab[1] && d->oelotab[0] && d->oelotab[1] && d->lowtab &&
                d->subtab);
  }
  for (const auto* d : Walk(OeModeTable9950, kOeModeEnd9950)) {
    ExpectFieldListShowsBits("9950", *d);
    EXPECT_EQ(d->fittest, static_cast<OeFitTest<OeChip::k9950>>(IsModeValid9953));
    EXPECT_NE(FindOeBitPlan(*d), nullptr);
    EXPECT_TRUE(d->oehitab[0] && d->oehitab[1] && d->oelotab[0] && d->oelotab[1] && d->lowtab &&
                d->subtab);
  }
  for (const auto* d : Walk(OeModeTable6853, kOeModeEnd6853)) {
    ExpectFieldListShowsBits("6853", *d);
    EXPECT_EQ(d->fittest, static_cast<OeFitTest<OeChip::k6853>>(IsModeValid6853));
    EXPECT_NE(FindOeBitPlan(*d), nullptr);
    EXPECT_TRUE(d->oehitab[0] && d->oehitab[1] && d->oelotab[0] && d->oelotab[1] && d->lowtab &&
                d->subtab);
    // The repeat count divides subfrgs in the list-length checks, so it must not be 0.
    EXPECT_TRUE(d->repeat == 1 || d->repeat == 2);
  }
  for (const auto* d : Walk(OeModeTable9958, kOeModeEnd9958)) {
    ExpectFieldListShowsBits("9958", *d);
    EXPECT_EQ(d->fittest, static_cast<OeFitTest<OeChip::k9958>>(IsModeValid9953));
    EXPECT_NE(d->calcoe, nullptr);
    EXPECT_NE(FindOeBitPlan(*d), nullptr);
    // On the 9958 oehitab is a single list, where the other chips keep a pair.
    EXPECT_TRUE(d->oehitab && d->r0tab && d->graytab256 && d->taba && d->tabb);
    EXPECT_EQ(d->tabanum, 2305);
    EXPECT_TRUE(d->tabbnum >= 764 && d->tabbnum <= 2220) << d->mode;
  }
}

TEST(OeModeTables, ACopiedRowAnswersAsTheTableRow) {
  const OeModeDesc9958& row = OeModeTable9958[0];
  OeModeDesc9958 copy;
  std::memcpy(&copy, &row, sizeof copy);
  // The clock is built from the same 60 and 32 that are passed to the test and from the row's own
  // sub-frames and shift bits, so it scales with whatever row comes first.
  const int32_t clock = 10 * 60 * 32 * row.subfrgs * row.shiftbits;
  EXPECT_EQ(copy.fittest(&copy, clock, 60, 32, 100, 1, 0),
            row.fittest(&row, clock, 60, 32, 100, 1, 0));
  // Equal answers alone could both be 0; this asks that the copied row is accepted.
  EXPECT_EQ(copy.fittest(&copy, clock, 60, 32, 100, 1, 0), 1u);
}

// ---- Counts the rows state

TEST(OeModeTables, PerSubFrameListsHoldOneWordPerSubFrameOfARepeat) {
  // Three 16-bit words pack two 24-bit words, one for each sub-frame of a repeat. With 8
  // sub-frames and a repeat of 1 that is 3 x 8 / 2 = 12 words; comparing the doubled count avoids
  // a rounded division by 2.
  for (const auto* d : Walk(OeModeTable9953, kOeModeEnd9953))
    EXPECT_EQ(2 * d->oelonum, 3 * d->subfrgs / d->repeat) << d->mode;
  for (const auto* d : Walk(OeModeTable9950, kOeModeEnd9950))
    EXPECT_EQ(2 * d->oelonum, 3 * d->subfrgs / d->repeat) << d->mode;
  for (const auto* d : Walk(OeModeTable6853, kOeModeEnd6853))
    EXPECT_EQ(2 * d->oelonum, 3 * d->subfrgs / d->repeat) << d->mode;
  // The 9958 keeps these words in r0tab, and their number does not depend on a repeat.
  for (const auto* d : Walk(OeModeTable9958, kOeModeEnd9958))
    EXPECT_EQ(2 * d->r0num, 3 * d->subfrgs) << d->mode;
}

template <typename Table>
std::set<int32_t> ModesWhoseRefreshDiffers(const Table& table, int32_t end) {
  std::set<int32_t> modes;
  for (const auto* d : Walk(table, end)) {
    if (d->refreshmul != d->subfrgs) modes.insert(d->mode);
  }
  return modes;
}

TEST(OeModeTables, RefreshMultiplesDifferFromSubFramesOnlyInTheNamedModes) {
  EXPECT_TRUE(ModesWhoseRefreshDiffers(OeModeTable9953, kOeModeEnd9953).empty());
  EXPECT_TRUE(ModesWhoseRefreshDiffers(OeModeTable9950, kOeModeEnd9950).empty());
  // The sets are sorted, so the order in which the modes are written here does not matter.
  EXPECT_EQ(ModesWhoseRefreshDiffers(OeModeTable6853, kOeModeEnd6853),
            (std::set<int32_t>{11, 12, 0, 17, 18, 14}));
  EXPECT_EQ(ModesWhoseRefreshDiffers(OeModeTable9958, kOeModeEnd9958),
            (std::set<int32_t>{14, 15, 16, 18, 19, 20, 21, 27, 35, 36, 40}));
}

// ---- Packed OE words

struct Word24 {
  uint32_t first;
  uint32_t second;
};

// A group of three list words is one 48-bit number with list[3 * group] on top. The low 24 bits
// are the first word and the high 24 bits the second: 0xC000, 0x00E0, 0x0000 gives first 0xE00000
// and second 0xC00000.
Word24 Unpack(const uint16_t* list, int32_t group) {
  const uint32_t a = list[3 * group], b = list[3 * group + 1], c = list[3 * group + 2];
  return {((b & 0xFF) << 16) | c, (a << 8) | (b >> 8)};
}

// Slots of a high-bit word; the F word has two fields on the 9953, 9950 and 6853, three on
// the 9958.
int32_t Slots(uint32_t w, int32_t fSlots) {
  // The tests must run from the longest run of leading ones to the shortest, since a word starting
  // with F also passes the E, C and 8 tests. A word with its top bit clear has no slots.
  if ((w & 0xF00000) == 0xF00000) return fSlots;
  if ((w & 0xE00000) == 0xE00000) return 3;
  if ((w & 0xC00000) == 0xC00000) return 4;
  if ((w & 0x800000) != 0) return 6;
  return 0;
}

int32_t SlotTotal(const uint16_t* list, int32_t count, int32_t fSlots) {
  int32_t total = 0;
  // count is in 16-bit words, so count / 3 is the number of groups. The 12 words of 9953 mode 3
  // make 4 groups with 6, 7, 8 and 8 slots, 29 in all.
  for (int32_t g = 0; g < count / 3; ++g) {
    total += Slots(Unpack(list, g).first, fSlots) + Slots(Unpack(list, g).second, fSlots);
  }
  return total;
}

// The word adjuster shares the left-over clocks among the slots after the first ones and the
// fixed timing values; a list without such slots would leave it nothing to divide by.
TEST(OeModeTables, HighBitListsFitTheBlocksAndLeaveSlotsToShare) {
  // A generic lambda serves the three row types that share these member names; the 9958 rows
  // differ and have their own loop.
  auto check = [](const char* chip, const auto& d) {
    SCOPED_TRACE(Name(chip, d.mode));
    // Unpack reads whole groups of three, so a remainder would leave words out of the slot total.
    EXPECT_EQ(d.oehinum % 3, 0);
    EXPECT_LE(d.oehinum, static_cast<int32_t>(kOeHiWords));
    EXPECT_LE(d.oelonum, static_cast<int32_t>(kOeLoWords));
    // The comparison is strict, so at least one slot is left after lossbits and three more are
    // taken away.
    for (const uint16_t* list : d.oehitab) EXPECT_GT(SlotTotal(list, d.oehinum, 2), d.lossbits + 3);
  };
  for (const auto* d : Walk(OeModeTable9953, kOeModeEnd9953)) check("9953", *d);
  for (const auto* d : Walk(OeModeTable9950, kOeModeEnd9950)) check("9950", *d);
  for (const auto* d : Walk(OeModeTable6853, kOeModeEnd6853)) check("6853", *d);
  for (const auto* d : Walk(OeModeTable9958, kOeModeEnd9958)) {
    SCOPED_TRACE(Name("9958", d->mode));
    EXPECT_EQ(d->oehinum % 3, 0);
    EXPECT_LE(d->oehinum, static_cast<int32_t>(kOeHiWords));
    EXPECT_LE(d->r0num, static_cast<int32_t>(kOeLoWords));
    // Here only lossbits is taken away, without the further three, and an F word counts three
    // slots.
    EXPECT_GT(SlotTotal(d->oehitab, d->oehinum, 3), d->lossbits);
  }
}

// ---- Low and step codes

struct LowLayout {
  // A code shifted right by offsetBits is its segment number. With 8 segments of 11 bits the low
  // codes stay below 8 x 2048 = 16384.
  int32_t lowSegments;  // segments that hold the low codes
  int32_t offsetBits;   // bits of the offset inside a segment
};

// The engine writes lowtab[i] for the grey positions i < S0 x N and the step codes subtab[k]
// for k < N, N the sub-frames of one repeat.
template <typename Desc>
void ExpectCodesCoverTheReads(const char* chip, const Desc& d, int32_t s0, LowLayout layout) {
  SCOPED_TRACE(Name(chip, d.mode));
  const int32_t n = d.subfrgs / d.repeat;
  const int32_t reads = s0 * n;
  ASSERT_GT(reads, 0);
  // The larger of the two counts is the bound, because the engine may read past lownum; the array
  // must hold entries that far.
  for (int32_t i = 1; i < std::max(reads, d.lownum); ++i) {
    ASSERT_LE(d.lowtab[i - 1], d.lowtab[i]) << "position " << i;
  }
  // Positions from lownum up to the last one read must repeat the last counted code.
  for (int32_t i = d.lownum; i < reads; ++i) EXPECT_EQ(d.lowtab[i], d.lowtab[d.lownum - 1]);
  // The codes never fall from one position to the next, so the last one read is the largest and
  // checking it covers the others.
  EXPECT_LT(d.lowtab[reads - 1] >> layout.offsetBits, layout.lowSegments);
  ASSERT_LE(n, d.subnum);
  // Being below 1 means segment 0: step codes use only the offset bits.
  for (int32_t k = 0; k < n; ++k) EXPECT_LT(d.subtab[k] >> layout.offsetBits, 1) << "step " << k;
}

TEST(OeModeTables, LowAndStepCodesCoverEveryPositionTheEngineReads) {
  for (const auto* d : Walk(OeModeTable9953, kOeModeEnd9953)) {
    const OeBitPlan9953& p = *FindOeBitPlan(*d);
    // S0 comes from the bit plan as v[7] x 3 - v[8]; the 9950 plan below keeps the two numbers in
    // v[9] and v[14] instead.
    ExpectCodesCoverTheReads("9953", *d, p.v[7] * 3 - p.v[8], {8, 11});
  }
  for (const auto* d : Walk(OeModeTable6853, kOeModeEnd6853)) {
    const OeBitPlan6853& p = *FindOeBitPlan(*d);
    ExpectCodesCoverTheReads("6853", *d, p.v[7] * 3 - p.v[8], {4, 12});
  }
  for (const auto* d : Walk(OeModeTable9950, kOeModeEnd9950)) {
    const OeBitPlan9950& p = *FindOeBitPlan(*d);
    ExpectCodesCoverTheReads("9950", *d, p.v[9] * 3 - p.v[14], {3, 13});
  }
}

// ---- The lists of 9953 mode 3 as given

TEST(OeModeTables, The9953Mode3ListsBeginAsGiven) {
  // The row is found by its mode number, so the test does not depend on where it stands in the
  // table.
  const OeModeDesc9953* d = nullptr;
  for (const auto* row : Walk(OeModeTable9953, kOeModeEnd9953)) {
    if (row->mode == 3) d = row;
  }
  ASSERT_NE(d, nullptr);
  // The 24 fields cover bits 0..15. Bits 7 and 8 occur twice and bits 9 and 10 four times; the
  // others occur once.
  const std::vector<uint32_t> fields = {15, 14, 13, 8, 12, 9,  11, 10, 1, 0, 7,  9,
                                        10, 5,  4,  8, 9,  10, 3,  2,  7, 9, 10, 6};
  EXPECT_EQ(std::vector<uint32_t>(d->fieldtab, d->fieldtab + d->fieldnum1 + d->fieldnum2), fields);
  const std::vector<uint16_t> high = {0xE000, 0x00E0, 0x0000, 0xC000, 0x00E0, 0x0000,
                                      0xC000, 0x00C0, 0x0000, 0xC000, 0x00C0, 0x0000};
  EXPECT_EQ(std::vector<uint16_t>(d->oehitab[0], d->oehitab[0] + d->oehinum), high);
  // This compares pointers: both entries share one list, not two equal ones.
  EXPECT_EQ(d->oehitab[1], d->oehitab[0]);
  const std::vector<uint16_t> low = {0, 0, 1, 2, 3, 6, 7, 10, 11, 14, 15, 30, 31, 46, 47, 62, 63};
  // Only the leading entries are compared, so the list may be longer than the 17 given here.
  EXPECT_EQ(std::vector<uint16_t>(d->lowtab, d->lowtab + low.size()), low);
  const std::vector<uint16_t> steps = {0, 1, 4, 5, 16, 2, 8, 32, 48, 49, 52, 53};
  EXPECT_EQ(std::vector<uint16_t>(d->subtab, d->subtab + steps.size()), steps);
}

// ---- 9958 bit plans

struct PlanTable9958 {
  int32_t oemode;
  const OeBitPlan9958* rows;
  size_t count;
};

// Entry i must belong to oemode i, because the tests index this array by oemode.
const PlanTable9958 kPlans9958[] = {
    {0, kOeBitPlans9958Oemode0.data(), kOeBitPlans9958Oemode0.size()},
    {1, kOeBitPlans9958Oemode1.data(), kOeBitPlans9958Oemode1.size()},
    {2, kOeBitPlans9958Oemode2.data(), kOeBitPlans9958Oemode2.size()},
    {3, kOeBitPlans9958Oemode3.data(), kOeBitPlans9958Oemode3.size()},
};

TEST(OeBitPlans9958, RowsHaveTheStatedShape) {
  const size_t rows[] = {77, 179, 179, 179};
  for (const PlanTable9958& t : kPlans9958) {
    SCOPED_TRACE("oemode " + std::to_string(t.oemode));
    ASSERT_EQ(t.count, rows[t.oemode]);
    for (size_t r = 0; r < t.count; ++r) {
      const int32_t* v = t.rows[r].v;
      SCOPED_TRACE("row " + std::to_string(r));
      // Each plan states its own position, so a row put in or left out shifts the rest and fails
      // here.
      EXPECT_EQ(v[0], static_cast<int32_t>(r));
      EXPECT_EQ(v[1], v[2]);
      EXPECT_TRUE(v[1] >= 22 && v[1] <= 200);
      // Fixed v[3] values for oemodes 0, 1 and 2; oemode 3 varies from row to row and is checked
      // as a range.
      const int32_t count[] = {5, 7, 8};
      if (t.oemode < 3) {
        EXPECT_EQ(v[3], count[t.oemode]);
      } else {
        EXPECT_TRUE(v[3] >= 14 && v[3] <= 16);
      }
      EXPECT_EQ(v[6], 8);
      EXPECT_TRUE(v[7] == 1 || v[7] == 2);
      // From v[8] on the entries never rise, and the zero fill at the end keeps to this: row 60 of
      // oemode 0 runs 36, 24, 12, 0.
      for (int k = 9; k < 24; ++k) EXPECT_LE(v[k], v[k - 1]) << "entry " << k;
    }
  }
}

TEST(OeBitPlans9958, TheQuotedRowsAreAsGiven) {
  // The quoted rows leave out their trailing zeros; this fills them up to the 24 entries of a
  // plan.
  auto padded = [](std::vector<int32_t> v) {
    v.resize(24, 0);
    return v;
  };
  auto row = [](const OeBitPlan9958& p) { return std::vector<int32_t>(p.v, p.v + 24); };
  EXPECT_EQ(row(kOeBitPlans9958Oemode0[60]), padded({60, 82, 82, 5, 36, 12, 8, 1, 36, 24, 12}));
  EXPECT_EQ(row(kOeBitPlans9958Oemode2[4]), padded({4, 26, 26, 8, 5, 1, 8, 2, 5, 4, 3, 2, 1}));
  EXPECT_EQ(row(kOeBitPlans9958Oemode3[11]),
            padded({11, 33, 33, 16, 6, 2, 8, 2, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(OeBitPlans9958, EachRowUsesThePlanTableOfItsOemode) {
  for (const auto* d : Walk(OeModeTable9958, kOeModeEnd9958)) {
    SCOPED_TRACE(Name("9958", d->mode));
    // This has to come first, as oemode is used as an index into kPlans9958 on the next line.
    ASSERT_TRUE(d->oemode >= 0 && d->oemode <= 3);
    const PlanTable9958& t = kPlans9958[d->oemode];
    EXPECT_EQ(d->plantab, t.rows);
    EXPECT_EQ(FindOeBitPlan(*d), t.rows + d->planidx);
  }
}

TEST(OeBitPlans, LookupRefusesAnIndexOutsideTheTable) {
  OeModeDesc9953 row = OeModeTable9953[0];
  // The changes are made to a copy, so the shared table keeps its values. Index 6 and index -1 lie
  // just outside the two ends of the 9953 plans.
  row.planidx = 6;
  EXPECT_EQ(FindOeBitPlan(row), nullptr);
  row.planidx = -1;
  EXPECT_EQ(FindOeBitPlan(row), nullptr);
  OeModeDesc9958 row58 = OeModeTable9958[0];  // oemode 0: 77 rows
  // The limit follows the oemode: 77 is refused here but lies within the 179 rows of oemodes 1 to
  // 3.
  row58.planidx = 77;
  EXPECT_EQ(FindOeBitPlan(row58), nullptr);
  // Index 0 is in range, so only the null table can cause the refusal.
  row58.plantab = nullptr;
  row58.planidx = 0;
  EXPECT_EQ(FindOeBitPlan(row58), nullptr);
  EXPECT_EQ(FindOeBitPlan(OeModeTable6853.back()), nullptr);  // the end row has no plan
}

}  // namespace
}  // namespace lp
