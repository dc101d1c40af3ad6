// Flash, leakage and gray index files: the optional tables "def.dat", "del.dat" and "gray.dat"
// of the application folder hold ready-made adjustment rows. A Get export counts the rows and
// reports the selected one, a Set export applies a row through the ordinary setters; the
// selected row and the row count share one image word per table.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "core/image.h"
#include "core/numeric.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/input_file.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

constexpr int32_t kMaxFields = 10;

struct IndexTable {
  const char* file;
  int32_t fields;  // integers per row
  uint32_t* index;
  uint32_t* count;
  int64_t wordChip7;  // image word of chips 7, 9 and 11
  int64_t word;       // image word of the other chips
};

const IndexTable kFlash = {"def.dat", 10, &m_nFlashIndex, &m_nFlashCount, 937, 971};
const IndexTable kLeakage = {"del.dat", 9, &m_nLeakageIndex, &m_nLeakageCount, 936, 970};
const IndexTable kGray = {"gray.dat", 4, &m_nGrayIndex, &m_nGrayCount, 969, 969};

// The field-map chips have no index tables.
constexpr uint32_t kNoTableChips[] = {22, 24, 28, 30, 31, 33, 36};

bool HasTables() {
  return std::find(std::begin(kNoTableChips), std::end(kNoTableChips), nchipID) ==
         std::end(kNoTableChips);
}

int64_t WordOf(const IndexTable& t) {
  return nchipID == 7 || nchipID == 9 || nchipID == 11 ? t.wordChip7 : t.word;
}

// Index in bits 0..7, count in bits 8..15.
void WriteTableWord(const IndexTable& t) {
  SetMainWord(WordOf(t), static_cast<uint16_t>((*t.index & 0xFFu) + 256u * (*t.count & 0xFFu)));
}

// A table file opened past its header line, whatever that line's length.
class TableReader {
 public:
  explicit TableReader(const IndexTable& t)
      : file_(platform::OpenRegularFile(m_strAppFolder + t.file, 'r')),
        tokens_(SkipHeader(file_)),
        fields_(t.fields) {}
  ~TableReader() {
    if (file_ != nullptr) std::fclose(file_);
  }
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }

  // The next data row into f; false, with f unchanged, at the end of the file or at a row
  // that does not read as its integers (the table ends there).
  bool Next(int32_t (&f)[kMaxFields]) {
    int32_t row[kMaxFields] = {};
    for (int32_t k = 0; k < fields_; ++k) {
      if (!tokens_.NextDecimal(row[k])) return false;
    }
    std::copy(std::begin(row), std::end(row), std::begin(f));
    return true;
  }

 private:
  static std::FILE* SkipHeader(std::FILE* file) {
    if (file == nullptr) return nullptr;
    int c = 0;
    for (uint64_t n = 0; n < platform::kMaxInputBytes; ++n) {
      c = std::fgetc(file);
      if (c == EOF || c == '\n') break;
    }
    return file;
  }

  std::FILE* file_;
  platform::TokenReader tokens_;
  int32_t fields_;
};

uint32_t CountRows(const IndexTable& t) {
  TableReader reader(t);
  int32_t f[kMaxFields] = {};
  uint32_t rows = 0;
  while (reader.Next(f)) ++rows;
  return rows;
}

uint32_t GetTableIndex(const IndexTable& t, uint32_t* index, uint32_t* count) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (index == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  if (!HasTables()) {
    *index = 0;
    *count = 0;
    return LP_OK;
  }
  *t.count = CountRows(t);
  *count = *t.count;
  uint32_t i = MainWord(WordOf(t)) & 0xFFu;
  if (*t.count == 0 || i >= *t.count) i = 0;
  *t.index = i;
  *index = i;
  WriteTableWord(t);
  return LP_OK;
}

// The row a Set export applies: the fields of the selected row or, past the last row, of the
// last one; stop is the row number at which reading stopped.
struct SelectedRow {
  int32_t f[kMaxFields] = {};
  uint32_t stop = 0;
  bool found = false;  // at least one data row was read
};

SelectedRow ReadRow(const IndexTable& t, uint32_t row) {
  SelectedRow s;
  TableReader reader(t);
  if (!reader.IsOpen()) return s;
  for (uint32_t r = 0;; ++r) {
    if (!reader.Next(s.f)) {
      s.stop = r;
      break;
    }
    s.found = true;
    if (r == row) {
      s.stop = row;
      break;
    }
  }
  return s;
}

// a + b for the setters' i32 arguments, saturated (a file value may be near the limits).
int32_t Plus(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
// The same, as the u32 a setter takes (a negative sum is refused by its range test).
uint32_t PlusU(int64_t a, int64_t b) { return static_cast<uint32_t>(Plus(a, b)); }

void ApplyFlashRow(const int32_t (&f)[kMaxFields], uint32_t previous, uint32_t row) {
  int32_t phase = 0;
  GetDefaultPhase9929(&phase);
  SetClockPhase6619(Plus(phase, f[1]));
  SetOELoLevel(PlusU(f[2], 5));
  SetOEHiLevel(PlusU(f[3], 4));
  // The red coefficients go to all three colours.
  double a = 0, b = 0, c = 0, gain = 0;
  GetError(0, &a, &b, &c, &gain);
  const double newGain = f[4] == 1 ? static_cast<double>(m_nOELoLevel) : 63.0;
  for (uint32_t colour = 0; colour < 3; ++colour) SetError(3, colour, a, b, c, newGain);
  if (f[5] == 0) {
    SetCurrent6619(50, 50, 50);
  } else {
    uint32_t cur[3] = {0, 0, 0};
    GetCurrent6619(&cur[0], &cur[1], &cur[2]);
    const auto doubled = [](uint32_t i) { return i == 15 || i == 21; };
    const double factor = doubled(previous) && doubled(row) ? 2.0 : 1.0;
    uint32_t scaled[3];
    for (int32_t k = 0; k < 3; ++k) {
      scaled[k] = static_cast<uint32_t>(TruncI32(f[5] / 100.0 * (cur[k] * factor)));
    }
    SetCurrent6619(scaled[0], scaled[1], scaled[2]);
  }
  uint32_t rowPhase = 0;
  GetDefaultRowPhase9929(&rowPhase);
  SetRowPhase(static_cast<uint32_t>(int64_t{rowPhase} + f[6]));
  if (f[7] != 0) SetRowDownTime(Plus(f[7], 20));
}

// The last row of a 24-row table keeps its own rules.
constexpr uint32_t kSpecialLeakageRow = 23;

void ApplyLeakageRow(const int32_t (&f)[kMaxFields], uint32_t stop) {
  if (stop == kSpecialLeakageRow) {
    const uint32_t blSel = PlusU(8, f[1]);
    SetBlSel(blSel, blSel, blSel);
    SetColBankingTime(Plus(f[2], 20));
    if (f[3] != 0) SetColBlankingStatus6619(f[3]);
    const uint32_t bank = PlusU(f[4], 2);
    SetRowBankVoltage(bank, bank, bank);
    SetRowDownTime(Plus(f[5], 20));
    const uint32_t mode = f[6] != 0 ? static_cast<uint32_t>(f[6]) : 1u;
    SetRowBankingMode(mode, mode, mode);
    return;
  }
  const uint32_t blSel = static_cast<uint32_t>(std::clamp(Plus(8, f[1]), 0, 15));
  SetBlSel(blSel, blSel, blSel);
  if (f[2] != 0) SetColBankingTime(f[2]);
  SetMCup(static_cast<uint32_t>(f[3]), static_cast<uint32_t>(f[4]), static_cast<uint32_t>(f[5]));
  const auto u = [&f](int32_t k) { return static_cast<uint32_t>(f[k]); };
  SetRowPullVoltageCut(u(6), u(6), u(6));
  SetRowPullVoltage(u(7), u(7), u(7));
  SetRowBankingMode(u(8), u(8), u(8));
}

// Each colour keeps its b and c; a becomes f0 and the gain its field plus the minimum pulse.
void ApplyGrayRow(const int32_t (&f)[kMaxFields]) {
  for (uint32_t colour = 0; colour < 3; ++colour) {
    double a = 0, b = 0, c = 0, gain = 0;
    GetError(colour, &a, &b, &c, &gain);
    SetError(3, colour, f[0], b, c, static_cast<double>(f[colour + 1]) + m_nMinPulse);
  }
}

// The common steps of the Set exports around the table's own; apply runs for a read row.
template <typename Apply>
uint32_t SetTableIndex(const IndexTable& t, uint32_t row, Apply apply) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!HasTables()) return LP_OK;
  bUnchangedSinceLoad = 0;
  *t.index = row;
  const SelectedRow s = ReadRow(t, row);
  if (s.found) apply(s);
  WriteTableWord(t);
  return LP_OK;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetFlashIndex(uint32_t* index, uint32_t* count) {
  return GetTableIndex(kFlash, index, count);
}

extern "C" uint32_t SetFlashIndex(uint32_t row) {
  const uint32_t previous = m_nFlashIndex;
  return SetTableIndex(kFlash, row,
                       [&](const SelectedRow& s) { ApplyFlashRow(s.f, previous, row); });
}

extern "C" uint32_t GetLeakageIndex(uint32_t* index, uint32_t* count) {
  return GetTableIndex(kLeakage, index, count);
}

extern "C" uint32_t SetLeakageIndex(uint32_t row) {
  return SetTableIndex(kLeakage, row, [](const SelectedRow& s) { ApplyLeakageRow(s.f, s.stop); });
}

extern "C" uint32_t GetGrayIndex(uint32_t* index, uint32_t* count) {
  return GetTableIndex(kGray, index, count);
}

extern "C" uint32_t SetGrayIndex(uint32_t row) {
  return SetTableIndex(kGray, row, [](const SelectedRow& s) { ApplyGrayRow(s.f); });
}
