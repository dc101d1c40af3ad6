// Evaluates one column of a fixed program layout and stores it from program word 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "scanprog/scan_word_table.h"

namespace lp {

// The words of column `column` of the layout, for the letter values `letters`.
template <size_t Columns, size_t Rows>
std::vector<uint16_t> ScanLayoutColumn(const ScanLayoutRow<Columns> (&rows)[Rows], size_t column,
                                       const int32_t* letters) {
  std::vector<uint16_t> words(ScanLayoutWords(rows));
  FillScanLayout(rows, column, letters, words.data());
  return words;
}

inline void StoreScanWords(const std::vector<uint16_t>& words) {
  StoreScanWords(words.data(), words.size());
}

}  // namespace lp
