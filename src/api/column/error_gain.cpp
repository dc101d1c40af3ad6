// The one reader and the writer of the colour gains: a colour's coefficients a, b, c
// (m_dErrorR/G/B) and its gain, by chip. The 6-bit gains live in three slots of the IP register block, assigned to
// the colours by the panel's RGB order; the 9931 keeps 7-bit gains in words 957 and 956; the
// field-map chips keep b and c as register-field triples; the 32-bit-word chips keep one
// value x 100 per colour.
#include "api/column/error_gain.h"

#include <cstdint>

#include "api/timing/black_block.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "family990x/error_990x.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr uint32_t kColours = 3;

struct GainOut {
  double* a;
  double* b;
  double* c;
  double* gain;
};

double* const kColourTerms[kColours] = {m_dErrorR, m_dErrorG, m_dErrorB};

// The colour's a, b, c; nullptr for a colour other than 0..2.
const double* Coefficients(uint32_t colour) {
  return colour < kColours ? kColourTerms[colour] : nullptr;
}

bool WriteCoefficients(uint32_t colour, const GainOut& out) {
  const double* t = Coefficients(colour);
  if (t == nullptr) return false;
  *out.a = t[0];
  *out.b = t[1];
  *out.c = t[2];
  return true;
}

// The three gain slots of the IP register block: word IPREGADDR + offset, bits lo..hi.
struct GainSlot {
  uint32_t offset;
  int32_t lo;
  int32_t hi;
};
constexpr GainSlot kGainSlots[kColours] = {{1, 4, 9}, {1, 10, 15}, {2, 0, 5}};

constexpr uint32_t kRgbOrders = 6;
// Slot (1..3) of red, green and blue for each RGB order.
constexpr uint8_t kGeneralSlots[kRgbOrders][kColours] = {{1, 3, 2}, {2, 3, 1}, {1, 2, 3},
                                                         {3, 1, 2}, {2, 1, 3}, {3, 2, 1}};
// Chips 4 and 10 with the tripled row-decoder types: slots 1 and 2 trade places.
constexpr uint8_t kSwappedSlots[kRgbOrders][kColours] = {{2, 3, 1}, {1, 3, 2}, {2, 1, 3},
                                                         {3, 2, 1}, {1, 2, 3}, {3, 1, 2}};

enum class SlotRead : uint8_t { kDirect, kRegField };

// The gain slot of the colour, read into *gain; an RGB order or colour out of range leaves it
// and gives false.
bool ReadGainSlot(const uint8_t (&slots)[kRgbOrders][kColours], uint32_t colour, SlotRead how,
                  double* gain) {
  if (m_nRGBSeq >= kRgbOrders || colour >= kColours) return false;
  const GainSlot& s = kGainSlots[slots[m_nRGBSeq][colour] - 1];
  const int64_t word = int64_t{IPREGADDR} + s.offset;
  uint32_t v = 0;
  if (how == SlotRead::kDirect) {
    v = (static_cast<uint32_t>(MainWord(word)) >> s.lo) & 0x3Fu;
  } else if (InMainImage(word)) {
    uint16_t field = 0;
    GetRegField(static_cast<int32_t>(word), s.lo, s.hi, &field, 0, 0);
    v = field;
  }
  *gain = static_cast<double>(v);
  return true;
}

// A gain below the common OE low level is read as that level.
void FloorGain(double* gain) {
  const double lo = static_cast<double>(m_nOELoLevel);
  if (lo > *gain) *gain = lo;
}

void ReadZero(uint32_t, const GainOut& out) {
  *out.a = 0.0;
  *out.b = 0.0;
  *out.c = 0.0;
  *out.gain = 0.0;
}

void ReadStored(uint32_t colour, const GainOut& out) { WriteCoefficients(colour, out); }

void Read9961(uint32_t colour, const GainOut& out) {
  WriteCoefficients(colour, out);
  if (ReadGainSlot(kGeneralSlots, colour, SlotRead::kDirect, out.gain)) FloorGain(out.gain);
}

void ReadGeneralSlot(uint32_t colour, const GainOut& out) {
  WriteCoefficients(colour, out);
  if (ReadGainSlot(kGeneralSlots, colour, SlotRead::kRegField, out.gain)) FloorGain(out.gain);
}

void ReadId4(uint32_t colour, const GainOut& out) {
  WriteCoefficients(colour, out);
  const bool tripled = m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11;
  const auto& slots = tripled ? kSwappedSlots : kGeneralSlots;
  if (ReadGainSlot(slots, colour, SlotRead::kRegField, out.gain)) FloorGain(out.gain);
}

// The 9931's 7-bit gain fields: red, green, blue.
constexpr GainSlot kGain9931[kColours] = {{957, 0, 6}, {957, 8, 14}, {956, 0, 6}};

void Read9931(uint32_t colour, const GainOut& out) {
  if (!WriteCoefficients(colour, out)) return;
  const GainSlot& s = kGain9931[colour];
  uint16_t v = 0;
  GetRegField(static_cast<int32_t>(s.offset), s.lo, s.hi, &v, 0, 0);
  m_nGain9931[colour] = v;
  *out.gain = static_cast<double>(v);
}

// b and c of the field-map chips are register-field triples, indexed by colour number.
void ReadTriples(uint32_t colour, const GainOut& out, const RegFieldTriple& b,
                 const RegFieldTriple& c) {
  const double* t = Coefficients(colour);
  if (t == nullptr) return;
  *out.a = t[0];
  *out.b = static_cast<double>(b.v[colour]);
  *out.c = static_cast<double>(c.v[colour]);
}

void Read9958(uint32_t colour, const GainOut& out) { ReadTriples(colour, out, IOP_F, ICLOSE); }
void Read9953(uint32_t colour, const GainOut& out) {
  ReadTriples(colour, out, IOP_F_9953, ICLOSE_9953);
}
void Read9950(uint32_t colour, const GainOut& out) {
  ReadTriples(colour, out, ZQ9950_IOP_F, ZQ9950_ICLOSE);
}

// The 32-bit-word chips: one signed value x 100 per colour in ulMainWords 97..99, given as
// all four outputs.
constexpr int64_t kWordChipGainWord = 97;

void ReadGeneric(uint32_t colour, const GainOut& out) {
  if (colour >= kColours) return;
  const double v = static_cast<int32_t>(LongWord(kWordChipGainWord + colour)) / 100.0;
  *out.a = v;
  *out.b = v;
  *out.c = v;
  *out.gain = v;
}

struct GainReaderRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  void (*read)(uint32_t colour, const GainOut& out);
};

// Tested from the top; the first row that matches reads.
constexpr GainReaderRow kGainReaders[] = {
    {[](uint32_t c, uint32_t) { return c == 22; }, ReadZero},
    {[](uint32_t c, uint32_t) { return c == 24; }, ReadStored},
    {[](uint32_t c, uint32_t) { return (c == 33 || c == 36) && m_n9950 != 0; }, Read9950},
    {[](uint32_t c, uint32_t) { return c == 33 || c == 36; }, Read9953},
    {[](uint32_t c, uint32_t) { return c == 28 || c == 30 || c == 31; }, Read9958},
    {[](uint32_t c, uint32_t) { return c == 5; }, Read9961},
    {[](uint32_t c, uint32_t) { return c == 7 || c == 11 || c == 9; }, ReadGeneralSlot},
    {[](uint32_t c, uint32_t) { return c == 20; }, Read9931},
    {[](uint32_t c, uint32_t) { return c == 8 || c == 12 || c == 17; }, ReadStored},
    {[](uint32_t c, uint32_t v) {
       return c == 6 || c == 13 || (c == 4 && (v == 3 || v == 8)) || (c == 10 && v == 8);
     },
     ReadGeneralSlot},
    {[](uint32_t c, uint32_t) { return c == 4 || c == 10; }, ReadId4},
    {[](uint32_t, uint32_t) { return true; }, ReadGeneric},
};

// ---- The writer

struct GainArgs {
  uint32_t colour;  // 0..2
  double a, b, c, gain;
};

// The colour's stored values as GetError reads them (the unchanged tests compare with them).
struct StoredGain {
  double a = 0.0, b = 0.0, c = 0.0, gain = 0.0;
};

StoredGain ReadStoredGain(uint32_t colour) {
  StoredGain s;
  GetError(colour, &s.a, &s.b, &s.c, &s.gain);
  return s;
}

// The image keeps each coefficient x 100 in one signed word: red a, b, c in 995, 994, 993,
// green in 992..990, blue in 989..987.
constexpr int64_t kFirstCoefficientWord = 995;
enum Term : uint32_t { kTermA = 0, kTermB = 1, kTermC = 2 };

// v x 100, truncated, fits a signed 16-bit word (NaN and the infinities do not).
bool FitsWord16(double v) {
  const double t = v * 100;
  return t > -32769.0 && t < 32768.0;
}

bool FitsWord32(double v) {
  const double t = v * 100;
  return t > -2147483649.0 && t < 2147483648.0;
}

void PersistTerm(uint32_t colour, Term term, double v) {
  SetMainWord(kFirstCoefficientWord - 3 * int64_t{colour} - term, TruncLow16(v * 100));
}

// Stores a coefficient and the word that keeps it.
void StoreTerm(uint32_t colour, Term term, double v) {
  kColourTerms[colour][term] = v;
  PersistTerm(colour, term, v);
}

// b and c of the field-map chips go into 2-bit fields as trunc(v + 0.1).
bool FitsTwoBits(double v) {
  const double t = v + 0.1;
  return t > -1.0 && t < 4.0;
}
uint32_t TwoBitCode(double v) { return TruncU32(v + 0.1); }

void WriteField(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, 0);
}

// ---- The 6-bit gains: slot, black-time entries, raise marks

using blackrow::C;
using blackrow::K3;
using blackrow::M;
using blackrow::S;
using blackrow::Steps;
using blackrow::T;

// Black-time entries of slots 1, 2, 3 with the raise marks they clear. A kMinimum step is a
// second entry that leaves out the colour's first-line value.
using SlotEntries = Steps[kColours];
constexpr SlotEntries k9961Entries = {{{T(31), C(31)}}, {{T(29), C(29)}}, {{T(30), C(30)}}};
constexpr SlotEntries k9930v5Entries = {
    {{T(61), C(61, S)}}, {{T(63), C(63, S)}}, {{T(62), C(62, S)}}};
constexpr SlotEntries k9930Entries = {
    {{T(29), C(29, S)}}, {{T(31), C(31, S)}}, {{T(30), C(30, S)}}};
constexpr SlotEntries kId7Entries = {{{T(93), C(93, S)}}, {{T(91), C(91, S)}}, {{T(92), C(92, S)}}};
constexpr SlotEntries kId7FirstLineEntries = {{{T(93), M(96), C(93, S), C(96, S)}},
                                              {{T(91), M(94), C(91, S), C(94, S)}},
                                              {{T(92), M(95), C(92, S), C(95, S)}}};
constexpr SlotEntries kId9Entries = {{{T(91), C(91, S)}}, {{T(93), C(93, S)}}, {{T(92), C(92, S)}}};
constexpr SlotEntries kId4Type10Entries = {{{T(29), C(29)}}, {{T(87), C(87)}}, {{T(58), C(58)}}};
constexpr SlotEntries kId4Type2Entries = {{{T(21), C(21)}}, {{T(63), C(63)}}, {{T(42), C(42)}}};
constexpr SlotEntries kId4Version4Entries = {
    {{T(29), C(29, K3)}}, {{T(31), C(31, K3)}}, {{T(30), C(30, K3)}}};
constexpr SlotEntries kId4Entries = {{{T(42), T(37), C(42, K3), C(37, K3)}},
                                     {{T(44), T(39), C(44, K3), C(39, K3)}},
                                     {{T(43), T(38), C(43, K3), C(38, K3)}}};

enum class Share : uint8_t { kAOfAllColours, kColourOnly };

struct SixBitPlan {
  const SlotEntries* entries;
  bool swapped = false;     // the swapped slot layout
  bool colourCode = false;  // chips 7, 9, 11: the colour's code in words 930, 932, 934
  bool enableBits = false;  // the 9961: the slot's enable bit in three driver words
  bool firstLine = false;   // the first entry adds the colour's first-line value
  Share share = Share::kAOfAllColours;
  bool redB = false;     // red's b is kept in word 994 too
  bool rewrite = false;  // write the entries even when a, c and the gain are unchanged
};

constexpr double kCommonLevelGain = 63.0;  // the colour follows the common OE low level

// Chips 7, 9, 11: bits 2..3 of word 930, 932 or 934 (by colour number).
void WriteColourCode(uint32_t colour, double gain) {
  constexpr uint32_t kOwnLevelCode[kColours] = {3, 0, 1};
  constexpr uint32_t kCommonLevelCode = 2;
  const uint32_t code = gain == kCommonLevelGain ? kCommonLevelCode : kOwnLevelCode[colour];
  WriteField(930 + 2 * int64_t{colour}, 2, 3, code);
}

// The 9961 switches a slot's own level on in three driver words: slot 1 bit 3, 2 bit 5, 3 bit 4.
void WriteEnableBits(uint32_t slot, uint32_t on) {
  constexpr int32_t kEnableBit[kColours] = {3, 5, 4};
  constexpr uint32_t kEnableWords[] = {56, 57, 58};
  const int32_t bit = kEnableBit[slot - 1];
  for (uint32_t w : kEnableWords) WriteField(int64_t{ICREGADDR} + w, bit, bit, on);
}

uint32_t RunSixBit(const SixBitPlan& p, const GainArgs& v) {
  if (!(v.gain >= static_cast<double>(m_nOELoLevel) && v.gain <= kCommonLevelGain)) {
    return LP_OUT_OF_RANGE;
  }
  const bool redB = p.redB && v.colour == 0;
  if (!FitsWord16(v.a) || !FitsWord16(v.c) || (redB && !FitsWord16(v.b))) return LP_OUT_OF_RANGE;
  const StoredGain s = ReadStoredGain(v.colour);
  const bool unchanged = s.a == v.a && s.c == v.c && s.gain == v.gain;
  if (unchanged && !p.rewrite) return LP_OK;
  if (!unchanged) bUnchangedSinceLoad = 0;
  if (p.colourCode) WriteColourCode(v.colour, v.gain);
  if (m_nRGBSeq < kRgbOrders) {
    const uint32_t slot = (p.swapped ? kSwappedSlots : kGeneralSlots)[m_nRGBSeq][v.colour];
    const GainSlot& gs = kGainSlots[slot - 1];
    WriteField(int64_t{IPREGADDR} + gs.offset, gs.lo, gs.hi, TruncU32(v.gain));
    if (p.enableBits) WriteEnableBits(slot, v.gain == kCommonLevelGain ? 0 : 1);
    const double g = v.gain == kCommonLevelGain ? static_cast<double>(m_nOELoLevel) : v.gain;
    const uint32_t plain = TruncU32(g) + m_nOEHiLevel;
    const uint32_t first = p.firstLine ? plain + m_nFirstLine9929[v.colour] : plain;
    blackrow::RunSteps((*p.entries)[slot - 1], first, plain);
  }
  if (p.share == Share::kAOfAllColours) {
    for (uint32_t colour = 0; colour < kColours; ++colour) StoreTerm(colour, kTermA, v.a);
  } else {
    StoreTerm(v.colour, kTermA, v.a);
  }
  StoreTerm(v.colour, kTermC, v.c);
  if (redB) PersistTerm(0, kTermB, v.b);
  calcBlack();
  return LP_OK;
}

uint32_t SetError9961(const GainArgs& v) {
  return RunSixBit({.entries = &k9961Entries, .enableBits = true}, v);
}
uint32_t SetError9930v5(const GainArgs& v) { return RunSixBit({.entries = &k9930v5Entries}, v); }
uint32_t SetError9930(const GainArgs& v) { return RunSixBit({.entries = &k9930Entries}, v); }

uint32_t RunId7(const GainArgs& v, bool rewrite) {
  // With the fifth scan block doubled each colour has a first-line entry and a plain one.
  const bool doubled = m_nBlock5Double != 0;
  return RunSixBit({.entries = doubled ? &kId7FirstLineEntries : &kId7Entries,
                    .colourCode = true,
                    .firstLine = doubled,
                    .share = Share::kColourOnly,
                    .rewrite = rewrite},
                   v);
}

uint32_t SetErrorId7Handler(const GainArgs& v) { return RunId7(v, false); }

uint32_t SetErrorId9(const GainArgs& v) {
  return RunSixBit({.entries = &kId9Entries, .colourCode = true, .share = Share::kColourOnly}, v);
}

uint32_t SetErrorId4(const GainArgs& v) {
  const uint32_t type = m_n9739Mode;
  if (type == 10 || type == 11)
    return RunSixBit({.entries = &kId4Type10Entries, .swapped = true}, v);
  if (type == 2) return RunSixBit({.entries = &kId4Type2Entries, .swapped = true}, v);
  if (m_nVersionID == 4) return RunSixBit({.entries = &kId4Version4Entries}, v);
  return RunSixBit({.entries = &kId4Entries, .redB = true}, v);
}

// ---- The other chips

uint32_t SetError9931(const GainArgs& v) {
  if (!(v.gain >= 0.0 && v.gain <= 127.0)) return LP_OUT_OF_RANGE;
  if (!FitsWord16(v.a) || !FitsWord16(v.b)) return LP_OUT_OF_RANGE;
  const StoredGain s = ReadStoredGain(v.colour);
  if (s.a == v.a && s.b == v.b && s.gain == v.gain) return LP_OK;
  bUnchangedSinceLoad = 0;
  StoreTerm(v.colour, kTermA, v.a);
  StoreTerm(v.colour, kTermB, v.b);
  const uint32_t gain = TruncU32(v.gain);
  const GainSlot& f = kGain9931[v.colour];
  WriteField(f.offset, f.lo, f.hi, gain);
  m_nGain9931[v.colour] = gain;
  calcBlack();
  return LP_OK;
}

// The field-map chips keep a in the image and b and c in their register-field triples.
void StoreTriples(const GainArgs& v, RegFieldTriple& b, RegFieldTriple& c) {
  bUnchangedSinceLoad = 0;
  StoreTerm(v.colour, kTermA, v.a);
  b.v[v.colour] = TwoBitCode(v.b);
  c.v[v.colour] = TwoBitCode(v.c);
  calcBlack();
}

uint32_t SetError9958(const GainArgs& v) {
  if (!(v.b >= 0.0 && v.b <= 3.0 && v.c >= 0.0 && v.c <= 3.0)) return LP_OUT_OF_RANGE;
  if (!FitsWord16(v.a)) return LP_OUT_OF_RANGE;
  const StoredGain s = ReadStoredGain(v.colour);
  if (s.a == v.a && s.b == v.b && s.c == v.c) return LP_OK;
  StoreTriples(v, IOP_F, ICLOSE);
  return LP_OK;
}

// No range or unchanged test: b and c only have to fit their 2-bit fields.
uint32_t StoreTriplesChecked(const GainArgs& v, RegFieldTriple& b, RegFieldTriple& c) {
  if (!FitsWord16(v.a) || !FitsTwoBits(v.b) || !FitsTwoBits(v.c)) return LP_OUT_OF_RANGE;
  StoreTriples(v, b, c);
  return LP_OK;
}

uint32_t SetError9953(const GainArgs& v) { return StoreTriplesChecked(v, IOP_F_9953, ICLOSE_9953); }
uint32_t SetError9950(const GainArgs& v) {
  return StoreTriplesChecked(v, ZQ9950_IOP_F, ZQ9950_ICLOSE);
}

uint32_t SetErrorStored(const GainArgs& v) {
  if (!FitsWord16(v.a) || !FitsWord16(v.b) || !FitsWord16(v.c)) return LP_OUT_OF_RANGE;
  const StoredGain s = ReadStoredGain(v.colour);
  if (s.a == v.a && s.b == v.b && s.c == v.c) return LP_OK;
  bUnchangedSinceLoad = 0;
  StoreTerm(v.colour, kTermA, v.a);
  StoreTerm(v.colour, kTermB, v.b);
  StoreTerm(v.colour, kTermC, v.c);
  calcBlack();
  return LP_OK;
}

// The 32-bit-word chips keep only the gain, x 100, as a signed word.
uint32_t SetErrorGeneric(const GainArgs& v) {
  if (!FitsWord32(v.gain)) return LP_OUT_OF_RANGE;
  const int64_t word = kWordChipGainWord + v.colour;
  const uint32_t stored = static_cast<uint32_t>(TruncI32(v.gain * 100));
  if (LongWord(word) != stored) bUnchangedSinceLoad = 0;
  SetLongWord(word, stored);
  return LP_OK;
}

uint32_t StoreNothing(const GainArgs&) { return LP_OK; }

struct GainWriterRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  uint32_t (*write)(const GainArgs& v);
};

// Tested from the top; the first row that matches writes.
constexpr GainWriterRow kGainWriters[] = {
    {[](uint32_t c, uint32_t) { return c == 22; }, StoreNothing},
    {[](uint32_t c, uint32_t) { return c == 24; }, SetErrorStored},
    {[](uint32_t c, uint32_t) { return (c == 33 || c == 36) && m_n9950 != 0; }, SetError9950},
    {[](uint32_t c, uint32_t) { return c == 33 || c == 36; }, SetError9953},
    {[](uint32_t c, uint32_t) { return c == 28 || c == 30 || c == 31; }, SetError9958},
    {[](uint32_t c, uint32_t) { return c == 5; }, SetError9961},
    {[](uint32_t c, uint32_t) { return c == 7 || c == 11; }, SetErrorId7Handler},
    {[](uint32_t c, uint32_t) { return c == 9; }, SetErrorId9},
    {[](uint32_t c, uint32_t) { return c == 20; }, SetError9931},
    {[](uint32_t c, uint32_t) { return c == 8 || c == 12 || c == 17; }, SetErrorStored},
    {[](uint32_t c, uint32_t v) {
       return (c == 6 && v == 5) || (c == 4 && v == 8) || c == 13 || (c == 10 && v == 8);
     },
     SetError9930v5},
    {[](uint32_t c, uint32_t v) { return c == 6 || (c == 4 && v == 3); }, SetError9930},
    {[](uint32_t c, uint32_t) { return c == 4 || c == 10; }, SetErrorId4},
    {[](uint32_t, uint32_t) { return true; }, SetErrorGeneric},
};

}  // namespace

uint32_t SetErrorId7(uint32_t /*reserved*/, uint32_t colour, double a, double b, double c,
                     double gain) {
  if (colour >= kColours) return LP_OUT_OF_RANGE;
  return RunId7({colour, a, b, c, gain}, true);
}

uint32_t GetErrorId7(uint32_t colour, double* a, double* b, double* c, double* gain) {
  if (a == nullptr || b == nullptr || c == nullptr || gain == nullptr) return LP_OUT_OF_RANGE;
  ReadGeneralSlot(colour, {a, b, c, gain});
  return LP_OK;
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetError(uint32_t colour, double* a, double* b, double* c, double* gain) {
  if (Is990XChip(nchipID)) return lp::GetError990X(static_cast<int32_t>(colour), a, b, c);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (a == nullptr || b == nullptr || c == nullptr || gain == nullptr) return LP_OUT_OF_RANGE;
  const GainOut out{a, b, c, gain};
  for (const GainReaderRow& row : kGainReaders) {
    if (row.matches(nchipID, m_nVersionID)) {
      row.read(colour, out);
      break;
    }
  }
  return LP_OK;
}

extern "C" uint32_t SetError(uint32_t /*reserved*/, uint32_t colour, double a, double b, double c,
                             double gain) {
  if (Is990XChip(nchipID)) return ::SetError990X(static_cast<int32_t>(colour), a, b, c);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (colour >= kColours) return LP_OUT_OF_RANGE;
  uint32_t status = LP_OK;
  for (const GainWriterRow& row : kGainWriters) {
    if (row.matches(nchipID, m_nVersionID)) {
      status = row.write({colour, a, b, c, gain});
      break;
    }
  }
  return status;
}
