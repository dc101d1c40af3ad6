// The one reader of the colour gains: a colour's coefficients a, b, c (m_dErrorR/G/B) and its
// gain, by chip. The 6-bit gains live in three slots of the IP register block, assigned to
// the colours by the panel's RGB order; the 9931 keeps 7-bit gains in words 957 and 956; the
// field-map chips keep b and c as register-field triples; the 32-bit-word chips keep one
// value x 100 per colour.
#include "api/column/error_gain.h"

#include <cstdint>

#include "api/column/state.h"
#include "api/timing/state.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "family990x/error_990x.h"
#include "ledparam/export.h"
#include "readback/reg_fields_9950.h"
#include "readback/reg_fields_9953.h"
#include "readback/reg_fields_9958.h"

namespace lp {
namespace {

constexpr uint32_t kColours = 3;

struct GainOut {
  double* a;
  double* b;
  double* c;
  double* gain;
};

// The colour's a, b, c; nullptr for a colour other than 0..2.
const double* Coefficients(uint32_t colour) {
  static double* const kTerms[kColours] = {m_dErrorR, m_dErrorG, m_dErrorB};
  return colour < kColours ? kTerms[colour] : nullptr;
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
constexpr uint8_t kGeneralSlots[kRgbOrders][kColours] = {
    {1, 3, 2}, {2, 3, 1}, {1, 2, 3}, {3, 1, 2}, {2, 1, 3}, {3, 2, 1}};
// Chips 4 and 10 with the tripled row-decoder types: slots 1 and 2 trade places.
constexpr uint8_t kSwappedSlots[kRgbOrders][kColours] = {
    {2, 3, 1}, {1, 3, 2}, {2, 1, 3}, {3, 2, 1}, {1, 2, 3}, {3, 1, 2}};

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

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetError(uint32_t colour, double* a, double* b, double* c, double* gain) {
  if (Is990XChip(nchipID)) return GetError990X(static_cast<int32_t>(colour), a, b, c);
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
