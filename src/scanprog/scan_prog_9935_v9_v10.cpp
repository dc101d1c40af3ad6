// The 196-word scan programs of the 9935 (chip id 8) at IP versions 9 and 10, and the Bipcam
// program of version 10. Both versions share words 0 to 112 and the tail; words 113 to 169
// are each version's own.
#include <algorithm>
#include <cstdint>

#include "params/column.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_prog_196.h"

namespace lp {
namespace {

using namespace scanword;

// Both operands are letters, so this word is settled only once the letters have been read. In the
// shared rows it stands at word 19 for groups A and B but at word 17 for groups C and D, because A
// and B spend two more words before it.
constexpr ScanWordCell kMPadWord = Tw(Ltr(kMpN), Ltr(kMpW));

// Indexes the three cells of a kUpper9935 row, so the order here must match the order of the
// cells. The enum is unscoped over size_t, which lets its values pass straight as a column index.
// Groups A and B share one column and part only from word 113 on, apart from what the letters
// themselves put into words 109 and 110.
enum UpperColumn : size_t { kColAB, kColC, kColD };

// clang-format off
// Words 0 to 112 of both versions.
constexpr ScanWordSpan<3> kUpper9935[] = {
  //              groups A and B                group C                      group D
  {0, 0,     {Tw(Ltr(kL1), Ltr(kK)),        Tw(Ltr(kL1), Ltr(kK)),       Tw(Ltr(kL1), Ltr(kK))}},
  {1, 1,     {Tw(Ltr(kC1), Ltr(kX)),        Tw(Ltr(kC1), Ltr(kX)),       Tw(Ltr(kC1), Ltr(kX))}},
  {2, 2,     {Tw(Ltr(kC2), Ltr(kX)),        Tw(Ltr(kC2), Ltr(kX)),       Tw(Ltr(kC2), Ltr(kX))}},
  {3, 3,     {Tw(Ltr(kC3), Ltr(kX)),        Tw(Ltr(kC3), Ltr(kX)),       Tw(Ltr(kC3), Ltr(kX))}},
  {4, 4,     {Tw(Ltr(kC4), Ltr(kX)),        Tw(Ltr(kC4), Ltr(kX)),       Tw(Ltr(kC4), Ltr(kX))}},
  {5, 5,     {Cw(2, Ltr(kS, -1)),           Cw(2, Ltr(kS, -1)),          Cw(2, Ltr(kS, -1))}},
  {6, 6,     {Cw(15, 16),                   Cw(15, 16),                  Cw(15, 16)}},
  {7, 7,     {Cw(0, Ltr(kR, -1)),           Cw(0, Ltr(kR, -1)),          Cw(0, Ltr(kR, -1))}},
  {8, 8,     {Cw(2, Ltr(kF, -2, 2)),        Cw(2, Ltr(kF, -2, 2)),       Cw(2, Ltr(kF, -2, 2))}},
  {9, 9,     {Cw(15, 0),                    Cw(15, 0),                   Cw(15, 0)}},
  {10, 10,   {Tw(8, 419),                   Tw(Ltr(kL2), Ltr(kKL1)),     Tw(Ltr(kL2), Ltr(kKL1))}},
  {11, 11,   {Cw(0, 1920),                  Tw(Ltr(kU), Num(480)),            Tw(Ltr(kU), Num(480))}},
  {12, 12,   {Cw(11, 64),                   Tw(Ltr(kV), Num(511)),            Tw(Ltr(kV), Num(511))}},
  {13, 13,   {Tw(Ltr(kU), Num(480)),             Cw(0, 1408),                 Cw(0, 1408)}},
  {14, 14,   {Tw(Ltr(kV), Num(511)),             Cw(11, 128),                 Cw(11, 128)}},
  {15, 15,   {Cw(0, 1408),                  Cw(0, 1536),                 Cw(0, 1536)}},
  {16, 16,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {17, 17,   {Cw(0, 1536),                  kMPadWord,                   kMPadWord}},
  {18, 18,   {Cw(11, 128),                  Tw(9, 428),                  Tw(Ltr(kL2), Ltr(kKL12))}},
  {19, 19,   {kMPadWord,                    Tw(Ltr(kU), Num(480)),            Tw(Ltr(kU), Num(480))}},
  {20, 20,   {Cw(7, 48),                    Tw(Ltr(kV), Num(511)),            Tw(Ltr(kV), Num(511))}},
  {21, 21,   {Cw(0, 1408),                  Cw(0, 1408),                 Cw(0, 1408)}},
  {22, 22,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {23, 23,   {Cw(7, 20),                    Cw(7, 20),                   Cw(7, 20)}},
  {24, 24,   {Cw(7, 46),                    Cw(7, 46),                   Cw(7, 46)}},
  {25, 25,   {Cw(0, 1664),                  Cw(0, 1664),                 Cw(0, 1664)}},
  {26, 26,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {27, 27,   {Tw(26, 544),                  Tw(26, 544),                 Tw(26, 544)}},
  {28, 28,   {Cw(7, 48),                    Tw(9, 437),                  Tw(Ltr(kL2), Num(437))}},
  {29, 29,   {Tw(Ltr(kU), Num(480)),             Tw(Ltr(kU), Num(480)),            Tw(Ltr(kU), Num(480))}},
  {30, 30,   {Tw(Ltr(kV), Num(511)),             Tw(Ltr(kV), Num(511)),            Tw(Ltr(kV), Num(511))}},
  {31, 31,   {Cw(0, 1408),                  Cw(0, 1408),                 Cw(0, 1408)}},
  {32, 32,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {33, 33,   {Cw(0, 1792),                  Cw(0, 1792),                 Cw(0, 1792)}},
  {34, 34,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {35, 35,   {Tw(26, 570),                  Tw(26, 570),                 Tw(26, 570)}},
  {36, 36,   {Cw(5, 56),                    Cw(5, 56),                   Cw(5, 56)}},
  {37, 37,   {Cw(2, Ltr(kS, -1)),           Cw(2, Ltr(kS, -1)),          Cw(2, Ltr(kS, -1))}},
  {38, 38,   {Cw(7, 20),                    Cw(7, 20),                   Cw(7, 20)}},
  {39, 39,   {Cw(7, 46),                    Cw(7, 46),                   Cw(7, 46)}},
  {40, 40,   {Cw(15, 16),                   Cw(15, 16),                  Cw(15, 16)}},
  {41, 41,   {Cw(5, 64),                    Cw(5, 64),                   Cw(5, 64)}},
  {42, 42,   {Cw(15, 0),                    Cw(15, 0),                   Cw(15, 0)}},
  {43, 43,   {Cw(6, Ltr(kF, -12, 6)),       Cw(6, Ltr(kF, -12, 6)),      Cw(6, Ltr(kF, -12, 6))}},
  {44, 44,   {Tw(8, 419),                   Tw(Ltr(kL2), Ltr(kKL1)),     Tw(Ltr(kL2), Ltr(kKL1))}},
  {45, 45,   {Cw(0, 1920),                  Tw(Ltr(kU), Num(480)),            Tw(Ltr(kU), Num(480))}},
  {46, 46,   {Cw(11, 64),                   Tw(Ltr(kV), Num(511)),            Tw(Ltr(kV), Num(511))}},
  {47, 47,   {Tw(Ltr(kU), Num(480)),             Cw(0, 1408),                 Cw(0, 1408)}},
  {48, 48,   {Tw(Ltr(kV), Num(511)),             Cw(11, 128),                 Cw(11, 128)}},
  {49, 49,   {Cw(0, 1408),                  Cw(0, 1536),                 Cw(0, 1536)}},
  {50, 50,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {51, 51,   {Cw(0, 1536),                  Tw(1, 472),                  Tw(1, 472)}},
  {52, 52,   {Cw(11, 128),                  Cw(0, 1024),                 Cw(0, 1024)}},
  {53, 53,   {Cw(7, 22),                    Cw(7, 22),                   Cw(7, 22)}},
  {54, 54,   {Cw(7, 46),                    Cw(7, 46),                   Cw(7, 46)}},
  {55, 55,   {Cw(7, 38),                    Cw(7, 38),                   Cw(7, 38)}},
  {56, 56,   {Tw(1, 472),                   Cw(11, 129),                 Cw(11, 129)}},
  {57, 57,   {Cw(0, 1024),                  Tw(5, 475),                  Cw(0, 1024)}},
  {58, 58,   {Cw(11, 385),                  Cw(15, 0),                   Cw(0, 1024)}},
  {59, 59,   {Tw(1, 479),                   Cw(15, 0),                   Cw(0, 1024)}},
  {60, 60,   {Cw(7, 22),                    Cw(15, 0),                   Tw(5, 475)}},
  {61, 61,   {Cw(15, 0),                    Tw(9, 428),                  Tw(Ltr(kL2), Num(428))}},
  {62, 62,   {Cw(15, 0),                    Tw(Ltr(kU), Num(480)),            Tw(Ltr(kU), Num(480))}},
  {63, 63,   {Cw(7, 58),                    Tw(Ltr(kV), Num(511)),            Tw(Ltr(kV), Num(511))}},
  {64, 64,   {Cw(0, 1408),                  Cw(0, 1408),                 Cw(0, 1408)}},
  {65, 65,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {66, 66,   {Cw(0, 1664),                  Cw(0, 1664),                 Cw(0, 1664)}},
  {67, 67,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {68, 68,   {Cw(7, 22),                    Cw(7, 22),                   Cw(7, 22)}},
  {69, 70,   {Cw(7, 46),                    Cw(7, 46),                   Cw(7, 46)}},
  {71, 71,   {Tw(1, 472),                   Tw(1, 472),                  Tw(1, 472)}},
  {72, 72,   {Cw(0, 1026),                  Cw(0, 1026),                 Cw(0, 1026)}},
  {73, 73,   {Cw(11, 129),                  Cw(11, 129),                 Cw(11, 129)}},
  {74, 75,   {Cw(0, 1026),                  Cw(15, 0),                   Cw(0, 1026)}},
  {76, 76,   {Cw(7, 62),                    Cw(15, 0),                   Cw(0, 1026)}},
  {77, 77,   {Tw(5, 475),                   Tw(5, 475),                  Tw(5, 475)}},
  {78, 78,   {Tw(Ltr(kL2), Num(437)),            Tw(Ltr(kL2), Num(437)),           Tw(Ltr(kL2), Num(437))}},
  {79, 79,   {Tw(Ltr(kU), Num(480)),             Tw(Ltr(kU), Num(480)),            Tw(Ltr(kU), Num(480))}},
  {80, 80,   {Tw(Ltr(kV), Num(511)),             Tw(Ltr(kV), Num(511)),            Tw(Ltr(kV), Num(511))}},
  {81, 81,   {Cw(0, 1408),                  Cw(0, 1408),                 Cw(0, 1408)}},
  {82, 82,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {83, 83,   {Cw(7, 22),                    Cw(7, 22),                   Cw(7, 22)}},
  {84, 85,   {Cw(7, 46),                    Cw(7, 46),                   Cw(7, 46)}},
  {86, 86,   {Cw(0, 1792),                  Cw(0, 1792),                 Cw(0, 1792)}},
  {87, 87,   {Cw(11, 128),                  Cw(11, 128),                 Cw(11, 128)}},
  {88, 88,   {Tw(1, 472),                   Tw(1, 472),                  Tw(1, 472)}},
  {89, 89,   {Cw(0, 1028),                  Cw(0, 1028),                 Cw(0, 1028)}},
  {90, 90,   {Cw(11, 129),                  Cw(11, 129),                 Cw(11, 129)}},
  {91, 91,   {Cw(7, 24),                    Cw(15, 0),                   Cw(0, 1028)}},
  {92, 93,   {Cw(0, 1028),                  Cw(15, 0),                   Cw(0, 1028)}},
  {94, 94,   {Tw(5, 475),                   Tw(5, 475),                  Tw(5, 475)}},
  {95, 95,   {Cw(5, 52),                    Cw(5, 52),                   Cw(5, 52)}},
  {96, 96,   {Cw(2, Ltr(kS, -1)),           Cw(2, Ltr(kS, -1)),          Cw(2, Ltr(kS, -1))}},
  {97, 97,   {Cw(15, 16),                   Cw(15, 16),                  Cw(15, 16)}},
  {98, 98,   {Cw(7, 22),                    Cw(7, 22),                   Cw(7, 22)}},
  {99, 100,  {Cw(7, 46),                    Cw(7, 46),                   Cw(7, 46)}},
  {101, 101, {Cw(5, 64),                    Cw(5, 64),                   Cw(5, 64)}},
  {102, 102, {Cw(15, 0),                    Cw(15, 0),                   Cw(15, 0)}},
  {103, 103, {Cw(13, 198),                  Cw(13, 198),                 Cw(13, 198)}},
  {104, 104, {Cw(2, Ltr(kS, -1)),           Cw(2, Ltr(kS, -1)),          Cw(2, Ltr(kS, -1))}},
  {105, 105, {Cw(15, 16),                   Cw(15, 16),                  Cw(15, 16)}},
  {106, 106, {Cw(2, Ltr(kF, -2, 2)),        Cw(2, Ltr(kF, -2, 2)),       Cw(2, Ltr(kF, -2, 2))}},
  {107, 107, {Cw(1, 48),                    Cw(1, 48),                   Cw(1, 48)}},
  {108, 108, {Cw(15, 0),                    Cw(15, 0),                   Cw(15, 0)}},
  // Seven words between the pair: 0 + 7 for group A but type 1, else 6 + 1.
  {109, 109, {Tw(Ltr(kT419), Num(419)),          Tw(6, 419),                  Tw(6, 419)}},
  {110, 110, {Tw(Ltr(kT446), Num(446)),          Tw(1, 446),                  Tw(1, 446)}},
  {111, 111, {Tw(0, 446),                   Tw(0, 446),                  Tw(0, 446)}},
  {112, 112, {kFill,                        kFill,                       kFill}},
};
// A row holds the first word, the last word and one cell per column, and a run of equal words
// shares a row, as 69 to 70 does. The rows meet end to end, so splitting or widening one means
// moving its neighbours' bounds too. The columns drift apart and meet again: A and B hold the kU
// and kV pair at words 13 and 14 where C and D hold it at 11 and 12, yet all three agree again
// from word 21 to word 27. A word added to one column therefore shifts only that column until the
// next common row.
static_assert(SpansRun(kUpper9935, 0, 112));

// Column index for the two A and D tables. These enums are unscoped and share a namespace, so the
// D column needs a name other than kColD. That one equals 2 and would index past the two cells of
// a row here.
enum AdColumn : size_t { kColA, kColAdD };

// Words 113 to 169 of version 10, groups A and D.
constexpr ScanWordSpan<2> kLowerADv10[] = {
  //              group A                       group D
  {113, 113, {Cw(7, 48),                    Cw(7, 48)}},
  {114, 120, {kFill,                        kFill}},
  {121, 121, {Cw(7, 62),                    Cw(7, 62)}},
  {122, 122, {Cw(8, Ltr(kIc)),              Cw(8, Ltr(kIc))}},
  {123, 123, {Cw(4, Ltr(kZq, 3)),           Cw(4, Ltr(kZq, 1))}},
  {124, 124, {Cw(10, Ltr(kNmG, -1)),        Cw(10, Ltr(kNmG, -1))}},
  {125, 125, {Tw(4, Ltr(kK, -8)),           Tw(4, Ltr(kK, -8))}},
  {126, 126, {Cw(5, 35),                    Cw(5, 35)}},
  {127, 127, {Cw(10, Ltr(kG8, -4, 4)),      Cw(10, Ltr(kG8, -4, 4))}},
  {128, 128, {Tw(3, Ltr(kK, -8)),           Tw(1, Ltr(kK, -8))}},
  {129, 129, {Cw(11, 74),                   Cw(11, 202)}},
  {130, 130, {Cw(5, 133),                   Cw(5, 133)}},
  {131, 131, {Cw(12, 100),                  Cw(12, 100)}},
  {132, 132, {Cw(10, Ltr(kNmG, -1)),        Cw(10, Ltr(kNmG, -1))}},
  {133, 133, {Cw(3, 275),                   Cw(3, 275)}},
  {134, 134, {Cw(5, 35),                    Cw(5, 35)}},
  {135, 135, {Cw(7, 22),                    Cw(7, 22)}},
  {136, 136, {Cw(7, 62),                    Cw(7, 62)}},
  {137, 137, {Cw(7, 12),                    Cw(7, 12)}},
  {138, 138, {Cw(10, Ltr(kG8, -4, 4)),      Cw(10, Ltr(kG8, -4, 4))}},
  {139, 139, {Cw(3, 211),                   Cw(3, 83)}},
  {140, 140, {Cw(11, 74),                   Cw(11, 202)}},
  {141, 141, {Cw(5, 133),                   Cw(5, 133)}},
  {142, 142, {Cw(9, 149),                   Cw(9, 149)}},
  {143, 143, {Cw(10, Ltr(kNmG, -1)),        Cw(10, Ltr(kNmG, -1))}},
  {144, 144, {Tw(4, Ltr(kK, -4)),           Tw(4, Ltr(kK, -4))}},
  {145, 145, {Cw(5, 35),                    Cw(5, 35)}},
  {146, 146, {Cw(10, Ltr(kG8, -4, 4)),      Cw(10, Ltr(kG8, -4, 4))}},
  {147, 147, {Tw(3, 404),                   Tw(1, 404)}},
  {148, 148, {Cw(11, 74),                   Cw(11, 202)}},
  {149, 149, {Cw(5, 133),                   Cw(5, 133)}},
  {150, 150, {Cw(7, 42),                    Cw(7, 42)}},
  {151, 151, {Cw(12, 24),                   Cw(12, 24)}},
  {152, 152, {Cw(8, 892),                   Cw(8, 892)}},
  {153, 153, {Cw(10, Ltr(kN, -6)),          Cw(10, Ltr(kN, -6))}},
  {154, 154, {Cw(3, 211),                   Cw(3, 83)}},
  {155, 155, {Cw(4, 3),                     Cw(4, 1)}},
  {156, 156, {Cw(3, 74),                    Cw(3, 202)}},
  {157, 157, {Cw(5, 39),                    Cw(5, 39)}},
  {158, 158, {Cw(10, 16),                   Cw(10, 16)}},
  {159, 159, {Cw(3, 211),                   Cw(3, 83)}},
  {160, 160, {Cw(4, 903),                   Cw(4, 901)}},
  {161, 161, {Cw(11, 74),                   Cw(11, 202)}},
  {162, 162, {Cw(5, 135),                   Cw(5, 135)}},
  {163, 163, {Cw(9, 149),                   Cw(9, 149)}},
  {164, 164, {Cw(12, 24),                   Cw(12, 24)}},
  {165, 165, {Cw(9, 257),                   Cw(9, 257)}},
  {166, 166, {Cw(7, 42),                    Cw(7, 42)}},
  {167, 169, {kFill,                        kFill}},
};
// Where the two columns differ, they differ by 2 or by 128. Group A has 3 against 1 at word 123
// and 903 against 901 at word 160, while word 129 has 74 against 202 and word 139 has 211 against
// 83. The 128 thus goes up for D in one kind of row and down in the other, so D cannot be had from
// A by one fixed offset. Words 151 to 166 are the same sixteen cells that version 9 holds six
// words earlier, at 145 to 160.
static_assert(SpansRun(kLowerADv10, 113, 169));

// Column index for the two B and C tables, with kColBcC set apart from kColC for the same reason
// as kColAdD. Both versions are indexed with the same value, so their tables must keep B first and
// C second.
enum BcColumn : size_t { kColB, kColBcC };

// Words 113 to 169 of version 10, groups B and C.
constexpr ScanWordSpan<2> kLowerBCv10[] = {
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
  {123, 123, {Tw(4, Ltr(kK, -8)),           Tw(4, Ltr(kK, -8))}},
  {124, 124, {Cw(5, 35),                    Cw(5, 35)}},
  {125, 125, {Cw(8, Ltr(kIc)),              Cw(8, Ltr(kIc))}},
  {126, 126, {Cw(4, 100),                   Cw(4, 100)}},
  {127, 127, {Cw(10, Ltr(kN, -1)),          Cw(10, Ltr(kN, -1))}},
  {128, 128, {Cw(3, 266),                   Cw(3, 266)}},
  {129, 129, {Cw(5, 35),                    Cw(5, 35)}},
  {130, 130, {Cw(9, 134),                   Cw(9, 134)}},
  {131, 131, {Cw(4, 3),                     Cw(4, 3)}},
  {132, 132, {Cw(12, Ltr(kZqRs)),           Cw(12, Ltr(kZqRs))}},
  {133, 133, {Cw(10, Ltr(kNmRs, -1)),       Cw(10, Ltr(kNmRs, -1))}},
  {134, 134, {Tw(4, Ltr(kIc, 116)),         Tw(4, Ltr(kIc, 116))}},
  {135, 135, {Cw(5, 35),                    Cw(5, 35)}},
  {136, 136, {Cw(10, Ltr(kRs, -1)),         Cw(10, Ltr(kRs, -1))}},
  {137, 137, {Tw(3, Ltr(kIc, 116)),         Tw(1, Ltr(kIc, 116))}},
  {138, 138, {Cw(3, 87),                    Cw(3, 87)}},
  {139, 139, {Cw(7, 20),                    Cw(7, 20)}},
  {140, 140, {Cw(7, 46),                    Cw(7, 46)}},
  {141, 142, {Cw(3, 23),                    Cw(3, 87)}},
  {143, 143, {Cw(5, 45),                    Cw(5, 45)}},
  {144, 144, {Cw(9, Ltr(kRsSclk, 1, 32)),   Cw(9, Ltr(kRsSclk, 1, 32))}},
  {145, 145, {Cw(9, Ltr(kSclk, 56, 32)),    Cw(9, Ltr(kSclk, 56, 32))}},
  {146, 146, {Cw(10, Ltr(kN, -1)),          Cw(10, Ltr(kN, -1))}},
  {147, 147, {Tw(4, Ltr(kK, -4)),           Tw(4, Ltr(kK, -4))}},
  {148, 148, {Cw(5, 35),                    Cw(5, 35)}},
  {149, 149, {Cw(7, 34),                    Cw(7, 34)}},
  {150, 169, {kFill,                        kFill}},
};
// B and C differ only at word 137, with 3 against 1, and at words 141 and 142, with 23 against 87.
// Word 138 just before that pair is 87 in both columns. This is the shortest of the four lower
// layouts: twenty words of kFill, 150 to 169, bring it up to the common end at 169.
static_assert(SpansRun(kLowerBCv10, 113, 169));

// Words 113 to 169 of version 9, groups A and D.
constexpr ScanWordSpan<2> kLowerADv9[] = {
  //              group A                       group D
  {113, 113, {Cw(7, 30),                    Cw(7, 30)}},
  {114, 119, {kFill,                        kFill}},
  {120, 120, {Cw(7, 62),                    Cw(7, 62)}},
  {121, 121, {kFill,                        kFill}},
  {122, 122, {Cw(12, 132),                  Cw(12, 132)}},
  {123, 123, {Cw(8, Ltr(kIc)),              Cw(8, Ltr(kIc))}},
  {124, 124, {Cw(10, Ltr(kNmG, -1)),        Cw(10, Ltr(kNmG, -1))}},
  {125, 125, {Cw(3, 275),                   Cw(3, 275)}},
  {126, 126, {Cw(5, 35),                    Cw(5, 35)}},
  {127, 127, {Cw(10, Ltr(kGPerClock, -4, 4)), Cw(10, Ltr(kGPerClock, -4, 4))}},
  {128, 128, {Cw(3, 211),                   Cw(3, 83)}},
  {129, 129, {Cw(4, Ltr(kZq, 3)),           Cw(4, Ltr(kZq, 1))}},
  {130, 130, {Cw(11, 74),                   Cw(11, 202)}},
  {131, 131, {Cw(8, Ltr(kIc)),              Cw(8, Ltr(kIc))}},
  {132, 132, {Cw(5, 137),                   Cw(5, 137)}},
  {133, 133, {Cw(9, 147),                   Cw(9, 147)}},
  {134, 134, {Cw(7, 40),                    Cw(7, 40)}},
  {135, 135, {Cw(7, 52),                    Cw(7, 52)}},
  {136, 144, {Cw(12, 132),                  Cw(12, 132)}},
  {145, 145, {Cw(12, 24),                   Cw(12, 24)}},
  {146, 146, {Cw(8, 892),                   Cw(8, 892)}},
  {147, 147, {Cw(10, Ltr(kN, -6)),          Cw(10, Ltr(kN, -6))}},
  {148, 148, {Cw(3, 211),                   Cw(3, 83)}},
  {149, 149, {Cw(4, 3),                     Cw(4, 1)}},
  {150, 150, {Cw(3, 74),                    Cw(3, 202)}},
  {151, 151, {Cw(5, 39),                    Cw(5, 39)}},
  {152, 152, {Cw(10, 16),                   Cw(10, 16)}},
  {153, 153, {Cw(3, 211),                   Cw(3, 83)}},
  {154, 154, {Cw(4, 903),                   Cw(4, 901)}},
  {155, 155, {Cw(11, 74),                   Cw(11, 202)}},
  {156, 156, {Cw(5, 135),                   Cw(5, 135)}},
  {157, 157, {Cw(9, 149),                   Cw(9, 149)}},
  {158, 158, {Cw(12, 24),                   Cw(12, 24)}},
  {159, 159, {Cw(9, 257),                   Cw(9, 257)}},
  {160, 160, {Cw(7, 42),                    Cw(7, 42)}},
  {161, 169, {kFill,                        kFill}},
};
// The layout ends its own words at 160 and pads nine words up to 169, so that the tail can start
// at the same place for both versions. Words 136 to 144 are one row of nine equal words. The
// columns differ by 2 or by 128 as in version 10, for example 211 against 83 at word 128 and 3
// against 1 at word 129.
static_assert(SpansRun(kLowerADv9, 113, 169));

// Words 113 to 169 of version 9, groups B and C; s terms follow the shift-clock mode.
constexpr ScanWordSpan<2> kLowerBCv9[] = {
  //              group B                       group C
  {113, 113, {Cw(8, 892),                   Cw(8, 892)}},
  {114, 114, {Cw(12, 20),                   Cw(12, 20)}},
  {115, 115, {Cw(10, Ltr(kN, -1)),          Cw(10, Ltr(kN, -1))}},
  {116, 116, {Cw(3, 275),                   Cw(3, 275)}},
  {117, 117, {Cw(5, 35),                    Cw(5, 35)}},
  {118, 118, {Cw(9, 135),                   Cw(9, 135)}},
  {119, 119, {Tw(4, 900),                   Tw(4, 900)}},
  {120, 120, {Cw(7, 2),                     Cw(7, 2)}},
  {121, 121, {kFill,                        kFill}},
  {122, 122, {Cw(8, 3),                     Cw(8, 3)}},
  {123, 123, {Cw(4, Ltr(kRsSclk, -1, 4)),   Cw(4, Ltr(kRsSclk, -1, 4))}},
  {124, 124, {Cw(10, Ltr(kNmRs, -1)),       Cw(10, Ltr(kNmRs, -1))}},
  {125, 125, {Tw(4, Ltr(kIc, 128)),         Tw(4, Ltr(kIc, 128))}},
  {126, 126, {Cw(5, 35),                    Cw(5, 35)}},
  {127, 127, {Cw(10, Ltr(kRs, -1)),         Cw(10, Ltr(kRs, -1))}},
  {128, 128, {Tw(3, Ltr(kIc, 128)),         Tw(1, Ltr(kIc, 128))}},
  {129, 129, {Cw(12, Ltr(kZq)),             Cw(12, Ltr(kZq))}},
  {130, 130, {Cw(3, 75),                    Cw(3, 75)}},
  {131, 132, {Cw(3, 11),                    Cw(3, 75)}},
  {133, 133, {Cw(9, 33),                    Cw(9, 33)}},
  {134, 134, {Tw(Ltr(kSclk, 0, 3), Ltr(kIc, 128)), Tw(0, Ltr(kIc, 128))}},
  {135, 135, {Cw(3, Ltr(kSclk, 11, 64)),    Cw(3, 11)}},
  {136, 137, {Cw(3, 11),                    Cw(3, 11)}},
  {138, 138, {Cw(7, 20),                    Cw(7, 20)}},
  {139, 139, {Cw(7, 46),                    Cw(7, 46)}},
  {140, 140, {Cw(9, Ltr(kSclk, 1, 32)),     Cw(9, Ltr(kSclk, 1, 32))}},
  {141, 141, {Cw(9, 32),                    Cw(9, 32)}},
  {142, 142, {Cw(5, Ltr(kSclk, 61, 32)),    Cw(5, Ltr(kSclk, 61, 32))}},
  {143, 143, {Cw(1, 41),                    Cw(1, 41)}},
  {144, 145, {Cw(12, 132),                  Cw(12, 132)}},
  {146, 146, {Cw(4, 132),                   Cw(4, 132)}},
  {147, 147, {Cw(10, Ltr(kN, -1)),          Cw(10, Ltr(kN, -1))}},
  {148, 148, {Cw(8, Ltr(kIc)),              Cw(8, Ltr(kIc))}},
  {149, 149, {Cw(3, 211),                   Cw(3, 90)}},
  {150, 150, {Cw(8, Ltr(kIc, 3)),           Cw(8, Ltr(kIc, 1))}},
  {151, 151, {Cw(3, 74),                    Cw(3, 202)}},
  {152, 153, {Cw(3, 10),                    Cw(3, 10)}},
  {154, 154, {Cw(8, Ltr(kIc)),              Cw(8, Ltr(kIc))}},
  {155, 155, {Cw(3, Ltr(kSclk, 19, 192)),   Cw(3, Ltr(kSclk, 26, 192))}},
  {156, 156, {Cw(8, Ltr(kIc, 7)),           Cw(8, Ltr(kIc, 5))}},
  {157, 157, {Cw(3, Ltr(kSclk, 10, 64)),    Cw(3, Ltr(kSclk, 10, 64))}},
  {158, 159, {Cw(3, 10),                    Cw(3, 10)}},
  {160, 160, {Cw(5, 57),                    Cw(5, 57)}},
  {161, 161, {Cw(7, 22),                    Cw(7, 22)}},
  {162, 162, {Cw(7, 46),                    Cw(7, 46)}},
  {163, 163, {Cw(7, 22),                    Cw(7, 22)}},
  {164, 164, {Cw(9, 130),                   Cw(9, 130)}},
  {165, 165, {Cw(4, 132),                   Cw(4, 132)}},
  {166, 166, {Cw(9, Ltr(kSclk, 137, 128)),  Cw(9, Ltr(kSclk, 137, 128))}},
  {167, 167, {Cw(12, 132),                  Cw(12, 132)}},
  {168, 168, {Cw(7, 12),                    Cw(7, 12)}},
  {169, 169, {kFill,                        kFill}},
};
// Words 113 to 121 match version 10 but for word 114, which is 20 here and 24 there. The layouts
// part from word 122 on, and this one fills its range up to word 168, leaving a single kFill. At
// words 134 and 135 group B follows kSclk while group C holds constants, so a change to the kSclk
// terms has to be checked for each column on its own.
static_assert(SpansRun(kLowerBCv9, 113, 169));

// Words 0 to 121 of the version-10 Bipcam program in group A; the pad bit has no say here.
constexpr ScanWordSpan<1> kBipcamHeadV10[] = {
  {0, 0,     {Tw(10, Ltr(kK))}},
  {1, 1,     {Cw(2, 124)}},
  {2, 2,     {Tw(1, 445)}},
  {3, 3,     {Cw(5, 34)}},
  {4, 4,     {Tw(1, 418)}},
  {5, 5,     {Tw(Ltr(kC1), Ltr(kX))}},
  {6, 6,     {Tw(Ltr(kC2), Ltr(kX))}},
  {7, 7,     {Tw(Ltr(kC3), Ltr(kX))}},
  {8, 8,     {Tw(Ltr(kC4), Ltr(kX))}},
  {9, 9,     {Cw(2, Ltr(kS, -1))}},
  {10, 10,   {Cw(15, 16)}},
  {11, 11,   {Cw(0, Ltr(kP7, -1))}},
  {12, 12,   {Cw(7, 28)}},
  {13, 13,   {Cw(15, 16)}},
  {14, 14,   {Cw(6, Ltr(kP7, 446, -1))}},
  {15, 15,   {Cw(2, 124)}},
  {16, 16,   {Cw(11, 65)}},
  {17, 17,   {Cw(5, 34)}},
  {18, 18,   {Cw(2, Ltr(kF, -2, 2))}},
  {19, 19,   {Cw(15, 0)}},
  {20, 20,   {Tw(8, 419)}},
  {21, 21,   {Cw(0, 1920)}},
  {22, 22,   {Cw(11, 64)}},
  {23, 23,   {Tw(Ltr(kU), Num(480))}},
  {24, 24,   {Tw(Ltr(kV), Num(511))}},
  {25, 25,   {Cw(0, 1408)}},
  {26, 26,   {Cw(11, 128)}},
  {27, 27,   {Cw(7, 20)}},
  {28, 28,   {Cw(7, 46)}},
  {29, 29,   {Cw(0, 1536)}},
  {30, 30,   {Cw(11, 128)}},
  {31, 31,   {Tw(8, 464)}},
  {32, 32,   {Cw(5, 56)}},
  {33, 33,   {Cw(15, 16)}},
  {34, 34,   {Cw(7, 20)}},
  {35, 35,   {Cw(7, 14)}},
  {36, 36,   {Cw(5, 64)}},
  {37, 37,   {Cw(15, 0)}},
  {38, 38,   {Cw(6, Ltr(kF, -12, 6))}},
  {39, 39,   {Cw(2, Ltr(kS, -1))}},
  {40, 40,   {Tw(8, 419)}},
  {41, 41,   {Cw(0, 1920)}},
  {42, 42,   {Cw(11, 64)}},
  {43, 43,   {Tw(Ltr(kU), Num(480))}},
  {44, 44,   {Tw(Ltr(kV), Num(511))}},
  {45, 45,   {Cw(0, 1408)}},
  {46, 46,   {Cw(11, 128)}},
  {47, 47,   {Cw(0, 1536)}},
  {48, 48,   {Cw(11, 128)}},
  {49, 49,   {Cw(7, 24)}},
  {50, 50,   {Cw(7, 46)}},
  {51, 52,   {Cw(7, 40)}},
  {53, 53,   {Tw(1, 472)}},
  {54, 54,   {Cw(0, 1024)}},
  {55, 55,   {Cw(11, 385)}},
  {56, 56,   {Tw(1, 479)}},
  {57, 57,   {Cw(5, 42)}},
  {58, 58,   {Cw(2, Ltr(kS, -1))}},
  {59, 59,   {Cw(15, 16)}},
  {60, 60,   {Cw(7, 24)}},
  {61, 63,   {Cw(7, 38)}},
  {64, 64,   {Cw(5, 64)}},
  {65, 65,   {Cw(15, 0)}},
  {66, 66,   {Cw(13, 200)}},
  {67, 67,   {Cw(2, Ltr(kS, -1))}},
  {68, 68,   {Cw(15, 16)}},
  {69, 69,   {Cw(2, Ltr(kF, -2, 2))}},
  {70, 70,   {Cw(1, 50)}},
  {71, 71,   {Cw(15, 0)}},
  {72, 72,   {Tw(5, 419)}},
  {73, 73,   {Tw(2, 446)}},
  {74, 74,   {Tw(0, 446)}},
  {75, 75,   {Cw(15, 16)}},
  {76, 76,   {Cw(0, 0)}},
  {77, 77,   {Cw(6, Ltr(kP7, 445, -1))}},
  {78, 78,   {Cw(2, 124)}},
  {79, 79,   {Cw(11, 65)}},
  {80, 80,   {Cw(5, 34)}},
  {81, 81,   {Cw(15, 0)}},
  {82, 82,   {Cw(2, 15)}},
  {83, 83,   {Tw(1, 440)}},
  {84, 84,   {Cw(5, 34)}},
  {85, 111,  {kFill}},
  {112, 112, {Cw(7, 30)}},
  {113, 119, {kFill}},
  {120, 120, {Cw(7, 62)}},
  {121, 121, {kFill}},
};
// The head runs to word 121, nine words past the shared rows, because words 113 to 121 differ from
// the version-10 group A rows: word 120 is Cw(7, 62) and word 121 is kFill, while the plain layout
// has them the other way round. Words 11, 14 and 77 read kP7. Words 72 and 73 carry the constants
// 5 and 2, which also add up to seven but do not follow kT419 and kT446.
static_assert(SpansRun(kBipcamHeadV10, 0, 121));
// clang-format on

enum class Version9935 : uint8_t { k9, k10 };

// Carries what one build needs from reading the state to writing the words. Start9935 fills it,
// and the writers take it by const reference, so the head, lower and tail parts see the same
// letters and the same group.
struct Program9935 {
  // Values behind the letters in the tables. They must be complete, line count included, before
  // the first WriteScanSpans call.
  Letters196 v;
  // Chosen once from m_n9739Mode and kept, so that the upper and the lower columns cannot come
  // from two different groups.
  RowGroup196 group;
};

// Works out the line count from letters that are already read, by a formula that depends on the
// group and, for group D alone, on the version. It changes nothing itself; Start9935 hands the
// result to SetLineCount196.
int32_t LineCount(const Letters196& v, RowGroup196 group, Version9935 version) {
  const int32_t g = v[kG8];
  const int32_t sd = v[kSd];
  switch (group) {
    case RowGroup196::kB:
    // Groups B and C take the larger of kSd and kRs plus one, and kSclk plays no part. With kSd 40
    // and kRs 43 the result is 44.
    case RowGroup196::kC: return Add32(std::max(sd, v[kRs]), 1);
    case RowGroup196::kD:
      // Version 9 leaves kSclk out for group D, while version 10 breaks out to the common formula
      // below. With kSd 20, kG8 16 and kSclk 1, version 9 gives 21 and version 10 gives 42. With
      // kSclk 0 both give 21.
      if (version == Version9935::k9) return Add32(std::max(sd, g), 1);
      break;
    // Group A takes the common formula in both versions, unlike group D.
    case RowGroup196::kA: break;
  }
  // The kSd side is scaled by kSclk plus one, but the kG8 side is not. With kG8 31, kSd 20 and
  // kSclk 0 this is max(32, 21) = 32; with kSclk 1 it is max(32, 42) = 42.
  int32_t lines = std::max(Add32(g, 1), Mul32(Add32(sd, 1), Add32(v[kSclk], 1)));
  // Type 15 can only raise the count, since its own figure is taken as a lower bound. The test on
  // the group comes first, so Type15Lines196 is called for group A alone.
  if (group == RowGroup196::kA && m_n9739Mode == 15) lines = std::max(lines, Type15Lines196());
  return lines;
}

// Reads the pad bit first, then the state.
Program9935 Start9935(uint32_t nFrameCount, uint32_t nScanNum, Version9935 version) {
  // Held in a local so that this read is finished before the group and the letters are fetched.
  // Moving the call into the initializer below would put it after RowGroupOf196.
  const int32_t mp = MPadBit196();
  // The group comes from the global mode, which is read again below for the type 1 test and in
  // LineCount for type 15. The mode must therefore stay the same throughout this function.
  const RowGroup196 group = RowGroupOf196(m_n9739Mode);
  // ReadLetters196 gets the group as well as the two counts, so the group has to be known by now.
  // The letters set below are added on top of what it returns.
  Program9935 p{ReadLetters196(nFrameCount, nScanNum, group, PairSplit196::kFrom480At31, mp),
                group};
  // True for every group A type except type 1. Group B shares the A column of the upper rows, so
  // it must come out false here to get the same 6 and 1 that groups C and D have as constants.
  const bool sevenThenNone = group == RowGroup196::kA && m_n9739Mode != 1;
  // Goes into word 109. Together with kT446 it makes seven in either case, 0 + 7 or 6 + 1, so
  // change the two as a pair.
  p.v[kT419] = sevenThenNone ? 0 : 6;
  p.v[kT446] = sevenThenNone ? 7 : 1;
  // Set for every program, though among the tables here only kBipcamHeadV10 reads it. The plain
  // builds carry it without effect on words 0 to 169.
  p.v[kP7] = I32(m_nIPCamPara[6]);
  // Has to come after ReadLetters196, because LineCount reads kG8, kSd, kRs and kSclk from the
  // same letters. It also has to come before any row is written, since the rows are evaluated
  // against p.v.
  SetLineCount196(p.v, LineCount(p.v, group, version));
  return p;
}

// One column of the version-9 or the version-10 rows, from word `from` on.
template <size_t Rows9, size_t Rows10>
void WriteVersionRows(Version9935 version, const ScanWordSpan<2> (&rows9)[Rows9],
                      const ScanWordSpan<2> (&rows10)[Rows10], size_t column, const Letters196& v,
                      int32_t from) {
  // The two tables differ in their number of rows, hence the two size parameters, but both have
  // two columns in the same order. That is why one column index serves either version.
  if (version == Version9935::k9) {
    WriteScanSpans(rows9, column, v, from);
  } else {
    WriteScanSpans(rows10, column, v, from);
  }
}

// Words 113 to 169 of the version's own layout.
void WriteLower(const Program9935& p, Version9935 version, int32_t from) {
  // Picks the table pair and the column together: A and D share one pair, B and C the other. A
  // column constant must go with its own pair. The switch has no default, so a group added to
  // RowGroup196 would write nothing between the upper rows and the tail until it gets a case here.
  switch (p.group) {
    case RowGroup196::kA:
      WriteVersionRows(version, kLowerADv9, kLowerADv10, kColA, p.v, from);
      break;
    case RowGroup196::kD:
      // kColAdD is 1, the second cell of a row. The kColD of the upper rows is 2 and does not fit
      // these tables.
      WriteVersionRows(version, kLowerADv9, kLowerADv10, kColAdD, p.v, from);
      break;
    case RowGroup196::kB:
      WriteVersionRows(version, kLowerBCv9, kLowerBCv10, kColB, p.v, from);
      break;
    case RowGroup196::kC:
      WriteVersionRows(version, kLowerBCv9, kLowerBCv10, kColBcC, p.v, from);
      break;
  }
}

// Maps the group to its cell in the shared rows. Only C and D are tested; A and B both fall
// through to the common first column, and so would any group added later.
size_t UpperColumnOf(RowGroup196 group) {
  if (group == RowGroup196::kC) return kColC;
  if (group == RowGroup196::kD) return kColD;
  return kColAB;
}

// Writes a plain program in three parts that do not overlap: the shared rows to word 112, the
// version's rows from 113 to 169, then the tail. The version must be the one Start9935 was given,
// or the line count and the rows would belong to different programs.
void WriteProgram9935(const Program9935& p, Version9935 version) {
  WriteScanSpans(kUpper9935, UpperColumnOf(p.group), p.v);
  // Starts right after the last shared row. A lower start would gain nothing, as the lower tables
  // begin at word 113, and a higher one would leave words unwritten.
  WriteLower(p, version, 113);
  WriteScanTail196(p.v);
}

}  // namespace

// Takes only the second and the fourth of its eleven arguments; the other nine are unnamed and
// have no effect. Everything else comes from the global state that Start9935 reads.
void BuildScanProg9935_v10(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum, uint32_t,
                           uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  WriteProgram9935(Start9935(nFrameCount, nScanNum, Version9935::k10), Version9935::k10);
}

void BuildScanProg9935_v10Bipcam(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                                 uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                 uint32_t) {
  // The letters are read before the group is tested, so both paths below use the same version-10
  // letters and line count.
  const Program9935 p = Start9935(nFrameCount, nScanNum, Version9935::k10);
  // Only group A has a head of its own. For groups B, C and D the result is the same as that of
  // BuildScanProg9935_v10, and the early return keeps the group A head from being written over it.
  if (p.group != RowGroup196::kA) {
    WriteProgram9935(p, Version9935::k10);
    return;
  }
  // The table has a single column, so the index is 0 and no group lookup is needed. It takes the
  // place of the shared rows and of the first nine words of the version-10 rows.
  WriteScanSpans(kBipcamHeadV10, 0, p.v);
  // Starts at 122 because the head already holds words 113 to 121. Starting at 113 would overwrite
  // them with the plain group A words, putting Cw(7, 48) at word 113 where the head has kFill.
  WriteLower(p, Version9935::k10, 122);
  WriteScanTail196(p.v);
}

// Has the same parameter list as the version-10 builders and likewise uses only the frame and scan
// counts. The version is passed twice, to choose the line count formula for group D and to choose
// the rows from word 113 on, and both must say version 9.
void BuildScanProg9935_v9(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum, uint32_t,
                          uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
  WriteProgram9935(Start9935(nFrameCount, nScanNum, Version9935::k9), Version9935::k9);
}

}  // namespace lp
