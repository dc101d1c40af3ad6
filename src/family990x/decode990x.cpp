// LoadParamsFromImage990X: the section bases, the parameter area common to every chip, then
// the rows of the selected chip; chip 32 then selects its clock mode.
#include "family990x/decode990x.h"

#include "core/bit_order.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/current_tables990x.h"
#include "family990x/fields_by_name.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"

namespace lp {
namespace {

// Highest parameter and register offsets that the family reads or writes for chip 15.
constexpr uint32_t kParamSpan15 = 39;
constexpr uint32_t kRegSpan15 = 24;

enum class Base { kAbsolute, kParam, kReg };

// The bases must be set before a row is decoded. With P = 1024, parameter offset 9 is word 1033;
// on chip 15 it follows the base found in the image, while an absolute row stays put.
int32_t WordOf(Base base, int32_t offset) {
  switch (base) {
    case Base::kParam: return ParamBase0x + offset;
    case Base::kReg: return RegBase0x + offset;
    default: return offset;
  }
}

// ---- The parameter area of every chip

enum class Scale { kAsIs, kZeroTo, kDivide, kDivideZeroTo, kFixValue };

// One of u and d is set in each row and must suit the scale: kAsIs and kZeroTo write through u,
// the other scales through d. A mismatched row would write through a null pointer.
struct ParamRow {
  Base base;
  int32_t offset;
  int32_t lo, hi;
  uint32_t* u;  // integer target, or
  double* d;    // real target
  Scale scale;
  double factor;     // divisor of kDivide*
  double zeroValue;  // what a raw 0 becomes for k*ZeroTo
};

// These rows are decoded on every chip before the chip's own rows, so a later step may replace a
// value, as chip 32 does with m_nFixMode0x.
const ParamRow kParamRows[] = {
    {Base::kAbsolute, 1033, 1, 1, &m_n65535Align0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 9, 4, 6, &m_nRGBSeq0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 9, 7, 7, &m_nCustomGamma0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 10, 0, 7, &m_nFieldFrequence0x, nullptr, Scale::kZeroTo, 0, 60},
    {Base::kParam, 10, 8, 15, &Tsclk0x, nullptr, Scale::kZeroTo, 0, 125},
    {Base::kParam, 11, 0, 7, &m_nBrightBF0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 11, 8, 15, &m_nMinPulse0x, nullptr, Scale::kAsIs, 0, 0},
    // Green and blue factors (chip 14 restores all three from panel order below).
    {Base::kParam, 39, 0, 7, &m_nBrightBFG0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 39, 8, 15, &m_nBrightBFB0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 12, 0, 15, nullptr, &m_dDeltaK0x, Scale::kDivideZeroTo, 10000, 0.6},
    {Base::kParam, 13, 0, 15, nullptr, &m_dFixValue0x, Scale::kFixValue, 100, 0},
    {Base::kParam, 14, 0, 15, &m_nFixMode0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 15, 0, 7, &m_nGammaStep0x, nullptr, Scale::kZeroTo, 0, 1},
    {Base::kParam, 15, 8, 15, nullptr, &m_dGammaPara0x, Scale::kDivideZeroTo, 10, 2.8},
    {Base::kParam, 16, 0, 15, &m_nGammaMax0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 17, 0, 15, &m_nGammaStart0x, nullptr, Scale::kAsIs, 0, 0},
    {Base::kParam, 18, 0, 15, nullptr, &m_dErrorSet0R0x, Scale::kDivide, 100, 0},
    {Base::kParam, 19, 0, 15, nullptr, &m_dErrorSet1R0x, Scale::kDivide, 100, 0},
    {Base::kParam, 20, 0, 15, nullptr, &m_dErrorSet2R0x, Scale::kDivide, 100, 0},
    {Base::kParam, 21, 0, 15, nullptr, &m_dErrorSet0G0x, Scale::kDivide, 100, 0},
    {Base::kParam, 22, 0, 15, nullptr, &m_dErrorSet1G0x, Scale::kDivide, 100, 0},
    {Base::kParam, 23, 0, 15, nullptr, &m_dErrorSet2G0x, Scale::kDivide, 100, 0},
    {Base::kParam, 24, 0, 15, nullptr, &m_dErrorSet0B0x, Scale::kDivide, 100, 0},
    {Base::kParam, 25, 0, 15, nullptr, &m_dErrorSet1B0x, Scale::kDivide, 100, 0},
    {Base::kParam, 26, 0, 15, nullptr, &m_dErrorSet2B0x, Scale::kDivide, 100, 0},
    {Base::kParam, 27, 0, 15, &m_n3Dpara0x, nullptr, Scale::kAsIs, 0, 0},
};

void DecodeParamRow(const ParamRow& row) {
  const uint32_t raw = RegField990X(WordOf(row.base, row.offset), row.lo, row.hi);
  switch (row.scale) {
    case Scale::kAsIs: *row.u = raw; break;
    // A stored 0 stands for "not set" and becomes the row's default: the field frequency reads 60
    // for 0 and the raw number otherwise.
    case Scale::kZeroTo: *row.u = raw == 0 ? static_cast<uint32_t>(row.zeroValue) : raw; break;
    case Scale::kDivide: *row.d = raw / row.factor; break;
    // The zero test comes before the division. Gamma stores tenths, so 22 gives 2.2, while 0 gives
    // 2.8 and not 0.
    case Scale::kDivideZeroTo: *row.d = raw == 0 ? row.zeroValue : raw / row.factor; break;
    case Scale::kFixValue:
      // Chips 14, 26 and 32 store a hundred times the fix value; chips 15 and 16 the value.
      *row.d = (nchipID0x == 14 || nchipID0x == 26 || nchipID0x == 32) ? raw / row.factor : raw;
      break;
  }
}

// ---- The rows of one chip

enum class Rule { kAsIs, kPlusOne, kReversed4, kIsTwo, kSplitOfThree };

// Unlike ParamRow, a row here has an integer target only, and its rule replaces scale and factor.
struct ChipRow {
  Base base;
  int32_t offset;
  int32_t lo, hi;
  uint32_t* target;
  Rule rule;
};

// kPlusOne serves fields stored one too low, so raw 0 means 1. For frequence0x on chip 32 this
// also keeps the later division by it away from zero.
uint32_t Apply(Rule rule, uint32_t raw) {
  switch (rule) {
    case Rule::kPlusOne: return raw + 1;
    case Rule::kReversed4: return static_cast<uint32_t>(ReverseBits(static_cast<int32_t>(raw), 4));
    case Rule::kIsTwo: return raw == 2 ? 1 : 0;
    case Rule::kSplitOfThree: return raw == 3 ? 2 : 1;
    default: return raw;
  }
}

// N is deduced from the array, so a row added to a table is decoded without a count to maintain.
template <size_t N>
void DecodeChipRows(const ChipRow (&rows)[N]) {
  for (const ChipRow& row : rows) {
    *row.target = Apply(row.rule, RegField990X(WordOf(row.base, row.offset), row.lo, row.hi));
  }
}

// The currents come from the plain copy that SetCurrent990X keeps at P + 36 to P + 38, already in
// red, green, blue order. Register 68 gives just four bits of m_nICNumPerLine0x, which
// DecodeICNumPerLine32 may widen.
const ChipRow kRows32[] = {
    {Base::kParam, 5, 0, 7, &m_nFrameSplit0x, Rule::kAsIs},
    {Base::kParam, 6, 0, 15, &m_nFrameNum, Rule::kAsIs},
    {Base::kParam, 36, 0, 15, &m_nCurrentR0x, Rule::kAsIs},
    {Base::kParam, 37, 0, 15, &m_nCurrentG0x, Rule::kAsIs},
    {Base::kParam, 38, 0, 15, &m_nCurrentB0x, Rule::kAsIs},
    {Base::kParam, 43, 0, 7, &m_nVCMode0x, Rule::kAsIs},
    {Base::kReg, 3, 0, 7, &frequence0x, Rule::kPlusOne},
    {Base::kReg, 4, 0, 11, &m_nShiftLen0x, Rule::kAsIs},
    {Base::kReg, 8, 12, 12, &m_n16to16Mode0x, Rule::kAsIs},
    {Base::kReg, 68, 5, 8, &m_nICNumPerLine0x, Rule::kReversed4},
};

// Gear and currents are absent because their place depends on the 9025 flag; Decode14 reads them
// separately.
const ChipRow kRows14[] = {
    {Base::kParam, 5, 8, 15, &m_nHighBitsNum0x, Rule::kPlusOne},
    {Base::kParam, 43, 0, 7, &m_nVCMode0x, Rule::kAsIs},
    {Base::kReg, 3, 0, 7, &frequence0x, Rule::kPlusOne},
    {Base::kReg, 4, 0, 10, &m_nShiftLen0x, Rule::kAsIs},
    {Base::kReg, 8, 12, 12, &m_n16to16Mode0x, Rule::kAsIs},
    {Base::kAbsolute, 9, 0, 11, &m_nPowerOnTimeA0x, Rule::kAsIs},
    {Base::kAbsolute, 10, 0, 15, &m_nPowerOnTimeB0x, Rule::kAsIs},
    {Base::kAbsolute, 11, 0, 15, &m_nPowerOnTimeC0x, Rule::kAsIs},
    {Base::kAbsolute, 12, 0, 7, &m_nPowerOnCycle0x, Rule::kAsIs},
};

// frequence0x is stored here as it is, without the plus one of chips 14 and 32.
const ChipRow kRows26[] = {
    {Base::kParam, 7, 0, 7, &m_nICNumPerLine0x, Rule::kAsIs},
    {Base::kParam, 28, 0, 15, &frequence0x, Rule::kAsIs},
    {Base::kReg, 0, 0, 4, &m_nPrePullValue0x, Rule::kAsIs},
    {Base::kReg, 0, 12, 13, &m_n9646Mode0x, Rule::kIsTwo},
    {Base::kReg, 4, 0, 10, &m_nShiftLen0x, Rule::kAsIs},
    {Base::kReg, 8, 12, 12, &m_n16to16Mode0x, Rule::kAsIs},
    {Base::kReg, 42, 6, 8, &m_nGearCurrent0x, Rule::kAsIs},
};

// frequence0x may be 0 after these rows; Decode16 then replaces it.
const ChipRow kRows16[] = {
    {Base::kParam, 7, 0, 7, &m_nICNumPerLine0x, Rule::kAsIs},
    {Base::kParam, 9, 0, 0, &m_n9904New0x, Rule::kAsIs},
    {Base::kParam, 28, 0, 15, &frequence0x, Rule::kAsIs},
    {Base::kReg, 0, 0, 4, &m_nPrePullValue0x, Rule::kAsIs},
    {Base::kReg, 3, 8, 13, &m_nFrameSplit0x, Rule::kSplitOfThree},
    {Base::kReg, 8, 12, 12, &m_n16to16Mode0x, Rule::kAsIs},
};

const ChipRow kRows15[] = {
    {Base::kAbsolute, 11, 0, 15, &m_nVersion0x, Rule::kAsIs},
    // The setter and the generation keep the mode in R+8 bit 12, as on chips 14, 16 and 26.
    {Base::kReg, 8, 12, 12, &m_n16to16Mode0x, Rule::kAsIs},
    {Base::kReg, 13, 0, 2, &m_nGearCurrent0x, Rule::kAsIs},
};

// Three 7-bit panel-order values at R + first .. first + 2, restored into red, green, blue.
void DecodePanelTriple(int32_t first, uint32_t* r, uint32_t* g, uint32_t* b) {
  // The inverse of the chip-15 writes in SetCurrent990X and SetPreCurrent990X: three words are
  // read in panel order, then put back into red, green, blue.
  uint16_t x[3];
  for (int32_t k = 0; k < 3; ++k)
    x[k] = static_cast<uint16_t>(RegField990X(RegBase0x + first + k, 0, 6));
  uint16_t out[3];
  RestoreRgbWords990X(x[0], x[1], x[2], &out[0], &out[1], &out[2]);
  *r = out[0];
  *g = out[1];
  *b = out[2];
}

// Ten-bit codes of chips 16 and 26: low five bits at R + low + k, high five at R + low + 3 + k.
void DecodeTenBitCurrents(int32_t low) {
  // Low 4 and high 3 give 4 + 3 x 32 = 100. A half written as 32 has bits 0..4 clear and so
  // returns as 0.
  uint32_t* const codes[3] = {&m_nCurrentR0x, &m_nCurrentG0x, &m_nCurrentB0x};
  for (int32_t k = 0; k < 3; ++k) {
    *codes[k] = RegField990X(RegBase0x + low + k, 0, 4) |
                (RegField990X(RegBase0x + low + 3 + k, 0, 4) << 5);
  }
}

// Chip 14: the current codes spread bit by bit (table A, or B for the 9025), in panel order.
void DecodeCurrents14() {
  const bool is9025 = m_n9025_0x != 0;
  const int32_t bits = is9025 ? 8 : 6;
  // The bits are ORed in one at a time, so each word has to start at 0.
  uint16_t x[3] = {0, 0, 0};
  for (int32_t out = 0; out < 3; ++out) {
    for (int32_t k = 0; k < bits; ++k) {
      // Row and bit index match those of WriteSpreadCodes, bit 0 first; a change to the order must
      // be made on both sides.
      const RegBit990X& at = is9025 ? CurrentBitsB9025[out][k] : CurrentBitsA9001[out][k];
      x[out] = static_cast<uint16_t>(x[out] | (RegField990X(at.word, at.bit, at.bit) << k));
    }
  }
  uint16_t rgb[3];
  RestoreRgbWords990X(x[0], x[1], x[2], &rgb[0], &rgb[1], &rgb[2]);
  m_nCurrentR0x = rgb[0];
  m_nCurrentG0x = rgb[1];
  m_nCurrentB0x = rgb[2];
}

void Decode14() {
  DecodeChipRows(kRows14);
  // The 9025 keeps gear bits 0..1 in word 75 and bit 2 in word 72; the 9001 types have all three
  // in one register.
  m_nGearCurrent0x = m_n9025_0x != 0 ? RegField990X(75, 10, 11) + 4 * RegField990X(72, 10, 10)
                                     : RegField990X(RegBase0x + 13, 0, 2);
  DecodeCurrents14();
  uint16_t bf[3];
  // The common rows have already loaded these bytes in panel order. They are read from the image
  // again and restored to red, green, blue, so this has to come after those rows.
  RestoreRgbWords990X(static_cast<uint16_t>(RegField990X(ParamBase0x + 11, 0, 7)),
                      static_cast<uint16_t>(RegField990X(ParamBase0x + 39, 0, 7)),
                      static_cast<uint16_t>(RegField990X(ParamBase0x + 39, 8, 15)), &bf[0], &bf[1],
                      &bf[2]);
  m_nBrightBF0x = bf[0];
  m_nBrightBFG0x = bf[1];
  m_nBrightBFB0x = bf[2];
  m_nFrameNum = 2048;
  m_nFrameSplit0x = 1;
}

void Decode26() {
  DecodeChipRows(kRows26);
  DecodeTenBitCurrents(184);
  // The frame count is fixed for this chip and not read from the image.
  m_nFrameNum = 4096;
}

void Decode16() {
  DecodeChipRows(kRows16);
  DecodeTenBitCurrents(160);
  // Fields fetched by name depend on the SetRegFieldTarget call made before the chip decode.
  m_nShiftLen0x = GetRegField16("IC_NUM");
  // A stored frequency of 0 means that none was saved, so the clock divider field of the registers
  // is used instead.
  if (RegField990X(ParamBase0x + 28, 0, 15) == 0) frequence0x = GetRegField16("CLK_DIV");
  m_nFrameNum = 64;
}

void Decode15() {
  DecodeChipRows(kRows15);
  frequence0x = GetRegField15("CLK_DIV");
  m_nClkPhase0x = GetRegField15("CLK_PH");
  // IC_NUM shares R+8 with the 16-to-16 mode in bit 12; shift lengths fit in bits 0..11.
  m_nShiftLen0x = RegField990X(RegBase0x + 8, 0, 11);
  // The field counts in steps of 8 starting from 8: a raw 7 gives 7 x 8 + 8 = 64 frames.
  m_nFrameNum = GetRegField15("N3_INI") * 8 + 8;
  DecodePanelTriple(14, &m_nCurrentR0x, &m_nCurrentG0x, &m_nCurrentB0x);
  DecodePanelTriple(17, &m_nPreCurrentR0x, &m_nPreCurrentG0x, &m_nPreCurrentB0x);
}

// Chip 32 keeps the ICs per line in 4 bits of register 68 and, where the host set it, in full
// in the byte at P + 7: the byte counts when its low bits agree with the register.
void DecodeICNumPerLine32() {
  // With 4 in the register, a byte of 20 is accepted because 20 & 15 = 4. A byte of 21 leaves 5,
  // disagrees, and the register's 4 stands.
  const uint32_t full = RegField990X(WordOf(Base::kParam, 7), 0, 7);
  if (full != 0 && (full & 15u) == m_nICNumPerLine0x) m_nICNumPerLine0x = full;
}

// Chip 32: the rows, then the clock mode that the stored frame count and split select.
uint32_t Decode32() {
  // The order matters: the rows supply the divider for the shift clock, the frame count and split
  // for the search, and the register bits that DecodeICNumPerLine32 compares.
  DecodeChipRows(kRows32);
  DecodeICNumPerLine32();
  m_nHighBitsNum0x = 0;
  // Neither operand can be 0 here: a stored 0 in Tsclk0x became 125, and frequence0x is at least
  // 1. For example, 125 / 5 gives 25.
  const double shiftClockMHz = static_cast<double>(Tsclk0x) / frequence0x;
  if (BuildClockModeList9001H(shiftClockMHz, static_cast<int32_t>(m_nFieldFrequence0x)) == 0)
    return 7;
  // The first mode whose frame count and split both equal the stored pair is selected by index
  // alone, and the decoded settings stay as they are.
  bool found = false;
  for (int32_t i = 0; i < m_nClockModeCount9001H && !found; ++i) {
    const ModeRow9001H& mode = ClockModeList9001H[i].mode;
    if (mode.frameCount == m_nFrameNum && mode.frameSplit == m_nFrameSplit0x) {
      m_nClockModeIndex9001H = i;
      found = true;
    }
  }
  // Without a match no index is chosen here, and ApplyClockMode9001H is called instead.
  if (!found) ApplyClockMode9001H();
  DmMode9001H = RegField990X(77, 6, 6) != 0 ? 9 : 11;
  // Replaces the fix mode that the common row took from P + 14 with the one held in the register,
  // whose four bits are stored reversed.
  m_nFixMode0x =
      static_cast<uint32_t>(ReverseBits(static_cast<int32_t>(RegField990X(71, 0, 3)), 4));
  return 0;
}

}  // namespace

// Checks the furthest word of each area, P + 39 and R + 24, against the last image word. Both
// bases come from 16-bit words, so the sums cannot wrap.
bool Chip15BasesFit(uint32_t paramBase, uint32_t regBase) {
  const uint32_t last = static_cast<uint32_t>(kImageWords0x - 1);
  return paramBase + kParamSpan15 <= last && regBase + kRegSpan15 <= last;
}

// Returns 0 on success and 7 when the chip-15 bases do not fit or the chip-32 clock mode list
// comes out empty. It can run again after any change to the image.
uint32_t LoadParamsFromImage990X() {
  if (HasFixedLayout0x(nchipID0x)) {
    ParamBase0x = 1024;
    RegBase0x = 0;
  } else {
    // Chip 15 finds its areas through two links: word 12 holds P, and the word at P holds R. Both
    // are checked before the globals change, so a misfit leaves the previous decode in place.
    const uint32_t p = ImageWord0x(12);
    const uint32_t r = ImageWord0x(static_cast<int32_t>(p));
    if (!Chip15BasesFit(p, r)) return 7;
    ParamBase0x = static_cast<int32_t>(p);
    RegBase0x = static_cast<int32_t>(r);
  }
  for (const ParamRow& row : kParamRows) DecodeParamRow(row);
  // Has to precede the chip decodes, since those of chips 15 and 16 look up register fields by
  // name.
  SetRegFieldTarget(usMain0x, RegBase0x);
  switch (nchipID0x) {
    case 32: return Decode32();
    case 26: Decode26(); break;
    case 14: Decode14(); break;
    case 16: Decode16(); break;
    default: Decode15(); break;
  }
  return 0;
}

}  // namespace lp
