// ExplainData9937: the decoder of chip id 24, the 9937, also requested as 25, 27 and 29. The
// image comes in two layouts (a section table in words 118..127, or fixed sections), and the
// driver block holds for each colour chip a stream of 10-bit register words.
#include <cstdint>

#include "api/timing/line_times.h"
#include "api/timing/total_line.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/col_reverse.h"
#include "readback/decode_skeleton.h"
#include "readback/decoders.h"
#include "readback/register_stream.h"
#include "readback/section_bases.h"
#include "readback/start_scan.h"
#include "readback/tail_summary_fields.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

// Decodes a loaded image into the global parameter state. ExplainData9937 picks the layout from
// word 0, sets the section bases, puts a reversed driver block back in order, reads the IP block,
// walks kStreamFields once per colour and takes the rest from the tail words. ReplanAndReselect
// then rebuilds the candidate list from that state and looks for the stored candidate. The steps
// hand results on through globals such as ICREGADDR and m_nFieldFrequence, so their order matters.
// Register word n of a colour sits 3 * n words after its word 0.
constexpr uint32_t kRegisterBits = 10;
// 160 groups of three make 480 words, the stretch handed to ZQ9937ColReverse.
constexpr int32_t kBlockGroups = 160;  // three-word groups of the driver block
// Table-layout images of this version store the block's groups in reverse order.
constexpr uint32_t kReversedVersion = 15;
// This layout code opens group V just as version 15 does.
constexpr uint32_t kWideLayoutCode = 50;
constexpr uint32_t kCramDelayHighBit = 518;  // bit 4 of N_DLY_CRAM in the E group
// Register word 52 holds stream bits 520 to 529. IOP_AMP lies in it, IOP_F runs from it into word
// 53, and ICLOSE lies wholly in word 53; kIop judges all three by word 52.
constexpr int64_t kIopRegister = 52;
constexpr uint16_t kIopUntouched = 1024;  // ten bits 0 and the zero flag (bit 10) set

// Which colour positions a field is read at.
enum class Positions : uint8_t {
  kMain,     // from the RGB order
  kCurrent,  // word order instead, with the MPad current layout of aliases 25 and 29
};

// When a field is decoded; outside its group it keeps its value.
enum class Group : uint8_t {
  kAlways,
  kV,  // version 15, or layout code 50
  kF,  // aliases 25, 27, 29
  kE,  // aliases 25, 29
};

enum class Rule : uint8_t {
  kPlain,
  kCramDelay,  // one bit wider in the E group
  kIop,        // 1 when register word 52 is untouched
};

struct StreamField {
  // Global with one value per colour, written in place by DecodeDriverFields.
  RegFieldTriple* field;
  // Bit offset in the colour's stream, ten bits to a register word: N1_XY4 at 32 starts at bit 2
  // of register word 3.
  uint16_t bit;
  uint8_t width;
  Positions positions;
  Group group;
  // The default lets a table row stop at its group; only rows with a special reading name a rule.
  Rule rule = Rule::kPlain;
};

// The driver fields in listing order ("P_OPEN1", on two lines of the listing, once).
const StreamField kStreamFields[] = {
    {&EP_OE_L, 0, 8, Positions::kMain, Group::kAlways},
    {&EP_OE_M, 8, 2, Positions::kMain, Group::kAlways},
    {&EP_OE_H, 10, 6, Positions::kMain, Group::kAlways},
    {&VER0, 16, 4, Positions::kMain, Group::kAlways},
    {&V_SMIT, 20, 1, Positions::kMain, Group::kAlways},
    {&S_SCLK, 21, 1, Positions::kMain, Group::kAlways},
    {&ID_OHJZ_MAX, 22, 1, Positions::kMain, Group::kAlways},
    {&S_CURR_DELTA, 23, 1, Positions::kMain, Group::kAlways},
    {&PLL_DIV, 24, 3, Positions::kMain, Group::kAlways},
    {&NWR_INI, 27, 3, Positions::kMain, Group::kAlways},
    {&NWR_INI0, 30, 2, Positions::kMain, Group::kAlways},
    {&N1_XY4, 32, 5, Positions::kMain, Group::kAlways},
    {&N1_XY3, 37, 5, Positions::kMain, Group::kAlways},
    {&N1_XY2, 42, 5, Positions::kMain, Group::kAlways},
    {&N1_XY1, 47, 5, Positions::kMain, Group::kAlways},
    {&N1_XY0, 52, 5, Positions::kMain, Group::kAlways},
    {&N1_DELTA, 57, 5, Positions::kMain, Group::kAlways},
    {&NF0, 62, 4, Positions::kMain, Group::kAlways},
    {&N1_D11, 66, 2, Positions::kMain, Group::kAlways},
    {&N1_D12, 68, 2, Positions::kMain, Group::kAlways},
    {&N1_D13, 70, 2, Positions::kMain, Group::kAlways},
    {&N1_D14, 72, 2, Positions::kMain, Group::kAlways},
    {&N1_D15, 74, 3, Positions::kMain, Group::kAlways},
    {&N1_D16, 77, 3, Positions::kMain, Group::kAlways},
    {&N1_D17, 80, 3, Positions::kMain, Group::kAlways},
    {&NF2, 83, 6, Positions::kMain, Group::kAlways},
    {&N1_D20_INI, 89, 5, Positions::kMain, Group::kAlways},
    {&N1_D20_STEP, 94, 2, Positions::kMain, Group::kAlways},
    {&N1_D21_INI, 96, 3, Positions::kMain, Group::kAlways},
    {&N1_D21_STEP, 99, 2, Positions::kMain, Group::kAlways},
    {&N1_END, 101, 5, Positions::kMain, Group::kAlways},
    {&N1_END_REM, 106, 6, Positions::kMain, Group::kAlways},
    {&BLACK_REM, 112, 1, Positions::kMain, Group::kAlways},
    {&N2_MAX, 113, 6, Positions::kMain, Group::kAlways},
    {&NS, 119, 6, Positions::kMain, Group::kAlways},
    {&N5_INI, 125, 4, Positions::kMain, Group::kAlways},
    {&N6_INI, 129, 1, Positions::kMain, Group::kAlways},
    {&N2_TOPEN, 130, 2, Positions::kMain, Group::kAlways},
    {&M_CDN, 132, 1, Positions::kMain, Group::kAlways},
    {&M_CUP, 133, 1, Positions::kMain, Group::kAlways},
    {&M_UD, 134, 1, Positions::kMain, Group::kAlways},
    {&P_BLSHUT_C, 135, 8, Positions::kMain, Group::kAlways},
    {&EN_PWOFF, 143, 1, Positions::kMain, Group::kAlways},
    {&NF10, 144, 6, Positions::kMain, Group::kAlways},
    {&NF11, 150, 4, Positions::kMain, Group::kAlways},
    {&NF12, 154, 4, Positions::kMain, Group::kAlways},
    {&NF13, 158, 4, Positions::kMain, Group::kAlways},
    {&NF14, 162, 4, Positions::kMain, Group::kAlways},
    {&NF15, 166, 3, Positions::kMain, Group::kAlways},
    {&NF16, 169, 3, Positions::kMain, Group::kAlways},
    {&NF17, 172, 3, Positions::kMain, Group::kAlways},
    {&MODE_CURR, 175, 1, Positions::kMain, Group::kAlways},
    {&CURRW_R, 176, 8, Positions::kCurrent, Group::kAlways},
    {&CURRW_G, 184, 8, Positions::kCurrent, Group::kAlways},
    {&CURRW_B, 192, 8, Positions::kCurrent, Group::kAlways},
    {&CURR_DELTA_R, 200, 7, Positions::kCurrent, Group::kAlways},
    {&CURR_DELTA_G, 207, 7, Positions::kCurrent, Group::kAlways},
    {&CURR_DELTA_B, 214, 7, Positions::kCurrent, Group::kAlways},
    {&SEL_VDS, 221, 2, Positions::kMain, Group::kAlways},
    {&VC1_R, 223, 6, Positions::kCurrent, Group::kAlways},
    {&VC1_G, 229, 6, Positions::kCurrent, Group::kAlways},
    {&VC1_B, 235, 6, Positions::kCurrent, Group::kAlways},
    {&VC2_R, 241, 6, Positions::kCurrent, Group::kAlways},
    {&VC2_G, 247, 6, Positions::kCurrent, Group::kAlways},
    {&VC2_B, 253, 6, Positions::kCurrent, Group::kAlways},
    {&VC3_R, 259, 6, Positions::kCurrent, Group::kAlways},
    {&VC3_G, 265, 6, Positions::kCurrent, Group::kAlways},
    {&VC3_B, 271, 6, Positions::kCurrent, Group::kAlways},
    {&P_OPEN, 277, 1, Positions::kMain, Group::kAlways},
    {&V_DET_OPEN, 278, 3, Positions::kMain, Group::kAlways},
    {&V_DET_SHOTR, 281, 3, Positions::kMain, Group::kAlways},
    {&V_DET_SHOTG, 284, 3, Positions::kMain, Group::kAlways},
    {&V_DET_SHOTB, 287, 3, Positions::kMain, Group::kAlways},
    {&EN_JZ, 290, 1, Positions::kMain, Group::kAlways},
    {&D_EFUSE, 291, 4, Positions::kMain, Group::kAlways},
    {&M_EFUSE, 295, 1, Positions::kMain, Group::kAlways},
    {&N_DLY_CRAM, 296, 4, Positions::kMain, Group::kAlways, Rule::kCramDelay},
    {&EP_PWOFF1, 300, 1, Positions::kMain, Group::kAlways},
    {&VER, 301, 3, Positions::kMain, Group::kAlways},
    {&M_CRAM, 304, 1, Positions::kMain, Group::kAlways},
    {&AR_PS_INI, 305, 2, Positions::kMain, Group::kAlways},
    {&VC4_R, 307, 6, Positions::kCurrent, Group::kAlways},
    {&VC4_G, 313, 6, Positions::kCurrent, Group::kAlways},
    {&VC4_B, 319, 6, Positions::kCurrent, Group::kAlways},
    {&NWR_INI1, 325, 2, Positions::kMain, Group::kAlways},
    {&I_SLOW, 327, 1, Positions::kMain, Group::kV},
    {&S_CURR_DELTA1, 328, 1, Positions::kMain, Group::kV},
    {&N1_D21_INI_C, 329, 4, Positions::kMain, Group::kV},
    {&N1_D21_STEP_START1, 333, 5, Positions::kMain, Group::kV},
    {&N1_D20_INI_C, 338, 5, Positions::kMain, Group::kV},
    {&N1_D20_STEP_START0, 343, 5, Positions::kMain, Group::kV},
    {&N_DIS, 348, 9, Positions::kMain, Group::kV},
    {&N6_INI_1, 357, 1, Positions::kMain, Group::kV},
    {&N5_INI_L, 358, 2, Positions::kMain, Group::kV},
    {&P_BLSHUT_C_C, 360, 8, Positions::kMain, Group::kV},
    {&REG36_B89, 368, 2, Positions::kMain, Group::kV},
    {&P_OPEN1, 506, 1, Positions::kMain, Group::kF},
    {&CURR_DELTA1_1, 370, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_2, 378, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_3, 386, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_4, 394, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_5, 402, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_6, 410, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_7, 418, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_8, 426, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_9, 434, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_10, 442, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_11, 450, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_12, 458, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_13, 466, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_14, 474, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_15, 482, 8, Positions::kMain, Group::kV},
    {&CURR_DELTA1_16, 490, 8, Positions::kMain, Group::kV},
    {&M_FS, 500, 1, Positions::kMain, Group::kF},
    {&N1_DELTA_FS, 501, 5, Positions::kMain, Group::kF},
    {&N1_XY0_FS, 510, 5, Positions::kMain, Group::kF},
    {&IOP_AMP, 527, 2, Positions::kMain, Group::kE, Rule::kIop},
    {&IOP_F, 529, 2, Positions::kMain, Group::kE, Rule::kIop},
    {&ICLOSE, 531, 2, Positions::kMain, Group::kE, Rule::kIop},
    {&M5060, 517, 1, Positions::kMain, Group::kE},
    {&MREF, 522, 2, Positions::kMain, Group::kE},
    {&MV_QW, 533, 3, Positions::kMain, Group::kE},
    {&M_V3, 536, 1, Positions::kMain, Group::kE},
    {&N2V3_ON, 537, 6, Positions::kMain, Group::kE},
    {&N2V3_OFF, 543, 6, Positions::kMain, Group::kE},
    {&M_MREF, 524, 1, Positions::kMain, Group::kE},
    {&SV_DET, 526, 1, Positions::kMain, Group::kE},
    {&V_DET1_OPEN, 281, 3, Positions::kMain, Group::kE},
    {&V_DET2_OPEN, 284, 3, Positions::kMain, Group::kE},
};

struct Layout {
  bool table;  // word 0 not 0: the image carries its section table
  // First word of the IP block, 4 with a section table and 0 without. DecodeFixedLayoutIpBlock
  // uses absolute words and does not take it.
  int64_t ipreg;
};

// e implies f, since aliases 25 and 29 open both, while alias 27 opens f alone. v does not depend
// on the aliases.
struct DecodeGroups {
  bool v, f, e;
};

// Both arrays are indexed by colour and hold the word offset inside a three-word group.
struct ColourPositions {
  uint16_t main[3];
  uint16_t current[3];
};

// Common start: the flags every decode of this chip takes first.
void DecodeCommonStart(const Layout& layout) {
  m_nHubBoardFlag = ImageBits(936, 9, 9);
  m_nVersionID = ImageBits(1020, 8, 12);
  m_nControlCardID = ImageBits(981, 0, 3);
  nHighBitsMode = 1;
  m_nStartRefreshSet = 1;
  // This is word 6 in the table layout and word 2 in the fixed one.
  nSclk_mode = ImageBits(layout.ipreg + 2, 6, 6);
  // Card id 2 sets the flag whatever word 936 holds, so this has to follow both reads above.
  if (m_nControlCardID == 2) m_nHubBoardFlag = 1;
}

void DecodeTableLayoutIpBlock(int64_t ipreg) {
  m_n16to16Mode = ImageBits(ipreg + 10, 5, 5);
  m_nScanNum = ImageBits(9, 8, 13) + 1;
  // Six bits from two words, stored minus 1: low bits 3 with the high bit set give (3 | 32) + 1 =
  // 36. The range is 1 to 64.
  m_nShiftClockDiv = (ImageBits(ipreg, 4, 8) | (ImageBits(ipreg + 13, 1, 1) << 5)) + 1;
  // Seven bits stored minus 1, in units of 16: a stored 7 gives 8 * 16 = 128, and a stored 0 gives
  // the shortest length, 16.
  m_nShiftLen = (ImageBits(10, 0, 6) + 1) * 16;
  m_n32Port = ImageBits(ipreg + 10, 6, 6);
  m_nRGBSeq = ImageBits(1020, 0, 2);
}

// The fixed layout stores the divider without the plus 1 of the table layout.
void DecodeFixedLayoutIpBlock() {
  m_n16to16Mode = ImageBits(8, 12, 12);
  m_nScanNum = ImageBits(3, 8, 15) + 1;
  m_nShiftClockDiv = ImageBits(3, 0, 7);
  // No plus 1 here either: a length of 128 is stored as 8, and a stored 0 gives a length of 0.
  m_nShiftLen = ImageBits(4, 0, 11) * 16;
  m_nRGBSeq = ImageBits(7, 12, 15);
}

// The main positions follow the RGB order, which the IP-block readers decode, so this runs after
// them.
ColourPositions SelectPositions() {
  ColourPositions p{};
  RestoreRgbWords(0, 1, 2, &p.main[0], &p.main[1], &p.main[2]);
  uint32_t a = 0, b = 0, c = 0;
  ::GetMPad(&a, &b, &c);
  // Only the second GetMPad value decides, and only for aliases 25 and 29; otherwise the current
  // fields sit at the main positions.
  const bool wordOrder = b != 0 && (m_nAlias25 != 0 || m_nAlias29 != 0);
  // If the main positions were 2, 1, 0, word order would read colour 0's current fields at word 0
  // and its other fields at word 2.
  for (uint16_t i = 0; i < 3; ++i) p.current[i] = wordOrder ? i : p.main[i];
  return p;
}

bool Active(Group group, const DecodeGroups& g) {
  switch (group) {
    case Group::kAlways: return true;
    case Group::kV: return g.v;
    case Group::kF: return g.f;
    case Group::kE: return g.e;
  }
  return false;
}

// firstWord: the image word of register word 0 of the colour.
uint32_t FieldValue(const StreamField& f, int64_t firstWord, const DecodeGroups& g) {
  switch (f.rule) {
    case Rule::kCramDelay:
      if (g.e) {
        // The four low bits start at 296 and the fifth is moved up by the width: low bits 5 with
        // the high bit set give 5 | 16 = 21. Outside group E only the low four are read.
        return RegisterStreamBits(firstWord, kRegisterBits, f.bit, f.width) |
               (RegisterStreamBits(firstWord, kRegisterBits, kCramDelayHighBit, 1) << f.width);
      }
      break;
    case Rule::kIop:
      // Register 52 is 156 words after the colour's first word. The compare is exact, so one data
      // bit set, or the zero flag clear, sends the field to the plain read below.
      if (MainWord(firstWord + 3 * kIopRegister) == kIopUntouched) return 1;
      break;
    case Rule::kPlain: break;
  }
  return RegisterStreamBits(firstWord, kRegisterBits, f.bit, f.width);
}

// Reads from ICREGADDR, so the section bases must be set and a reversed block already put back in
// order. In group E bits 281 to 286 are read twice, as V_DET_SHOTR and V_DET_SHOTG and again as
// V_DET1_OPEN and V_DET2_OPEN.
void DecodeDriverFields(const ColourPositions& p, const DecodeGroups& g) {
  for (uint32_t colour = 0; colour < 3; ++colour) {
    for (const StreamField& f : kStreamFields) {
      if (!Active(f.group, g)) continue;
      const uint16_t at = f.positions == Positions::kCurrent ? p.current[colour] : p.main[colour];
      f.field->v[colour] = FieldValue(f, int64_t{ICREGADDR} + at, g);
    }
  }
}

// Supplies inputs of the re-planning and the values MatchesStored compares, so it has to finish
// before ReplanAndReselect. Where OrDefault is used, a stored 0 cannot be told from a missing
// value.
void DecodeTailSummary() {
  DecodeColourErrorTerms();
  m_n9739Mode = ImageBits(1020, 3, 7);
  m_nRowMode = ImageBits(986, 12, 13);
  DecodeOeLevels();
  m_nMinPulse = OrDefault(ImageBits(1000, 0, 7), 1);
  m_nTotalLine = OrDefault(MainWord(982), 64);
  // Passes on the count with its default already applied, so a word 982 of 0 sets 64 lines.
  SetTotalLineInternal(m_nTotalLine);
  DecodeRowDriverSettings(true);
  DecodeStartColoursAndScans();
  ExplainStartScan(0);
  m_nSysClock = OrDefault(ImageBits(1000, 8, 15), 125);
  m_nClockPhase = ImageBits(28, 5, 7);
  m_nGammaStart = OrDefault(MainWord(1001), 2);
  m_nGammaMax = OrDefault(MainWord(1002), 65535);
  m_nGammaStep = OrDefault(ImageBits(1008, 0, 7), 1);
  m_DefaultPara.nRefreshRateLo = OrDefault(MainWord(1004), 60);
  // MatchesStored compares this byte with nRefreshFactor. nSubFrames is not read from the image
  // here; it is copied from the selected candidate at the end.
  m_DefaultPara.nFamilyA = OrDefault(ImageBits(1005, 8, 15), 64);
  // Stored minus 1, so the range is 1 to 256. MatchesStored does not look at it and compares the
  // resulting rate instead.
  m_DefaultPara.nRepeatNum = ImageBits(1006, 0, 7) + 1;
  m_DefaultPara.nUsePercent = 95;
  m_DefaultPara.nGreyLevels = OrDefault(MainWord(1007), 65535);
  // Eleven bits from two words: 300 is stored as 44 in word 1008 and 1 in word 981, giving 44 |
  // 256. The default of 60 applies only when both parts are 0.
  m_nFieldFrequence = OrDefault(ImageBits(1008, 8, 15) | (ImageBits(981, 11, 13) << 8), 60);
  m_nBrightBF = OrDefault(ImageBits(1009, 0, 7), 100);
  const uint32_t deltaK = MainWord(1013);
  // Stored in ten-thousandths: 9500 gives 0.95, the same value a stored 0 takes. The double
  // divisor keeps the fraction.
  m_dDeltaK = deltaK == 0 ? 0.95 : deltaK / 10000.0;
}

// The stored candidate: its refresh factor and its repeat count at the field frequency.
bool MatchesStored(const RefreshRatePara& c) {
  // At a field frequency of 60, a candidate with a repeat count of 32 matches a stored rate of
  // 1920, provided its refresh factor agrees too.
  return c.Mode9937.nRefreshFactor == m_DefaultPara.nFamilyA &&
         c.Mode9937.nRepeat * m_nFieldFrequence == m_DefaultPara.nRefreshRateLo;
}

// The getters bring the stored release and row-down times and the fix value in line with the
// image just decoded.
void RefreshStoredTimes() {
  uint32_t value = 0;
  ::GetColReleaseTime(&value);
  ::GetRowDownTime(&value);
  double fix = 0.0;
  ::GetFixValue(&value, &fix);
}

}  // namespace

// Returns LP_CANNOT_COMPUTE when the section bases are refused or the re-planning keeps no
// candidate. Values decoded up to that point stay changed; a failed call does not bring the
// previous state back.
uint32_t ExplainData9937() {
  const bool table = MainWord(0) != 0;
  const Layout layout{table, table ? 4 : 0};
  DecodeCommonStart(layout);

  // The code is the low byte of word 6 in the fixed layout; with a section table the variable
  // keeps its value.
  if (!table) m_nLayoutCode9937 = ImageBits(6, 0, 7);
  const bool basesSet = SetSectionBases();
  // A version-15 image stores the block's groups in reverse order, and the hand-back reverses
  // them again at ICREGADDR: the block is put back in order there even when the section table
  // is refused, so that such an image is handed back as it was loaded.
  if (table && m_nVersionID == kReversedVersion) {
    // Needs the ICREGADDR that SetSectionBases works out, and must come before DecodeDriverFields,
    // which would otherwise read registers from the wrong groups.
    ZQ9937ColReverse(static_cast<int32_t>(ICREGADDR), kBlockGroups, 0);
  }
  if (!basesSet) {
    // Without this the candidate count of an earlier image would still stand for this one.
    m_nRefreshRateNum = 0;
    return LP_CANNOT_COMPUTE;
  }
  if (table) DecodeTableLayoutIpBlock(layout.ipreg);
  else DecodeFixedLayoutIpBlock();

  const ColourPositions positions = SelectPositions();
  const DecodeGroups groups{
      m_nVersionID == kReversedVersion || m_nLayoutCode9937 == kWideLayoutCode,
      m_nAlias25 != 0 || m_nAlias27 != 0 || m_nAlias29 != 0,
      m_nAlias25 != 0 || m_nAlias29 != 0,
  };
  DecodeDriverFields(positions, groups);
  // Placed after the field decode so that the listing shows this image's values.
  WriteRegFieldListing(kRegFieldText9937);

  DecodeTailSummary();
  // Leaving here skips the copy-back, so nRefreshRateHi and nSubFrames are not updated and the
  // stored times are not refreshed.
  if (ReplanAndReselect(MatchesStored) != LP_OK) return LP_CANNOT_COMPUTE;
  // A matched index is below the limit by the search's own bound; the test guards the array read
  // when SetDefaultValue made the choice.
  if (m_nDefaultIndex < kMaxRefreshCandidates) {
    const RefreshRatePara& selected = m_RefreshRateList[m_nDefaultIndex];
    m_DefaultPara.nRefreshRateHi = selected.nRefreshRateHi;
    m_DefaultPara.nSubFrames = selected.Mode9937.nSubFrames;
  }
  RefreshStoredTimes();
  return LP_OK;
}

}  // namespace lp
