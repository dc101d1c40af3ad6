// The field-mode table: the 41 frame shapes of the generic chips and their bit sequences.
#include "subframe/field/field_mode_table.h"

#include <array>
#include <cstddef>

namespace lp {
namespace {

// Entries h - 2 and h - 1 of one group, the two that vary from group to group; the entries
// before them count down from 15 in every group.
struct GroupTail {
  // Plane of slot h - 2. In the tables below it is lower than the last plane counted down and
  // higher than nEntryB, so no plane comes twice in one group.
  int32_t nEntryA;
  int32_t nEntryB;
};

// One expanded shape. The mode records point into its bits, so each sequence has to be a constant
// at namespace scope that lives as long as the table.
struct FieldBitSeq {
  uint32_t nBitsPerGroup;
  uint32_t nGroups;
  // Entries past the used ones are 0, which is also a valid plane number, so a reader must stop at
  // nGroups x nBitsPerGroup.
  std::array<int32_t, kFieldBitSeqLen> bits;
};

// Builds the bit sequence of G groups of h entries from the varying tail of every group.
template <size_t G>
constexpr FieldBitSeq ExpandFieldSeq(uint32_t h, const GroupTail (&tails)[G]) {
  // G is deduced from the tail list, so adding or dropping a tail changes nGroups by itself. The
  // sequences are constexpr, so a shape that overran bits would not compile; the longest,
  // kFieldSeq19, uses 32 x 7 = 224 entries.
  FieldBitSeq seq{h, static_cast<uint32_t>(G), {}};
  for (size_t g = 0; g < G; ++g) {
    const size_t base = g * h;
    // Writing k + 2 < h avoids the unsigned subtraction h - 2. With h = 5 the loop stores 15, 14,
    // 13; with h = 2 it stores nothing and the tail is the whole group. h must be at least 2,
    // because the tail always takes two entries.
    for (size_t k = 0; k + 2 < h; ++k) seq.bits[base + k] = 15 - static_cast<int32_t>(k);
    seq.bits[base + h - 2] = tails[g].nEntryA;
    seq.bits[base + h - 1] = tails[g].nEntryB;
  }
  return seq;
}

// clang-format off
constexpr FieldBitSeq kFieldSeq0 = ExpandFieldSeq(3, {
    {14, 11}, {13, 7}, {14, 3}, {13, 9}, {14, 5}, {12, 1}, {14, 10}, {13, 6}, {14, 2}, {13, 8},
    {14, 4}, {12, 0}
});
// Expands to 15, 14, 10, then 15, 13, 6 and so on. CountBitWeightUse finds plane 15 in 16 cells,
// plane 14 in 8 and planes 5 to 0 in one each, and BuildFieldSchedule divides a plane's time by
// that count to get its entry width.
constexpr FieldBitSeq kFieldSeq1 = ExpandFieldSeq(3, {
    {14, 10}, {13, 6}, {14, 8}, {12, 5}, {14, 9}, {13, 3}, {14, 7}, {11, 1}, {14, 10}, {13, 6},
    {14, 8}, {12, 4}, {14, 9}, {13, 2}, {14, 7}, {11, 0}
});
constexpr FieldBitSeq kFieldSeq2 = ExpandFieldSeq(3, {
    {14, 11}, {13, 9}, {14, 5}, {13, 10}, {14, 7}, {12, 3}, {14, 11}, {13, 8}, {14, 4}, {13, 10},
    {14, 6}, {12, 1}, {14, 11}, {13, 9}, {14, 5}, {13, 10}, {14, 7}, {12, 2}, {14, 11}, {13, 8},
    {14, 4}, {13, 10}, {14, 6}, {12, 0}
});
// The tail {12, 11} returns every fourth group, so planes 12 and 11 get 8 entries each in the 32
// groups.
constexpr FieldBitSeq kFieldSeq3 = ExpandFieldSeq(3, {
    {13, 10}, {14, 6}, {12, 11}, {14, 7}, {13, 9}, {14, 3}, {12, 11}, {14, 8}, {13, 10}, {14, 5},
    {12, 11}, {14, 1}, {13, 9}, {14, 4}, {12, 11}, {14, 8}, {13, 10}, {14, 6}, {12, 11}, {14, 7},
    {13, 9}, {14, 2}, {12, 11}, {14, 8}, {13, 10}, {14, 5}, {12, 11}, {14, 0}, {13, 9}, {14, 4},
    {12, 11}, {14, 8}
});
// Group 0 is 15, 14, 13, 10. BuildFieldSchedule sums its time share over the entries of group 0
// alone, so putting another tail first can change the time of every plane.
constexpr FieldBitSeq kFieldSeq4 = ExpandFieldSeq(4, {
    {13, 10}, {12, 7}, {13, 3}, {11, 9}, {13, 5}, {12, 1}, {13, 10}, {12, 6}, {13, 2}, {11, 8},
    {13, 4}, {12, 0}
});
constexpr FieldBitSeq kFieldSeq5 = ExpandFieldSeq(4, {
    {13, 9}, {12, 5}, {13, 7}, {11, 3}, {13, 8}, {12, 4}, {13, 6}, {10, 1}, {13, 9}, {12, 5},
    {13, 7}, {11, 2}, {13, 8}, {12, 4}, {13, 6}, {10, 0}
});
constexpr FieldBitSeq kFieldSeq6 = ExpandFieldSeq(4, {
    {13, 10}, {12, 8}, {13, 5}, {12, 9}, {13, 7}, {11, 3}, {13, 10}, {12, 8}, {13, 4}, {12, 9},
    {13, 6}, {11, 1}, {13, 10}, {12, 8}, {13, 5}, {12, 9}, {13, 7}, {11, 2}, {13, 10}, {12, 8},
    {13, 4}, {12, 9}, {13, 6}, {11, 0}
});
// The second 16 groups repeat the first 16 with plane 2 in place of 3 and plane 0 in place of 1,
// so those four planes are shown once per frame.
constexpr FieldBitSeq kFieldSeq7 = ExpandFieldSeq(4, {
    {13, 10}, {12, 7}, {13, 9}, {11, 6}, {13, 10}, {12, 6}, {13, 8}, {11, 3}, {13, 10}, {12, 7},
    {13, 9}, {11, 5}, {13, 10}, {12, 1}, {13, 8}, {11, 4}, {13, 10}, {12, 7}, {13, 9}, {11, 6},
    {13, 10}, {12, 6}, {13, 8}, {11, 2}, {13, 10}, {12, 7}, {13, 9}, {11, 5}, {13, 10}, {12, 0},
    {13, 8}, {11, 4}
});
constexpr FieldBitSeq kFieldSeq8 = ExpandFieldSeq(5, {
    {12, 9}, {11, 7}, {12, 3}, {10, 8}, {12, 5}, {11, 1}, {12, 9}, {11, 6}, {12, 2}, {10, 8},
    {12, 4}, {11, 0}
});
constexpr FieldBitSeq kFieldSeq9 = ExpandFieldSeq(5, {
    {12, 8}, {11, 4}, {12, 6}, {10, 2}, {12, 7}, {11, 3}, {12, 5}, {9, 1}, {12, 8}, {11, 4},
    {12, 6}, {10, 2}, {12, 7}, {11, 3}, {12, 5}, {9, 0}
});
constexpr FieldBitSeq kFieldSeq10 = ExpandFieldSeq(5, {
    {12, 9}, {11, 7}, {12, 5}, {11, 8}, {12, 6}, {10, 3}, {12, 9}, {11, 7}, {12, 4}, {11, 8},
    {12, 6}, {10, 1}, {12, 9}, {11, 7}, {12, 5}, {11, 8}, {12, 6}, {10, 2}, {12, 9}, {11, 7},
    {12, 4}, {11, 8}, {12, 6}, {10, 0}
});
constexpr FieldBitSeq kFieldSeq11 = ExpandFieldSeq(5, {
    {12, 9}, {11, 7}, {12, 8}, {10, 6}, {12, 9}, {11, 5}, {12, 8}, {10, 3}, {12, 9}, {11, 7},
    {12, 8}, {10, 6}, {12, 9}, {11, 1}, {12, 8}, {10, 4}, {12, 9}, {11, 7}, {12, 8}, {10, 6},
    {12, 9}, {11, 5}, {12, 8}, {10, 2}, {12, 9}, {11, 7}, {12, 8}, {10, 6}, {12, 9}, {11, 0},
    {12, 8}, {10, 4}
});
// The last entries run 7, 3, 5, 1, 6, 2, 4, 0, which keeps neighbouring planes apart; kFieldSeq16
// uses the same order with one more leading entry.
constexpr FieldBitSeq kFieldSeq12 = ExpandFieldSeq(6, {
    {11, 7}, {10, 3}, {11, 5}, {9, 1}, {11, 6}, {10, 2}, {11, 4}, {8, 0}
});
constexpr FieldBitSeq kFieldSeq13 = ExpandFieldSeq(6, {
    {11, 8}, {10, 6}, {11, 3}, {9, 7}, {11, 5}, {10, 1}, {11, 8}, {10, 6}, {11, 2}, {9, 7},
    {11, 4}, {10, 0}
});
constexpr FieldBitSeq kFieldSeq14 = ExpandFieldSeq(6, {
    {11, 8}, {10, 6}, {11, 4}, {10, 7}, {11, 5}, {9, 3}, {11, 8}, {10, 6}, {11, 4}, {10, 7},
    {11, 5}, {9, 1}, {11, 8}, {10, 6}, {11, 4}, {10, 7}, {11, 5}, {9, 2}, {11, 8}, {10, 6},
    {11, 4}, {10, 7}, {11, 5}, {9, 0}
});
constexpr FieldBitSeq kFieldSeq15 = ExpandFieldSeq(6, {
    {11, 8}, {10, 6}, {11, 7}, {9, 4}, {11, 8}, {10, 5}, {11, 7}, {9, 2}, {11, 8}, {10, 6},
    {11, 7}, {9, 3}, {11, 8}, {10, 5}, {11, 7}, {9, 1}, {11, 8}, {10, 6}, {11, 7}, {9, 4}, {11, 8},
    {10, 5}, {11, 7}, {9, 2}, {11, 8}, {10, 6}, {11, 7}, {9, 3}, {11, 8}, {10, 5}, {11, 7}, {9, 0}
});
constexpr FieldBitSeq kFieldSeq16 = ExpandFieldSeq(7, {
    {10, 7}, {9, 3}, {10, 5}, {8, 1}, {10, 6}, {9, 2}, {10, 4}, {8, 0}
});
constexpr FieldBitSeq kFieldSeq17 = ExpandFieldSeq(7, {
    {10, 7}, {9, 5}, {10, 3}, {8, 6}, {10, 4}, {9, 1}, {10, 7}, {9, 5}, {10, 2}, {8, 6}, {10, 4},
    {9, 0}
});
// Four runs of six groups that differ only in the plane paired with 8: 2, 1, 2, 0. Plane 2 is
// therefore counted twice, planes 1 and 0 once.
constexpr FieldBitSeq kFieldSeq18 = ExpandFieldSeq(7, {
    {10, 7}, {9, 5}, {10, 3}, {9, 6}, {10, 4}, {8, 2}, {10, 7}, {9, 5}, {10, 3}, {9, 6}, {10, 4},
    {8, 1}, {10, 7}, {9, 5}, {10, 3}, {9, 6}, {10, 4}, {8, 2}, {10, 7}, {9, 5}, {10, 3}, {9, 6},
    {10, 4}, {8, 0}
});
constexpr FieldBitSeq kFieldSeq19 = ExpandFieldSeq(7, {
    {10, 7}, {9, 5}, {10, 6}, {8, 3}, {10, 7}, {9, 4}, {10, 6}, {8, 2}, {10, 7}, {9, 5}, {10, 6},
    {8, 3}, {10, 7}, {9, 4}, {10, 6}, {8, 1}, {10, 7}, {9, 5}, {10, 6}, {8, 3}, {10, 7}, {9, 4},
    {10, 6}, {8, 2}, {10, 7}, {9, 5}, {10, 6}, {8, 3}, {10, 7}, {9, 4}, {10, 6}, {8, 0}
});
constexpr FieldBitSeq kFieldSeq20 = ExpandFieldSeq(8, {
    {9, 6}, {8, 3}, {9, 5}, {7, 1}, {9, 6}, {8, 2}, {9, 4}, {7, 0}
});
constexpr FieldBitSeq kFieldSeq21 = ExpandFieldSeq(8, {
    {9, 6}, {8, 4}, {9, 2}, {7, 5}, {9, 3}, {8, 1}, {9, 6}, {8, 4}, {9, 2}, {7, 5}, {9, 3}, {8, 0}
});
constexpr FieldBitSeq kFieldSeq22 = ExpandFieldSeq(8, {
    {9, 6}, {8, 4}, {9, 5}, {7, 2}, {9, 6}, {8, 3}, {9, 5}, {7, 1}, {9, 6}, {8, 4}, {9, 5}, {7, 2},
    {9, 6}, {8, 3}, {9, 5}, {7, 0}
});
// The pattern has a period of three groups: {9, 7}, then 9 with a low plane, then 8 with 6 or 5 in
// turn.
constexpr FieldBitSeq kFieldSeq23 = ExpandFieldSeq(8, {
    {9, 7}, {9, 4}, {8, 6}, {9, 7}, {9, 2}, {8, 5}, {9, 7}, {9, 4}, {8, 6}, {9, 7}, {9, 1}, {8, 5},
    {9, 7}, {9, 3}, {8, 6}, {9, 7}, {9, 0}, {8, 5}
});
// From here to kFieldSeq31 a group has 9 to 12 entries, sizes for which LayFieldGroup has no
// layout and returns false.
constexpr FieldBitSeq kFieldSeq24 = ExpandFieldSeq(9, {
    {8, 5}, {7, 3}, {8, 1}, {6, 4}, {8, 2}, {7, 0}
});
constexpr FieldBitSeq kFieldSeq25 = ExpandFieldSeq(9, {
    {8, 5}, {7, 3}, {8, 4}, {6, 1}, {8, 5}, {7, 2}, {8, 4}, {6, 0}
});
constexpr FieldBitSeq kFieldSeq26 = ExpandFieldSeq(10, {
    {7, 5}, {6, 3}, {7, 1}, {6, 4}, {7, 2}, {6, 0}
});
constexpr FieldBitSeq kFieldSeq27 = ExpandFieldSeq(10, {
    {7, 4}, {6, 2}, {7, 3}, {5, 1}, {7, 4}, {6, 2}, {7, 3}, {5, 0}
});
constexpr FieldBitSeq kFieldSeq28 = ExpandFieldSeq(11, {
    {6, 3}, {5, 1}, {6, 2}, {4, 0}
});
constexpr FieldBitSeq kFieldSeq29 = ExpandFieldSeq(11, {
    {6, 4}, {5, 3}, {6, 1}, {5, 4}, {6, 2}, {5, 0}
});
constexpr FieldBitSeq kFieldSeq30 = ExpandFieldSeq(12, {
    {5, 3}, {4, 1}, {5, 2}, {4, 0}
});
constexpr FieldBitSeq kFieldSeq31 = ExpandFieldSeq(12, {
    {5, 3}, {4, 2}, {5, 1}, {4, 3}, {5, 2}, {4, 0}
});
// BuildFieldSchedule recognises this shape by its 13 entries and 8 groups and then derives the
// widths of planes 0 and 1 from the minimum pulse. Another number of tails would switch that rule
// off.
constexpr FieldBitSeq kFieldSeq32 = ExpandFieldSeq(13, {
    {4, 3}, {4, 2}, {4, 3}, {4, 1}, {4, 3}, {4, 2}, {4, 3}, {4, 0}
});
constexpr FieldBitSeq kFieldSeq33 = ExpandFieldSeq(14, {
    {3, 2}, {3, 1}, {3, 0}
});
// Unlike kFieldSeq33, plane 2 comes in two of the groups, so its time is split over two entries.
constexpr FieldBitSeq kFieldSeq34 = ExpandFieldSeq(14, {
    {3, 1}, {3, 2}, {3, 0}, {3, 2}
});
constexpr FieldBitSeq kFieldSeq35 = ExpandFieldSeq(15, {
    {2, 1}, {2, 0}
});
constexpr FieldBitSeq kFieldSeq36 = ExpandFieldSeq(15, {
    {2, 1}, {2, 1}, {2, 0}
});
// A single group that shows each of the 16 planes once, from 15 down to 0.
constexpr FieldBitSeq kFieldSeq37 = ExpandFieldSeq(16, {
    {1, 0}
});
// With two entries per group nothing is counted down, so plane 15 is missing from every third
// group: it has 20 entries in 30 groups, while 14 and 13 have 10 each.
constexpr FieldBitSeq kFieldSeq38 = ExpandFieldSeq(2, {
    {15, 12}, {14, 13}, {15, 8}, {15, 10}, {14, 13}, {15, 4}, {15, 12}, {14, 13}, {15, 2},
    {15, 11}, {14, 13}, {15, 6}, {15, 12}, {14, 13}, {15, 1}, {15, 10}, {14, 13}, {15, 9},
    {15, 12}, {14, 13}, {15, 5}, {15, 11}, {14, 13}, {15, 3}, {15, 12}, {14, 13}, {15, 7},
    {15, 11}, {14, 13}, {15, 0}
});
// No group shows plane 0. CountBitWeightUse leaves its count at 0, BuildFieldSchedule replaces
// that with 65535 before dividing, and SumFieldPlaneTimes then adds no extra time for it.
constexpr FieldBitSeq kFieldSeq39 = ExpandFieldSeq(2, {
    {15, 13}, {15, 12}, {14, 1}, {15, 13}, {15, 11}, {14, 5}, {15, 13}, {15, 12}, {14, 3},
    {15, 13}, {15, 10}, {14, 8}, {15, 13}, {15, 12}, {14, 2}, {15, 13}, {15, 11}, {14, 6},
    {15, 13}, {15, 12}, {14, 4}, {15, 13}, {15, 9}, {14, 7}
});
// Plane 12 is paired once with 15 and once with 14, so its two entries sit in different kinds of
// group.
constexpr FieldBitSeq kFieldSeq40 = ExpandFieldSeq(2, {
    {15, 13}, {15, 0}, {14, 10}, {15, 6}, {15, 12}, {14, 8}, {15, 13}, {15, 5}, {14, 7}, {15, 11},
    {15, 4}, {14, 9}, {15, 13}, {15, 3}, {14, 12}, {15, 2}, {15, 11}, {14, 1}
});
// clang-format on

constexpr FieldModeRecord FieldRow(uint32_t id, const FieldBitSeq& seq) {
  // Stores a pointer into seq without copying, so seq must have static storage; a temporary would
  // not give a constant expression here.
  return {id, seq.nBitsPerGroup, seq.nGroups, seq.bits.data()};
}

}  // namespace

// Users index this table directly by mode id, so a record must stay in the row equal to its id.
// The extern declaration in the header gives this constexpr array external linkage.
constexpr FieldModeRecord m_FieldModeTable[kFieldModeCount + 1] = {
    FieldRow(0, kFieldSeq0),   FieldRow(1, kFieldSeq1),   FieldRow(2, kFieldSeq2),
    FieldRow(3, kFieldSeq3),   FieldRow(4, kFieldSeq4),   FieldRow(5, kFieldSeq5),
    FieldRow(6, kFieldSeq6),   FieldRow(7, kFieldSeq7),   FieldRow(8, kFieldSeq8),
    FieldRow(9, kFieldSeq9),   FieldRow(10, kFieldSeq10), FieldRow(11, kFieldSeq11),
    FieldRow(12, kFieldSeq12), FieldRow(13, kFieldSeq13), FieldRow(14, kFieldSeq14),
    FieldRow(15, kFieldSeq15), FieldRow(16, kFieldSeq16), FieldRow(17, kFieldSeq17),
    FieldRow(18, kFieldSeq18), FieldRow(19, kFieldSeq19), FieldRow(20, kFieldSeq20),
    FieldRow(21, kFieldSeq21), FieldRow(22, kFieldSeq22), FieldRow(23, kFieldSeq23),
    FieldRow(24, kFieldSeq24), FieldRow(25, kFieldSeq25), FieldRow(26, kFieldSeq26),
    FieldRow(27, kFieldSeq27), FieldRow(28, kFieldSeq28), FieldRow(29, kFieldSeq29),
    FieldRow(30, kFieldSeq30), FieldRow(31, kFieldSeq31), FieldRow(32, kFieldSeq32),
    FieldRow(33, kFieldSeq33), FieldRow(34, kFieldSeq34), FieldRow(35, kFieldSeq35),
    FieldRow(36, kFieldSeq36), FieldRow(37, kFieldSeq37), FieldRow(38, kFieldSeq38),
    FieldRow(39, kFieldSeq39), FieldRow(40, kFieldSeq40), {kFieldModeEndId, 0, 0, nullptr},
};

}  // namespace lp
