// The generation step of the 9937 (chip id 24). The image comes in two layouts: A (word 0 is
// 0) takes its clock list from the built-in list or "clknew.txt"; B computes the clock phase,
// the row timing, the frame-rate words and the current-step table, reads "9937para.txt" and
// writes "9937oe.txt". Both then select the clock mode, build the grey tables, write the dm
// tables and the register fields, and hand over to the driver block and the row decoder.
#include "drivers/oe/build_clock_oe_9937.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calibration/cc_9937.h"
#include "calibration/state.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/param_dumps.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/engines/clock_plan_9937.h"
#include "drivers/engines/gray_tables_9937.h"
#include "drivers/oe/dm_tables.h"
#include "drivers/registers/build_ic_registers.h"
#include "drivers/registers/start_scan_regs.h"
#include "drivers/state.h"
#include "ledparam/column.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/math.h"
#include "platform/text_file.h"
#include "platform/text_writer.h"
#include "regfields/reg_fields_9937.h"
#include "rowdecoder/row_chip_regs.h"
#include "scanprog/build_scan_prog.h"

namespace lp {
namespace {

// Turns the current timing state into register triples, grey tables and main-image words.
// BuildClockOe9937 at the end drives it: it snapshots the divisors, picks the layout, and passes
// the line length L from the planning step to the frame or scan words. The steps otherwise talk
// through globals, so their order matters. The N1_XY and N1_DELTA triples must stand before RowSum
// reads them, OePara9937 must be filled before SetPlanFields, and the phase walk then adjusts what
// SetPlanFields stored.
constexpr int32_t kColours = 3;
// At this version id the current-step table runs downwards from CURTABADDR, and words 566 to 568
// are left alone.
constexpr uint32_t kReversedVersion = 15;
// Entry 0 is the offset used in scaling, 1..9 are byte fields, 10..14 the XY values, 15 goes to
// word 12, and 16..20 and 21..25 are the separate green and blue XY values.
constexpr int32_t kClockValues = 26;
constexpr int32_t kScanFlags = 23;
constexpr int32_t kMaxScanField = 8191;  // bits 3..15 of a scan-block word

// The timing values every step divides by, as they stand when the step starts.
struct StepInput {
  const RefreshRatePara* candidate;
  int64_t d;       // shift-clock divider
  int64_t sub;     // nSubFrames
  int64_t repeat;  // nRepeatNum
  int64_t scan;
  int64_t field;     // frame rate
  int64_t sysClock;  // MHz
};

// Saturates at the int32 limits, so an oversized 64-bit result cannot change sign.
int32_t ToI32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// x limited to k from above; a negative value keeps only the low bits of k's width (its
// field's own bits), never ones over the neighbouring fields.
uint32_t Cap(int64_t x, int64_t k) {
  // With k = 63 the width is 6 bits: 70 becomes 63, and -1 keeps its six low bits, which is also
  // 63.
  if (x >= 0) return static_cast<uint32_t>(std::min(x, k));
  return FieldBits(x, static_cast<int32_t>(std::bit_width(static_cast<uint64_t>(k))));
}

int32_t I(uint32_t v) { return static_cast<int32_t>(v); }

// Words outside the main image are skipped silently, so callers may pass computed addresses. Just
// the low 16 bits of value are handed on.
void SetField(int64_t word, int32_t lo, int32_t hi, int64_t value) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, 0);
}

struct Phases {
  int32_t p[kColours];
  int32_t max;
};

// Fetches the three phases anew on each call. The maximum is what CalcRowTiming9937 aligns the
// colours to.
Phases DataPhases() {
  uint32_t v[kColours] = {0, 0, 0};
  ::GetDataPhase(&v[0], &v[1], &v[2]);
  Phases ph{};
  for (int32_t c = 0; c < kColours; ++c) ph.p[c] = ToI32(v[c]);
  ph.max = std::max({ph.p[0], ph.p[1], ph.p[2]});
  return ph;
}

bool TypeOf(std::initializer_list<uint32_t> types) {
  return std::find(types.begin(), types.end(), m_n9739Mode) != types.end();
}
bool LongRowType() { return TypeOf({21, 22, 24, 25}); }

// ---- Step 1

void SetDeltaAndBlack() {
  // Must run before RowSum, which counts N1_DELTA. A zero, negative or NaN setting fails the
  // comparison and gives 0.
  const double b = m_dErrorR[1];
  for (int32_t c = 0; c < kColours; ++c) {
    N1_DELTA.v[c] = b > 0 ? static_cast<uint32_t>(TruncI32(b)) : 0;
    BLACK_REM.v[c] = 1;
  }
}

// ---- Step 2, layout A clock list

// atoi of the text after the first "=" up to the next one: blanks, a sign, digits; saturates.
int32_t ValueAfterEquals(const std::string& line) {
  // The caller has already checked that the line holds an "=". The text "a=12=7" gives 12, and a
  // value without digits gives 0.
  size_t i = line.find('=') + 1;
  const size_t end = std::min(line.find('=', i), line.size());
  while (i < end && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < end && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  int64_t v = 0;
  for (; i < end && line[i] >= '0' && line[i] <= '9'; ++i) {
    // The magnitude stops at 2147483648, one above the int32 maximum, so the lowest negative value
    // survives; ToI32 brings a positive one down to 2147483647.
    v = std::min<int64_t>(v * 10 + (line[i] - '0'),
                          int64_t{std::numeric_limits<int32_t>::max()} + 1);
  }
  return ToI32(negative ? -v : v);
}

void ApplyClockList(const StepInput& in) {
  int32_t p[kClockValues] = {4,  12, 4,   4,  8, 5, 5,  5, 5,  5, 12, 0,  7,
                             16, 7,  217, 12, 0, 7, 16, 7, 12, 0, 7,  16, 7};
  // The long-row types differ from the built-in list in this one entry. A file value read later
  // for entry 15 replaces it.
  if (LongRowType()) p[15] = 169;
  int32_t count = kClockValues;
  bool fromFile = false;
  {
    platform::LineReader file(m_strAppFolder + "clknew.txt");
    if (file.IsOpen()) {
      fromFile = true;
      // Counts the values really read. A short file overwrites the front of the list and leaves
      // the built-in values behind it.
      count = 0;
      std::string line;
      while (count < kClockValues && file.Next(line)) {
        if (line.find('=') == std::string::npos) continue;  // no value on this line
        p[count++] = ValueAfterEquals(line);
      }
    }
  }
  int64_t q[kClockValues];
  q[0] = p[0];
  // Scales entries 1..9 by d / 6 around the offset p[0], so d = 6 leaves them unchanged. With p[0]
  // = 4, p[1] = 12 and d = 9, the result is 16 x 9 / 6 - 4 = 20.
  for (int32_t i = 1; i < 10; ++i) q[i] = ((int64_t{p[i]} + p[0]) * in.d) / 6 - p[0];
  for (int32_t i = 10; i < kClockValues; ++i) q[i] = p[i];
  // Values from the file are held to their fields' widths.
  auto byte = [&](int32_t i) { return fromFile ? (q[i] & 0xFF) : q[i]; };
  auto xy = [&](int32_t i) { return static_cast<uint32_t>(fromFile ? (q[i] & 31) : q[i]); };

  SetField(13, 0, 7, byte(1));
  SetField(13, 8, 15, byte(2));
  SetField(14, 0, 7, byte(3));
  SetField(14, 8, 15, byte(4));
  SetField(15, 0, 7, byte(5));
  SetField(15, 8, 15, byte(6));
  SetField(16, 0, 7, byte(7));
  SetField(16, 8, 15, byte(8));
  SetField(18, 0, 7, byte(9));
  // The list runs from XY4 down to XY0, so entry 10 goes to N1_XY4 and entry 14 to N1_XY0.
  RegFieldTriple* xyFields[5] = {&N1_XY4, &N1_XY3, &N1_XY2, &N1_XY1, &N1_XY0};
  for (int32_t c = 0; c < kColours; ++c) {
    for (int32_t f = 0; f < 5; ++f) xyFields[f]->v[c] = xy(10 + f);
  }
  // Kept as the card has always received it: this replaces word 12 after the packet counter.
  SetField(12, 0, 15, fromFile ? (q[15] & 0xFFFF) : q[15]);
  // Green and blue get their own XY values once more than 16 entries are available, which includes
  // the built-in list. With fewer, all three colours keep entries 10..14.
  if (count > 16) {
    for (int32_t f = 0; f < 5; ++f) {
      xyFields[f]->v[1] = xy(16 + f);
      xyFields[f]->v[2] = xy(21 + f);
    }
  }
}

// The clocks of a line that are not left for the grey tables, taken from red alone. The built-in
// list gives 12 + 0 + 7 + 16 + 7 = 42, plus 6 and N1_DELTA. The XY triples must already be set.
int32_t RowSum() {
  return I(N1_XY0.v[0]) + I(N1_XY1.v[0]) + I(N1_XY2.v[0]) + I(N1_XY3.v[0]) + I(N1_XY4.v[0]) +
         I(N1_DELTA.v[0]) + 6;
}

void GenerateTables(int32_t n, double errR) {
  const ModeRecord9937* row = &SelectedCandidate()->Mode9937;
  // SelectClockMode9937 fills OePara9937 first, because GenerateTables9937 builds its tables from
  // that record.
  SelectClockMode9937(static_cast<double>(n), I(m_nMinPulse), TruncI32(m_dR0Scale), row,
                      &OePara9937);
  GenerateTables9937(&OePara9937, &GrayTables9937, row, errR, m_dErrorB[0], dGammaPara);
}

// ---- Step 3, layout A period; returns L

int32_t PlanLayoutA(const StepInput& in) {
  const int64_t x = in.sysClock * 1000000 / in.field / in.scan / in.sub / in.repeat / in.d;
  // Truncating before multiplying keeps L a multiple of d, so L x 3 / d below is exact. With 100
  // MHz, field 60, scan 32, sub 16, repeat 1, d 5 and m_dDeltaK 1, x is 651 and L is 3255; n is
  // then 1953 minus RowSum.
  const int32_t L = ToI32(int64_t{TruncI32(static_cast<double>(x) * m_dDeltaK)} * in.d);
  const int32_t n = ToI32((int64_t{L} * 3) / in.d - RowSum());
  GenerateTables(n, m_dErrorR[0]);
  m_nGrayScaleFrac9937 = GrayTables9937.nStepFrac;
  return L;
}

// ---- Step 4, layout B

void WriteCurrentSteps() {
  const bool reversed = m_nVersionID == kReversedVersion;
  if (reversed) {
    uint32_t pad[kColours] = {0, 0, 0};
    GetMPad(&pad[0], &pad[1], &pad[2]);
    // In the reversed version a nonzero second pad value leaves the whole table, base words
    // included, as it stands.
    if (pad[1] != 0) return;
  }
  const int64_t base = CURTABADDR;
  for (int32_t c = 0; c < kColours; ++c) {
    const double e = 1.0 - CCPara9937[c] * CCPara9937[3 + c];
    // A zero e has no reciprocal, so the 15 steps of that colour are left out; its base word is
    // still written below.
    if (e != 0.0) {
      // b to the power 14 equals 1 / e², so the ratio (1 / e) / b^k falls geometrically from 1 / e
      // at k = 0 through 1 at k = 7 to e at k = 14.
      const double b = platform::Pow(1.0 / (e * e), 1.0 / 14.0);
      const double w = static_cast<double>(CURRW_R.v[c]);
      for (int32_t k = 0; k < 15; ++k) {
        // The step is the deviation from ratio 1, scaled by w. With e = 0.8 and w = 100, k = 0
        // gives 25, k = 7 gives 0, and k = 14 gives -19, stored as the byte 237.
        const double v = ((1.0 / e) / platform::Pow(b, k) - 1.0) * w + 0.5;
        // In both directions k = 0 lies farthest from the base, 45 words away, and k = 14 lies 3
        // words away. The colours sit side by side in groups of three.
        const int64_t word = reversed ? base - 3 * (15 - k) + c : base + 3 * (15 - k) + c;
        if (!InMainImage(word)) continue;
        SetMainWord(word, static_cast<uint16_t>(static_cast<uint32_t>(TruncI32(v)) & 0xFFu));
        // Must follow SetMainWord, which replaces the whole word and would clear these bits.
        SetField(word, 8, 10, 6);
      }
    }
    if (InMainImage(base + c)) SetMainWord(base + c, reversed ? 7 : 0);
    SetField(base + c, 8, 10, 6);
  }
}

void WriteFrameRateWords(const StepInput& in, int32_t L) {
  const int64_t fr = in.field;
  // F is the smallest multiple of the frame rate that reaches 480; a rate above 480 is used as it
  // is. Rate 60 gives 480 and rate 100 gives 500, so word 24 receives F / fr - 1 = 7 or 4.
  const int64_t F = fr > 480 ? fr : ((480 + fr - 1) / fr) * fr;
  SetField(25, 0, 9, Cap(F / 15 - 1, 1023));
  const uint16_t u =
      static_cast<uint16_t>(TruncLow16(1000000.0 / static_cast<double>(F) * 125 / 64) - 7);
  // The value is split over two words, low six bits first. For F = 480, u is 4069 - 7 = 4062,
  // which puts 30 here and 63 into word 26.
  SetField(25, 10, 15, u & 63);
  SetField(26, 0, 9, (u >> 6) & 1023);
  // Split in two groups of five bits. With L = 3255 and d = 5 the value is 162 x 2 + 30 = 354,
  // stored as 2 in word 27 and 11 in word 28.
  const int64_t v = ((int64_t{L} * in.d * 10) / 1000) * 2 + 30;
  SetField(27, 11, 15, v & 31);
  SetField(28, 0, 4, (v >> 5) & 31);
  SetField(24, 9, 12, F / fr - 1);
}

void WriteErrorWords() {
  SetField(16, 14, 15, Cap(TruncI32(m_dErrorB[2]), 3));
  // Bits 0 and 1 of green's value, also of a negative one.
  const int32_t g = TruncI32(m_dErrorG[2]);
  SetField(17, 0, 0, g & 1);
  SetField(13, 5, 5, (g >> 1) & 1);
  SetField(13, 6, 7, Cap(TruncI32(m_dErrorR[2]), 3));
}

void WriteDividerWords(const StepInput& in) {
  for (int32_t c = 0; c < kColours; ++c) {
    NWR_INI.v[c] = in.d < 9 ? 3 : 2;
    NWR_INI1.v[c] = in.d < 9 ? 1 : 0;
    NWR_INI0.v[c] = 0;
  }
  int32_t w23 = 0;
  int32_t w29 = 2;
  if (in.d == 5) {
    w29 = 0;
    // With a nonzero card id, 32 scans of 320 make exactly 10240 and still select 2; anything
    // larger selects 1. The product is formed in 64 bits.
    w23 = m_nControlCardID == 0 ? 1 : (int64_t{m_nScanNum} * m_nShiftLen <= 10240 ? 2 : 1);
  } else if (in.d == 6 || in.d == 7) {
    w23 = m_nControlCardID == 0 ? 1 : 0;
  }
  SetField(23, 8, 10, w23);
  SetField(29, 12, 15, w29);
}

// Follows the hioepara and hioerpara pointers, so it must run after GenerateTables has filled
// OePara9937. If the file cannot be opened, the listing is skipped and the generation goes on.
void WriteOeDump() {
  platform::TextWriter out(m_strAppFolder + "9937oe.txt", "w");
  if (!out.IsOpen()) return;
  const test_zq9937_oe_para& p = OePara9937;
  const HioePara9937& h = *p.hioepara;
  const HioeRPara9937& s = *p.hioerpara;
  // "<prefix><name>= <value>" lines.
  const auto line = [&out](const char* prefix, const char* name, int32_t value) {
    out.Write(prefix);
    out.Write(name);
    out.Write("= ");
    out.Dec(value);
    out.Newline();
  };
  out.Write("test_zq9937_oe_para.hioefrgs=");
  out.Dec(p.hioefrgs);
  out.Write("\ntest_zq9937_oe_para.lastoe=");
  out.Dec(p.lastoe);
  out.Write("\n\n");
  const struct {
    const char* name;
    int32_t value;
  } head[] = {{"hioesum", h.hioesum}, {"totaloefix", h.totaloefix}, {"subfrgs", h.subfrgs},
              {"start0", h.start0},   {"intv0", h.intv0},           {"start1", h.start1},
              {"intv1", h.intv1}};
  for (const auto& f : head) line("test_zq9937_oe_para.hioepara->", f.name, f.value);
  for (int32_t i = 0; i < kOeSegments9937; ++i) {
    out.Write("test_zq9937_oe_para.hioepara->oetbl[");
    out.Dec(i);
    out.Write("]= ");
    out.Dec(h.oetbl[i]);
    out.Newline();
  }
  out.Write("\n");
  const struct {
    const char* name;
    int32_t value;
  } summary[] = {{"hioesum", s.hioesum}, {"start0r", s.start0r}, {"start0len", s.start0len},
                 {"intv0r", s.intv0r},   {"start1r", s.start1r}, {"start1len", s.start1len},
                 {"intv1r", s.intv1r}};
  for (const auto& f : summary) line("test_zq9937_oe_para.hioerpara->", f.name, f.value);
}

// Returns L.
int32_t PlanLayoutB(const StepInput& in) {
  // Plans in two passes: a draft line length fixes the clock multiplier r, then the phase time
  // that depends on r is taken off the frame and the final length is computed.
  const int64_t perFrame = in.sysClock * 1000000 / in.field;
  const double lineClocks = static_cast<double>(perFrame) / static_cast<double>(in.scan) /
                            static_cast<double>(in.sub) / static_cast<double>(in.repeat) /
                            static_cast<double>(in.d);
  const int64_t L0 = int64_t{TruncI32(lineClocks * m_dDeltaK)} * in.d;
  const int64_t z = (L0 * 3) / in.d;
  // Picks r so that a line, counted in thirds of d and divided by r, stays below 508. A z of 508
  // keeps r at 1, 509 gives 2, and 1953 gives 4.
  const int32_t r = z > 508 ? ToI32(z / 508 + 1) : 1;
  const int32_t ph = CalcClockPhase9937(r);
  // The phase time and one further microsecond, which is sysClock clocks, come off once per frame
  // before it is shared among the lines.
  const double T = (static_cast<double>(in.sysClock) * 1000000.0 / static_cast<double>(in.field) -
                    ph - static_cast<double>(in.sysClock)) /
                   static_cast<double>(in.scan) / static_cast<double>(in.sub) /
                   static_cast<double>(in.repeat) * m_dDeltaK;
  // Sets N1_XY4, N1_XY1 and N1_XY0, which RowSum adds up below, so it cannot move further down.
  CalcRowTiming9937(r);
  const int64_t D = in.d * r;
  const int64_t L = (int64_t{TruncI32(T)} / D) * D;
  const int64_t full = (L * 3) / D;
  const int32_t n = ToI32(std::max<int64_t>(full - RowSum(), 64));
  m_nBrightUtilization = full == 0 ? 0 : TruncI32(n / static_cast<double>(full) * 100.0);
  // Counts, in units of D, the clocks that rounding L down loses over the sub-frames. With T =
  // 3250, D = 20 and 16 sub-frames, L is 3240 and g is 10 x 16 / 20 = 8.
  const int32_t g =
      TruncI32((T - static_cast<double>(L)) * static_cast<double>(in.sub) / static_cast<double>(D));
  SetField(22, 4, 9, Cap(g, 63));
  SetField(24, 2, 8, Cap(D, 127));
  // The three bits of the repeat count minus one go to three different words. A count of 6 gives
  // binary 101: set in word 13, clear in word 34, set in word 39.
  const int64_t rep = in.repeat - 1;
  SetField(13, 1, 1, (rep >> 2) & 1);
  SetField(34, 1, 1, (rep >> 1) & 1);
  SetField(39, 11, 11, rep & 1);
  WriteFrameRateWords(in, ToI32(L));
  if (m_nVersionID != kReversedVersion) {
    for (int64_t w = 566; w <= 568; ++w) SetField(w, 14, 15, 3);
  }
  ReadCCParaFile9937();
  WriteCurrentSteps();
  WriteErrorWords();
  WriteDividerWords(in);
  // A negative red error is raised to 0 here, whereas layout A passes it on unchanged.
  GenerateTables(n, std::max(m_dErrorR[0], 0.0));
  // Stored once the record has been filled; SetPlanFields later turns it into PLL_DIV as r - 1.
  OePara9937.nClkMul = static_cast<uint32_t>(r);
  m_nGrayScaleFrac9937 = GrayTables9937.nStepFrac;
  WriteOeDump();
  return ToI32(L);
}

// ---- Step 5, dm tables

void StoreGrayDmTables() {
  const GrayTable9937& t = GrayTables9937;
  if (m_n65535Align == 1) StoreDmTables(t.nRawDm0, t.nRawDm1, t.nRawDm2);
  else StoreDmTables(t.nScaledDm0, t.nScaledDm1, t.nScaledDm2);
}

// ---- Step 6, register fields

uint32_t BlankShut(uint32_t segments) {
  // Bit 7 is forced on before the correction is added: 40 segments and a correction of 3.5 give 39
  // + 128 + 3.5, cut to 170. The sum is limited to 255 before it is converted.
  const double v = static_cast<double>((I(segments) - 1) | 0x80) + m_dErrorG[0];
  return Cap(TruncI32(std::min(v, 255.0)), 255);
}

// Many of these fields hold a count minus one, while the interval, length and group-count fields
// hold the plain value. Each cap is the largest value accepted for its field. The three colours
// start out equal; in layout A, WalkDataPhase then changes green and blue.
void SetPlanFields() {
  const test_zq9937_oe_para& p = OePara9937;
  const LowGrayRow9937& low = *p.pLowGray;
  const HioePara9937& h = *p.hioepara;
  const HioeRPara9937& s = *p.hioerpara;
  RegFieldTriple* steps[7] = {&N1_D11, &N1_D12, &N1_D13, &N1_D14, &N1_D15, &N1_D16, &N1_D17};
  RegFieldTriple* counts[8] = {&NF10, &NF11, &NF12, &NF13, &NF14, &NF15, &NF16, &NF17};
  for (int32_t c = 0; c < kColours; ++c) {
    NF0.v[c] = Cap(int64_t{m_nMinPulse} - 1, 15);
    for (int32_t g = 1; g < 8; ++g) steps[g - 1]->v[c] = Cap(low.nStep[g] - 1, g <= 4 ? 3 : 7);
    NF2.v[c] = Cap(low.nR0 - 1, 63);
    N1_D20_INI.v[c] = Cap(h.start0 - 1, 31);
    N1_D20_STEP.v[c] = Cap(h.intv0, 3);
    N1_D21_INI.v[c] = Cap(h.start1 - 1, 7);
    N1_D21_STEP.v[c] = Cap(h.intv1, 3);
    N1_END.v[c] = Cap(p.lastoe - 1, 31);
    N2_MAX.v[c] = Cap(p.hioefrgs, 63);
    // Uses the already limited N2_MAX, so that assignment has to come first.
    P_BLSHUT_C.v[c] = BlankShut(N2_MAX.v[c]);
    P_BLSHUT_C_C.v[c] = P_BLSHUT_C.v[c];
    for (int32_t g = 0; g < 8; ++g)
      counts[g]->v[c] = Cap(low.nCount[g], g == 0 ? 63 : (g <= 4 ? 15 : 7));
    PLL_DIV.v[c] = Cap(int64_t{p.nClkMul} - 1, 7);
    N1_D21_INI_C.v[c] = Cap(s.start1r, 7);
    N1_D21_STEP_START1.v[c] = Cap(s.start1len, 31);
    N1_D20_INI_C.v[c] = Cap(s.start0r, 31);
    N1_D20_STEP_START0.v[c] = Cap(s.start0len, 31);
    N_DIS.v[c] = Cap(s.hioesum, 511);
  }
}

// ---- Step 7A, layout A frame words

void WriteFrameWordsA(const StepInput& in, int32_t L) {
  if (TypeOf({6, 7, 8})) {
    const double k = m_n9739Mode == 7 ? 16.0 : 8.0;
    // Dividing as floating point and rounding up counts a partly filled block: 50 lines in blocks
    // of 16 make 4, stored as 3.
    SetField(5, 0, 4, Cap(static_cast<int64_t>(std::ceil(m_nTotalLine / k)) - 1, 31));
  }
  SetField(5, 8, 14, Cap(in.sub * in.repeat - 1, 127));
  int32_t sum = 0;
  for (int64_t w = 13; w <= 16; ++w) sum += (MainWord(w) & 0xFF) + (MainWord(w) >> 8);
  sum += (MainWord(18) & 0xFF) + 10 * (MainWord(19) & 15);
  // Word 17 takes what remains of L after the clock bytes and ten times the low four bits of word
  // 19, so those words must be final by now. The result is kept modulo 65536.
  SetMainWord(17, static_cast<uint16_t>(L - sum));
}

// ---- Step 7B, layout B scan-block words

struct ScanFlagRule {
  std::initializer_list<uint32_t> types;
  std::initializer_list<std::pair<int32_t, int32_t>> cleared;  // flag ranges set to 0
  int32_t last;  // the word that takes the remaining clocks
};

// The first rule that lists the type applies. A type found in none keeps every flag at 1 and word
// 12 as the remainder word.
const ScanFlagRule kScanFlagRules[] = {
    {{21, 22, 24, 25}, {{0, 3}, {12, 17}}, 17},
    {{9}, {{0, 3}, {5, 5}, {9, 10}, {12, 12}, {14, 22}}, 12},
    {{3, 4}, {{0, 3}, {5, 5}, {9, 10}, {12, 22}}, 12},
    {{13}, {{0, 3}, {8, 10}, {12, 12}, {14, 22}}, 12},
    {{12, 14, 15, 16, 17, 18, 19}, {{0, 3}, {5, 5}, {9, 10}, {12, 12}, {14, 22}}, 12},
};

void WriteScanBlockB(int32_t L) {
  int32_t a[kScanFlags];
  std::fill(a, a + kScanFlags, 1);
  int32_t j = 12;
  for (const ScanFlagRule& rule : kScanFlagRules) {
    if (!TypeOf(rule.types)) continue;
    for (const auto& [from, to] : rule.cleared) std::fill(a + from, a + to + 1, 0);
    j = rule.last;
    break;
  }
  const int64_t scan = SCANADDR;
  for (int32_t i = 0; i < kScanFlags; ++i) SetField(scan + i, 2, 2, a[i]);
  BuildScanProgram();
  const int64_t oeHi = m_nOEHiLevel;
  for (int32_t i = 1; i <= 23; ++i) {
    if (i == 11) continue;  // the row timing wrote it
    // Fields hold clocks minus one: m_nOEHiLevel = 10 stores 19 for 20 clocks. Words 5 and 6 take
    // their configured times directly.
    const int64_t v = i == 5 ? m_nColReleaseTime : (i == 6 ? m_nRowDownTime : 2 * oeHi - 1);
    SetField(scan + i, 3, 15, Cap(v, kMaxScanField));
  }
  SetField(scan, 3, 15, Cap(31 * oeHi + 48, kMaxScanField));
  // Adds the 1 back to each stored field to get real clocks. Words 4 to 11 and 13 must be written
  // before this, including word 11 from CalcRowTiming9937.
  int64_t sum = 1 + (MainWord(scan + 13) >> 3);
  for (int64_t i = 4; i <= 11; ++i) sum += 1 + (MainWord(scan + i) >> 3);
  if (LongRowType()) sum += 8 * oeHi;
  // Replaces the default the loop gave word j with the rest of the line, again less one.
  SetField(scan + j, 3, 15, Cap(L - sum - 1, kMaxScanField));
}

// ---- Step 8, data-phase walk

struct Walk {
  int32_t a;
  int32_t last;
};

// Takes phase clocks off the end of the chain; an even remainder is made odd at one clock less
// of phase. The walk stops at the first segment.
Walk WalkPhase(int32_t* phase) {
  // The result holds the segments left and the length of the last one. For 3 segments with lastoe
  // 9 and oetbl[1] = 16, a phase of 12 uses up the 9 and takes 3 off the 16, leaving 2 segments
  // and a last length of 13. A phase of 13 would leave 12, so the length becomes 13 and the phase
  // drops to 12.
  const test_zq9937_oe_para& p = OePara9937;
  Walk w{p.hioefrgs, p.lastoe};
  int32_t rem = *phase;
  for (int32_t step = 0; step < p.hioefrgs; ++step) {
    if (rem < w.last) {
      w.last -= rem;
      if (w.last % 2 == 0) {
        w.last += 1;
        *phase -= 1;
      }
      break;
    }
    if (w.a < 2) break;
    rem -= w.last;
    w.last = p.hioepara->oetbl[w.a - 2];
    w.a -= 1;
  }
  return w;
}

void WalkDataPhase(bool layoutA) {
  const Phases ph = DataPhases();
  // Keeps red's N1_XY0 plus the phase within 31.
  const int32_t limit = 31 - I(N1_XY0.v[0]);
  int32_t p1 = std::min(ph.p[1], limit);
  int32_t p2 = std::min(ph.p[2], limit);
  const Walk green = WalkPhase(&p1);
  const Walk blue = WalkPhase(&p2);
  // Layout B keeps its triples: CalcRowTiming9937 has already added each colour's phase to N1_XY0.
  if (!layoutA) return;
  // Adds the phase as WalkPhase returned it, possibly one less, so that the delay matches the
  // shortened chain.
  N1_XY0.v[1] = static_cast<uint32_t>(I(N1_XY0.v[0]) + p1);
  N1_XY0.v[2] = static_cast<uint32_t>(I(N1_XY0.v[0]) + p2);
  N1_END.v[1] = static_cast<uint32_t>(green.last - 1);
  N1_END.v[2] = static_cast<uint32_t>(blue.last - 1);
  N2_MAX.v[1] = static_cast<uint32_t>(green.a);
  N2_MAX.v[2] = static_cast<uint32_t>(blue.a);
  // Without step 6's limit; above 255 it saturates.
  for (int32_t c = 0; c < kColours; ++c) {
    const double v = static_cast<double>((I(N2_MAX.v[c]) - 1) | 0x80) + m_dErrorG[0];
    P_BLSHUT_C.v[c] = Cap(TruncI32(v), 255);
  }
}

// ---- Steps 10 and 11

void CommitSummary(const RefreshRatePara& c) {
  // Belongs at the end, because StepInput and CalcRowTiming9937 take their sub-frame and repeat
  // counts from m_DefaultPara as it stood before this update.
  m_DefaultPara.nUsePercent = c.nUsePercent;
  m_DefaultPara.nRepeatNum = c.nRepeatNum;
  m_DefaultPara.nRefreshRateHi = c.nRefreshRateHi;
  m_DefaultPara.nRefreshRateLo = c.nRefreshRateLo;
  m_DefaultPara.nSubFrames = c.Mode9937.nSubFrames;
  m_DefaultPara.nFamilyA = c.Mode9937.nRefreshFactor;
  SetMainWord(1001, static_cast<uint16_t>(m_nGammaStart));
  SetMainWord(1002, static_cast<uint16_t>(m_nGammaMax));
  SetMainWord(1004, static_cast<uint16_t>(c.nRefreshRateLo));
  SetMainWord(1005, static_cast<uint16_t>(m_DefaultPara.nFamilyA << 8));
  SetField(1006, 0, 7, int64_t{m_DefaultPara.nRepeatNum} - 1);
}

}  // namespace

int32_t CalcClockPhase9937(int32_t r) {
  const Phases ph = DataPhases();
  const int64_t d = m_nShiftClockDiv;
  const int64_t t1 = ((int64_t{ph.max} * r + 92) * d) / 3;
  const int64_t t2 = 40 * int64_t{m_nOEHiLevel} + 32;
  const int64_t f = t1 < t2 ? 1 : 0;
  const int64_t a = t2 > t1 ? t2 - t1 : t1 - t2;
  // Expresses the gap between the two times in units of 3 x d, rounded up when t1 is the shorter
  // and down otherwise; e is the rounding error. With phase maximum 4, r = 4, d = 5 and
  // m_nOEHiLevel = 6, t1 is 180 and t2 is 272. The gap of 92 gives k = 7 and e = 105 - 92 = 13,
  // and 272 is returned.
  const int64_t k =
      d == 0 ? f : TruncI64(static_cast<double>(a) / static_cast<double>(d) / 3.0) + f;
  const int64_t diff = k * d * 3 - a;
  const int64_t e = diff < 0 ? -diff : diff;
  SetField(21, 0, 4, (f << 4) | std::min<int64_t>(k, 15));
  SetField(21, 5, 9, e & 31);
  SetField(28, 8, 10, (e >> 5) & 7);
  return ToI32(std::max(t1, t2));
}

void CalcRowTiming9937(int32_t r) {
  const int64_t d = m_nShiftClockDiv;
  const int64_t oeHi = m_nOEHiLevel;
  const int64_t base = DivOrZero<int64_t>(DivOrZero<int64_t>(12 * oeHi, d), r);
  const Phases ph = DataPhases();
  const bool wideDelay = m_nAlias29 != 0 || m_nAlias25 != 0;
  for (int32_t c = 0; c < kColours; ++c) {
    // A colour with a smaller phase gets a longer XY4, so that XY4 plus phase equals base + max
    // for each colour, unless the cap of 31 cuts in.
    N1_XY4.v[c] = Cap(base + ph.max - ph.p[c], 31);
    N_DLY_CRAM.v[c] = Cap(ph.p[c], wideDelay ? 31 : 15);
  }
  const double t = static_cast<double>(base + I(N1_XY3.v[0]) + I(N1_XY2.v[0]) + 14) *
                   static_cast<double>(d) * r / 3.0;
  const double h = 15.0 * static_cast<double>(oeHi);
  // When the row falls short of h, k is the number of extra clocks needed, one more than the
  // truncated quotient. For m_nOEHiLevel 20, d 5, r 4, XY3 0 and XY2 7, t is 220 and h is 300, so
  // k is 13. When t exceeds h, the surplus goes into e instead.
  const int64_t k =
      h > t && d != 0 && r != 0 ? TruncI64((h - t) * 3 / static_cast<double>(d) / r) + 1 : 0;
  const int64_t e = t > h ? TruncI64(t - h) : 0;
  const int64_t f =
      std::max<int64_t>(int64_t{m_DefaultPara.nFamilyA} -
                            int64_t{m_DefaultPara.nSubFrames} * m_DefaultPara.nRepeatNum + 2,
                        0);
  // N1_XY1 holds at most 31, so the excess of k + 10 moves into N1_XY0: k = 25 fills XY1 with 31
  // and passes 4 on.
  const int64_t x = k + 10 < 32 ? 0 : k - 21;
  const bool alias = m_nAlias27 != 0 || wideDelay;
  for (int32_t c = 0; c < kColours; ++c) {
    N1_XY1.v[c] = Cap(k + 10, 31);
    N1_XY0.v[c] = Cap(ph.p[c] + f + x, 31);
    if (alias) {
      // Chosen so that N1_DELTA_FS plus N1_XY0_FS equals N1_DELTA plus N1_XY0 as long as the
      // difference is not negative.
      N1_XY0_FS.v[c] = Cap(int64_t{N1_DELTA.v[c]} + N1_XY0.v[c] - int64_t{N1_DELTA_FS.v[c]},
                           std::numeric_limits<int32_t>::max());
    }
  }
  SetField(int64_t{SCANADDR} + 11, 3, 15, Cap(e - 1 + 2 * oeHi, kMaxScanField));
}

void BuildClockOe9937() {
  const RefreshRatePara* candidate = SelectedCandidate();
  if (candidate == nullptr) return;
  const StepInput in{candidate,
                     m_nShiftClockDiv,
                     m_DefaultPara.nSubFrames,
                     m_DefaultPara.nRepeatNum,
                     m_nScanNum,
                     m_nFieldFrequence,
                     m_nSysClock};
  // These values are divisors in the steps below, so a zero ends the run before the first register
  // triple or image word is written.
  if (in.d == 0 || in.sub == 0 || in.repeat == 0 || in.scan == 0 || in.field == 0) return;
  const bool layoutA = MainWord(0) == 0;

  SetDeltaAndBlack();  // 1
  int32_t L = 0;
  if (layoutA) {
    ApplyClockList(in);   // 2
    L = PlanLayoutA(in);  // 3
  } else {
    L = PlanLayoutB(in);  // 4
  }
  StoreGrayDmTables();                   // 5
  SetPlanFields();                       // 6
  if (layoutA) WriteFrameWordsA(in, L);  // 7A
  else WriteScanBlockB(L);               // 7B
  // Must follow SetPlanFields, which would otherwise overwrite the green and blue end and segment
  // values stored here.
  WalkDataPhase(layoutA);                // 8
  BuildIcRegisters();                    // 9
  BuildRowChipRegs6619();
  SetStartScanRegs6619();
  CommitSummary(*candidate);  // 10, 11
  ApplyRegOverrides();        // 12
  LoadTestParamBuffers();
  DumpParamBuffers();
}

}  // namespace lp
