// The static grey-step tables and target lists, laid out at compile time, and the fine-code
// lists.
#include "subframe/map16t16/grey_step_tables.h"

namespace lp {

namespace {
// Window runs shared by several tables.
constexpr StepRun kLowPairs32{32, 0, 512, 2};  // 0, 0, 512, 512, ... 7680, 7680
// Equal to 127 x 512, the code that the last entry of a plain 128-step window reaches.
constexpr uint32_t kTop = 65024;               // the last 512 step below 65536
}  // namespace

// Index 27 holds the base 16384; index 39, 12 places on, holds the base plus bit 11, 16384 + 2048.
// The window starts at index 41 and climbs by 512 per entry.
constexpr GreyStepTable GreySteps8 = LayGreySteps(16384, 27, 12, {{128, 0, 512, 1}});
// The run counts have to fill the 128 window entries: 32 + 6 x 16. Each code stands twice, so a
// run of 16 carries eight codes, the second run 12288 to 15872. The window ends at 53248 + 7 x 512
// = 56832, below kTop.
constexpr GreyStepTable GreySteps8G12 = LayGreySteps(16384, 27, 12,
                                                     {kLowPairs32,
                                                      {16, 12288, 512, 2},
                                                      {16, 20480, 512, 2},
                                                      {16, 28672, 512, 2},
                                                      {16, 36864, 512, 2},
                                                      {16, 45056, 512, 2},
                                                      {16, 53248, 512, 2}});
// The first 112 entries end at 61440 + 7 x 512 = 65024, and the last 16 hold that code.
// GreyTargets15 splits at the same entry, so the two have to change together.
constexpr GreyStepTable GreySteps8G15 = LayGreySteps(16384, 27, 12,
                                                     {kLowPairs32,
                                                      {16, 20480, 512, 2},
                                                      {16, 12288, 512, 2},
                                                      {16, 28672, 512, 2},
                                                      {16, 45056, 512, 2},
                                                      {16, 61440, 512, 2},
                                                      {16, kTop, 0, 1}});
// The top four bits fill up from below, 0, 1, 3, 7, 15, over the first 80 entries; the other 48
// hold kTop.
constexpr GreyStepTable GreySteps8G17 = LayGreySteps(
    16384, 27, 12,
    {kLowPairs32, {16, 12288, 512, 2}, {16, 28672, 512, 2}, {16, 61440, 512, 2}, {48, kTop, 0, 1}});
// Here the top three bits run 0, 1, 3, 7. The first run of 64 covers both 0 and 1, ending at 31 x
// 512 = 15872.
constexpr GreyStepTable GreySteps8Pair =
    LayGreySteps(16384, 27, 12, {{64, 0, 512, 2}, {32, 24576, 512, 2}, {32, 57344, 512, 2}});
// Each window code is its index times 1024, so dropping the ten low bits, as the New16to16 core
// does, gives back groups 0 to 63. BuildHighGammaGreySteps also starts from this table.
constexpr GreyStepTable GreySteps7 = LayGreySteps(32768, 26, 10, {{64, 0, 1024, 1}});
constexpr GreyStepTable GreySteps5 = LayGreySteps(4096, 24, 12, {{16, 0, 4096, 1}});
constexpr GreyStepTable GreySteps4 = LayGreySteps(8192, 23, 13, {{8, 0, 8192, 1}});
// Top three bits 0, 1, 3, 7, each for two entries, which fills the same eight window entries as
// GreySteps4.
constexpr GreyStepTable GreySteps4Therm =
    LayGreySteps(8192, 23, 13, {{2, 0, 0, 1}, {2, 8192, 0, 1}, {2, 24576, 0, 1}, {2, 57344, 0, 1}});

// Pairs of 64 levels, ending at 63 x 1024 = 64512.
constexpr GreyTargetList GreyTargets12 = LayRuns({{128, 0, 1024, 2}});
// 112 entries in pairs make 56 levels, so the climb ends at 55 x 1024 = 56320 and the hold
// continues it without a jump.
constexpr GreyTargetList GreyTargets15 = LayRuns({{112, 0, 1024, 2}, {16, 56320, 0, 1}});
// 80 entries give 40 levels up to 39 x 1024 = 39936, held for the other 48, the same split as
// GreySteps8G17.
constexpr GreyTargetList GreyTargets17 = LayRuns({{80, 0, 1024, 2}, {48, 39 * 1024, 0, 1}});
constexpr GreyTargetList GreyTargetsPair = GreyTargets12;
// Targets rise evenly by 16384 while the matching codes of GreySteps4Therm jump from 8192 to 24576
// to 57344.
constexpr GreyTargetList GreyTargets4 =
    LayRuns({{2, 0, 0, 1}, {2, 16384, 0, 1}, {2, 32768, 0, 1}, {2, 49152, 0, 1}});

// Ten-bit codes in rising order. An initialiser shorter than the stated size still compiles and
// leaves zeros at the end, so count the entries after an edit and keep kNewRows in step.
constexpr std::array<uint32_t, 146> FineCodes146 = {
    0,   0,   1,   2,   5,    6,    9,    10,   17,   18,  21,  22,  25,  26,  49,  50,  53,
    54,  57,  58,  97,  98,   101,  102,  105,  106,  113, 114, 117, 118, 121, 122, 161, 162,
    165, 166, 169, 170, 177,  178,  181,  182,  185,  186, 225, 226, 229, 230, 233, 234, 241,
    242, 245, 246, 249, 250,  353,  354,  357,  358,  361, 362, 369, 370, 373, 374, 377, 378,
    417, 418, 421, 422, 425,  426,  433,  434,  437,  438, 441, 442, 481, 482, 485, 486, 489,
    490, 497, 498, 501, 502,  505,  506,  769,  770,  773, 774, 777, 778, 785, 786, 789, 790,
    793, 794, 833, 834, 837,  838,  841,  842,  849,  850, 853, 854, 857, 858, 897, 898, 901,
    902, 905, 906, 913, 914,  917,  918,  921,  922,  961, 962, 965, 966, 969, 970, 977, 978,
    981, 982, 985, 986, 1009, 1010, 1013, 1014, 1017, 1018};
constexpr std::array<uint32_t, 55> FineCodes55 = {
    0,   1,   2,   3,   5,   6,   7,   13,   14,   15,   29,   30,   31,  57,
    58,  59,  61,  62,  63,  121, 122, 123,  125,  126,  127,  249,  250, 251,
    253, 254, 255, 377, 378, 379, 381, 382,  383,  505,  506,  507,  509, 510,
    511, 889, 890, 891, 893, 894, 895, 1017, 1018, 1019, 1021, 1022, 1023};
constexpr std::array<uint32_t, 67> FineCodes67 = {
    0,   1,   2,   3,   5,   6,   7,   13,  14,  15,  29,   30,   31,   45,   46,   47,  61,
    62,  63,  109, 110, 111, 125, 126, 127, 237, 238, 239,  253,  254,  255,  301,  302, 303,
    317, 318, 319, 365, 366, 367, 381, 382, 383, 493, 494,  495,  509,  510,  511,  813, 814,
    815, 829, 830, 831, 877, 878, 879, 893, 894, 895, 1005, 1006, 1007, 1021, 1022, 1023};

// The window rules, checked where the tables are made.
static_assert(GreySteps8[41 + 127] == kTop && GreySteps8[27] == 16384 && GreySteps8[39] == 18432);
static_assert(GreySteps8G12[41 + 31] == 7680 && GreySteps8G12[41 + 127] == 53248 + 7 * 512);
static_assert(GreySteps8G15[41 + 111] == kTop && GreySteps8G15[41 + 112] == kTop);
static_assert(GreySteps8G17[41 + 79] == 61440 + 7 * 512 && GreySteps8G17[41 + 80] == kTop);
static_assert(GreySteps8Pair[41 + 63] == 15872 && GreySteps8Pair[41 + 127] == kTop);
// Index 36 is the base plus bit 9; index 37, between the bit entries and the window, stays 0.
static_assert(GreySteps7[36] == 32768 + 512 && GreySteps7[37] == 0 && GreySteps7[41 + 63] == 64512);
static_assert(GreySteps5[36] == 4096 + 2048 && GreySteps5[41 + 15] == 61440);
static_assert(GreySteps4[36] == 8192 + 4096 && GreySteps4[41 + 7] == 57344);
static_assert(GreyTargets15[111] == 56320 && GreyTargets15[127] == 56320);
static_assert(GreyTargets17[79] == 39 * 1024 && GreyTargets17[127] == 39 * 1024);
// Entries past the last run are 0, so a window longer than eight steps would read zero targets.
static_assert(GreyTargets4[7] == 49152 && GreyTargets4[8] == 0);

}  // namespace lp
