// Sections of the "OETable.txt" dumps that the OE calculators of chip ids 8, 12 and 17 share:
// the entry-width rows, the first lines, hexadecimal word lists, the "others" block and the
// gamma and gamma-code lines.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engines/oe_calc_state.h"
#include "engines/oe_gamma_tables.h"
#include "platform/text_writer.h"

namespace lp {

// "frmlen=F\nnt=N" and, with koediv, "\nkoediv=K" (no line end after it).
void DumpOeTableHead(platform::TextWriter& w, int32_t frmlen, int32_t nt, const int32_t* koediv);

// A double field whose value often repeats (the latch factors along a row): a value equal, bit
// for bit, to the one before reuses its text, so each run of equal values formats once.
class RepeatedDoubleField {
 public:
  explicit RepeatedDoubleField(const char* format) : format_(format) {}
  void Write(platform::TextWriter& w, double v);

 private:
  const char* format_;
  bool valid_ = false;
  uint64_t bits_ = 0;
  int length_ = 0;
  char text_[352] = {};  // any double as "%f" or "%.Nf", N small
};

// nsub rows of nt entry widths ("%4d" each, then cellEnd), each row followed by sumHead and
// the row's sum; cells past the table read its last entry.
void DumpOeRows(platform::TextWriter& w, const uint32_t* oetable, int32_t nsub, int32_t nt,
                const char* cellEnd, const char* sumHead);

// The first-line block: 64 lines "%2d\t\t%d\t%d\t%d" of each row's sub-frame.
void DumpFirstLines(platform::TextWriter& w, const OeGammaTables& t, const OeCalcState& s);

// head, then the low 16 bits of each word as "%04X", one a line.
void DumpHexLines(platform::TextWriter& w, const char* head, const uint32_t* words, int32_t count);

// The "others" block: gamma maximum, start, step, right shift, (lshiftR0) and minimum pulse.
void DumpOthers(platform::TextWriter& w, const OeGammaTables& t, bool lshiftR0);

// Line i of the gamma and gamma-code block up to the code:
// "%03d\t%5d\t%lf\t%lf\t0x%04x\t0x%04x" (no line end).
void DumpGammaCodeHead(platform::TextWriter& w, const OeCalcState& s, int32_t i, uint32_t code);

// The gamma and gamma-code block of chip ids 12 and 17: each line ends with the code split
// into its high part and its low 6 bits ("\t%02d\t%02d"), or for a code divisor (128, 256)
// into code / div, the bits between and the low 6 bits ("\t%02d\t%01d\t%02d").
void DumpGammaCodes(platform::TextWriter& w, const OeCalcState& s, int32_t codeDiv);

}  // namespace lp
