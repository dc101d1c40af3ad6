// The scan-table text file of the slot and field calculators: the neighbour or scan value of
// every slot, row after row, at m_strScanTxtPath, in the form the control card reads.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

namespace lp {

// What one calculator lists; the writer lays it out in either form.
struct ScanTableText {
  std::span<const int32_t> values;  // rows x width values, in listing order
  int32_t width;                    // values per row, at most 16
  int32_t rows;
  int32_t rowBlocks;               // rows the word-list form reserves (zero lines fill them)
  std::span<const uint32_t> tail;  // words after the rows in the word-list form
  std::span<const std::pair<int32_t, int32_t>> switches;  // pairs of the "Switch" section
  uint32_t scanLines;                                     // lines 0, 1, .. of the "Scan" section
  bool fillToTableEnd = true;  // word-list form: zero lines up to kScanTableLines
};

// Lines of the word-list form; zero lines after the tail fill it up.
constexpr uint32_t kScanTableLines = 1024;

// Writes the file when m_strScanTxtPath is not empty and the file can be created: for control
// card 2 the named form ("Field", "Switch", "Scan" sections), for any other card the word-list
// form: 16 entries per row, four packed into each "%04X," line.
void WriteScanTableText(const ScanTableText& table);

}  // namespace lp
