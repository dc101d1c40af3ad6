// The two records of the chip-22 OE engine: the work record (frame slices, gamma steps, unit
// shares) and the output record (code tables and the packed dm words).
#pragma once

#include <cstdint>

namespace lp {

// Slice tables: frm rows of nt slices, at most 64 frames of 63 slices.
constexpr int32_t kSliceTableEntriesId22 = 8192;
// Per-slice arrays; a frame has at most 63 slices.
constexpr int32_t kSliceIndexesId22 = 64;
constexpr int32_t kSlicesPerFrameId22 = 63;
constexpr int32_t kMaxFramesId22 = 64;
constexpr int32_t kGreyLevelsId22 = 256;
constexpr int32_t kUnitCodesId22 = 512;
constexpr int32_t kDmWordsId22 = 1024;
constexpr int32_t kLevelIndexesId22 = 3072;

// The engine work record, rewritten by every generation (div is set by the caller).
struct OeWorkId22 {
  double dGammaCurve[kGreyLevelsId22];        // brightness per 8-bit grey level; [0] is 0
  double dGammaDiff[kGreyLevelsId22];         // dGammaCurve[l] - dGammaCurve[l - 1]
  int32_t nGammaCum[kGreyLevelsId22];         // running sum of nGammaInc
  int32_t nGammaInc[kGreyLevelsId22];         // level steps after the minimum steps
  int32_t nShift;                             // 16 minus the bit count of frm x frmlen
  double dSlice1024[kSliceTableEntriesId22];  // slices scaled to 1024 units
  double dSliceSum[kSliceIndexesId22];        // per slice index, summed over the frames
  double dSliceTotal;
  double dSliceShare[kSliceIndexesId22];        // share of each slice index in 512 units
  int32_t nSliceUnits[kSliceIndexesId22];       // whole units of the 512-unit table
  int32_t nSlice[kSliceTableEntriesId22];       // slice lengths in clocks, row f = frame f
  double dSliceScaled[kSliceTableEntriesId22];  // nSlice scaled to the full scale
  int32_t frm;                                  // frames per display frame
  int32_t frmlen;                               // frame length in clocks
  int32_t nGammaStart;
  int32_t nGammaStep;
  double dBright;       // brightness factor (percentage / 100)
  double dGamma;        // gamma exponent
  int32_t nt;           // slices per frame
  int32_t div;          // clock divider 1, 2 or 4
  int32_t nUnitSlices;  // one-clock slices at the start of every frame: 32 or 8
  int32_t dismode;      // code layout: 1 with 32 unit slices, 0 with 8
};

// The engine output record; InterleaveTables packs its first arrays into nDm0..nDm2.
struct OeOutputId22 {
  uint32_t nUnitCode[kUnitCodesId22];
  uint32_t nSliceFloat[kSliceIndexesId22];
  int32_t nPosTable[kDmWordsId22];  // slice and frame start positions
  uint32_t nDm0[kDmWordsId22];
  uint32_t nDm1[kDmWordsId22];
  uint32_t nDm2[kDmWordsId22];
  uint8_t nLevelMap[kMaxFramesId22];  // frame order
  uint8_t nLevelRank[kMaxFramesId22];
  uint32_t nDirtCode[kGreyLevelsId22];    // code of each 8-bit grey level
  int32_t nGammaTarget[kGreyLevelsId22];  // target level 0..65535 of each grey level
  uint32_t nCode3072[kLevelIndexesId22];  // code of each index of the 3072-entry level scale
};

}  // namespace lp
