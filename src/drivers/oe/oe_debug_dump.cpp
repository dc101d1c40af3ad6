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
#define LP_MODE "\xc4\xa3\xca\xbd\xa3\xba"                  // mode:
#define LP_SUBFRAMES "\xd7\xd3\xd6\xa1\xca\xfd\xa3\xba"     // sub-frames:
#define LP_BLACK_FACTOR "\xba\xda\xb3\xa1\xcf\xb5\xca\xfd"  // black-field factor
#define LP_SYSCLK "\xcf\xb5\xcd\xb3\xca\xb1\xd6\xd3"        // system clock
#define LP_COLON "\xa3\xba"
#define LP_FRAMERATE "\xd6\xa1\xc2\xca\xa3\xba"                               // frame rate:
#define LP_SCANS "\xc9\xa8\xc3\xe8\xca\xfd\xa3\xba"                           // scan count:
#define LP_RESERVE_COUNT "\xb3\xa1\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4\xca\xfd="  // frame reserve=
#define LP_SCAN_TIME "\xd2\xbb\xc9\xa8\xca\xb1\xbc\xe4"                       // one scan time
#define LP_FIELD_FREQ "\xb3\xa1\xc6\xb5"                                      // frame frequency
#define LP_RESERVE_TIME "\xb1\xa3\xc1\xf4\xca\xb1\xbc\xe4"                    // reserve time
#define LP_RESERVE "\xb1\xa3\xc1\xf4\xca\xfd"                                 // reserve
#define LP_SHIFT_CLOCKS \
  "\xd2\xbb\xc9\xa8\xd2\xc6\xce\xbb\xca\xb1\xd6\xd3\xca\xfd="  // shift clocks=
#define LP_BASE_PULSE "\xbb\xf9\xb4\xa1\xc2\xf6\xbf\xed="      // base pulse=
#define LP_HIGH_WORDS \
  "\xb8\xdf\xce\xbb"  \
  "oe24"              \
  "\xb5\xc4\xb8\xf6\xca\xfd="  // high oe24 words=

#define LP_SCAN_TIME_FORMAT                                                      \
  LP_SCAN_TIME "(sysclks)=(" LP_SYSCLK "%d/" LP_FIELD_FREQ "%d-" LP_RESERVE_TIME \
               "%d)*" LP_BLACK_FACTOR "%lf = %d\r\n"

// Lines shared by both listings: mode, sub-frames, black-field factor, clock, rate, scans.
void WriteSettings(platform::TextWriter& out, const OeDbgValues& v) {
  out.Printf(LP_MODE "%d\r\n", v.oemode);
  out.Printf(LP_SUBFRAMES "%d\r\n", v.subfrgs);
  out.Printf(LP_BLACK_FACTOR LP_COLON "%lf\r\n", v.deltak);
  out.Printf(LP_SYSCLK LP_COLON "%d\r\n", v.sysclk);
  out.Printf(LP_FRAMERATE "%d\r\n", v.framerate);
  out.Printf(LP_SCANS "%d\r\n", v.scannum);
}

void WriteTail(platform::TextWriter& out, const OeDbgValues& v) {
  out.Printf(LP_SHIFT_CLOCKS "%d\r\n", v.shiftbits);
  out.Printf(LP_BASE_PULSE "%d\r\n", v.hiplus);
  out.Printf(LP_HIGH_WORDS "%d\r\n", SatI32(int64_t{v.oehinum} * 2 / 3));
}

int32_t MdClocks(const OeDbgValues& v) { return SatI32(int64_t{v.shiftbits} * v.hiplus * 2); }

void WriteOnePass(platform::TextWriter& out, const OeDbgValues& v) {
  out.Printf("clkspscanbysysclk = %lf\r\n", v.clkspscan1);
  out.Printf("xiaoyin_plus = %d\r\n", v.xiaoyinPlus);
  out.Printf("basesysclks = %d\r\n", v.basesysclks1);
  out.Printf("input->hiplus = %d\r\n", v.hiplus1);
  out.Printf("clkspscanbysysclk = %lf\r\n", v.clkspscan1);
  out.Printf("leftfix = %d\r\n", v.leftfix);
  out.Printf("mdclks = %d\r\n", MdClocks(v));
  WriteSettings(out, v);
  out.Printf(LP_RESERVE_COUNT "%d\r\n", v.reserve);
  out.Printf(LP_SCAN_TIME_FORMAT, v.sysclk, v.framerate, v.reserve, v.deltak,
             TruncI32(v.clkspscan1));
  WriteTail(out, v);
}

void WriteTwoPass(platform::TextWriter& out, const OeDbgValues& v) {
  out.Printf("clkspscanbysysclk = %lf\r\n", v.clkspscan1);
  out.Printf("R0fix = %d\r\n", v.r0fix);
  out.Printf("xiaoyin_plus = %d\r\n", v.xiaoyinPlus);
  out.Printf("basesysclks = %d\r\n", v.basesysclks1);
  out.Printf("input->hiplus = %d\r\n", v.hiplus1);
  out.Printf("clkspscanbysysclk = %lf\r\n", v.clkspscan2);
  out.Printf("basesysclks = %d\r\n", v.basesysclks2);
  out.Printf("input->hiplus = %d\r\n", v.hiplus);
  out.Printf("leftfix = %d\r\n", v.leftfix);
  out.Printf("mdclks = %d\r\n", MdClocks(v));
  WriteSettings(out, v);
  // The 9958 reserves 360 clocks per base-pulse clock and edge on top of the 5000.
  const int32_t reserve = SatI32(int64_t{v.hiplus} * 720 + 5000);
  out.Printf(LP_RESERVE_COUNT LP_RESERVE "%d+360*%d=%d\r\n", 5000, SatI32(int64_t{v.hiplus} * 2),
             reserve);
  out.Printf(LP_SCAN_TIME_FORMAT, v.sysclk, v.framerate, reserve, v.deltak, TruncI32(v.clkspscan2));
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
