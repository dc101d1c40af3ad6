// The latch and first-line tables that the engines of chip ids 8, 12 and 17 read from
// m_OeCalcState, the latch register fields of chip id 12 and its PQ-curve listing. Each table
// has a default, an "_o" file rewritten with the defaults on every run, and an optional
// override file in the application folder.
#include "oe/latch_tables.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/reg_field.h"
#include "core/state.h"
#include "engines/pq_curve.h"
#include "engines/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

constexpr uint32_t kLatchDefaultEntries = 16;  // of which entries 0..14 are used
constexpr int32_t kLatchMaxNum = 14;
constexpr int32_t kFirstLines = 64;
constexpr uint32_t kPqPeak = 65535;

// The default latch table by fix value: row 0 below 5, row v - 4 for 5..13, row 10 from 14 on.
constexpr uint32_t LatchDefaults[][kLatchDefaultEntries] = {
    {0, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0},
    {0, 5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 1, 1, 0, 0},
    {0, 6, 6, 6, 5, 5, 5, 4, 4, 3, 3, 2, 2, 1, 0, 0},
    {0, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 0, 0},
    {0, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 2, 1, 0, 0},
    {0, 9, 9, 8, 8, 7, 7, 6, 6, 5, 4, 3, 2, 1, 0, 0},
    {0, 10, 10, 9, 9, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0},
    {0, 11, 11, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0},
    {0, 12, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0},
};
constexpr int32_t kLatchDefaultFirst = 5;  // the fix value of row 1

const uint32_t* LatchDefaultRow(int32_t value) {
  const int64_t last = static_cast<int64_t>(std::size(LatchDefaults)) - 1;
  const int64_t row = std::clamp<int64_t>(int64_t{value} - kLatchDefaultFirst + 1, 0, last);
  return LatchDefaults[row];
}

// Takes the literal label of a "label=%d" line; false when the file holds something else.
bool TakeLabel(platform::TokenReader& in, const char* label) {
  for (const char* c = label; *c != '\0'; ++c) {
    if (!in.TakeChar(*c)) return false;
  }
  return true;
}

// "label=%d": the number after the label, or 0 when the label or the number is missing.
int32_t ReadCountLine(platform::TokenReader& in, const char* label) {
  int32_t n = 0;
  if (TakeLabel(in, label)) in.NextDecimal(n);
  return n;
}

void WriteLatchDefaults(int32_t value) {
  platform::TextWriter w(m_strAppFolder + "latchtbl_o.txt");
  if (!w.IsOpen()) return;
  w.Write("num=14\n");
  const uint32_t* row = LatchDefaultRow(value);
  for (uint32_t i = 0; i < kLatchTableValues; ++i) {
    w.Dec(row[i]);
    w.Write("\t0.0\n");
  }
  w.Write("0\n");
  w.Dec(static_cast<int32_t>(m_nOEHiLevel));
  w.Newline();
  w.Close();
}

// Entries 15..63 repeat entry 14.
void RepeatLastLatchEntry(OeCalcState& s) {
  std::fill(std::begin(s.latchtbl) + kLatchTableValues, std::end(s.latchtbl),
            s.latchtbl[kLatchTableValues - 1]);
}

// The override: any count from 1 on enables the table, which always has 15 rows, followed
// by latch fields A and B. A row or field that does not parse reads as 0.
void ReadLatchOverride(platform::TokenReader& in, OeCalcState& s) {
  const int32_t n = std::min(ReadCountLine(in, "num="), kLatchMaxNum);
  if (n < 1) return;
  s.latchnum = kOeSubFrames;
  for (uint32_t i = 0; i < kLatchTableValues; ++i) {
    int32_t entry = 0;
    double fraction = 0.0;
    if (in.NextDecimal(entry)) in.NextDouble(fraction);
    s.latchtbl[i] = entry;
    s.latchtblF[i] = fraction;
  }
  RepeatLastLatchEntry(s);
  int32_t fieldA = 0;
  int32_t fieldB = 0;
  in.NextDecimal(fieldA);
  in.NextDecimal(fieldB);
  s.latchtail1 = static_cast<uint32_t>(fieldA);
  s.latchtail2 = static_cast<uint32_t>(fieldB);
}

void SetLatchField(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  const uint32_t mask = (1u << (hi - lo + 1)) - 1u;
  SetRegField(word, lo, hi, static_cast<uint16_t>(value & mask), 0, 0);
}

void WriteFirstLineDefaults(const OeCalcState& s) {
  platform::TextWriter w(m_strAppFolder + "1stline_o.txt");
  if (!w.IsOpen()) return;
  w.Write("1stlines=64\n");
  for (int32_t i = 0; i < kFirstLines; ++i) {
    for (uint32_t c = 0; c < 3; ++c) {
      if (c > 0) w.Write("\t");
      w.Dec(s.firstline[c][i]);
    }
    w.Newline();
  }
  w.Close();
}

// Only a count of exactly 64 is taken; a row that does not parse keeps the previous row's
// values (once a row fails, every later row does).
void ReadFirstLineOverride(platform::TokenReader& in, OeCalcState& s) {
  if (ReadCountLine(in, "1stlines=") != kFirstLines) return;
  int32_t rgb[3] = {0, 0, 0};
  for (int32_t i = 0; i < kFirstLines; ++i) {
    for (int32_t& v : rgb) {
      if (!in.NextDecimal(v)) break;
    }
    for (uint32_t c = 0; c < 3; ++c) s.firstline[c][i] = rgb[c];
  }
}

// The gamma start and step as their getters report them: the stored values once a
// configuration is loaded, else 0.
double CurrentGammaStart() { return bLoad != 0 ? static_cast<double>(m_nGammaStart) : 0.0; }
double CurrentGammaStep() { return bLoad != 0 ? static_cast<double>(m_nGammaStep) : 0.0; }

}  // namespace

void LoadLatchTableFile(OeCalcState* state, int32_t value) {
  if (state == nullptr) return;
  OeCalcState& s = *state;
  std::fill(std::begin(s.latchtblF), std::end(s.latchtblF), 0.0);
  WriteLatchDefaults(value);
  platform::TokenReader in(m_strAppFolder + "latchtbl.txt");
  if (!in.IsOpen()) {
    s.latchnum = 0;
    return;
  }
  ReadLatchOverride(in, s);
}

void SetLatchRegs(OeCalcState* state, int32_t mode, int32_t value) {
  if (state == nullptr) return;
  const OeCalcState& s = *state;
  SetRegField(47, 12, 15, 0, 0, 0);
  for (int32_t w = 48; w <= 51; ++w) SetRegField(w, 0, 15, 0, 0, 0);
  if (static_cast<int32_t>(s.latchnum) <= 0) return;
  const int64_t top = int64_t{value} - 1;
  // Cut to its field: a negative value keeps its low 4 bits.
  SetLatchField(47, 12, 15, static_cast<uint32_t>(mode == 0 ? int64_t{value} : top));
  // Entries 1..14, four per word from word 48 on, each at most value - 1.
  const int64_t limit = std::max<int64_t>(top, 0);
  for (int32_t i = 1; i <= static_cast<int32_t>(kLatchTableValues) - 1; ++i) {
    const int64_t entry = std::min<int64_t>(s.latchtbl[i], limit);
    const int32_t lo = 4 * ((i - 1) % 4);
    SetLatchField(48 + (i - 1) / 4, lo, lo + 3, static_cast<uint32_t>(entry));
  }
  SetLatchField(51, 8, 11, s.latchtail1);
  SetLatchField(51, 12, 14, s.latchtail2);
}

void SetLatchTable(OeCalcState* state, const int32_t* values, int32_t fieldB) {
  if (state == nullptr || values == nullptr) return;
  OeCalcState& s = *state;
  std::fill(std::begin(s.latchtblF), std::end(s.latchtblF), 0.0);
  s.latchnum = kOeSubFrames;
  std::copy(values, values + kLatchTableValues, std::begin(s.latchtbl));
  RepeatLastLatchEntry(s);
  s.latchtail1 = 0;
  s.latchtail2 = static_cast<uint32_t>(fieldB);
}

void LoadFirstLineFile(OeCalcState* state) {
  if (state == nullptr) return;
  OeCalcState& s = *state;
  for (uint32_t c = 0; c < 3; ++c) {
    std::fill(std::begin(s.firstline[c]), std::end(s.firstline[c]),
              static_cast<int32_t>(m_nFirstLine9929[c]));
  }
  WriteFirstLineDefaults(s);
  platform::TokenReader in(m_strAppFolder + "1stline.txt");
  if (in.IsOpen()) ReadFirstLineOverride(in, s);
}

void DumpHdr2084Gamma() {
  platform::TextWriter w(m_strAppFolder + "hdr2084.txt");
  if (!w.IsOpen()) return;
  BuildPqCurve(kPqPeak, CurrentGammaStart(), CurrentGammaStep(), &m_PqCurve);
  for (uint32_t v : m_PqCurve.nPqTable) {
    w.Dec(static_cast<int32_t>(v));
    w.Newline();
  }
  w.Close();
}

}  // namespace lp
