// The chip-22 engine listing. Its lines end in "\r\n", which the text writer makes CR CR LF.
#include "drivers/engines/oe_table_dump_id22.h"

#include <algorithm>

#include "drivers/engines/oe_para_id22.h"
#include "drivers/state.h"

namespace lp {
namespace {

// Prints the stored chip-22 state as text and computes nothing but the row sums, so the listing
// shows what the last generation left in the two global records. DumpOeTableId22 checks the
// writer, binds both records, writes the scalar fields, and has WriteSliceTable print the frame
// rows before the code and grey tables follow.
void WriteSliceTable(platform::TextWriter& out, const OeWorkId22& w) {
  // The rows the slice table can hold.
  const int32_t frames = std::clamp(w.frm, 0, kMaxFramesId22);
  const int32_t nt = std::clamp(w.nt, 0, kSlicesPerFrameId22);
  for (int32_t f = 0; f < frames; ++f) {
    out.Dec(f, 2, '0');
    out.Write(":");
    int32_t sum = 0;
    for (int32_t s = 0; s < nt; ++s) {
      // Rows are packed nt entries apart, so the clamped nt is also the stride: with nt 40, row 2
      // starts at entry 80. At both limits the last index is 4031, inside the 8192 entries.
      const int32_t slice = w.nSlice[f * nt + s];
      out.Write("\t");
      out.Dec(slice);
      // Added as unsigned so that an oversized sum wraps instead of overflowing a signed value.
      sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(slice));
    }
    out.Write("\t\t\t");
    out.Dec(sum);
    out.Write("\r\n");
  }
}

void WriteNamed(platform::TextWriter& out, const char* name, int32_t value) {
  out.Write(name);
  out.Dec(value);
  out.Write("\r\n");
}

}  // namespace

int32_t DumpOeTableId22(platform::TextWriter* file) {
  if (file == nullptr || !file->IsOpen()) return 0;
  platform::TextWriter& out = *file;
  const OeWorkId22& w = OeParaId22;
  const OeOutputId22& t = OeTablesId22;
  WriteNamed(out, "nt=", w.nt);
  WriteNamed(out, "frm=", w.frm);
  WriteNamed(out, "frmlen=", w.frmlen);
  WriteNamed(out, "dismode=", w.dismode);
  WriteNamed(out, "div=", w.div);
  WriteSliceTable(out, w);
  out.Write("============16t16v1.2=============\r\n");
  for (int32_t i = 0; i < kLevelIndexesId22; ++i) {
    out.Dec(i, 4, '0');
    out.Write(":\t");
    out.Hex(t.nCode3072[i], 5, false);
    out.Write("\r\n");
  }
  out.Write("============dirt gamma=============\r\n");
  for (int32_t l = 0; l < kGreyLevelsId22; ++l) {
    out.Dec(l, 3, '0');
    out.Write(":\t");
    out.Hex(t.nDirtCode[l], 5, false);
    out.Write("\t");
    out.Dec(t.nGammaTarget[l], 6, ' ');
    out.Write("\r\n");
  }
  return 0;
}

}  // namespace lp
