// BuildIcRegs9937: the driver block of the 9937, one 10-bit register per word and colour. The
// fields go straight into their register bits (a field crossing a register boundary is split
// into its low bits at the top of one register and its high bits at the bottom of the next),
// then the zero flags, the row-decoder codes at BLACKADDR and the scan table at FLEXOEADDR.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/colour_order.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "drivers/registers/ic_regs_9937.h"
#include "ledparam/column.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9937.h"

namespace lp {
namespace {

constexpr int32_t kColours = 3;
constexpr uint16_t kZeroFlag = 1u << 10;
constexpr uint32_t kReversedVersion = 15;
constexpr uint32_t kWideLayoutCode = 50;
// The parameter summary of the image's tail (total lines, MPad, the stored chip id, the colour
// order, the clock and refresh summary) starts here and runs to the end of a 1024-word image.
constexpr int64_t kTailSummaryWord = 982;
constexpr int64_t kScanEntries = 128;

// Which colour offsets and values a row takes.
enum Kind : uint8_t {
  kV,        // offset set A, the value colour (red with the MPad flag)
  kC,        // offset set A, the colour's own value
  kCurrent,  // kV, or set B and the own value with alias 25 or 29
  kDetect,   // kV, or set A and the own value with alias 25 or 29
};

// When a row is written.
enum When : uint8_t {
  kAlways,
  kWide,    // version 15, or layout code 50
  kAliasF,  // alias 25, 27 or 29
  kAliasE,  // alias 25 or 29
};

// Bits lo..hi of register reg take (field >> shift), masked with mask unless it is 0.
struct RegRow {
  int32_t reg;
  int32_t lo;
  int32_t hi;
  RegFieldTriple* field;
  uint32_t shift;
  uint32_t mask;
  Kind kind;
  When when;
};

// From register 0 upwards; each colour is written in this order.
constexpr RegRow kRegRows[] = {
    {0, 0, 7, &EP_OE_L, 0, 0, kV, kAlways},
    {0, 8, 9, &EP_OE_M, 0, 0, kV, kAlways},
    {1, 0, 5, &EP_OE_H, 0, 0, kV, kAlways},
    {1, 6, 9, &VER0, 0, 0, kV, kAlways},
    {2, 0, 0, &V_SMIT, 0, 0, kV, kAlways},
    {2, 1, 1, &S_SCLK, 0, 0, kV, kAlways},
    {2, 2, 2, &ID_OHJZ_MAX, 0, 0, kV, kAlways},
    {2, 3, 3, &S_CURR_DELTA, 0, 0, kV, kAlways},
    {2, 4, 6, &PLL_DIV, 0, 0, kV, kAlways},
    {2, 7, 9, &NWR_INI, 0, 0, kV, kAlways},
    {3, 0, 1, &NWR_INI0, 0, 0, kV, kAlways},
    {3, 2, 6, &N1_XY4, 0, 0, kC, kAlways},
    {3, 7, 9, &N1_XY3, 0, 7, kV, kAlways},
    {4, 0, 1, &N1_XY3, 3, 0, kV, kAlways},
    {4, 2, 6, &N1_XY2, 0, 0, kV, kAlways},
    {4, 7, 9, &N1_XY1, 0, 7, kV, kAlways},
    {5, 0, 1, &N1_XY1, 3, 0, kV, kAlways},
    {5, 2, 6, &N1_XY0, 0, 0, kC, kAlways},
    {5, 7, 9, &N1_DELTA, 0, 7, kV, kAlways},
    {6, 0, 1, &N1_DELTA, 3, 0, kV, kAlways},
    {6, 2, 5, &NF0, 0, 0, kV, kAlways},
    {6, 6, 7, &N1_D11, 0, 0, kV, kAlways},
    {6, 8, 9, &N1_D12, 0, 0, kV, kAlways},
    {7, 0, 1, &N1_D13, 0, 0, kV, kAlways},
    {7, 2, 3, &N1_D14, 0, 0, kV, kAlways},
    {7, 4, 6, &N1_D15, 0, 0, kV, kAlways},
    {7, 7, 9, &N1_D16, 0, 0, kV, kAlways},
    {8, 0, 2, &N1_D17, 0, 0, kV, kAlways},
    {8, 3, 8, &NF2, 0, 0, kV, kAlways},
    {8, 9, 9, &N1_D20_INI, 0, 1, kV, kAlways},
    {9, 0, 3, &N1_D20_INI, 1, 0, kV, kAlways},
    {9, 4, 5, &N1_D20_STEP, 0, 0, kV, kAlways},
    {9, 6, 8, &N1_D21_INI, 0, 0, kV, kAlways},
    {9, 9, 9, &N1_D21_STEP, 0, 1, kV, kAlways},
    {10, 0, 0, &N1_D21_STEP, 1, 0, kV, kAlways},
    {10, 1, 5, &N1_END, 0, 0, kV, kAlways},
    {10, 6, 9, &N1_END_REM, 0, 15, kV, kAlways},
    {11, 0, 1, &N1_END_REM, 4, 0, kV, kAlways},
    {11, 2, 2, &BLACK_REM, 0, 0, kV, kAlways},
    {11, 3, 8, &N2_MAX, 0, 0, kV, kAlways},
    {11, 9, 9, &NS, 0, 1, kV, kAlways},
    {12, 0, 4, &NS, 1, 0, kV, kAlways},
    {12, 5, 8, &N5_INI, 0, 0, kV, kAlways},
    {12, 9, 9, &N6_INI, 0, 0, kV, kAlways},
    {13, 0, 1, &N2_TOPEN, 0, 0, kV, kAlways},
    {13, 2, 2, &M_CDN, 0, 0, kV, kAlways},
    {13, 3, 3, &M_CUP, 0, 0, kV, kAlways},
    {13, 4, 4, &M_UD, 0, 0, kV, kAlways},
    {13, 5, 9, &P_BLSHUT_C, 0, 31, kV, kAlways},
    {14, 0, 2, &P_BLSHUT_C, 5, 0, kV, kAlways},
    {14, 3, 3, &EN_PWOFF, 0, 0, kV, kAlways},
    {14, 4, 9, &NF10, 0, 0, kV, kAlways},
    {15, 0, 3, &NF11, 0, 0, kV, kAlways},
    {15, 4, 7, &NF12, 0, 0, kV, kAlways},
    {15, 8, 9, &NF13, 0, 3, kV, kAlways},
    {16, 0, 1, &NF13, 2, 0, kV, kAlways},
    {16, 2, 5, &NF14, 0, 0, kV, kAlways},
    {16, 6, 8, &NF15, 0, 0, kV, kAlways},
    {16, 9, 9, &NF16, 0, 1, kV, kAlways},
    {17, 0, 1, &NF16, 1, 0, kV, kAlways},
    {17, 2, 4, &NF17, 0, 0, kV, kAlways},
    {17, 5, 5, &MODE_CURR, 0, 0, kV, kAlways},
    {17, 6, 9, &CURRW_R, 0, 15, kCurrent, kAlways},
    {18, 0, 3, &CURRW_R, 4, 0, kCurrent, kAlways},
    {18, 4, 9, &CURRW_G, 0, 63, kCurrent, kAlways},
    {19, 0, 1, &CURRW_G, 6, 0, kCurrent, kAlways},
    {19, 2, 9, &CURRW_B, 0, 0, kCurrent, kAlways},
    {20, 0, 6, &CURR_DELTA_R, 0, 0, kCurrent, kAlways},
    {20, 7, 9, &CURR_DELTA_G, 0, 7, kCurrent, kAlways},
    {21, 0, 3, &CURR_DELTA_G, 3, 0, kCurrent, kAlways},
    {21, 4, 9, &CURR_DELTA_B, 0, 63, kCurrent, kAlways},
    {22, 0, 0, &CURR_DELTA_B, 6, 0, kCurrent, kAlways},
    {22, 1, 2, &SEL_VDS, 0, 0, kV, kAlways},
    {22, 3, 8, &VC1_R, 0, 0, kCurrent, kAlways},
    {22, 9, 9, &VC1_G, 0, 1, kCurrent, kAlways},
    {23, 0, 4, &VC1_G, 1, 0, kCurrent, kAlways},
    {23, 5, 9, &VC1_B, 0, 31, kCurrent, kAlways},
    {24, 0, 0, &VC1_B, 5, 0, kCurrent, kAlways},
    {24, 1, 6, &VC2_R, 0, 0, kCurrent, kAlways},
    {24, 7, 9, &VC2_G, 0, 7, kCurrent, kAlways},
    {25, 0, 2, &VC2_G, 3, 0, kCurrent, kAlways},
    {25, 3, 8, &VC2_B, 0, 0, kCurrent, kAlways},
    {25, 9, 9, &VC3_R, 0, 1, kCurrent, kAlways},
    {26, 0, 4, &VC3_R, 1, 0, kCurrent, kAlways},
    {26, 5, 9, &VC3_G, 0, 31, kCurrent, kAlways},
    {27, 0, 0, &VC3_G, 5, 0, kCurrent, kAlways},
    {27, 1, 6, &VC3_B, 0, 0, kCurrent, kAlways},
    {27, 7, 7, &P_OPEN, 0, 0, kV, kAlways},
    {27, 8, 9, &V_DET_OPEN, 0, 3, kDetect, kAlways},
    {28, 0, 0, &V_DET_OPEN, 2, 0, kDetect, kAlways},
    {28, 1, 3, &V_DET1_OPEN, 0, 7, kDetect, kAlways},
    {28, 1, 3, &V_DET1_OPEN, 0, 0, kC, kAliasE},
    {28, 4, 6, &V_DET2_OPEN, 0, 7, kDetect, kAlways},
    {28, 4, 6, &V_DET2_OPEN, 0, 0, kC, kAliasE},
    {29, 0, 0, &EN_JZ, 0, 0, kV, kAlways},
    {29, 1, 4, &D_EFUSE, 0, 0, kV, kAlways},
    {29, 5, 5, &M_EFUSE, 0, 0, kV, kAlways},
    {29, 6, 9, &N_DLY_CRAM, 0, 15, kC, kAlways},
    {30, 0, 0, &EP_PWOFF1, 0, 0, kV, kAlways},
    {30, 1, 3, &VER, 0, 0, kV, kAlways},
    {30, 4, 4, &M_CRAM, 0, 0, kV, kAlways},
    {30, 5, 6, &AR_PS_INI, 0, 0, kV, kAlways},
    {30, 7, 9, &VC4_R, 0, 7, kCurrent, kAlways},
    {31, 0, 2, &VC4_R, 3, 0, kCurrent, kAlways},
    {31, 3, 8, &VC4_G, 0, 0, kCurrent, kAlways},
    {31, 9, 9, &VC4_B, 0, 1, kCurrent, kAlways},
    {32, 0, 4, &VC4_B, 1, 0, kCurrent, kAlways},
    {32, 5, 6, &NWR_INI1, 0, 0, kV, kAlways},
    {32, 7, 7, &I_SLOW, 0, 0, kV, kWide},
    {32, 8, 8, &S_CURR_DELTA1, 0, 0, kV, kWide},
    {32, 9, 9, &N1_D21_INI_C, 0, 1, kV, kWide},
    {33, 0, 2, &N1_D21_INI_C, 1, 0, kV, kWide},
    {33, 3, 7, &N1_D21_STEP_START1, 0, 0, kV, kWide},
    {33, 8, 9, &N1_D20_INI_C, 0, 3, kV, kWide},
    {34, 0, 2, &N1_D20_INI_C, 2, 0, kV, kWide},
    {34, 3, 7, &N1_D20_STEP_START0, 0, 0, kV, kWide},
    {34, 8, 9, &N_DIS, 0, 3, kV, kWide},
    {35, 0, 6, &N_DIS, 2, 0, kV, kWide},
    {35, 7, 7, &N6_INI_1, 0, 0, kV, kWide},
    {35, 8, 9, &N5_INI_L, 0, 0, kV, kWide},
    {36, 0, 7, &P_BLSHUT_C_C, 0, 0, kV, kWide},
    {36, 8, 9, &REG36_B89, 0, 0, kV, kWide},
    {37, 0, 7, &CURR_DELTA1_1, 0, 0, kV, kWide},
    {37, 8, 9, &CURR_DELTA1_2, 0, 3, kV, kWide},
    {38, 0, 5, &CURR_DELTA1_2, 2, 0, kV, kWide},
    {38, 6, 9, &CURR_DELTA1_3, 0, 15, kV, kWide},
    {39, 0, 3, &CURR_DELTA1_3, 4, 0, kV, kWide},
    {39, 4, 9, &CURR_DELTA1_4, 0, 63, kV, kWide},
    {40, 0, 1, &CURR_DELTA1_4, 6, 0, kV, kWide},
    {40, 2, 9, &CURR_DELTA1_5, 0, 0, kV, kWide},
    {41, 0, 7, &CURR_DELTA1_6, 0, 0, kV, kWide},
    {41, 8, 9, &CURR_DELTA1_7, 0, 3, kV, kWide},
    {42, 0, 5, &CURR_DELTA1_7, 2, 0, kV, kWide},
    {42, 6, 9, &CURR_DELTA1_8, 0, 15, kV, kWide},
    {43, 0, 3, &CURR_DELTA1_8, 4, 0, kV, kWide},
    {43, 4, 9, &CURR_DELTA1_9, 0, 63, kV, kWide},
    {44, 0, 1, &CURR_DELTA1_9, 6, 0, kV, kWide},
    {44, 2, 9, &CURR_DELTA1_10, 0, 0, kV, kWide},
    {45, 0, 7, &CURR_DELTA1_11, 0, 0, kV, kWide},
    {45, 8, 9, &CURR_DELTA1_12, 0, 3, kV, kWide},
    {46, 0, 5, &CURR_DELTA1_12, 2, 0, kV, kWide},
    {46, 6, 9, &CURR_DELTA1_13, 0, 15, kV, kWide},
    {47, 0, 3, &CURR_DELTA1_13, 4, 0, kV, kWide},
    {47, 4, 9, &CURR_DELTA1_14, 0, 63, kV, kWide},
    {48, 0, 1, &CURR_DELTA1_14, 6, 0, kV, kWide},
    {48, 2, 9, &CURR_DELTA1_15, 0, 0, kV, kWide},
    {49, 0, 7, &CURR_DELTA1_16, 0, 0, kV, kWide},
    {50, 0, 0, &M_FS, 0, 0, kC, kAliasF},
    {50, 1, 5, &N1_DELTA_FS, 0, 0, kC, kAliasF},
    {50, 6, 6, &P_OPEN1, 0, 0, kV, kAliasF},
    {51, 0, 4, &N1_XY0_FS, 0, 0, kC, kAliasF},
    {51, 7, 7, &M5060, 0, 1, kC, kAliasE},
    {51, 8, 8, &N_DLY_CRAM, 4, 1, kC, kAliasE},
    {52, 2, 3, &MREF, 0, 3, kC, kAliasE},
    {52, 4, 4, &M_MREF, 0, 1, kC, kAliasE},
    {52, 6, 6, &SV_DET, 0, 1, kC, kAliasE},
    {52, 7, 8, &IOP_AMP, 0, 3, kC, kAliasE},
    {52, 9, 9, &IOP_F, 0, 1, kC, kAliasE},
    {53, 0, 0, &IOP_F, 1, 1, kC, kAliasE},
    {53, 1, 2, &ICLOSE, 0, 3, kC, kAliasE},
    {53, 3, 5, &MV_QW, 0, 7, kC, kAliasE},
    {53, 6, 6, &M_V3, 0, 1, kC, kAliasE},
    {53, 7, 9, &N2V3_ON, 0, 7, kC, kAliasE},
    {54, 0, 2, &N2V3_ON, 3, 7, kC, kAliasE},
    {54, 3, 8, &N2V3_OFF, 0, 63, kC, kAliasE},
};

struct ColourOffsets {
  uint16_t a[kColours];
  uint16_t b[kColours];
  bool mpad;
};

ColourOffsets Offsets() {
  ColourOffsets o = {{0, 1, 2}, {0, 1, 2}, false};
  ReorderRgbWords(0, 1, 2, &o.a[0], &o.a[1], &o.a[2]);
  uint32_t pad[kColours] = {0, 0, 0};
  GetMPad(&pad[0], &pad[1], &pad[2]);
  o.mpad = pad[1] != 0;
  if (!o.mpad) std::copy(o.a, o.a + kColours, o.b);
  return o;
}

bool AliasE() { return m_nAlias25 != 0 || m_nAlias29 != 0; }
bool AliasF() { return AliasE() || m_nAlias27 != 0; }
bool Wide() { return m_nVersionID == kReversedVersion || m_nLayoutCode9937 == kWideLayoutCode; }

bool Written(When when) {
  switch (when) {
    case kAlways: return true;
    case kWide: return Wide();
    case kAliasF: return AliasF();
    case kAliasE: return AliasE();
  }
  return false;
}

// Whether a written row takes colour c's own value rather than the value colour.
bool OwnValue(const RegRow& row) {
  return row.kind == kC || ((row.kind == kCurrent || row.kind == kDetect) && AliasE());
}

// The scan count less one, held in the 6-bit fields that take it (0 for no rows).
uint32_t ScanField() { return std::clamp<uint32_t>(m_nScanNum, 1, 64) - 1; }

void ComputeFields() {
  const uint32_t subFrames = m_DefaultPara.nSubFrames - 1;
  const uint32_t repeat = m_DefaultPara.nRepeatNum - 1;
  for (int32_t c = 0; c < kColours; ++c) {
    N5_INI.v[c] = (subFrames >> 2) & 15;
    N5_INI_L.v[c] = subFrames & 3;
    N6_INI.v[c] = repeat & 1;
    N6_INI_1.v[c] = (repeat & 2) != 0 ? 1 : 0;
    NS.v[c] = ScanField();
  }
}

// The bits a field has in the registers, from the rows that write it; 0 for a field that no
// register holds.
uint32_t RegisterWidth(const uint32_t* slots) {
  uint32_t width = 0;
  for (const RegRow& row : kRegRows) {
    if (row.field->v != slots) continue;
    const uint32_t bits = row.mask != 0 ? static_cast<uint32_t>(std::popcount(row.mask))
                                        : static_cast<uint32_t>(row.hi - row.lo + 1);
    width = std::max(width, row.shift + bits);
  }
  return width;
}

// The override file is read always, but its values are stored only for version 15, layout
// code 50 or an alias; each value is limited to the bits its field has in the registers.
void ApplyOverride() {
  RegFieldRead read{};
  if (!ReadRegFieldFile(kRegFieldText9937, m_strAppFolder + kRegFieldText9937.overrideName, read)) {
    return;
  }
  if (!Wide() && !AliasF()) return;
  for (uint32_t i = 0; i < kRegFieldText9937.lineCount && i < read.size(); ++i) {
    RegFieldLineRead line = read[i];
    const uint32_t width = RegisterWidth(kRegFieldText9937.lines[i].slots);
    if (width != 0 && width < 32) {
      for (uint32_t& v : line.value) v &= (1u << width) - 1u;
    }
    ApplyRegFieldLine(kRegFieldText9937, i, line);
  }
}

void WriteRegisters(const ColourOffsets& offsets) {
  const bool own = AliasE();
  for (int32_t c = 0; c < kColours; ++c) {
    const int32_t valueColour = offsets.mpad ? 0 : c;
    for (const RegRow& row : kRegRows) {
      if (!Written(row.when)) continue;
      uint16_t offset = offsets.a[c];
      int32_t colour = valueColour;
      if (OwnValue(row)) colour = c;
      if (row.kind == kCurrent && own) offset = offsets.b[c];
      uint32_t value = row.field->v[colour] >> row.shift;
      if (row.mask != 0) value &= row.mask;
      SetRegField(static_cast<int32_t>(int64_t{ICREGADDR} + 3 * row.reg + offset), row.lo, row.hi,
                  static_cast<uint16_t>(value), 0, 0);
    }
  }
}

// Bit 10 of every register word marks ten zero bits.
void WriteZeroFlags() {
  const int64_t registers = m_nVersionID == kReversedVersion ? 160 : 34;
  for (int64_t i = 0; i < 3 * registers; ++i) {
    const int64_t word = int64_t{ICREGADDR} + i;
    const uint16_t w = MainWord(word);
    SetMainWord(word, (w & 0x3FFu) == 0 ? static_cast<uint16_t>(w | kZeroFlag)
                                        : static_cast<uint16_t>(w & ~kZeroFlag));
  }
}

// The row-decoder registers the settings reach, by the code in bits 8..13 of each word.
void WriteRowDecoderWords() {
  for (int64_t i = 0; i < 32; ++i) {
    const int32_t word = static_cast<int32_t>(int64_t{BLACKADDR} + i);
    if (!InMainImage(word)) continue;
    const uint16_t w = MainWord(word);
    const uint32_t code = ((w >> 12) & 3u) * 16 + ((w >> 8) & 15u);
    switch (code) {
      case 34:
        SetRegField(word, 0, 5, static_cast<uint16_t>(m_n9739Mode == 8 ? 7 : ScanField()), 0, 0);
        break;
      case 38: SetRegField(word, 0, 1, static_cast<uint16_t>(m_nRowBankingMode[0]), 0, 0); break;
      case 35:
        SetRegField(word, 4, 5, static_cast<uint16_t>(m_nRowPullVoltage[0] & 3), 0, 0);
        SetRegField(word, 0, 2, static_cast<uint16_t>(m_nRowPullVoltage[1] & 7), 0, 0);
        break;
      case 23:
        SetRegField(word, 2, 2, static_cast<uint16_t>(m_nRowPullVoltage[0] >> 2), 0, 0);
        break;
      case 41:
        SetRegField(word, 3, 5, static_cast<uint16_t>(m_nRowPullVoltageCut[0] & 7), 0, 0);
        break;
      default: break;
    }
  }
}

// One scan entry: S - 1 - i with bit 8 while i < S, else zero. An entry above 255 (a shift
// length past 4096) is held at 255.
void WriteScanEntry(int64_t word, int64_t i, int64_t s, bool keepBit8) {
  if (!InMainImage(word)) return;
  const int32_t w = static_cast<int32_t>(word);
  if (i < s) {
    SetRegField(w, 0, 7, static_cast<uint16_t>(std::min<int64_t>(s - 1 - i, 255)), 0, 0);
    if (!keepBit8) SetRegField(w, 8, 8, 1, 0, 0);
  } else {
    SetRegField(w, 0, 7, 0, 0, 0);
    SetRegField(w, 8, 8, 0, 0, 0);
  }
}

void WriteScanTable() {
  const int64_t s = m_nShiftLen / 16;
  const int64_t base = FLEXOEADDR;
  if (MainWord(0) == 0) {
    const int64_t entries = m_nLayoutCode9937 == kWideLayoutCode ? 25 : 42;
    for (int64_t i = 0; i < entries; ++i) {
      for (int64_t j = 0; j < 3; ++j) WriteScanEntry(base + 3 * i + j, i, s, false);
    }
  } else if (m_nVersionID != kReversedVersion) {
    // A table below the tail summary stops before it (and so within the image), so that a
    // rebuild (a setter's or the generation's) keeps the settings stored there.
    const int64_t entries =
        base < kTailSummaryWord ? std::min(kScanEntries, kTailSummaryWord - base) : kScanEntries;
    for (int64_t i = 0; i < entries; ++i) WriteScanEntry(base + i, i, s, false);
  } else {
    // Version 15 keeps the table downwards from its base and leaves bit 8 of used entries.
    for (int64_t i = 0; i < 80; ++i) WriteScanEntry(base - i, i, s, true);
  }
}

}  // namespace

RegFieldTriple ValuesAsBuilt9937(const RegFieldTriple& field) {
  if (!Offsets().mpad) return field;
  bool written = false;
  for (const RegRow& row : kRegRows) {
    if (row.field != &field || !Written(row.when)) continue;
    if (OwnValue(row)) return field;
    written = true;
  }
  if (!written) return field;
  return {{field.v[0], field.v[0], field.v[0]}};
}

void BuildIcRegs9937() {
  ComputeFields();
  ApplyOverride();
  const ColourOffsets offsets = Offsets();
  WriteRegisters(offsets);
  WriteZeroFlags();
  WriteRowDecoderWords();
  WriteScanTable();
}

}  // namespace lp
