// The 196-word scan program of the 9936 (chip id 17, and chip id 12 without Bipcam) and the
// Bipcam program of chip id 12, which replaces the head of groups A and B.
#include <algorithm>
#include <cstdint>

#include "core/image.h"
#include "core/row_chip_code.h"
#include "params/column.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_prog_196.h"

namespace lp {
namespace {

using namespace scanword;

// One cell shared by word 19 of groups A and B, word 17 of groups C and D and word 32 of the
// Bipcam head, so a change here reaches all three tables. It is a compile-time constant because it
// names two letters; their values come from the run-time state when the table is written.
constexpr ScanWordCell kMPadWord = Tw(Ltr(kMpN), Ltr(kMpW));

// clang-format off
// Words 0 to 9, every group.
constexpr ScanWordSpan<1> kHead9936[] = {
  {0, 0, {Tw(Ltr(kL1), Ltr(kK))}},
  {1, 1, {Tw(Ltr(kC1), Ltr(kX))}},
  {2, 2, {Tw(Ltr(kC2), Ltr(kX))}},
  {3, 3, {Tw(Ltr(kC3), Ltr(kX))}},
  {4, 4, {Tw(Ltr(kC4), Ltr(kX))}},
  {5, 5, {Cw(2, Ltr(kS, -1))}},
  {6, 6, {Cw(15, 16)}},
  {7, 7, {Cw(0, Ltr(kR7, -1))}},
  {8, 8, {Cw(2, Ltr(kF, -2, 2))}},
  {9, 9, {Cw(15, 0)}},
};
// Every group's middle table takes over at word 10, so the build stops if this head does not run
// from 0 to 9.
static_assert(SpansRun(kHead9936, 0, 9));

// Words 10 to 112, groups A and B; group B takes words 98 to 112 from kRowChip9936.
constexpr ScanWordSpan<1> kMiddleAB9936[] = {
  {10, 10, {Tw(8, 419)}},
  {11, 11, {Cw(0, 1920)}},
  {12, 12, {Cw(11, 128)}},
  {13, 13, {Tw(Ltr(kU), Num(481))}},
  {14, 14, {Tw(Ltr(kV), Num(511))}},
  {15, 15, {Cw(0, 1408)}},
  {16, 16, {Cw(11, 128)}},
  {17, 17, {Cw(0, 1536)}},
  {18, 18, {Cw(11, 128)}},
  {19, 19, {kMPadWord}},
  {20, 20, {Cw(5, 52)}},
  {21, 21, {Cw(7, 22)}},
  {22, 22, {Cw(15, 16)}},
  {23, 23, {Cw(7, 46)}},
  {24, 24, {Cw(6, Ltr(kF, -12, 6))}},
  // Words 25 to 53 are also words 38 to 66 of the Bipcam head.
  {25, 25, {Cw(2, Ltr(kS, -1))}},
  {26, 26, {Cw(15, 16)}},
  {27, 27, {Cw(5, 64)}},
  {28, 28, {Cw(15, 0)}},
  {29, 29, {Tw(8, 419)}},
  {30, 30, {Cw(0, 1920)}},
  {31, 31, {Cw(11, 128)}},
  {32, 32, {Tw(Ltr(kU), Num(481))}},
  {33, 33, {Tw(Ltr(kV), Num(511))}},
  {34, 34, {Cw(0, 1408)}},
  {35, 35, {Cw(11, 128)}},
  {36, 36, {Cw(7, 24)}},
  {37, 37, {Cw(7, 46)}},
  {38, 38, {Cw(7, 42)}},
  {39, 39, {Cw(7, 36)}},
  {40, 40, {Cw(0, 1536)}},
  {41, 41, {Cw(11, 128)}},
  {42, 42, {Tw(1, 472)}},
  {43, 43, {Cw(0, 1024)}},
  {44, 44, {Cw(11, 385)}},
  {45, 45, {Tw(1, 479)}},
  {46, 46, {Cw(5, 46)}},
  {47, 47, {Cw(13, 210)}},
  {48, 48, {Cw(2, Ltr(kS, -1))}},
  {49, 49, {Cw(15, 16)}},
  {50, 50, {Cw(2, Ltr(kF, -2, 2))}},
  {51, 51, {Cw(1, 60)}},
  {52, 52, {Cw(15, 0)}},
  // Seven words between the pair, split by the row-decoder type.
  {53, 53, {Tw(Ltr(kT419), Num(419))}},
  {54, 54, {Tw(Ltr(kT446), Num(446))}},
  {55, 55, {Tw(0, 446)}},
  {56, 58, {Tw(4, 438)}},
  {59, 112, {kFill}},
};
// The check covers the whole range up to 112, although the writers ask this table only for words
// 10 to 97, or 25 to 53 for the Bipcam loop. Words 98 to 112 of both groups are written by
// WriteLowerAB.
static_assert(SpansRun(kMiddleAB9936, 10, 112));

// The enumerators are the cell positions within each row of kRowChip9936. Enumerators and cells
// have to be reordered together, since a mismatch still compiles and picks the wrong variant.
enum RowChipColumn : size_t { kCode3, kCode1, kCode0Or2 };

// Words 98 to 112 of group B, by the row-chip code.
constexpr ScanWordSpan<3> kRowChip9936[] = {
  //              code 3                        code 1                       code 0 or 2
  {98, 98,   {Cw(6, 0),                     Dw(Ltr(kSd, 5, 8)),          Dw(Ltr(kN, -3, 8))}},
  {99, 99,   {Dw(Ltr(kE, 1, 8)),            Dw(Ltr(kE, 1, 8)),           Dw(Ltr(kE, 1, 8))}},
  {100, 100, {Dw(Ltr(kSd, -11, 8)),         Dw(Ltr(kSd, -11, 8)),        Dw(Ltr(kSd, -11, 8))}},
  {101, 101, {Tw(1, 166),                   Tw(1, 166),                  Tw(1, 166)}},
  // The stream block of the tail once more.
  {102, 102, {Cw(14, Ltr(kQuot, -1)),       Cw(14, Ltr(kQuot, -1)),      Cw(14, Ltr(kQuot, -1))}},
  {103, 103, {Tw(15, Ltr(kStream, 1)),      Tw(15, Ltr(kStream, 1)),     Tw(15, Ltr(kStream, 1))}},
  {104, 104, {Cw(13, 35),                   Cw(13, 35),                  Cw(13, 35)}},
  {105, 105, {Tw(Ltr(kRem), Ltr(kStream, 1)), Tw(Ltr(kRem), Ltr(kStream, 1)),
              Tw(Ltr(kRem), Ltr(kStream, 1))}},
  {106, 106, {Tw(2, 167),                   Tw(Ltr(kT167), Num(167)),         Tw(0, 167)}},
  {107, 107, {kFill,                        kFill,                       kFill}},
  {108, 108, {Cw(10, 1),                    Cw(10, Ltr(kSd)),            Cw(10, Ltr(kN, -1))}},
  {109, 109, {Tw(4, 392),                   Tw(4, 392),                  Tw(4, 392)}},
  {110, 110, {Cw(5, 35),                    Cw(5, 35),                   Cw(5, 35)}},
  {111, 111, {Cw(7, 54),                    Cw(7, 54),                   Cw(7, 54)}},
  {112, 112, {kFill,                        kFill,                       kFill}},
};
// The three columns differ only in words 98, 106 and 108; an edit to another row normally belongs
// in all three cells. The check looks at the word ranges, so unequal cells do not stop the build.
static_assert(SpansRun(kRowChip9936, 98, 112));

// Cell positions in kMiddleCD9936 alone. In kLowerBC9936 group C sits in the second cell, so kColC
// must not be used there.
enum CdColumn : size_t { kColC, kColD };

// Words 10 to 112, groups C and D.
constexpr ScanWordSpan<2> kMiddleCD9936[] = {
  //              group C                       group D
  {10, 10,   {Tw(Ltr(kL2), Ltr(kKL1)),      Tw(Ltr(kL2), Ltr(kKL1))}},
  {11, 11,   {Tw(Ltr(kU), Num(480)),             Tw(Ltr(kU), Num(480))}},
  {12, 12,   {Tw(Ltr(kV), Num(511)),             Tw(Ltr(kV), Num(511))}},
  {13, 13,   {Cw(0, 1408),                  Cw(0, 1408)}},
  {14, 14,   {Cw(11, 128),                  Cw(11, 128)}},
  {15, 15,   {Cw(0, 1536),                  Cw(0, 1536)}},
  {16, 16,   {Cw(11, 128),                  Cw(11, 128)}},
  {17, 17,   {kMPadWord,                    kMPadWord}},
  {18, 18,   {Tw(9, 428),                   Tw(Ltr(kL2), Ltr(kKL12))}},
  {19, 19,   {Tw(Ltr(kU), Num(480)),             Tw(Ltr(kU), Num(480))}},
  {20, 20,   {Tw(Ltr(kV), Num(511)),             Tw(Ltr(kV), Num(511))}},
  {21, 21,   {Cw(0, 1408),                  Cw(0, 1408)}},
  {22, 22,   {Cw(11, 128),                  Cw(11, 128)}},
  {23, 23,   {Cw(7, 20),                    Cw(7, 20)}},
  {24, 24,   {Cw(7, 46),                    Cw(7, 46)}},
  {25, 25,   {Cw(0, 1664),                  Cw(0, 1664)}},
  {26, 26,   {Cw(11, 128),                  Cw(11, 128)}},
  {27, 27,   {Tw(26, 544),                  Tw(26, 544)}},
  {28, 28,   {Tw(9, 437),                   Tw(Ltr(kL2), Num(437))}},
  {29, 29,   {Tw(Ltr(kU), Num(480)),             Tw(Ltr(kU), Num(480))}},
  {30, 30,   {Tw(Ltr(kV), Num(511)),             Tw(Ltr(kV), Num(511))}},
  {31, 31,   {Cw(0, 1408),                  Cw(0, 1408)}},
  {32, 32,   {Cw(11, 128),                  Cw(11, 128)}},
  {33, 33,   {Cw(0, 1792),                  Cw(0, 1792)}},
  {34, 34,   {Cw(11, 128),                  Cw(11, 128)}},
  {35, 35,   {Tw(26, 570),                  Tw(26, 570)}},
  {36, 36,   {Cw(5, 56),                    Cw(5, 56)}},
  {37, 37,   {Cw(2, Ltr(kS, -1)),           Cw(2, Ltr(kS, -1))}},
  {38, 38,   {Cw(7, 20),                    Cw(7, 20)}},
  {39, 39,   {Cw(7, 46),                    Cw(7, 46)}},
  {40, 40,   {Cw(15, 16),                   Cw(15, 16)}},
  {41, 41,   {Cw(5, 64),                    Cw(5, 64)}},
  {42, 42,   {Cw(15, 0),                    Cw(15, 0)}},
  {43, 43,   {Cw(6, Ltr(kF, -12, 6)),       Cw(6, Ltr(kF, -12, 6))}},
  {44, 44,   {Tw(Ltr(kL2), Ltr(kKL1)),      Tw(Ltr(kL2), Ltr(kKL1))}},
  {45, 45,   {Tw(Ltr(kU), Num(480)),             Tw(Ltr(kU), Num(480))}},
  {46, 46,   {Tw(Ltr(kV), Num(511)),             Tw(Ltr(kV), Num(511))}},
  {47, 47,   {Cw(0, 1408),                  Cw(0, 1408)}},
  {48, 48,   {Cw(11, 128),                  Cw(11, 128)}},
  {49, 49,   {Cw(0, 1536),                  Cw(0, 1536)}},
  {50, 50,   {Cw(11, 128),                  Cw(11, 128)}},
  {51, 51,   {Tw(1, 472),                   Tw(1, 472)}},
  {52, 52,   {Cw(0, 1024),                  Cw(0, 1024)}},
  {53, 53,   {Cw(7, 22),                    Cw(7, 22)}},
  {54, 54,   {Cw(7, 46),                    Cw(7, 46)}},
  {55, 55,   {Cw(7, 38),                    Cw(7, 38)}},
  {56, 56,   {Cw(11, 129),                  Cw(11, 129)}},
  {57, 57,   {Tw(5, 475),                   Cw(0, 1024)}},
  {58, 59,   {Cw(15, 0),                    Cw(0, 1024)}},
  {60, 60,   {Cw(15, 0),                    Tw(5, 475)}},
  {61, 61,   {Tw(9, 428),                   Tw(Ltr(kL2), Num(428))}},
  {62, 62,   {Tw(Ltr(kU), Num(480)),             Tw(Ltr(kU), Num(480))}},
  {63, 63,   {Tw(Ltr(kV), Num(511)),             Tw(Ltr(kV), Num(511))}},
  {64, 64,   {Cw(0, 1408),                  Cw(0, 1408)}},
  {65, 65,   {Cw(11, 128),                  Cw(11, 128)}},
  {66, 66,   {Cw(0, 1664),                  Cw(0, 1664)}},
  {67, 67,   {Cw(11, 128),                  Cw(11, 128)}},
  {68, 68,   {Cw(7, 22),                    Cw(7, 22)}},
  {69, 70,   {Cw(7, 46),                    Cw(7, 46)}},
  {71, 71,   {Tw(1, 472),                   Tw(1, 472)}},
  {72, 72,   {Cw(0, 1026),                  Cw(0, 1026)}},
  {73, 73,   {Cw(11, 129),                  Cw(11, 129)}},
  {74, 76,   {Cw(15, 0),                    Cw(0, 1026)}},
  {77, 77,   {Tw(5, 475),                   Tw(5, 475)}},
  {78, 78,   {Tw(Ltr(kL2), Num(437)),            Tw(Ltr(kL2), Num(437))}},
  {79, 79,   {Tw(Ltr(kU), Num(480)),             Tw(Ltr(kU), Num(480))}},
  {80, 80,   {Tw(Ltr(kV), Num(511)),             Tw(Ltr(kV), Num(511))}},
  {81, 81,   {Cw(0, 1408),                  Cw(0, 1408)}},
  {82, 82,   {Cw(11, 128),                  Cw(11, 128)}},
  {83, 83,   {Cw(7, 22),                    Cw(7, 22)}},
  {84, 85,   {Cw(7, 46),                    Cw(7, 46)}},
  {86, 86,   {Cw(0, 1792),                  Cw(0, 1792)}},
  {87, 87,   {Cw(11, 128),                  Cw(11, 128)}},
  {88, 88,   {Tw(1, 472),                   Tw(1, 472)}},
  {89, 89,   {Cw(0, 1028),                  Cw(0, 1028)}},
  {90, 90,   {Cw(11, 129),                  Cw(11, 129)}},
  {91, 93,   {Cw(15, 0),                    Cw(0, 1028)}},
  {94, 94,   {Tw(5, 475),                   Tw(5, 475)}},
  {95, 95,   {Cw(5, 52),                    Cw(5, 52)}},
  {96, 96,   {Cw(2, Ltr(kS, -1)),           Cw(2, Ltr(kS, -1))}},
  {97, 97,   {Cw(15, 16),                   Cw(15, 16)}},
  {98, 98,   {Cw(7, 22),                    Cw(7, 22)}},
  {99, 100,  {Cw(7, 46),                    Cw(7, 46)}},
  {101, 101, {Cw(5, 64),                    Cw(5, 64)}},
  {102, 102, {Cw(15, 0),                    Cw(15, 0)}},
  {103, 103, {Cw(13, 198),                  Cw(13, 198)}},
  {104, 104, {Cw(2, Ltr(kS, -1)),           Cw(2, Ltr(kS, -1))}},
  {105, 105, {Cw(15, 16),                   Cw(15, 16)}},
  {106, 106, {Cw(2, Ltr(kF, -2, 2)),        Cw(2, Ltr(kF, -2, 2))}},
  {107, 107, {Cw(1, 48),                    Cw(1, 48)}},
  {108, 108, {Cw(15, 0),                    Cw(15, 0)}},
  {109, 109, {Tw(6, 419),                   Tw(6, 419)}},
  {110, 110, {Tw(1, 446),                   Tw(1, 446)}},
  {111, 111, {Tw(0, 446),                   Tw(0, 446)}},
  {112, 112, {kFill,                        kFill}},
};
// The columns part at words 18, 28, 57 to 61, 74 to 76 and 91 to 93. In words 57 to 60 group C
// puts T(5, 475) first and follows it with three C(15, 0), while group D has three C(0, 1024) and
// T(5, 475) last. Both take four words, which keeps word 61 onwards aligned, so one row can serve
// both groups.
static_assert(SpansRun(kMiddleCD9936, 10, 112));

// Group D needs its own name here because these enums are unscoped and kColD is already taken in
// the same namespace.
enum AdColumn : size_t { kColA, kColAdD };

// Words 113 to 169, groups A and D.
constexpr ScanWordSpan<2> kLowerAD9936[] = {
  //              group A                       group D
  {113, 113, {Cw(10, 24),                   Cw(10, 24)}},
  {114, 114, {Cw(8, 892),                   Cw(8, 892)}},
  {115, 115, {Cw(4, Ltr(kN, -32, 4)),       Cw(4, Ltr(kN, -32, 4))}},
  {116, 116, {Cw(12, 24),                   Cw(12, 24)}},
  {117, 117, {Cw(9, 673),                   Cw(9, 737)}},
  {118, 118, {Cw(11, 210),                  Cw(11, 82)}},
  {119, 119, {Cw(3, 83),                    Cw(3, 211)}},
  {120, 120, {Cw(9, 132),                   Cw(9, 132)}},
  {121, 121, {Cw(7, 22),                    Cw(7, 22)}},
  {122, 122, {Cw(7, 54),                    Cw(7, 54)}},
  {123, 123, {Cw(7, 34),                    Cw(7, 34)}},
  {124, 124, {Cw(12, 24),                   Cw(12, 24)}},
  {125, 125, {Cw(4, 903),                   Cw(4, 903)}},
  {126, 126, {Cw(11, 210),                  Cw(11, 82)}},
  {127, 127, {Cw(3, 75),                    Cw(3, 203)}},
  {128, 128, {Cw(9, 133),                   Cw(9, 133)}},
  {129, 129, {Cw(5, 157),                   Cw(5, 157)}},
  {130, 130, {Cw(10, 24),                   Cw(10, 24)}},
  {131, 131, {Cw(5, 257),                   Cw(5, 257)}},
  {132, 132, {Cw(7, 34),                    Cw(7, 34)}},
  {133, 133, {Cw(8, Ltr(kIc)),              Cw(8, Ltr(kIc))}},
  {134, 134, {Cw(4, Ltr(kZq, 3)),           Cw(4, Ltr(kZq, 1))}},
  {135, 135, {Cw(10, 128),                  Cw(10, 128)}},
  // Words 136 to 142, twice repeated below.
  {136, 136, {Cw(12, Ltr(kN, -36, 4)),      Cw(12, Ltr(kN, -36, 4))}},
  {137, 137, {Cw(11, 274),                  Cw(11, 274)}},
  {138, 138, {Cw(9, 131),                   Cw(9, 131)}},
  {139, 139, {Cw(12, 28),                   Cw(12, 28)}},
  {140, 140, {Cw(11, 210),                  Cw(11, 82)}},
  {141, 141, {Cw(3, 75),                    Cw(3, 203)}},
  {142, 142, {Cw(9, 133),                   Cw(9, 133)}},
  {143, 143, {Cw(10, 116),                  Cw(10, 116)}},
  {144, 144, {Cw(12, Ltr(kN, -36, 4)),      Cw(12, Ltr(kN, -36, 4))}},
  {145, 145, {Cw(11, 274),                  Cw(11, 274)}},
  {146, 146, {Cw(9, 131),                   Cw(9, 131)}},
  {147, 147, {Cw(12, 28),                   Cw(12, 28)}},
  {148, 148, {Cw(11, 210),                  Cw(11, 82)}},
  {149, 149, {Cw(3, 75),                    Cw(3, 203)}},
  {150, 150, {Cw(9, 133),                   Cw(9, 133)}},
  {151, 151, {Cw(5, 143),                   Cw(5, 143)}},
  {152, 152, {Cw(7, 20),                    Cw(7, 20)}},
  {153, 153, {Cw(7, 36),                    Cw(7, 36)}},
  {154, 154, {Cw(10, 132),                  Cw(10, 132)}},
  {155, 155, {Cw(12, Ltr(kN, -36, 4)),      Cw(12, Ltr(kN, -36, 4))}},
  {156, 156, {Cw(11, 274),                  Cw(11, 274)}},
  {157, 157, {Cw(9, 131),                   Cw(9, 131)}},
  {158, 158, {Cw(12, 28),                   Cw(12, 28)}},
  {159, 159, {Cw(11, 210),                  Cw(11, 82)}},
  {160, 160, {Cw(3, 75),                    Cw(3, 203)}},
  {161, 161, {Cw(9, 133),                   Cw(9, 133)}},
  {162, 162, {Cw(7, 34),                    Cw(7, 34)}},
  {163, 169, {kFill,                        kFill}},
};
// Twelve words differ between the groups. Where group A has C(11, 210), group D has 82, which is
// 128 less, and in the C(3, .) word after it group D is 128 higher, as in 83 and 211 or 75 and
// 203. The others are word 117, with 673 against 737, and word 134. The block of words 136 to 142
// returns at 144 and at 155, so a change to one copy has to be weighed for all three.
static_assert(SpansRun(kLowerAD9936, 113, 169));

// Group C is the second cell here but the first in kMiddleCD9936. Both enums convert to size_t, so
// passing kColC by mistake would compile and write group B's words for group C.
enum BcColumn : size_t { kColB, kColBcC };

// Words 113 to 169, groups B and C.
constexpr ScanWordSpan<2> kLowerBC9936[] = {
  //              group B                       group C
  {113, 113, {Cw(8, 892),                   Cw(8, 892)}},
  {114, 114, {Cw(12, 24),                   Cw(12, 24)}},
  {115, 115, {Cw(10, Ltr(kN, -1)),          Cw(10, Ltr(kN, -1))}},
  {116, 116, {Cw(3, 275),                   Cw(3, 275)}},
  {117, 117, {Cw(5, 35),                    Cw(5, 35)}},
  {118, 118, {Cw(9, 135),                   Cw(9, 135)}},
  {119, 119, {Tw(4, 900),                   Tw(4, 900)}},
  {120, 120, {Cw(7, 2),                     Cw(7, 2)}},
  {121, 121, {kFill,                        kFill}},
  {122, 122, {Cw(10, Ltr(kN, -1)),          Cw(10, Ltr(kN, -1))}},
  {123, 123, {Tw(4, Ltr(kK, -16)),          Tw(4, Ltr(kK, -16))}},
  {124, 124, {Cw(5, 35),                    Cw(5, 35)}},
  {125, 125, {Cw(8, Ltr(kIc)),              Cw(8, Ltr(kIc))}},
  {126, 126, {Cw(4, 116),                   Cw(4, 116)}},
  {127, 127, {Cw(12, 0),                    Cw(10, Ltr(kN, -1))}},
  {128, 128, {Cw(10, Ltr(kN, -1)),          Cw(3, 266)}},
  {129, 129, {Cw(3, 266),                   Cw(5, 35)}},
  {130, 130, {Cw(5, 35),                    Cw(9, 134)}},
  {131, 131, {Cw(9, 39),                    Cw(4, 3)}},
  {132, 132, {Cw(9, 138),                   Cw(12, Ltr(kZqRs))}},
  {133, 133, {Cw(4, 3),                     Cw(10, Ltr(kNmRs, -1))}},
  {134, 134, {Cw(12, Ltr(kZqRs)),           Tw(4, 404)}},
  {135, 135, {Cw(8, 0),                     Cw(5, 35)}},
  {136, 136, {Cw(10, Ltr(kNmRs, -1)),       Cw(10, Ltr(kRs, -1))}},
  {137, 137, {Tw(4, 404),                   Tw(1, 404)}},
  {138, 138, {Cw(5, 35),                    Cw(3, 87)}},
  {139, 139, {Cw(7, 20),                    Cw(7, 20)}},
  {140, 140, {Cw(7, 46),                    Cw(7, 46)}},
  {141, 141, {Cw(10, Ltr(kRs, -1)),         Cw(3, 87)}},
  {142, 142, {Tw(3, 404),                   Cw(3, 87)}},
  {143, 143, {Cw(11, 90),                   Cw(5, 45)}},
  {144, 144, {Cw(5, 37),                    Cw(9, Ltr(kRsSclk, 1, 32))}},
  {145, 145, {Cw(1, 51),                    Cw(9, Ltr(kSclk, 56, 32))}},
  {146, 146, {Cw(9, Ltr(kRsSclk, 1, 32)),   Cw(10, Ltr(kN, -1))}},
  {147, 147, {Cw(9, Ltr(kSclk, 56, 32)),    Tw(4, Ltr(kK, -12))}},
  {148, 148, {Cw(12, 0),                    Cw(5, 35)}},
  {149, 149, {Cw(10, Ltr(kN, -1)),          Cw(7, 34)}},
  {150, 150, {Tw(4, Ltr(kK, -12)),          kFill}},
  {151, 151, {Cw(5, 35),                    kFill}},
  {152, 152, {Cw(9, 39),                    kFill}},
  {153, 153, {Cw(7, 42),                    kFill}},
  {154, 169, {kFill,                        kFill}},
};
// The columns agree up to word 126, then group B falls behind because it has extra words. Its
// C(12, 0) at 127 puts it one word late, so its word 128 matches word 127 of group C; by word 133
// the lag is two, and after C(8, 0) at 135 it is three. Rows from 127 on therefore do not pair
// like with like, and an edit must be placed separately in each column. Group C reaches its
// fillers at word 150, group B at 154.
static_assert(SpansRun(kLowerBC9936, 113, 169));

// Words 0 to 37 and 67 to 77 of the Bipcam head of chip id 12, groups A and B; words 38 to 66
// are words 25 to 53 of kMiddleAB9936.
constexpr ScanWordSpan<1> kBipcamHead12[] = {
  {0, 0,   {Tw(10, 408)}},
  {1, 1,   {Cw(7, 18)}},
  {2, 2,   {Cw(2, 124)}},
  {3, 3,   {Tw(1, 445)}},
  {4, 4,   {Cw(5, 34)}},
  {5, 5,   {Tw(1, 418)}},
  {6, 6,   {Tw(Ltr(kC1), Ltr(kX))}},
  {7, 7,   {Tw(Ltr(kC2), Ltr(kX))}},
  {8, 8,   {Tw(Ltr(kC3), Ltr(kX))}},
  {9, 9,   {Tw(Ltr(kC4), Ltr(kX))}},
  {10, 10, {Cw(2, Ltr(kS, -1))}},
  {11, 11, {Cw(15, 16)}},
  {12, 12, {Cw(0, Ltr(kP7, -1))}},
  {13, 13, {Cw(7, 28)}},
  {14, 14, {Cw(15, 16)}},
  {15, 15, {Cw(6, Ltr(kP7, 446, -1))}},
  {16, 16, {Cw(2, 124)}},
  {17, 17, {Cw(11, 65)}},
  {18, 18, {Cw(5, 34)}},
  {19, 19, {Cw(2, Ltr(kF, -2, 2))}},
  {20, 20, {Cw(15, 0)}},
  {21, 21, {Tw(8, 419)}},
  {22, 22, {Cw(0, 1920)}},
  {23, 23, {Cw(11, 128)}},
  {24, 24, {Tw(Ltr(kU), Num(481))}},
  {25, 25, {Tw(Ltr(kV), Num(511))}},
  {26, 26, {Cw(0, 1408)}},
  {27, 27, {Cw(11, 128)}},
  {28, 28, {Cw(7, 20)}},
  {29, 29, {Cw(7, 46)}},
  {30, 30, {Cw(0, 1536)}},
  {31, 31, {Cw(11, 128)}},
  {32, 32, {kMPadWord}},
  {33, 33, {Cw(5, 56)}},
  {34, 34, {Cw(7, 22)}},
  {35, 35, {Cw(15, 16)}},
  {36, 36, {Cw(7, 14)}},
  {37, 37, {Cw(6, Ltr(kF, -12, 6))}},
};
// Word 38 is the first that the shifted loop writes, so this part has to end at exactly 37. Words
// 21 to 27 hold the same cells as words 10 to 16 of kMiddleAB9936, but they are a separate copy
// and do not follow changes made there.
static_assert(SpansRun(kBipcamHead12, 0, 37));

// Picks up right after the shifted loop, whose last word is 53 + 13 = 66. Words 70 to 73 mirror
// words 15 to 18 of the head, except that word 70 uses 445 where word 15 uses 446.
constexpr ScanWordSpan<1> kBipcamHeadEnd12[] = {
  {67, 67, {Cw(7, 18)}},
  {68, 68, {Cw(15, 16)}},
  {69, 69, {Cw(0, 0)}},
  {70, 70, {Cw(6, Ltr(kP7, 445, -1))}},
  {71, 71, {Cw(2, 124)}},
  {72, 72, {Cw(11, 65)}},
  {73, 73, {Cw(5, 34)}},
  {74, 74, {Cw(15, 0)}},
  {75, 75, {Cw(2, 15)}},
  {76, 76, {Tw(1, 438)}},
  {77, 77, {Cw(5, 34)}},
};
// Word 77 must stay the last one here, because the fillers that the Bipcam builder writes start at
// 78.
static_assert(SpansRun(kBipcamHeadEnd12, 67, 77));
// clang-format on

// Where the Bipcam head repeats the loop of words 25 to 53.
constexpr int32_t kBipcamLoopShift = 38 - 25;

// The program's state: its letters, group and row-chip code.
struct Program9936 {
  Letters196 v;
  // Selects the tables and columns to write, and also the line count and the pair counts.
  RowGroup196 group;
  // Read for every group, but it affects only group B: its line count and its column in
  // kRowChip9936.
  int32_t code;
};

// The counts of the T(., 419) and T(., 446) pair (words 53 and 54): seven words in all.
struct PairCounts {
  // Start9936 copies these into kT419 and kT446, which words 53 and 54 of kMiddleAB9936 read. The
  // Bipcam loop copies word 53 to word 66 but stops before word 54, so only at419 reaches that
  // head.
  int32_t at419, at446;
};

// Splits the seven words by group first and by row-decoder type second. Each returned pair has to
// add up to seven: 6 + 1, 4 + 3 or 0 + 7.
PairCounts PairCountsOf(RowGroup196 group, uint32_t type) {
  // The list has a gap: 21, 22, 24 and 25 are in it, 23 is not and would be treated like the
  // remaining types. The flag matters only for group B.
  const bool late = type == 21 || type == 22 || type == 24 || type == 25;
  if ((group == RowGroup196::kA && type == 1) || (group == RowGroup196::kB && !late)) {
    return {6, 1};
  }
  // Only the listed types get this far, since the condition above has already returned for the
  // rest of group B. Type 22 in group B, for example, gives 4 and 3.
  if (group == RowGroup196::kB) return {4, 3};
  // Group A with a type other than 1, and groups C and D. For the last two the value has no effect
  // on their middle table, which has the fixed counts 6 and 1 in words 109 and 110.
  return {0, 7};
}

// Works out the count from letters that ReadLetters196 has already filled in, so it cannot run
// before that call. Groups A and D have a floor of 9 and ignore kRs; groups B and C have no floor
// and take the larger of kSd and kRs into account.
int32_t LineCount(const Letters196& v, RowGroup196 group, int32_t code) {
  const int32_t sd = v[kSd];
  switch (group) {
    case RowGroup196::kA: {
      // The floor of 9 wins for small values: a kSd of 5 gives 9, a kSd of 12 gives 13.
      int32_t lines = std::max(Add32(sd, 1), 9);
      // Type 15 can only raise the count, never lower it, because its own figure is a second lower
      // bound on top of the 9.
      if (m_n9739Mode == 15) lines = std::max(lines, Type15Lines196());
      return lines;
    }
    case RowGroup196::kB:
      // Code 3 raises the count after word 98, which does not read it.
      if (code == 3) return std::max(Add32(sd, 2), Add32(v[kRs], 1));
      // The extra line for code 3 shows only when kSd is at least as large as kRs. With both at
      // 10, code 3 gives 12 and the other codes 11; with kSd at 10 and kRs at 12, each gives 13.
      return Add32(std::max(sd, v[kRs]), 1);
    // The same formula as group B without the code 3 case, since group C takes nothing from the
    // row-chip code.
    case RowGroup196::kC: return Add32(std::max(sd, v[kRs]), 1);
    case RowGroup196::kD: break;
  }
  // Group D leaves the switch to get here. It has the same floor as group A but not the type 15
  // bound.
  return std::max(Add32(sd, 1), 9);
}

// Reads the pad bit and the row-chip code first, then the state; group B also sets image
// words 1 and 2.
Program9936 Start9936(uint32_t nFrameCount, uint32_t nScanNum) {
  // Kept in a local so that the read happens before GetRowChipCode; the value is used later, when
  // ReadLetters196 is called.
  const int32_t mp = MPadBit196();
  const int32_t code = GetRowChipCode();
  const RowGroup196 group = RowGroupOf196(m_n9739Mode);
  // The split has to match the constants in the tables: the kU words of groups A and B are paired
  // with 481, those of groups C and D with 480. Changing one side without the other would leave
  // the letters computed for a different start than the words use.
  const PairSplit196 split = group == RowGroup196::kA || group == RowGroup196::kB
                                 ? PairSplit196::kFrom481At30
                                 : PairSplit196::kFrom480At31;
  // The initialisers follow the member order of Program9936. ReadLetters196 supplies the whole
  // letter set here, so the letters set one by one below have to come after it.
  Program9936 p{ReadLetters196(nFrameCount, nScanNum, group, split, mp), group, code};
  const PairCounts pair = PairCountsOf(group, m_n9739Mode);
  p.v[kT419] = pair.at419;
  p.v[kT446] = pair.at446;
  // Element 6 of the parameter array. Among the tables here only the two Bipcam head tables use
  // this letter, in words 12, 15 and 70, but it is set for both builders because they share this
  // function.
  p.v[kP7] = I32(m_nIPCamPara[6]);
  // LineCount is evaluated as an argument, so it reads kSd and kRs as ReadLetters196 left them,
  // before SetLineCount196 runs.
  SetLineCount196(p.v, LineCount(p.v, group, code));
  // Both builders come through here, so group B gets these two image words with the Bipcam head as
  // well as with the plain one.
  if (group == RowGroup196::kB) {
    SetMainWord(1, 0x40B0);
    SetMainWord(2, 0x40A9);
  }
  return p;
}

// Anything other than 3 or 1 falls into the last column, so an unexpected code is handled like 0
// or 2 and not rejected. The result is a cell index for kRowChip9936 and is needed for group B
// only.
size_t RowChipColumnOf(int32_t code) {
  if (code == 3) return kCode3;
  if (code == 1) return kCode1;
  return kCode0Or2;
}

// Words 98 to 195 of groups A and B; from 98 on the Bipcam program of chip id 12 is the same.
void WriteLowerAB(const Program9936& p) {
  // The caller must pass group A or B. The else branch does not test for group A, so group C or D
  // would be given group A's words.
  if (p.group == RowGroup196::kB) {
    WriteScanSpans(kRowChip9936, RowChipColumnOf(p.code), p.v);
    WriteScanSpans(kLowerBC9936, kColB, p.v);
  } else {
    // Group A has no row-chip block, and the callers stop before word 98, so these fifteen words
    // have to be filled here.
    WriteScanFillers196(98, 112);
    WriteScanSpans(kLowerAD9936, kColA, p.v);
  }
  // The lower tables end at word 169, which leaves words 170 to 195 for the tail.
  WriteScanTail196(p.v);
}

// Writes the words in ascending order: the head 0 to 9, the middle 10 to 112, the lower part 113
// to 169 and then the tail. The state must be complete by now, because the letters in the table
// cells are resolved from it.
void WriteProgram9936(const Program9936& p) {
  WriteScanSpans(kHead9936, 0, p.v);
  switch (p.group) {
    case RowGroup196::kA:
    case RowGroup196::kB:
      // Cut off at 97 because WriteLowerAB supplies words 98 to 112, from kRowChip9936 for group B
      // and as fillers for group A.
      WriteScanSpans(kMiddleAB9936, 0, p.v, 10, 97);
      WriteLowerAB(p);
      // Returns instead of breaking, since WriteLowerAB has already written the tail and the call
      // after the switch would write it again.
      return;
    case RowGroup196::kC:
      WriteScanSpans(kMiddleCD9936, kColC, p.v);
      // Group C shares its lower part with group B, whereas group D shares one with group A, so
      // each group pairs its middle column with a differently named lower column.
      WriteScanSpans(kLowerBC9936, kColBcC, p.v);
      break;
    case RowGroup196::kD:
      WriteScanSpans(kMiddleCD9936, kColD, p.v);
      WriteScanSpans(kLowerAD9936, kColAdD, p.v);
      break;
  }
  // Reached by groups C and D only.
  WriteScanTail196(p.v);
}

}  // namespace

// Uses only the frame count and the scan number. The other nine parameters are unnamed and
// ignored; they keep the parameter list the same as that of BuildScanProgId12Bipcam.
void BuildScanProg9936(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum, uint32_t,
                       uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  WriteProgram9936(Start9936(nFrameCount, nScanNum));
}

// Replaces words 0 to 97 for groups A and B and leaves the rest to WriteLowerAB. The pieces are 0
// to 37, 38 to 66, 67 to 77 and 78 to 97; they meet without gap or overlap, so moving one boundary
// means moving its neighbour too.
void BuildScanProgId12Bipcam(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum, uint32_t,
                             uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  const Program9936 p = Start9936(nFrameCount, nScanNum);
  // Groups C and D have no Bipcam head and get the plain program. The state already built is
  // reused, so the inputs are read only once.
  if (p.group == RowGroup196::kC || p.group == RowGroup196::kD) {
    WriteProgram9936(p);
    return;
  }
  WriteScanSpans(kBipcamHead12, 0, p.v);
  // Asks for source words 25 to 53 and places each 13 further on: 25 lands on 38 and 53 on 66. Any
  // edit to those rows of kMiddleAB9936 therefore changes this program too.
  WriteScanSpans(kMiddleAB9936, 0, p.v, 25, 53, kBipcamLoopShift);
  WriteScanSpans(kBipcamHeadEnd12, 0, p.v);
  // The Bipcam head ends at word 77, so twenty fillers bring it up to word 98, where the part
  // shared with the plain program begins.
  WriteScanFillers196(78, 97);
  WriteLowerAB(p);
}

}  // namespace lp
