// The OE calculator of the 9929 group (chip ids 4, 5, 6, 10 and 13): the pulse widths of the
// selected candidate's PWM mode, the test-file and fix corrections, the OE words by chip and
// row decoder, the plan commit, the 16-to-16 tables, the mode bits and the scan-table file.
#include "oe/calc_oe_table_9929.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/colour_order.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/reg_field_word.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "oe/calc_16t16_9929.h"
#include "oe/oe_fix.h"
#include "oe/oe_test_file.h"
#include "oe/scan_table_text.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/pwm/pwm_bit_order.h"
#include "subframe/pwm/pwm_prepare.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Turns the selected candidate's PWM mode into pulse widths and writes them as OE words into the
// register image. PulseWidths fills m_nOeTable9929. Corrections limits it, may replace it from a
// file, stores it and then adds the fix values. WriteOeWords packs widths and gains into the
// layout of the chip and row decoder. The plan is committed unless the plan index is -1, and then
// come the 16-to-16 tables, the mode bits and the optional scan-table text. The later steps read
// what earlier ones stored, such as the bit order and m_DefaultPara, so the sequence has to be
// kept.
constexpr int32_t kOeCountMax = 8191;
constexpr uint32_t kFixModeLimit = 20;
constexpr int32_t kFrameLimit = 16382;
constexpr int32_t kMaxGroups = 256;  // bound of the group loops (the image drops the rest)
constexpr uint32_t kMaxFieldRepeat = 1024;
constexpr uint32_t kNamedFormCard = 2;
constexpr int32_t kScanRowBlocks = 128;
constexpr uint32_t kScanTailZeros = 503;

// The frame cap by P - n when the frame exceeds 16382.
struct FrameCap {
  int64_t d;
  int32_t cap;
  bool set;  // the frame becomes cap, not at most cap
};
// Applies only to frames above 16382. With P - n = 1 a frame of 40000 becomes 32764 while 20000
// stays, with 4 the cap is 65528, and with 0 the frame becomes 16382. Any other difference leaves
// the frame as computed.
constexpr FrameCap kFrameCaps[] = {{1, 32764, false}, {4, 65528, false}, {0, kFrameLimit, true}};

// S1 by m_nRGBSeq (red, green, blue); S2 = 2 - S1.
constexpr std::array<std::array<int32_t, 3>, 6> kS1 = {
    {{2, 1, 0}, {0, 1, 2}, {2, 0, 1}, {1, 2, 0}, {0, 2, 1}, {1, 0, 2}}};

constexpr uint32_t kGroupedDecoders[] = {6, 7, 8, 21, 22, 24, 25};

bool Grouped() {
  return std::find(std::begin(kGroupedDecoders), std::end(kGroupedDecoders), m_n9739Mode) !=
         std::end(kGroupedDecoders);
}
// The decoder modes in which each colour gets its own width words. In the others only the widths
// of colour 0 reach the OE words.
bool Spreads() { return m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11; }
bool Id4or10() { return nchipID == 4 || nchipID == 10; }
// Overlaps the two groups below: chip 6 version 5 also satisfies GroupBg, and chips 4 and 10 at
// version 8 also satisfy GroupC. Callers therefore have to test this group first.
bool GroupA() {
  return (nchipID == 6 && m_nVersionID == 5) || (Id4or10() && m_nVersionID == 8) || nchipID == 13;
}
// Chip 4 version 3 satisfies GroupC too, so this test goes before that one.
bool GroupBg() { return nchipID == 6 || (nchipID == 4 && m_nVersionID == 3); }
bool GroupC() { return Id4or10(); }
// The chips whose field count and commit count every group of the record.
bool CountsGroups() { return nchipID == 6 || (Id4or10() && m_nVersionID == 8) || nchipID == 13; }

// The run's inputs and the record's shape.
struct Run {
  RefreshRatePara* cand;
  PwmModeRecord* rec;
  // p is the record's pulses per row, n the plan's pulses per row and r the slot rows. The
  // difference p - n picks the frame cap.
  int64_t p, n, r;
  int32_t g;    // groups of the record, bounded for the loops
  int32_t fix;  // the record's fix flag
  int32_t hi, lo;
  // Starts at 0 and is set in the entry function before PulseWidths uses it.
  int32_t frame;
};

// The table is laid out by colour, then row, then pulse. With 2 rows of 8 pulses, colour 1, row 1,
// pulse 3 is entry (1 * 2 + 1) * 8 + 3 = 27. It returns a reference, so callers may write through
// it.
int32_t& T(const Run& u, int64_t k, int64_t r, int64_t p) {
  return m_nOeTable9929[(k * u.r + r) * u.p + p];
}

// Packs the code into bits 0 to 2 and the count above it: code 2 and count 100 give 802. Only 16
// bits are kept, so a count above 8191 loses its upper bits.
uint16_t W(uint32_t code, int64_t count) {
  return static_cast<uint16_t>((code + 8u * static_cast<uint32_t>(count)) & 0xFFFFu);
}

void Field(int64_t word, int32_t lo, int32_t hi, int64_t value) {
  // A word outside the image is skipped silently, so the callers needn't check the ends of their
  // ranges.
  if (!InMainImage(word)) return;
  RegFieldWord(static_cast<int32_t>(word)).Write(lo, hi, static_cast<uint16_t>(value & 0xFFFF));
}
// An OE word's code (bits 0..2) and count (bits 3..15), as Field writes them one after the
// other, with the word map looked up once.
void CodeAndCount(int64_t word, uint32_t code, int64_t count) {
  if (!InMainImage(word)) return;
  const RegFieldWord w(static_cast<int32_t>(word));
  w.Write(0, 2, static_cast<uint16_t>(code & 0xFFFFu));
  w.Write(3, 15, static_cast<uint16_t>(count & 0xFFFF));
}
// Replaces the count and keeps the three code bits already in the word, unlike W, which sets both.
void Count(int64_t word, int64_t value) {
  SetMainWord(word,
              static_cast<uint16_t>((MainWord(word) & 7u) | (static_cast<uint32_t>(value) << 3)));
}
// The code is ORed in without a mask, so it has to be within 0 to 7 or it would spill into the
// count.
void Code(int64_t word, uint32_t code) {
  SetMainWord(word, static_cast<uint16_t>((MainWord(word) & ~7u) | code));
}

double Gain(uint32_t colour) {
  double a = 0, b = 0, c = 0, gain = 0;
  GetError(colour, &a, &b, &c, &gain);
  // A gain of exactly 63 is replaced by the low OE level; other values pass through unchanged.
  return gain == 63.0 ? static_cast<double>(m_nOELoLevel) : gain;
}

// ---- steps 1 to 12 ----

void PulseWidths(const Run& u, uint32_t fixMode, double fixValue) {
  PwmPulseCallback cb = nullptr;
  if (m_nQuomMode == 1) {
    if (m_nQuomModePalu == 1) PreparePwmModeNew(u.rec, fixValue);
    else PreparePwmMode(u.rec, fixValue);
    // The callback is read after the preparation, which is given the record and may set it.
    cb = u.rec->pfnPulsesQuom;
  } else {
    PreparePwmMode(u.rec, fixValue);
    cb = u.rec->pfnPulses;
  }
  // Without a callback or slot map the table keeps its previous contents.
  if (cb == nullptr || u.rec->pSlotMap == nullptr) return;
  cb(u.frame, static_cast<int32_t>(m_nMinPulse) + u.hi, static_cast<int32_t>(fixMode), fixValue,
     reinterpret_cast<uint32_t*>(m_nOeTable9929), u.rec, nullptr);
}

void Corrections(const Run& u) {
  // Every colour feeds OE words, so all three are held to the 13-bit count.
  for (int64_t i = 0; i < 3 * u.r * u.p; ++i)
    m_nOeTable9929[i] = std::min(m_nOeTable9929[i], kOeCountMax);
  // Built before the files are loaded, because a loaded set-mode file puts its own shift list into
  // m_nBitOrder below.
  BuildBitOrderTable(u.rec);
  const bool fixView = FixView9929(*u.rec);
  if (fixView) LoadSetFixFile();
  else LoadSetModeFile();
  if (bSetModeLoaded != 0) {
    for (int64_t k = 0; k < 3; ++k) {
      // The file holds one set of rows and pulses, and all three colours receive the same values.
      for (int64_t i = 0; i < u.r * u.p; ++i) m_nOeTable9929[k * u.r * u.p + i] = m_nTestOeTable[i];
    }
    for (int64_t i = 0; i < u.r; ++i) m_nBitOrder[i] = static_cast<uint32_t>(m_nTestShiftList[i]);
  }
  // Stored before the fix values are added, so readers of the stored table get the uncorrected
  // widths while the OE words get the corrected ones.
  StoreModePulseTable(reinterpret_cast<const uint32_t*>(m_nOeTable9929), static_cast<int32_t>(u.p),
                      static_cast<int32_t>(u.r), 3);
  const uint32_t* map = u.rec->pSlotMap;
  if (bOeFixLoaded != 0 && map != nullptr) {
    for (int64_t k = 0; k < 3; ++k) {
      for (int64_t i = 0; i < u.r * u.p; ++i) {
        // The slot map gives the fix entry for each pulse, the same for all three colours. Entries
        // past the end of the fix table get no correction.
        if (map[i] < kOeFixTableEntries) {
          int32_t& t = m_nOeTable9929[k * u.r * u.p + i];
          // Added as unsigned numbers, where an overflow wraps; in signed arithmetic it would be
          // undefined.
          t = static_cast<int32_t>(static_cast<uint32_t>(t) + m_nOeFixTable[map[i]]);
        }
      }
    }
  }
  DumpOeBitTable(u.frame);
  // The set-mode file starts by clearing both fix tables and writes neither, so only the fix
  // view has a current fix to keep as the old one (copying zeros would only raise the mark the
  // next clear runs to).
  if (!fixView) return;
  // Records how many entries are about to be written, three colours of rows times pulses, the same
  // count that the copy below uses.
  NoteOeFixWritten(static_cast<uint64_t>(3 * u.r * u.p));
  std::copy_n(m_nCurOeFix, 3 * u.r * u.p, m_nOldOeFix);
}

// ---- step 13: the OE words ----

struct Colours {
  std::array<int64_t, 3> o;  // word position of each colour
  std::array<int64_t, 3> q;  // truncated gains in channel order
  // Indexed by colour, whereas q holds the same truncated gains after the reordering into channel
  // order.
  std::array<int64_t, 3> gain;
  std::array<int64_t, 3> pp;  // pre-pull values, hi + lo when 0
  std::array<int32_t, 3> s1;
};

Colours ColoursOf(const Run& u) {
  Colours c{};
  uint16_t o[3] = {};
  // Sends the numbers 0, 1 and 2 through the reordering that the gains also take, which gives the
  // word position for each colour.
  ReorderRgbWords(0, 1, 2, &o[0], &o[1], &o[2]);
  for (int32_t k = 0; k < 3; ++k) c.gain[k] = TruncI32(Gain(static_cast<uint32_t>(k)));
  uint16_t q[3] = {};
  ReorderRgbWords(static_cast<uint16_t>(c.gain[0]), static_cast<uint16_t>(c.gain[1]),
                  static_cast<uint16_t>(c.gain[2]), &q[0], &q[1], &q[2]);
  const uint32_t pre[3] = {m_nPrePullR, m_nPrePullG, m_nPrePullB};
  // A sequence number past the table falls back to row 0, so the lookup below stays in bounds.
  const uint32_t seq = m_nRGBSeq < kS1.size() ? m_nRGBSeq : 0;
  for (int32_t k = 0; k < 3; ++k) {
    c.o[k] = o[k];
    c.q[k] = q[k];
    // With hi 4 and lo 6, a pre-pull of 0 becomes 10; any other setting is used as it stands.
    c.pp[k] = pre[k] != 0 ? pre[k] : int64_t{u.hi} + u.lo;
    c.s1[k] = kS1[seq][k];
  }
  return c;
}

// The last pulse of a row, lengthened by the high level less one. A width of 100 with hi 4 gives
// 103, and W(2, 103) is then 826.
int64_t Last(const Run& u, int64_t k, int64_t r) { return T(u, k, r, u.p - 1) + int64_t{u.hi} - 1; }
// Cell p of row 0: the pre-pull value in cell 0 with the fix flag, else the width less one.
int64_t First(const Run& u, const Colours& c, int64_t k, int64_t p, int64_t ppColour) {
  return p == 0 && u.fix == 1 ? c.pp[ppColour] : int64_t{T(u, k, 0, p)} - 1;
}

// The code of the group-A OE words.
uint32_t CodeL(int32_t fix) {
  // Only the grouped decoders look at the fix flag here. The others get 6 in modes 10 and 11 and 2
  // elsewhere.
  if (Grouped()) return fix == 1 ? 2 : 6;
  return m_n9739Mode == 10 || m_n9739Mode == 11 ? 6 : 2;
}

void RowZeroFields(const Run& u, const Colours& c, int64_t base) {
  // Stops one pulse short of p because the last pulse goes into the row words through Last. With a
  // single pulse per row nothing is written. The pre-pull value is that of colour 2, though the
  // widths are those of colour 0.
  for (int64_t p = 0; p + 1 < u.p; ++p) Field(base + p, 3, 15, First(u, c, 0, p, 2));
}

void WordsGroupA(const Run& u, const Colours& c, int64_t x, int64_t b) {
  const uint32_t l = CodeL(u.fix);
  if (Spreads()) {
    for (int64_t k = 0; k < 3; ++k) {
      for (int64_t r = 0; r < u.r; ++r) {
        // Each row takes six words: three widths placed by colour, then the three gains in the
        // same colour places.
        SetMainWord(x + 6 * r + c.o[k], W(l, Last(u, k, r)));
        SetMainWord(x + 6 * r + c.o[k] + 3, W(l, c.gain[k] + u.hi));
      }
      // The row-0 cells of the colours form blocks 16 words apart, starting at b + 12.
      for (int64_t p = 0; p + 1 < u.p; ++p)
        Field(b + 12 + p + 16 * c.o[k], 3, 15, First(u, c, k, p, k));
    }
    return;
  }
  // Word by word: a code and a count are other bits of the word, so every bit ends as the
  // codes-then-counts order leaves it, even where two words map to one place.
  for (int64_t r = 0; r < u.r; ++r) {
    CodeAndCount(x + 4 * r, l, Last(u, 0, r));
    for (int64_t i = 0; i < 3; ++i) CodeAndCount(x + 4 * r + 1 + i, l, c.q[i] + u.hi);
  }
  RowZeroFields(u, c, b + 12);
}

void WordsGroupBg(const Run& u, const Colours& c, int64_t x, int64_t b) {
  // One word per row with the widths of colour 0. This layout has no gain words.
  for (int64_t r = 0; r < u.r; ++r) CodeAndCount(x + r, 2, Last(u, 0, r));
  RowZeroFields(u, c, b + 12);
}

void RowZeroCounts(const Run& u, int64_t base) {
  // Unlike RowZeroFields, this uses the plain width less one in cell 0 too, whatever the fix flag
  // says.
  for (int64_t p = 0; p + 1 < u.p; ++p) Count(base + p, int64_t{T(u, 0, 0, p)} - 1);
}

void Words9961(const Run& u, const Colours& c, int64_t x, int64_t b) {
  for (int64_t r = 0; r < u.r; ++r) {
    if (m_nVersionID == 6) {
      SetMainWord(x + 4 * r, W(2, Last(u, 0, r)));
      // Version 6 takes the gains in reverse channel order, after the width word of each four-word
      // row. Other versions have just one word per row.
      for (int64_t i = 0; i < 3; ++i) SetMainWord(x + 4 * r + 1 + i, W(2, c.q[2 - i] + u.hi));
    } else {
      SetMainWord(x + r, W(2, Last(u, 0, r)));
    }
  }
  RowZeroCounts(u, b + 12);
}

void WordsGroupC(const Run& u, const Colours& c, int64_t x, int64_t b) {
  const int64_t rg = u.r * u.g;
  if (Grouped()) {
    for (int64_t r = 0; r < u.r; ++r) SetMainWord(x + r, W(6, Last(u, 0, r)));
    RowZeroCounts(u, b + 28);
    RowZeroCounts(u, b + 12);
  } else if (m_n9739Mode == 10 || m_n9739Mode == 11) {
    for (int64_t k = 0; k < 3; ++k) {
      // Rows and row-0 cells run in opposite colour orders. For sequence 0 red has S1 = 2, so its
      // row words come first and its cells come last, at b + 12 + 58.
      const int64_t s2 = 2 - c.s1[k];
      for (int64_t r = 0; r < u.r; ++r) SetMainWord(x + r + s2 * u.r, W(6, Last(u, k, r)));
      for (int64_t p = 0; p + 1 < u.p; ++p)
        SetMainWord(b + 12 + p + 29 * c.s1[k], W(6, First(u, c, k, p, k)));
    }
  } else if (m_n9739Mode == 2) {
    for (int64_t k = 0; k < 3; ++k) {
      const int64_t s2 = 2 - c.s1[k];
      for (int64_t r = 0; r < u.r; ++r) {
        // Each row word is repeated for every group, and the whole three-colour set is written
        // again 3 * rg words further on. With 2 rows and 3 groups, a colour with s2 = 1 starts at
        // x + 6 and again at x + 24. A group count of 0 writes no row words.
        for (int64_t j = 0; j < u.g; ++j) {
          const uint16_t w = W(2, Last(u, k, r));
          SetMainWord(x + r + j * u.r + s2 * rg, w);
          SetMainWord(x + 3 * rg + r + j * u.r + s2 * rg, w);
        }
      }
      // Only the counts are written here. ModeBitsAndCodes sets the codes of certain words in
      // these 21-word blocks later.
      for (int64_t p = 0; p + 1 < u.p; ++p) Count(b + 12 + p + 21 * c.s1[k], First(u, c, k, p, k));
    }
  } else if (m_nVersionID == 4) {
    for (int64_t r = 0; r < u.r; ++r) SetMainWord(x + r, W(2, Last(u, 0, r)));
    for (int64_t p = 0; p + 1 < u.p; ++p) Field(b + 12 + p, 3, 15, int64_t{T(u, 0, 0, p)} - 1);
  } else {
    for (int64_t r = 0; r < u.r; ++r) {
      // Repeats the row word for each group and writes a second full copy rg words later, using
      // colour 0 alone.
      for (int64_t j = 0; j < u.g; ++j) {
        const uint16_t w = W(2, Last(u, 0, r));
        SetMainWord(x + r + j * u.r, w);
        SetMainWord(x + rg + r + j * u.r, w);
      }
    }
    for (int64_t p = 0; p + 1 < u.p; ++p) {
      Field(b + 28 + p, 3, 15, int64_t{T(u, 0, 0, p)} - 1);
      Field(b + 12 + p, 3, 15, int64_t{T(u, 0, 0, p)} - 1);
    }
  }
}

void WriteOeWords(const Run& u) {
  const Colours c = ColoursOf(u);
  const int64_t x = FLEXOEADDR, b = BLACKADDR;
  // The order of these tests settles the overlaps between the groups. A chip that fits none of
  // them gets no OE words.
  if (GroupA()) WordsGroupA(u, c, x, b);
  else if (GroupBg()) WordsGroupBg(u, c, x, b);
  else if (nchipID == 5) Words9961(u, c, x, b);
  else if (GroupC()) WordsGroupC(u, c, x, b);
}

// ---- step 14: the plan commit ----

void PlanCommit(const Run& u) {
  const RefreshRatePara& cand = *u.cand;
  const PwmModeRecord& m = *u.rec;
  DefaultPara& d = m_DefaultPara;
  d.nGreyLevels = cand.nGreyLevels;
  d.nUsePercent = cand.nUsePercent;
  d.nRepeatNum = cand.nRepeatNum;
  d.nRefreshRateHi = cand.nRefreshRateHi;
  d.nRefreshRateLo = cand.nRefreshRateLo;
  d.nLineClocks = cand.nLineClocks;
  d.nShiftBits = static_cast<uint32_t>(u.p);
  d.nSubFrames = static_cast<uint32_t>(u.r);
  d.nFamilyB = static_cast<uint32_t>(u.n);
  d.nModeVariant = static_cast<uint32_t>(u.fix);
  // A repeat count of 0 stores 0 instead of ones over the neighbouring field.
  const uint32_t repeat = d.nRepeatNum == 0 ? 0 : d.nRepeatNum - 1;
  // The field holds the repeat count less one, limited to its eight bits: 4 is stored as 3, and
  // 256 or more as 255.
  SetRegField(1006, 0, 7, static_cast<uint16_t>(std::min<uint32_t>(repeat, 255)), 0, 0);
  const auto word = [](int64_t w, int64_t v) { SetMainWord(w, static_cast<uint16_t>(v & 0xFFFF)); };
  word(1001, m_nGammaStart);
  word(1002, m_nGammaMax);
  word(1004, cand.nRefreshRateLo);
  word(1021, m.nPrefixBits);
  word(1022, m.nGroupBits);
  const int64_t cd = int64_t{m.nRowBits} * m.nGroups;
  // For most chips the low byte of word 1005 is ten times the fix flag plus the pulses per row.
  // Flag 1, 8 pulses and 16 plan rows give 16 * 256 + 18 = 4114.
  const int64_t fixBits = 10 * int64_t{u.fix} + u.p;
  int64_t w1023 = m.nRowBits;
  int64_t w1005 = int64_t{m.nPlanRows} << 8 | fixBits;
  if (nchipID == 6) {
    // Halves the mode and rounds up: 3 gives 2.49, cut to 2, and 4 gives 2.99, also cut to 2.
    const int64_t h = static_cast<int64_t>(m_n9930Mode / 2.0 + 0.99);
    w1023 = cd * m.nRepeat;
    w1005 = int64_t{m.nPlanRows} << 8 | (16 * int64_t{u.fix} + 16 * h + u.p);
  } else if (CountsGroups()) {
    w1023 = cd * m.nRepeat;
  } else if (Id4or10() && m_nSpecialRefreshMode != 0 &&
             (cand.nRefreshRateHi == 3000 || cand.nRefreshRateHi == 3960)) {
    // At these two special refresh rates the word counts the groups but leaves out the repeat
    // factor.
    w1023 = cd;
  }
  word(1023, w1023);
  word(1005, w1005);
}

// ---- steps 16 and 17 ----

void ModeBitsAndCodes(const Run& u) {
  SetRegField(10, 9, 9, Spreads() ? 1 : 0, 0, 0);
  Field(int64_t{IPREGADDR} + 10, 7, 7, 0);
  const int64_t b = BLACKADDR;
  // Has to come before the GroupBg test, since chip 6 version 5 is in both groups and must keep
  // the codes that WordsGroupA wrote.
  if (GroupA() || nchipID == 5) return;
  if (GroupBg()) {
    if (Grouped()) return;
    const bool one = u.fix == 1;
    // The codes of the two words are opposites: fix flag 1 gives 2 and 6, any other value gives 6
    // and 2.
    Field(b + 11, 0, 2, one ? 2 : 6);
    Field(b + 13, 0, 2, one ? 6 : 2);
    return;
  }
  if (!GroupC() || m_n9739Mode != 2 || (u.fix != 0 && u.fix != 1)) return;
  const bool one = u.fix == 1;
  // The three words are 21 apart, like the colour blocks of decoder mode 2, and each sits just
  // before the first cell of its block.
  for (const int64_t w : {b + 11, b + 32, b + 53}) Code(w, one ? 2 : 6);
  for (const int64_t w : {b + 13, b + 34, b + 55}) Code(w, one ? 6 : 2);
  SetMainWord(int64_t{ICREGADDR} + 52, one ? 0x2F85 : 0x2FA5);
  SetMainWord(int64_t{ICREGADDR} + 56, one ? 0x1080 : 0x10A4);
}

// ---- step 18: the scan-table file ----

void ScanExport(const Run& u) {
  if (m_strScanTxtPath.empty()) return;
  const PwmModeRecord& m = *u.rec;
  const DefaultPara& d = m_DefaultPara;
  const int64_t a = m.nPrefixBits, bb = m.nGroupBits, c = m.nRowBits, dd = m.nGroups;
  const bool bipcam = m_n9935Bipcam != 0;
  // The sub-frame count and refresh rate come from the committed plan, so after a run with plan
  // index -1 they are those of the last commit.
  int64_t n = d.nSubFrames;
  // With 3 leading entries, 4 row bits, 3 groups and 2 repeats the list has 3 + 4 * 3 * 2 = 27
  // entries.
  if (CountsGroups()) n = a + bb + c * dd * m.nRepeat;
  else if (m_nSpecialRefreshMode != 0 && d.nRefreshRateHi == 3000) n = 18;
  else if (m_nSpecialRefreshMode != 0 && d.nRefreshRateHi == 3960) n = 21;
  else if (bipcam) n = a + bb + c * dd;
  // Holds the length to the size of the bit order table, so the copying below can't read past its
  // end.
  n = std::clamp<int64_t>(n, 0, kBitOrderEntries);

  // Entries the list does not reach are 0.
  std::vector<int32_t> list(static_cast<size_t>(n), 0);
  if (!bipcam) {
    for (int64_t i = 0; i < n; ++i) list[i] = static_cast<int32_t>(m_nBitOrder[i]);
  } else {
    const int64_t s = a + bb + c;
    const int64_t frames = std::min<int64_t>(d.nSubFrames, kBitOrderEntries);
    int64_t at = 0;
    for (int64_t i = 0; i < frames && at < n; ++i) {
      // Keeps the leading a + bb entries of the first block only. With a + bb = 2 and c = 3 the
      // block is 5 long: entries 0 to 4 stay, 5 and 6 are dropped, and 7 to 9 stay.
      if (s > 0 && i >= s && i % s < a + bb) continue;
      list[at++] = static_cast<int32_t>(m_nBitOrder[i]);
    }
  }
  const int64_t qRaw = m_nIPCamPara[6];
  // The cap bounds how many copies of the list are made; the counts written to the file use the
  // uncapped value.
  const int64_t q = std::min<int64_t>(qRaw, kMaxFieldRepeat);
  const int64_t nq = n * qRaw;

  if (m_nControlCardID == kNamedFormCard) {
    std::vector<int32_t> fields(list);
    if (q > 1) {
      if (bipcam) {
        // Here the list is appended once, however large q is, and without its leading a + bb
        // entries. The other case appends q - 1 full copies.
        for (int64_t i = std::max<int64_t>(a + bb, 0); i < n; ++i) fields.push_back(list[i]);
      } else {
        for (int64_t k = 1; k < q; ++k) fields.insert(fields.end(), list.begin(), list.end());
      }
    }
    const int32_t z = static_cast<int32_t>(fields.size());
    std::vector<std::pair<int32_t, int32_t>> switches = {{0, z - 1}};
    // Grows the list to one pair per field. The first pair keeps the full range and the rest are
    // zero pairs.
    if (z > 1) switches.resize(static_cast<size_t>(z), {0, 0});
    WriteScanTableText(ScanTableText{fields, 1, z, 0, {}, switches, m_nScanNum});
    return;
  }
  std::vector<int32_t> rows(list);
  if (bipcam && q >= 2) rows.insert(rows.end(), list.begin(), list.end());
  const int64_t nRows = static_cast<int64_t>(rows.size());
  // Fills up to 128 row blocks: 40 gives 88 more, and 128 or above gives none.
  const int64_t pad = std::max<int64_t>(0, kScanRowBlocks - nq);
  const uint32_t repeat = d.nRepeatNum;
  // The first tail value is a product of two settings on chip 5, elsewhere the shift length
  // divided by 16 with the remainder dropped.
  const uint32_t head = nchipID == 5
                            ? m_nICNum9961 * m_nUnitNum9961
                            : static_cast<uint32_t>(static_cast<int32_t>(m_nShiftLen) / 16);
  const uint32_t nq32 = static_cast<uint32_t>(nq);
  const uint32_t ab = static_cast<uint32_t>(a + bb);
  // Chips that count the groups write 1 as the repeat and put every group's rows in the last word.
  // The others write the repeat, its product with the field count, and the rows of a single group.
  const std::array<uint32_t, 9> words =
      CountsGroups()
          ? std::array<uint32_t, 9>{head,          1u, m_nScanNum,
                                    nq32,          1u, nq32,
                                    d.nLineClocks, ab, static_cast<uint32_t>(c * dd * m.nRepeat)}
          : std::array<uint32_t, 9>{head,          1u,     m_nScanNum,
                                    nq32,          repeat, repeat * nq32,
                                    d.nLineClocks, ab,     static_cast<uint32_t>(c)};
  // The words, then a fixed run of zero lines.
  std::vector<uint32_t> tail(words.size() + kScanTailZeros, 0u);
  std::copy(words.begin(), words.end(), tail.begin());
  ScanTableText t{
      rows, 1,         static_cast<int32_t>(nRows), static_cast<int32_t>(nRows + pad), tail,
      {},   m_nScanNum};
  t.fillToTableEnd = false;
  WriteScanTableText(t);
}

}  // namespace

void oe_16t16_calc_for_9929_9926_9961_9930(int32_t planIndex, uint32_t* /*slotCopy*/,
                                           uint32_t* /*slotCount*/, uint32_t* /*out3*/,
                                           uint16_t* /*out4*/, uint32_t* /*out5*/) {
  RefreshRatePara* cand = UsableCandidate9929();
  if (cand == nullptr) return;
  PwmModeRecord* rec = &cand->PwmMode;
  Run u{cand,
        rec,
        rec->nPulsesPerRow,
        rec->nPlanPulsesPerRow,
        rec->nSlotRows,
        std::clamp(rec->nRepeat, 0, kMaxGroups),
        rec->nCol0Error,
        static_cast<int32_t>(m_nOEHiLevel),
        static_cast<int32_t>(m_nOELoLevel),
        0};

  // The fix mode is read back from the image, and anything from 20 up counts as mode 0.
  const uint32_t stored = MainWord(1019);
  const uint32_t fixMode = stored >= kFixModeLimit ? 0 : stored;
  // The word holds hundredths: 250 gives 2.5, while 50 would give 0.5 and is raised to 1.0.
  const double fixValue = std::max(MainWord(1015) / 100.0, 1.0);

  u.frame = TruncI32(cand->dLineClocks * m_dDeltaK);
  if (u.frame > kFrameLimit) {
    for (const FrameCap& f : kFrameCaps) {
      if (u.p - u.n != f.d) continue;
      u.frame = f.set ? f.cap : std::min(u.frame, f.cap);
    }
  }
  if (FixView9929(*rec)) {
    for (uint32_t k = 0; k < 3; ++k) {
      double a = 0, b = 0, c = 0, gain = 0;
      GetError(k, &a, &b, &c, &gain);
      // Updates the shared error values before PulseWidths runs, keeping only the whole part of
      // the first GetError value.
      m_nErrorA[k] = static_cast<uint32_t>(TruncI32(a));
    }
  }
  PulseWidths(u, fixMode, fixValue);
  // Without a slot map the run ends here, before the corrections, so no OE word, plan or table
  // changes.
  if (rec->pSlotMap == nullptr) return;
  Corrections(u);
  WriteOeWords(u);
  if (planIndex != -1) PlanCommit(u);
  // Placed after Corrections, which stores the pulse table that this stage works from.
  calc_16t16_for_9929_9926_9961_9930();
  // Follows WriteOeWords because some layouts write only counts there and get their codes here.
  ModeBitsAndCodes(u);
  ScanExport(u);
}

}  // namespace lp
