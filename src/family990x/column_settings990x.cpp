// Column and mode settings of the 990X family: the 9904-new flag, SelVds, MPad, low power,
// the pre-pull value, the correction flag and the ICs per line.
#include "family990x/column_settings990x.h"

#include <initializer_list>

#include "core/bit_order.h"
#include "family990x/chip990x.h"
#include "family990x/fields_by_name.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "family990x/timing_twins990x.h"

namespace lp {
namespace {

// Reads and writes column and mode options as bit fields of the register words, some of them also
// held in state variables. The place of an option depends on the chip, so a setter and its getter
// have to agree on the word and bits for each chip id. Apart from the 9904-new pair, the exported
// calls return LP_NOT_LOADED until bLoad0x is set. Setters finish their checks before the first
// write, so a refused call changes nothing. The lp functions only forward to the exported ones.
constexpr int32_t kMPadWord = 1059;

// The pad pattern of words 20..25 by the first MPad value; other values leave the words.
struct PadPattern {
  uint32_t a;
  uint16_t words[6];
};
constexpr PadPattern kPadPatterns[] = {
    {0, {0, 0, 0, 0, 0, 0}},
    {1, {0xAAAA, 0xAAAA, 0x5555, 0x5555, 0xAAAA, 0xAAAA}},
    {2, {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA}},
};

void WritePadPattern(uint32_t a) {
  // The keys in the table are distinct, so at most one pattern is written even though the loop
  // runs on after a match.
  for (const PadPattern& p : kPadPatterns) {
    if (p.a != a) continue;
    for (int32_t k = 0; k < 6; ++k) SetRegField990X(20 + k, 0, 15, p.words[k]);
  }
}

bool Serves(std::initializer_list<uint32_t> chips) {
  for (uint32_t c : chips) {
    if (Chip0x() == c) return true;
  }
  return false;
}

}  // namespace

// The leading :: reaches the exported function; without it the name would resolve to this lp
// function, which would call itself without end.
uint32_t SetCorrection990X(uint32_t value) { return ::SetCorrection990X(value); }
uint32_t GetCorrection990X(uint32_t* value) { return ::GetCorrection990X(value); }
uint32_t SetICNumPerLine990X(uint32_t value) { return ::SetICNumPerLine990X(value); }
uint32_t GetICNumPerLine990X(uint32_t* value) { return ::GetICNumPerLine990X(value); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t Set9904New(uint32_t flag) {
  if (flag > 1) return LP_OUT_OF_RANGE;
  // Stored for chip 15 as well, so Get9904New returns the flag there although no register bit
  // carries it.
  m_n9904New0x = flag;
  // Chip 15 keeps its double clock in bits 0..3 of that word; the flag selects a chip-16 engine.
  if (nchipID0x != 15) SetRegField990X(ParamWord0x(9), 0, 0, static_cast<uint16_t>(flag));
  return LP_OK;
}

extern "C" uint32_t Get9904New(uint32_t* flag) {
  if (flag == nullptr) return LP_OUT_OF_RANGE;
  *flag = m_n9904New0x;
  return LP_OK;
}

// On a chip other than 15 the outputs are still set to 0 before LP_NOT_FOR_CHIP is returned, so
// the caller does not read stale values.
extern "C" uint32_t GetSelVds990X(uint32_t* a, uint32_t* b, uint32_t* c) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (a == nullptr || b == nullptr || c == nullptr) return LP_OUT_OF_RANGE;
  const bool served = Chip0x() == 15;
  *a = served ? GetRegField15("SEL_VDS") : 0;
  *b = 0;
  *c = 0;
  return served ? LP_OK : LP_NOT_FOR_CHIP;
}

extern "C" uint32_t SetSelVds990X(int32_t a, uint32_t /*b*/, uint32_t /*c*/) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // The range is tested ahead of the chip, so a bad value gives LP_OUT_OF_RANGE on other chips
  // too. Since a is signed, negative values fail here as well.
  if (a < 1 || a > 3) return LP_OUT_OF_RANGE;
  if (Chip0x() != 15) return LP_NOT_FOR_CHIP;
  SetRegField15("SEL_VDS", static_cast<uint32_t>(a));
  return LP_OK;
}

// Reads the word that SetMPad990X fills for every chip, so no chip test is needed and the three
// values come back as they were set.
extern "C" uint32_t GetMPad990X(uint32_t* a, uint32_t* b, uint32_t* c) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (a == nullptr || b == nullptr || c == nullptr) return LP_OUT_OF_RANGE;
  *a = RegField990X(kMPadWord, 0, 1);
  *b = RegField990X(kMPadWord, 2, 3);
  *c = RegField990X(kMPadWord, 4, 5);
  return LP_OK;
}

extern "C" uint32_t SetMPad990X(uint32_t a, uint32_t b, uint32_t c) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (a > 3 || b > 3 || c > 3) return LP_OUT_OF_RANGE;
  // Two bits per value, which the limit of 3 keeps from overlapping: a = 2, b = 1, c = 3 gives 2 +
  // 4 + 48 = 54, binary 11 01 10.
  const uint16_t packed = static_cast<uint16_t>(a + 4 * b + 16 * c);
  const uint32_t chip = Chip0x();
  if (chip == 16 || chip == 26) {
    SetRegField990X(8, 14, 14, static_cast<uint16_t>(c & 1u));
  } else if (chip == 14) {
    SetRegField990X(8, 1, 1, static_cast<uint16_t>(c & 1u));
    SetRegField990X(72, 8, 8, static_cast<uint16_t>(b & 1u));
    // Holds the inverse of c's upper bit: c of 0 or 1 gives 1, c of 2 or 3 gives 0.
    SetRegField990X(72, 7, 7, static_cast<uint16_t>(1 - c / 2));
    WritePadPattern(a);
  } else if (chip == 32) {
    // The gear code depends on the second value: read it under the old one, write it again
    // under the new one.
    uint32_t gear = 0;
    GetGearCurrent990X(&gear);
    WritePadPattern(a);
    SetRegField990X(72, 1, 1, static_cast<uint16_t>(c & 1u));
    SetRegField990X(8, 15, 15, static_cast<uint16_t>(c & 1u));
    SetRegField990X(68, 1, 1, static_cast<uint16_t>(b & 1u));
    SetRegField990X(68, 2, 2, static_cast<uint16_t>(1 - c / 2));
    // Stored ahead of the gear call so that the call finds the new second value in place; the
    // common write after the branches repeats the same bits.
    SetRegField990X(kMPadWord, 0, 5, packed);
    SetGearCurrent990X(gear);
  }
  SetRegField990X(kMPadWord, 0, 5, packed);
  return LP_OK;
}

extern "C" uint32_t SetLowPower990X(uint32_t on) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (on > 1) return LP_OUT_OF_RANGE;
  const uint16_t v = static_cast<uint16_t>(on);
  switch (Chip0x()) {
    case 16:
    case 26: SetRegField990X(RegWord0x(15), 1, 1, v); break;
    case 14: SetRegField990X(7, 14, 14, v); break;
    // Chip 32 carries the flag in two words. GetLowPower990X reads only word 7, so both have to be
    // written together.
    case 32:
      SetRegField990X(72, 0, 0, v);
      SetRegField990X(7, 14, 14, v);
      break;
    default: SetRegField15("DLY_PWOFF0", on); break;
  }
  return LP_OK;
}

extern "C" uint32_t GetLowPower990X(uint32_t* on) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (on == nullptr) return LP_OUT_OF_RANGE;
  switch (Chip0x()) {
    case 16:
    case 26: *on = RegField990X(RegWord0x(15), 1, 1); break;
    case 14:
    case 32: *on = RegField990X(7, 14, 14); break;
    default: *on = GetRegField15("DLY_PWOFF0"); break;
  }
  return LP_OK;
}

extern "C" uint32_t SetPrePullValue990X(int32_t value, int32_t flag, uint32_t /*third*/) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // Kept within 0..31, so no later pp + 1 is 0.
  const uint32_t pp = value < 0 ? 0u : (value > 31 ? 31u : static_cast<uint32_t>(value));
  // Set before the chip 15 return, so GetPrePullValue990X reports the clamped value on that chip
  // too.
  m_nPrePullValue0x = pp;
  const uint32_t chip = Chip0x();
  // Chip 15 has no pre-pull field: words R+0 and R+6 hold its EP_OE, N0_INI, EN_PWOFF,
  // DLY_PWOFF0, N3_INI and N1_INI_MAX fields there, and its engine does not use the value.
  if (chip == 15) return LP_OK;
  SetRegField990X(RegWord0x(0), 0, 4, static_cast<uint16_t>(pp));
  if (chip == 26) {
    // The largest value is (31 + 1) * 7 = 224, which still fits the 8-bit field.
    SetRegField990X(RegWord0x(6), 0, 7, static_cast<uint16_t>((pp + 1) * 7));
    SetRegField990X(648, 0, 4, static_cast<uint16_t>(pp));
    // A flag above 1 counts as 1 here, whereas chips 14 and 32 take only its lowest bit: a flag of
    // 2 gives 1 on chip 26 and 0 on those.
    const uint16_t f = static_cast<uint16_t>(flag > 1 ? 1 : flag);
    // Covers words 40, 48 and so on up to 104. They all get the same bit, so the getter reads word
    // 40 alone.
    for (int32_t k = 0; k < 9; ++k) SetRegField990X(40 + 8 * k, 11, 11, f);
  } else if (chip == 14 || chip == 32) {
    // Bit 0 of the pre-pull field carries the flag; the value stays in m_nPrePullValue0x.
    SetRegField990X(0, 0, 0, static_cast<uint16_t>(flag & 1));
  } else {
    // Ranges from 4 for a value of 0 to 128 for 31.
    SetRegField990X(RegWord0x(6), 0, 7, static_cast<uint16_t>(pp * 4 + 4));
  }
  return LP_OK;
}

// The value comes from the state variable, because on chips 14 and 32 the flag takes over bit 0 of
// the register field and the number could not be recovered from it.
extern "C" uint32_t GetPrePullValue990X(uint32_t* value, uint32_t* flag, uint32_t* third) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (value == nullptr || flag == nullptr || third == nullptr) return LP_OUT_OF_RANGE;
  *value = m_nPrePullValue0x;
  switch (Chip0x()) {
    case 26: *flag = RegField990X(40, 11, 11); break;
    case 14:
    case 32: *flag = RegField990X(0, 0, 0); break;
    default: *flag = 0; break;
  }
  *third = 0;
  return LP_OK;
}

extern "C" uint32_t SetCorrection990X(uint32_t flag) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // The chip is tested ahead of the range, so other chips answer LP_NOT_FOR_CHIP whatever the flag
  // is.
  if (!Serves({16, 26})) return LP_NOT_FOR_CHIP;
  if (flag > 1) return LP_OUT_OF_RANGE;
  SetRegField990X(8, 13, 13, static_cast<uint16_t>(flag));
  return LP_OK;
}

extern "C" uint32_t GetCorrection990X(uint32_t* flag) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (flag == nullptr) return LP_OUT_OF_RANGE;
  if (!Serves({16, 26})) {
    *flag = 0;
    return LP_NOT_FOR_CHIP;
  }
  *flag = RegField990X(8, 13, 13);
  return LP_OK;
}

extern "C" uint32_t SetICNumPerLine990X(uint32_t n) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (!Serves({16, 26, 32})) return LP_NOT_FOR_CHIP;
  // The shift length has to be set first, as it caps n. SetShiftLen990X does not test this count
  // again when the length is lowered later.
  if (n < 1 || n > 255 || n > m_nShiftLen0x) return LP_OUT_OF_RANGE;
  m_nICNumPerLine0x = n;
  if (Chip0x() == 32) {
    // Chip 32 takes this field in reversed bit order: 3 (0011) is stored as 12 (1100). The
    // parameter word below keeps n in normal order.
    SetRegField990X(68, 5, 8, static_cast<uint16_t>(ReverseBits(static_cast<int32_t>(n), 4)));
  }
  SetRegField990X(ParamWord0x(7), 0, 7, static_cast<uint16_t>(n));
  return LP_OK;
}

extern "C" uint32_t GetICNumPerLine990X(uint32_t* n) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (n == nullptr) return LP_OUT_OF_RANGE;
  if (!Serves({16, 26, 32})) {
    *n = 0;
    return LP_NOT_FOR_CHIP;
  }
  *n = m_nICNumPerLine0x;
  return LP_OK;
}
