// Fixed program layouts as data: each word is a kind and one or two formulas
// (multiple x letter + constant) over the values a program reads, one column per program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scanprog/scan_words.h"

namespace lp {

// mul x letters[letter] + add; letter 0 stands for no letter (its value is 0).
struct ScanTerm {
  uint8_t letter;
  int32_t mul;
  int32_t add;
};

enum class ScanWordKind : uint8_t { kTransfer, kControl, kFiller, kData };

// first: count of a transfer, opcode of a control word; second: start, argument or data value.
struct ScanWordCell {
  ScanWordKind kind;
  ScanTerm first;
  ScanTerm second;
};

// A run of `words` consecutive words that each column gives by one cell.
template <size_t Columns>
struct ScanLayoutRow {
  uint8_t words;
  ScanWordCell cell[Columns];
};

// One word that a program writes in place of the layout's.
struct ScanWordDiff {
  uint8_t word;
  ScanWordCell cell;
};

namespace scanword {

// Builders of the table cells, named after the notation.
constexpr ScanTerm Num(int32_t c) { return {0, 0, c}; }
// mul x letter + add.
constexpr ScanTerm Ltr(uint8_t letter, int32_t add = 0, int32_t mul = 1) {
  return {letter, mul, add};
}
constexpr ScanWordCell Tw(ScanTerm n, ScanTerm w) { return {ScanWordKind::kTransfer, n, w}; }
constexpr ScanWordCell Tw(int32_t n, ScanTerm w) { return Tw(Num(n), w); }
constexpr ScanWordCell Tw(int32_t n, int32_t w) { return Tw(Num(n), Num(w)); }
constexpr ScanWordCell Cw(int32_t op, ScanTerm a) { return {ScanWordKind::kControl, Num(op), a}; }
constexpr ScanWordCell Cw(int32_t op, int32_t a) { return Cw(op, Num(a)); }
constexpr ScanWordCell Dw(ScanTerm v) { return {ScanWordKind::kData, Num(0), v}; }
constexpr ScanWordCell Dw(int32_t v) { return Dw(Num(v)); }
constexpr ScanWordCell kFill{ScanWordKind::kFiller, {0, 0, 0}, {0, 0, 0}};

}  // namespace scanword

constexpr int32_t EvalScanTerm(const ScanTerm& t, const int32_t* letters) {
  return Wrap32(int64_t{t.mul} * letters[t.letter] + t.add);
}

constexpr uint16_t ScanWordValue(const ScanWordCell& s, const int32_t* letters) {
  const int32_t a = EvalScanTerm(s.first, letters);
  const int32_t b = EvalScanTerm(s.second, letters);
  switch (s.kind) {
    case ScanWordKind::kTransfer: return scanword::T(a, b);
    case ScanWordKind::kControl: return scanword::C(a, b);
    case ScanWordKind::kFiller: return kScanFiller;
    case ScanWordKind::kData: break;
  }
  return static_cast<uint16_t>(static_cast<uint32_t>(b));
}

template <size_t Columns, size_t Rows>
constexpr size_t ScanLayoutWords(const ScanLayoutRow<Columns> (&rows)[Rows]) {
  size_t n = 0;
  for (const ScanLayoutRow<Columns>& row : rows) n += row.words;
  return n;
}

// Evaluates one column of a layout into out[0 .. ScanLayoutWords(rows)).
template <size_t Columns, size_t Rows>
void FillScanLayout(const ScanLayoutRow<Columns> (&rows)[Rows], size_t column,
                    const int32_t* letters, uint16_t* out) {
  size_t k = 0;
  for (const ScanLayoutRow<Columns>& row : rows) {
    const uint16_t v = ScanWordValue(row.cell[column], letters);
    for (uint8_t i = 0; i < row.words; ++i) out[k++] = v;
  }
}

// Stores program words 0 .. count - 1.
inline void StoreScanWords(const uint16_t* words, size_t count) {
  for (size_t k = 0; k < count; ++k) StoreScanWord(static_cast<int64_t>(k), words[k]);
}

}  // namespace lp
