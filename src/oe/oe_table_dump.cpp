// The shared sections of the "OETable.txt" dumps (see oe_table_dump.h).
#include "oe/oe_table_dump.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/numeric.h"

namespace lp {

namespace {

// Formats the sections of a text table through the caller's TextWriter, one function per section,
// so a dump is built by calling them in the order the file needs. The functions keep nothing
// between calls; a RepeatedDoubleField object alone remembers its last text. DumpOeRows formats
// cells straight into reserved room, while the others use the writer's own calls.
constexpr int32_t kLastOeCell = 4095;

}  // namespace

void RepeatedDoubleField::Write(platform::TextWriter& w, double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  // Bits are compared, so 0.0 and -0.0 get separate texts and a NaN can match itself. valid_ is
  // needed because the bits of 0.0 equal the initial bits_.
  if (!valid_ || bits != bits_) {
    const int n = std::snprintf(text_, sizeof text_, format_, v);
    // snprintf returns the length the whole text would need, or a negative number on failure, so
    // it is held to what text_ can contain.
    length_ = std::clamp(n, 0, static_cast<int>(sizeof text_) - 1);
    bits_ = bits;
    valid_ = true;
  }
  w.Write(std::string_view(text_, static_cast<size_t>(length_)));
}

void DumpOeTableHead(platform::TextWriter& w, int32_t frmlen, int32_t nt, const int32_t* koediv) {
  w.Write("frmlen=");
  w.Dec(frmlen);
  w.Write("\nnt=");
  w.Dec(nt);
  if (koediv != nullptr) {
    w.Write("\nkoediv=");
    w.Dec(*koediv);
  }
}

void DumpOeRows(platform::TextWriter& w, const uint32_t* oetable, int32_t nsub, int32_t nt,
                const char* cellEnd, const char* sumHead) {
  // The cells of a row are formatted straight into the writer's room, each followed by
  // cellEnd as the writer puts it in the file.
  std::string end;
  for (const char* c = cellEnd; *c != '\0'; ++c) {
    if (*c == '\n' && !w.IsBinary()) end += '\r';
    end += *c;
  }
  const size_t cellRoom = platform::kMaxFieldChars + end.size();
  for (int32_t r = 0; r < nsub; ++r) {
    uint32_t sum = 0;
    char* o = w.Reserve(static_cast<size_t>(std::max(nt, 0)) * cellRoom);
    for (int32_t k = 0; k < nt; ++k) {
      // With nt 16, row 256 starts at index 4096 and reads entry 4095 instead; such repeated cells
      // count in the sum too.
      const uint32_t v = oetable[std::clamp(r * nt + k, 0, kLastOeCell)];
      o += platform::FormatDec(o, static_cast<int32_t>(v), 4, ' ');
      std::memcpy(o, end.data(), end.size());
      o += end.size();
      sum += v;
    }
    w.Commit(o);
    w.Write(sumHead);
    w.Dec(static_cast<int32_t>(sum));
    w.Newline();
  }
}

void DumpFirstLines(platform::TextWriter& w, const OeGammaTables& t, const OeCalcState& s) {
  for (int32_t i = 0; i < 64; ++i) {
    // The low byte is taken as signed before the clamp: 200 becomes -56 and then 0.
    const int32_t sf = std::clamp<int32_t>(static_cast<int8_t>(t.rowOrder[i]), 0, 63);
    w.Dec(i, 2);
    w.Write("\t\t");
    w.Dec(s.firstline[0][sf]);
    w.Write("\t");
    w.Dec(s.firstline[1][sf]);
    w.Write("\t");
    w.Dec(s.firstline[2][sf]);
    w.Newline();
  }
}

void DumpHexLines(platform::TextWriter& w, const char* head, const uint32_t* words, int32_t count) {
  w.Write(head);
  // A negative count would turn into a huge size_t.
  if (count > 0) w.HexLines(words, static_cast<size_t>(count), 0xFFFFu, 4, true, "", "\n");
}

void DumpOthers(platform::TextWriter& w, const OeGammaTables& t, bool lshiftR0) {
  const auto line = [&w](const char* name, uint32_t v) {
    w.Write(name);
    w.Dec(static_cast<int32_t>(v));
    w.Newline();
  };
  line("gammamax=", t.gammamax);
  line("start=", t.start);
  line("step=", t.step);
  line("rshift=", t.rshift);
  if (lshiftR0) line("lshiftR0=", t.lshiftR0);
  line("minpuls=", t.minpuls);
}

void DumpGammaCodeHead(platform::TextWriter& w, const OeCalcState& s, int32_t i, uint32_t code) {
  w.Dec(i, 3, '0');
  w.Write("\t");
  w.Dec(s.stepSum[i], 5);
  w.Write("\t");
  w.Fixed(s.gammaTarget[i]);
  w.Write("\t");
  w.Fixed(s.gammaCurve[i]);
  w.Write("\t0x");
  w.Hex(static_cast<uint32_t>(TruncI32(s.gammaCurve[i])), 4, false);
  w.Write("\t0x");
  w.Hex(code, 4, false);
}

void DumpGammaCodes(platform::TextWriter& w, const OeCalcState& s, int32_t codeDiv) {
  for (int32_t i = 0; i < 256; ++i) {
    const int32_t code = static_cast<int32_t>(s.gammacode[i]);
    DumpGammaCodeHead(w, s, i, static_cast<uint32_t>(code));
    w.Write("\t");
    if (codeDiv == 0) {
      w.Dec(code / 64, 2, '0');
    } else {
      w.Dec(code / codeDiv, 2, '0');
      w.Write("\t");
      // codeDiv / 64 - 1 serves as a mask, so codeDiv has to be 64 times a power of two. Code 5000
      // with 256 gives 19, 2 and 8 (19 x 256 + 2 x 64 + 8); with codeDiv 0 it gives 78 and 8.
      w.Dec((code >> 6) & (codeDiv / 64 - 1), 1, '0');
    }
    w.Write("\t");
    w.Dec(code & 63, 2, '0');
    w.Newline();
  }
}

}  // namespace lp
