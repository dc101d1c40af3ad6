// The OE engine listings "9953dbg.txt", "9950dbg.txt" and "9958dbg.txt". The labels are in
// the GBK code page; the 18-line files go through the text-mode writer (so their "\r\n"
// becomes CR CR LF), the 9958 file is written as bytes.
#include "drivers/oe/oe_debug_dump.h"

#include "core/numeric.h"
#include "drivers/oe/oe_engine_steps.h"
#include "platform/text_file.h"

namespace lp {
namespace {

using oe_steps::SatI32;

// GBK labels.
#define LP_MODE          "\xc4\xa3\xca\xbd\xa3\xba"          // mode:
#define LP_SUBFRAMES     "\xd7\xd3\xd6\xa1\xca\xfd\xa3\xba"  // sub-frames:
#define LP_BLACK_FACTOR  "\xba\xda\xb3\xa1\xcf\xb5\xca\xfd"  // black-field factor
#define LP_SYSCLK        "\xcf\xb5\xcd\xb3\xca\xb1\xd6\xd3"  // system clock
#define LP_COLON         "\xa3\xba"
#define LP_FRAMERATE     "\xd6\xa1\xc2\xca\xa3\xba"                           // frame rate:
#define LP_SCANS         "\xc9\xa8\xc3\xe8\xca\xfd\xa3\xba"                   // scan count:
#define LP_RESERVE_COUNT "\xb3\xa1\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4\xca\xfd="  // frame reserve=
#define LP_SCAN_TIME     "\xd2\xbb\xc9\xa8\xca\xb1\xbc\xe4"                   // one scan time
#define LP_FIELD_FREQ    "\xb3\xa1\xc6\xb5"                                   // frame frequency
#define LP_RESERVE_TIME  "\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4"                   // reserve time
#define LP_RESERVE       "\xb1\xa3\xc1\xf4\xca\xfd"                           // reserve
#define LP_SHIFT_CLOCKS \
  "\xd2\xbb\xc9\xa8\xd2\xc6\xce\xbb\xca\xb1\xd6\xd3\xca\xfd="  // shift clocks=
#define LP_BASE_PULSE "\xbb\xf9\xb4\xa1\xc2\xf6\xbf\xed="      // base pulse=
#define LP_HIGH_WORDS \
  "\xb8\xdf\xce\xbb"  \
  "oe24"              \
  "\xb5\xc4\xb8\xf6\xca\xfd="  // high oe24 words=

// label, the value, CR LF as given (the file's own line end).
void Line(platform::TextWriter& out, const char* label, int32_t value) {
  out.Write(label);
  out.Dec(value);
  out.Write("\r\n");
}

// label, the value as "%lf", CR LF as given.
void Line(platform::TextWriter& out, const char* label, double value) {
  out.Write(label);
  out.Fixed(value);
  out.Write("\r\n");
}

// "one scan time(sysclks)=(clock c/frame rate f-reserve r)*factor k = n".
void WriteScanTime(platform::TextWriter& out, const OeDbgValues& v, int32_t reserve,
                   double clkspscan) {
  out.Write(LP_SCAN_TIME "(sysclks)=(" LP_SYSCLK);
  out.Dec(v.sysclk);
  out.Write("/" LP_FIELD_FREQ);
  out.Dec(v.framerate);
  out.Write("-" LP_RESERVE_TIME);
  out.Dec(reserve);
  out.Write(")*" LP_BLACK_FACTOR);
  out.Fixed(v.deltak);
  out.Write(" = ");
  out.Dec(TruncI32(clkspscan));
  out.Write("\r\n");
}

// Lines shared by both listings: mode, sub-frames, black-field factor, clock, rate, scans.
void WriteSettings(platform::TextWriter& out, const OeDbgValues& v) {
  Line(out, LP_MODE, v.oemode);
  Line(out, LP_SUBFRAMES, v.subfrgs);
  Line(out, LP_BLACK_FACTOR LP_COLON, v.deltak);
  Line(out, LP_SYSCLK LP_COLON, v.sysclk);
  Line(out, LP_FRAMERATE, v.framerate);
  Line(out, LP_SCANS, v.scannum);
}

void WriteTail(platform::TextWriter& out, const OeDbgValues& v) {
  Line(out, LP_SHIFT_CLOCKS, v.shiftbits);
  Line(out, LP_BASE_PULSE, v.hiplus);
  Line(out, LP_HIGH_WORDS, SatI32(int64_t{v.oehinum} * 2 / 3));
}

int32_t MdClocks(const OeDbgValues& v) { return SatI32(int64_t{v.shiftbits} * v.hiplus * 2); }

void WriteOnePass(platform::TextWriter& out, const OeDbgValues& v) {
  Line(out, "clkspscanbysysclk = ", v.clkspscan1);
  Line(out, "xiaoyin_plus = ", v.xiaoyinPlus);
  Line(out, "basesysclks = ", v.basesysclks1);
  Line(out, "input->hiplus = ", v.hiplus1);
  Line(out, "clkspscanbysysclk = ", v.clkspscan1);
  Line(out, "leftfix = ", v.leftfix);
  Line(out, "mdclks = ", MdClocks(v));
  WriteSettings(out, v);
  Line(out, LP_RESERVE_COUNT, v.reserve);
  WriteScanTime(out, v, v.reserve, v.clkspscan1);
  WriteTail(out, v);
}

void WriteTwoPass(platform::TextWriter& out, const OeDbgValues& v) {
  Line(out, "clkspscanbysysclk = ", v.clkspscan1);
  Line(out, "R0fix = ", v.r0fix);
  Line(out, "xiaoyin_plus = ", v.xiaoyinPlus);
  Line(out, "basesysclks = ", v.basesysclks1);
  Line(out, "input->hiplus = ", v.hiplus1);
  Line(out, "clkspscanbysysclk = ", v.clkspscan2);
  Line(out, "basesysclks = ", v.basesysclks2);
  Line(out, "input->hiplus = ", v.hiplus);
  Line(out, "leftfix = ", v.leftfix);
  Line(out, "mdclks = ", MdClocks(v));
  WriteSettings(out, v);
  // The 9958 reserves 360 clocks per base-pulse clock and edge on top of the 5000.
  const int32_t reserve = SatI32(int64_t{v.hiplus} * 720 + 5000);
  out.Write(LP_RESERVE_COUNT LP_RESERVE "5000+360*");
  out.Dec(SatI32(int64_t{v.hiplus} * 2));
  out.Write("=");
  out.Dec(reserve);
  out.Write("\r\n");
  WriteScanTime(out, v, reserve, v.clkspscan2);
  WriteTail(out, v);
}

}  // namespace

void OeDbgText(const char* fileName, OeDbgLayout layout, const OeDbgValues& v) {
  if (fileName == nullptr) return;
  platform::TextWriter out(fileName, layout == OeDbgLayout::kTwoPass ? "wb" : "w");
  if (!out.IsOpen()) return;
  if (layout == OeDbgLayout::kTwoPass) {
    WriteTwoPass(out, v);
  } else {
    WriteOnePass(out, v);
  }
}

}  // namespace lp
