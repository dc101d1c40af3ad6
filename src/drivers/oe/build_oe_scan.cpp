// The OE and scan generation steps of the field-map chips. One skeleton runs the steps in
// order; each chip is a member that lists its differences: engine block, descriptor slot,
// OEL_SET files and defaults, register-field table, current steps, the order of the scan
// table writes and of the driver block, scan program and commit, and its timing words.
#include "drivers/oe/build_oe_scan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "core/bit_string.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/param_dumps.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/oe/dm_tables.h"
#include "drivers/oe/oe_engine_6853_9950.h"
#include "drivers/oe/oe_engine_9953.h"
#include "drivers/oe/oe_engine_9958.h"
#include "drivers/registers/build_ic_registers.h"
#include "drivers/state.h"
#include "ledparam/column.h"
#include "oe/scan_txt_export.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "scanprog/build_scan_prog.h"

namespace lp {

// Turns the currently selected refresh candidate into register words, scan and current tables and
// stored key words for four chips. Each public entry runs the same template with a member type
// whose static functions copy global settings into that chip's global engine block, run the
// engine, then read its results back out of the block. The candidate's descriptor is shared by
// pointer, so the engine and the later steps look at the same object. Results leave through
// register fields, main words, globals such as m_DefaultPara and optional text files. Order
// matters: inputs precede the engine, the engine precedes whatever reads the block, and the commit
// to m_DefaultPara precedes the key words and the table export.
int32_t Unpack12BitQuads(std::span<const uint16_t> src, int32_t count, std::span<uint16_t> dst) {
  // A negative count becomes 0 and a count beyond the source is cut to its size, so the reads
  // below stay inside src.
  const int64_t words = std::clamp<int64_t>(count, 0, static_cast<int64_t>(src.size()));
  // Only whole groups of three source words are unpacked, and only as many as dst can take in
  // fours. With count 8 there are 2 groups, giving 8 values; the last two words are ignored.
  const int64_t groups = std::min<int64_t>(words / 3, static_cast<int64_t>(dst.size() / 4));
  for (int64_t g = 0; g < groups; ++g) {
    const uint32_t w0 = src[static_cast<size_t>(3 * g)];
    const uint32_t w1 = src[static_cast<size_t>(3 * g + 1)];
    const uint32_t w2 = src[static_cast<size_t>(3 * g + 2)];
    const size_t o = static_cast<size_t>(4 * g);
    // The three words form one 48-bit number with w0 on top, and the values are taken from its low
    // end. With w0 = 0x1234, w1 = 0x5678 and w2 = 0x9ABC the results are 0xABC, 0x789, 0x456 and
    // 0x123.
    dst[o] = static_cast<uint16_t>(w2 & 0xFFFu);
    dst[o + 1] = static_cast<uint16_t>((w2 >> 12) | ((w1 & 0xFFu) << 4));
    dst[o + 2] = static_cast<uint16_t>((w1 >> 8) | ((w0 & 0xFu) << 8));
    dst[o + 3] = static_cast<uint16_t>(w0 >> 4);
  }
  // The count of values written, not of words read; entries of dst past it are left as they were.
  return static_cast<int32_t>(4 * groups);
}

namespace {

// ---- Small shared rules

// min(x, k) of the field tables: x when x < k + 1 (signed), else k.
constexpr int32_t MinK(int32_t x, int32_t k) { return x < k + 1 ? x : k; }
// min(x, k) with a negative result replaced by 0.
constexpr int32_t Clamp0(int32_t x, int32_t k) { return std::max(MinK(x, k), 0); }

// A computed value as a register value: a negative one (only out-of-range inputs give one)
// keeps the field's own low bits rather than ones over the neighbouring fields.
void SetField(int32_t word, int32_t lo, int32_t hi, int64_t value) {
  // Both bit positions are inclusive, hence the + 1: bits 14..15 are a field 2 bits wide.
  SetRegField(word, lo, hi, CappedFieldBits(value, hi - lo + 1), 0, 0);
}

// Gives all three colours the same value. A negative value becomes 0 here, which the rule tables
// rely on when they subtract 1 from a count of 0; an upper limit has to be applied by the rule
// itself.
void SetTriple(RegFieldTriple& field, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(std::max(value, 0));
  field.v[0] = field.v[1] = field.v[2] = v;
}

// Columns of shift length per driver chip; 0 when the column count is 0.
int32_t ChipsPerLine() {
  return SafeDivI32(static_cast<int32_t>(m_nShiftLen), static_cast<int32_t>(m_nColsPerChip));
}

// The second MPad value (bits 2..3 of word 1003); 0 when the pad cannot be read.
struct MPad {
  uint32_t v[3];
};
MPad ReadMPad() {
  MPad p{};
  ::GetMPad(&p.v[0], &p.v[1], &p.v[2]);
  return p;
}

// ---- Step 1, engine input

int32_t SysClockHz() {
  // Multiplied in 64 bits because a clock of 2148 already gives 2,148,000,000, more than an
  // int32_t holds; such values end at the int32_t maximum.
  const int64_t hz = int64_t{m_nSysClock} * 1000000;
  return static_cast<int32_t>(std::min<int64_t>(hz, std::numeric_limits<int32_t>::max()));
}

// The inputs the 9953, 6853 and 9950 share. Each current is raised to minCurrent at least (a
// zero blue current would leave the engine unrun); the 6853 and 9950 also raise the ratio to
// 1.0 at least.
constexpr uint32_t kMinCurrent9953 = 1;    // the least that keeps every division defined
constexpr uint32_t kMinCurrentRaised = 5;  // the 6853 and the 9950

// Fills the inputs from the globals and must run before the engine. raiseRatio decides what
// happens to a ratio between 0 and 1: 0.8 becomes 1.0 when it is set and stays 0.8 when it is not.
template <typename Block, typename Desc>
void StoreCommonInputs(Block& b, Desc* desc, uint32_t minCurrent, bool raiseRatio) {
  b.sysclk = SysClockHz();
  b.framerate = static_cast<int32_t>(m_nFieldFrequence);
  b.scannum = static_cast<int32_t>(m_nScanNum);
  b.shiftlen = static_cast<int32_t>(m_nShiftLen);
  // Only the address is stored. It points into the selected entry of the refresh list, so that
  // entry must stay in place while the block is in use.
  b.desc = desc;
  b.deltak = m_dDeltaK;
  b.fixcount = 5;
  b.xiaoyin[4] = 0;
  const uint32_t cur[3] = {m_nCurrentR, m_nCurrentG, m_nCurrentB};
  for (size_t c = 0; c < 3; ++c) {
    // The floor applies to each colour separately: with minCurrent 5, currents of 20, 3 and 0
    // become 20, 5 and 5.
    b.cur[c] = static_cast<int32_t>(std::max(cur[c], minCurrent));
  }
  // The ladder divides by the ratio's root: a ratio not above 0 (an image without a fix value)
  // is taken as 1.0, a flat ladder.
  b.r0scale = raiseRatio ? std::max(m_dR0Scale, 1.0) : (m_dR0Scale > 0.0 ? m_dR0Scale : 1.0);
  // The clamp keeps the divisor away from 0 and so keeps the result within 0.5..2.0 as well: a
  // stored 0.25 is taken as 0.5 and gives 2.0.
  b.hiscale = 1.0 / std::clamp(m_dErrorB[0], 0.5, 2.0);
  b.angle[0] = m_dErrorR[0];
  b.angle[1] = m_dErrorG[0];
  b.gamma = static_cast<float>(dGammaPara);
  b.deltak = m_dDeltaK;
}

// The 6853's reserve and repeat selector words: word 23 bits 14..15, word 24 bits 0..1 and
// 13..14.
void StoreRepeatSelect6853(int32_t repeat, int32_t reserve8k) {
  // Either condition alone is enough to leave the plain setting: a repeat of exactly 2, or the
  // reserve bit. A repeat of 3 without the reserve bit is still plain.
  const bool plain = repeat != 2 && reserve8k == 0;
  // Cleared in both cases, so a value left by an earlier run does not survive.
  SetField(23, 14, 15, 0);
  SetField(24, 0, 1, plain ? 0 : 3);
  SetField(24, 13, 14, plain ? 0 : 1);
}

// ---- Step 2, OEL_SET mask

constexpr size_t kOelEntries = 16;

// A default entry set as 16 characters, e[0] first.
constexpr uint16_t Entries(const char (&text)[kOelEntries + 1]) {
  // The parameter type accepts only a literal of exactly 16 characters, so a miscounted row fails
  // to compile. The first character ends in bit 15: "0000000011111100" gives 0x00FC.
  uint16_t mask = 0;
  for (size_t i = 0; i < kOelEntries; ++i)
    mask = static_cast<uint16_t>(mask << 1 | (text[i] == '1'));
  return mask;
}

// Splits m_nOEHiLevel between 5 and 6; kAny rows ignore the level.
enum class OeHiLevel : uint8_t { kAny, kAbove5, kUpTo5 };

// One row of defaults: the row-decoder types it serves (none listed: any other type).
struct OelDefault {
  std::array<uint8_t, 5> types;
  // Needed because unused slots of types hold 0 and would otherwise match type 0.
  size_t typeCount;
  OeHiLevel level;
  uint16_t entries;
};

// Rows are tried from the top and the first match wins, so the row without types must stay last.
// The first two rows serve the same types and together cover every level.
constexpr OelDefault kOelDefaults9953[] = {
    {{21, 22, 24, 25}, 4, OeHiLevel::kAbove5, Entries("0011111110000000")},
    {{21, 22, 24, 25}, 4, OeHiLevel::kUpTo5, Entries("1010111110000000")},
    {{3, 4, 9}, 3, OeHiLevel::kAny, Entries("0000011110011000")},
    {{17}, 1, OeHiLevel::kAny, Entries("0000111100001100")},
    {{14, 15, 18, 19, 23}, 5, OeHiLevel::kAny, Entries("0000111111000000")},
    {{12, 13, 16}, 3, OeHiLevel::kAny, Entries("0101110011000000")},
    {{}, 0, OeHiLevel::kAny, Entries("0000000011111100")},
};

// The 9950 sets e[1] instead of e[0] and e[2] for types 21, 22, 24, 25 at level 5 or below.
constexpr OelDefault kOelDefaults9950[] = {
    kOelDefaults9953[0], {{21, 22, 24, 25}, 4, OeHiLevel::kUpTo5, Entries("0101111110000000")},
    kOelDefaults9953[2], kOelDefaults9953[3],
    kOelDefaults9953[4], kOelDefaults9953[5],
    kOelDefaults9953[6],
};

// The level plays no part for this chip: each row is kAny, and types 21, 22, 24 and 25 need just
// one row.
constexpr OelDefault kOelDefaults9958[] = {
    {{21, 22, 24, 25}, 4, OeHiLevel::kAny, Entries("1111111000000000")},
    {{13}, 1, OeHiLevel::kAny, Entries("0001111100100000")},
    {{}, 0, OeHiLevel::kAny, Entries("0001110011100000")},
};

// Decides when the mask is written back as text. kAfterDefaults writes only if the input file did
// not open, so a mask that came from a file is not echoed.
enum class OelOutput : uint8_t { kNever, kAfterDefaults, kAlways };

struct OelSetRule {
  const char* input;
  const char* output;  // null: no output file
  OelOutput when;
  // A view of one of the constexpr default tables, which live as long as the program; the rule
  // owns nothing.
  std::span<const OelDefault> defaults;
};

// The level is tested before the type list, so a row without types could still be limited to some
// levels.
bool Serves(const OelDefault& row, uint32_t type, uint32_t level) {
  if (row.level == OeHiLevel::kAbove5 && level <= 5) return false;
  if (row.level == OeHiLevel::kUpTo5 && level > 5) return false;
  if (row.typeCount == 0) return true;
  // The search stops at typeCount rather than at the end of the array, which leaves the zero
  // filler out.
  const auto* end = row.types.begin() + row.typeCount;
  return std::find(row.types.begin(), end, type) != end;
}

uint16_t DefaultEntries(std::span<const OelDefault> defaults) {
  for (const OelDefault& row : defaults) {
    if (Serves(row, m_n9739Mode, m_nOEHiLevel)) return row.entries;
  }
  // Not reached with the three tables above, since each ends in a row that accepts any type and
  // level. A new table without such a row would yield an empty mask.
  return 0;
}

// The entries of the input file, in order; what a short or malformed file does not supply
// stays 0. Returns false when the file does not open.
bool ReadEntries(const std::string& path, std::array<int32_t, kOelEntries>& e) {
  platform::TokenReader in(path);
  if (!in.IsOpen()) return false;
  // Nothing is cleared here: the zeros for missing entries come from the caller's initialised
  // array.
  for (int32_t& entry : e) {
    if (!in.NextDecimal(entry)) break;
  }
  return true;
}

// Derives three things from 16 entries: the mask, the position of the last set entry and the
// number of zeros before the first. An input file that opens replaces the defaults completely,
// even when it is empty. For "0011111110000000" the mask is 0x3F80, last is 10 and lead is 2.
void RunOelSet(const OelSetRule& rule) {
  std::array<int32_t, kOelEntries> e{};
  const bool fromFile = ReadEntries(m_strAppFolder + rule.input, e);
  if (!fromFile) {
    const uint16_t d = DefaultEntries(rule.defaults);
    // Undoes the packing of Entries: bit 15 returns to e[0] and bit 0 to e[15].
    for (size_t i = 0; i < kOelEntries; ++i) e[i] = (d >> (kOelEntries - 1 - i)) & 1;
  }
  uint32_t mask = 0;
  uint32_t last = 0;
  uint32_t lead = 0;
  bool seen = false;
  for (size_t i = 0; i < kOelEntries; ++i) {
    // Only the entry's own bit goes in: a wrong file must not set its neighbour's bit.
    mask = (mask << 1) | (static_cast<uint32_t>(e[i]) & 1u);
    if (e[i] != 0) {
      // The index plus 2, overwritten by each later set entry: a last set entry at index 8 gives
      // 10, one at index 15 gives 17. With no set entry it stays 0.
      last = static_cast<uint32_t>(i) + 2;
      seen = true;
    } else if (!seen) {
      // Counts only until the first set entry; with no set entry it reaches 16.
      ++lead;
    }
  }
  // The 16 mask bits span two registers, the low 12 here and the top 4 in word 33. A mask of
  // 0x3F80 is stored as 0xF80 and 0x3.
  SetRegField(32, 4, 15, static_cast<uint16_t>(mask & 0xFFFu), 0, 0);
  SetRegField(33, 0, 3, static_cast<uint16_t>((mask >> 12) & 0xFu), 0, 0);
  // Unmasked as the card has always received them: last 16 or 17 sets bit 9, lead 8 or 16
  // sets bit 13 or 14.
  SetRegField(33, 5, 8, static_cast<uint16_t>(last), 0, 0);
  SetRegField(33, 10, 12, static_cast<uint16_t>(lead), 0, 0);

  // The registers are already written at this point, so the output rule and a failure to open the
  // file affect only the text copy.
  const bool write =
      rule.output != nullptr &&
      (rule.when == OelOutput::kAlways || (rule.when == OelOutput::kAfterDefaults && !fromFile));
  if (!write) return;
  platform::TextWriter out(m_strAppFolder + rule.output, "w");
  if (!out.IsOpen()) return;
  // Room for 16 digits and a terminator, zeroed in advance.
  char text[kOelEntries + 1] = {};
  IntToBinStrZ(text, static_cast<int32_t>(mask), static_cast<int32_t>(kOelEntries));
  out.Write("OEL_SET_UC = ");
  out.Write(text);
  out.Newline();
  out.Close();
}

// ---- Step 4, brightness utilisation

template <typename Desc>
void StoreBrightUtilization(const Desc& d) {
  // Zero shift bits would make the division below undefined, so the previous utilisation value is
  // kept.
  if (d.shiftbits == 0) return;
  // The percentage of shift bits that are not lost. The factor 1.0 forces floating-point division;
  // with 16 shift bits and 2 lost the result is 87.5 before it is turned into an integer.
  m_nBrightUtilization = TruncI32((d.shiftbits - d.lossbits) * 1.0 / d.shiftbits * 100);
}

// ---- Step 5, register fields

// What the field expressions read.
struct FieldInputs {
  int32_t s;  // driver chips per line
  int32_t scan;
  // These three point into the engine block and are set by BlockFieldInputs. The 9958 leaves them
  // null, so its rules must not read them.
  const int32_t* regval;
  const int32_t* planval;
  const int32_t* plansum;
  // Stays 0 unless the 6853 member sets it from its descriptor.
  int32_t n0num;  // 6853
  bool rw34;      // bit 12 of word 34
  // This pointer and p58 are set only by the 9958 member and are null for the other chips, whose
  // rules must not use them.
  const OeModeDesc9958* d58;
  const OeBitPlan9958* p58;
};

// Pairs a destination with a function that computes its value. The lambdas capture nothing, which
// lets them convert to plain function pointers and the tables be constexpr.
struct FieldRule {
  RegFieldTriple* field;
  int32_t (*value)(const FieldInputs& in);
};

// Applies the rules in table order and sends each result through SetTriple, so a rule may return
// -1 for a missing count and the field receives 0.
template <size_t N>
void StoreFields(const FieldRule (&rules)[N], const FieldInputs& in) {
  for (const FieldRule& r : rules) SetTriple(*r.field, r.value(in));
}

// The number of chips less one, at most 127. With no chips it is -1, which is stored as 0 but
// matters to the 9950 rule that adds 1 to it.
int32_t Nic(const FieldInputs& in) { return MinK(in.s - 1, 127); }
int32_t Ns127(const FieldInputs& in) { return MinK(in.scan - 1, 127); }

// Most values are engine results cut to a per-field maximum. The exceptions need care: ID_H has no
// cap, so 200 chips give 199 there but 127 in NIC. MINUSR is 1 when planval[3] is 2 or more and 0
// otherwise. N0_INI_RW is 2 only when bit 12 of word 34 is set and the level is above 5.
// plansum[7] feeds both dwfH16 and D3_N1_INI.
constexpr FieldRule kFields9953[] = {
    {&NS_9953, Ns127},
    {&NIC_9953, Nic},
    {&D3_N4_INI_0_9953, [](const FieldInputs& in) { return MinK(in.regval[0], 7); }},
    {&D3_N4_INI_1_9953, [](const FieldInputs& in) { return MinK(in.regval[1], 7); }},
    {&D3_N4_INI_3_9953, [](const FieldInputs& in) { return MinK(in.regval[2], 7); }},
    {&MINUSR_9953, [](const FieldInputs& in) { return Clamp0(in.planval[3] - 1, 1); }},
    {&REMBIT_9953, [](const FieldInputs& in) { return MinK(in.regval[3], 2); }},
    {&N0_INI_RW_9953, [](const FieldInputs& in) { return in.rw34 && m_nOEHiLevel > 5 ? 2 : 3; }},
    {&dwfH9_9953, [](const FieldInputs& in) { return MinK(in.plansum[0], 31); }},
    {&dwfH10_9953, [](const FieldInputs& in) { return MinK(in.plansum[1], 31); }},
    {&dwfH11_9953, [](const FieldInputs& in) { return MinK(in.plansum[2], 31); }},
    {&dwfH12_9953, [](const FieldInputs& in) { return MinK(in.plansum[3], 31); }},
    {&dwfH13_9953, [](const FieldInputs& in) { return MinK(in.plansum[4], 31); }},
    {&dwfH14_9953, [](const FieldInputs& in) { return MinK(in.plansum[5], 31); }},
    {&dwfH15_9953, [](const FieldInputs& in) { return MinK(in.plansum[6], 31); }},
    {&dwfH16_9953, [](const FieldInputs& in) { return MinK(in.plansum[7], 31); }},
    {&D3_N1_INI_9953, [](const FieldInputs& in) { return MinK(in.plansum[7], 31); }},
    {&D3_N0_INI0_9953, [](const FieldInputs&) { return 0; }},
    {&D3_N0_INI1_9953, [](const FieldInputs&) { return 2; }},
    {&D3_QW_INI0_9953, [](const FieldInputs&) { return 0; }},
    {&D3_QW_INI2_9953, [](const FieldInputs&) { return 0; }},
    {&CON_NEG_9953, [](const FieldInputs&) { return 0; }},
    {&ID_H_9953, [](const FieldInputs& in) { return in.s - 1; }},
    {&C1_9953, [](const FieldInputs& in) { return Clamp0(in.planval[0], 15); }},
    {&C2_9953, [](const FieldInputs& in) { return Clamp0(in.planval[1], 15); }},
    {&C3_9953, [](const FieldInputs& in) { return Clamp0(in.planval[2], 15); }},
};

// The 6853 uses the 9953's fields: ID_L, N0 count, six sums and N0_INI_RW 0.
constexpr FieldRule kFields6853[] = {
    {&NS_9953, Ns127},
    {&NIC_9953, Nic},
    {&ID_L_9953, Nic},
    {&D3_N4_INI_0_9953, [](const FieldInputs& in) { return MinK(in.regval[0], 7); }},
    {&D3_N4_INI_1_9953, [](const FieldInputs& in) { return MinK(in.regval[1], 7); }},
    {&D3_N4_INI_3_9953, [](const FieldInputs& in) { return MinK(in.regval[2], 7); }},
    {&MINUSR_9953, [](const FieldInputs& in) { return Clamp0(in.planval[3] - 1, 1); }},
    {&REMBIT_9953, [](const FieldInputs& in) { return MinK(in.regval[3], 2); }},
    {&N0_INI_RW_9953, [](const FieldInputs&) { return 0; }},
    {&dwfH9_9953, [](const FieldInputs& in) { return MinK(in.plansum[0], 31); }},
    {&dwfH10_9953, [](const FieldInputs& in) { return MinK(in.plansum[1], 31); }},
    {&dwfH11_9953, [](const FieldInputs& in) { return MinK(in.plansum[2], 31); }},
    {&dwfH12_9953, [](const FieldInputs& in) { return MinK(in.plansum[3], 31); }},
    {&dwfH13_9953, [](const FieldInputs& in) { return MinK(in.plansum[4], 31); }},
    {&dwfH14_9953, [](const FieldInputs& in) { return MinK(in.plansum[5], 31); }},
    {&D3_N1_INI_9953, [](const FieldInputs& in) { return MinK(in.plansum[7], 31); }},
    {&D3_N0_INI0_9953, [](const FieldInputs&) { return 0; }},
    {&D3_N0_INI1_9953, [](const FieldInputs&) { return 2; }},
    {&D3_N0_INI2_9953, [](const FieldInputs& in) { return MinK(in.n0num, 7); }},
    {&D3_QW_INI0_9953, [](const FieldInputs&) { return 0; }},
    {&D3_QW_INI2_9953, [](const FieldInputs&) { return 0; }},
    {&CON_NEG_9953, [](const FieldInputs&) { return 0; }},
    {&ID_H_9953, [](const FieldInputs& in) { return in.s - 1; }},
    {&C1_9953, [](const FieldInputs& in) { return Clamp0(in.planval[0], 15); }},
    {&C2_9953, [](const FieldInputs& in) { return Clamp0(in.planval[1], 15); }},
    {&C3_9953, [](const FieldInputs& in) { return Clamp0(in.planval[2], 15); }},
};

// The C fields hold a count less one, so planval[0] = 4 is stored as 3 and a count of 0 also as 0.
// ID adds its 1 after the cap of Nic: 200 chips give 128. The scan field is capped at 63 here, not
// at 127.
constexpr FieldRule kFields9950[] = {
    {&ZQ9950_NS, [](const FieldInputs& in) { return MinK(in.scan - 1, 63); }},
    {&ZQ9950_NIC, Nic},
    {&ZQ9950_ID, [](const FieldInputs& in) { return Nic(in) + 1; }},
    {&ZQ9950_D3_N5_INI0, [](const FieldInputs& in) { return MinK(in.regval[0], 15); }},
    {&ZQ9950_D3_N5_INI1, [](const FieldInputs& in) { return MinK(in.regval[1], 15); }},
    {&ZQ9950_D3_N5_INI2, [](const FieldInputs& in) { return MinK(in.regval[2], 15); }},
    {&ZQ9950_D3_N5_INI3, [](const FieldInputs& in) { return MinK(in.regval[3], 15); }},
    {&ZQ9950_C1, [](const FieldInputs& in) { return MinK(in.planval[0] - 1, 31); }},
    {&ZQ9950_C2, [](const FieldInputs& in) { return MinK(in.planval[1] - 1, 15); }},
    {&ZQ9950_C30, [](const FieldInputs& in) { return MinK(in.planval[2] - 1, 3); }},
    {&ZQ9950_C31, [](const FieldInputs& in) { return MinK(in.planval[3] - 1, 15); }},
    {&ZQ9950_C40, [](const FieldInputs& in) { return MinK(in.planval[4] - 1, 7); }},
    {&ZQ9950_C41, [](const FieldInputs& in) { return MinK(in.planval[5] - 1, 7); }},
    {&ZQ9950_C42, [](const FieldInputs& in) { return MinK(in.planval[6] - 1, 7); }},
    {&ZQ9950_C50, [](const FieldInputs& in) { return MinK(in.planval[7] - 1, 7); }},
    {&ZQ9950_C53, [](const FieldInputs& in) { return MinK(in.planval[8] - 1, 7); }},
    {&ZQ9950_D3_N0_INI2, [](const FieldInputs&) { return 2; }},
};

// P is the selected bit-plan row of the 9958 block.
constexpr FieldRule kFields9958[] = {
    {&NS_58, Ns127},
    {&NIC, Nic},
    {&NHM, [](const FieldInputs& in) { return MinK(in.d58->oemode, 3); }},
    {&N3_INI_D3, [](const FieldInputs& in) { return MinK(in.p58->v[3] - 1, 15); }},
    {&N5_INI_D3, [](const FieldInputs& in) { return MinK(in.d58->n5num - 1, 63); }},
    {&NFL, [](const FieldInputs& in) { return MinK(in.d58->shiftmul - 2, 1); }},
    {&NF_N5, [](const FieldInputs& in) { return MinK(in.d58->nfnum, 63); }},
    {&N0_DIS, [](const FieldInputs& in) { return MinK(in.p58->v[4] - 1, 63); }},
    {&N0_DIS_STEP, [](const FieldInputs& in) { return MinK(in.p58->v[5], 15); }},
    {&N0_Q, [](const FieldInputs& in) { return in.d58->lossbits != 4 ? 1 : 0; }},
};

// Collects what the 9953, 6853 and 9950 rules read. The result points into the block rather than
// copying it, so it must be built after the engine has run and used while the block is unchanged.
template <typename Block>
FieldInputs BlockFieldInputs(const Block& b) {
  FieldInputs in{};
  in.s = ChipsPerLine();
  in.scan = static_cast<int32_t>(m_nScanNum);
  in.regval = b.regval;
  in.planval = b.planval;
  in.plansum = b.plansum;
  uint16_t bit = 0;
  // The flag is read from the register image as it stands at step 5, before the driver block, key
  // words and overrides of this run are written.
  GetRegField(34, 12, 12, &bit, 0, 0);
  in.rw34 = bit == 1;
  return in;
}

// ---- Step 6, current steps

using CurrentSteps = std::array<RegFieldTriple*, 15>;
// In all three tables index i stands for step i + 1, and the table's number is the field's second
// index. The tables must keep the same order because StoreCurrentSteps uses one index for all of
// them.
constexpr CurrentSteps kCurr0 = {&CURR1_0,  &CURR2_0,  &CURR3_0,  &CURR4_0,  &CURR5_0,
                                 &CURR6_0,  &CURR7_0,  &CURR8_0,  &CURR9_0,  &CURR10_0,
                                 &CURR11_0, &CURR12_0, &CURR13_0, &CURR14_0, &CURR15_0};
constexpr CurrentSteps kCurr1 = {&CURR1_1,  &CURR2_1,  &CURR3_1,  &CURR4_1,  &CURR5_1,
                                 &CURR6_1,  &CURR7_1,  &CURR8_1,  &CURR9_1,  &CURR10_1,
                                 &CURR11_1, &CURR12_1, &CURR13_1, &CURR14_1, &CURR15_1};
constexpr CurrentSteps kCurr2 = {&CURR1_2,  &CURR2_2,  &CURR3_2,  &CURR4_2,  &CURR5_2,
                                 &CURR6_2,  &CURR7_2,  &CURR8_2,  &CURR9_2,  &CURR10_2,
                                 &CURR11_2, &CURR12_2, &CURR13_2, &CURR14_2, &CURR15_2};

// The three ladder values of a step in panel colour order.
RegFieldTriple Reordered(const uint32_t (&levelcur)[3][kOeLevelSlots], size_t i) {
  // The ladder values pass through 16-bit words here, so higher bits are dropped; the per-ladder
  // branch of StoreCurrentSteps stores the full values.
  uint16_t r = 0;
  uint16_t g = 0;
  uint16_t b = 0;
  ReorderRgbWords(static_cast<uint16_t>(levelcur[0][i]), static_cast<uint16_t>(levelcur[1][i]),
                  static_cast<uint16_t>(levelcur[2][i]), &r, &g, &b);
  return {{r, g, b}};
}

// The 9953 and 6853 steps 1..steps: with the second pad value set, field CURRk_j carries
// ladder 2 - j for every colour; otherwise every field carries the reordered step.
void StoreCurrentSteps(const uint32_t (&levelcur)[3][kOeLevelSlots], size_t steps) {
  // Read once, so every step of a run uses the same layout.
  const bool byLadder = ReadMPad().v[1] != 0;
  // steps must not exceed 15, the length of the pointer tables, nor kOeLevelSlots. Fields of steps
  // beyond it keep their earlier values.
  for (size_t i = 0; i < steps; ++i) {
    if (byLadder) {
      const uint32_t c = levelcur[2][i];
      const uint32_t b = levelcur[1][i];
      const uint32_t a = levelcur[0][i];
      *kCurr0[i] = {{c, c, c}};
      *kCurr1[i] = {{b, b, b}};
      *kCurr2[i] = {{a, a, a}};
    } else {
      // The three fields of a step receive the same triple, in contrast to the other branch, where
      // they differ by ladder but not by colour.
      const RegFieldTriple t = Reordered(levelcur, i);
      *kCurr0[i] = t;
      *kCurr1[i] = t;
      *kCurr2[i] = t;
    }
  }
}

// ---- Steps 7 and 8, scan header words and packed tables

using HeaderWords = std::array<uint16_t, 6>;
// The six words go to SCANADDR + 0..5. The last two share addresses with the first two values of
// the scan table, which starts at SCANADDR + 4, so whichever is written later stays.
constexpr HeaderWords kHeaderAbove5 = {0, 3584, 0, 3584, 0, 3584};
constexpr HeaderWords kHeaderLevel4 = {0, 3072, 512, 3840, 512, 3840};
constexpr HeaderWords kHeaderLevel5 = {0, 3072, 1569, 3848, 1569, 3848};
constexpr HeaderWords kHeaderLevel5Of9950 = {0, 3072, 2626, 3856, 2626, 3856};

// The pieces of the scan area. kNone does nothing and fills the fixed three-piece order of a chip
// that writes fewer.
enum class TablePiece : uint8_t { kHeader, kScan, kFlex, kNone };
using TableOrder = std::array<TablePiece, 3>;

// Picks the header by level. Only the level 5 words differ between chips, which is why they alone
// are passed in.
void StoreHeader(const HeaderWords& level5) {
  const HeaderWords* h = nullptr;
  if (m_nOEHiLevel > 5) h = &kHeaderAbove5;
  else if (m_nOEHiLevel == 5) h = &level5;
  else if (m_nOEHiLevel == 4) h = &kHeaderLevel4;
  // Levels below 4 have no header, so the words at SCANADDR keep what is there.
  if (h == nullptr) return;
  for (size_t i = 0; i < h->size(); ++i)
    SetMainWord(int64_t{SCANADDR} + static_cast<int64_t>(i), (*h)[i]);
}

// Three packed words hold four values, so the buffer for unpacked values is a third longer: 300
// words would need 400 entries.
constexpr size_t kScanValues = kOeHiWords * 4 / 3;
constexpr size_t kFlexValues = kOeLoWords * 4 / 3;

// Writes only the values that were unpacked. A zero or negative count writes nothing, and main
// words beyond a shorter table keep their earlier contents.
template <size_t N, size_t M>
void StoreUnpacked(const uint16_t (&src)[N], int32_t count, int64_t base) {
  std::array<uint16_t, M> buf{};
  const int32_t n = Unpack12BitQuads(src, count, buf);
  for (int32_t i = 0; i < n; ++i) SetMainWord(base + i, buf[static_cast<size_t>(i)]);
}

// References into the engine block, not copies; they stay valid because the blocks are global. The
// counts are in packed 16-bit words, not in 12-bit values.
struct PackedTables {
  const uint16_t (&scan)[kOeHiWords];
  int32_t scanCount;
  const uint16_t (&flex)[kOeLoWords];
  int32_t flexCount;
};

// Writes the pieces in the chip's own order. The order has an effect because header and scan table
// overlap in two words.
void StoreScanTables(const TableOrder& order, const HeaderWords& level5, const PackedTables& t) {
  for (const TablePiece piece : order) {
    switch (piece) {
      case TablePiece::kHeader: StoreHeader(level5); break;
      case TablePiece::kScan:
        // The table begins inside the header's range: if the header is written first, the first
        // two scan values replace its words 4 and 5; if it is written later, the header replaces
        // them.
        StoreUnpacked<kOeHiWords, kScanValues>(t.scan, t.scanCount, int64_t{SCANADDR} + 4);
        break;
      case TablePiece::kFlex:
        StoreUnpacked<kOeLoWords, kFlexValues>(t.flex, t.flexCount, int64_t{FLEXOEADDR});
        break;
      case TablePiece::kNone: break;
    }
  }
}

// ---- Step 9, timing words

void StoreShiftBitWords(int32_t shiftbits) {
  // The count less one is split over two registers, the low 2 bits here and the next 7 in word 9.
  // For 75 shift bits, 74 is stored as 2 and 18. A count of 0 wraps around and sets all nine bits.
  const uint32_t t = static_cast<uint32_t>(shiftbits) - 1u;
  SetField(8, 14, 15, t & 3u);
  SetField(9, 0, 6, (t >> 2) & 127u);
}

void StoreHiplusWords(int32_t hiplus) {
  // Five bits are spread over three registers. A value of 21 (binary 10101) stores 5, then 0, then
  // 1. The unsigned type keeps the shifts well defined for a negative input.
  const uint32_t w = static_cast<uint32_t>(hiplus);
  SetField(static_cast<int32_t>(IPREGADDR), 11, 13, w & 7u);
  SetField(static_cast<int32_t>(IPREGADDR) + 13, 6, 6, (w >> 3) & 1u);
  SetField(47, 3, 3, (w >> 4) & 1u);
}

// Word 17 bits 8..11 and word 19 bits 9..12 from two register values + 1, at most 15.
void StoreRegvalWords(int32_t for17, int32_t for19) {
  // The cap keeps the sum within the field's 4 bits: 14 gives 15, and so does 20.
  SetField(17, 8, 11, MinK(for17 + 1, 15));
  SetField(19, 9, 12, MinK(for19 + 1, 15));
}

// The 6853's refresh-multiple words: the frame of F = the least multiple of k = 60 x repeat
// that is 480 or more.
constexpr int32_t kRefreshUnit6853 = 60;
constexpr int32_t kFrameBase6853 = 480;

// Works from one frame value f, a whole multiple of k. Examples: a repeat of 2 gives k = 120 and f
// = 480, a repeat of 3 gives k = 180 and f = 540, a repeat of 9 gives k = 540 and f = 540.
void StoreRefreshMultiple6853(int32_t repeat) {
  const int32_t k = repeat * kRefreshUnit6853;
  if (k <= 0) return;  // no repeat count: the words stay
  int32_t f = k;
  if (k <= kFrameBase6853) {
    // Without the exact-division case a k that divides 480 would be rounded one multiple too far:
    // k = 120 would give 600 instead of 480.
    f = kFrameBase6853 % k == 0 ? kFrameBase6853 : (kFrameBase6853 / k + 1) * k;
  }
  SetField(26, 10, 10, repeat != 1 ? 1 : 0);
  // f is a multiple of 60, so the division leaves no remainder: 480 gives 31 and 540 gives 35.
  SetField(25, 0, 9, MinK(f / 15 - 1, 1023));
  // For f = 480 the product is about 4069.01, which leaves 4062 after subtracting 7. It is split
  // into its low 6 bits (30) and the rest (63), stored in words 25 and 26.
  const uint16_t u = static_cast<uint16_t>(TruncLow16(1000000.0 / f * 125 / 64) - 7);
  SetField(25, 10, 15, u & 63u);
  SetField(26, 0, 9, (u >> 6) & 1023u);
  // How many times k fits into the frame, less one: 3 for a repeat of 2. Since f is never below k
  // the value is not negative, and its largest, 7 for a repeat of 1, fits the 4 bits.
  SetField(24, 9, 12, f / k - 1);
}

// ---- Steps 10 to 12, driver block, scan program, commit

enum class BuildPiece : uint8_t { kIcRegisters, kScanProgram, kCommit };
using BuildOrder = std::array<BuildPiece, 3>;

// Makes the selected candidate the current parameter set, partly from the list entry and partly
// from the chip's descriptor; nFamilyA takes the descriptor's refresh multiple. StoreKeyWords and
// ExportScanTable read m_DefaultPara afterwards, so each build order must contain this step.
template <typename Desc>
void CommitCandidate(const RefreshRatePara& c, const Desc& d) {
  m_DefaultPara.nUsePercent = c.nUsePercent;
  m_DefaultPara.nRepeatNum = c.nRepeatNum;
  m_DefaultPara.nRefreshRateHi = c.nRefreshRateHi;
  m_DefaultPara.nRefreshRateLo = c.nRefreshRateLo;
  m_DefaultPara.nShiftBits = static_cast<uint32_t>(d.shiftbits);
  m_DefaultPara.nSubFrames = static_cast<uint32_t>(d.subfrgs);
  m_DefaultPara.nFamilyA = static_cast<uint32_t>(d.refreshmul);
}

template <typename Desc>
void RunBuildOrder(const BuildOrder& order, bool withProgram, const RefreshRatePara& c,
                   const Desc& d) {
  for (const BuildPiece piece : order) {
    switch (piece) {
      case BuildPiece::kIcRegisters: BuildIcRegisters(); break;
      case BuildPiece::kScanProgram:
        // Without a full image only this piece is skipped; the driver block and the commit still
        // run.
        if (withProgram) BuildScanProgram();
        break;
      case BuildPiece::kCommit: CommitCandidate(c, d); break;
    }
  }
}

// ---- Step 13, stored key words

// The read-back selects the same candidate again from words 1004..1006. With familyHigh the
// bits 8..9 of the refresh multiple go to word 1006 bits 6..7.
void StoreKeyWords(const RefreshRatePara& c, bool familyHigh) {
  // The shift bits, repeat count and refresh multiple come from the committed set, the low refresh
  // rate from the candidate itself.
  const DefaultPara& d = m_DefaultPara;
  SetMainWord(1001, static_cast<uint16_t>(m_nGammaStart));
  SetMainWord(1002, static_cast<uint16_t>(m_nGammaMax));
  SetMainWord(1004, static_cast<uint16_t>(c.nRefreshRateLo));
  // Stored as the count less one. A count of 0 is stored as 0 too, the same as a count of 1,
  // instead of wrapping around.
  const uint32_t repeat = d.nRepeatNum == 0 ? 0 : d.nRepeatNum - 1;
  if (familyHigh) {
    // The shift bits take the low byte and the low 8 bits of the multiple the high byte. For 75
    // shift bits and a multiple of 300 (0x12C) the word is 0x2C4B, and the remaining 1 goes to
    // word 1006.
    SetMainWord(1005, static_cast<uint16_t>(d.nShiftBits | ((d.nFamilyA & 255u) << 8)));
    // Multiplying by 64 moves the two high bits to positions 6..7, which leaves bits 0..5 for the
    // repeat value. With a multiple of 300 and a repeat of 2 the field is 64 + 1 = 65.
    SetField(1006, 0, 7, repeat | (((d.nFamilyA >> 8) & 3u) * 64));
  } else {
    // 16 bits: a refresh multiple of 256 stores high byte 0.
    SetMainWord(1005, static_cast<uint16_t>(d.nShiftBits | (d.nFamilyA << 8)));
    SetField(1006, 0, 7, repeat);
  }
}

// ---- Step 14, dm tables

static_assert(kOeDmCount == kDmTableEntries);

// The block holds two sets of the three tables; the alignment setting chooses one, and any value
// other than 1 takes the second.
template <typename Block>
void StoreChosenDmTables(const Block& b) {
  if (m_n65535Align == 1) StoreDmTables(b.dm0, b.dm1, b.dm2);
  else StoreDmTables(b.dm0s, b.dm1s, b.dm2s);
}

// ---- Step 15, scan-table file

// The field-map tail; with a repeated list (the 6853) the repeat takes the place of
// nRepeatNum and the entry count that of the list length.
template <typename Desc>
void ExportScanTable(const Desc& d, int32_t repeat, bool repeatedList) {
  // An empty path means no export was asked for.
  if (m_strScanTxtPath.empty()) return;
  // The list covers both field groups; a negative sum is taken as an empty list.
  const int32_t n = std::max(d.fieldnum1 + d.fieldnum2, 0);
  const uint32_t s = static_cast<uint32_t>(ChipsPerLine());
  const uint32_t scan = m_nScanNum;
  const uint32_t lineClocks = m_DefaultPara.nLineClocks;
  std::array<uint32_t, kScanTxtTailWords> tail{};
  if (repeatedList) {
    const uint32_t entries = static_cast<uint32_t>(n) * static_cast<uint32_t>(std::max(repeat, 0));
    // With 20 list entries and a repeat of 3 the three length values here are all 60. The other
    // branch keeps 20 as the length and puts 60 only in the product, given a committed repeat
    // number of 3.
    tail = {s, 1, scan, entries, static_cast<uint32_t>(repeat), entries, lineClocks, entries, 0};
  } else {
    const uint32_t rn = m_DefaultPara.nRepeatNum;
    const uint32_t un = static_cast<uint32_t>(n);
    tail = {s, 1, scan, un, rn, rn * un, lineClocks, un, 0};
  }
  // The list itself is passed unrepeated with its own length; the repeat factor goes separately
  // and is 1 for chips without a repeated list.
  ScanTxtExport(d.fieldtab, n, repeatedList ? repeat : 1, tail);
}

// ---- The members

// Steps of a member that are data.
struct MemberRules {
  OelSetRule oelSet;
  TableOrder tables;
  // May be null for a chip whose table order contains no header piece.
  const HeaderWords* level5;
  BuildOrder build;
  bool familyHigh;     // step 13
  bool repeatedList;   // step 15
  bool overridesLast;  // step 16: ApplyRegOverrides before the hooks
};

// The scan program runs before the commit, so during it m_DefaultPara still holds the committed
// fields from before this run.
constexpr BuildOrder kIcProgramCommit = {BuildPiece::kIcRegisters, BuildPiece::kScanProgram,
                                         BuildPiece::kCommit};
// Here the commit comes first, so m_DefaultPara already describes the new candidate when the scan
// program is built.
constexpr BuildOrder kIcCommitProgram = {BuildPiece::kIcRegisters, BuildPiece::kCommit,
                                         BuildPiece::kScanProgram};
// The scan program is built before the driver block, and the commit again comes last.
constexpr BuildOrder kProgramIcCommit = {BuildPiece::kScanProgram, BuildPiece::kIcRegisters,
                                         BuildPiece::kCommit};

// The header is written before the scan table, so scan values end up in the two shared words.
constexpr MemberRules kRules9953 = {
    {"9953oe.txt", "9953oe_out.txt", OelOutput::kAfterDefaults, kOelDefaults9953},
    {TablePiece::kHeader, TablePiece::kScan, TablePiece::kFlex},
    &kHeaderLevel5,
    kIcProgramCommit,
    false,
    false,
    false};
// Shares the 9953's default entries but writes the output file on every run. The header follows
// the scan table, so its last two words win.
constexpr MemberRules kRules6853 = {
    {"6853oe.txt", "6853oe_out.txt", OelOutput::kAlways, kOelDefaults9953},
    {TablePiece::kScan, TablePiece::kHeader, TablePiece::kFlex},
    &kHeaderLevel5,
    kIcCommitProgram,
    true,
    true,
    false};
// The header is the last piece and therefore also replaces the first two scan values, using this
// chip's own level 5 words.
constexpr MemberRules kRules9950 = {
    {"9950oe.txt", "9950oe_out.txt", OelOutput::kAlways, kOelDefaults9950},
    {TablePiece::kScan, TablePiece::kFlex, TablePiece::kHeader},
    &kHeaderLevel5Of9950,
    kIcCommitProgram,
    true,
    false,
    false};
// No header and no output file; the null pointers are allowed because neither is reached with
// these settings.
constexpr MemberRules kRules9958 = {{"9958oe.txt", nullptr, OelOutput::kNever, kOelDefaults9958},
                                    {TablePiece::kScan, TablePiece::kFlex, TablePiece::kNone},
                                    nullptr,
                                    kProgramIcCommit,
                                    false,
                                    false,
                                    true};

// Steps of a member that are code: Block(), Desc(candidate), Inputs (step 1), Engine (3),
// Fields (5), Currents (6), Tables (8), TimingWords (9), Repeat (15), and FullImage: false
// skips the OEL_SET, the packed tables, the timing words and the scan program.
struct Member9953 {
  static constexpr const MemberRules& kRules = kRules9953;
  // The block is global, so fields the inputs step does not set keep their values from the
  // previous run.
  static OeEngineBlock9953& Block() { return OePara9953; }
  // Points into the list entry itself, not to a copy.
  static OeModeDesc9953* Desc(RefreshRatePara& c) { return &c.Oe9953; }
  static bool FullImage() { return true; }
  static void Inputs(OeEngineBlock9953& b, OeModeDesc9953* d) {
    StoreCommonInputs(b, d, kMinCurrent9953, false);
  }
  static void Engine(OeEngineBlock9953& b) { CalcOe9953(&b); }
  static void Fields(const OeEngineBlock9953& b, const OeModeDesc9953&) {
    StoreFields(kFields9953, BlockFieldInputs(b));
  }
  // This chip fills every step of the pointer tables.
  static void Currents(const OeEngineBlock9953& b) { StoreCurrentSteps(b.levelcur, 15); }
  static PackedTables Tables(const OeEngineBlock9953& b) {
    return {b.oehi, b.oehinum, b.oelo, b.oelonum};
  }
  static void TimingWords(const OeEngineBlock9953& b, const OeModeDesc9953& d) {
    StoreShiftBitWords(d.shiftbits);
    StoreRegvalWords(b.regval[2], b.regval[1]);
    StoreHiplusWords(b.hiplus);
  }
  static int32_t Repeat(const OeModeDesc9953&) { return 1; }
};

struct Member6853 {
  static constexpr const MemberRules& kRules = kRules6853;
  static OeEngineBlock6853& Block() { return OePara6853; }
  static OeModeDesc6853* Desc(RefreshRatePara& c) { return &c.Oe6853; }
  static bool FullImage() { return true; }
  static void Inputs(OeEngineBlock6853& b, OeModeDesc6853* d) {
    // Bit 0 of the first pad value is the reserve flag; the second pad value is read separately in
    // the currents step.
    const MPad pad = ReadMPad();
    StoreCommonInputs(b, d, kMinCurrentRaised, true);
    b.reserve8k = static_cast<int32_t>(pad.v[0] & 1u);
    uint32_t phase[3] = {};
    ::GetDataPhase(&phase[0], &phase[1], &phase[2]);
    for (size_t c = 0; c < 3; ++c) b.dataphase[c] = static_cast<int32_t>(phase[c]);
    // Must follow the assignment of reserve8k, which it takes from the block.
    StoreRepeatSelect6853(d->repeat, b.reserve8k);
  }
  static void Engine(OeEngineBlock6853& b) { CalcOe6853(&b); }
  static void Fields(const OeEngineBlock6853& b, const OeModeDesc6853& d) {
    FieldInputs in = BlockFieldInputs(b);
    // The shared collector does not know this count, so it is added before the rules run.
    in.n0num = d.n0num;
    StoreFields(kFields6853, in);
  }
  // Only steps 1 to 5 are written; fields CURR6 to CURR15 are not touched here.
  static void Currents(const OeEngineBlock6853& b) { StoreCurrentSteps(b.levelcur, 5); }
  static PackedTables Tables(const OeEngineBlock6853& b) {
    return {b.oehi, b.oehinum, b.oelo, b.oelonum};
  }
  static void TimingWords(const OeEngineBlock6853& b, const OeModeDesc6853& d) {
    StoreShiftBitWords(d.shiftbits);
    StoreRegvalWords(b.regval[2], b.regval[1]);
    StoreHiplusWords(b.hiplus);
    // Beyond the words shared with the 9953, this chip also stores its repeat count as a frame and
    // refresh multiple.
    StoreRefreshMultiple6853(d.repeat);
  }
  static int32_t Repeat(const OeModeDesc6853& d) { return d.repeat; }
};

struct Member9950 {
  static constexpr const MemberRules& kRules = kRules9950;
  static OeEngineBlock9950& Block() { return OePara9950; }
  static OeModeDesc9950* Desc(RefreshRatePara& c) { return &c.Oe9950; }
  static bool FullImage() { return true; }
  static void Inputs(OeEngineBlock9950& b, OeModeDesc9950* d) {
    StoreCommonInputs(b, d, kMinCurrentRaised, true);
  }
  static void Engine(OeEngineBlock9950& b) { CalcOe9950(&b); }
  static void Fields(const OeEngineBlock9950& b, const OeModeDesc9950&) {
    StoreFields(kFields9950, BlockFieldInputs(b));
  }
  // Three steps, always in panel colour order.
  static void Currents(const OeEngineBlock9950& b) {
    // Unlike the 9953 and 6853 there is no per-ladder layout, so the pad value is not consulted.
    ZQ9950_CURR1 = Reordered(b.levelcur, 0);
    ZQ9950_CURR2 = Reordered(b.levelcur, 1);
    ZQ9950_CURR3 = Reordered(b.levelcur, 2);
  }
  static PackedTables Tables(const OeEngineBlock9950& b) {
    return {b.oehi, b.oehinum, b.oelo, b.oelonum};
  }
  static void TimingWords(const OeEngineBlock9950& b, const OeModeDesc9950& d) {
    StoreShiftBitWords(d.shiftbits);
    // Takes register values 3 and 0, where the 9953 and 6853 take 2 and 1.
    StoreRegvalWords(b.regval[3], b.regval[0]);
    StoreHiplusWords(b.hiplus);
  }
  static int32_t Repeat(const OeModeDesc9950&) { return 1; }
};

struct Member9958 {
  static constexpr const MemberRules& kRules = kRules9958;
  static OeEngineBlock9958& Block() { return OePara9958; }
  static OeModeDesc9958* Desc(RefreshRatePara& c) { return &c.Oe9958; }
  // The old image layout (word 0 = 0) has no OEL_SET, tables, timing words or scan program.
  static bool FullImage() { return MainWord(0) != 0; }
  // Does not use StoreCommonInputs: currents, angles and gamma are not passed, and the ratio goes
  // in as it is stored.
  static void Inputs(OeEngineBlock9958& b, const OeModeDesc9958* d) {
    b.sysclk = SysClockHz();
    b.framerate = static_cast<int32_t>(m_nFieldFrequence);
    b.scannum = static_cast<int32_t>(m_nScanNum);
    b.shiftlen = static_cast<int32_t>(m_nShiftLen);
    b.desc = d;
    b.deltak = m_dDeltaK;
    b.r0scale = m_dR0Scale;
    b.flicker = static_cast<int32_t>(m_nShowFlicker);
  }
  static void Engine(OeEngineBlock9958& b) { CallModeOp(&b); }
  static void Fields(const OeEngineBlock9958& b, const OeModeDesc9958& d) {
    // Stands in when the block has no plan row, so that the rules need no null check. Static,
    // because the inputs keep its address.
    static constexpr OeBitPlan9958 kNoPlan{};
    FieldInputs in{};
    in.s = ChipsPerLine();
    in.scan = static_cast<int32_t>(m_nScanNum);
    in.d58 = &d;
    in.p58 = b.plan != nullptr ? b.plan : &kNoPlan;
    StoreFields(kFields9958, in);
  }
  // Empty so that the skeleton can call it for every chip; no current step is written for the
  // 9958.
  static void Currents(const OeEngineBlock9958&) {}
  static PackedTables Tables(const OeEngineBlock9958& b) {
    // The r0 table takes the place of the second packed table and is unpacked to FLEXOEADDR like
    // the others' oelo.
    return {b.oehi, b.oehinum, b.r0tab, b.r0num};
  }
  static void TimingWords(const OeEngineBlock9958& b, const OeModeDesc9958& d) {
    StoreShiftBitWords(d.shiftbits);
    // Derived from the field counts instead of register values: a fieldnum1 of 10 stores 8, while
    // fieldnum2 below is stored without an offset, both at most 15.
    SetField(17, 8, 11, MinK(d.fieldnum1 - 2, 15));
    SetField(19, 9, 12, MinK(d.fieldnum2, 15));
    // A shift multiple of 2 stores 0 and one of 3 stores 1, as in the NFL field.
    SetField(9, 7, 7, d.shiftmul - 2);
    StoreHiplusWords(b.hiplus);
    // The same test as for the N0_Q field, so the two agree.
    SetField(33, 4, 4, d.lossbits != 4 ? 1 : 0);
  }
  static int32_t Repeat(const OeModeDesc9958&) { return 1; }
};

// The skeleton: steps 1 to 16 in order.
template <typename M>
void RunOeScan() {
  // Leaves before anything is written, and guards the index used on the next line.
  if (SelectedCandidate() == nullptr) return;
  // A reference, because the engine block keeps a pointer into this entry and later steps read the
  // descriptor through it.
  RefreshRatePara& candidate = m_RefreshRateList[m_nDefaultIndex];
  const MemberRules& rules = M::kRules;
  auto& block = M::Block();
  auto* desc = M::Desc(candidate);
  // Asked once at the start, so all the conditional steps agree even if a later write changes the
  // word it depends on.
  const bool full = M::FullImage();

  M::Inputs(block, desc);             // 1
  if (full) RunOelSet(rules.oelSet);  // 2
  // Everything below that reads the block or its tables depends on this call; the inputs must be
  // complete before it.
  M::Engine(block);                   // 3
  StoreBrightUtilization(*desc);      // 4
  M::Fields(block, *desc);            // 5
  M::Currents(block);                 // 6
  if (full) {                         // 7, 8
    // The fallback only gives the reference something to bind to; the one chip with a null pointer
    // has no header piece and does not read it.
    StoreScanTables(rules.tables, rules.level5 != nullptr ? *rules.level5 : kHeaderLevel5,
                    M::Tables(block));
  }
  if (full) M::TimingWords(block, *desc);                        // 9
  RunBuildOrder(rules.build, full, candidate, *desc);            // 10, 11, 12
  // Must come after the build order, whose commit supplies the repeat count, shift bits and
  // multiple stored here.
  StoreKeyWords(candidate, rules.familyHigh);                    // 13
  StoreChosenDmTables(block);                                    // 14
  ExportScanTable(*desc, M::Repeat(*desc), rules.repeatedList);  // 15
  // Placed after the register, table and key-word writes so that an override is not overwritten by
  // them.
  if (rules.overridesLast) ApplyRegOverrides();                  // 16
  LoadTestParamBuffers();
  // Last, so that the dump follows the overrides and the loading of the test buffers.
  DumpParamBuffers();
}

}  // namespace

// The four entry points differ only in the member type. The choice is made at compile time, so a
// new chip needs a type with the same set of static functions and its own MemberRules.
void BuildOeScan9950() { RunOeScan<Member9950>(); }
void BuildOeScan6853() { RunOeScan<Member6853>(); }
void BuildOeScan9953() { RunOeScan<Member9953>(); }
void BuildOeScan9958() { RunOeScan<Member9958>(); }

}  // namespace lp
