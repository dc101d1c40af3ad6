// Tail summary fields shared by the 9937 and chip-22 decoders.
#include "readback/tail_summary_fields.h"

#include <algorithm>
#include <cstdint>

#include "params/column.h"
#include "params/timing.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

// Stored levels 0, 1 and 2 read back as 3.
constexpr uint32_t kMinOeLevel = 3;
// Sits above the two bits of word 999, giving a range of 0..7.
constexpr uint32_t kPullVoltageBit2 = 4;

}  // namespace

// Words run downwards: colour 1, k 2 is word 990, and -250 there gives -2.5.
void DecodeColourErrorTerms() {
  double* const terms[3] = {m_dErrorR, m_dErrorG, m_dErrorB};
  for (int64_t colour = 0; colour < 3; ++colour) {
    for (int64_t k = 0; k < 3; ++k) terms[colour][k] = SignedWord(995 - 3 * colour - k) / 100.0;
  }
}

// Low bits 2 give 18 with the word 986 bit set, but 3 with it clear.
void DecodeOeLevels() {
  m_nOEHiLevel = std::max(ImageBits(984, 0, 3) | (ImageBits(986, 15, 15) << 4), kMinOeLevel);
  m_nOELoLevel = std::max(ImageBits(983, 0, 3) | (ImageBits(986, 14, 14) << 4), kMinOeLevel);
}

// The plain assignment before += keeps a repeated decode from adding 4 twice.
void DecodeRowDriverSettings(bool invertedBit2) {
  for (uint32_t c = 0; c < 3; ++c) {
    m_nRowBankingMode[c] = ImageBits(999, 2 * c, 2 * c + 1);
    m_nRowPullVoltage[c] = ImageBits(999, 6 + 2 * c, 7 + 2 * c);
    if (invertedBit2 && ImageBits(984, 4 + c, 4 + c) == 0) m_nRowPullVoltage[c] += kPullVoltageBit2;
  }
  m_nRowPullVoltageCut[0] = ImageBits(999, 13, 15) | (ImageBits(981, 14, 14) << 3);
  m_nRowPullVoltageCut[1] = ImageBits(998, 0, 2);
  m_nRowPullVoltageCut[2] = ImageBits(998, 3, 5);
}

// Zero scan bytes stay 0 here, whereas ExplainStartScan turns the first three into 16.
void DecodeStartColoursAndScans() {
  for (uint32_t i = 0; i < 4; ++i) m_nStartColor[i] = ImageBits(998, 6 + 2 * i, 7 + 2 * i);
  m_nStartScan0 = ImageBits(997, 0, 7);
  m_nStartScan1 = ImageBits(997, 8, 15);
  m_nStartScan2 = ImageBits(996, 0, 7);
  m_nStartScan3 = ImageBits(996, 8, 15);
}

}  // namespace lp
