// The chip-22 engine listing. Its lines end in "\r\n", which the text writer makes CR CR LF.
#include "drivers/engines/oe_table_dump_id22.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "drivers/engines/oe_para_id22.h"
#include "drivers/state.h"

namespace lp {
namespace {

void Append(std::string& text, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

void Append(std::string& text, const char* format, ...) {
  char line[128];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n > 0) text.append(line, std::min<size_t>(static_cast<size_t>(n), sizeof line - 1));
}

void AppendSliceTable(std::string& text, const OeWorkId22& w) {
  // The rows the slice table can hold.
  const int32_t frames = std::clamp(w.frm, 0, kMaxFramesId22);
  const int32_t nt = std::clamp(w.nt, 0, kSlicesPerFrameId22);
  for (int32_t f = 0; f < frames; ++f) {
    Append(text, "%02d:", f);
    int32_t sum = 0;
    for (int32_t s = 0; s < nt; ++s) {
      const int32_t slice = w.nSlice[f * nt + s];
      Append(text, "\t%d", slice);
      sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(slice));
    }
    Append(text, "\t\t\t%d\r\n", sum);
  }
}

}  // namespace

int32_t DumpOeTableId22(platform::TextWriter* file) {
  if (file == nullptr || !file->IsOpen()) return 0;
  const OeWorkId22& w = OeParaId22;
  const OeOutputId22& t = OeTablesId22;
  std::string text;
  text.reserve(64 * 1024);
  Append(text, "nt=%d\r\nfrm=%d\r\nfrmlen=%d\r\ndismode=%d\r\ndiv=%d\r\n", w.nt, w.frm, w.frmlen,
         w.dismode, w.div);
  AppendSliceTable(text, w);
  text += "============16t16v1.2=============\r\n";
  for (int32_t i = 0; i < kLevelIndexesId22; ++i) {
    Append(text, "%04d:\t%05x\r\n", i, static_cast<unsigned>(t.nCode3072[i]));
  }
  text += "============dirt gamma=============\r\n";
  for (int32_t l = 0; l < kGreyLevelsId22; ++l) {
    Append(text, "%03d:\t%05x\t%6d\r\n", l, static_cast<unsigned>(t.nDirtCode[l]),
           t.nGammaTarget[l]);
  }
  file->Write(text);
  return 0;
}

}  // namespace lp
