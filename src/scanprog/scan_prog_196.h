// What the 196-word scan programs of chip ids 12 and 17 and of the 9935 at IP versions 9 and 10
// share: the values their layouts read, the row-decoder groups, layouts as word ranges and the
// data tail.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "scanprog/scan_word_table.h"
#include "scanprog/scan_words.h"

namespace lp {

// Words every one of these programs writes; words from 196 on keep what the image held.
constexpr int32_t kScanProg196Words = 196;

// Values the layouts read (kNone is the constant term's letter).
enum Letter196 : uint8_t {
  kNone,
  kS,     // scan count (input 4)
  kF,     // f = sub-frames x repeats / repeats
  kR,     // nRepeatNum of m_DefaultPara
  kR7,    // R when f is 64, else 1
  kK,     // BLACKADDR
  kL1,    // m_nBlockLen1
  kL2,    // m_nBlockLen2
  kKL1,   // K + L1
  kKL12,  // K + L1 + L2
  kX,     // K + L1 + L2 + L3 + L4, the fifth block of the black-time block
  kC1,
  kC2,
  kC3,
  kC4,  // G + 16 words cut into chunks of at most 25
  kU,
  kV,    // G - 6 words from 481 split at 30, or G - 5 words from 480 split at 31
  kMpN,  // the MPad word: T(8, 464) when the pad bit is set, else T(26, X)
  kMpW,
  kIc,         // ICREGADDR
  kZq,         // ZQ9737ADDR
  kStream,     // STREAMADDR
  kIp,         // IPREGADDR
  kSclk,       // s, nSclk_mode
  kSd,         // m_nShiftLen / 16
  kRs,         // ceil(m_nTotalLine / rd) x (s + 1)
  kRsSclk,     // rs x (s + 1)
  kZqRs,       // ZQ9737ADDR + 3 rs
  kT167,       // 1 when ceil(m_nTotalLine / rd) exceeds sd, else 0
  kG8,         // g: 17 with the fast shift clock, else 8
  kGPerClock,  // g / (s + 1)
  kQuot,       // S x Bs x k = 15 q + r
  kRem,
  kN,     // the line count of the program and group
  kNmRs,  // N - rs
  kNmG,   // N - g
  kE,     // N - sd - 2, or 0 when N is sd + 1
  kT419,  // the counts of the T(., 419) and T(., 446) pair that the row-decoder type picks
  kT446,
  kP7,  // the seventh m_nIPCamPara value (Bipcam programs)
  kLetters196
};

using Letters196 = std::array<int32_t, kLetters196>;

// Row-decoder type groups of these programs.
enum class RowGroup196 : uint8_t { kA, kB, kC, kD };

// B: 6, 7, 8, 21, 22, 24, 25; C: 10, 11; D: 2; A: every other type.
RowGroup196 RowGroupOf196(uint32_t rowType);

// How the G - 6 or G - 5 words of the black-time block pair are split.
enum class PairSplit196 : uint8_t { kFrom481At30, kFrom480At31 };

// Bit 1 of the third MPad output (0 when the query fills nothing).
int32_t MPadBit196();

// Every letter but the line count and those that follow from it (SetLineCount196) and the
// program's own (kT419, kT446, kP7).
Letters196 ReadLetters196(uint32_t nFrameCount, uint32_t nScanNum, RowGroup196 group,
                          PairSplit196 split, int32_t mp);

// Sets kN and the letters derived from it.
void SetLineCount196(Letters196& v, int32_t lines);

// The type-15 row layout's minimum line count: ceil((ceil(TL / 8) x 6 + 8) / 16) + 1.
int32_t Type15Lines196();

// A layout row: words first .. last each take the cell of the program's column.
template <size_t Columns>
struct ScanWordSpan {
  uint8_t first;
  uint8_t last;
  ScanWordCell cell[Columns];
};

// True when the rows run without gap or overlap from word `first` to word `last`.
template <size_t Columns, size_t Rows>
constexpr bool SpansRun(const ScanWordSpan<Columns> (&rows)[Rows], int32_t first, int32_t last) {
  int32_t next = first;
  for (const ScanWordSpan<Columns>& row : rows) {
    if (row.first != next || row.last < row.first) return false;
    next = row.last + 1;
  }
  return next == last + 1;
}

// Stores the words from .. to of the rows (one column) at program word k + shift.
template <size_t Columns, size_t Rows>
void WriteScanSpans(const ScanWordSpan<Columns> (&rows)[Rows], size_t column, const Letters196& v,
                    int32_t from = 0, int32_t to = kScanProg196Words - 1, int32_t shift = 0) {
  for (const ScanWordSpan<Columns>& row : rows) {
    const uint16_t value = ScanWordValue(row.cell[column], v.data());
    for (int32_t k = row.first; k <= row.last; ++k) {
      if (k >= from && k <= to) StoreScanWord(int64_t{k} + shift, value);
    }
  }
}

// Fillers in words first .. last.
void WriteScanFillers196(int32_t first, int32_t last);

// Words 170 to 195, the same in every group of every one of these programs: the stream block,
// the IP register block and the data tail.
void WriteScanTail196(const Letters196& v);

}  // namespace lp
