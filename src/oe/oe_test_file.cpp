// The test data file commands of the 9929-group OE calculation and its OE table dump.
#include "oe/oe_test_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/image.h"
#include "core/numeric.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "oe/oe_fix.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/input_file.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

// Runs the command found as the first word of the test file and writes the resulting tables out as
// text. LoadSetFixFile fills the old and current fix tables and adds the current fix to
// m_nOeTable9929, while LoadSetModeFile fills separate set-mode tables or replaces the OE table's
// companions with a block from the file. DumpOeBitTable then shows what these left in the shared
// tables, so it belongs after them. It also sets gammastart and gammastep. The three entry points
// take their grid from UsableCandidate9929, whose limits the loops over the tables rely on.
constexpr size_t kMaxWordChars = 1023;
constexpr uint32_t kFixValuesPerColour = 20;
constexpr uint32_t kSetFixValues = 2048;
constexpr int32_t kWeightSlots = 64;
constexpr int32_t kShownWeights = 24;
constexpr int32_t kGammaBits = 16;

// The mode block's accepted ranges.
constexpr int32_t kMinRowValues = 3, kMaxRowValues = 9;
constexpr int32_t kMaxBlockRows = 128;
constexpr int32_t kMaxListValues = 1024;

// Tables with three colours are laid out colour by colour, then row by row: cell 3 of row 2 of
// colour 1 in a grid of r 10 and p 8 is entry 80 + 16 + 3 = 99. The 64-bit fields keep such
// products from overflowing.
struct Grid {
  int64_t p;  // cells per row
  int64_t r;  // rows of one colour
  int64_t Cells() const { return 3 * r * p; }
};

Grid GridOf(const PwmModeRecord& rec) { return Grid{rec.nPulsesPerRow, rec.nSlotRows}; }

bool RowDecoderSpreads() { return m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11; }

// Clears the full length, since the set-mode tables it is used for are not covered by
// ClearOeFixTables.
void ClearTable(uint32_t* t) { std::fill(t, t + kOeFixEntries, 0u); }

// The 20 measured values of each colour, in file order; a missing value ends the reading.
void ReadFixMeasurements(platform::TokenReader& in) {
  double* colours[3] = {m_dFixMeasR, m_dFixMeasG, m_dFixMeasB};
  for (double* c : colours) {
    for (uint32_t i = 0; i < kFixValuesPerColour; ++i) {
      if (!in.NextDouble(c[i])) return;
    }
  }
}

// The extent is noted before the calculation, in 64 bits so that the product cannot wrap at 32.
// CalcOeFixDelta's result is dropped: when it refuses a null map or a grid above 4096 entries,
// curFix stays as it was.
void RunFixDelta(const PwmModeRecord& rec, uint32_t* oldFix, uint32_t* curFix) {
  NoteOeFixWritten(3 * uint64_t{rec.nSlotRows} * rec.nPulsesPerRow);
  CalcOeFixDelta(rec.nPulsesPerRow, static_cast<int32_t>(rec.nSlotRows), m_dFixMeasR, m_dFixMeasG,
                 m_dFixMeasB, reinterpret_cast<const uint32_t*>(m_nOeTable9929), rec.pSlotMap,
                 oldFix, curFix);
}

// Every cell but cell 0 of each row takes the colour's second gain coefficient.
void FixFromGains(const Grid& g) {
  // Clearing first is what leaves cell 0 of each row, skipped by the loop from p = 1, at 0, and
  // the old table at 0 as well.
  ClearOeFixTables();
  NoteOeFixWritten(static_cast<uint64_t>(g.Cells()));
  for (uint32_t k = 0; k < 3; ++k) {
    double a = 0, b = 0, c = 0, gain = 0;
    GetError(k, &a, &b, &c, &gain);
    const uint32_t v = static_cast<uint32_t>(TruncI32(b));
    for (int64_t r = 0; r < g.r; ++r) {
      for (int64_t p = 1; p < g.p; ++p) m_nCurOeFix[k * g.r * g.p + r * g.p + p] = v;
    }
  }
}

// Rows are packed without gaps, so with width 3 row 2 starts at entry 6. A value that cannot be
// read ends the whole table and later entries keep their contents. stopAtWord allows fewer rows
// than asked for: a word at the start of a row ends the table without an error.
void ReadRows(platform::TokenReader& in, int32_t* table, int32_t rows, int32_t width,
              bool stopAtWord) {
  for (int32_t i = 0; i < rows; ++i) {
    if (stopAtWord && !in.NextIsNumber()) return;
    for (int32_t m = 0; m < width; ++m) {
      if (!in.NextDecimal(table[i * width + m])) return;
    }
  }
}

bool NextWordIs(platform::TokenReader& in, const char* expected) {
  std::string word;
  return in.NextWord(word, kMaxWordChars) && word == expected;
}

// "name=%d": the value, or false when the line is not there.
bool ReadHeader(platform::TokenReader& in, const std::string& name, int32_t& value) {
  // Characters that matched before a mismatch are already taken, so the next header is tried from
  // the middle of the line.
  for (const char c : name) {
    if (!in.TakeChar(c)) return false;
  }
  return in.TakeChar('=') && in.NextDecimal(value);
}

void SkipSpaceBeforeHeader(platform::TokenReader& in) {
  // The header lines start after the line end of the previous one.
  while (in.TakeChar('\r') || in.TakeChar('\n') || in.TakeChar(' ') || in.TakeChar('\t')) {
  }
}

void ReadModeBlock(platform::TokenReader& in, RefreshRatePara* cand) {
  int32_t mode = 0, subfrm = 0, shiftbits = 0, codeline = 0;
  const std::pair<const char*, int32_t*> headers[] = {
      {"mode", &mode}, {"subfrm", &subfrm}, {"shiftbits", &shiftbits}, {"codeline", &codeline}};
  for (const auto& [name, value] : headers) {
    // A missing line leaves its value 0; the next header is tried where reading stands.
    SkipSpaceBeforeHeader(in);
    ReadHeader(in, name, *value);
  }
  // The check comes before any table is written and caps a block at 3 x 128 x 9 = 3456 OE values,
  // 1152 map entries and 1024 entries per list. A missing mode or subfrm line is refused here
  // because its 0 is below the minimum, whereas a missing shiftbits or codeline line passes as an
  // empty list.
  if (mode < kMinRowValues || mode > kMaxRowValues || subfrm < 1 || subfrm > kMaxBlockRows ||
      codeline < 0 || codeline > kMaxListValues || shiftbits < 0 || shiftbits > kMaxListValues) {
    return;
  }
  if (!NextWordIs(in, "oe:")) return;
  // Up to three colours of rows are accepted; a file with one colour, as WriteSetModeFile writes
  // it, stops at the word "ptable:".
  ReadRows(in, m_nTestOeTable, 3 * subfrm, mode, true);
  if (!NextWordIs(in, "ptable:")) return;
  ReadRows(in, m_nTestSlotMap, subfrm, mode, false);
  // The candidate now points at the global test table rather than a copy, so the next block that
  // is read changes the map under it.
  if (cand != nullptr) cand->PwmMode.pSlotMap = reinterpret_cast<uint32_t*>(m_nTestSlotMap);
  if (!NextWordIs(in, "shift:")) return;
  ReadRows(in, m_nTestShiftList, shiftbits, 1, false);
  // The shift list is attached to the candidate whether or not this word is found; the word
  // decides about the codes and the loaded flag.
  const bool codes = NextWordIs(in, "usecodes:");
  if (cand != nullptr) {
    cand->PwmMode.pCompactMap = reinterpret_cast<const uint32_t*>(m_nTestShiftList);
  }
  if (!codes) return;
  // Codes the file does not supply stay 0, since the count below is the one from the header and
  // not the number of values read.
  std::fill(std::begin(m_nTestUseCodes), std::end(m_nTestUseCodes), 0u);
  for (int32_t i = 0; i < codeline; ++i) {
    int32_t v = 0;
    if (!in.NextDecimal(v)) break;
    m_nTestUseCodes[i] = static_cast<uint32_t>(v);
  }
  m_nTestUseCodeCount = static_cast<uint32_t>(codeline);
  // Set last, after the four section words were found; from then on DumpOeBitTable takes its bit
  // indices from m_nTestSlotMap.
  bSetModeLoaded = 1;
}

// ---- the dump ----

bool CountsGroups() {
  return nchipID == 6 || ((nchipID == 4 || nchipID == 10) && m_nVersionID == 8) || nchipID == 13;
}

// Chooses how many entries of m_nBitOrder the dumps list. The group formula goes before the
// special refresh rates: prefix 2, group bits 1, 4 groups, 3 row bits and repeat 2 give 2 + 1 + 24
// = 27. Without a special case it is the number of slot rows.
int64_t ShiftCount(const RefreshRatePara& cand) {
  const PwmModeRecord& m = cand.PwmMode;
  int64_t n = m.nSlotRows;
  if (CountsGroups()) {
    n = int64_t{m.nPrefixBits} + m.nGroupBits + int64_t{m.nGroups} * m.nRowBits * m.nRepeat;
  } else if (m_nSpecialRefreshMode != 0 && cand.nRefreshRateHi == 3000) {
    n = 18;
  } else if (m_nSpecialRefreshMode != 0 && cand.nRefreshRateHi == 3960) {
    n = 21;
  }
  // m_nBitOrder holds kBitOrderEntries bits.
  return std::clamp<int64_t>(n, 0, kBitOrderEntries);
}

using platform::kMaxFieldChars;
using platform::PutDec;
using platform::PutText;

// Each row is formatted into room reserved for the row: every number field is given its
// largest size.
void ThreeColourRows(platform::TextWriter& out, const Grid& g, const int32_t* values,
                     const int32_t* bits) {
  // " %4d(%2d) " per cell.
  const size_t rowChars = kMaxFieldChars + 5 + static_cast<size_t>(g.p) * (2 * kMaxFieldChars + 4);
  // The bit map has the rows of one colour, so i % g.r reuses it for the three colours and
  // restarts the printed row number. With r 10, row 23 is row 3 of the third colour.
  for (int64_t i = 0; i < 3 * g.r; ++i) {
    const int32_t* v = values + i * g.p;
    const int32_t* b = bits + (i % g.r) * g.p;
    char* o = out.Reserve(rowChars);
    o = PutDec(o, i % g.r, 3);
    o = PutText(o, ":  ");
    for (int64_t p = 0; p < g.p; ++p) {
      o = PutText(o, " ");
      o = PutDec(o, v[p], 4);
      o = PutText(o, "(");
      o = PutDec(o, b[p], 2);
      o = PutText(o, ") ");
    }
    // The line end is spelled out because this text goes into reserved room and not through Write;
    // rowChars counts both characters.
    out.Commit(PutText(o, "\r\n"));
  }
}

// Prints the first g.r rows of values, which for an OE table with three colours is the first
// colour.
void OneColourRows(platform::TextWriter& out, const Grid& g, const int32_t* values) {
  // "\t%4d" per cell.
  const size_t rowChars = kMaxFieldChars + 3 + static_cast<size_t>(g.p) * (kMaxFieldChars + 1);
  for (int64_t r = 0; r < g.r; ++r) {
    char* o = out.Reserve(rowChars);
    o = PutDec(o, r, 3);
    o = PutText(o, ":");
    for (int64_t p = 0; p < g.p; ++p) {
      o = PutText(o, "\t");
      o = PutDec(o, values[r * g.p + p], 4);
    }
    out.Commit(PutText(o, "\r\n"));
  }
}

// One "%d" line per value (a u32 value as unsigned).
template <typename T>
void ValueLines(platform::TextWriter& out, const T* values, int64_t n) {
  if (n <= 0) return;
  char* o = out.Reserve(static_cast<size_t>(n) * (kMaxFieldChars + 2));
  for (int64_t i = 0; i < n; ++i) o = PutText(PutDec(o, values[i]), "\r\n");
  out.Commit(o);
}

struct Gamma {
  int32_t start;
  int32_t step;
};

// Signed 32-bit arithmetic, wrapping as the card's tool computes it.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(v); }

// Scales weights to a 65536 range by their sum. With sum 4096, a 0, w[i] 4 and w[i + 1] 8, start
// and step are both 4 x 65536 / 4096 + 1 = 65. Start is at least 2 and step at least half of
// start, so equal neighbours give a step of 32 here instead of 1.
Gamma GammaFromWeights(const std::array<int32_t, kWeightSlots>& w, const Grid& g) {
  int32_t sum = 0;
  for (int32_t k = 0; k < kShownWeights; ++k) sum = Wrap(int64_t{sum} + w[k]);
  // Avoids a division by zero when the weights are empty or cancel out.
  if (sum == 0) sum = 1024;
  const int64_t low = g.r * int64_t{m_nOELoLevel};
  // Stays 16 when no weight lies between 0 and low; w[i + 1] is then slot 17, still inside the
  // array.
  int32_t i = kGammaBits;
  for (int32_t k = 0; k < kGammaBits; ++k) {
    if (w[k] > 0 && w[k] < low) {
      i = k;
      break;
    }
  }
  double a = 0, b = 0, c = 0, gain = 0;
  GetError(1, &a, &b, &c, &gain);
  const int32_t startNum = Wrap(int64_t{Wrap(int64_t{w[i]} + TruncI32(a))} * 65536);
  Gamma out{};
  // Dividing in 64 bits keeps the smallest 32-bit number divided by -1 from overflowing.
  out.start = Wrap(int64_t{startNum} / sum + 1);
  if (out.start <= 2) out.start = 2;
  const int32_t stepNum = Wrap(int64_t{Wrap(int64_t{w[i + 1]} - w[i])} * 65536);
  out.step = Wrap(int64_t{stepNum} / sum + 1);
  if (out.step < out.start / 2) out.step = out.start / 2;
  return out;
}

// A gain of exactly 63.0 is replaced by the low OE level.
double GainOrLow(uint32_t colour) {
  double a = 0, b = 0, c = 0, gain = 0;
  GetError(colour, &a, &b, &c, &gain);
  return gain == 63.0 ? static_cast<double>(m_nOELoLevel) : gain;
}

// Prints how far each colour's fix stands above the smallest of the three, plus its gain, and that
// smallest fix negated. Fixes 5, 3 and 8 with gains of 4 give errors 6, 4 and 9 and comp0 -3 for
// the three colours. rec.pSlotMap must not be null, which DumpOeBitTable checks beforehand.
void ErrorCompensation(platform::TextWriter& out, const Grid& g, const PwmModeRecord& rec) {
  out.Write("==============error and compensation===============\n");
  const double gains[3] = {GainOrLow(0), GainOrLow(1), GainOrLow(2)};
  const uint32_t* b0 = rec.pSlotMap;
  std::array<int64_t, kGammaBits> count{};
  for (int64_t i = 0; i < g.r * g.p; ++i) {
    if (b0[i] < static_cast<uint32_t>(kGammaBits)) ++count[b0[i]];
  }
  // Becomes the lowest bit index below 16 that occurs in the map, or stays 16 when there is none.
  uint32_t k0 = kGammaBits;
  for (uint32_t k = 0; k < static_cast<uint32_t>(kGammaBits); ++k) {
    if (count[k] >= 1) {
      k0 = k;
      break;
    }
  }
  int32_t v[3] = {0, 0, 0};
  for (int64_t i = 0; i < 3 * g.r; ++i) {
    for (int64_t p = 0; p < g.p; ++p) {
      if (b0[(i % g.r) * g.p + p] == k0) {
        // Later matches overwrite earlier ones, so the colour's last cell with bit k0 counts.
        v[i / g.r] = static_cast<int32_t>(m_nSetModeCurFix[i * g.p + p]);
      }
    }
  }
  const int32_t m = std::min({999999, v[0], v[1], v[2]});
  const char* names[3] = {"R", "G", "B"};
  for (int32_t k = 0; k < 3; ++k) {
    out.Write(names[k]);
    out.Write("err=");
    out.Dec(TruncI32(static_cast<double>(v[k] - int64_t{m}) + gains[k]));
    out.Write(",  ");
    out.Write(names[k]);
    out.Write("comp0=");
    out.Dec(-int64_t{m});
    out.Newline();
  }
}

void WriteOeTable(const RefreshRatePara& cand, const Grid& g, const int32_t* bits,
                  const std::array<int32_t, kWeightSlots>& weights, int64_t n, bool fixView,
                  int32_t frameLen, const Gamma& gamma) {
  platform::TextWriter out(m_strAppFolder + "oeTable.txt", "w");
  if (!out.IsOpen()) return;
  out.Write("-----------------------------bit table-----------------------------\n");
  out.Printf("nFrameLen=%d nsuboe = %lf m_deltak=%lf\n", frameLen, cand.dLineClocks, m_dDeltaK);
  ValueLines(out, m_nBitOrder, n);
  out.Write("-----------------------------weight value-----------------------------\n");
  for (int32_t k = 0; k < kShownWeights; ++k) {
    out.Write("weight");
    out.Dec(k, 2, '0');
    out.Write(":  ");
    out.Dec(weights[k]);
    out.Newline();
  }
  out.Write("=============================oe and bits==============================\n");
  ThreeColourRows(out, g, m_nOeTable9929, bits);
  out.Write("---------------------------------oe tbl--------------------------------\n");
  OneColourRows(out, g, m_nOeTable9929);
  out.Write("---------------------------------bit tbl-------------------------------\n");
  OneColourRows(out, g, bits);
  const auto* cur = reinterpret_cast<const int32_t*>(m_nCurOeFix);
  if (fixView) {
    std::array<int32_t, kOeFixEntries> delta{};
    for (int64_t i = 0; i < g.Cells(); ++i) {
      // The unsigned difference read as signed shows a growing fix as negative: old 3 and current
      // 5 give -2.
      delta[i] = static_cast<int32_t>(m_nOldOeFix[i] - m_nCurOeFix[i]);
    }
    out.Write("\n\n====================old oe fix======================\n");
    ThreeColourRows(out, g, reinterpret_cast<const int32_t*>(m_nOldOeFix), bits);
    out.Write("\n\n====================cur oe fix======================\n");
    ThreeColourRows(out, g, cur, bits);
    out.Write("\n\n====================delta fix======================\n");
    ThreeColourRows(out, g, delta.data(), bits);
  } else {
    out.Write("\n\n====================cur oe fix======================\n");
    ThreeColourRows(out, g, reinterpret_cast<const int32_t*>(m_nSetModeCurFix), bits);
  }
  out.Write("\ntestfile=");
  out.Write(m_strTestFile);
  out.Write("\n==============set fix array==============\nsetfix\n");
  // One value a line after the word "setfix" is the form LoadSetFixFile reads, so this part can
  // serve as a test file of its own.
  if (fixView) ValueLines(out, cur, g.Cells());
  out.Write("==============gamma start step===============\n");
  out.Write("gammastart=");
  out.Dec(gamma.start);
  out.Write("   gammastep=");
  out.Dec(gamma.step);
  out.Write("\n\n");
  // The fix view needs nCol0Error 1, so this section and the old, current and delta tables do not
  // appear in the same dump.
  if (cand.PwmMode.nCol0Error == 0) ErrorCompensation(out, g, cand.PwmMode);
  out.Close();
}

// Writes the current tables in the layout ReadModeBlock reads, section words in the same order.
// The codes are left empty to agree with codeline=0. Reading it back still depends on that
// function's limits, such as 3 to 9 cells per row.
void WriteSetModeFile(const Grid& g, const int32_t* bits, int64_t n) {
  platform::TextWriter out(m_strAppFolder + "setmode_.dat", "w");
  if (!out.IsOpen()) return;
  // "%d\t" per cell.
  const size_t rowChars = 2 + static_cast<size_t>(g.p) * (kMaxFieldChars + 1);
  const auto rows = [&](const int32_t* t) {
    for (int64_t r = 0; r < g.r; ++r) {
      char* o = out.Reserve(rowChars);
      for (int64_t p = 0; p < g.p; ++p) o = PutText(PutDec(o, t[r * g.p + p]), "\t");
      out.Commit(PutText(o, "\r\n"));
    }
  };
  out.Write("setmode\nmode=");
  out.Dec(g.p);
  out.Write("\nsubfrm=");
  out.Dec(g.r);
  out.Write("\nshiftbits=");
  out.Dec(n);
  out.Write("\ncodeline=0\noe:\n");
  rows(m_nOeTable9929);
  out.Write("ptable:\n");
  rows(bits);
  out.Write("shift:\n");
  ValueLines(out, m_nBitOrder, n);
  out.Write("usecodes:\n");
  out.Close();
}

}  // namespace

// Returns null unless the loops here can run on the candidate: its map and pulse pointers are set,
// the grid has at least one cell and one row, which also keeps i % g.r valid, and three colours
// fit the OE table. pSlotMap is not checked, so a caller that reads it has to test it.
RefreshRatePara* UsableCandidate9929() {
  if (SelectedCandidate() == nullptr) return nullptr;
  RefreshRatePara* cand = &m_RefreshRateList[m_nDefaultIndex];
  const PwmModeRecord& m = cand->PwmMode;
  if (m.pCompactMap == nullptr || m.pfnPulses == nullptr || m.pfnPulsesQuom == nullptr) {
    return nullptr;
  }
  if (m.nPulsesPerRow < 1 || m.nSlotRows < 1 || m.nSlotRows > kMaxSlotRows9929) return nullptr;
  // The row limit above bounds one factor, so this 64-bit product cannot wrap and pass by
  // accident.
  if (3 * uint64_t{m.nSlotRows} * m.nPulsesPerRow > kOeTable9929Entries) return nullptr;
  return cand;
}

bool FixView9929(const PwmModeRecord& rec) {
  return (RowDecoderSpreads() || nchipID == 6) && rec.nCol0Error == 1;
}

// Brings the fix tables up to date and then adds the current fix to the OE counts. An empty file
// name derives the fix from the gains; a file that does not open or has an unknown command leaves
// the tables alone, and their present fix is still added. A second call on the same counts adds
// the fix twice.
void LoadSetFixFile() {
  RefreshRatePara* cand = UsableCandidate9929();
  if (cand == nullptr) return;
  const PwmModeRecord& rec = cand->PwmMode;
  const Grid g = GridOf(rec);
  if (m_strTestFile.empty()) {
    FixFromGains(g);
  } else if (std::FILE* f = platform::OpenRegularFile(m_strTestFile, '+')) {
    platform::TokenReader in(f);
    std::string word;
    in.NextWord(word, kMaxWordChars);
    if (word == "clean") {
      ClearOeFixTables();
      // With the name empty, the next call takes the fix from the gains.
      m_strTestFile.clear();
    } else if (word == "oefix") {
      ReadFixMeasurements(in);
      RunFixDelta(rec, m_nOldOeFix, m_nCurOeFix);
      // The file acts once: its command word becomes "=====".
      if (std::fseek(f, 0, SEEK_SET) == 0) std::fwrite("=====", 1, 5, f);
    } else if (word == "setfix") {
      NoteOeFixWritten(kSetFixValues);
      for (uint32_t i = 0; i < kSetFixValues; ++i) {
        int32_t v = 0;
        if (!in.NextDecimal(v)) break;
        // Both tables get the same value, so the delta view shows 0 for these entries.
        m_nOldOeFix[i] = m_nCurOeFix[i] = static_cast<uint32_t>(v);
      }
    }
    std::fclose(f);
  }
  // Adding as unsigned wraps instead of overflowing, so a negative fix works: 40 plus 0xFFFFFFFD
  // gives 37.
  for (int64_t i = 0; i < g.Cells(); ++i) {
    m_nOeTable9929[i] =
        static_cast<int32_t>(static_cast<uint32_t>(m_nOeTable9929[i]) + m_nCurOeFix[i]);
  }
}

// The normal fix tables are cleared even when the file does not open, while the set-mode tables
// are cleared after a successful open, whatever the command. Without a usable candidate the
// measurements or the block are still read, but no fix is calculated and no record is changed.
void LoadSetModeFile() {
  ClearOeFixTables();
  std::FILE* f = platform::OpenRegularFile(m_strTestFile, '+');
  if (f == nullptr) return;
  RefreshRatePara* cand = UsableCandidate9929();
  platform::TokenReader in(f);
  std::string word;
  in.NextWord(word, kMaxWordChars);
  ClearTable(m_nSetModeOldFix);
  ClearTable(m_nSetModeCurFix);
  if (word == "oefix") {
    ReadFixMeasurements(in);
    if (cand != nullptr) RunFixDelta(cand->PwmMode, m_nSetModeOldFix, m_nSetModeCurFix);
  } else if (word == "clean") {
    bSetModeLoaded = 0;
    m_strTestFile.clear();
  } else if (word == "setmode") {
    ReadModeBlock(in, cand);
  }
  std::fclose(f);
}

// Gathers the bit weights, derives the gamma start and step from them and writes both files. The
// two gamma globals are set before the files are opened, so they change even if neither can be
// written.
void DumpOeBitTable(int32_t frameLen) {
  RefreshRatePara* found = UsableCandidate9929();
  if (found == nullptr || found->PwmMode.pSlotMap == nullptr) return;
  const RefreshRatePara& cand = *found;
  const PwmModeRecord& rec = cand.PwmMode;
  const Grid g = GridOf(rec);
  const int64_t n = ShiftCount(cand);
  const int32_t* bits =
      bSetModeLoaded != 0 ? m_nTestSlotMap : reinterpret_cast<const int32_t*>(rec.pSlotMap);
  std::array<int32_t, kWeightSlots> weights{};
  // Sums the OE counts of the first colour by bit index; an index outside 0 to 23 is left out.
  for (int64_t i = 0; i < g.r * g.p; ++i) {
    const int32_t k = bits[i];
    if (k >= 0 && k < kShownWeights) weights[k] = Wrap(int64_t{weights[k]} + m_nOeTable9929[i]);
  }
  const Gamma gamma = GammaFromWeights(weights, g);
  gammastart = static_cast<uint32_t>(gamma.start);
  gammastep = static_cast<uint32_t>(gamma.step);
  WriteOeTable(cand, g, bits, weights, n, FixView9929(rec), frameLen, gamma);
  WriteSetModeFile(g, bits, n);
}

}  // namespace lp
