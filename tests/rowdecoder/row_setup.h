// The row state the serialiser tests start from: one record of the parameter-state values
// the row-decoder words depend on, applied over an image filled with a marker value.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"

namespace lp::test {

constexpr uint16_t kRowUntouched = 0xA5A5;
constexpr uint32_t kRowZq = 792;

struct RowSetup {
  uint32_t chip = 17;
  uint32_t version = 0;
  uint32_t mode = 8;
  uint32_t scans = 16;
  uint32_t totalLine = 16;
  uint32_t rowMode = 0;
  std::array<uint32_t, 4> startColour{0, 0, 0, 0};  // red, green, blue, flag
  std::array<uint32_t, 4> startScan{16, 14, 16, 14};
  uint32_t flag9739 = 0;
  uint32_t sclk = 0;
  std::array<uint32_t, 3> banking{0, 0, 0};
  std::array<uint32_t, 3> pull{0, 0, 0};
  std::array<uint32_t, 3> pullCut{0, 0, 0};
  uint16_t word0 = 0;
  uint16_t padWord = 0;  // image word 1003
  uint16_t pcbWord = 0;  // image word 1017 (bit 7: PCB version of types 7 and 10)
  uint32_t zq = kRowZq;

  // Fills the image with the marker, then sets the state and the words the serialisers read.
  void Apply() const {
    std::fill(std::begin(usMain), std::end(usMain), kRowUntouched);
    bLoad = 1;
    nchipID = chip;
    m_nVersionID = version;
    m_n9739Mode = mode;
    m_n9739Flag = flag9739;
    m_nScanNum = scans;
    m_nTotalLine = totalLine;
    m_nRowMode = rowMode;
    nSclk_mode = sclk;
    std::copy(startColour.begin(), startColour.end(), m_nStartColor);
    m_nStartScan0 = startScan[0];
    m_nStartScan1 = startScan[1];
    m_nStartScan2 = startScan[2];
    m_nStartScan3 = startScan[3];
    for (size_t x = 0; x < 3; ++x) {
      m_nRowBankingMode[x] = banking[x];
      m_nRowPullVoltage[x] = pull[x];
      m_nRowPullVoltageCut[x] = pullCut[x];
    }
    ZQ9737ADDR = zq;
    usMain[0] = word0;
    usMain[1003] = padWord;
    usMain[1017] = pcbWord;
  }

  // Applies the state and runs the row-decoder dispatch.
  void Build() const {
    Apply();
    BuildRowChipRegs6619();
  }
};

inline std::vector<uint16_t> RowWords(uint32_t from, uint32_t count) {
  return std::vector<uint16_t>(usMain + from, usMain + from + count);
}

// The slot-major table of groups given as slots (0, 1, 2, 3), in output order.
inline std::vector<uint16_t> SlotMajor(const std::vector<std::array<int32_t, 4>>& groups) {
  std::vector<uint16_t> words;
  for (uint32_t c = 0; c < 4; ++c) {
    for (const auto& g : groups) {
      words.push_back(
          static_cast<uint16_t>((0x1880u | c << 8 | static_cast<uint32_t>(g[c])) & 0xFFFFu));
    }
  }
  return words;
}

// The doubled slot stream of groups given as slots (0..3) in output order: passes of slots
// 0, 1, 2, 3 and 3 again, each slot word as its low byte then its high byte with every bit
// doubled.
inline std::vector<uint16_t> DoubledStream(const std::vector<std::array<int32_t, 4>>& groups) {
  const auto doubled = [](uint32_t byte) {
    uint32_t out = 0;
    for (uint32_t b = 0; b < 8; ++b) {
      if ((byte >> b) & 1u) out |= 3u << (2 * b);
    }
    return static_cast<uint16_t>(out);
  };
  std::vector<uint16_t> words;
  for (uint32_t p = 0; p < 5; ++p) {
    const uint32_t c = p < 4 ? p : 3;
    for (const auto& g : groups) {
      const uint32_t w = (0x1880u | c << 8 | static_cast<uint32_t>(g[c])) & 0xFFFFu;
      words.push_back(doubled(w & 0xFFu));
      words.push_back(doubled(w >> 8));
    }
  }
  return words;
}

// Every word of the image other than [from, from + count) still holds the marker, apart from
// the words the setup writes.
inline bool OnlyWordsChanged(uint32_t from, uint32_t count) {
  for (uint32_t w = 0; w < kMainWords; ++w) {
    if (w == 0 || w == 1003 || w == 1017 || (w >= from && w - from < count)) continue;
    if (usMain[w] != kRowUntouched) return false;
  }
  return true;
}

// The characters of the words, bit 15 of each first.
inline std::string WordBits(const std::vector<uint16_t>& words) {
  std::string s;
  for (uint16_t w : words) {
    for (int b = 15; b >= 0; --b) s.push_back(((w >> b) & 1u) ? '1' : '0');
  }
  return s;
}

}  // namespace lp::test
