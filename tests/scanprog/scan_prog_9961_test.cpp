// The scan programs of the 9961: the unit and IC product in the data tail and the IC blocks,
// the pad streams of the three programs, the camera-mode body moved down from the version-6
// body, and zero divisors.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/image.h"
#include "params/column.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_words.h"
#include "support/scan_state.h"

namespace lp {
namespace {

using scanword::C;
using scanword::T;
using test::ApplyScanState;
using test::ProgramWords;
using test::RunScanProg;
using test::ScanState;

// Chip 5's sections: the general program's stream at word 39, the version-6 ones at 70.
constexpr test::ScanLayout kLayout9961{4, 68, 107, 130, 300, 700, 320, 225, {11, 9, 26, 8, 5}};
// These repeat entries of kLayout9961, which the expected words are built from; a change to the
// layout has to be made here too.
constexpr int32_t kK = 300, kZ = 700, kST = 107, kO = 320, kI = 130;

struct Setup9961 {
  uint32_t version = 0;
  uint32_t bipcam = 0;
  uint32_t units = 2, ics = 4;
  uint32_t scanNum = 32, subFrames = 64, repeat = 1;
  int32_t head = 3, groups = 3;  // nPrefixBits, nGroups of the PWM mode
  uint32_t camRepeat = 1;        // seventh camera parameter
};

// ApplyScanState comes first and hands back the candidate, then the PWM fields, the unit and IC
// numbers and the camera repeat are set on top, and the dispatcher picks the program from version
// and bipcam. The 90 words returned reach past the longest program, which ends at word 86, so the
// tests can see the fill behind it.
std::vector<uint16_t> Generate9961(const Setup9961& u) {
  ScanState s;
  s.chip = 5;
  s.version = u.version;
  s.bipcam = u.bipcam;
  s.layout = kLayout9961;
  s.scanNum = u.scanNum;
  s.subFrames = u.subFrames;
  s.repeatNum = u.repeat;
  s.fill = 0x5A5A;
  RefreshRatePara& c = ApplyScanState(s);
  c.PwmMode.nPrefixBits = u.head;
  c.PwmMode.nGroups = u.groups;
  m_nUnitNum9961 = u.units;
  m_nICNum9961 = u.ics;
  m_nIPCamPara[6] = u.camRepeat;
  RunScanProg();
  return ProgramWords(90);
}

struct Word {
  uint32_t k;
  uint16_t value;
};

void ExpectWords(const std::vector<uint16_t>& p, const std::vector<Word>& words) {
  for (const Word& w : words) EXPECT_EQ(p[w.k], w.value) << "word " << w.k;
}

Setup9961 Version6(uint32_t bipcam) {
  Setup9961 u;
  u.version = 6;
  u.bipcam = bipcam;
  return u;
}

TEST(ScanProg9961, GeneralProgramWords) {
  const std::vector<uint16_t> p = Generate9961(Setup9961{});
  // The 682 transfers are stored less one, so word 30 is C(14, 681) = 0x553D.
  ExpectWords(p,
              {{0, T(11, kK)},      {1, C(0, kO)},       {2, C(6, 0)},        {3, C(4, 63)},
               {4, C(2, 31)},       {5, T(11, kK + 11)}, {6, 0x0907},         {7, T(26, kK + 20)},
               {11, T(1, kK + 13)}, {12, T(6, kK + 12)}, {13, 0xFFFF},        {14, C(8, kI)},
               {15, 0x0A15},        {16, 0x0119},        {20, T(1, kZ + 16)}, {21, C(8, kZ)},
               {22, C(10, 1)},      {23, C(12, 12)},     {27, 0x01CF},        {29, T(1, kST)},
               {36, T(31, 4)},      {37, T(17, 35)},     {38, 0xFFFF}});
  // 32 x 64 pads in 682 transfers of 3; with U 2 and I 4 the data words are 69 and 62.
  ExpectWords(p, {{30, 0x553D}, {31, T(3, kST + 1)}, {39, 0x0045}});
  // With U x I = 8 the first data word is 8 x 8 + 5 = 69, and the words after it are 8 x 8 - 2 =
  // 62.
  for (uint32_t k = 40; k <= 61; ++k) EXPECT_EQ(p[k], 0x003E) << "word " << k;
  EXPECT_EQ(p[62], 0x5A5A) << "the program ends at word 61";
}

TEST(ScanProg9961, Version6Words) {
  const std::vector<uint16_t> p = Generate9961(Version6(0));
  // Word 2 holds four times the sub-frame count less one, 4 x 63 = 252, where the general program
  // stores a plain 63 in its word 3.
  ExpectWords(p, {{0, T(11, kK)},      {1, C(6, 0)},        {2, C(4, 252)},     {3, C(2, 31)},
                  {4, T(11, kK + 11)}, {5, C(0, kO)},       {7, T(1, kK + 20)}, {8, C(0, kO + 1)},
                  {9, 0x1907},         {10, T(1, kK + 24)}, {13, 0x06DB},       {14, T(1, kK + 13)},
                  {15, T(6, kK + 12)}, {19, C(8, kI)},      {20, 0x0A19},       {21, C(10, 8)},
                  {25, T(4, kK - 4)},  {56, 0x004F},        {60, T(1, kST)},    {67, T(31, 4)},
                  {68, T(17, 35)},     {70, 0x0045}});
  // 2048 pads: 136 transfers of 15 and one of 8.
  ExpectWords(p, {{61, 0x10FD}, {62, T(15, kST + 1)}, {64, T(8, kST + 1)}});
  for (uint32_t k = 71; k <= 86; ++k) EXPECT_EQ(p[k], 0x003E) << "word " << k;
  EXPECT_EQ(p[87], 0x5A5A);
}

TEST(ScanProg9961, Version6IcBlocksStepByTheIcCount) {
  const std::vector<uint16_t> p = Generate9961(Version6(0));
  // The starts lie 4 apart because the setup has 4 ICs; the three blocks of ten words fill words
  // 26 to 55 and differ in their first word alone.
  const int32_t starts[] = {kZ, kZ + 4, kZ + 8};
  for (uint32_t b = 0; b < 3; ++b) {
    const uint32_t k = 26 + 10 * b;
    SCOPED_TRACE(b);
    ExpectWords(p, {{k, C(8, starts[b])},
                    {k + 1, C(10, 1)},
                    {k + 2, C(12, 3)},
                    {k + 3, 0x0B47},
                    {k + 4, 0x0B47},
                    {k + 5, 0x0B47},
                    {k + 6, T(1, kK - 1)},
                    {k + 7, 0x0533},
                    {k + 8, 0x05AB},
                    {k + 9, T(4, kK - 4)}});
  }
}

TEST(ScanProg9961, CameraModeMovesTheVersion6Body) {
  const std::vector<uint16_t> v6 = Generate9961(Version6(0));
  const std::vector<uint16_t> cam = Generate9961(Version6(1));
  // The camera program keeps words 0 and 1 and inserts six words, so version-6 words 2 to 15 land
  // six places later. Word 19 is the exception: its argument is 56, where version 6 has 54
  // (0x06DB).
  for (uint32_t k = 8; k <= 21; ++k) {
    if (k != 19) {
      EXPECT_EQ(cam[k], v6[k - 6]) << "word " << k;
    }
  }
  EXPECT_EQ(cam[19], C(13, 56));
  EXPECT_EQ(cam[22], 0xFFFF);
  // One 0xFFFF at word 22 takes the place of version-6 words 16 to 18, which cuts the offset from
  // six words to four.
  for (uint32_t k = 23; k <= 60; ++k) EXPECT_EQ(cam[k], v6[k - 4]) << "word " << k;
  ExpectWords(cam, {{0, T(11, kK)},
                    {1, C(6, 0)},
                    {2, C(0, 820)},
                    {3, 0x0F89},
                    {4, 0x0837},
                    {5, 0x0453},
                    {6, 0x028F},
                    {7, 0x014F},
                    {61, 0xFFFF},
                    {62, T(1, 139)},
                    {64, T(15, 140)},
                    {65, 0x047B},
                    {67, 0xFFFF},
                    {68, T(31, 4)},
                    {69, T(17, 35)},
                    {70, 0xFFFF},
                    {71, 0x0045}});
  for (uint32_t k = 72; k <= 86; ++k) EXPECT_EQ(cam[k], 0x003E) << "word " << k;
  EXPECT_EQ(cam[87], 0x5A5A);
}

TEST(ScanProg9961, CameraModePadsFollowTheCameraRepeat) {
  Setup9961 u = Version6(1);
  u.subFrames = 16;
  u.repeat = 4;  // P 64, R 4, Q 1: 512 pads
  std::vector<uint16_t> p = Generate9961(u);
  // 512 pads are 34 transfers of 15 and one of 2, so word 63 is C(14, 33) = 0x043D and word 66 is
  // T(2, 140) = 0x1118. Word 8 is 4 x (16 - 1) = 60.
  ExpectWords(p, {{1, C(6, 0)}, {2, 0x6681}, {8, C(4, 60)}, {63, 0x043D}, {66, 0x1118}});
  u.camRepeat = 3;  // 1536 pads: 102 of 15 and 6
  p = Generate9961(u);
  // Word 1 holds the camera repeat less one, and the argument of word 2 falls by the same 2, from
  // 820 to 818.
  ExpectWords(p, {{1, C(6, 2)}, {2, C(0, 818)}, {63, C(14, 101)}, {66, T(6, 140)}});
}

TEST(ScanProg9961, FewPadsStoreACountOfMinusOne) {
  Setup9961 u = Version6(0);
  u.scanNum = 1;
  u.subFrames = 14;  // 14 pads: none of 15
  // 14 / 15 is 0, and 0 less one is stored as C(14, -1) = 0xFFFD; the 14 pads all go in the
  // remainder transfer.
  EXPECT_EQ(Generate9961(u)[61], 0xFFFD);
  EXPECT_EQ(Generate9961(u)[64], T(14, kST + 1));
  u.bipcam = 1;
  EXPECT_EQ(Generate9961(u)[63], 0xFFFD);
  EXPECT_EQ(Generate9961(u)[66], T(14, 140));
}

TEST(ScanProg9961, ZeroDivisorsStillWriteEveryWord) {
  for (const uint32_t version : {0u, 6u}) {
    for (const uint32_t bipcam : {0u, 1u}) {
      Setup9961 u;
      u.version = version;
      u.bipcam = bipcam;
      u.repeat = 0;
      u.groups = 0;
      const std::vector<uint16_t> p = Generate9961(u);
      const uint32_t words = version == 6 ? 87 : 62;
      // A word still equal to the fill counts as not written, so a zero repeat or group count must
      // not cut the program short. Version 0 is held to its 62 words with the camera flag set as
      // well.
      for (uint32_t k = 0; k < words; ++k) EXPECT_NE(p[k], 0x5A5A) << "word " << k;
    }
  }
}

}  // namespace
}  // namespace lp
