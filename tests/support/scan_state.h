// The state a scan program reads, set directly: chip, IP version and flags, a section layout
// the decoders set, the timing summary and one refresh candidate at index 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"
#include "scanprog/build_scan_prog.h"

namespace lp::test {

// Section bases and the five block lengths of one decoded layout.
struct ScanLayout {
  uint32_t ipReg, scanPrg, stream, icReg, black, zq, flexOe, scan;
  uint32_t blockLen[5];
};

// Chips 4 and 10, other row-decoder types (the load-time bases).
constexpr ScanLayout kLayoutOlder{4, 68, 103, 126, 262, 198, 308, 225, {4, 16, 16, 5, 5}};
// Chips 12 and 17, and 8 with version 9 or 10.
constexpr ScanLayout kLayout9936{4, 68, 248, 264, 408, 596, 0, 225, {11, 9, 9, 9, 26}};
// The field-map chips 28, 30, 31, 33 and 36.
constexpr ScanLayout kLayoutFieldMap{4, 128, 103, 126, 262, 1056, 1312, 225, {4, 16, 16, 5, 5}};
// The 9937 at a version other than 15, with block starts 118 = 130, 122 = 226, 123 = 1320,
// 125 = 382, 126 = 1024, 127 = 1056 (the tests write them into the image).
constexpr ScanLayout kLayout9937{4, 130, 103, 385, 1024, 1056, 1326, 226, {4, 16, 16, 5, 5}};

struct ScanState {
  uint32_t chip = 4;
  uint32_t version = 0;
  uint32_t rowType = 0;  // m_n9739Mode
  uint32_t is9950 = 0;
  uint32_t bipcam = 0;  // m_n9935Bipcam
  uint32_t alias25 = 0;
  uint32_t quom = 0;            // m_nQuomMode
  uint32_t quomPalu = 0;        // m_nQuomModePalu
  uint32_t mode16to16 = 0;      // m_n16to16Mode as stored
  uint32_t startColorFlag = 0;  // m_nStartColor[3]; 0xFFFFFFFF is -1
  uint32_t scanNum = 16;
  uint32_t shiftLen = 256;
  uint32_t totalLine = 64;
  uint32_t colsPerChip = 16;
  uint32_t oeHiLevel = 5;
  ScanLayout layout = kLayoutOlder;
  uint32_t subFrames = 64;    // m_DefaultPara.nSubFrames
  uint32_t repeatNum = 1;     // m_DefaultPara.nRepeatNum
  uint32_t shiftBits = 10;    // m_DefaultPara.nShiftBits
  bool withCandidate = true;  // false: an empty candidate list
  uint16_t fill = 0;          // every image word before the program runs
};

// Sets the state and returns the candidate at index 0 (zeroed) for the test to fill.
inline RefreshRatePara& ApplyScanState(const ScanState& s) {
  std::fill(std::begin(usMain), std::end(usMain), s.fill);
  nchipID = s.chip;
  m_nVersionID = s.version;
  m_n9739Mode = s.rowType;
  m_n9950 = s.is9950;
  m_n9935Bipcam = s.bipcam;
  m_nAlias25 = s.alias25;
  m_nQuomMode = s.quom;
  m_nQuomModePalu = s.quomPalu;
  m_n16to16Mode = s.mode16to16;
  m_nStartColor[3] = s.startColorFlag;
  m_nScanNum = s.scanNum;
  m_nShiftLen = s.shiftLen;
  m_nTotalLine = s.totalLine;
  m_nColsPerChip = s.colsPerChip;
  m_nOEHiLevel = s.oeHiLevel;
  IPREGADDR = s.layout.ipReg;
  SCANPRGADDR = s.layout.scanPrg;
  STREAMADDR = s.layout.stream;
  ICREGADDR = s.layout.icReg;
  BLACKADDR = s.layout.black;
  ZQ9737ADDR = s.layout.zq;
  FLEXOEADDR = s.layout.flexOe;
  SCANADDR = s.layout.scan;
  m_nBlockLen1 = s.layout.blockLen[0];
  m_nBlockLen2 = s.layout.blockLen[1];
  m_nBlockLen3 = s.layout.blockLen[2];
  m_nBlockLen4 = s.layout.blockLen[3];
  m_nBlockLen5 = s.layout.blockLen[4];
  m_DefaultPara = DefaultPara{};
  m_DefaultPara.nShiftBits = s.shiftBits;
  m_DefaultPara.nSubFrames = s.subFrames;
  m_DefaultPara.nRepeatNum = s.repeatNum;
  m_RefreshRateList[0] = RefreshRatePara{};
  m_nRefreshRateNum = s.withCandidate ? 1 : 0;
  m_nDefaultIndex = 0;
  return m_RefreshRateList[0];
}

// Runs the dispatcher with the inputs every caller passes.
inline uint32_t RunScanProg() {
  const DefaultPara& d = m_DefaultPara;
  const uint32_t frames = d.nSubFrames * d.nRepeatNum;
  const uint32_t sum = m_nBlockLen1 + m_nBlockLen2 + m_nBlockLen3 + m_nBlockLen4 + m_nBlockLen5;
  return BuildScanProg6619(d.nShiftBits, frames, 1, m_nScanNum, m_nBlockLen1, m_nBlockLen2,
                           m_nBlockLen3, m_nBlockLen4, m_nBlockLen5, sum, frames);
}

// Words 0 .. count - 1 of the program at SCANPRGADDR.
inline std::vector<uint16_t> ProgramWords(uint32_t count) {
  std::vector<uint16_t> out;
  for (uint32_t k = 0; k < count; ++k) out.push_back(MainWord(int64_t{SCANPRGADDR} + k));
  return out;
}

// Bits lo..hi of image word `word`.
inline uint32_t Bits(uint32_t word, int lo, int hi) {
  const uint32_t mask = hi - lo + 1 >= 16 ? 0xFFFFu : (1u << (hi - lo + 1)) - 1u;
  return (MainWord(word) >> lo) & mask;
}

}  // namespace lp::test
