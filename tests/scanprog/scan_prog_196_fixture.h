// The inputs of the 196-word scan programs (chip ids 12 and 17, the 9935 at versions 9 and 10)
// set directly, with the defaults of the first worked example: G 13, Bs 10, S 32, F 16, R 1,
// type 0, s 0, shift length 256, 64 lines, pad bit 0, in the layout their read-back sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "support/scan_state.h"

namespace lp::test {

constexpr uint32_t kProgramWords = 196;

struct Inputs196 {
  uint32_t rowType = 0;
  uint32_t segmentsPlus2 = 13;  // G
  uint32_t bitCount = 10;       // Bs
  uint32_t scanNum = 32;        // S
  uint32_t subFrames = 16;
  uint32_t repeatNum = 1;  // R; F = subFrames x R
  uint32_t sclk = 0;       // s
  uint32_t shiftLen = 256;
  uint32_t totalLine = 64;
  uint32_t padBit = 0;   // bit 5 of the MPad word
  uint32_t rowCode = 0;  // the row-chip code of the grouped types, through the start colours
  uint32_t p7 = 2;       // the seventh m_nIPCamPara value
  uint32_t chip = 17;
  uint32_t version = 0;
  uint16_t fill = 0x5A5A;
};

inline void Apply196(const Inputs196& in) {
  ScanState s;
  s.chip = in.chip;
  s.version = in.version;
  s.rowType = in.rowType;
  s.scanNum = in.scanNum;
  s.shiftLen = in.shiftLen;
  s.totalLine = in.totalLine;
  s.layout = kLayout9936;
  s.subFrames = in.subFrames;
  s.repeatNum = in.repeatNum;
  s.fill = in.fill;
  RefreshRatePara& candidate = ApplyScanState(s);
  candidate.Mode9935.nParamC = in.segmentsPlus2;
  candidate.Mode9935.nBitCount = in.bitCount;
  bLoad = 1;
  nSclk_mode = in.sclk;
  SetMainWord(1003, static_cast<uint16_t>(in.padBit << 5));
  m_nStartColor[1] = (in.rowCode >> 1) & 1u;  // green bit 0
  m_nStartColor[2] = (in.rowCode & 1u) << 1;  // blue bit 1
  m_nIPCamPara[6] = in.p7;
}

// Runs one generator with the inputs every caller passes and returns program words 0 to 195.
inline std::vector<uint16_t> Run196(const Inputs196& in, ScanGenerator generator) {
  Apply196(in);
  const uint32_t frames = m_DefaultPara.nSubFrames * m_DefaultPara.nRepeatNum;
  const uint32_t sum = m_nBlockLen1 + m_nBlockLen2 + m_nBlockLen3 + m_nBlockLen4 + m_nBlockLen5;
  generator(m_DefaultPara.nShiftBits, frames, 1, m_nScanNum, m_nBlockLen1, m_nBlockLen2,
            m_nBlockLen3, m_nBlockLen4, m_nBlockLen5, sum, frames);
  return ProgramWords(kProgramWords);
}

struct Word196 {
  uint32_t k;
  uint16_t value;
};

// A worked example: inputs and the words they give.
struct Case196 {
  const char* name;
  Inputs196 in;
  std::vector<Word196> words;
};

inline std::string CaseName196(const ::testing::TestParamInfo<Case196>& info) {
  return info.param.name;
}

inline void ExpectWords196(const std::vector<uint16_t>& program,
                           const std::vector<Word196>& words) {
  for (const Word196& w : words) {
    EXPECT_EQ(program[w.k], w.value)
        << "word " << w.k << " is 0x" << std::hex << program[w.k] << ", expected 0x" << w.value;
  }
}

// Words first .. last all equal to value.
inline std::vector<Word196> SameWords(uint32_t first, uint32_t last, uint16_t value) {
  std::vector<Word196> out;
  for (uint32_t k = first; k <= last; ++k) out.push_back({k, value});
  return out;
}

inline std::vector<Word196> Join(std::vector<Word196> a, const std::vector<Word196>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Words 0 to 9 of the first worked example, shared by every program but the Bipcam heads.
inline const std::vector<Word196>& FirstHead196() {
  static const std::vector<Word196> kWords = {{0, 0x5B30}, {1, 0xCB7C}, {2, 0x237C}, {3, 0x037C},
                                              {4, 0x037C}, {5, 0x03E5}, {6, 0x021F}, {7, 0x0001},
                                              {8, 0x03C5}, {9, 0x001F}};
  return kWords;
}

}  // namespace lp::test
